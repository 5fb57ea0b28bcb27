// Notices about players.save, the save folder and failed saves.
#include "game/app/TG_SAVE_NOTICES.h"

#include "KC_BUILD_SETTINGS.h"
#include "core/KC_FILE_SYSTEM.h"
#include "core/KC_FONT.h"
#include "core/KC_STRING_TABLE.h"
#include "game/app/TG_ENTRY.h"
#include "game/app/TG_GAME_CONFIG.h"
#include "game/app/TG_GETTERS.h"
#include "game/app/gPlayerList.h"
#include "platform/pf_file.h"

#include <set>
#include <utility>
#include <vector>

namespace game {
namespace {

// Room for a text with a few paths in it.
constexpr int kMESSAGE_CAPACITY = 16384;

// Files and reasons the player has been told about in this run.
std::set<std::pair<std::string, int>>& Told() {
    static std::set<std::pair<std::string, int>> told;
    return told;
}

// True the first time for a file and reason.
bool FirstTime(const std::string& path, int reason) {
    return Told().emplace(path, reason).second;
}

// The string table's text of the key with the texts in place of its conversions; the key itself
// when the table lacks it.
template <class... TEXTS> std::string Text(const char* key, const TEXTS&... texts) {
    const char* format = fGetStrings().fGet(key);
    if (format == nullptr || std::string(format) == KC_STRING_TABLE::kMISS) format = key;
    std::vector<char> out(kMESSAGE_CAPACITY);
    const KS_FORMAT_ARG args[] = {fFormatArg(texts)..., KS_FORMAT_ARG{}};
    fNarrowFormatArgs(out.data(), kMESSAGE_CAPACITY, format, args, static_cast<int>(sizeof...(TEXTS)));
    return out.data();
}

} // namespace

void fTellStoredFileNotices() {
    KOR_GF::gPlayerList& players = fGetPlayerList();
    const std::string folder = fGetSettingsFolder();
    const std::string path = folder + KOR_GF::gPlayerList::kFILE_NAME;
    if (KC_FILE_SYSTEM::fGetFileSystem()->fGetAppDataDir().empty() && FirstTime("", 0))
        fShowMessage(Text("m_no_save_folder"));
    if (players.fTakeDamageNotice()) {
        if (!players.fGetDamagedCopy().empty()) {
            fShowMessage(Text("m_players_damaged", players.fGetDamagedCopy()));
        } else {
            const int reason = players.fGetDamagedCopyError();
            FirstTime(path + KOR_GF::gPlayerList::kDAMAGED_SUFFIX, reason);
            fShowMessage(Text("m_players_damaged_not_kept", path, pf::ErrorText(reason)));
        }
    }
    const int unread = players.fGetUnreadReason();
    if (unread != 0 && FirstTime(path, unread)) {
        if (unread == pf::kFILE_TOO_LARGE)
            fShowMessage(Text("m_players_too_large", path, std::to_string(VANTORO_PLAYERS_SAVE_LIMIT)));
        else
            fShowMessage(Text("m_players_unreadable", path, pf::ErrorText(unread)));
    }
}

void fTellSaveFailures(const TG_SAVE_FAILURE* failures, int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) {
        if (FirstTime(failures[i].path, failures[i].reason))
            lines += "\n" + failures[i].path + ": " + pf::ErrorText(failures[i].reason);
    }
    if (!lines.empty()) fShowMessage(Text("m_save_failed", lines));
}

void fResetSaveNotices() {
    Told().clear();
}

} // namespace game
