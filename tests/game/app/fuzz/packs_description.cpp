// Fuzzes packs_description.xml: any bytes as the document, every child of its root read as a pack
// description; each kept pack is found by its id, its background given its texture, drawn and given
// back, and a pack's progress locked by stars against it.
#include "game/app/TG_PACK_DESCRIPTION.h"
#include "game/app/TG_PROGRESS.h"
#include "tests/framework/framework_test_support.h"
#include "tests/support/fuzz_absolute_paths.h"

#include <pugixml.hpp>

#include <climits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ENGINE_WORLD* world = new ENGINE_WORLD(fFrameworkSetup());
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return 0;
    game::TG_PACK_DESCRIPTIONS packs;
    packs.fLoadFromNode(doc.document_element());
    pugi::xml_document progressDoc;
    progressDoc.load_string("<pack id='0'><level id='1' lock='false'/><level id='2'/></pack>");
    for (const auto& pack : packs.fGetAll()) {
        const game::TG_PACK_DESCRIPTION* found = packs.fFind(pack->fGetId());
        if (found == nullptr) __builtin_trap();
        if (KOR_GF::G_SPRITE* background = pack->fGetBackground()) {
            background->fLoadTexture();
            background->fDraw();
            background->fUnloadTexture();
        }
        pugi::xml_document out;
        pack->fSaveToNode(out.append_child("pack"));
        game::TG_PACK_PROGRESS progress;
        progressDoc.first_child().attribute("id").set_value(pack->fGetId());
        if (!progress.fLoadFromNode(progressDoc.first_child())) continue;
        for (const std::int32_t stars : {0, pack->stars2pass, INT_MIN, INT_MAX})
            progress.fLockFirstLevelByStars(stars, packs);
    }
    world->fClearBatch();
    world->device->clearLog();
    world->repository.fUnloadUnused();
    return 0;
}
