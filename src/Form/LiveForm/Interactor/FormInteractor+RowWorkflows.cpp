// One sub-form row added or deleted with the sub-form's on-add-row or
// on-delete-row workflow. The new row enters the form before the workflow
// runs; a deleted row stays until the answer. Rows are found again by entry
// id in the form as it is when the answer comes, so moves and edits made
// meanwhile survive, and every road ends in a report: the rows listing
// takes no input until it hears one.

#include "Form/LiveForm/Interactor/FormInteractor.h"

#include "Form/LiveForm/DataSource/Form+Combine.h"
#include "Form/LiveForm/Interactor/CoreAnswers.h"

#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"
#include "RIRavaRodidirov/PlexoraError.h"

namespace plexora {

using namespace RIRavaRodidirov;

namespace {

enum class RowWorkflowVariant { form, report, record, lookup };

// The variant the form's own access type takes; none for a bulk edit, the
// sixth way, or a way whose identifier is missing.
std::optional<RowWorkflowVariant> rowWorkflowVariant(const FormInteractor& interactor, const Form& form) {
    switch (form.accessType) {
        case FormAccessType::newRecord:
            return RowWorkflowVariant::form;
        case FormAccessType::reportAddRecord:
            if (interactor.viewLinkName) return RowWorkflowVariant::report;
            return std::nullopt;
        case FormAccessType::editRecord:
            if (interactor.viewLinkName && interactor.recordLinkId) return RowWorkflowVariant::record;
            return std::nullopt;
        case FormAccessType::lookupAddForm:
            if (interactor.lookUpAssitant) return RowWorkflowVariant::lookup;
            return std::nullopt;
        case FormAccessType::bulkEdit:
        case FormAccessType::unspecified:
            return std::nullopt;
    }
    return std::nullopt;
}

Base::Error rowWorkflowUnavailable(const std::string& subFormLinkName) {
    return Base::makeError<PlexoraError::FormError>(
        PlexoraError::FormError::Case::workflowFailed,
        "The row workflow of \"" + subFormLinkName + "\" cannot run for a form opened this way.");
}

const SubFormField* subFormIn(const Form& form, const std::string& linkName) {
    return dynamic_cast<const SubFormField*>(form.getField(linkName).get());
}

// Removes the row with the entry id from the named sub-form of the form.
void removeRow(std::optional<Form>& form, const std::string& subFormLinkName, const std::string& entryId) {
    if (!form) return;
    const auto* rows = subFormIn(*form, subFormLinkName);
    if (!rows || !rows->getEntry(entryId)) return;
    auto copy = mutableCopy(*rows);
    copy->deleteEntry(entryId);
    form->setField(copy);
}

WorkFlowChangeSet withAlteredForm(const WorkFlowChangeSet& changeSet, const std::optional<Form>& merged) {
    if (!merged) return changeSet;
    return WorkFlowChangeSet(changeSet.fieldAccessPathArray(), changeSet.taskType(),
                             changeSet.formChangeSet(), *merged);
}

}  // namespace

void FormInteractor::subFormOnAddRow(const SubFormEntry& entry, const std::string& subFormLinkName) {
    std::shared_ptr<SubFormField> field;
    std::optional<Form> sent;
    writeForm([&](std::optional<Form>& form) {
        if (!form) return;
        const auto* rows = subFormIn(*form, subFormLinkName);
        if (!rows) return;
        field = mutableCopy(*rows);
        field->appendEntry(entry);
        form->setField(field);
        sent = form;
    });
    if (!field) return;
    auto output = presenter.lock();
    if (!field->onAddRowExists) {
        if (output) output->onAddRowExtecuted(subFormLinkName, entry);
        return;
    }
    const auto variant = rowWorkflowVariant(*this, *sent);
    if (!variant) {
        // The row stays added; the failure report lets the listing go on.
        if (output)
            output->onAddRowExtecutionFailed(rowWorkflowUnavailable(subFormLinkName), subFormLinkName, entry);
        return;
    }
    auto completion = onMainQueue<WorkFlowChangeSet>(
        [self = strongSelf(), subFormLinkName, entry](Result<WorkFlowChangeSet> result) {
            auto listener = self->presenter.lock();
            if (!result) {
                if (listener) listener->onAddRowExtecutionFailed(result.error(), subFormLinkName, entry);
                return;
            }
            std::optional<Form> merged;
            self->writeForm([&](std::optional<Form>& form) {
                if (form) combine(*form, *result, self->subFormDeletedEntries);
                merged = form;
            });
            if (!listener) return;
            const SubFormField* rows = merged ? subFormIn(*merged, subFormLinkName) : nullptr;
            const SubFormEntry* added = rows ? rows->getEntry(entry.entryId) : nullptr;
            // A change set that removed the row still ends the add for the listing.
            listener->onAddRowExtecuted(subFormLinkName, added ? *added : entry);
            listener->workFlowActionsCompleted(withAlteredForm(*result, merged));
        });
    const std::weak_ptr<FormOnUserInputResponseProtocol> delegate = strongSelf();
    auto& service = KQFormAPIService::shared();
    switch (*variant) {
        case RowWorkflowVariant::form:
            return service.executeOnAddRow(*field, *sent, delegate, std::move(completion));
        case RowWorkflowVariant::report:
            return service.executeOnAddRowForReportLinkName(*viewLinkName, *field, *sent, delegate,
                                                            std::move(completion));
        case RowWorkflowVariant::record:
            return service.executeOnAddRowForRecordID(*recordLinkId, *viewLinkName, *field, *sent, delegate,
                                                      std::move(completion));
        case RowWorkflowVariant::lookup:
            return service.executeOnAddRow(*field, *sent, *lookUpAssitant, delegate, std::move(completion));
    }
}

void FormInteractor::subFormOnDeleteEntry(const std::string& entryId, const std::string& subFormLinkName) {
    const auto form = readForm();
    const auto* rows = form ? subFormIn(*form, subFormLinkName) : nullptr;
    const auto row = rows ? rows->getRowNumber(entryId) : std::nullopt;
    if (row) return subFormOnDeleteRow(static_cast<int>(*row), subFormLinkName);
    // Gone already (a workflow removed it): the listing still hears the end.
    if (auto output = presenter.lock()) output->onDeleteRowExtecuted(-1, subFormLinkName, entryId);
}

void FormInteractor::subFormOnDeleteRow(int rowNo, const std::string& subFormLinkName) {
    const auto form = readForm();
    if (!form) return;
    const auto* rows = subFormIn(*form, subFormLinkName);
    if (!rows) return;
    auto output = presenter.lock();
    const SubFormEntry* row = rowNo < 0 ? nullptr : rows->getEntry(static_cast<std::size_t>(rowNo));
    if (!row) {
        // Nothing to delete at that number; the listing still hears the end.
        if (output) output->onDeleteRowExtecuted(rowNo, subFormLinkName, std::string());
        return;
    }
    const std::string entryId = row->entryId;
    subFormDeletedEntries[entryId] = "";
    const auto variant = rows->onDeleteRowExists ? rowWorkflowVariant(*this, *form) : std::nullopt;
    if (!rows->onDeleteRowExists || !variant) {
        writeForm([&](std::optional<Form>& current) { removeRow(current, subFormLinkName, entryId); });
        if (!output) return;
        if (rows->onDeleteRowExists)
            output->onDeleteRowExtecutionFailed(rowNo, rowWorkflowUnavailable(subFormLinkName),
                                                subFormLinkName, entryId);
        else
            output->onDeleteRowExtecuted(rowNo, subFormLinkName, entryId);
        return;
    }
    // The row leaves the form only with the answer, and then by its entry id
    // in the form as it is then: a copy taken now would undo later edits.
    auto completion = onMainQueue<WorkFlowChangeSet>(
        [self = strongSelf(), rowNo, subFormLinkName, entryId](Result<WorkFlowChangeSet> result) {
            std::optional<Form> merged;
            self->writeForm([&](std::optional<Form>& current) {
                removeRow(current, subFormLinkName, entryId);
                if (result && current) combine(*current, *result, self->subFormDeletedEntries);
                merged = current;
            });
            auto listener = self->presenter.lock();
            if (!listener) return;
            if (!result) {
                listener->onDeleteRowExtecutionFailed(rowNo, result.error(), subFormLinkName, entryId);
                return;
            }
            listener->onDeleteRowExtecuted(rowNo, subFormLinkName, entryId);
            listener->workFlowActionsCompleted(withAlteredForm(*result, merged));
        });
    const std::weak_ptr<FormOnUserInputResponseProtocol> delegate = strongSelf();
    auto& service = KQFormAPIService::shared();
    switch (*variant) {
        case RowWorkflowVariant::form:
            return service.executeOnDeleteRow(rowNo, *rows, *form, delegate, std::move(completion));
        case RowWorkflowVariant::report:
            return service.executeOnDeleteRowForReportLinkName(*viewLinkName, rowNo, *rows, *form, delegate,
                                                               std::move(completion));
        case RowWorkflowVariant::record:
            return service.executeOnDeleteRowForRecordID(*recordLinkId, *viewLinkName, rowNo, *rows, *form,
                                                         delegate, std::move(completion));
        case RowWorkflowVariant::lookup:
            return service.executeOnDeleteRow(rowNo, *rows, *form, *lookUpAssitant, delegate,
                                              std::move(completion));
    }
}

}  // namespace plexora
