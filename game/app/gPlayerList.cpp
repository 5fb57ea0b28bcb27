// The player list: profiles by name and the players.save file.
#include "game/app/gPlayerList.h"

#include "core/KC_BINARY_STREAM.h"
#include "core/KC_FILE_SYSTEM.h"

#include <fstream>
#include <iterator>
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
    if (profiles.size() == 1) current = profiles.front().get();
    return true;
}

bool gPlayerList::fRemove(const std::wstring& name) {
    for (auto it = profiles.begin(); it != profiles.end(); ++it) {
        if ((*it)->fGetName() != name) continue;
        if (current == it->get()) current = nullptr;
        profiles.erase(it);
        return true;
    }
    return false;
}

bool gPlayerList::fSelect(const game::TG_PLAYER* profile) {
    return profile && fSelectByName(profile->fGetName());
}

bool gPlayerList::fSelectByName(const std::wstring& name) {
    game::TG_PLAYER* found = fFind(name);
    if (!found) return false;
    current = found;
    return true;
}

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

bool gPlayerList::fLoad(const std::string& folder) {
    const std::string path = folder + kFILE_NAME;
    if (fFiles()->fGetPathKind(path) == 0) return false;
    KC_BINARY_STREAM stream;
    if (!stream.fOpen(path)) return true;

    bool hasCurrent = false;
    std::string currentName;
    std::uint32_t count = 0;
    stream.fReadBool(hasCurrent);
    if (hasCurrent) stream.fReadString(currentName);
    stream.fReadUInt(count);
    bool broken = stream.fHasFailed();
    for (std::uint32_t i = 0; i < count && !broken; ++i) {
        auto profile = std::make_unique<game::TG_PLAYER>();
        if (!profile->fReadBinary(stream))
            broken = true;
        else
            fAdd(profile);
    }
    broken = broken || stream.fGetBytesLeft() > 0;
    stream.fClose();

    if (!currentName.empty()) fSelectByName(pugi::as_wide(currentName));
    if (broken) {
        damaged = true;
        damageNotice = true;
    }
    return true;
}

bool gPlayerList::fSave(const std::string& folder) {
    KC_FILE_SYSTEM* files = fFiles();
    if (files->fGetPathKind(folder) == 0) files->fCreateDirectories(folder);
    const std::string path = folder + kFILE_NAME;
    if (damaged && files->fGetPathKind(path) == 1) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (in.bad() || files->fWriteFile(path + kDAMAGED_SUFFIX, bytes.data(), bytes.size()) != 1)
            return false;
    }
    damaged = false;

    KC_BINARY_STREAM stream;
    if (!stream.fOpen(path)) return false;
    stream.fWriteBool(current != nullptr);
    if (current) stream.fWriteString(current->fGetNameUtf8());
    stream.fWriteUInt(static_cast<std::uint32_t>(profiles.size()));
    for (const auto& profile : profiles)
        profile->fWriteBinary(stream);
    const bool saved = stream.fClose();
    return saved && !stream.fHasFailed();
}

} // namespace KOR_GF
