// Lazy view loading, appearance order driven by the window, child
// containment, traits and the debug output of refused transitions.
#include "ControllerTestSupport.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UITableViewController.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UIView.h"
#include "UIKit/UIWindow.h"

#include <gmock/gmock.h>

using namespace UIKit;
using ::testing::ElementsAre;

namespace {

class ControllerTests : public ControllerFixture {};

TEST_F(ControllerTests, ViewLoadsOnceOnFirstReadAndNotBefore) {
    auto vc = make("A");
    EXPECT_FALSE(vc->isViewLoaded());
    vc->title();
    vc->navigationItem();
    EXPECT_FALSE(vc->isViewLoaded()) << "reading other properties must not load the view";

    auto& first = vc->view();
    auto& second = vc->view();
    vc->loadViewIfNeeded();
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(vc->loads, 1);
    EXPECT_EQ(first->next(), vc.get()) << "the root view answers to its controller";
}

TEST_F(ControllerTests, WindowRootAppearsWithLayoutBetweenWillAndDid) {
    auto vc = make("A");
    vc->logLayout = true;
    show(vc);
    EXPECT_THAT(take(), ElementsAre("A.viewDidLoad", "A.viewWillAppear", "A.viewWillLayoutSubviews",
                                    "A.viewDidAppear"));
    EXPECT_EQ(vc->appearance(), UIViewControllerAppearance::appeared);

    window->setRootViewController(nullptr);
    EXPECT_THAT(take(), ElementsAre("A.viewWillDisappear", "A.viewDidDisappear"));
}

TEST_F(ControllerTests, ChildContainmentCallsInPlatformOrderAndForwardsAppearance) {
    auto parent = make("P");
    show(parent);
    take();

    auto child = make("C");
    parent->addChild(child);
    parent->view()->addSubview(child->view());
    child->didMove(parent.get());
    EXPECT_THAT(take(), ElementsAre("C.willMove(parent)", "C.viewDidLoad", "C.didMove(parent)",
                                    "C.viewWillAppear", "C.viewDidAppear"));
    EXPECT_EQ(child->parent(), parent);
    EXPECT_THAT(parent->children(), ElementsAre(child));

    // The parent's own appearance reaches the child whose view it shows.
    window->setRootViewController(nullptr);
    EXPECT_THAT(take(), ElementsAre("P.viewWillDisappear", "C.viewWillDisappear", "P.viewDidDisappear",
                                    "C.viewDidDisappear"));
    window->setRootViewController(parent);
    take();

    child->willMove(nullptr);
    child->view()->removeFromSuperview();
    child->removeFromParent();
    EXPECT_THAT(take(), ElementsAre("C.willMove(nil)", "C.viewWillDisappear", "C.viewDidDisappear",
                                    "C.didMove(nil)"));
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_TRUE(parent->children().empty());
}

// A child put in while its parent comes on screen (its content arrived
// between the parent's will and did) comes on screen with the parent.
TEST_F(ControllerTests, ChildAddedWhileItsParentAppearsAppearsWithIt) {
    auto parent = make("P");
    parent->loadViewIfNeeded();
    parent->beginAppearanceTransition(true, false);
    auto child = make("C");
    parent->addChild(child);
    parent->view()->addSubview(child->view());
    child->didMove(parent.get());
    parent->endAppearanceTransition();
    EXPECT_THAT(take(),
                ElementsAre("P.viewDidLoad", "P.viewWillAppear", "C.willMove(parent)", "C.viewDidLoad",
                            "C.didMove(parent)", "C.viewWillAppear", "P.viewDidAppear", "C.viewDidAppear"));
    EXPECT_EQ(child->appearance(), UIViewControllerAppearance::appeared);
}

TEST_F(ControllerTests, ChildWhoseViewIsNotShownGetsNoAppearance) {
    auto parent = make("P");
    show(parent);
    auto child = make("C");
    parent->addChild(child);
    child->didMove(parent.get());
    take();
    window->setRootViewController(nullptr);
    EXPECT_THAT(take(), ElementsAre("P.viewWillDisappear", "P.viewDidDisappear"));
}

TEST_F(ControllerTests, RemovedChildIsFreedAndHoldsNoParent) {
    auto parent = make("P");
    std::weak_ptr<UIViewController> weakChild;
    {
        auto child = make("C");
        weakChild = child;
        parent->addChild(child);
        parent->view()->addSubview(child->view());
        child->didMove(parent.get());
    }
    ASSERT_FALSE(weakChild.expired());
    auto child = weakChild.lock();
    child->willMove(nullptr);
    child->view()->removeFromSuperview();
    child->removeFromParent();
    child.reset();
    EXPECT_TRUE(weakChild.expired());
}

TEST_F(ControllerTests, ParentOverrideChangesChildTraitsAndTellsIt) {
    auto parent = make("P");
    auto child = make("C");
    show(parent);
    parent->addChild(child);
    parent->view()->addSubview(child->view());
    child->didMove(parent.get());
    EXPECT_EQ(child->traitCollection().horizontalSizeClass, UIUserInterfaceSizeClass::compact);
    take();

    UITraitCollection regular;
    regular.userInterfaceStyle = UIUserInterfaceStyle::unspecified;
    regular.layoutDirection = UITraitEnvironmentLayoutDirection::unspecified;
    regular.preferredContentSizeCategory = UIContentSizeCategory::unspecified;
    regular.verticalSizeClass = UIUserInterfaceSizeClass::unspecified;
    regular.userInterfaceIdiom = UIUserInterfaceIdiom::unspecified;
    regular.displayScale = 0;
    regular.horizontalSizeClass = UIUserInterfaceSizeClass::regular;
    parent->setOverrideTraitCollection(regular, child.get());
    EXPECT_EQ(child->traitCollection().horizontalSizeClass, UIUserInterfaceSizeClass::regular);
    EXPECT_EQ(child->traitCollection().userInterfaceIdiom, UIUserInterfaceIdiom::phone) << "unset fields inherit";
    EXPECT_THAT(take(), ElementsAre("C.traitCollectionDidChange"));
}

TEST_F(ControllerTests, DeviceSettingChangeReachesControllersInWindows) {
    auto vc = make("A");
    show(vc);
    take();
    PlatformSettings::setInterfaceStyle(UIUserInterfaceStyle::dark);
    EXPECT_THAT(take(), ElementsAre("A.traitCollectionDidChange"));
    EXPECT_EQ(vc->traitCollection().userInterfaceStyle, UIUserInterfaceStyle::dark);
}

// A table screen that serves its own rows.
class RowsController : public UITableViewController, public UITableViewDataSource {
public:
    long numberOfRows(UITableView&, long) override {
        ++asked;
        return 3;
    }
    std::shared_ptr<UITableViewCell> cellForRow(UITableView&, const IndexPath&) override {
        return std::make_shared<UITableViewCell>();
    }
    int asked = 0;
};

TEST_F(ControllerTests, TableScreenServesItsTableAndClearsTheSelectionOnReturn) {
    auto rows = UIViewController::make<RowsController>();
    EXPECT_EQ(rows->asked, 0) << "nothing loads before the screen is shown";
    auto nav = UIViewController::make<UINavigationController>(rows);
    show(nav);
    EXPECT_EQ(rows->tableView().numberOfRows(0), 3);
    EXPECT_EQ(rows->view(), rows->tableViewPtr()) << "the table is the screen's view";

    rows->tableView().selectRow(IndexPath::forRow(1, 0), false, UITableViewScrollPosition::none);
    nav->pushViewController(make("Detail"), false);
    nav->popViewController(false);
    EXPECT_TRUE(rows->tableView().indexPathsForSelectedRows().empty());
}

}  // namespace
