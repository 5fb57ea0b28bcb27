// Confirmation window: a question with a message label (id 2) and the buttons yes (3), third
// choice (4) and no (5). A click tells the answer and the choice callbacks, then the window hides.
// The callbacks stay registered until an opener replaces them. Main thread, like every window.
#pragma once

#include <string>

#include "framework/G_WINDOW.h"

namespace KOR {
class KC_GUI_WLABEL;
}

namespace KOR_GF {

class G_WINDOW_CONFIRM : public G_WINDOW {
public:
    static constexpr int32_t ID_MESSAGE = 2;
    static constexpr int32_t ID_YES = 3;
    static constexpr int32_t ID_THIRD = 4;
    static constexpr int32_t ID_NO = 5;
    // The message buffer in characters; a longer message is cut.
    static constexpr int kcMESSAGE_CAPACITY = 512;

    explicit G_WINDOW_CONFIRM(pugi::xml_node node);

    // Told true for yes, false otherwise.
    void fSetResultCallback(void* user, G_BOOL_CALLBACK_FN function) { answerCallback.fSet(user, function); }
    // Told 1 for yes, -1 for the third choice, 0 for no.
    void fSetChoiceCallback(void* user, G_INT_CALLBACK_FN function) { choiceCallback.fSet(user, function); }
    // The message label's first text is kept as a template; each call shows the template with the
    // text inserted for its one text conversion.
    void fSetText(const std::wstring& text);
    // The button of that id gets its normal or its disabled look; nothing for another widget.
    void fSetButtonEnabled(int32_t id, bool enabled);
    void fOnCommand(int32_t id) override;

    G_CALLBACK<G_BOOL_CALLBACK_FN> answerCallback;
    G_CALLBACK<G_INT_CALLBACK_FN> choiceCallback;
    KOR::KC_GUI_WLABEL* message = nullptr; // in the tree, not owned
    std::wstring textTemplate;
};

} // namespace KOR_GF
