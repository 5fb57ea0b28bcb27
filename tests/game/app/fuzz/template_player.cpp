// Fuzzes the template player reader: any bytes as the edition's player file, read into a profile,
// written back to XML, copied and ticked.
#include "game/app/TG_PLAYER.h"
#include "game/app/TG_STORE_SWITCH.h"

#include <pugixml.hpp>

namespace {

std::int64_t FixedNow() {
    return 1700000000;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return 0;
    game::fSetHasInAppStore(size % 2 == 1);
    game::TG_HEART_TIMER::fSetWallClock(FixedNow);
    game::TG_PLAYER player(doc.document_element());
    player.fLoadFromNode(doc.document_element());
    pugi::xml_document out;
    player.fSaveToNode(out.append_child("player"));
    const auto copy = player.fClone();
    copy->fGetHeartTimer().fSpend();
    copy->fGetHeartTimer().fRefresh();
    copy->fTotalStars();
    return 0;
}
