/*
 * Makes tags with fresh identifiers, finds the media part of a stored value, and reduces an input
 * value to the form a sub-form row keeps.
 */
#include "RIRavaRodidirov/Form/FieldValues.h"

#include "RIRavaRodidirov/Form/URLUtil.h"

#include <atomic>
#include <cstdio>
#include <random>

namespace RIRavaRodidirov {

ARTag ARTag::make(const ARTagGeometry& geometry, std::string title, std::string text, ARTagCamera camera) {
    // Random bits of a version-4 identifier, with a counter so that two tags
    // made in one process never share one.
    static std::atomic<unsigned> counter{0};
    static const unsigned long long seed = std::random_device{}();
    std::mt19937_64 random(seed + counter.fetch_add(1));
    const unsigned long long a = random(), b = random();
    char identifier[40];
    // Gives 32 hex digits in groups of 8-4-4-4-12, 36 characters with the dashes, so 40 bytes hold
    // it with its end mark. The mask 0x3FFF with 0x8000 makes the fourth group start with 8, 9, A
    // or B, as version 4 requires.
    std::snprintf(identifier, sizeof identifier, "%08llX-%04llX-4%03llX-%04llX-%012llX", a >> 32,
                  (a >> 16) & 0xFFFF, a & 0xFFF, 0x8000 | ((b >> 48) & 0x3FFF), b & 0xFFFFFFFFFFFFULL);
    ARTag tag;
    tag.id = identifier;
    tag.setGeometry(geometry);
    tag.title = std::move(title);
    tag.text = std::move(text);
    tag.camera = camera;
    return tag;
}

// The result points into the given value, so it lasts only while that value lives and keeps its
// alternative.
const MediaFieldValueProtocol* mediaValue(const FieldValue& value) {
    if (auto media = std::get_if<MediaFieldValue>(&value)) return media;
    if (auto image = std::get_if<ImageFieldValue>(&value)) return image;
    return nullptr;
}

std::optional<FieldValue> InputValues::getFieldValue(const InputValues& input) {
    return std::visit(
        [](const auto& v) -> std::optional<FieldValue> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, CompositeInputValue> || std::is_same_v<T, NoInputValue>) {
                return std::nullopt;
            } else if constexpr (std::is_same_v<T, LinkInputValue>) {
                return TextFieldValue{URLUtil::url(URLUtil::URLElements{v.url, v.title, v.linkName})};
            } else if constexpr (std::is_same_v<T, PhoneInputValue>) {
                // A calling code without a number counts as no entry: +1 with an empty number
                // gives an empty text, +1 with 555 gives +1555.
                return TextFieldValue{v.number.empty() ? std::string() : v.callingCode + v.number};
            } else if constexpr (std::is_same_v<T, std::optional<CRMFieldValue>>) {
                if (!v) return std::nullopt;
                return FieldValue{*v};
            } else {
                return FieldValue{v};
            }
        },
        input.storage());
}

}  // namespace RIRavaRodidirov
