// One decision-box road for the form and a sub-form row: flipping the switch
// of a box that shows an error takes the error away for good and sends away
// the banner of a locked field, on the form and in a presented row editor
// alike (a row once kept both), and the record takes the new state.

#include "FormAndRowFixture.h"

#include "Form/LiveForm/Helpers/DisabledBanner.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UILabel.h"
#include "UIKit/UISwitch.h"
#include "UIKit/UIVisualEffectView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace decisionroad {

using namespace formscreen;
namespace rr = RIRavaRodidirov;
using ::testing::Contains;
using ::testing::Not;

constexpr const char* kFields = R"(
    {"type": "singleLine", "linkName": "serial", "displayName": "Serial", "disabled": true},
    {"type": "decisionBox", "linkName": "agree", "displayName": "Customer agrees"},
    {"type": "singleLine", "linkName": "note", "displayName": "Note"})";

constexpr const char* kError = "Confirm before signing off";
constexpr const char* kLocked = "This field cannot be edited.";

// The rows' owner, keeping what it was last told of each field.
class DecisionOwner final : public QuietSubFormOwner {
public:
    std::map<std::string, bool> decided;
    std::vector<std::string> cleared;
    void update(const rr::InputValues& value, const rr::FieldAccessPath& path, bool, bool) override {
        if (const auto* decision = value.as<rr::DecisionFieldValue>())
            decided[path.fieldLinkName()] = decision->value;
    }
    void clearError(const rr::FieldAccessPath& path) override { cleared.push_back(path.fieldLinkName()); }
};

class DecisionRoadTest : public FormAndRowFixture {
protected:
    void SetUp() override {
        FormAndRowFixture::SetUp();
        open(kFields, owner);
    }
    // The screen's copy of the field shows the error a refused submission left.
    void showError(const std::string& linkName) {
        auto held = field(linkName);
        held.mutate().fieldBase.error = kError;
        replaceField(held);
    }
    UIKit::UISwitch* box() {
        return dynamic_cast<UIKit::UISwitch*>(driver->findViewByAccessibilityId("Value: Customer agrees"));
    }
    bool bannerShown() {
        auto& banner = inRow() ? row->disabledBanner() : form->disabledBanner();
        return banner.superview() && !banner.bannerView()->isHidden() && driver->isVisible(*banner.textLabel());
    }
    // The state the form's engine holds, or the one the row's owner was last given.
    std::optional<bool> stored(const std::string& linkName) {
        if (inRow()) {
            const auto found = owner->decided.find(linkName);
            return found == owner->decided.end() ? std::nullopt : std::optional<bool>(found->second);
        }
        const auto value = engineValue(linkName);
        const auto* decision = value.as<rr::DecisionFieldValue>();
        return decision ? std::optional<bool>(decision->value) : std::nullopt;
    }

    std::shared_ptr<DecisionOwner> owner = std::make_shared<DecisionOwner>();
};

TEST_P(DecisionRoadTest, AFlippedSwitchTakesItsErrorAndTheLockedFieldsBannerAway) {
    struct Case {
        const char* what;
        bool errorShown;
        bool bannerUp;
        bool flipsTo;
    };
    const Case cases[] = {
        {"an error and the banner", true, true, true},
        {"the banner alone", false, true, false},
        {"an error alone", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(inRow() ? "row: " : "form: ") + c.what);
        if (c.errorShown) showError("agree");
        if (c.bannerUp) {
            ASSERT_TRUE(driver->tapText("Serial"));
            driver->advance(0.3);
            ASSERT_TRUE(bannerShown());
            ASSERT_THAT(texts(), Contains(kLocked));
        }
        if (c.errorShown) {
            ASSERT_THAT(texts(), Contains(kError));
        }
        ASSERT_TRUE(box());
        ASSERT_NE(box()->isOn(), c.flipsTo);
        ASSERT_TRUE(driver->tap(*box()));
        driver->advance(0.5);

        ASSERT_TRUE(box());
        EXPECT_EQ(box()->isOn(), c.flipsTo);
        EXPECT_THAT(texts(), Not(Contains(kError)));
        EXPECT_FALSE(bannerShown());
        EXPECT_EQ(stored("agree"), c.flipsTo);
        // Redrawn from the screen's copy, the box still shows no error.
        table().reloadData();
        driver->pump();
        EXPECT_THAT(texts(), Not(Contains(kError)));
        driver->advance(3);
    }
    // The rows listing is told to drop the field's error with each flip.
    if (inRow()) {
        EXPECT_EQ(owner->cleared, (std::vector<std::string>{"agree", "agree", "agree"}));
    }
}

INSTANTIATE_TEST_SUITE_P(FormAndRow, DecisionRoadTest, ::testing::Bool(), formOrRow);

}  // namespace decisionroad
