#include "RIRavaRodidirov/Form/FieldValues.h"

#include "RIRavaRodidirov/Form/URLUtil.h"

namespace RIRavaRodidirov {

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
