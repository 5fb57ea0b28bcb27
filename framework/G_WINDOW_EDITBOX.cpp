// Edit-box window: settings, the check of the typed text, the OK state and the two commands.
#include "framework/G_WINDOW_EDITBOX.h"

#include "SERVICE/KC_INPUT.h"
#include "core/KC_GEOMETRY.h"
#include "gui/KC_GUI_BUTTON5.h"
#include "gui/KC_GUI_LABEL.h"
#include "gui/KC_GUI_LINEBOX.h"

namespace KOR_GF {

// Ties the controls of a text-entry window to its callbacks. The constructor looks the controls up
// by id, and the methods test each pointer before use, so a window file may leave some of them
// out. After a release fOnMouseUp judges the text, lets fSetOkState set the button and the labels,
// and may then turn Return or Escape into fOnCommand, which reports the text and hides the window.
// The object is reused from show to show, so fOnShowBegin has to clear what the last one left.
const wchar_t* const G_WINDOW_EDITBOX::kcFORBIDDEN_CHARS = L" `@\\*/.-+=_?&^!#$%(){}[]|><,~;:";

G_WINDOW_EDITBOX::G_WINDOW_EDITBOX(pugi::xml_node node) : G_WINDOW(node) {
    if (pugi::xml_node settings = node.child("SETTINGS")) {
        if (pugi::xml_attribute a = settings.attribute("text_color")) textColor = fColorFromHex(a.value());
        if (pugi::xml_attribute a = settings.attribute("text_color_error"))
            errorColor = fColorFromHex(a.value());
    }
    okButton = gui.fFind<KOR::KC_GUI_BUTTON5>(ID_OK);
    field = gui.fFind<KOR::KC_GUI_LINEBOX>(ID_FIELD);
    errorLabel = gui.fFind<KOR::KC_GUI_WLABEL>(ID_ERROR);
    refusedLabel = gui.fFind<KOR::KC_GUI_WLABEL>(ID_REFUSED);
    if (field != nullptr) field->fSetForbiddenChars(kcFORBIDDEN_CHARS);
}

void G_WINDOW_EDITBOX::fSetMaxLength(int32_t characters) {
    if (field != nullptr) field->fSetMaxLength(static_cast<uint32_t>(characters));
}

std::wstring G_WINDOW_EDITBOX::fGetText() const {
    return field != nullptr ? field->fGetText() : std::wstring();
}

void G_WINDOW_EDITBOX::fSetOkState(bool valid) {
    // Stands before the test for the button, so a stale refusal disappears even in a window
    // without OK.
    if (refusedLabel != nullptr) refusedLabel->fSetVisible(false);
    if (okButton == nullptr) return;
    if (errorLabel != nullptr) errorLabel->fSetVisible(false);
    if (valid) {
        okButton->fSetNormal();
        return;
    }
    okButton->fSetDisabled();
    // An empty field disables OK without the error label, so a freshly opened window does not
    // greet the user with an error.
    if (errorLabel != nullptr && !fGetText().empty()) errorLabel->fSetVisible(true);
}

G_INPUT_ANSWER G_WINDOW_EDITBOX::fOnMouseUp(int32_t button) {
    const G_INPUT_ANSWER answer = G_WINDOW::fOnMouseUp(button);
    // Once OK or cancel has closed the window the text is settled: an accepted name that now
    // belongs to a profile is no error.
    if (field == nullptr || busy || hiding) return answer;
    const std::wstring text = field->fGetText();
    // Empty text counts as invalid without a call of the validation callback, so that callback is
    // handed non-empty text here.
    if (text.empty()) {
        fSetOkState(false);
    } else if (!validateCallback.fIsSet()) {
        fSetOkState(true);
    } else if (validateCallback.function(validateCallback.user, text)) {
        fSetOkState(true);
        field->fontColor = textColor;
    } else {
        fSetOkState(false);
        field->fontColor = errorColor;
    }
    // Must follow fSetOkState, which hides this label. The call stands left of && so that it runs
    // even when the window has no such label.
    if (field->fTakeUndrawnRefusal() && refusedLabel != nullptr) {
        if (errorLabel != nullptr) errorLabel->fSetVisible(false);
        refusedLabel->fSetVisible(true);
    }
    // Return confirms as OK does while OK is enabled; Escape cancels when there is a cancel.
    int32_t command = 0;
    // Reads the state that the check above has just set, so Return cannot confirm a text that this
    // same release made invalid.
    if (button == kcVK_ENTER && okButton != nullptr && !okButton->fIsDisabled())
        command = ID_OK;
    else if (button == kcVK_ESCAPE && gui.fFind(ID_CANCEL) != nullptr)
        command = ID_CANCEL;
    if (command != 0) {
        if (soundCallback != nullptr) soundCallback(fGetSoundForId(command));
        fOnCommand(command);
        commandCallback.fCall(command);
    }
    return answer;
}

void G_WINDOW_EDITBOX::fOnShowBegin() {
    if (field == nullptr) return;
    field->fontColor = textColor;
    field->fClearText();
    // Comes after fClearText: with the field already empty, OK is disabled and the error label
    // stays hidden.
    fSetOkState(false);
}

void G_WINDOW_EDITBOX::fOnShowDone() {
    if (field != nullptr) field->fTreeSetActive(true);
}

void G_WINDOW_EDITBOX::fOnCommand(int32_t id) {
    if (id != ID_OK && id != ID_CANCEL) return;
    // Cancel hands over the text as well, with 0. The callback runs before fHide, so it finds the
    // window not yet hidden by this command.
    resultCallback.fCall(id == ID_OK ? 1 : 0, fGetText());
    fHide(false);
}

} // namespace KOR_GF
