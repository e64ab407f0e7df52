// A name, address, phone or e-mail field filled from the address book: the
// permission, the picker offering only contacts with the field's detail,
// and the first such detail reaching the form.

#include "FormScreenFixture.h"

#include "Form/Cells/FormCellDelegate.h"
#include "Form/LiveForm/Managers/FormFieldManagers.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/NameViewModel.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "ContactsUI/CNContactPickerViewController.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UIViewController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace contactpicker {

using namespace formscreen;
namespace rr = RIRavaRodidirov;
using ContactsUI::CNContactPickerViewController;
using plexora::FieldViewModel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each drop is written as one line of text in a single list, with a word in front telling which
// callback it came through, so one comparison checks the kind, the value and the order of what the
// form was given. The other overrides only give plain answers that the interface asks for.
class ContactDelegate : public plexora::FormCellDelegate {
public:
    plexora::FormViewMode viewMode() const override { return plexora::FormViewMode::compact; }
    std::optional<rr::ThemeInfo> theme() const override { return std::nullopt; }
    View sourceView() const override { return nullptr; }
    plexora::MaskType maskType(FieldRef) const override { return plexora::MaskType::none; }
    std::shared_ptr<const rr::Application> formApplication() const override { return nullptr; }
    plexora::DisableMode disableMode() const override { return plexora::DisableMode::default_; }
    bool shouldShowAccessoryView(FieldRef) const override { return false; }
    std::vector<plexora::KeyboardAccessoryContent> accessoryContents(FieldRef) const override { return {}; }
    void dropAddress(const rr::AddressElements& address, const plexora::AddressViewModel&) override {
        heard.push_back("address: " + address.stringValue());
    }
    void dropName(const plexora::NameElements& name, const plexora::NameViewModel&) override {
        heard.push_back("name: " + name.stringValue());
    }
    void dropPhoneNumber(const std::string& number, const std::optional<rr::Choice>& code,
                         const plexora::PhoneNumberViewModel&) override {
        // A country code goes in front with a space, so code "+91" and number "9876543210" give
        // "phone: +91 9876543210"; with no code the number stands alone. The parentheses are
        // needed because + binds tighter than the conditional.
        heard.push_back("phone: " + (code ? code->value + " " : "") + number);
    }
    void dropEmail(const std::string& email, const plexora::SingleLineViewModel&) override {
        heard.push_back("email: " + email);
    }
    // Nothing empties this list during a test, so a test that chooses several times finds all its
    // results here in the order they came.
    std::vector<std::string> heard;
};

// Sets the two name parts only. The phone, e-mail and address lists stay empty unless the caller
// fills them, and the tests rely on that for Ben.
Contacts::CNContact contact(std::string given, std::string family) {
    Contacts::CNContact out;
    out.givenName = std::move(given);
    out.familyName = std::move(family);
    return out;
}

// One string serves as both link name and display name, enough for a field that is never drawn in
// a form here.
rr::FieldBase base(const std::string& linkName) {
    rr::FieldBase field;
    field.linkName = linkName;
    field.displayName = linkName;
    return field;
}

class ContactPickerTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        root = std::make_shared<UIKit::UIViewController>();
        show(root);
        manager.viewController = root;
        manager.delegate = delegate;
        auto ann = contact("Ann", "Lee");
        ann.namePrefix = "Dr.";
        // Two entries under each kind let a test tell the first from the others. The first number
        // holds a space and a line break, and the expected "+91 9876543210" shows that neither
        // reaches the delegate and that the code is split off.
        ann.phoneNumbers = {{"cell", "+91 98765\n43210"}, {"work", "+1 415 555 0100"}};
        ann.emailAddresses = {{"work", "ann@example.com"}, {"home", "ann@home.example"}};
        Contacts::CNPostalAddress home;
        home.street = "1 Main St";
        home.city = "Springfield";
        home.postalCode = "12345";
        home.country = "USA";
        ann.postalAddresses = {{"home", home}};
        // The list is set through the class and not on one picker, so it outlives the picker and
        // TearDown empties it again.
        CNContactPickerViewController::setScriptedContacts({ann, contact("Ben", "Rao")});
        // Granted anew before each test, so the denial one test sets cannot carry over into the
        // next.
        UIKit::PlatformSettings::setPermission(UIKit::PermissionKind::contacts,
                                               UIKit::AuthorizationStatus::authorized);
    }
    void TearDown() override {
        CNContactPickerViewController::setScriptedContacts({});
        FormScreenFixture::TearDown();
    }
    // Opens the picker for the field and says whether the contact could be chosen.
    bool choose(const FieldViewModel& field, const std::string& name) {
        // The same manager serves one field after another, so the field has to be replaced before
        // present() is called.
        manager.viewModel = field;
        manager.present();
        advance(1);
        // A failed tap is an answer here and not a test failure: the caller decides whether false
        // was expected.
        const bool chosen = driver->tapButton(name).ok();
        // A refused contact leaves the picker open. Cancel closes it, so that the next present()
        // starts from the bare root screen.
        if (!chosen) driver->tapButton("Cancel");
        advance(1);
        return chosen;
    }

    std::shared_ptr<UIKit::UIViewController> root;
    // GoogleTest builds a new fixture object for each test, so every test starts with an empty
    // list.
    std::shared_ptr<ContactDelegate> delegate = std::make_shared<ContactDelegate>();
    plexora::FormContactsManager manager;
};

TEST_F(ContactPickerTest, EachKindTakesTheFirstDetailOfItsKindFromTheChosenContact) {
    EXPECT_TRUE(choose(FieldViewModel(plexora::PhoneNumberViewModel(rr::PhoneNumberField(base("phone")))),
                       "Ann Lee"));
    EXPECT_TRUE(
        choose(FieldViewModel(plexora::SingleLineViewModel(rr::EmailField(base("mail")))), "Ann Lee"));
    EXPECT_TRUE(choose(FieldViewModel(plexora::NameViewModel(rr::NameField(base("name")))), "Ann Lee"));
    EXPECT_TRUE(choose(FieldViewModel(plexora::AddressViewModel(rr::AddressField(base("site")))), "Ann Lee"));
    // The exact list also shows that each choice was sent once. The address text runs street,
    // city, country, postal code, and the state that was never set leaves no gap.
    EXPECT_THAT(delegate->heard,
                ElementsAre("phone: +91 9876543210", "email: ann@example.com", "name: Dr. Ann Lee",
                            "address: 1 Main St, Springfield, USA, 12345"));
    EXPECT_FALSE(driver->findViewByClass("CNContactPickerViewController")) << "the picker has gone";
}

TEST_F(ContactPickerTest, AContactWithoutTheDetailCannotBeChosenAndCancelSendsNothing) {
    // Ben has a name only.
    EXPECT_FALSE(
        choose(FieldViewModel(plexora::SingleLineViewModel(rr::EmailField(base("mail")))), "Ben Rao"));
    EXPECT_FALSE(
        choose(FieldViewModel(plexora::AddressViewModel(rr::AddressField(base("site")))), "Ben Rao"));
    // Choosing Ben by name shows that he is in the list, so the two refusals before it come from
    // the missing detail and not from a missing contact.
    EXPECT_TRUE(choose(FieldViewModel(plexora::NameViewModel(rr::NameField(base("name")))), "Ben Rao"));
    EXPECT_THAT(delegate->heard, ElementsAre("name: Ben Rao"));
    // A field of another kind opens no picker.
    manager.viewModel = FieldViewModel(plexora::SingleLineViewModel(rr::SingleLineField(base("note"))));
    // Access is still granted at this point, so it is the field's kind alone that keeps the picker
    // away.
    manager.present();
    advance(1);
    EXPECT_FALSE(driver->findViewByClass("CNContactPickerViewController"));
}

TEST_F(ContactPickerTest, DeniedAccessOffersTheSettingsAndOpensNoPicker) {
    UIKit::PlatformSettings::setPermission(UIKit::PermissionKind::contacts,
                                           UIKit::AuthorizationStatus::denied);
    // A name field opens the picker once access is granted, as the other tests show, so the
    // permission is the only thing that differs here.
    manager.viewModel = FieldViewModel(plexora::NameViewModel(rr::NameField(base("name"))));
    manager.present();
    advance(1);
    // Stops the test when there is no alert, because the next line reads through it.
    ASSERT_TRUE(driver->alert());
    EXPECT_EQ(driver->alert()->message, plexora::KQLocalizedString("form.input.contactsdenied"));
    EXPECT_FALSE(driver->findViewByClass("CNContactPickerViewController"));
}

TEST_F(ContactPickerTest, WithATappedViewThePickerIsAPopoverPointingAtIt) {
    auto anchor = UIKit::UIView::make(UIKit::CGRect{20, 100, 200, 44});
    // The anchor sits directly in the root's view, so its frame is already in that view's
    // coordinates and the pop-over's source rectangle can be compared with the same four numbers.
    root->view()->addSubview(anchor);
    // Only this test sets a reference view; the others present without one.
    manager.referenceView = anchor;
    manager.viewModel = FieldViewModel(plexora::NameViewModel(rr::NameField(base("name"))));
    manager.present();
    advance(1);
    auto picker = root->presentedViewController();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->modalPresentationStyle(), UIKit::UIModalPresentationStyle::popover);
    EXPECT_EQ(picker->preferredContentSize(), (UIKit::CGSize{414, 660}));
    EXPECT_EQ(picker->popoverPresentationController()->sourceRect(), (UIKit::CGRect{20, 100, 200, 44}));
}

}  // namespace contactpicker
