// GUI XML readers, one per widget element: required attributes, defaults and their order.
#include <array>

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "core/KC_FONT.h"
#include "core/KC_GEOMETRY.h"
#include "core/KC_STRINGS.h"
#include "core/KC_XML_RESOURCE.h"
#include "gui/KC_GUI_BUILDER.h"
#include "gui/KC_GUI_BUTTON5.h"
#include "gui/KC_GUI_CHECKBOX.h"
#include "gui/KC_GUI_HELPERS.h"
#include "gui/KC_GUI_IMAGE.h"
#include "gui/KC_GUI_LABEL.h"
#include "gui/KC_GUI_LINEBOX.h"
#include "gui/KC_GUI_LISTBOX.h"
#include "gui/KC_GUI_PANEL.h"
#include "gui/KC_GUI_PROGRESS_BAR.h"
#include "gui/KC_GUI_SIMPLE_SLIDER.h"
#include "gui/KC_GUI_SLIDER12.h"
#include "gui/KC_GUI_SLIDER13.h"
#include "gui/KC_GUI_XML.h"

using namespace KOR;

namespace {

// Turns one XML element into one new widget per reader. A reader first checks its required
// attributes and returns null before creating anything or asking for a texture; only presence
// counts, so an empty attribute passes. It then constructs the widget, applies the shared
// attributes through fGuiReadCommonXml and, for some widgets, sets further options or binds
// scripts. What is set after the shared step has the last word over it, so the order of calls
// inside a reader matters. The finished widget is returned as a plain pointer for the caller to
// place in a tree.
bool fHasAll(pugi::xml_node e, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (!e.attribute(name)) return false;
    return true;
}

// Each script child whose EVENT equals the name (ignoring case, or exactly) binds the slot.
void fBindNamed(pugi::xml_node e, const char* event, bool ignoreCase, KS_EVENT*& slot, void* data) {
    // Without a SCRIPTS child pugixml hands back a null node with no children, so the loop does
    // not run and the slot stays as it was. Several matching scripts are bound one after another
    // to the same slot.
    for (pugi::xml_node script : e.child("SCRIPTS").children()) {
        const pugi::xml_attribute a = script.attribute("EVENT");
        if (!a) continue;
        // The exact comparison goes through std::string, since == on two char pointers would
        // compare addresses and not text.
        if (ignoreCase ? fGuiSameName(a.value(), event) : std::string(a.value()) == event)
            fGuiBindScript(slot, script, data);
    }
}

} // namespace

// TEXT is optional, while FONT names an XML description that is loaded here. The description is a
// local object and ends with this call, so its nodes must not be kept beyond construction.
KC_GUI_OBJECT* fGuiLabelFromXml(pugi::xml_node e) {
    if (!fHasAll(e, {"ID", "TEXTURE", "FONT"})) return nullptr;
    const std::string text = fGuiXmlText(e, "TEXT");
    // The font reads what it needs from the description while it is built.
    const KC_XML_RESOURCE description(fGuiXmlText(e, "FONT"));
    KS_TEXTURE* texture = fGuiGetTexture(fGuiXmlText(e, "TEXTURE"));
    // A description that did not load is passed on as a null node, so the label is still created.
    auto* label = new KC_GUI_LABEL(
        fGuiXmlInt(e, "ID"), description ? description->child("font") : pugi::xml_node(), texture, text);
    if (e.attribute("FONT_COLOR"))
        label->font->fSetColor(fGuiDecimalColor(e.attribute("FONT_COLOR").value()));
    fGuiReadCommonXml(label, e);
    return label;
}

// Takes the font and its texture by name, unlike fGuiLabelFromXml, and reads TEXT as UTF-8. A
// missing TEXT gives an empty string, because pugixml returns "" as the value of an absent
// attribute.
KC_GUI_OBJECT* fGuiWlabelFromXml(pugi::xml_node e) {
    if (!fHasAll(e, {"ID", "FONT_TEXTURE", "FONT"})) return nullptr;
    auto* label = new KC_GUI_WLABEL(fGuiXmlInt(e, "ID"), fGuiXmlText(e, "FONT"),
                                    fGuiXmlText(e, "FONT_TEXTURE"), fUtf8ToWide(e.attribute("TEXT").value()));
    if (e.attribute("TEXT_ID")) label->textId = fGuiXmlInt(e, "TEXT_ID");
    if (e.attribute("LETTER_SPACE")) label->fSetLetterSpace(fGuiXmlInt(e, "LETTER_SPACE"));
    if (e.attribute("LINE_SPACE")) label->fSetLineSpace(fGuiXmlInt(e, "LINE_SPACE"));
    // HOT_SPOT is a number here, whereas fGuiImageFromXml expects a name under the same attribute.
    if (e.attribute("HOT_SPOT")) label->fSetHotSpot(fGuiXmlInt(e, "HOT_SPOT"));
    // The colour is hexadecimal here but decimal in fGuiLabelFromXml, so the same FONT_COLOR text
    // cannot be moved between the two elements.
    if (e.attribute("FONT_COLOR")) label->fSetColor(fColorFromHex(e.attribute("FONT_COLOR").value()));
    fGuiReadCommonXml(label, e);
    // Has no presence check and follows the shared attributes, so this call settles the line space
    // whether or not LINE_SPACE is given.
    label->fSetLineSpace(fGuiXmlInt(e, "LINE_SPACE"));
    // The current scale serves as the fallback, so leaving out FONT_SCALE changes nothing.
    label->scale = fGuiXmlFloat(e, "FONT_SCALE", label->scale);
    return label;
}

KC_GUI_OBJECT* fGuiImageFromXml(pugi::xml_node e) {
    if (!fHasAll(e, {"ID", "TEXTURE"})) return nullptr;
    auto* image = new KC_GUI_IMAGE(fGuiXmlInt(e, "ID"), fGuiXmlText(e, "TEXTURE"));
    // Applied before the shared attributes, and only when given, so otherwise the image keeps the
    // hot spot it was built with.
    if (e.attribute("HOT_SPOT")) image->fSetHotSpot(fHotSpotFromName(e.attribute("HOT_SPOT").value()));
    fGuiReadCommonXml(image, e);
    return image;
}

KC_GUI_OBJECT* fGuiButton5FromXml(pugi::xml_node e) {
    if (!fHasAll(e, {"ID", "TEXTURE"})) return nullptr;
    auto* button = new KC_GUI_BUTTON5(fGuiXmlInt(e, "ID"), fGuiXmlText(e, "TEXTURE"));
    fGuiReadCommonXml(button, e);
    // Only an ENABLE that is present and reads as false disables the button; without the attribute
    // its state is left alone.
    if (e.attribute("ENABLE") && !fGuiXmlBool(e, "ENABLE")) button->fSetDisabled();
    return button;
}

KC_GUI_OBJECT* fGuiButton2FromXml(pugi::xml_node e) {
    if (!fHasAll(e, {"ID", "TEXTURE"})) return nullptr;
    auto* button = new KC_GUI_BUTTON2(fGuiXmlInt(e, "ID"), fGuiXmlText(e, "TEXTURE"));
    fGuiReadCommonXml(button, e);
    return button;
}

KC_GUI_OBJECT* fGuiPanelFromXml(pugi::xml_node e) {
    if (!fHasAll(e, {"ID", "TEXTURE"})) return nullptr;
    auto* panel = new KC_GUI_PANEL(fGuiXmlInt(e, "ID"), fGuiXmlText(e, "TEXTURE"));
    // Without MOVABLE the panel keeps the setting its constructor chose.
    if (e.attribute("MOVABLE")) panel->movable = fGuiXmlBool(e, "MOVABLE");
    fGuiReadCommonXml(panel, e);
    fBindNamed(e, "GRAB", true, panel->onGrab, panel);
    return panel;
}

// Only ID is required: a missing piece name does not reject the element. The piece names carry row
// and column, and their order here must match the reading order of the panel's pieces, so TX_2_3
// lands at index 5, the right edge.
KC_GUI_OBJECT* fGuiPanel9FromXml(pugi::xml_node e) {
    if (!fHasAll(e, {"ID"})) return nullptr;
    static const char* const kcNAMES[9] = {"TX_1_1", "TX_1_2", "TX_1_3", "TX_2_1", "TX_2_2",
                                           "TX_2_3", "TX_3_1", "TX_3_2", "TX_3_3"};
    KC_GUI_PANEL9::NAMES names;
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = fGuiXmlText(e, kcNAMES[i]);
    auto* panel = new KC_GUI_PANEL9(fGuiXmlInt(e, "ID"), names);
    if (e.attribute("MOVABLE")) panel->movable = fGuiXmlBool(e, "MOVABLE");
    fGuiReadCommonXml(panel, e);
    // All five events are matched without regard to case, and each binding gets the panel as its
    // data.
    fBindNamed(e, "GRAB", true, panel->onGrab, panel);
    fBindNamed(e, "DOWN", true, panel->onDown, panel);
    fBindNamed(e, "UP", true, panel->onUp, panel);
    fBindNamed(e, "ENTER", true, panel->onEnter, panel);
    fBindNamed(e, "LEAVE", true, panel->onLeave, panel);
    return panel;
}

KC_GUI_OBJECT* fGuiCheckbox5FromXml(pugi::xml_node e) {
    if (!fHasAll(e, {"ID", "TEXTURE"})) return nullptr;
    auto* box = new KC_GUI_CHECKBOX5(fGuiXmlInt(e, "ID"), fGuiXmlText(e, "TEXTURE"));
    fGuiReadCommonXml(box, e);
    return box;
}

// Needs two textures, one for the panel and one for the button, and both must be named or no
// widget is made.
KC_GUI_OBJECT* fGuiCheckboxIosFromXml(pugi::xml_node e) {
    if (!fHasAll(e, {"ID", "TX_PANEL", "TX_BTN"})) return nullptr;
    auto* box =
        new KC_GUI_CHECKBOX_IOS(fGuiXmlInt(e, "ID"), fGuiXmlText(e, "TX_PANEL"), fGuiXmlText(e, "TX_BTN"));
    fGuiReadCommonXml(box, e);
    return box;
}

KC_GUI_OBJECT* fGuiLineboxFromXml(pugi::xml_node e) {
    if (!fHasAll(e, {"ID", "TEXTURE", "FONT", "FONT_TEXTURE"})) return nullptr;
    auto* box = new KC_GUI_LINEBOX(fGuiXmlInt(e, "ID"), fGuiXmlText(e, "TEXTURE"),
                                   fGuiXmlText(e, "FONT_TEXTURE"), fGuiXmlText(e, "FONT"));
    fGuiReadCommonXml(box, e);
    // The length limit is set before TEXT so that it is already in place when the text arrives.
    if (e.attribute("MAXLEN")) box->fSetMaxLength(fGuiXmlUnsigned(e, "MAXLEN"));
    // Bytes widen one by one, as a signed byte would: 0x80 and above give 0xFF80 and above.
    if (e.attribute("TEXT")) box->fSetText(fToWide(e.attribute("TEXT").value()));
    if (e.attribute("CARRY_BLINK_TIME")) box->fSetBlinkTime(fGuiXmlFloat(e, "CARRY_BLINK_TIME", 0.5f));
    if (e.attribute("FONT_COLOR")) box->fontColor = fGuiDecimalColor(e.attribute("FONT_COLOR").value());
    if (e.attribute("ALIGNMENT")) {
        const std::string a = fGuiXmlText(e, "ALIGNMENT");
        // The comparison is exact: RIGHT gives 5, CENTER gives 4, and other text, including a
        // lower-case "right", gives 3. Without ALIGNMENT the setter is not called.
        box->fSetAlignment(a == "RIGHT" ? 5 : a == "CENTER" ? 4 : 3);
    }
    // The area is the text of a child element, not an attribute; without that element the box
    // keeps its own area.
    if (pugi::xml_node area = e.child("INPUT_AREA")) {
        float v[4];
        fGuiReadFloats(area.text().get(), v, 4);
        box->fSetInputArea(v[0], v[1], v[2], v[3]);
    }
    return box;
}

KC_GUI_OBJECT* fGuiListboxFromXml(pugi::xml_node e) {
    if (!fHasAll(e, {"ID", "LIST_TEXTURE", "PANEL_TEXTURE", "SLIDER12_TEXTURE", "FONT", "FONT_TEXTURE"}))
        return nullptr;
    // Goes to the constructor and falls back to 1.5. It is separate from SLIDER_DISTANCE, an
    // integer passed to a setter further down.
    const float distance = fGuiXmlFloat(e, "SLIDER_BTN_DIST", 1.5f);
    auto* list = new KC_GUI_LISTBOX(fGuiXmlInt(e, "ID"), fGuiXmlText(e, "LIST_TEXTURE"),
                                    fGuiXmlText(e, "PANEL_TEXTURE"), fGuiXmlText(e, "SLIDER12_TEXTURE"),
                                    fGuiXmlText(e, "FONT_TEXTURE"), fGuiXmlText(e, "FONT"), distance);
    fGuiReadCommonXml(list, e);
    for (pugi::xml_node item : e.child("ITEMS").children())
        list->fAddItem(std::string(item.text().get()));
    if (e.attribute("VISIBLE_COUNT"))
        list->fSetVisibleCount(static_cast<int32_t>(fGuiXmlUnsigned(e, "VISIBLE_COUNT")));
    if (e.attribute("LEFT_MARGIN")) list->fSetLeftMargin(fGuiXmlInt(e, "LEFT_MARGIN"));
    if (e.attribute("UPPER_MARGIN")) list->fSetUpperMargin(fGuiXmlInt(e, "UPPER_MARGIN"));
    if (e.attribute("FONT_COLOR")) list->fSetFontColor(fGuiDecimalColor(e.attribute("FONT_COLOR").value()));
    if (e.attribute("SLIDER_DISTANCE")) list->fSetSliderDistance(fGuiXmlInt(e, "SLIDER_DISTANCE"));
    // The row texture needs its draw count, so either attribute alone is ignored.
    if (e.attribute("ROW_TEXTURE") && e.attribute("DRAW_COUNT"))
        list->fSetRowTexture(fGuiXmlText(e, "ROW_TEXTURE"), fGuiXmlInt(e, "DRAW_COUNT"));
    // Set after the items were added, so the number from the XML plays no part in adding them.
    if (e.attribute("MAX_ROW")) list->maxRows = fGuiXmlUnsigned(e, "MAX_ROW");
    return list;
}

KC_GUI_OBJECT* fGuiProgressBarFromXml(pugi::xml_node e) {
    if (!fHasAll(e, {"ID", "TEXTURE"})) return nullptr;
    auto* bar = new KC_GUI_PROGRESS_BAR(fGuiXmlInt(e, "ID"), fGuiXmlText(e, "TEXTURE"));
    fGuiReadCommonXml(bar, e);
    // The script gets no widget as its data, in contrast to the panels, which pass themselves.
    fBindNamed(e, "FILLED", true, bar->onFilled, nullptr);
    return bar;
}

// The bar takes a finished texture and not a name, so the texture is fetched here, after the
// check, and a rejected element takes no reference. Setting releaseTexture then leaves it to the
// bar's destructor to return that reference.
KC_GUI_OBJECT* fGuiAnimationBarFromXml(pugi::xml_node e) {
    if (!fHasAll(e, {"ID", "TEXTURE", "COLUMNS", "ROWS", "FRAMES"})) return nullptr;
    KS_TEXTURE* texture = fGuiGetTexture(fGuiXmlText(e, "TEXTURE"));
    auto* bar = new KC_GUI_ANIMATION_BAR(fGuiXmlInt(e, "ID"), texture, fGuiXmlInt(e, "COLUMNS"),
                                         fGuiXmlInt(e, "ROWS"), fGuiXmlInt(e, "FRAMES"));
    bar->releaseTexture = true;
    fGuiReadCommonXml(bar, e);
    fBindNamed(e, "FILLED", true, bar->onFilled, nullptr);
    return bar;
}

namespace {
// The arguments shared by the two readers below, so that both use the same attribute names and
// defaults.
struct SLIDER_ARGS {
    KS_VECTOR2 start, end;
    float radius, distance, min, max, step, value;
};

SLIDER_ARGS fSliderArgs(pugi::xml_node e) {
    // The values fill the struct by position, so this list must follow the order of its members.
    // An element with only START and END gets radius 20, distance 1.5, range 0 to 100, step 5 and
    // value 0.
    return {fGuiXmlVector(e, "START"),        fGuiXmlVector(e, "END"),
            fGuiXmlFloat(e, "RADIUS", 20.0f), fGuiXmlFloat(e, "BTN_DISTANCE", 1.5f),
            fGuiXmlFloat(e, "MIN", 0.0f),     fGuiXmlFloat(e, "MAX", 100.0f),
            fGuiXmlFloat(e, "STEP", 5.0f),    fGuiXmlFloat(e, "VALUE", 0.0f)};
}
} // namespace

KC_GUI_OBJECT* fGuiSlider12FromXml(pugi::xml_node e) {
    if (!fHasAll(e, {"ID", "TEXTURE", "START", "END"})) return nullptr;
    const SLIDER_ARGS a = fSliderArgs(e);
    // This slider takes the texture itself, while fGuiSlider13FromXml passes on the name.
    auto* slider = new KC_GUI_SLIDER12(fGuiXmlInt(e, "ID"), fGuiGetTexture(fGuiXmlText(e, "TEXTURE")),
                                       a.start, a.end, a.radius, a.distance, a.min, a.max, a.step, a.value);
    fGuiReadCommonXml(slider, e);
    return slider;
}

KC_GUI_OBJECT* fGuiSlider13FromXml(pugi::xml_node e) {
    if (!fHasAll(e, {"ID", "TEXTURE", "START", "END"})) return nullptr;
    const SLIDER_ARGS a = fSliderArgs(e);
    auto* slider = new KC_GUI_SLIDER13(fGuiXmlInt(e, "ID"), fGuiXmlText(e, "TEXTURE"), a.start, a.end,
                                       a.radius, a.distance, a.min, a.max, a.step, a.value);
    fGuiReadCommonXml(slider, e);
    // Matched exactly, unlike GRAB or FILLED, so "value_changed" binds nothing. It is bound after
    // construction, so the starting value cannot reach the script.
    fBindNamed(e, "VALUE_CHANGED", false, slider->onValueChanged, slider);
    return slider;
}

// PROGRESS names the track texture and RUNNER the thumb texture. No starting value is read here;
// the slider builds its sprites on its first load.
KC_GUI_OBJECT* fGuiSimpleSliderFromXml(pugi::xml_node e) {
    if (!fHasAll(e, {"PROGRESS", "RUNNER", "ID"})) return nullptr;
    auto* slider =
        new KC_GUI_SIMPLE_SLIDER(fGuiXmlInt(e, "ID"), fGuiXmlText(e, "PROGRESS"), fGuiXmlText(e, "RUNNER"));
    fGuiReadCommonXml(slider, e);
    return slider;
}
