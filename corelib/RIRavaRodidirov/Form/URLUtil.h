#pragma once
// How a URL field's value is stored as one text: an anchor element
// <a href="URL" title="TITLE">LINK NAME</a> with its texts escaped, so that
// reading the text back gives exactly the elements it was written from.

#include <optional>
#include <string>
#include <string_view>

namespace RIRavaRodidirov {

struct URLUtil {
    struct URLElements {
        std::string url;
        std::string title;
        std::string linkName;
        bool operator==(const URLElements&) const = default;
    };

    // The elements of a stored text, or none when the text is not in the
    // stored form (a plain address, for example).
    static std::optional<URLElements> url(std::string_view stored);
    static std::string url(const URLElements& elements);
    // The text as HTML character data or a quoted attribute value.
    static std::string escaped(std::string_view text);
};

}  // namespace RIRavaRodidirov
