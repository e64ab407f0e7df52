// Moving a card between columns: a long press lifts a picture of the card
// under the finger, the picture follows the finger, the board scrolls while
// the finger stays near its left or right edge, the column under the finger
// opens its drop-here area, and on release the picture flies to the target
// column (the record moves there at once and its grouping value changes on
// the server; if the server refuses, the card goes back and the error shows)
// or back to where the card came from.

#include "Kanban/KanbanViewController.h"

#include "Kanban/KanbanListReport/KanbanReportListViewController.h"
#include "Kanban/KanbanListReport/KanbanReportPromises.h"
#include "Kanban/KanbanPresenter.h"
#include "Kanban/KanbanRouter.h"
#include "Kanban/ViewHelpers/KanbanColorConstants.h"
#include "Kanban/ViewHelpers/KanbanViewFactory.h"

#include "Extensions/UIView+Image.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "Report/SwipeCell/SwipeCell.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/CallGuard.h"
#include "RIRavaRodidirov/Plexora.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/Timer.h"
#include "Promise/Promise.h"
#include "UIKit/CALayer.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIFeedbackGenerator.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITableView.h"

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

namespace {

constexpr double kanbanLandingDuration = 0.5;
// Shorter than the landing, so the tap is felt 0.2 seconds before the picture comes to rest.
constexpr double kanbanLandingHapticDelay = 0.3;
constexpr double kanbanScrollSettleDelay = 0.2;
constexpr double kanbanCloseDuration = 0.25;
// Share of the board's width at either side that scrolls it.
constexpr CGFloat kanbanEdgeZone = 0.25;
// Added to a share between 0 and 1, so the board moves by about 0.45 points per timer tick at the
// inner border of an edge zone and by 1.45 at the very side.
constexpr CGFloat kanbanMinimumScrollSpeed = 0.45;

void kanbanImpact() {
    UIImpactFeedbackGenerator(UIImpactFeedbackStyle::light).impactOccurred();
}

}  // namespace

CGFloat KanbanViewController::cardOffset(const KanbanReportListView& column) const {
    return column.isGrouped() ? KanbanReportListView::groupedCardOffset : 0;
}

// Expects a point in the scroll view's content. With the stack starting at x = 16, a point at x =
// 300 is looked up at 284. The answer is null when the finger is between columns or outside them,
// and callers take that as no target.
std::shared_ptr<KanbanReportListView> KanbanViewController::getCurrentReportView(CGPoint point) const {
    // Column frames are the stack's; the point is the scroll view's content.
    const CGPoint inStack{point.x - m_stackView->frame().origin.x, point.y - m_stackView->frame().origin.y};
    for (const auto& column : m_reportViewControllers) {
        if (column->frame().contains(inStack)) return column;
    }
    return nullptr;
}

// The finger is read in two coordinate systems. The content point shifts as the board scrolls and
// tells which column lies under the finger; the point in the screen's view does not depend on
// scrolling and places the picture. A cancelled or failed gesture ends like a release, so the
// timers stop and the drag state is reset in those cases too.
void KanbanViewController::longGestureAction(UIGestureRecognizer& gesture) {
    const CGPoint point = gesture.location(m_scrollView.get());
    const CGPoint touchPointToSelf = gesture.location(view().get());
    switch (gesture.state()) {
        case UIGestureRecognizerState::began:
            beganingState(point, touchPointToSelf);
            break;
        case UIGestureRecognizerState::changed:
            changingState(point, touchPointToSelf);
            break;
        case UIGestureRecognizerState::ended:
        case UIGestureRecognizerState::cancelled:
        case UIGestureRecognizerState::failed:
            finishingState(point, touchPointToSelf);
            break;
        default:
            break;
    }
}

// --- Lifting a card ------------------------------------------------------------------------------

void KanbanViewController::beganingState(CGPoint point, CGPoint touchPointToSelf) {
    auto column = getCurrentReportView(point);
    if (!column) return;
    auto list = column->listReportViewController();
    if (!list || !list->tableView()) return;
    auto& table = *list->tableView();
    // The card under the finger becomes the candidate, as a touch on it would make it.
    if (auto row = table.indexPathForRow(view()->convert(touchPointToSelf, &table))) {
        if (auto cell = table.cellForRow(*row)) column->didSelect(*row, cell);
    }
    // Leaving before fromReportView is set turns the rest of the gesture into a no-op:
    // changingState returns at once, and finishingState finds no source and runs only the reset.
    if (!m_viewProperty.selectedIndexPath) return;
    auto cell = std::dynamic_pointer_cast<SwipeCell>(m_viewProperty.selectedCell);
    if (!cell || !cell->superview()) return;
    auto& content = cell->contentView();

    m_viewProperty.fromReportView = column;
    // The source counts as the highlighted column from the start, so releasing the card without
    // reaching another column gives the same source and target, and nothing is moved.
    m_viewProperty.previouslyHighlitedReportView = column;
    m_viewProperty.initialXPositionOfTableViewRefenceToSelf =
        column->frame().origin.x - m_scrollView->contentOffset().x;
    m_viewProperty.longPressStartReferncePoint = touchPointToSelf;
    m_viewProperty.currentSelectedIndexPath = m_viewProperty.selectedIndexPath;
    m_viewProperty.currentSelectedCell = cell;
    m_viewProperty.touchPointDiffereneceValue = touchPointToSelf.x;
    // The picture starts exactly over the card.
    const CGRect frame = content.convert(content.bounds(), view().get());
    // The picture is taken before renderScreenShot dims the card; otherwise the dimming would show
    // in it.
    renderScreenShot(rasterizeView(content), frame);
}

void KanbanViewController::renderScreenShot(const std::shared_ptr<UIImage>& image, CGRect rect) {
    auto cell = std::dynamic_pointer_cast<SwipeCell>(m_viewProperty.selectedCell);
    // Without an image, panViewRect and panningView stay empty. changingState then ignores the
    // finger, and the release completes with false, so no record moves.
    if (!image || !cell) return;
    auto& content = cell->contentView();
    auto dimming = std::make_shared<UIView>(content.bounds());
    // The dimming view is not stored anywhere; setAllDefaultValues finds it again in the card by
    // this tag.
    dimming->setTag(dimmingViewTag);
    dimming->setBackgroundColor(KanbanColorConstants::swipeAlphaColorView());
    dimming->setAlpha(0.5);
    content.addSubview(dimming);

    m_viewProperty.panViewRect = rect;
    const auto& background = cell->swipeBackgoundView();
    auto panning = KanbanViewFactory::panningView(
        rect, background ? background->backgroundColor() : std::optional<UIColor>(UIColor::white()));
    auto picture = std::make_shared<UIImageView>(image);
    picture->setFrame({0, 0, rect.width(), rect.height()});
    panning->addSubview(picture);
    panning->layer().setCornerRadius(3.0);
    m_viewProperty.panningView = panning;
    view()->addSubview(panning);
    view()->bringSubviewToFront(panning.get());
    kanbanImpact();
    // All columns are told, not just the source, as the finger may cross any of them.
    // setAllDefaultValues takes it back, so every way out of a drag has to end there.
    for (const auto& column : m_reportViewControllers) column->setCellSelected(true);
}

// --- Following the finger ------------------------------------------------------------------------

void KanbanViewController::changingState(CGPoint point, CGPoint touchPointToSelf) {
    if (!m_viewProperty.fromReportView || !m_viewProperty.panViewRect) return;
    // The edges are checked at most once a turn of the run loop.
    if (m_viewProperty.shouldAllowLongGesture) {
        m_viewProperty.shouldAllowLongGesture = false;
        scrollWithSpeed(touchPointToSelf);
        Dispatch::DispatchQueue::main().async(Base::weakCallback<KanbanViewController>(
            weak_from_this(),
            [](KanbanViewController& screen) { screen.m_viewProperty.shouldAllowLongGesture = true; }));
    }
    // The vertical distance from finger to card top, taken at the first movement and kept for the
    // whole drag. With the card's top at 200 and the finger at 230 it is -30, so a finger at 300
    // puts the picture at 270.
    if (!m_viewProperty.initialCellPoint)
        m_viewProperty.initialCellPoint = m_viewProperty.panViewRect->origin.y - touchPointToSelf.y;
    if (const auto& panning = m_viewProperty.panningView) {
        // Sideways the picture moves by the finger's distance from where the press began: a card
        // at x = 20 pressed at 50 is drawn at 60 once the finger is at 90.
        const CGFloat x = m_viewProperty.panViewRect->origin.x + touchPointToSelf.x -
                          m_viewProperty.longPressStartReferncePoint.x;
        const CGFloat y = touchPointToSelf.y + *m_viewProperty.initialCellPoint;
        panning->setFrame({x, y, panning->frame().width(), panning->frame().height()});
    }
    highlightTableView(point);
}

// Picks direction and speed from how deep the finger is in an edge zone. On a board 400 wide each
// zone is 100: at x = 310 the speed is 0.1 + 0.45 = 0.55, and at 390 it is 0.9 + 0.45 = 1.35. The
// left side mirrors this, so x = 10 also gives 1.35. From 100 to 300, both borders included,
// scrolling stops.
void KanbanViewController::scrollWithSpeed(CGPoint touchPointToSelf) {
    const CGFloat width = view()->frame().width();
    const CGFloat zone = kanbanEdgeZone * width;
    const CGFloat x = touchPointToSelf.x;
    if (x > width - zone) {
        // The opposite timer is stopped first, or the two would pull the board both ways. The
        // speed is a shared field read at each tick, so a timer already running picks up the new
        // value without being restarted.
        if (m_viewProperty.leftScrollTimer) m_viewProperty.leftScrollTimer->invalidate();
        m_viewProperty.leftScrollTimer.reset();
        m_viewProperty.scrollViewSpeed = (zone - (width - x)) / zone + kanbanMinimumScrollSpeed;
        scrollRightWithTimer();
    } else if (x < zone) {
        if (m_viewProperty.rightScrollTimer) m_viewProperty.rightScrollTimer->invalidate();
        m_viewProperty.rightScrollTimer.reset();
        m_viewProperty.scrollViewSpeed = (zone - x) / zone + kanbanMinimumScrollSpeed;
        scrollLeftWithTimer();
    } else {
        invalidateAllTimer();
        // Columns that scrolled into view load their first page.
        Dispatch::DispatchQueue::main().asyncAfter(
            kanbanScrollSettleDelay,
            Base::weakCallback<KanbanViewController>(weak_from_this(), [](KanbanViewController& screen) {
                screen.fetchViewingReportController();
            }));
    }
}

// The timer keeps the board scrolling while the finger rests in the zone and no gesture changes
// arrive. An existing timer is kept, since this is called again on further movement and a second
// one would double the speed.
void KanbanViewController::scrollRightWithTimer() {
    if (m_viewProperty.rightScrollTimer) return;
    m_viewProperty.rightScrollTimer = Foundation::Timer::scheduledTimer(
        autoScrollInterval, true,
        Base::weakCallback<KanbanViewController>(
            weak_from_this(),
            [](KanbanViewController& screen, Foundation::Timer&) { screen.scrollRight(); }));
    // Makes the first step at once instead of after one interval.
    m_viewProperty.rightScrollTimer->fire();
}

void KanbanViewController::scrollLeftWithTimer() {
    if (m_viewProperty.leftScrollTimer) return;
    m_viewProperty.leftScrollTimer = Foundation::Timer::scheduledTimer(
        autoScrollInterval, true,
        Base::weakCallback<KanbanViewController>(
            weak_from_this(), [](KanbanViewController& screen, Foundation::Timer&) { screen.scrollLeft(); }));
    m_viewProperty.leftScrollTimer->fire();
}

// A step that would reach the end is skipped whole, not shortened. With content 1000 wide in a
// frame of 400, offset 599 and speed 1.35 would give 600.35, whose right side lies at 1000.35, so
// the board stays at 599. Content no wider than the frame never scrolls.
void KanbanViewController::scrollRight() {
    const CGPoint offset = m_scrollView->contentOffset();
    const CGFloat x = offset.x + m_viewProperty.scrollViewSpeed;
    // The board stops a fraction short of either end.
    if (x > 0 && x + m_scrollView->frame().width() < m_scrollView->contentSize().width)
        m_scrollView->setContentOffset({x, offset.y});
}

void KanbanViewController::scrollLeft() {
    const CGPoint offset = m_scrollView->contentOffset();
    // Towards the left the first condition is the one that stops it: from offset 1 at speed 1.35
    // the result would be -0.35, so the board stays at 1.
    const CGFloat x = offset.x - m_viewProperty.scrollViewSpeed;
    if (x > 0 && x + m_scrollView->frame().width() < m_scrollView->contentSize().width)
        m_scrollView->setContentOffset({x, offset.y});
}

// Invalidating comes before letting go of the pointer, because a scheduled repeating timer is held
// by its run loop and would go on ticking. Calling this with no timer running does nothing.
void KanbanViewController::invalidateAllTimer() {
    if (m_viewProperty.leftScrollTimer) m_viewProperty.leftScrollTimer->invalidate();
    m_viewProperty.leftScrollTimer.reset();
    if (m_viewProperty.rightScrollTimer) m_viewProperty.rightScrollTimer->invalidate();
    m_viewProperty.rightScrollTimer.reset();
}

// --- The target column ------------------------------------------------------------------------------

void KanbanViewController::closeDropArea(KanbanReportListView& column) {
    if (!column.listReportViewController()) return;
    column.hideDropToAddView(true);
}

// Keeps at most one drop area open as the finger moves. Dragging from A over B to C opens B, then
// opens C and closes B; going back to A closes C. The source never opens one for its own card.
void KanbanViewController::highlightTableView(CGPoint point) {
    auto current = getCurrentReportView(point);
    const auto& from = m_viewProperty.fromReportView;
    // A copy, unlike the reference above, since the field is overwritten before this method is
    // done.
    const auto prev = m_viewProperty.previouslyHighlitedReportView;
    if (!current || !from || !prev || !m_viewProperty.currentSelectedCell) {
        hideDropViewForPreviouslyHighlightedView();
        return;
    }
    // Still over the same column: its area is already as it should be, so it is not opened again
    // on each movement.
    if (current == prev) return;
    if (current != from) {
        if (current->acceptsDrops())
            current->showDropToAddView(m_viewProperty.currentSelectedCell->contentView().frame().size);
        if (from != prev) closeDropArea(*prev);
    } else {
        // Back over the source column.
        closeDropArea(*prev);
    }
    // Remembered even if the column takes no drops. A release there does not move the card,
    // because updatePanViewRect sends the picture home and reports false.
    m_viewProperty.previouslyHighlitedReportView = current;
}

// Runs when the finger is over no column. The highlight goes back to the source, so letting go
// between columns counts as no move, while returning to the column just left opens its area again.
void KanbanViewController::hideDropViewForPreviouslyHighlightedView() {
    const auto prev = m_viewProperty.previouslyHighlitedReportView;
    if (!prev) return;
    if (prev != m_viewProperty.fromReportView) prev->hideDropToAddView(true);
    m_viewProperty.previouslyHighlitedReportView = m_viewProperty.fromReportView;
}

// --- Letting go ---------------------------------------------------------------------------------------

void KanbanViewController::finishingState(CGPoint point, CGPoint) {
    // Scrolling stops first, because the landing point is worked out once, in the screen's
    // coordinates, and would be wrong if the board kept moving beneath the picture.
    invalidateAllTimer();
    const auto from = m_viewProperty.fromReportView;
    const auto to = m_viewProperty.previouslyHighlitedReportView;
    const auto indexPath = m_viewProperty.currentSelectedIndexPath;
    std::optional<RR::Reports::Record> record;
    // The record is read before the flight and captured by value with its row and both columns, so
    // the move does not depend on the drag state or on what the list selects later.
    if (from && to && from != to && indexPath) record = from->getCurrentSelectedRecord(*indexPath);
    if (record) {
        std::weak_ptr<KanbanViewController> weak =
            std::static_pointer_cast<KanbanViewController>(sharedController());
        updatePanViewRect(point, Base::weakCallback(weak, [from, to, row = *indexPath, moved = *record](
                                                              KanbanViewController& screen, bool success) {
                              // The network is asked again because the flight took half a second.
                              // The order matters: hideTableViewHeaderView needs the highlighted
                              // column, which setAllDefaultValues then clears.
                              if (success && RR::isNetworkAvailable())
                                  screen.moveRecord(from, to, row, moved);
                              if (!RR::isNetworkAvailable()) screen.showNoNetworkAlert();
                              screen.hideTableViewHeaderView();
                              screen.setAllDefaultValues();
                          }));
        return;
    }
    // No record to move: the picture still flies, then the same cleanup follows, whatever the
    // flight reports.
    updatePanViewRect(point, Base::weakCallback<KanbanViewController>(weak_from_this(),
                                                                      [](KanbanViewController& screen, bool) {
                                                                          screen.hideTableViewHeaderView();
                                                                          screen.setAllDefaultValues();
                                                                      }));
}

// Chooses where the picture lands, and through that whether the move happens: only the flight to
// another column can complete with true. Over the source, over no column, over one that takes no
// drops, or without a network, the picture goes back and completion gets false.
void KanbanViewController::updatePanViewRect(CGPoint point, LandingCompletion completion) {
    auto current = getCurrentReportView(point);
    const auto& from = m_viewProperty.fromReportView;
    auto currentList = current ? current->listReportViewController() : nullptr;
    auto fromList = from ? from->listReportViewController() : nullptr;
    if (!current || !currentList || !currentList->tableView() || !fromList || !fromList->tableView()) {
        animateToFromReportView(std::move(completion));
        return;
    }
    if (current->acceptsDrops() && RR::isNetworkAvailable()) {
        if (current == from) {
            if (m_viewProperty.currentSelectedIndexPath) {
                animateToDefaultposition(*from, *m_viewProperty.currentSelectedIndexPath,
                                         std::move(completion));
            } else {
                animateToFromReportView(std::move(completion));
            }
        } else {
            animateTo(*current, std::move(completion));
        }
        return;
    }
    animateToFromReportView(std::move(completion));
}

void KanbanViewController::animateToFromReportView(LandingCompletion completion) {
    const auto& from = m_viewProperty.fromReportView;
    if (!from || !m_viewProperty.currentSelectedIndexPath) {
        // Nothing was lifted: only the reset runs.
        if (completion) completion(false);
        return;
    }
    animateToDefaultposition(*from, *m_viewProperty.currentSelectedIndexPath, std::move(completion));
}

void KanbanViewController::animateToDefaultposition(KanbanReportListView& column,
                                                    const Foundation::IndexPath& indexPath,
                                                    LandingCompletion completion) {
    auto list = column.listReportViewController();
    if (!list || !list->tableView()) {
        if (completion) completion(false);
        return;
    }
    auto& table = *list->tableView();
    // The row is converted at the time of release, so the picture returns to where the card is on
    // screen now, even if the board has scrolled since it was lifted.
    const CGRect row = table.convert(table.rectForRow(indexPath), view().get());
    animatedToPosition(CGPoint{row.origin.x, row.origin.y}, false, std::move(completion));
}

// Lands at the left end of the header's lower edge, with a further offset in a grouped column. The
// column must have a header, which is dereferenced unchecked. That is the top of the list,
// matching moveRecord, which takes a refused card back out of row 0.
void KanbanViewController::animateTo(KanbanReportListView& column, LandingCompletion completion) {
    const auto& header = *column.reportHeader();
    CGPoint landing = header.convert(CGPoint{0, header.bounds().height()}, view().get());
    landing.y += column.isGrouped() ? KanbanReportListView::groupedLandingOffset : 0;
    animatedToPosition(landing, true, std::move(completion));
}

// The completion carries the cleanup, so it runs on each path: at once with false if there is no
// picture or position, otherwise after the animation with the caller's value.
void KanbanViewController::animatedToPosition(std::optional<CGPoint> position, bool success,
                                              LandingCompletion completion) {
    auto panning = m_viewProperty.panningView;
    if (!position || !panning) {
        if (completion) completion(false);
        return;
    }
    const CGPoint to = *position;
    UIView::animate(
        kanbanLandingDuration,
        [panning, to] {
            panning->setFrame({to.x, to.y, panning->frame().width(), panning->frame().height()});
        },
        [weak = weakAs<KanbanViewController>(), panning, success, completion = std::move(completion)](bool) {
            panning->removeFromSuperview();
            if (auto screen = weak.lock()) screen->m_viewProperty.panningView.reset();
            if (completion) completion(success);
        });
    Dispatch::DispatchQueue::main().asyncAfter(kanbanLandingHapticDelay, [] { kanbanImpact(); });
}

// --- The move ---------------------------------------------------------------------------------------------

void KanbanViewController::moveRecord(const std::shared_ptr<KanbanReportListView>& from,
                                      const std::shared_ptr<KanbanReportListView>& to,
                                      const Foundation::IndexPath& indexPath,
                                      const RR::Reports::Record& record) {
    from->removeRecord(indexPath, record);
    to->addRecord(record);
    // The card moved at once; the server's answer either keeps it there or
    // puts it back where it was, with the server's error.
    std::weak_ptr<KanbanViewController> weak =
        std::static_pointer_cast<KanbanViewController>(sharedController());
    // The columns are held weakly while the server is asked, so a board closed or rebuilt in the
    // meantime is not kept alive by a pending move.
    std::weak_ptr<KanbanReportListView> weakFrom = from, weakTo = to;
    const RR::Component& component =
        to->kanbanReport().report.component ? *to->kanbanReport().report.component : m_component;
    KanbanReportPromises::updateKanbanRecord(
        component, record.recordID, to->kanbanReport().groupingFieldLinkName, from->kanbanCategory().key,
        to->kanbanCategory().key,
        // The move's own answer after the time-out: the board as stored.
        Base::weakCallback(weak,
                           [](KanbanViewController& screen, RR::Result<bool>) { screen.reloadReport(); }))
        .tap([weak, weakFrom, weakTo, record,
              row = indexPath.row](const Promises::Promise<bool>::Result& result) {
            // The card already sits in its new column, so a successful answer changes nothing.
            if (result.hasValue()) return;
            const auto error = result.error();
            RR::printOnDebug("Kanban move failed: " + error->localizedDescription());
            auto screen = weak.lock();
            if (!screen) return;
            if (!RR::callguard::saysWhatHappened(error)) {
                // The move may have been stored: the board is asked again and
                // shows where the card is, and the person is told it may be moved.
                screen->reloadReport();
                if (screen->m_presenter)
                    screen->m_presenter->router()->showAlert(KQLocalizedString("commonerror.timedout.edit"));
                return;
            }
            auto target = weakTo.lock();
            auto source = weakFrom.lock();
            // Both columns must still exist, as undoing just one side would lose or double the
            // card. A card dragged from row 4 is taken out of row 0 of the target and put back at
            // row 4 of the source. The alert appears even when the columns are gone.
            if (target && source) {
                target->removeRecord(Foundation::IndexPath::forRow(0, 0), record);
                source->restoreRecord(record, row);
            }
            if (screen->m_presenter) screen->m_presenter->router()->showAlert(error->localizedDescription());
        });
}

// --- Cleaning up
// ----------------------------------------------------------------------------------------------

void KanbanViewController::hideTableViewHeaderView() {
    // Reads the highlighted column from the drag state, so it has to run before
    // setAllDefaultValues. After a drag that opened no area this is the source column itself.
    const auto prev = m_viewProperty.previouslyHighlitedReportView;
    if (!prev || !prev->listReportViewController()) return;
    prev->deactivateConstaint();
    prev->dropView()->setTag(1);
    prev->hideDropViewWithOutAnimation();
}

// Ends a drag however it went, including one where nothing was lifted, so each step copes with
// missing parts. The dimming, the picture and the timers are reached through m_viewProperty and
// must be dealt with before it is replaced; afterwards a running timer could no longer be stopped
// from here.
void KanbanViewController::setAllDefaultValues() {
    if (auto cell = std::dynamic_pointer_cast<SwipeCell>(m_viewProperty.selectedCell)) {
        if (auto* dimming = cell->contentView().viewWithTag(dimmingViewTag)) {
            dimming->setAlpha(0);
            dimming->removeFromSuperview();
        }
    }
    for (const auto& column : m_reportViewControllers) column->setCellSelected(false);
    if (m_viewProperty.panningView) m_viewProperty.panningView->removeFromSuperview();
    invalidateAllTimer();
    // A fresh value clears the whole drag at once, including the edge-check flag and the finger
    // distance, so the next press starts with nothing left over.
    m_viewProperty = ViewProperty{};
}

void KanbanViewController::showNoNetworkAlert() {
    auto alert = UIViewController::make<UIAlertController>(
        std::nullopt, KQLocalizedString("applicationlist.nonetworkconnection.error"),
        UIAlertControllerStyle::alert);
    alert->addAction(
        UIAlertAction::make(KQLocalizedString("ui.label.ok"), UIAlertActionStyle::cancel, nullptr));
    present(alert, true);
}

}  // namespace plexora
