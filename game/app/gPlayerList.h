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
    // A damaged players.save is kept under its name with this ending before a save replaces it.
    static constexpr const char* kDAMAGED_SUFFIX = ".bad";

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
    // there. A damaged file (cut short, a count or length beyond its end, bytes after the last
    // profile) gives every profile read whole before the damage and marks the list damaged.
    bool fLoad(const std::string& folder);
    // Writes the file atomically, creating the folder when missing; a damaged file is first kept
    // beside it. False when anything failed: the file is then as it was.
    bool fSave(const std::string& folder);

    // Whether the last load met a damaged file that no save has yet put aside.
    bool fIsDamaged() const { return damaged; }
    // True once after a load met a damaged file, so that the player is told once.
    bool fTakeDamageNotice() { return std::exchange(damageNotice, false); }

private:
    game::TG_PLAYER* current = nullptr;
    std::vector<std::unique_ptr<game::TG_PLAYER>> profiles;
    bool damaged = false;
    bool damageNotice = false;
};

} // namespace KOR_GF
