/*
 * Shows one record of a report at a time, as pages to swipe through or, when the configuration
 * asks for the new UI, as a scrolling stack of data blocks. The presenter hands over a data source
 * through showRecordSummary, and reloadPage then picks the page or the stack and builds its child
 * screens from the records. Both layouts share m_currentRecordIndex, which may stand one past the
 * last record while more are loading, and the data source, which is read without null checks. Taps
 * inside the children come back here as delegate calls and mostly go on to the presenter, which
 * may be null.
 */
#include "Report/DetailView/DetailViewController.h"

#include "Comments/CommentViewController.h"

#include "Constants/Strings.h"
#include "Extensions/UIView+Image.h"
#include "Extensions/UIView+Layout.h"
#include "Parent/PresentationInfoProtocol.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/Views/ContentLoadingController.h"
#include "Report/Actions/ReportActionPresenter.h"
#include "Report/DetailView/DetailViewDataSource.h"
#include "Report/DetailView/DetailViewPresenter.h"
#include "Report/DetailView/DetailViewRouter.h"
#include "Report/DetailView/DetailViewSummaryController.h"
#include "Report/DetailView/SummaryLayouts/CustomSummaryViewController.h"
#include "Report/DetailView/SummaryLayouts/DatablockSummaryDataSource.h"
#include "Report/DetailView/SummaryLayouts/DatablockSummaryStore.h"
#include "Report/QuickView/QuickViewInteractor.h"
#include "Report/ReportEnums.h"
#include "Utilities/Translator.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIDevice+Idiom.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Base/WeakCallback.h"
#include "Promise/Promise.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITraitCollection.h"
#include "UIKit/UIWindow.h"

#include <utility>

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;

DetailViewViewProtocol::~DetailViewViewProtocol() = default;
DetailViewSummaryControllerDelegate::~DetailViewSummaryControllerDelegate() = default;
DetailViewPresenterProtocol::~DetailViewPresenterProtocol() = default;

// The data source starts as an empty object rather than null because configureNavigation reads its
// title and UI settings in viewDidLoad, possibly before showRecordSummary has supplied the real
// one.
DetailViewController::DetailViewController(ViewConfiguration configuration)
    : m_configuration(configuration), m_dataSource(std::make_shared<DetailViewDataSource>()) {}

DetailViewController::~DetailViewController() = default;

std::string DetailViewController::className() const {
    return "DetailViewController";
}

// A null parent means the screen is being taken out of its container. Its own action loader is
// removed first, while the old parent is still in place.
void DetailViewController::willMove(UIKit::UIViewController* parent) {
    if (!parent) removeOwnActionLoader();
    ParentViewController::willMove(parent);
}

void DetailViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::systemGroupedBackground());
    // In both layouts the container views come first and the presenter is told last. A presenter
    // that answers viewDidLoad at once with showRecordSummary would otherwise reach reloadPage
    // without a pager or scroll view, and the call would return with nothing shown.
    if (m_configuration.newUI) {
        setupViewsForIPad();
        configureNavigation();
        if (m_presenter) m_presenter->viewDidLoad();
        return;
    }
    m_pageViewController = UIViewController::make<UIPageViewController>(
        UIPageViewControllerTransitionStyle::scroll, UIPageViewControllerNavigationOrientation::horizontal,
        10);
    auto me = sharedAs<DetailViewController>();
    m_pageViewController->setDataSource(std::static_pointer_cast<UIPageViewControllerDataSource>(me));
    m_pageViewController->setDelegate(std::static_pointer_cast<UIPageViewControllerDelegate>(me));
    addChild(m_pageViewController);
    view()->addSubview(m_pageViewController->view());
    // The pager's view must already be a subview here, since constraints between two views need a
    // common ancestor.
    fillParent(*m_pageViewController);
    configureNavigation();
    if (m_presenter) m_presenter->viewDidLoad();
}

void DetailViewController::dismiss(bool animated, UIViewController::Completion completion) {
    // A pushed screen is popped and its completion runs straight away, without waiting for the
    // animation. Only a screen that was not popped goes through the modal dismissal, which takes
    // over the completion.
    if (popIfPushed(*this, animated)) {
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
    // The base class is named on purpose: an unqualified call would find this same method and
    // recurse without end.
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

// Takes a zero-based index and shows it one-based. A failed count passes no total; a missing or
// zero total falls back to the number of records loaded. With index 0, no total and 20 records
// loaded, the label is made from 1 and 20. Null means that the page shows no label at all.
std::optional<std::string> DetailViewController::pageLabel(long index) const {
    if (!m_configuration.showPageNumber || !m_canDisplayPageNumber) return std::nullopt;
    const auto total = m_dataSource->totalRecordsCount();
    if (m_dataSource->totalCountFailed()) return Strings::recordsummaryLabelOf(index + 1, std::nullopt, true);
    return Strings::recordsummaryLabelOf(
        index + 1, total && *total > 0 ? std::optional<long>(*total)
                                       : std::optional<long>(long(m_dataSource->records().size())));
}

// The interactor's store comes first, so that blocks built here share it with the presenter's
// side. Under another kind of presenter one store is made on first use and kept, and pages built
// later still find what earlier ones put in it.
std::shared_ptr<DatablockSummaryStore> DetailViewController::datablockStore() {
    if (auto* detailPresenter = dynamic_cast<DetailViewPresenter*>(m_presenter.get())) {
        if (const auto& interactor = detailPresenter->interactor()) return interactor->datablockStore();
    }
    if (!m_ownDatablockStore) m_ownDatablockStore = std::make_shared<DatablockSummaryStore>();
    return m_ownDatablockStore;
}

// Builds a fresh page for an index: a custom layout when the record has one, otherwise the data
// block summary, wrapped in a DetailViewSummaryController. Returns null without a presenter, a
// report or records.
std::shared_ptr<UIViewController> DetailViewController::summaryViewController(long index) {
    if (!m_presenter || !m_dataSource->report()) return nullptr;
    const auto* shown = record(index);
    if (!shown) return nullptr;
    // Repeats the clamping of record(), so that the label and position match the record really
    // shown. With 3 records and index 7, the third record is shown, this is 2, and the position
    // set below is 3.
    const long at = index < 0 ? 0 : std::min<long>(index, long(m_dataSource->records().size()) - 1);
    const auto label = pageLabel(at);
    std::shared_ptr<UIViewController> summary =
        CustomSummaryViewController::forRecord(*m_dataSource, *shown, m_presenter, label.has_value());
    if (!summary) {
        // Null is passed here where the tablet stack passes a block's position, and false where it
        // passes true: this page is not tied to one listed block.
        auto dataSource = std::make_shared<DatablockSummaryDataSource>(
            *shown, *m_dataSource->report(), m_dataSource->records(), m_dataSource->totalRecordsCount(),
            datablockStore(), std::nullopt, false);
        dataSource->setTotalCountFailed(m_dataSource->totalCountFailed());
        dataSource->setRecordPosition(at + 1);
        auto datablock =
            UIViewController::make<DatablockSummaryViewController>(std::move(dataSource), label.has_value());
        datablock->setDelegate(sharedAs<DetailViewController>());
        summary = std::move(datablock);
    }
    auto page =
        UIViewController::make<DetailViewSummaryController>(*shown, label, m_presenter, std::move(summary));
    page->setDelegate(sharedAs<DetailViewController>());
    return page;
}

// Allows updates on the page in view and runs them. Neighbours that the pager asks for ahead of a
// swipe are not started here; their turn comes when didFinishAnimating finds them on screen.
void DetailViewController::letVisiblePageUpdate() {
    auto page = currentPage();
    auto datablock = page ? page->datablockScreen() : nullptr;
    if (!datablock) return;
    datablock->canExecuteUpdates = true;
    datablock->executeUpdates();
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

void DetailViewController::didTapPause(UIKit::UIButton&) {
    // Pausing belongs to a separate presenter interface, so a presenter that does not implement
    // it, or a null one, leaves the tap without effect.
    if (auto actions = std::dynamic_pointer_cast<ReportActionPresenter>(m_presenter))
        actions->didPauseReportDownload();
}

// Works for the paged layout only: in the tablet stack there is no current page, and the promise
// fails with invalidState.
Promises::Promise<std::shared_ptr<UIImage>> DetailViewController::snapshotIfDatablockPage() {
    using P = Promises::Promise<std::shared_ptr<UIImage>>;
    auto page = currentPage();
    if (!page || !page->view()) return P::error(ReportUIError::make(ReportUIError::Code::invalidState));
    auto& shown = *page->view();
    // The page is sized to this screen and laid out at once, because the image is taken
    // immediately and a pending layout pass would come too late for it.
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
    // Neighbours are counted from m_currentRecordIndex, not from the page passed in, so the index
    // has to be brought up to date after every swipe. didFinishAnimating does that.
    if (m_currentRecordIndex < 1) return nullptr;
    return summaryViewController(m_currentRecordIndex - 1);
}

std::shared_ptr<UIViewController> DetailViewController::viewControllerAfter(UIPageViewController&,
                                                                            UIViewController& page) {
    if (!m_configuration.allowsPaging || !dynamic_cast<DetailViewSummaryController*>(&page)) return nullptr;
    if (m_currentRecordIndex < long(m_dataSource->records().size()) - 1)
        return summaryViewController(m_currentRecordIndex + 1);
    // Only past the last loaded record does a loading page follow, and only while the data source
    // expects more. Reaching that page is what starts the fetch.
    if (m_dataSource->shouldLoadMore()) return loadMoreViewController();
    return nullptr;
}

// Looks at the page the pager now shows and ignores the finished and completed flags. After an
// abandoned swipe that is still the old page, so its index is simply found again.
void DetailViewController::didFinishAnimating(UIPageViewController& pager, bool,
                                              const std::vector<std::shared_ptr<UIViewController>>&, bool) {
    if (pager.viewControllers().empty()) return;
    const auto& shown = pager.viewControllers().front();
    if (auto page = std::dynamic_pointer_cast<DetailViewSummaryController>(shown)) {
        // The position is looked up by record ID, since records may have been added or removed
        // after the page was built. If the record is no longer listed, the index stays as it was.
        if (auto index = m_dataSource->indexOf(page->record().recordID)) m_currentRecordIndex = *index;
        letVisiblePageUpdate();
    } else if (std::dynamic_pointer_cast<ContentLoadingController>(shown)) {
        // The index is set one past the end, where the first newly loaded record will land. With
        // 20 records it becomes 20; when showRecordSummary later brings 40, reloadPage(20) opens
        // the 21st. If nothing was added, record() pulls it back to 19.
        m_currentRecordIndex = long(m_dataSource->records().size());
        if (m_presenter) m_presenter->loadMoreData();
    }
    configureNavigation();
}

void DetailViewController::showRecordSummary(const std::shared_ptr<DetailViewDataSource>& dataSource, bool) {
    // The new data source must be in place before the reload, which reads its records, and before
    // the navigation bar, which reads its title and header settings.
    m_dataSource = dataSource;
    reloadPage(m_currentRecordIndex);
    configureNavigation();
}

void DetailViewController::reloadPage(long index) {
    // Leaves before the guard object below is made, so a pending notification comment stays
    // stored. The tablet stack hands it to its embedded comments block instead of pushing a
    // screen.
    if (m_configuration.newUI) return reloadDatablockViews(index);
    if (!m_pageViewController) return;
    // The notification's comment opens once, after the first page.
    struct OpenNotificationComment {
        DetailViewController& screen;
        ~OpenNotificationComment() {
            // The ID is cleared before the push, so a reload caused by opening the comments cannot
            // open them a second time. As a destructor, this runs on each way out below, after the
            // page is set.
            auto commentID = std::exchange(screen.m_notificationCommentId, std::nullopt);
            if (commentID) screen.pushtoCommentContollerFromNotification(commentID);
        }
    } openComment{*this};
    std::shared_ptr<UIViewController> next;
    // No record left: the presenter has chosen to keep the screen for its
    // message (a tablet calendar's popover, an offline report), so an empty
    // page stands in rather than closing it.
    auto page = m_dataSource->records().empty() ? nullptr : currentPage();
    if (page) {
        // The record on screen keeps its place; one that is gone gives way
        // to the record now at its position.
        if (auto moved = m_dataSource->indexOf(page->record().recordID)) {
            // Both indexes follow the record. If the one on screen was at 4 and two records above
            // it are gone, it is found at 2, and paging goes on from there.
            m_currentRecordIndex = *moved;
            index = *moved;
        }
        next = summaryViewController(index);
        // Records remain at this point, so a null page means that the presenter or the report is
        // missing, and the screen closes.
        if (!next) {
            dismiss(true);
            return;
        }
        // UIPageViewController caches the neighbouring pages. Taking the data source away and
        // giving it back makes it ask for them again, so that swiping does not bring up pages
        // built from the old records.
        m_pageViewController->setDataSource({});
        m_pageViewController->setDataSource(sharedAs<DetailViewController>());
        m_pageViewController->setViewControllers({next}, UIPageViewControllerNavigationDirection::forward,
                                                 false);
        letVisiblePageUpdate();
        return;
    }
    next = summaryViewController(index);
    // The pager has to show one controller. This plain one is neither a record page nor the
    // loading page, so currentPage returns null and the next reload comes through here again.
    if (!next) next = UIViewController::make();
    m_pageViewController->setViewControllers({next}, UIPageViewControllerNavigationDirection::forward, false);
    letVisiblePageUpdate();
}

void DetailViewController::updateCount(std::optional<int> count) {
    m_dataSource->setTotalRecordsCount(count);
    // Only a real count clears the failure. countFailed depends on this: it sets the flag and then
    // passes no count, and the flag must survive for the label to show it.
    if (count) m_dataSource->setTotalCountFailed(false);
    auto page = currentPage();
    if (!page) return;
    page->setPageLabel(pageLabel(m_currentRecordIndex));
    // The data block screen keeps its own copy of the count and the failure flag, set when the
    // page was built, so both are set there as well before its title is drawn again.
    if (auto datablock = page->datablockScreen()) {
        // The page keeps its sections (a new data source would drop the
        // related blocks it loaded, under rows the table still shows).
        auto shown = datablock->dataSource();
        shown->setTotalRecordsCount(count);
        shown->setTotalCountFailed(m_dataSource->totalCountFailed());
        datablock->reloadPageTitle(std::move(shown));
    }
}

void DetailViewController::countFailed() {
    m_dataSource->setTotalCountFailed(true);
    updateCount(std::nullopt);
}

// --- Navigation bar ----------------------------------------------------------------------------

ReportActionFactory::Header* DetailViewController::headerActionFactory() {
    // Made on first use and then kept, with the presenter it was made for. If the presenter offers
    // no header actions the factory stays empty, null is returned, and the next call tries again.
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
    // A left button reserved by the holder wins over the close button. When neither applies, the
    // left item is not touched.
    if (const auto& reserved = holder(*this).reservedLeftBarButtonItem()) {
        item.setLeftBarButtonItem(reserved);
    } else if (m_configuration.showCloseButton || isPresented(*this)) {
        item.setLeftBarButtonItem(UIBarButtonItem::withTitle(
            KQLocalizedString("ui.label.close"), UIBarButtonItemStyle::plain,
            Base::weakCallback(weak,
                               [](UIViewController& screen, UIBarButtonItem&) { screen.dismiss(true); })));
    }
    auto* factory = headerActionFactory();
    // The old buttons are removed explicitly, because the header may have been shown under an
    // earlier data source.
    if (!factory || !ui.showHeader) {
        item.setRightBarButtonItems({});
        return;
    }
    // The actions are refreshed before they are read, so the buttons and their tags are made from
    // the current list.
    factory->refreshActions();
    std::vector<std::shared_ptr<UIBarButtonItem>> buttons;
    const auto& actions = factory->actions();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        auto button = UIBarButtonItem::withImage(
            actions[i].icon(), UIBarButtonItemStyle::plain,
            Base::weakCallback<DetailViewController>(weak, [](DetailViewController& screen,
                                                              UIBarButtonItem& tapped) {
                // The factory is fetched again at tap time through the weakly held screen, so the
                // button neither keeps the screen alive nor holds a pointer into it. The tag tells
                // which action was tapped.
                if (auto* header = screen.headerActionFactory())
                    header->headerMenuActionTapped(
                        tapped.tag(), std::static_pointer_cast<UIBarButtonItem>(tapped.shared_from_this()));
            }));
        button->setTag(long(i));
        button->setAccessibilityLabel(actions[i].title());
        buttons.push_back(std::move(button));
    }
    // UIKit places the first right item at the outer edge and goes inwards. With actions 0, 1 and
    // 2 the list becomes 2, 1, 0, which reads 0, 1, 2 from left to right. The tags were set before
    // this and still match the factory's list.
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
    // The handler holds the screen weakly: a strong reference would form a cycle, since the
    // screen's views hold the button and the button holds its handler.
    button->addHandler(Base::weakCallback<DetailViewController>(
                           weakController(), [](DetailViewController& self) { self.commentsButtonTapped(); }),
                       UIControlEvents::touchUpInside);
    return button;
}

void DetailViewController::commentsButtonTapped() {
    const auto* shown = record(m_currentRecordIndex);
    if (!shown || !m_presenter) return;
    m_presenter->commentButtonTapped(*shown, sharedAs<DetailViewController>());
}

void DetailViewController::updateCommentsCount(long count) {
    // The count is filed under the record at the current index, and commentFooterButton reads it
    // back from the presenter when it is next asked for a button.
    const auto* shown = record(m_currentRecordIndex);
    if (!shown || !m_presenter) return;
    m_presenter->setCommentCount(shown->recordID, count);
}

// Pushes the comments screen opened at the given comment. It needs a report with comments enabled
// and a component, a record to show and a navigation controller to push on; lacking one of these
// it does nothing.
void DetailViewController::pushtoCommentContollerFromNotification(
    const std::optional<std::string>& commentID) {
    if (!commentID || !m_dataSource->report()) return;
    const auto* shown = record(m_currentRecordIndex);
    const auto& report = *m_dataSource->report();
    if (!shown || !report.meta.isCommentsEnabled() || !report.component) return;
    auto navigation = navigationController();
    if (!navigation) return;
    auto comments = DetailViewRouter::commentsScreen(
        report, shown->recordID, report.meta.isReadOnlyComments(), m_configuration.newUI, commentID);
    comments->setCommentCountUpdateDelegate(sharedAs<DetailViewController>());
    navigation->pushViewController(comments, true);
}

// --- Tablet stack -----------------------------------------------------------------------------

namespace {

// Starting height of a block in the tablet stack, kept until didUpdateHeight brings the real one.
constexpr CGFloat kFirstBlockHeight = 200;

UIColor blockBorderColor() {
    return namedColor("clr_ipad_value_border", UIColor::clear());
}

}  // namespace

void DetailViewController::setupViewsForIPad() {
    m_contentScrollView = UIView::make<UIScrollView>();
    m_contentScrollView->setAlwaysBounceVertical(true);
    m_contentScrollView->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto& root = *view();
    root.addSubview(m_contentScrollView);
    // Pinning the edges gives the scroll view its place on the screen; how far it scrolls is
    // decided later by the stack view inside it.
    activateConstraints({edgesEqual(*m_contentScrollView, root),
                         {m_contentScrollView->widthAnchor().constraintEqualTo(root.widthAnchor())}});
}

void DetailViewController::setupContentStackView() {
    m_contentStackView = UIView::make<UIStackView>();
    m_contentStackView->setAxis(NSLayoutConstraintAxis::vertical);
    m_contentStackView->setAlignment(UIStackViewAlignment::fill);
    m_contentStackView->setDistribution(UIStackViewDistribution::fill);
    m_contentStackView->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto& scroll = *m_contentScrollView;
    scroll.addSubview(m_contentStackView);
    // The edges tie the scroll view's content size to the stack, so it grows with the blocks. The
    // equal width keeps the content as wide as the scroll view, which leaves only vertical
    // scrolling.
    activateConstraints({edgesEqual(*m_contentStackView, scroll),
                         {m_contentStackView->widthAnchor().constraintEqualTo(scroll.widthAnchor())}});
}

// Rebuilds the whole stack: the blueprint strip, one summary for each data block, then the
// comments. Without a scroll view or data blocks it returns before clearing, and what is on screen
// stays.
void DetailViewController::reloadDatablockViews(long index) {
    const auto* base = m_dataSource->baseReport();
    if (!m_contentScrollView || !base || base->dataBlocks.empty()) return;
    // Clearing has to come first: it takes the old stack view off the screen through
    // m_contentStackView, which the next call replaces with a new one.
    clearDataBlockViews();
    setupContentStackView();
    const auto& report = m_dataSource->report();
    const auto* current = record(m_currentRecordIndex);
    const auto self = sharedAs<DetailViewController>();
    // The strip is built only when the listed report carries its own base report. It goes in
    // first, so it stands above the blocks.
    if (current && report && report->baseReport) {
        auto strip =
            UIViewController::make<BlueprintStripViewController>(*report->baseReport, *current, view());
        strip->setDelegate(self);
        addViewController(strip, {.bordered = true, .blueprint = true});
    }
    const auto* shown = record(index);
    if (m_presenter && report && shown) {
        const auto& listed = *report;
        for (std::size_t i = 0; i < base->dataBlocks.size(); ++i) {
            const auto& block = base->dataBlocks[i];
            auto dataSource = std::make_shared<DatablockSummaryDataSource>(
                *shown, listed, m_dataSource->records(), m_dataSource->totalRecordsCount(), datablockStore(),
                i, true);
            dataSource->setTotalCountFailed(m_dataSource->totalCountFailed());
            auto summary =
                UIViewController::make<DatablockSummaryViewController>(std::move(dataSource), false);
            summary->setDelegate(self);
            std::shared_ptr<IPadDatablockHeaderView> header;
            const bool canAdd = block.showAddAction();
            // A block that allows adding gets a header even when its showHeader is not "true",
            // since the add button has no other place to go.
            if (block.showHeader == "true" || canAdd) {
                header = UIView::make<IPadDatablockHeaderView>(CGRect{});
                // The tag is the block's position in the base report, and didTapAdd reads it back
                // to find the block. The third block, for example, carries tag 2.
                header->setTag(long(i));
                header->setDelegate(self);
                header->setTitle(block.title);
                if (canAdd) header->stackView()->addArrangedSubview(header->addButton());
            }
            addViewController(summary, {.bordered = true, .header = header});
            // Updates start only after the summary is in the stack. didUpdateHeight ignores
            // controllers that are not listed there, so a height reported earlier would be lost
            // and the block would stay at its starting height.
            summary->canExecuteUpdates = true;
            summary->executeUpdates();
        }
    }
    if (RR::isNetworkAvailable() && m_presenter && m_presenter->commentsEnabled() && report && current &&
        report->component) {
        auto header = UIView::make<IPadDatablockHeaderView>(CGRect{});
        header->setTitle(KQLocalizedString("recordComments.comments"));
        auto comments =
            DetailViewRouter::commentsScreen(*report, current->recordID, report->meta.isReadOnlyComments(),
                                             m_configuration.newUI, m_notificationCommentId);
        comments->setDelegate(self);
        addViewController(comments, {.header = header});
        // The comment ID was passed to the screen just made and is dropped here, so later rebuilds
        // show the comments without jumping to it again.
        m_notificationCommentId.reset();
    }
}

// Adds a child screen to the stack in two wrappers: the container holds the header and the child's
// view, and the outer view keeps a margin around them. The calls follow UIKit's containment order:
// addChild first, then the view, and didMove last.
void DetailViewController::addViewController(const std::shared_ptr<UIViewController>& child,
                                             const BlockPlacement& placement) {
    const auto& headerView = placement.header;
    m_datablockViewControllers.push_back(child);
    addChild(child);
    auto childView = child->view();
    childView->setTranslatesAutoresizingMaskIntoConstraints(false);
    if (placement.bordered) {
        childView->layer().setCornerRadius(5);
        childView->layer().setBorderColor(blockBorderColor());
        childView->layer().setBorderWidth(contentBlockViewsBorderWidth);
        m_contentBlockViews.push_back(childView);
    }
    // The blueprint strip gets no height constraint, so its own layout has to give its height. The
    // other children have one that didUpdateHeight changes later.
    if (!placement.blueprint) {
        auto height = childView->heightAnchor().constraintEqualToConstant(kFirstBlockHeight);
        height->setActive(true);
        // The raw pointer serves only as a key for comparison. The child stays alive in
        // m_datablockViewControllers, and clearDataBlockViews empties both lists together.
        m_heightConstraints.emplace_back(child.get(), std::move(height));
    }
    auto container = UIView::make<UIView>();
    container->setTranslatesAutoresizingMaskIntoConstraints(false);
    container->addSubview(childView);
    if (headerView) {
        headerView->setTranslatesAutoresizingMaskIntoConstraints(false);
        container->addSubview(headerView);
        // The header sits on top, the child's view hangs from its lower edge and closes the
        // container at the bottom, so the container's height is the sum of the two.
        activateConstraints({horizontalEdgesEqual(*headerView, *container),
                             horizontalEdgesEqual(*childView, *container),
                             {headerView->topAnchor().constraintEqualTo(container->topAnchor()),
                              childView->topAnchor().constraintEqualTo(headerView->bottomAnchor()),
                              childView->bottomAnchor().constraintEqualTo(container->bottomAnchor())}});
    } else {
        activateConstraints({edgesEqual(*childView, *container)});
    }
    auto outer = UIView::make<UIView>();
    outer->addSubview(container);
    activateConstraints({edgesEqual(*container, *outer, {25, 30, 25, 30})});
    if (placement.blueprint) {
        m_blueprintStripViewController = std::dynamic_pointer_cast<BlueprintStripViewController>(child);
        // The outer view is kept, not the child's, so that removeBluePrintStrip can take the strip
        // away together with its margins.
        m_blueprintBlockView = outer;
    }
    m_contentStackView->addArrangedSubview(outer);
    child->didMove(this);
}

// Empties the tablet stack: each child leaves through willMove(nullptr), removal of its view and
// removeFromParent, the order UIKit expects. It also works before a first stack exists, when the
// lists are empty and the stack view is null.
void DetailViewController::clearDataBlockViews() {
    for (const auto& child : m_datablockViewControllers) {
        child->willMove(nullptr);
        child->view()->removeFromSuperview();
        child->removeFromParent();
    }
    m_datablockViewControllers.clear();
    m_heightConstraints.clear();
    // Views of a former stack are gone: only the new stack's borders recolour.
    m_contentBlockViews.clear();
    m_blueprintStripViewController.reset();
    m_blueprintBlockView.reset();
    if (m_contentStackView) m_contentStackView->removeFromSuperview();
}

// Null for a controller without an entry, such as the blueprint strip.
std::shared_ptr<NSLayoutConstraint> DetailViewController::heightConstraint(
    const UIViewController& child) const {
    for (const auto& [owner, constraint] : m_heightConstraints)
        if (owner == &child) return constraint;
    return nullptr;
}

// Takes the strip out without rebuilding the other blocks. It can be called repeatedly: the block
// view is reset at the end, and a second call returns at the first check.
void DetailViewController::removeBluePrintStrip() {
    if (!m_blueprintBlockView) return;
    if (m_blueprintStripViewController && m_blueprintStripViewController->parent()) {
        m_blueprintStripViewController->willMove(nullptr);
        m_blueprintStripViewController->view()->removeFromSuperview();
        m_blueprintStripViewController->removeFromParent();
    }
    m_blueprintStripViewController.reset();
    // removeArrangedSubview only ends the stack's arranging of the view, which would remain a
    // subview and stay visible; hence the removeFromSuperview that follows.
    if (m_contentStackView) m_contentStackView->removeArrangedSubview(m_blueprintBlockView.get());
    m_blueprintBlockView->removeFromSuperview();
    m_blueprintBlockView.reset();
}

void DetailViewController::showToolTip(const std::string& message, UIView& on) {
    auto alert =
        UIViewController::make<UIAlertController>(std::nullopt, message, UIAlertControllerStyle::actionSheet);
    // On a tablet UIKit shows an action sheet as a popover and raises an exception if it has no
    // anchor. Where there is no popover controller, nothing needs to be set.
    if (auto popover = alert->popoverPresentationController()) {
        popover->setSourceView(std::static_pointer_cast<UIView>(on.shared_from_this()));
        popover->setSourceRect(on.bounds());
    }
    alert->addAction(UIAlertAction::make(KQLocalizedString("ui.label.ok"), UIAlertActionStyle::cancel));
    present(alert, true);
}

void DetailViewController::didSelectTransition(const RR::Reports::Transition& transition,
                                               const RR::Reports::BlueprintInfo& in,
                                               const RR::Reports::Record& on) {
    if (m_presenter) m_presenter->didTapTransition(transition, in, on);
}

void DetailViewController::didTapAdd(IPadDatablockHeaderView& header) {
    const auto* base = m_dataSource->baseReport();
    const auto* shown = record(m_currentRecordIndex);
    if (!base || base->dataBlocks.empty() || !shown || !m_presenter) return;
    // The cast turns a negative tag into a huge number, so the range check below rejects it
    // together with tags past the last block.
    const auto index = std::size_t(header.tag());
    if (index >= base->dataBlocks.size()) return;
    m_presenter->setupToAddRecord(*shown, index);
}

// Changes the constant of the existing constraint instead of adding a second one. A controller
// that is not a direct child of the stack, or has no height constraint, is ignored.
void DetailViewController::didUpdateHeight(UIViewController& controller, CGFloat height) {
    for (const auto& child : m_datablockViewControllers) {
        if (child.get() != &controller) continue;
        if (auto constraint = heightConstraint(controller)) constraint->setConstant(height);
        return;
    }
}

bool DetailViewController::shouldRespondForKeyboardNotification() const {
    return isPadIdiom();
}

void DetailViewController::adjustLayoutByKeyboardState(bool isShowing, CGRect keyboardFrame, double,
                                                       const Foundation::UserInfo*) {
    if (isPadIdiom() && m_contentScrollView) {
        auto insets = m_contentScrollView->contentInset();
        // The inset adds room below the content, so the last block can scroll clear of the
        // keyboard. A keyboard 300 points high gives 300 here, and hiding it puts the inset back
        // to 0.
        insets.bottom = isShowing ? keyboardFrame.size.height : 0;
        m_contentScrollView->setContentInset(insets);
    }
    // Layout is settled before the position of the edited view is read, since stale frames would
    // give the wrong place to scroll to.
    view()->layoutIfNeeded();
    // The box being typed into was brought into sight before the keyboard
    // came up; bring it above the keyboard now.
    if (!isShowing || !isPadIdiom() || !m_contentScrollView) return;
    auto* window = view()->window();
    auto* editing = window ? dynamic_cast<UIView*>(window->firstResponder()) : nullptr;
    // The first responder may belong to another screen in the same window. Only a view inside this
    // scroll view may move it.
    if (!editing || !editing->isDescendant(m_contentScrollView.get())) return;
    // The bounds are converted because scrollRectToVisible expects the scroll view's coordinates,
    // while the edited view may lie many levels deeper.
    m_contentScrollView->scrollRectToVisible(editing->convert(editing->bounds(), m_contentScrollView.get()),
                                             true);
}

void DetailViewController::traitCollectionDidChange(const UITraitCollection* previous) {
    ParentViewController::traitCollectionDidChange(previous);
    // Without a previous collection there is nothing to compare with, so the borders are
    // recoloured to be sure. Other trait changes, such as size, leave them alone.
    if (previous && !traitCollection().hasDifferentColorAppearance(*previous)) return;
    for (const auto& bordered : m_contentBlockViews) {
        // A layer's border does not follow an appearance change by itself, so its colour is set
        // again here. Views whose border width has been changed since they were added are passed
        // over.
        if (bordered->layer().borderWidth() == contentBlockViewsBorderWidth)
            bordered->layer().setBorderColor(blockBorderColor());
    }
}

// --- What the summary pages ask ---------------------------------------------------------------

std::shared_ptr<UIViewController> DetailViewController::summaryPresentingController() {
    return weakController().lock();
}

void DetailViewController::performAction(const RR::Reports::CustomAction& action,
                                         const RR::Reports::Record& record) {
    if (!m_presenter) return;
    // The custom action is wrapped as a menu item, so that it takes the presenter's footer action
    // path. This screen's view goes along as the fourth argument's place to act from.
    RR::Reports::MenuItem item;
    item.kind = RR::Reports::MenuItem::Kind::customAction;
    item.name = action.displayName;
    item.workflowLinkName = action.linkName;
    m_presenter->didTapFooterAction(ReportAction::menuItem(std::move(item)), record, view());
}

void DetailViewController::showAlert(const std::optional<std::string>& title,
                                     const std::optional<std::string>& message,
                                     std::vector<std::shared_ptr<UIAlertAction>> actions,
                                     UIAlertControllerStyle preferredStyle, CGRect sourceRect,
                                     UIView& sourceView) {
    auto alert = UIViewController::make<UIAlertController>(title, message, preferredStyle);
    for (auto& action : actions) alert->addAction(std::move(action));
    // An action sheet on a tablet needs an anchor, and the caller supplies it as a view and a
    // rectangle. For a plain alert the popover controller is null and both go unused.
    if (auto popover = alert->popoverPresentationController()) {
        popover->setSourceView(sourceView.sharedView());
        popover->setSourceRect(sourceRect);
    }
    present(alert, true);
}

void DetailViewController::previewFileInFilePath(const std::string& localPath, const RR::Column& column,
                                                 const std::optional<RR::Reports::Record>& record) {
    if (m_presenter) m_presenter->previewFile(localPath, column, record);
}

void DetailViewController::previewARData(const RR::Reports::ARData&) {
    // The record detail presenter opens no AR viewer yet.
}

void DetailViewController::openLinkedRecord(const std::string& recordID, const RR::Column& column) {
    if (m_presenter) m_presenter->openLinkedRecord(recordID, column);
}

void DetailViewController::showSummaryForCrmWithURL(const Foundation::URL& url) {
    if (m_presenter) m_presenter->showSummaryForCrmWithURL(url);
}

// The summary page names its block by value, while the presenter wants a position, so the block is
// searched by viewID. The first match is used; with no match nothing is opened. The tablet header
// needs no search, as its tag already is the position.
void DetailViewController::setupToAddRecord(const RR::Reports::Record& record,
                                            const RR::Reports::DataBlock& block) {
    const auto* base = m_dataSource->baseReport();
    if (!m_presenter || !base) return;
    for (std::size_t i = 0; i < base->dataBlocks.size(); ++i) {
        if (base->dataBlocks[i].viewID != block.viewID) continue;
        m_presenter->setupToAddRecord(record, i);
        return;
    }
}

void DetailViewController::didTapTransition(const RR::Reports::Transition& transition,
                                            const RR::Reports::BlueprintInfo& blueprint,
                                            const RR::Reports::Record& record) {
    if (m_presenter) m_presenter->didTapTransition(transition, blueprint, record);
}

}  // namespace plexora
