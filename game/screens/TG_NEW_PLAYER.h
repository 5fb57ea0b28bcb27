// Asking for a new profile's name in the window "Players_EditBox", and making that profile the
// current one: shared by the title menu, its greeting panel and the players window. Main thread.
#pragma once

#include <string>

#include "framework/G_WINDOW_EDITBOX.h"

namespace game {

// True when no profile of the player list has that name (exact comparison).
bool fIsPlayerNameFree(const std::wstring& name);
// Opens "Players_EditBox" (not immediate) and, when it is an edit box, gives it the result and
// validation callbacks with the user data; the edit box, or null.
KOR_GF::G_WINDOW_EDITBOX* fAskPlayerName(void* user, KOR_GF::G_EDIT_RESULT_FN result,
                                         KOR_GF::G_EDIT_VALIDATE_FN validate);
// A new profile of that name made current and saved; false (nothing changed) when the name is
// taken.
bool fCreateAndSelectPlayer(const std::wstring& name);

} // namespace game
