#include "Report/QuickView/Layout/GridReportViewController.h"

#include "Extensions/UIView+Layout.h"

#include "Constants/ColorConstants.h"
#include "Report/GroupTitle.h"
#include "Report/QuickView/QuickViewDataSource.h"
#include "Report/ReportUI.h"
#include "Report/ReportUtilities.h"
#include "Report/ViewElements/Grid/GridFieldLabel.h"
#include "Report/ViewElements/GroupHeaderViews.h"
#include "Report/ViewElements/LoadingFooterView.h"
#include "Report/ViewElements/UIRefreshControl+Start.h"
#include "SectionList/Utils/FontManager.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/Cacher.h"

#include "Dispatch/DispatchQueue.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIRefreshControl.h"

#include <limits>
#include <typeinfo>

namespace plexora {

using namespace UIKit;
using Foundation::IndexPath;
namespace RR = RIRavaRodidirov;
namespace Reports = RIRavaRodidirov::Reports;

namespace {

constexpr double gridLeastPositiveHeight = std::numeric_limits<double>::denorm_min();
const std::string headerIdentifier = "IPadTableHeaderFooterView";

constexpr UIViewContentMode gridLabelContentMode = UIViewContentMode::top;
constexpr int gridLabelLines = 4;

UIFont gridLabelFont() {
    return FontManager::shared().customFont(16, UIFontWeight::regular, std::nullopt);
}

// A label reused for another cell shows nothing until configured, as a new one.
void clearLabel(UILabel& label) {
    if (label.hasText()) label.setText(std::nullopt);
    if (label.textAlignment() != NSTextAlignment::natural) label.setTextAlignment(NSTextAlignment::natural);
}

// A value view of a grid cell: 100 points high, knowing its cell.
template <class View>
std::shared_ptr<View> valueView(const GridPath& path) {
    auto view = UIView::make<View>();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    view->heightAnchor().constraintEqualToConstant(100)->setActive(true);
    view->setGridPath(std::make_shared<GridPath>(path));
    return view;
}

}  // namespace

GridReportViewController::GridReportViewController(UITableViewStyle style,
                                                   std::shared_ptr<QuickViewDataSource> dataSource)
    : UIGridViewController(style), m_dataSource(std::move(dataSource)) {}

GridReportViewController::~GridReportViewController() {
    RR::printOnDebug("\ndeinit Grid Report\n");
}

std::string GridReportViewController::className() const {
    return "GridReportViewController";
}

std::shared_ptr<GridReportViewController> GridReportViewController::self() {
    return std::static_pointer_cast<GridReportViewController>(weakController().lock());
}

void GridReportViewController::viewDidLoad() {
    UIGridViewController::viewDidLoad();
    view()->setBackgroundColor(ColorConstants::background());
    auto& table = gridView().tableView();
    table.registerHeaderFooter<IPadTableHeaderFooterView>(headerIdentifier);
    table.setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    table.setAllowsMultipleSelectionDuringEditing(true);
    // The base has loaded the rows already; only the footer is missing.
    updateLoadingFooter();
}

void GridReportViewController::viewDidAppear(bool animated) {
    UIGridViewController::viewDidAppear(animated);
    gridView().scrollToStart();
}

// --- Host's operations ------------------------------------------------------------------------

void GridReportViewController::reloadChildReport(const std::shared_ptr<QuickViewDataSource>& dataSource) {
    reloadKeepingRowsInView(gridView().tableView(), m_dataSource.get(), dataSource, [&] {
        m_dataSource = dataSource;
        reloadReport();
    });
}

void GridReportViewController::reloadReport() {
    gridView().reloadData();
    updateLoadingFooter();
}

void GridReportViewController::updateLoadingFooter() {
    auto& table = gridView().tableView();
    if (m_dataSource && m_dataSource->shouldLoadMore()) {
        table.setTableFooterView(LoadingFooterView::make(view()->frame().width()));
    } else {
        table.setTableFooterView(LoadingFooterView::emptyFooter());
    }
}

void GridReportViewController::endLoadingMore() {
    endLoadingFooter(gridView().tableView());
}

void GridReportViewController::enableSelection(bool enabled) {
    gridView().setEditing(enabled, true);
}

void GridReportViewController::select(const IndexPath& indexPath, bool animated) {
    if (!m_dataSource || !m_dataSource->record(indexPath)) return;
    gridView().tableView().selectRow(indexPath, animated, UITableViewScrollPosition::none);
}

void GridReportViewController::deselect(const IndexPath& indexPath, bool animated) {
    gridView().tableView().deselectRow(indexPath, animated);
}

void GridReportViewController::updateSelectedCount(int selected, int total) {
    gridView().updateSelectedCount(selected, total);
}

void GridReportViewController::scrollTo(const IndexPath& indexPath, bool animated) {
    auto keep = self();
    Dispatch::DispatchQueue::main().asyncAfter(0.5, [keep, indexPath, animated] {
        scrollToRowIfPresent(keep->gridView().tableView(), indexPath, animated);
    });
}

std::optional<IndexPath> GridReportViewController::indexPathFor(const UITableViewCell& cell) {
    return gridView().tableView().indexPathForCell(cell);
}

// --- Pull to refresh ----------------------------------------------------------------------------

void GridReportViewController::refreshActionSelector() {
    if (auto host = baseReportView()) host->refreshData();
}

void GridReportViewController::startRefresh() {
    if (auto control = refreshControl()) beginRefreshingInView(*control, gridView().tableView());
}

// --- Shape --------------------------------------------------------------------------------------

long GridReportViewController::numberOfSections(UIGridView&) {
    return m_dataSource ? m_dataSource->numberOfSections() : 0;
}

long GridReportViewController::numberOfRows(UIGridView&, long section) {
    if (!m_dataSource) return 0;
    long rows = m_dataSource->numberOfRows(section);
    const auto& groups = m_dataSource->groups();
    if (section >= 0 && section < long(groups.size()) && groups[std::size_t(section)].summaries) ++rows;
    return rows;
}

long GridReportViewController::numberOfColumns(UIGridView&) {
    return m_dataSource ? long(m_dataSource->layoutColumns().size()) : 0;
}

ColumnInfo GridReportViewController::columnInfo(UIGridView&, long index) {
    if (!m_dataSource) return ColumnInfo{};
    return ColumnInfo{.title = m_dataSource->columnTitle(index),
                      .isRightAligned = m_dataSource->isColumnRightAligned(index),
                      .hasActions = m_dataSource->columnSupportsActions(index)};
}

bool GridReportViewController::hasTapAction(const IndexPath& indexPath) {
    const auto* row = m_dataSource && m_dataSource->recordAt(indexPath)
                          ? m_dataSource->recordConfiguration(indexPath.section, indexPath.row)
                          : nullptr;
    return row && row->hasTapAction;
}

bool GridReportViewController::hasLongPressAction(const IndexPath& indexPath) {
    const auto* row = m_dataSource && m_dataSource->recordAt(indexPath)
                          ? m_dataSource->recordConfiguration(indexPath.section, indexPath.row)
                          : nullptr;
    return row && row->hasLongPressAction;
}

bool GridReportViewController::hasOverFlowAction(const IndexPath& indexPath) {
    const auto* row = m_dataSource && m_dataSource->recordAt(indexPath)
                          ? m_dataSource->recordConfiguration(indexPath.section, indexPath.row)
                          : nullptr;
    return row && row->hasOverFlowAction;
}

bool GridReportViewController::allowEditing(const IndexPath& indexPath) {
    return m_dataSource && m_dataSource->recordAt(indexPath);
}

// --- Cell content -------------------------------------------------------------------------------

GridReportViewController::EntityKind GridReportViewController::entityKind(const GridPath& path) const {
    const auto* record = m_dataSource ? m_dataSource->recordAt(path.indexPath()) : nullptr;
    if (!record) return EntityKind::label;
    const auto* column = m_dataSource->columnAt(path.column);
    const auto* value = column ? record->recordValue(column->linkName) : nullptr;
    if (value) {
        if (const auto* file = value->value.get<Reports::FileValue>()) {
            return file->fileType == Reports::FileValue::FileType::image ||
                           RR::rawValue(column->type) == RR::imageColumnType
                       ? EntityKind::image
                       : EntityKind::file;
        }
        if (value->value.get<Reports::ARData>()) return EntityKind::arModel;
    } else if (!column && m_dataSource->customAction(path.column)) {
        return EntityKind::actionButton;
    }
    return EntityKind::label;
}

std::shared_ptr<UIView> GridReportViewController::viewForEntity(UIGridView&, const GridPath& path) {
    switch (entityKind(path)) {
        case EntityKind::image: {
            auto image = valueView<AsyncImageView>(path);
            image->setContentMode(UIViewContentMode::scaleAspectFill);
            image->setDelegate(std::static_pointer_cast<AsyncImageViewDelegate>(self()));
            return image;
        }
        case EntityKind::file: {
            auto fileView = valueView<AsyncFileView>(path);
            fileView->setDelegate(std::static_pointer_cast<AsyncFileViewDelegate>(self()));
            return fileView;
        }
        case EntityKind::arModel: {
            auto ar = valueView<AsyncARView>(path);
            ar->setDelegate(std::static_pointer_cast<AsyncARViewDelegate>(self()));
            return ar;
        }
        case EntityKind::actionButton: {
            auto button = UIView::make<GridActionButtonView>();
            button->setDelegate(std::static_pointer_cast<GridActionButtonDelegate>(self()));
            return button;
        }
        case EntityKind::label:
            break;
    }
    auto label = UIView::make<GridFieldLabel>();
    label->setContentMode(gridLabelContentMode);
    label->setTextColor(ReportColor::QuickView::Grid::label());
    label->setFont(gridLabelFont());
    label->setNumberOfLines(gridLabelLines);
    return label;
}

bool GridReportViewController::canReuseViewForEntity(UIGridView&, const UIView& view, const GridPath& path) {
    // Value views know their cell and may be loading for it: never moved on.
    if (typeid(view) != typeid(GridFieldLabel) || entityKind(path) != EntityKind::label) return false;
    const auto& label = static_cast<const GridFieldLabel&>(view);
    return label.contentMode() == gridLabelContentMode && label.numberOfLines() == gridLabelLines &&
           label.textColor() == ReportColor::QuickView::Grid::label() && label.font() == gridLabelFont();
}

void GridReportViewController::configure(UIGridView&, UIView& view, const GridPath& path) {
    if (!m_dataSource) return;
    const auto* record = m_dataSource->recordAt(path.indexPath());
    const auto* column = m_dataSource->columnAt(path.column);
    if (!record) {
        // A group's summary row: the group's aggregate of each record column.
        auto* label = dynamic_cast<UILabel*>(&view);
        const auto& groups = m_dataSource->groups();
        if (!label || !column || path.section < 0 || path.section >= long(groups.size())) {
            if (label) clearLabel(*label);
            return;
        }
        const bool number = RR::isNumberField(column->type);
        label->setTextAlignment(number != appLayoutIsRightToLeft() ? NSTextAlignment::right
                                                                   : NSTextAlignment::left);
        const auto& summaries = groups[std::size_t(path.section)].summaries;
        const auto found = summaries ? summaries->find(column->linkName) : decltype(summaries->end()){};
        if (summaries && found != summaries->end()) {
            label->setText(found->second);
        } else {
            label->setAttributedText(NSAttributedString());
        }
        return;
    }
    if (!column) {
        const auto action = m_dataSource->customAction(path.column);
        if (auto* button = dynamic_cast<GridActionButtonView*>(&view); button && action) {
            button->associateAction(*action, *record);
        } else if (auto* label = dynamic_cast<UILabel*>(&view)) {
            clearLabel(*label);
        }
        return;
    }
    const auto* value = record->recordValue(column->linkName);
    if (!value) {
        if (auto* label = dynamic_cast<UILabel*>(&view)) clearLabel(*label);
        return;
    }
    if (auto* label = dynamic_cast<UILabel*>(&view)) {
        if (RR::isNumberField(column->type)) {
            label->setTextAlignment(appLayoutIsRightToLeft() ? NSTextAlignment::left
                                                             : NSTextAlignment::right);
        } else {
            label->setTextAlignment(NSTextAlignment::natural);
        }
        if (RR::isMediaField(column->type) || RR::isWebField(column->type)) {
            if (!value->value.string(*column, RR::ReportViewType::listing, std::nullopt).empty()) {
                label->setText("...");
                return;
            }
        }
        label->setAttributedText(ReportUtilities::attributedString(
            *value, *record, label->font(), label->textColor(), {.conditionalFormatting = true},
            label->textAlignment(), RR::ReportViewType::listing));
        return;
    }
    const bool downloading = m_downloadProgress.count(path.identifier) > 0;
    if (auto* image = dynamic_cast<AsyncImageView*>(&view)) {
        const auto* file = value->value.get<Reports::FileValue>();
        if (!file) return;
        image->setFileValue(*file, record->recordID, *value);
        if (downloading) image->prepareForDownloading();
    } else if (auto* fileView = dynamic_cast<AsyncFileView*>(&view)) {
        const auto* file = value->value.get<Reports::FileValue>();
        if (!file) return;
        fileView->setFileValue(*file);
        if (downloading) fileView->prepareForDownloading();
    } else if (auto* ar = dynamic_cast<AsyncARView*>(&view)) {
        const auto* model = value->value.get<Reports::ARData>();
        if (!model) return;
        ar->setARValue(*model, record->recordID, *value);
        if (downloading) ar->activityIndicatorView().startAnimating();
    }
}

std::shared_ptr<UIView> GridReportViewController::viewForHeader(UIGridView& grid, long section) {
    auto& table = grid.tableView();
    auto header = std::dynamic_pointer_cast<IPadTableHeaderFooterView>(
        table.dequeueReusableHeaderFooterView(headerIdentifier));
    if (!header || !m_dataSource || !m_dataSource->isGrouped() || section < 0 ||
        section >= long(m_dataSource->groups().size())) {
        return header;
    }
    auto& label = header->label();
    label.setAttributedText(iPadAttributedTitle(m_dataSource->groups()[std::size_t(section)], label.font(),
                                                label.textColor(), "   "));
    header->setGridView(grid.sharedView());
    header->reloadContraints(table.style());
    return header;
}

CGFloat GridReportViewController::heightForHeader(UIGridView&, long) {
    return m_dataSource && m_dataSource->isGrouped() ? UITableView::automaticDimension
                                                     : gridLeastPositiveHeight;
}

CGFloat GridReportViewController::estimatedHeightForHeader(UIGridView&, long) {
    return m_dataSource && m_dataSource->isGrouped() ? 40 : 5;
}

// --- Selection and touches ----------------------------------------------------------------------

bool GridReportViewController::shouldHighlightRow(UIGridView&, const IndexPath& indexPath) {
    return highlightsRow(baseReportView().get(), indexPath);
}

std::optional<IndexPath> GridReportViewController::willSelectRow(UIGridView& grid,
                                                                 const IndexPath& indexPath) {
    // A group's summary row is never selected.
    if (!m_dataSource || !m_dataSource->record(indexPath)) return std::nullopt;
    return passSelectionGate(baseReportView().get(), grid.tableView(), indexPath);
}

void GridReportViewController::didSelectRow(UIGridView& grid, const IndexPath& indexPath) {
    auto& table = grid.tableView();
    auto cell = table.cellForRow(indexPath);
    if (!m_dataSource || !m_dataSource->record(indexPath) || !cell) return;
    if (grid.isEditing()) return;
    const auto* row = m_dataSource->recordConfiguration(indexPath.section, indexPath.row);
    if (!row || !row->viewRecordOnTap) table.deselectRow(indexPath, true);
    if (auto host = baseReportView()) host->didInteract(ReportInteraction::onTap(indexPath, cell));
}

void GridReportViewController::didDeselectRow(UIGridView& grid, const IndexPath&) {
    reportRemainingSelection(baseReportView().get(), grid.tableView());
}

void GridReportViewController::didSelectColumn(UIGridView&, UIView& title, long index) {
    auto host = baseReportView();
    const auto column = m_dataSource ? m_dataSource->column(index) : std::nullopt;
    if (host && column) host->didSelectColumn(*column, title);
}

void GridReportViewController::didTapShowHide(UIGridView&, UIButton& button) {
    if (auto host = baseReportView())
        host->footerViewActionTapped(FooterViewActionType::showHideColumn, button);
}

void GridReportViewController::didTapSelectAll(UIGridView&, UIButton& button) {
    if (auto host = baseReportView()) host->footerViewActionTapped(FooterViewActionType::selectAll, button);
}

void GridReportViewController::didTapDeSelectAll(UIGridView&, UIButton& button) {
    if (auto host = baseReportView()) host->footerViewActionTapped(FooterViewActionType::deselectAll, button);
}

void GridReportViewController::gridViewTableViewDidScroll(UIScrollView& scrollView) {
    loadMoreWhenFooterShows(baseReportView().get(), gridView().tableView(), scrollView,
                            m_dataSource && m_dataSource->shouldLoadMore());
}

void GridReportViewController::didLongPressCell(const IndexPath& indexPath) {
    auto host = baseReportView();
    auto cell = gridView().tableView().cellForRow(indexPath);
    if (host && cell) host->didInteract(ReportInteraction::longPress(indexPath, cell));
}

void GridReportViewController::overFlowMenuTappedOnCell(const IndexPath& indexPath, UIView& sender) {
    if (auto host = baseReportView())
        host->didInteract(ReportInteraction::overflowMenu(indexPath, sender.sharedView()));
}

void GridReportViewController::performAction(const Reports::CustomAction& action,
                                             const Reports::Record& record) {
    Reports::MenuItem item;
    item.kind = Reports::MenuItem::Kind::customAction;
    item.name = action.displayName;
    item.workflowLinkName = action.linkName;
    if (auto host = baseReportView())
        host->performRecordAction(ReportAction::menuItem(std::move(item)), record);
}

// --- Downloads and previews ------------------------------------------------------------------------

void GridReportViewController::markDownload(const std::shared_ptr<GridPath>& path, bool running) {
    if (!path) return;
    if (running) {
        m_downloadProgress.insert(path->identifier);
    } else {
        m_downloadProgress.erase(path->identifier);
    }
}

void GridReportViewController::previewValue(const std::shared_ptr<GridPath>& path) {
    if (!path || !m_dataSource) return;
    const auto record = m_dataSource->record(path->indexPath());
    const auto column = m_dataSource->column(path->column);
    if (!record || !column) return;
    const auto* value = record->recordValue(column->linkName);
    const auto* file = value ? value->value.get<Reports::FileValue>() : nullptr;
    if (!file) return;
    const auto local = RR::Cacher::shared().fileUrl(file->url);
    if (!local) return;
    if (auto host = baseReportView()) host->previewFile(*local, *column, record);
}

void GridReportViewController::asyncImageViewDidStartLoad(AsyncImageView& view) {
    markDownload(view.gridPath(), true);
}
void GridReportViewController::asyncImageViewDidFinishLoad(AsyncImageView& view) {
    markDownload(view.gridPath(), false);
}
// A failed download is over too: a kept key would show a spinner for good.
void GridReportViewController::asyncImageViewDidFailLoad(AsyncImageView& view, const Base::Error&) {
    markDownload(view.gridPath(), false);
}
void GridReportViewController::asyncImageViewShowPreview(AsyncImageView& view, const Foundation::Data&) {
    previewValue(view.gridPath());
}
void GridReportViewController::asyncFileViewDidStartLoad(AsyncFileView& view) {
    markDownload(view.gridPath(), true);
}
void GridReportViewController::asyncFileViewDidFinishLoad(AsyncFileView& view) {
    markDownload(view.gridPath(), false);
}
void GridReportViewController::asyncFileViewDidFailLoad(AsyncFileView& view, const Base::Error&) {
    markDownload(view.gridPath(), false);
}
void GridReportViewController::asyncFileViewShowPreview(AsyncFileView& view, const Foundation::Data&) {
    previewValue(view.gridPath());
}
void GridReportViewController::asyncARViewDidStartLoad(AsyncARView& view) {
    markDownload(view.gridPath(), true);
}
void GridReportViewController::asyncARViewDidFinishLoad(AsyncARView& view) {
    markDownload(view.gridPath(), false);
}
void GridReportViewController::asyncARViewDidFailLoad(AsyncARView& view, const Base::Error&) {
    markDownload(view.gridPath(), false);
}

}  // namespace plexora
