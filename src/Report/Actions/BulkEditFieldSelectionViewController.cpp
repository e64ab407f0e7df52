#include "Report/Actions/BulkEditFieldSelectionViewController.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Report/ChildReport.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableViewCell.h"

#include <algorithm>

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;

BulkEditFieldSelectionViewController::BulkEditFieldSelectionViewController(
    std::vector<RR::Reports::Record> records, RR::ListReport report)
    : ParentTableViewController(UITableViewStyle::grouped),
      m_records(std::move(records)),
      m_report(std::move(report)) {}

BulkEditFieldSelectionViewController::~BulkEditFieldSelectionViewController() = default;

std::string BulkEditFieldSelectionViewController::className() const {
    return "BulkEditFieldSelectionViewController";
}

RR::Form BulkEditFieldSelectionViewController::filteredForm(const RR::Form& form) {
    using T = RR::FieldType;
    static constexpr T excluded[] = {T::image,   T::fileUpload, T::externalLink, T::signature,
                                     T::section, T::audio,      T::video};
    std::vector<RR::FieldPtr> kept;
    for (const auto& field : form.fields()) {
        if (!field || field->isHidden()) continue;
        if (std::find(std::begin(excluded), std::end(excluded), field->fieldType()) != std::end(excluded))
            continue;
        kept.push_back(field);
    }
    RR::Form reduced = form;
    reduced.replace(std::move(kept));
    return reduced;
}

void BulkEditFieldSelectionViewController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    showContentLoader();
    setTitle(KQLocalizedString("recordlisting.label.selectfieldstoedit"));
    std::weak_ptr<UIViewController> weak = weakController();
    navigationItem().setLeftBarButtonItem(UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.cancel"), UIBarButtonItemStyle::plain,
        Base::weakCallback<BulkEditFieldSelectionViewController>(
            weak, [](BulkEditFieldSelectionViewController& self) { self.cancelButtonPressed(); })));
    m_doneButton = UIBarButtonItem::withTitle(
        KQLocalizedString(isPadIdiom() ? "ui.label.done" : "ui.label.next"), UIBarButtonItemStyle::plain,
        Base::weakCallback<BulkEditFieldSelectionViewController>(
            weak, [](BulkEditFieldSelectionViewController& self) { self.doneButtonPressed(); }));
    m_doneButton->setEnabled(false);
    auto& table = *tableView();
    table.registerCell<UITableViewCell>("SelectionCell");
    table.setAllowsMultipleSelection(true);
    auto me = std::static_pointer_cast<BulkEditFieldSelectionViewController>(weak.lock());
    table.setDataSource(std::static_pointer_cast<UITableViewDataSource>(me));
    table.setDelegate(std::static_pointer_cast<UITableViewDelegate>(me));
    loadBulkEditFields();
}

void BulkEditFieldSelectionViewController::loadBulkEditFields() {
    if (!m_report.component) return;
    const std::string formLinkName = m_report.baseReport ? m_report.baseReport->formLinkName : std::string();
    std::weak_ptr<UIViewController> weak = weakController();
    RR::KQFormAPIService::shared().fetchForBulkEditingRecordsIn(
        RR::Reports::reportInfo(*m_report.component), formLinkName,
        Base::weakCallback<BulkEditFieldSelectionViewController>(
            weak, [](BulkEditFieldSelectionViewController& self, RR::Result<RR::Form> result) {
                self.fieldsLoaded(std::move(result));
            }));
}

void BulkEditFieldSelectionViewController::fieldsLoaded(RR::Result<RR::Form> result) {
    hideContentLoader();
    if (!result) {
        handle(result.error());
        return;
    }
    m_form = *result;
    m_filteredForm = filteredForm(*result);
    m_selectedIndices.clear();
    tableView()->reloadData();
    if (m_filteredForm->fieldCount() == 0) {
        showContentMessage(KQLocalizedString("recordlisting.nofields.selected"));
        navigationItem().setRightBarButtonItem(nullptr);
        return;
    }
    hideContentMessage();
    m_doneButton->setEnabled(false);
    navigationItem().setRightBarButtonItem(m_doneButton);
}

long BulkEditFieldSelectionViewController::numberOfRows(UITableView&, long) {
    return m_filteredForm ? long(m_filteredForm->fieldCount()) : 0;
}

std::shared_ptr<UITableViewCell> BulkEditFieldSelectionViewController::cellForRow(
    UITableView& table, const Foundation::IndexPath& indexPath) {
    auto cell = table.dequeueReusableCell("SelectionCell", indexPath);
    const auto index = std::size_t(indexPath.row);
    if (m_filteredForm && index < m_filteredForm->fieldCount()) {
        cell->textLabel()->setText(m_filteredForm->fields()[index]->displayName());
        const bool chosen =
            std::find(m_selectedIndices.begin(), m_selectedIndices.end(), index) != m_selectedIndices.end();
        cell->setAccessoryType(chosen ? UITableViewCellAccessoryType::checkmark
                                      : UITableViewCellAccessoryType::none);
    }
    return cell;
}

void BulkEditFieldSelectionViewController::didSelectRow(UITableView& table,
                                                        const Foundation::IndexPath& indexPath) {
    const auto index = std::size_t(indexPath.row);
    if (!m_filteredForm || index >= m_filteredForm->fieldCount()) return;
    auto found = std::find(m_selectedIndices.begin(), m_selectedIndices.end(), index);
    if (found == m_selectedIndices.end()) {
        m_selectedIndices.push_back(index);
    } else {
        m_selectedIndices.erase(found);
    }
    table.deselectRow(indexPath, false);
    table.reloadRows({indexPath}, UITableViewRowAnimation::none);
    m_doneButton->setEnabled(!m_selectedIndices.empty());
}

void BulkEditFieldSelectionViewController::cancelButtonPressed() {
    auto navigation = navigationController();
    if (navigation) {
        navigation->dismiss(true);
    } else {
        dismiss(true);
    }
}

void BulkEditFieldSelectionViewController::doneButtonPressed() {
    if (!m_form || !m_filteredForm || !m_report.component) return;
    std::vector<RR::FieldPtr> chosen;
    const auto& fields = m_filteredForm->fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (std::find(m_selectedIndices.begin(), m_selectedIndices.end(), i) != m_selectedIndices.end())
            chosen.push_back(fields[i]);
    }
    auto form = std::make_shared<RR::Form>(*m_filteredForm);
    form->replace(std::move(chosen));
    FormModuleArguments arguments;
    arguments.form = form;
    arguments.accessType = RR::FormAccessType::bulkEdit;
    arguments.viewLinkName = m_report.component->linkName();
    std::vector<std::string> ids;
    for (const auto& record : m_records) ids.push_back(record.recordID);
    arguments.bulkRecordLinkIds = std::move(ids);
    arguments.delegate = m_formModuleDelegate;
    auto screen = ModuleRegistry::build(ScreenModule::form, arguments);
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

}  // namespace plexora
