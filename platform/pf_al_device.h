// The OpenAL Soft sound device: the default output, one context made current on it.
#pragma once

#include "platform/pf_sound_device.h"

#include <memory>

namespace pf {

std::unique_ptr<SoundDevice> createAlDevice();

} // namespace pf
