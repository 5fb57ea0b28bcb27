// The framework's window classes by type name.
#include "framework/G_WINDOW_FACTORY.h"

#include <cstring>

#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_EDITBOX.h"
#include "framework/G_WINDOW_SIMPLE.h"

namespace KOR_GF {

// Turns a parsed window file into a window object: the root's `_type` is compared, case included,
// with three class names, and the constructor that matches gets that same root. The caller owns
// the object; on null nothing has been allocated.
G_WINDOW* fCreateFrameworkWindow(pugi::xml_document* document) {
    if (document == nullptr) return nullptr;
    const pugi::xml_node root = document->document_element();
    const pugi::xml_attribute type = root.attribute("_type");
    if (!type || !root.attribute("_name")) return nullptr;
    if (std::strcmp(type.value(), "G_WINDOW_CONFIRM") == 0) return new G_WINDOW_CONFIRM(root);
    if (std::strcmp(type.value(), "G_WINDOW_EDITBOX") == 0) return new G_WINDOW_EDITBOX(root);
    if (std::strcmp(type.value(), "G_WINDOW_SIMPLE") == 0) return new G_WINDOW_SIMPLE(root);
    return nullptr;
}

} // namespace KOR_GF
