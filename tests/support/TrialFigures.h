#pragma once
// The generated trials' figures, per kind and road: values generated, read
// as meant, refused with a message, changed or dropped (and, where a road
// takes no text at all, not taken).

#include <map>
#include <string>

namespace trialfigures {

struct Tally {
    int generated = 0, meant = 0, refused = 0, changed = 0;
    int untaken = 0;  // typed where no keystroke is taken: the field and its cell as they were
};

// Prints a line per kind and road, then the total, each led by `trial`;
// answers the total.
Tally print(const std::string& trial, const std::map<std::string, Tally>& figures);

}  // namespace trialfigures
