/*
 * Shows the history list and the conditions of one chosen search. The list screen asks its
 * presenter for data once the table is set up, draws what comes back through its data source and
 * returns row taps to the presenter. The detail screen builds its rows in the constructor, in
 * m_phoneRows or m_tabletRows according to isPadIdiom(), and its table callbacks repeat that test
 * to find the filled list. Its use button gives the conditions to a weakly held delegate and
 * closes the module.
 */
#include "Report/Search/HistoryController/HistoryViewController.h"

#include "Extensions/UIColor+Utilities.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Report/Search/SearchColumnExtension.h"
#include "Report/Search/SearchOperatorExtension.h"
#include "Report/ViewElements/UITableViewCell+FooterCell.h"
#include "SectionList/Utils/FontManager.h"
#include "TableModel/CheckedTableViewCell.h"
#include "TableModel/PlainTableViewCell.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableViewCell.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;
using Foundation::IndexPath;

namespace {

// The presented history, list and detail, goes as one.
void closeHistory(UIViewController& screen) {
    if (auto navigation = screen.navigationController()) {
        navigation->dismiss(true);
    } else {
        screen.dismiss(true);
    }
}

}  // namespace

HistoryViewController::HistoryViewController() : ParentTableViewController(UITableViewStyle::grouped) {}

HistoryViewController::~HistoryViewController() = default;

void HistoryViewController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    auto& table = *tableView();
    if (isPadIdiom()) table.setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    setTitle(m_dataSource.title);
    navigationItem().setLeftBarButtonItem(UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.close"), UIBarButtonItemStyle::plain,
        Base::weakCallback<HistoryViewController>(weakController(),
                                                  [](HistoryViewController& self) { closeHistory(self); })));
    // Has to match the identifier HistoryDataSource::generateRows puts in its rows, or dequeuing
    // in cellForRow fails.
    table.registerCell<PlainTableViewCell>("PlainTableViewCell");
    table.setTableFooterView(UIView::make<UIView>());
    // The table is handed shared pointers, so the screen must already be owned by one when its
    // view loads.
    auto me = std::static_pointer_cast<HistoryViewController>(weakController().lock());
    table.setDataSource(std::static_pointer_cast<UITableViewDataSource>(me));
    table.setDelegate(std::static_pointer_cast<UITableViewDelegate>(me));
    // Comes last because the presenter answers at once with a data source and a reload, which need
    // the cell class, data source and delegate in place.
    if (m_presenter) m_presenter->viewDidLoad();
}

void HistoryViewController::reloadList() {
    // Repeated here because the presenter may have replaced the data source, title included, since
    // the view loaded.
    setTitle(m_dataSource.title);
    tableView()->reloadData();
}

long HistoryViewController::numberOfSections(UITableView&) {
    return long(m_dataSource.sections.size());
}

// An unknown section throws, as it does in titleForHeader.
long HistoryViewController::numberOfRows(UITableView&, long section) {
    return long(m_dataSource.sections.at(std::size_t(section)).cellModels.size());
}

std::optional<std::string> HistoryViewController::titleForHeader(UITableView&, long section) {
    return m_dataSource.sections.at(std::size_t(section)).title;
}

std::shared_ptr<UITableViewCell> HistoryViewController::cellForRow(UITableView& tableView,
                                                                   const IndexPath& indexPath) {
    const auto model = m_dataSource.cellModel(indexPath);
    auto cell = tableView.dequeueReusableCell(model.identifier, indexPath);
    // A cell of another class would be returned without its texts.
    if (auto* plain = dynamic_cast<PlainTableViewCell*>(cell.get())) plain->configure(model);
    cell->setAccessoryType(UITableViewCellAccessoryType::disclosureIndicator);
    return cell;
}

// Leaves phone cells untouched; tablet cells get a layer and a half-transparent black second line.
void HistoryViewController::willDisplayCell(UITableView& tableView, UITableViewCell& cell,
                                            const IndexPath& indexPath) {
    if (!isPadIdiom()) return;
    addLayerForIpad(cell, tableView, indexPath);
    if (auto* detail = cell.detailTextLabel()) detail->setTextColor(UIColor::black().withAlphaComponent(0.5));
}

void HistoryViewController::willDisplayHeaderView(UITableView&, UIView& view, long) {
    applyHeaderFooterFont(view);
}

void HistoryViewController::didSelectRow(UITableView&, const IndexPath& indexPath) {
    if (m_presenter) m_presenter->didSelect(indexPath);
}

// --- Detail ----------------------------------------------------------------------------------

HistoryDetailViewController::SearchConditionCellModel::SearchConditionCellModel(RR::SearchableColumn column)
    : searchedColumn(std::move(column)) {}

HistoryDetailViewController::SearchConditionCellModel::~SearchConditionCellModel() = default;

std::optional<std::string> HistoryDetailViewController::SearchConditionCellModel::subTitle() const {
    return valueForDisplay(searchedColumn);
}

// Builds a line for each shown sub-column in grey and the given font; the two colour arguments are
// ignored. Gives nullopt for a column without sub-columns. If all sub-columns are hidden, the
// result is an empty string, not nullopt.
std::optional<NSAttributedString> HistoryDetailViewController::SearchConditionCellModel::subTitleUsing(
    const UIColor&, const UIFont& font, const UIColor&) const {
    if (!searchedColumn.searchedSubColumns) return std::nullopt;
    const auto grey = hexString("#676767", 1);
    if (!grey) return std::nullopt;
    NSMutableAttributedString out;
    const auto& parts = *searchedColumn.searchedSubColumns;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!isShown(parts[i], parts[i].accessType)) continue;
        // Tests the text as well as the index: when part 0 is hidden, part 1 must not begin with a
        // line break.
        if (i > 0 && !out.empty()) out.append(NSAttributedString("\n"));
        out.append(NSAttributedString(
            parts[i].displayName + " " +
            conditionText(*parts[i].searchCondition, parts[i].searchType(), parts[i].accessType)));
    }
    // Applied once over the whole range, so the line breaks carry the same font as the text.
    out.addAttributes({{std::string(NSAttributedStringKey::font), font},
                       {std::string(NSAttributedStringKey::foregroundColor), *grey}},
                      out.fullRange());
    return NSAttributedString(out);
}

// Joins the parts with bullets: "Address", "City" and "contains" give all three, "Status" and "is"
// give two. Without an operator the name stands alone, even if there is a sub-column title.
std::string HistoryDetailViewController::IpadSearchConditionCellModel::titleLine() const {
    const std::string bullet = "  \u2022  ";
    const auto name = title.value_or("");
    if (subColumnTitle && searchOperator) return name + bullet + *subColumnTitle + bullet + *searchOperator;
    if (searchOperator) return name + bullet + *searchOperator;
    return name;
}

namespace {

// Date operators whose label says it all: no separate operator in the title.
bool labelSaysItAll(RR::SearchOperator op) {
    namespace O = RR::Operators;
    const int raw = RR::rawValue(op);
    switch (raw) {
        case O::is:
        case O::isNot:
        case O::lessThan:
        case O::greaterThan:
        case O::isEmpty:
        case O::isNotEmpty:
        case O::between:
            return false;
        default:
            // The range includes both ends and relies on the codes between them belonging
            // together. Operators in it stay separate, like the seven listed above. Any other code
            // answers true, so a new operator that needs its own place in the title has to be
            // listed.
            return !(raw >= O::lastNDays && raw <= O::nextNYears);
    }
}

}  // namespace

HistoryDetailViewController::HistoryDetailViewController(std::vector<RR::SearchableColumn> searchConditions,
                                                         std::weak_ptr<HistoryModuleDelegate> delegate)
    : ParentTableViewController(UITableViewStyle::grouped),
      m_searchConditions(std::move(searchConditions)),
      m_delegate(std::move(delegate)) {
    // A phone gets one row per condition, and its cell model works out the text when asked. The
    // tablet list then stays empty.
    if (!isPadIdiom()) {
        for (const auto& column : m_searchConditions) m_phoneRows.emplace_back(column);
        return;
    }
    for (const auto& column : m_searchConditions) {
        // On a tablet a column with two searched sub-columns becomes two rows, both starting with
        // the column's name.
        if (column.searchedSubColumns) {
            for (const auto& part : *column.searchedSubColumns) {
                IpadSearchConditionCellModel row{column.displayName, part.displayName, std::nullopt,
                                                 std::nullopt};
                // A hidden sub-column still gets its row, with neither value nor operator, so its
                // title line shrinks to the column's name.
                if (isShown(part, part.accessType)) {
                    row.subTitle = valueForIpad(part);
                    row.searchOperator = operatorString(part);
                }
                m_tabletRows.push_back(std::move(row));
            }
            continue;
        }
        const auto condition = column.condition();
        const auto label = valueForDisplay(condition.operator_, column.searchType());
        IpadSearchConditionCellModel row{column.displayName, std::nullopt, std::nullopt, std::nullopt};
        // For such date conditions the operator's label takes the place of the value, and the
        // title is the column name alone. Other conditions show the value below and the label in
        // the title.
        if (RR::isDateField(column.searchType()) && labelSaysItAll(condition.operator_)) {
            row.subTitle = label;
        } else {
            row.subTitle = valueForIpad(column);
            row.searchOperator = label;
        }
        m_tabletRows.push_back(std::move(row));
    }
}

HistoryDetailViewController::~HistoryDetailViewController() = default;

void HistoryDetailViewController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    auto& table = *tableView();
    if (isPadIdiom()) table.setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    setTitle(KQLocalizedString("recordlisting.label.history"));
    navigationItem().setRightBarButtonItem(UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.use"), UIBarButtonItemStyle::plain,
        Base::weakCallback<HistoryDetailViewController>(
            weakController(), [](HistoryDetailViewController& self) { self.useButtonPressed(); })));
    table.registerCell<PlainTableViewCell>("PlainTableViewCell");
    table.setTableFooterView(UIView::make<UIView>());
    // Same wiring as on the list screen. No reload is needed, as the rows exist since
    // construction.
    auto me = std::static_pointer_cast<HistoryDetailViewController>(weakController().lock());
    table.setDataSource(std::static_pointer_cast<UITableViewDataSource>(me));
    table.setDelegate(std::static_pointer_cast<UITableViewDelegate>(me));
}

void HistoryDetailViewController::useButtonPressed() {
    // Told before closing, since the conditions are a member of this screen and closing may
    // release it. The module closes even if the delegate is gone.
    if (auto delegate = m_delegate.lock()) delegate->didApply(m_searchConditions);
    closeHistory(*this);
}

// The section number is ignored: the rows form one flat list.
long HistoryDetailViewController::numberOfRows(UITableView&, long) {
    return long(isPadIdiom() ? m_tabletRows.size() : m_phoneRows.size());
}

std::shared_ptr<UITableViewCell> HistoryDetailViewController::cellForRow(UITableView& tableView,
                                                                         const IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell("PlainTableViewCell", indexPath);
    const auto row = std::size_t(indexPath.row);
    // Must give the same answer as in the constructor, which filled just one of the two lists;
    // at() would throw on the other.
    if (isPadIdiom()) {
        const auto& model = m_tabletRows.at(row);
        if (auto* title = cell->textLabel()) {
            title->setText(model.titleLine());
            title->setTextColor(UIColor::black().withAlphaComponent(0.5));
            title->setFont(FontManager::shared().customFont(14, UIFontWeight::regular));
        }
        if (auto* detail = cell->detailTextLabel()) {
            // An absent value is written as empty text, so a reused cell doesn't keep the previous
            // row's value.
            detail->setText(model.subTitle.value_or(""));
            detail->setFont(FontManager::shared().customFont(16, UIFontWeight::regular));
        }
    } else {
        applyFooterCellConfiguration(*cell);
        if (auto* plain = dynamic_cast<PlainTableViewCell*>(cell.get()))
            plain->configure(m_phoneRows.at(row));
    }
    // These rows lead nowhere, so they show neither an arrow nor a selection.
    cell->setAccessoryType(UITableViewCellAccessoryType::none);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
    return cell;
}

void HistoryDetailViewController::willDisplayCell(UITableView& tableView, UITableViewCell& cell,
                                                  const IndexPath& indexPath) {
    // The layer belongs to the tablet look, where viewDidLoad turned the table's separators off.
    if (isPadIdiom()) addLayerForIpad(cell, tableView, indexPath);
}

}  // namespace plexora
