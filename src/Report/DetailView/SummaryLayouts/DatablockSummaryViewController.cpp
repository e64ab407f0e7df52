/*
 * Shows a record's summary as a table whose sections, rows, headers and footers are read from a
 * shared data source on each call. A reload puts a data source in place and redraws at once, while
 * changes that arrive on their own go through a deferred refresh that a repeating timer carries
 * out. Cells with a unique identifier and a fitting class are kept here until the data source
 * changes; the others come from the table's reuse pool. Content height is reported to the
 * delegate, and a snapshot waits for loading rows before it is handed over.
 */
#include "Report/DetailView/SummaryLayouts/DatablockSummaryViewController.h"

#include "Constants/ColorConstants.h"
#include "Constants/Strings.h"
#include "Extensions/TintButton.h"
#include "Extensions/UIView+Image.h"
#include "Report/DetailView/DetailViewCell/DetailViewBaseCell.h"
#include "Report/DetailView/DetailViewCell/DetailViewButtonCell.h"
#include "Report/DetailView/DetailViewCell/DetailViewFileCells.h"
#include "Report/DetailView/DetailViewCell/DetailViewRowCells.h"
#include "Report/DetailView/DetailViewCell/DetailViewTextCell.h"
#include "Report/ViewElements/UIRefreshControl+Start.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/Timer.h"
#include "UIKit/CALayer.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIRefreshControl.h"
#include "UIKit/UIStackView.h"

#include <limits>

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;
using CellClass = DatablockSummaryDataSource::CellClass;
using SectionState = DatablockSummaryDataSource::SectionModel::State;

namespace {

// In a grouped table UIKit takes a header or footer height of 0 as a wish for the default height.
// The smallest number above 0 closes the gap instead.
constexpr CGFloat kLeastPositive = std::numeric_limits<CGFloat>::denorm_min();
// A snapshot waits this many timer ticks for loading rows, then takes the table as it is.
constexpr int kSnapshotAttempts = 100;

// The width can be 0, because the table stretches its header and footer views to its own width.
// Only the height counts.
std::shared_ptr<UIView> emptyView(CGFloat height) {
    return UIView::make<UIView>(CGRect{0, 0, 0, height});
}

}  // namespace

DetailViewSummaryLayoutProtocol::~DetailViewSummaryLayoutProtocol() = default;
DatablockSummaryViewControllerDelegate::~DatablockSummaryViewControllerDelegate() = default;

const Foundation::Notification::Name& plexoraImageLoaded() {
    // A local static is built on the first call, so the name can be used while other globals are
    // still being set up, and each caller gets the same object.
    static const Foundation::Notification::Name name("PlexoraImageLoaded");
    return name;
}

// The table style is fixed for the life of the screen. It can be read from the parameter because
// the base class is initialised before the parameter is moved into the member. A null data source
// gives the grouped style.
DatablockSummaryViewController::DatablockSummaryViewController(
    std::shared_ptr<DatablockSummaryDataSource> dataSource, bool showPageNumber)
    : ParentTableViewController(dataSource && dataSource->dataBlockIndex() ? UITableViewStyle::plain
                                                                           : UITableViewStyle::grouped),
      m_showPageNumber(showPageNumber),
      m_dataSource(std::move(dataSource)) {}

DatablockSummaryViewController::~DatablockSummaryViewController() {
    // A repeating timer runs until it is invalidated, and the notification centre keeps its
    // observer until it is removed, so both are ended here.
    if (m_refreshTimer) m_refreshTimer->invalidate();
    if (m_imageLoadedObserver)
        Foundation::NotificationCenter::defaultCenter().removeObserver(*m_imageLoadedObserver);
}

std::string DatablockSummaryViewController::className() const {
    return "DatablockSummaryViewController";
}

const std::optional<RR::Reports::Record>& DatablockSummaryViewController::summaryRecord() const {
    return m_dataSource->record();
}

UILabel& DatablockSummaryViewController::pageLabel() {
    // Made on first use, which may come from a page title or from a font change, so neither has to
    // run first.
    if (!m_pageLabel) {
        m_pageLabel = UIView::make<UILabel>(CGRect{0, 0, 0, 44});
        m_pageLabel->setFont(detailFont(8, UIFontWeight::regular));
        m_pageLabel->setTextColor(ColorConstants::label());
        m_pageLabel->setTextAlignment(NSTextAlignment::center);
        m_pageLabel->setNumberOfLines(1);
        m_pageLabel->setAccessibilityIdentifier("Detail Page Number");
    }
    return *m_pageLabel;
}

std::shared_ptr<UIResponder> DatablockSummaryViewController::fontTarget() {
    return weakController().lock();
}

FontHandlingProtocol::FontAction DatablockSummaryViewController::fontAction() {
    // The closure captures nothing and gets its target as an argument, so it can be stored without
    // keeping the screen alive. A responder of another type is ignored.
    return [](UIResponder& target) {
        if (auto* screen = dynamic_cast<DatablockSummaryViewController*>(&target)) screen->reloadFont();
    };
}

void DatablockSummaryViewController::reloadFont() {
    // Only the caption is handled here; this call leaves the rows and their fonts alone.
    pageLabel().setFont(detailFont(8, UIFontWeight::regular));
}

void DatablockSummaryViewController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    auto& table = *tableView();
    auto self = sharedAs<DatablockSummaryViewController>();
    table.setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    table.setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    std::weak_ptr<UIViewController> weak = weakController();
    // The callback holds the screen weakly, so the notification centre does not keep it alive. It
    // only asks for a deferred refresh, so a burst of notifications does not lead to a burst of
    // reloads.
    m_imageLoadedObserver = Foundation::NotificationCenter::defaultCenter().addObserver(
        plexoraImageLoaded(), nullptr,
        Base::weakCallback<DatablockSummaryViewController>(weak,
                                                           &DatablockSummaryViewController::refreshTable));
    // Must come before the first reload, which viewWillAppear starts, because UIKit raises an
    // error when an unregistered cell identifier is dequeued with an index path.
    registerCells();
    // Rows measure taller than their estimate (a wrapped value) after the
    // layout pass reported: the stacked block follows its content.
    m_contentSizeObservation = table.observeContentSize(Base::weakCallback<DatablockSummaryViewController>(
        weak,
        [](DatablockSummaryViewController& block, const CGSize&, const CGSize&) { block.reportHeight(); }));
}

// The cell identifiers here have to match the ones the models carry, since cellForRow dequeues by
// the model's identifier. Cells built by ownCell do not pass through this registration.
void DatablockSummaryViewController::registerCells() {
    auto& table = *tableView();
    table.registerCell<DetailViewTextCell>("DetailViewTextCell");
    table.registerCell<DetailViewButtonCell>("DetailViewButtonCell");
    table.registerCell<DetailViewFileCell>("DetailViewFileCell");
    table.registerCell<ContentLabelCell>("ContentLabelCell");
    table.registerCell<BlueprintStripCell>("BlueprintStripCell");
    table.registerCell<TransitionCell>("TransitionCell");
    table.registerHeaderFooter<DatablockHeaderView>("DatablockHeaderView");
    // The same class under a second identifier gives the first section below the page caption a
    // reuse pool of its own, so its header is not swapped with those of other sections.
    table.registerHeaderFooter<DatablockHeaderView>("DatablockHeaderView_first");
    table.registerHeaderFooter<ButtonFooterView>("ButtonFooterView");
}

void DatablockSummaryViewController::viewWillAppear(bool animated) {
    ParentTableViewController::viewWillAppear(animated);
    // An empty footer view keeps the table from drawing separator lines for blank rows below the
    // last one.
    tableView()->setTableFooterView(emptyView(0));
    // The data source is the one already held, so the kept cells stay while the caption, the
    // refresh control and the rows are brought up to date.
    reload(m_dataSource);
}

void DatablockSummaryViewController::viewWillLayoutSubviews() {
    ParentTableViewController::viewWillLayoutSubviews();
    reportHeight();
}

// Reached both from the layout pass and from the content size observer, so the delegate can hear
// the same height twice and has to cope with that.
void DatablockSummaryViewController::reportHeight() {
    if (auto delegate = m_delegate.lock())
        delegate->didUpdateHeight(*this, tableView()->contentSize().height);
}

// Brings the whole screen in line with a data source, which must not be null since its report is
// read straight away. A refresh spinner still turning is ended first.
void DatablockSummaryViewController::reload(std::shared_ptr<DatablockSummaryDataSource> dataSource) {
    endRefresh();
    // Compared before the new source replaces the old one. Kept cells are found by identifier, so
    // a new source that uses the same identifiers would otherwise be given cells still showing the
    // old source's content.
    if (dataSource != m_dataSource) m_ownCells.clear();
    m_dataSource = std::move(dataSource);
    configurePageTitle();
    const auto& component = m_dataSource->report().component;
    // Pull to refresh is offered only when the report's component is a record summary. For another
    // type, or with no component, a control left from an earlier source is taken away.
    if (component && component->type() == RR::ComponentType::recordSummary) {
        addRefreshControl();
    } else {
        setRefreshControl(nullptr);
    }
    tableView()->reloadData();
}

// Used when only the caption has to change. The table is not reloaded here, so the rows on screen
// stay as they are until the next reload.
void DatablockSummaryViewController::reloadPageTitle(std::shared_ptr<DatablockSummaryDataSource> dataSource) {
    m_dataSource = std::move(dataSource);
    configurePageTitle();
}

void DatablockSummaryViewController::configurePageTitle() {
    auto& table = *tableView();
    if (!m_showPageNumber) {
        // A grouped table without a header view leaves a blank band at the top, so a view of
        // almost no height stands in for the caption.
        table.setTableHeaderView(emptyView(kLeastPositive));
        return;
    }
    auto& label = pageLabel();
    label.setText(m_dataSource->pageString());
    table.setTableHeaderView(m_pageLabel);
    // A known total and a failed count both end the blinking, so a caption whose count cannot be
    // had does not blink for good.
    if (!m_dataSource->totalRecordsCount() && !m_dataSource->totalCountFailed()) {
        // The caption blinks while the total is unknown.
        UIView::animate(0.5, 0.2,
                        UIViewAnimationOptions::repeat | UIViewAnimationOptions::autoreverse |
                            UIViewAnimationOptions::curveEaseIn,
                        [label = m_pageLabel] { label->setAlpha(0.2); });
    } else {
        // The repeating animation does not stop by itself, and it leaves the label's alpha at 0.2.
        // Both the value and the animation have to be undone for the caption to stand still at
        // full strength.
        label.setAlpha(1);
        label.layer().removeAllAnimations();
    }
}

// --- Deferred reloads ------------------------------------------------------------------------

void DatablockSummaryViewController::refreshTable() {
    // Notes that a reload is due and leaves the work to the timer. The first call starts the
    // timer, and calls made while it runs only set the flag again, so ten images that arrive
    // within one interval cost one reload.
    m_hasPendingUpdates = true;
    if (m_refreshTimer && m_refreshTimer->isValid()) return;
    std::weak_ptr<UIViewController> weak = weakController();
    m_refreshTimer =
        Foundation::Timer::scheduledTimer(refreshInterval, true,
                                          Base::weakCallback<DatablockSummaryViewController>(
                                              weak, &DatablockSummaryViewController::executeUpdates));
}

// The timer's tick. While updates are not allowed, the flag stays set and the timer goes on, so
// the reload is put off and not lost. Once it has been done, the timer is stopped and dropped, and
// the next refreshTable starts a new one.
void DatablockSummaryViewController::executeUpdates() {
    if (!canExecuteUpdates || !m_hasPendingUpdates) return;
    // A table that is not loaded yet needs no reload, because viewWillAppear reads the data source
    // anew. The pending mark is cleared all the same.
    if (isViewLoaded()) tableView()->reloadData();
    m_hasPendingUpdates = false;
    if (m_refreshTimer) m_refreshTimer->invalidate();
    m_refreshTimer.reset();
}

void DatablockSummaryViewController::refreshTableSoon() {
    // Two steps lie between this call and the reload: a turn of the main queue, which lets the
    // caller's work on the table finish, and then a tick of the refresh timer.
    std::weak_ptr<UIViewController> weak = weakController();
    Dispatch::DispatchQueue::main().async(Base::weakCallback<DatablockSummaryViewController>(
        weak, &DatablockSummaryViewController::refreshTable));
}

// --- Refresh control -------------------------------------------------------------------------

std::shared_ptr<UIRefreshControl> DatablockSummaryViewController::refreshControl() const {
    // The table accessor is not const, hence the cast. The control is kept by the table itself, so
    // there is no second copy here that could disagree with it.
    return const_cast<DatablockSummaryViewController*>(this)->tableView()->refreshControl();
}

void DatablockSummaryViewController::setRefreshControl(std::shared_ptr<UIRefreshControl> control) {
    tableView()->setRefreshControl(std::move(control));
}

void DatablockSummaryViewController::startRefresh() {
    if (auto control = refreshControl()) beginRefreshingInView(*control, *tableView());
}

// --- Snapshot --------------------------------------------------------------------------------

void DatablockSummaryViewController::snapshot(std::function<void(std::shared_ptr<UIImage>)> completion) {
    attemptSnapshot(std::move(completion), 0);
}

// Draws the table on the next turn of the main queue and tries again one interval later if there
// is no image or a row was loading. Attempts are numbered from 0 and the one numbered 100 is not
// repeated, so the table is drawn 101 times at most. The last attempt's image is handed on even if
// it is null.
void DatablockSummaryViewController::attemptSnapshot(std::function<void(std::shared_ptr<UIImage>)> completion,
                                                     int attempt) {
    bool loading = false;
    // Looks at the models and not at the visible cells, so a loading row that is scrolled out of
    // sight also holds the snapshot back.
    for (const auto& section : m_dataSource->sectionModels())
        for (const auto& row : section.cellModels) loading = loading || row.cellClass == CellClass::loading;
    const auto weak = weakAs<DatablockSummaryViewController>();
    Dispatch::DispatchQueue::main().async(Base::weakCallback(
        weak, [weak, loading, attempt,
               completion = std::move(completion)](DatablockSummaryViewController& screen) mutable {
            auto image = rasterize(*screen.tableView());
            // A row still loading is waited for, within limits: a failed load
            // keeps its row, and the picture is then taken as it stands.
            if ((!image || loading) && attempt < kSnapshotAttempts) {
                // The completion moves into the next attempt, so this attempt has to return
                // without using it. In this way it is called from one place only, once the
                // attempts have ended.
                Foundation::Timer::scheduledTimer(
                    refreshInterval, false,
                    Base::weakCallback(weak, [attempt, completion = std::move(completion)](
                                                 DatablockSummaryViewController& again) mutable {
                        again.attemptSnapshot(std::move(completion), attempt + 1);
                    }));
                return;
            }
            // The table is drawn afresh after the picture was taken, and the image goes out one
            // interval later, when that reload has had its turn.
            screen.tableView()->reloadData();
            Foundation::Timer::scheduledTimer(
                refreshInterval, false,
                [image, completion = std::move(completion)](Foundation::Timer&) { completion(image); });
        }));
}

// --- Table -----------------------------------------------------------------------------------

long DatablockSummaryViewController::numberOfSections(UITableView&) {
    return long(m_dataSource->sectionModels().size());
}

long DatablockSummaryViewController::numberOfRows(UITableView&, long section) {
    const auto& sections = m_dataSource->sectionModels();
    // A section number that does not match the present models gives no rows instead of reading
    // past the end.
    if (section < 0 || std::size_t(section) >= sections.size()) return 0;
    return long(sections[std::size_t(section)].cellModels.size());
}

std::shared_ptr<UITableViewCell> DatablockSummaryViewController::ownCell(
    UITableView&, const DatablockSummaryDataSource::CellModel& model,
    const Foundation::IndexPath& indexPath) {
    // The panel rows of one related block share their identifier: one cell
    // each all the same, or two rows would show one cell.
    const auto key = model.cellClass == CellClass::panel
                         ? model.identifier + "#" + std::to_string(indexPath.row)
                         : model.identifier;
    // Looking up a new key adds an empty slot, and the reference lets the cell made below land in
    // it directly. Later calls for the same key find that cell, so what it shows and any load it
    // has under way last through table reloads.
    auto& kept = m_ownCells[key];
    if (!kept) {
        switch (model.cellClass) {
            case CellClass::panel:
                kept = UIView::make<DetailViewOMLCell>(UITableViewCellStyle::default_, model.identifier);
                break;
            case CellClass::loading:
                kept = UIView::make<DetailViewLoadingCell>(UITableViewCellStyle::default_, model.identifier);
                break;
            case CellClass::image:
                kept = UIView::make<DetailViewImageCell>(UITableViewCellStyle::default_, model.identifier);
                break;
            // Only augmented reality rows can reach this branch, because cellForRow sends just
            // four classes here and the other three are handled above. A new kind of kept cell
            // needs a case of its own.
            default:
                kept = UIView::make<DetailViewARCell>(UITableViewCellStyle::default_, model.identifier);
                break;
        }
        std::weak_ptr<DetailViewCellDelegate> self = sharedAs<DatablockSummaryViewController>();
        // The cast to a reference throws if the cell is not configurable, so each class built
        // above has to implement that interface.
        dynamic_cast<ConfigurableDetailViewCell&>(*kept).setDelegate(self);
    }
    // A loading row starts its own load simply by being shown. This runs each time the row is
    // asked for, and the called method decides whether a request is really needed.
    if (auto* loading = dynamic_cast<DetailViewLoadingCell*>(kept.get()))
        retrieveDataForLoadingCell(*loading, indexPath);
    // Kept cells are configured on each pass, because the model behind an identifier may have
    // changed its state since the last one.
    dynamic_cast<ConfigurableDetailViewCell&>(*kept).configure(model, m_dataSource->isiPadUI());
    return kept;
}

// A row takes one of three paths. The row for an empty block gets a fixed text, a panel, loading,
// image or augmented reality row with a unique identifier gets a cell kept for it alone, and the
// rest share reusable cells.
std::shared_ptr<UITableViewCell> DatablockSummaryViewController::cellForRow(
    UITableView& tableView, const Foundation::IndexPath& indexPath) {
    const auto& model = m_dataSource->cellModel(indexPath);
    if (model.cellClass == CellClass::contentLabel) {
        auto cell = tableView.dequeueReusableCell("ContentLabelCell", indexPath);
        if (auto* label = dynamic_cast<ContentLabelCell*>(cell.get()))
            label->setContentText(KQLocalizedString("commonerror.norecordsfound"));
        return cell;
    }
    const bool own = model.cellClass == CellClass::panel || model.cellClass == CellClass::loading ||
                     model.cellClass == CellClass::image || model.cellClass == CellClass::ar;
    if (model.uniqueIdentifier && own) return ownCell(tableView, model, indexPath);
    auto cell = tableView.dequeueReusableCell(model.identifier, indexPath);
    if (auto* configurable = dynamic_cast<ConfigurableDetailViewCell*>(cell.get())) {
        // A reused cell may have shown another row before, so both its delegate and its content
        // are set each time.
        configurable->setDelegate(sharedAs<DatablockSummaryViewController>());
        configurable->configure(model, m_dataSource->isiPadUI());
    }
    return cell;
}

CGFloat DatablockSummaryViewController::heightForRow(UITableView&, const Foundation::IndexPath& indexPath) {
    return m_dataSource->cellModel(indexPath).cellClass == CellClass::contentLabel
               ? 100
               : UITableView::automaticDimension;
}

CGFloat DatablockSummaryViewController::estimatedHeightForRow(UITableView&,
                                                              const Foundation::IndexPath& indexPath) {
    // The empty-block row is estimated at its true height of 100. Other rows start at 50 and
    // change once they are measured, which alters the content size and makes the observer report
    // the height again.
    return m_dataSource->cellModel(indexPath).cellClass == CellClass::contentLabel ? 100 : 50;
}

// True only for the section directly below the page caption. The header's height, its estimate and
// its reuse identifier all rest on this test.
bool DatablockSummaryViewController::isFirstSectionUnderPageLabel(long section) const {
    return section == 0 && m_showPageNumber;
}

CGFloat DatablockSummaryViewController::heightForHeader(UITableView&, long section) {
    // With a block index no header is shown at all. The constructor picks the plain style by the
    // same test, and there a height of 0 does mean no header.
    if (m_dataSource->dataBlockIndex()) return 0;
    if (!isFirstSectionUnderPageLabel(section)) return UITableView::automaticDimension;
    const auto& first = m_dataSource->sectionModels()[0];
    // This has to agree with viewForHeader, which gives no view when there is neither a title nor
    // an add button. The space below the caption is then closed up.
    return first.showHeader || first.showAdd ? UITableView::automaticDimension : kLeastPositive;
}

CGFloat DatablockSummaryViewController::estimatedHeightForHeader(UITableView&, long section) {
    if (isFirstSectionUnderPageLabel(section) && !m_dataSource->sectionModels()[0].showHeader) return 10;
    return 30;
}

CGFloat DatablockSummaryViewController::heightForFooter(UITableView&, long section) {
    // A section in the default state has no footer. The height and viewForFooter test the same
    // state, so a change to one needs the same change in the other.
    return m_dataSource->sectionModels()[std::size_t(section)].state == SectionState::default_
               ? kLeastPositive
               : 50;
}

CGFloat DatablockSummaryViewController::estimatedHeightForFooter(UITableView&, long section) {
    return m_dataSource->sectionModels()[std::size_t(section)].state == SectionState::default_ ? 1 : 50;
}

std::shared_ptr<UIView> DatablockSummaryViewController::viewForHeader(UITableView& tableView, long section) {
    const auto& model = m_dataSource->sectionModels()[std::size_t(section)];
    // An add button alone is enough for a header, so both flags have to be off before it is left
    // out.
    if (!model.showHeader && !model.showAdd) return nullptr;
    const std::string identifier =
        isFirstSectionUnderPageLabel(section) ? "DatablockHeaderView_first" : "DatablockHeaderView";
    auto header =
        std::dynamic_pointer_cast<DatablockHeaderView>(tableView.dequeueReusableHeaderFooterView(identifier));
    if (!header) return nullptr;
    // A header that is there only for its add button gets no title, which also clears a title left
    // from the section it served before.
    header->setTitle(model.showHeader ? model.title : std::nullopt);
    const auto& add = header->addButton();
    if (model.showAdd) {
        // A reused header may already hold its button, so it is added only when it sits elsewhere.
        // In a section that adds no records it is taken out again, or it would stay from an
        // earlier use.
        if (add->superview() != &header->stackView()) header->stackView().addArrangedSubview(add);
    } else {
        add->removeFromSuperview();
    }
    // didTapAdd reads this tag to find the data block, so it has to be set on each use. A reused
    // header still carries the number of its former section.
    header->setTag(section);
    header->setDelegate(sharedAs<DatablockSummaryViewController>());
    return header;
}

std::shared_ptr<UIView> DatablockSummaryViewController::viewForFooter(UITableView& tableView, long section) {
    const auto& model = m_dataSource->sectionModels()[std::size_t(section)];
    if (model.state == SectionState::default_) return nullptr;
    auto footer = std::dynamic_pointer_cast<ButtonFooterView>(
        tableView.dequeueReusableHeaderFooterView("ButtonFooterView"));
    if (!footer) return nullptr;
    // Only the loading state shows a spinner. The collapsed and load-more states share one button,
    // and didSelectButtonFooterView tells them apart by the model when it is tapped.
    if (model.state == SectionState::loading) {
        footer->setState(ButtonFooterView::State::loading());
        footer->updateFor(footer->state());
        footer->setAccessibilityIdentifier("Loading Indicator");
    } else {
        // The calendar's "more" text counts ("%d more"); this button names no count.
        footer->setState(ButtonFooterView::State::button(KQLocalizedString("recordsummary.label.showmore")));
        footer->updateFor(footer->state());
        footer->setAccessibilityIdentifier("Show More");
    }
    // The tag is how a tap finds its section again, so it is renewed whenever the footer is
    // reused.
    footer->setTag(section);
    footer->setDelegate(sharedAs<DatablockSummaryViewController>());
    return footer;
}

}  // namespace plexora
