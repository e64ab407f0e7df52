#pragma once
// A form of the common field kinds laid out once off screen, so that the
// process's first form screen finds the allocator's room, the text and font
// caches and the parser's buffers taken, and the layout's kept solver
// scripts for rows it shows alike. Nothing of it stays on screen or reaches
// the host.

namespace plexora {

// Opens, lays out and closes the form in a window of the main screen's
// size, in the traits of the moment. Main thread.
void warmUpFormScreen();

}  // namespace plexora
