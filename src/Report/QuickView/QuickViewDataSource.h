#pragma once
// The read-only state of one report listing as its screens show it: the
// component (before the report loads) or the loaded report with its records,
// groups and total, what the screen may show and do, and what follows from
// them: title, subtitle, custom filters, layout and cell style, the footer's
// flags and badges, every record's tap, long-press, overflow and swipe
// actions, and the grid's columns. A new one is made for every change.
//
// A data source made with the previous one reuses the record configurations
// of the pages both share (the record pages are shared, not copied), so a
// further page costs its own records, not all of them again.

#include "Report/GroupTitle.h"
#include "Report/ReportAction.h"
#include "Report/ReportLoading/ReportLoadPresenter.h"
#include "Report/SwipeCell/SwipeActionModel.h"

#include "RIRavaRodidirov/Report/ChildReport.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

enum class ReportLayout : std::uint8_t { list = 0, grid = 1, none = 2 };

// What all rows of one report state share: their identity (a fresh one per
// data source), style, record layout and the grouped columns.
struct QuickViewBaseCellModel {
    std::string uniqueID;
    CellDisplayStyle displayStyle = CellDisplayStyle::plain;
    std::optional<OMLKit::PagePanel> panel;
    std::vector<RIRavaRodidirov::Reports::SortableColumn> groupedColumn;

    bool operator==(const QuickViewBaseCellModel& other) const { return uniqueID == other.uniqueID; }
};

// The record a row shows: one of a data source's record pages, shared with
// the page rather than copied per row, or a record of its own.
class QuickViewRecord {
public:
    QuickViewRecord() = default;
    // Implicit, so that a row of its own record is written {record}.
    QuickViewRecord(RIRavaRodidirov::Reports::Record record);
    explicit QuickViewRecord(std::shared_ptr<const RIRavaRodidirov::Reports::Record> shared)
        : m_record(std::move(shared)) {}

    explicit operator bool() const { return m_record != nullptr; }
    const RIRavaRodidirov::Reports::Record& operator*() const { return *m_record; }
    const RIRavaRodidirov::Reports::Record* operator->() const { return m_record.get(); }

private:
    std::shared_ptr<const RIRavaRodidirov::Reports::Record> m_record;
};

// One row: its record and what touching it does.
struct QuickViewRecordConfiguration {
    QuickViewRecord record;
    bool hasTapAction = false;
    bool hasLongPressAction = false;
    bool hasOverFlowAction = false;
    std::vector<RIRavaRodidirov::Reports::MenuItem> leftSwipeActions;
    std::vector<RIRavaRodidirov::Reports::MenuItem> rightSwipeActions;
    bool viewRecordOnTap = false;
};

// The grid layout's view of a report data source: its columns, left to right.
class GridReportDataSource : public virtual ReportDataSource {
public:
    virtual const FooterConfiguration& gridFooterConfiguration() const = 0;
    const RIRavaRodidirov::Reports::DataBlock* gridDatablock() const;

    // Worked out on first use: a data source never changes its report.
    const std::vector<RIRavaRodidirov::Reports::LayoutFieldType>& layoutColumns() const;
    std::optional<RIRavaRodidirov::Column> column(long index) const;
    // The same column without a copy; null where column() answers none.
    const RIRavaRodidirov::Column* columnAt(long index) const;
    std::optional<RIRavaRodidirov::Reports::CustomAction> customAction(long index) const;
    std::optional<std::string> columnTitle(long index) const;
    bool isColumnRightAligned(long index) const;
    bool columnSupportsActions(long index) const;

private:
    mutable std::optional<std::vector<RIRavaRodidirov::Reports::LayoutFieldType>> m_layoutColumns;
};

class QuickViewDataSource final : public GridReportDataSource {
public:
    struct CellConfiguration {
        bool allowTapActions = true;
        bool allowLongPressActions = true;
        bool allowLeftSwipeActions = true;
        bool allowRightSwipeActions = true;
        bool allowOverflowActions = true;
        bool operator==(const CellConfiguration&) const = default;
    };
    struct UIConfiguration {
        bool showTitle = true;
        bool showCustomFilter = true;
        bool showHeader = true;
        bool showFooter = true;
        // The footer says the listing is refreshing (and stays hidden while no record is in).
        bool showRefreshing = false;

        // Everything, less what an embedding page's parameters hide (the
        // title, the custom filter, the header and footer menus).
        static UIConfiguration narrowedBy(const OMLKit::EmbedProperties* embed);
    };
    using FooterConfiguration = plexora::FooterConfiguration;

    // What the listing shows: only the component, or a loaded report.
    struct State {
        std::shared_ptr<const RIRavaRodidirov::Component> component;
        std::optional<RIRavaRodidirov::ListReport> report;
        RIRavaRodidirov::Reports::RecordList records;
        std::vector<RIRavaRodidirov::Reports::Group> groups;
        std::optional<int> totalRecordsCount;
        bool isOffline = false;
        // Shown again after a record's delete, duplicate or failed action, or
        // with a page more: the rows in view stay where they were instead of
        // the list going back to its top or moving under the finger.
        bool keepsPlace = false;

        static State componentState(RIRavaRodidirov::Component component);
        // A report from the server; the offline copy's state says so in isOffline.
        static State reportState(RIRavaRodidirov::ListReport report,
                                 RIRavaRodidirov::Reports::RecordList records,
                                 std::vector<RIRavaRodidirov::Reports::Group> groups,
                                 std::optional<int> totalRecordsCount);
        bool isReport() const { return report.has_value(); }
    };

    struct LayoutProperties {
        ReportLayout layout = ReportLayout::none;
        CellDisplayStyle cellStyle = CellDisplayStyle::plain;
        static LayoutProperties of(const std::optional<RIRavaRodidirov::ListReport>& report);
        bool operator==(const LayoutProperties&) const = default;
    };

    // The footer bar's normal look.
    struct NormalFooterViewModel {
        bool isSearchable = false, isFilterable = false, isGroupable = false, isSortable = false,
             canShowHideColumns = false, querySummaryAvailable = false;
        int searchBadgeCount = 0, filterBadgeCount = 0, groupBadgeCount = 0, sortBadgeCount = 0;
        std::optional<int> totalRecordsCount;
        bool showTotalRecords = false;
        bool isAggregateSummaryAvailable = false;
        bool operator==(const NormalFooterViewModel&) const = default;
    };

    QuickViewDataSource(State dataState, CellConfiguration cellConfiguration,
                        FooterConfiguration footerConfiguration, UIConfiguration uiConfiguration,
                        ReportAction::Permissions actionPermissions,
                        const QuickViewDataSource* previous = nullptr);
    ~QuickViewDataSource() override;

    const State& dataState() const { return m_state; }
    const std::optional<RIRavaRodidirov::Reports::ChildReport>& report() const override {
        return m_state.report;
    }
    const std::vector<RIRavaRodidirov::Reports::Group>& groups() const override { return m_state.groups; }
    const RIRavaRodidirov::Reports::RecordList& records() const override { return m_state.records; }
    std::optional<int> totalRecordsCount() const override { return m_state.totalRecordsCount; }
    void setTotalRecordsCount(std::optional<int> count) { m_state.totalRecordsCount = count; }
    const RIRavaRodidirov::Component* component() const { return m_state.component.get(); }

    const ReportAction::Permissions& actionPermissions() const { return m_actionPermissions; }
    const CellConfiguration& cellConfiguration() const { return m_cellConfiguration; }
    const FooterConfiguration& footerConfiguration() const { return m_footerConfiguration; }
    const FooterConfiguration& gridFooterConfiguration() const override { return m_footerConfiguration; }
    const UIConfiguration& uiConfiguration() const { return m_uiConfiguration; }
    bool showRefreshing() const { return m_uiConfiguration.showRefreshing; }

    // Per section, per row.
    const std::vector<RIRavaRodidirov::Reports::ChunkedList<QuickViewRecordConfiguration>>&
    recordConfiguration() const {
        return m_recordConfiguration;
    }
    const QuickViewRecordConfiguration* recordConfiguration(long section, long row) const;

    std::string title() const;
    std::optional<std::string> subtitle() const;
    std::optional<std::vector<RIRavaRodidirov::Reports::CustomFilter>> customFilters() const;
    std::optional<RIRavaRodidirov::Reports::CustomFilter> selectedCustomFilter() const;
    bool showFooter() const;
    NormalFooterViewModel normalFooterViewModel() const;
    const RIRavaRodidirov::Reports::DataBlock* quickViewDatablock() const;
    LayoutProperties layoutProperties() const { return LayoutProperties::of(m_state.report); }
    // Made on first read and kept, none included.
    const std::optional<QuickViewBaseCellModel>& quickViewBaseCellModel() const;

    // The footer's questions.
    bool isSearchable() const;
    bool isFilterable() const;
    bool isGroupSortable() const;
    bool canShowHideColumns() const;
    bool querySummaryAvailable() const;
    bool aggregateSummaryAvailable() const;
    int searchBadgeCount() const;
    int filterBadgeCount() const;
    int groupBadgeCount() const;
    int sortBadgeCount() const;

    // Whether the report's data block offers the view-record action anywhere.
    bool hasViewRecordAction() const;

private:
    QuickViewRecordConfiguration configuration(const RIRavaRodidirov::Reports::Record& record,
                                               const RIRavaRodidirov::Reports::BaseReport& base,
                                               const RIRavaRodidirov::Reports::DataBlock& block) const;
    RIRavaRodidirov::Reports::ChunkedList<QuickViewRecordConfiguration> configurations(
        const RIRavaRodidirov::Reports::RecordList& records,
        const RIRavaRodidirov::Reports::RecordList* previousRecords,
        const RIRavaRodidirov::Reports::ChunkedList<QuickViewRecordConfiguration>* previousConfigurations)
        const;
    bool configuresLike(const QuickViewDataSource& other) const;

    State m_state;
    CellConfiguration m_cellConfiguration;
    FooterConfiguration m_footerConfiguration;
    UIConfiguration m_uiConfiguration;
    ReportAction::Permissions m_actionPermissions;
    std::vector<RIRavaRodidirov::Reports::ChunkedList<QuickViewRecordConfiguration>> m_recordConfiguration;
    mutable std::optional<std::optional<QuickViewBaseCellModel>> m_baseCellModel;
};

// Whether a column can be grouped and sorted: shown, of a sortable type and
// without the core's query flag.
bool isGroupSortableColumn(const RIRavaRodidirov::Column& column);

}  // namespace plexora
