// Test helper: leaving root's privileges in a child process, for cases where file permissions must
// hold (root reads and writes any file whatever its mode). Call it in the child before anything
// else runs there.
#pragma once

#include <grp.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>

// The user and group a test drops to: nobody.
constexpr uid_t kUNPRIVILEGED_ID = 65534;

// As root, becomes the user (and its group) for good; as anyone else, stays who it is. The
// process stays traceable, so the sanitizers' leak check at exit still runs. False when root
// could not drop.
inline bool fDropPrivileges(uid_t id = kUNPRIVILEGED_ID) {
    if (geteuid() != 0) return true;
    if (setgroups(0, nullptr) != 0 || setgid(id) != 0 || setuid(id) != 0) return false;
    prctl(PR_SET_DUMPABLE, 1);
    return geteuid() == id;
}

// As root, hands the path to the user a child drops to; anyone else owns it already, and its mode
// holds for its owner. False when root could not.
inline bool fGiveToUnprivileged(const std::string& path, uid_t id = kUNPRIVILEGED_ID) {
    return geteuid() != 0 || chown(path.c_str(), id, id) == 0;
}
