#include "RIRavaRodidirov/Form/FormDocument.h"

#include "Dispatch/IdleWork.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <simdjson.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/FormDocumentKernels.h"
#include "RIRavaRodidirov/Form/LinkNameMap.h"
#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/JSONReading.h"

// Built for one of simdjson's kernels, from here on (see FormDocumentKernelRegion.h).
#if defined(PLX_FORM_KERNEL)
#include "RIRavaRodidirov/Form/FormDocumentKernelRegion.h"
#else
#define PLX_FORM_ONDEMAND simdjson::ondemand
#endif

namespace RIRavaRodidirov {
namespace {

// The document is read forward, once, straight into the fields. A field's
// kind may come after the members it is made from, so each object's members
// are taken as they come: texts stay where the parser unescaped them, and
// nested lists are read at once into what they become. Only then is the
// field made, asking for its members in the same order as ever, so that the
// first fault a field has is still the one reported.
namespace od = PLX_FORM_ONDEMAND;

struct ReadError {
    std::string message;
};
// The bytes are not a JSON document, or nest deeper than a parser takes:
// refused whole, whatever the fields before the fault held.
struct NotJson {};

// The keys the document is asked for. Each has a slot in an object's table,
// worked out while compiling wherever a key is asked by its literal.
constexpr std::string_view kDocumentKeys[] = {
    "allowAddRow",
    "allowDeleteRow",
    "allowNewEntries",
    "allowOther",
    "allowPhotoLibrary",
    "allowedDays",
    "allowedHours",
    "annotate",
    "appLinkName",
    "appOwnerName",
    "application",
    "baseType",
    "buttons",
    "captureLocation",
    "captureOnLoad",
    "captureTimer",
    "choices",
    "column",
    "currencyDisplayText",
    "currencySymbol",
    "custom",
    "customSort",
    "dateFormat",
    "decimalLength",
    "dependentFields",
    "description",
    "disabled",
    "displayField",
    "displayFields",
    "displayName",
    "displayText",
    "draftsEnabled",
    "editorFontFamilies",
    "editorFontSizes",
    "editorTools",
    "end",
    "entryId",
    "fields",
    "fileName",
    "filterFields",
    "form",
    "formCompId",
    "formDisplayName",
    "formula",
    "frontCamera",
    "hasAction",
    "hidden",
    "id",
    "imageDimension",
    "innerField",
    "inputType",
    "is24HourFormat",
    "itemsPerRow",
    "key",
    "kind",
    "latitude",
    "library",
    "linkName",
    "linkNameRequired",
    "locationEnabled",
    "longitude",
    "lookup",
    "manualInputDisabled",
    "markers",
    "maxCharacters",
    "maxDurationSeconds",
    "maximumRows",
    "minuteInterval",
    "models",
    "module",
    "name",
    "number",
    "numberFormat",
    "onAddRow",
    "onDeleteRow",
    "onUserInput",
    "pii",
    "preview",
    "previewDuration",
    "previewTime",
    "previewTimer",
    "readOnly",
    "region",
    "required",
    "rows",
    "saturated",
    "saturation",
    "scanOnLoad",
    "scanner",
    "selected",
    "sets",
    "showHeader",
    "showMap",
    "sourcePath",
    "start",
    "subFields",
    "submitOnCapture",
    "successMessage",
    "text",
    "thumbnail",
    "timeFormat",
    "timeZone",
    "title",
    "titleRequired",
    "type",
    "url",
    "urlLinkName",
    "value",
    "values",
    "viewType",
};
constexpr std::size_t kKeyCount = std::size(kDocumentKeys);
constexpr std::size_t kNoSlot = kKeyCount;
static_assert(kKeyCount < 255);

constexpr std::size_t keySlot(std::string_view key) {
    for (std::size_t i = 0; i < kKeyCount; ++i)
        if (kDocumentKeys[i] == key) return i;
    return kNoSlot;
}

// A key as asked, by its slot alone: one word, passed in a register. A key
// missing from the list above does not compile.
struct Key {
    consteval Key(const char* name) : slot(keySlot(name)) {
        if (slot == kNoSlot) throw "a key missing from kDocumentKeys";
    }
    std::string_view text() const { return kDocumentKeys[slot]; }
    std::size_t slot;
};

// The slot of a key met in the document: an open-addressed table of the
// known keys by a hash of their first eight bytes and their length. Each
// known key is kept as whole words, zero past its end, so a key read in
// place is matched by a few word compares.
constexpr std::size_t kKeyWords = 3;
constexpr std::size_t kLongestKey = 8 * kKeyWords;
static_assert(std::ranges::all_of(kDocumentKeys,
                                  [](std::string_view key) { return key.size() <= kLongestKey; }));
// Eight bytes from `first` on as a load from memory reads them, zero past the text.
constexpr std::uint64_t wordOf(std::string_view text, std::size_t first) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < 8 && first + i < text.size(); ++i)
        word |= std::uint64_t(static_cast<unsigned char>(text[first + i]))
                << (std::endian::native == std::endian::little ? 8 * i : 56 - 8 * i);
    return word;
}
// The bytes of a word that a text of `left` bytes from the word's start
// keeps (left at most 8), by a look-up: keys and texts are of every length,
// and a branch on it would be guessed wrong as often as right.
constexpr auto kKeptBytes = [] {
    std::array<std::uint64_t, 9> kept{};
    for (std::size_t left = 0; left < 8; ++left) {
        const std::uint64_t low = (std::uint64_t(1) << (8 * left)) - 1;
        kept[left] = std::endian::native == std::endian::little ? low : ~(~std::uint64_t(0) >> (8 * left));
    }
    kept[8] = ~std::uint64_t(0);
    return kept;
}();
constexpr std::uint64_t keptBytes(std::size_t left) {
    return kKeptBytes[std::min<std::size_t>(left, 8)];
}
// The known keys hash without a collision: a key met is one probe and three
// word compares, with no branch on how many keys share its place.
constexpr std::size_t kKeyTableBits = 11;
constexpr std::size_t kKeyTableSize = std::size_t(1) << kKeyTableBits;
constexpr std::size_t keyHash(std::uint64_t first, std::uint64_t second, std::size_t size,
                              std::uint64_t multiplier) {
    return std::size_t(((first ^ std::rotl(second, 29) ^ size) * multiplier) >> (64 - kKeyTableBits));
}
struct KnownKey {
    std::array<std::uint64_t, kKeyWords> words{};
    std::size_t size = 0;
};
// The known keys, and past them one no key matches (no key is that long),
// where every empty place of the table leads.
constexpr auto kKnownKeys = [] {
    std::array<KnownKey, kKeyCount + 1> keys{};
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        keys[i].size = kDocumentKeys[i].size();
        for (std::size_t w = 0; w < kKeyWords; ++w) keys[i].words[w] = wordOf(kDocumentKeys[i], 8 * w);
    }
    keys[kNoSlot].size = ~std::size_t(0);
    return keys;
}();
struct KeyTable {
    std::uint64_t multiplier = 0;
    std::array<std::uint8_t, kKeyTableSize> slots{};
};
// The first odd multiplier of a fixed sequence that places every known key apart.
constexpr KeyTable kKeyTable = [] {
    KeyTable table;
    std::uint64_t seed = 0x9e3779b97f4a7c15;
    for (int attempt = 0; attempt < 10000; ++attempt) {
        seed = seed * 6364136223846793005 + 1442695040888963407;
        table.multiplier = seed | 1;
        table.slots.fill(std::uint8_t(kNoSlot));
        bool apart = true;
        for (std::size_t i = 0; i < kKeyCount && apart; ++i) {
            const std::size_t at =
                keyHash(kKnownKeys[i].words[0], kKnownKeys[i].words[1], kKnownKeys[i].size, table.multiplier);
            apart = table.slots[at] == kNoSlot;
            table.slots[at] = static_cast<std::uint8_t>(i);
        }
        if (apart) return table;
    }
    throw "no multiplier places the known keys apart";
}();
// A key of `size` bytes (at most kLongestKey) at `text` as whole words,
// zero past its end, where three whole words may be read from its start
// (the parser's padding follows the document).
using KeyWords = std::array<std::uint64_t, kKeyWords>;
// The bytes of each word a text of each length keeps.
constexpr auto kWordsKept = [] {
    std::array<KeyWords, kLongestKey + 1> kept{};
    for (std::size_t size = 0; size <= kLongestKey; ++size)
        for (std::size_t w = 0; w < kKeyWords; ++w)
            kept[size][w] = keptBytes(size > 8 * w ? size - 8 * w : 0);
    return kept;
}();
inline KeyWords wordsIn(const char* text, std::size_t size) {
    KeyWords words;
    for (std::size_t w = 0; w < kKeyWords; ++w) {
        std::memcpy(&words[w], text + 8 * w, 8);
        words[w] &= kWordsKept[size][w];
    }
    return words;
}
// Whether a word holds a backslash; zero bytes are none.
inline std::uint64_t backslashesIn(std::uint64_t word) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highs = 0x8080808080808080;
    word ^= ones * '\\';
    return (word - ones) & ~word & highs;
}
inline bool anyBackslash(const KeyWords& words) {
    return (backslashesIn(words[0]) | backslashesIn(words[1]) | backslashesIn(words[2])) != 0;
}
inline bool isKnownKey(std::size_t slot, const KeyWords& words, std::size_t size) {
    const KnownKey& known = kKnownKeys[slot];
    const std::uint64_t differ =
        (known.words[0] ^ words[0]) | (known.words[1] ^ words[1]) | (known.words[2] ^ words[2]);
    return known.size == size && differ == 0;
}
// The slot of a key of at most kLongestKey bytes; kNoSlot for an unknown one.
inline std::size_t slotOfWords(const KeyWords& words, std::size_t size) {
    const std::size_t slot = kKeyTable.slots[keyHash(words[0], words[1], size, kKeyTable.multiplier)];
    return isKnownKey(slot, words, size) ? slot : kNoSlot;
}
// The slot of a key of `size` bytes at `text`, three whole words readable from its start.
inline std::size_t slotIn(const char* text, std::size_t size) {
    if (size > kLongestKey) return kNoSlot;
    return slotOfWords(wordsIn(text, size), size);
}
// The slot of a key held anywhere.
std::size_t memberSlot(std::string_view key) {
    if (key.size() > kLongestKey) return kNoSlot;
    char copy[kLongestKey] = {};
    std::memcpy(copy, key.data(), key.size());
    return slotIn(copy, key.size());
}
// Keys, choice keys and names are a few letters long: compared in place, a
// word at a time, not by a call to memcmp.
inline bool sameKey(std::string_view known, std::string_view key) {
    std::size_t n = key.size();
    if (known.size() != n) return false;
    const char* a = known.data();
    const char* b = key.data();
    for (; n >= 8; a += 8, b += 8, n -= 8) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y) return false;
    }
    if (n >= 4) {
        std::uint32_t x[2];
        std::uint32_t y[2];
        std::memcpy(&x[0], a, 4);
        std::memcpy(&y[0], b, 4);
        std::memcpy(&x[1], a + n - 4, 4);
        std::memcpy(&y[1], b + n - 4, 4);
        return x[0] == y[0] && x[1] == y[1];
    }
    for (; n > 0; ++a, ++b, --n)
        if (*a != *b) return false;
    return true;
}

consteval std::size_t slot(const char* name) {
    return Key(name).slot;
}

template <typename T>
T ok(simdjson::simdjson_result<T>&& result) {
    T value;
    if (std::move(result).get(value) != simdjson::SUCCESS) throw NotJson{};
    return value;
}

// The member or element an iteration stands on, in place: moved out, its
// parts were written and read back in pieces of other sizes.
template <typename T>
T& held(simdjson::simdjson_result<T>& result) {
    if (result.error() != simdjson::SUCCESS) throw NotJson{};
    return result.value_unsafe();
}

// The first quote or backslash from a text's first byte on, eight bytes at
// a time: every text ends in a quote, and the parser's padding past the
// document's end lets the last word be read whole.
inline const char* quoteOrEscape(const char* at) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highs = 0x8080808080808080;
    for (;; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        const std::uint64_t quote = word ^ (ones * '"');
        const std::uint64_t escape = word ^ (ones * '\\');
        // A zero byte of either marks a find; the lowest is exact.
        const std::uint64_t found = (((quote - ones) & ~quote) | ((escape - ones) & ~escape)) & highs;
        if (found) return at + (std::countr_zero(found) >> 3);
    }
}

// A block of 64 bytes may start at any byte of a parsed document.
static_assert(simdjson::SIMDJSON_PADDING >= 64);

// Sixty-four bytes of a document: which of them open or close a list or an
// object, and (when asked) which are commas, outside texts. What a text or
// an escape left open at the end carries over to the next block.
struct Block {
    std::uint64_t open = 0;
    std::uint64_t close = 0;
    std::uint64_t comma = 0;
};
struct BlockState {
    bool inText = false;
    bool escaped = false;  // the byte before the block was a backslash escaping the next
};

// The bits set, without a call: a count instruction is not in every x86-64.
inline int bitCount(std::uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555;
    x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0f;
    return int((x * 0x0101010101010101) >> 56);
}

// A byte at a time: for blocks holding a backslash, and where no vector
// compare is at hand.
Block blockByBytes(const char* bytes, BlockState& state) {
    Block block;
    for (int i = 0; i < 64; ++i) {
        const char c = bytes[i];
        const std::uint64_t bit = std::uint64_t(1) << i;
        if (state.inText) {
            if (state.escaped)
                state.escaped = false;
            else if (c == '\\')
                state.escaped = true;
            else if (c == '"')
                state.inText = false;
        } else if (c == '"') {
            state.inText = true;
        } else if (c == '[' || c == '{') {
            block.open |= bit;
        } else if (c == ']' || c == '}') {
            block.close |= bit;
        } else if (c == ',') {
            block.comma |= bit;
        }
    }
    return block;
}

#if defined(__SSE2__)
// The bytes of the block equal to `c`, one bit each.
inline std::uint64_t bytesEqual(const __m128i (&chunks)[4], char c) {
    const __m128i wanted = _mm_set1_epi8(c);
    std::uint64_t mask = 0;
    for (int i = 0; i < 4; ++i)
        mask |= std::uint64_t(std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(chunks[i], wanted))) & 0xffff)
                << (16 * i);
    return mask;
}
inline bool anyEqual(const __m128i (&chunks)[4], char c) {
    const __m128i wanted = _mm_set1_epi8(c);
    __m128i any = _mm_cmpeq_epi8(chunks[0], wanted);
    for (int i = 1; i < 4; ++i) any = _mm_or_si128(any, _mm_cmpeq_epi8(chunks[i], wanted));
    return _mm_movemask_epi8(any) != 0;
}
#endif

// The blocks as any x86-64 (or another processor) finds them. Each way of
// finding them offers of(bytes, state, commas), the block's 64 bytes all
// readable, and count(bits).
struct NarrowBlocks {
    [[gnu::always_inline]] static Block of(const char* bytes, BlockState& state, bool commas) {
#if defined(__SSE2__)
    __m128i chunks[4];
    for (int i = 0; i < 4; ++i) chunks[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
    if (state.escaped || anyEqual(chunks, '\\')) return blockByBytes(bytes, state);
    // Each byte from an opening quote to its closing one, the opening one
    // included: the running parity of the quotes before it.
    std::uint64_t inText = bytesEqual(chunks, '"');
    for (int shift = 1; shift < 64; shift *= 2) inText ^= inText << shift;
    inText ^= -std::uint64_t(state.inText);  // no branch: a text runs across a block's end at random
    state.inText = (inText >> 63) != 0;
    __m128i folded[4];  // '[' and '{', ']' and '}' alike
    for (int i = 0; i < 4; ++i) folded[i] = _mm_or_si128(chunks[i], _mm_set1_epi8(0x20));
    return {bytesEqual(folded, '{') & ~inText, bytesEqual(folded, '}') & ~inText,
            commas ? bytesEqual(chunks, ',') & ~inText : 0};
#else
    (void)commas;
    return blockByBytes(bytes, state);
#endif
    }
    static int count(std::uint64_t x) {
        return bitCount(x);
    }
};

#if defined(__x86_64__) && defined(__GNUC__)
#define PLX_WIDE_BLOCKS 1
#if defined(PLX_FORM_KERNEL)
// Within a kernel's build a function's own target replaces the region's (as
// Clang has it): it keeps the region's, and what is always inlined into it.
#define PLX_WIDE_TARGET [[gnu::target("avx2,pclmul,popcnt," PLX_FORM_KERNEL_FEATURES)]]
#else
#define PLX_WIDE_TARGET [[gnu::target("avx2,pclmul,popcnt")]]
#endif
// The same, 32 bytes a compare, the quotes' running parity by a carry-less
// product and the counts by one instruction, on the processors that have
// them (asked once, when first scanning).
PLX_WIDE_TARGET inline std::uint64_t wideEqual(__m256i low, __m256i high, char c) {
    const __m256i wanted = _mm256_set1_epi8(c);
    return std::uint64_t(std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, wanted)))) |
           (std::uint64_t(std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, wanted)))) << 32);
}
struct WideBlocks {
    PLX_WIDE_TARGET static Block of(const char* bytes, BlockState& state, bool commas) {
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32));
        if (state.escaped || wideEqual(low, high, '\\')) return blockByBytes(bytes, state);
        std::uint64_t inText = std::uint64_t(_mm_cvtsi128_si64(_mm_clmulepi64_si128(
            _mm_set_epi64x(0, std::int64_t(wideEqual(low, high, '"'))), _mm_set1_epi8(-1), 0)));
        inText ^= -std::uint64_t(state.inText);  // no branch: a text runs across a block's end at random
        state.inText = (inText >> 63) != 0;
        const __m256i fold = _mm256_set1_epi8(0x20);
        const __m256i foldedLow = _mm256_or_si256(low, fold);
        const __m256i foldedHigh = _mm256_or_si256(high, fold);
        return {wideEqual(foldedLow, foldedHigh, '{') & ~inText,
                wideEqual(foldedLow, foldedHigh, '}') & ~inText,
                commas ? wideEqual(low, high, ',') & ~inText : 0};
    }
    PLX_WIDE_TARGET static int count(std::uint64_t x) { return int(_mm_popcnt_u64(x)); }
};
inline bool wideBlocksRun() {
    static const bool wide = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("pclmul") &&
                             __builtin_cpu_supports("popcnt");
    return wide;
}
#endif

// The length of the list written at the start of `rest`, brackets matched
// outside texts; 0 when it is no list or does not close inside `rest`. The
// parser's padding past the document lets a block run past its end.
template <typename Blocks>
[[gnu::always_inline]] inline std::size_t listLengthBy(std::string_view rest) {
    if (!rest.starts_with('[')) return 0;
    int depth = 0;
    BlockState state;
    for (std::size_t base = 0; base < rest.size(); base += 64) {
        Block block = Blocks::of(rest.data() + base, state, false);
        if (rest.size() - base < 64) {
            const std::uint64_t inside = (std::uint64_t(1) << (rest.size() - base)) - 1;
            block.open &= inside;
            block.close &= inside;
        }
        const int closes = Blocks::count(block.close);
        if (depth > closes) {
            depth += Blocks::count(block.open) - closes;
            continue;
        }
        for (std::uint64_t bits = block.open | block.close; bits; bits &= bits - 1) {
            if (block.open & bits & -bits)
                ++depth;
            else if (--depth == 0)
                return base + std::size_t(std::countr_zero(bits)) + 1;
        }
    }
    return 0;
}
#if defined(PLX_WIDE_BLOCKS)
PLX_WIDE_TARGET std::size_t wideListLength(std::string_view rest) {
    return listLengthBy<WideBlocks>(rest);
}
#endif
std::size_t writtenListLength(std::string_view rest) {
#if defined(PLX_WIDE_BLOCKS)
    if (wideBlocksRun()) return wideListLength(rest);
#endif
    return listLengthBy<NarrowBlocks>(rest);
}

// Lists whose reading depends on their bytes alone, kept by those bytes: a
// list written byte for byte as one read before, at no greater depth, reads
// as that one did, so it is taken as read and its bytes are stepped over.
// Forms repeat their choice lists and sub-fields field after field; lists
// that begin alike and differ late are as common, so a list is looked up by
// all its bytes, once. A form whose lists do not repeat (each field's own
// choices, names and addresses with values) would pay for measuring,
// hashing and keeping every list for nothing: after a run of lists met
// once, only one list in a few is looked up and kept, until one is met
// again. Taken or read again, a list reads the same.
// A hash of a list's bytes, a word at a time inline, the last word read
// overlapping the one before: a call to the library's hash of every list
// looked up cost as much as the look-up.
inline std::size_t bytesHash(std::string_view bytes) {
    constexpr std::uint64_t kMix = 0x9e3779b97f4a7c15;
    const char* at = bytes.data();
    const std::size_t size = bytes.size();
    std::uint64_t hash = size * kMix;
    if (size < 8) {
        for (std::size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<unsigned char>(at[i])) * kMix;
        return std::size_t(hash ^ (hash >> 32));
    }
    std::size_t i = 0;
    for (; i + 8 < size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, at + i, 8);
        hash = std::rotl(hash ^ word, 23) * kMix;
    }
    std::uint64_t last;
    std::memcpy(&last, at + size - 8, 8);
    hash = (hash ^ last) * kMix;
    return std::size_t(hash ^ (hash >> 29));
}

template <typename T>
class ReadBefore {
public:
    struct Kept {
        int depth;
        T value;
        // How far the parser went through the list the first time: bytes
        // alike are the same tokens, so it goes as far again.
        std::ptrdiff_t tokens = 0;
        int depthChange = 0;
    };
    // A list's bytes with their hash, made once for the look-up and the keeping.
    struct Key {
        std::string_view bytes;
        std::size_t hash;
        bool operator==(const Key& other) const { return bytes == other.bytes; }
    };
    static Key keyOf(std::string_view bytes) { return {bytes, bytesHash(bytes)}; }
    using Entry = std::pair<const Key, Kept>;

    // The list read before that `rest` starts with, when it is one of the
    // few met last: bytes alike to a whole list's are that list, so a compare
    // is all it takes, where a look-up first measures the list and hashes it.
    // A form whose fields take turns through a dozen lists finds each among
    // the last sixteen; once lists stop repeating, only the last few are
    // compared, until one is met again.
    const Entry* recent(std::string_view rest, int depth) {
        const std::size_t compared = m_unmet < kUnmetRun ? m_recent.size() : kRecentWhileUnmet;
        for (std::size_t i = 0; i < compared && m_recent[i]; ++i) {
            const Entry* entry = m_recent[i];
            const std::string_view bytes = entry->first.bytes;
            const Kept& kept = entry->second;
            // Lists that begin alike and differ late are common: their ends first.
            const std::size_t tail = std::min<std::size_t>(bytes.size(), 16);
            if (kept.depth < depth || rest.size() < bytes.size() ||
                !sameEnd(rest.data(), bytes.data(), bytes.size()) ||
                std::memcmp(rest.data(), bytes.data(), bytes.size() - tail) != 0)
                continue;
            std::rotate(m_recent.begin(), m_recent.begin() + std::ptrdiff_t(i),
                        m_recent.begin() + std::ptrdiff_t(i) + 1);
            m_unmet = 0;
            return entry;
        }
        return nullptr;
    }
    // Whether two texts of `size` bytes end in the same sixteen (or all end
    // alike, when shorter), told inline: most lists met differ from the
    // recent ones there, and a call to compare them would cost more.
    static bool sameEnd(const char* a, const char* b, std::size_t size) {
        if (size < 16) return std::memcmp(a, b, size) == 0;
        std::uint64_t x[2];
        std::uint64_t y[2];
        std::memcpy(x, a + size - 16, 16);
        std::memcpy(y, b + size - 16, 16);
        return ((x[0] ^ y[0]) | (x[1] ^ y[1])) == 0;
    }
    // Whether the list not among the recent ones is worth looking up and keeping.
    bool worthLookingUp() {
        if (m_unmet < kUnmetRun) return true;
        return ++m_skipped % kSampled == 0;
    }
    // The list read before written as `key`; null when there is none.
    const Entry* find(const Key& key, int depth) {
        auto found = m_lists.find(key);
        if (found == m_lists.end() || found->second.depth < depth) {
            ++m_unmet;
            return nullptr;
        }
        m_unmet = 0;
        met(&*found);
        return &*found;
    }
    void keep(const Key& key, Kept read) {
        auto [kept, added] = m_lists.try_emplace(key, std::move(read));
        if (!added) kept->second.depth = std::max(kept->second.depth, read.depth);
        met(&*kept);
    }

private:
    // Lists met once in a row before only one in kSampled is looked up.
    static constexpr int kUnmetRun = 32;
    static constexpr int kSampled = 64;
    static constexpr std::size_t kRecentWhileUnmet = 4;
    struct KeyHash {
        std::size_t operator()(const Key& key) const { return key.hash; }
    };
    void met(const Entry* entry) {
        std::copy_backward(m_recent.begin(), m_recent.end() - 1, m_recent.end());
        m_recent[0] = entry;
    }
    std::unordered_map<Key, Kept, KeyHash> m_lists;
    std::array<const Entry*, 16> m_recent{};  // the lists met last, the last first
    int m_unmet = 0;                         // lists looked up and not found since one was
    int m_skipped = 0;
};

// The fields of a document's own list, made in blocks of a few kilobytes
// rather than one allocation each: a form's fields are made together and
// let go together. Each field's pointer shares in the blocks, so the
// fields' destructors run and the blocks go once the last of them is let
// go. Fields inside fields are made apart: held by a field in a block, they
// would hold their own block.
class FieldBlocks {
public:
    // Blocks of a size that leaves little unused after a document of `bytes`
    // (its fields take some twice its bytes), and few of them for a long
    // one: each is an allocation, made and let go with the form.
    explicit FieldBlocks(std::size_t bytes)
        : m_blockBytes(std::clamp<std::size_t>(bytes / 32, 2 * 1024, 64 * 1024)) {}
    FieldBlocks(const FieldBlocks&) = delete;
    FieldBlocks& operator=(const FieldBlocks&) = delete;
    ~FieldBlocks() {
        for (Block* block = m_last; block;) {
            for (std::size_t at = 0; at < block->used;) {
                std::byte* place = block->bytes() + at;
                Entry entry;
                std::memcpy(&entry, place, sizeof entry);
                reinterpret_cast<FieldProtocol*>(place + sizeof(Entry) + entry.base)->~FieldProtocol();
                at += entry.size;
            }
            Block* before = block->before;
            ::operator delete(block);
            block = before;
        }
    }

    // A field of the kind, made in place; the blocks must outlive it.
    template <typename T>
    T* make() {
        static_assert(alignof(T) <= kAlign);
        constexpr std::size_t size = (sizeof(Entry) + sizeof(T) + kAlign - 1) / kAlign * kAlign;
        static_assert(size <= UINT32_MAX);
        if (!m_last || m_last->capacity - m_last->used < size) grow(size);
        std::byte* place = m_last->bytes() + m_last->used;
        T* field = new (place + sizeof(Entry)) T();
        const auto base = std::uint32_t(reinterpret_cast<std::byte*>(static_cast<FieldProtocol*>(field)) -
                                        (place + sizeof(Entry)));
        const Entry entry{std::uint32_t(size), base};
        std::memcpy(place, &entry, sizeof entry);
        m_last->used += size;
        return field;
    }

private:
    // Fields hold words and pointers: eight bytes apart.
    static constexpr std::size_t kAlign = alignof(void*);
    // Before each field: its entry's size and where its FieldProtocol stands in it.
    struct Entry {
        std::uint32_t size;
        std::uint32_t base;
    };
    static_assert(sizeof(Entry) == kAlign);
    struct Block {
        Block* before;
        std::size_t used;
        std::size_t capacity;
        std::byte* bytes() { return reinterpret_cast<std::byte*>(this + 1); }
    };
    static_assert(sizeof(Block) % kAlign == 0);
    void grow(std::size_t size) {
        const std::size_t capacity = std::max(size, m_blockBytes - sizeof(Block));
        auto* block = static_cast<Block*>(::operator new(sizeof(Block) + capacity));
        *block = Block{m_last, 0, capacity};
        m_last = block;
    }
    std::size_t m_blockBytes;
    Block* m_last = nullptr;
};

// The kinds named in the document, by their names' words: a form names a
// few dozen kinds field after field, and each is told here by one probe and
// a few word compares instead of a look-up among every kind's name.
class KindNames {
public:
    // A name the parser left, with three whole words readable from its start
    // (the document's padding, or the room of the parser's texts).
    std::optional<FieldType> named(std::string_view name) {
        if (name.size() > kLongestKey) return fieldTypeNamed(name);
        const KeyWords words = wordsIn(name.data(), name.size());
        Entry& entry =
            m_entries[keyHash(words[0], words[1], name.size(), kKeyTable.multiplier) & (kSize - 1)];
        const std::uint64_t differ =
            (entry.words[0] ^ words[0]) | (entry.words[1] ^ words[1]) | (entry.words[2] ^ words[2]);
        if (entry.size == name.size() && differ == 0) return entry.kind;
        const std::optional<FieldType> kind = fieldTypeNamed(name);
        if (kind) entry = {words, name.size(), *kind};
        return kind;
    }

private:
    static constexpr std::size_t kSize = 64;
    struct Entry {
        KeyWords words{};
        std::size_t size = ~std::size_t(0);  // no name is that long: empty
        FieldType kind{};
    };
    std::array<Entry, kSize> m_entries{};
};

// A list of model sets as read, with the first fault in it.
struct Sets {
    std::vector<ARSet> sets;
    std::optional<std::string> fault;
};

// What reading one document carries along: how deep the reader is, whether
// a value was given up on before it was all seen (then the document is
// checked whole before a form is made of it), and a list reused for the
// texts of each choice list.
struct Reader {
    std::string_view bytes;  // what the parser reads, without the room past its end (which may hold anything)
    // Where the bytes stand in the document: a window of the fields list is
    // read from a copy, but the lists it keeps are named by the document's bytes.
    const char* origin = nullptr;
    int depth = 0;
    int fieldsInside = 0;  // fields being read, each inside the one before
    std::shared_ptr<FieldBlocks> blocks;  // where the list's own fields are made; none for a list read apart
    bool unchecked = false;
    std::vector<std::pair<std::string_view, std::string_view>> texts;
    ReadBefore<ChoiceList> choiceLists;
    // The calling codes every phone field offers, and the choice of the
    // region the last one named: a form's phone fields mostly name one.
    std::optional<ChoiceList> callingCodes;
    std::string region;
    std::optional<std::optional<Choice>> regionChoice;
    ReadBefore<std::vector<SubField>> subFieldLists;
    ReadBefore<std::vector<RichTextTool>> toolLists;
    ReadBefore<Sets> libraries;
    KindNames kinds;
    std::vector<SubField> subFields;  // the sub-fields of the list being read, kept for the next
    // How long the last list of sub-fields was, by the kind of its first.
    std::array<std::size_t, std::size_t(SubFieldType::unknown) + 1> subFieldCounts{};
};

// simdjson 3.0 keeps a value's iterator to the value and its subclasses;
// the document's iterator it leads to tells and sets where the parser is.
static_assert(simdjson::SIMDJSON_VERSION_MAJOR == 3 && simdjson::SIMDJSON_VERSION_MINOR == 0,
              "a list read before is stepped over by simdjson 3.0's document iterator");
struct OpenValue : od::value {
    static od::value_iterator od::value::*iterator() { return &OpenValue::iter; }
};
inline od::json_iterator& documentIterator(od::value& value) {
    return (value.*OpenValue::iterator()).json_iter();
}
struct OpenDocument : od::document {
    static od::json_iterator od::document::*iterator() { return &OpenDocument::iter; }
};
inline od::json_iterator& documentIterator(od::document& document) {
    return document.*OpenDocument::iterator();
}
// The value the parser stands on, as a value of the document's first level.
struct StandingValue : od::value {
    struct Iterator : od::value_iterator {
        Iterator(od::json_iterator& parser) : od::value_iterator(&parser, 1, parser.position()) {}
    };
    explicit StandingValue(od::json_iterator& parser) { iter = Iterator(parser); }
};
// The parser set on a token at a depth (at least 1) by the iterator's own
// steps, each a level up or down, ending in re-entering a value there.
inline void stepTo(od::json_iterator& parser, od::token_position position, int depth) {
    while (parser.depth() > depth - 1) parser.ascend_to(parser.depth() - 1);
    while (parser.depth() < depth - 1) parser.descend_to(parser.depth() + 1);
    parser.reenter_child(position, depth);
}

// A list read by `read` the first time it is met as it is written, and
// taken from `lists` every time after, the parser set past it in one step:
// it stands on the list's first token, and the token before the one it is
// set on must be the list's last byte, or the list is stepped over token by
// token.
template <typename T, typename Read>
T readOnce(ReadBefore<T> Reader::*lists, od::value& list, Reader& reader, Read&& read) {
    const char* const start = list.raw_json_token().data();
    const std::size_t offset = std::size_t(start - reader.bytes.data());
    const std::string_view rest = reader.bytes.substr(offset);
    using Key = typename ReadBefore<T>::Key;
    const auto* seen = (reader.*lists).recent(rest, reader.depth);
    std::optional<Key> key;
    if (!seen && (reader.*lists).worthLookingUp()) {
        if (const std::size_t length = writtenListLength(rest)) {
            key = ReadBefore<T>::keyOf(std::string_view(reader.origin + offset, length));
            seen = (reader.*lists).find(*key, reader.depth);
        }
    }
    od::json_iterator& parser = documentIterator(list);
    const od::token_position before = parser.position();
    const int depthBefore = parser.depth();
    if (seen) {
        const auto& kept = seen->second;
        const od::token_position after = before + kept.tokens;
        if (kept.tokens > 0 && depthBefore + kept.depthChange >= 1 &&
            parser.peek(after - 1) ==
                reinterpret_cast<const std::uint8_t*>(start + seen->first.bytes.size() - 1))
            stepTo(parser, after, depthBefore + kept.depthChange);
        else
            ok(ok(list.get_array()).raw_json());
        return kept.value;
    }
    T value = read();
    if (key)
        (reader.*lists)
            .keep(*key, {reader.depth, value, parser.position() - before, parser.depth() - depthBefore});
    return value;
}

// The parser refuses a document nesting deeper than its limit; a reader
// walking the document itself keeps the same limit, so a hostile nesting
// neither passes nor runs the stack out. As the parser counts, an empty
// object or list may sit one level below the deepest that holds anything.
constexpr int kMaxDepth = int(simdjson::DEFAULT_MAX_DEPTH);

// One level more of a count the reader keeps, refused past its limit with
// the fault `refused` makes, and given back when the level ends.
template <int Reader::*count, int limit, auto refused>
class Level {
public:
    explicit Level(Reader& reader) : m_count(reader.*count) {
        if (m_count >= limit) throw refused();
        ++m_count;
    }
    ~Level() { --m_count; }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

private:
    int& m_count;
};
NotJson nestsTooDeep() {
    return {};
}
using Deeper = Level<&Reader::depth, kMaxDepth, nestsTooDeep>;
// Called for each member or element met inside the current level.
inline void holdsSomething(const Reader& reader) {
    if (reader.depth >= kMaxDepth) throw NotJson{};
}

// A member's key as written, without a copy where it holds no escape.
std::string_view keyOf(od::field& member) {
    const char* start = member.key().raw();
    const char* end = quoteOrEscape(start);
    if (*end == '\\') return ok(member.unescaped_key());
    return {start, std::size_t(end - start)};
}
// Whether the `size` bytes at `text` hold a backslash, a word at a time:
// most texts are a few words long, looked through without a call. The
// parser's padding past the document lets the last word be read whole.
inline bool holdsBackslash(const char* text, std::size_t size) {
    if (size <= kLongestKey) return anyBackslash(wordsIn(text, size));
    std::uint64_t found = 0;
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text + at, 8);
        found |= backslashesIn(word);
    }
    std::uint64_t word;
    std::memcpy(&word, text + at, 8);
    return (found | backslashesIn(word & keptBytes(size - at))) != 0;
}
// A member's key as written, escapes and all. The parser has found where
// the member's value starts: the key's closing quote is the last before
// it, past the colon and any spaces.
[[gnu::always_inline]] inline std::string_view writtenKey(od::field& member) {
    const char* start = member.key().raw();
    const char* end = member.value().raw_json_token().data();
    do --end;
    while (*end != ':');
    do --end;
    while (*end != '"');
    return {start, std::size_t(end - start)};
}
// A member's key's slot, matched where the key stands unless it holds an
// escape. Every key is hashed and compared alike, whatever its length or
// kind: keys come in many orders, and a branch on them would be guessed
// wrong often. No known key holds a backslash, so only a key matching none
// is looked through for an escape.
[[gnu::always_inline]] inline std::size_t slotOfWritten(od::field& member, std::string_view key) {
    const std::size_t slot = slotIn(key.data(), key.size());
    if (slot == kNoSlot && holdsBackslash(key.data(), key.size())) [[unlikely]]
        return memberSlot(ok(member.unescaped_key()));
    return slot;
}
// Any key, by the table.
struct AnyKeys {
    [[gnu::always_inline]] static std::size_t slotOf(od::field& member) {
        return slotOfWritten(member, writtenKey(member));
    }
};
// A sub-field's few keys, always written in one order, told by their
// length and words without the table's multiply and two loads; another
// key goes to the table.
struct SubFieldKeys {
    [[gnu::always_inline]] static std::size_t slotOf(od::field& member) {
        const std::string_view key = writtenKey(member);
        const std::size_t size = key.size();
        if (size <= 16) {
            const KeyWords words = wordsIn(key.data(), size);
            const auto is = [&](Key known) {
                return kKnownKeys[known.slot].words[0] == words[0] && kKnownKeys[known.slot].words[1] == words[1];
            };
            switch (size) {
                case 4:
                    if (is("type")) return slot("type");
                    break;
                case 5:
                    if (is("value")) return slot("value");
                    break;
                case 6:
                    if (is("hidden")) return slot("hidden");
                    break;
                case 7:
                    if (is("choices")) return slot("choices");
                    break;
                case 8:
                    if (is("linkName")) return slot("linkName");
                    if (is("selected")) return slot("selected");
                    break;
                case 11:
                    if (is("displayName")) return slot("displayName");
                    break;
                default:
                    break;
            }
        }
        return slotOfWritten(member, key);
    }
};

// A text value: where it holds no escape, its bytes as they stand in the
// document, which the parser has checked for UTF-8 and control characters
// already; the value is still stepped over, so that what follows it is
// checked to be where it belongs. The parser has found where the next
// value or bracket starts: the text's closing quote is the last before it.
[[gnu::always_inline]] inline std::string_view textIn(od::value& value) {
    const std::string_view token = value.raw_json_token();
    const char* start = token.data() + 1;
    const char* end = token.data() + token.size();
    do --end;
    while (*end != '"');
    const std::size_t size = std::size_t(end - start);
    // Most texts are short: looked through a word at a time, without a call.
    if (holdsBackslash(start, size)) return ok(value.get_string());
    ok(value.get_raw_json_string());
    return {start, size};
}

// A value no one asks for is still read through, each scalar parsed, so a
// document is refused for a fault in any member, as a parse of the whole
// document refuses it.
void passOver(od::value value, Reader& reader) {
    switch (ok(value.type())) {
        case od::json_type::object: {
            const Deeper deeper(reader);
            for (auto entry : ok(value.get_object())) {
                holdsSomething(reader);
                od::field& member = held(entry);
                keyOf(member);
                passOver(member.value(), reader);
            }
            break;
        }
        case od::json_type::array: {
            const Deeper deeper(reader);
            for (auto element : ok(value.get_array())) {
                holdsSomething(reader);
                passOver(held(element), reader);
            }
            break;
        }
        case od::json_type::string:
            textIn(value);
            break;
        case od::json_type::number:
            ok(value.get_number());
            break;
        case od::json_type::boolean:
            ok(value.get_bool());
            break;
        case od::json_type::null:
            if (!ok(value.is_null())) throw NotJson{};
            break;
    }
}

// A member's scalar as the document has it.
// A number past 64 bits (`huge`) keeps its text.
enum class Kind : std::uint8_t { absent, text, boolean, signedInteger, unsignedInteger, real, huge, other };

// Whether a token is a whole number no 64-bit integer holds.
bool isBeyond64Bits(std::string_view token) {
    const bool negative = !token.empty() && token.front() == '-';
    const std::string_view digits = token.substr(negative ? 1 : 0);
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const std::string_view largest = negative ? "9223372036854775808" : "18446744073709551615";
    return digits.size() > largest.size() || (digits.size() == largest.size() && digits > largest);
}

union Scalar {
    Scalar() {}
    std::string_view text;
    bool boolean;
    std::int64_t signedInteger;
    std::uint64_t unsignedInteger;
    double real;
};

[[gnu::always_inline]] inline Kind readScalar(od::value& value, od::json_type type, Scalar& into,
                                              Reader& reader) {
    switch (type) {
        case od::json_type::string:
            into.text = textIn(value);
            return Kind::text;
        case od::json_type::boolean:
            into.boolean = ok(value.get_bool());
            return Kind::boolean;
        case od::json_type::number: {
            std::string_view written = value.raw_json_token();
            while (!written.empty() && (written.back() == ' ' || written.back() == '\n' ||
                                        written.back() == '\r' || written.back() == '\t'))
                written.remove_suffix(1);
            // A whole number past 64 bits is still a number; the member that
            // asks for it names it. The parser is not asked to read it.
            // Nineteen digits or fewer fit in 64 bits: most numbers are not looked through.
            if (written.size() > 19 && isBeyond64Bits(written)) {
                into.text = written;
                return Kind::huge;
            }
            od::number number = ok(value.get_number());
            switch (number.get_number_type()) {
                case od::number_type::signed_integer:
                    into.signedInteger = number.get_int64();
                    return Kind::signedInteger;
                case od::number_type::unsigned_integer:
                    into.unsignedInteger = number.get_uint64();
                    return Kind::unsignedInteger;
                default:
                    into.real = number.get_double();
                    return Kind::real;
            }
        }
        default:
            passOver(value, reader);
            return Kind::other;
    }
}

// An object's members by their keys' slots, read in one pass. A repeated
// key counts its first value; keys no one asks for are passed over. A
// member holding an object or a list goes to the caller's onNested(slot,
// value), which reads it and answers true, or answers false, leaving it
// untouched, to have it passed over; either way the member counts as there.
class Members {
public:
    Members() = default;
    template <typename OnNested, typename Keys = AnyKeys>
    Members(od::value value, Reader& reader, OnNested&& onNested, Keys = {}) {
        // A key no one asks for reads as one met already: passed over.
        m_kinds[kNoSlot] = Kind::other;
        const Deeper deeper(reader);
        for (auto entry : ok(value.get_object())) {
            holdsSomething(reader);
            od::field& member = held(entry);
            const std::size_t at = Keys::slotOf(member);
            od::value& content = member.value();
            if (m_kinds[at] != Kind::absent) {
                passOver(content, reader);
                continue;
            }
            const od::json_type type = ok(content.type());
            if (type == od::json_type::object || type == od::json_type::array) {
                m_kinds[at] = Kind::other;
                if (!onNested(at, content)) passOver(content, reader);
            } else {
                m_kinds[at] = readScalar(content, type, m_values[at], reader);
            }
        }
    }
    Members(od::value value, Reader& reader)
        : Members(value, reader, [](std::size_t, od::value&) { return false; }) {}

    Kind kind(Key key) const { return m_kinds[key.slot]; }
    const Scalar& at(Key key) const { return m_values[key.slot]; }

private:
    // Every kind is set, absent for a member not met: a few vector stores
    // an object, where a flag a member would be tested at every question.
    // Only the values of the members met are filled.
    std::array<Kind, kKeyCount + 1> m_kinds{};
    std::array<Scalar, kKeyCount> m_values;
};

std::string str(const Members& j, Key key, std::string fallback = {}) {
    if (j.kind(key) != Kind::text) return fallback;
    return std::string(j.at(key).text);
}
std::string_view view(const Members& j, Key key) {
    return j.kind(key) == Kind::text ? j.at(key).text : std::string_view();
}
bool flag(const Members& j, Key key, bool fallback = false) {
    return j.kind(key) == Kind::boolean ? j.at(key).boolean : fallback;
}
// A whole-number member; one past the 32 bits a form's numbers have is
// refused, naming the member, rather than cut to another number.
[[noreturn]] void outOfRange(Key key, const std::string& written) {
    throw ReadError{"the member \"" + std::string(key.text()) + "\" holds " + written +
                    ", past the whole numbers from -2147483648 to 2147483647 it takes"};
}
int anyInteger(const Members& j, Key key, int fallback) {
    constexpr auto low = std::numeric_limits<int>::min();
    constexpr auto high = std::numeric_limits<int>::max();
    switch (j.kind(key)) {
        case Kind::signedInteger: {
            const std::int64_t value = j.at(key).signedInteger;
            if (value < low || value > high) outOfRange(key, std::to_string(value));
            return static_cast<int>(value);
        }
        case Kind::unsignedInteger: {
            const std::uint64_t value = j.at(key).unsignedInteger;
            if (value > std::uint64_t(high)) outOfRange(key, std::to_string(value));
            return static_cast<int>(value);
        }
        case Kind::real: {
            // A whole number written with a fraction or an exponent ("4e9").
            const double value = j.at(key).real;
            if (value == std::floor(value) && (value < low || value > high)) {
                char written[32];
                std::snprintf(written, sizeof written, "%.17g", value);
                outOfRange(key, written);
            }
            return fallback;
        }
        case Kind::huge:
            outOfRange(key, std::string(j.at(key).text));
        default:
            return fallback;
    }
}
// Most members asked for are absent or a small whole number: those are told inline.
inline int integer(const Members& j, Key key, int fallback = 0) {
    const Kind kind = j.kind(key);
    if (kind == Kind::absent) return fallback;
    if (kind == Kind::signedInteger) {
        const std::int64_t value = j.at(key).signedInteger;
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            return static_cast<int>(value);
    }
    return anyInteger(j, key, fallback);
}
// A whole-number member with a range of its own (a length, a count of
// places): one outside it is refused, naming the member, rather than taken
// as a limit that lets nothing be typed or moves a decimal point.
int integerFrom(const Members& j, Key key, int fallback, int low) {
    const int value = integer(j, key, fallback);
    if (value < low)
        throw ReadError{"the member \"" + std::string(key.text()) + "\" holds " + std::to_string(value) +
                        ", below the least it takes, " + std::to_string(low)};
    return value;
}
std::optional<double> number(const Members& j, Key key) {
    switch (j.kind(key)) {
        case Kind::signedInteger:
            return static_cast<double>(j.at(key).signedInteger);
        case Kind::unsignedInteger:
            return static_cast<double>(j.at(key).unsignedInteger);
        case Kind::real:
            return j.at(key).real;
        case Kind::huge:
            return std::strtod(std::string(j.at(key).text).c_str(), nullptr);
        default:
            return std::nullopt;
    }
}
bool has(const Members& j, Key key) {
    return j.kind(key) != Kind::absent;
}
// What an object's reader makes of a value that is not an object.
Members passedOver(od::value& value, Reader& reader) {
    passOver(value, reader);
    return Members();
}

bool isObject(od::value& value) {
    return ok(value.type()) == od::json_type::object;
}
bool isArray(od::value& value) {
    return ok(value.type()) == od::json_type::array;
}

// Each element of a list, in order.
template <typename OnElement>
void eachElement(od::value& list, Reader& reader, OnElement&& onElement) {
    const Deeper deeper(reader);
    for (auto element : ok(list.get_array())) {
        holdsSomething(reader);
        od::value& item = held(element);
        onElement(item);
    }
}

// A text, or nothing once the value has been passed over.
[[gnu::always_inline]] inline std::optional<std::string_view> textOf(od::value& value, Reader& reader) {
    if (ok(value.type()) == od::json_type::string) return textIn(value);
    passOver(value, reader);
    return std::nullopt;
}

// A list of texts; an entry of another kind spoils the list, reported as
// what's when the list is used.
struct Texts {
    std::vector<std::string> items;
    std::optional<std::string> fault;
    void throwFault() const {
        if (fault) throw ReadError{*fault};
    }
};
Texts textsOf(od::value& list, const char* what, Reader& reader) {
    Texts texts;
    texts.items.reserve(4);  // most hold a few: one allocation, not one per doubling
    eachElement(list, reader, [&](od::value& item) {
        auto text = textOf(item, reader);
        if (texts.fault) return;
        if (text)
            texts.items.emplace_back(*text);
        else
            texts.fault = std::string(what) + " holds something other than a text";
    });
    return texts;
}

// The keys a choice field has selected, where the parser left them: the
// field is made while they stand, and most fields select a few.
class SelectedKeys {
public:
    void add(std::string_view key) {
        if (m_count < m_first.size())
            m_first[m_count] = key;
        else
            m_more.push_back(key);
        ++m_count;
    }
    std::size_t size() const { return m_count; }
    std::string_view operator[](std::size_t i) const {
        return i < m_first.size() ? m_first[i] : m_more[i - m_first.size()];
    }
    std::optional<std::string> fault;
    void throwFault() const {
        if (fault) throw ReadError{*fault};
    }

private:
    std::array<std::string_view, 4> m_first;
    std::vector<std::string_view> m_more;
    std::size_t m_count = 0;
};
// The same reading as textsOf's.
SelectedKeys selectedOf(od::value& list, Reader& reader) {
    SelectedKeys keys;
    eachElement(list, reader, [&](od::value& item) {
        auto text = textOf(item, reader);
        if (keys.fault) return;
        if (text)
            keys.add(*text);
        else
            keys.fault = "a selection holds something other than a text";
    });
    return keys;
}

// Model sets: each a name, an identifier and a type, and its models with their
// files and the marker images they stand on (read by setsOf).
Sets setsOf(od::value& list, Reader& reader) {
    Sets out;
    eachElement(list, reader, [&](od::value& item) {
        if (!isObject(item)) {
            passOver(item, reader);
            out.sets.push_back(ARSet{});
            return;
        }
        std::vector<ARModel> models;
        const Members set(item, reader, [&](std::size_t at, od::value& value) {
            if (at != slot("models") || !isArray(value)) return false;
            eachElement(value, reader, [&](od::value& m) {
                if (!isObject(m)) {
                    passOver(m, reader);
                    models.push_back(ARModel{});
                    return;
                }
                std::optional<Texts> markers;
                const Members model(m, reader, [&](std::size_t inner, od::value& paths) {
                    if (inner != slot("markers") || !isArray(paths)) return false;
                    markers = textsOf(paths, "a marker path", reader);
                    return true;
                });
                ARModel read{str(model, "id"), str(model, "name"), str(model, "url"),
                             str(model, "thumbnail")};
                if (markers) {
                    if (markers->fault && !out.fault) out.fault = markers->fault;
                    read.markerFilePaths = std::move(markers->items);
                }
                models.push_back(std::move(read));
            });
            return true;
        });
        out.sets.push_back(ARSet{str(set, "name"), std::move(models), str(set, "id"), str(set, "type")});
    });
    return out;
}

// The choice lists of the document being read: a list that several fields
// offer is kept once and shared by them. A list is looked for by the texts
// where the parser left them, so a list met again copies none of them.
class ChoiceListPool {
public:
    // A choice's key and value as the document has them.
    using Texts = std::pair<std::string_view, std::string_view>;

    ChoiceListPool() : m_outer(s_current) { s_current = this; }
    ~ChoiceListPool() { s_current = m_outer; }
    ChoiceListPool(const ChoiceListPool&) = delete;
    ChoiceListPool& operator=(const ChoiceListPool&) = delete;

    static ChoiceList intern(const std::vector<Texts>& texts) {
        if (texts.empty() || !s_current) return ChoiceList(made(texts));
        // Each text hashed apart and folded in by a rotation: the texts'
        // multiplies do not wait on one another, where a chain through
        // every text would make a list's hash as slow as its texts are many.
        std::uint64_t hash = texts.size();
        for (const auto& [key, value] : texts) {
            hash = std::rotl(hash, 17) ^ textHash(key);
            hash = std::rotl(hash, 17) ^ textHash(value);
        }
        hash *= kOdd;
        return s_current->found(hash ^ (hash >> 32), texts);
    }

private:
    static constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ull;
    // Choice texts are a few letters long: mixed in eight bytes at a time,
    // inline, the last word read whole and cut to the text (the parser's
    // padding follows every text it leaves), where a call to the library's
    // hash for each would cost more than the text.
    static std::uint64_t textHash(std::string_view text) {
        const char* bytes = text.data();
        std::size_t left = text.size();
        std::uint64_t hash = (left + 1) * kOdd;
        for (; left > 8; left -= 8, bytes += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes, 8);
            hash = (hash ^ word) * kOdd;
            hash ^= hash >> 29;
        }
        std::uint64_t word = 0;
        if (left > 0) {
            std::memcpy(&word, bytes, 8);
            word &= keptBytes(left);
        }
        hash = (hash ^ word) * kOdd;
        return hash ^ (hash >> 31);
    }
    // Each choice's texts written into it where it stands, with no choice
    // made apart and moved in.
    static std::vector<Choice> made(const std::vector<Texts>& texts) {
        std::vector<Choice> choices(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            choices[i].key.append(texts[i].first);
            choices[i].value.append(texts[i].second);
        }
        return choices;
    }
    static bool holds(const ChoiceList& list, const std::vector<Texts>& texts) {
        if (list.size() != texts.size()) return false;
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (list[i].key != texts[i].first || list[i].value != texts[i].second) return false;
        return true;
    }

    // The list held under the hash with these texts, made and kept when
    // there is none. Lists are kept in one open table, probed in turn from
    // the hash's slot: a form of lists each met once adds one to it per
    // field, which a node per list made an allocation each.
    ChoiceList found(std::uint64_t hash, const std::vector<Texts>& texts) {
        if (2 * (m_count + 1) > m_slots.size()) grow();
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = std::size_t(hash) & mask;; at = (at + 1) & mask) {
            Slot& slot = m_slots[at];
            if (slot.list.empty()) {
                slot = {hash, ChoiceList(made(texts))};
                ++m_count;
                return slot.list;
            }
            if (slot.hash == hash && holds(slot.list, texts)) return slot.list;
        }
    }
    void grow() {
        std::vector<Slot> old(std::max<std::size_t>(64, 2 * m_slots.size()));
        old.swap(m_slots);
        const std::size_t mask = m_slots.size() - 1;
        for (auto& kept : old) {
            if (kept.list.empty()) continue;
            std::size_t at = std::size_t(kept.hash) & mask;
            while (!m_slots[at].list.empty()) at = (at + 1) & mask;
            m_slots[at] = std::move(kept);
        }
    }

    // A kept list is never empty: an empty slot holds none.
    struct Slot {
        std::uint64_t hash = 0;
        ChoiceList list;
    };
    static thread_local ChoiceListPool* s_current;
    ChoiceListPool* m_outer;
    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};
thread_local ChoiceListPool* ChoiceListPool::s_current = nullptr;

// A choice without a text key has an empty one; without a text value it
// shows its key. The first "key" and the first "value" count.
ChoiceList readChoices(od::value& list, Reader& reader) {
    reader.texts.clear();
    eachElement(list, reader, [&](od::value& c) {
        std::optional<std::string_view> key;
        std::optional<std::string_view> value;
        bool keySeen = false;
        bool valueSeen = false;
        if (isObject(c)) {
            const Deeper deeper(reader);
            for (auto entry : ok(c.get_object())) {
                holdsSomething(reader);
                od::field& member = held(entry);
                const std::string_view name = keyOf(member);
                od::value& content = member.value();
                if (!keySeen && sameKey("key", name)) {
                    keySeen = true;
                    key = textOf(content, reader);
                } else if (!valueSeen && sameKey("value", name)) {
                    valueSeen = true;
                    value = textOf(content, reader);
                } else {
                    passOver(content, reader);
                }
            }
        } else {
            passOver(c, reader);
        }
        const std::string_view keyText = key.value_or(std::string_view());
        reader.texts.emplace_back(keyText, value.value_or(keyText));
    });
    return ChoiceListPool::intern(reader.texts);
}
ChoiceList choicesOf(od::value& list, Reader& reader) {
    return readOnce(&Reader::choiceLists, list, reader, [&] { return readChoices(list, reader); });
}

ChoiceList noChoices() {
    return ChoiceListPool::intern({});
}

std::optional<Choice> choiceWithKey(const std::vector<Choice>& list, std::string_view key) {
    for (const auto& c : list)
        if (sameKey(c.key, key)) return c;
    return std::nullopt;
}

// A sub-field's kind by its name, compared only with the names of its length.
SubFieldType subFieldTypeNamed(std::string_view name) {
    static constexpr std::string_view kKinds[] = {"prefix",       "firstName",    "lastName",     "suffix",
                                                  "addressLine1", "addressLine2", "districtCity", "state",
                                                  "postalCode",   "country"};
    const auto among = [&](std::initializer_list<int> kinds) {
        for (int i : kinds)
            if (sameKey(kKinds[i], name)) return static_cast<SubFieldType>(i);
        return SubFieldType::unknown;
    };
    switch (name.size()) {
        case 5:
            return among({7});
        case 6:
            return among({0, 3});
        case 7:
            return among({9});
        case 8:
            return among({2});
        case 9:
            return among({1});
        case 10:
            return among({8});
        case 12:
            return among({4, 5, 6});
        default:
            return SubFieldType::unknown;
    }
}

std::vector<SubField> readSubFields(od::value& list, Reader& reader) {
    // Counting the entries first would walk the list twice. The first
    // sub-field is made in a list the reader keeps; the length of the last
    // list that began with its kind is taken as this one's, and the rest
    // are made in their places in a list of that length. A list of another
    // length is moved into a list of its length at the end. A list read
    // inside another (none is, today) takes a scratch list of its own.
    std::vector<SubField> out = std::move(reader.subFields);
    out.clear();
    std::vector<SubField> read;
    std::vector<SubField>* into = &out;
    SubFieldType first = SubFieldType::unknown;
    eachElement(list, reader, [&](od::value& element) {
        std::optional<ChoiceList> listed;
        const Members s = isObject(element) ? Members(
                                                  element, reader,
                                                  [&](std::size_t at, od::value& value) {
                                                      if (at != slot("choices") || !isArray(value))
                                                          return false;
                                                      listed = choicesOf(value, reader);
                                                      return true;
                                                  },
                                                  SubFieldKeys())
                                            : passedOver(element, reader);
        SubField& sub = into->emplace_back();
        if (s.kind("type") == Kind::text) sub.type = subFieldTypeNamed(s.at("type").text);
        const std::string_view linkName = view(s, "linkName");
        sub.linkName.append(linkName);
        sub.displayName.append(s.kind("displayName") == Kind::text ? view(s, "displayName") : linkName);
        sub.isHidden = flag(s, "hidden");
        sub.shouldShow = !sub.isHidden;
        if (has(s, "choices")) {
            auto& choice = sub.value.emplace<SingleSelectChoiceFieldValue>();
            choice.choices = listed ? std::move(*listed) : noChoices();
            const std::string_view selected = view(s, "selected");
            for (const Choice& c : choice.choices.list())
                if (sameKey(c.key, selected)) {
                    choice.selectedChoice.emplace(c);  // copied into its place, not made apart and moved
                    break;
                }
        } else {
            std::get<TextFieldValue>(sub.value).value.append(view(s, "value"));
        }
        if (into != &out || out.size() != 1) return;
        first = sub.type;
        if (const std::size_t expected = reader.subFieldCounts[std::size_t(first)]) {
            read.reserve(expected);
            read.push_back(std::move(sub));
            into = &read;
        }
    });
    if (into == &out)
        read.assign(std::make_move_iterator(out.begin()), std::make_move_iterator(out.end()));
    else if (read.size() != read.capacity())
        read =
            std::vector<SubField>(std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    if (!read.empty()) reader.subFieldCounts[std::size_t(first)] = read.size();
    reader.subFields = std::move(out);
    return read;
}
std::vector<SubField> subFieldsOf(od::value& list, Reader& reader) {
    return readOnce(&Reader::subFieldLists, list, reader, [&] { return readSubFields(list, reader); });
}

// The first link name in the list that an earlier field already has.
void refuseRepeatedNames(const std::vector<FieldPtr>& fields) {
    LinkNameMap<bool> names;
    names.reserve(fields.size());
    for (const auto& field : fields)
        if (!names.emplace(field->linkName(), true).second)
            throw ReadError{"the link name \"" + field->linkName() + "\" is repeated"};
}

FieldPtr fieldOf(od::value& element, std::size_t index, Reader& reader);

// A hash of a link name's bytes, a word at a time, the last word read
// overlapping the one before: names are a few words long.
inline std::uint64_t nameHash(std::string_view name) {
    constexpr std::uint64_t kMix = 0x9e3779b97f4a7c15;
    const char* at = name.data();
    std::size_t left = name.size();
    std::uint64_t hash = left * kMix;
    for (; left > 8; at += 8, left -= 8) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        hash = (hash ^ word) * kMix;
        hash ^= hash >> 29;
    }
    std::uint64_t last = 0;
    if (left >= 4) {
        std::uint32_t first;
        std::uint32_t end;
        std::memcpy(&first, at, 4);
        std::memcpy(&end, at + left - 4, 4);
        last = (std::uint64_t(first) << 32) | end;
    } else if (left > 0) {
        last = std::uint64_t(static_cast<unsigned char>(at[0])) |
               std::uint64_t(static_cast<unsigned char>(at[left / 2])) << 8 |
               std::uint64_t(static_cast<unsigned char>(at[left - 1])) << 16;
    }
    hash = (hash ^ last) * kMix;
    return hash ^ (hash >> 32);
}

// The form's fields as they are read, each link name checked against the
// names before it as it comes: the form's own index is made only when first
// looked in, and a check through it would make it during every read.
class CheckedFields {
public:
    explicit CheckedFields(std::size_t expected)
        : m_slots(std::bit_ceil(std::max<std::size_t>(64, 2 * expected))) {
        m_fields.reserve(expected);
    }
    void push_back(FieldPtr field) {
        const std::string& name = field->linkName();
        if (2 * (m_fields.size() + 1) > m_slots.size()) grow();
        const std::uint64_t hash = nameHash(name);
        const std::uint32_t tag = std::uint32_t(hash >> 32);
        for (std::size_t at = tag & (m_slots.size() - 1);; at = (at + 1) & (m_slots.size() - 1)) {
            const std::uint64_t slot = m_slots[at];
            if (slot == 0) {
                m_slots[at] = std::uint64_t(tag) << 32 | (m_fields.size() + 1);
                break;
            }
            if (std::uint32_t(slot >> 32) == tag && m_fields[std::uint32_t(slot) - 1]->linkName() == name) {
                if (!m_repeat) m_repeat = "the link name \"" + name + "\" is repeated";
                break;
            }
        }
        m_fields.push_back(std::move(field));
    }
    // The first repeat, refused where the whole list's names were checked before.
    void refuseRepeats() const {
        if (m_repeat) throw ReadError{*m_repeat};
    }
    Form build(std::vector<Button> buttons) && { return Form(std::move(m_fields), std::move(buttons)); }

private:
    // Each slot a name's tag (the high half of its hash, which also places
    // it) and its field's place past one; zero is empty.
    void grow() {
        std::vector<std::uint64_t> slots(2 * m_slots.size());
        for (const std::uint64_t slot : m_slots) {
            if (slot == 0) continue;
            std::size_t at = std::size_t(slot >> 32) & (slots.size() - 1);
            while (slots[at] != 0) at = (at + 1) & (slots.size() - 1);
            slots[at] = slot;
        }
        m_slots = std::move(slots);
    }
    std::vector<FieldPtr> m_fields;
    std::vector<std::uint64_t> m_slots;
    std::optional<std::string> m_repeat;
};

// The names before a field that cannot be read, checked for a repeat.
void refuseRepeatsSoFar(const std::vector<FieldPtr>& fields) {
    refuseRepeatedNames(fields);
}
// The form's were checked as they came.
void refuseRepeatsSoFar(const CheckedFields& fields) {
    fields.refuseRepeats();
}

// The fields of a list in order, into a list or straight into a form.
// Repeated link names in a list are looked for by the caller, and in the
// form's as the fields come; a field that cannot be read is refused only
// once the fields before it are known to repeat no name, so the first fault
// in the document is the one reported.
// A list read in windows goes on counting from the window before; the count
// after the list is returned.
template <typename Fields>
std::size_t readFields(od::value& list, Fields& out, Reader& reader, std::size_t first = 0) {
    std::size_t i = first;
    eachElement(list, reader, [&](od::value& item) {
        try {
            out.push_back(fieldOf(item, i++, reader));
        } catch (const ReadError&) {
            refuseRepeatsSoFar(out);
            throw;
        }
    });
    return i;
}

// A fault in a nested field counts only if the field holding it turns out to
// be of a kind that reads it; what it left unread is checked with the whole.
template <typename Read>
std::optional<std::string> faultOf(Reader& reader, Read&& read) {
    try {
        read();
    } catch (const ReadError& error) {
        reader.unchecked = true;
        return error.message;
    }
    return std::nullopt;
}

// A stored row of a sub-form, its values' texts by field name as met.
struct Row {
    std::string_view entryId;
    std::vector<std::pair<std::string_view, std::string_view>> values;
};

// The members of a field that are objects or lists, read as they come.
// Those of the common kinds are in Nested; the others in its rare part,
// declared first so that Nested can hold it in place.
struct RareMembers {
    std::optional<LookupSettings> lookup;
    std::optional<Texts> filterFields;
    std::vector<RichTextTool> tools;
    std::vector<RichTextFontFamily> fontFamilies;
    std::vector<RichTextFontSize> fontSizes;
    FieldPtr innerField;
    std::optional<std::string> innerFault;
    std::optional<Texts> dependentFields;
    std::vector<IntegrationDisplayField> displayFields;
    std::optional<std::pair<std::string, std::string>> recordValue;  // shown text and id
    std::optional<Sets> library;
    bool saturationIsObject = false;
    bool saturated = false;
    std::optional<Sets> saturationSets;
    std::optional<std::vector<FieldPtr>> fields;
    std::optional<std::string> fieldsFault;
    std::vector<Row> rows;
};

struct Nested {
    using Rare = RareMembers;

    std::optional<FieldDescription> description;
    std::optional<ChoiceList> choices;
    std::optional<SelectedKeys> selected;
    std::vector<WeekDay> days;
    std::optional<AllowedHours> hours;
    std::optional<std::vector<SubField>> subFields;
    // Where the field is made: a block of its document's, or a heap allocation of its own.
    FieldBlocks* blocks = nullptr;
    const std::shared_ptr<FieldBlocks>* blocksOwner = nullptr;

    Nested() {}
    ~Nested() {
        if (m_rareMade) std::destroy_at(rare());
    }
    Nested(const Nested&) = delete;
    Nested& operator=(const Nested&) = delete;

    // The rare members, made on first need.
    Rare& more() {
        if (!m_rareMade) {
            std::construct_at(rare());
            m_rareMade = true;
        }
        return *rare();
    }
    // The rare members when some were met; null otherwise.
    Rare* rareMet() { return m_rareMade ? rare() : nullptr; }
    bool read(std::size_t at, od::value& value, std::size_t index, Reader& reader);

private:
    Rare* rare() { return std::launder(reinterpret_cast<Rare*>(m_rare)); }
    // In place, and left unwritten until needed: a field that has them is
    // made at once, and most fields have none (an optional's storage would
    // be cleared for every field).
    alignas(Rare) std::byte m_rare[sizeof(Rare)];
    bool m_rareMade = false;
};

bool Nested::read(std::size_t at, od::value& value, std::size_t index, Reader& reader) {
    const bool object = isObject(value);
    switch (at) {
        case slot("description"): {
            if (!object) return false;
            const Members d(value, reader);
            const std::string_view type = view(d, "type");
            description = FieldDescription{sameKey("toolTip", type)    ? DescriptionType::toolTip
                                           : sameKey("helpText", type) ? DescriptionType::helpText
                                                                       : DescriptionType::none,
                                           str(d, "text")};
            return true;
        }
        case slot("choices"):
            if (object) return false;
            choices = choicesOf(value, reader);
            return true;
        case slot("selected"):
            if (object) return false;
            selected = selectedOf(value, reader);
            return true;
        case slot("allowedDays"): {
            if (object) return false;
            static constexpr std::string_view kNames[] = {"sunday",   "monday", "tuesday", "wednesday",
                                                          "thursday", "friday", "saturday"};
            days.reserve(std::size(kNames));
            eachElement(value, reader, [&](od::value& d) {
                auto name = textOf(d, reader);
                if (!name) return;
                for (int i = 0; i < 7; ++i)
                    if (sameKey(kNames[i], *name)) days.push_back(static_cast<WeekDay>(i));
            });
            return true;
        }
        case slot("allowedHours"): {
            if (!object) return false;
            const Members h(value, reader);
            hours = AllowedHours{str(h, "start"), str(h, "end")};
            return true;
        }
        case slot("subFields"):
            if (object) return false;
            subFields = subFieldsOf(value, reader);
            return true;
        case slot("lookup"): {
            if (!object) return false;
            Rare& r = more();
            const Members l(value, reader, [&](std::size_t inner, od::value& list) {
                if (inner != slot("filterFields") || !isArray(list)) return false;
                r.filterFields = textsOf(list, "a lookup's filter fields", reader);
                return true;
            });
            LookupSettings s;
            s.isLookupField = true;
            s.referenceFormName = str(l, "form");
            s.referenceFormDisplayName = str(l, "formDisplayName");
            s.referenceApplicationName = str(l, "application");
            s.displayField = str(l, "displayField");
            s.allowNewEntries = flag(l, "allowNewEntries");
            r.lookup = std::move(s);
            return true;
        }
        // The editor's tools and sizes by their raw values; unknown names are passed over.
        case slot("editorTools"): {
            if (object) return false;
            // A form's rich texts mostly offer one list of tools, read once as choice lists are.
            std::vector<RichTextTool> tools = readOnce(&Reader::toolLists, value, reader, [&] {
                std::vector<RichTextTool> read;
                eachElement(value, reader, [&](od::value& tool) {
                    if (auto name = textOf(tool, reader))
                        if (auto known = richTextToolFromRawValue(*name)) read.push_back(*known);
                });
                return read;
            });
            if (!tools.empty()) more().tools = std::move(tools);
            return true;
        }
        case slot("editorFontSizes"):
            if (object) return false;
            eachElement(value, reader, [&](od::value& size) {
                if (auto name = textOf(size, reader))
                    if (auto known = richTextFontSizeFromRawValue(*name)) more().fontSizes.push_back(*known);
            });
            return true;
        // Families as {"name", "value"}; one without a value is passed over.
        case slot("editorFontFamilies"):
            if (object) return false;
            eachElement(value, reader, [&](od::value& family) {
                if (!isObject(family)) {
                    passOver(family, reader);
                    return;
                }
                const Members f(family, reader);
                RichTextFontFamily known{str(f, "name"), str(f, "value")};
                if (known.value.empty()) return;
                if (known.displayName.empty()) known.displayName = known.value;
                more().fontFamilies.push_back(std::move(known));
            });
            return true;
        case slot("innerField"): {
            if (!object) return false;
            Rare& r = more();
            r.innerFault = faultOf(reader, [&] { r.innerField = fieldOf(value, index, reader); });
            return true;
        }
        case slot("dependentFields"):
            if (object) return false;
            more().dependentFields = textsOf(value, "an assistant's dependent fields", reader);
            return true;
        case slot("displayFields"):
            if (object) return false;
            eachElement(value, reader, [&](od::value& field) {
                const Members shown = isObject(field) ? Members(field, reader) : passedOver(field, reader);
                more().displayFields.push_back(
                    {str(shown, "displayName"), str(shown, "linkName"), integer(shown, "kind")});
            });
            return true;
        case slot("value"): {
            if (!object) return false;
            const Members v(value, reader);
            more().recordValue.emplace(str(v, "displayText"), str(v, "id"));
            return true;
        }
        case slot("library"):
            if (object) return false;
            // Model fields of a form mostly share their library: read once, as choice lists are.
            more().library =
                readOnce(&Reader::libraries, value, reader, [&] { return setsOf(value, reader); });
            return true;
        case slot("saturation"): {
            if (!object) return false;
            Rare& r = more();
            const Members s(value, reader, [&](std::size_t inner, od::value& list) {
                if (inner != slot("sets") || !isArray(list)) return false;
                r.saturationSets = setsOf(list, reader);
                return true;
            });
            r.saturationIsObject = true;
            r.saturated = flag(s, "saturated");
            return true;
        }
        case slot("fields"): {
            if (object) return false;
            Rare& r = more();
            r.fields.emplace();
            r.fieldsFault = faultOf(reader, [&] { readFields(value, *r.fields, reader); });
            return true;
        }
        case slot("rows"):
            if (object) return false;
            eachElement(value, reader, [&](od::value& item) {
                Row row;
                if (isObject(item)) {
                    const Members members(item, reader, [&](std::size_t inner, od::value& values) {
                        if (inner != slot("values") || !isObject(values)) return false;
                        const Deeper deeper(reader);
                        for (auto entry : ok(values.get_object())) {
                            holdsSomething(reader);
                            od::field& member = held(entry);
                            const std::string_view name = keyOf(member);
                            if (auto text = textOf(member.value(), reader))
                                row.values.emplace_back(name, *text);
                        }
                        return true;
                    });
                    row.entryId = view(members, "entryId");
                } else {
                    passOver(item, reader);
                }
                more().rows.push_back(std::move(row));
            });
            return true;
        default:
            return false;
    }
}

// A text member written into a string the field already holds, empty when
// the member is not a text.
void assignText(std::string& into, const Members& j, Key key) {
    // Cleared and appended to: the library's assign goes the long way round for a short text.
    into.clear();
    into.append(view(j, key));
}

// The attributes every field has, written where the field keeps them: a
// base built first and moved in would copy each of its texts once per
// constructor on the way.
void fillBase(FieldBase& base, const Members& j, Nested& nested) {
    const std::string_view linkName = view(j, "linkName");
    base.linkName.append(linkName);
    base.displayName.append(j.kind("displayName") == Kind::text ? view(j, "displayName") : linkName);
    base.fieldRequired = flag(j, "required");
    base.isHidden = flag(j, "hidden");
    base.isDisabled = flag(j, "disabled");
    base.isReadOnly = flag(j, "readOnly");
    base.isPii = flag(j, "pii");
    base.fieldColumn = integer(j, "column", 1);
    if (nested.description) base.description = std::move(*nested.description);
    base.onUserInputExists = flag(j, "onUserInput");
    base.formulaExists = flag(j, "formula");
}

// A name with a suffix, made at its length: a copy of the name grown by the
// suffix makes a long name twice.
std::string suffixed(std::string_view name, std::string_view suffix) {
    std::string joined;
    joined.reserve(name.size() + suffix.size());
    joined.append(name).append(suffix);
    return joined;
}

// A field of a kind, its base attributes filled.
template <typename T>
std::shared_ptr<T> made(const Members& j, Nested& nested) {
    std::shared_ptr<T> f = nested.blocks ? std::shared_ptr<T>(*nested.blocksOwner, nested.blocks->make<T>())
                                         : std::make_shared<T>();
    fillBase(f->mutableBase(), j, nested);
    return f;
}

UserInputProperties inputOf(const Members& j) {
    return UserInputProperties{integer(j, "scanner"), flag(j, "manualInputDisabled"), flag(j, "scanOnLoad"),
                               flag(j, "preview"), integer(j, "previewTime")};
}

InlineSettings inlineOf(const Members& j) {
    InlineSettings s;
    s.isDisplayedAsDropdown = !has(j, "itemsPerRow");
    s.itemsPerRowSetting = integer(j, "itemsPerRow", 3) - 1;
    return s;
}

// The lookup a choice field names, when it names one; a field without one
// keeps the default it was made with.
void readLookup(LookupSettings& into, Nested& nested) {
    Nested::Rare* rare = nested.rareMet();
    if (!rare || !rare->lookup) return;
    into = std::move(*rare->lookup);
    if (const auto& names = rare->filterFields) {
        names->throwFault();
        into.filterFields = names->items;
    }
}

template <typename T>
std::shared_ptr<T> single(const Members& j, Nested& nested) {
    auto f = made<T>(j, nested);
    f->value.choices = nested.choices ? std::move(*nested.choices) : noChoices();
    f->value.selectedChoice = choiceWithKey(f->value.choices, view(j, "selected"));
    f->allowOther = flag(j, "allowOther");
    readLookup(f->lookup, nested);
    return f;
}

template <typename T>
std::shared_ptr<T> multi(const Members& j, Nested& nested) {
    auto f = made<T>(j, nested);
    f->value.choices = nested.choices ? std::move(*nested.choices) : noChoices();
    if (nested.selected) {
        nested.selected->throwFault();
        f->value.selectedChoices.reserve(nested.selected->size());
        for (std::size_t i = 0; i < nested.selected->size(); ++i)
            if (auto c = choiceWithKey(f->value.choices, (*nested.selected)[i]))
                f->value.selectedChoices.push_back(*c);
    }
    readLookup(f->lookup, nested);
    return f;
}

template <typename T>
std::shared_ptr<T> text(const Members& j, Nested& nested) {
    auto f = made<T>(j, nested);
    assignText(f->value.value, j, "value");
    return f;
}

template <typename T>
std::shared_ptr<T> singleLine(const Members& j, Nested& nested) {
    auto f = text<T>(j, nested);
    f->inputProperties = inputOf(j);
    f->maxCharacters = integerFrom(j, "maxCharacters", 255, 1);
    if constexpr (std::is_base_of_v<NumericFieldBase, T>) {
        f->decimalLength = integerFrom(j, "decimalLength", 0, 0);
        f->numberFormat = static_cast<NumberFormatType>(std::clamp(integer(j, "numberFormat"), 0, 5));
    }
    return f;
}

template <typename T>
std::shared_ptr<T> media(const Members& j, Nested& nested) {
    auto f = made<T>(j, nested);
    if (has(j, "sourcePath")) f->value.sourcePath = str(j, "sourcePath");
    if (has(j, "fileName")) f->value.fileName = str(j, "fileName");
    return f;
}

// One level of fields inside fields, while the inner one is read.
ReadError subFormsTooDeep() {
    return {"sub-forms nest deeper than " + std::to_string(FormDocument::kMaxSubFormDepth) + " levels"};
}
using FieldInside = Level<&Reader::fieldsInside, FormDocument::kMaxSubFormDepth + 1, subFormsTooDeep>;

FieldPtr fieldOf(od::value& element, std::size_t index, Reader& reader) {
    if (!isObject(element)) throw ReadError{"field " + std::to_string(index) + " is not an object"};
    const FieldInside inside(reader);
    Nested nested;
    if (reader.fieldsInside == 1 && reader.blocks) {
        nested.blocks = reader.blocks.get();
        nested.blocksOwner = &reader.blocks;
    }
    const Members j(element, reader,
                    [&](std::size_t at, od::value& value) { return nested.read(at, value, index, reader); });
    auto kind = j.kind("type") == Kind::text ? reader.kinds.named(j.at("type").text) : std::nullopt;
    if (!kind)
        throw ReadError{"field " + std::to_string(index) + " has the unknown kind \"" + str(j, "type") +
                        "\""};
    if (view(j, "linkName").empty()) throw ReadError{"field " + std::to_string(index) + " has no link name"};
    switch (*kind) {
        case FieldType::singleLine:
            return singleLine<SingleLineField>(j, nested);
        case FieldType::email:
            return singleLine<EmailField>(j, nested);
        case FieldType::password:
            return singleLine<PasswordField>(j, nested);
        case FieldType::number:
            return singleLine<NumberField>(j, nested);
        case FieldType::decimal:
            return singleLine<DecimalField>(j, nested);
        case FieldType::percentage:
            return singleLine<PercentField>(j, nested);
        case FieldType::currency: {
            auto f = singleLine<CurrencyField>(j, nested);
            f->currencyDisplayText = str(j, "currencyDisplayText");
            if (has(j, "currencySymbol")) f->currencySymbol = str(j, "currencySymbol");
            return f;
        }
        case FieldType::multiLine: {
            auto f = text<MultiLineField>(j, nested);
            f->inputProperties = inputOf(j);
            return f;
        }
        case FieldType::richText: {
            Nested::Rare& rare = nested.more();
            auto f = text<RichTextField>(j, nested);
            f->editorProperties.tools = std::move(rare.tools);
            f->editorProperties.fontFamilies = std::move(rare.fontFamilies);
            f->editorProperties.fontSizes = std::move(rare.fontSizes);
            return f;
        }
        case FieldType::autoNumber:
            return text<AutoNumberField>(j, nested);
        case FieldType::formula:
            return text<FormulaField>(j, nested);
        case FieldType::externalLink:
            return text<ExternalLinkField>(j, nested);
        case FieldType::notes:
            return text<NotesField>(j, nested);
        case FieldType::date: {
            auto f = text<DateField>(j, nested);
            f->allowedDays = std::move(nested.days);
            return f;
        }
        case FieldType::dateTime: {
            auto f = text<DateTimeField>(j, nested);
            f->allowedDays = std::move(nested.days);
            if (j.kind("timeFormat") == Kind::text) assignText(f->timeFormat, j, "timeFormat");
            f->minuteInterval = integer(j, "minuteInterval", 1);
            f->allowedHours = std::move(nested.hours);
            return f;
        }
        case FieldType::time: {
            auto f = text<TimeField>(j, nested);
            if (j.kind("timeFormat") == Kind::text) assignText(f->timeFormat, j, "timeFormat");
            f->minuteInterval = integer(j, "minuteInterval", 1);
            f->allowedHours = std::move(nested.hours);
            return f;
        }
        case FieldType::lumo: {
            Nested::Rare& rare = nested.more();
            auto f = text<LumoField>(j, nested);
            f->isCustomLumoField = flag(j, "custom");
            if (auto b = fieldTypeNamed(view(j, "baseType"))) f->baseFieldType = *b;
            if (has(j, "innerField")) {
                if (rare.innerFault) throw ReadError{*rare.innerFault};
                if (!rare.innerField) throw ReadError{"field " + std::to_string(index) + " is not an object"};
                f->innerField = std::move(rare.innerField);
            }
            if (rare.dependentFields) {
                rare.dependentFields->throwFault();
                f->dependentFields = std::move(rare.dependentFields->items);
            }
            return f;
        }
        case FieldType::decisionBox: {
            auto f = made<DecisionBox>(j, nested);
            f->value.value = flag(j, "value");
            return f;
        }
        case FieldType::dropdown:
            return single<DropdownField>(j, nested);
        case FieldType::radio: {
            auto f = single<RadioField>(j, nested);
            f->inlineSettings = inlineOf(j);
            return f;
        }
        case FieldType::picklist:
            return single<PicklistField>(j, nested);
        case FieldType::newRadio:
            return single<NewRadioField>(j, nested);
        case FieldType::usersSingleSelect:
            return single<UserSingleSelectField>(j, nested);
        case FieldType::integration: {
            Nested::Rare& rare = nested.more();
            auto f = single<IntegrationField>(j, nested);
            f->displayFields = std::move(rare.displayFields);
            return f;
        }
        case FieldType::multiselect:
            return multi<MultiSelectField>(j, nested);
        case FieldType::checkbox: {
            auto f = multi<CheckboxField>(j, nested);
            f->inlineSettings = inlineOf(j);
            return f;
        }
        case FieldType::usersMultiSelect:
            return multi<UserMultiSelectField>(j, nested);
        case FieldType::url: {
            auto f = made<UrlField>(j, nested);
            f->urlText = str(j, "url");
            f->titleText = str(j, "title");
            f->linkNameText = str(j, "urlLinkName");
            f->isTitleFieldRequired = flag(j, "titleRequired");
            f->isLinkNameFieldRequired = flag(j, "linkNameRequired");
            f->inputProperties = inputOf(j);
            return f;
        }
        case FieldType::phoneNumber: {
            auto f = made<PhoneNumberField>(j, nested);
            f->number.value = str(j, "number");
            if (!reader.callingCodes) reader.callingCodes = PhoneCodeAssetHelper::callingCodeChoices();
            f->callingCodeChoices = *reader.callingCodes;
            if (j.kind("region") == Kind::text) {
                const std::string_view region = j.at("region").text;
                if (!reader.regionChoice || !sameKey(reader.region, region)) {
                    reader.region.assign(region);
                    reader.regionChoice = PhoneCodeAssetHelper::callingCodeChoice(region);
                }
                f->selectedCallingCode = *reader.regionChoice;
            }
            return f;
        }
        case FieldType::name: {
            auto f = made<NameField>(j, nested);
            if (nested.subFields) f->subFieldList = std::move(*nested.subFields);
            return f;
        }
        case FieldType::address: {
            auto f = made<AddressField>(j, nested);
            if (nested.subFields) f->subFieldList = std::move(*nested.subFields);
            f->latitude = number(j, "latitude");
            f->longitude = number(j, "longitude");
            f->latitudeLinkName = suffixed(f->linkName(), "_latitude");
            f->longitudeLinkName = suffixed(f->linkName(), "_longitude");
            f->captureLocation = f->captureCoordinates = flag(j, "captureLocation");
            f->showMap = flag(j, "showMap");
            f->locationEnabled = flag(j, "locationEnabled");
            return f;
        }
        case FieldType::image: {
            auto f = media<ImageField>(j, nested);
            f->inputType = integer(j, "inputType", 1);
            f->urlText = str(j, "url");
            f->cameraProperties.allowPhotoLibrary = flag(j, "allowPhotoLibrary", true);
            f->cameraProperties.captureOnLoad = flag(j, "captureOnLoad");
            f->cameraProperties.isCaptureTimerEnabled = flag(j, "captureTimer");
            f->cameraProperties.useFrontCamera = flag(j, "frontCamera");
            f->cameraProperties.previewDuration = integer(j, "previewDuration");
            f->cameraProperties.isPreviewEnabled = flag(j, "preview");
            f->cameraProperties.isPreviewTimerEnabled = flag(j, "previewTimer");
            f->cameraProperties.submitOnCapture = flag(j, "submitOnCapture");
            // A ratio number the field cannot have keeps the picture's own.
            if (const int ratio = integer(j, "imageDimension"); ratio > 0 && ratio <= 13)
                f->imageDimension = ImageDimensionType(ratio);
            f->isAnnotateEnabled = flag(j, "annotate");
            return f;
        }
        case FieldType::fileUpload:
            return media<FileUploadField>(j, nested);
        case FieldType::signature:
            return media<SignatureField>(j, nested);
        case FieldType::audio: {
            auto f = media<AudioField>(j, nested);
            f->maximumDurationSeconds = integer(j, "maxDurationSeconds", 60);
            return f;
        }
        case FieldType::video: {
            auto f = media<VideoField>(j, nested);
            f->maximumDurationSeconds = integer(j, "maxDurationSeconds", 60);
            return f;
        }
        case FieldType::crm: {
            Nested::Rare& rare = nested.more();
            auto f = made<CRMField>(j, nested);
            f->moduleType = static_cast<ModuleType>(std::clamp(integer(j, "module"), 0, 7));
            if (has(j, "formCompId")) f->formCompId = integer(j, "formCompId");
            if (rare.recordValue)
                f->value = CRMFieldValue{std::move(rare.recordValue->first),
                                         std::move(rare.recordValue->second),
                                         {},
                                         f->moduleType};
            return f;
        }
        case FieldType::ar: {
            Nested::Rare& rare = nested.more();
            auto f = made<ARField>(j, nested);
            f->shouldAnnotate = flag(j, "annotate");
            if (rare.library) {
                if (rare.library->fault) throw ReadError{*rare.library->fault};
                f->arLibrary = std::move(rare.library->sets);
            }
            if (rare.saturationIsObject) {
                f->value.saturation.isSaturated = rare.saturated;
                if (rare.saturationSets) {
                    if (rare.saturationSets->fault) throw ReadError{*rare.saturationSets->fault};
                    f->value.saturation.sets = std::move(rare.saturationSets->sets);
                }
            }
            return f;
        }
        case FieldType::subForm: {
            Nested::Rare& rare = nested.more();
            auto f = made<SubFormField>(j, nested);
            if (rare.fieldsFault) throw ReadError{*rare.fieldsFault};
            std::vector<FieldPtr> fields = rare.fields ? std::move(*rare.fields) : std::vector<FieldPtr>();
            refuseRepeatedNames(fields);
            f->setFields(std::move(fields));
            f->allowAddRow = flag(j, "allowAddRow", true);
            f->allowDeleteRow = flag(j, "allowDeleteRow", true);
            f->maximumRows = integer(j, "maximumRows", -1);
            f->onAddRowExists = flag(j, "onAddRow");
            f->onDeleteRowExists = flag(j, "onDeleteRow");
            f->isCustomSortEnabled = flag(j, "customSort");
            if (const int viewType = integer(j, "viewType", -1); viewType == 0 || viewType == 1)
                f->viewType = static_cast<SubformViewType>(viewType);
            for (const Row& row : rare.rows) {
                // A stored row shows every field its definitions show.
                SubFormEntry entry =
                    SubFormField::createEmptyEntry(f->linkName(), f->fields(), std::string(row.entryId), {});
                if (!row.values.empty()) entry.values.reserve(row.values.size());
                for (const auto& [name, valueText] : row.values) {
                    FieldPtr def = f->getField(name);
                    if (!def) continue;
                    auto input = Form::createInputValue(valueText, *def, std::nullopt);
                    if (auto stored = InputValues::getFieldValue(input))
                        entry.values.emplace(
                            FieldAccessPath::subFormField(f->linkName(), entry.entryId, std::string(name)),
                            std::move(*stored));
                }
                f->appendEntry(std::move(entry));
            }
            return f;
        }
        case FieldType::section: {
            auto f = made<SectionField>(j, nested);
            f->isHeaderEnabled = flag(j, "showHeader", true);
            return f;
        }
        case FieldType::unknown:
            return made<UnknownField>(j, nested);
    }
    return made<UnknownField>(j, nested);
}

ButtonType buttonTypeOf(std::string_view name) {
    if (name == "submit") return ButtonType::submit;
    if (name == "reset") return ButtonType::reset;
    if (name == "cancel") return ButtonType::cancel;
    if (name == "update") return ButtonType::update;
    if (name == "saveDraft") return ButtonType::saveDraft;
    return ButtonType::action;
}

Button buttonOf(od::value& item, Reader& reader) {
    const Members b = isObject(item) ? Members(item, reader) : passedOver(item, reader);
    return Button{str(b, "displayName"), buttonTypeOf(view(b, "type")), str(b, "linkName"),
                  flag(b, "hidden"),     flag(b, "disabled"),           flag(b, "hasAction")};
}

// Whether the bytes are one JSON document: asked only when the read was cut
// short or left a value unseen, so that a fault anywhere is reported as the
// document's before any field's.
bool wellFormed(std::string_view text) {
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    // A number the parser cannot hold (a whole number past 64 bits) is JSON
    // all the same; the member holding it says so.
    const auto error = parser.parse(text.data(), text.size()).get(root);
    return !error || error == simdjson::NUMBER_ERROR;
}

Base::Unexpected<Base::Error> notAnObject() {
    return Base::makeUnexpected(Base::makeError<FormDocumentError>("the form document is not a JSON object"));
}

// The form's list of fields is read a window of fields at a time, each
// window copied out as a list of its own and parsed alone, so that the
// parser's index and texts are as large as a window, not as the document;
// the rest of the document is parsed with the list left empty. A list cut
// at its top-level commas reads as the whole would: if each window and the
// rest are JSON, so is the document. A document whose list cannot be found
// so (an escaped key before it, a list that does not close) is read whole.
// A window is about a sixteenth of the document: its parse holds some
// seven times its bytes, and each window costs a parse's set-up.
constexpr std::size_t windowBytes(std::size_t document) {
    return std::clamp<std::size_t>(document / 16, 2 * 1024, 64 * 1024);
}

constexpr bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The first quote or backslash at or after `at`, reading no byte past the text; npos for none.
std::size_t nextQuoteOrEscape(std::string_view text, std::size_t at) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highs = 0x8080808080808080;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        const std::uint64_t quote = word ^ (ones * '"');
        const std::uint64_t escape = word ^ (ones * '\\');
        const std::uint64_t found = (((quote - ones) & ~quote) | ((escape - ones) & ~escape)) & highs;
        if (found) return at + (std::countr_zero(found) >> 3);
    }
    for (; at < text.size(); ++at)
        if (text[at] == '"' || text[at] == '\\') return at;
    return std::string_view::npos;
}

// The closing quote of the text whose opening quote is at `at`; npos when it does not close.
std::size_t textClose(std::string_view text, std::size_t at) {
    for (at = nextQuoteOrEscape(text, at + 1); at != std::string_view::npos && text[at] == '\\';
         at = nextQuoteOrEscape(text, at + 2)) {
    }
    return at;
}

// Where the list of fields stands, and the commas between its fields where
// one window ends and the next begins.
struct FieldsList {
    std::size_t open = 0;
    std::size_t close = 0;
    std::vector<std::size_t> cuts;
};

// The list written at `at`, cut at a comma between its elements about every
// `window` bytes; none when it is no list or does not close.
template <typename Blocks>
[[gnu::always_inline]] inline std::optional<FieldsList> cutListBy(std::string_view text, std::size_t at,
                                                                  std::size_t window) {
    if (at >= text.size() || text[at] != '[') return std::nullopt;
    FieldsList list;
    list.open = at;
    std::size_t target = at + window;  // the first place a cut may fall
    int depth = 0;                     // 0 between the list's elements
    BlockState state;
    char tail[64];
    for (std::size_t base = at + 1; base < text.size(); base += 64) {
        const char* bytes = text.data() + base;
        if (text.size() - base < 64) {
            std::memset(tail, ' ', sizeof tail);
            std::memcpy(tail, bytes, text.size() - base);
            bytes = tail;
        }
        const bool mayCut = base + 63 >= target;
        const Block block = Blocks::of(bytes, state, mayCut);
        const std::uint64_t commas = mayCut ? block.comma : 0;
        // The depth falls by at most the closes: a block that cannot reach
        // the list's end, nor a comma between fields where one may cut, is
        // counted whole.
        const int closes = Blocks::count(block.close);
        if (depth > closes || (depth == closes && !commas)) {
            depth += Blocks::count(block.open) - closes;
            continue;
        }
        for (std::uint64_t bits = block.open | block.close | commas; bits; bits &= bits - 1) {
            const std::uint64_t bit = bits & -bits;
            const std::size_t place = base + std::size_t(std::countr_zero(bits));
            if (block.open & bit) {
                ++depth;
            } else if (block.close & bit) {
                if (depth-- > 0) continue;
                if (text[place] != ']') return std::nullopt;
                list.close = place;
                return list;
            } else if (depth == 0 && place >= target) {
                list.cuts.push_back(place);
                target = place + window;
            }
        }
    }
    return std::nullopt;
}
#if defined(PLX_WIDE_BLOCKS)
PLX_WIDE_TARGET std::optional<FieldsList> wideCutList(std::string_view text, std::size_t at,
                                                      std::size_t window) {
    return cutListBy<WideBlocks>(text, at, window);
}
#endif
std::optional<FieldsList> cutList(std::string_view text, std::size_t at, std::size_t window) {
#if defined(PLX_WIDE_BLOCKS)
    if (wideBlocksRun()) return wideCutList(text, at, window);
#endif
    return cutListBy<NarrowBlocks>(text, at, window);
}

// The value at `at` stepped over, brackets matched outside texts; false when it runs off the text.
bool skipValue(std::string_view text, std::size_t& at) {
    int depth = 0;
    for (; at < text.size(); ++at) {
        switch (text[at]) {
            case '"':
                at = textClose(text, at);
                if (at == std::string_view::npos) return false;
                if (depth == 0) {
                    ++at;
                    return true;
                }
                break;
            case '[':
            case '{':
                ++depth;
                break;
            case ']':
            case '}':
                if (depth == 0) return true;
                if (--depth == 0) {
                    ++at;
                    return true;
                }
                break;
            case ',':
                if (depth == 0) return true;
                break;
            default:
                if (depth == 0 && isSpace(text[at])) return true;
                break;
        }
    }
    return depth == 0;
}

// The root object's first "fields" member, when every key before it is
// written without an escape and its value is a list of something.
std::optional<FieldsList> fieldsListOf(std::string_view text, std::size_t window) {
    std::size_t at = 0;
    const auto skipSpace = [&] {
        while (at < text.size() && isSpace(text[at])) ++at;
    };
    const auto expect = [&](char c) {
        skipSpace();
        if (at >= text.size() || text[at] != c) return false;
        ++at;
        return true;
    };
    if (!expect('{')) return std::nullopt;
    for (bool first = true;; first = false) {
        if (!first && !expect(',')) return std::nullopt;
        skipSpace();
        if (at >= text.size() || text[at] != '"') return std::nullopt;
        const std::size_t close = nextQuoteOrEscape(text, at + 1);
        if (close == std::string_view::npos || text[close] == '\\') return std::nullopt;
        const bool fields = text.substr(at + 1, close - at - 1) == "fields";
        at = close + 1;
        if (!expect(':')) return std::nullopt;
        skipSpace();
        if (fields) return cutList(text, at, window);
        if (!skipValue(text, at)) return std::nullopt;
    }
}

// The fields of one window as the document's values one after another,
// each parsed where it stands between the commas around it, the parser on
// the first; the count after them is returned. Between two of them there
// is one comma, and after the last nothing.
std::size_t readWindowFields(od::document& document, CheckedFields& out, Reader& reader, std::size_t first) {
    od::json_iterator& parser = documentIterator(document);
    // The window's fields count as a list's, as they do in the document.
    const Deeper deeper(reader);
    std::size_t i = first;
    for (;;) {
        holdsSomething(reader);
        StandingValue item(parser);
        try {
            out.push_back(fieldOf(item, i++, reader));
        } catch (const ReadError&) {
            refuseRepeatsSoFar(out);
            throw;
        }
        // What the field left unread (nothing, when it was an object) is stepped over.
        if (parser.skip_child(0)) throw NotJson{};
        if (parser.at_end()) return i;
        if (*parser.return_current_and_advance() != ',' || parser.at_end()) throw NotJson{};
        parser.descend_to(1);
    }
}

// The fields of the list, a window at a time, into the form. Each window is
// parsed where it stands in the document, whose bytes past it give the
// parser its padding; only a last window too near the end of a text
// without room past it is copied out.
void readWindows(std::string_view text, std::size_t room, const FieldsList& list, CheckedFields& fields,
                 Reader& reader) {
    std::size_t largest = 0;
    for (std::size_t from = list.open, k = 0; k <= list.cuts.size(); ++k) {
        const std::size_t to = k < list.cuts.size() ? list.cuts[k] : list.close;
        largest = std::max(largest, to - from - 1);
        from = to;
    }
    od::parser parser;
    if (parser.allocate(std::max<std::size_t>(largest, 1), simdjson::DEFAULT_MAX_DEPTH + 2)) throw NotJson{};
    const std::string_view outerBytes = reader.bytes;
    const char* const outerOrigin = reader.origin;
    std::unique_ptr<char[]> copy;
    std::size_t index = 0;
    for (std::size_t from = list.open, k = 0; k <= list.cuts.size(); ++k) {
        const std::size_t to = k < list.cuts.size() ? list.cuts[k] : list.close;
        // The fields between the commas (or the list's brackets).
        const char* const start = text.data() + from + 1;
        const std::size_t size = to - from - 1;
        from = to;
        if (std::all_of(start, start + size, [](char c) { return isSpace(c); })) {
            // Between two commas there is a value: "[a,,b]" cut at a comma is
            // no two lists. A list with no cut and nothing in it has no fields.
            if (!list.cuts.empty()) throw NotJson{};
            continue;
        }
        const char* bytes = start;
        std::size_t readable = text.size() + room - std::size_t(start - text.data());
        if (readable - size < simdjson::SIMDJSON_PADDING) {
            copy = std::make_unique_for_overwrite<char[]>(size + simdjson::SIMDJSON_PADDING);
            std::memcpy(copy.get(), start, size);
            std::memset(copy.get() + size, ' ', simdjson::SIMDJSON_PADDING);
            bytes = copy.get();
            readable = size + simdjson::SIMDJSON_PADDING;
        }
        od::document document;
        if (parser.iterate(simdjson::padded_string_view(bytes, size, readable)).get(document))
            throw NotJson{};
        reader.bytes = std::string_view(bytes, size);
        reader.origin = start;
        index = readWindowFields(document, fields, reader, index);
    }
    reader.bytes = outerBytes;
    reader.origin = outerOrigin;
}

// The form read from the parsed document; `readList` reads the list of fields.
template <typename ReadList>
Base::Expected<Form, Base::Error> readForm(od::parser& parser, simdjson::padded_string_view padded,
                                           std::string_view text, ReadList&& readList) {
    od::document document;
    if (parser.iterate(padded).get(document)) return notAnObject();
    Reader reader;
    reader.bytes = std::string_view(padded.data(), padded.length());
    reader.origin = padded.data();
    reader.blocks = std::make_shared<FieldBlocks>(text.size());
    try {
        od::value root;
        if (document.get_value().get(root) || !isObject(root)) return notAnObject();
        ChoiceListPool lists;
        std::vector<Button> buttons;
        // Most fields take a few hundred bytes of the document.
        CheckedFields fields(text.size() / 256);
        const Members j(root, reader, [&](std::size_t at, od::value& value) {
            if (isObject(value)) return false;
            if (at == slot("fields"))
                readList(value, fields, reader);
            else if (at == slot("buttons"))
                eachElement(value, reader,
                            [&](od::value& item) { buttons.push_back(buttonOf(item, reader)); });
            else
                return false;
            return true;
        });
        // Nothing may follow the form's object.
        if (document.current_location().error() != simdjson::OUT_OF_BOUNDS ||
            (reader.unchecked && !wellFormed(text)))
            return notAnObject();
        fields.refuseRepeats();
        Form form = std::move(fields).build(std::move(buttons));
        form.linkName = str(j, "linkName");
        form.displayName = str(j, "displayName", form.linkName);
        form.appLinkName = str(j, "appLinkName");
        form.appOwnerName = str(j, "appOwnerName");
        form.dateFormat = str(j, "dateFormat", form.dateFormat);
        form.timeZoneString = str(j, "timeZone");
        form.is24HourFormat = flag(j, "is24HourFormat");
        form.successMessage = str(j, "successMessage");
        form.isDraftsEnabled = flag(j, "draftsEnabled");
        return form;
    } catch (const NotJson&) {
        return notAnObject();
    } catch (const ReadError& error) {
        if (!wellFormed(text)) return notAnObject();
        return Base::makeUnexpected(Base::makeError<FormDocumentError>(error.message));
    }
}

// The document read with its list of fields in windows where the list is
// found, else whole: where it stands when the room past its end holds the
// parser's padding, from a padded copy otherwise.
Base::Expected<Form, Base::Error> readDocument(std::string_view text, std::size_t room) {
    od::parser parser;
    if (const auto list = fieldsListOf(text, windowBytes(text.size()))) {
        // The document less its list's fields.
        std::string rest;
        rest.reserve(text.size() - (list->close - list->open) + 1 + simdjson::SIMDJSON_PADDING);
        rest.append(text.substr(0, list->open + 1)).append(text.substr(list->close));
        if (parser.allocate(rest.size(), simdjson::DEFAULT_MAX_DEPTH + 2)) return notAnObject();
        return readForm(parser, simdjson::padded_string_view(rest.data(), rest.size(), rest.capacity()), text,
                        [&](od::value& empty, CheckedFields& fields, Reader& reader) {
                            eachElement(empty, reader, [](od::value&) {});
                            readWindows(text, room, *list, fields, reader);
                        });
    }
    std::optional<simdjson::padded_string> copy;
    simdjson::padded_string_view padded;
    if (room >= simdjson::SIMDJSON_PADDING) {
        padded = simdjson::padded_string_view(text.data(), text.size(), text.size() + room);
    } else {
        copy.emplace(text.data(), text.size());
        padded = *copy;
    }
    // Room beyond the reader's limit for the parser's own count of levels.
    if (parser.allocate(padded.length(), simdjson::DEFAULT_MAX_DEPTH + 2)) return notAnObject();
    return readForm(parser, padded, text, [](od::value& value, CheckedFields& fields, Reader& reader) {
        readFields(value, fields, reader);
    });
}

#if !defined(PLX_FORM_KERNEL)
// A build of the decoder: the kernel it was made for, and its read.
struct KernelBuild {
    std::string_view name;
    Base::Expected<Form, Base::Error> (*read)(std::string_view, std::size_t);
};
constexpr KernelBuild kEveryProcessorsBuild{"fallback", readDocument};

// The build for the kernel simdjson runs on now, asked at every read: a
// kernel is only ever offered where simdjson finds the processor runs it
// (asked once).
const KernelBuild& activeKernelBuild() {
#if defined(PLX_FORM_KERNELS)
    struct Offered {
        const simdjson::implementation* implementation;
        KernelBuild build;
    };
    static const auto& offered = *new const std::vector<Offered>([] {
        std::vector<Offered> list;
        for (const simdjson::implementation* implementation : simdjson::get_available_implementations()) {
            if (!implementation->supported_by_runtime_system()) continue;
            const std::string& name = implementation->name();
            if (name == "icelake")
                list.push_back({implementation, {"icelake", formkernels::icelake::read}});
            else if (name == "haswell")
                list.push_back({implementation, {"haswell", formkernels::haswell::read}});
            else if (name == "westmere")
                list.push_back({implementation, {"westmere", formkernels::westmere::read}});
        }
        // simdjson's kernels are statics of its own, which a read on another thread may
        // still use while the exit runs.
        Dispatch::keptPastTheExitsEnd();
        return list;
    }());
    // simdjson chooses its kernel at the first question put to it: until then
    // the active one is a stand-in, and a first read would take the fallback.
    (void)simdjson::get_active_implementation()->name();
    const simdjson::implementation* active = simdjson::get_active_implementation();
    for (const Offered& each : offered)
        if (each.implementation == active) return each.build;
#endif
    return kEveryProcessorsBuild;
}

// A refused document that reaches the reader's limit of levels (a value
// inside the deepest list or object allowed is one deeper) says so, rather
// than that it is no object; the levels are counted only once the read failed.
Base::Expected<Form, Base::Error> readRefusingDepth(std::string_view text, std::size_t room) {
    auto form = activeKernelBuild().read(text, room);
    if (!form && jsonreading::nesting(text) >= kMaxDepth)
        return Base::makeUnexpected(Base::makeError<FormDocumentError>(
            "the form document nests deeper than " + std::to_string(kMaxDepth) + " levels"));
    return form;
}
#endif

}  // namespace

#if defined(PLX_FORM_KERNEL)
Base::Expected<Form, Base::Error> formkernels::PLX_FORM_KERNEL::read(std::string_view text,
                                                                     std::size_t room) {
    return readDocument(text, room);
}
#else
std::string_view formkernels::activeKernel() {
    return activeKernelBuild().name;
}

Base::Expected<Form, Base::Error> FormDocument::parse(std::string_view text) {
    return readRefusingDepth(text, 0);
}

Base::Expected<Form, Base::Error> FormDocument::parse(const std::string& text) {
    return readRefusingDepth(text, text.capacity() - text.size());
}

Base::Expected<Form, Base::Error> FormDocument::load(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        return Base::makeUnexpected(
            Base::makeError<FormDocumentError>("cannot read the form document " + path));
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parse(buffer.str());
}

#endif

}  // namespace RIRavaRodidirov

#if defined(PLX_FORM_KERNEL)
SIMDJSON_UNTARGET_REGION
#endif
