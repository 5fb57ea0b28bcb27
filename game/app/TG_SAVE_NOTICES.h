// What the player is told about the files the game keeps in the settings folder: what loading
// found in players.save (damaged and copied aside, or left unread), a missing folder to save in,
// and saves that failed, each file and reason once a run, in the game's message box. The texts come
// from the string table with the file's path and the reason filled in. Main thread only.
#pragma once

#include <string>

namespace game {

// A file the game could not save and why (an errno value or a pf reason, platform/pf_file.h).
struct TG_SAVE_FAILURE {
    std::string path;
    int reason = 0;
};

// At the start of the game phase: a damaged players.save and where it went, one that could not be
// read or is too large and is left as it is, no folder to save in.
void fTellStoredFileNotices();
// The failures of one save in one message, leaving out each file and reason told before.
void fTellSaveFailures(const TG_SAVE_FAILURE* failures, int count);
// Forgets what was told; for tests.
void fResetSaveNotices();

} // namespace game
