// Values dropped from a contact card: a phone number, an e-mail address, a
// name or an address, stored like a finished edit, with the field's
// on-user-input work and rules. A field the user may not edit (disabled,
// read-only or hidden) refuses the drop.
#include "Form/LiveForm/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/FormEditValue.h"
#include "Form/LiveForm/ViewModel/NameViewModel.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Form/FieldAccessPath.h"

namespace plexora {

using RIRavaRodidirov::FieldAccessPath;

namespace {

// The data source's copy decides: the dragged cell's may be stale.
bool takesDrops(const FieldViewModel& current) {
    return current && !current->isDisabledOrReadOnly() && !current->fieldBase.isHidden;
}

// The dropped part a text box of a name or an address takes, by its kind;
// none for a box the card says nothing about.
const std::string* droppedText(SubFieldViewType type, const RIRavaRodidirov::AddressElements& address) {
    switch (type) {
        case SubFieldViewType::addressLine1:
            return &address.addressLine1;
        case SubFieldViewType::addressLine2:
            return &address.addressLine2;
        case SubFieldViewType::districtCity:
            return &address.city;
        case SubFieldViewType::state:
            return &address.state;
        case SubFieldViewType::postal_code:
            return &address.postalCode;
        default:
            return nullptr;
    }
}

const std::string* droppedText(SubFieldViewType type, const NameElements& name) {
    switch (type) {
        case SubFieldViewType::firstName:
            return &name.firstName;
        case SubFieldViewType::lastName:
            return &name.lastName;
        case SubFieldViewType::suffix:
            return &name.suffix;
        default:
            return nullptr;
    }
}

// Whether a name's or an address's choice box takes the dropped card's
// value: an address's country always (an empty one clears it), a name's
// prefix only when the card has one the box offers.
bool takesDroppedChoice(const ChoiceSubFieldViewModel& box, const RIRavaRodidirov::AddressElements&) {
    return box.type == SubFieldViewType::country;
}

bool takesDroppedChoice(const ChoiceSubFieldViewModel& box, const NameElements& name) {
    const auto& picked = box.fieldValue.selectedChoice;
    return box.type == SubFieldViewType::prefix && !name.prefix.empty() && picked &&
           picked->key == name.prefix && picked->value == name.prefix;
}

// What a filled name or address writes into the form: its boxes as the data
// source now holds them, so the form gets the one country the cell shows
// (matched by key or name) rather than the card's raw text.
template <typename Elements>
std::vector<FormEditValue> droppedSubFieldValues(const FieldViewModel& filled, const Elements& dropped) {
    std::vector<FormEditValue> values;
    const auto* composite = filled.as<CompositeFieldViewProtocol>();
    if (!composite) return values;
    for (const SubFieldViewModel& sub : composite->subFieldViewModels()) {
        const SubFieldViewModelProtocol& box = common(sub);
        const auto path = FieldAccessPath::subField(filled->linkName(), box.linkName);
        if (const std::string* text = droppedText(box.type, dropped)) {
            values.push_back({path, RIRavaRodidirov::TextFieldValue{*text}});
        } else if (const auto* choice = std::get_if<ChoiceSubFieldViewModel>(&sub);
                   choice && takesDroppedChoice(*choice, dropped)) {
            values.push_back({path, choice->fieldValue});
        }
    }
    return values;
}

}  // namespace

void FormPresenter::dropComposite(
    const FieldAccessPath& path, const std::function<std::optional<ViewModelColumnPosition>()>& fill,
    const std::function<std::vector<FormEditValue>(const FieldViewModel&)>& values) {
    const FieldViewModel before = m_dataSource->getViewModel(path);
    if (!takesDrops(before)) return;
    m_dataSource->clearError(path);
    auto screen = m_view.lock();
    if (screen) screen->hideDisabledBanner(true);
    const auto position = fill();
    if (position && screen) screen->reload({*position}, true);
    if (!m_interactor) return;
    for (const FormEditValue& value : values(m_dataSource->getViewModel(path)))
        m_interactor->saveChanges(value);
    // An address's coordinates follow its new text.
    m_interactor->checkForUserInputChanges(path, std::nullopt, true);
    m_interactor->checkAndExecuteRule(before->linkName());
}

void FormPresenter::dropAddress(const RIRavaRodidirov::AddressElements& address,
                                const AddressViewModel& viewModel) {
    const auto path = FieldAccessPath::field(viewModel.linkName());
    dropComposite(
        path, [&] { return m_dataSource->updateCompositeChanges(path, address); },
        [&](const FieldViewModel& filled) { return droppedSubFieldValues(filled, address); });
}

void FormPresenter::dropName(const NameElements& name, const NameViewModel& viewModel) {
    const auto path = FieldAccessPath::field(viewModel.linkName());
    dropComposite(
        path, [&] { return m_dataSource->updateCompositeChanges(path, name); },
        [&](const FieldViewModel& filled) { return droppedSubFieldValues(filled, name); });
}

void FormPresenter::dropPhoneNumber(const std::string& number,
                                    const std::optional<RIRavaRodidirov::Choice>& callingCode,
                                    const PhoneNumberViewModel& viewModel) {
    const auto path = FieldAccessPath::field(viewModel.linkName());
    if (!takesDrops(m_dataSource->getViewModel(path))) return;
    m_dataSource->clearError(path);
    auto screen = m_view.lock();
    if (screen) screen->hideDisabledBanner(true);
    if (callingCode) {
        m_dataSource->updatePhoneNumberChanges(path, *callingCode, {.makeOnUserInputChanges = false});
        if (m_interactor)
            m_interactor->saveChanges(FormEditValue{
                path, RIRavaRodidirov::SingleSelectChoiceFieldValue{{}, callingCode, {}, false}});
    }
    const auto result = m_dataSource->updateTextChanges(path, number);
    if (result.position && screen) screen->reload({*result.position}, true);
    if (!m_interactor) return;
    // A text keeps the calling code the form holds.
    m_interactor->saveChanges(FormEditValue{path, RIRavaRodidirov::TextFieldValue{number}});
    if (result.shouldExecuteOnUserInput) m_interactor->checkForUserInputChanges(path, std::nullopt, true);
    m_interactor->checkAndExecuteRule(viewModel.linkName());
}

void FormPresenter::dropEmail(const std::string& email, const SingleLineViewModel& viewModel) {
    const auto path = FieldAccessPath::field(viewModel.linkName());
    if (!takesDrops(m_dataSource->getViewModel(path))) return;
    m_dataSource->clearError(path);
    auto screen = m_view.lock();
    if (screen) screen->hideDisabledBanner(true);
    const auto result = m_dataSource->updateTextChanges(path, email, {.makeErrorChanges = false});
    if (result.position && screen) screen->reload({*result.position}, true);
    if (!m_interactor) return;
    m_interactor->saveChanges(FormEditValue{path, RIRavaRodidirov::TextFieldValue{email}});
    if (result.shouldExecuteOnUserInput) m_interactor->checkForUserInputChanges(path, std::nullopt, true);
    m_interactor->checkAndExecuteRule(viewModel.linkName());
}

}  // namespace plexora
