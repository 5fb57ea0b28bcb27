// One reference to a document of the resource repository.
#include "core/KC_XML_RESOURCE.h"

#include <utility>

#include "core/KC_RESOURCE_REPOSITORY.h"

KC_XML_RESOURCE::KC_XML_RESOURCE(const std::string& name)
    : document(kcRESOURCES != nullptr ? kcRESOURCES->fGetXml(name) : nullptr) {}

KC_XML_RESOURCE::~KC_XML_RESOURCE() {
    fReset();
}

// Emptying the source leaves one holder per reference, so its destructor releases nothing.
KC_XML_RESOURCE::KC_XML_RESOURCE(KC_XML_RESOURCE&& other) noexcept
    : document(std::exchange(other.document, nullptr)) {}

KC_XML_RESOURCE& KC_XML_RESOURCE::operator=(KC_XML_RESOURCE&& other) noexcept {
    // Without this test a self-assignment would release the document and end up empty.
    if (this != &other) {
        fReset();
        document = std::exchange(other.document, nullptr);
    }
    return *this;
}

void KC_XML_RESOURCE::fReset() {
    if (document != nullptr && kcRESOURCES != nullptr) kcRESOURCES->fRelease(document);
    // Cleared so that a second reset or the destructor does not release it again.
    document = nullptr;
}
