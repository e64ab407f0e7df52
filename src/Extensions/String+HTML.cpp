/*
 * Converts between text and HTML character references in both directions. Decoding walks the text
 * once, cuts out each stretch from "&" to ";" and hands it to decode(), which tries the table of
 * fixed spellings first and then reads a number. A reference that yields no character is copied
 * through unchanged, so decoding never fails. Escaping replaces five ASCII characters, and
 * decoding its output gives the original text back.
 */
#include "Extensions/String+HTML.h"

#include "Extensions/String+Utilities.h"

#include <cstdint>
#include <optional>
#include <unordered_map>

namespace plexora {

namespace {

// Keys are whole references, with "&" and ";", so decode() can look up a slice of the text without
// copying it. Case matters: "&dagger;" is U+2020 and "&Dagger;" is U+2021. The views point at
// string literals, which live as long as the program, and the map is built once, on first use. A
// key added here must keep both delimiters or it will never match.
const std::unordered_map<std::string_view, char32_t>& characterEntities() {
    static const std::unordered_map<std::string_view, char32_t> table{
        {"&AElig;", 0x00C6},
        {"&Aacute;", 0x00C1},
        {"&Acirc;", 0x00C2},
        {"&Agrave;", 0x00C0},
        {"&Alpha;", 0x0391},
        {"&Aring;", 0x00C5},
        {"&Atilde;", 0x00C3},
        {"&Auml;", 0x00C4},
        {"&Beta;", 0x0392},
        {"&Ccedil;", 0x00C7},
        {"&Chi;", 0x03A7},
        {"&Dagger;", 0x2021},
        {"&Delta;", 0x0394},
        {"&ETH;", 0x00D0},
        {"&Eacute;", 0x00C9},
        {"&Ecirc;", 0x00CA},
        {"&Egrave;", 0x00C8},
        {"&Epsilon;", 0x0395},
        {"&Eta;", 0x0397},
        {"&Euml;", 0x00CB},
        {"&Gamma;", 0x0393},
        {"&Iacute;", 0x00CD},
        {"&Icirc;", 0x00CE},
        {"&Igrave;", 0x00CC},
        {"&Iota;", 0x0399},
        {"&Iuml;", 0x00CF},
        {"&Kappa;", 0x039A},
        {"&Lambda;", 0x039B},
        {"&Mu;", 0x039C},
        {"&Ntilde;", 0x00D1},
        {"&Nu;", 0x039D},
        {"&OElig;", 0x0152},
        {"&Oacute;", 0x00D3},
        {"&Ocirc;", 0x00D4},
        {"&Ograve;", 0x00D2},
        {"&Omega;", 0x03A9},
        {"&Omicron;", 0x039F},
        {"&Oslash;", 0x00D8},
        {"&Otilde;", 0x00D5},
        {"&Ouml;", 0x00D6},
        {"&Phi;", 0x03A6},
        {"&Pi;", 0x03A0},
        {"&Prime;", 0x2033},
        {"&Psi;", 0x03A8},
        {"&Rho;", 0x03A1},
        {"&Scaron;", 0x0160},
        {"&Sigma;", 0x03A3},
        {"&THORN;", 0x00DE},
        {"&Tau;", 0x03A4},
        {"&Theta;", 0x0398},
        {"&Uacute;", 0x00DA},
        {"&Ucirc;", 0x00DB},
        {"&Ugrave;", 0x00D9},
        {"&Upsilon;", 0x03A5},
        {"&Uuml;", 0x00DC},
        {"&Xi;", 0x039E},
        {"&Yacute;", 0x00DD},
        {"&Yuml;", 0x0178},
        {"&Zeta;", 0x0396},
        {"&aacute;", 0x00E1},
        {"&acirc;", 0x00E2},
        {"&acute;", 0x00B4},
        {"&aelig;", 0x00E6},
        {"&agrave;", 0x00E0},
        {"&alefsym;", 0x2135},
        {"&alpha;", 0x03B1},
        {"&amp;", 0x0026},
        {"&and;", 0x2227},
        {"&ang;", 0x2220},
        {"&aring;", 0x00E5},
        {"&asymp;", 0x2248},
        {"&atilde;", 0x00E3},
        {"&auml;", 0x00E4},
        {"&bdquo;", 0x201E},
        {"&beta;", 0x03B2},
        {"&brvbar;", 0x00A6},
        {"&bull;", 0x2022},
        {"&cap;", 0x2229},
        {"&ccedil;", 0x00E7},
        {"&cedil;", 0x00B8},
        {"&cent;", 0x00A2},
        {"&chi;", 0x03C7},
        {"&circ;", 0x02C6},
        {"&clubs;", 0x2663},
        {"&cong;", 0x2245},
        {"&copy;", 0x00A9},
        {"&crarr;", 0x21B5},
        {"&cup;", 0x222A},
        {"&curren;", 0x00A4},
        {"&dArr;", 0x21D3},
        {"&dagger;", 0x2020},
        {"&darr;", 0x2193},
        {"&deg;", 0x00B0},
        {"&delta;", 0x03B4},
        {"&diams;", 0x2666},
        {"&divide;", 0x00F7},
        {"&eacute;", 0x00E9},
        {"&ecirc;", 0x00EA},
        {"&egrave;", 0x00E8},
        {"&empty;", 0x2205},
        {"&emsp;", 0x2003},
        {"&ensp;", 0x2002},
        {"&epsilon;", 0x03B5},
        {"&equiv;", 0x2261},
        {"&eta;", 0x03B7},
        {"&eth;", 0x00F0},
        {"&euml;", 0x00EB},
        {"&euro;", 0x20AC},
        {"&exist;", 0x2203},
        {"&fnof;", 0x0192},
        {"&forall;", 0x2200},
        {"&frac12;", 0x00BD},
        {"&frac14;", 0x00BC},
        {"&frac34;", 0x00BE},
        {"&frasl;", 0x2044},
        {"&gamma;", 0x03B3},
        {"&ge;", 0x2265},
        {"&gt;", 0x003E},
        {"&hArr;", 0x21D4},
        {"&harr;", 0x2194},
        {"&hearts;", 0x2665},
        {"&hellip;", 0x2026},
        {"&iacute;", 0x00ED},
        {"&icirc;", 0x00EE},
        {"&iexcl;", 0x00A1},
        {"&igrave;", 0x00EC},
        {"&image;", 0x2111},
        {"&infin;", 0x221E},
        {"&int;", 0x222B},
        {"&iota;", 0x03B9},
        {"&iquest;", 0x00BF},
        {"&isin;", 0x2208},
        {"&iuml;", 0x00EF},
        {"&kappa;", 0x03BA},
        {"&lArr;", 0x21D0},
        {"&lambda;", 0x03BB},
        {"&lang;", 0x2329},
        {"&laquo;", 0x00AB},
        {"&larr;", 0x2190},
        {"&lceil;", 0x2308},
        {"&ldquo;", 0x201C},
        {"&le;", 0x2264},
        {"&lfloor;", 0x230A},
        {"&lowast;", 0x2217},
        {"&loz;", 0x25CA},
        {"&lrm;", 0x200E},
        {"&lsaquo;", 0x2039},
        {"&lsquo;", 0x2018},
        {"&lt;", 0x003C},
        {"&macr;", 0x00AF},
        {"&mdash;", 0x2014},
        {"&micro;", 0x00B5},
        {"&middot;", 0x00B7},
        {"&minus;", 0x2212},
        {"&mu;", 0x03BC},
        {"&nabla;", 0x2207},
        {"&nbsp;", 0x00A0},
        {"&ndash;", 0x2013},
        {"&ne;", 0x2260},
        {"&ni;", 0x220B},
        {"&not;", 0x00AC},
        {"&notin;", 0x2209},
        {"&nsub;", 0x2284},
        {"&ntilde;", 0x00F1},
        {"&nu;", 0x03BD},
        {"&oacute;", 0x00F3},
        {"&ocirc;", 0x00F4},
        {"&oelig;", 0x0153},
        {"&ograve;", 0x00F2},
        {"&oline;", 0x203E},
        {"&omega;", 0x03C9},
        {"&omicron;", 0x03BF},
        {"&oplus;", 0x2295},
        {"&or;", 0x2228},
        {"&ordf;", 0x00AA},
        {"&ordm;", 0x00BA},
        {"&oslash;", 0x00F8},
        {"&otilde;", 0x00F5},
        {"&otimes;", 0x2297},
        {"&ouml;", 0x00F6},
        {"&para;", 0x00B6},
        {"&part;", 0x2202},
        {"&permil;", 0x2030},
        {"&perp;", 0x22A5},
        {"&phi;", 0x03C6},
        {"&pi;", 0x03C0},
        {"&piv;", 0x03D6},
        {"&plusmn;", 0x00B1},
        {"&pound;", 0x00A3},
        {"&prime;", 0x2032},
        {"&prod;", 0x220F},
        {"&prop;", 0x221D},
        {"&psi;", 0x03C8},
        {"&quot;", 0x0022},
        {"&rArr;", 0x21D2},
        {"&radic;", 0x221A},
        {"&rang;", 0x232A},
        {"&raquo;", 0x00BB},
        {"&rarr;", 0x2192},
        {"&rceil;", 0x2309},
        {"&rdquo;", 0x201D},
        {"&real;", 0x211C},
        {"&reg;", 0x00AE},
        {"&rfloor;", 0x230B},
        {"&rho;", 0x03C1},
        {"&rlm;", 0x200F},
        {"&rsaquo;", 0x203A},
        {"&rsquo;", 0x2019},
        {"&sbquo;", 0x201A},
        {"&scaron;", 0x0161},
        {"&sdot;", 0x22C5},
        {"&sect;", 0x00A7},
        {"&shy;", 0x00AD},
        {"&sigma;", 0x03C3},
        {"&sigmaf;", 0x03C2},
        {"&sim;", 0x223C},
        {"&spades;", 0x2660},
        {"&sub;", 0x2282},
        {"&sube;", 0x2286},
        {"&sum;", 0x2211},
        {"&sup;", 0x2283},
        {"&sup1;", 0x00B9},
        {"&sup2;", 0x00B2},
        {"&sup3;", 0x00B3},
        {"&supe;", 0x2287},
        {"&szlig;", 0x00DF},
        {"&tau;", 0x03C4},
        {"&there4;", 0x2234},
        {"&theta;", 0x03B8},
        {"&thetasym;", 0x03D1},
        {"&thinsp;", 0x2009},
        {"&thorn;", 0x00FE},
        {"&tilde;", 0x02DC},
        {"&times;", 0x00D7},
        {"&trade;", 0x2122},
        {"&uArr;", 0x21D1},
        {"&uacute;", 0x00FA},
        {"&uarr;", 0x2191},
        {"&ucirc;", 0x00FB},
        {"&ugrave;", 0x00F9},
        {"&uml;", 0x00A8},
        {"&upsih;", 0x03D2},
        {"&upsilon;", 0x03C5},
        {"&uuml;", 0x00FC},
        {"&weierp;", 0x2118},
        {"&xi;", 0x03BE},
        {"&yacute;", 0x00FD},
        {"&yen;", 0x00A5},
        {"&yuml;", 0x00FF},
        {"&zeta;", 0x03B6},
        {"&zwj;", 0x200D},
        {"&zwnj;", 0x200C},
        {"&apos;", 0x0027},
        {"&#128;", 0x20AC},
        {"&#130;", 0x201A},
        {"&#131;", 0x0192},
        {"&#132;", 0x201E},
        {"&#133;", 0x2026},
        {"&#134;", 0x2020},
        {"&#135;", 0x2021},
        {"&#136;", 0x02C6},
        {"&#137;", 0x2030},
        {"&#138;", 0x0160},
        {"&#139;", 0x2039},
        {"&#140;", 0x0152},
        {"&#142;", 0x017D},
        {"&#145;", 0x2018},
        {"&#146;", 0x2019},
        {"&#147;", 0x201C},
        {"&#148;", 0x201D},
        {"&#149;", 0x2022},
        {"&#150;", 0x2013},
        {"&#151;", 0x2014},
        {"&#152;", 0x02DC},
        {"&#153;", 0x2122},
        {"&#154;", 0x0161},
        {"&#155;", 0x203A},
        {"&#156;", 0x0153},
        {"&#158;", 0x017E},
        {"&#159;", 0x0178}    };
    return table;
}

// Letters count on from 10, so 'f' is 15 in base 16 but gives -1 in base 10. The 99 stands for a
// character that is neither digit nor letter and is above both bases used here, so the final
// comparison turns it into -1 as well.
int digitValue(char c, int base) {
    int value = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'z' ? c - 'a' + 10
                : c >= 'A' && c <= 'Z' ? c - 'A' + 10
                                       : 99;
    return value < base ? value : -1;
}

// strtoul's reading: white space, a sign, for base 16 an optional "0x", then
// digits up to the first that is not of the base; no digits read as 0. None
// for a value that is negative or does not fit in 32 bits.
std::optional<std::uint32_t> readUnsigned(std::string_view text, int base) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    // The index moves past either sign, but only a minus sets the flag.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The prefix is skipped only when a hexadecimal digit follows it. "0x41" goes on from "41" and
    // gives 65, while "0xg" keeps its "0" as the number and stops at the "x".
    if (base == 16 && i + 2 < text.size() && text[i] == '0' &&
        (text[i + 1] == 'x' || text[i + 1] == 'X') && digitValue(text[i + 2], 16) >= 0) {
        i += 2;
    }
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        int digit = digitValue(text[i], base);
        if (digit < 0) break;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // Checking after every digit keeps the 64-bit sum from wrapping however long the input is:
        // the value entering a step fits in 32 bits, so base 16 can raise it to less than 2^36.
        // "4294967295" is accepted, and "4294967296" is refused at its last digit.
        if (value > 0xFFFFFFFFull) return std::nullopt;
    }
    // "-0" still reads as 0; "-5" has no unsigned reading here.
    if (negative && value != 0) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// Expects a slice that starts with "&" and ends with ";", so it is never empty and dropping the
// last character is valid. The table comes first because "&#128;" must give U+20AC and not the
// control character U+0080. That match is on the exact spelling: "&#x80;" is read as a number and
// does give U+0080. For "&#xE9;" the digits "E9" make 14 * 16 + 9 = 233, which is U+00E9.
std::optional<char32_t> decode(std::string_view reference) {
    const auto& table = characterEntities();
    if (auto it = table.find(reference); it != table.end()) return it->second;
    std::optional<std::uint32_t> value;
    std::string_view body = reference.substr(0, reference.size() - 1);  // without ";"
    if (body.starts_with("&#x") || body.starts_with("&#X")) {
        value = readUnsigned(body.substr(3), 16);
    } else if (body.starts_with("&#")) {
        value = readUnsigned(body.substr(2), 10);
    } else {
        return std::nullopt;
    }
    // Values past the last code point and UTF-16 surrogates are not Unicode scalars and have no
    // valid UTF-8 form. "&#55357;" is 0xD83D, a surrogate, so it stays in the text as written.
    // stringFromScalar() makes no such check and relies on this one.
    if (!value || *value > 0x10FFFF || (*value >= 0xD800 && *value <= 0xDFFF)) return std::nullopt;
    return static_cast<char32_t>(*value);
}

}  // namespace

// Everything before position has already been written to the result. Decoded output is not scanned
// again, so "&amp;lt;" becomes "&lt;" and not "<"; a second call would decode one level more.
std::string decodingHTMLEntities(std::string_view text) {
    std::string result;
    // A reference is always longer than the UTF-8 bytes it turns into, so the result fits in the
    // size of the input.
    result.reserve(text.size());
    std::size_t position = 0;
    while (true) {
        std::size_t amp = text.find('&', position);
        if (amp == std::string_view::npos) break;
        result.append(text.substr(position, amp - position));
        // Moving to the "&" before looking for ";" matters when there is none: the loop ends and
        // the final append copies the rest from the "&" on. In "a &amp; b &lt" that tail is "&lt".
        position = amp;
        std::size_t semicolon = text.find(';', amp + 1);
        if (semicolon == std::string_view::npos) break;
        // Another "&" before the ";" means the first one stands alone. In "R&D &gt; x" the "&"
        // after "R" is written out by itself, the scan goes on from "D", and "&gt;" is still
        // decoded.
        std::size_t nextAmp = text.find('&', amp + 1);
        if (nextAmp != std::string_view::npos && nextAmp < semicolon) {
            result += '&';
            position = amp + 1;
            continue;
        }
        std::string_view reference = text.substr(amp, semicolon - amp + 1);
        if (auto scalar = decode(reference)) {
            result += stringFromScalar(*scalar);
        } else {
            result.append(reference);
        }
        position = semicolon + 1;
    }
    result.append(text.substr(position));
    return result;
}

// Works byte by byte, which suits UTF-8 because the bytes of a multi-byte character are all 0x80
// or above and cannot equal these five. Apply it once only: text that is already escaped has its
// "&" escaped again, so "&lt;" becomes "&amp;lt;".
std::string escapingHTML(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            // The numeric form is used because "&apos;" is not among the HTML 4.01 names. decode()
            // finds no table entry for it and reads it as the number 39.
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace plexora
