/*
 * Takes input values into the fields and reads composite values back out. Each applyValue looks at
 * which alternative the input holds, stores what fits the field and answers true; for an input of
 * the wrong kind it answers false and leaves the field as it was. Composite fields pass every
 * entry to storeSubFieldValue, which finds the sub-field by link name and insists on a matching
 * value type. The by-name setValue methods work on a clone, so the field they are called on does
 * not change.
 */
#include "RIRavaRodidirov/Form/Fields.h"

#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"
#include "RIRavaRodidirov/Form/URLUtil.h"

#include <charconv>

namespace RIRavaRodidirov {

ChoiceFieldProtocol::~ChoiceFieldProtocol() = default;
CompositeFieldProtocol::~CompositeFieldProtocol() = default;
MediaFieldProtocol::~MediaFieldProtocol() = default;

bool TextValueField::applyValue(const InputValues& input) {
    if (auto text = input.as<TextFieldValue>()) {
        value = *text;
        return true;
    }
    return false;
}

bool DecisionBox::applyValue(const InputValues& input) {
    if (auto decision = input.as<DecisionFieldValue>()) {
        value = *decision;
        return true;
    }
    return false;
}

bool SingleSelectChoiceFieldBase::applyValue(const InputValues& input) {
    if (auto choice = input.as<SingleSelectChoiceFieldValue>()) {
        value = *choice;
        return true;
    }
    return false;
}

bool MultiSelectChoiceFieldBase::applyValue(const InputValues& input) {
    if (auto choices = input.as<MultiSelectChoiceFieldValue>()) {
        value = *choices;
        return true;
    }
    return false;
}

bool UrlField::applyValue(const InputValues& input) {
    if (auto link = input.as<LinkInputValue>()) {
        urlText = link->url;
        titleText = link->title;
        linkNameText = link->linkName;
        return true;
    }
    if (auto text = input.as<TextFieldValue>()) {
        // A stored link text carries all three parts; anything else is the address.
        if (auto elements = URLUtil::url(text->value)) {
            urlText = elements->url;
            titleText = elements->title;
            linkNameText = elements->linkName;
        } else {
            // Only the address is replaced here; title and link name keep their earlier texts.
            urlText = text->value;
        }
        return true;
    }
    return false;
}

InputValues PhoneNumberField::getValue() const {
    return PhoneInputValue{selectedCallingCode ? selectedCallingCode->value : std::string(), number.value};
}

bool PhoneNumberField::applyValue(const InputValues& input) {
    if (auto text = input.as<TextFieldValue>()) {
        number = *text;
        return true;
    }
    if (auto phone = input.as<PhoneInputValue>()) {
        number.value = phone->number;
        selectedCallingCode = PhoneCodeAssetHelper::choice(phone->callingCode, phone->callingCode + phone->number);
        return true;
    }
    if (auto choice = input.as<SingleSelectChoiceFieldValue>()) {
        // Without a selection the input is refused and the current calling code stays.
        if (!choice->selectedChoice) return false;
        selectedCallingCode = choice->selectedChoice;
        return true;
    }
    return false;
}

// The variant has two alternatives, so a sub-field without text holds a choice and the dereference
// is valid; a third alternative would need its own branch here.
FieldValue SubField::fieldValue() const {
    if (auto text = textValue()) return *text;
    return *choiceValue();
}

std::optional<FieldValue> CompositeFieldProtocol::getValue(std::string_view subFieldLinkName) const {
    for (const SubField& sub : subFields())
        if (sub.linkName == subFieldLinkName) return sub.fieldValue();
    return std::nullopt;
}

InputValues CompositeFieldBase::getValue() const {
    CompositeInputValue out;
    for (const SubField& sub : subFieldList) out.subFieldValues.emplace_back(sub.linkName, sub.fieldValue());
    return out;
}

SubField* CompositeFieldBase::subField(std::string_view linkName) {
    for (SubField& sub : subFieldList)
        if (sub.linkName == linkName) return &sub;
    return nullptr;
}

// A composite input is searched for an entry with this link name whose type fits; an entry of the
// wrong type is passed over and the search goes on. The sub-field keeps the alternative it has,
// since text replaces only text and a choice only a choice.
bool CompositeFieldBase::storeSubFieldValue(std::string_view subFieldLinkName, const InputValues& input) {
    SubField* sub = subField(subFieldLinkName);
    if (!sub) return false;
    if (auto composite = input.as<CompositeInputValue>()) {
        for (const auto& [linkName, value] : composite->subFieldValues) {
            if (linkName != subFieldLinkName) continue;
            // Index 0 is TextFieldValue in FieldValue, and the comma makes the return yield true
            // after the assignment.
            if (value.index() == 0 && sub->textValue()) return sub->value = std::get<TextFieldValue>(value), true;
            if (auto choice = std::get_if<SingleSelectChoiceFieldValue>(&value); choice && sub->choiceValue())
                return sub->value = *choice, true;
        }
        return false;
    }
    if (auto text = input.as<TextFieldValue>(); text && sub->textValue()) {
        sub->value = *text;
        return true;
    }
    if (auto choice = input.as<SingleSelectChoiceFieldValue>(); choice && sub->choiceValue()) {
        sub->value = *choice;
        return true;
    }
    return false;
}

FieldPtr CompositeFieldBase::setValue(std::string_view subFieldLinkName, const InputValues& value) const {
    auto copy = std::static_pointer_cast<CompositeFieldBase>(clone());
    if (!copy->storeSubFieldValue(subFieldLinkName, value)) return nullptr;
    return copy;
}

FieldPtr AddressField::setValue(std::string_view subFieldLinkName, const InputValues& value) const {
    // Without the empty checks, an address with no coordinate names set would take an empty link
    // name for its latitude.
    const bool isLatitude = !latitudeLinkName.empty() && subFieldLinkName == latitudeLinkName;
    const bool isLongitude = !longitudeLinkName.empty() && subFieldLinkName == longitudeLinkName;
    if (!isLatitude && !isLongitude) return CompositeFieldBase::setValue(subFieldLinkName, value);
    const auto* text = value.as<TextFieldValue>();
    if (!text) return nullptr;
    std::optional<double> coordinate;
    if (!text->value.empty()) {
        double parsed = 0;
        const char* end = text->value.data() + text->value.size();
        const auto [stop, error] = std::from_chars(text->value.data(), end, parsed);
        // The whole text must be a number: 12.5 is taken, while 12.5N stops early and +12.5 fails,
        // so both give null.
        if (error != std::errc() || stop != end) return nullptr;
        coordinate = parsed;
    }
    auto copy = std::static_pointer_cast<AddressField>(clone());
    (isLatitude ? copy->latitude : copy->longitude) = coordinate;
    return copy;
}

bool CompositeFieldBase::applyValue(const InputValues& input) {
    auto composite = input.as<CompositeInputValue>();
    if (!composite) return false;
    bool stored = false;
    for (const auto& entry : composite->subFieldValues) {
        CompositeInputValue one{{entry}};
        // The store call stands first because || skips its right side once the left is true;
        // reversed, entries after the first success would be lost. Two fitting entries of three
        // give true, and an empty list counts as success.
        stored = storeSubFieldValue(entry.first, one) || stored;
    }
    return stored || composite->subFieldValues.empty();
}

bool MediaFieldBase::applyValue(const InputValues& input) {
    if (auto media = input.as<MediaFieldValue>()) {
        value = *media;
        return true;
    }
    return false;
}

bool ImageField::applyValue(const InputValues& input) {
    auto image = input.as<ImageFieldValue>();
    if (!image) return false;
    // A title or a link name, even an empty one, marks a link's edit; a value with neither
    // replaces the stored one and leaves the three texts alone.
    if (!image->title && !image->link) {
        value = *image;
        return true;
    }
    // A link's edit: the address names the image, so a new address drops
    // the file fetched for the old one.
    const std::string url = image->sourcePath.value_or("");
    if (url != value.sourcePath.value_or("")) value = ImageFieldValue{};
    // An empty address is stored as none, so value and urlText agree on there being no link.
    value.sourcePath = url.empty() ? std::nullopt : std::optional<std::string>(url);
    urlText = url;
    titleText = image->title.value_or("");
    linkNameText = image->link.value_or("");
    return true;
}

// The alternative is itself an optional, so an empty one is a valid input and clears the stored
// value.
bool CRMField::applyValue(const InputValues& input) {
    if (auto crmValue = input.as<std::optional<CRMFieldValue>>()) {
        value = *crmValue;
        return true;
    }
    return false;
}

bool ARField::applyValue(const InputValues& input) {
    if (auto ar = input.as<ARFieldValue>()) {
        value = *ar;
        return true;
    }
    return false;
}

}  // namespace RIRavaRodidirov
