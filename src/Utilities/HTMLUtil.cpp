#include "Utilities/HTMLUtil.h"

namespace plexora {

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

// One pass: a tag opens at the first "<letter", and any ">" after it ends one.
bool HTMLUtil::checkForHTML(std::string_view string) {
    bool opened = false;
    for (std::size_t i = 0; i < string.size(); ++i) {
        if (opened) {
            if (string[i] == '>') return true;
        } else if (string[i] == '<' && i + 1 < string.size() && isLetter(string[i + 1])) {
            opened = true;
            ++i;
        }
    }
    return false;
}

}  // namespace plexora
