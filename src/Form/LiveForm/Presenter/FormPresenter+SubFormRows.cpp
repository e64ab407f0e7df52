// Rows of a sub-form changed in the rows listing or a row editor, mirrored in
// the form's two copies: the data source's (the screen) and the engine's
// form. The listing's row numbers are resolved to entry ids against the
// listing's own rows, then to each copy's own row numbers, so a copy whose
// order differs still changes the same rows.
#include "Form/LiveForm/Presenter/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Router/FormChildScreenModules.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

#include "RIRavaRodidirov/Form/FieldAccessPath.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/SubFormField.h"

#include <algorithm>

namespace plexora {

using RIRavaRodidirov::FieldAccessPath;

namespace {

std::optional<std::size_t> rowOfEntry(const SubFormViewModel& subForm, const std::string& entryId) {
    for (std::size_t row = 0; row < subForm.records.size(); ++row)
        if (subForm.records[row].entry.entryId == entryId) return row;
    return std::nullopt;
}

// The engine's row of the entry, read from a copy of its form.
std::optional<int> engineRowOfEntry(const std::optional<RIRavaRodidirov::Form>& form,
                                    const std::string& linkName, const std::string& entryId) {
    const auto field = form ? form->getField(linkName) : nullptr;
    const auto* rows = dynamic_cast<const RIRavaRodidirov::SubFormField*>(field.get());
    if (!rows) return std::nullopt;
    const auto& entries = rows->getEntries();
    for (std::size_t row = 0; row < entries.size(); ++row)
        if (entries[row].entryId == entryId) return static_cast<int>(row);
    return std::nullopt;
}

void reindexRecords(SubFormViewModel& subForm) {
    subForm.recordIndices.clear();
    for (std::size_t row = 0; row < subForm.records.size(); ++row)
        subForm.recordIndices[subForm.records[row].entry.entryId] = static_cast<int>(row);
}

}  // namespace

void FormPresenter::subFormDismissed(const SubFormViewModel& subForm) {
    if (m_interactor)
        m_interactor->checkForUserInputChanges(FieldAccessPath::field(subForm.fieldBase.linkName),
                                               std::nullopt, true);
}

void FormPresenter::swapEntries(const std::string& moved, int to, const SubFormViewModel& subForm) {
    if (to < 0) return;
    const std::string& linkName = subForm.fieldBase.linkName;
    const auto path = FieldAccessPath::field(linkName);
    // The move is applied to the form's own copy, so whatever a workflow
    // wrote into it meanwhile stays.
    FieldViewModel current = m_dataSource->getViewModel(path);
    if (const auto* own = current.as<SubFormViewModel>()) {
        const auto ownFrom = rowOfEntry(*own, moved);
        if (ownFrom && static_cast<std::size_t>(to) < own->records.size()) {
            auto* rows = current.mutateAs<SubFormViewModel>();
            auto record = std::move(rows->records[*ownFrom]);
            rows->records.erase(rows->records.begin() + static_cast<std::ptrdiff_t>(*ownFrom));
            rows->records.insert(rows->records.begin() + to, std::move(record));
            reindexRecords(*rows);
            m_dataSource->setViewModel(path, current);
            const auto position = columnPosition(m_dataSource->filteredViewModelLibrary().sections, path);
            if (auto screen = m_view.lock(); screen && position) screen->reload({*position}, false);
        }
    }
    if (!m_interactor) return;
    if (const auto engineFrom = engineRowOfEntry(m_interactor->form(), linkName, moved))
        m_interactor->swapEntries(*engineFrom, to, linkName);
}

void FormPresenter::deleteRecords(const std::vector<std::string>& entryIds, const SubFormViewModel& subForm) {
    const std::string& linkName = subForm.fieldBase.linkName;
    std::vector<std::size_t> ownRows;
    if (const auto* own = m_dataSource->getViewModel(FieldAccessPath::field(linkName)).as<SubFormViewModel>())
        for (const auto& entryId : entryIds)
            if (const auto row = rowOfEntry(*own, entryId)) ownRows.push_back(*row);
    if (!ownRows.empty()) {
        const auto change = m_dataSource->updateSubFormValueDeletionChanges(linkName, ownRows);
        if (auto screen = m_view.lock(); screen && change.position) screen->reload({*change.position}, true);
    }
    if (m_interactor) m_interactor->subFormDeleteEntries(entryIds, linkName);
}

void FormPresenter::addRecord(const SubFormRecordViewModel& record, const SubFormViewModel& subForm) {
    const std::string& linkName = subForm.fieldBase.linkName;
    const auto change = m_dataSource->updateSubFormValueAdditionChanges(linkName, record.entry);
    if (auto screen = m_view.lock(); screen && change.position) screen->reload({*change.position}, true);
    if (!m_interactor) return;
    if (subForm.onAddRowExists)
        m_interactor->subFormOnAddRow(record.entry, linkName);
    else
        m_interactor->subFormAddEntry(record.entry, linkName);
}

void FormPresenter::updateRecord(const SubFormRecordViewModel& record, const SubFormViewModel& subForm) {
    const std::string& linkName = subForm.fieldBase.linkName;
    const auto position = m_dataSource->updateSubFormValueChanges(linkName, record.entry);
    if (auto screen = m_view.lock(); screen && position) screen->reload({*position}, true);
    if (m_interactor) m_interactor->subFormUpdateEntry(record.entry, linkName);
}

void FormPresenter::submitted(const SubFormViewModel& subForm, const SubFormRecordViewModel& record) {
    const std::string& linkName = subForm.fieldBase.linkName;
    // A known entry id replaces its row in both copies; a new one is appended.
    const auto change = m_dataSource->updateSubFormValueAdditionChanges(linkName, record.entry);
    if (auto screen = m_view.lock(); screen && change.position) screen->reload({*change.position}, true);
    if (!m_interactor) return;
    if (engineRowOfEntry(m_interactor->form(), linkName, record.entry.entryId))
        m_interactor->subFormUpdateEntry(record.entry, linkName);
    else
        m_interactor->subFormAddEntry(record.entry, linkName);
    m_interactor->checkForUserInputChanges(FieldAccessPath::field(linkName), std::nullopt, true);
}

}  // namespace plexora
