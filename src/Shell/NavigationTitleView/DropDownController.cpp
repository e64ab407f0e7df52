/*
 * Opens, sizes and closes the list under a navigation title. On a phone the view loads with a list
 * of height 0; once it has appeared, the rows are reloaded and the height grows to fit them, and
 * closing shrinks it to 0 before the controller leaves its parent. On a tablet there is no height
 * constraint and closing is a plain dismissal. Opening and closing set the constraint first and
 * then share one animation step, which also fades the backdrop. Rows are read from the data source
 * as they are needed, and the delegate hears of showing, choosing and hiding.
 */
#include "Shell/NavigationTitleView/DropDownController.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"
#include "Form/SelectionList/SelectionCell.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "RIRavaRodidirov/Plexora.h"
#include "SectionList/Utils/FontManager.h"
#include "Shell/NavigationTitleView/DropDownTitleView.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableViewCell.h"

#include <algorithm>

namespace plexora {

namespace {
// Registered in viewDidLoad and asked for in cellForRow. Both must use the same string, or the
// table has no cell class to build from.
constexpr const char* cellIdentifier = "SelectionCell";
// Sets the table's rows and also feeds the sum in defaultHeight, so a list of up to five rows ends
// exactly on a row edge.
constexpr double rowHeight = 44;

void printDeinit(const char* what) {
    RIRavaRodidirov::printOnDebug(std::string("\n------\n") + what + "\n------\n");
}
}  // namespace

DropDownElement::DropDownElement(std::string elementId, std::string elementTitle,
                                 std::optional<std::string> elementSubTitle, bool isElementSelected)
    : id(std::move(elementId)),
      titleText(std::move(elementTitle)),
      subTitleText(std::move(elementSubTitle)),
      selected(isElementSelected) {}

DropDownElement::~DropDownElement() = default;
DropDownDataSource::~DropDownDataSource() = default;
DropDownDelegate::~DropDownDelegate() = default;

DropDownView::DropDownView() : UITableView(UIKit::CGRect{}, UIKit::UITableViewStyle::plain) {}
DropDownView::~DropDownView() { printDeinit("DropDownView Deinit"); }
std::string DropDownView::className() const { return "DropDownView"; }

DropDownController::DropDownController() = default;
DropDownController::~DropDownController() { printDeinit("DropDown ViewController Deinit"); }

const std::shared_ptr<DropDownView>& DropDownController::dropDownView() {
    if (!m_dropDownView) {
        m_dropDownView = UIKit::UIView::make<DropDownView>();
        m_dropDownView->setBackgroundColor(ColorConstants::secondaryBackground());
        m_dropDownView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_dropDownView->setRowHeight(rowHeight);
        // With the estimate equal to the real height, contentSize is right even before the rows
        // have been drawn. The scrolling check in viewDidAppear and the size of the popover depend
        // on that.
        m_dropDownView->setEstimatedRowHeight(rowHeight);
        m_dropDownView->setDataSource(sharedAs<DropDownController>());
        m_dropDownView->setDelegate(sharedAs<DropDownController>());
    }
    return m_dropDownView;
}

const std::shared_ptr<UIKit::UITapGestureRecognizer>& DropDownController::tapGesture() {
    if (!m_tapGesture) {
        m_tapGesture = std::make_shared<UIKit::UITapGestureRecognizer>();
        m_tapGesture->setDelegate(sharedAs<DropDownController>());
        // The controller owns the recognizer, so a strong capture in its action would keep both
        // alive for good.
        std::weak_ptr<UIKit::UIViewController> weak = weakController();
        m_tapGesture->addAction(Base::weakCallback<DropDownController>(
            weak, [](DropDownController& strong, UIKit::UIGestureRecognizer&) {
                strong.pushToHiddenState(nullptr, true);
            }));
    }
    return m_tapGesture;
}

// Three rows give 3 * 44 = 132 points, eight give 5 * 44 + 10 = 230. The count is taken from the
// table, so after a change in the data it needs a reloadData first, as viewDidAppear does.
UIKit::CGFloat DropDownController::defaultHeight() {
    const long rows = dropDownView()->numberOfRows(0);
    return double(std::min<long>(rows, 5)) * rowHeight + (rows > 5 ? 10 : 0);
}

void DropDownController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    dropDownView()->registerCell<SelectionCell>(cellIdentifier);
    view()->addSubview(dropDownView());
    const auto& list = dropDownView();
    if (isPadIdiom()) {
        fillSuperView(*list);
        return;
    }
    // Starts closed; pushToDefaultState raises the constant later. A tablet has returned above, so
    // the constraint stays null there and its users check for that.
    m_heightAnchorConstraint = list->heightAnchor().constraintEqualToConstant(0);
    activateConstraints({{list->topAnchor().constraintEqualTo(view()->safeAreaLayoutGuide()->topAnchor())},
                         horizontalEdgesEqual(*list, *view()),
                         {m_heightAnchorConstraint}});
}

void DropDownController::viewWillAppear(bool animated) {
    ParentViewController::viewWillAppear(animated);
    if (auto listener = delegate()) listener->dropDownViewWillAppear(*dropDownView());
    if (isPadIdiom()) return;
    auto owner = parent();
    auto navigation = owner ? owner->navigationController() : nullptr;
    // Placed on the navigation controller's view, the recognizer also sees taps outside this
    // controller's own area. Without a parent or a navigation controller none is attached.
    if (navigation) navigation->view()->addGestureRecognizer(tapGesture());
}

void DropDownController::viewDidAppear(bool animated) {
    ParentViewController::viewDidAppear(animated);
    const auto& list = dropDownView();
    // The reload refreshes the row count behind defaultHeight, and the layout pass settles the
    // list at its starting height, so the opening animation has a point to start from.
    list->reloadData();
    view()->layoutIfNeeded();
    if (m_position == PositionState::hidden) {
        pushToDefaultState(nullptr);
        if (auto source = dataSource()) {
            const long count = source->numberOfElements(*list);
            for (long row = 0; row < count; ++row) {
                if (source->element(*list, row).selected) {
                    // Jumps without animation. If several elements are selected, the last one
                    // decides where the list ends up.
                    list->scrollToRow({row, 0}, UIKit::UITableViewScrollPosition::middle, false);
                }
            }
        }
    }
    // On a phone, five rows fill 220 of 220 points and stay still, while six need 264 in 230 and
    // scroll. This has to follow the opening step, which gives the list its final height.
    list->setScrollEnabled(list->bounds().height() < list->contentSize().height);
}

void DropDownController::viewWillDisappear(bool animated) {
    ParentViewController::viewWillDisappear(animated);
    if (auto listener = delegate()) listener->dropDownViewWillDisappear(*dropDownView());
    if (!isPadIdiom()) {
        auto owner = parent();
        auto navigation = owner ? owner->navigationController() : nullptr;
        // Reads the field and not tapGesture(), so that closing never creates a recognizer just to
        // remove it.
        if (navigation && m_tapGesture) navigation->view()->removeGestureRecognizer(m_tapGesture.get());
    } else if (auto title = titleView()) {
        // A popover can also be closed by a tap outside it, which does not pass through
        // pushToHiddenState. Turning the arrow back here covers both ways.
        title->rotateArrow();
    }
}

void DropDownController::viewWillTransition(UIKit::CGSize size, UIKit::UIViewControllerTransitionCoordinator& coordinator) {
    ParentViewController::viewWillTransition(size, coordinator);
    if (isPadIdiom()) return;
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    // Sets the full height again 0.1 seconds later, so the list is laid out once more in the new
    // size. The weak pointer lets the controller go away in the meantime.
    Dispatch::DispatchQueue::main().asyncAfter(
        0.1, Base::weakCallback<DropDownController>(
                 weak, [](DropDownController& strong) { strong.pushToDefaultState(nullptr); }));
}

void DropDownController::makeAlphaChange() {
    const auto full = defaultHeight();
    // An empty list has no height to divide by: its backdrop stays clear.
    const auto constant = m_heightAnchorConstraint ? m_heightAnchorConstraint->constant() : 0;
    // On a phone the view is as opaque as the list is open: a constant of 132 out of 132 gives 1,
    // a constant of 0 gives 0. The constant is the target and not the height on screen, so inside
    // an animation block this sets the final value to fade to.
    view()->setAlpha(full > 0 ? constant / full : 0);
    view()->setBackgroundColor(UIKit::UIColor::black().withAlphaComponent(0.4));
}

// The caller changes the height constant first; layoutIfNeeded inside the block then turns that
// into a moving frame, where outside it the list would jump. The completion runs whether or not
// the animation was cut short, since its flag is ignored.
void DropDownController::applyChanges(std::function<void()> completion) {
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    UIKit::UIView::animate(0.3,
                           Base::weakCallback<DropDownController>(weak,
                                                                  [](DropDownController& strong) {
                                                                      strong.view()->layoutIfNeeded();
                                                                      strong.makeAlphaChange();
                                                                  }),
                           [completion = std::move(completion)](bool) {
                               if (completion) completion();
                           });
}

void DropDownController::pushToDefaultState(std::function<void()> completion) {
    if (m_heightAnchorConstraint) m_heightAnchorConstraint->setConstant(defaultHeight());
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    applyChanges([weak, completion = std::move(completion)] {
        if (auto strong = std::static_pointer_cast<DropDownController>(weak.lock())) {
            strong->m_position = PositionState::default_;
        }
        if (completion) completion();
    });
}

// Pass false for rotateArrow when the tap on the title has already turned the arrow. On a tablet
// neither argument is used: the popover is dismissed and viewWillDisappear turns the arrow.
void DropDownController::pushToHiddenState(std::function<void()> completion, bool rotateArrow) {
    if (isPadIdiom()) {
        dismiss(true);
        return;
    }
    if (rotateArrow) {
        if (auto title = titleView()) title->rotateArrow();
    }
    if (m_heightAnchorConstraint) m_heightAnchorConstraint->setConstant(0);
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    applyChanges([weak, completion = std::move(completion)] {
        if (auto strong = std::static_pointer_cast<DropDownController>(weak.lock())) {
            strong->m_position = PositionState::hidden;
            if (strong->parent()) {
                // The view goes before the link to the parent, so viewWillDisappear can still
                // reach the navigation controller through parent() and take the tap recognizer off
                // it.
                strong->willMove(nullptr);
                strong->view()->removeFromSuperview();
                strong->removeFromParent();
            }
        }
        if (completion) completion();
    });
}

long DropDownController::numberOfRows(UIKit::UITableView&, long) {
    auto source = dataSource();
    // A negative count is raised to 0, and a data source that has gone also gives 0.
    return source ? std::max<long>(0, source->numberOfElements(*dropDownView())) : 0;
}

void DropDownController::style(UIKit::UITableViewCell& cell, bool selected) {
    std::optional<UIKit::UIColor> themeColour;
    if (auto shown = plexora::theme(*this)) themeColour = navigationThemeColor(*this, *shown, false);
    const UIKit::UIColor colour = themeColour ? *themeColour : view()->tintColor();
    if (selected) {
        cell.setTintColor(colour);
        cell.setAccessoryType(UIKit::UITableViewCellAccessoryType::checkmark);
        cell.textLabel()->setTextColor(colour);
    } else {
        // Cells are reused, so this branch must clear the mark and the text colour that a selected
        // row may have left behind.
        cell.setAccessoryType(UIKit::UITableViewCellAccessoryType::none);
        cell.textLabel()->setTextColor(ColorConstants::label());
    }
}

std::shared_ptr<UIKit::UITableViewCell> DropDownController::cellForRow(UIKit::UITableView& table,
                                                                       const Foundation::IndexPath& indexPath) {
    auto cell = table.dequeueReusableCell(cellIdentifier, indexPath);
    if (auto source = dataSource()) {
        const auto element = source->element(*dropDownView(), indexPath.row);
        auto* label = cell->textLabel();
        label->setNumberOfLines(1);
        label->setFont(FontManager::shared().customFont(16, UIKit::UIFontWeight::regular));
        label->setText(element.titleText);
        // Set even when there is no subtitle, so a reused cell does not keep an old one.
        if (auto* detail = cell->detailTextLabel()) detail->setText(element.subTitleText);
        style(*cell, element.selected);
    }
    cell->setBackgroundColor(ColorConstants::secondaryBackground());
    return cell;
}

void DropDownController::didSelectRow(UIKit::UITableView& table, const Foundation::IndexPath& indexPath) {
    // Kept alive while the closing animation detaches this screen.
    auto self = sharedController();
    pushToHiddenState(nullptr, true);
    auto source = dataSource();
    if (!source) return;
    // A copy taken before the delegate hears of the choice. The !element.selected below therefore
    // flips the mark as it was before the tap, whatever the delegate changes in its data.
    const auto element = source->element(*dropDownView(), indexPath.row);
    table.deselectRow(indexPath, true);
    auto cell = table.cellForRow(indexPath);
    if (auto title = titleView()) title->titleLabel()->setText(element.titleText);
    if (auto listener = delegate()) listener->didSelectIndex(*dropDownView(), indexPath.row);
    if (cell) style(*cell, !element.selected);
}

// Both values are in this view's coordinates. With a list from 0 to 132, a tap at 100 is left to
// the row and one at 200 closes the list. Taps on the navigation bar lie above the list, so they
// are left to the title's own recognizer.
bool DropDownController::gestureRecognizerShouldBegin(UIKit::UIGestureRecognizer& recognizer) {
    if (&recognizer != m_tapGesture.get()) return true;
    // Only a tap below the list closes it; a tap on a row chooses the row.
    return recognizer.location(view().get()).y > dropDownView()->frame().maxY();
}

std::string DropDownController::className() const { return "DropDownController"; }

}  // namespace plexora
