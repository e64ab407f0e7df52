/*
 * Maps a sub-field's kind to its fixed accessibility identifier and decides whether an edit may go
 * ahead under the length limit.
 */
#include "Form/Cells/CompositeCells/CompositeSubFieldProtocol.h"

namespace plexora {

CompositeSubFieldDelegate::~CompositeSubFieldDelegate() = default;
CompositeSubFieldProtocol::~CompositeSubFieldProtocol() = default;

std::string CompositeSubFieldProtocol::subFieldIdentifier() const {
    return subFieldAccessibilityIdentifier(subField().type);
}

// Kinds not listed get an empty string, which the boxes take as the sign to use the link name
// instead.
std::string subFieldAccessibilityIdentifier(SubFieldViewType type) {
    switch (type) {
        case SubFieldViewType::prefix:
            return "prefix";
        case SubFieldViewType::firstName:
            return "first_name";
        case SubFieldViewType::lastName:
            return "last_name";
        case SubFieldViewType::suffix:
            return "suffix";
        case SubFieldViewType::addressLine1:
            return "address_line1";
        case SubFieldViewType::addressLine2:
            return "address_line2";
        case SubFieldViewType::districtCity:
            return "city";
        case SubFieldViewType::state:
            return "state";
        case SubFieldViewType::postal_code:
            return "postal_code";
        case SubFieldViewType::country:
            return "country";
        default:
            return {};
    }
}

// With the limit at 255 and a text of 254, typing one character gives 255 and passes, while
// pasting two gives 256 and is refused. A text of 260 can still be cut to 258, although that is
// over the limit.
bool subFieldEditAllowed(const std::optional<std::string>& current, Foundation::NSRange range,
                         const std::string& replacement, long limit) {
    if (!current) return true;
    const auto proposed = Foundation::Strings::replacingCharacters(*current, range, replacement);
    if (!proposed) return true;
    const auto before = Foundation::Strings::characterCount(*current);
    const auto after = Foundation::Strings::characterCount(*proposed);
    // Shortening or keeping the length is always allowed, even over the limit.
    if (after <= before) return true;
    return after <= limit;
}

}  // namespace plexora
