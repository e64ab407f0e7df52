/*
 * Shows the component list of the sliding pane shell and keeps its highlighted row in step with
 * the component on show. A tap goes through didSelectRow, may wait for another controller's
 * consent, and ends in executeDidSelectAction, which tells the presenter. Lists come in through
 * reload and failures through loadData; both replace the view data before the table is reloaded.
 * The selection lives in m_selectedIndexPath together with a flag saying whether it was ever set.
 * Code that changes the selection must set both.
 */
#include "Shell/SlidingPaneLayout/SlidingPaneListViewController.h"

#include "PluginController/LanguageLayoutProtocol.h"
#include "PluginController/NavigationPanProtocol.h"
#include "PluginController/ThemeColorConstant.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "SectionList/Utils/ApplicationUtil.h"
#include "Shell/ComponentList/ComponentListCells.h"
#include "Shell/ShellLook.h"
#include "Shell/SlidingPaneLayout/SlidingPaneViewController.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIRefreshControl.h"
#include "UIKit/UITableViewCell.h"

namespace plexora {

SlidingPaneListViewController::SlidingPaneListViewController(UIKit::UITableViewStyle style)
    : ComponentsListViewController(style) {}

// Ends the registration made in viewDidLoad; it also runs when the view was never loaded.
SlidingPaneListViewController::~SlidingPaneListViewController() {
    if (m_presenter) m_presenter->unRegisterOfflineServicenotifications();
}

// The flag separates "not chosen yet" from "nothing chosen". The first read before any choice
// stores and returns section 0, row 0; after updateIndexPath has cleared the selection the flag
// stays true and the result is nullopt.
std::optional<Foundation::IndexPath> SlidingPaneListViewController::selectedIndexPath() {
    if (!m_selectedIndexPathSet) {
        m_selectedIndexPathSet = true;
        m_selectedIndexPath = Foundation::IndexPath(0, 0);
    }
    return m_selectedIndexPath;
}

void SlidingPaneListViewController::viewDidLoad() {
    ComponentsListViewController::viewDidLoad();
    auto footer = UIKit::UIView::make();
    footer->setFrame({0, 0, view()->bounds().width(), 80});
    tableView()->setTableFooterView(footer);
    if (m_presenter) {
        m_presenter->viewDidLoad();
        m_presenter->registerOfflineServiceNotifications();
    }
}

void SlidingPaneListViewController::viewWillAppear(bool animated) {
    ComponentsListViewController::viewWillAppear(animated);
    handleViewForRestoredComponent();
    if (m_presenter) m_presenter->checkForOfflineEntries();
}

std::shared_ptr<UIKit::UITableViewCell> SlidingPaneListViewController::cellForRow(UIKit::UITableView& table,
                                                                                  const Foundation::IndexPath& indexPath) {
    // filled and cell point to the same object, once as the type that takes the row's data and
    // once as a table cell. Whatever slidingPaneCell returns must therefore also be a
    // UITableViewCell, as the cast result is used directly.
    auto filled = viewData().slidingPaneCell(indexPath, table);
    auto cell = std::dynamic_pointer_cast<UIKit::UITableViewCell>(filled);
    cell->setSelectionStyle(UIKit::UITableViewCellSelectionStyle::none);
    cell->contentView().setSemanticContentAttribute(view()->semanticContentAttribute());
    std::optional<UIKit::UIColor> colour;
    // A loaded list brings its own theme colour; until there is one the constant stands in, so
    // colour is set on both paths.
    if (const auto& list = viewData().status().list()) {
        colour = getThemeColour(list->themeInfo(), false);
    } else {
        colour = ThemeColorConstant::themeOne();
    }
    filled->setOneColumnData(viewData().cellViewModel(indexPath), colour);
    return cell;
}

// When the owner is a SlidingPaneViewController and one of its children restricts the pan, the tap
// is put to that child first. The table has already highlighted the tapped row by then, while
// m_selectedIndexPath still holds the old one. That is how a refusal can put the highlight back.
void SlidingPaneListViewController::didSelectRow(UIKit::UITableView&, const Foundation::IndexPath& indexPath) {
    auto owner = parent();
    if (dynamic_cast<SlidingPaneViewController*>(owner.get())) {
        if (auto* restricting = childPanRestrictingController(owner->children())) {
            // Held weakly, so a question left unanswered does not keep this list alive.
            std::weak_ptr<UIKit::UIViewController> weak = weakController();
            restricting->dismissalAction(
                false, Base::weakCallback<SlidingPaneListViewController>(
                           weak, [indexPath](SlidingPaneListViewController& strong, bool leave) {
                               if (leave) {
                                   strong.executeDidSelectAction(indexPath);
                               } else if (auto kept = strong.selectedIndexPath()) {
                                   // The shown component stays, and so does its highlight.
                                   strong.tableView()->selectRow(*kept, true,
                                                                 UIKit::UITableViewScrollPosition::none);
                               }
                           }));
            return;
        }
    }
    executeDidSelectAction(indexPath);
}

// The path is recorded before it is known what the row stands for. A row with a component opens
// it; a row without one counts as the settings row, provided a list is loaded.
void SlidingPaneListViewController::executeDidSelectAction(const Foundation::IndexPath& indexPath) {
    m_selectedIndexPathSet = true;
    m_selectedIndexPath = indexPath;
    if (auto component = viewData().component(indexPath)) {
        if (m_presenter) m_presenter->didSelect(*component);
        return;
    }
    if (const auto& list = viewData().status().list()) {
        if (m_presenter) m_presenter->didTapSettings(*list);
    }
}

// The section is tested before its row count is asked for, so the table is never queried about a
// section it lacks. With one section of three rows, (0, 2) passes while (0, 3) and (1, 0) fail.
bool SlidingPaneListViewController::isInTable(const Foundation::IndexPath& indexPath) {
    auto& table = *tableView();
    return indexPath.section >= 0 && indexPath.section < table.numberOfSections() && indexPath.row >= 0 &&
           indexPath.row < table.numberOfRows(indexPath.section);
}

void SlidingPaneListViewController::selected(const std::optional<Foundation::IndexPath>& indexPath) {
    // A missing or out-of-range path leaves the present selection as it was; clearing it is the
    // work of updateIndexPath.
    if (!indexPath || !isInTable(*indexPath)) return;
    m_selectedIndexPathSet = true;
    m_selectedIndexPath = indexPath;
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    const auto path = *indexPath;
    Dispatch::DispatchQueue::main().async([weak, path] {
        auto strong = std::static_pointer_cast<SlidingPaneListViewController>(weak.lock());
        // The table may have been reloaded with fewer rows between queueing and running, so the
        // path is checked again.
        if (strong && strong->isInTable(path)) {
            strong->tableView()->selectRow(path, true, UIKit::UITableViewScrollPosition::none);
        }
    });
}

std::optional<Foundation::IndexPath> SlidingPaneListViewController::positionOf(const RIRavaRodidirov::Component& component) {
    return viewData().indexPath(component);
}

void SlidingPaneListViewController::updateIndexPath(const std::optional<RIRavaRodidirov::Component>& component) {
    if (component && tableView()->numberOfSections() > 0) {
        if (auto found = positionOf(*component)) {
            selected(found);
            return;
        }
    }
    // Reached when there is no component, the table has no sections or the component is not in the
    // list. The old row loses its highlight, and the flag set below keeps selectedIndexPath from
    // falling back to the first row.
    if (auto kept = selectedIndexPath(); kept && isInTable(*kept)) tableView()->deselectRow(*kept, true);
    m_selectedIndexPathSet = true;
    m_selectedIndexPath.reset();
}

void SlidingPaneListViewController::selectInitalComponent() {
    const auto& list = viewData().sectionList();
    if (!list) return;
    auto first = list->firstVisibleComponent();
    if (!first) return;
    const Foundation::IndexPath top(0, 0);
    if (!isInTable(top)) return;
    m_selectedIndexPathSet = true;
    m_selectedIndexPath = top;
    tableView()->selectRow(top, true, UIKit::UITableViewScrollPosition::none);
    tableView()->scrollToRow(top, UIKit::UITableViewScrollPosition::top, false);
    // Selecting a row from code does not make UIKit call didSelectRow, so the presenter is told
    // here.
    if (m_presenter) m_presenter->didSelect(*first);
}

void SlidingPaneListViewController::handleViewForRestoredComponent() {
    // The component is not cleared here, so each appearance scrolls to it again as long as it is
    // set. The row is only brought into view, not selected.
    if (!m_stateRestoreComponent) return;
    auto found = positionOf(*m_stateRestoreComponent);
    if (!found || !isInTable(*found)) return;
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    const auto path = *found;
    Dispatch::DispatchQueue::main().async([weak, path] {
        auto strong = std::static_pointer_cast<SlidingPaneListViewController>(weak.lock());
        if (strong && strong->isInTable(path)) {
            strong->tableView()->scrollToRow(path, UIKit::UITableViewScrollPosition::middle, false);
        }
    });
}

void SlidingPaneListViewController::reload(const RIRavaRodidirov::SectionList& sectionList) {
    takeSectionListLook(*this, sectionList);
    if (auto navigation = navigationController()) {
        reloadLanguageLayout(*this);
        plexora::reloadTheme(*navigation, true);
    }
    setViewData(std::make_unique<ComponentsListViewDataSource>(SectionListStatus::loaded(sectionList), std::nullopt));
    // The list may now ask for another layout. The presenter is then told to change shells, and
    // this table is not reloaded.
    if (sectionList.layout() != RIRavaRodidirov::ApplicatioLayout::slidingPane) {
        if (m_presenter) m_presenter->changeInLayout(sectionList);
        return;
    }
    // selected only queues the highlight, so on the main thread it is applied after the reloadData
    // below, which would otherwise wipe it.
    selected(selectedIndexPath());
    tableView()->reloadData();
}

void SlidingPaneListViewController::loadData(const Base::Error& error) {
    // As the one-column list: the spinner stops, the list empties, the error shows.
    endRefreshing();
    setViewData(std::make_unique<ComponentsListViewDataSource>(SectionListStatus::loading(), std::nullopt));
    tableView()->reloadData();
    handle(error);
}

void SlidingPaneListViewController::endRefreshing() {
    // The control is null until configureRefreshControl has run, so this may be called at any
    // time.
    if (m_refreshControl && m_refreshControl->isRefreshing()) m_refreshControl->endRefreshing();
}

void SlidingPaneListViewController::configureRefreshControl() {
    m_refreshControl = UIKit::UIView::make<UIKit::UIRefreshControl>();
    // The action is a member of this class while sharedController gives the base type, hence the
    // cast.
    m_refreshControl->addTarget(std::static_pointer_cast<SlidingPaneListViewController>(sharedController()),
                                &SlidingPaneListViewController::refreshView, UIKit::UIControlEvents::valueChanged);
    tableView()->setRefreshControl(m_refreshControl);
}

void SlidingPaneListViewController::refreshView() {
    // With a fetch under way the spinner keeps turning until endRefreshing is called, as loadData
    // does on failure. Without a presenter or network no answer will come, so it is stopped at
    // once.
    if (m_presenter && RIRavaRodidirov::isNetworkAvailable()) {
        m_presenter->fetchSectionList(std::nullopt, false);
        return;
    }
    endRefreshing();
}

void SlidingPaneListViewController::showNoComponentLabel() {
    showContentMessage(KQLocalizedString("sectionlist.nocomponents"));
}

void SlidingPaneListViewController::enableNotification(bool enabled, const std::string& componentLinkName) {
    viewData().enableNotification(enabled, componentLinkName);
}

std::string SlidingPaneListViewController::className() const { return "SlidingPaneListViewController"; }

}  // namespace plexora
