#include "Report/QuickView/QuickViewController.h"

#include "Constants/ColorConstants.h"
#include "Dispatcher/ModuleProtocols.h"
#include "Extensions/UIView+Layout.h"
#include "Parent/PresentationInfoProtocol.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "Report/QuickView/Layout/ListReportViewController.h"
#include "Report/ReportFooter/CustomFilter/CustomFilterTitleList.h"
#include "Report/ReportUI.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"

#include <algorithm>

namespace plexora {

using namespace UIKit;
using Foundation::IndexPath;

QuickViewController::QuickViewController(std::shared_ptr<QuickViewDataSource> dataSource)
    : BaseQuickViewController(std::move(dataSource)),
      m_titleFilters(std::make_shared<CustomFilterTitleList>(
          *this,
          [this]() -> const RIRavaRodidirov::Reports::ChildReport* {
              // Offered only where the layout shows them and the report is online.
              return m_dataSource && m_dataSource->customFilters() ? &*m_dataSource->dataState().report
                                                                   : nullptr;
          },
          [this] { return m_presenter.get(); })),
      m_footerView(UIView::make<ReportFooterView>()) {}

std::string QuickViewController::className() const {
    return "QuickViewController";
}

std::shared_ptr<QuickViewController> QuickViewController::self() {
    return std::static_pointer_cast<QuickViewController>(weakController().lock());
}

// --- Life cycle ------------------------------------------------------------------------------

void QuickViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    if (m_presenter) m_presenter->viewDidLoad();
    auto me = self();
    m_footerView->setDelegate(std::static_pointer_cast<ReportFooterDelegate>(me));
    view()->setBackgroundColor(ColorConstants::background().value_or(UIColor::white()));
    m_footerView->setTranslatesAutoresizingMaskIntoConstraints(false);
    observeImageLoads();
}

void QuickViewController::viewWillAppear(bool animated) {
    ParentViewController::viewWillAppear(animated);
    m_footerView->updateTotalCount(m_dataSource->totalRecordsCount());
}

// --- Showing a data source ---------------------------------------------------------------------

void QuickViewController::showReport(const std::shared_ptr<QuickViewDataSource>& dataSource,
                                     bool resetSelection) {
    m_dataSource = dataSource;
    if (resetSelection) {
        resetSelectionModeProperties(std::nullopt);
        configureNavigation(*dataSource);
        configureFooter(*dataSource);
        const bool firstListHasRows =
            dataSource->isGrouped()
                ? !dataSource->groups().empty() && !dataSource->groups().front().records.empty()
                : !dataSource->records().empty();
        if (m_childReport && firstListHasRows && !dataSource->dataState().keepsPlace)
            m_childReport->scrollTo(IndexPath(0, 0), false);
    }
    if (!std::holds_alternative<ReportFooterView::SelectionViewModel>(m_footerView->state()))
        configureFooter(*dataSource);
    configureChildReport(dataSource);
    setupConstraints();
    if (resetSelection) configureRefreshControl(*dataSource);
    if (m_currentAction && m_childReport) {
        for (const auto& indexPath : m_selectedIndexPaths) m_childReport->select(indexPath, false);
        updateSelectionFooter();
    }
}

void QuickViewController::updateCount(std::optional<int> count) {
    BaseQuickViewController::updateCount(count);
    m_footerView->updateTotalCount(count);
}

void QuickViewController::countFailed() {
    BaseQuickViewController::updateCount(std::nullopt);
    m_footerView->showCountFailed();
}

void QuickViewController::updateView(const std::optional<RIRavaRodidirov::Reports::ReportQueryItems>&) {
    // The phone screen shows the query in its footer only; the next data
    // source redraws it.
}

// --- Navigation bar ------------------------------------------------------------------------------

ReportActionFactory::Header* QuickViewController::headerActionFactory() {
    if (!m_headerFactoryMade) {
        m_headerFactoryMade = true;
        if (auto presenter = std::dynamic_pointer_cast<ReportHeaderActionPresenter>(m_presenter)) {
            m_headerActionFactory.emplace(presenter);
        }
    }
    return m_headerActionFactory ? &*m_headerActionFactory : nullptr;
}

void QuickViewController::configureNavigation(const QuickViewDataSource& dataSource) {
    auto& item = navigationItem();
    std::weak_ptr<UIViewController> weak = weakController();
    if (isPresented(*this)) {
        item.setLeftBarButtonItem(UIBarButtonItem::withTitle(
            KQLocalizedString("ui.label.close"), UIBarButtonItemStyle::plain,
            Base::weakCallback(weak,
                               [](UIViewController& screen, UIBarButtonItem&) { screen.dismiss(true); })));
    } else {
        item.setLeftBarButtonItem(nullptr);
    }
    auto component = componentUIDelegate();
    if (component) component->updateLeftBarButtons({});
    const auto& ui = dataSource.uiConfiguration();
    if (ui.showHeader && ui.showTitle) {
        const bool interaction = m_titleFilters->numberOfElements(*dropDownController()->dropDownView()) > 0;
        PageComponentTitleItem title{
            dataSource.title(), dataSource.subtitle(), interaction,
            Base::weakCallback<QuickViewController>(
                weak, [](QuickViewController& screen) { screen.toolbarTitleViewTapped(); })};
        setTitle(dataSource.title());
        setNavigationTitle(dataSource.title(), dataSource.subtitle(), dropDownController(), false);
        if (component) component->updateTitleItem(title);
    } else {
        item.setTitleView(nullptr);
        if (component) component->updateTitleItem(std::nullopt);
    }
    auto* factory = headerActionFactory();
    if (factory) factory->refreshActions();
    if (ui.showHeader && factory) {
        std::vector<std::shared_ptr<UIBarButtonItem>> buttons;
        const auto& actions = factory->actions();
        for (std::size_t i = 0; i < actions.size(); ++i) {
            auto button = UIBarButtonItem::withImage(
                actions[i].icon(), UIBarButtonItemStyle::plain,
                Base::weakCallback<QuickViewController>(weak, [](QuickViewController& screen,
                                                                 UIBarButtonItem& tapped) {
                    if (auto* header = screen.headerActionFactory()) {
                        header->headerMenuActionTapped(
                            tapped.tag(),
                            std::static_pointer_cast<UIBarButtonItem>(tapped.shared_from_this()));
                    }
                }));
            button->setTag(long(i));
            // An image alone names nothing to a screen reader.
            button->setAccessibilityLabel(actions[i].title());
            buttons.push_back(std::move(button));
        }
        std::reverse(buttons.begin(), buttons.end());
        item.setRightBarButtonItems(std::move(buttons));
        if (component) component->updateRightBarButtons(factory->pageComponentBarButtonItems());
    } else {
        item.setRightBarButtonItems({});
        if (component) component->updateRightBarButtons({});
    }
    if (const auto& reserved = holder(*this).reservedLeftBarButtonItem()) item.setLeftBarButtonItem(reserved);
}

// --- Footer -------------------------------------------------------------------------------------

void QuickViewController::configureFooter(const QuickViewDataSource& dataSource) {
    if (dataSource.showFooter()) {
        if (!m_footerView->superview()) view()->addSubview(m_footerView);
        if (dataSource.showRefreshing()) {
            m_footerView->setState(ReportFooterView::Refreshing{});
        } else {
            m_footerView->setState(dataSource.normalFooterViewModel());
        }
    } else {
        m_footerView->removeFromSuperview();
    }
}

void QuickViewController::configureRefreshControl(const QuickViewDataSource& dataSource) {
    if (!m_childReport) return;
    if (dataSource.dataState().isReport() && dataSource.dataState().isOffline) {
        m_childReport->removeRefreshControl();
    } else {
        m_childReport->addRefreshControl();
    }
}

// --- Child layout -----------------------------------------------------------------------------

std::shared_ptr<UIView> QuickViewController::listScrollView(ListReportViewController& list) {
    return list.tableView();
}

void QuickViewController::setupConstraints() {
    NSLayoutConstraint::deactivate(m_multableConstraints);
    m_multableConstraints.clear();
    auto* child = dynamic_cast<UIViewController*>(m_childReport.get());
    if (!child || !child->isViewLoaded()) return;
    const auto& childView = child->view();
    childView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_footerView->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto& root = view();
    const auto& toast = selectAllToastLabel();
    m_multableConstraints = joinedConstraints(
        {horizontalEdgesEqual(*childView, *root),
         horizontalEdgesEqual(*toast, *root, 20),
         {childView->topAnchor().constraintEqualTo(root->safeAreaLayoutGuide()->topAnchor()),
          toast->bottomAnchor().constraintEqualTo(childView->bottomAnchor(), -15),
          toast->heightAnchor().constraintEqualToConstant(46)}});
    if (m_dataSource->showFooter() && m_footerView->superview()) {
        m_multableConstraints =
            joinedConstraints({m_multableConstraints,
                               horizontalEdgesEqual(*m_footerView, *root),
                               {m_footerView->bottomAnchor().constraintEqualTo(root->bottomAnchor()),
                                childView->bottomAnchor().constraintEqualTo(m_footerView->topAnchor())}});
    } else {
        m_multableConstraints.push_back(childView->bottomAnchor().constraintEqualTo(root->bottomAnchor()));
    }
    NSLayoutConstraint::activate(m_multableConstraints);
}

// --- The child's requests ----------------------------------------------------------------------

void QuickViewController::updateChildReportHeight(CGFloat height) {
    auto component = componentUIDelegate();
    if (!component) return;
    component->updateReportHeight(height + (m_dataSource->showFooter() ? ReportUI::Footer::height : 0));
}

// --- Selection mode ------------------------------------------------------------------------------

void QuickViewController::prepareForSelectionMode(const ReportAction& action) {
    if (m_childReport) m_childReport->removeRefreshControl();
    resetSelectionModeProperties(action);
    enableSelectionMode(true, m_currentAction);
}

void QuickViewController::resetSelectionModeProperties(std::optional<ReportAction> action) {
    m_currentAction = std::move(action);
    setSelectedIndexPaths({});
    selectAllToastLabel()->setHidden(true);
    if (m_childReport) m_childReport->enableSelection(false);
}

void QuickViewController::enableSelectionMode(bool on, const std::optional<ReportAction>& action) {
    if (!on || !action) {
        resetViewToNormalState();
        return;
    }
    std::weak_ptr<UIViewController> weak = weakController();
    auto cancel = UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.cancel"), UIBarButtonItemStyle::plain,
        Base::weakCallback<QuickViewController>(
            weak, [](QuickViewController& screen, UIBarButtonItem&) { screen.didCancelSelectionMode(); }));
    PageComponentBarButtonItem cancelPage(
        UIImage::named("ic_close", frameworkBundle()),
        Base::weakCallback<QuickViewController>(weak,
                                                [](QuickViewController& screen, PageComponentBarButtonItem&) {
                                                    screen.didCancelSelectionMode();
                                                }));
    m_actionBarButton = UIBarButtonItem::withImage(
        action->icon(), UIBarButtonItemStyle::plain,
        Base::weakCallback<QuickViewController>(
            weak, [](QuickViewController& screen, UIBarButtonItem& tapped) {
                screen.didPerformActionInSelectionMode(
                    std::static_pointer_cast<UIBarButtonItem>(tapped.shared_from_this()));
            }));
    m_actionBarButton->setAccessibilityLabel(action->title());
    m_actionBarButton->setEnabled(false);
    m_actionPageButton.emplace(action->icon(),
                               Base::weakCallback<QuickViewController>(
                                   weak, [](QuickViewController& screen, PageComponentBarButtonItem&) {
                                       screen.didPerformActionInSelectionMode(screen.m_actionBarButton);
                                   }));
    m_actionPageButton->isEnabled = false;
    auto component = componentUIDelegate();
    if (m_dataSource->uiConfiguration().showHeader) {
        navigationItem().setLeftBarButtonItems({cancel});
        navigationItem().setRightBarButtonItems({m_actionBarButton});
        if (component) {
            component->updateLeftBarButtons({cancelPage});
            component->updateRightBarButtons({*m_actionPageButton});
        }
    } else {
        navigationItem().setLeftBarButtonItems({});
        navigationItem().setRightBarButtonItems({});
        if (component) {
            component->updateLeftBarButtons({});
            component->updateRightBarButtons({});
        }
    }
    if (m_childReport) m_childReport->enableSelection(true);
    selectionDidChange();
}

void QuickViewController::selectionDidChange() {
    if (!m_currentAction) return;
    const bool any = !m_selectedIndexPaths.empty();
    if (m_actionBarButton) m_actionBarButton->setEnabled(any);
    if (m_actionPageButton) m_actionPageButton->isEnabled = any;
    if (auto component = componentUIDelegate()) component->refresh();
    selectAllToastLabel()->setHidden(int(m_selectedIndexPaths.size()) < selectionLimit);
    updateSelectionFooter();
    // The grid's header check box turns into deselect-all at the cap or a whole selection.
    if (m_childReport) {
        m_childReport->updateSelectedCount(int(m_selectedIndexPaths.size()),
                                           int(m_dataSource->records().size()));
    }
}

void QuickViewController::updateSelectionFooter() {
    if (m_dataSource->showRefreshing()) {
        m_footerView->setState(ReportFooterView::Refreshing{});
        return;
    }
    ReportFooterView::SelectionViewModel model;
    model.selectedCount = int(m_selectedIndexPaths.size());
    model.loadedRecordCount = int(m_dataSource->records().size());
    model.totalCount = m_dataSource->totalRecordsCount();
    m_footerView->setState(model);
}

void QuickViewController::didPerformActionInSelectionMode(const std::shared_ptr<UIBarButtonItem>& sender) {
    if (!m_currentAction || !m_presenter) return;
    m_presenter->didPerform(*m_currentAction, RIRavaRodidirov::Reports::MenuPosition::header,
                            m_presenter->records(m_selectedIndexPaths), sender);
}

void QuickViewController::didCancelSelectionMode() {
    resetSelectionModeProperties(std::nullopt);
    resetViewToNormalState();
}

void QuickViewController::resetViewToNormalState() {
    resetSelectionModeProperties(std::nullopt);
    configureNavigation(*m_dataSource);
    configureFooter(*m_dataSource);
    configureRefreshControl(*m_dataSource);
    if (m_childReport) m_childReport->enableSelection(false);
}

// --- Title drop-down ----------------------------------------------------------------------------

void QuickViewController::toolbarTitleViewTapped() {
    showToolbarActionSheet(dropDownController());
}

}  // namespace plexora
