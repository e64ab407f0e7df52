// One road for a touched locked field on the form and in a sub-form row: it
// ends the typing under way and raises the banner that says it cannot be
// edited, which leaves by itself.

#include "FormAndRowFixture.h"

#include "Form/LiveForm/Helpers/DisabledBanner.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIVisualEffectView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace lockedfieldroad {

using namespace formscreen;
using ::testing::Contains;
using ::testing::Not;

constexpr const char* kFields = R"(
    {"type": "singleLine", "linkName": "note", "displayName": "Note"},
    {"type": "singleLine", "linkName": "serial", "displayName": "Serial", "disabled": true})";

constexpr const char* kLocked = "This field cannot be edited.";

class LockedFieldRoadTest : public FormAndRowFixture {
protected:
    void SetUp() override {
        FormAndRowFixture::SetUp();
        open(kFields, std::make_shared<QuietSubFormOwner>());
    }
    bool bannerShown() {
        auto& banner = inRow() ? row->disabledBanner() : form->disabledBanner();
        return banner.superview() && !banner.bannerView()->isHidden() &&
               driver->isVisible(*banner.textLabel());
    }
};

TEST_P(LockedFieldRoadTest, ATouchedLockedFieldEndsTypingAndRaisesTheBannerForTwoSeconds) {
    auto typed = driver->typeInto("Note", "Pump");
    ASSERT_TRUE(typed) << typed.message();
    auto* note = driver->findTextInput("Note");
    ASSERT_TRUE(note && note->isFirstResponder());
    ASSERT_THAT(texts(), Not(Contains(kLocked)));

    ASSERT_TRUE(driver->tapText("Serial"));
    driver->advance(0.3);
    EXPECT_TRUE(bannerShown());
    EXPECT_THAT(texts(), Contains(kLocked));
    note = driver->findTextInput("Note");
    ASSERT_TRUE(note);
    EXPECT_FALSE(note->isFirstResponder()) << "the typing ended";
    EXPECT_THAT(texts(), Contains("Pump"));

    driver->advance(2.5);
    EXPECT_FALSE(bannerShown());
}

INSTANTIATE_TEST_SUITE_P(FormAndRow, LockedFieldRoadTest, ::testing::Bool(), formOrRow);

}  // namespace lockedfieldroad
