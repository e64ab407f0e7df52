// What frames a picker in the sheet: the bar's height from its title and
// search bar, the right item that replaces the title's trailing room, the
// bar button's badge and looks, the floating and footer buttons, and the
// resting height and fling hand-off of a table picker.

#include "FormScreenFixture.h"

#include "Form/Cells/FormColorConstants.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionBarButton.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionBarButtonItem.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionFooterButton.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationBar.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationButton.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationController.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionTableAdapter.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/View/ChoiceSelectionCell.h"

#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"
#include "SectionList/Utils/FontManager.h"
#include "ToolBar/UIBadge.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TestDriver.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UISearchBar.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UITextView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace formscreen {
namespace pickerbar {

using plexora::ChoiceSelectionBarButtonItem;
using plexora::ChoiceSelectionNavigationBar;

class PickerBarTest : public FormScreenFixture {
protected:
    // The bar at the top of a 375-point-wide screen, laid out.
    std::shared_ptr<ChoiceSelectionNavigationBar> shownBar() {
        auto root = UIKit::UIViewController::make();
        show(root);
        auto bar = UIKit::UIView::make<ChoiceSelectionNavigationBar>(UIKit::CGRect{});
        bar->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->view()->addSubview(bar);
        UIKit::NSLayoutConstraint::activate({
            bar->topAnchor().constraintEqualTo(root->view()->topAnchor()),
            bar->leadingAnchor().constraintEqualTo(root->view()->leadingAnchor()),
            bar->widthAnchor().constraintEqualToConstant(375),
        });
        driver->pump();
        return bar;
    }
    static void setTitle(ChoiceSelectionNavigationBar& bar, const std::string& text) {
        bar.setTitle(text);
        bar.titleLabel().setText(text);
    }
    static bool sameFont(const UIKit::UIFont& a, const UIKit::UIFont& b) {
        return a.fontName() == b.fontName() && a.pointSize() == b.pointSize();
    }
};

TEST_F(PickerBarTest, TheBarIsAsHighAsItsTitleAndSearchBarWithTheirInsets) {
    auto bar = shownBar();
    EXPECT_DOUBLE_EQ(bar->absoluteHeight(), 40);  // no title, no search bar: the title insets alone

    auto search = UIKit::UIView::make<UIKit::UISearchBar>(UIKit::CGRect{{0, 0}, {375, 56}});
    bar->setSearchBar(search);
    search->setFrame({{0, 0}, {375, 56}});
    EXPECT_DOUBLE_EQ(bar->absoluteHeight(), 86);  // 20 + 56 + 5 + 5
    bar->setSearchBar(search);                    // the same bar again is laid out anew, once
    EXPECT_EQ(search->superview(), bar.get());
    bar->setSearchBar(nullptr);
    EXPECT_EQ(search->superview(), nullptr);

    // A title that wraps is measured at the bar's width less 40 points.
    const std::string title = "Preferred service technician for the northern region, as agreed";
    setTitle(*bar, title);
    driver->pump();
    const auto measured =
        UIKit::TextMeasurer::current().boundingRect(title, {335, 1e9}, bar->titleLabel().font());
    const auto oneLine =
        UIKit::TextMeasurer::current().boundingRect("P", {335, 1e9}, bar->titleLabel().font());
    ASSERT_GT(measured.height(), oneLine.height());
    EXPECT_DOUBLE_EQ(bar->absoluteHeight(), std::ceil(measured.height()) + 40);
    EXPECT_DOUBLE_EQ(driver->visibleRect(bar->titleLabel()).minY(), 20);

    // A hidden title takes no room of its own; the insets still count.
    bar->setShowsTitle(false);
    driver->pump();
    EXPECT_TRUE(bar->titleLabel().isHidden());
    EXPECT_EQ(bar->titleLabel().text(), "");
    EXPECT_DOUBLE_EQ(bar->absoluteHeight(), 40);
    bar->setShowsTitle(true);
    EXPECT_EQ(bar->titleLabel().text(), title);
}

TEST_F(PickerBarTest, TheRightItemTakesTheTitlesTrailingRoomAndGivesItBackWhenRemoved) {
    auto bar = shownBar();
    setTitle(*bar, "Priority");
    int taps = 0;
    struct Counter {
        int* taps;
        void tapped() { ++*taps; }
    };
    auto counter = std::make_shared<Counter>(Counter{&taps});
    auto item =
        ChoiceSelectionBarButtonItem::make("Search", ChoiceSelectionBarButtonItem::Style::done,
                                           ChoiceSelectionBarButtonItem::action(counter, &Counter::tapped));
    bar->setRightBarButtonItem(item);
    driver->pump();
    auto button = item->button();
    ASSERT_EQ(button->superview(), bar.get());
    EXPECT_DOUBLE_EQ(driver->visibleRect(*button).maxX(), 375 - 15);
    ASSERT_TRUE(driver->tap(*button));
    EXPECT_EQ(taps, 1);

    bar->setRightBarButtonItem(nullptr);
    driver->pump();
    EXPECT_EQ(button->superview(), nullptr);
    EXPECT_LE(driver->visibleRect(bar->titleLabel()).maxX(), 375 - 20);
}

TEST_F(PickerBarTest, ABarButtonShowsItsBadgeAndLooks) {
    auto bar = shownBar();
    setTitle(*bar, "Work order");
    auto image = std::make_shared<UIKit::UIImage>(UIKit::CGSize{20, 20}, 1.0);
    auto imageItem = ChoiceSelectionBarButtonItem::make(image);
    bar->setRightBarButtonItem(imageItem);
    imageItem->setBadge("3");
    driver->pump();
    auto& button = *imageItem->button();
    auto& badge = button.badge();
    EXPECT_FALSE(badge.isHidden());
    EXPECT_EQ(badge.text(), "3");
    EXPECT_DOUBLE_EQ(button.frame().width(), 30);  // an image button is 30 points wide
    const auto imageFrame = button.imageView()->frame();
    const auto badgeFrame = badge.frame();
    EXPECT_DOUBLE_EQ(badgeFrame.midX(), imageFrame.maxX());
    EXPECT_DOUBLE_EQ(badgeFrame.midY(), imageFrame.minY());
    imageItem->setBadge("");
    EXPECT_TRUE(badge.isHidden());

    // A done title is semibold 14, a plain one regular 14; a disabled button is half transparent.
    auto done = ChoiceSelectionBarButtonItem::make("Apply", ChoiceSelectionBarButtonItem::Style::done);
    auto plain = ChoiceSelectionBarButtonItem::make("Apply", ChoiceSelectionBarButtonItem::Style::plain);
    EXPECT_TRUE(sameFont(done->button()->titleLabel()->font(),
                         plexora::FontManager::shared().customFont(14, UIKit::UIFontWeight::semibold)));
    EXPECT_TRUE(sameFont(plain->button()->titleLabel()->font(),
                         plexora::FontManager::shared().customFont(14, UIKit::UIFontWeight::regular)));
    EXPECT_DOUBLE_EQ(plain->button()->alpha(), 1.0);
    plain->button()->setEnabled(false);
    EXPECT_DOUBLE_EQ(plain->button()->alpha(), 0.5);
    // Only the badge follows the item after its button is built.
    plain->setIsEnabled(true);
    plain->setBadge("12");
    EXPECT_DOUBLE_EQ(plain->button()->alpha(), 0.5);
    EXPECT_EQ(plain->button()->badge().text(), "12");
}

TEST_F(PickerBarTest, FloatingAndFooterButtonsLooks) {
    auto floating = UIKit::UIView::make<plexora::ChoiceSelectionNavigationButton>(UIKit::CGRect{});
    floating->setTintColor(UIKit::UIColor::blue());
    EXPECT_EQ(floating->textLabel().textColor(),
              plexora::FormChoiceColorConstants::selectionButtonTextColor());
    floating->setSelected(true);
    EXPECT_EQ(floating->textLabel().textColor(), UIKit::UIColor::white());
    EXPECT_EQ(floating->background().backgroundColor(), UIKit::UIColor::blue());
    floating->setTintColor(UIKit::UIColor::red());  // selected: the pill follows the tint at once
    EXPECT_EQ(floating->background().backgroundColor(), UIKit::UIColor::red());
    floating->setHighlighted(true);
    EXPECT_DOUBLE_EQ(floating->textLabel().alpha(), 0.5);
    floating->setHighlighted(false);
    EXPECT_DOUBLE_EQ(floating->textLabel().alpha(), 1.0);

    auto footer = UIKit::UIView::make<plexora::ChoiceSelectionFooterButton>(UIKit::CGRect{});
    footer->setFooterTitle("Add new entry");
    EXPECT_EQ(footer->textLabel().text(), "Add new entry");
    EXPECT_EQ(footer->title(UIKit::UIControlState::normal), std::nullopt);
    footer->setFooterTitle(std::nullopt);
    EXPECT_EQ(footer->textLabel().text(), "");
}

// A table picker of a given number of 50-point rows.
class RowsPicker : public plexora::ChoiceSelectionTableAdapter, public UIKit::UITableViewDataSource {
public:
    explicit RowsPicker(long rows) : m_rows(rows) {}
    long numberOfRows(UIKit::UITableView&, long) override { return m_rows; }
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView&,
                                                       const UIKit::IndexPath&) override {
        return UIKit::UIView::make<UIKit::UITableViewCell>(UIKit::UITableViewCellStyle::default_, "row");
    }

private:
    long m_rows;
};

TEST_F(PickerBarTest, ATablePickerRestsAtItsContentHeightAndStopsAFlingWhileTheSheetCanGrow) {
    struct Case {
        long rows;
        UIKit::UIEdgeInsets insets;
        double nominal;
    } cases[] = {
        {0, {}, 200},               // nothing to show: never 0
        {3, {10, 0, -10, 0}, 170},  // the insets count by their size
        {3, {}, 150},
    };
    for (const auto& c : cases) {
        auto picker = UIKit::UIViewController::make<RowsPicker>(c.rows);
        auto sheet = UIKit::UIViewController::make<plexora::DraggableViewController>(picker, nullptr);
        show(UIKit::UIViewController::make());
        window->rootViewController()->present(sheet, true);
        advance(1);
        picker->setDraggableCallbackdelegate(sheet);
        auto& table = picker->tableView();
        table.setRowHeight(50);
        table.setContentInset(c.insets);
        table.reloadData();
        table.layoutIfNeeded();
        EXPECT_DOUBLE_EQ(picker->nominalHeight(), c.nominal) << c.rows << " rows";
        EXPECT_EQ(picker->scrollView(), &table);

        // Resting below full height the list stops where the finger lifts; at full height it coasts.
        UIKit::CGPoint target{0, 400};
        table.setContentOffset({0, 30});
        picker->scrollViewWillEndDragging(table, {0, -2000}, target);
        EXPECT_DOUBLE_EQ(target.y, 30);
        sheet->setHeight(sheet->heights().full);
        target = {0, 400};
        picker->scrollViewWillEndDragging(table, {0, -2000}, target);
        EXPECT_DOUBLE_EQ(target.y, 400);
        sheet->dismiss(true);
        advance(1);
        EXPECT_EQ(driver->presentedController(), nullptr);
    }
}

// Counts the taps a button sends it.
struct TapCounter {
    int taps = 0;
    void tapped() { ++taps; }
};

TEST_F(PickerBarTest, TheFrameAddsItsBarAndFooterToThePickersHeightAndSwitchesItsButtons) {
    auto picker = UIKit::UIViewController::make<RowsPicker>(3);
    picker->setTitle("Technician");
    auto frame = plexora::ChoiceSelectionNavigationController::wrap(picker);
    EXPECT_EQ(picker->choiceSelectionNavigationController(), frame);
    auto sheet = UIKit::UIViewController::make<plexora::DraggableViewController>(frame, nullptr);
    show(UIKit::UIViewController::make());
    window->rootViewController()->present(sheet, true);
    advance(1);
    picker->tableView().setRowHeight(50);
    picker->tableView().reloadData();
    frame->view()->layoutIfNeeded();

    auto& bar = frame->navigationBar();
    EXPECT_EQ(bar.titleLabel().text(), "Technician");  // a title set before the frame existed
    picker->setTitle("Site technician");
    EXPECT_EQ(bar.titleLabel().text(), "Site technician");
    const double barHeight = bar.absoluteHeight();
    EXPECT_GT(barHeight, 40);
    EXPECT_DOUBLE_EQ(frame->nominalHeight(), 150 + barHeight);  // a hidden footer adds nothing
    EXPECT_DOUBLE_EQ(frame->minimumHeight(), barHeight);

    // Shown, the footer adds at least 50 points, more for a text that wraps, and its bottom inset.
    picker->setShowsFooterButton(true);
    frame->view()->layoutIfNeeded();
    auto& footer = frame->footerButton();
    const double inset = std::abs(footer.safeAreaInsets().bottom);
    EXPECT_FALSE(footer.isHidden());
    EXPECT_DOUBLE_EQ(frame->footerHeight(), 50 + inset);  // no text: 30, never under 50
    // A text: its measured height rounded up, plus 30, never under 50.
    const auto measured = [&](const std::string& text) {
        return std::ceil(UIKit::TextMeasurer::current()
                             .boundingRect(text, {footer.frame().width(), 1e9}, footer.textLabel().font())
                             .height());
    };
    picker->setFooterButtonText("Add");
    EXPECT_DOUBLE_EQ(frame->footerHeight(), std::max(50.0, measured("Add") + 30) + inset);
    const std::string wrapping(400, 'x');
    picker->setFooterButtonText(wrapping);
    frame->view()->layoutIfNeeded();
    EXPECT_GT(measured(wrapping), 2 * measured("Add")) << "the long text wraps";
    EXPECT_DOUBLE_EQ(frame->footerHeight(), measured(wrapping) + 30 + inset);
    EXPECT_DOUBLE_EQ(frame->nominalHeight(), 150 + barHeight + frame->footerHeight());
    picker->setShowsFooterButton(false);
    EXPECT_TRUE(footer.isHidden());
    EXPECT_DOUBLE_EQ(frame->nominalHeight(), 150 + barHeight);

    // The floating button comes over the list; a second target replaces the first.
    picker->setShowsFloatingButton(true);
    picker->setFloatingButtonText("2 selected");
    auto& floating = frame->floatingButton();
    EXPECT_FALSE(floating.isHidden());
    EXPECT_EQ(floating.textLabel().text(), "2 selected");
    const auto& subviews = frame->view()->subviews();
    EXPECT_TRUE(
        std::find(subviews.begin(), subviews.end(), picker->view()) <
        std::find_if(subviews.begin(), subviews.end(), [&](const auto& v) { return v.get() == &floating; }));
    auto first = std::make_shared<TapCounter>();
    auto second = std::make_shared<TapCounter>();
    picker->setFloatingButtonTarget(plexora::ChoiceButtonTarget::make(first, &TapCounter::tapped));
    picker->setFloatingButtonTarget(plexora::ChoiceButtonTarget::make(second, &TapCounter::tapped));
    floating.sendActions(UIKit::UIControlEvents::touchUpInside);
    EXPECT_EQ(first->taps, 0);
    EXPECT_EQ(second->taps, 1);
    picker->setShowsFloatingButton(false);
    EXPECT_TRUE(floating.isHidden());

    // The search bar and the right item come and go through the frame.
    auto search = UIKit::UIView::make<UIKit::UISearchBar>(UIKit::CGRect{{0, 0}, {375, 56}});
    frame->setSearchBar(search);
    EXPECT_EQ(search->superview(), &bar);
    frame->setSearchBar(nullptr);
    EXPECT_EQ(search->superview(), nullptr);

    // A screen without a frame ignores every button call.
    auto alone = UIKit::UIViewController::make<RowsPicker>(1);
    alone->setShowsFooterButton(true);
    alone->setShowsFloatingButton(true);
    alone->setFloatingButtonText("ignored");
    alone->setTitle("Alone");
    EXPECT_EQ(alone->choiceSelectionNavigationController(), nullptr);
    EXPECT_EQ(alone->title(), "Alone");
}

// --- Rows -------------------------------------------------------------------------------------

using plexora::ChoiceSelectionCell;
using Position = ChoiceSelectionCell::AccessoryIconPosition;
using Icon = ChoiceSelectionCell::AccessoryIconType;

// A row of the given class laid out 375 points wide at the height it asks for.
template <typename Row>
std::shared_ptr<Row> laidOutRow(const std::string& identifier, std::any viewModel) {
    auto row = UIKit::UIView::make<Row>(UIKit::UITableViewCellStyle::default_, identifier);
    row->setViewModel(std::move(viewModel));
    row->reloadChoiceContentView();
    const auto size = row->systemLayoutSizeFitting({375, 0}, UIKit::LayoutPriority::required);
    row->setFrame({{0, 0}, {375, size.height}});
    row->layoutIfNeeded();
    return row;
}

UIKit::CGRect inRow(const UIKit::UIView& view, const UIKit::UIView& row) {
    return view.superview()->convert(view.frame(), &row);
}

TEST_F(PickerBarTest, ChoiceRowTheIconFollowsTypeSelectionAndSide) {
    struct Case {
        Icon icon;
        Position position;
        bool shows;
    } cases[] = {
        {Icon::checkmark(true), Position::left, true},  {Icon::checkmark(true), Position::right, true},
        {Icon::checkmark(false), Position::left, true}, {Icon::checkmark(false), Position::right, false},
        {Icon::radio(true), Position::left, true},      {Icon::radio(true), Position::right, true},
        {Icon::radio(false), Position::left, true},     {Icon::radio(false), Position::right, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.icon.image(c.position) != nullptr, c.shows)
            << (c.icon.kind == Icon::Kind::radio ? "radio " : "tick ") << c.icon.isSelected << " "
            << (c.position == Position::left ? "left" : "right");
    // The unselected mark is the same circle on both sides and for both kinds.
    EXPECT_EQ(Icon::radio(false).image(Position::right)->size(),
              Icon::checkmark(false).image(Position::left)->size());
}

TEST_F(PickerBarTest, ChoiceRowTheReuseIdentifierPlacesTheIconAndTheContentBesideIt) {
    auto left = laidOutRow<plexora::DefaultChoiceSelectionCell>(
        plexora::DefaultChoiceSelectionCell::leftReuseIdentifier, std::string("Low"));
    auto right = laidOutRow<plexora::DefaultChoiceSelectionCell>(
        plexora::DefaultChoiceSelectionCell::rightReuseIdentifier, std::string("Low"));
    auto none = laidOutRow<plexora::DefaultChoiceSelectionCell>("", std::string("Low"));
    EXPECT_EQ(left->iconPosition(), Position::left);
    EXPECT_EQ(right->iconPosition(), Position::right);
    EXPECT_EQ(none->iconPosition(), Position::left);

    EXPECT_DOUBLE_EQ(inRow(left->choiceLabel(), *left).minX(), 50);  // 15 + 20 + 15
    EXPECT_DOUBLE_EQ(left->separator().frame().minX(), 50);
    EXPECT_DOUBLE_EQ(left->separator().frame().maxX(), 375);
    EXPECT_DOUBLE_EQ(left->separator().frame().height(), 1);
    EXPECT_DOUBLE_EQ(inRow(right->choiceLabel(), *right).minX(), 20);
    EXPECT_DOUBLE_EQ(inRow(right->choiceLabel(), *right).maxX(),
                     inRow(right->iconView(), *right).minX() - 15);
    EXPECT_DOUBLE_EQ(inRow(right->iconView(), *right).maxX(), 375 - 15);
    EXPECT_GE(left->frame().height(), 50);  // one line: at least 50 points high

    // An unselected tick on the right leaves its 20-point slot empty.
    right->setIconType(Icon::checkmark(false));
    EXPECT_EQ(right->iconView().image(), nullptr);
    right->setIconType(Icon::checkmark(true));
    EXPECT_NE(right->iconView().image(), nullptr);
    // Anything but a text shows nothing.
    left->setViewModel(42);
    left->reloadChoiceContentView();
    EXPECT_EQ(left->choiceLabel().text(), "");
}

TEST_F(PickerBarTest, ChoiceRowCallingCodeAndOtherRows) {
    RIRavaRodidirov::PhoneCode india{"India", "IN", "+91"};
    auto code = laidOutRow<plexora::PhoneCodeChoiceSelectionCell>(
        plexora::PhoneCodeChoiceSelectionCell::reuseIdentifier, india);
    EXPECT_EQ(code->leftLabel().text(), "India");
    EXPECT_EQ(code->rightLabel().text(), "+91");
    const auto box = code->rightLabel().superview()->frame();
    EXPECT_NEAR(code->rightLabel().frame().width(), 0.35 * box.width(), 1e-6);
    EXPECT_GE(code->rightLabel().frame().minX(), code->leftLabel().frame().maxX());
    code->setViewModel(std::string("not a code"));  // keeps what it showed
    code->reloadChoiceContentView();
    EXPECT_EQ(code->leftLabel().text(), "India");

    auto other = laidOutRow<plexora::OtherChoiceSelectionCell>(
        plexora::OtherChoiceSelectionCell::leftReuseIdentifier, std::string("Blue"));
    EXPECT_EQ(other->textView().text(), "Blue");
    EXPECT_TRUE(other->textView().isUserInteractionEnabled());
    other->setViewModel(std::string());
    other->reloadChoiceContentView();
    EXPECT_FALSE(other->textView().isUserInteractionEnabled());  // an empty text lets the tap select the row
    other->setTintColor(UIKit::UIColor::red());
    EXPECT_EQ(other->choiceLabel().textColor(), UIKit::UIColor::red());
}

}  // namespace pickerbar
}  // namespace formscreen
