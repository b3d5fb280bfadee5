#pragma once
// A message for the player of a windowed game that cannot start: a plain message box of the
// desktop, shown before (or without) the game's own window.
#include <string>

namespace engine {

// Shows the box and waits until it is closed. False when no box could be shown (no display).
bool ShowStartupMessage(const std::string& title, const std::string& text);

}  // namespace engine
