// The loader thread sets its progress while the main thread reads it and the exit code each "frame".
#include "core/KC_LOADER.h"

#include <gtest/gtest.h>

namespace {

class CountingLoader : public KOR::KC_LOADER {
public:
    CountingLoader()
        : KC_LOADER([](KC_LOADER* self) -> std::int32_t {
              for (int percent = 0; percent <= 100; ++percent) {
                  for (int repeat = 0; repeat < 200; ++repeat)
                      self->fSetProgress(percent);
              }
              return 7;
          }) {}
    void fDraw() override {}
    void fUpdate() override {}
};

TEST(LoaderStress, ProgressOnlyGrowsWhileTheMainThreadWatches) {
    CountingLoader loader;
    loader.fStart();
    int last = 0;
    while (loader.fGetExitCode() == 259) {
        const int progress = loader.fGetProgress();
        EXPECT_GE(progress, last);
        last = progress;
    }
    EXPECT_EQ(loader.fGetExitCode(), 7);
    EXPECT_EQ(loader.fGetProgress(), 100);
}

} // namespace
