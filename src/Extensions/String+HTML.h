#pragma once
// Character references in text ("&amp;", "&#233;", "&#xE9;") turned into the
// characters they name, and text made safe to stand in HTML.

#include <string>
#include <string_view>

namespace plexora {

// Named references of HTML 4.01 and "&apos;", decimal and hexadecimal
// references of Unicode scalars (numbers read as strtoul reads them), and the
// Windows-1252 readings of "&#128;" to "&#159;". Anything else stays as
// written; an "&" with no ";" after it ends decoding.
std::string decodingHTMLEntities(std::string_view text);

// The text as HTML shows it, in an element or a quoted attribute value:
// "&", "<", ">", '"' and "'" become character references.
std::string escapingHTML(std::string_view text);

}  // namespace plexora
