// The picker roots other than the table one: a plain screen rests at 200
// points, a collection at its content height (200 before it has one), and
// the nominal table at its whole content height with the safe area, never
// growing for the keyboard; all show their title in the frame's bar.
#include "FormScreenFixture.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionAdapter.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionCollectionAdapter.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationBar.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationController.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNominalTableAdapter.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionTableAdapter.h"

#include "UIKit/UICollectionViewFlowLayout.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UIWindow.h"

#include <gtest/gtest.h>

namespace formscreen {
namespace {

template <typename Adapter>
class ThreeRows : public Adapter, public UIKit::UITableViewDataSource {
public:
    long numberOfRows(UIKit::UITableView&, long) override { return 3; }
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView&,
                                                       const UIKit::IndexPath&) override {
        return UIKit::UIView::make<UIKit::UITableViewCell>(UIKit::UITableViewCellStyle::default_, "row");
    }
};

class PickerAdapterTest : public FormScreenFixture {
protected:
    // The root laid out full screen in a window with a 34-point bottom safe area.
    template <typename Root>
    void place(Root& root) {
        show(UIKit::UIViewController::make());
        window->setSafeAreaInsets({0, 0, 34, 0});
        root.view()->setFrame(window->bounds());
        window->addSubview(root.view());
        driver->pump();
    }
};

TEST_F(PickerAdapterTest, EachRootAnswersItsRestingHeightAndKeyboardRule) {
    auto table = UIKit::UIViewController::make<ThreeRows<plexora::ChoiceSelectionTableAdapter>>();
    auto nominal = UIKit::UIViewController::make<ThreeRows<plexora::ChoiceSelectionNominalTableAdapter>>();
    for (auto* list : {static_cast<UIKit::UITableViewController*>(table.get()),
                       static_cast<UIKit::UITableViewController*>(nominal.get())}) {
        place(*list);
        list->tableView().setRowHeight(50);
        list->tableView().reloadData();
        list->tableView().layoutIfNeeded();
    }
    // Only the nominal table counts the safe area, and it rests at it in full.
    EXPECT_DOUBLE_EQ(table->nominalHeight(), 150);
    EXPECT_DOUBLE_EQ(nominal->nominalHeight(), 150 + 34);
    EXPECT_TRUE(table->shouldExpandOnKeyboardPresentation());
    EXPECT_FALSE(nominal->shouldExpandOnKeyboardPresentation());
    EXPECT_FALSE(nominal->nominalHeightComparesToMaximumPossibleHeight());
    EXPECT_EQ(nominal->scrollView(), &nominal->tableView());

    auto collection = UIKit::UIViewController::make<plexora::ChoiceSelectionCollectionAdapter>(
        std::make_shared<UIKit::UICollectionViewFlowLayout>());
    EXPECT_EQ(collection->scrollView(), nullptr);  // no collection yet
    EXPECT_DOUBLE_EQ(collection->nominalHeight(), 200);
    place(*collection);
    EXPECT_EQ(collection->scrollView(), collection->collectionView().get());
    EXPECT_DOUBLE_EQ(collection->nominalHeight(), 200);  // an empty collection never rests at 0

    auto plain = UIKit::UIViewController::make<plexora::ChoiceSelectionAdapter>();
    EXPECT_DOUBLE_EQ(plain->nominalHeight(), 200);
    EXPECT_EQ(plain->scrollView(), nullptr);
    auto scroll = UIKit::UIView::make<UIKit::UIScrollView>(UIKit::CGRect{});
    plain->setScrollView(scroll);
    EXPECT_EQ(plain->scrollView(), scroll.get());
}

TEST_F(PickerAdapterTest, ATitleReachesTheFramesBarAndWithoutAFrameOnlyTheScreen) {
    auto plain = UIKit::UIViewController::make<plexora::ChoiceSelectionAdapter>();
    plain->setTitle("Link");
    EXPECT_EQ(plain->title(), "Link");
    auto frame = plexora::ChoiceSelectionNavigationController::wrap(plain);
    frame->loadViewIfNeeded();
    plain->setTitle("Edit link");
    EXPECT_EQ(frame->navigationBar().titleLabel().text(), "Edit link");

    auto nominal = UIKit::UIViewController::make<plexora::ChoiceSelectionNominalTableAdapter>();
    auto nominalFrame = plexora::ChoiceSelectionNavigationController::wrap(nominal);
    nominalFrame->loadViewIfNeeded();
    nominal->setTitle("Notes");
    EXPECT_EQ(nominalFrame->navigationBar().titleLabel().text(), "Notes");
}

}  // namespace
}  // namespace formscreen
