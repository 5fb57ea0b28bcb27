// Every player profile of the installation, which of them is current, and the file
// "players.save" in the settings folder that stores them all. The list owns its profiles; names
// are unique (exact comparison). The load runs on the loader thread while the main thread touches
// no player data; everything else runs on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/app/TG_PLAYER.h"

namespace KOR_GF {

class gPlayerList {
public:
    static constexpr const char* kFILE_NAME = "players.save";
    // A damaged players.save is kept beside it under its name with this ending, then ".2", ".3"
    // and so on when earlier copies are there, up to kMOST_DAMAGED_COPIES of them.
    static constexpr const char* kDAMAGED_SUFFIX = ".bad";
    static constexpr int kMOST_DAMAGED_COPIES = 100;
    // The name of the copy-th copy (from 1) of the damaged file at path.
    static std::string fDamagedCopyName(const std::string& path, int copy);

    // Takes the profile (leaving the pointer null) unless one of that name is there: then false,
    // and the caller keeps it. The only profile becomes current.
    bool fAdd(std::unique_ptr<game::TG_PLAYER>& profile);
    // Deletes the first profile of that name; when it was current there is then none.
    bool fRemove(const std::wstring& name);
    game::TG_PLAYER* fGetCurrent() const { return current; }
    bool fSelect(const game::TG_PLAYER* profile);
    // False, the current profile unchanged, when no profile has that name.
    bool fSelectByName(const std::wstring& name);
    game::TG_PLAYER* fFind(const std::wstring& name) const;
    std::int32_t fCount() const { return static_cast<std::int32_t>(profiles.size()); }
    std::vector<std::wstring> fNames() const;
    const std::vector<std::unique_ptr<game::TG_PLAYER>>& fGetProfiles() const { return profiles; }

    // Reads folder + "players.save" (the folder ends with a separator); false when nothing exists
    // there. A damaged file (cut short, a count or length beyond its end, values no game writes,
    // bytes after the last profile) gives every profile read whole before the damage, marks the
    // list damaged and is copied aside at once. A file that cannot be read, is not a regular file
    // or is larger than VANTORO_PLAYERS_SAVE_LIMIT is not read at all and is left as it is: no save
    // replaces it in this run (fGetUnreadReason).
    bool fLoad(const std::string& folder);
    // Writes the file atomically, creating the folder when missing; a damaged file not yet copied
    // aside is copied first. False when anything failed (fGetSaveError, fGetFailedFile): the file
    // is then as it was, and the next save tries again.
    bool fSave(const std::string& folder);

    // Whether the last load met a damaged file.
    bool fIsDamaged() const { return damaged; }
    // Where the damaged file was copied; empty while it is not (no save replaces it before).
    const std::string& fGetDamagedCopy() const { return damagedCopy; }
    // Why copying it aside failed (an errno value); 0 when it did not.
    int fGetDamagedCopyError() const { return damagedCopyError; }
    // True once after a load met a damaged file, so that the player is told once.
    bool fTakeDamageNotice() { return std::exchange(damageNotice, false); }
    // Why the file that was there could not be read (an errno value or a pf reason such as
    // pf::kFILE_TOO_LARGE); 0 when it was read or missing.
    int fGetUnreadReason() const { return unreadReason; }
    // Why the last save failed and the file it could not write; 0 and empty after a good save.
    int fGetSaveError() const { return saveError; }
    const std::string& fGetFailedFile() const { return failedFile; }

private:
    game::TG_PLAYER* current = nullptr;
    std::vector<std::unique_ptr<game::TG_PLAYER>> profiles;
    // Copies the damaged file's bytes aside under the first free name; false when that failed.
    bool fCopyDamaged(const std::string& path, const void* bytes, std::size_t size);

    bool damaged = false;
    bool damageNotice = false;
    // The damaged file is still to be copied aside before a save may replace it.
    bool copyPending = false;
    std::string damagedCopy;
    int damagedCopyError = 0;
    int unreadReason = 0;
    int saveError = 0;
    std::string failedFile;
};

} // namespace KOR_GF
