// GUI XML builder: choosing the description, the element table and the common settings.
#include "gui/KC_GUI_BUILDER.h"

#include <cstring>
#include <string>

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "core/KC_STRINGS.h"
#include "core/KS_POINT2.h"
#include "gui/KC_GUI_XML.h"

using KOR::KC_GUI_OBJECT;

// Turns GUI XML into widgets and hands them to a root. Loading picks the node whose children are
// wanted, clears the root and runs the creation for each child; creation finds the element name in
// a table and passes the element to its reader. The common settings go onto a widget that already
// exists, and their CONTEXT block calls the creation again, so nested elements grow into a tree by
// recursion.
void fGuiLoadFromXml(KC_GUI_ROOT* root, pugi::xml_node node, const char* name) {
    if (root == nullptr) return;
    pugi::xml_node chosen = node;
    if (name != nullptr) {
        // The first child is the fallback, kept when no NAME matches. If the node has no children,
        // chosen is an empty node and the root just ends up cleared.
        chosen = node.first_child();
        for (pugi::xml_node child : node.children()) {
            const pugi::xml_attribute a = child.attribute("NAME");
            if (a && fGuiSameName(a.value(), name)) {
                chosen = child;
                break;
            }
        }
    }
    root->fClear();
    for (pugi::xml_node child : chosen.children())
        root->fAdd(fGuiCreateFromXml(child));
}

KC_GUI_OBJECT* fGuiCreateFromXml(pugi::xml_node element) {
    using READER = KC_GUI_OBJECT* (*)(pugi::xml_node);
    static const struct {
        const char* name;
        READER reader;
    } kcREADERS[] = {
        {"LABEL", fGuiLabelFromXml},
        {"WLABEL", fGuiWlabelFromXml},
        {"IMAGE", fGuiImageFromXml},
        {"BUTTON5", fGuiButton5FromXml},
        {"BUTTON2", fGuiButton2FromXml},
        {"PANEL", fGuiPanelFromXml},
        {"PANEL9", fGuiPanel9FromXml},
        {"CHECKBOX", fGuiCheckbox5FromXml},
        {"CHECKBOX_IOS", fGuiCheckboxIosFromXml},
        {"LINEBOX", fGuiLineboxFromXml},
        {"LISTBOX", fGuiListboxFromXml},
        {"PROGRESS_BAR", fGuiProgressBarFromXml},
        {"ANIMATION_BAR", fGuiAnimationBarFromXml},
        {"SLIDER12", fGuiSlider12FromXml},
        {"SLIDER13", fGuiSlider13FromXml},
        {"SIMPLESLIDER", fGuiSimpleSliderFromXml},
    };
    // Comments and text also turn up among pugixml children and have no element name to look up.
    if (element.type() != pugi::node_element) return nullptr;
    for (const auto& entry : kcREADERS)
        if (fGuiSameName(element.name(), entry.name)) return entry.reader(element);
    return nullptr;
}

void fGuiReadCommonXml(KC_GUI_OBJECT* w, pugi::xml_node e) {
    if (e.attribute("ENABLE")) w->fSetEnabled(fGuiXmlBool(e, "ENABLE"));
    if (e.attribute("VISIBLE")) w->fSetVisible(fGuiXmlBool(e, "VISIBLE"));
    if (pugi::xml_node t = e.child("TRANSFORM")) {
        float v[12];
        // Order of the numbers: position, pivot, rotation, scale, three each. If the read fails
        // the transform stays as it was.
        if (fReadFloats(t.text().get(), v, 12)) {
            KOR::KS_TRANSFORM3& m = *w->transform;
            m.position.fSet(v[0], v[1], v[2]);
            // The pivot is added to the present one while the other three are replaced: a pivot.x
            // of 10 with 5 in the text gives 15, so applying an element twice shifts it twice.
            m.pivot.fSet(m.pivot.x + v[3], m.pivot.y + v[4], m.pivot.z + v[5]);
            m.rotation.fSet(v[6], v[7], v[8]);
            m.scale.fSet(v[9], v[10], v[11]);
        }
    }
    if (pugi::xml_node s = e.child("SIZE")) {
        KS_POINT2 size;
        size.fFromString(s.text().get());
        w->fSetSize(size.x, size.y);
    }
    // Applied after TRANSFORM, so with both present this position is set last, with z at 0.
    if (pugi::xml_node p = e.child("POSITION")) {
        KS_POINT2 pos;
        pos.fFromString(p.text().get());
        w->fSetPosition(static_cast<float>(pos.x), static_cast<float>(pos.y), 0.0f);
    }
    if (pugi::xml_node context = e.child("CONTEXT")) {
        for (pugi::xml_node child : context.children())
            if (KC_GUI_OBJECT* made = fGuiCreateFromXml(child)) w->fAddChild(made);
    }
    for (pugi::xml_node script : e.child("SCRIPTS").children()) {
        const pugi::xml_attribute event = script.attribute("EVENT");
        if (!event) continue;
        // Address of the widget's own event pointer, for the binding to work on in place; an
        // unknown event name gives null and is skipped.
        KS_EVENT** slot = fGuiSameName(event.value(), "DOWN")    ? &w->onDown
                          : fGuiSameName(event.value(), "UP")    ? &w->onUp
                          : fGuiSameName(event.value(), "ENTER") ? &w->onEnter
                          : fGuiSameName(event.value(), "LEAVE") ? &w->onLeave
                                                                 : nullptr;
        if (slot != nullptr) fGuiBindScript(*slot, script, w);
    }
}
