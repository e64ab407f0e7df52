/*
 * Fetches the report's column summaries, turns them into table sections and shows them in a
 * grouped table. Data runs one way: fetchSummary asks the server, summaryLoaded builds a fresh
 * AggregateDataSource, and the table methods read only that. The first load and a retry after a
 * network failure share the same fetch, with the loader put up before it and taken down when the
 * result comes. The Done button follows the presentation: a popover has none, a full screen gets
 * one.
 */
#include "Report/ReportFooter/AggregateViewController.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Report/ReportLoading/ReportServicePromises.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Promise/Promise.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

namespace {

// The figures of a summary in their order, with their names' keys.
std::vector<std::pair<const char*, const std::optional<std::string>*>> aggregateFigures(
    const RR::Reports::AggregateSummaryInfo& info) {
    // The entries point into info rather than copying it, so the list must not outlive the
    // summary. Both callers below walk this one list, which keeps the table and the text in the
    // same order.
    return {{"report.aggregate.summary.min", &info.minimum},
            {"report.aggregate.summary.max", &info.maximum},
            {"report.aggregate.summary.avg", &info.average},
            {"report.label.total", &info.total}};
}

}  // namespace

std::vector<AggregateDataSource::Row> AggregateDataSource::generateCellModels(
    const RR::Reports::AggregateSummaryInfo& info) {
    std::vector<Row> rows;
    for (const auto& [key, figure] : aggregateFigures(info)) {
        // The test is for presence, not for content: a figure given as an empty string still makes
        // a row. A summary with minimum 1, maximum 9 and total 10 but no average gives three rows.
        if (*figure) rows.emplace_back(KQLocalizedString(key), **figure);
    }
    return rows;
}

NSAttributedString attributedString(const RR::Reports::AggregateSummaryInfo& info, const UIColor& color) {
    const auto font = FontManager::shared().customFont(14, UIFontWeight::regular, std::nullopt);
    NSParagraphStyle paragraph;
    paragraph.lineSpacing = 2;
    namespace Key = NSAttributedStringKey;
    const Attributes name{
        {std::string(Key::foregroundColor), ColorConstants::label().value_or(UIColor::black())},
        {std::string(Key::font), font},
        {std::string(Key::paragraphStyle), paragraph}};
    const Attributes value{{std::string(Key::foregroundColor), color},
                           {std::string(Key::font), font},
                           {std::string(Key::paragraphStyle), paragraph}};
    NSMutableAttributedString text;
    for (const auto& [key, figure] : aggregateFigures(info)) {
        if (!*figure) continue;
        // The break depends on what has been written, not on the loop position, so skipped figures
        // leave no blank line: with only maximum and total given, the text starts with the maximum
        // and holds one break.
        if (text.length() > 0) text.append(NSAttributedString("\n"));
        text.append(NSAttributedString(KQLocalizedString(key) + " : ", name));
        text.append(NSAttributedString(**figure, value));
    }
    return text;
}

AggregateViewController::AggregateViewController(std::shared_ptr<const RR::ListReport> report)
    : ParentTableViewController(UITableViewStyle::grouped), m_report(std::move(report)) {}

AggregateViewController::~AggregateViewController() = default;

void AggregateViewController::addDoneButton() {
    // The screen holds the button through its navigation item, so a strong reference in the
    // callback would keep the screen alive for good.
    std::weak_ptr<AggregateViewController> weak =
        std::static_pointer_cast<AggregateViewController>(sharedController());
    navigationItem().setRightBarButtonItem(UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.done"), UIBarButtonItemStyle::done,
        Base::weakCallback(
            weak, [](AggregateViewController& screen, UIBarButtonItem&) { screen.dismiss(true, nullptr); })));
}

void AggregateViewController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    auto self = std::static_pointer_cast<AggregateViewController>(sharedController());
    const auto& table = tableView();
    table->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    table->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    table->registerCell<AggregateTableViewCell>("AggregateTableViewCell");
    table->setEstimatedRowHeight(50);
    navigationItem().setTitle(KQLocalizedString("ui.label.summary"));
    // On a pad the button is left to adaptivePresentationStyle, which adds it when the popover
    // turns into a full screen.
    if (!isPadIdiom()) addDoneButton();
    showContentLoader(std::nullopt, UIColor::clear());
    fetchSummary();
}

void AggregateViewController::fetchSummary() {
    if (!m_report || !m_report->component) return;
    RR::ReportAPIConfiguration configuration;
    configuration.queryItems = m_report->queryItems;
    if (m_report->baseReport) configuration.columns = m_report->baseReport->columns;
    std::weak_ptr<AggregateViewController> weak =
        std::static_pointer_cast<AggregateViewController>(sharedController());
    // The handler gets success and failure alike, so the loader comes down in both cases; it runs
    // on the main queue because it touches views.
    ReportServicePromises::fetchAggregateSummary(*m_report->component, configuration)
        .tap(Dispatch::DispatchQueue::main(),
             Base::weakCallback(
                 weak,
                 [](AggregateViewController& self,
                    const Promises::Promise<std::vector<RR::Reports::AggregateSummaryInfo>>::Result& result) {
                     self.hideContentLoader();
                     self.hideErrorMessage();
                     if (result) return self.summaryLoaded(*result);
                     self.handle(result.error());
                 }));
}

void AggregateViewController::summaryLoaded(const std::vector<RR::Reports::AggregateSummaryInfo>& infos) {
    hideContentLoader();
    hideContentMessage();
    AggregateDataSource next;
    for (const auto& info : infos) {
        auto rows = AggregateDataSource::generateCellModels(info);
        // A column whose figures are all absent is dropped, or the table would show a header with
        // no rows under it.
        if (!rows.empty()) next.sectionModels.push_back({info.columnName, std::move(rows)});
    }
    if (next.sectionModels.empty()) showContentMessage(KQLocalizedString("recordlisting.nodataavailable"));
    // The table takes its counts and rows from m_dataSource, so the new data has to be in place
    // before the reload.
    m_dataSource = std::move(next);
    tableView()->reloadData();
}

void AggregateViewController::networkFailureReloadData() {
    showContentLoader(std::nullopt, UIColor::clear());
    fetchSummary();
}

long AggregateViewController::numberOfSections(UITableView&) {
    return long(m_dataSource.sectionModels.size());
}

long AggregateViewController::numberOfRows(UITableView&, long section) {
    // The signed section is checked for below zero first, since the cast would turn -1 into a huge
    // index.
    if (section < 0 || std::size_t(section) >= m_dataSource.sectionModels.size()) return 0;
    return long(m_dataSource.sectionModels[std::size_t(section)].cellModels.size());
}

std::shared_ptr<UITableViewCell> AggregateViewController::cellForRow(UITableView& tableView,
                                                                     const Foundation::IndexPath& indexPath) {
    const auto& row = m_dataSource.sectionModels.at(std::size_t(indexPath.section))
                          .cellModels.at(std::size_t(indexPath.row));
    // The row's identifier must equal the name registered in viewDidLoad, or the table has no cell
    // class to build from.
    auto cell = tableView.dequeueReusableCell(row.identifier, indexPath);
    if (auto* figure = dynamic_cast<AggregateTableViewCell*>(cell.get())) figure->configure(row);
    return cell;
}

std::optional<std::string> AggregateViewController::titleForHeader(UITableView&, long section) {
    if (section < 0 || std::size_t(section) >= m_dataSource.sectionModels.size()) return std::nullopt;
    return m_dataSource.sectionModels[std::size_t(section)].title;
}

void AggregateViewController::prepareForPopoverPresentation(UIPopoverPresentationController&) {
    // A popover closes with a tap outside it, so the button is taken away.
    navigationItem().setRightBarButtonItem(nullptr);
}

UIModalPresentationStyle AggregateViewController::adaptivePresentationStyle(UIPresentationController&,
                                                                            const UITraitCollection&) {
    // A full screen leaves no outside to tap, so the button goes back on.
    addDoneButton();
    return UIModalPresentationStyle::fullScreen;
}

}  // namespace plexora
