#include "Report/QuickView/IPadQuickViewController.h"

#include "Constants/ColorConstants.h"
#include "Dispatcher/ModuleProtocols.h"
#include "Extensions/UIColor+Utilities.h"
#include "Extensions/UIView+Layout.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"

#include <algorithm>

namespace plexora {

using namespace UIKit;
using Foundation::IndexPath;
namespace RR = RIRavaRodidirov;

IPadQuickViewController::IPadQuickViewController(std::shared_ptr<QuickViewDataSource> dataSource)
    : BaseQuickViewController(std::move(dataSource)),
      m_floatingFooterView(UIView::make<FloatingFooterView>()),
      m_reportHeaderView(UIView::make<ReportHeaderView>()),
      m_queryHeaderView(UIView::make<QueryHeaderView>()) {}

std::string IPadQuickViewController::className() const {
    return "IPadQuickViewController";
}

std::shared_ptr<IPadQuickViewController> IPadQuickViewController::self() {
    return std::static_pointer_cast<IPadQuickViewController>(weakController().lock());
}

// --- Life cycle ------------------------------------------------------------------------------

void IPadQuickViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    auto me = self();
    m_reportHeaderView->setDelegate(std::static_pointer_cast<ReportHeaderViewDelegate>(me));
    m_floatingFooterView->setDelegate(std::static_pointer_cast<FloatingFooterViewDelegate>(me));
    m_queryHeaderView->delegate = std::static_pointer_cast<QueryHeaderViewDelegate>(me);
    view()->setBackgroundColor(ColorConstants::background().value_or(UIColor::white()));
    if (auto navigation = navigationController())
        m_reportHeaderView->setNavigationBar(navigation->navigationBarPtr());
    if (auto navigation = navigationController())
        m_queryHeaderView->navigationBar = navigation->navigationBarPtr();
    view()->addSubview(titleSeperator());
    observeImageLoads();
    if (m_presenter) m_presenter->viewDidLoad();
}

void IPadQuickViewController::traitCollectionDidChange(const UITraitCollection* previous) {
    ParentViewController::traitCollectionDidChange(previous);
    configureNavigation(*m_dataSource);
}

// --- Showing a data source ---------------------------------------------------------------------

void IPadQuickViewController::showReport(const std::shared_ptr<QuickViewDataSource>& dataSource,
                                         bool resetSelection) {
    m_dataSource = dataSource;
    if (resetSelection) {
        if (isEditing()) ParentViewController::setEditing(false, false);
        setSelectedIndexPaths({});
        if (m_childReport) {
            m_childReport->enableSelection(false);
            const bool firstSectionHasRows =
                dataSource->isGrouped()
                    ? !dataSource->groups().empty() && !dataSource->groups().front().records.empty()
                    : !dataSource->records().empty();
            // After an edit of records the grid stays where the person acted.
            if (firstSectionHasRows && !dataSource->dataState().keepsPlace)
                m_childReport->scrollTo(IndexPath::forRow(0, 0), false);
        }
    }
    configureNavigation(*dataSource);
    configureChildReport(dataSource);
    configureReportHeader(*dataSource);
    configureQueryHeader(dataSource->dataState().report ? dataSource->dataState().report->queryItems
                                                        : std::nullopt);
    setupConstraints();
    configureFloatingFooter(*dataSource);
    if (resetSelection) configureRefreshControl(*dataSource);
    if (m_childReport) {
        for (const auto& indexPath : m_selectedIndexPaths) m_childReport->select(indexPath, false);
    }
}

void IPadQuickViewController::markShownRecord(const std::string& recordID) {
    // Picked rows of a bulk action are marks of their own.
    if (isEditing() || !m_childReport || !m_dataSource) return;
    const long sections = m_dataSource->numberOfSections();
    for (long section = 0; section < sections; ++section) {
        for (long row = 0, rows = m_dataSource->numberOfRows(section); row < rows; ++row) {
            const auto path = IndexPath::forRow(row, section);
            const auto* record = m_dataSource->recordAt(path);
            if (record && record->recordID == recordID) return m_childReport->select(path, false);
        }
    }
}

void IPadQuickViewController::updateCount(std::optional<int> count) {
    if (count) m_countFailed = false;
    BaseQuickViewController::updateCount(count);
    configureFloatingFooter(*m_dataSource);
}

void IPadQuickViewController::countFailed() {
    m_countFailed = true;
    updateCount(std::nullopt);
}

void IPadQuickViewController::updateView(
    const std::optional<RIRavaRodidirov::Reports::ReportQueryItems>& queryItems) {
    configureQueryHeader(queryItems);
    setupConstraints();
}

void IPadQuickViewController::configureQueryHeader(
    const std::optional<RIRavaRodidirov::Reports::ReportQueryItems>& queryItems) {
    // On top of the child, so its chips take the taps.
    view()->addSubview(m_queryHeaderView);
    m_queryHeaderView->configure(queryItems);
}

// --- Navigation bar ------------------------------------------------------------------------------

ReportActionFactory::GridHeader* IPadQuickViewController::headerActionFactory() const {
    if (!m_headerActionFactory && m_presenter) {
        m_headerActionFactory.emplace(std::weak_ptr<GridHeaderActionPresenter>(m_presenter),
                                      traitCollection().horizontalSizeClass);
    }
    return m_headerActionFactory ? &*m_headerActionFactory : nullptr;
}

void IPadQuickViewController::configureNavigation(const QuickViewDataSource& dataSource) {
    const auto& ui = dataSource.uiConfiguration();
    const bool showTitle = ui.showHeader && ui.showTitle;
    auto component = componentUIDelegate();
    if (component) {
        component->updateTitleItem(showTitle ? std::optional<PageComponentTitleItem>(
                                                   PageComponentTitleItem{dataSource.title(), std::nullopt})
                                             : std::nullopt);
    }
    setTitle(showTitle ? dataSource.title() : std::string());
    navigationItem().setTitle(showTitle ? std::optional<std::string>(dataSource.title()) : std::nullopt);
    // After this turn's layout work; several configurations in one turn each
    // post theirs and the last one wins.
    std::weak_ptr<UIViewController> weak = weakController();
    auto source = m_dataSource;
    Dispatch::DispatchQueue::main().async(Base::weakCallback<IPadQuickViewController>(
        weak, [source](IPadQuickViewController& screen) { screen.updateBarButtons(*source); }));
    if (component) component->titleViewSeperator(false);
}

void IPadQuickViewController::updateBarButtons(const QuickViewDataSource& dataSource) {
    auto component = componentUIDelegate();
    auto& item = navigationItem();
    const bool offline = dataSource.dataState().isReport() && dataSource.dataState().isOffline;
    if (!dataSource.uiConfiguration().showHeader || !(RR::isNetworkAvailable() || offline)) {
        if (component) {
            component->updateLeftBarButtons({});
            component->updateRightBarButtons({});
        }
        item.setLeftBarButtonItem(nullptr);
        item.setRightBarButtonItems({});
        return;
    }
    // Called with the tapped item, which it does not need.
    auto leave = Base::weakCallback(weakController(),
                                    [](UIViewController& screen) { screen.setEditing(false, true); });
    if (component) {
        std::vector<PageComponentBarButtonItem> left;
        if (isEditing()) {
            left.emplace_back(UIImage::named("ic_close", frameworkBundle()), leave);
        }
        component->updateLeftBarButtons(std::move(left));
    }
    if (isEditing()) {
        item.setLeftBarButtonItem(UIBarButtonItem::withTitle(KQLocalizedString("ui.label.cancel"),
                                                             UIBarButtonItemStyle::plain, leave));
    } else {
        item.setLeftBarButtonItem(holder(*this).reservedLeftBarButtonItem());
    }
    if (component) {
        if (isEditing()) {
            component->updateRightBarButtons({});
        } else if (auto* factory = headerActionFactory()) {
            factory->refreshActions(traitCollection().horizontalSizeClass);
            component->updateRightBarButtons(factory->pageButtons());
        }
    }
    item.setRightBarButtonItems(rightBarButtonItems(dataSource));
}

std::vector<std::shared_ptr<UIBarButtonItem>> IPadQuickViewController::rightBarButtonItems(
    const QuickViewDataSource& dataSource) {
    if (!isEditing()) {
        auto* factory = headerActionFactory();
        if (!factory) return {};
        factory->refreshActions(traitCollection().horizontalSizeClass);
        return factory->barButtons();
    }
    // The grid's column header carries its own select-all and deselect-all.
    if (dataSource.layoutProperties().layout != ReportLayout::list) return {};
    const int selected = int(m_selectedIndexPaths.size());
    const bool canSelectAll = selected < selectionLimit && selected != int(dataSource.records().size());
    std::weak_ptr<UIViewController> weak = weakController();
    return {UIBarButtonItem::withTitle(
        KQLocalizedString(canSelectAll ? "export.selectall" : "ui.label.deselect.all"),
        UIBarButtonItemStyle::plain,
        Base::weakCallback<IPadQuickViewController>(
            weak, [canSelectAll](IPadQuickViewController& screen, UIBarButtonItem&) {
                if (canSelectAll) {
                    screen.selectAll();
                } else {
                    screen.deselectAll();
                }
            }))};
}

std::shared_ptr<UIBarButtonItem> IPadQuickViewController::searchBarButtonItem() const {
    if (componentUIDelegate()) return nullptr;
    auto* factory = headerActionFactory();
    return factory ? factory->barButton(GridAction::search(std::nullopt)) : nullptr;
}

std::shared_ptr<UIBarButtonItem> IPadQuickViewController::filterBarButtonItem() const {
    if (componentUIDelegate()) return nullptr;
    auto* factory = headerActionFactory();
    return factory ? factory->barButton(GridAction::of(GridAction::Kind::filter)) : nullptr;
}

// --- The areas ---------------------------------------------------------------------------------

const std::shared_ptr<UIView>& IPadQuickViewController::titleSeperator() {
    if (!m_titleSeperator) {
        m_titleSeperator = UIView::make();
        m_titleSeperator->setBackgroundColor(tableSeparatorColor());
    }
    return m_titleSeperator;
}

void IPadQuickViewController::childReportPlaced(ReportLayout layout, bool attached) {
    titleSeperator()->setHidden(layout == ReportLayout::grid);
    if (attached) view()->addSubview(titleSeperator());
}

std::vector<ReportAction> IPadQuickViewController::multiRecordActions() const {
    auto header = std::dynamic_pointer_cast<ReportHeaderActionPresenter>(m_presenter);
    if (!header) return {};
    using K = RR::Reports::MenuItem::Kind;
    std::vector<ReportAction> kept;
    for (auto& action : header->headerActions(std::nullopt)) {
        if (action.kind != ReportAction::Kind::menuItem || !action.item) continue;
        switch (action.item->kind) {
            case K::export_:
            case K::customAction:
            case K::delete_:
            case K::duplicate:
            case K::print:
            case K::bulkEdit:
                kept.push_back(std::move(action));
                break;
            default:
                break;
        }
    }
    return kept;
}

void IPadQuickViewController::configureReportHeader(const QuickViewDataSource& dataSource) {
    if (!dataSource.dataState().isReport()) {
        m_reportHeaderView->removeFromSuperview();
        return;
    }
    view()->addSubview(m_reportHeaderView);
    if (isEditing()) {
        m_reportHeaderView->setState(ReportHeaderView::ReportActions{multiRecordActions()});
        m_reportHeaderView->setAllButtonsInStackViewEnabled(!m_selectedIndexPaths.empty());
        return;
    }
    auto filters = dataSource.customFilters();
    if (filters && !filters->empty()) {
        m_reportHeaderView->setState(ReportHeaderView::CustomFilters{
            *filters, dataSource.dataState().report->meta.displayName, dataSource.selectedCustomFilter()});
    } else {
        m_reportHeaderView->setState(ReportHeaderView::Hidden{});
    }
}

void IPadQuickViewController::configureFloatingFooter(const QuickViewDataSource& dataSource) {
    const bool loaded = !dataSource.records().empty();
    const bool shown = dataSource.uiConfiguration().showFooter && dataSource.dataState().isReport() &&
                       !(dataSource.showRefreshing() && !loaded) &&
                       (loaded || dataSource.querySummaryAvailable()) &&
                       dataSource.footerConfiguration().showTotalRecords;
    if (!shown) {
        m_floatingFooterView->removeFromSuperview();
        setCountBand(0);
        return;
    }
    if (m_floatingFooterView->superview() != view().get()) {
        m_floatingFooterView->setTranslatesAutoresizingMaskIntoConstraints(false);
        view()->addSubview(m_floatingFooterView);
        const auto& root = view();
        NSLayoutConstraint::activate(
            {m_floatingFooterView->bottomAnchor().constraintEqualTo(
                 root->safeAreaLayoutGuide()->bottomAnchor(), -10),
             m_floatingFooterView->trailingAnchor().constraintEqualTo(root->trailingAnchor(), -10)});
    }
    const bool offline = dataSource.dataState().isReport() && dataSource.dataState().isOffline;
    const auto status = dataSource.showRefreshing() ? FloatingFooterView::Status::refreshing
                        : offline                   ? FloatingFooterView::Status::offline
                                                    : FloatingFooterView::Status::online;
    using Kind = FloatingFooterView::State::Kind;
    FloatingFooterView::State state;
    state.total = dataSource.totalRecordsCount();
    state.totalFailed = m_countFailed;
    if (isEditing()) {
        state.kind = Kind::selected;
        state.count = int(m_selectedIndexPaths.size());
    } else {
        state.kind = dataSource.aggregateSummaryAvailable() && !offline ? Kind::aggregate : Kind::normal;
        state.count = int(dataSource.records().size());
    }
    m_floatingFooterView->setState(state, status);
    // The count's height and a margin under and over it.
    setCountBand(m_floatingFooterView->systemLayoutSizeFitting(UILayoutFittingCompressedSize).height +
                 2 * 10);
}

void IPadQuickViewController::setCountBand(CGFloat height) {
    if (height == m_countBand) return;
    m_countBand = height;
    if (m_childBottom) m_childBottom->setConstant(-height);
}

void IPadQuickViewController::configureRefreshControl(const QuickViewDataSource& dataSource) {
    if (!m_childReport) return;
    const bool offline = dataSource.dataState().isReport() && dataSource.dataState().isOffline;
    if (!offline && !isEditing()) {
        m_childReport->addRefreshControl();
    } else {
        m_childReport->removeRefreshControl();
    }
}

void IPadQuickViewController::setupConstraints() {
    NSLayoutConstraint::deactivate(m_multableConstraints);
    m_multableConstraints.clear();
    const auto& root = view();
    const auto& separator = titleSeperator();
    separator->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto* child = dynamic_cast<UIViewController*>(m_childReport.get());
    const auto& guide = *root->safeAreaLayoutGuide();
    if (!child || !child->isViewLoaded()) {
        m_multableConstraints =
            joinedConstraints({horizontalEdgesEqual(*separator, guide),
                               {separator->topAnchor().constraintEqualTo(guide.topAnchor()),
                                separator->heightAnchor().constraintEqualToConstant(1)}});
        NSLayoutConstraint::activate(m_multableConstraints);
        return;
    }
    const auto& childView = child->view();
    childView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_reportHeaderView->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto& toast = selectAllToastLabel();
    // The header sits above the child while shown; removed, the child
    // starts at the top.
    const bool header = m_reportHeaderView->superview() == root.get();
    const auto& top = guide.topAnchor();
    m_multableConstraints = joinedConstraints(
        {horizontalEdgesEqual(*separator, guide),
         horizontalEdgesEqual(*childView, *root),
         sizeEqualToConstant(*toast, {395, 59}),
         {separator->topAnchor().constraintEqualTo(childView->topAnchor()),
          separator->heightAnchor().constraintEqualToConstant(1),
          m_childBottom = childView->bottomAnchor().constraintEqualTo(guide.bottomAnchor(), -m_countBand),
          toast->centerXAnchor().constraintEqualTo(root->centerXAnchor()),
          toast->bottomAnchor().constraintEqualTo(childView->bottomAnchor(), -15)}});
    if (header) {
        m_multableConstraints = joinedConstraints({m_multableConstraints,
                                                   horizontalEdgesEqual(*m_reportHeaderView, *root),
                                                   {m_reportHeaderView->topAnchor().constraintEqualTo(top)}});
    }
    // The query header under the report header (or at the top), the child under it.
    const auto& above = header ? m_reportHeaderView->bottomAnchor() : top;
    if (m_queryHeaderView->superview() == root.get()) {
        m_queryHeaderView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_multableConstraints = joinedConstraints(
            {m_multableConstraints,
             horizontalEdgesEqual(*m_queryHeaderView, *root),
             {m_queryHeaderView->topAnchor().constraintEqualTo(above),
              childView->topAnchor().constraintEqualTo(m_queryHeaderView->bottomAnchor())}});
    } else {
        m_multableConstraints.push_back(childView->topAnchor().constraintEqualTo(above));
    }
    NSLayoutConstraint::activate(m_multableConstraints);
}

// --- The child's requests ----------------------------------------------------------------------

void IPadQuickViewController::didSelectColumn(const RR::Column& column, UIView& sender) {
    if (m_presenter) m_presenter->didSelectColumn(column, sender);
}

void IPadQuickViewController::previewFile(const std::string& url, const RR::Column& column,
                                          const std::optional<RR::Reports::Record>& record) {
    if (m_presenter) m_presenter->previewFile(url, column, record);
}

// --- The bars' delegates -------------------------------------------------------------------------

void IPadQuickViewController::didTapFloatingFooter(FloatingFooterView& footer) {
    if (!m_presenter) return;
    // The aggregate summary hangs from the footer tapped; the footer
    // operations take a button, so one lies over it, touched by nothing.
    if (!m_footerAnchor) {
        m_footerAnchor = UIView::make<UIButton>();
        m_footerAnchor->setUserInteractionEnabled(false);
    }
    if (m_footerAnchor->superview() != &footer) footer.addSubview(m_footerAnchor);
    m_footerAnchor->setFrame(footer.bounds());
    m_presenter->performFooterOperation(FooterViewActionType::aggregateSummary, *m_footerAnchor);
}

std::optional<RR::ThemeInfo> IPadQuickViewController::getTheme() {
    return plexora::theme(*this);
}

std::optional<RR::ThemeInfo> IPadQuickViewController::theme() {
    return plexora::theme(*this);
}

void IPadQuickViewController::queryHeader(QueryHeaderView&, const QueryElement& element, UIView& chip) {
    if (m_presenter) m_presenter->didTapQueryElement(element, chip.sharedView());
}

void IPadQuickViewController::queryHeader(QueryHeaderView&, UIButton& close, const QueryElement& element) {
    if (m_presenter) m_presenter->didTapButton(close, element);
}

void IPadQuickViewController::queryHeaderDidToggleOrder(QueryHeaderView&, const QueryElement& element) {
    if (m_presenter) m_presenter->didToggleOrder(element);
}

void IPadQuickViewController::didApply(const RR::Reports::CustomFilter& filter) {
    if (m_presenter) m_presenter->didApply(filter);
}

void IPadQuickViewController::didRemoveCustomFilter() {
    if (m_presenter) m_presenter->didRemoveCustomFilter();
}

void IPadQuickViewController::didPerform(const ReportAction& action, UIButton& sender) {
    if (!m_presenter) return;
    m_presenter->didPerformOnRecords(action, RR::Reports::MenuPosition::header,
                                     m_presenter->records(m_selectedIndexPaths),
                                     std::static_pointer_cast<UIView>(sender.shared_from_this()));
}

// --- Selection mode ------------------------------------------------------------------------------

void IPadQuickViewController::setEditing(bool editing, bool animated) {
    ParentViewController::setEditing(editing, animated);
    configureNavigation(*m_dataSource);
    configureReportHeader(*m_dataSource);
    configureQueryHeader(m_dataSource->dataState().report ? m_dataSource->dataState().report->queryItems
                                                          : std::nullopt);
    setupConstraints();
    configureRefreshControl(*m_dataSource);
    if (m_childReport) m_childReport->enableSelection(editing);
    configureFloatingFooter(*m_dataSource);
    if (!editing) {
        // Leaving selection mode: no row stays highlighted, and the toast the
        // observer no longer updates goes.
        if (m_childReport) {
            for (const auto& indexPath : m_selectedIndexPaths) m_childReport->deselect(indexPath, false);
        }
        selectAllToastLabel()->setHidden(true);
    }
    setSelectedIndexPaths({});
    if (editing && presentedViewController()) presentedViewController()->dismiss(true);
}

void IPadQuickViewController::selectionDidChange() {
    if (!isEditing()) return;
    m_reportHeaderView->setAllButtonsInStackViewEnabled(!m_selectedIndexPaths.empty());
    if (m_childReport) {
        m_childReport->updateSelectedCount(int(m_selectedIndexPaths.size()),
                                           int(m_dataSource->records().size()));
    }
    configureFloatingFooter(*m_dataSource);
    selectAllToastLabel()->setHidden(int(m_selectedIndexPaths.size()) < selectionLimit);
    configureNavigation(*m_dataSource);
}

void IPadQuickViewController::willDismiss(UIViewController&) {
    if (!m_childReport) return;
    for (const auto& indexPath : m_selectedIndexPaths) m_childReport->deselect(indexPath, false);
}

}  // namespace plexora
