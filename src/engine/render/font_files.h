#pragma once
// Where the game's font lives: the DejaVu family of the Debian package fonts-dejavu-core. Both
// backends draw text with it, so a headless capture and the window set the same words alike.
#include <string>

#include "engine/ui/text.h"

namespace engine {

// The font file of the style, the regular face where the style's own is missing; empty when the
// family is not installed.
std::string FontPath(FontStyle style);

}  // namespace engine
