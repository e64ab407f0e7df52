#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceRecordPage/CRMChoiceRecordPageViewController.h"

#include "Constants/Strings.h"
#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceRecord/CRMChoiceRecordRouter.h"
#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceRecord/CRMChoiceRecordViewController.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

CRMChoiceRecordPageViewController::CRMChoiceRecordPageViewController()
    : ParentPageViewController(UIKit::UIPageViewControllerTransitionStyle::scroll,
                               UIKit::UIPageViewControllerNavigationOrientation::horizontal) {}

CRMChoiceRecordPageViewController::~CRMChoiceRecordPageViewController() = default;

void CRMChoiceRecordPageViewController::didMake() {
    ParentPageViewController::didMake();
    auto self = sharedAs<CRMChoiceRecordPageViewController>();
    setDataSource(std::static_pointer_cast<UIKit::UIPageViewControllerDataSource>(self));
    setDelegate(std::static_pointer_cast<UIKit::UIPageViewControllerDelegate>(self));
}

void CRMChoiceRecordPageViewController::viewDidLoad() {
    ParentPageViewController::viewDidLoad();
    configureBarButtons();
    configureControllers();
}

void CRMChoiceRecordPageViewController::configureBarButtons() {
    navigationItem().setRightBarButtonItem(UIKit::UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.select"), UIKit::UIBarButtonItemStyle::done,
        Base::weakCallback<CRMChoiceRecordPageViewController>(
            weakController(), [](CRMChoiceRecordPageViewController& self) { self.selectRecord(); })));
}

void CRMChoiceRecordPageViewController::configureControllers() {
    if (auto page = crmRecordViewController(m_currentIndex))
        setViewControllers({page}, UIKit::UIPageViewControllerNavigationDirection::forward, false);
}

void CRMChoiceRecordPageViewController::selectRecord() {
    if (m_presenter) m_presenter->selectedRecord(m_currentIndex);
    dismiss(true);
}

std::shared_ptr<UIKit::UIViewController> CRMChoiceRecordPageViewController::crmRecordViewController(
    long index) {
    if (!m_presenter) return nullptr;
    const auto record = m_presenter->crmRecord(index);
    if (!record) return nullptr;
    const auto header =
        Strings::recordsummaryLabelOf(index + 1, static_cast<long>(m_presenter->totalRecords()));
    return CRMChoiceRecordRouter::createModule(m_presenter->crmViewModel(), *record, header, false,
                                               m_presenter->delegate())
        .view;
}

std::shared_ptr<UIKit::UIViewController> CRMChoiceRecordPageViewController::neighbour(
    UIKit::UIViewController& page, long step) {
    auto* preview = dynamic_cast<CRMChoiceRecordViewController*>(&page);
    if (!m_presenter || !preview || !preview->presenter()) return nullptr;
    const auto index = m_presenter->recordIndexFor(preview->recordId());
    return index ? crmRecordViewController(*index + step) : nullptr;
}

std::shared_ptr<UIKit::UIViewController> CRMChoiceRecordPageViewController::viewControllerBefore(
    UIKit::UIPageViewController&, UIKit::UIViewController& viewController) {
    return neighbour(viewController, -1);
}

std::shared_ptr<UIKit::UIViewController> CRMChoiceRecordPageViewController::viewControllerAfter(
    UIKit::UIPageViewController&, UIKit::UIViewController& viewController) {
    return neighbour(viewController, 1);
}

void CRMChoiceRecordPageViewController::didFinishAnimating(
    UIKit::UIPageViewController&, bool, const std::vector<std::shared_ptr<UIKit::UIViewController>>&, bool) {
    if (!m_presenter || viewControllers().empty()) return;
    auto* preview = dynamic_cast<CRMChoiceRecordViewController*>(viewControllers().front().get());
    if (!preview) return;
    if (const auto index = m_presenter->recordIndexFor(preview->recordId())) m_currentIndex = *index;
}

void CRMChoiceRecordPageViewController::fetchedCRMChoice(const CRMRecordViewModel& record,
                                                         const std::string& id, const std::string& linkName) {
    if (m_presenter && linkName != m_presenter->crmViewModel().linkName()) return;
    for (const auto& page : viewControllers()) {
        auto* preview = dynamic_cast<CRMChoiceRecordViewController*>(page.get());
        if (preview && preview->presenter() && preview->recordId() == id)
            preview->presenter()->fetchedCRMChoice(record, id, linkName);
    }
}

void CRMChoiceRecordPageViewController::failedToFetchCRMChoice(const std::string& id,
                                                               const Base::Error& error) {
    for (const auto& page : viewControllers()) {
        auto* preview = dynamic_cast<CRMChoiceRecordViewController*>(page.get());
        if (preview && preview->presenter() && preview->recordId() == id) {
            preview->presenter()->hideContentLoader();
            preview->presenter()->handle(error);
        }
    }
}

}  // namespace plexora
