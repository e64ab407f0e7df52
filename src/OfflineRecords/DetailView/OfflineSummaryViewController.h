/*
 * Declares a pager over the records of one report and the interface through which it announces
 * deletions and edits. The pager is data source and delegate of a page view controller and also
 * receives the page buttons' taps and the form's callback, so swipes, buttons and submissions meet
 * in one object. Its state is the report plus an index into it, and the two have to be kept in
 * step when either changes.
 */
#pragma once
// The stored records of a form one per page: a swipe shows the neighbour
// (when paging is allowed), Edit opens the record in the form, Delete asks
// the screen that opened the pager. The pager changes nothing itself: its
// delegate deletes or reloads and hands it the new report.

#include "Dispatcher/ModuleProtocols.h"
#include "OfflineRecords/DetailView/OfflineSummaryDatablockViewController.h"
#include "Parent/ParentViewController.h"

#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/OfflineEntries.h"

#include "UIKit/UIPageViewController.h"

#include <memory>
#include <string>

namespace plexora {

class OfflineSummaryViewController;

// Both calls pass the pager, so an implementer can answer the one that asked. The record and
// report arrive as references: copy what is needed later, because they may refer to data that
// setReport replaces.
class OfflineSummaryViewControllerDelegate {
public:
    virtual ~OfflineSummaryViewControllerDelegate();
    virtual void summaryViewControllerDidDelete(OfflineSummaryViewController& pager,
                                                const RIRavaRodidirov::OfflineRecord& record,
                                                const RIRavaRodidirov::OfflineReport& report) = 0;
    virtual void summaryViewControllerDidEdit(OfflineSummaryViewController& pager,
                                              const RIRavaRodidirov::OfflineRecord& record,
                                              const RIRavaRodidirov::OfflineReport& report) = 0;
};

class OfflineSummaryViewController final : public ParentViewController,
                                           public UIKit::UIPageViewControllerDataSource,
                                           public UIKit::UIPageViewControllerDelegate,
                                           public FormModuleDelegate,
                                           public OfflineSummaryDatablockViewControllerDelegate {
public:
    // The record must be one of the report's.
    OfflineSummaryViewController(const RIRavaRodidirov::OfflineRecord& currentRecord,
                                 RIRavaRodidirov::OfflineReport report, RIRavaRodidirov::FormInfo formInfo,
                                 bool showTitle, bool allowPaging);
    ~OfflineSummaryViewController() override;

    // Null when no delegate was set or it is already gone, so the result has to be tested before
    // use.
    std::shared_ptr<OfflineSummaryViewControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<OfflineSummaryViewControllerDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    long currentRecordIndex() const { return m_currentRecordIndex; }
    const RIRavaRodidirov::OfflineReport& report() const { return m_report; }
    UIKit::UIPageViewController& pageViewController() const { return *m_pageViewController; }
    bool showTitle() const { return m_showTitle; }
    bool allowPaging() const { return m_allowPaging; }

    void viewDidLoad() override;
    // After the delegate changed the store: the shown page follows the new
    // report, or the pager closes when no record is left.
    void setReport(RIRavaRodidirov::OfflineReport report);
    void closeButtonTapped();
    std::shared_ptr<OfflineSummaryDatablockViewController> datablockViewController(
        const RIRavaRodidirov::OfflineRecord& record, const RIRavaRodidirov::OfflineReport& report);
    void presentFormEditViewController(const RIRavaRodidirov::OfflineRecord& record,
                                       const RIRavaRodidirov::OfflineReport& report);

    // --- Pages ------------------------------------------------------------------
    std::shared_ptr<UIKit::UIViewController> viewControllerBefore(UIKit::UIPageViewController& pages,
                                                                  UIKit::UIViewController& page) override;
    // UIKit takes a null result as no page on that side, which ends the swipe there.
    std::shared_ptr<UIKit::UIViewController> viewControllerAfter(UIKit::UIPageViewController& pages,
                                                                 UIKit::UIViewController& page) override;
    // UIKit also calls this after an abandoned swipe, with transitionCompleted false. The old page
    // is then still showing, so the index has to stay with it.
    void didFinishAnimating(UIKit::UIPageViewController& pages, bool finished,
                            const std::vector<std::shared_ptr<UIKit::UIViewController>>& previous,
                            bool transitionCompleted) override;

    // --- Page buttons and the form -----------------------------------------------
    void datablockViewControllerDidTapEdit(OfflineSummaryDatablockViewController& page) override;
    void datablockViewControllerDidTapDelete(OfflineSummaryDatablockViewController& page) override;
    void formSubmissionCompleted(bool executesTasksOnDismissal) override;

    std::string className() const override { return "OfflineSummaryViewController"; }

private:
    // The optional keeps a record that has no position apart from index 0, which is a valid
    // position.
    std::optional<long> indexOf(const RIRavaRodidirov::OfflineRecord& record) const;
    std::shared_ptr<UIKit::UIViewController> neighbour(UIKit::UIViewController& page, long step);
    void close();

    RIRavaRodidirov::FormInfo m_formInfo;
    // Counts from 0. With 3 records and index 2, a deletion leaves only 0 and 1 valid, so an index
    // from before it can lie past the end. It is declared ahead of m_report and so initialised
    // first: a constructor initialiser for it cannot read m_report.
    long m_currentRecordIndex = 0;
    RIRavaRodidirov::OfflineReport m_report;
    // Weak, so a delegate that owns the pager forms no ownership cycle with it.
    std::weak_ptr<OfflineSummaryViewControllerDelegate> m_delegate;
    std::shared_ptr<UIKit::UIPageViewController> m_pageViewController;
    // Neither this flag nor the next has a default value, so the constructor has to set both.
    bool m_showTitle;
    bool m_allowPaging;
};

}  // namespace plexora
