#include "Report/ExportSettings/ExportSettingViewController.h"

#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UITextField.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;
using RR::Reports::ExportFileType;

namespace {

constexpr ExportFileType kTypes[] = {ExportFileType::pdf, ExportFileType::csv, ExportFileType::tsv,
                                     ExportFileType::xls, ExportFileType::xml, ExportFileType::json};

std::shared_ptr<UITextField> textField(const std::string& placeholder, bool secure) {
    auto field = UIView::make<UITextField>();
    field->setPlaceholder(placeholder);
    field->setAccessibilityIdentifier(placeholder);
    field->setSecureTextEntry(secure);
    field->setTranslatesAutoresizingMaskIntoConstraints(false);
    return field;
}

}  // namespace

ExportSettingViewController::ExportSettingViewController(RR::ListReport report)
    : ParentTableViewController(UITableViewStyle::grouped), m_report(std::move(report)) {
    m_model.fileName = m_report.component ? m_report.component->displayName() : m_report.meta.displayName;
}

ExportSettingViewController::~ExportSettingViewController() = default;

std::string ExportSettingViewController::className() const {
    return "ExportSettingViewController";
}

std::shared_ptr<UITableViewCell> ExportSettingViewController::fieldCell(
    const std::shared_ptr<UITextField>& field) {
    auto cell = std::make_shared<UITableViewCell>();
    cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
    auto& content = cell->contentView();
    content.addSubview(field);
    NSLayoutConstraint::activate({
        field->leadingAnchor().constraintEqualTo(content.leadingAnchor(), 16),
        field->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -16),
        field->topAnchor().constraintEqualTo(content.topAnchor(), 8),
        field->bottomAnchor().constraintEqualTo(content.bottomAnchor(), -8),
        field->heightAnchor().constraintEqualToConstant(28),
    });
    return cell;
}

void ExportSettingViewController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    setTitle(KQLocalizedString("export.settings"));
    std::weak_ptr<UIViewController> weak = weakController();
    navigationItem().setLeftBarButtonItem(UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.cancel"), UIBarButtonItemStyle::plain,
        Base::weakCallback<ExportSettingViewController>(
            weak, [](ExportSettingViewController& self) { self.cancelButtonPressed(); })));
    navigationItem().setRightBarButtonItem(UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.export"), UIBarButtonItemStyle::done,
        Base::weakCallback<ExportSettingViewController>(
            weak, [](ExportSettingViewController& self) { self.exportButtonPressed(); })));

    m_nameField = textField(KQLocalizedString("export.title"), false);
    m_nameField->setText(m_model.fileName);
    m_passwordField = textField(KQLocalizedString("export.password"), true);
    m_confirmField = textField(KQLocalizedString("export.confirmpassword"), true);
    m_fieldCells = {fieldCell(m_nameField), fieldCell(m_passwordField), fieldCell(m_confirmField)};

    auto& table = *tableView();
    table.registerCell<UITableViewCell>("TypeCell");
    auto me = std::static_pointer_cast<ExportSettingViewController>(weak.lock());
    table.setDataSource(std::static_pointer_cast<UITableViewDataSource>(me));
    table.setDelegate(std::static_pointer_cast<UITableViewDelegate>(me));
}

long ExportSettingViewController::numberOfSections(UITableView&) {
    return 3;
}

long ExportSettingViewController::numberOfRows(UITableView&, long section) {
    switch (section) {
        case nameSection:
            return 1;
        case typeSection:
            return long(std::size(kTypes));
        case passwordSection:
            return 2;
        default:
            return 0;
    }
}

std::optional<std::string> ExportSettingViewController::titleForHeader(UITableView&, long section) {
    switch (section) {
        case nameSection:
            return KQLocalizedString("export.title");
        case typeSection:
            return KQLocalizedString("export.filetype");
        case passwordSection:
            return KQLocalizedString("export.passwordsetting");
        default:
            return std::nullopt;
    }
}

std::shared_ptr<UITableViewCell> ExportSettingViewController::cellForRow(
    UITableView& table, const Foundation::IndexPath& indexPath) {
    if (indexPath.section == nameSection) return m_fieldCells[0];
    if (indexPath.section == passwordSection) return m_fieldCells[indexPath.row == 0 ? 1 : 2];
    auto cell = table.dequeueReusableCell("TypeCell", indexPath);
    const auto type = kTypes[std::size_t(indexPath.row) % std::size(kTypes)];
    cell->textLabel()->setText(RR::Reports::displayName(type));
    cell->setAccessoryType(type == m_model.fileType ? UITableViewCellAccessoryType::checkmark
                                                    : UITableViewCellAccessoryType::none);
    return cell;
}

void ExportSettingViewController::didSelectRow(UITableView& table, const Foundation::IndexPath& indexPath) {
    table.deselectRow(indexPath, false);
    if (indexPath.section != typeSection || indexPath.row < 0 ||
        std::size_t(indexPath.row) >= std::size(kTypes))
        return;
    m_model.fileType = kTypes[std::size_t(indexPath.row)];
    table.reloadData();
}

void ExportSettingViewController::showMessage(const std::string& text) {
    auto alert = UIViewController::make<UIAlertController>(std::nullopt, text, UIAlertControllerStyle::alert);
    alert->addAction(UIAlertAction::make(KQLocalizedString("ui.label.ok"), UIAlertActionStyle::cancel));
    present(alert, true);
}

void ExportSettingViewController::exportButtonPressed() {
    if (m_answered) return;
    const auto password = m_passwordField ? m_passwordField->text() : std::string();
    const auto confirmed = m_confirmField ? m_confirmField->text() : std::string();
    if (!password.empty() && password.size() < 6)
        return showMessage(KQLocalizedString("export.sixcharacterserror"));
    if (password != confirmed) return showMessage(KQLocalizedString("export.passwordnotmatch"));
    const auto name = m_nameField ? m_nameField->text() : std::string();
    // An emptied name falls back to the report's.
    if (!name.empty()) m_model.fileName = name;
    m_model.passwordSetting.password = password.empty() ? std::nullopt : std::optional<std::string>(password);
    m_model.passwordSetting.confirmPassword = m_model.passwordSetting.password;
    m_answered = true;
    auto completion = completionFunc;
    const auto model = m_model;
    close();
    if (completion) completion(model);
}

void ExportSettingViewController::cancelButtonPressed() {
    close();
}

void ExportSettingViewController::close() {
    if (auto navigation = navigationController()) {
        navigation->dismiss(true);
    } else {
        dismiss(true);
    }
}

}  // namespace plexora
