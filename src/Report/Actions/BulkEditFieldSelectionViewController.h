#pragma once
// Chooses the fields a bulk edit changes: fetches the report's form in its
// bulk-edit shape, lists the fields that can be bulk edited (not hidden, not
// a media, link, signature or section kind) by display name in form order,
// and on "Next" opens the form module in bulk-edit mode with the chosen
// fields and the records' IDs, pushed on this screen's navigation stack.
// The choice is kept by position, so fields that share a display name stay
// apart.

#include "Parent/ParentTableViewController.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"

#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/Services.h"

#include "UIKit/UITableView.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class FormModuleDelegate;

class BulkEditFieldSelectionViewController final
    : public ParentTableViewController,
      public UIKit::UITableViewDataSource,
      public UIKit::UITableViewDelegate,
      public ContentLoading<BulkEditFieldSelectionViewController>,
      public ErrorHandling<BulkEditFieldSelectionViewController> {
public:
    BulkEditFieldSelectionViewController(std::vector<RIRavaRodidirov::Reports::Record> records,
                                         RIRavaRodidirov::ListReport report);
    ~BulkEditFieldSelectionViewController() override;

    void setFormModuleDelegate(std::weak_ptr<FormModuleDelegate> delegate) {
        m_formModuleDelegate = std::move(delegate);
    }
    // The form reduced to the fields a bulk edit may change.
    static RIRavaRodidirov::Form filteredForm(const RIRavaRodidirov::Form& form);
    // Asks for the report's form in its bulk-edit shape.
    static void fetchFields(const RIRavaRodidirov::ListReport& report,
                            std::function<void(RIRavaRodidirov::Result<RIRavaRodidirov::Form>)> loaded);
    // The form module in bulk-edit mode for the chosen fields of `filtered`
    // (positions in it, taken in form order) and every record.
    static std::shared_ptr<UIKit::UIViewController> bulkEditScreen(
        const RIRavaRodidirov::Form& filtered, const std::vector<std::size_t>& chosen,
        const RIRavaRodidirov::ListReport& report,
        const std::vector<RIRavaRodidirov::Reports::Record>& records,
        std::weak_ptr<FormModuleDelegate> delegate);

    // The lists' Cancel item: it closes the list's navigation, or the list
    // when it has none.
    static std::shared_ptr<UIKit::UIBarButtonItem> cancelItem(UIKit::UIViewController& list);

    const std::optional<RIRavaRodidirov::Form>& loadedForm() const { return m_filteredForm; }
    const std::vector<std::size_t>& selectedIndices() const { return m_selectedIndices; }
    const std::shared_ptr<UIKit::UIBarButtonItem>& doneButton() const { return m_doneButton; }

    void viewDidLoad() override;
    std::string className() const override;
    void doneButtonPressed();

    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

private:
    void loadBulkEditFields();
    void fieldsLoaded(RIRavaRodidirov::Result<RIRavaRodidirov::Form> result);

    std::vector<RIRavaRodidirov::Reports::Record> m_records;
    RIRavaRodidirov::ListReport m_report;
    std::weak_ptr<FormModuleDelegate> m_formModuleDelegate;
    std::optional<RIRavaRodidirov::Form> m_form;
    std::optional<RIRavaRodidirov::Form> m_filteredForm;
    std::vector<std::size_t> m_selectedIndices;
    std::shared_ptr<UIKit::UIBarButtonItem> m_doneButton;
};

}  // namespace plexora
