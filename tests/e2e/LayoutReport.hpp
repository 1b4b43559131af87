#pragma once

#include "ui/Application.hpp"

#include <string>

// What the end-to-end test needs to know about the window to click it like a user: where each
// text, image, control and field is laid out, the navigation titles, and the alert on top. One
// report is a run of lines, each starting with "e2e: ":
//   frame <n>
//   title <navigation title>
//   node <tree|sheet> <role> <x> <y> <width> <height> <label>[<TAB><field text>]
//   alert <title><TAB><message>
//   alert-button <x> <y> <width> <height> <label>
//   animating                      (while an animation or a spinner runs)
//   end
// Frames are in points, in window coordinates. Secure fields report one "*" per character.
std::string layoutReport(ui::Window& window);
