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

// Told as each form screen is made (the warm-up's own too); a warm-up under
// way lets its form go at once. Main thread.
void noteFormScreenMade();

// The same form laid out in pieces on the main queue, the first now, each
// a few rows, the next posted behind whatever the queue holds by then, so a
// tap waits for one piece at most. It gives way, letting its form go, as
// soon as another form screen is made. Whether it began (not while one is
// under way). Main thread.
bool warmUpFormScreenInPieces();
// Whether that warm-up has pieces left. Main thread.
bool formScreenWarmUpUnderWay();

// What the start queues: warmUpFormScreenInPieces() unless a form screen
// was made before. A host that opens its first form right after the start
// waits for no other form's: that open does its own first-time work, once.
// Whether the warm-up began. Main thread.
bool warmUpFormScreenUnlessOpened();

}  // namespace plexora
