// The OpenGL 2.1 render device (libepoxy) that draws into an SDL window.
#pragma once

#include "platform/pf_render_device.h"

#include <memory>

namespace pf {

std::unique_ptr<RenderDevice> createGlDevice();

} // namespace pf
