/*
 * Runs a bottom sheet whose position is one number: the constant of its top constraint, counted
 * down from the superview's safe-area top. Whatever moves the sheet goes through setOffset; the
 * drag and animation methods then tell the delegate the new open fraction, and layout moves the
 * frame. Rows and headers are pulled from a weakly held data source, while taps and search text go
 * out to a weakly held delegate. The subviews are built on first access. install must run before
 * the sheet can move, since without the constraint the offset reads 0 and setting it does nothing.
 */
#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSelectionSearchView.h"

#include "Extensions/UIView+Layout.h"
#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSearchCell.h"
#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSectionHeaderView.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIViewControllerTransitioning.h"

#include <cmath>
#include <limits>

namespace plexora {

using namespace UIKit;

namespace {

// The smallest positive normal value, not 0: a grouped UITableView takes a height of 0 as a
// request for its default spacing, which would leave a gap in sections that have no header or
// footer.
constexpr CGFloat smallestSheetHeight = std::numeric_limits<CGFloat>::min();

}  // namespace

AddressSelectionSearchViewDelegate::~AddressSelectionSearchViewDelegate() = default;

AddressSelectionSearchView::AddressSelectionSearchView()
    : UIVisualEffectView(UIBlurEffect::make(UIBlurEffectStyle::light)) {}

AddressSelectionSearchView::~AddressSelectionSearchView() = default;

// --- Parts ---------------------------------------------------------------------------------

const std::shared_ptr<UITableView>& AddressSelectionSearchView::tableView() {
    configure();
    return m_tableView;
}

const std::shared_ptr<UISearchBar>& AddressSelectionSearchView::searchBar() {
    configure();
    return m_searchBar;
}

const std::shared_ptr<UIButton>& AddressSelectionSearchView::locationButton() {
    configure();
    return m_locationButton;
}

const std::shared_ptr<UIView>& AddressSelectionSearchView::dragBar() {
    configure();
    return m_dragBar;
}

// Built at first use: its parts name the sheet as their delegate.
void AddressSelectionSearchView::configure() {
    // The flag is set before the work starts, so an accessor called while the parts are being
    // built returns at once instead of building them again. An owning pointer to the sheet is
    // needed just below, so a shared_ptr must already hold the sheet; the constructor is too early
    // for this.
    if (m_configured) return;
    m_configured = true;
    auto self = sharedAs<AddressSelectionSearchView>();
    std::weak_ptr<AddressSelectionSearchView> weak = self;
    // The recognizers live on views inside the sheet, so a callback that owned the sheet would
    // keep it alive in a cycle.
    const auto panned = Base::weakCallback(
        weak,
        [](AddressSelectionSearchView& sheet, UIGestureRecognizer& recognizer) { sheet.pan(recognizer); });
    setClipsToBounds(true);
    layer().setBorderColor(UIColor::black().withAlphaComponent(0.3));
    layer().setBorderWidth(0.5);
    layer().setCornerRadius(10);

    m_dragBar = UIView::make();
    m_dragBar->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_dragBar->layer().setCornerRadius(2.5);
    m_dragBar->setClipsToBounds(true);
    m_dragBar->setBackgroundColor(UIColor::black().withAlphaComponent(0.2));

    m_searchBar = UIView::make<UISearchBar>();
    m_searchBar->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_searchBar->setSearchBarStyle(UISearchBarStyle::minimal);
    m_searchBar->setDelegate(self);
    m_searchBar->setPlaceholder(KQLocalizedString("form.maps.searchlocation"));
    updateFont(*m_searchBar);

    m_locationButton = UIView::make<UIButton>();
    m_locationButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto image = UIImage::named("ic_address_location", frameworkBundle());
    // Template rendering draws the icon in the button's tint colour. If the image can't be found
    // the button simply has no icon.
    m_locationButton->setImage(image ? image->withRenderingMode(UIImageRenderingMode::alwaysTemplate)
                                     : nullptr);
    if (auto* imageView = m_locationButton->imageView())
        imageView->setContentMode(UIViewContentMode::scaleAspectFit);
    m_locationButton->setAccessibilityIdentifier("address.location");
    m_locationButton->addTarget(self, &AddressSelectionSearchView::locationButtonPressed,
                                UIControlEvents::touchUpInside);

    m_tableView = UIView::make<UITableView>(CGRect{}, UITableViewStyle::grouped);
    m_tableView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_tableView->setDataSource(self);
    m_tableView->setDelegate(self);
    m_tableView->setKeyboardDismissMode(UIScrollViewKeyboardDismissMode::interactive);
    m_tableView->setBackgroundColor(UIColor::clear());
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    m_tableView->setEstimatedRowHeight(50);
    m_tableView->setSectionFooterHeight(smallestSheetHeight);
    m_tableView->setEstimatedSectionFooterHeight(1);
    m_tableView->setTableFooterView(UIView::make(CGRect{}));
    m_tableView->registerCell<AddressRecentsCell>(AddressRecentsCell::reuseIdentifier);
    m_tableView->registerCell<AddressSearchCell>(AddressSearchCell::reuseIdentifier);
    m_tableView->registerHeaderFooter<AddressSectionHeaderView>(AddressSectionHeaderView::reuseIdentifier);
    // One callback serves two recognizers: the table's own, so that a drag starting on the rows
    // can move the sheet, and one on the content view for the rest. pan tells them apart by
    // pointer.
    m_tableView->panGestureRecognizer()->addAction(panned);

    auto pan = std::make_shared<UIPanGestureRecognizer>();
    pan->addAction(panned);
    auto& content = contentView();
    content.addGestureRecognizer(pan);
    for (const auto& part :
         {m_dragBar, std::static_pointer_cast<UIView>(m_searchBar),
          std::static_pointer_cast<UIView>(m_locationButton), std::static_pointer_cast<UIView>(m_tableView)})
        content.addSubview(part);
    // The drag bar starts 10 down and is 5 high, which makes the 15 that collapsedHeight adds. The
    // table stops 10 short of the content's bottom because install lets the sheet hang 10 below
    // the screen's view, so the rows end right at that view's edge.
    activateConstraints({
        {m_dragBar->centerXAnchor().constraintEqualTo(content.centerXAnchor())},
        sizeEqualToConstant(*m_dragBar, {30, 5}),
        {m_dragBar->topAnchor().constraintEqualTo(content.topAnchor(), 10),
         m_searchBar->leadingAnchor().constraintEqualTo(content.safeAreaLayoutGuide()->leadingAnchor()),
         m_searchBar->topAnchor().constraintEqualTo(m_dragBar->bottomAnchor()),
         m_locationButton->leadingAnchor().constraintEqualTo(m_searchBar->trailingAnchor())},
        verticalEdgesEqual(*m_locationButton, *m_searchBar),
        {m_locationButton->widthAnchor().constraintEqualToConstant(40),
         m_locationButton->trailingAnchor().constraintEqualTo(
             content.safeAreaLayoutGuide()->trailingAnchor()),
         m_tableView->topAnchor().constraintEqualTo(m_searchBar->bottomAnchor()),
         m_tableView->bottomAnchor().constraintEqualTo(content.bottomAnchor(), -10)},
        horizontalEdgesEqual(*m_tableView, content),
    });
}

// --- Geometry ------------------------------------------------------------------------------

// Measured from the superview's safe-area top, where the sheet's offset
// counts from: a screen whose view reaches under the bars keeps the
// collapsed sheet showing its first row whole.
CGFloat AddressSelectionSearchView::superviewHeight() const {
    return superview() ? superview()->bounds().size.height - superview()->safeAreaInsets().top : 0;
}

CGFloat AddressSelectionSearchView::collapsedHeight() {
    // The sum of what stays visible: a bottom inset of 34, a search bar 56 high and a first row of
    // 50 give 34 + 56 + 15 + 50 = 155. The search bar's height is read from its frame, so it
    // counts as 0 until a layout pass has run.
    return safeAreaInsets().bottom + searchBar()->frame().size.height + 15 + m_minimumTableHeight;
}

CGFloat AddressSelectionSearchView::offset() const {
    return m_topConstraint ? m_topConstraint->constant() : 0;
}

void AddressSelectionSearchView::setOffset(CGFloat offset) {
    if (m_topConstraint) m_topConstraint->setConstant(offset);
}

CGFloat AddressSelectionSearchView::medianHeight() {
    if (!superview()) return 0;
    // The result is an offset, halfway between the two resting places. With a superview height of
    // 800 and a collapsed height of 155, the sheet rests at 50 or 645, and this gives 595 * 0.5 +
    // 50 = 347.5.
    return (superviewHeight() - expandedOffset - collapsedHeight()) * 0.5 + expandedOffset;
}

double AddressSelectionSearchView::percentageOfFrame() {
    if (!superview() || !m_topConstraint) return 0;
    const CGFloat travel = superviewHeight() - expandedOffset - collapsedHeight();
    // On a screen too short to leave any travel, the division below would give a negative or
    // infinite fraction.
    if (travel <= 0) return 0;
    // 1 when expanded and 0 when collapsed, without clamping: with 800 and 155 as above, an offset
    // of 0 during an upward pull gives 645 / 595, about 1.08, and a sheet dragged below its
    // collapsed place gives a negative value.
    return (superviewHeight() - offset() - collapsedHeight()) / travel;
}

bool AddressSelectionSearchView::isCollapsed() {
    // Takes off the 10 points that hang below the screen. This reads the frame, so it answers for
    // the last layout and not for an offset that has just been set.
    return frame().size.height - 10 <= collapsedHeight();
}

void AddressSelectionSearchView::tellFraction(double duration, bool animated) {
    // The fraction comes from the constraint and not from the frame, so callers set the offset
    // first and the delegate hears the destination before an animation gets there.
    if (auto delegate = m_delegate.lock())
        delegate->searchViewDidChangeFramePercentage(*this, percentageOfFrame(), animated, duration);
}

// --- Installing and moving -------------------------------------------------------------------

void AddressSelectionSearchView::install(UIView& view,
                                         std::weak_ptr<AddressSelectionSearchViewDataSource> dataSource) {
    configure();
    m_dataSource = std::move(dataSource);
    setTranslatesAutoresizingMaskIntoConstraints(false);
    // The sheet has to be in the view before the constraints between them are activated, because
    // those need a common ancestor.
    view.addSubview(sharedView());
    m_topConstraint = topAnchor().constraintEqualTo(view.safeAreaLayoutGuide()->topAnchor(), expandedOffset);
    m_topConstraint->setActive(true);
    // Hanging 10 below the view hides the lower border and rounded corners. Other methods subtract
    // the same 10 from the frame's height to get the visible part, so the numbers must change
    // together.
    activateConstraints(
        {horizontalEdgesEqual(*this, view), {bottomAnchor().constraintEqualTo(view.bottomAnchor(), 10)}});
    // This pass gives the search bar its height and the sheet its insets. Without it
    // collapsedHeight would count the search bar as 0 high and the sheet would come to rest too
    // low.
    view.layoutIfNeeded();
    setOffset(superviewHeight() - collapsedHeight());
    // Reports the collapsed state, a fraction of 0; only a delegate set before install hears it.
    tellFraction(0, false);
}

void AddressSelectionSearchView::reload() {
    const auto dataSource = m_dataSource.lock();
    tableView()->setSeparatorStyle(dataSource && dataSource->shouldShowTableSeaprator()
                                       ? UITableViewCellSeparatorStyle::singleLine
                                       : UITableViewCellSeparatorStyle::none);
    m_tableView->reloadData();
}

void AddressSelectionSearchView::reload(CGSize size, UIViewControllerTransitionCoordinator& coordinator) {
    // Has to be read before the offset changes, while the frame still shows how the sheet stood
    // before the transition.
    const bool collapse = isCollapsed();
    const CGFloat top = superview() ? superview()->safeAreaInsets().top : 0;
    // The superview may still have its old bounds, so the target is worked out from the coming
    // size: a new height of 390, no top inset and a collapsed height of 155 give 235.
    setOffset(collapse ? size.height - top - collapsedHeight() : expandedOffset);
    std::weak_ptr<AddressSelectionSearchView> weak = sharedAs<AddressSelectionSearchView>();
    // Runs once the transition is over, when a collapsed sheet works out its target again from the
    // settled bounds and insets. An expanded one needs no second step, as its offset is a
    // constant.
    coordinator.animate(nullptr, [weak, collapse](UIViewControllerTransitionCoordinator&) {
        if (auto sheet = weak.lock(); sheet && collapse) sheet->animateToMinimum(0, true);
    });
}

void AddressSelectionSearchView::adjustLayoutByKeyboardState(bool isShowing, CGRect keyboardFrame,
                                                             double duration) {
    auto insets = tableView()->contentInset();
    // The inset is replaced and not added to, so repeated keyboard notices don't pile up. The
    // table reaches the bottom of the view, hence the full keyboard height.
    insets.bottom = isShowing ? keyboardFrame.size.height : 0;
    std::weak_ptr<UITableView> table = m_tableView;
    UIView::animate(duration, Base::weakCallback(
                                  table, [insets](UITableView& strong) { strong.setContentInset(insets); }));
}

void AddressSelectionSearchView::animateToMinimum(CGFloat velocity, bool animated) {
    // Ends the search even if the sheet isn't installed, and may call the delegate before the
    // offset changes.
    cancelSearch();
    if (!superview() || !m_topConstraint) return;
    const CGFloat target = superviewHeight() - collapsedHeight();
    // Keeps the speed of the finger: 400 points left at 2000 points per second take 0.2 seconds. A
    // velocity of 0 means there was no fling and gives 0.3. It must come before setOffset, which
    // would reduce the distance to 0.
    const double duration = velocity != 0 ? std::abs((target - offset()) / velocity) : 0.3;
    setOffset(target);
    animateLayoutIfNeeded(duration, animated);
}

void AddressSelectionSearchView::animateToMaximum(CGFloat velocity, bool animated) {
    // Upward velocities are negative, hence the absolute value. Unlike animateToMinimum, this
    // leaves the search alone, because it also runs when editing begins.
    const double duration =
        velocity != 0 && m_topConstraint ? std::abs((expandedOffset - offset()) / velocity) : 0.3;
    setOffset(expandedOffset);
    animateLayoutIfNeeded(duration, animated);
}

void AddressSelectionSearchView::animateLayoutIfNeeded(double duration, bool animated) {
    // Told first, with the same duration, so the delegate can start a matching animation beside
    // the sheet's own.
    tellFraction(duration, animated);
    layoutSuperview(*this, duration, animated);
}

void AddressSelectionSearchView::cancelSearch() {
    auto& bar = *searchBar();
    if (bar.isFirstResponder()) bar.resignFirstResponder();
    // An empty field ends the work here, so didSelectRow can call this and then animateToMinimum,
    // which calls it again, without a second notice to the delegate.
    if (bar.text().empty()) return;
    bar.setText(std::nullopt);
    // UISearchBar doesn't report text that is set in code, so the delegate has to be told by hand.
    if (auto delegate = m_delegate.lock()) delegate->searchViewTextDidChange(*this, std::nullopt);
}

// --- Dragging --------------------------------------------------------------------------------

void AddressSelectionSearchView::pan(UIGestureRecognizer& recognizer) {
    auto* panRecognizer = dynamic_cast<UIPanGestureRecognizer*>(&recognizer);
    if (!panRecognizer) return;
    // A drag on the rows moves the sheet only if scrollViewWillBeginDragging allowed it for this
    // drag; otherwise it is left to the table's scrolling.
    if (panRecognizer == tableView()->panGestureRecognizer().get() && !m_canListenTableViewScroll) return;
    const CGFloat translation = panRecognizer->translation(this).y;
    const CGFloat velocity = panRecognizer->velocity(this).y;
    const auto state = recognizer.state();
    if (state == UIGestureRecognizerState::began) return;
    // Anything past a change, such as an end or a cancel, lets the sheet settle at one of its
    // resting places.
    if (state != UIGestureRecognizerState::changed) {
        collapseOrExpand(*panRecognizer);
        return;
    }
    if (!m_topConstraint) return;
    // The translation is reset to zero after each step, so it holds only the movement since the
    // last one and can be added to the current offset.
    CGFloat next = offset() + translation;
    if (velocity < 0) {
        // The sheet resists being pulled above its expanded place.
        if (next < expandedOffset) next = offset() + translation * 0.25;
        // Example for the upward pull: from an offset of 60, a step of -20 would reach 40, so a
        // quarter of it is used and the sheet goes to 55. It never rises past the safe-area top,
        // at 0.
        next = std::max<CGFloat>(next, 0);
    } else {
        cancelSearch();
        // Below the collapsed place the sheet follows at a quarter of the finger's speed, and
        // below half the collapsed height it stops. With a collapsed height of 155, the slow range
        // runs from 155 down to 77.5 visible points.
        const CGFloat shown = frame().size.height - 10;
        const CGFloat collapsed = collapsedHeight();
        if (shown < collapsed) next = offset() + translation * 0.25;
        if (shown < collapsed * 0.5) next = offset();
    }
    setOffset(next);
    tellFraction(0, false);
    panRecognizer->setTranslation({}, this);
}

void AddressSelectionSearchView::collapseOrExpand(UIPanGestureRecognizer& recognizer) {
    const CGFloat velocity = recognizer.velocity(this).y;
    // A table shorter than its first row means the sheet was dragged below its collapsed place;
    // the next branch handles one pulled above the expanded place.
    if (tableView()->frame().size.height < m_minimumTableHeight) {
        animateToMinimum(0, true);
    } else if (offset() < expandedOffset) {
        setOffset(expandedOffset);
        animateLayoutIfNeeded(0.3, true);
    }
    // The fling test follows the corrections above and is not an alternative to them. It changes
    // the offset, so the median test below reads the new value and settles on the same end.
    if (velocity < -flingVelocity) {
        animateToMaximum(velocity, true);
    } else if (velocity > flingVelocity) {
        animateToMinimum(velocity, true);
    }
    // A slow release goes to the nearer resting place: with a median of 347.5, an offset of 300
    // expands and one of 400 collapses.
    if (offset() < medianHeight()) {
        setOffset(expandedOffset);
        animateLayoutIfNeeded(0.3, true);
    } else {
        animateToMinimum(0, true);
    }
}

void AddressSelectionSearchView::scrollViewDidScroll(UIScrollView& scrollView) {
    // Kept so that scrollViewWillBeginDragging can tell whether the rows stood at their top when a
    // drag starts.
    m_oldContentOffset = scrollView.contentOffset();
}

void AddressSelectionSearchView::scrollViewWillBeginDragging(UIScrollView& scrollView) {
    // Decided once at the start of each drag and kept until the next. Rows that are already
    // scrolled keep the drag to themselves.
    m_canListenTableViewScroll = false;
    const CGFloat velocity = scrollView.panGestureRecognizer()->velocity(this).y;
    if (m_oldContentOffset.y != 0) return;
    // With the rows at their top, a downward drag pulls the sheet down. An upward one lifts it
    // only from the collapsed height; at other heights the sheet stays and the rows scroll.
    if (velocity > 0) {
        m_canListenTableViewScroll = true;
    } else if (frame().size.height - 10 == collapsedHeight() && velocity < 0) {
        m_canListenTableViewScroll = true;
    }
}

void AddressSelectionSearchView::locationButtonPressed() {
    // Collapsing comes first and ends a search, so the delegate may hear of cleared text before it
    // hears of the tap.
    animateToMinimum(0, true);
    if (auto delegate = m_delegate.lock()) delegate->searchViewDidTapLocationButton(*this);
}

void AddressSelectionSearchView::addressRecentsCell(AddressRecentsCell&,
                                                    const Foundation::IndexPath& indexPath) {
    // The index path is the one cellForRow stored in the cell.
    if (auto delegate = m_delegate.lock()) delegate->searchViewDidTapUseAt(*this, indexPath);
}

// --- The table -------------------------------------------------------------------------------

long AddressSelectionSearchView::numberOfSections(UITableView&) {
    auto dataSource = m_dataSource.lock();
    return dataSource ? dataSource->numberOfSections() : 0;
}

long AddressSelectionSearchView::numberOfRows(UITableView&, long section) {
    auto dataSource = m_dataSource.lock();
    return dataSource ? dataSource->numberOfRows(section) : 0;
}

std::shared_ptr<UITableViewCell> AddressSelectionSearchView::cellForRow(
    UITableView& table, const Foundation::IndexPath& indexPath) {
    auto dataSource = m_dataSource.lock();
    // The table must be given a cell even after the data source has gone, so it gets an empty one.
    if (!dataSource) return std::make_shared<UITableViewCell>(UITableViewCellStyle::default_, "cell");
    const auto row = dataSource->viewModelForRow(indexPath);
    if (row.kind == AddressMapType::Kind::search) {
        auto cell = std::dynamic_pointer_cast<AddressSearchCell>(
            table.dequeueReusableCell(AddressSearchCell::reuseIdentifier, indexPath));
        // The cast above relies on configure registering this identifier for AddressSearchCell, so
        // change both together.
        cell->configure();
        cell->textLabel()->setText(row.displayText);
        // Cells are reused, so both branches set the selection style and the spinner; otherwise a
        // finished row could keep the look of a loading one.
        if (row.loading) {
            cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
            cell->startAnimating();
        } else {
            cell->setSelectionStyle(UITableViewCellSelectionStyle::default_);
            cell->stopAnimating();
        }
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<AddressRecentsCell>(
        table.dequeueReusableCell(AddressRecentsCell::reuseIdentifier, indexPath));
    // A reused cell still carries its last row's state, so each property is set again whatever the
    // row holds.
    cell->setAddress(row.displayText);
    cell->setDelegate(sharedAs<AddressSelectionSearchView>());
    cell->reloadFont();
    cell->setLoading(row.loading);
    cell->setUseButtonHidden(!row.canShowUse());
    cell->setSeparatorHidden(row.isSeparatorHidden);
    cell->setIndexPath(indexPath);
    return cell;
}

std::shared_ptr<UIView> AddressSelectionSearchView::viewForHeader(UITableView& table, long section) {
    auto dataSource = m_dataSource.lock();
    const auto text = dataSource ? dataSource->headerText(section) : std::nullopt;
    // No text means no header view. heightForHeader and estimatedHeightForHeader make the same
    // test and must stay in step with it, or a section would reserve room for a missing header.
    if (!text) return nullptr;
    auto header = std::dynamic_pointer_cast<AddressSectionHeaderView>(
        table.dequeueReusableHeaderFooterView(AddressSectionHeaderView::reuseIdentifier));
    if (header) header->reload(text);
    return header;
}

CGFloat AddressSelectionSearchView::heightForHeader(UITableView&, long section) {
    auto dataSource = m_dataSource.lock();
    return dataSource && dataSource->headerText(section) ? UITableView::automaticDimension
                                                         : smallestSheetHeight;
}

CGFloat AddressSelectionSearchView::estimatedHeightForHeader(UITableView&, long section) {
    auto dataSource = m_dataSource.lock();
    return dataSource && dataSource->headerText(section) ? 44 : 1;
}

void AddressSelectionSearchView::willDisplayCell(UITableView&, UITableViewCell& cell,
                                                 const Foundation::IndexPath& indexPath) {
    if (indexPath.section != 0 || indexPath.row != 0) return;
    // The collapsed sheet shows exactly its first row.
    const bool collapsed = isCollapsed();
    const CGFloat height = cell.frame().size.height;
    const bool changed = height != m_minimumTableHeight;
    // isCollapsed had to be asked before this line, because collapsedHeight includes this value.
    // If the row shrinks from 72 to 50, a sheet showing 177 points would no longer count as
    // collapsed against the new 155 and would stay too tall.
    m_minimumTableHeight = height;
    // Moves only on a change, so showing the same row again doesn't start another animation.
    if (collapsed && changed) animateToMinimum(0, true);
}

void AddressSelectionSearchView::didSelectRow(UITableView&, const Foundation::IndexPath& indexPath) {
    // The delegate gets the index path before cancelSearch clears the text, since that notice may
    // change the rows the path refers to.
    if (auto delegate = m_delegate.lock()) delegate->searchViewDidSelectRowAt(*this, indexPath);
    cancelSearch();
    animateToMinimum(0, true);
}

// --- The search bar --------------------------------------------------------------------------

void AddressSelectionSearchView::searchBarTextDidBeginEditing(UISearchBar& bar) {
    animateToMaximum(0, true);
    bar.setShowsCancelButton(true, true);
}

void AddressSelectionSearchView::searchBarTextDidChange(UISearchBar&, const std::string& searchText) {
    // Carries what the user typed, which can be an empty string; nullopt is kept for a search that
    // was cancelled.
    if (auto delegate = m_delegate.lock()) delegate->searchViewTextDidChange(*this, searchText);
}

void AddressSelectionSearchView::searchBarSearchButtonClicked(UISearchBar& bar) {
    // Only puts the keyboard away. The text has been reported with each change, so the results
    // stay.
    bar.resignFirstResponder();
}

void AddressSelectionSearchView::searchBarCancelButtonClicked(UISearchBar& bar) {
    animateToMinimum(0, true);
    bar.setText(std::nullopt);
    // cancelSearch, reached through animateToMinimum, stays silent when the field is empty; this
    // call reports the cancel in that case too. With text in the field the delegate hears nullopt
    // twice, so it must accept repeats.
    if (auto delegate = m_delegate.lock()) delegate->searchViewTextDidChange(*this, std::nullopt);
    bar.resignFirstResponder();
}

void AddressSelectionSearchView::searchBarTextDidEndEditing(UISearchBar& bar) {
    bar.setShowsCancelButton(false, true);
}

}  // namespace plexora
