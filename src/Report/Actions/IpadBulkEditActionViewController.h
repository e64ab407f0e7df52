#pragma once
// The tablet's choice of the fields a bulk edit changes, in a popover over
// the listing: the same fields as the phone's list (BulkEditFieldSelection-
// ViewController::filteredForm), chosen with the table's editing circles and
// narrowed by a search above them; "Proceed" closes the popover and the
// screen that showed it presents the bulk edit form full screen. A choice
// made while searching stays made when the search text changes or ends.

#include "Parent/ParentTableViewController.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"

#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/Services.h"

#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UISearchBar.h"
#include "UIKit/UITableView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class FormModuleDelegate;

class IpadBulkEditActionViewController final : public ParentTableViewController,
                                               public UIKit::UITableViewDataSource,
                                               public UIKit::UITableViewDelegate,
                                               public UIKit::UISearchBarDelegate,
                                               public UIKit::UIPopoverPresentationControllerDelegate,
                                               public ContentLoading<IpadBulkEditActionViewController>,
                                               public ErrorHandling<IpadBulkEditActionViewController> {
public:
    struct CellModel {
        std::string title;
        bool selected = false;
    };

    IpadBulkEditActionViewController(std::vector<RIRavaRodidirov::Reports::Record> records,
                                     RIRavaRodidirov::ListReport report);
    ~IpadBulkEditActionViewController() override;

    void setFormModuleDelegate(std::weak_ptr<FormModuleDelegate> delegate) {
        m_formModuleDelegate = std::move(delegate);
    }
    const std::vector<CellModel>& cellModels() const { return m_cellModels; }
    const std::vector<std::size_t>& selectedIndices() const { return m_selectedIndices; }
    const std::shared_ptr<UIKit::UIBarButtonItem>& proceedButton() const { return m_proceedButton; }
    const std::shared_ptr<UIKit::UISearchBar>& searchBar() const { return m_searchBar; }

    void viewDidLoad() override;
    std::string className() const override;
    void proceedButtonPressed();

    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(UIKit::UITableView& tableView, long section) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    void didDeselectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    void searchBarTextDidChange(UIKit::UISearchBar& searchBar, const std::string& searchText) override;
    // Full screen in a compact width, a popover otherwise.
    UIKit::UIModalPresentationStyle adaptivePresentationStyle(
        UIKit::UIPresentationController& controller, const UIKit::UITraitCollection& traits) override;

private:
    void loadBulkEditFields();
    void fieldsLoaded(RIRavaRodidirov::Result<RIRavaRodidirov::Form> result);
    bool isSearching() const { return m_searchText.has_value(); }
    const std::vector<CellModel>& shownModels() const {
        return isSearching() ? m_searchResults : m_cellModels;
    }
    // The field a shown row stands for: its own position outside a search,
    // the first field of the same title while searching.
    std::optional<std::size_t> fieldIndex(long row) const;
    void choose(long row, bool selected);

    std::vector<RIRavaRodidirov::Reports::Record> m_records;
    RIRavaRodidirov::ListReport m_report;
    std::weak_ptr<FormModuleDelegate> m_formModuleDelegate;
    std::optional<RIRavaRodidirov::Form> m_filteredForm;
    std::vector<CellModel> m_cellModels;
    std::vector<CellModel> m_searchResults;
    std::optional<std::string> m_searchText;
    std::vector<std::size_t> m_selectedIndices;
    std::shared_ptr<UIKit::UIBarButtonItem> m_proceedButton;
    std::shared_ptr<UIKit::UISearchBar> m_searchBar;
};

}  // namespace plexora
