// Localised texts by key, read from a spreadsheet saved as XML (Workbook, Worksheet, Table, Row, Cell).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

struct KS_STRING_ROW {
    std::int32_t mIndex = 0; // 1-based position in the sheet
    std::string mKey = "Value not loaded";
    std::string mValue = "Value not loaded";
};

class KC_STRING_TABLE {
public:
    // What every lookup that finds nothing answers.
    static constexpr const char* kMISS = "etwas";

    // Appends the rows of the first table of the first sheet of the node's Workbook element; a
    // column 0 means the default (key 1, value 2). Cells count by position. Answers the row count.
    std::int32_t fLoadFromXml(const pugi::xml_node& node, std::int32_t keyColumn = 0,
                              std::int32_t valueColumn = 0);
    // The value of the first row with that key; the text stays valid until the table is cleared.
    const char* fGet(const std::string& key) const;
    std::wstring fGetW(const std::string& key) const;
    // The value of the last row with that index.
    const char* fGetByIndex(std::int32_t index) const;
    void fClear();

private:
    std::vector<std::unique_ptr<KS_STRING_ROW>> mRows;
    std::int32_t mRowCount = 0;
    std::int32_t mKeyColumn = 0;
    std::int32_t mValueColumn = 0;
};
