// Shared doubles of the framework tests: the engine world over tests/framework/data as the
// Resources folder, and XML texts.
#pragma once

#include <pugixml.hpp>

#include "tests/support/engine_world.h"
#include "tests/support/source_dir.h"

// The engine pieces a drawable or a window needs, over tests/framework/data as the Resources folder.
inline ENGINE_SETUP fFrameworkSetup() {
    return {.resources = fSourceDir() + "/tests/framework/data/"};
}

// The first element of an XML text; the document lives as long as the holder.
struct XML_TEXT {
    explicit XML_TEXT(const char* text) { doc.load_string(text); }
    pugi::xml_node fRoot() const { return doc.document_element(); }
    pugi::xml_document doc;
};
