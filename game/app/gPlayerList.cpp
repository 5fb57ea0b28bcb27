// The player list: profiles by name and the players.save file.
#include "game/app/gPlayerList.h"

#include "KC_BUILD_SETTINGS.h"
#include "core/KC_BINARY_STREAM.h"
#include "core/KC_FILE_SYSTEM.h"
#include "platform/pf_file.h"

#include <cerrno>
#include <utility>

namespace KOR_GF {

namespace {

KC_FILE_SYSTEM* fFiles() {
    return kcFILE_SYSTEM ? kcFILE_SYSTEM : KC_FILE_SYSTEM::fGetFileSystem();
}

} // namespace

bool gPlayerList::fAdd(std::unique_ptr<game::TG_PLAYER>& profile) {
    if (!profile || fFind(profile->fGetName())) return false;
    profiles.push_back(std::move(profile));
    // The first profile added becomes current, so during a load the first one read stays current
    // unless the stored name selects another. Adding to a list that already holds profiles leaves
    // the choice alone, even when none is current.
    if (profiles.size() == 1) current = profiles.front().get();
    return true;
}

bool gPlayerList::fRemove(const std::wstring& name) {
    for (auto it = profiles.begin(); it != profiles.end(); ++it) {
        if ((*it)->fGetName() != name) continue;
        // Compared before the erase, which destroys the profile and would leave current dangling.
        if (current == it->get()) current = nullptr;
        profiles.erase(it);
        return true;
    }
    return false;
}

// Selects by name, not by address: a profile object outside the list picks the list's own profile
// of the same name.
bool gPlayerList::fSelect(const game::TG_PLAYER* profile) {
    return profile && fSelectByName(profile->fGetName());
}

bool gPlayerList::fSelectByName(const std::wstring& name) {
    game::TG_PLAYER* found = fFind(name);
    if (!found) return false;
    current = found;
    return true;
}

// The list keeps ownership of the result. The pointer survives later fAdd calls, since the vector
// moves only the owning pointers, but not the removal of that profile.
game::TG_PLAYER* gPlayerList::fFind(const std::wstring& name) const {
    for (const auto& profile : profiles)
        if (profile->fGetName() == name) return profile.get();
    return nullptr;
}

std::vector<std::wstring> gPlayerList::fNames() const {
    std::vector<std::wstring> names;
    names.reserve(profiles.size());
    for (const auto& profile : profiles)
        names.push_back(profile->fGetName());
    return names;
}

// For "players.save", copy 1 gives "players.save.bad" and copy 2 gives "players.save.bad.2".
std::string gPlayerList::fDamagedCopyName(const std::string& path, int copy) {
    return path + kDAMAGED_SUFFIX + (copy == 1 ? "" : "." + std::to_string(copy));
}

bool gPlayerList::fLoad(const std::string& folder) {
    const std::string path = folder + kFILE_NAME;
    if (fFiles()->fGetPathKind(path) == 0) return false;
    KC_BINARY_STREAM stream;
    if (!stream.fOpen(path, VANTORO_PLAYERS_SAVE_LIMIT)) {
        // A reason other than 0 makes each later fSave refuse, which keeps the unread file from
        // being replaced by a list that lacks its profiles.
        unreadReason = stream.fGetError();
        return true;
    }

    bool hasCurrent = false;
    std::string currentName;
    std::uint32_t count = 0;
    // The order is a flag for a current profile, its name only if the flag is set, the profile
    // count, then the profiles. fSave writes the same order, and the two must change together.
    stream.fReadBool(hasCurrent);
    if (hasCurrent) stream.fReadString(currentName);
    stream.fReadUInt(count);
    bool broken = stream.fHasFailed();
    // The count comes from the file, so nothing is reserved by it; a count that is too large ends
    // at the first profile that cannot be read. A repeated name is refused by fAdd and that
    // profile is dropped without marking the file as damaged.
    for (std::uint32_t i = 0; i < count && !broken; ++i) {
        auto profile = std::make_unique<game::TG_PLAYER>();
        if (!profile->fReadBinary(stream))
            broken = true;
        else
            fAdd(profile);
    }
    broken = broken || stream.fGetBytesLeft() > 0;

    // Selecting has to wait until the profiles are in the list. An unknown name leaves the first
    // profile current.
    if (!currentName.empty()) fSelectByName(pugi::as_wide(currentName));
    if (broken) {
        damaged = true;
        damageNotice = true;
        // The copy is made from the bytes the stream holds, so it comes before fClose. If it
        // fails, copyPending makes the next fSave try again before it writes.
        copyPending = !fCopyDamaged(path, stream.fGetContent().data(), stream.fGetContent().size());
    }
    stream.fClose();
    return true;
}

bool gPlayerList::fCopyDamaged(const std::string& path, const void* bytes, std::size_t size) {
    for (int copy = 1; copy <= kMOST_DAMAGED_COPIES; ++copy) {
        const std::string name = fDamagedCopyName(path, copy);
        damagedCopyError = pf::WriteNewFile(name, bytes, size);
        if (damagedCopyError == 0) {
            damagedCopy = name;
            return true;
        }
        // Only a name already in use moves on to the next number; another error would hit the next
        // name as well. When all the names are taken, damagedCopyError stays EEXIST.
        if (damagedCopyError != EEXIST) return false;
    }
    return false;
}

bool gPlayerList::fSave(const std::string& folder) {
    const std::string path = folder + kFILE_NAME;
    saveError = 0;
    failedFile.clear();
    const auto Failed = [&](const std::string& file, int reason) {
        failedFile = file;
        saveError = reason;
        return false;
    };
    if (unreadReason != 0) return Failed(path, unreadReason);

    KC_FILE_SYSTEM* files = fFiles();
    if (files->fGetPathKind(folder) == 0) files->fCreateDirectories(folder);
    if (copyPending) {
        // Still the damaged file: nothing has been saved over it. Gone meanwhile, nothing is lost.
        std::string bytes;
        const int error = pf::ReadRegularFile(path, bytes, VANTORO_PLAYERS_SAVE_LIMIT);
        if (error != 0 && error != ENOENT) return Failed(path, error);
        if (error == 0 && !fCopyDamaged(path, bytes.data(), bytes.size()))
            return Failed(path + kDAMAGED_SUFFIX, damagedCopyError);
        // Cleared as soon as the copy exists, so if the write below fails the next save does not
        // make a second copy.
        copyPending = false;
    }

    KC_BINARY_STREAM stream;
    stream.fCreate(path);
    stream.fWriteBool(current != nullptr);
    if (current) stream.fWriteString(current->fGetNameUtf8());
    stream.fWriteUInt(static_cast<std::uint32_t>(profiles.size()));
    for (const auto& profile : profiles)
        profile->fWriteBinary(stream);
    // The single writes are not checked one by one; the result of fClose decides whether the save
    // succeeded.
    if (!stream.fClose()) return Failed(path, stream.fGetError());
    return true;
}

} // namespace KOR_GF
