// A document of the resource repository held for one scope: fetched by name, released at the end.
// Main thread or loader thread, like the repository.
#pragma once

#include "core/KC_RESOURCE_REPOSITORY.h"

#include <pugixml.hpp>

#include <string>

namespace game {

class TG_XML_RESOURCE {
public:
    explicit TG_XML_RESOURCE(const std::string& name)
        : document(kcRESOURCES != nullptr ? kcRESOURCES->fGetXml(name) : nullptr) {}
    ~TG_XML_RESOURCE() {
        if (document != nullptr) kcRESOURCES->fRelease(document);
    }
    TG_XML_RESOURCE(const TG_XML_RESOURCE&) = delete;
    TG_XML_RESOURCE& operator=(const TG_XML_RESOURCE&) = delete;

    explicit operator bool() const { return document != nullptr; }
    // The root element; a null node without the document.
    pugi::xml_node fRoot() const {
        return document != nullptr ? document->document_element() : pugi::xml_node();
    }

private:
    pugi::xml_document* document;
};

// The file a resource name stands for, as a path for messages (KC_RESOURCE_REPOSITORY::fFileOf).
inline std::string fDataFilePath(const std::string& name) {
    return kcRESOURCES != nullptr ? kcRESOURCES->fFileOf(name) : name;
}

} // namespace game
