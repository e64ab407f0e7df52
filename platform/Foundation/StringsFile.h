#pragma once
// Strings tables ("Localizable.strings"): lines of "key" = "value"; with
// /* */ and // comments, backslash escapes (\n \t \r \" \\ \' \0, \uXXXX and
// \UXXXX as UTF-16 units with surrogate pairs, octal \NNN) and bare words as
// keys or values. The text may be UTF-8 or UTF-16 with a byte-order mark. A
// table written as a property list dictionary is read as well.

#include "Base/Error.h"
#include "Base/Expected.h"
#include "Foundation/Data.h"

#include <string>
#include <unordered_map>

namespace Foundation {

class StringsFile {
public:
    using Table = std::unordered_map<std::string, std::string>;

    // An error names the line of the first fault.
    static Base::Expected<Table, Base::Error> parse(const Data& contents);
    static Base::Expected<Table, Base::Error> parse(std::string_view utf8Text);
    // A file larger than any table (16 MiB) is refused unread.
    static Base::Expected<Table, Base::Error> load(const std::string& path);
};

}  // namespace Foundation
