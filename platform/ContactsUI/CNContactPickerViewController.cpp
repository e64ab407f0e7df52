/*
 * Fills the picker with buttons when its view loads, reading the process-wide address book and the
 * enabling predicate at that moment; later changes to either do not reach a list already built.
 * Each button carries its own copy of its contact and a weak reference to the picker, and reports
 * to the delegate after dismissing.
 */
#include "ContactsUI/CNContactPickerViewController.h"

#include "Base/WeakCallback.h"

#include "UIKit/StandInChoiceList.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIStackView.h"

namespace ContactsUI {

namespace {

std::vector<Contacts::CNContact>& addressBook() {
    static std::vector<Contacts::CNContact> contacts;
    return contacts;
}

// With only a family name there is no leading blank; with neither name the organization stands in.
std::string listedName(const Contacts::CNContact& contact) {
    std::string name = contact.givenName;
    if (!contact.familyName.empty()) name += (name.empty() ? "" : " ") + contact.familyName;
    return name.empty() ? contact.organizationName : name;
}

}  // namespace

CNContactPickerDelegate::~CNContactPickerDelegate() = default;

CNContactPickerViewController::CNContactPickerViewController() = default;
CNContactPickerViewController::~CNContactPickerViewController() = default;

void CNContactPickerViewController::setScriptedContacts(std::vector<Contacts::CNContact> contacts) {
    addressBook() = std::move(contacts);
}

void CNContactPickerViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    m_choices = UIKit::makeChoiceList(*view());
    std::weak_ptr<CNContactPickerViewController> weak = weakAs<CNContactPickerViewController>();
    for (const auto& contact : addressBook()) {
        UIKit::addChoice(*m_choices, listedName(contact),
                         Base::weakCallback(weak, [contact](CNContactPickerViewController& self) {
                             // Locked before the dismissal, so the delegate stays alive until it
                             // has been told. If it is already gone, the picker just dismisses.
                             auto owner = self.m_delegate.lock();
                             self.dismiss(true);
                             if (owner) owner->contactPickerDidSelect(self, contact);
                         }));
        // The button just added is looked up as the last arranged subview, so this check must
        // directly follow addChoice.
        if (m_enabling && !m_enabling(contact))
            if (auto* button = dynamic_cast<UIKit::UIButton*>(m_choices->arrangedSubviews().back().get()))
                button->setEnabled(false);
    }
    UIKit::addChoice(*m_choices, "Cancel", Base::weakCallback(weak, [](CNContactPickerViewController& self) {
        auto owner = self.m_delegate.lock();
        self.dismiss(true);
        if (owner) owner->contactPickerDidCancel(self);
    }));
}

}  // namespace ContactsUI
