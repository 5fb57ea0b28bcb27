#!/bin/sh
# Runs a command against a private Xvfb server (Mesa software GL), then stops the server.
# VANTORO_XVFB_SCREEN sets the screen (default 1280x1024x24).
# The server picks a free display and holds its lock file until it is stopped, so no other run can
# take that display meanwhile; -noreset keeps it up between the command's clients.
set -u
fdfile=$(mktemp)
Xvfb -displayfd 3 -noreset -screen 0 "${VANTORO_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
xpid=$!
i=0
while [ ! -s "$fdfile" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
if [ ! -s "$fdfile" ]; then
    echo "with-xvfb: Xvfb did not start" >&2
    kill $xpid 2>/dev/null; rm -f "$fdfile"; exit 1
fi
DISPLAY=":$(cat "$fdfile")" LIBGL_ALWAYS_SOFTWARE=1 "$@"
rc=$?
kill $xpid 2>/dev/null
wait $xpid 2>/dev/null
rm -f "$fdfile"
exit $rc
