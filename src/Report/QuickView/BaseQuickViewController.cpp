/*
 * Hosts one child report, a grid or a list, and stands between it and the presenter.
 * configureChildReport picks the child from the data source's layout properties, replaces it when
 * they change and reloads it. The child's requests come back through the methods here and mostly
 * go on to the presenter, while the selection is kept in m_selectedIndexPaths. The presenter and
 * the child may be null and are checked before use; the data source is not. Image notifications
 * reload the current child from the call of observeImageLoads until the destructor unregisters.
 */
#include "Report/QuickView/BaseQuickViewController.h"

#include "Base/WeakCallback.h"
#include "Parent/PresentationInfoProtocol.h"
#include "Report/Actions/ReportActionPresenter.h"
#include "Report/QuickView/Layout/GridReportViewController.h"
#include "Report/QuickView/Layout/ListReportViewController.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "Foundation/StringFormat.h"
#include "UIKit/CALayer.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"

namespace plexora {

using namespace UIKit;
using Foundation::IndexPath;

namespace {

// The hidden "report.selectall.maxlimit" toast for a limit of `limit` rows.
std::shared_ptr<UILabel> makeSelectAllToastLabel(int limit) {
    auto label = UIView::make<UILabel>();
    label->setText(Foundation::Strings::format(KQLocalizedString("report.selectall.maxlimit"),
                                               {Foundation::FormatArg(limit)}));
    label->setFont(FontManager::shared().customFont(14, UIFontWeight::regular));
    label->setTextColor(UIColor::white());
    label->setTextAlignment(NSTextAlignment::center);
    // 0x40 is 64, and 64/255 is about 0.25, so both arguments describe the same dark grey.
    label->setBackgroundColor(UIColor::hex("#404040", UIColor(0.25, 0.25, 0.25)));
    label->layer().setCornerRadius(10);
    // The rounded corners show only when the label's background is clipped to its layer.
    label->setClipsToBounds(true);
    label->setHidden(true);
    return label;
}

// Takes a child out of its host in the order UIKit containment expects: told first, then its view,
// then the parent link. A null child, or one that was never attached, is left alone because the
// cast or the parent check ends the call.
void detachChild(ChildReportViewControllerProtocol* child) {
    auto* controller = dynamic_cast<UIViewController*>(child);
    if (!controller || !controller->parent()) return;
    controller->willMove(nullptr);
    controller->view()->removeFromSuperview();
    controller->removeFromParent();
}

// Adds a child without a parent to the host, its view on top; true when it was added.
bool attachChild(UIViewController& host, ChildReportViewControllerProtocol& child,
                 std::weak_ptr<BaseReportViewControllerProtocol> baseReportView) {
    auto* controller = dynamic_cast<UIViewController*>(&child);
    if (!controller || controller->parent()) return false;
    // Set before the view is first asked for below, so the child already knows its host while its
    // view loads.
    child.setBaseReportView(std::move(baseReportView));
    host.addChild(std::static_pointer_cast<UIViewController>(controller->weakController().lock()));
    host.view()->addSubview(controller->view());
    controller->didMove(&host);
    return true;
}

}  // namespace

const Foundation::Notification::Name& BaseQuickViewController::imageLoadedNotification() {
    // One name for the whole process, so the returned reference stays valid and posters and
    // observers compare the same value.
    static const Foundation::Notification::Name name("PlexoraImageLoaded");
    return name;
}

BaseQuickViewController::BaseQuickViewController(std::shared_ptr<QuickViewDataSource> dataSource)
    : m_dataSource(std::move(dataSource)) {}

void BaseQuickViewController::willMove(UIKit::UIViewController* parent) {
    // A null parent means the screen is leaving its container, so its action loader goes before
    // the base class handles the move.
    if (!parent) removeOwnActionLoader();
    ParentViewController::willMove(parent);
}

BaseQuickViewController::~BaseQuickViewController() {
    // Empty when observeImageLoads was never called, and then there is nothing to unregister.
    if (m_imageLoadedObserver)
        Foundation::NotificationCenter::defaultCenter().removeObserver(*m_imageLoadedObserver);
}

void BaseQuickViewController::observeImageLoads() {
    m_imageLoadedObserver = Foundation::NotificationCenter::defaultCenter().addObserver(
        imageLoadedNotification(), nullptr,
        Base::weakCallback(weakAs<BaseQuickViewController>(), [](BaseQuickViewController& screen) {
            if (screen.m_childReport) screen.m_childReport->reloadChildReport(screen.m_dataSource);
        }));
}

void BaseQuickViewController::dismiss(bool animated, UIViewController::Completion completion) {
    // A pushed screen is popped instead, and the completion then runs as soon as popIfPushed
    // returns; otherwise the base class dismisses and takes over the completion.
    if (popIfPushed(*this, animated)) {
        if (completion) completion();
        return;
    }
    ParentViewController::dismiss(animated, std::move(completion));
}

// --- Loaders -------------------------------------------------------------------------------------

void BaseQuickViewController::updateCount(std::optional<int> count) {
    m_dataSource->setTotalRecordsCount(count);
}

void BaseQuickViewController::hideAllLoaders() {
    hideContentLoader();
    hideActionLoader(true);
    if (m_childReport) {
        m_childReport->endRefresh();
        m_childReport->endLoadingMore();
    }
}

void BaseQuickViewController::completeLoading(const std::optional<std::string>& message,
                                              LoaderCompletionType type, std::function<void()> completion) {
    // The qualified name matters: an unqualified call would come back to this override and recurse
    // without end.
    ActionLoadingProtocol::completeLoading(message, type, std::move(completion));
}

void BaseQuickViewController::didTapPause(UIButton&) {
    // Only a presenter that is also a ReportActionPresenter can pause a download; with another
    // one, or none, the tap does nothing.
    if (auto actions = std::dynamic_pointer_cast<ReportActionPresenter>(m_presenter))
        actions->didPauseReportDownload();
}

void BaseQuickViewController::refreshView() {
    // Unlike refreshData, this also starts the child's own refresh state, which hideAllLoaders
    // ends with endRefresh.
    if (m_childReport) m_childReport->startRefresh();
    if (m_presenter) m_presenter->refreshData();
}

void BaseQuickViewController::networkFailureReloadData() {
    if (m_presenter) m_presenter->refreshData();
}

// --- Child layout -----------------------------------------------------------------------------

const std::shared_ptr<UILabel>& BaseQuickViewController::selectAllToastLabel() {
    // Made on first use and then reused, so its text keeps the language and limit it was built
    // with.
    if (!m_selectAllToastLabel) m_selectAllToastLabel = makeSelectAllToastLabel(selectionLimit);
    return m_selectAllToastLabel;
}

void BaseQuickViewController::configureChildReport(const std::shared_ptr<QuickViewDataSource>& dataSource) {
    const auto properties = dataSource->layoutProperties();
    // Any difference in the properties drops the old child, so a list going from card to another
    // cell style is rebuilt too. With equal properties the child is kept and only reloaded at the
    // end.
    if (!(properties == m_childLayout)) {
        detachChild(m_childReport.get());
        m_childReport = nullptr;
        m_childLayout = properties;
    }
    // Must come before the child is dereferenced below: going from grid to none removes the grid
    // and leaves m_childReport null.
    if (properties.layout == ReportLayout::none) return;
    if (!m_childReport && properties.layout == ReportLayout::grid) {
        auto grid = UIViewController::make<GridReportViewController>(UITableViewStyle::plain, dataSource);
        grid->setSupportFillTheme(!componentUIDelegate());
        m_childReport = grid;
        // The presenter hears of the scroll view only when a child is created, not when an
        // existing one is reused.
        if (m_presenter) m_presenter->viewDidChangeScrollView(grid->gridViewPtr());
    } else if (!m_childReport) {
        const auto style = properties.cellStyle == CellDisplayStyle::card ? UITableViewStyle::grouped
                                                                          : UITableViewStyle::plain;
        auto list = UIViewController::make<ListReportViewController>(style, dataSource);
        m_childReport = list;
        if (m_presenter) m_presenter->viewDidChangeScrollView(listScrollView(*list));
    }
    // False for a reused child, which already has a parent; childReportPlaced gets this to tell a
    // new placement from a repeated one.
    const bool attached = attachChild(*this, *m_childReport, sharedAs<BaseQuickViewController>());
    childReportPlaced(properties.layout, attached);
    auto& toast = selectAllToastLabel();
    // Added again after the child's view, so the toast stays in front of it.
    toast->removeFromSuperview();
    toast->setTranslatesAutoresizingMaskIntoConstraints(false);
    view()->addSubview(toast);
    m_childReport->reloadChildReport(dataSource);
}

// --- The child's requests ----------------------------------------------------------------------

void BaseQuickViewController::didInteract(const ReportInteraction& interaction) {
    if (m_presenter) m_presenter->didInteract(interaction);
}

void BaseQuickViewController::refreshData() {
    if (m_presenter) m_presenter->refreshData();
}

void BaseQuickViewController::loadMoreData() {
    if (m_presenter) m_presenter->loadMoreData();
}

bool BaseQuickViewController::canSelectRow(const IndexPath& indexPath,
                                           const std::optional<ReportAction>& action) {
    // Without a presenter no row can be selected.
    return m_presenter && m_presenter->canSelectRow(indexPath, action);
}

void BaseQuickViewController::didSelect(const std::optional<std::vector<IndexPath>>& indexPaths,
                                        const std::optional<IndexPath>& indexPath) {
    // The list wins over the single path when both are given, and either one replaces the whole
    // selection. With neither, or with an empty list, the selection is cleared.
    if (indexPaths) {
        setSelectedIndexPaths(*indexPaths);
    } else if (indexPath) {
        setSelectedIndexPaths({*indexPath});
    } else {
        setSelectedIndexPaths({});
    }
}

std::shared_ptr<UIViewController> BaseQuickViewController::detailView(
    const RIRavaRodidirov::Reports::Record& record) {
    // Null without a presenter, so the caller has to check the result.
    return m_presenter ? m_presenter->detailView(record) : nullptr;
}

void BaseQuickViewController::performRecordAction(const ReportAction& action,
                                                  const RIRavaRodidirov::Reports::Record& record) {
    if (m_presenter) m_presenter->didPerform(action, RIRavaRodidirov::Reports::MenuPosition::rowTap, record);
}

void BaseQuickViewController::footerViewActionTapped(FooterViewActionType action, UIButton& button) {
    switch (action) {
        case FooterViewActionType::selectAll:
            selectAll();
            break;
        case FooterViewActionType::deselectAll:
            deselectAll();
            break;
        default:
            // Only selecting and deselecting everything is handled here, since the selection lives
            // in this class; other footer actions go to the presenter.
            if (m_presenter) m_presenter->performFooterOperation(action, button);
            break;
    }
}

// --- Selection -----------------------------------------------------------------------------------

void BaseQuickViewController::setSelectedIndexPaths(std::vector<IndexPath> indexPaths) {
    m_selectedIndexPaths = std::move(indexPaths);
    // Runs on every assignment, even when the paths are the same as before, so changes to the
    // selection should go through this method.
    selectionDidChange();
}

void BaseQuickViewController::selectAll() {
    // Rows in section (group) and row order up to the limit, each selected in
    // the child as it is picked; one assignment, so the bars and the footer
    // are rebuilt once, not per row.
    std::vector<IndexPath> selected;
    const long sections = m_dataSource->numberOfSections();
    // The limit counts across sections and is tested in both loops. With a limit of 5 and sections
    // of 3 and 4 rows, it takes all 3 rows of the first and rows 0 and 1 of the second.
    for (long section = 0; section < sections && int(selected.size()) < selectionLimit; ++section) {
        const long rows = m_dataSource->numberOfRows(section);
        for (long row = 0; row < rows && int(selected.size()) < selectionLimit; ++row) {
            if (m_childReport) m_childReport->select(IndexPath::forRow(row, section), false);
            selected.push_back(IndexPath::forRow(row, section));
        }
    }
    setSelectedIndexPaths(std::move(selected));
}

void BaseQuickViewController::deselectAll() {
    if (m_childReport) {
        // The child is cleared from the stored paths, so this has to happen before they are
        // emptied below.
        for (const auto& indexPath : m_selectedIndexPaths) m_childReport->deselect(indexPath, false);
    }
    setSelectedIndexPaths({});
}

}  // namespace plexora
