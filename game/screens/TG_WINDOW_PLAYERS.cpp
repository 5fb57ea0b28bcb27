// The player selection.
#include "game/screens/TG_WINDOW_PLAYERS.h"

#include "framework/G_CALLBACK.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/TG_GAME_CONTROLLER.h"
#include "game/app/TG_GETTERS.h"
#include "game/app/gPlayerList.h"
#include "game/screens/TG_NEW_PLAYER.h"
#include "game/screens/TG_WINDOW_CONFIRM_EX.h"
#include "gui/KC_GUI_BUTTON5.h"
#include "gui/KC_GUI_LISTBOX.h"

namespace game {

// Shows the profiles in a list box and keeps it in step with the player list. Opening the window,
// adding and removing all go the same way: refill the list, select a name, then update both
// buttons. Adding and deleting first ask in another window and go on in a callback. Both save at
// once, while the selected name becomes the current profile only with OK.
TG_WINDOW_PLAYERS::TG_WINDOW_PLAYERS(pugi::xml_node node) : G_WINDOW(node) {
    newButton = gui.fFind<KOR::KC_GUI_BUTTON5>(ID_NEW);
    deleteButton = gui.fFind<KOR::KC_GUI_BUTTON5>(ID_DELETE);
    list = gui.fFind<KOR::KC_GUI_LISTBOX>(ID_LIST);
}

void TG_WINDOW_PLAYERS::fOnShowStarted() {
    // The order matters: selecting needs the filled list, the delete button depends on the
    // selection and the new button on the number of items.
    fFillList();
    fSelectCurrent();
    fUpdateDeleteButton();
    fUpdateNewButton();
}

// The title is shown however the window was closed, because this hangs on the hiding and not on
// OK.
void TG_WINDOW_PLAYERS::fOnHideDone() {
    fGetController().fShowTitle();
}

void TG_WINDOW_PLAYERS::fOnCommand(int32_t id) {
    switch (id) {
    case ID_NEW:
        fOnNewButton();
        break;
    case ID_DELETE:
        fOnDeleteButton();
        break;
    case ID_OK:
        fOnOkButton();
        break;
    default:
        break;
    }
}

// The name arrives later through fOnNameEntered, with this window as the user pointer; fIsNameFree
// is passed along to test names.
void TG_WINDOW_PLAYERS::fOnNewButton() {
    if (list == nullptr) return;
    if (KOR_GF::G_WINDOW_EDITBOX* box = fAskPlayerName(this, fOnNameEntered, fIsNameFree))
        box->fSetMaxLength(kcMAX_NAME_LENGTH);
}

bool TG_WINDOW_PLAYERS::fAddPlayer(const std::wstring& name) {
    // If no profile was created, the list stays as it is and nothing is saved.
    if (fGetController().fCreatePlayer(name) == nullptr) return false;
    fFillList();
    fSelectName(name);
    fUpdateDeleteButton();
    fUpdateNewButton();
    fGetController().fSave();
    return true;
}

void TG_WINDOW_PLAYERS::fOnDeleteButton() {
    if (list == nullptr || list->fGetSelectedItem() == nullptr) return;
    // The name is copied, so the text shown in the question does not depend on the list's own
    // string.
    const std::wstring name = list->fGetSelectedItem();
    auto* confirm = fGetWindowManager().fShow<TG_WINDOW_CONFIRM_EX>("Players_Confirm_Del");
    if (confirm == nullptr) return;
    confirm->fSetResultCallback(
        this, KOR_GF::fMemberCallback<TG_WINDOW_PLAYERS, &TG_WINDOW_PLAYERS::fOnDeleteConfirm, bool>);
    confirm->fSetExtraText(name);
}

void TG_WINDOW_PLAYERS::fOnDeleteConfirm(bool yes) {
    // The answer comes later, so the selection is read again and may be gone by then.
    if (!yes || list == nullptr || list->fGetSelectedItem() == nullptr) return;
    fRemovePlayer(list->fGetSelectedItem());
}

bool TG_WINDOW_PLAYERS::fRemovePlayer(const std::wstring& name) {
    KOR_GF::gPlayerList& players = fGetPlayerList();
    // This must be found out before the removal, while the profile can still be compared by name.
    const bool wasCurrent = players.fGetCurrent() != nullptr && players.fGetCurrent()->fGetName() == name;
    if (!players.fRemove(name)) return false;
    // The controller must not go on holding the deleted profile until OK.
    if (wasCurrent) fGetController().fSelectPlayer(nullptr);
    fFillList();
    fSelectCurrent();
    fUpdateDeleteButton();
    fUpdateNewButton();
    fGetController().fSave();
    return true;
}

void TG_WINDOW_PLAYERS::fOnOkButton() {
    // Hiding comes first, so the window closes even without a list. With nothing selected the
    // controller is given no profile.
    fGetWindowManager().fHide(_name);
    if (list == nullptr) return;
    const wchar_t* selected = list->fGetSelectedItem();
    fGetController().fSelectPlayer(selected != nullptr ? fGetPlayerList().fFind(selected) : nullptr);
}

void TG_WINDOW_PLAYERS::fFillList() {
    list = gui.fFind<KOR::KC_GUI_LISTBOX>(ID_LIST);
    if (list == nullptr) return;
    // The old items are cleared first, or each refill would add every name a second time.
    list->fClearItems();
    for (const std::wstring& name : fGetPlayerList().fNames())
        list->fAddItem(name);
}

bool TG_WINDOW_PLAYERS::fSelectName(const std::wstring& name) {
    if (list == nullptr) return false;
    list->fSelectItem(name);
    return true;
}

// Falls back to the first name when no profile is current, for instance after the current one was
// deleted. False means that there is no list or no profile.
bool TG_WINDOW_PLAYERS::fSelectCurrent() {
    if (list == nullptr || fGetPlayerList().fCount() == 0) return false;
    if (TG_PLAYER* current = fGetPlayerList().fGetCurrent()) return fSelectName(current->fGetName());
    return fSelectName(list->fGetItem(0));
}

void TG_WINDOW_PLAYERS::fUpdateDeleteButton() {
    if (deleteButton == nullptr || list == nullptr) return;
    if (list->fGetSelectedItem() != nullptr)
        deleteButton->fSetNormal();
    else
        deleteButton->fSetDisabled();
}

void TG_WINDOW_PLAYERS::fUpdateNewButton() {
    if (newButton == nullptr || list == nullptr) return;
    // The list takes no more names than maxRows: with a limit of 6, a fifth name leaves the button
    // usable and a sixth disables it.
    if (static_cast<uint32_t>(list->fGetItemCount()) < list->maxRows)
        newButton->fSetNormal();
    else
        newButton->fSetDisabled();
}

// A plain function for the edit box: the user pointer leads back to the window, and an ok of 0
// adds nothing.
void TG_WINDOW_PLAYERS::fOnNameEntered(void* user, int32_t ok, const std::wstring& name) {
    if (user != nullptr && ok != 0) static_cast<TG_WINDOW_PLAYERS*>(user)->fAddPlayer(name);
}

bool TG_WINDOW_PLAYERS::fIsNameFree(void*, const std::wstring& name) {
    return fIsPlayerNameFree(name);
}

} // namespace game
