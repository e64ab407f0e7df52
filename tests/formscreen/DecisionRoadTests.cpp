// One decision-box road for the form and a sub-form row: flipping the switch
// of a box that shows an error takes the error away for good and sends away
// the banner of a locked field, on the form and in a presented row editor
// alike (a row once kept both), and the record takes the new state.

#include "FormScreenFixture.h"
#include "QuietSubFormOwner.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FormPresenter.h"
#include "Form/LiveForm/FormRouter.h"
#include "Form/LiveForm/FormViewController.h"
#include "Form/LiveForm/HelperControllers/SubForm/SubFormDataSource.h"
#include "Form/LiveForm/HelperControllers/SubForm/SubFormPresenter.h"
#include "Form/LiveForm/HelperControllers/SubForm/SubFormRouter.h"
#include "Form/LiveForm/HelperControllers/SubForm/SubFormViewController.h"
#include "Form/LiveForm/Helpers/DisabledBanner.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UILabel.h"
#include "UIKit/UISwitch.h"
#include "UIKit/UITableView.h"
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

class DecisionRoadTest : public FormScreenFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        if (inRow())
            openRow();
        else
            openForm();
    }
    bool inRow() const { return GetParam(); }

    void openForm() {
        form = std::dynamic_pointer_cast<plexora::FormViewController>(plexora::FormRouter::createFormModule(
            parseForm(R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo",
                          "appOwnerName": "owner", "buttons": [], "fields": [)" +
                      std::string(kFields) + "]}"),
            plexora::FormRouter::ModuleOptions{}));
        showOnStack(form);
        driver->advance(0.5);
        formPresenter = std::dynamic_pointer_cast<plexora::FormPresenter>(form->presenter());
    }
    void openRow() {
        const auto subForm = oneRowSubForm("checks", "Checks", kFields);
        auto module = plexora::SubFormRouter::createModule(subForm.records[0], subForm, {}, owner);
        rowPresenter = std::dynamic_pointer_cast<plexora::SubFormPresenter>(module.callBack.lock());
        row = module.screen;
        presentRowEditor(module.screen);
    }
    rr::FieldAccessPath path(const std::string& linkName) const {
        return inRow() ? rr::FieldAccessPath::subFormField("checks", "r1", linkName)
                       : rr::FieldAccessPath::field(linkName);
    }
    // The screen's copy of the field shows the error a refused submission left.
    void showError(const std::string& linkName) {
        if (inRow()) {
            auto held = rowPresenter->dataSource()->getViewModel(path(linkName));
            held.mutate().fieldBase.error = kError;
            rowPresenter->dataSource()->setViewModel(path(linkName), held);
            row->tableView()->reloadData();
        } else {
            auto held = formPresenter->dataSource()->getViewModel(path(linkName));
            held.mutate().fieldBase.error = kError;
            formPresenter->dataSource()->setViewModel(path(linkName), held);
            form->tableView()->reloadData();
        }
        driver->pump();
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
        const auto current = formPresenter->interactor()->form();
        const auto field = current ? current->getField(linkName) : nullptr;
        const auto value = field ? field->getValue() : rr::InputValues::none();
        const auto* decision = value.as<rr::DecisionFieldValue>();
        return decision ? std::optional<bool>(decision->value) : std::nullopt;
    }

    std::shared_ptr<DecisionOwner> owner = std::make_shared<DecisionOwner>();
    std::shared_ptr<plexora::FormViewController> form;
    std::shared_ptr<plexora::FormPresenter> formPresenter;
    std::shared_ptr<plexora::SubFormViewController> row;
    std::shared_ptr<plexora::SubFormPresenter> rowPresenter;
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
        (inRow() ? row->tableView() : form->tableView())->reloadData();
        driver->pump();
        EXPECT_THAT(texts(), Not(Contains(kError)));
        driver->advance(3);
    }
    // The rows listing is told to drop the field's error with each flip.
    if (inRow()) {
        EXPECT_EQ(owner->cleared, (std::vector<std::string>{"agree", "agree", "agree"}));
    }
}

INSTANTIATE_TEST_SUITE_P(FormAndRow, DecisionRoadTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& place) {
                             return place.param ? "InARow" : "OnTheForm";
                         });

}  // namespace decisionroad
