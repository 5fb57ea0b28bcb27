// Window: reading the window file, transitions, resources, activation and the mouse passes.
#include "framework/G_WINDOW.h"

#include <climits>
#include <cstring>

#include "bots/KC_BOT_COLOR.h"
#include "bots/KC_BOT_COMMON.h"
#include "bots/KC_BOT_MOVE.h"
#include "bots/KC_BOT_SLEEP.h"
#include "core/KC_RESOURCE_REPOSITORY.h"
#include "core/KS_POINT2.h"
#include "core/KS_VECTOR2.h"
#include "framework/G_SPRITE.h"
#include "gui/KC_GUI_BUILDER.h"
#include "gui/KC_GUI_XML.h"
#include "gui/KS_HOT_SPOT.h"

namespace KOR_GF {

namespace {

// Where an instant transition parks the window until its delay has run out.
constexpr float kcPARKED = -1000.0f;

} // namespace

G_WINDOW::G_WINDOW(pugi::xml_node node)
    : hideFinishedEvent(fNoteHideFinished, "", this), showFinishedEvent(fNoteShowFinished, "", this) {
    // Every widget hangs below the root, so the bots move the whole window by changing
    // windowTransform alone.
    gui.rootWidget->transform->parent = &windowTransform;
    fLoadFromNode(node);
    fReadSounds(node); // a "bots" element is accepted and not read
    // Comes after the reading, because the start and end points follow from the types and the
    // target position.
    fComputeTransitions();
}

G_WINDOW::~G_WINDOW() {
    // Bots go first, since they were given the addresses of the background and of windowTransform.
    bots.fDeleteAll();
    delete background;
}

int32_t G_WINDOW::fShowTypeFromName(const char* name) {
    static const char* const kcNAMES[] = {"SH_MOMENTAL",  "SH_FADE",      "SH_MOVE_UP",
                                          "SH_MOVE_DOWN", "SH_MOVE_LEFT", "SH_MOVE_RIGHT"};
    // The index in the table is the enum value, and SH_OTHER doubles as the table's length. A new
    // type needs its name at the matching place and a value below SH_OTHER.
    for (int32_t i = 0; i < SH_OTHER; ++i)
        if (name != nullptr && std::strcmp(name, kcNAMES[i]) == 0) return i;
    return SH_OTHER;
}

void G_WINDOW::fLoadFromNode(pugi::xml_node node) {
    if (!node) return;
    if (pugi::xml_attribute a = node.attribute("_name")) _name = a.value();
    if (pugi::xml_attribute a = node.attribute("_typeOpen")) _typeOpen = fShowTypeFromName(a.value());
    if (pugi::xml_attribute a = node.attribute("_typeClose")) _typeClose = fShowTypeFromName(a.value());
    if (pugi::xml_attribute a = node.attribute("_typePos")) {
        const std::string text = a.value();
        // Any text other than the two known ones means fractions; without the attribute the window
        // stays centred.
        _typePos = text == "POS_MIDDLE_SCREEN" ? POS_MIDDLE_SCREEN
                   : text == "POS_IN_PIX"      ? POS_IN_PIX
                                               : POS_FRACTIONS;
    }
    // One _timeShow sets both times, and _timeHide may then replace the second. With _timeShow 0.3
    // and no _timeHide, both are 0.3, so these two lines must keep their order.
    if (_typeOpen != SH_MOMENTAL && node.attribute("_timeShow"))
        _timeShow = _timeHide = fGuiXmlFloat(node, "_timeShow", _timeShow);
    if (_typeClose != SH_MOMENTAL) _timeHide = fGuiXmlFloat(node, "_timeHide", _timeHide);
    _delayHide = fGuiXmlFloat(node, "_delayHide", _delayHide);
    _delayShow = fGuiXmlFloat(node, "_delayShow", _delayShow);
    if (node.attribute("_modal")) _modal = fGuiXmlBool(node, "_modal");
    if (node.attribute("layer")) layer = fGuiXmlUnsigned(node, "layer");

    if (pugi::xml_node b = node.child("background")) fReadBackground(b);
    if (pugi::xml_node g = node.child("GUI")) fGuiLoadFromXml(&gui, g, nullptr);

    // With POS_MIDDLE_SCREEN neither branch below runs: the attribute has no effect and
    // fComputeTransitions sets the centre.
    if (pugi::xml_attribute a = node.attribute("_position")) {
        KS_VECTOR2 p(target.position.x, target.position.y);
        if (_typePos == POS_IN_PIX) {
            // Pixels are turned into fractions of the screen: x 250 on a screen 1000 wide gives
            // 0.25.
            p.fFromString(a.value());
            // The fractions follow the pixels: the transitions and the resting place go by them.
            target.fSetAuto(p.x / static_cast<float>(KS_TRANSFORM3_AUTO::fGetScreenWidth()),
                            p.y / static_cast<float>(KS_TRANSFORM3_AUTO::fGetScreenHeight()));
        } else if (_typePos == POS_FRACTIONS) {
            p = KS_VECTOR2(target.autoX, target.autoY);
            p.fFromString(a.value());
            target.fSetAuto(p.x, p.y);
        }
    }
}

void G_WINDOW::fReadBackground(pugi::xml_node node) {
    // Reading a second background replaces the first, which the window owns.
    delete background;
    background = new G_SPRITE(std::string(node.child_value()));
    if (pugi::xml_attribute a = node.attribute("START_COLOR")) START_COLOR.fFromString(a.value());
    if (pugi::xml_attribute a = node.attribute("END_COLOR")) END_COLOR.fFromString(a.value());
    if (pugi::xml_attribute a = node.attribute("SIZE")) {
        // INT32_MIN marks a size that was not parsed; if x still holds it, the sprite keeps its
        // own size.
        KS_POINT2 size(INT32_MIN, INT32_MIN);
        size.fFromString(a.value());
        if (size.x != INT32_MIN) background->fSetSize(static_cast<float>(size.x), static_cast<float>(size.y));
    }
    // Set after both colours are read, so the sprite has the colour a show begins with.
    background->fSetColor(START_COLOR);
    const KS_POINT2 screen = KOR::fWindowSize();
    // The halves are whole pixels: a width of 1365 gives 682.
    background->fSetPosition(static_cast<float>(screen.x / 2), static_cast<float>(screen.y / 2), 0.0f);
    background->fSetHotSpot(HS_MID, 0.0f, 0.0f);
}

void G_WINDOW::fReadSounds(pugi::xml_node node) {
    // The walk takes each later sibling element, whatever its name. When an id appears twice, the
    // later sound replaces the earlier one.
    for (pugi::xml_node item = node.child("sounds").child("item"); item; item = item.next_sibling())
        if (item.type() == pugi::node_element) sounds[fGuiXmlInt(item, "id")] = fGuiXmlText(item, "sound");
}

// Start and end lie on opposite sides of the target, each at twice its fraction away. For
// SH_MOVE_UP with a y of 0.5, the show starts at 1.5 and the hide ends at -0.5. A fraction of 0
// gives no travel along that axis.
KS_TRANSFORM3_AUTO G_WINDOW::fTransitionPoint(int32_t type, bool opening) const {
    const float fx = target.autoX;
    const float fy = target.autoY;
    KS_TRANSFORM3_AUTO point;
    switch (type) {
    case SH_MOVE_UP:
        point.fSetAuto(fx, opening ? 3.0f * fy : -fy);
        return point;
    case SH_MOVE_DOWN:
        point.fSetAuto(fx, opening ? -fy : 3.0f * fy);
        return point;
    case SH_MOVE_LEFT:
        point.fSetAuto(opening ? 3.0f * fx : -fx, fy);
        return point;
    case SH_MOVE_RIGHT:
        point.fSetAuto(opening ? -fx : 3.0f * fx, fy);
        return point;
    // Momental, fade and unknown types start and end at the target itself, so an unknown type runs
    // a move that goes nowhere but still takes its time.
    default:
        return target;
    }
}

void G_WINDOW::fComputeTransitions() {
    // Must precede the two points, which are derived from the target.
    if (_typePos == POS_MIDDLE_SCREEN) target.fSetAuto(0.5f, 0.5f);
    openStart = fTransitionPoint(_typeOpen, true);
    closeEnd = fTransitionPoint(_typeClose, false);
    // The window waits at its start point, where the first move begins.
    windowTransform.fSetAuto(openStart.autoX, openStart.autoY);
}

// The jump is a bot like the moves, so fDeleteAll in fShow cancels it with the rest.
void G_WINDOW::fAddInstantMove(const KS_TRANSFORM3_AUTO& value, float delay) {
    bots.fPush(KOR::fNewBotSleepTemplate<KS_TRANSFORM3_AUTO>(&windowTransform, nullptr, delay, value));
}

void G_WINDOW::fShow(bool immediate) {
    // shown stays true until fOnHideFinished, so a call while a hide is still running also returns
    // here.
    if (shown) return;
    // Bots and noted finishes of an earlier transition are dropped; a leftover hide finish would
    // close the window just shown.
    bots.fDeleteAll();
    finishes.clear();
    // The begin hooks run before the flags change and still see the window as not shown.
    fOnShowBegin();
    fFireCallback(ON_SHOW_BEGIN);
    closed = false;
    shown = true;
    busy = true;
    hiding = false;
    float time = 0.0f;
    if (_typeOpen == SH_MOMENTAL || immediate) {
        // The window is held far off the screen so that it can't be seen at its old place during
        // the delay.
        windowTransform.fSetPosition(kcPARKED, kcPARKED, 0.0f);
        fAddInstantMove(target, _delayShow);
    } else {
        time = _timeShow;
        // A fade needs no move, because its start point is already the target.
        if (_typeOpen != SH_FADE)
            bots.fPush(KOR::fNewBotMove(&windowTransform, time, 0.0f, target.position.x, target.position.y,
                                        0.0f, _delayShow));
    }
    // Timed to end with the transition: a _timeShow of 0.5 and a delay of 0.2 note the finish
    // after 0.7 seconds. An instant show waits for the delay only.
    bots.fPush(KOR::fNewBotSleep(nullptr, &showFinishedEvent, time + _delayShow, 0));
    // Equal colours mean there is nothing to blend, so no colour bot is made.
    if (background != nullptr && START_COLOR != END_COLOR) {
        background->fSetColor(START_COLOR);
        bots.fPush(KOR::fNewBotColor(background, time, END_COLOR.fGetArgb(), _delayShow));
    }
    fOnShowStarted();
    fFireCallback(ON_SHOW_STARTED);
}

void G_WINDOW::fHide(bool immediate) {
    if (!shown || hiding) return;
    fOnHideBegin();
    fFireCallback(ON_HIDE_BEGIN);
    busy = true;
    hiding = true;
    float time = 0.0f;
    if (_typeClose == SH_MOMENTAL || immediate) {
        // No parking here: the window stays where it is until the delay has passed.
        fAddInstantMove(closeEnd, _delayHide);
    } else {
        time = _timeHide;
        if (_typeClose != SH_FADE)
            bots.fPush(KOR::fNewBotMove(&windowTransform, time, 0.0f, closeEnd.position.x,
                                        closeEnd.position.y, 0.0f, _delayHide));
    }
    // The show's colours in reverse, from END_COLOR back to START_COLOR.
    if (background != nullptr && START_COLOR != END_COLOR) {
        background->fSetColor(END_COLOR);
        bots.fPush(KOR::fNewBotColor(background, time, START_COLOR.fGetArgb(), _delayHide));
    }
    // shown and busy stay set until this event has been noted and fUpdate has run the finish.
    bots.fPush(KOR::fNewBotSleep(nullptr, &hideFinishedEvent, time + _delayHide, 0));
    fOnHideStarted();
    fFireCallback(ON_HIDE_STARTED);
}

int32_t G_WINDOW::fNoteShowFinished(void* window, void*) {
    static_cast<G_WINDOW*>(window)->finishes.push_back(FINISH::SHOW);
    return 0;
}

int32_t G_WINDOW::fNoteHideFinished(void* window, void*) {
    static_cast<G_WINDOW*>(window)->finishes.push_back(FINISH::HIDE);
    return 0;
}

void G_WINDOW::fRunFinishes() {
    // A hook or callback may show the window again, which drops the finishes still noted.
    while (!finishes.empty()) {
        // The entry is copied and removed before its hook runs, because a hook that calls fShow
        // clears the whole list.
        const FINISH next = finishes.front();
        finishes.erase(finishes.begin());
        if (next == FINISH::SHOW)
            fOnShowFinished();
        else
            fOnHideFinished();
    }
}

int32_t G_WINDOW::fOnShowFinished() {
    busy = hiding; // a hide that began during the show still refuses clicks
    fOnShowDone();
    fFireCallback(ON_SHOW_DONE);
    return 0;
}

int32_t G_WINDOW::fOnHideFinished() {
    // All flags are settled before the hooks run; with shown still true, an fShow from a hook
    // would do nothing.
    closed = true;
    busy = false;
    shown = false;
    hiding = false;
    // Puts the window back at its start, so that the next move begins there and not where the hide
    // ended.
    windowTransform.fSetAuto(openStart.autoX, openStart.autoY);
    fOnHideDone();
    fFireCallback(ON_HIDE_DONE);
    // Comes after the callbacks. If one of them has shown the window again, busy is set and
    // fUnload only notes the request anew.
    if (unloadPending) fUnload(false);
    return 0;
}

int32_t G_WINDOW::fUpdate() {
    if (closed) return UPDATE_CLOSED;
    // The tick notes finishes and fRunFinishes acts on them, so a transition ends in the same
    // frame as its sleep bot.
    bots.fTick();
    fRunFinishes();
    gui.fUpdate();
    // Checked again because a hide may have finished just above; a hook that showed the window
    // again has cleared the flag, and the frame goes on.
    if (closed) return UPDATE_CLOSED;
    fOnUpdate();
    return UPDATE_OPEN;
}

void G_WINDOW::fLoad() {
    if (loaded) return;
    loaded = true;
    gui.fLoadResources();
    if (background != nullptr) background->fLoadTexture();
    fOnLoaded();
}

void G_WINDOW::fUnload(bool force) {
    if (!loaded) return;
    // busy covers a show as well, so an unload asked for during a show is held until the next hide
    // has ended. A shown window at rest is unloaded at once.
    if (busy && !force) {
        unloadPending = true;
        return;
    }
    unloadPending = false;
    loaded = false;
    gui.fFreeResources();
    if (background != nullptr) background->fUnloadTexture();
    fOnUnloaded();
    // Last, once the tree and the background have let go of their resources, so the repository can
    // drop those no longer used.
    if (kcRESOURCES != nullptr) kcRESOURCES->fUnloadUnused();
}

void G_WINDOW::fActivate() {
    active = true;
    // A mouse pass runs at once, so the tree takes in the pointer before the hooks run, even if
    // the mouse stays still.
    fOnMouseMove();
    fOnActivated();
    fFireCallback(ON_ACTIVATED);
}

void G_WINDOW::fDeactivate() {
    active = false;
    fOnDeactivated();
    fFireCallback(ON_DEACTIVATED);
}

void G_WINDOW::fSetEventCallback(int32_t type, void* user, G_CALLBACK_FN function) {
    // eventCallbacks has eight entries, so ON_COMMAND, which is 8, would index past its end.
    if (type >= ON_SHOW_BEGIN && type <= ON_ACTIVATED) eventCallbacks[type].fSet(user, function);
}

void G_WINDOW::fSetCommandCallback(int32_t type, void* user, G_INT_CALLBACK_FN function) {
    if (type == ON_COMMAND) commandCallback.fSet(user, function);
}

// Used when the next show or hide starts; a transition already running keeps its old delay.
void G_WINDOW::fSetDelay(bool show, float seconds) {
    (show ? _delayShow : _delayHide) = seconds;
}

std::string G_WINDOW::fGetSoundForId(int32_t id) const {
    // find leaves the map unchanged for an unknown id, where the index operator would add an
    // entry.
    const auto found = sounds.find(id);
    return found != sounds.end() ? found->second : std::string();
}

void G_WINDOW::fDraw() {
    // Drawing order is stacking order: the background lies under the tree, and fOnDraw paints over
    // both.
    if (background != nullptr) background->fDraw();
    gui.fDraw();
    fOnDraw();
}

G_INPUT_ANSWER G_WINDOW::fOnMouseDown(int32_t) {
    // A refused press leaves lastResult as it was.
    if (busy) return G_INPUT_ANSWER::fCode(ANSWER_BUSY);
    lastResult = gui.fOnMouseDown();
    if (lastResult.result != nullptr && lastResult.result->code == GUI_RESULT_UP)
        fOnCommand(lastResult.result->id);
    return lastResult;
}

G_INPUT_ANSWER G_WINDOW::fOnMouseUp(int32_t) {
    if (busy) return G_INPUT_ANSWER::fCode(ANSWER_BUSY);
    // The local copy keeps this pass's answer even if the command starts another pass that
    // overwrites lastResult.
    const G_INPUT_ANSWER answer = lastResult = gui.fOnMouseUp();
    if (answer.result != nullptr && answer.result->code == GUI_RESULT_UP) {
        // The command may rebuild the tree, so the id is taken first.
        const int32_t id = answer.result->id;
        // The sound comes before the command, which may change the window.
        if (soundCallback != nullptr) soundCallback(fGetSoundForId(id));
        fOnCommand(id);
        commandCallback.fCall(id);
    }
    return answer;
}

// Has no busy test, so the tree follows the pointer during transitions too.
G_INPUT_ANSWER G_WINDOW::fOnMouseMove() {
    return lastResult = gui.fOnMouseMove();
}

} // namespace KOR_GF
