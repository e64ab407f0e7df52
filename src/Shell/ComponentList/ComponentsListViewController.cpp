/*
 * Connects a table view to the component data source. On load it registers the cell and header
 * classes, sets the sizes and becomes the table's data source and delegate; from then on the
 * table's questions are passed to viewData(). For each row it asks for an empty cell of the right
 * kind and then fills it from the row's view model. The controller owns the data source and
 * creates a loading one on demand, so the table can be asked for content before a list has
 * arrived.
 */
#include "Shell/ComponentList/ComponentsListViewController.h"

#include "Shell/ComponentList/ComponentListCells.h"

#include "UIKit/UITableViewCell.h"
#include "UIKit/UIView.h"

#include <limits>

namespace plexora {

using RIRavaRodidirov::ApplicatioLayout;

namespace {
// For a floating-point type, min() is the smallest positive normal value, not the most negative
// one. It serves as "no height", because UIKit takes a height of 0 in grouped tables as a request
// for the default.
constexpr UIKit::CGFloat leastNormal = std::numeric_limits<UIKit::CGFloat>::min();
}

ComponentsListViewController::ComponentsListViewController(UIKit::UITableViewStyle style)
    : ParentTableViewController(style) {}

ComponentsListViewController::~ComponentsListViewController() = default;

// The substitute is in the loading state and reports zero sections, so the table stays empty. The
// returned reference is valid only until setViewData replaces the object.
ComponentsListViewDataSource& ComponentsListViewController::viewData() {
    if (!m_viewData) {
        m_viewData = std::make_unique<ComponentsListViewDataSource>(SectionListStatus::loading(), std::nullopt);
    }
    return *m_viewData;
}

// Swaps the data only; the table has to be reloaded separately. After a null pointer, the next
// viewData() makes a fresh loading source.
void ComponentsListViewController::setViewData(std::unique_ptr<ComponentsListViewDataSource> data) {
    m_viewData = std::move(data);
}

void ComponentsListViewController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    setupView();
    // An empty footer view stops a plain table from drawing separator lines for empty rows below
    // the last one.
    tableView()->setTableFooterView(UIKit::UIView::make());
}

// Registration has to come before the first dequeue. The sliding pane's cells are registered here
// too, although cellForRow below uses only the first two classes.
void ComponentsListViewController::setupView() {
    auto& table = *tableView();
    table.register_<ComponentListIconLabelCell>();
    table.register_<ComponentListIconImageCell>();
    table.register_<SlidingPaneListIconCell>();
    table.register_<SlidingPaneListImageCell>();
    table.registerHeaderFooter<ComponentListGroupedHeaderView>();
    table.registerHeaderFooter<ComponentListPlainHeaderView>();
    table.setRowHeight(UIKit::UITableView::automaticDimension);
    table.setEstimatedRowHeight(50);
    table.setEstimatedSectionHeaderHeight(35);
    table.setSectionFooterHeight(leastNormal);
    table.setDataSource(sharedAs<ComponentsListViewController>());
    table.setDelegate(sharedAs<ComponentsListViewController>());
}

// While the list is loading the data source has no title and nothing is set, so this needs another
// call once the list is there.
void ComponentsListViewController::updateTitle() {
    if (!title().empty()) return;
    if (auto text = viewData().title()) setTitle(*text);
}

// More than a read: the data source also takes over its current list here, and the row, header and
// cell answers below depend on that list.
long ComponentsListViewController::numberOfSections(UIKit::UITableView&) { return viewData().numberOfSections(); }

long ComponentsListViewController::numberOfRows(UIKit::UITableView&, long section) {
    return viewData().numberOfRows(section);
}

std::shared_ptr<UIKit::UITableViewCell> ComponentsListViewController::cellForRow(UIKit::UITableView& table,
                                                                                 const Foundation::IndexPath& indexPath) {
    auto filled = viewData().cell(indexPath, table);
    // The interface and the cell class are unrelated bases of the same object, so only a dynamic
    // cast can get from one to the other.
    auto cell = std::dynamic_pointer_cast<UIKit::UITableViewCell>(filled);
    cell->setAccessoryType(UIKit::UITableViewCellAccessoryType::disclosureIndicator);
    // The content view does not take over the screen's layout direction by itself, so
    // right-to-left layout is passed on to each cell.
    cell->contentView().setSemanticContentAttribute(view()->semanticContentAttribute());
    filled->setOneColumnData(viewData().cellViewModel(indexPath));
    return cell;
}

std::shared_ptr<UIKit::UIView> ComponentsListViewController::viewForHeader(UIKit::UITableView& table, long section) {
    auto header = viewData().headerViewForTableView(table);
    if (!header) return nullptr;
    header->setTitle(viewData().header(section));
    return std::dynamic_pointer_cast<UIKit::UIView>(header);
}

// The bottom bar's More list and a single component's list show no header
// for a section without a name; one with a name (the settings' "Other")
// has a line of its own, as it has in the one-column list.
UIKit::CGFloat ComponentsListViewController::heightForHeader(UIKit::UITableView&, long section) {
    // The layout is absent while there is no list. An empty optional equals neither layout below,
    // so the automatic height applies then.
    const auto layout = viewData().previousLayout();
    const auto title = viewData().header(section);
    // A name made only of spaces, tabs or newlines counts as no name: " " gives the minimal height
    // in those two layouts, "Other" the automatic one.
    const bool named = title && title->find_first_not_of(" \t\n") != std::string::npos;
    if ((layout == ApplicatioLayout::bottomBar || layout == ApplicatioLayout::oneComponent) && !named)
        return leastNormal;
    return UIKit::UITableView::automaticDimension;
}

std::shared_ptr<UIKit::UIView> ComponentsListViewController::viewForFooter(UIKit::UITableView&, long) {
    return UIKit::UIView::make();
}

std::string ComponentsListViewController::className() const { return "ComponentsListViewController"; }

}  // namespace plexora
