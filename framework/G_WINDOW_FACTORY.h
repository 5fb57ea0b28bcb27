// The framework's window classes by the `_type` of a window file, as a window factory: the
// game's factory builds its own classes and may hand the other files here. Any thread.
#pragma once

#include <pugixml.hpp>

#include "framework/G_WINDOW.h"

namespace KOR_GF {

// "G_WINDOW_CONFIRM", "G_WINDOW_EDITBOX" or "G_WINDOW_SIMPLE" (exact) built from the document's
// root element; null for a file without `_type` or `_name` and for any other type.
G_WINDOW* fCreateFrameworkWindow(pugi::xml_document* document);

} // namespace KOR_GF
