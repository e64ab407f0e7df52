#pragma once
// The system's contact picker. The stand-in lists the address book a test
// scripts (setScriptedContacts) as one button per contact, named as the
// address book shows it, and "Cancel"; a contact the enabling predicate
// refuses is listed disabled. A choice reaches the delegate, which the
// picker then leaves by dismissing itself.

#include "Contacts/CNContact.h"
#include "UIKit/Forward.h"
#include "UIKit/UIViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ContactsUI {

// The property keys a picker may display.
inline constexpr const char* CNContactGivenNameKey = "givenName";
inline constexpr const char* CNContactFamilyNameKey = "familyName";
inline constexpr const char* CNContactPhoneNumbersKey = "phoneNumbers";
inline constexpr const char* CNContactEmailAddressesKey = "emailAddresses";
inline constexpr const char* CNContactPostalAddressesKey = "postalAddresses";

class CNContactPickerViewController;

class CNContactPickerDelegate {
public:
    virtual ~CNContactPickerDelegate();
    virtual void contactPickerDidSelect(CNContactPickerViewController& picker,
                                        const Contacts::CNContact& contact) = 0;
    virtual void contactPickerDidCancel(CNContactPickerViewController&) {}
};

class CNContactPickerViewController : public UIKit::UIViewController {
public:
    using Predicate = std::function<bool(const Contacts::CNContact&)>;
    CNContactPickerViewController();
    ~CNContactPickerViewController() override;

    void setDelegate(std::weak_ptr<CNContactPickerDelegate> delegate) { m_delegate = std::move(delegate); }
    // Contacts it refuses cannot be chosen; none enables every contact.
    void setPredicateForEnablingContact(Predicate predicate) { m_enabling = std::move(predicate); }
    void setDisplayedPropertyKeys(std::vector<std::string> keys) { m_displayedKeys = std::move(keys); }
    const std::vector<std::string>& displayedPropertyKeys() const { return m_displayedKeys; }

    // The address book every picker lists, process-wide until set again.
    static void setScriptedContacts(std::vector<Contacts::CNContact> contacts);

    void viewDidLoad() override;
    std::string className() const override { return "CNContactPickerViewController"; }

private:
    std::weak_ptr<CNContactPickerDelegate> m_delegate;
    Predicate m_enabling;
    std::vector<std::string> m_displayedKeys;
    std::shared_ptr<UIKit::UIStackView> m_choices;
};

}  // namespace ContactsUI
