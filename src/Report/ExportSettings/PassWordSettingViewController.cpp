/*
 * Runs the two password rows and the clear row, and decides which error stands under the second
 * row. Each text change goes straight into value; the checks run when an edit ends or on Done, set
 * the error state and have refreshRows() redraw both rows from rowModel(). Done with good texts
 * and the clear row both leave through finish(), which tells the delegate, closes the screen and
 * then runs reloadData.
 */
#include "Report/ExportSettings/PassWordSettingViewController.h"

#include "Report/ExportSettings/ClearPasswordCell.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Foundation/IndexPath.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

using namespace UIKit;

PassWordSettingViewControllerDelegate::~PassWordSettingViewControllerDelegate() = default;

PassWordSettingViewController::PassWordSettingViewController() = default;

PassWordSettingViewController::~PassWordSettingViewController() = default;

void PassWordSettingViewController::viewDidLoad() {
    CardLayoutTableViewController::viewDidLoad();
    auto& table = *tableView();
    table.register_<NewPasswordCell>();
    table.register_<ClearPasswordCell>();
    table.setSectionHeaderHeight(12);
    table.setSectionFooterHeight(0);
    setTitle(KQLocalizedString("export.passwordsetting"));
    // The bar buttons hold the controller weakly: it owns them through its navigation item, so a
    // strong capture would keep it alive for good.
    const auto weak = weakController();
    navigationItem().setLeftBarButtonItem(UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.cancel"), UIBarButtonItemStyle::plain,
        Base::weakCallback<PassWordSettingViewController>(weak, [](auto& self) { self.cancel(); })));
    navigationItem().setRightBarButtonItem(UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.done"), UIBarButtonItemStyle::plain,
        Base::weakCallback<PassWordSettingViewController>(weak, [](auto& self) { self.done(); })));
}

long PassWordSettingViewController::numberOfSections(UITableView&) {
    return 2;
}

long PassWordSettingViewController::numberOfRows(UITableView&, long section) {
    return section == 0 ? 2 : 1;
}

// Builds a row from the current state, so first display and refresh agree. A mismatch outranks the
// length error when both are set, and row 0 never carries an error.
PasswordSettingCellModel PassWordSettingViewController::rowModel(long row) const {
    std::optional<std::string> error;
    if (isNotMatched.value_or(false)) {
        error = KQLocalizedString("export.passwordnotmatch");
    } else if (!hasValidPassword) {
        error = KQLocalizedString("export.sixcharacterserror");
    }
    const bool first = row == 0;
    return {KQLocalizedString(first ? "export.password" : "export.confirmpassword"),
            first ? std::nullopt : error, first ? value.password : value.confirmPassword,
            first ? PasswardViewType::password : PasswardViewType::confirmPassword, error.has_value()};
}

// The rows shown take the new error state in place: a reload could hand
// the field being edited to the other row.
void PassWordSettingViewController::refreshRows() {
    for (long row = 0; row < 2; ++row) {
        // A row with no cell at the moment yields null and is skipped; cellForRow() gives it the
        // same state when it is next built.
        if (auto cell = std::dynamic_pointer_cast<NewPasswordCell>(
                tableView()->cellForRow(Foundation::IndexPath(row, 0))))
            cell->configure(rowModel(row));
    }
}

std::shared_ptr<UITableViewCell> PassWordSettingViewController::cellForRow(
    UITableView& table, const Foundation::IndexPath& indexPath) {
    if (indexPath.section != 0) return table.dequeue<ClearPasswordCell>(indexPath);
    auto cell = table.dequeue<NewPasswordCell>(indexPath);
    cell->configure(rowModel(indexPath.row));
    cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
    cell->delegate = sharedAs<PassWordSettingViewController>();
    // Dequeued cells are reused, so the model, delegate and callback are set on each pass. The
    // callback is weak because the table's cells belong to this controller's own view.
    cell->chackValidPassword = Base::weakCallback<PassWordSettingViewController>(
        weakController(),
        [](PassWordSettingViewController& self, bool longEnough) { self.passwordEditEnded(longEnough); });
    return cell;
}

void PassWordSettingViewController::didSelectRow(UITableView&, const Foundation::IndexPath& indexPath) {
    if (indexPath.section == 1) clearPassword();
}

// Only stores the text; the error shown stays as it is until the edit ends or Done is tapped.
void PassWordSettingViewController::didChangePassword(const std::optional<std::string>& text,
                                                      PasswardViewType type) {
    (type == PasswardViewType::password ? value.password : value.confirmPassword) = text;
}

void PassWordSettingViewController::passwordEditEnded(bool longEnough) {
    // With neither text set there is nothing to measure, so longEnough is ignored.
    if (!value.password && !value.confirmPassword) {
        hasValidPassword = true;
        return;
    }
    hasValidPassword = longEnough;
    // Redraws only when the error may change: a short text raises it, the next long one clears it,
    // and a further long one returns early.
    if (!isPasswordErrorUpdated) {
        if (longEnough) return;
        isPasswordErrorUpdated = true;
    } else if (longEnough) {
        isPasswordErrorUpdated = false;
    }
    refreshRows();
}

void PassWordSettingViewController::done() {
    const bool firstLong = isLongEnoughPassword(value.password);
    const bool secondLong = isLongEnoughPassword(value.confirmPassword);
    if (firstLong && secondLong) {
        // Both optionals are dereferenced only after each has passed the length check.
        if (*value.password == *value.confirmPassword) return finish(value);
        isNotMatched = true;
    } else {
        hasValidPassword = false;
        // "abcdef" with "abc" gives true and shows the mismatch text; "abc" twice gives false and
        // shows the length error.
        isNotMatched = firstLong != secondLong;
    }
    refreshRows();
}

void PassWordSettingViewController::clearPassword() {
    // An empty Passwords stands for no password; it skips the checks in done().
    finish(Passwords{});
}

void PassWordSettingViewController::finish(const Passwords& handedBack) {
    if (auto target = delegate.lock()) target->didUpdatePasswords(handedBack);
    // Copied so that the completion needs nothing from this controller, which may be gone once the
    // screen has closed.
    auto reload = reloadData;
    dismiss(true, [reload] {
        if (reload) reload();
    });
}

void PassWordSettingViewController::cancel() {
    dismiss(true);
}

void PassWordSettingViewController::touchesBeganWithEvent() {
    view()->endEditing(true);
}

}  // namespace plexora
