// Simple window: a window file with no behaviour of its own (pictures, veils, fades, information
// pages); its buttons reach whoever opened it through the window's command callback.
#pragma once

#include "framework/G_WINDOW.h"

class G_WINDOW_SIMPLE : public KOR_GF::G_WINDOW {
public:
    explicit G_WINDOW_SIMPLE(pugi::xml_node node) : G_WINDOW(node) {}
    void fOnCommand(int32_t) override {}
};
