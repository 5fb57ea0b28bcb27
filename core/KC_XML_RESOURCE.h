// One reference to a document of the resource repository: fetched by name on construction,
// released when the holder ends, is reset or is assigned another; moving hands the reference on.
// Both ends go through kcRESOURCES: without it the holder is empty, and one that outlives it
// releases nothing. Main thread or loader thread, like the repository; one holder is used by one
// thread at a time.
#pragma once

#include <string>

#include <pugixml.hpp>

class KC_XML_RESOURCE {
public:
    KC_XML_RESOURCE() = default;
    explicit KC_XML_RESOURCE(const std::string& name);
    ~KC_XML_RESOURCE();
    KC_XML_RESOURCE(KC_XML_RESOURCE&& other) noexcept;
    KC_XML_RESOURCE& operator=(KC_XML_RESOURCE&& other) noexcept;
    KC_XML_RESOURCE(const KC_XML_RESOURCE&) = delete;
    KC_XML_RESOURCE& operator=(const KC_XML_RESOURCE&) = delete;

    explicit operator bool() const { return document != nullptr; }
    // The document, null when the name was unknown, unreadable or malformed.
    pugi::xml_document* fDocument() const { return document; }
    pugi::xml_document* operator->() const { return document; }
    // The root element; a null node without the document.
    pugi::xml_node fRoot() const {
        return document != nullptr ? document->document_element() : pugi::xml_node();
    }
    // Gives the reference back now; the holder is empty afterwards.
    void fReset();

private:
    pugi::xml_document* document = nullptr;
};
