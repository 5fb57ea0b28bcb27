// Fuzzes the edition's tutorial file: any bytes as the document, its "tutorial" element read into
// steps; the steps are shown (their panels and pictures take their resources), each level's steps
// are started and run with frames, presses and releases of both buttons over a few points and every
// control notification, then hidden. No level screen runs, so target cells are never found.
#include "game/app/TG_GAME_CONTROLLER.h"
#include "game/play/TG_TUTORIAL.h"
#include "tests/framework/framework_test_support.h"
#include "tests/support/fuzz_absolute_paths.h"

#include <pugixml.hpp>

#include <set>
#include <utility>

namespace {

void fClickAt(ENGINE_WORLD& world, game::TG_TUTORIAL& tutorial, int x, int y, int button) {
    world.input.fNextFrame();
    world.input.mouse = {x, y};
    tutorial.fOnMouseMove();
    world.input.keys[button] = KC_INPUT::kcKEY_PRESSED;
    tutorial.fOnMouseDown(button);
    world.input.fNextFrame();
    world.input.keys[button] = KC_INPUT::kcKEY_RELEASED;
    tutorial.fOnMouseUp(button);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ENGINE_WORLD* world = new ENGINE_WORLD(fFrameworkSetup());
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return 0;
    game::fGetController();
    game::TG_TUTORIAL tutorial;
    const pugi::xml_node root = doc.document_element();
    tutorial.fLoad(std::string(root.name()) == "tutorial" ? root : root.child("tutorial"));
    std::set<std::pair<int, int>> levels = {{-1, -1}};
    for (int i = 0; i < tutorial.fGetStepCount(); ++i)
        levels.insert({tutorial.fGetStep(i)->packId, tutorial.fGetStep(i)->levelId});
    tutorial.fShow();
    const int points[][2] = {{512, 384}, {0, 0}, {300, 600}, {800, 200}};
    for (const auto& [pack, level] : levels) {
        if (!tutorial.fStart(pack, level)) continue;
        for (int round = 0; round < 3 && tutorial.fIsActive(); ++round) {
            for (const auto& p : points) {
                tutorial.fUpdate();
                tutorial.fDraw();
                world->fClearBatch();
                fClickAt(*world, tutorial, p[0], p[1], 1 + round % 2);
            }
            tutorial.fOnHintClicked();
            tutorial.fOnCheckModeClicked();
            tutorial.fOnStoreClicked();
            tutorial.fOnResetUsed();
            tutorial.fOnPauseClicked();
        }
        tutorial.fOnSkipConfirm(level % 2 == 0);
    }
    tutorial.fHide();
    world->fClearBatch();
    world->device->clearLog();
    world->repository.fUnloadUnused();
    return 0;
}
