#include "Report/DetailView/DetailViewController.h"

#include "Constants/Strings.h"
#include "Extensions/UIView+Image.h"
#include "Extensions/UIView+Layout.h"
#include "Parent/PresentationInfoProtocol.h"
#include "PluginController/Views/ContentLoadingController.h"
#include "Report/DetailView/CustomSummaryViewController.h"
#include "Report/DetailView/DetailViewDataSource.h"
#include "Report/DetailView/DetailViewSummaryController.h"
#include "Report/ReportEnums.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Promise/Promise.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;

DetailViewViewProtocol::~DetailViewViewProtocol() = default;
CommentCountsUpdateDelegate::~CommentCountsUpdateDelegate() = default;
DetailViewSummaryControllerDelegate::~DetailViewSummaryControllerDelegate() = default;
DetailViewPresenterProtocol::~DetailViewPresenterProtocol() = default;

DetailViewController::DetailViewController(ViewConfiguration configuration)
    : m_configuration(configuration), m_dataSource(std::make_shared<DetailViewDataSource>()) {}

DetailViewController::~DetailViewController() = default;

std::string DetailViewController::className() const {
    return "DetailViewController";
}

void DetailViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::systemGroupedBackground());
    m_pageViewController = UIViewController::make<UIPageViewController>(
        UIPageViewControllerTransitionStyle::scroll, UIPageViewControllerNavigationOrientation::horizontal,
        10);
    auto me = std::dynamic_pointer_cast<DetailViewController>(weakController().lock());
    m_pageViewController->setDataSource(std::static_pointer_cast<UIPageViewControllerDataSource>(me));
    m_pageViewController->setDelegate(std::static_pointer_cast<UIPageViewControllerDelegate>(me));
    addChild(m_pageViewController);
    view()->addSubview(m_pageViewController->view());
    fillParent(*m_pageViewController);
    configureNavigation();
    if (m_presenter) m_presenter->viewDidLoad();
}

void DetailViewController::dismiss(bool animated, UIViewController::Completion completion) {
    auto navigation = navigationController();
    if (!isPresented(*this) && navigation && navigation->viewControllers().size() >= 2) {
        navigation->popViewController(animated);
        if (completion) completion();
        return;
    }
    ParentViewController::dismiss(animated, std::move(completion));
}

void DetailViewController::hideAllLoaders() {
    hideContentLoader();
    hideActionLoader(true);
}

void DetailViewController::completeLoading(const std::optional<std::string>& message,
                                           LoaderCompletionType type, std::function<void()> completion) {
    ActionLoadingProtocol::completeLoading(message, type, std::move(completion));
}

void DetailViewController::networkFailureReloadData() {
    if (m_presenter) m_presenter->refreshData();
}

// --- Records and pages ------------------------------------------------------------------------

const RR::Reports::Record* DetailViewController::record(long index) {
    const auto& records = m_dataSource->records();
    if (records.empty()) return nullptr;
    if (index < 0) {
        m_currentRecordIndex = 0;
        return &records.front();
    }
    if (std::size_t(index) >= records.size()) {
        m_currentRecordIndex = long(records.size()) - 1;
        return &records.back();
    }
    return &records[std::size_t(index)];
}

std::optional<std::string> DetailViewController::pageLabel(long index) const {
    if (!m_configuration.showPageNumber || !m_canDisplayPageNumber) return std::nullopt;
    const auto total = m_dataSource->totalRecordsCount();
    return Strings::recordsummaryLabelOf(
        index + 1, total && *total > 0 ? std::optional<long>(*total)
                                       : std::optional<long>(long(m_dataSource->records().size())));
}

std::shared_ptr<UIViewController> DetailViewController::summaryViewController(long index) {
    if (!m_presenter || !m_dataSource->report()) return nullptr;
    const auto* shown = record(index);
    if (!shown) return nullptr;
    const long at = index < 0 ? 0 : std::min<long>(index, long(m_dataSource->records().size()) - 1);
    std::vector<RR::Column> columns;
    if (const auto* base = m_dataSource->baseReport()) columns = base->columns;
    auto page = UIViewController::make<DetailViewSummaryController>(*shown, std::move(columns), pageLabel(at),
                                                                    m_presenter);
    page->setDelegate(
        std::dynamic_pointer_cast<DetailViewSummaryControllerDelegate>(weakController().lock()));
    page->setSummaryScreen(CustomSummaryViewController::forRecord(*m_dataSource, *shown, m_presenter,
                                                                  pageLabel(at).has_value()));
    return page;
}

std::shared_ptr<UIViewController> DetailViewController::loadMoreViewController() {
    auto loading = UIViewController::make<ContentLoadingController>(true);
    loading->view()->setBackgroundColor(UIColor::systemGroupedBackground());
    loading->setContentMessage(KQLocalizedString("ui.label.loading"));
    return loading;
}

std::shared_ptr<DetailViewSummaryController> DetailViewController::currentPage() const {
    if (!m_pageViewController || m_pageViewController->viewControllers().empty()) return nullptr;
    return std::dynamic_pointer_cast<DetailViewSummaryController>(
        m_pageViewController->viewControllers().front());
}

Promises::Promise<std::shared_ptr<UIImage>> DetailViewController::snapshotIfDatablockPage() {
    using P = Promises::Promise<std::shared_ptr<UIImage>>;
    auto page = currentPage();
    if (!page || !page->view()) return P::error(ReportUIError::make(ReportUIError::Code::invalidState));
    auto& shown = *page->view();
    shown.setFrame(view()->bounds());
    shown.setNeedsLayout();
    shown.layoutIfNeeded();
    return P::value(rasterizeView(shown));
}

std::shared_ptr<UIViewController> DetailViewController::viewControllerBefore(UIPageViewController&,
                                                                             UIViewController& page) {
    if (!m_configuration.allowsPaging) return nullptr;
    if (!dynamic_cast<DetailViewSummaryController*>(&page))
        return summaryViewController(long(m_dataSource->records().size()) - 1);
    if (m_currentRecordIndex < 1) return nullptr;
    return summaryViewController(m_currentRecordIndex - 1);
}

std::shared_ptr<UIViewController> DetailViewController::viewControllerAfter(UIPageViewController&,
                                                                            UIViewController& page) {
    if (!m_configuration.allowsPaging || !dynamic_cast<DetailViewSummaryController*>(&page)) return nullptr;
    if (m_currentRecordIndex < long(m_dataSource->records().size()) - 1)
        return summaryViewController(m_currentRecordIndex + 1);
    if (m_dataSource->shouldLoadMore()) return loadMoreViewController();
    return nullptr;
}

void DetailViewController::didFinishAnimating(UIPageViewController& pager, bool,
                                              const std::vector<std::shared_ptr<UIViewController>>&, bool) {
    if (pager.viewControllers().empty()) return;
    const auto& shown = pager.viewControllers().front();
    if (auto page = std::dynamic_pointer_cast<DetailViewSummaryController>(shown)) {
        if (auto index = m_dataSource->indexOf(page->record().recordID)) m_currentRecordIndex = *index;
    } else if (std::dynamic_pointer_cast<ContentLoadingController>(shown)) {
        m_currentRecordIndex = long(m_dataSource->records().size());
        if (m_presenter) m_presenter->loadMoreData();
    }
    configureNavigation();
}

void DetailViewController::showRecordSummary(const std::shared_ptr<DetailViewDataSource>& dataSource, bool) {
    m_dataSource = dataSource;
    reloadPage(m_currentRecordIndex);
    configureNavigation();
}

void DetailViewController::reloadPage(long index) {
    if (!m_pageViewController) return;
    std::shared_ptr<UIViewController> next;
    if (auto page = currentPage()) {
        // The record on screen keeps its place; one that is gone gives way
        // to the record now at its position.
        if (auto moved = m_dataSource->indexOf(page->record().recordID)) {
            m_currentRecordIndex = *moved;
            index = *moved;
        }
        next = summaryViewController(index);
        if (!next) {
            dismiss(true);
            return;
        }
        m_pageViewController->setDataSource({});
        m_pageViewController->setDataSource(
            std::dynamic_pointer_cast<UIPageViewControllerDataSource>(weakController().lock()));
        m_pageViewController->setViewControllers({next}, UIPageViewControllerNavigationDirection::forward,
                                                 false);
        return;
    }
    next = summaryViewController(index);
    if (!next) next = UIViewController::make();
    m_pageViewController->setViewControllers({next}, UIPageViewControllerNavigationDirection::forward, false);
}

void DetailViewController::updateCount(std::optional<int> count) {
    m_dataSource->setTotalRecordsCount(count);
    if (auto page = currentPage()) page->setPageLabel(pageLabel(m_currentRecordIndex));
}

// --- Navigation bar ----------------------------------------------------------------------------

ReportActionFactory::Header* DetailViewController::headerActionFactory() {
    if (!m_headerActionFactory) {
        if (auto presenter = std::dynamic_pointer_cast<ReportHeaderActionPresenter>(m_presenter))
            m_headerActionFactory.emplace(presenter);
    }
    return m_headerActionFactory ? &*m_headerActionFactory : nullptr;
}

void DetailViewController::configureNavigation() {
    auto& item = navigationItem();
    const auto& ui = m_dataSource->uiConfiguration();
    setTitle(ui.showTitle ? m_dataSource->title() : std::string());
    std::weak_ptr<UIViewController> weak = weakController();
    if (m_configuration.showCloseButton || isPresented(*this)) {
        item.setLeftBarButtonItem(UIBarButtonItem::withTitle(
            KQLocalizedString("ui.label.close"), UIBarButtonItemStyle::plain, [weak](UIBarButtonItem&) {
                if (auto screen = weak.lock()) screen->dismiss(true);
            }));
    }
    auto* factory = headerActionFactory();
    if (!factory || !ui.showHeader) {
        item.setRightBarButtonItems({});
        return;
    }
    factory->refreshActions();
    std::vector<std::shared_ptr<UIBarButtonItem>> buttons;
    const auto& actions = factory->actions();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        auto button = UIBarButtonItem::withImage(
            actions[i].icon(), UIBarButtonItemStyle::plain, [weak](UIBarButtonItem& tapped) {
                auto screen = std::dynamic_pointer_cast<DetailViewController>(weak.lock());
                if (!screen) return;
                if (auto* header = screen->headerActionFactory())
                    header->headerMenuActionTapped(
                        tapped.tag(), std::static_pointer_cast<UIBarButtonItem>(tapped.shared_from_this()));
            });
        button->setTag(long(i));
        button->setAccessibilityLabel(actions[i].title());
        buttons.push_back(std::move(button));
    }
    std::reverse(buttons.begin(), buttons.end());
    item.setRightBarButtonItems(std::move(buttons));
}

// --- Comments ---------------------------------------------------------------------------------

std::shared_ptr<UIButton> DetailViewController::commentFooterButton(const RR::Reports::Record& record) {
    const long count = m_presenter ? m_presenter->commentCount(record) : 0;
    const auto text = m_dataSource->commentsButtonText(count);
    if (!text) return nullptr;
    auto button = UIButton::button(UIButtonType::system);
    button->setTitle(*text);
    button->titleLabel()->setFont(UIFont::systemFont(15));
    button->setTitleEdgeInsets({5, 7.5, 5, 7.5});
    button->setAccessibilityIdentifier("Comments Button");
    button->addHandler(Base::weakCallback<DetailViewController>(
                           weakController(), [](DetailViewController& self) { self.commentsButtonTapped(); }),
                       UIControlEvents::touchUpInside);
    return button;
}

void DetailViewController::commentsButtonTapped() {
    const auto* shown = record(m_currentRecordIndex);
    if (!shown || !m_presenter) return;
    m_presenter->commentButtonTapped(
        *shown, std::dynamic_pointer_cast<CommentCountsUpdateDelegate>(weakController().lock()));
}

void DetailViewController::updateCommentsCount(long count) {
    const auto* shown = record(m_currentRecordIndex);
    if (!shown || !m_presenter) return;
    m_presenter->setCommentCount(shown->recordID, count);
}

}  // namespace plexora
