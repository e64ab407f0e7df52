/*
 * Pages through a report's stored records, one page controller per record, and handles each page's
 * Edit and Delete. Pages are created on demand and hold copies of record and report, so a position
 * is found by looking the page's record up in m_report. m_currentRecordIndex follows the page on
 * screen through didFinishAnimating() and tells formSubmissionCompleted() which record to report.
 * setReport() takes in a changed report, clamps the index and refills the visible page, or closes
 * the screen when no record is left.
 */
#include "OfflineRecords/DetailView/OfflineSummaryViewController.h"

#include "Constants/SharedAssets.h"
#include "Extensions/UIView+Layout.h"
#include "OfflineRecords/DetailView/OfflineRecordForm.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIImage.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"

#include <algorithm>

namespace plexora {

using namespace UIKit;
using RIRavaRodidirov::OfflineRecord;
using RIRavaRodidirov::OfflineReport;

OfflineSummaryViewControllerDelegate::~OfflineSummaryViewControllerDelegate() = default;

OfflineSummaryViewController::OfflineSummaryViewController(const OfflineRecord& currentRecord,
                                                           OfflineReport report,
                                                           RIRavaRodidirov::FormInfo formInfo, bool showTitle,
                                                           bool allowPaging)
    : m_formInfo(std::move(formInfo)),
      m_report(std::move(report)),
      m_pageViewController(UIViewController::make<UIPageViewController>(
          UIPageViewControllerTransitionStyle::scroll, UIPageViewControllerNavigationOrientation::horizontal,
          10)),
      m_showTitle(showTitle),
      m_allowPaging(allowPaging) {
    // Runs after the initializers because indexOf() searches m_report. A record that is not in the
    // report falls back to the first one; in an empty report 0 is no valid index either, which
    // viewDidLoad() checks.
    m_currentRecordIndex = indexOf(currentRecord).value_or(0);
}

OfflineSummaryViewController::~OfflineSummaryViewController() = default;

// Compares by value, as the pages hold copies; a record that has left the report gives no index.
std::optional<long> OfflineSummaryViewController::indexOf(const OfflineRecord& record) const {
    const auto& records = m_report.records;
    const auto found = std::find(records.begin(), records.end(), record);
    if (found == records.end()) return std::nullopt;
    return static_cast<long>(found - records.begin());
}

void OfflineSummaryViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    m_pageViewController->setDataSource(sharedAs<OfflineSummaryViewController>());
    m_pageViewController->setDelegate(sharedAs<OfflineSummaryViewController>());
    // The button belongs to this controller's navigation item, so its handler must not own the
    // controller in turn.
    std::weak_ptr<OfflineSummaryViewController> weak =
        std::static_pointer_cast<OfflineSummaryViewController>(sharedController());
    auto close = UIBarButtonItem::withImage(
        templateImage(SharedAssets::icClose), UIBarButtonItemStyle::plain,
        Base::weakCallback(
            weak, [](OfflineSummaryViewController& self, UIBarButtonItem&) { self.closeButtonTapped(); }));
    // An image alone names nothing: the identifier lets the button be found.
    close->setAccessibilityIdentifier(std::string(rawValue(SharedAssets::icClose)));
    close->setAccessibilityLabel(KQLocalizedString("ui.label.close"));
    navigationItem().setLeftBarButtonItem(close);
    if (m_showTitle) navigationItem().setTitle(m_report.title);
    view()->setBackgroundColor(UIColor::systemGroupedBackground());
    // UIKit's order for a child controller: add the child, add its view, then tell it that it has
    // moved.
    addChild(m_pageViewController);
    view()->addSubview(m_pageViewController->view());
    m_pageViewController->didMove(this);
    fillParent(*m_pageViewController);
    if (m_currentRecordIndex >= 0 &&
        static_cast<std::size_t>(m_currentRecordIndex) < m_report.records.size()) {
        m_pageViewController->setViewControllers(
            {datablockViewController(m_report.records[static_cast<std::size_t>(m_currentRecordIndex)],
                                     m_report)},
            UIPageViewControllerNavigationDirection::forward, true);
    }
}

std::shared_ptr<OfflineSummaryDatablockViewController> OfflineSummaryViewController::datablockViewController(
    const OfflineRecord& record, const OfflineReport& report) {
    // The page number appears from two records on.
    auto page = UIViewController::make<OfflineSummaryDatablockViewController>(
        std::make_shared<OfflineSummaryDatablockDataSource>(record, report), m_report.records.size() > 1);
    page->setDelegate(sharedAs<OfflineSummaryViewController>());
    return page;
}

// Steps from the given page's own record, not from m_currentRecordIndex, since neighbours can be
// asked for before the index has moved. With three records, index 2 and step 1 give 3, which is no
// position, so null ends the paging there. Null also comes back when paging is off or the record
// has left the report.
std::shared_ptr<UIViewController> OfflineSummaryViewController::neighbour(UIViewController& page, long step) {
    auto* datablock = dynamic_cast<OfflineSummaryDatablockViewController*>(&page);
    if (!datablock) return nullptr;
    const auto index = indexOf(datablock->dataSource()->record());
    if (!index || !m_allowPaging) return nullptr;
    const long position = *index + step;
    if (position < 0 || static_cast<std::size_t>(position) >= m_report.records.size()) return nullptr;
    return datablockViewController(m_report.records[static_cast<std::size_t>(position)], m_report);
}

std::shared_ptr<UIViewController> OfflineSummaryViewController::viewControllerBefore(UIPageViewController&,
                                                                                     UIViewController& page) {
    return neighbour(page, -1);
}

std::shared_ptr<UIViewController> OfflineSummaryViewController::viewControllerAfter(UIPageViewController&,
                                                                                    UIViewController& page) {
    return neighbour(page, 1);
}

void OfflineSummaryViewController::didFinishAnimating(UIPageViewController& pages, bool,
                                                      const std::vector<std::shared_ptr<UIViewController>>&,
                                                      bool) {
    // Whatever the flags say, the index names the page on screen.
    if (pages.viewControllers().empty()) return;
    auto* page = dynamic_cast<OfflineSummaryDatablockViewController*>(pages.viewControllers().front().get());
    if (!page) return;
    // A record no longer in the report leaves the index as it was.
    if (const auto index = indexOf(page->dataSource()->record())) m_currentRecordIndex = *index;
}

void OfflineSummaryViewController::setReport(OfflineReport report) {
    m_report = std::move(report);
    const long count = static_cast<long>(m_report.records.size());
    // The upper bound is held at 0 or more because std::clamp is undefined when it lies below the
    // lower one, as count - 1 = -1 would for an empty report. When the last of five records goes,
    // index 4 is clamped to 3.
    const long clamped = std::clamp(m_currentRecordIndex, 0L, std::max(0L, count - 1));
    if (count == 0) {
        close();
        return;
    }
    m_currentRecordIndex = clamped;
    auto dataSource = std::make_shared<OfflineSummaryDatablockDataSource>(
        m_report.records[static_cast<std::size_t>(clamped)], m_report);
    // Before the first page is set there is nothing to refresh; viewDidLoad() then starts from the
    // stored report and index.
    if (m_pageViewController->viewControllers().empty()) return;
    auto* page = dynamic_cast<OfflineSummaryDatablockViewController*>(
        m_pageViewController->viewControllers().front().get());
    if (!page) return;
    // Flag and data source go first, because the title, the footer and the table read them.
    page->setShowPageNumber(count > 1);
    page->setDataSource(dataSource);
    page->configurePageTitle();
    page->configureFooter();
    page->tableView().reloadData();
}

// Pops when another controller lies below this one in the navigation stack. As the stack's root,
// or without a stack, it has nothing to pop to and is dismissed.
void OfflineSummaryViewController::close() {
    auto navigation = navigationController();
    if (navigation && !navigation->viewControllers().empty() &&
        navigation->viewControllers().front().get() != this) {
        navigation->popViewController(true);
    } else {
        dismiss(true);
    }
}

void OfflineSummaryViewController::closeButtonTapped() {
    dismiss(true);
}

void OfflineSummaryViewController::presentFormEditViewController(const OfflineRecord& record,
                                                                 const OfflineReport&) {
    // The pager is passed as the form's delegate, so the outcome arrives in
    // formSubmissionCompleted().
    present(offlineRecordFormScreen(m_formInfo, {.record = record,
                                                 .forceDismissalOnSubmit = false,
                                                 .delegate = sharedAs<OfflineSummaryViewController>()}),
            true);
}

void OfflineSummaryViewController::datablockViewControllerDidTapEdit(
    OfflineSummaryDatablockViewController& page) {
    presentFormEditViewController(page.dataSource()->record(), m_report);
}

// Takes nothing out of m_report itself: the owner is told, and the pages change when setReport()
// is called.
void OfflineSummaryViewController::datablockViewControllerDidTapDelete(
    OfflineSummaryDatablockViewController& page) {
    if (auto owner = delegate())
        owner->summaryViewControllerDidDelete(*this, page.dataSource()->record(), m_report);
}

void OfflineSummaryViewController::formSubmissionCompleted(bool) {
    auto owner = delegate();
    // The index is out of range when the report has been emptied, and there is then no record to
    // hand over.
    if (!owner || m_currentRecordIndex < 0 ||
        static_cast<std::size_t>(m_currentRecordIndex) >= m_report.records.size())
        return;
    // The record as the pager holds it, before the edit.
    const OfflineRecord record = m_report.records[static_cast<std::size_t>(m_currentRecordIndex)];
    // Copies, because the owner may call setReport() while it handles the edit, which would
    // replace m_report under the callee.
    const OfflineReport report = m_report;
    owner->summaryViewControllerDidEdit(*this, record, report);
}

}  // namespace plexora
