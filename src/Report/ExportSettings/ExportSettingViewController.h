#pragma once
// The export settings sheet of a report: the file's name (the report's
// display name to start with), its type, and an optional password typed
// twice. "Export" hands the confirmed settings to the completion once and
// closes the sheet; a password shorter than six characters or typed
// differently the second time is refused with a message.

#include "Parent/ParentTableViewController.h"
#include "Report/ExportSettings/ExportViewModel.h"

#include "RIRavaRodidirov/Report/ChildReport.h"

#include "UIKit/UITableView.h"

#include <array>
#include <functional>
#include <memory>

namespace UIKit {
class UIBarButtonItem;
class UITextField;
class UIView;
}  // namespace UIKit

namespace plexora {

class ExportSettingViewController final : public ParentTableViewController,
                                          public UIKit::UITableViewDataSource,
                                          public UIKit::UITableViewDelegate {
public:
    explicit ExportSettingViewController(RIRavaRodidirov::ListReport report);
    ~ExportSettingViewController() override;

    // Where the sheet was opened from (its popover's anchor on a tablet).
    std::shared_ptr<UIKit::UIView> parentSourceView;
    std::shared_ptr<UIKit::UIBarButtonItem> parentbarbutton;
    std::function<void(const ExportViewModel&)> completionFunc;

    const ExportViewModel& viewModel() const { return m_model; }

    void viewDidLoad() override;
    std::string className() const override;
    void exportButtonPressed();
    void cancelButtonPressed();

    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::optional<std::string> titleForHeader(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

private:
    enum Section : long { nameSection = 0, typeSection = 1, passwordSection = 2 };
    std::shared_ptr<UIKit::UITableViewCell> fieldCell(const std::shared_ptr<UIKit::UITextField>& field);
    void showMessage(const std::string& text);
    void close();

    RIRavaRodidirov::ListReport m_report;
    ExportViewModel m_model;
    std::shared_ptr<UIKit::UITextField> m_nameField;
    std::shared_ptr<UIKit::UITextField> m_passwordField;
    std::shared_ptr<UIKit::UITextField> m_confirmField;
    // The text-field rows, made once: their fields keep what was typed.
    std::array<std::shared_ptr<UIKit::UITableViewCell>, 3> m_fieldCells;
    bool m_answered = false;
};

}  // namespace plexora
