// String table: reading the spreadsheet rows and looking texts up by key or row index.
#include "core/KC_STRING_TABLE.h"

#include "core/KC_STRINGS.h"

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace {

pugi::xml_node FirstElement(const pugi::xml_node& parent) {
    pugi::xml_node child = parent.first_child();
    while (child && child.type() != pugi::node_element)
        child = child.next_sibling();
    return child;
}

pugi::xml_node NextElement(const pugi::xml_node& node) {
    pugi::xml_node next = node.next_sibling();
    while (next && next.type() != pugi::node_element)
        next = next.next_sibling();
    return next;
}

constexpr std::string_view kSpreadsheetNamespace = "urn:schemas-microsoft-com:office:spreadsheet";

// The namespace bound to the prefix where the node stands; "" when none is.
std::string_view NamespaceOf(pugi::xml_node node, std::string_view prefix) {
    const std::string attribute = "xmlns:" + std::string(prefix);
    for (; node; node = node.parent()) {
        if (const pugi::xml_attribute bound = node.attribute(attribute.c_str())) return bound.value();
    }
    return {};
}

// An unprefixed element by its name, a prefixed one by its local name when its prefix stands for
// the spreadsheet namespace (ss:Row as LibreOffice Calc writes it).
bool IsSheetElement(const pugi::xml_node& node, std::string_view local) {
    const std::string_view name = node.name();
    const size_t colon = name.find(':');
    if (colon == std::string_view::npos) return name == local;
    return name.substr(colon + 1) == local &&
           NamespaceOf(node, name.substr(0, colon)) == kSpreadsheetNamespace;
}

pugi::xml_node SheetChild(const pugi::xml_node& parent, std::string_view local) {
    pugi::xml_node child = FirstElement(parent);
    while (child && !IsSheetElement(child, local))
        child = NextElement(child);
    return child;
}

} // namespace

std::int32_t KC_STRING_TABLE::fLoadFromXml(const pugi::xml_node& node, std::int32_t keyColumn,
                                           std::int32_t valueColumn) {
    mValueColumn = valueColumn == 0 ? 2 : valueColumn;
    mKeyColumn = keyColumn == 0 ? 1 : keyColumn;
    const pugi::xml_node table = SheetChild(SheetChild(SheetChild(node, "Workbook"), "Worksheet"), "Table");
    std::int32_t index = 1;
    for (pugi::xml_node row = SheetChild(table, "Row"); row; row = NextElement(row), ++index) {
        auto entry = std::make_unique<KS_STRING_ROW>();
        entry->mIndex = index;
        std::int32_t column = 1;
        for (pugi::xml_node cell = FirstElement(row); cell; cell = NextElement(cell), ++column) {
            // The text is in the cell's first child element (Data); text directly in the cell is not read.
            if (column == mKeyColumn) entry->mKey = FirstElement(cell).child_value();
            if (column == mValueColumn) entry->mValue = FirstElement(cell).child_value();
        }
        mRows.push_back(std::move(entry));
    }
    mRowCount = static_cast<std::int32_t>(mRows.size());
    return mRowCount;
}

const char* KC_STRING_TABLE::fGet(const std::string& key) const {
    for (const auto& row : mRows) {
        if (row->mKey == key) return row->mValue.c_str();
    }
    return kMISS;
}

std::wstring KC_STRING_TABLE::fGetW(const std::string& key) const {
    return fUtf8ToWide(fGet(key));
}

const char* KC_STRING_TABLE::fGetByIndex(std::int32_t index) const {
    for (auto it = mRows.rbegin(); it != mRows.rend(); ++it) {
        if ((*it)->mIndex == index) return (*it)->mValue.c_str();
    }
    return kMISS;
}

void KC_STRING_TABLE::fClear() {
    mRows.clear();
}
