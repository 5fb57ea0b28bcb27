// Edit-box window: a one-line text entry (id 2) with OK (3), cancel (4), an error label (5) and
// a label (6) that says a typed letter was refused because the field's font cannot draw it.
// The opener's result callback gets the text with OK or cancel; its validation callback judges
// the text after every released key or button: an invalid text shows in the error colour, shows
// the error label and disables OK; a refused letter shows label 6 in its place until the next
// release. Return works as OK while OK is enabled, Escape as cancel when the window has one; once
// either has closed the window the text is no longer checked. Callbacks and the maximum length
// stay as the last opener set them; every show empties the field. Main thread, like every window.
#pragma once

#include <string>

#include "core/KS_COLOR.h"
#include "framework/G_WINDOW.h"

namespace KOR {
class KC_GUI_BUTTON5;
class KC_GUI_LINEBOX;
class KC_GUI_WLABEL;
} // namespace KOR

namespace KOR_GF {

// ok is 1 for OK and 0 for cancel.
using G_EDIT_RESULT_FN = void (*)(void* user, int32_t ok, const std::wstring& text);
using G_EDIT_VALIDATE_FN = bool (*)(void* user, const std::wstring& text);

class G_WINDOW_EDITBOX : public G_WINDOW {
public:
    static constexpr int32_t ID_FIELD = 2;
    static constexpr int32_t ID_OK = 3;
    static constexpr int32_t ID_CANCEL = 4;
    static constexpr int32_t ID_ERROR = 5;
    static constexpr int32_t ID_REFUSED = 6;
    // The characters the field refuses to take.
    static const wchar_t* const kcFORBIDDEN_CHARS;

    explicit G_WINDOW_EDITBOX(pugi::xml_node node);

    void fSetResultCallback(G_EDIT_RESULT_FN function, void* user) { resultCallback.fSet(user, function); }
    void fSetValidateCallback(G_EDIT_VALIDATE_FN function, void* user) {
        validateCallback.fSet(user, function);
    }
    // 0 means no limit.
    void fSetMaxLength(int32_t characters);
    std::wstring fGetText() const;
    // Hides both labels; enables OK for a valid text, else disables it and shows the error label
    // when the field is not empty.
    void fSetOkState(bool valid);

    // The base pass, then the check of the field's text, then Return or Escape.
    G_INPUT_ANSWER fOnMouseUp(int32_t button) override;
    void fOnShowBegin() override;
    void fOnShowDone() override;
    void fOnCommand(int32_t id) override;

    KOR::KC_GUI_LINEBOX* field = nullptr; // in the tree, not owned
    KOR::KC_GUI_BUTTON5* okButton = nullptr;
    KOR::KC_GUI_WLABEL* errorLabel = nullptr;
    KOR::KC_GUI_WLABEL* refusedLabel = nullptr;
    KS_COLOR textColor{0xFFFFFFFFu};
    KS_COLOR errorColor{0xFFFF0000u};
    G_CALLBACK<G_EDIT_RESULT_FN> resultCallback;
    G_CALLBACK<G_EDIT_VALIDATE_FN> validateCallback;
};

} // namespace KOR_GF
