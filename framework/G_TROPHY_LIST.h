// Trophies from the edition's trophies file: each has texts, pictures, a currency bonus and one
// condition on a reported value; a report that meets it makes the trophy "got". The got flags
// are not stored: the game resets and re-evaluates them when a player is selected. The list owns
// its trophies; filled on the loader thread, then used on the main thread.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace KOR_GF {

// A reported value: four bytes holding an int, uint, float or bool, as the condition expects.
struct G_TROPHY_VALUE {
    std::string name;
    std::uint32_t value = 0;

    static G_TROPHY_VALUE fInt(std::int32_t v) { return {"", static_cast<std::uint32_t>(v)}; }
    static G_TROPHY_VALUE fUInt(std::uint32_t v) { return {"", v}; }
    static G_TROPHY_VALUE fFloat(float v) {
        G_TROPHY_VALUE r;
        std::memcpy(&r.value, &v, sizeof v);
        return r;
    }
    static G_TROPHY_VALUE fBool(bool v) { return {"", v ? 1u : 0u}; }
};

struct G_TROPHY_CONDITION {
    enum : std::int32_t { TYPE_BOOL = 0, TYPE_FLOAT = 1, TYPE_INT = 2, TYPE_UINT = 3 };
    enum : std::int32_t {
        OP_GREATER = 0,
        OP_LESS = 1,
        OP_EQUAL = 2,
        OP_NOT_EQUAL = 3,
        OP_AT_LEAST = 4,
        OP_AT_MOST = 5
    };

    std::string name;
    std::int32_t value_type = TYPE_BOOL;
    std::uint32_t value = 0; // the target's bytes; a bool is the low byte
    std::int32_t op = OP_AT_LEAST;

    // 0 when the names differ. The comparisons answer 1 or 0; "==" and ">=" on numbers answer the
    // ratio of the value to the target (0 for an integer target of 0), so either is met by any
    // value at or above the target.
    float fEvaluate(const G_TROPHY_VALUE& reported) const;

    // "int", "float", "bool", "uint"; anything else is bool.
    static std::int32_t fValueTypeFromName(const char* text);
    // ">", "<", "==", "!=", ">=", "<="; anything else is ">=".
    static std::int32_t fOperatorFromName(const char* text);
};

class G_TROPHY {
public:
    // The attributes present, then the conditions from the first "condition" child on.
    explicit G_TROPHY(pugi::xml_node element);

    std::string fGetName() const { return name; }
    bool fHasName(const std::string& text) const { return name == text; }
    std::string fGetGcId() const { return gc_id; }
    std::string fGetDesc() const { return desc; }
    std::string fGetImageOpen() const { return image_open; }
    std::string fGetImageClose() const { return image_close; }
    std::int32_t fGetBonus() const { return bonus; }
    bool fIsGot() const { return got; }
    void fResetGot() { got = false; }
    const std::vector<G_TROPHY_CONDITION>& fGetConditions() const { return conditions; }

    // True when this report has just got the trophy: not got before, exactly one condition, and
    // its evaluation at least 1.
    bool fUpdate(const G_TROPHY_VALUE& reported);
    bool fSetValue() const { return false; }
    // The element and every following sibling; one lacking value_type, value or operator is skipped.
    void fReadConditions(pugi::xml_node first);

private:
    std::string name;
    std::string gc_id;
    std::string desc;
    std::string image_open;
    std::string image_close;
    std::int32_t bonus = 0;
    bool got = false;
    std::vector<G_TROPHY_CONDITION> conditions;
};

class G_TROPHY_LIST {
public:
    // Appends a trophy for every child element of the document's "trophies" element. False when
    // the document or that element is missing.
    bool fLoadFromFile(const std::string& resourceName);
    bool fLoadFromNode(pugi::xml_node trophies);

    std::int32_t fCount() const { return static_cast<std::int32_t>(mTrophies.size()); }
    G_TROPHY* fFind(const std::string& name) const;
    bool fExists(const std::string& name) const { return fFind(name) != nullptr; }
    bool fIsGot(const std::string& name) const;
    void fResetGot();
    // The named trophy's fUpdate; false when there is no such trophy.
    bool fUpdate(const std::string& name, G_TROPHY_VALUE reported);
    bool fSetValue(const std::string& name, const G_TROPHY_VALUE&) const;
    const std::vector<std::unique_ptr<G_TROPHY>>& fGetTrophies() const { return mTrophies; }

private:
    std::vector<std::unique_ptr<G_TROPHY>> mTrophies;
};

} // namespace KOR_GF
