// Reading game.xml, editions.xml, data.xml and the settings document; mounting the resource
// packs; the video mode and the side strips.
#include "game/app/TG_GAME_CONFIG.h"

#include "KC_BUILD_SETTINGS.h"
#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "SERVICE/KC_PLATFORM.h"
#include "core/KC_FILE_SYSTEM.h"
#include "core/KC_GEOMETRY.h"
#include "core/KC_RENDER.h"
#include "core/KC_RESOURCE_REPOSITORY.h"
#include "core/KC_XML_RESOURCE.h"
#include "core/KS_SCREEN.h"
#include "core/KS_TRANSFORM3.h"
#include "framework/G_SPRITE.h"
#include "game/app/TG_STORE_SWITCH.h"
#include "platform/pf_file.h"

#include <pugixml.hpp>

#include <cerrno>
#include <memory>
#include <sstream>

namespace game {
namespace {

// Gathers what start-up reads from the XML documents in one process-wide record behind Config(),
// which the free functions fill, change and answer from. fLoadGameConfig sets the order: the names
// come first, because the edition picks the record in editions.xml and company and product form
// the settings folder; the video mode comes last, because it uses the full-screen switch.
// fMountResourceList needs the language and so follows it, and fUnmountResourceList lets go of
// both the packs and the side-strip sprites. Steps that stop start-up answer false and leave the
// reason in kcMESSAGE.
struct TG_GAME_CONFIG {
    std::string company;
    std::string product;
    std::string edition;
    std::string configuredLanguage;
    std::string language;
    bool fullscreen = false;
    TG_EDITION record;
    std::vector<std::string> mountedPacks;
    std::unique_ptr<KOR_GF::G_SPRITE> earTile;
    std::unique_ptr<KOR_GF::G_SPRITE> earLine;
};

TG_GAME_CONFIG& Config() {
    static TG_GAME_CONFIG config;
    return config;
}

// Sets kcMESSAGE to the reason start-up stops and answers false.
bool Fail(const std::string& text) {
    kcMESSAGE = text;
    return false;
}

bool FailMissing(const std::string& name) {
    return Fail("The game data file " + kcRESOURCES->fFileOf(name) + " is missing or broken.");
}

// A name that becomes a folder of the settings path: no separators, no "..".
bool IsFolderName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != "..";
}

// Required attribute of a required child: the child's presence is checked by the caller.
std::string Attribute(const pugi::xml_node& element, const char* child, const char* attribute) {
    // pugixml answers for a missing child or attribute with an empty handle, so this gives an
    // empty string then and not a null pointer.
    return element.child(child).attribute(attribute).as_string();
}

// as_bool goes by the first character: 1, t, T, y and Y mean true. Other text, or a missing
// attribute, means false.
bool Switch(const pugi::xml_node& element, const char* child) {
    return element.child(child).attribute("param").as_bool();
}

} // namespace

// Checks the whole element before it writes the first field, so a false answer leaves record as it
// was.
bool fReadEdition(TG_EDITION& record, const pugi::xml_node& element) {
    if (std::string(element.name()) != "edition") return false;
    // Presence alone is asked for: a child without its attribute passes and reads as an empty
    // string or false. leaderboard is not in the list, so an edition may leave it out.
    static const char* const kRequired[] = {
        "scenes", "store",    "tutorial",       "trophies",         "inapp",
        "ad",     "platform", "heart",          "pack_logic_stars", "store_button",
        "player", "free",     "default_player", "url_file",         "exe_file"};
    for (const char* child : kRequired) {
        if (!element.child(child)) return false;
    }
    record.platform = fPlatformFromLetter(element.child("platform").attribute("type").as_string());
    record.scenes = Attribute(element, "scenes", "file");
    record.store = Attribute(element, "store", "file");
    record.tutorial = Attribute(element, "tutorial", "file");
    record.trophies = Attribute(element, "trophies", "file");
    record.inapp = Attribute(element, "inapp", "file");
    record.ad = Attribute(element, "ad", "file");
    record.player = Attribute(element, "player", "file");
    record.leaderboard = Attribute(element, "leaderboard", "file");
    record.heart = Switch(element, "heart");
    record.pack_logic_stars = Switch(element, "pack_logic_stars");
    record.store_button = Switch(element, "store_button");
    record.free = Switch(element, "free");
    record.default_player = Switch(element, "default_player");
    record.url_file = Attribute(element, "url_file", "param");
    record.exe_file = Attribute(element, "exe_file", "param");
    return true;
}

// Config().edition must be filled before this runs. The first child with that type decides: a
// later duplicate is not looked at, even when the first lacks an element.
bool fLoadEditions() {
    const char* const name = "data/share/main/other editions.xml";
    const KC_XML_RESOURCE document(name);
    if (!document) return FailMissing(name);
    bool found = false;
    bool result = false;
    for (pugi::xml_node child : document->first_child().children()) {
        if (child.type() != pugi::node_element || Config().edition != child.attribute("type").as_string())
            continue;
        found = true;
        result = fReadEdition(Config().record, child);
        break;
    }
    if (!found) return Fail("editions.xml has no edition \"" + Config().edition + "\".");
    if (!result)
        return Fail("The edition \"" + Config().edition + "\" of editions.xml lacks a required element.");
    // Follows the read because it depends on the new record: the inapp element is required, but an
    // empty file attribute in it means no in-app store.
    fSetHasInAppStore(!Config().record.inapp.empty());
    return true;
}

bool fLoadLetterboxSprites() {
    const KC_XML_RESOURCE document("data data.xml");
    if (!document) return FailMissing("data data.xml");
    const pugi::xml_node ear = document->first_child().child("ear");
    TG_GAME_CONFIG& config = Config();
    config.earTile = std::make_unique<KOR_GF::G_SPRITE>(ear.child("ear_tile"));
    config.earLine = std::make_unique<KOR_GF::G_SPRITE>(ear.child("ear_line"));
    config.earTile->key.fSetAddressMode(3);
    config.earLine->key.fSetAddressMode(2);
    config.earTile->fLoadTexture();
    config.earLine->fLoadTexture();
    return true;
}

// True means that the document exists, even when it cannot be used. Its value then replaces the
// one taken from game.xml, which is why fLoadGameConfig reads that one first.
bool fLoadSettings(const std::string& name) {
    const std::string folder = fGetSettingsFolder();
    if (folder.empty()) return false;
    const std::string path = folder + name;
    if (KC_FILE_SYSTEM::fGetFileSystem()->fGetPathKind(path) == 0) return false;
    std::string bytes;
    pugi::xml_document document;
    // The chain stops at the first step that fails, and full screen is then off. first_child is
    // the game element here, because pugixml's default parsing leaves out the declaration that
    // fSaveSettings writes.
    Config().fullscreen = pf::ReadRegularFile(path, bytes, VANTORO_CONFIG_FILE_LIMIT) == 0 &&
                          document.load_buffer(bytes.data(), bytes.size()) &&
                          document.first_child().child("fullscreen").attribute("value").as_bool();
    return true;
}

bool fSaveSettings(int* reason) {
    const std::string folder = fGetSettingsFolder();
    if (reason != nullptr) *reason = ENOENT;
    if (folder.empty()) return false;
    // A folder that cannot be made fails the write below, which tells why.
    KC_FILE_SYSTEM* files = KC_FILE_SYSTEM::fGetFileSystem();
    if (files->fGetPathKind(folder) == 0) files->fCreateDirectories(folder);
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    document.append_child("game").append_child("fullscreen").append_attribute("value") =
        Config().fullscreen ? "true" : "false";
    std::ostringstream text;
    document.save(text, "\t", pugi::format_default | pugi::format_write_bom, pugi::encoding_utf8);
    const std::string bytes = text.str();
    // The name is fixed here, while fLoadSettings takes the one given to fLoadGameConfig; the
    // saved switch is found again only when the two agree.
    return files->fWriteFile(folder + kSETTINGS_FILE_NAME, bytes.data(), bytes.size(), reason) == 1;
}

TG_STRIPS fLetterboxStrips(KS_POINT2 buffer, KS_POINT2 logical) {
    TG_STRIPS strips;
    if (buffer.x <= 0 || buffer.y <= 0 || logical.x <= 0 || logical.y <= 0) return strips;
    // The product is made in 64 bits so that large sizes do not overflow an int. For a 1024x1024
    // buffer around 1024x768, wide is 768 and gives no side strip; tall is 1024, so top is 3 x
    // (256 / 2) = 384. At most one of the two strips is above 0.
    const int64_t wide = static_cast<int64_t>(buffer.x) * logical.y / buffer.y;
    const int64_t tall = static_cast<int64_t>(buffer.y) * logical.x / buffer.x;
    if (wide > logical.x) strips.side = static_cast<int>(3 * ((wide - logical.x) / 2));
    if (tall > logical.y) strips.top = static_cast<int>(3 * ((tall - logical.y) / 2));
    return strips;
}

void fApplyVideoMode() {
    kcGAME->fSetDisplayMode(kcSCREEN_WIDTH, kcSCREEN_HEIGHT, Config().fullscreen, true);
    // Read after the mode change, so the transforms get the size the window has then.
    KOR_GF::KS_TRANSFORM3_AUTO::fSetScreenSize(kcGAME->windowSize.x, kcGAME->windowSize.y);
}

void fDrawLetterbox() {
    TG_GAME_CONFIG& config = Config();
    if (kcRENDER == nullptr || !kcRENDER->keepAspect || !config.earTile || !config.earLine) return;
    const KS_POINT2 logical(kcRENDER->logicalWidth, kcRENDER->logicalHeight);
    const TG_STRIPS strips =
        fLetterboxStrips(KS_POINT2(kcRENDER->backBufferWidth, kcRENDER->backBufferHeight), logical);
    const float width = static_cast<float>(logical.x), height = static_cast<float>(logical.y);
    KOR_GF::G_SPRITE& tile = *config.earTile;
    KOR_GF::G_SPRITE& line = *config.earLine;
    if (strips.side > 0) {
        tile.fSetSize(static_cast<float>(strips.side), height);
        const KS_TEXTURE* lineTexture = line.fGetTexture();
        line.fSetSize(lineTexture != nullptr ? static_cast<float>(lineTexture->size.x) : 0.0f, height);
        tile.fSetUvFromSize();
        line.fSetUvFromSize();
        // The tile is drawn before the line, so the line lies on top of it at the picture's edge.
        // HS_UL at x = width puts a strip to the right of the picture, HS_UR at x = 0 to the left.
        for (KOR_GF::G_SPRITE* sprite : {&tile, &line}) {
            sprite->fSetHotSpot(HS_UL, 0.0f, 0.0f);
            sprite->fSetX(width);
            sprite->fSetY(0.0f);
            sprite->fDraw();
            sprite->fSetHotSpot(HS_UR, 0.0f, 0.0f);
            sprite->fSetX(0.0f);
            sprite->fDraw();
        }
    } else if (strips.top > 0) {
        // The tile alone above and below the picture: the line's picture runs up and down.
        tile.fSetSize(width, static_cast<float>(strips.top));
        tile.fSetUvFromSize();
        tile.fSetHotSpot(HS_UL, 0.0f, 0.0f);
        tile.fSetX(0.0f);
        tile.fSetY(height);
        tile.fDraw();
        tile.fSetHotSpot(HS_DL, 0.0f, 0.0f);
        tile.fSetY(0.0f);
        tile.fDraw();
    }
}

bool fLoadGameConfig(const std::string& name) {
    // Keep-aspect reaches the window and the renderer with the mode change of fApplyVideoMode below.
    const KC_XML_RESOURCE document(name);
    if (!document) return FailMissing(name);
    const pugi::xml_node root = document->first_child();
    TG_GAME_CONFIG& config = Config();
    const char* const required[] = {"company", "product", "edition", "lang"};
    std::string* const fields[] = {&config.company, &config.product, &config.edition,
                                   &config.configuredLanguage};
    for (int i = 0; i < 4; ++i) {
        const pugi::xml_attribute value = root.child(required[i]).attribute("value");
        if (!value) return Fail("The game file " + name + " has no " + required[i] + " value.");
        *fields[i] = value.as_string();
    }
    config.fullscreen = root.child("fullscreen").attribute("value").as_bool();
    config.language = config.configuredLanguage;
    if (!fLoadEditions() || !fLoadLetterboxSprites()) return false;
    // The answer is not needed: without a settings document the value from game.xml stays.
    fLoadSettings(name);
    fApplyVideoMode();
    return true;
}

bool fMountResourceList(const std::string& name) {
    const KC_XML_RESOURCE document(name);
    if (!document) return FailMissing(name);
    TG_GAME_CONFIG& config = Config();
    // Keeps packs from being mounted twice. The test matters on the first call: unmounting would
    // also drop the side-strip sprites that fLoadGameConfig has made.
    if (!config.mountedPacks.empty()) fUnmountResourceList();
    for (pugi::xml_node child : document->first_child().children()) {
        const pugi::xml_attribute value = child.attribute("value");
        if (child.type() != pugi::node_element || !value) continue;
        // A pack that cannot be mounted is passed over without an error and is not recorded, so
        // the pack loop of fUnmountResourceList undoes only mounts that worked.
        if (kcRESOURCES->fMount(value.as_string(), VANTORO_PACK_PASSWORD) != -1)
            config.mountedPacks.push_back(value.as_string());
    }
    // The language becomes part of a path, so it must be a plain folder name. A false answer here
    // leaves the packs above mounted and listed.
    const std::string folder = "data/" + config.language;
    if (!IsFolderName(config.language) || KC_FILE_SYSTEM::fGetFileSystem()->fGetPathKind(folder) == 0)
        return Fail("The language folder " + folder + " is missing.");
    // Not entered in mountedPacks; fUnmountResourceList builds the same name again, so the
    // language must not change in between.
    kcRESOURCES->fMount(folder.c_str(), VANTORO_PACK_PASSWORD);
    return true;
}

void fUnmountResourceList() {
    TG_GAME_CONFIG& config = Config();
    // Textures are released before fUnloadUnused, which can then drop them, and the packs go last,
    // when the sprites no longer exist.
    for (auto* sprite : {config.earTile.get(), config.earLine.get()}) {
        if (sprite != nullptr) sprite->fUnloadTexture();
    }
    kcRESOURCES->fUnloadUnused();
    config.earTile.reset();
    config.earLine.reset();
    for (const std::string& pack : config.mountedPacks)
        kcRESOURCES->fUnmount(pack.c_str());
    kcRESOURCES->fUnmount(("data/" + config.language).c_str());
    config.mountedPacks.clear();
}

const TG_EDITION& fGetEdition() {
    return Config().record;
}

bool fIsFullscreen() {
    return Config().fullscreen;
}

// Changes the record only: fApplyVideoMode puts it on the screen and fSaveSettings stores it.
void fSetFullscreen(bool on) {
    Config().fullscreen = on;
}

std::string fGetCompanyName() {
    return Config().company;
}

std::string fGetProductName() {
    return Config().product;
}

std::string fGetLanguage() {
    return Config().language;
}

std::string fGetSettingsFolder() {
    const TG_GAME_CONFIG& config = Config();
    const std::string data = KC_FILE_SYSTEM::fGetFileSystem()->fGetAppDataDir();
    if (data.empty() || !IsFolderName(config.company) || !IsFolderName(config.product)) return {};
    return data + "/" + config.company + "/" + config.product + "/";
}

int fGetPlatform() {
    // The leading :: calls the global function; without it this one would call itself without end.
    return ::fGetPlatform();
}

// Codes 0 and 1 are not mobile, every other code is; the edition's own platform field is not
// asked.
bool fIsMobile() {
    const int platform = fGetPlatform();
    return platform != 0 && platform != 1;
}

const std::vector<std::string>& fGetMountedPacks() {
    return Config().mountedPacks;
}

// Destroys the sprites with the old record but unmounts nothing: packs stay mounted unless
// fUnmountResourceList ran before.
void fResetGameConfig() {
    Config() = TG_GAME_CONFIG();
}

} // namespace game
