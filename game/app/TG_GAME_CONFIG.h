// The game's configuration: game.xml (company, product, edition, language, full screen), the
// edition record of editions.xml, the resource packs of resource_list.xml, the side strips of
// data.xml, the settings document that remembers the full-screen switch, and the video mode.
// Filled once by the init handler on the main thread and read for the rest of the run; only the
// full-screen switch changes later (Options). The configuration owns the side-strip sprites.
#pragma once

#include <string>
#include <vector>

#include "core/KS_POINT2.h"

namespace pugi {
class xml_node;
}

namespace game {

// One edition of editions.xml; field names are the file's element names.
struct TG_EDITION {
    int platform = 0; // letter code of platform@type: A/a 3, I/i 2, O/o 1, anything else 0
    std::string scenes;
    std::string store;
    std::string tutorial;
    std::string trophies;
    std::string inapp; // not empty: the edition has an in-app store
    std::string ad;
    std::string player;
    std::string leaderboard; // optional
    std::string url_file;
    std::string exe_file;
    bool heart = false;
    bool pack_logic_stars = false;
    bool store_button = false;
    bool free = false;
    bool default_player = false;
};

// The whole configuration step of start-up: game.xml, editions.xml, data.xml, the settings
// document, then the video mode. False names the failing file in kcMESSAGE.
bool fLoadGameConfig(const std::string& name);
// Mounts resource_list.xml's packs and the language folder, all with the pack password; false
// when the list or the language folder is missing.
bool fMountResourceList(const std::string& name);
void fUnmountResourceList();

bool fLoadEditions();
bool fReadEdition(TG_EDITION& record, const pugi::xml_node& element);
bool fLoadLetterboxSprites();
// The settings document <settings folder><name>; false when there is none (nothing changed).
bool fLoadSettings(const std::string& name);
// The settings document's name in the settings folder.
constexpr const char* kSETTINGS_FILE_NAME = "game.xml";
// Writes <settings folder>game.xml atomically; false when it could not be written, with the
// reason (an errno value) in reason when given.
bool fSaveSettings(int* reason = nullptr);
void fApplyVideoMode();
// The strips in the bars that keep the logical picture's shape on a back buffer of another shape,
// in any mode: beside the picture, or the tile alone above and below it.
void fDrawLetterbox();
// The strips' sizes in logical pixels: side = 3 x ((W - logical width) / 2), W being the buffer's
// width at the picture's height (1365 and 510 for 1920x1080 around 1024x768); top the same from
// the buffer's height at the picture's width. 0 where the picture leaves no bar.
struct TG_STRIPS {
    int side = 0;
    int top = 0;
};
TG_STRIPS fLetterboxStrips(KS_POINT2 buffer, KS_POINT2 logical);

const TG_EDITION& fGetEdition();
bool fIsFullscreen();
void fSetFullscreen(bool on);
std::string fGetCompanyName();
std::string fGetProductName();
std::string fGetLanguage();
// <application data>/<company>/<product>/, empty while the names are unknown or would leave the
// application-data folder, and when the user has no home (nothing can be saved).
std::string fGetSettingsFolder();
int fGetPlatform();
bool fIsMobile();
const std::vector<std::string>& fGetMountedPacks();

// Back to the state before start-up; for tests.
void fResetGameConfig();

} // namespace game
