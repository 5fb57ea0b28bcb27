// Fuzzes the edition reader: any bytes as editions.xml; every element child of the root is read
// as an edition, and a record that reads is asked for what start-up and the controller use.
#include "game/app/TG_GAME_CONFIG.h"

#include <pugixml.hpp>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return 0;
    for (pugi::xml_node child : doc.first_child().children()) {
        game::TG_EDITION record;
        if (!game::fReadEdition(record, child)) continue;
        volatile std::size_t used = record.scenes.size() + record.store.size() + record.tutorial.size() +
                                    record.trophies.size() + record.inapp.size() + record.player.size() +
                                    record.url_file.size() + record.exe_file.size() +
                                    static_cast<std::size_t>(record.platform) + record.heart + record.free;
        (void)used;
    }
    return 0;
}
