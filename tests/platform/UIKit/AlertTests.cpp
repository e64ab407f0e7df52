// Alerts and action sheets as a person meets them: the handler runs only
// once the alert has gone, one cancel action, text fields for alerts, and
// action sheets as popovers on regular widths.
#include "ControllerTestSupport.h"

#include "UIKit/UIActivityViewController.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UITextField.h"
#include "UIKit/UIView.h"

#include <gmock/gmock.h>

using namespace UIKit;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class AlertTests : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        root = make("Root");
        show(root);
        take();
    }
    std::shared_ptr<JournalingController> root;
};

TEST_F(AlertTests, HandlerRunsAfterTheAlertHasGoneAndTheAlertIsFreed) {
    std::vector<std::string> events;
    std::weak_ptr<UIViewController> weakAlert;
    {
        auto alert = UIViewController::make<UIAlertController>(std::string("Delete?"), std::string("It cannot be undone."),
                                                               UIAlertControllerStyle::alert);
        weakAlert = alert;
        alert->addAction(UIAlertAction::make(std::string("Cancel"), UIAlertActionStyle::cancel));
        alert->addAction(UIAlertAction::make(std::string("Delete"), UIAlertActionStyle::destructive,
                                             [&, weak = std::weak_ptr<UIViewController>(alert)](UIAlertAction&) {
                                                 auto a = weak.lock();
                                                 events.push_back(a && a->presentingViewController() ? "handler while shown"
                                                                                                     : "handler after");
                                             }));
        root->present(alert, true);
    }
    advance(0.3);
    EXPECT_TRUE(root->view()->window()) << "an alert leaves the screen under it in place";
    EXPECT_THAT(take(), ElementsAre());

    auto alert = std::static_pointer_cast<UIAlertController>(weakAlert.lock());
    EXPECT_FALSE(alert->tapAction("Nope"));
    EXPECT_TRUE(alert->tapAction("Delete"));
    EXPECT_FALSE(alert->tapAction("Cancel")) << "one tap per alert";
    alert.reset();
    EXPECT_TRUE(events.empty());
    advance(0.3);
    EXPECT_THAT(events, ElementsAre("handler after"));
    EXPECT_TRUE(weakAlert.expired());
}

TEST_F(AlertTests, AlertRulesRefuseWhatThePlatformRefuses) {
    auto sheet = UIViewController::make<UIAlertController>(std::nullopt, std::nullopt, UIAlertControllerStyle::actionSheet);
    sheet->addAction(UIAlertAction::make(std::string("Cancel"), UIAlertActionStyle::cancel));
    sheet->addAction(UIAlertAction::make(std::string("Close"), UIAlertActionStyle::cancel));
    EXPECT_THAT(UIViewController::debugMessages().back(), HasSubstr("only have one action with a style of"));
    sheet->addAction(UIAlertAction::make(std::string("Copy"), UIAlertActionStyle::default_));
    EXPECT_THAT(sheet->actionTitles(), ElementsAre("Copy", "Cancel")) << "cancel goes last on a sheet";
    sheet->addTextField();
    EXPECT_TRUE(sheet->textFields().empty());

    auto alert = UIViewController::make<UIAlertController>(std::string("Name"), std::nullopt, UIAlertControllerStyle::alert);
    alert->addTextField([](UITextField& field) { field.setPlaceholder(std::string("Your name")); });
    ASSERT_EQ(alert->textFields().size(), 1u);
    EXPECT_EQ(alert->textFields()[0]->placeholder(), std::optional<std::string>("Your name"));
    auto disabled = UIAlertAction::make(std::string("OK"), UIAlertActionStyle::default_);
    disabled->setEnabled(false);
    alert->addAction(disabled);
    EXPECT_FALSE(alert->tapAction("OK"));
}

struct SheetCase {
    UIUserInterfaceIdiom idiom;
    UIModalPresentationStyle expected;
};

class ActionSheetTests : public ControllerFixture, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(ActionSheetTests, ActionSheetIsAPopoverOnlyOnRegularWidths) {
    PlatformSettings::setIdiom(GetParam().idiom);
    auto root = make("Root");
    show(root, {1024, 768});
    auto sheet = UIViewController::make<UIAlertController>(std::nullopt, std::nullopt, UIAlertControllerStyle::actionSheet);
    sheet->addAction(UIAlertAction::make(std::string("Copy"), UIAlertActionStyle::default_));
    auto source = UIView::make(CGRect{100, 100, 40, 40});
    root->view()->addSubview(source);
    sheet->popoverPresentationController()->setSourceView(source);
    root->present(sheet, false);
    EXPECT_EQ(sheet->presentationController()->presentationStyle(), GetParam().expected);
    EXPECT_TRUE(root->view()->window()) << "the screen stays under the sheet either way";
}

INSTANTIATE_TEST_SUITE_P(Idioms, ActionSheetTests,
                         ::testing::Values(SheetCase{UIUserInterfaceIdiom::phone, UIModalPresentationStyle::overFullScreen},
                                           SheetCase{UIUserInterfaceIdiom::pad, UIModalPresentationStyle::popover}));

TEST_F(AlertTests, SharingSheetReportsTheActivityAfterClosing) {
    auto share = UIViewController::make<UIActivityViewController>(std::vector<UIActivityItem>{std::string("hello")});
    share->setExcludedActivityTypes({"com.apple.UIKit.activity.Print"});
    std::vector<std::string> reports;
    share->setCompletionWithItemsHandler([&](const std::optional<std::string>& type, bool completed) {
        reports.push_back(type.value_or("none") + (completed ? " done" : " not done"));
    });
    root->present(share, false);
    EXPECT_FALSE(share->simulateActivity(std::string("com.apple.UIKit.activity.Print")));
    EXPECT_TRUE(share->simulateActivity(std::string("com.apple.UIKit.activity.CopyToPasteboard")));
    EXPECT_TRUE(reports.empty());
    advance(0.3);
    EXPECT_THAT(reports, ElementsAre("com.apple.UIKit.activity.CopyToPasteboard done"));
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

}  // namespace
