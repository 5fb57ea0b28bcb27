// String table: reading spreadsheet XML by cell position, lookups by key and by row index.
#include "core/KC_STRING_TABLE.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "tests/support/source_dir.h"
#include <cstdlib>
#include <string>

namespace {

// Children of the first Table count from 1: key is row 1, window_title 2, greeting 3, the dup pair
// 4 and 5, bare 6, short 7, skipped 8, Note 9 and empty 10. The counts and indices expected below
// rest on this order, so a row put in the middle shifts them.
const char* kSheet = R"(<?xml version="1.0"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet" xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">
 <Worksheet ss:Name="en">
  <Table>
   <Row><Cell><Data ss:Type="String">key</Data></Cell><Cell><Data ss:Type="String">text</Data></Cell></Row>
   <Row><Cell><Data>window_title</Data></Cell><Cell><Data>Nonogram Fields</Data></Cell></Row>
   <Row><Cell><Data>greeting</Data></Cell><Cell><Data>Grüße, Ünïcode ✓</Data></Cell></Row>
   <Row><Cell><Data>dup</Data></Cell><Cell><Data>first</Data></Cell></Row>
   <Row><Cell><Data>dup</Data></Cell><Cell><Data>second</Data></Cell></Row>
   <Row><Cell><Data>bare</Data></Cell><Cell>text in the cell</Cell></Row>
   <Row><Cell><Data>short</Data></Cell></Row>
   <Row><Cell><Data>skipped</Data></Cell><Cell ss:Index="3"><Data>third column</Data></Cell></Row>
   <Note>any element counts as a row</Note>
   <Row><Cell><Data>empty</Data></Cell><Cell><Data/></Cell></Row>
  </Table>
 </Worksheet>
 <Worksheet ss:Name="ignored"><Table><Row><Cell><Data>other</Data></Cell></Row></Table></Worksheet>
</Workbook>)";

// EXPECT_TRUE is used because the ASSERT macros need a function returning void. A text that fails
// to parse is therefore reported, but the document is still handed back and the test goes on.
pugi::xml_document Parse(const char* text) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(text));
    return doc;
}

TEST(StringTable, LooksUpTextsByKey) {
    const pugi::xml_document doc = Parse(kSheet);
    KC_STRING_TABLE table;
    // Nine Row elements and the Note make ten. The second worksheet adds nothing, which is why its
    // key "other" answers "etwas" below.
    EXPECT_EQ(table.fLoadFromXml(doc), 10);
    // Three outcomes are kept apart: a cell that exists without text in a Data element reads as ""
    // (bare, empty), a row without a second cell reads "Value not loaded" (short), and an unknown
    // key reads "etwas". Keys match by case, and the first of two equal keys wins. The cell marked
    // ss:Index="3" is still found as the second one, so cells count by their order in the row and
    // not by that attribute.
    struct Case {
        const char* key;
        const char* value;
    } cases[] = {
        {"window_title", "Nonogram Fields"},
        {"key", "text"},
        {"dup", "first"},
        {"bare", ""},
        {"short", "Value not loaded"},
        {"skipped", "third column"},
        {"empty", ""},
        {"other", "etwas"},
        {"missing", "etwas"},
        {"Window_title", "etwas"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(table.fGet(c.key), c.value) << c.key;
    EXPECT_EQ(table.fGetW("greeting"), L"Grüße, Ünïcode ✓");
    EXPECT_EQ(table.fGetW("missing"), L"etwas");
    EXPECT_STREQ(table.fGetByIndex(2), "Nonogram Fields");
    EXPECT_STREQ(table.fGetByIndex(9), "Value not loaded") << "the Note element";
    EXPECT_STREQ(table.fGetByIndex(11), "etwas");
}

TEST(StringTable, ColumnsCanBeSwapped) {
    const pugi::xml_document doc = Parse(kSheet);
    KC_STRING_TABLE table;
    // The key column comes first and the value column second, both counted from 1, so with 2, 1
    // the text finds the key and the old key finds nothing.
    table.fLoadFromXml(doc, 2, 1);
    EXPECT_STREQ(table.fGet("Nonogram Fields"), "window_title");
    EXPECT_STREQ(table.fGet("window_title"), "etwas");
}

TEST(StringTable, ASecondLoadAppendsAndClearEmpties) {
    const pugi::xml_document doc = Parse(kSheet);
    const pugi::xml_document other = Parse(R"(<Workbook><Worksheet><Table>
        <Row><Cell><Data>dup</Data></Cell><Cell><Data>third</Data></Cell></Row>
        <Row><Cell><Data>window_title</Data></Cell><Cell><Data>Again</Data></Cell></Row>
        </Table></Worksheet></Workbook>)");
    KC_STRING_TABLE table;
    table.fLoadFromXml(doc);
    // The answer is the size of the whole table, 10 rows from before plus 2 new ones, not the rows
    // added by this call.
    EXPECT_EQ(table.fLoadFromXml(other), 12);
    // Each load numbers its rows from 1 again, so index 2 now exists twice. Lookup by key keeps
    // the earliest match while lookup by index takes the latest, and the two must not be brought
    // into line by accident.
    EXPECT_STREQ(table.fGet("window_title"), "Nonogram Fields");
    EXPECT_STREQ(table.fGetByIndex(2), "Again") << "the last row with that index";
    table.fClear();
    EXPECT_STREQ(table.fGet("window_title"), "etwas");
}

TEST(StringTable, SheetsWithoutTheExpectedElementsAddNoRows) {
    KC_STRING_TABLE table;
    // One table serves all four texts. As the count adds up over loads, a row wrongly taken from
    // one text would also show in the texts after it.
    for (const char* text :
         {"<Workbook/>", "<Workbook><Worksheet/></Workbook>", "<Other><Worksheet/></Other>",
          "<Workbook><Worksheet><Table><Column/></Table></Worksheet></Workbook>"}) {
        const pugi::xml_document doc = Parse(text);
        EXPECT_EQ(table.fLoadFromXml(doc), 0) << text;
    }
}

TEST(StringTable, PrefixedSpreadsheetElementsAreReadByLocalName) {
    // As LibreOffice Calc saves "Excel 2003 XML": every element carries the ss: prefix.
    pugi::xml_document doc;
    // ASSERT stops the test here, since the expectations that follow mean nothing without the
    // file.
    ASSERT_TRUE(doc.load_file((fSourceDir() + "/tests/core/data/strings_calc.xml").c_str()));
    KC_STRING_TABLE table;
    EXPECT_EQ(table.fLoadFromXml(doc), 3);
    EXPECT_STREQ(table.fGet("window_title"), "Nonogramm-Felder");
    EXPECT_STREQ(table.fGet("quit"), "Beenden");
    EXPECT_STREQ(table.fGetByIndex(2), "Spielen");

    // A prefix bound to another namespace, or to none, is not the spreadsheet's.
    for (const char* text :
         {R"(<x:Workbook xmlns:x="urn:other"><x:Worksheet><x:Table><x:Row><x:Cell><x:Data>a</x:Data></x:Cell>
             </x:Row></x:Table></x:Worksheet></x:Workbook>)",
          "<ss:Workbook><ss:Worksheet><ss:Table><ss:Row/></ss:Table></ss:Worksheet></ss:Workbook>"}) {
        pugi::xml_document other;
        // pugixml does not resolve namespaces, so even the undeclared ss: prefix parses. Turning
        // these elements down is left to fLoadFromXml.
        ASSERT_TRUE(other.load_string(text));
        // A fresh table for each text, because the one above already holds 3 rows and would never
        // answer 0.
        KC_STRING_TABLE empty;
        EXPECT_EQ(empty.fLoadFromXml(other), 0) << text;
    }
}

} // namespace
