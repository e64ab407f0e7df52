#pragma once
// A form of the common field kinds laid out once off screen, so that the
// process's first form screen finds the allocator's room, the text and font
// caches and the parser's buffers taken, and the layout's kept solver
// scripts for rows it shows alike. Nothing of it stays on screen or reaches
// the host.

#include <string_view>

namespace plexora {

// The form's document: the kinds most forms open with, a row each.
std::string_view warmUpFormDocument();

// Opens, lays out and closes the form in a window of the main screen's
// size, in the traits of the moment; false when no form module is built in
// or the form was not laid out. Main thread.
bool warmUpFormScreen();

}  // namespace plexora
