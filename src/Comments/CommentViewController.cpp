/*
 * Runs the comments screen: a table of comments over a composer bar. The presenter calls in with
 * loaders, messages, errors and a data source, and paging requests go back out to it. reloadUI
 * stores the data source, which is null until then, so the table callbacks and layout code check
 * for it. m_renderIPadUI picks between two modes: embedded, where the table does not scroll, its
 * height is reported to a delegate and buttons load further pages, and standalone, where the table
 * scrolls and reaching either end loads more. Changes to the rows finish in reloadData, which also
 * asks for a new layout pass.
 */
#include "Comments/CommentViewController.h"

#include "Comments/CommentColorConstans.h"
#include "Comments/CommentConstraint.h"
#include "Comments/CommentPresenter.h"
#include "Comments/CommentViewCell.h"
#include "Comments/CommentViewFactory.h"
#include "Comments/UserListViewController.h"
#include "Constants/ColorConstants.h"
#include "Constants/Strings.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "SectionList/Utils/FontManager.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "RIRavaRodidirov/Plexora.h"
#include "UIKit/CALayer.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIDevice.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITableViewCell.h"

#include <algorithm>

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

namespace {

// report() returns a reference, so its fallback has to outlive the call; a static does.
const ReportComponent& noCommentsReport() {
    static const ReportComponent none;
    return none;
}

// As tall as pagingBar, 50 points, so swapping a button for the spinner does not shift the rows.
std::shared_ptr<UIActivityIndicatorView> commentsPageSpinner(CGFloat width) {
    auto spinner = UIView::make<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::gray);
    spinner->setColor(ColorConstants::black().value_or(UIColor::black()).withAlphaComponent(0.5));
    spinner->setFrame({0, 0, width, 50});
    return spinner;
}

}  // namespace

// Only creates and styles the views. Delegates and button targets need a shared pointer to this
// screen, which cannot be had inside a constructor, so the table's are set in configureViews.
CommentViewController::CommentViewController() {
    m_tableView = UIView::make<UITableView>(CGRect{}, UITableViewStyle::plain);
    m_tableView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_bottomView = UIView::make();
    m_bottomView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_bottomView->setBackgroundColor(ColorConstants::background());
    m_textfield = CommentViewFactory::textfield();
    m_textfield->setAccessibilityIdentifier("Comment text");
    m_sendButton = CommentViewFactory::sendButton();
    m_textBgView = UIView::make();
    m_textBgView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_textBgView->setBackgroundColor(CommentColorConstans::textBgViewBgColor());
    m_textBgView->layer().setCornerRadius(20);
    m_contentLabel = UIView::make<UILabel>();
    m_contentLabel->setTextColor(ColorConstants::label().value_or(UIColor::black()).withAlphaComponent(0.3));
    m_contentLabel->setTextAlignment(NSTextAlignment::center);
    m_placeholder = CommentViewFactory::placeholder();
    m_activityIndicator = UIView::make<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::gray);
    m_activityIndicator->setColor(ColorConstants::black().value_or(UIColor::black()).withAlphaComponent(0.5));
    m_activityIndicator->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_replyingToViewContainer = UIView::make();
    m_replyingToViewContainer->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_replyingToViewContainer->setBackgroundColor(ColorConstants::background());
    m_childVcWrapper = UIView::make();
    m_childVcWrapper->setBackgroundColor(ColorConstants::background());
}

CommentViewController::~CommentViewController() {
    RR::printOnDebug("Deiniit comments vc");
}

std::string CommentViewController::className() const {
    return "CommentViewController";
}

// Requires the screen to be owned by a shared_ptr already; calling it from the constructor would
// throw.
std::shared_ptr<CommentViewController> CommentViewController::sharedScreen() {
    return std::static_pointer_cast<CommentViewController>(shared_from_this());
}

// Null both when there is no presenter and when it is of another type, so each accessor below
// supplies its own fallback.
CommentPresenter* CommentViewController::modulePresenter() const {
    return dynamic_cast<CommentPresenter*>(m_presenter.get());
}

const ReportComponent& CommentViewController::report() const {
    const auto* presenter = modulePresenter();
    return presenter ? presenter->report() : noCommentsReport();
}

const std::string& CommentViewController::recordID() const {
    static const std::string none;
    const auto* presenter = modulePresenter();
    return presenter ? presenter->recordID() : none;
}

bool CommentViewController::isReadOnly() const {
    const auto* presenter = modulePresenter();
    return presenter && presenter->readOnlyComments();
}

const std::optional<std::string>& CommentViewController::commentIdFromNotification() const {
    static const std::optional<std::string> none;
    const auto* presenter = modulePresenter();
    return presenter ? presenter->commentIdFromNotification() : none;
}

bool CommentViewController::onPad() const {
    return UIDevice::current().userInterfaceIdiom() == UIUserInterfaceIdiom::pad;
}

// True on a tablet in standalone mode when at least one size class is compact and the parent is
// not shown as a form sheet. A narrow split window, compact by regular, qualifies; a full-size
// one, regular by regular, does not.
bool CommentViewController::isCompactTablet() const {
    if (!onPad() || m_renderIPadUI) return false;
    const auto traits = traitCollection();
    if (traits.horizontalSizeClass != UIUserInterfaceSizeClass::compact &&
        traits.verticalSizeClass != UIUserInterfaceSizeClass::compact)
        return false;
    auto parentScreen = parent();
    auto presentation = parentScreen ? parentScreen->presentationController() : nullptr;
    return !(presentation && presentation->presentationStyle() == UIModalPresentationStyle::formSheet);
}

// The screen's theme colour; the view's tint without a theme.
UIColor CommentViewController::mentionColour() {
    if (auto shown = theme(*this)) {
        // A theme that yields no navigation colour falls through to the tint as well.
        if (auto colour = navigationThemeColor(*this, *shown, false)) return *colour;
    }
    return view()->tintColor();
}

// --- Life cycle ----------------------------------------------------------------------------------

void CommentViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    view()->setBackgroundColor(ColorConstants::background());
    // The views must be in place before the presenter starts, since its calls back into this
    // screen touch the table and the composer.
    configureViews();
    if (m_presenter) m_presenter->viewDidLoad();
}

void CommentViewController::viewWillDisappear(bool animated) {
    // An unknown count is not a count of zero: the record keeps the one it has.
    if (auto delegate = m_commentCountUpdateDelegate.lock(); delegate && m_dataSource)
        delegate->updateCommentsCount(m_dataSource->getCommentsTotalCount());
    ParentViewController::viewWillDisappear(animated);
}

void CommentViewController::configureViews() {
    auto& root = *view();
    m_tableView->setDelegate(sharedAs<CommentViewController>());
    m_tableView->setDataSource(sharedAs<CommentViewController>());
    root.addSubview(m_tableView);
    m_tableView->setKeyboardDismissMode(UIScrollViewKeyboardDismissMode::interactive);
    const auto safe = root.safeAreaLayoutGuide();
    activateConstraints({{m_tableView->topAnchor().constraintEqualTo(safe->topAnchor())},
                         horizontalEdgesEqual(*m_tableView, *safe)});
    // Kept in a member, unlike the other edges, because setTableBottomToComposer swaps it later.
    replaceCommentConstraint(m_tableViewBottomConstraint,
                             m_tableView->bottomAnchor().constraintEqualTo(safe->bottomAnchor()));
    m_tableView->setRowHeight(UITableView::automaticDimension);
    // Until a row is measured the table counts it at this estimate, so the content size keeps
    // shifting as rows appear.
    m_tableView->setEstimatedRowHeight(117);
    m_tableView->registerCell<CommentViewCell>(CommentViewCell::reuseIdentifier);
    // An empty footer stops a plain table from drawing separators for rows that do not exist.
    m_tableView->setTableFooterView(UIView::make());
    // Embedded, the scroll view around this screen does the scrolling, and the table is given its
    // full height instead.
    if (m_renderIPadUI) m_tableView->setScrollEnabled(false);
    // Rows are measured as they come into the table, after this screen's
    // own layout: the height it asks for follows the table's content.
    m_contentSizeObservation.emplace(
        m_tableView->observeContentSize(Base::weakCallback<CommentViewController>(
            weakController(), [](CommentViewController& self, const UIKit::CGSize&, const UIKit::CGSize&) {
                self.reportHeight();
            })));
    addBottomView();
    setTypingview();
}

// Refreshes the paging views for standalone mode, then reports the height, which depends on the
// layout just finished.
void CommentViewController::viewDidLayoutSubviews() {
    ParentViewController::viewDidLayoutSubviews();
    if (m_dataSource) {
        if (!m_renderIPadUI && isCompactTablet()) {
            m_tableView->setTableFooterView(m_dataSource->hasLoadMoreComments() ? loadMoreFooterView()
                                                                                : UIView::make());
            m_tableView->setTableHeaderView(m_dataSource->hasPreviousComments() ? reverseLoadMoreHeaderView()
                                                                                : UIView::make());
        } else if (!m_renderIPadUI) {
            // Other standalone layouts show no button at the top, so a header left over from a
            // compact layout is replaced by an empty view.
            if (m_tableView->tableHeaderView()) m_tableView->setTableHeaderView(UIView::make());
        }
    }
    reportHeight();
}

// Embedded, the detail screen gives this screen the height it asks; only a
// change is reported, since the new height lays this screen out again.
CGFloat CommentViewController::preferredHeight() const {
    // The content size takes in the table's header and footer, so paging buttons and spinners
    // count towards the height.
    const CGFloat content = m_tableView->contentSize().height;
    const CGFloat bar = m_bottomView->isHidden() ? 0 : m_bottomView->bounds().size.height;
    // The reply banner's height is -1 while no banner shows.
    const CGFloat banner = std::max<CGFloat>(0, m_replyingToViewContainerHeight);
    // Content of 480 with a bar of 60 and no banner gives 540; a banner of 40 makes it 580. A
    // hidden bar adds nothing.
    if (content > 0) return content + bar + banner;
    return defaultViewHeight + bar;
}

// Reached from two sides, the end of each layout pass and the observer of the table's content
// size. Without a delegate the screen is not embedded and there is nobody to tell.
void CommentViewController::reportHeight() {
    auto delegate = m_delegate.lock();
    if (!delegate) return;
    const auto height = preferredHeight();
    if (m_reportedHeight == height) return;
    // Stored before the delegate is told: if the new height lays this screen out again at once,
    // the nested call finds the same value and stops.
    m_reportedHeight = height;
    delegate->didUpdateHeight(*this, height);
}

// Recolours what carries the theme colour, then switches modes if a tablet window changed its
// horizontal size class.
void CommentViewController::traitCollectionDidChange(const UITraitCollection* previous) {
    ParentViewController::traitCollectionDidChange(previous);
    const auto colour = mentionColour();
    m_sendButton->setBackgroundColor(colour);
    m_replyingToViewContainer->setBackgroundColor(colour);
    m_activityIndicator->setBackgroundColor(colour);
    if (m_loadmoreButton) m_loadmoreButton->setTitleColor(colour);
    const auto current = traitCollection();
    // Without a previous collection there is nothing to compare, so the mode stays as it is.
    // Narrowing a window from regular to compact turns m_renderIPadUI off; widening it turns it on
    // again.
    if (previous && previous->horizontalSizeClass != current.horizontalSizeClass && onPad()) {
        m_renderIPadUI = current.horizontalSizeClass != UIUserInterfaceSizeClass::compact;
        cancelRepling();
        // The data source learns the mode before the table reloads, so that the rows are asked for
        // in the new mode.
        if (m_dataSource) m_dataSource->changeRenderdIpadUi(m_renderIPadUI);
        m_tableView->reloadData();
        view()->layoutSubviews();
    }
}

// --- Presenter's calls --------------------------------------------------------------------------------

void CommentViewController::showCommentsLoader() {
    showContentLoader();
}

void CommentViewController::hideCommentsLoader() {
    hideContentLoader();
}

void CommentViewController::showCommentsMessage(const std::string& message) {
    // Takes away an earlier message first, so that two never lie on top of each other.
    hideContentMessage();
    showContentMessage(message);
}

void CommentViewController::hideCommentsMessage() {
    hideContentMessage();
}

void CommentViewController::handleCommentsError(const Base::Error& error) {
    handle(error);
}

// What was typed stays in the composer, ready to be sent again; the card
// says why and waits for "Dismiss".
void CommentViewController::showCommentFailure(const Base::Error& error) {
    m_activityIndicator->setHidden(true);
    m_activityIndicator->stopAnimating();
    m_textfield->setEditable(true);
    // Sending is allowed again only if there is text left to send.
    m_sendButton->setEnabled(!m_textfield->text().empty());
    // A cancelled request is not reported as a failure: the loader goes away and no card appears.
    if (isCancelled(error)) {
        hideActionLoader(false);
        return;
    }
    showActionLoader();
    completeLoading(failureText(error), LoaderCompletionType::error, nullptr);
}

// Puts a message in the middle of the table as one reused label, which is taken out and added
// again so that it ends up in front of the other subviews. The label is sized to the table's
// bounds at this moment.
void CommentViewController::setContentText(const std::optional<std::string>& text, CGFloat size,
                                           UIFontWeight weight, std::optional<CGFloat> alpha) {
    m_contentLabel->removeFromSuperview();
    m_tableView->addSubview(m_contentLabel);
    m_contentLabel->setFrame({0, 0, m_tableView->bounds().size.width, m_tableView->bounds().size.height});
    // The size passed in is a base value: 15 becomes 13 plus whatever preferredTextSize returns.
    m_contentLabel->setFont(FontManager::shared().customFont(size - 2 + preferredTextSize(), weight));
    m_contentLabel->setText(text);
    // No alpha means fully opaque.
    m_contentLabel->setTextColor(
        ColorConstants::label().value_or(UIColor::black()).withAlphaComponent(alpha.value_or(1)));
}

void CommentViewController::removeContentLabel() {
    m_contentLabel->removeFromSuperview();
}

// Takes the composer out along with the rest, which is why adjustLayoutByKeyboardState checks that
// it is still in the tree. The loop runs over a copy because each removal changes the original
// list.
void CommentViewController::removeAllViews() {
    for (const auto& subview : std::vector<std::shared_ptr<UIView>>(view()->subviews()))
        subview->removeFromSuperview();
}

// Ends the table either at the composer's top or at the safe area. Hiding the composer does not
// free its space, since a hidden view still takes part in layout, so the table has to be pinned
// elsewhere as well.
void CommentViewController::setTableBottomToComposer(bool composer) {
    m_bottomView->setHidden(!composer);
    replaceCommentConstraint(
        m_tableViewBottomConstraint,
        composer
            ? m_bottomView->topAnchor().constraintEqualTo(m_tableView->bottomAnchor())
            : m_tableView->bottomAnchor().constraintEqualTo(view()->safeAreaLayoutGuide()->bottomAnchor()));
}

// Takes in a new or changed data source. The order matters: mode and tint are settled first, then
// the composer and paging views, and the rows are reloaded before any scrolling to them.
void CommentViewController::reloadUI(std::shared_ptr<CommentDataSource> dataSource) {
    m_dataSource = std::move(dataSource);
    if (m_dataSource) m_dataSource->setTintColor(mentionColour());
    if (onPad()) {
        // This only ever leaves embedded mode; entering it on a change of size class is left to
        // traitCollectionDidChange.
        if (traitCollection().horizontalSizeClass == UIUserInterfaceSizeClass::compact)
            m_renderIPadUI = false;
        if (m_dataSource) m_dataSource->changeRenderdIpadUi(m_renderIPadUI);
    } else if (m_dataSource) {
        // The result is dropped; the call is made for its effect on the data source.
        m_dataSource->getCommentViewModels();
    }
    // Without a data source the composer stays hidden, just as for read-only comments.
    setTableBottomToComposer(m_dataSource && !m_dataSource->isReadOnlyComments());
    if (m_renderIPadUI) {
        if (m_dataSource && m_dataSource->hasLoadMoreComments())
            m_tableView->setTableFooterView(loadMoreFooterView());
        if (m_dataSource && m_dataSource->hasPreviousComments())
            m_tableView->setTableHeaderView(reverseLoadMoreHeaderView());
    } else {
        m_tableView->setTableHeaderView(UIView::make());
        if (isCompactTablet() && m_dataSource && m_dataSource->hasPreviousComments())
            m_tableView->setTableHeaderView(reverseLoadMoreHeaderView());
    }
    reloadData();
    // Earlier comments put in front keep the one being read in place.
    if (m_dataSource) {
        // With 20 earlier comments put in front, row 19 goes to the top and the row that used to
        // be first follows right below it. A count of zero or one beyond the rows is skipped,
        // since scrolling to a row that does not exist is an error.
        if (auto count = m_dataSource->previousLoadedCount();
            count && *count >= 1 && *count <= m_dataSource->numberOfRows())
            m_tableView->scrollToRow(IndexPath::forRow(*count - 1, 0), UITableViewScrollPosition::top, false);
    }
}

void CommentViewController::reloadData() {
    m_tableView->reloadData();
    setTitle(Strings::recordCommentsComments());
    // On a phone with no comments the keyboard is brought up after a short delay. The block holds
    // the screen strongly, so it stays alive until then.
    if (m_dataSource && m_dataSource->getCommentsTotalCount() < 1 && !onPad()) {
        Dispatch::DispatchQueue::main().asyncAfter(
            0.3, [self = sharedScreen()] { self->m_textfield->becomeFirstResponder(); });
    }
    // The layout pass that follows refreshes the paging views and reports the height.
    view()->setNeedsLayout();
}

void CommentViewController::scrollToCommentedCell(const std::string& commentId) {
    // Stored even when no data source is there yet, so that cellForRow can mark the comment once
    // its row is built.
    m_commetIDOfCommentFromNotification = commentId;
    if (!m_dataSource) return;
    const auto row = m_dataSource->getViewModalIndex(commentId);
    // Reloads so that visible cells are configured again and pick up the mark.
    m_tableView->reloadData();
    if (!m_renderIPadUI) {
        if (row < m_dataSource->numberOfRows())
            m_tableView->scrollToRow(IndexPath::forRow(row, 0), UITableViewScrollPosition::middle, false);
        return;
    }
    // Embedded, the table cannot scroll, so the cell's frame is passed to the surrounding scroll
    // view. The delay lets the reload lay out its rows first; a row with no visible cell is left
    // alone.
    Dispatch::DispatchQueue::main().asyncAfter(0.1, [self = sharedScreen(), row] {
        auto cell = self->m_tableView->cellForRow(IndexPath::forRow(row, 0));
        if (!cell) return;
        self->focusOnTextview(cell->frame(), *self->m_tableView);
    });
}

// --- Paging -----------------------------------------------------------------------------------------

std::shared_ptr<UIView> CommentViewController::pagingBar(const std::shared_ptr<UIButton>& button) {
    // Built with frames rather than constraints, because a table takes the height of its header or
    // footer from the view's frame.
    const CGFloat width = view()->bounds().size.width;
    auto bar = UIView::make();
    bar->setBackgroundColor(ColorConstants::background());
    bar->setFrame({0, 0, width, 50});
    auto line = UIView::make();
    line->setBackgroundColor(m_tableView->separatorColor().value_or(UIColor::separator()));
    line->setFrame({0, 0, width, 0.5});
    bar->addSubview(line);
    button->titleLabel()->setFont(
        FontManager::shared().customFont(preferredTextSize() + 14, UIFontWeight::medium));
    button->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::center);
    // Turned on so that the frame set next decides the button's place.
    button->setTranslatesAutoresizingMaskIntoConstraints(true);
    button->setFrame({2, 0, width, 50});
    bar->addSubview(button);
    return bar;
}

std::shared_ptr<UIView> CommentViewController::loadMoreFooterView() {
    // One button is kept and reused, which lets traitCollectionDidChange recolour it; adding it to
    // a new bar takes it out of the old one.
    if (!m_loadmoreButton) m_loadmoreButton = CommentViewFactory::numberOfRepliesView();
    m_loadmoreButton->setTitle(Strings::recordCommentsLoadmoreComments());
    m_loadmoreButton->setTitleColor(mentionColour());
    m_loadmoreButton->addTarget(sharedScreen(), &CommentViewController::loadmoreCase,
                                UIControlEvents::touchUpInside);
    return pagingBar(m_loadmoreButton);
}

// Makes a new button on each call, so nothing outside the header keeps hold of it.
std::shared_ptr<UIView> CommentViewController::reverseLoadMoreHeaderView() {
    auto button = CommentViewFactory::numberOfRepliesView();
    button->setTitle(Strings::recordCommentsPreviousloadmore());
    button->setTitleColor(view()->tintColor());
    button->addTarget(sharedScreen(), &CommentViewController::reverseloadmoreCase,
                      UIControlEvents::touchUpInside);
    return pagingBar(button);
}

void CommentViewController::loadmoreCase() {
    if (m_presenter) m_presenter->loadMoreComments();
}

void CommentViewController::reverseloadmoreCase() {
    if (m_presenter) m_presenter->reverseLoadMoreCase();
}

// The spinner takes the place of the paging button at that end, so the button cannot be tapped
// again while the page loads.
void CommentViewController::showPageLoadingIndicator(bool atTop) {
    auto spinner = commentsPageSpinner(view()->bounds().size.width);
    spinner->startAnimating();
    if (atTop) {
        m_tableView->setTableHeaderView(spinner);
    } else {
        m_tableView->setTableFooterView(spinner);
    }
}

// Does not know which end was loading, so it resets both. In standalone mode a compact tablet gets
// its top button back here and its bottom one in viewDidLayoutSubviews.
void CommentViewController::hideLoadMoreIndicator() {
    if (!m_renderIPadUI) {
        m_tableView->setTableFooterView(UIView::make());
        m_tableView->setTableHeaderView(UIView::make());
        if (isCompactTablet() && m_dataSource && m_dataSource->hasPreviousComments())
            m_tableView->setTableHeaderView(reverseLoadMoreHeaderView());
        return;
    }
    const bool more = m_dataSource && m_dataSource->hasLoadMoreComments();
    const bool previous = m_dataSource && m_dataSource->hasPreviousComments();
    m_tableView->setTableFooterView(more ? loadMoreFooterView() : UIView::make());
    m_tableView->setTableHeaderView(previous ? reverseLoadMoreHeaderView() : UIView::make());
}

// --- Table ------------------------------------------------------------------------------------------

long CommentViewController::numberOfSections(UITableView&) {
    return m_dataSource ? 1 : 0;
}

long CommentViewController::numberOfRows(UITableView&, long) {
    return m_dataSource ? m_dataSource->numberOfRows() : 0;
}

std::shared_ptr<UITableViewCell> CommentViewController::cellForRow(UITableView& tableView,
                                                                   const IndexPath& indexPath) {
    const auto* model = m_dataSource ? m_dataSource->viewModel(indexPath.row) : nullptr;
    // The table must be given a cell for each row it asks about, so a missing model yields a blank
    // one instead of null.
    if (!model) return std::make_shared<UITableViewCell>();
    auto cell = std::dynamic_pointer_cast<CommentViewCell>(
        tableView.dequeueReusableCell(CommentViewCell::reuseIdentifier, indexPath));
    if (!cell) return std::make_shared<UITableViewCell>();
    // Set to true or false for every row, since a reused cell would otherwise keep the mark of the
    // comment it showed before.
    cell->setNotificationCommentedCell(m_commetIDOfCommentFromNotification &&
                                       *m_commetIDOfCommentFromNotification == model->commentId);
    cell->setRenderIPadUI(m_renderIPadUI);
    cell->configureView(*model, mentionColour());
    cell->setDelegate(sharedAs<CommentViewController>());
    cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
    // The list may be framed above a reply box in one of the rows; once rows are built anew that
    // position may no longer hold, so it is closed.
    if (m_childVC) removeChildVc();
    return cell;
}

// Scrolling to either end asks for the next page there; embedded, the
// buttons page instead.
void CommentViewController::willDisplayCell(UITableView&, UITableViewCell&, const IndexPath& indexPath) {
    if (m_renderIPadUI || !m_dataSource || !m_presenter) return;
    // With 20 rows, showing row 19 asks for the next page and showing row 0 for the previous one;
    // a single row can ask for both. The request goes out each time such a row appears while more
    // pages remain.
    if (m_dataSource->hasLoadMoreComments() && indexPath.row == m_dataSource->numberOfRows() - 1)
        m_presenter->loadMoreComments();
    if (indexPath.row == 0 && m_dataSource->hasPreviousComments()) m_presenter->reverseLoadMoreCase();
}

// --- After the server answered ---------------------------------------------------------------------------

void CommentViewController::reloadUIAfterAddComment(const std::optional<std::string>& parentCommentID,
                                                    const RR::Comment& comment) {
    // The data source takes the comment, under its parent if it is a reply, before the reload at
    // the end reads the rows.
    if (m_dataSource) m_dataSource->addNewComment(comment, parentCommentID);
    // Tablets show the empty-state text in m_contentLabel, phones through the content message;
    // refreshCommentsAfterDelete makes the same split, and the two must stay in step.
    if (onPad()) {
        m_contentLabel->removeFromSuperview();
    } else {
        hideContentMessage();
    }
    m_activityIndicator->setHidden(true);
    m_activityIndicator->stopAnimating();
    addPlaceholder();
    // Cleared so that the next comment is not sent as a reply to the same parent.
    m_parentId.reset();
    m_textfield->setEditable(true);
    m_bottomView->setHidden(false);
    cancelRepling();
    reloadData();
}

// Drops the action loader, redraws the rows and, if the last comment has gone, shows the
// empty-state text in the place that suits the device. With comments left, any such text is
// removed.
void CommentViewController::refreshCommentsAfterDelete() {
    hideActionLoader(true);
    reloadData();
    if (m_dataSource && m_dataSource->getCommentsTotalCount() < 1) {
        const auto message = Strings::recordCommentNoCommentsMessage();
        if (onPad()) {
            setContentText(message, 15, UIFontWeight::regular, 0.3);
        } else {
            showCommentsMessage(message);
        }
    } else if (onPad()) {
        m_contentLabel->removeFromSuperview();
    } else {
        hideContentMessage();
    }
    m_bottomView->setHidden(false);
}

// --- Keyboard ---------------------------------------------------------------------------------------------

// Queued past the keyboard's animation: by then the screen may be gone, or
// its composer out of the tree (a failed load shows its error alone), and
// there is nothing to pin.
void CommentViewController::adjustLayoutByKeyboardState(bool isShowing, CGRect keyboardFrame, double duration,
                                                        const Foundation::UserInfo*) {
    Dispatch::DispatchQueue::main().asyncAfter(
        duration, Base::weakCallback(weakAs<CommentViewController>(), [isShowing, keyboardFrame, duration](
                                                                          CommentViewController& screen) {
            // The callback holds the screen weakly while it waits; from here a shared pointer
            // keeps it alive until the block ends.
            auto self = screen.sharedScreen();
            // Embedded or in a popover, the composer is not moved for the keyboard.
            if (self->m_renderIPadUI || self->modalPresentationStyle() == UIModalPresentationStyle::popover)
                return;
            if (self->m_bottomView->superview() != self->view().get()) return;
            auto* window = self->view()->window();
            const CGFloat windowBottom = window ? window->bounds().maxY() : 0;
            const CGFloat gap = windowBottom - self->view()->bounds().maxY();
            // The keyboard's height counts from the window's bottom, the constraint from the
            // view's, so the gap between them is taken off. With a window of 844, a view of 810
            // and a keyboard of 336, the gap is 34 and the composer rises by 302.
            const CGFloat offset = keyboardFrame.size.height - gap;
            auto& root = *self->view();
            // A negative offset means the keyboard is shorter than the gap and does not reach the
            // view, so the composer goes to its resting place as if the keyboard were hidden.
            if (isShowing && offset >= 0) {
                UIView::animate(duration, [&] {
                    // Pinned to the view's own bottom rather than the safe area, since the offset
                    // was measured from there.
                    replaceCommentConstraint(
                        self->m_bottomViewBotomConstrianConstrain,
                        self->m_bottomView->bottomAnchor().constraintEqualTo(root.bottomAnchor(), -offset));
                });
            } else {
                UIView::animate(duration, [&] {
                    replaceCommentConstraint(self->m_bottomViewBotomConstrianConstrain,
                                             self->m_bottomView->bottomAnchor().constraintEqualTo(
                                                 root.safeAreaLayoutGuide()->bottomAnchor()));
                });
                // The user list goes away together with the keyboard.
                if (self->m_childVC) self->removeChildVc();
            }
            root.layoutIfNeeded();
        }));
}

// Ends editing wherever it is going on in the view, in a cell's reply box as much as in the
// composer.
void CommentViewController::endEditingInRootView() {
    view()->endEditing(true);
}

}  // namespace plexora
