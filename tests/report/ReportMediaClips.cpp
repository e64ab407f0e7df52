// The media tests' clip maker, built into this binary too: the file value
// view reads the lengths and frames of the clips it makes.
#include "formscreen/MediaClips.cpp"
