// Drawing through the OpenGL device, checked on the read-back pixels.
#include "render_display.h"

namespace {

using RendererDisplay = RenderDisplayFixture;

TEST_F(RendererDisplay, FrameClearsToTheClearColour) {
    render->fSetClearColor(KS_COLOR(0xFF336699u));
    ASSERT_EQ(render->fBeginFrame(), 1);
    EXPECT_EQ(fPixel(0, 0), 0xFF336699u);
    EXPECT_EQ(fPixel(1023, 767), 0xFF336699u);
    EXPECT_EQ(render->fEndFrame(), 0);
}

} // namespace
