// The loading screen.
#include "game/app/G_LOADER_SCREEN.h"

#include <array>

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "bots/KC_BOT_COLOR.h"
#include "bots/KC_BOT_COMMON.h"
#include "core/KC_FILE_SYSTEM.h"
#include "core/KC_GEOMETRY.h"
#include "core/KC_RENDER.h"
#include "core/KC_STRINGS.h"
#include "core/KC_TIMER.h"
#include "core/KC_XML_RESOURCE.h"
#include "core/KS_COLOR.h"
#include "framework/G_CALLBACK.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/TG_GETTERS.h"

namespace game {
namespace {
// Shared by fIsFinished, which shows the window, and fOnFadeOpened, which hides it and clears its
// callback; both must mean the same window.
constexpr const char* kFADE = "Fade_Transition";
}

G_LOADER_SCREEN::G_LOADER_SCREEN(ROUTINE routine) : KC_LOADER(routine) {
    fReadLayout();
}

G_LOADER_SCREEN::~G_LOADER_SCREEN() {
    // Comes first, because the load routine may still be running on its own thread while the
    // members below are torn down.
    fWaitForRoutine();
    // The fade bots were made with raw pointers to the splash quads, so they go before the quads
    // do.
    bots.fDeleteAll();
    if (kcRENDER != nullptr) {
        if (backTexture != nullptr) {
            // The rectangle lets go of the texture before it is released, so it never refers to a
            // freed one.
            backRectangle.fSetTexture(nullptr);
            kcRENDER->fReleaseTexture(backTexture);
        }
        for (const auto& splash : splashes)
            kcRENDER->fReleaseTexture(splash->fGetTexture());
    }
}

void G_LOADER_SCREEN::fReadLayout() {
    const KC_XML_RESOURCE document("data/share/main/other screen_loading.xml");
    if (!document) return;
    const pugi::xml_node root = document.fRoot();
    background.fLoadFromNode(root.child("background"));
    logo.fLoadFromNode(root.child("logo"));
    animation.fLoadFromNode(root.child("animation"));
    const pugi::xml_node list = root.child("splashes");
    // An attribute that is absent leaves the member's default, 2.0 seconds per splash and 0.2 for
    // the fade.
    if (const pugi::xml_attribute a = list.attribute("time_per_splash")) time_per_splash = a.as_float();
    if (const pugi::xml_attribute a = list.attribute("time_fade")) time_fade = a.as_float();
    if (const pugi::xml_attribute a = list.attribute("back_color"); a && kcRENDER != nullptr) {
        KS_COLOR color;
        color.fFromString(a.as_string());
        // Four pixels of one colour are enough, since the rectangle stretches them over the whole
        // window. A 1280 x 720 window puts its position at (640, 360).
        backTexture = kcRENDER->fCreateTexture(2, 2);
        const std::array<KS_COLOR, 4> pixels = {color, color, color, color};
        fUploadTexture(backTexture, pixels.data());
        backRectangle.fSetTexture(backTexture);
        const KS_POINT2 screen = KOR::fWindowSize();
        backRectangle.fSetSize(static_cast<float>(screen.x), static_cast<float>(screen.y));
        backRectangle.fSetPosition(screen.x / 2.0f, screen.y / 2.0f, 0.0f);
    }
    for (pugi::xml_node splash = list.first_child(); splash && kcRENDER != nullptr;
         splash = splash.next_sibling()) {
        if (splash.type() != pugi::node_element) continue;
        const std::string file = splash.child_value("FILE");
        // A skipped picture takes up no time on screen, because the sequence counts the entries of
        // splashes and not the nodes of the file.
        if (file.empty() || KC_FILE_SYSTEM::fGetFileSystem()->fGetPathKind(file) == 0) continue;
        KS_TEXTURE* texture = kcRENDER->fLoadTexture(file.c_str());
        // The quad keeps to the raw pointer of its transform. Each transform has its own heap
        // block, so its address holds when the vectors grow; a transform must not be replaced
        // while its quad is in use.
        auto transform = std::make_unique<KOR::KS_TRANSFORM3>();
        auto quad = std::make_unique<KC_QUAD_SPRITE>(texture, transform.get());
        float position[2] = {0.0f, 0.0f};
        fReadFloats(splash.child_value("POS"), position, 2);
        quad->fSetPosition(position[0], position[1], 0.0f);
        if (const pugi::xml_node hotSpot = splash.child("HOT_SPOT"))
            quad->fSetHotSpot(fHotSpotFromName(hotSpot.child_value()), 0.0f, 0.0f);
        splashes.push_back(std::move(quad));
        splashTransforms.push_back(std::move(transform));
    }
}

void G_LOADER_SCREEN::fLoadTextures() {
    background.fLoadTexture();
    logo.fLoadTexture();
    animation.fLoadTexture();
}

void G_LOADER_SCREEN::fUnloadTextures() {
    background.fUnloadTexture();
    logo.fUnloadTexture();
    animation.fUnloadTexture();
}

KS_THREAD* G_LOADER_SCREEN::fStart() {
    KS_THREAD* thread = KC_LOADER::fStart();
    animation.fPlay(0.0f);
    return thread;
}

void G_LOADER_SCREEN::fWaitForRoutine() {
    // No thread exists before fStart, so a screen that was never started does not block. The
    // destructor calls this again after the entry handlers have already waited.
    if (mThread != nullptr) fWaitThread(mThread);
}

void G_LOADER_SCREEN::fUpdate() {
    animation.fUpdate();
    // Ticks before the early return below, so the last splash still fades out after currentSplash
    // has passed the end.
    bots.fTick();
    if (fSplashesDone()) {
        // The load routine fills the windows manager from its own thread, so it is left alone
        // until the progress says the filling is over.
        if (fGetProgress() >= 100) fGetWindowManager().fUpdate();
        return;
    }
    splashTimer += kcFRAME_DT;
    // The next splash's time starts together with the fade of the one before: with the defaults,
    // three splashes change at about 2, 4 and 6 seconds.
    if (splashTimer >= time_per_splash) fNextSplash();
}

void G_LOADER_SCREEN::fDraw() {
    if (fSplashesDone() && fGetProgress() >= 100) fGetWindowManager().fDraw();
    background.fDraw();
    logo.fDraw();
    animation.fDraw();
    // Runs backwards so that the earliest splash is drawn last, over the later ones, and its fade
    // uncovers the next. With three splashes i is 2, 1, 0; with none the unsigned index never
    // wraps into the body.
    for (std::size_t i = splashes.size(); i-- > 0;) {
        KC_QUAD_SPRITE& splash = *splashes[i];
        if (backTexture != nullptr) {
            KS_COLOR back = backRectangle.fGetColor();
            // The backing takes the splash's current alpha, so both fade together; an opaque
            // backing would hide the splashes behind it.
            back.a = splash.fGetVertexColor(0).a;
            backRectangle.fSetColor(back);
            backRectangle.fDraw();
        }
        splash.fDraw();
    }
}

// Asking also acts: once loading and splashes are done it shows the fade window, and finished
// turns true only through that window's callback.
bool G_LOADER_SCREEN::fIsFinished() {
    if (!finished && fGetProgress() >= 100 && fSplashesDone()) {
        G_WINDOW_MANAGER& windows = fGetWindowManager();
        KOR_GF::G_WINDOW* fade = windows.fShow(kFADE);
        // Without the window no callback would ever arrive, so the screen counts as finished at
        // once.
        if (fade == nullptr) return true;
        fade->fSetEventCallback(KOR_GF::G_WINDOW::ON_SHOW_DONE, this,
                                &KOR_GF::fMemberCallback<G_LOADER_SCREEN, &G_LOADER_SCREEN::fOnFadeOpened>);
    }
    return finished;
}

void G_LOADER_SCREEN::fNextSplash() {
    splashTimer = 0.0f;
    // Must precede the increment, as the fade applies to the splash currentSplash still points at.
    fFadeOutSplash();
    ++currentSplash;
}

void G_LOADER_SCREEN::fFadeOutSplash() {
    // Key presses can push currentSplash beyond the last splash; this keeps the index below within
    // the vector.
    if (fSplashesDone()) return;
    bots.fPush(KOR::fNewBotColor(splashes[currentSplash].get(), time_fade, 0x00FFFFFFu, 0.0f));
}

void G_LOADER_SCREEN::fOnFadeOpened() {
    finished = true;
    G_WINDOW_MANAGER& windows = fGetWindowManager();
    windows.fHide(kFADE);
    // The window belongs to the manager and outlives this screen, which is deleted soon after
    // finishing, so the callback holding its pointer is removed.
    if (KOR_GF::G_WINDOW* fade = windows.fFind(kFADE))
        fade->fSetEventCallback(KOR_GF::G_WINDOW::ON_SHOW_DONE, nullptr, nullptr);
}

} // namespace game
