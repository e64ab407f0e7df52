/*
 * Loads a report's form, narrows it to the editable fields and lets the user tick some of them
 * before moving on to the form module. Loading starts at the end of viewDidLoad() and finishes in
 * fieldsLoaded(), which fills the table and puts the Done button in the bar. Selected rows are
 * positions in the filtered form, so that form and the selection must change together. The static
 * helpers keep no state, which lets another list use the same filtering, fetching and screen
 * building.
 */
#include "Report/Actions/BulkEditFieldSelectionViewController.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "Report/Actions/ReportMetaTexts.h"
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

// Works on a copy and leaves the given form untouched. Null and hidden fields are dropped along
// with the excluded kinds, and the rest keep their order but move up: if the second of four fields
// is an image and the third is hidden, the result has two fields and the former fourth is now at
// position 1. Positions in the result therefore do not fit the original form.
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
    // The screen owns the button, so a strong reference in the button's callback would keep both
    // alive forever.
    std::weak_ptr<UIViewController> weak = weakController();
    navigationItem().setLeftBarButtonItem(cancelItem(*this));
    m_doneButton = UIBarButtonItem::withTitle(
        KQLocalizedString(isPadIdiom() ? "ui.label.done" : "ui.label.next"), UIBarButtonItemStyle::plain,
        Base::weakCallback<BulkEditFieldSelectionViewController>(
            weak, [](BulkEditFieldSelectionViewController& self) { self.doneButtonPressed(); }));
    // Nothing is chosen yet. The button is not in the bar either until fieldsLoaded() finds at
    // least one field to offer.
    m_doneButton->setEnabled(false);
    auto& table = *tableView();
    table.registerCell<UITableViewCell>("SelectionCell");
    table.setAllowsMultipleSelection(true);
    // The casts share ownership with the controller itself, so the table is handed the same object
    // under its two interfaces.
    auto me = std::static_pointer_cast<BulkEditFieldSelectionViewController>(weak.lock());
    table.setDataSource(std::static_pointer_cast<UITableViewDataSource>(me));
    table.setDelegate(std::static_pointer_cast<UITableViewDelegate>(me));
    // Comes last because fieldsLoaded() uses the table and the Done button, which must exist
    // however soon the result arrives.
    loadBulkEditFields();
}

void BulkEditFieldSelectionViewController::fetchFields(const RR::ListReport& report,
                                                       std::function<void(RR::Result<RR::Form>)> loaded) {
    if (!report.component) return;
    const std::string formLinkName = report.baseReport ? report.baseReport->formLinkName : std::string();
    RR::KQFormAPIService::shared().fetchForBulkEditingRecordsIn(RR::Reports::reportInfo(*report.component),
                                                                formLinkName, std::move(loaded));
}

std::shared_ptr<UIViewController> BulkEditFieldSelectionViewController::bulkEditScreen(
    const RR::Form& filtered, const std::vector<std::size_t>& chosen, const RR::ListReport& report,
    const std::vector<RR::Reports::Record>& records, std::weak_ptr<FormModuleDelegate> delegate) {
    // Walking the form instead of the choice puts the fields in form order whatever the order of
    // the taps: chosen {2, 0} yields field 0, then field 2. Positions beyond the form match
    // nothing and are ignored.
    std::vector<RR::FieldPtr> fields;
    const auto& all = filtered.fields();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (std::find(chosen.begin(), chosen.end(), i) != chosen.end()) fields.push_back(all[i]);
    }
    auto form = std::make_shared<RR::Form>(filtered);
    form->replace(std::move(fields));
    FormModuleArguments arguments;
    arguments.form = form;
    arguments.accessType = RR::FormAccessType::bulkEdit;
    // The component is used unchecked here, so callers must make sure the report has one, as
    // doneButtonPressed() does.
    arguments.viewLinkName = report.component->linkName();
    std::vector<std::string> ids;
    for (const auto& record : records) {
        ids.push_back(record.recordID);
        // IDs and names are collected in the same pass, so both follow the order of the records.
        arguments.bulkRecordNames.emplace_back(record.recordID, recordName(record));
    }
    arguments.bulkRecordLinkIds = std::move(ids);
    arguments.delegate = std::move(delegate);
    return ModuleRegistry::build(ScreenModule::form, arguments);
}

void BulkEditFieldSelectionViewController::loadBulkEditFields() {
    fetchFields(m_report, Base::weakCallback<BulkEditFieldSelectionViewController>(
                              weakController(),
                              [](BulkEditFieldSelectionViewController& self, RR::Result<RR::Form> result) {
                                  self.fieldsLoaded(std::move(result));
                              }));
}

void BulkEditFieldSelectionViewController::fieldsLoaded(RR::Result<RR::Form> result) {
    hideContentLoader();
    if (!result) {
        // An error leaves the forms and the selection as they were, and the Done button stays out
        // of the bar on a first load.
        handle(result.error());
        return;
    }
    m_form = *result;
    m_filteredForm = filteredForm(*result);
    // The old positions refer to the previous filtered form and could point at other fields in the
    // new one. They are cleared before the reload, because cellForRow() draws checkmarks from
    // them.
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
    // Zero until the form has arrived, so the table can ask for its rows while loading is still
    // under way.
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
        // Set in both cases because cells are reused: a cell that last showed a chosen row would
        // otherwise carry its checkmark to another field.
        cell->setAccessoryType(chosen ? UITableViewCellAccessoryType::checkmark
                                      : UITableViewCellAccessoryType::none);
    }
    return cell;
}

// Each tap toggles the row's field. Taps on rows 2, 0 and 2 again take the selection from {2} to
// {2, 0} and then to {0}, so the Done button stays enabled; one more tap on row 0 empties the
// selection and disables it.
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
    // The checkmark shows the choice, not the table's own selection. Clearing that selection makes
    // the next tap on the row arrive here again instead of as a deselection, which is what lets
    // one method toggle both ways.
    table.deselectRow(indexPath, false);
    table.reloadRows({indexPath}, UITableViewRowAnimation::none);
    m_doneButton->setEnabled(!m_selectedIndices.empty());
}

std::shared_ptr<UIBarButtonItem> BulkEditFieldSelectionViewController::cancelItem(UIViewController& list) {
    // The callback needs nothing beyond UIViewController, so a list of another class can use this
    // item too.
    return UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.cancel"), UIBarButtonItemStyle::plain,
        Base::weakCallback<UIViewController>(list.weakController(), [](UIViewController& screen) {
            if (auto navigation = screen.navigationController()) {
                navigation->dismiss(true);
            } else {
                screen.dismiss(true);
            }
        }));
}

void BulkEditFieldSelectionViewController::doneButtonPressed() {
    if (!m_form || !m_filteredForm || !m_report.component) return;
    auto screen =
        bulkEditScreen(*m_filteredForm, m_selectedIndices, m_report, m_records, m_formModuleDelegate);
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

}  // namespace plexora
