#pragma once
// The record pager: one record preview per page, turned sideways through
// the records the picker had loaded, with a select button for the record
// on screen. A page that asks for its record's details takes the answer
// through the pager, since nothing else holds it.

#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceRecordPage/CRMChoiceRecordPagePresenter.h"
#include "Parent/ParentPageViewController.h"

#include "Base/Error.h"

#include <memory>
#include <string>
#include <vector>

namespace plexora {

class CRMChoiceRecordPageViewController final : public ParentPageViewController,
                                                public UIKit::UIPageViewControllerDataSource,
                                                public UIKit::UIPageViewControllerDelegate {
public:
    CRMChoiceRecordPageViewController();
    ~CRMChoiceRecordPageViewController() override;
    std::string className() const override { return "CRMChoiceRecordPageViewController"; }

    const std::shared_ptr<CRMChoiceRecordPagePresenter>& presenter() const { return m_presenter; }
    void setPresenter(std::shared_ptr<CRMChoiceRecordPagePresenter> presenter) {
        m_presenter = std::move(presenter);
    }
    long currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(long index) { m_currentIndex = index; }

    void didMake() override;
    void viewDidLoad() override;
    void selectRecord();
    // A fresh preview of the record at the index; none outside the records.
    std::shared_ptr<UIKit::UIViewController> crmRecordViewController(long index);

    // One record's details, or their failure, for the pages showing it.
    void fetchedCRMChoice(const CRMRecordViewModel& record, const std::string& id,
                          const std::string& linkName);
    void failedToFetchCRMChoice(const std::string& id, const Base::Error& error);

    std::shared_ptr<UIKit::UIViewController> viewControllerBefore(
        UIKit::UIPageViewController& pageViewController, UIKit::UIViewController& viewController) override;
    std::shared_ptr<UIKit::UIViewController> viewControllerAfter(
        UIKit::UIPageViewController& pageViewController, UIKit::UIViewController& viewController) override;
    void didFinishAnimating(
        UIKit::UIPageViewController& pageViewController, bool finished,
        const std::vector<std::shared_ptr<UIKit::UIViewController>>& previousViewControllers,
        bool transitionCompleted) override;

private:
    void configureBarButtons();
    void configureControllers();
    std::shared_ptr<UIKit::UIViewController> neighbour(UIKit::UIViewController& page, long step);

    std::shared_ptr<CRMChoiceRecordPagePresenter> m_presenter;
    long m_currentIndex = 0;
};

}  // namespace plexora
