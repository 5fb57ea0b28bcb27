// The level screen's own data files, by resource name: the rules' numbers, the effects, the HUD,
// the clue numbers and the control buttons, which every level reads. Also the list the load
// routine checks (fLevelScreenFiles).
#pragma once

namespace game {

inline constexpr const char* kcSETTINGS_FILE = "data/share/main/GameProcess settings.xml";
inline constexpr const char* kcEFFECTS_FILE = "data/share/main/GameProcess effects.xml";
inline constexpr const char* kcAMBIENT_FILE = "data/share/main/GameProcess ambient.xml";
inline constexpr const char* kcNUMBERS_FILE = "data/share/main/GameProcess numbers.xml";
inline constexpr const char* kcHINT_BUTTON_FILE = "data/share/main/GameProcess hint_button.xml";
inline constexpr const char* kcPAUSE_FILE = "data/share/main/GameProcess pause.xml";
inline constexpr const char* kcRESET_SELECTION_FILE = "data/share/main/GameProcess reset_selection.xml";
inline constexpr const char* kcSTORE_BUTTON_FILE = "data/share/main/GameProcess store_button.xml";
// The store button of editions without one.
inline constexpr const char* kcSTORE_BUTTON_EMPTY_FILE = "data/share/main/GameProcess store_button_empty.xml";

} // namespace game
