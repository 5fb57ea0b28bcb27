// Trophies: reading the trophies file and evaluating reports.
#include "framework/G_TROPHY_LIST.h"

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "core/KC_XML_RESOURCE.h"
#include "framework/G_XML_NUMBERS.h"

#include <bit>

namespace KOR_GF {

namespace {

// The comparisons shared by every value type; "==" and ">=" are the caller's.
template <class T> float fCompare(std::int32_t op, T v, T t) {
    // OP_EQUAL and OP_AT_LEAST have no case here and would answer 0, so fEvaluate must ask
    // fIsRatio before it calls this.
    switch (op) {
    case G_TROPHY_CONDITION::OP_GREATER:
        return v > t ? 1.0f : 0.0f;
    case G_TROPHY_CONDITION::OP_LESS:
        return v < t ? 1.0f : 0.0f;
    case G_TROPHY_CONDITION::OP_AT_MOST:
        return v <= t ? 1.0f : 0.0f;
    case G_TROPHY_CONDITION::OP_NOT_EQUAL:
        return v != t ? 1.0f : 0.0f;
    default:
        return 0.0f;
    }
}

// Numbers answer these two operators with one shared quotient, while a bool answers both with
// plain equality.
bool fIsRatio(std::int32_t op) {
    return op == G_TROPHY_CONDITION::OP_EQUAL || op == G_TROPHY_CONDITION::OP_AT_LEAST;
}

} // namespace

// The type of the condition, not of the report, decides how the four bytes on both sides are read.
// fUpdate takes a result of 1 or more as met.
float G_TROPHY_CONDITION::fEvaluate(const G_TROPHY_VALUE& reported) const {
    if (reported.name != name) return 0.0f;
    switch (value_type) {
    case TYPE_INT: {
        const auto v = static_cast<std::int32_t>(reported.value);
        const auto t = static_cast<std::int32_t>(value);
        // The quotient below is an integer division and drops the fraction: with a target of 5, a
        // report of 4 gives 0 and a report of 12 gives 2.
        if (!fIsRatio(op)) return fCompare(op, v, t);
        // Widened so that the lowest value divided by -1 stays defined.
        return t == 0 ? 0.0f : static_cast<float>(std::int64_t{v} / std::int64_t{t});
    }
    case TYPE_UINT:
        if (!fIsRatio(op)) return fCompare(op, reported.value, value);
        // A target of 0 would divide by zero, so it answers 0 and a ratio operator never meets it.
        return value == 0 ? 0.0f : static_cast<float>(reported.value / value);
    case TYPE_FLOAT: {
        const float v = std::bit_cast<float>(reported.value);
        const float t = std::bit_cast<float>(value);
        // Unlike the integer types, this keeps the fraction: 1.5 against 2.0 gives 0.75, which is
        // still below the 1 that fUpdate asks for.
        return fIsRatio(op) ? v / t : fCompare(op, v, t);
    }
    default: {
        // Only the low byte counts, so a reported 256 reads as 0 and equals a false target.
        const auto v = static_cast<std::uint8_t>(reported.value & 0xFF);
        const auto t = static_cast<std::uint8_t>(value & 0xFF);
        return fIsRatio(op) ? (v == t ? 1.0f : 0.0f) : fCompare(op, v, t);
    }
    }
}

std::int32_t G_TROPHY_CONDITION::fValueTypeFromName(const char* text) {
    // Building a std::string from a null pointer is undefined, so null becomes an empty text and
    // ends at the default. Matching is exact: "Int" is read as bool.
    const std::string t = text ? text : "";
    if (t == "int") return TYPE_INT;
    if (t == "float") return TYPE_FLOAT;
    if (t == "uint") return TYPE_UINT;
    return TYPE_BOOL;
}

std::int32_t G_TROPHY_CONDITION::fOperatorFromName(const char* text) {
    const std::string t = text ? text : "";
    if (t == "<") return OP_LESS;
    if (t == "<=") return OP_AT_MOST;
    if (t == "==") return OP_EQUAL;
    if (t == ">") return OP_GREATER;
    if (t == "!=") return OP_NOT_EQUAL;
    // ">=" has no test of its own; it arrives here together with unknown texts.
    return OP_AT_LEAST;
}

// An attribute that is absent leaves the member's default: an empty text, or a bonus of 0.
G_TROPHY::G_TROPHY(pugi::xml_node element) {
    if (auto a = element.attribute("name")) name = a.value();
    if (auto a = element.attribute("gc_id")) gc_id = a.value();
    if (auto a = element.attribute("desc")) desc = a.value();
    if (auto a = element.attribute("image_open")) image_open = a.value();
    if (auto a = element.attribute("image_close")) image_close = a.value();
    if (auto a = element.attribute("bonus")) bonus = a.as_int();
    fReadConditions(element.child("condition"));
}

void G_TROPHY::fReadConditions(pugi::xml_node first) {
    for (pugi::xml_node e = first; e; e = e.next_sibling()) {
        // Comments and text between the elements are siblings too and carry no attributes.
        if (e.type() != pugi::node_element) continue;
        const pugi::xml_attribute type = e.attribute("value_type");
        const pugi::xml_attribute target = e.attribute("value");
        const pugi::xml_attribute op = e.attribute("operator");
        // A missing name is no reason to skip; pugixml then hands back an empty text for it.
        if (!type || !target || !op) continue;
        G_TROPHY_CONDITION c;
        c.name = e.attribute("name").value();
        c.value_type = G_TROPHY_CONDITION::fValueTypeFromName(type.value());
        c.op = G_TROPHY_CONDITION::fOperatorFromName(op.value());
        // The target is stored as raw bytes in the form that fEvaluate reads back. An int target
        // of -1 is kept as 0xFFFFFFFF and becomes -1 again there.
        switch (c.value_type) {
        case G_TROPHY_CONDITION::TYPE_INT:
            c.value = static_cast<std::uint32_t>(target.as_int());
            break;
        case G_TROPHY_CONDITION::TYPE_UINT:
            c.value = target.as_uint();
            break;
        case G_TROPHY_CONDITION::TYPE_FLOAT:
            c.value = G_TROPHY_VALUE::fFloat(fXmlFloat(target)).value;
            break;
        default:
            c.value = target.as_bool() ? 1u : 0u;
            break;
        }
        conditions.push_back(std::move(c));
    }
}

bool G_TROPHY::fUpdate(const G_TROPHY_VALUE& reported) {
    // Once got, further reports answer false, so the caller sees true once until fResetGot. A
    // trophy with no condition or with several is never got this way.
    if (got || conditions.size() != 1) return false;
    // Not a number compares false, so it never gets the trophy.
    got = conditions.front().fEvaluate(reported) >= 1.0f;
    return got;
}

bool G_TROPHY_LIST::fLoadFromFile(const std::string& resourceName) {
    // The document may go when this returns, because each trophy copies its texts and keeps no
    // node.
    const KC_XML_RESOURCE document(resourceName);
    if (!document) return false;
    return fLoadFromNode(document->child("trophies"));
}

bool G_TROPHY_LIST::fLoadFromNode(pugi::xml_node trophies) {
    if (!trophies) return false;
    // Trophies are appended, so a second load keeps the earlier ones. Each has its own allocation,
    // so pointers from fFind survive the growth of the vector.
    fForEachChild(trophies, [this](pugi::xml_node e) { mTrophies.push_back(std::make_unique<G_TROPHY>(e)); });
    return true;
}

// Linear search in file order: of two trophies with the same name, only the first can be reached
// by name. The list keeps ownership of the result.
G_TROPHY* G_TROPHY_LIST::fFind(const std::string& name) const {
    for (const auto& trophy : mTrophies)
        if (trophy->fHasName(name)) return trophy.get();
    return nullptr;
}

bool G_TROPHY_LIST::fIsGot(const std::string& name) const {
    const G_TROPHY* trophy = fFind(name);
    return trophy && trophy->fIsGot();
}

// After this, a report that meets its condition makes fUpdate answer true again.
void G_TROPHY_LIST::fResetGot() {
    for (const auto& trophy : mTrophies)
        trophy->fResetGot();
}

bool G_TROPHY_LIST::fUpdate(const std::string& name, G_TROPHY_VALUE reported) {
    G_TROPHY* trophy = fFind(name);
    return trophy && trophy->fUpdate(reported);
}

bool G_TROPHY_LIST::fSetValue(const std::string& name, const G_TROPHY_VALUE&) const {
    const G_TROPHY* trophy = fFind(name);
    return trophy && trophy->fSetValue();
}

} // namespace KOR_GF
