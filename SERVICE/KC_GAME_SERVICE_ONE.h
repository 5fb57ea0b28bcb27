// The service with the event slots and every singleton's header, for the code that reaches them
// all through this one header.
#pragma once

#include "SERVICE/KC_GAME.h"
#include "SERVICE/KC_INPUT.h"
#include "SERVICE/KC_WINDOW.h"
#include "core/KC_EVENT.h"
#include "core/KC_FILE_SYSTEM.h"
#include "core/KC_RANDOM.h"
#include "core/KC_RENDER.h"
#include "core/KC_RESOURCE_REPOSITORY.h"
#include "core/KC_SOUND_DEVICE.h"
#include "core/KC_THREAD.h"
#include "core/KC_TIMER.h"
