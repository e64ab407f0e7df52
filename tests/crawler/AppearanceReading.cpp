// The appearance trial's reading of a drawn screen, built into the crawler
// too: the host tests' binary compiles the same file for its own trial.
#include "host/AppearanceTrial.cpp"
