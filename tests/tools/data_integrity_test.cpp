// The built data tree from the edition outward: every resource a data file names exists and
// loads, every picture is a real texture, every text key is in the string table, every sound a
// window plays is a track of sound.xml, and every level of every pack is there.
#include "KC_BUILD_SETTINGS.h"
#include "core/KC_STRING_TABLE.h"
#include "core/KC_XML_RESOURCE.h"
#include "tests/support/engine_world.h"

#include "data_tree.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// A resource name of a mounted folder: the folder, one blank and a file name.
const std::regex kResourceName(R"(data(/[A-Za-z0-9_.-]+)* [A-Za-z0-9_.-]+\.(png|xml|ogg))");

// Gives each test a newly built world with the data tree mounted, and a breadth-first walk over
// the documents that the tests hang their checks on. GoogleTest makes a new fixture object per
// test, so textures and mounts held by one world are not carried into the next test's world
// member.
class DataIntegrity : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fEnterDataTree(); }

    // The world member is initialised before this body runs, although it is declared last, so its
    // four mounts are in place when the list is read. A list that does not load adds no packs and
    // raises no failure here; the walk asserts on the same file later.
    DataIntegrity() {
        // The packs of resource_list.xml and the language folder, after the mounts of start-up.
        if (const KC_XML_RESOURCE list("data/share/main/other resource_list.xml"); list) {
            for (pugi::xml_node pack : list->first_child().children())
                if (pack.attribute("value"))
                    world.repository.fMount(pack.attribute("value").as_string(), VANTORO_PACK_PASSWORD);
        }
        world.repository.fMount("data/en", VANTORO_PACK_PASSWORD);
    }

    // Every XML document the game reaches from its edition and start-up files, once each, in the
    // order they are found: the name, the document and the resource names it holds.
    void fEachDocument(const std::function<void(const std::string&, pugi::xml_document&,
                                                const std::vector<std::string>&)>& visit) {
        // The ASSERT macros leave only this function, not the test that called it. A broken walk
        // therefore returns early and the caller goes on to its own checks, among them the minimum
        // counts.
        KC_XML_RESOURCE editions("data/share/main/other editions.xml");
        ASSERT_TRUE(editions);
        std::deque<std::string> documents = {"game.xml",
                                             "data data.xml",
                                             "data/share/main/other resource_list.xml",
                                             "data/share/main/other sound.xml",
                                             "data/share/main/other gCursor.xml",
                                             "data/share/main/other screen_loading.xml",
                                             "data/share/main/other packs_description.xml",
                                             "data/share/font fonts.xml"};
        // Entries with no file attribute, or an empty one, are passed over, since a queued name
        // that does not load fails the walk.
        for (pugi::xml_node edition : editions->first_child().children("edition"))
            for (pugi::xml_node item : edition.children())
                if (std::string file = item.attribute("file").as_string(); !file.empty())
                    documents.push_back(file);
        // These four are optional: they are queued only when the repository finds them, whereas
        // the fixed names above must load.
        for (const char* folder : {"data/share/main/GameProcess"})
            for (const char* name : {"settings.xml", "effects.xml", "ambient.xml", "numbers.xml"})
                if (world.repository.fFind(std::string(folder) + " " + name))
                    documents.push_back(std::string(folder) + " " + name);
        // The file names were copied into strings, so the walk needs nothing more from this
        // document.
        editions.fReset();

        // Names are marked as seen when taken from the queue, not when added, so one may wait
        // there twice but is visited once. This also ends cycles: if A names B and B names A, the
        // second A is taken out and skipped.
        std::set<std::string> seen;
        while (!documents.empty()) {
            const std::string name = documents.front();
            documents.pop_front();
            if (!seen.insert(name).second) continue;
            const KC_XML_RESOURCE document(name);
            ASSERT_TRUE(document) << name << " is missing or does not parse";
            std::vector<std::string> resources;
            // Looks at every element's attributes and text. The whole value must match the
            // pattern: "data/share/font fonts.xml" counts, while "game.xml" does not, having no
            // folder and blank. Repeats within a document are kept.
            for (const pugi::xpath_node& found : document->select_nodes("//*")) {
                const pugi::xml_node node = found.node();
                for (pugi::xml_attribute attribute : node.attributes())
                    if (std::regex_match(attribute.value(), kResourceName))
                        resources.push_back(attribute.value());
                if (std::regex_match(node.text().get(), kResourceName))
                    resources.push_back(node.text().get());
            }
            // A named XML file that is not found is left out of the queue, but it stays in the
            // list given to the visitor, which can then report it together with the document that
            // names it.
            for (const std::string& resource : resources)
                if (resource.ends_with(".xml") && world.repository.fFind(resource))
                    documents.push_back(resource);
            // The document lives only until the end of this turn of the loop, so a visitor must
            // not keep references to it or its nodes.
            visit(name, *document.fDocument(), resources);
        }
    }

    // The mount of data/share/main/other has to be here, because the constructor reads the list of
    // further packs from that folder.
    ENGINE_WORLD world{{.resources = VANTORO_DATA_DIR,
                        .mounts = {{"", ""},
                                   {"data", ""},
                                   {"data/share/main/other", VANTORO_PACK_PASSWORD},
                                   {"data/share/image/gui", VANTORO_PACK_PASSWORD}}}};
};

TEST_F(DataIntegrity, EveryNamedResourceExistsAndLoads) {
    std::set<std::string> seen;
    int textures = 0;
    fEachDocument(
        [&](const std::string& name, pugi::xml_document&, const std::vector<std::string>& resources) {
            // One set holds both the visited documents and the pictures already loaded; the check
            // for title.xml after the walk relies on the document names.
            seen.insert(name);
            for (const std::string& value : resources) {
                // A failure leaves only the lambda: the remaining names of this document are
                // skipped and the walk continues with the next one. Sounds are checked for
                // presence only, while XML files that are found get parsed by the walk.
                ASSERT_NE(world.repository.fFind(value), nullptr)
                    << value << ", named in " << name << ", is missing";
                if (value.ends_with(".png") && seen.insert(value).second) {
                    // Getting back the renderer's default texture counts as a failed load. The
                    // release pairs with this request, so pictures do not pile up references
                    // during the walk.
                    KS_TEXTURE* texture = world.repository.fGetTexture(value);
                    EXPECT_NE(texture, world.fDefault()) << value << ", named in " << name;
                    world.repository.fReleaseTexture(texture);
                    ++textures;
                }
            }
        });
    // Guards against a walk that passes because it found hardly anything: 50 different pictures
    // fail, 51 pass.
    EXPECT_GT(textures, 50);
    // Every window of the scenes list was reached and walked.
    EXPECT_TRUE(seen.count("data/share/main/other title.xml"));
}

// Every text the game looks up by key, in any file it reads or in its code, is in the string
// table (a missing key reads "etwas"), and every font named by its name is in the font list.
TEST_F(DataIntegrity, EveryTextKeyAndFontNameIsKnown) {
    KC_XML_RESOURCE table("strings.xml");
    ASSERT_TRUE(table);
    KC_STRING_TABLE strings;
    ASSERT_GT(strings.fLoadFromXml(*table.fDocument()), 0);
    table.fReset();
    // Compares the characters, not the pointers, so a key whose own text equals the miss text
    // would also count as unknown.
    auto known = [&](const std::string& key) {
        return std::string(strings.fGet(key)) != KC_STRING_TABLE::kMISS;
    };
    KC_XML_RESOURCE fontList("data/share/font fonts.xml");
    ASSERT_TRUE(fontList);
    std::set<std::string> fonts;
    for (pugi::xml_node font : fontList->first_child().children("font"))
        fonts.insert(font.attribute("name").as_string());
    fontList.fReset();

    // Keys the code asks for by name.
    for (const char* key :
         {"window_title", "m_players_damaged", "m_notification_health", "label_hello_player_with_name",
          "label_hello_player", "label_change_player", "m_players_damaged_not_kept", "m_players_unreadable",
          "m_players_too_large", "m_no_save_folder", "m_save_failed"})
        EXPECT_TRUE(known(key)) << key;

    // A label's text is a key, but for the numbers the shop's rows fill in; the shop names an item
    // by its catalogue name and annotation, a trophy by its name and description.
    const std::regex number("[0-9]+");
    // Counts the labels that have a TEXT attribute, numeric ones included, so that the minimum at
    // the end measures how much was walked.
    int labels = 0;
    fEachDocument([&](const std::string& name, pugi::xml_document& document,
                      const std::vector<std::string>&) {
        for (const pugi::xpath_node& label : document.select_nodes("//WLABEL[@TEXT]")) {
            const std::string key = label.node().attribute("TEXT").as_string();
            // The whole key must be digits to be excused: "120" is skipped, but "level_2" is
            // looked up, and so is an empty key.
            if (!std::regex_match(key, number)) {
                EXPECT_TRUE(known(key)) << "text key " << key << " of " << name;
            }
            ++labels;
        }
        // The path starts at the root, so it selects nothing in documents whose root is not store,
        // and the same visitor can run on every document. An absent attribute reads as an empty
        // key and is looked up as such.
        for (const pugi::xpath_node& item : document.select_nodes("/store//item"))
            for (const char* attribute : {"name", "annotation"})
                EXPECT_TRUE(known(item.node().attribute(attribute).as_string()))
                    << attribute << " " << item.node().attribute(attribute).as_string() << " of " << name;
        for (const pugi::xpath_node& trophy : document.select_nodes("/trophies/trophy"))
            for (const char* attribute : {"name", "desc"})
                EXPECT_TRUE(known(trophy.node().attribute(attribute).as_string()))
                    << attribute << " " << trophy.node().attribute(attribute).as_string() << " of " << name;
        for (const pugi::xpath_node& text : document.select_nodes("//font/text[@value]"))
            EXPECT_TRUE(known(text.node().attribute("value").as_string()))
                << text.node().attribute("value").as_string();
        // The union selects attributes rather than elements, which is why the value comes from
        // font.attribute() and not from a node.
        for (const pugi::xpath_node& font :
             document.select_nodes("//@fntName | //@font | //@font_extra_text"))
            EXPECT_TRUE(fonts.count(font.attribute().value()))
                << "font " << font.attribute().value() << " of " << name;
    });
    EXPECT_GT(labels, 100);
}

TEST_F(DataIntegrity, TextsSoundsAndLevelsThatWindowsAndPacksName) {
    KC_XML_RESOURCE table("strings.xml");
    ASSERT_TRUE(table);
    KC_STRING_TABLE strings;
    ASSERT_GT(strings.fLoadFromXml(*table.fDocument()), 0);
    table.fReset();
    // Takes the miss text from a lookup expected to fail, so the comparisons below follow whatever
    // the table answers for an unknown key.
    const std::string miss = strings.fGet("no such key, surely");

    KC_XML_RESOURCE sound("data/share/main/other sound.xml");
    ASSERT_TRUE(sound);
    std::set<std::string> sounds;
    // pugixml answers a missing child with a null node that has no children. Without the "sounds"
    // group the set stays empty, and any sound a window names then fails below.
    for (pugi::xml_node track :
         sound->child("sound").find_child_by_attribute("group", "name", "sounds").children())
        sounds.insert(track.attribute("name").as_string());
    sound.fReset();

    KC_XML_RESOURCE scenes("data/share/main/other scenes.xml");
    ASSERT_TRUE(scenes);
    int windows = 0;
    // Here the assertions stand in the test body itself, so a window that does not load ends the
    // whole test, unlike those inside the walk's visitors.
    for (pugi::xml_node entry : scenes->first_child().children()) {
        const std::string file = entry.attribute("file").as_string();
        const KC_XML_RESOURCE window(file);
        ASSERT_TRUE(window) << file;
        const pugi::xml_node root = window->first_child();
        EXPECT_TRUE(root.attribute("_type") && root.attribute("_name")) << file;
        for (const pugi::xpath_node& label : window->select_nodes("//WLABEL[@TEXT]")) {
            const std::string key = label.node().attribute("TEXT").as_string();
            // Empty label texts are allowed in this check, and numbers get no exception.
            if (!key.empty()) {
                EXPECT_NE(strings.fGet(key), miss) << "text key " << key << " of " << file;
            }
        }
        for (const pugi::xpath_node& item : window->select_nodes("//sounds/item"))
            EXPECT_TRUE(sounds.count(item.node().attribute("sound").as_string()))
                << "sound " << item.node().attribute("sound").as_string() << " of " << file;
        ++windows;
    }
    scenes.fReset();
    EXPECT_GT(windows, 5);

    const KC_XML_RESOURCE packs("data/share/main/other packs_description.xml");
    const KC_XML_RESOURCE player("data/share/main/other player.xml");
    ASSERT_TRUE(packs && player);
    int levels = 0;
    for (pugi::xml_node pack : packs->first_child().children()) {
        EXPECT_NE(strings.fGet(pack.attribute("key").as_string()), miss) << pack.attribute("key").as_string();
        // Each step of the chain tolerates a null node, so a missing packs element or an unknown
        // id both arrive at the assertion below as one false result.
        const pugi::xml_node progress = player->first_child().child("packs").find_child_by_attribute(
            "pack", "id", pack.attribute("id").as_string());
        ASSERT_TRUE(progress) << "pack " << pack.attribute("id").as_string()
                              << " is not in the template player";
        // The levels come from the template player's entry and the folder from the pack's
        // description. A path "data/a" and a file "1.xml" give the name "data/a 1.xml". A level
        // file that the template does not list is not noticed here.
        for (pugi::xml_node level : progress.children()) {
            const std::string name =
                std::string(pack.attribute("path").as_string()) + " " + level.attribute("file").as_string();
            EXPECT_TRUE(KC_XML_RESOURCE(name)) << name;
            ++levels;
        }
    }
    // The total runs over all packs, and exactly 80 is enough.
    EXPECT_GE(levels, 80);
}

} // namespace
