// The contacts input of name, address, phone and e-mail fields, and the
// split of a contact's phone number that dropped contact cards share.
#include "Form/LiveForm/Managers/FormFieldManagers.h"

#include "Form/Cells/FormCellMediaDelegate.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/ContactElements.h"
#include "Form/LiveForm/ViewModel/NameViewModel.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"

#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"

#include "ContactsUI/CNContactPickerViewController.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UIView.h"

#include <algorithm>
#include <cctype>

namespace plexora {

namespace {

// Takes out hyphens and nothing else: "(020) 7946-0000" becomes "(020) 79460000". Brackets and
// spaces stay, so callers that want them gone must strip them first.
std::string withoutHyphens(std::string number) {
    number.erase(std::remove(number.begin(), number.end(), '-'), number.end());
    return number;
}

// The number's normal form for the region with the first occurrence of
// the calling code's text taken out.
std::string withoutCallingCode(const std::string& number, const RIRavaRodidirov::Choice& code) {
    std::string normalised = RIRavaRodidirov::PhoneCodeAssetHelper::normalise(number, code.key);
    // If the normal form is "+442079460000" and the code's text is "+44", "2079460000" remains.
    // When the text does not occur, the normal form is returned whole.
    if (const auto at = normalised.find(code.value); at != std::string::npos && !code.value.empty())
        normalised.erase(at, code.value.size());
    return normalised;
}

std::string withoutWhiteSpace(const std::string& text) {
    std::string out;
    // The cast is needed because isspace is undefined for negative values, which the bytes of
    // non-ASCII text are wherever char is signed.
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) out += c;
    return out;
}

}  // namespace

// Passes the chosen contact on to the manager, which owns this object and is held by plain
// reference. A weak pointer to it also tells present() whether the manager still exists.
class FormContactsManager::PickerDelegate : public ContactsUI::CNContactPickerDelegate {
public:
    explicit PickerDelegate(FormContactsManager& manager) : m_manager(manager) {}
    void contactPickerDidSelect(ContactsUI::CNContactPickerViewController&,
                                const Contacts::CNContact& contact) override {
        m_manager.contactPickerDidSelect(contact);
    }

private:
    FormContactsManager& m_manager;
};

FormContactsManager::FormContactsManager() : m_pickerDelegate(std::make_shared<PickerDelegate>(*this)) {}
FormContactsManager::~FormContactsManager() = default;

// The field is copied into the callback, so the picker is set up for the field that asked, even if
// viewModel changes while the permission question is open. Nothing opens on refusal or once the
// manager is gone.
void FormContactsManager::present() {
    record("present()");
    if (!viewModel) return;
    std::weak_ptr<PickerDelegate> alive = m_pickerDelegate;
    canOpenContacts(
        [this, alive, field = viewModel](bool granted) {
            if (granted && alive.lock()) presentPicker(field);
        },
        viewController.lock().get());
}

void FormContactsManager::presentPicker(const FieldViewModel& field) {
    using namespace ContactsUI;
    using RIRavaRodidirov::FieldType;
    auto picker = std::make_shared<CNContactPickerViewController>();
    // A picker does not keep its delegate alive, which is why the manager holds it in a member and
    // does not make one here.
    picker->setDelegate(m_pickerDelegate);
    // Only contacts with the detail the field takes can be chosen.
    switch (field->fieldType()) {
        // Each case sets a matching pair: the property shown for a contact and the test that
        // enables it. A new field type needs both here and its own branch in
        // contactPickerDidSelect().
        case FieldType::email:
            picker->setDisplayedPropertyKeys({CNContactEmailAddressesKey});
            picker->setPredicateForEnablingContact(
                [](const Contacts::CNContact& contact) { return !contact.emailAddresses.empty(); });
            break;
        case FieldType::phoneNumber:
            picker->setDisplayedPropertyKeys({CNContactPhoneNumbersKey});
            picker->setPredicateForEnablingContact(
                [](const Contacts::CNContact& contact) { return !contact.phoneNumbers.empty(); });
            break;
        case FieldType::name:
            picker->setDisplayedPropertyKeys({CNContactGivenNameKey, CNContactFamilyNameKey});
            picker->setPredicateForEnablingContact([](const Contacts::CNContact& contact) {
                // Either part of the name is enough, so a contact with just a family name can be
                // chosen.
                return !contact.givenName.empty() || !contact.familyName.empty();
            });
            break;
        case FieldType::address:
            picker->setDisplayedPropertyKeys({CNContactPostalAddressesKey});
            picker->setPredicateForEnablingContact(
                [](const Contacts::CNContact& contact) { return !contact.postalAddresses.empty(); });
            break;
        default:
            // For other field types the picker is dropped without ever being shown.
            return;
    }
    auto anchor = referenceView.lock();
    // A popover needs an anchor that is in a view tree; otherwise the picker keeps its default
    // presentation style.
    if (anchor && anchor->superview()) {
        // The style has to be set before the popover controller is asked for below, since UIKit
        // provides one for the popover style.
        picker->setModalPresentationStyle(UIKit::UIModalPresentationStyle::popover);
        picker->setPreferredContentSize({414, 660});
        if (auto popover = picker->popoverPresentationController()) {
            // With arrows limited to up and down, the popover sits below or above the field and
            // not beside it.
            popover->setPermittedArrowDirections(UIKit::UIPopoverArrowDirection::up |
                                                 UIKit::UIPopoverArrowDirection::down);
            popover->setSourceView(
                std::static_pointer_cast<UIKit::UIView>(anchor->superview()->shared_from_this()));
            // A frame is expressed in the superview's coordinates, so the source view above must
            // be the superview; using the anchor itself would shift the arrow.
            popover->setSourceRect(anchor->frame());
        }
    }
    presentScreen(picker);
}

// Takes the detail that suits the field and hands it to the delegate's matching drop method. Both
// the field type and the view model's class must fit, and a missing delegate or detail ends it
// silently.
void FormContactsManager::contactPickerDidSelect(const Contacts::CNContact& contact) {
    using RIRavaRodidirov::FieldType;
    if (!viewModel) return;
    auto owner = delegate.lock();
    switch (viewModel->fieldType()) {
        case FieldType::email:
            // The first address alone counts: when it is empty nothing is dropped, and later ones
            // are not tried.
            if (const auto* email = viewModel.as<SingleLineViewModel>())
                if (!contact.emailAddresses.empty() && !contact.emailAddresses.front().value.empty() && owner)
                    owner->dropEmail(contact.emailAddresses.front().value, *email);
            return;
        case FieldType::phoneNumber:
            if (const auto* phone = viewModel.as<PhoneNumberViewModel>())
                if (auto parsed = firstPhoneNumber(contact, viewModel); parsed && owner)
                    owner->dropPhoneNumber(parsed->phoneNumber, parsed->callingCode, *phone);
            return;
        case FieldType::name:
            // The name elements are passed on without a check for emptiness here, as the picker's
            // predicate already asked for a given or family name.
            if (const auto* name = viewModel.as<NameViewModel>(); name && owner)
                owner->dropName(nameElements(contact), *name);
            return;
        case FieldType::address:
            if (const auto* address = viewModel.as<AddressViewModel>())
                if (auto elements = addressElements(contact); elements && owner)
                    owner->dropAddress(*elements, *address);
            return;
        default:
            return;
    }
}

// Uses the contact's first number and no other. An empty result means there was no number or it
// consisted of white space; otherwise the split is left to parse().
std::optional<FormContactsManager::ParsedPhoneNumber> FormContactsManager::firstPhoneNumber(
    const Contacts::CNContact& contact, const FieldViewModel& viewModel) {
    if (contact.phoneNumbers.empty()) return std::nullopt;
    // White space goes first because parse() looks for the "+" at the very first character: " +44
    // 20 7946 0000" becomes "+442079460000" and is still seen as international.
    const std::string number = withoutWhiteSpace(contact.phoneNumbers.front().value);
    if (number.empty()) return std::nullopt;
    return parse(number, viewModel);
}

// Splits a number into a calling code and the rest, trying three sources in turn: the code written
// in the number, the code already selected in the field, and finally no code at all. An empty
// calling code in the result means that none was recognised in the number.
FormContactsManager::ParsedPhoneNumber FormContactsManager::parse(const std::string& phoneNumber,
                                                                  const FieldViewModel& viewModel) {
    using RIRavaRodidirov::PhoneCodeAssetHelper;
    const auto* phone = viewModel.as<PhoneNumberViewModel>();
    // Without a phone field there is no selected country to compare with, so the number just loses
    // its hyphens.
    if (!phone) return {std::nullopt, withoutHyphens(phoneNumber)};
    // Only a number written with its "+" carries a calling code: a contact's
    // national number read as international would take a wrong country.
    const auto parsed =
        phoneNumber.rfind('+', 0) == 0 ? PhoneCodeAssetHelper::parse(phoneNumber) : std::nullopt;
    std::optional<RIRavaRodidirov::Choice> recognised;
    // The whole number goes along with the code because a code alone can be ambiguous: +1, for
    // instance, serves both the United States and Canada.
    if (parsed && !parsed->callingCode.empty())
        recognised = PhoneCodeAssetHelper::choice(parsed->callingCode, phoneNumber);
    // Must come before the field's own selection: a number that names its country wins over the
    // country currently chosen.
    if (recognised) return {recognised, withoutCallingCode(phoneNumber, *recognised)};
    // For a national number the selected choice guides the normal form, and its code is cut out if
    // it occurs. The choice itself is not returned, so the caller can tell it was not read from
    // the number.
    if (const auto& current = phone->countryCode().fieldValue.selectedChoice)
        return {std::nullopt, withoutCallingCode(phoneNumber, *current)};
    // Reached with no recognised code and no selection. A number that did parse gives its parsed
    // part, any other is used as written, and both lose their hyphens.
    return {std::nullopt, withoutHyphens(parsed ? parsed->number : phoneNumber)};
}

}  // namespace plexora
