/*
 * Offers a report's editable fields in a searchable multiple-selection table and opens the
 * bulk-edit form for the chosen ones. Filtering, fetching and building the form screen are
 * borrowed from BulkEditFieldSelectionViewController. The full list of cell models runs parallel
 * to the filtered form's fields, while a search works on copies of those models, so a choice made
 * during a search is written to both. The selection is kept as positions in the full list and
 * outlives changes of the search text.
 */
#include "Report/Actions/IpadBulkEditActionViewController.h"

#include "Parent/ParentNavigationController.h"
#include "Report/Actions/BulkEditFieldSelectionViewController.h"
#include "SectionList/Utils/ApplicationUtil.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UITraitCollection.h"

#include <algorithm>

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;

IpadBulkEditActionViewController::IpadBulkEditActionViewController(std::vector<RR::Reports::Record> records,
                                                                   RR::ListReport report)
    : ParentTableViewController(UITableViewStyle::grouped),
      m_records(std::move(records)),
      m_report(std::move(report)) {}

IpadBulkEditActionViewController::~IpadBulkEditActionViewController() = default;

std::string IpadBulkEditActionViewController::className() const {
    return "IpadBulkEditActionViewController";
}

void IpadBulkEditActionViewController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    showContentLoader();
    setTitle(KQLocalizedString("recordlisting.label.selectfields"));
    std::weak_ptr<UIViewController> weak = weakController();
    // The item is built for this controller, so it closes this list's navigation, not that of the
    // class which supplies it.
    navigationItem().setLeftBarButtonItem(BulkEditFieldSelectionViewController::cancelItem(*this));
    m_proceedButton = UIBarButtonItem::withTitle(
        KQLocalizedString("loginscreen.label.proceed"), UIBarButtonItemStyle::plain,
        Base::weakCallback<IpadBulkEditActionViewController>(
            weak, [](IpadBulkEditActionViewController& self) { self.proceedButtonPressed(); }));
    // Stays disabled until choose() records a first field.
    m_proceedButton->setEnabled(false);
    navigationItem().setRightBarButtonItem(m_proceedButton);

    auto me = std::static_pointer_cast<IpadBulkEditActionViewController>(weak.lock());
    m_searchBar = UIView::make<UISearchBar>(CGRect{0, 0, 320, 56});
    // As the platform's search field in a bar reads when given no text of its own.
    m_searchBar->setPlaceholder(KQLocalizedString("ui.label.search"));
    m_searchBar->setDelegate(std::static_pointer_cast<UISearchBarDelegate>(me));
    auto& table = *tableView();
    table.registerCell<UITableViewCell>("MyCell");
    table.setAllowsMultipleSelectionDuringEditing(true);
    // In editing mode with multiple selection allowed, the table keeps its own selected rows and
    // reports selecting and deselecting separately. That is why this screen has two delegate
    // methods that lead to choose(), not one that toggles.
    table.setEditing(true, true);
    table.setTableHeaderView(m_searchBar);
    table.setDataSource(std::static_pointer_cast<UITableViewDataSource>(me));
    table.setDelegate(std::static_pointer_cast<UITableViewDelegate>(me));
    // Started last, since fieldsLoaded() needs the table and the Proceed button.
    loadBulkEditFields();
}

void IpadBulkEditActionViewController::loadBulkEditFields() {
    BulkEditFieldSelectionViewController::fetchFields(
        m_report,
        Base::weakCallback<IpadBulkEditActionViewController>(
            weakController(), [](IpadBulkEditActionViewController& self, RR::Result<RR::Form> result) {
                self.fieldsLoaded(std::move(result));
            }));
}

void IpadBulkEditActionViewController::fieldsLoaded(RR::Result<RR::Form> result) {
    hideContentLoader();
    if (!result) {
        handle(result.error());
        return;
    }
    m_filteredForm = BulkEditFieldSelectionViewController::filteredForm(*result);
    m_cellModels.clear();
    // One model per field in the same order, so a single position is valid in both m_cellModels
    // and the filtered form. Sorting or thinning out the models alone would send the wrong fields
    // to the form.
    for (const auto& field : m_filteredForm->fields()) m_cellModels.push_back({field->displayName(), false});
    m_selectedIndices.clear();
    if (m_cellModels.empty()) {
        showContentMessage(KQLocalizedString("recordlisting.nodataavailable"));
        navigationItem().setRightBarButtonItem(nullptr);
    } else {
        hideContentMessage();
        navigationItem().setRightBarButtonItem(m_proceedButton);
    }
    // Reloading comes after the models are rebuilt, because the table's row count and cells are
    // read from them.
    tableView()->reloadData();
}

long IpadBulkEditActionViewController::numberOfRows(UITableView&, long) {
    // The row count, the cells, the header and fieldIndex() all go through shownModels(), so a row
    // number means the same thing in each of them.
    return long(shownModels().size());
}

std::shared_ptr<UITableViewCell> IpadBulkEditActionViewController::cellForRow(
    UITableView& table, const Foundation::IndexPath& indexPath) {
    auto cell = table.dequeueReusableCell("MyCell", indexPath);
    const auto& models = shownModels();
    const auto row = std::size_t(indexPath.row);
    if (row >= models.size()) return cell;
    cell->textLabel()->setText(models[row].title);
    cell->setSeparatorInset({0, 50, 0, 0});
    // Takes the place of the platform's own selection background, so a chosen row is not filled
    // with the usual highlight.
    cell->setSelectedBackgroundView(UIView::make());
    // A reload drops the table's selection, so it is restored here from the model. This is how a
    // field chosen earlier appears selected again when a changed search text brings it back.
    if (models[row].selected) table.selectRow(indexPath, false, UITableViewScrollPosition::none);
    return cell;
}

std::optional<std::string> IpadBulkEditActionViewController::titleForHeader(UITableView&, long) {
    // No title is given above an empty list, as before the fields arrive or when a search finds
    // nothing.
    if (shownModels().empty()) return std::nullopt;
    return KQLocalizedString("recordlisting.label.selectfieldstoedit");
}

// Translates a row on screen into a position in the full list, or nothing when the row is out of
// range. Outside a search the two are equal; during a search the row's title is looked up in the
// full list, since the copied models do not carry their position.
std::optional<std::size_t> IpadBulkEditActionViewController::fieldIndex(long row) const {
    const auto& models = shownModels();
    if (row < 0 || std::size_t(row) >= models.size()) return std::nullopt;
    if (!isSearching()) return std::size_t(row);
    const auto& title = models[std::size_t(row)].title;
    auto same = std::find_if(m_cellModels.begin(), m_cellModels.end(),
                             [&](const CellModel& model) { return model.title == title; });
    if (same == m_cellModels.end()) return std::nullopt;
    return std::size_t(same - m_cellModels.begin());
}

// Records a choice so that repeating it changes nothing: a position is added when absent and
// removed when present. With the fields Name, City and Phone, searching for "ne" leaves Phone in
// row 0; selecting it stores position 2 and marks both m_cellModels[2] and m_searchResults[0].
void IpadBulkEditActionViewController::choose(long row, bool selected) {
    const auto index = fieldIndex(row);
    if (!index) return;
    auto found = std::find(m_selectedIndices.begin(), m_selectedIndices.end(), *index);
    if (selected && found == m_selectedIndices.end()) m_selectedIndices.push_back(*index);
    if (!selected && found != m_selectedIndices.end()) m_selectedIndices.erase(found);
    m_cellModels[*index].selected = selected;
    // The results are copies, so without this line a cell redrawn during the search would show the
    // old state.
    if (isSearching()) m_searchResults[std::size_t(row)].selected = selected;
    m_proceedButton->setEnabled(!m_selectedIndices.empty());
}

void IpadBulkEditActionViewController::didSelectRow(UITableView&, const Foundation::IndexPath& indexPath) {
    choose(indexPath.row, true);
}

void IpadBulkEditActionViewController::didDeselectRow(UITableView&, const Foundation::IndexPath& indexPath) {
    choose(indexPath.row, false);
}

// The results are rebuilt from the full list on every change, so their selected flags are current
// and deleting a character can bring rows back. Searching for "it" finds City, while "ci" does
// not.
void IpadBulkEditActionViewController::searchBarTextDidChange(UISearchBar&, const std::string& searchText) {
    m_searchResults.clear();
    m_searchText = searchText;
    if (searchText.empty()) {
        m_searchResults = m_cellModels;
    } else {
        // A plain, case-sensitive part of the title.
        for (const auto& model : m_cellModels)
            if (model.title.find(searchText) != std::string::npos) m_searchResults.push_back(model);
    }
    // An empty text ends the search: m_searchText is left unset instead of holding an empty
    // string, and this happens before isSearching() is asked below.
    if (searchText.empty()) m_searchText.reset();
    // A search that matches nothing says so in place of the list.
    if (isSearching() && m_searchResults.empty()) {
        showContentMessage(KQLocalizedString("recordlisting.nodataavailable"));
    } else {
        hideContentMessage();
    }
    tableView()->reloadData();
}

UIModalPresentationStyle IpadBulkEditActionViewController::adaptivePresentationStyle(
    UIPresentationController&, const UITraitCollection& traits) {
    // In a compact width the popover becomes a full-screen presentation; otherwise none tells the
    // platform to keep the popover as it is.
    return traits.horizontalSizeClass == UIUserInterfaceSizeClass::compact
               ? UIModalPresentationStyle::fullScreen
               : UIModalPresentationStyle::none;
}

// The chosen fields in form order, for all the records, in a full-screen
// form presented by whatever showed this popover once the popover is gone.
void IpadBulkEditActionViewController::proceedButtonPressed() {
    // Besides bulkEditScreen(), the wrapper below also reads the component, so it must be present.
    if (!m_filteredForm || !m_report.component) return;
    auto screen = BulkEditFieldSelectionViewController::bulkEditScreen(
        *m_filteredForm, m_selectedIndices, m_report, m_records, m_formModuleDelegate);
    auto wrapper = ParentNavigationController::withComponentController(
        screen, m_report.component->application(), m_report.component,
        ApplicationUtil::environmentInfoForTopMostApplication());
    wrapper->setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
    std::shared_ptr<UIViewController> holder = navigationController();
    // Without a navigation controller this screen itself is the one that was presented and has to
    // be dismissed.
    if (!holder) holder = sharedController();
    // Must be read before the dismissal, after which the holder no longer has a presenter to ask.
    auto presenting = holder ? holder->presentingViewController() : nullptr;
    // Dismissed without animation, so that no running transition stands in the way of presenting
    // the form right after it.
    if (holder) holder->dismiss(false);
    if (presenting) presenting->present(wrapper, true);
}

}  // namespace plexora
