// Every window file of the real data tree laid out at 1024 x 768 on the null render device: each
// text, at the longest string it can show in any language of the tree, lies inside its panel, on
// the screen and clear of the other widgets of its window. Texts and pictures are measured by the
// quads their drawing puts into the batch; the windows are filled by their own code from a profile
// at the far end of every figure (the widest name, every star, a six-figure balance).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "core/KC_FONT.h"
#include "core/KC_FONT_LIBRARY.h"
#include "core/KC_STRINGS.h"
#include "core/KC_STRING_TABLE.h"
#include "core/KC_XML_RESOURCE.h"
#include "framework/G_TROPHY_LIST.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_EDITBOX.h"
#include "game/app/TG_PLAYER.h"
#include "game/app/TG_PROGRESS.h"
#include "game/play/TG_GAMEPLAY.h"
#include "game/screens/TG_PAGES_LEVEL.h"
#include "game/screens/TG_PAGES_PACK.h"
#include "game/screens/TG_PAGES_SHOP.h"
#include "game/screens/TG_PAGES_TROPHY.h"
#include "game/screens/TG_WINDOW_CONFIRM_EX.h"
#include "game/screens/TG_WINDOW_FACTORY.h"
#include "game/screens/TG_WINDOW_FINISH.h"
#include "game/screens/TG_WINDOW_HELP.h"
#include "game/screens/TG_WINDOW_PAGERS.h"
#include "game/screens/TG_WINDOW_PLAYERS.h"
#include "game/screens/TG_WINDOW_SHOP.h"
#include "game/screens/TG_WINDOW_TROPHY_GET.h"
#include "game/screens/TG_WINDOW_UP_PANEL.h"
#include "gui/KC_GUI_BUTTON5.h"
#include "gui/KC_GUI_IMAGE.h"
#include "gui/KC_GUI_LABEL.h"
#include "tests/game/screens/screens_world.h"
#include "tests/support/source_dir.h"

namespace screens_test {
namespace {

constexpr float kcSCREEN_WIDTH = 1024.0f;
constexpr float kcSCREEN_HEIGHT = 768.0f;
// The vertices of one quad in the batch: a glyph, a sprite.
constexpr size_t kcQUAD = 4;
// How far a text keeps from the edges of the picture it sits on: the panels' frames and some air.
constexpr float kcPANEL_MARGIN = 10.0f;
// Frames of kcDT that every window's show transition, delay included, ends within.
constexpr int kcSHOW_FRAMES = 12;
// The far end of the figures a window shows: a balance of six figures, a level time of hours.
constexpr uint32_t kcRICH = 999999;
constexpr float kcLONG_TIME = 35999.0f;
constexpr int kcMANY = 99;
// A price with more figures than any the tree asks.
const std::wstring kcPRICE = L"99999";

struct BOX {
    float left = 0.0f, top = 0.0f, right = -1.0f, bottom = -1.0f;

    bool fEmpty() const { return right < left || bottom < top; }
    void fAdd(float x, float y) {
        if (fEmpty()) {
            left = right = x;
            top = bottom = y;
            return;
        }
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    void fAdd(const BOX& b) {
        if (b.fEmpty()) return;
        fAdd(b.left, b.top);
        fAdd(b.right, b.bottom);
    }
    BOX fInset(float m) const { return {left + m, top + m, right - m, bottom - m}; }
    bool fContains(const BOX& b) const {
        return b.left >= left && b.right <= right && b.top >= top && b.bottom <= bottom;
    }
    bool fHolds(float x, float y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    float fArea() const { return fEmpty() ? 0.0f : (right - left) * (bottom - top); }
    // The width and height of the common part; 0 by 0 when they only touch or do not meet.
    std::pair<float, float> fOverlap(const BOX& b) const {
        const float w = std::min(right, b.right) - std::max(left, b.left);
        const float h = std::min(bottom, b.bottom) - std::max(top, b.top);
        if (w <= 0.0f || h <= 0.0f) return {0.0f, 0.0f};
        return {w, h};
    }
};

std::ostream& operator<<(std::ostream& out, const BOX& b) {
    return out << "(" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
}

// How far a box reaches out of another one, side by side.
std::string fOutside(const BOX& inner, const BOX& outer) {
    std::ostringstream out;
    if (inner.left < outer.left) out << " left by " << outer.left - inner.left;
    if (inner.right > outer.right) out << " right by " << inner.right - outer.right;
    if (inner.top < outer.top) out << " top by " << outer.top - inner.top;
    if (inner.bottom > outer.bottom) out << " bottom by " << inner.bottom - outer.bottom;
    return out.str();
}

std::string fQuoted(const std::wstring& text) {
    std::string out = "\"";
    for (const char c : fWideToUtf8(text))
        out += c == '\n' ? '|' : c;
    return out + "\"";
}

// What one part of a window puts on screen: a text, or a picture (any drawing not from a font).
struct PIECE {
    std::string what;
    BOX box;
    bool text = false;
    std::vector<BOX> glyphs{}; // texts: one box per glyph
    BOX panel{};               // texts: the box they keep inside
    std::string panelName{};
    float margin = 0.0f; // how far inside
};

// The quads a drawing adds to the batch, read back from the null device and told apart by texture:
// font pages make texts, everything else pictures.
class DRAW_PROBE {
public:
    struct DRAWN {
        BOX box;
        bool text = false;
        std::vector<BOX> quads;
    };

    explicit DRAW_PROBE(SCREENS_WORLD& world) : render(world.render), device(world.device) {
        for (const auto& entry : game::fGetFonts().fonts)
            fAddFont(entry.second);
    }
    bool fReady() const { return device != nullptr; }
    void fAddFont(const KC_FONT* font) {
        if (font != nullptr && font->fGetTexture() != nullptr) fontPages.insert(font->fGetTexture()->texture);
    }

    // One box per draw call of the drawing, in order.
    std::vector<DRAWN> fDraws(const std::function<void()>& draw) {
        render.fFlush();
        const size_t first = device->draws.size();
        device->keepVertices = true;
        draw();
        render.fFlush();
        device->keepVertices = false;
        std::vector<DRAWN> out;
        for (size_t i = first; i < device->draws.size(); ++i) {
            const pf::NullDevice::Draw& d = device->draws[i];
            DRAWN drawn;
            drawn.text = fontPages.count(d.texture) != 0;
            const auto* v = reinterpret_cast<const KS_VERTEX*>(d.vertexBytes.data());
            const size_t count = d.vertexBytes.size() / sizeof(KS_VERTEX);
            for (size_t k = 0; k + kcQUAD <= count; k += kcQUAD) {
                BOX quad;
                for (size_t corner = k; corner < k + kcQUAD; ++corner)
                    quad.fAdd(v[corner].x, v[corner].y);
                drawn.box.fAdd(quad);
                drawn.quads.push_back(quad);
            }
            out.push_back(drawn);
        }
        device->draws.resize(first);
        return out;
    }
    // The text part and the picture part of a drawing.
    std::pair<DRAWN, BOX> fMeasure(const std::function<void()>& draw) {
        DRAWN text;
        BOX picture;
        for (const DRAWN& d : fDraws(draw)) {
            if (!d.text) {
                picture.fAdd(d.box);
                continue;
            }
            text.box.fAdd(d.box);
            text.quads.insert(text.quads.end(), d.quads.begin(), d.quads.end());
        }
        return {text, picture};
    }

private:
    KC_RENDER& render;
    pf::NullDevice* device;
    std::set<pf::RenderTexture*> fontPages;
};

// The string table of every language folder of the tree. A text the game shows from its own
// table's key is measured at that key's widest text in any of them.
class LANGUAGES {
public:
    LANGUAGES() {
        // A language is a folder or pack of data/ beside the shared one, with a string table.
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(VANTORO_DATA_DIR) + "/data")) {
            const std::string folder = "data/" + entry.path().filename().string();
            if (entry.path().has_extension() || folder == "data/share") continue;
            kcRESOURCES->fMount(folder.c_str(), VANTORO_PACK_PASSWORD);
            const KC_XML_RESOURCE document(folder + " strings.xml");
            if (!document) continue;
            KC_STRING_TABLE table;
            table.fLoadFromXml(*document.fDocument(), 1, 2);
            std::map<std::string, std::wstring> texts;
            for (pugi::xml_node row : document.fRoot().child("Worksheet").child("Table").children("Row")) {
                const std::string key = row.child("Cell").child("Data").text().get();
                texts[key] = table.fGetW(key);
            }
            languages.push_back(texts);
        }
        for (const auto& entry :
             languages.empty() ? std::map<std::string, std::wstring>{} : languages.front())
            keysOf[game::fGetStrings().fGetW(entry.first)].push_back(entry.first);
    }
    size_t fCount() const { return languages.size(); }

    std::wstring fWidest(const KC_FONT* font, const std::wstring& shown) const {
        auto keys = keysOf.find(shown);
        if (font == nullptr || keys == keysOf.end()) return shown;
        std::wstring widest = shown;
        for (const std::string& key : keys->second)
            for (const auto& texts : languages) {
                auto text = texts.find(key);
                if (text != texts.end() && fWidth(font, text->second) > fWidth(font, widest))
                    widest = text->second;
            }
        return widest;
    }

private:
    static int fWidth(const KC_FONT* font, const std::wstring& text) {
        int widest = 0;
        for (size_t start = 0; start <= text.size();) {
            widest = std::max(widest, font->fGetTextWidthW(text.c_str() + start));
            const size_t end = text.find(L'\n', start);
            if (end == std::wstring::npos) break;
            start = end + 1;
        }
        return widest;
    }

    std::vector<std::map<std::string, std::wstring>> languages;
    std::map<std::wstring, std::vector<std::string>> keysOf;
};

std::string fDescribe(KOR::KC_GUI_OBJECT* w) {
    std::ostringstream out;
    if (auto* label = dynamic_cast<KOR::KC_GUI_WLABEL*>(w))
        out << "text " << fQuoted(label->fGetText());
    else if (dynamic_cast<KOR::KC_GUI_BUTTON5*>(w))
        out << "button " << w->fGetId();
    else if (dynamic_cast<KOR::KC_GUI_IMAGE*>(w))
        out << "picture " << w->fGetId();
    else
        out << "widget " << w->fGetId() << " (kind " << w->kind << ")";
    return out.str();
}

// The smallest picture of the pieces that holds the box's middle, else the outer box.
void fSetPanel(PIECE& text, const std::vector<PIECE>& pieces, const BOX& outer,
               const std::string& outerName) {
    const PIECE* best = nullptr;
    const float x = (text.box.left + text.box.right) / 2, y = (text.box.top + text.box.bottom) / 2;
    for (const PIECE& p : pieces)
        if (!p.text && p.box.fHolds(x, y) && (best == nullptr || p.box.fArea() < best->box.fArea()))
            best = &p;
    if (best != nullptr) {
        text.panel = best->box;
        text.panelName = best->what;
        text.margin = kcPANEL_MARGIN;
    } else {
        text.panel = outer;
        text.panelName = outerName;
    }
}

// The largest part that a glyph of the text has in common with the box; 0 by 0 when none meets it.
std::pair<float, float> fGlyphOverlap(const PIECE& text, const BOX& box) {
    std::pair<float, float> most{0.0f, 0.0f};
    for (const BOX& glyph : text.glyphs) {
        const auto o = glyph.fOverlap(box);
        if (o.first * o.second > most.first * most.second) most = o;
    }
    return most;
}

// Every text inside its panel and on the screen, its glyphs over no glyph of another text, and
// either clear of each picture or wholly on it (a caption on its button).
void fCheck(const std::vector<PIECE>& pieces) {
    const BOX screen{0.0f, 0.0f, kcSCREEN_WIDTH, kcSCREEN_HEIGHT};
    for (const PIECE& t : pieces) {
        if (!t.text) continue;
        EXPECT_TRUE(screen.fContains(t.box))
            << t.what << " " << t.box << " runs off the screen:" << fOutside(t.box, screen);
        const BOX inner = t.panel.fInset(t.margin);
        EXPECT_TRUE(inner.fContains(t.box))
            << t.what << " " << t.box << " is not " << t.margin << " px inside " << t.panelName << " "
            << t.panel << ":" << fOutside(t.box, inner);
        for (const PIECE& p : pieces) {
            if (&p == &t || (!p.text && p.box.fContains(t.box))) continue;
            std::pair<float, float> o{0.0f, 0.0f};
            if (!p.text) o = fGlyphOverlap(t, p.box);
            for (size_t g = 0; p.text && g < p.glyphs.size(); ++g) {
                const auto q = fGlyphOverlap(t, p.glyphs[g]);
                if (q.first * q.second > o.first * o.second) o = q;
            }
            if (o.first > 0.0f)
                ADD_FAILURE() << t.what << " " << t.box << " overlaps " << p.what << " " << p.box << " by "
                              << o.first << " x " << o.second << " px";
        }
    }
}

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.fLoaded()) << kcMESSAGE;
        // The drawing tests of this program made the world on a window: their run skips this test.
        if (!probe.fReady()) GTEST_SKIP() << "the screens' world draws on a window, not on the null device";
        ASSERT_GT(languages.fCount(), 0u);
    }

    // The pieces of a widget tree. A word label is measured at its widest text; its panel is the
    // nearest picture above it in the tree that holds its position, else the outer box. A widget
    // that draws text of its own (a list, an entry field) keeps that text inside itself.
    void fCollectTree(KOR::KC_GUI_OBJECT* w, const std::string& where, const BOX& outer,
                      const std::string& outerName, std::vector<PIECE> above, std::vector<PIECE>& out) {
        if (!w->visible) return;
        auto* label = dynamic_cast<KOR::KC_GUI_WLABEL*>(w);
        std::wstring shown;
        if (label != nullptr) {
            probe.fAddFont(label->fGetFont());
            shown = label->fGetText();
            label->fSetText(languages.fWidest(label->fGetFont(), shown));
        }
        const auto [text, picture] = probe.fMeasure([w] { w->fDraw(); });
        const std::string name = where + ": " + fDescribe(w);
        if (label != nullptr) label->fSetText(shown);
        if (!picture.fEmpty()) out.push_back({name, picture});
        if (!text.box.fEmpty()) {
            PIECE piece{name, text.box, true, text.quads, outer, outerName};
            const KS_VECTOR2 at = w->transform->fGetWorld().fGetPositionXY();
            if (!picture.fEmpty()) {
                piece.panel = picture;
                piece.panelName = "its own box";
            } else {
                for (auto it = above.rbegin(); it != above.rend(); ++it)
                    if (it->box.fHolds(at.x, at.y)) {
                        piece.panel = it->box;
                        piece.panelName = it->what;
                        piece.margin = kcPANEL_MARGIN;
                        break;
                    }
            }
            out.push_back(piece);
        }
        if (!picture.fEmpty()) above.push_back({name, picture});
        for (KOR::KC_GUI_OBJECT* child : w->children)
            fCollectTree(child, where, outer, outerName, above, out);
    }

    // What the window draws beside its background, its tree and its pager's tiles: code-drawn
    // texts and pictures (page dots among them). A text's panel is the smallest of the tree's
    // pictures holding its middle.
    void fCollectOwnDrawing(KOR_GF::G_WINDOW* window, std::vector<PIECE>& pieces) {
        KOR::KC_GUI_OBJECT* root = window->gui.rootWidget;
        KOR_GF::G_SPRITE* background = window->background;
        KOR_GF::gPages* pager = fPager(window);
        const int page = pager != nullptr ? pager->currentPage : 0;
        root->visible = false;
        window->background = nullptr;
        if (pager != nullptr) pager->currentPage = pager->targetPage = -1;
        const std::vector<DRAW_PROBE::DRAWN> draws = probe.fDraws([window] { window->fDraw(); });
        root->visible = true;
        window->background = background;
        if (pager != nullptr) pager->currentPage = pager->targetPage = page;
        const std::vector<PIECE> tree = pieces;
        int n = 0;
        for (const DRAW_PROBE::DRAWN& d : draws) {
            PIECE piece{window->fGetName() + ": its own " + (d.text ? "text " : "picture ") +
                            std::to_string(++n),
                        d.box, d.text, d.quads};
            if (d.text) fSetPanel(piece, tree, fScreen(), "the screen");
            pieces.push_back(piece);
        }
    }

    static BOX fScreen() { return {0.0f, 0.0f, kcSCREEN_WIDTH, kcSCREEN_HEIGHT}; }

    // The tile's cell: its size about its middle, and half the pager's intervals around.
    static BOX fCell(const KOR_GF::gPages& pager, KOR::KC_BASE* item) {
        KS_VECTOR2 middle{0.0f, 0.0f};
        if (auto* tile = dynamic_cast<KOR_GF::G_PAGES_ITEM*>(item))
            middle = tile->transform.fGetWorld().fGetPositionXY();
        else if (auto* tile = dynamic_cast<game::TG_PAGE_ITEM*>(item))
            middle = tile->fGetWorldXY();
        const float w = static_cast<float>(item->fOnMessage(KOR::KC_BASE::MSG_GET_WIDTH, 0, 0, 0, nullptr) +
                                           pager.intervalX);
        const float h = static_cast<float>(item->fOnMessage(KOR::KC_BASE::MSG_GET_HEIGHT, 0, 0, 0, nullptr) +
                                           pager.intervalY);
        return {middle.x - w / 2, middle.y - h / 2, middle.x + w / 2, middle.y + h / 2};
    }

    // The pieces of the tiles of one page.
    void fCollectPage(KOR_GF::gPages& pager, int page, const std::string& where, std::vector<PIECE>& pieces) {
        const int first = page * pager.itemsPerPage;
        for (int i = first; i < std::min(pager.fGetItemCount(), first + pager.itemsPerPage); ++i) {
            KOR::KC_BASE* item = pager.fGetItem(i);
            const BOX cell = fCell(pager, item);
            const std::string tile =
                where + " page " + std::to_string(page + 1) + " tile " + std::to_string(i + 1);
            KC_GUI_ROOT* gui = nullptr;
            if (auto* t = dynamic_cast<game::gPackItem*>(item)) gui = t->gui.get();
            if (auto* t = dynamic_cast<game::gHelpItem*>(item)) gui = t->gui.get();
            if (auto* t = dynamic_cast<game::gPages_Shop_Item*>(item)) gui = t->gui.get();
            if (gui != nullptr) {
                fCollectTree(gui->rootWidget, tile, cell, "its cell", {}, pieces);
            } else if (auto* t = dynamic_cast<game::gItem_Trophy*>(item)) {
                fCollectTrophy(*t, tile, cell, pieces);
            } else {
                std::vector<PIECE> own;
                int n = 0;
                for (const DRAW_PROBE::DRAWN& d :
                     probe.fDraws([item] { item->fOnMessage(KOR::KC_BASE::MSG_DRAW, 0, 0, 0, nullptr); }))
                    own.push_back({tile + ": " + (d.text ? "text " : "picture ") + std::to_string(++n), d.box,
                                   d.text, d.quads});
                for (PIECE& p : own)
                    if (p.text) fSetPanel(p, own, cell, "its cell");
                pieces.insert(pieces.end(), own.begin(), own.end());
            }
        }
    }

    // A trophy tile draws its three texts in one pass: each is measured alone, at its widest.
    void fCollectTrophy(game::gItem_Trophy& t, const std::string& tile, const BOX& cell,
                        std::vector<PIECE>& pieces) {
        const auto [title, description, owned] = std::make_tuple(t.title, t.description, t.owned);
        const std::wstring widestTitle = languages.fWidest(t.titleFont.font, title);
        const std::wstring widestDescription = languages.fWidest(t.descriptionFont.font, description);
        pieces.push_back({tile + ": picture", probe.fMeasure([&t] { t.fDrawPicture(); }).second});
        pieces.push_back({tile + ": coin", probe.fMeasure([&t] { t.fDrawCoin(); }).second});
        const struct {
            std::string what;
            std::wstring title, description;
            bool owned;
        } passes[] = {{"reward", L"", L"", false},
                      {"title " + fQuoted(widestTitle), widestTitle, L"", true},
                      {"description " + fQuoted(widestDescription), L"", widestDescription, true}};
        for (const auto& pass : passes) {
            t.title = pass.title;
            t.description = pass.description;
            t.owned = pass.owned;
            const DRAW_PROBE::DRAWN text = probe.fMeasure([&t] { t.fDrawText(); }).first;
            pieces.push_back({tile + ": " + pass.what, text.box, true, text.quads, cell, "its cell"});
        }
        t.title = title;
        t.description = description;
        t.owned = owned;
    }

    // The window's pieces with those of one page of its pager (none: -1).
    std::vector<PIECE> fPieces(KOR_GF::G_WINDOW* window, KOR_GF::gPages* pager, int page) {
        std::vector<PIECE> pieces;
        fCollectTree(window->gui.rootWidget, window->fGetName(), fScreen(), "the screen", {}, pieces);
        fCollectOwnDrawing(window, pieces);
        if (pager != nullptr && page >= 0) fCollectPage(*pager, page, window->fGetName(), pieces);
        return pieces;
    }

    static KOR_GF::gPages* fPager(KOR_GF::G_WINDOW* window) {
        if (auto* w = dynamic_cast<game::TG_WINDOW_PACK*>(window)) return w->pager.get();
        if (auto* w = dynamic_cast<game::TG_WINDOW_LEVEL*>(window)) return w->pager.get();
        if (auto* w = dynamic_cast<game::TG_WINDOW_TROPHY*>(window)) return w->pager.get();
        if (auto* w = dynamic_cast<game::TG_WINDOW_HELP*>(window)) return w->pager.get();
        if (auto* w = dynamic_cast<game::TG_WINDOW_SHOP*>(window)) return w->pager.get();
        return nullptr;
    }

    // Checks the window as it rests, every page of its pager in turn.
    void fCheckWindow(KOR_GF::G_WINDOW* window) {
        KOR_GF::gPages* pager = fPager(window);
        const int pages = pager != nullptr ? std::max(1, pager->fGetPageCount()) : 1;
        for (int page = 0; page < pages; ++page) {
            if (pager != nullptr) pager->currentPage = pager->targetPage = page;
            fCheck(fPieces(window, pager, pager != nullptr ? page : -1));
        }
        if (pager != nullptr) pager->currentPage = pager->targetPage = 0;
    }

    KOR_GF::G_WINDOW* fShow(const std::string& name) {
        KOR_GF::G_WINDOW* window = windows.fShow(name);
        world.fFrames(kcSHOW_FRAMES);
        return window;
    }
    void fHideAll() {
        windows.fHideAll();
        world.fFrames(kcSHOW_FRAMES);
    }

    SCREENS_WORLD& world = SCREENS_WORLD::fGet();
    game::TG_GAME_CONTROLLER& controller = game::fGetController();
    G_WINDOW_MANAGER& windows = game::fGetWindowManager();
    DRAW_PROBE probe{world};
    LANGUAGES languages;
};

// The name the entry field takes at its widest: as many of the widest letter as it lets in.
std::wstring fWidestName(SCREENS_WORLD& world) {
    auto* box = game::fGetWindowManager().fShow<KOR_GF::G_WINDOW_EDITBOX>("Players_EditBox");
    if (box == nullptr) return L"";
    world.fFrames(kcSHOW_FRAMES);
    world.fType(std::wstring(64, L'W'));
    const std::wstring name = box->fGetText();
    game::fGetWindowManager().fHideAll();
    world.fFrames(kcSHOW_FRAMES);
    return name;
}

// Every window file of the tree's window folder: the resource name of each file whose root names a
// window class.
std::vector<std::string> fWindowFiles() {
    std::vector<std::string> files;
    const std::string folder = "Resources/data/share/main/other";
    for (const auto& entry : std::filesystem::directory_iterator(fSourceDir() + "/" + folder)) {
        pugi::xml_document document;
        if (entry.path().extension() == ".xml" && document.load_file(entry.path().c_str()) &&
            document.document_element().attribute("_type"))
            files.push_back("data/share/main/other " + entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST_F(LayoutTest, EveryTextOfEveryWindowFileLiesInsideItsPanelAndClearOfTheOtherWidgets) {
    world.fRestart();
    const std::wstring name = fWidestName(world);
    ASSERT_GE(name.size(), 3u);
    game::TG_PLAYER* player = controller.fCreatePlayer(name);
    ASSERT_NE(player, nullptr);
    controller.fSelectPlayer(player);
    player->score = kcRICH;
    for (auto& pack : player->packs)
        for (auto& level : pack->levels) {
            level->fSetLocked(false);
            level->stars = 3;
            level->best_time = kcLONG_TIME;
        }
    int32_t largest = 0;
    for (size_t p = 0; p < player->packs.size(); ++p)
        if (player->packs[p]->levels.size() > player->packs[static_cast<size_t>(largest)]->levels.size())
            largest = static_cast<int32_t>(p);
    controller.fCloseTitle();
    fHideAll();

    // The windows whose states show other texts: each state set up before the window opens, and
    // after it has opened.
    using SETUP = std::function<void(KOR_GF::G_WINDOW*)>;
    struct STATE {
        std::string name;
        SETUP before;
        SETUP after;
    };
    // Every pack open, or only the first one, which opens with no stars.
    const auto lockAll = [player](bool locked) {
        for (auto& pack : player->packs)
            for (auto& level : pack->levels)
                level->fSetLocked(locked && pack != player->packs.front());
    };
    game::TG_HEART_TIMER& hearts = player->fGetHeartTimer();
    std::map<std::string, std::vector<STATE>> states = {
        {"Packs",
         {{"open packs", [&](KOR_GF::G_WINDOW*) { lockAll(false); }, nullptr},
          {"locked packs", [&](KOR_GF::G_WINDOW*) { lockAll(true); }, nullptr}}},
        {"Heart",
         {{"full hearts", [&](KOR_GF::G_WINDOW*) { hearts.countdown = 0.0; }, nullptr},
          {"a heart on its way", [&](KOR_GF::G_WINDOW*) { hearts.fSpend(); }, nullptr}}},
        {"Levels", {{"the largest pack", [&](KOR_GF::G_WINDOW*) { lockAll(false); }, nullptr}}},
        {"GP_Finish",
         {{"a long level",
           [&](KOR_GF::G_WINDOW* w) {
               game::TG_LEVEL_RESULT result;
               result.time = kcLONG_TIME;
               result.errors = result.hintsUsed = kcMANY;
               result.currency = static_cast<int>(kcRICH);
               dynamic_cast<game::TG_WINDOW_FINISH*>(w)->fSetResult(result);
           },
           nullptr}}},
        {"Players_EditBox",
         {{"no name yet", nullptr, nullptr},
          {"a name that is taken, from Players",
           [&](KOR_GF::G_WINDOW*) {
               fShow("Players");
               windows.fFind<game::TG_WINDOW_PLAYERS>("Players")->fOnNewButton();
           },
           [&](KOR_GF::G_WINDOW*) { world.fType(name); }}}},
    };
    for (const auto& trophy : game::fGetTrophies().fGetTrophies())
        states["Trophy_Get"].push_back({trophy->fGetName(),
                                        [t = trophy.get()](KOR_GF::G_WINDOW* w) {
                                            dynamic_cast<game::TG_WINDOW_TROPHY_GET*>(w)->fSetTrophy(t);
                                        },
                                        nullptr});

    // The scenes list names window files of that folder only, so the walk over it covers them all.
    const std::vector<std::string> files = fWindowFiles();
    ASSERT_FALSE(files.empty());
    {
        const KC_XML_RESOURCE scenes(game::fGetEdition().scenes);
        ASSERT_TRUE(scenes);
        for (pugi::xml_node entry : scenes.fRoot().children("window"))
            EXPECT_TRUE(std::count(files.begin(), files.end(), entry.attribute("file").value()) == 1)
                << entry.attribute("file").value() << " is not a window file of the folder";
    }
    for (const std::string& file : files) {
        KC_XML_RESOURCE document(file);
        ASSERT_TRUE(document) << file;
        const std::string windowName = document.fRoot().attribute("_name").value();
        // A window no scenes entry makes is built from its file here.
        std::unique_ptr<KOR_GF::G_WINDOW> own;
        if (windows.fFind(windowName) == nullptr) {
            own.reset(game::fCreateGameWindow(document.fDocument()));
            if (own == nullptr &&
                std::string(document.fRoot().attribute("_type").value()) == "TG_WINDOW_UP_PANEL")
                own = std::make_unique<game::TG_WINDOW_UP_PANEL>(document.fRoot());
        }
        document.fReset();
        SCOPED_TRACE(file + " (" + windowName + ")");

        const std::vector<STATE> variants = states.count(windowName) != 0
                                                ? states.at(windowName)
                                                : std::vector<STATE>{{"", nullptr, nullptr}};
        for (const STATE& state : variants) {
            SCOPED_TRACE(state.name);
            KOR_GF::G_WINDOW* window = own != nullptr ? own.get() : windows.fFind(windowName);
            ASSERT_NE(window, nullptr);
            if (state.before) state.before(window);
            if (own != nullptr) {
                own->fLoad();
                own->fShow(true);
                for (int i = 0; i < kcSHOW_FRAMES; ++i)
                    own->fUpdate();
            } else if (windowName == "Levels") {
                controller.fShowLevels(largest, true);
                world.fFrames(kcSHOW_FRAMES);
            } else {
                fShow(windowName);
            }
            // Questions with a blank for a text get the widest the game puts there: a price.
            if (auto* confirm = dynamic_cast<KOR_GF::G_WINDOW_CONFIRM*>(window))
                if (confirm->message != nullptr &&
                    confirm->message->fGetText().find(L"%s") != std::wstring::npos)
                    confirm->fSetText(kcPRICE);
            if (auto* confirm = dynamic_cast<game::TG_WINDOW_CONFIRM_EX*>(window))
                confirm->fSetExtraText(name);
            if (auto* panel = dynamic_cast<game::TG_WINDOW_UP_PANEL*>(window)) {
                panel->fSetName(name);
                panel->fSetTimeSource(&kcLONG_TIME);
            }
            if (state.after) state.after(window);
            fCheckWindow(window);
            if (own != nullptr) own->fUnload(true);
            fHideAll();
        }
    }
}

} // namespace
} // namespace screens_test
