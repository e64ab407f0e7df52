/*
 * Lists one data block of a record as name and value rows in a table that does not scroll. The
 * constructor resolves each row to a pair of strings, so the report is not needed afterwards.
 * loadView makes the table bare; executeUpdates later connects it, reloads it and tells the
 * delegate the height of all rows together, which lets the owner give the table its full size.
 */
#include "Report/DetailView/DatablockSummaryViewController.h"

#include "UIKit/UILabel.h"
#include "UIKit/UITableViewCell.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;

DatablockSummaryViewController::DatablockSummaryViewController(RR::Reports::Record record,
                                                               const RR::ListReport& report,
                                                               std::size_t dataBlockIndex)
    : m_record(std::move(record)) {
    if (!report.baseReport) return;
    const auto& base = *report.baseReport;
    std::vector<const RR::Column*> columns;
    // An index past the last block gives null, which leads to the fallback of all the report's
    // columns, as does a block with no layout fields.
    const auto* block = dataBlockIndex < base.dataBlocks.size() ? &base.dataBlocks[dataBlockIndex] : nullptr;
    if (block && block->layoutFields) {
        // The layout sets the order, the base report supplies the column. For a layout of A, a
        // non-column, an unknown X and B, the rows are A and B.
        for (const auto& field : *block->layoutFields)
            if (const auto* column = field.asColumn())
                if (const auto* known = base.column(column->linkName)) columns.push_back(known);
    } else {
        for (const auto& column : base.columns) columns.push_back(&column);
    }
    for (const auto* column : columns) {
        // A column without a value keeps its row, with an empty text.
        const auto* value = m_record.recordValue(column->linkName);
        m_rows.emplace_back(
            column->displayName,
            value ? value->value.string(value->column, RR::ReportViewType::detail, m_record.recordID)
                  : std::string());
    }
}

DatablockSummaryViewController::~DatablockSummaryViewController() = default;

std::string DatablockSummaryViewController::className() const {
    return "DatablockSummaryViewController";
}

void DatablockSummaryViewController::loadView() {
    m_tableView = UIView::make<UITableView>(CGRect{}, UITableViewStyle::plain);
    m_tableView->setScrollEnabled(false);
    m_tableView->registerCell(
        [](const std::string& id) {
            // value1 puts the detail at the right; a cell of the default style would have no
            // detail label.
            return std::make_shared<UITableViewCell>(UITableViewCellStyle::value1, id);
        },
        "ValueCell");
    setView(m_tableView);
}

void DatablockSummaryViewController::executeUpdates() {
    // Clearing the flag makes further calls do nothing until it is set again.
    if (!canExecuteUpdates || !hasPendingUpdates) return;
    hasPendingUpdates = false;
    auto& table = dynamic_cast<UITableView&>(*view());
    auto me = std::dynamic_pointer_cast<DatablockSummaryViewController>(weakController().lock());
    table.setDataSource(std::static_pointer_cast<UITableViewDataSource>(me));
    table.setDelegate(std::static_pointer_cast<UITableViewDelegate>(me));
    table.reloadData();
    // Has to agree with heightForRow: five rows need five times rowHeight.
    if (auto delegate = m_delegate.lock())
        delegate->didUpdateHeight(*this, rowHeight * CGFloat(m_rows.size()));
}

long DatablockSummaryViewController::numberOfRows(UITableView&, long) {
    return long(m_rows.size());
}

CGFloat DatablockSummaryViewController::heightForRow(UITableView&, const Foundation::IndexPath&) {
    return rowHeight;
}

std::shared_ptr<UITableViewCell> DatablockSummaryViewController::cellForRow(
    UITableView& table, const Foundation::IndexPath& indexPath) {
    auto cell = table.dequeueReusableCell("ValueCell", indexPath);
    const auto row = std::size_t(indexPath.row);
    if (row < m_rows.size()) {
        cell->textLabel()->setText(m_rows[row].first);
        if (auto* detail = cell->detailTextLabel()) detail->setText(m_rows[row].second);
    }
    return cell;
}

}  // namespace plexora
