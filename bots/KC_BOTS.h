// Every bot kind with its factory, the bot list, and the particle systems and effect.
#pragma once

#include "bots/G_PARTICLES.h"
#include "bots/KC_BASE.h"
#include "bots/KC_BOT_BLINK.h"
#include "bots/KC_BOT_BLOB.h"
#include "bots/KC_BOT_CHANGE_FLOAT.h"
#include "bots/KC_BOT_COLOR.h"
#include "bots/KC_BOT_FOLLOW.h"
#include "bots/KC_BOT_LIST.h"
#include "bots/KC_BOT_MOVE.h"
#include "bots/KC_BOT_MOVE_BEZIER.h"
#include "bots/KC_BOT_ROTATE.h"
#include "bots/KC_BOT_SCALE.h"
#include "bots/KC_BOT_SLEEP.h"
#include "bots/KC_BOT_TRANSFORM.h"
#include "bots/KC_BOT_ZOOM_INTO.h"
#include "bots/KC_PARTICLES_XML.h"
