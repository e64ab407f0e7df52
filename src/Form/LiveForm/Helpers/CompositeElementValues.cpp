/*
 * Turns an address or a name into a list of edits for the boxes of a composite field. Both public
 * overloads pass through one template, which walks the boxes and lets the type of the elements
 * select the matching helpers. Nothing is written to the form here: the caller gets the values
 * with their paths and applies them.
 */
#include "Form/LiveForm/Helpers/CompositeElementValues.h"

#include "Form/LiveForm/ViewModel/ChoiceFieldValues.h"
#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/ContactElements.h"
#include "Form/LiveForm/ViewModel/NameElements.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Form/FieldAccessPath.h"

#include <algorithm>

namespace plexora {

namespace rr = RIRavaRodidirov;

namespace {

// The choice a box takes, or none to leave the box unwritten.
std::optional<rr::SingleSelectChoiceFieldValue> elementChoice(const ChoiceSubFieldViewModel& box,
                                                              const rr::AddressElements& address) {
    if (box.type != SubFieldViewType::country) return std::nullopt;
    // The box's own choices are carried over, so only the selection changes. Unlike an empty
    // prefix, an empty country still yields a value, which clears the selection.
    return rr::SingleSelectChoiceFieldValue{box.fieldValue.choices, addressCountry(address.country),
                                            box.fieldValue.modifiedChoices, false};
}

std::optional<rr::SingleSelectChoiceFieldValue> elementChoice(const ChoiceSubFieldViewModel& box,
                                                              const NameElements& name) {
    if (box.type != SubFieldViewType::prefix || name.prefix.empty()) return std::nullopt;
    // The prefix serves as both parts of the choice it is compared with. If the box offers "Mr"
    // and "Ms", a name with "Dr" finds no match and the box keeps what it had.
    const rr::Choice prefix{name.prefix, name.prefix};
    const auto& offered = box.fieldValue.choices;
    if (std::find(offered.begin(), offered.end(), prefix) == offered.end()) return std::nullopt;
    return rr::SingleSelectChoiceFieldValue{offered, prefix, box.fieldValue.modifiedChoices, false};
}

template <typename Elements>
std::vector<FormEditValue> compositeValuesOf(const FieldViewModel& field, const Elements& elements,
                                             bool keepLockedBoxes) {
    std::vector<FormEditValue> values;
    const auto* composite = field.as<CompositeFieldViewProtocol>();
    // A field that is not a composite gives an empty list, not an error.
    if (!composite) return values;
    for (const SubFieldViewModel& sub : composite->subFieldViewModels()) {
        const SubFieldViewModelProtocol& box = common(sub);
        if (keepLockedBoxes && (box.isHidden || box.isDisabled)) continue;
        const auto path = rr::FieldAccessPath::subField(field->linkName(), box.linkName);
        // A choice box is settled in this branch: when it gets no value it is skipped and does not
        // fall through to the text lookup.
        if (const auto* choice = std::get_if<ChoiceSubFieldViewModel>(&sub)) {
            if (auto value = elementChoice(*choice, elements)) values.push_back({path, std::move(*value)});
        } else if (const std::string* text = elementText(box.type, elements)) {
            // A null pointer from elementText means that the elements have no part for this kind
            // of box. A pointer to an empty string does get here, and its value empties the box.
            values.push_back({path, rr::TextFieldValue{*text}});
        }
    }
    return values;
}

}  // namespace

std::vector<FormEditValue> compositeElementValues(const FieldViewModel& composite,
                                                  const rr::AddressElements& address, bool keepLockedBoxes) {
    return compositeValuesOf(composite, address, keepLockedBoxes);
}

std::vector<FormEditValue> compositeElementValues(const FieldViewModel& composite, const NameElements& name,
                                                  bool keepLockedBoxes) {
    return compositeValuesOf(composite, name, keepLockedBoxes);
}

}  // namespace plexora
