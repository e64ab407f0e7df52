/*
 * Works out what a listing screen shows and offers from a loaded report, or from a bare component
 * while no report is in. The constructor stores the state and makes the row configurations at
 * once, one list per section, taking over pages from a previous data source where both would
 * configure rows alike. Most other answers are derived on request from the state and the first
 * data block of the base report. Two of them, the base cell model and the grid's layout columns,
 * are kept after the first read, which relies on the report staying as it was.
 * normalFooterViewModel gathers the footer's answers, pairing what the report makes possible with
 * what the footer configuration allows.
 */
#include "Report/QuickView/QuickViewDataSource.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Utilities/Translator.h"

#include "UIKit/UIDevice.h"

#include <atomic>

namespace plexora {

// Without embed properties the defaults stand, so the title, custom filter, header and footer are
// shown. showRefreshing is not read from the flags and stays false on both paths; a caller that
// wants it sets it on the result.
QuickViewDataSource::UIConfiguration QuickViewDataSource::UIConfiguration::narrowedBy(
    const OMLKit::EmbedProperties* embed) {
    UIConfiguration configuration;
    if (!embed) return configuration;
    const auto& flags = embed->reportEmbedProperties();
    configuration.showTitle = flags.isShown("kq_MobileViewTitle");
    configuration.showCustomFilter = flags.isShown("kq_MobileViewCustomFilter");
    configuration.showHeader = flags.isShown("kq_MobileViewHeaderMenu");
    configuration.showFooter = flags.isShown("kq_MobileViewFooterMenu");
    return configuration;
}

namespace RR = RIRavaRodidirov;
using RR::Reports::ChildReport;
using RR::Reports::ChunkedList;
using RR::Reports::MenuItem;
using RR::Reports::MenuPosition;
using RR::Reports::RecordList;

namespace {

// The counter is atomic, so two threads cannot draw the same number in one run; the first id ends
// in 1. Uniqueness matters because QuickViewBaseCellModel compares nothing but this id.
std::string newCellModelID() {
    static std::atomic<unsigned long long> next{0};
    return "quickview-cell-model-" + std::to_string(++next);
}

}  // namespace

// The record moves into a shared pointer to const, so copies of the row share one record and
// cannot alter it through this class.
QuickViewRecord::QuickViewRecord(RR::Reports::Record record)
    : m_record(std::make_shared<const RR::Reports::Record>(std::move(record))) {}

bool isGroupSortableColumn(const RR::Column& column) {
    return !column.isHidden && RR::Reports::isSortable(column.type, column.property) &&
           !column.queryFlag.has_value();
}

// --- State and layout --------------------------------------------------------------

QuickViewDataSource::State QuickViewDataSource::State::componentState(RR::Component component) {
    // The report stays empty, which makes isReport() false and lets title() fall back to the
    // component's display name.
    State state;
    state.component = std::make_shared<RR::Component>(std::move(component));
    return state;
}

QuickViewDataSource::State QuickViewDataSource::State::reportState(RR::ListReport report, RecordList records,
                                                                   std::vector<RR::Reports::Group> groups,
                                                                   std::optional<int> totalRecordsCount) {
    State state;
    // Read before the next line moves the report away; in the other order the component would come
    // from a moved-from object. isOffline and keepsPlace keep their false defaults, so the caller
    // sets them where needed.
    state.component = report.component;
    state.report = std::move(report);
    state.records = std::move(records);
    state.groups = std::move(groups);
    state.totalRecordsCount = totalRecordsCount;
    return state;
}

QuickViewDataSource::LayoutProperties QuickViewDataSource::LayoutProperties::of(
    const std::optional<RR::ListReport>& report) {
    LayoutProperties properties;
    // Without a report, base report or data block the result is layout none with plain cells.
    const auto* block = report && report->baseReport ? report->baseReport->firstDataBlock() : nullptr;
    if (!block) return properties;
    // A grid needs both an iPad and a block that is not list-only. On a phone the second test is
    // true whatever the block says, so the answer there is a list.
    properties.layout = block->listOnly || !isPadIdiom() ? ReportLayout::list : ReportLayout::grid;
    // Style 1 gives plain cells, and style 0 leaves it to the report kind: a calendar with style 0
    // gets cards, a report that is neither map nor calendar gets plain cells. Other values, 2 for
    // example, give cards.
    if (block->recordStyle == 1) {
        properties.cellStyle = CellDisplayStyle::plain;
    } else if (block->recordStyle == 0) {
        const bool mapOrCalendar =
            report->kind == ChildReport::Kind::map || report->kind == ChildReport::Kind::calendar;
        properties.cellStyle = mapOrCalendar ? CellDisplayStyle::card : CellDisplayStyle::plain;
    } else {
        properties.cellStyle = CellDisplayStyle::card;
    }
    return properties;
}

// --- Construction ----------------------------------------------------------------------

QuickViewDataSource::QuickViewDataSource(State dataState, CellConfiguration cellConfiguration,
                                         FooterConfiguration footerConfiguration,
                                         UIConfiguration uiConfiguration,
                                         ReportAction::Permissions actionPermissions,
                                         const QuickViewDataSource* previous)
    : m_state(std::move(dataState)),
      m_cellConfiguration(cellConfiguration),
      m_footerConfiguration(footerConfiguration),
      m_uiConfiguration(uiConfiguration),
      m_actionPermissions(actionPermissions) {
    // The previous source is only read during construction and no pointer to it is kept. The pages
    // taken over from it are shared, so they outlive it.
    const bool reuse = previous && configuresLike(*previous);
    if (isGrouped()) {
        // Groups are paired by position, and the page comparison in configurations() then decides
        // whether anything can be taken over. Both sizes are checked because an ungrouped previous
        // source holds a single configuration list, whatever its groups.
        for (std::size_t g = 0; g < m_state.groups.size(); ++g) {
            const bool same =
                reuse && g < previous->m_state.groups.size() && g < previous->m_recordConfiguration.size();
            m_recordConfiguration.push_back(configurations(
                m_state.groups[g].records, same ? &previous->m_state.groups[g].records : nullptr,
                same ? &previous->m_recordConfiguration[g] : nullptr));
        }
    } else {
        // An ungrouped listing has exactly one section, so section 0 must exist even without
        // records. The previous list only fits if it too was made from ungrouped records.
        const bool same = reuse && !previous->isGrouped() && !previous->m_recordConfiguration.empty();
        m_recordConfiguration.push_back(
            configurations(m_state.records, same ? &previous->m_state.records : nullptr,
                           same ? &previous->m_recordConfiguration.front() : nullptr));
    }
}

QuickViewDataSource::~QuickViewDataSource() = default;

// Compares the permissions, cell switches, offline flag and menu actions that configuration()
// reads for a row; a difference in one could change which actions a row has. The footer and UI
// configurations are left out because rows do not depend on them. A missing data block on either
// side counts as different.
bool QuickViewDataSource::configuresLike(const QuickViewDataSource& other) const {
    if (!(m_actionPermissions == other.m_actionPermissions) ||
        !(m_cellConfiguration == other.m_cellConfiguration) || m_state.isOffline != other.m_state.isOffline)
        return false;
    const auto* mine = quickViewDatablock();
    const auto* theirs = other.quickViewDatablock();
    return mine && theirs && mine->menuActions == theirs->menuActions;
}

ChunkedList<QuickViewRecordConfiguration> QuickViewDataSource::configurations(
    const RecordList& records, const RecordList* previousRecords,
    const ChunkedList<QuickViewRecordConfiguration>* previousConfigurations) const {
    ChunkedList<QuickViewRecordConfiguration> made;
    const auto* base = baseReport();
    const auto* block = quickViewDatablock();
    // Without a base report or block no rows are configured even if records exist, and
    // recordConfiguration() then answers null for them.
    if (!base || !block) return made;
    for (std::size_t c = 0; c < records.chunkCount(); ++c) {
        // Pages are compared by address, not content, so equal rows loaded again are configured
        // again. The previous source is still alive here, so an address cannot be that of a freed
        // page. If three pages were shared and a fourth is new, c = 0 to 2 are taken over and only
        // c = 3 runs configuration().
        const auto& chunk = records.chunkAt(c);
        // A page both data sources share keeps the configurations made for it.
        if (previousRecords && previousConfigurations && c < previousRecords->chunkCount() &&
            c < previousConfigurations->chunkCount() && &previousRecords->chunkAt(c) == &chunk &&
            previousConfigurations->chunkAt(c).size() == chunk.size()) {
            made.appendSharedChunk(*previousConfigurations, c);
            continue;
        }
        std::vector<QuickViewRecordConfiguration> page;
        page.reserve(chunk.size());
        // Owner of the whole page. The row's pointer below is built from it to point at one record
        // while counting as an owner of the page, so nothing is copied, but a single row kept
        // elsewhere also keeps its entire page in memory.
        const auto shared = records.sharedChunkAt(c);
        for (const auto& record : chunk) {
            page.push_back(configuration(record, *base, *block));
            // Holds the page, so the row's record lives as long as the row.
            page.back().record = QuickViewRecord(std::shared_ptr<const RR::Reports::Record>(shared, &record));
        }
        made.appendChunk(std::move(page));
    }
    return made;
}

// Makes the actions of one row and leaves its record member empty; configurations() fills that in
// afterwards.
QuickViewRecordConfiguration QuickViewDataSource::configuration(const RR::Reports::Record& record,
                                                                const RR::Reports::BaseReport& base,
                                                                const RR::Reports::DataBlock& block) const {
    const bool offline = m_state.isOffline;
    // A position's items pass two filters: the base report drops those not allowed for this record
    // and offline state, then the permissions drop the rest. A position with no menu gives the
    // same empty list as one whose items were filtered out.
    auto allowed = [&](MenuPosition position) {
        auto found = block.menuActions.find(position);
        if (found == block.menuActions.end()) return std::vector<MenuItem>{};
        return ReportActionUtility::filterMenuItems(base.filterAllowedAction(found->second, record, offline),
                                                    m_actionPermissions);
    };
    QuickViewRecordConfiguration made;
    const auto tap =
        m_cellConfiguration.allowTapActions ? allowed(MenuPosition::rowTap) : std::vector<MenuItem>{};
    made.hasTapAction = !tap.empty();
    // True only if viewRecord is the sole item left. With viewRecord and one other item the size
    // is 2, so hasTapAction is true and this stays false.
    made.viewRecordOnTap = tap.size() == 1 && tap.front().kind == MenuItem::Kind::viewRecord;
    made.hasLongPressAction =
        !allowed(MenuPosition::longPress).empty() && m_cellConfiguration.allowLongPressActions;
    made.hasOverFlowAction =
        !allowed(MenuPosition::overflowMenu).empty() && m_cellConfiguration.allowOverflowActions;
    if (m_cellConfiguration.allowLeftSwipeActions) made.leftSwipeActions = allowed(MenuPosition::leftSwipe);
    if (m_cellConfiguration.allowRightSwipeActions)
        made.rightSwipeActions = allowed(MenuPosition::rightSwipe);
    return made;
}

// The arguments are signed so that -1 is caught here; cast to size_t first, it would become a huge
// index. The pointer leads into this data source and is valid only while it lives.
const QuickViewRecordConfiguration* QuickViewDataSource::recordConfiguration(long section, long row) const {
    if (section < 0 || section >= long(m_recordConfiguration.size())) return nullptr;
    const auto& rows = m_recordConfiguration[std::size_t(section)];
    if (row < 0 || row >= long(rows.size())) return nullptr;
    return &rows[std::size_t(row)];
}

// --- Derived values --------------------------------------------------------------------

const RR::Reports::DataBlock* QuickViewDataSource::quickViewDatablock() const {
    const auto* base = baseReport();
    return base ? base->firstDataBlock() : nullptr;
}

std::string QuickViewDataSource::title() const {
    const auto& loaded = m_state.report;
    if (!loaded) return m_state.component ? m_state.component->displayName() : std::string();
    // Only the last link of the hierarchy can name the listing. If its column's kind is not 1,
    // earlier links are not tried, and the title comes from the selected custom filter or else
    // from the report itself.
    if (loaded->hierarchy && !loaded->hierarchy->links.empty() &&
        loaded->hierarchy->links.back().column.kind == 1) {
        return loaded->hierarchy->links.back().column.displayName;
    }
    if (loaded->queryItems && loaded->queryItems->selectedCustomFilter)
        return loaded->queryItems->selectedCustomFilter->name;
    return loaded->meta.displayName;
}

std::optional<std::string> QuickViewDataSource::subtitle() const {
    if (m_state.isReport() && m_state.isOffline) return KQLocalizedString("offline.showingofflinerecords");
    return std::nullopt;
}

std::optional<std::vector<RR::Reports::CustomFilter>> QuickViewDataSource::customFilters() const {
    // No value means there is nothing to offer: the screen hides the filter, no report is loaded,
    // or the offline copy is shown. selectedCustomFilter() has no such limits and still answers
    // offline.
    if (!m_uiConfiguration.showCustomFilter || !m_state.report || m_state.isOffline) return std::nullopt;
    return m_state.report->meta.customFilters;
}

std::optional<RR::Reports::CustomFilter> QuickViewDataSource::selectedCustomFilter() const {
    const auto& loaded = m_state.report;
    if (!loaded || !loaded->queryItems) return std::nullopt;
    return loaded->queryItems->selectedCustomFilter;
}

bool QuickViewDataSource::showFooter() const {
    // An empty listing keeps its footer if a query is set: with 0 records and one selected filter
    // it shows, but while refreshing it is hidden. Once a record is in, neither the refreshing
    // flag nor the query matters.
    return m_uiConfiguration.showFooter && m_state.report &&
           !(m_uiConfiguration.showRefreshing && m_state.records.empty()) &&
           (!m_state.records.empty() || querySummaryAvailable());
}

bool QuickViewDataSource::isSearchable() const {
    const auto* base = baseReport();
    return base && !base->columns.empty();
}

bool QuickViewDataSource::isFilterable() const {
    const auto* base = baseReport();
    return base && !base->filters.empty();
}

bool QuickViewDataSource::isGroupSortable() const {
    const auto* base = baseReport();
    if (!base) return false;
    return std::any_of(base->columns.begin(), base->columns.end(), isGroupSortableColumn);
}

bool QuickViewDataSource::canShowHideColumns() const {
    return layoutProperties().layout == ReportLayout::grid && isSearchable();
}

bool QuickViewDataSource::querySummaryAvailable() const {
    const auto& loaded = m_state.report;
    if (!loaded || !baseReport() || !loaded->queryItems) return false;
    const auto& items = *loaded->queryItems;
    // An absent list and an empty one count alike, since removing the last entry leaves an empty
    // list behind. Items generated by a URL count here, although badgeItems() leaves them out, so
    // a summary can be available with badges at 0.
    auto some = [](const auto& list) { return list && !list->empty(); };
    return some(items.searchedColumns) || some(items.selectedFilters) || some(items.groupedColumns) ||
           some(items.sortedColumns);
}

bool QuickViewDataSource::aggregateSummaryAvailable() const {
    const auto* base = baseReport();
    return base && !m_state.records.empty() && base->hasAggregateSummary;
}

namespace {

// Null makes the badge counts 0. Items marked as generated by a URL are not counted until
// QuickViewInteractor::rewrittenQueryItems() clears that mark on the first edit. The pointer leads
// into the report's own items.
const RR::Reports::ReportQueryItems* badgeItems(const std::optional<RR::ListReport>& report, bool hasBase) {
    if (!report || !hasBase || !report->queryItems || report->queryItems->generatedByUrl) return nullptr;
    return &*report->queryItems;
}

}  // namespace

// Counts top-level columns: one parent column searched by two of its sub-columns adds 1, not 2.
int QuickViewDataSource::searchBadgeCount() const {
    const auto* items = badgeItems(m_state.report, baseReport());
    return items && items->searchedColumns ? int(items->searchedColumns->size()) : 0;
}

int QuickViewDataSource::filterBadgeCount() const {
    const auto* items = badgeItems(m_state.report, baseReport());
    if (!items || !items->selectedFilters) return 0;
    // Counts the chosen values, not the filters: two filters with 3 and 1 values give 4, and a
    // filter without values adds nothing.
    int count = 0;
    for (const auto& filter : *items->selectedFilters) count += int(filter.values.size());
    return count;
}

int QuickViewDataSource::groupBadgeCount() const {
    const auto* items = badgeItems(m_state.report, baseReport());
    return items && items->groupedColumns ? int(items->groupedColumns->size()) : 0;
}

int QuickViewDataSource::sortBadgeCount() const {
    const auto* items = badgeItems(m_state.report, baseReport());
    return items && items->sortedColumns ? int(items->sortedColumns->size()) : 0;
}

QuickViewDataSource::NormalFooterViewModel QuickViewDataSource::normalFooterViewModel() const {
    NormalFooterViewModel model;
    model.isSearchable = isSearchable() && m_footerConfiguration.allowSearch;
    model.isFilterable = isFilterable() && m_footerConfiguration.allowAutoFilter;
    // Grouping and sorting rest on the same column test and differ only in the footer switch. The
    // badge counts below are passed on whatever the switches say.
    model.isGroupable = isGroupSortable() && m_footerConfiguration.allowGroup;
    model.isSortable = isGroupSortable() && m_footerConfiguration.allowSort;
    model.canShowHideColumns = canShowHideColumns() && m_footerConfiguration.allowShowHideColumns;
    model.querySummaryAvailable = querySummaryAvailable();
    model.searchBadgeCount = searchBadgeCount();
    model.filterBadgeCount = filterBadgeCount();
    model.groupBadgeCount = groupBadgeCount();
    model.sortBadgeCount = sortBadgeCount();
    model.totalRecordsCount = m_state.totalRecordsCount;
    model.showTotalRecords = m_footerConfiguration.showTotalRecords;
    model.isAggregateSummaryAvailable = aggregateSummaryAvailable();
    return model;
}

const std::optional<QuickViewBaseCellModel>& QuickViewDataSource::quickViewBaseCellModel() const {
    // The outer optional says whether the model was worked out, the inner one whether there is a
    // model.
    if (!m_baseCellModel) {
        const auto* block = quickViewDatablock();
        if (!block) {
            // Stores "worked out, no model". Assigning nullopt to the member would clear the outer
            // optional instead, and the dereference at the end would have nothing to read.
            m_baseCellModel.emplace(std::nullopt);
        } else {
            QuickViewBaseCellModel model;
            model.uniqueID = newCellModelID();
            model.displayStyle = layoutProperties().cellStyle;
            model.panel = block->panel;
            const auto& items = m_state.report->queryItems;
            if (items && items->groupedColumns) model.groupedColumn = *items->groupedColumns;
            m_baseCellModel.emplace(std::move(model));
        }
    }
    return *m_baseCellModel;
}

bool QuickViewDataSource::hasViewRecordAction() const {
    const auto* block = quickViewDatablock();
    if (!block) return false;
    // Looks at the menus as the block lists them, before permissions and record are considered, so
    // true does not mean that a given row offers the action.
    for (const auto& [position, items] : block->menuActions) {
        for (const auto& item : items) {
            if (item.kind == MenuItem::Kind::viewRecord) return true;
        }
    }
    return false;
}

// --- Grid columns ------------------------------------------------------------------------

const RR::Reports::DataBlock* GridReportDataSource::gridDatablock() const {
    const auto* base = baseReport();
    return base ? base->firstDataBlock() : nullptr;
}

const std::vector<RR::Reports::LayoutFieldType>& GridReportDataSource::layoutColumns() const {
    if (m_layoutColumns) return *m_layoutColumns;
    // The empty list is stored before the checks, so an early return is remembered too and not
    // tried again.
    auto& kept = m_layoutColumns.emplace();
    const auto* base = baseReport();
    const auto* block = gridDatablock();
    if (!report() || !base || !block || !block->layoutFields) return kept;
    // Custom actions are kept as they are; a column needs an entry in the base report and must not
    // be hidden. Positions in the result are the indexes the methods below take: of A, an action,
    // hidden B and C, three remain and C has index 2.
    for (const auto& field : *block->layoutFields) {
        if (field.asCustomAction()) {
            kept.push_back(field);
        } else if (const auto* column = base->column(field.asColumn()->linkName);
                   column && !column->isHidden) {
            kept.push_back(field);
        }
    }
    return kept;
}

std::optional<RR::Column> GridReportDataSource::column(long index) const {
    const auto* found = columnAt(index);
    return found ? std::optional<RR::Column>(*found) : std::nullopt;
}

const RR::Column* GridReportDataSource::columnAt(long index) const {
    const auto& columns = layoutColumns();
    if (index < 0 || index >= long(columns.size())) return nullptr;
    const auto* field = columns[std::size_t(index)].asColumn();
    // The base report needs no check: a layout column exists only if layoutColumns() found one. A
    // custom action at this index answers null.
    return field ? baseReport()->column(field->linkName) : nullptr;
}

std::optional<RR::Reports::CustomAction> GridReportDataSource::customAction(long index) const {
    const auto& columns = layoutColumns();
    if (index < 0 || index >= long(columns.size())) return std::nullopt;
    const auto* field = columns[std::size_t(index)].asCustomAction();
    if (!field) return std::nullopt;
    // The layout field carries just the link name, and the action itself is looked up in the
    // report's meta. If it is not listed there the answer is empty, though columnTitle() still
    // gives the field's own title.
    const auto* found = report()->meta.customAction(field->linkName);
    return found ? std::optional<RR::Reports::CustomAction>(*found) : std::nullopt;
}

std::optional<std::string> GridReportDataSource::columnTitle(long index) const {
    const auto& columns = layoutColumns();
    if (index < 0 || index >= long(columns.size())) return std::nullopt;
    if (const auto* field = columns[std::size_t(index)].asCustomAction()) return field->title;
    auto found = column(index);
    return found ? std::optional<std::string>(found->displayName) : std::nullopt;
}

bool GridReportDataSource::isColumnRightAligned(long index) const {
    // A custom action has no column behind it, so it is not right-aligned, and
    // columnSupportsActions() answers false for it likewise.
    auto found = column(index);
    return found && RR::isNumberField(found->type);
}

bool GridReportDataSource::columnSupportsActions(long index) const {
    auto found = column(index);
    return found && !filteredActions(*found, gridFooterConfiguration()).empty();
}

}  // namespace plexora
