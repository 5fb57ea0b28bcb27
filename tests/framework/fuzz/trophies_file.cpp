// Fuzzes the trophies file: any bytes as the edition's trophy list, read from its "trophies"
// element; every trophy is then reported each kind of value, near its own targets and at the
// edges of each type, looked up by name, got, reset and reported again.
#include "framework/G_TROPHY_LIST.h"

#include <pugixml.hpp>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

// Builds one pool of reported values, fixed extremes plus values derived from the loaded
// conditions, and gives the whole pool to each trophy in turn. A trophy therefore also meets
// values made from other trophies' targets. The pool is complete before the first report, and both
// rounds use it unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return 0;
    KOR_GF::G_TROPHY_LIST list;
    if (!list.fLoadFromNode(doc.child("trophies"))) return 0;
    using KOR_GF::G_TROPHY_VALUE;
    std::vector<G_TROPHY_VALUE> reports = {G_TROPHY_VALUE::fInt(0),
                                           G_TROPHY_VALUE::fInt(-1),
                                           G_TROPHY_VALUE::fInt(std::numeric_limits<std::int32_t>::min()),
                                           G_TROPHY_VALUE::fInt(std::numeric_limits<std::int32_t>::max()),
                                           G_TROPHY_VALUE::fUInt(std::numeric_limits<std::uint32_t>::max()),
                                           G_TROPHY_VALUE::fFloat(0.0f),
                                           G_TROPHY_VALUE::fFloat(0.25f),
                                           G_TROPHY_VALUE::fFloat(std::nanf("")),
                                           G_TROPHY_VALUE::fFloat(std::numeric_limits<float>::infinity()),
                                           G_TROPHY_VALUE::fBool(true),
                                           G_TROPHY_VALUE::fBool(false)};
    for (const auto& trophy : list.fGetTrophies())
        for (const KOR_GF::G_TROPHY_CONDITION& condition : trophy->fGetConditions()) {
            // The condition's value is 32 raw bits whatever its kind. A step of one turns an
            // integer target of 10 into 11 and 9, and moves an ordinary float target to its
            // nearest neighbours.
            G_TROPHY_VALUE near{condition.name, condition.value};
            reports.push_back(near);
            near.value = condition.value + 1;
            reports.push_back(near);
            near.value = condition.value - 1;
            reports.push_back(near);
            // Doubles the target as a float and stores the bits again: the bits of 0.25 become
            // those of 0.5.
            near.value = std::bit_cast<std::uint32_t>(std::bit_cast<float>(condition.value) * 2.0f);
            reports.push_back(near);
        }
    // The second round meets trophies that were reset after the first one.
    for (int round = 0; round < 2; ++round) {
        for (const auto& trophy : list.fGetTrophies()) {
            const std::string name = trophy->fGetName();
            for (const G_TROPHY_VALUE& report : reports) {
                list.fUpdate(name, report);
                for (const KOR_GF::G_TROPHY_CONDITION& condition : trophy->fGetConditions()) {
                    // Evaluated directly as well, so that each condition sees the report whatever
                    // fUpdate did with it.
                    volatile float r = condition.fEvaluate(report);
                    (void)r;
                }
            }
            // The && chain reaches fSetValue just for a trophy that is already got and can be
            // found by name.
            volatile bool got =
                list.fIsGot(name) && list.fExists(name) && !list.fSetValue(name, reports.front());
            (void)got;
        }
        list.fResetGot();
    }
    return 0;
}
