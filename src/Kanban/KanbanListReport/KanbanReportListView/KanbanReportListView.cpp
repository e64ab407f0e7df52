/*
 * Lays out a column and keeps three things in step as cards move: the column's copy of the report,
 * the count in the head, and the list's presenter. A move first hands the new records to the
 * presenter, then refreshes the head, then stores the records, and the head's count relies on that
 * order. The drop-here area opens and closes by swapping four constraints held as members, and the
 * old set must be deactivated before a new one goes in. Records the list loads come back through
 * updatedRecords, which replaces the report copy and passes it on to the board.
 */
#include "Kanban/KanbanListReport/KanbanReportListView/KanbanReportListView.h"

#include "Extensions/UIView+Layout.h"
#include "Kanban/KanbanListReport/KanbanReportListPresenter.h"
#include "Kanban/KanbanListReport/KanbanReportListRouter.h"
#include "Kanban/KanbanListReport/KanbanReportListViewController.h"
#include "Kanban/ViewHelpers/KanbanColorConstants.h"
#include "Kanban/ViewHelpers/KanbanViewFactory.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/CALayer.h"
#include "UIKit/CAShapeLayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UITableView.h"

#include <algorithm>

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;
using RR::Reports::KanbanReport;
using RR::Reports::Record;

namespace {

// Also the height of the closed drop area, which lies behind the head.
constexpr CGFloat kanbanHeaderHeight = KanbanChoiceHeaderView::height;
// In seconds, for both the opening and the closing of the drop area.
constexpr double kanbanDropAnimation = 0.25;
// A card that leaves shows its column's new state this long after.
constexpr double kanbanRemovalReloadDelay = 0.09;

}  // namespace

KanbanReportListViewInteractionDelegate::~KanbanReportListViewInteractionDelegate() = default;

KanbanReportListView::KanbanReportListView(KanbanReport report, RR::Reports::KanbanCategory category,
                                           RR::Component component)
    : UIView(CGRect{}),
      m_kanbanReport(std::move(report)),
      m_kanbanCategory(std::move(category)),
      m_component(std::move(component)),
      m_reportHeader(std::make_shared<KanbanChoiceHeaderView>()),
      m_dropView(std::make_shared<UIView>()) {
    m_dropView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_dropView->setBackgroundColor(KanbanColorConstants::kanbanScrollViewBackGround());
}

KanbanReportListView::~KanbanReportListView() = default;

std::shared_ptr<KanbanReportListView> KanbanReportListView::make(
    const std::shared_ptr<UIViewController>& board, const KanbanReport& report,
    const RR::Reports::KanbanCategory& category, const RR::Component& component,
    std::weak_ptr<KanbanBaseRefreshProtocol> baseRefresh,
    std::optional<OMLKit::EmbedProperties> embedProperties) {
    auto column = std::make_shared<KanbanReportListView>(report, category, component);
    // setupViews hands out a shared pointer to the column as the list's delegate, so it can't run
    // in the constructor, where no shared pointer owns the object yet.
    column->setupViews(board, std::move(embedProperties), std::move(baseRefresh));
    return column;
}

std::shared_ptr<KanbanReportListViewController> KanbanReportListView::listReportViewController() const {
    // Null once the screen has been released, so callers test it first.
    return m_listReportViewController.lock();
}

std::shared_ptr<UIView> KanbanReportListView::listView() const {
    return m_listView.lock();
}

bool KanbanReportListView::isGrouped() const {
    const auto* base = m_kanbanReport.baseReport();
    const auto* block = base ? base->firstDataBlock() : nullptr;
    // Layout types 0 and 1 give a plain list, 2 and above a grouped one. A report with no base
    // report or no data block counts as grouped too.
    return !block || static_cast<int>(block->layoutType) >= 2;
}

bool KanbanReportListView::acceptsDrops() const {
    auto list = listReportViewController();
    // Drops wait until the list has shown a report, and a category whose value is below 1 takes
    // none.
    return list && m_kanbanCategory.value >= 1 && list->isListReloaded();
}

void KanbanReportListView::setCellSelected(bool selected) {
    m_isCellSelected = selected;
    if (auto list = listReportViewController()) list->setCellSelected(selected);
}

void KanbanReportListView::setupViews(const std::shared_ptr<UIViewController>& board,
                                      std::optional<OMLKit::EmbedProperties> embedProperties,
                                      std::weak_ptr<KanbanBaseRefreshProtocol> baseRefresh) {
    const auto* data = m_kanbanReport.dataFor(m_kanbanCategory.key);
    updateChoiceHeaderView(DropAction::keep);
    // The list offers more records exactly when the server said more exist.
    if (data) m_kanbanReport.shouldLoadMore = !data->isLastRecordReached;
    const auto style = isGrouped() ? UITableViewStyle::grouped : UITableViewStyle::plain;
    // The report goes to the module here, so shouldLoadMore has to be set before this call. A
    // category without data passes an empty optional, which also turns the page number off in the
    // router's detail configuration.
    auto list = KanbanReportListRouter::createModule(
        m_kanbanReport, m_kanbanCategory, data ? std::optional<RR::Reports::KanbanData>(*data) : std::nullopt,
        m_component, style, std::move(baseRefresh), std::move(embedProperties));
    m_listReportViewController = list;
    // Asking for the view below runs viewDidLoad, which starts the presenter, so the delegate must
    // be in place by then to receive what the list reports.
    list->setDelegate(sharedAs<KanbanReportListView>());
    auto view = list->view();
    m_listView = view;
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    if (board) {
        board->addChild(list);
        // Only a stop on the way: constructlayout moves the view into the column, as a view has a
        // single superview. The controller stays a child of the board, which keeps it alive while
        // the column holds it weakly.
        board->view()->addSubview(view);
        list->didMove(board.get());
    }
    constructlayout(*view);
    if (board) list->didMove(board.get());
}

void KanbanReportListView::constructlayout(UIView& list) {
    auto separator = std::make_shared<UIView>();
    separator->setTranslatesAutoresizingMaskIntoConstraints(false);
    separator->setBackgroundColor(KanbanColorConstants::listViewBorder());
    m_reportHeader->addSubview(separator);
    activateConstraints({
        horizontalEdgesEqual(*separator, *m_reportHeader),
        {separator->topAnchor().constraintEqualTo(m_reportHeader->bottomAnchor(), -0.4),
         separator->bottomAnchor().constraintEqualTo(m_reportHeader->bottomAnchor())},
    });

    m_reportHeader->setTranslatesAutoresizingMaskIntoConstraints(false);
    list.setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(m_reportHeader);
    addSubview(m_dropView);
    addSubview(list.sharedView());
    // The closed drop area takes up the same place as the head, so the head must be drawn above
    // it.
    bringSubviewToFront(m_reportHeader.get());

    // Top, bottom and height together say more than is needed, so their numbers must agree. With a
    // head of height h, the area starts h above the head's bottom, ends at that bottom and is h
    // tall, which puts the list's top right under the head.
    m_dropViewTopAnchor =
        m_dropView->topAnchor().constraintEqualTo(m_reportHeader->bottomAnchor(), -kanbanHeaderHeight);
    m_dropViewHeightAnchor = m_dropView->heightAnchor().constraintEqualToConstant(kanbanHeaderHeight);
    m_dropViewBottomAnchor = m_dropView->bottomAnchor().constraintEqualTo(m_reportHeader->bottomAnchor());
    m_listViewTopAnchor = list.topAnchor().constraintEqualTo(m_dropView->bottomAnchor());
    NSLayoutConstraint::activate({
        m_reportHeader->topAnchor().constraintEqualTo(topAnchor()),
        m_reportHeader->leftAnchor().constraintEqualTo(leftAnchor()),
        m_reportHeader->rightAnchor().constraintEqualTo(rightAnchor()),
        m_reportHeader->heightAnchor().constraintEqualToConstant(kanbanHeaderHeight),
        m_dropView->leftAnchor().constraintEqualTo(leftAnchor()),
        m_dropView->rightAnchor().constraintEqualTo(rightAnchor()),
        m_dropViewTopAnchor,
        m_dropViewHeightAnchor,
        m_dropViewBottomAnchor,
        m_listViewTopAnchor,
        list.bottomAnchor().constraintEqualTo(bottomAnchor()),
        list.leftAnchor().constraintEqualTo(leftAnchor()),
        list.rightAnchor().constraintEqualTo(rightAnchor()),
    });
    layer().setBorderWidth(0.4);
    layer().setBorderColor(KanbanColorConstants::listViewBorder());
    m_dropView->setAlpha(0);
}

// --- The head ------------------------------------------------------------------------------

KanbanChoiceViewModel KanbanReportListView::choiceViewModel(DropAction dropAction) const {
    // The change is added to the stored count: from 5, add gives 6, remove gives 4 and keep gives
    // 5. An unknown count stays empty whatever the action.
    KanbanChoiceViewModel model{m_kanbanCategory.displayValue, std::nullopt};
    const auto* data = m_kanbanReport.dataFor(m_kanbanCategory.key);
    if (data && data->recordCount) {
        const int count = *data->recordCount;
        model.count = dropAction == DropAction::add      ? count + 1
                      : dropAction == DropAction::remove ? count - 1
                                                         : count;
    }
    return model;
}

void KanbanReportListView::updateChoiceHeaderView(DropAction dropAction) {
    m_reportHeader->refreshView(choiceViewModel(dropAction));
}

// --- The drop-here area ------------------------------------------------------------------------

void KanbanReportListView::showDropToAddView(CGSize size) {
    auto list = listReportViewController();
    if (!list || !list->tableView()) return;
    auto& table = *list->tableView();
    // Back to the column's very top: scrolling the first row to the top would also hide the
    // space above the first card, and nothing scrolls it back after the drop.
    table.setContentOffset({table.contentOffset().x, -table.adjustedContentInset().top}, true);
    // Measured from the head's bottom, with a card 100 high: in a grouped list the area is 107.5
    // tall, the dotted frame runs from 15 to 115 and the list starts at 115.5, half a point below
    // the frame. In a plain list the frame runs from 0 to 100 and the list starts at 100.5.
    const CGFloat cardOffset = isGrouped() ? groupedCardOffset : 0;
    const CGFloat frameOffset = isGrouped() ? groupedLandingOffset : 0;
    if (m_dropView->subviews().empty()) {
        m_dropView->setAlpha(0);
        auto container = std::make_shared<UIView>(CGRect{0, 0, size.width, frameOffset + size.height});
        container->addSubview(
            KanbanViewFactory::viewWithDottedBorder({0, frameOffset, size.width, size.height}));
        // The queued block owns the container but not the drop area, so it doesn't keep a column
        // alive that goes away before the block runs.
        std::weak_ptr<UIView> drop = m_dropView;
        Dispatch::DispatchQueue::main().async(Base::weakCallback(drop, [container](UIView& target) {
            container->setTranslatesAutoresizingMaskIntoConstraints(false);
            target.addSubview(container);
            fillSuperView(*container);
        }));
    } else {
        // The dotted frame of the first opening serves again.
        m_dropView->setAlpha(1);
    }
    // Tag 0 stands for open and 1 for closed; the completion of an earlier closing reads it before
    // it hides the area.
    m_dropView->setTag(0);
    // The old set has to go first, since the closed and open constraints tie the same anchors to
    // different places.
    deactivateConstaint();
    std::weak_ptr<UIView> weak = sharedView();
    const CGFloat height = cardOffset + size.height;
    UIView::animate(kanbanDropAnimation, Base::weakCallback<KanbanReportListView>(
                                             weak, [height, cardOffset](KanbanReportListView& self) {
                                                 self.showView(height, cardOffset);
                                             }));
}

void KanbanReportListView::showView(CGFloat height, CGFloat cellHeaderPadding) {
    auto list = listView();
    if (!list) return;
    m_dropView->setAlpha(1);
    // New constraints take the members' place, so a later deactivateConstaint finds the set now in
    // force.
    m_dropViewTopAnchor = m_dropView->topAnchor().constraintEqualTo(m_reportHeader->bottomAnchor());
    m_dropViewBottomAnchor =
        m_dropView->bottomAnchor().constraintEqualTo(m_reportHeader->bottomAnchor(), height);
    m_dropViewHeightAnchor = m_dropView->heightAnchor().constraintEqualToConstant(height);
    m_listViewTopAnchor =
        list->topAnchor().constraintEqualTo(m_dropView->bottomAnchor(), cellHeaderPadding + 0.5);
    NSLayoutConstraint::activate(
        {m_dropViewTopAnchor, m_dropViewBottomAnchor, m_dropViewHeightAnchor, m_listViewTopAnchor});
    // This runs inside the animation block, and laying out there is what makes the views glide to
    // their new places instead of jumping.
    layoutIfNeeded();
}

void KanbanReportListView::hideViewConstraint() {
    auto list = listView();
    if (!list) return;
    // Gives the same place as in constructlayout, with the top tied to the head's top rather than
    // its bottom. The layout pass is left to the caller: the animated closing runs one inside its
    // block, the unanimated one waits for the next regular pass.
    m_dropViewTopAnchor = m_dropView->topAnchor().constraintEqualTo(m_reportHeader->topAnchor());
    m_dropViewBottomAnchor = m_dropView->bottomAnchor().constraintEqualTo(m_reportHeader->bottomAnchor());
    m_dropViewHeightAnchor = m_dropView->heightAnchor().constraintEqualToConstant(kanbanHeaderHeight);
    m_listViewTopAnchor = list->topAnchor().constraintEqualTo(m_dropView->bottomAnchor());
    NSLayoutConstraint::activate(
        {m_dropViewTopAnchor, m_dropViewBottomAnchor, m_dropViewHeightAnchor, m_listViewTopAnchor});
}

void KanbanReportListView::hideDropToAddView(bool animated) {
    if (!listReportViewController()) return;
    deactivateConstaint();
    m_dropView->setTag(1);
    // The unanimated closing also throws the dotted frame away, so the next opening builds one
    // from the size it is given. The animated closing leaves the frame in place for reuse.
    if (!animated) {
        hideDropViewWithOutAnimation();
        return;
    }
    std::weak_ptr<UIView> weak = sharedView();
    UIView::animate(kanbanDropAnimation,
                    Base::weakCallback<KanbanReportListView>(weak,
                                                             [](KanbanReportListView& self) {
                                                                 self.hideViewConstraint();
                                                                 self.layoutIfNeeded();
                                                             }),
                    [weak](bool) {
                        // An opening in between keeps the area shown.
                        auto self = std::static_pointer_cast<KanbanReportListView>(weak.lock());
                        if (self && self->m_dropView->tag() == 1) self->m_dropView->setAlpha(0);
                    });
}

void KanbanReportListView::hideDropViewWithOutAnimation() {
    // Expects the old constraints to be inactive already, as hideDropToAddView makes them before
    // it calls here; otherwise two sets would be in force.
    hideViewConstraint();
    m_dropView->setAlpha(0);
    // A copy, because removeFromSuperview changes the list of subviews while the loop walks it.
    const auto content = m_dropView->subviews();
    for (const auto& view : content) view->removeFromSuperview();
}

void KanbanReportListView::deactivateConstaint() {
    // The members are null until constructlayout has run. After this call they still point at the
    // inactive constraints, until showView or hideViewConstraint replaces them.
    std::vector<std::shared_ptr<NSLayoutConstraint>> active;
    for (const auto& constraint :
         {m_dropViewBottomAnchor, m_dropViewTopAnchor, m_dropViewHeightAnchor, m_listViewTopAnchor})
        if (constraint) active.push_back(constraint);
    NSLayoutConstraint::deactivate(active);
}

void KanbanReportListView::updateDropViewColors() {
    // There is nothing to recolour before the first opening or after an unanimated closing.
    if (m_dropView->subviews().empty()) return;
    const auto& container = m_dropView->subviews().front();
    if (container->subviews().empty()) return;
    // The drop area holds the container, the container holds the dotted view, and the shape layers
    // of that view carry the colours.
    for (const auto& layer : container->subviews().front()->layer().sublayers()) {
        if (auto shape = std::dynamic_pointer_cast<CAShapeLayer>(layer)) {
            shape->setFillColor(KanbanColorConstants::dropViewBackgroundColor());
            shape->setStrokeColor(KanbanColorConstants::dropViewBorderColor());
        }
    }
}

void KanbanReportListView::traitCollectionDidChange(const UITraitCollection* previous) {
    UIView::traitCollectionDidChange(previous);
    if (previous && traitCollection().hasDifferentColorAppearance(*previous)) {
        // Colours set on a layer don't follow a switch between light and dark by themselves, so
        // the border and the dotted frame get theirs again here.
        layer().setBorderColor(KanbanColorConstants::listViewBorder());
        updateDropViewColors();
    }
}

// --- Moving cards ----------------------------------------------------------------------------

std::optional<Record> KanbanReportListView::getCurrentSelectedRecord(
    const Foundation::IndexPath& indexPath) const {
    // The path must equal the last one reported through didSelect, section included. The row is
    // then checked against the stored records: with 3 of them, rows 0 to 2 give a copy and row 3
    // gives nothing.
    if (!m_selectedIndexPath || *m_selectedIndexPath != indexPath) return std::nullopt;
    const auto* data = m_kanbanReport.dataFor(m_kanbanCategory.key);
    if (!data || indexPath.row < 0 || std::size_t(indexPath.row) >= data->records.size()) return std::nullopt;
    return data->records[std::size_t(indexPath.row)];
}

void KanbanReportListView::storeRecords(std::vector<Record> records, std::optional<int> count) {
    if (auto* data = m_kanbanReport.dataFor(m_kanbanCategory.key)) {
        data->recordCount = count;
        data->records = std::move(records);
    }
}

void KanbanReportListView::removeRecord(const Foundation::IndexPath&, const Record& selectedRecord) {
    const auto* data = m_kanbanReport.dataFor(m_kanbanCategory.key);
    auto list = listReportViewController();
    if (!data || !list || !list->tableView()) return;
    // The card is found by comparing records, not by its row, which is why the index path goes
    // unused.
    std::vector<Record> remaining;
    for (const auto& record : data->records)
        if (!(record == selectedRecord)) remaining.push_back(record);
    // An unknown count stays unknown; a known one drops by one, say from 8 to 7.
    const auto count = data->recordCount ? std::optional<int>(*data->recordCount - 1) : std::nullopt;
    if (auto presenter = list->presenter()) presenter->updateRecords(remaining, count, true);
    // The records may have changed again by the time the delayed block runs, so it passes the
    // presenter's current ones and not the list built above.
    std::weak_ptr<KanbanReportListViewController> weakList = list;
    Dispatch::DispatchQueue::main().asyncAfter(
        kanbanRemovalReloadDelay, Base::weakCallback(weakList, [](KanbanReportListViewController& shown) {
            if (!shown.presenter()) return;
            auto presenter = shown.presenter();
            presenter->updateRecords(presenter->records(), presenter->totalRecordsCount(), false);
        }));
    // Must come before storeRecords, because the head takes one off the stored count. From 8 it
    // shows 7; with 7 already stored it would show 6.
    updateChoiceHeaderView(DropAction::remove);
    storeRecords(std::move(remaining), count);
}

void KanbanReportListView::addRecord(const Record& record) {
    // A card from another column first needs this column's grouping value, whereas restoreRecord
    // takes the record as it is.
    restoreRecord(modifiedRecord(record), 0);
}

void KanbanReportListView::restoreRecord(const Record& record, long row) {
    const auto* data = m_kanbanReport.dataFor(m_kanbanCategory.key);
    auto list = listReportViewController();
    if (!data || !list) return;
    // A copy, so the column's stored records stay as they were until storeRecords at the end.
    std::vector<Record> records = data->records;
    // A row outside the column is pulled to the nearest end: with 3 records, row 7 inserts at 3,
    // after the last card, and row -1 inserts at 0.
    const auto at = std::clamp<long>(row, 0, long(records.size()));
    records.insert(records.begin() + at, record);
    const auto count = data->recordCount ? std::optional<int>(*data->recordCount + 1) : std::nullopt;
    if (auto presenter = list->presenter()) presenter->updateRecords(records, count, false);
    // As in removeRecord, the head is refreshed while the old count is still stored, so that the
    // card isn't counted twice.
    updateChoiceHeaderView(DropAction::add);
    storeRecords(std::move(records), count);
}

Record KanbanReportListView::modifiedRecord(const Record& record) const {
    Record modified = record;
    for (auto& value : modified.values) {
        // Values of other fields are left alone, and the caller's record doesn't change, since the
        // loop works on a copy.
        if (value.column->linkName != m_kanbanReport.groupingFieldLinkName) continue;
        // The unassigned category leaves the choices empty, which clears the field. Any other
        // category gives a single choice with its key in both parts.
        RR::Reports::Choices choices;
        if (m_kanbanCategory.key != RR::Reports::unassignedKanbanCategoryKey)
            choices.items.push_back({m_kanbanCategory.key, m_kanbanCategory.key});
        value.value = RR::Reports::Value{std::move(choices)};
    }
    return modified;
}

// --- Calls from the list ------------------------------------------------------------------------

void KanbanReportListView::updatedRecords(const std::vector<Record>& records,
                                          const KanbanReport& kanbanReport) {
    m_kanbanReport = kanbanReport;
    // The line above replaced the whole report, so the list's records are written into the new
    // copy. The head and the board are updated after this and see both together.
    if (auto* data = m_kanbanReport.dataFor(m_kanbanCategory.key)) data->records = records;
    // Lowers the flag raised through setDataFetchTriggerd, now that the list has delivered its
    // records.
    m_isDataFetchTriggerd = false;
    updateChoiceHeaderView(DropAction::keep);
    if (auto board = delegate()) board->updateReport(m_kanbanReport);
}

void KanbanReportListView::didSelect(const Foundation::IndexPath& indexPath,
                                     const std::shared_ptr<UITableViewCell>& swipeCell) {
    // Kept even when there is no board, since getCurrentSelectedRecord answers only for this path.
    m_selectedIndexPath = indexPath;
    if (auto board = delegate()) board->setDragCandidate(indexPath, swipeCell);
}

void KanbanReportListView::resetReport() {
    if (auto board = delegate()) board->resetBoard();
}

void KanbanReportListView::updateRecordCount(std::optional<int> count) {
    // Goes straight to the board; the column's stored count and its head don't change here.
    if (auto board = delegate()) board->updateTotalRecordsCount(count);
}

}  // namespace plexora
