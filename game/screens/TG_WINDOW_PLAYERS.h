// The player selection, the window "Players": lists every profile, adds one under a new name
// (asked in "Players_EditBox"), deletes the selected one after "Players_Confirm_Del", and makes
// the selected one current with OK; once it has closed the title screen is shown again. The
// widgets are the tree's. Built by the window factory (loader thread), used on the main thread.
#pragma once

#include <string>

#include "framework/G_WINDOW.h"

namespace KOR {
class KC_GUI_BUTTON5;
class KC_GUI_LISTBOX;
} // namespace KOR

namespace game {

class TG_WINDOW_PLAYERS : public KOR_GF::G_WINDOW {
public:
    static constexpr int32_t ID_LIST = 4;
    static constexpr int32_t ID_NEW = 5;
    static constexpr int32_t ID_DELETE = 6;
    static constexpr int32_t ID_OK = 8;
    static constexpr int32_t kcMAX_NAME_LENGTH = 15;

    explicit TG_WINDOW_PLAYERS(pugi::xml_node node);

    void fOnShowStarted() override;
    void fOnHideDone() override;
    void fOnCommand(int32_t id) override;

    void fOnNewButton();
    void fOnDeleteButton();
    void fOnOkButton();
    void fFillList();
    bool fSelectName(const std::wstring& name);
    bool fSelectCurrent();
    void fUpdateDeleteButton();
    void fUpdateNewButton();
    bool fAddPlayer(const std::wstring& name);
    bool fRemovePlayer(const std::wstring& name);
    void fOnDeleteConfirm(bool yes);
    static void fOnNameEntered(void* user, int32_t ok, const std::wstring& name);
    static bool fIsNameFree(void* user, const std::wstring& name);

    KOR::KC_GUI_LISTBOX* list = nullptr;
    KOR::KC_GUI_BUTTON5* newButton = nullptr;
    KOR::KC_GUI_BUTTON5* deleteButton = nullptr;
};

} // namespace game
