// GUI XML builder: widget trees from GUI XML, one reader per widget element.
#pragma once

#include <pugixml.hpp>

#include "gui/KC_GUI_OBJECT.h"
#include "gui/KC_GUI_ROOT.h"

// Clears the root and adds the widgets of the node's children (with a name: of the first child
// whose NAME matches it ignoring case, else of the first child).
void fGuiLoadFromXml(KC_GUI_ROOT* root, pugi::xml_node node, const char* name);
// One widget with its subtree by the element's name (ignoring case), owned by the caller; null for
// an unknown element, a node that is no element or a missing required attribute.
KOR::KC_GUI_OBJECT* fGuiCreateFromXml(pugi::xml_node element);
// ENABLE, VISIBLE, TRANSFORM, SIZE, POSITION, CONTEXT and SCRIPTS.
void fGuiReadCommonXml(KOR::KC_GUI_OBJECT* widget, pugi::xml_node element);

KOR::KC_GUI_OBJECT* fGuiLabelFromXml(pugi::xml_node element);
KOR::KC_GUI_OBJECT* fGuiWlabelFromXml(pugi::xml_node element);
KOR::KC_GUI_OBJECT* fGuiImageFromXml(pugi::xml_node element);
KOR::KC_GUI_OBJECT* fGuiButton5FromXml(pugi::xml_node element);
KOR::KC_GUI_OBJECT* fGuiButton2FromXml(pugi::xml_node element);
KOR::KC_GUI_OBJECT* fGuiPanelFromXml(pugi::xml_node element);
KOR::KC_GUI_OBJECT* fGuiPanel9FromXml(pugi::xml_node element);
KOR::KC_GUI_OBJECT* fGuiCheckbox5FromXml(pugi::xml_node element);
KOR::KC_GUI_OBJECT* fGuiCheckboxIosFromXml(pugi::xml_node element);
KOR::KC_GUI_OBJECT* fGuiLineboxFromXml(pugi::xml_node element);
KOR::KC_GUI_OBJECT* fGuiListboxFromXml(pugi::xml_node element);
KOR::KC_GUI_OBJECT* fGuiProgressBarFromXml(pugi::xml_node element);
KOR::KC_GUI_OBJECT* fGuiAnimationBarFromXml(pugi::xml_node element);
KOR::KC_GUI_OBJECT* fGuiSlider12FromXml(pugi::xml_node element);
KOR::KC_GUI_OBJECT* fGuiSlider13FromXml(pugi::xml_node element);
KOR::KC_GUI_OBJECT* fGuiSimpleSliderFromXml(pugi::xml_node element);
