// Confirmation window: answers, the message template and the buttons' states.
#include "framework/G_WINDOW_CONFIRM.h"

#include "core/KC_FONT.h"
#include "gui/KC_GUI_BUTTON5.h"
#include "gui/KC_GUI_LABEL.h"

namespace KOR_GF {

// The base constructor has built the tree by the time the label is looked up.
G_WINDOW_CONFIRM::G_WINDOW_CONFIRM(pugi::xml_node node)
    : G_WINDOW(node), message(gui.fFind<KOR::KC_GUI_WLABEL>(ID_MESSAGE)) {}

void G_WINDOW_CONFIRM::fSetText(const std::wstring& text) {
    if (message == nullptr) return;
    // Taken before the first change, since the label's own text is overwritten below.
    if (textTemplate.empty()) textTemplate = message->fGetText();
    wchar_t buffer[kcMESSAGE_CAPACITY];
    fWideFormat(buffer, kcMESSAGE_CAPACITY, textTemplate.c_str(), text);
    message->fSetText(buffer);
}

void G_WINDOW_CONFIRM::fSetButtonEnabled(int32_t id, bool enabled) {
    auto* button = gui.fFind<KOR::KC_GUI_BUTTON5>(id);
    if (button == nullptr) return;
    if (enabled)
        button->fSetNormal();
    else
        button->fSetDisabled();
}

void G_WINDOW_CONFIRM::fOnCommand(int32_t id) {
    // Other ids tell nobody and leave the window open.
    if (id != ID_YES && id != ID_THIRD && id != ID_NO) return;
    // The third choice counts as false here; only choiceCallback tells it from no.
    answerCallback.fCall(id == ID_YES);
    choiceCallback.fCall(id == ID_YES ? 1 : id == ID_THIRD ? -1 : 0);
    // Hiding sets busy, so further clicks are refused.
    fHide(false);
}

} // namespace KOR_GF
