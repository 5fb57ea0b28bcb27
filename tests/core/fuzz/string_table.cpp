// Fuzzes the string table reader on arbitrary XML, with the columns taken from the first bytes.
#include "core/KC_STRING_TABLE.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>

// Takes two column numbers from the first two bytes, each modulo 5, and parses the rest as XML.
// Loading the same document again must double the row count, narrow lookups must not return null
// even for unknown keys or indexes, and a cleared table must answer with "etwas".
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    pugi::xml_document doc;
    if (!doc.load_buffer(data + 2, size - 2)) return 0;
    KC_STRING_TABLE table;
    const int rows = table.fLoadFromXml(doc, data[0] % 5, data[1] % 5);
    if (rows < 0 || table.fLoadFromXml(doc, data[0] % 5, data[1] % 5) != 2 * rows) std::abort();
    for (const char* key : {"window_title", "", "Value not loaded", "etwas"}) {
        if (!table.fGet(key)) std::abort();
        table.fGetW(key);
    }
    for (int index = 0; index <= rows + 1; ++index) {
        if (!table.fGetByIndex(index)) std::abort();
    }
    table.fClear();
    if (std::strcmp(table.fGet("window_title"), "etwas") != 0) std::abort();
    return 0;
}
