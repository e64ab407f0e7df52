#pragma once
// The export password, typed twice, or cleared. Done hands back two equal
// texts of at least six characters, else shows why under the second row;
// the clear row hands back no password; Cancel changes nothing.

#include "Parent/CardLayoutTableViewController.h"
#include "Report/ExportSettings/ExportSheetKeyboard.h"
#include "Report/ExportSettings/ExportViewModel.h"
#include "Report/ExportSettings/NewPasswordCell.h"
#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <optional>

namespace plexora {

class PassWordSettingViewControllerDelegate {
public:
    virtual ~PassWordSettingViewControllerDelegate();
    virtual void didUpdatePasswords(const Passwords& passwords) = 0;
};

class PassWordSettingViewController final : public CardLayoutTableViewController,
                                            public PasswordSettingCellDelegate,
                                            public ExportSheetKeyboard<PassWordSettingViewController> {
public:
    PassWordSettingViewController();
    ~PassWordSettingViewController() override;
    std::string className() const override { return "PassWordSettingViewController"; }

    Passwords value;
    std::weak_ptr<PassWordSettingViewControllerDelegate> delegate;
    // Run once the screen has closed after Done or the clear row.
    std::function<void()> reloadData = [] {};
    std::optional<bool> isNotMatched;
    bool hasValidPassword = true;
    // The six-character error raised by the end of an edit is on screen.
    bool isPasswordErrorUpdated = false;

    void viewDidLoad() override;
    // A touch on the screen ends its editing (the keyboard goes away).
    void touchesBeganWithEvent() override;
    UIKit::UIEdgeInsets tableViewEdgeInset() const override { return {0, 10, 0, -10}; }
    void cancel();
    void done();
    void clearPassword();

    void didChangePassword(const std::optional<std::string>& text, PasswardViewType type) override;

    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

private:
    PasswordSettingCellModel rowModel(long row) const;
    void refreshRows();
    void passwordEditEnded(bool longEnough);
    void finish(const Passwords& handedBack);
};

}  // namespace plexora
