#pragma once
// The parts of a person's name as plain texts.

#include <string>

namespace plexora {

struct NameElements {
    std::string prefix;
    std::string firstName;
    std::string lastName;
    std::string suffix;
    // The non-empty parts in the order prefix, first, last, suffix, joined with a blank.
    std::string stringValue() const;
    bool operator==(const NameElements&) const = default;
};

}  // namespace plexora
