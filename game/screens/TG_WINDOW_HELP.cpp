// The help window and its pages.
#include "game/screens/TG_WINDOW_HELP.h"

#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/TG_GETTERS.h"
#include "game/screens/TG_WINDOW_FACTORY.h"
#include "gui/KC_GUI_BUILDER.h"
#include "gui/KC_GUI_BUTTON5.h"

namespace game {

// Builds help pages from XML and lets the player turn them with two buttons. The window's
// constructor has the pager read its own file, then sets the number of dots from the resulting
// page count. Loading, unloading and drawing go from the window to the pager and the dots, and a
// page passes them on to its widget tree, if it has one. A turn command moves pager and dots
// together and then resets both buttons.
gHelpItem::gHelpItem(pugi::xml_node node, int index) : G_PAGES_ITEM(node, index) {
    if (pugi::xml_node tree = node.child("GUI")) {
        gui = std::make_unique<KC_GUI_ROOT>();
        gui->rootWidget->transform->parent = &transform;
        fGuiLoadFromXml(gui.get(), tree, nullptr);
        fLocalizeGuiTexts(gui->rootWidget);
    }
    // Without this attribute the page reports a size of 0 by 0.
    if (pugi::xml_attribute a = node.attribute("size")) size.fFromString(a.value());
}

void gHelpItem::fLoadResources() {
    if (gui) gui->fLoadResources();
}

void gHelpItem::fUnloadResources() {
    if (gui) gui->fFreeResources();
}

void gHelpItem::fDraw() {
    if (gui) gui->fDraw();
}

TG_WINDOW_HELP::TG_WINDOW_HELP(pugi::xml_node node) : G_WINDOW(node) {
    if (pugi::xml_node pages = node.child("gPages")) {
        pager = std::make_unique<gPages_Help>();
        pager->fLoadFromFile(pages.attribute("file").value());
        pager->fSetParent(&windowTransform);
        // A position counts only when both coordinates are given; one alone is ignored.
        if (pages.attribute("pos_x") && pages.attribute("pos_y"))
            pager->pageTransform.fSetPosition(pages.attribute("pos_x").as_float(),
                                              pages.attribute("pos_y").as_float(), 0.0f);
    }
    // The dots need the pager for their count, so without "gPages" they are not built either.
    if (pugi::xml_node dots = node.child("IOS_PAGE_NUMBER"); dots && pager) {
        indicator = std::make_unique<G_PAGE_INDICATOR>(dots);
        indicator->fSetParent(&windowTransform);
        indicator->fSetPageCount(static_cast<unsigned>(pager->fGetPageCount()));
    }
}

void TG_WINDOW_HELP::fDraw() {
    // The widgets come first, so the pages and then the dots are drawn over them.
    G_WINDOW::fDraw();
    if (pager) pager->fDraw();
    if (indicator) indicator->fDraw();
}

void TG_WINDOW_HELP::fOnLoaded() {
    if (pager) pager->fLoadResources();
    if (indicator) indicator->fLoadTexture();
}

void TG_WINDOW_HELP::fOnUnloaded() {
    if (pager) pager->fUnloadResources();
    if (indicator) indicator->fUnloadTexture();
}

void TG_WINDOW_HELP::fOnCommand(int32_t id) {
    switch (id) {
    case ID_CLOSE:
        fGetWindowManager().fHide(_name);
        break;
    case ID_PREV:
        if (pager) pager->fPrevPage();
        if (indicator) indicator->fPrev();
        fUpdatePageButtons();
        break;
    case ID_NEXT:
        if (pager) pager->fNextPage();
        if (indicator) indicator->fNext();
        fUpdatePageButtons();
        break;
    default:
        break;
    }
}

void TG_WINDOW_HELP::fUpdatePageButtons() {
    if (!pager) return;
    const auto update = [this](int32_t id, bool usable) {
        auto* button = gui.fFind<KOR::KC_GUI_BUTTON5>(id);
        if (button == nullptr) return;
        if (usable)
            button->fSetNormal();
        else
            button->fSetDisabled();
        // The button gets a mouse move after its state was set, since the pointer may be resting
        // on it.
        button->fTreeMouseMove();
    };
    update(ID_NEXT, pager->fCanTurnNext());
    update(ID_PREV, pager->fCanTurnPrev());
}

} // namespace game
