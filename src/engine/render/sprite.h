#pragma once
// Sprites live with the UI (engine/ui/sprite.h): images and sprite renderers both show them,
// and the render layer may depend on the UI, never the other way round.
#include "engine/ui/sprite.h"
