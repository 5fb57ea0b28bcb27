// The pack, level and trophy list windows.
#include "game/screens/TG_WINDOW_PAGERS.h"

#include "core/KS_VECTOR2.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/TG_GETTERS.h"
#include "gui/KC_GUI_BUTTON5.h"

namespace game {

// Gives the pack, level and trophy windows their shared paging: a pager read from its own file,
// optional page dots and two turn buttons. The constructor builds the pager first, because the
// dots take their count from it. Mouse presses reach the window's widgets before the pager. A
// button command goes through fTurn, and the dots move only if it accepted the turn, which keeps
// them in step with the pager.
template <class PAGER> TG_WINDOW_PAGER<PAGER>::TG_WINDOW_PAGER(pugi::xml_node node) : G_WINDOW(node) {
    if (pugi::xml_node pages = node.child("gPages")) {
        pager = std::make_unique<PAGER>();
        pager->fLoadFromFile(pages.attribute("file").value());
        pager->fSetParent(&windowTransform);
    }
    pugi::xml_node settings = node.child("settings");
    pugi::xml_attribute dots = settings.attribute("page_number");
    // Dots are built only if the settings name them and there is a pager to count pages for.
    if (!dots || !pager) return;
    indicator = std::make_unique<G_PAGE_INDICATOR>(std::string(dots.value()));
    if (pugi::xml_attribute pos = settings.attribute("pos")) {
        KS_VECTOR2 at{0.0f, 0.0f};
        at.fFromString(pos.value());
        indicator->fSetPosition(at.x, at.y);
    }
    indicator->fSetParent(&windowTransform);
    indicator->fSetPageCount(static_cast<unsigned>(pager->fGetPageCount()));
}

template <class PAGER> KOR_GF::G_INPUT_ANSWER TG_WINDOW_PAGER<PAGER>::fOnMouseDown(int32_t button) {
    KOR_GF::G_INPUT_ANSWER answer = G_WINDOW::fOnMouseDown(button);
    // An answer from a widget ends the pass, so a press on a button does not also hit a tile
    // behind it.
    if (answer || !pager) return answer;
    return KOR_GF::G_INPUT_ANSWER::fCode(pager->fOnMouseDown(button));
}

template <class PAGER> KOR_GF::G_INPUT_ANSWER TG_WINDOW_PAGER<PAGER>::fOnMouseUp(int32_t button) {
    KOR_GF::G_INPUT_ANSWER answer = G_WINDOW::fOnMouseUp(button);
    if (answer || !pager) return answer;
    return KOR_GF::G_INPUT_ANSWER::fCode(pager->fOnMouseUp(button));
}

template <class PAGER> void TG_WINDOW_PAGER<PAGER>::fOnLoaded() {
    if (pager) pager->fLoadResources();
    if (indicator) indicator->fLoadTexture();
}

template <class PAGER> void TG_WINDOW_PAGER<PAGER>::fOnUnloaded() {
    if (pager) pager->fUnloadResources();
    if (indicator) indicator->fUnloadTexture();
}

// Page turns take time, so the pager has to be ticked for a running turn to finish.
template <class PAGER> void TG_WINDOW_PAGER<PAGER>::fOnUpdate() {
    if (pager) pager->fUpdate();
}

template <class PAGER> void TG_WINDOW_PAGER<PAGER>::fDrawPager() {
    if (pager) pager->fDraw();
    if (indicator) indicator->fDraw();
}

template <class PAGER> bool TG_WINDOW_PAGER<PAGER>::fTurn(int32_t id) {
    // While turnBots is not empty a turn is still running, and a further click is dropped. Other
    // command ids are refused too, so callers can pass on any id.
    if (!pager || (id != ID_PREV && id != ID_NEXT) || pager->turnBots.fGetCount() != 0) return false;
    if (id == ID_PREV)
        pager->fPrevPage();
    else
        pager->fNextPage();
    return true;
}

// The pager is used unchecked, so callers make sure that it exists.
template <class PAGER> void TG_WINDOW_PAGER<PAGER>::fSetPageButtonStates(bool rehover) {
    const auto set = [this, rehover](int32_t id, bool possible) {
        auto* button = gui.fFind<KOR::KC_GUI_BUTTON5>(id);
        if (button == nullptr) return;
        if (possible)
            button->fSetNormal();
        else
            button->fSetDisabled();
        if (rehover) button->fTreeMouseMove();
    };
    set(ID_NEXT, pager->fCanTurnNext());
    set(ID_PREV, pager->fCanTurnPrev());
}

template <class PAGER> void TG_WINDOW_PAGER<PAGER>::fUpdatePageButtons() {
    if (!pager) return;
    // On the first of three pages only the forward turn is possible, so both buttons stay and
    // button 1 is disabled. With a single page neither turn is possible and both are hidden.
    if (!pager->fCanTurnNext() && !pager->fCanTurnPrev())
        for (int32_t id : {ID_PREV, ID_NEXT})
            if (auto* button = gui.fFind<KOR::KC_GUI_BUTTON5>(id)) button->fSetVisible(false);
    fSetPageButtonStates(false);
}

// The template's bodies are in this source file, so other files can link only against the kinds
// instantiated here. A new kind of pager needs its own line.
template class TG_WINDOW_PAGER<gPages_Pack>;
template class TG_WINDOW_PAGER<gPages_Level>;
template class TG_WINDOW_PAGER<gPages_Trophy>;

// The base draws the whole window first, so tiles and dots lie on top of it.
void TG_WINDOW_PACK::fDraw() {
    G_WINDOW::fDraw();
    fDrawPager();
}

void TG_WINDOW_PACK::fOnShowBegin() {
    fGetWindowManager().fShow("Pack_Title");
    fUpdatePageButtons();
    fRefresh();
}

void TG_WINDOW_PACK::fOnHideBegin() {
    fGetWindowManager().fHide("Pack_Title");
}

void TG_WINDOW_PACK::fRefresh() {
    if (pager) pager->fRefresh();
}

void TG_WINDOW_PACK::fOnCommand(int32_t id) {
    // fTurn runs first and the dots follow only on true; a click dropped during a turn would
    // otherwise put them one page ahead.
    if (fTurn(id) && indicator) id == ID_PREV ? indicator->fPrev() : indicator->fNext();
    fUpdatePageButtons();
}

void TG_WINDOW_LEVEL::fDraw() {
    G_WINDOW::fDraw();
    fDrawPager();
}

void TG_WINDOW_LEVEL::fOnShowBegin() {
    fGetWindowManager().fShow("Level_Title");
    fUpdatePageButtons();
}

void TG_WINDOW_LEVEL::fOnHideBegin() {
    fGetWindowManager().fHide("Level_Title");
}

void TG_WINDOW_LEVEL::fOnCommand(int32_t id) {
    if (fTurn(id) && indicator) id == ID_PREV ? indicator->fPrev() : indicator->fNext();
    fUpdatePageButtons();
}

void TG_WINDOW_LEVEL::fSetPack(TG_PACK_PROGRESS* pack) {
    if (!pager) return;
    // The pager gets the pack first, since the page read for the dots and the button states both
    // depend on it.
    pager->fSetPack(pack);
    // The pack may open on another page than the one shown.
    if (indicator) indicator->fSetCurrentPage(pager->fGetCurrentPage());
    fUpdatePageButtons();
}

// Unlike the other two windows, this one never hides its buttons: with a single page they stay
// visible but disabled.
void TG_WINDOW_TROPHY::fOnShowBegin() {
    if (pager) fSetPageButtonStates(true);
}

void TG_WINDOW_TROPHY::fRefresh() {
    if (pager) pager->fRefresh();
}

void TG_WINDOW_TROPHY::fOnCommand(int32_t id) {
    // A refused command changes nothing here, neither buttons nor dots. True also means that the
    // pager exists, which the next call relies on.
    if (!fTurn(id)) return;
    fSetPageButtonStates(true);
    if (indicator) id == ID_PREV ? indicator->fPrev() : indicator->fNext();
}

} // namespace game
