#pragma once
// The few required constraints the test suite lets the layout break, each
// with why: the suite fails on any other, and so does the crawler's touch.

#include <string>

// The reason the break the engine's message names is let pass, or null.
const char* intendedBreak(const std::string& message);
