/*
 * Replays a workflow's change set on the form's view models, one entry at a time and in order, so
 * a later entry sees what earlier ones stored. Entries for a plain field or a footer button take
 * one route, entries for a sub-form row another. Each step reads a view model from the data
 * source, edits it, stores it back and notes affected sub-forms, choice fields and media paths in
 * the shared result. A step that answers false drops its entry, and the returned change set then
 * holds just the kept ones.
 */
#include "Form/LiveForm/DataSource/FormDataSource.h"

#include <algorithm>

#include "Form/LiveForm/DataSource/ChoiceSelection.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/CheckMultiSelectViewModel.h"
#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/SubFormField.h"

namespace plexora {

namespace rr = RIRavaRodidirov;
using Kind = rr::FieldAccessPath::Kind;
using Task = rr::FieldTaskType;

namespace {

// The walk over one change set: each entry either changed something, stayed
// without effect, or is counted unchanged and leaves the change set.
class ChangeSetWalk {
public:
    // The walk keeps references only, so the data source, the change set, the deleted rows and the
    // result must all outlive it. The altered form is the state after the workflow; values are
    // read from it and not from the entries, which name just a path and a task.
    ChangeSetWalk(FormDataSource& dataSource, const rr::WorkFlowChangeSet& changeSet,
                  const FormDataSource::DeletedRows& subFormDeletedEntries,
                  FormDataSource::MappedChangeSet& result)
        : m_ds(dataSource),
          m_form(changeSet.alteredForm()),
          m_deletedRows(subFormDeletedEntries),
          m_result(result) {}

    // False when the entry changed nothing and leaves the change set.
    bool apply(const rr::FieldAccessPath& path, rr::FieldTaskType task) {
        // Only the field route can answer false. Every branch of the row route returns true, so a
        // row entry stays in the change set even when no row was found for it.
        return path.isRowPath() ? applyToRow(path, task) : applyToField(path, task);
    }

private:
    // Looks the link name up in the unfiltered base indices. Callers treat an empty result as
    // nothing to change on screen and still keep the entry.
    std::optional<ViewModelPosition> place(const std::string& linkName) const {
        auto it = m_ds.baseIndices().find(linkName);
        if (it == m_ds.baseIndices().end()) return std::nullopt;
        return it->second;
    }

    // Keyed by link name with the last write winning: when two entries touch one sub-form, the
    // result holds one view model, the newer. It must therefore be called after the edit.
    void recordSubForm(const FieldViewModel& subForm) {
        m_result.affectedSubFormViewModels.insert_or_assign(subForm->linkName(), subForm);
    }

    // Reads the view model afresh from the data source, so it has to run after the change is
    // stored; run earlier, it would record the old selection. View models that are not choices are
    // not recorded.
    void choiceEpilogue(const rr::FieldAccessPath& path) {
        FieldViewModel vm = m_ds.getViewModel(path);
        if (vm.as<ChoiceViewModelProtocol>()) m_result.affectedChoiceViewModels.insert_or_assign(vm->linkName(), vm);
    }

    // Reached when the form has no field of that link name. A name that matches no button in the
    // form, or none in the footer, changes nothing but keeps the entry; false is returned only
    // when the button is in both and its flags already agree.
    bool applyToFooterButton(const std::string& linkName) {
        const auto& buttons = m_form.buttons;
        auto core = std::find_if(buttons.begin(), buttons.end(), [&](const rr::Button& b) { return b.linkName == linkName; });
        if (core == buttons.end()) return true;
        // The footer is edited as a local copy, and nothing changes in the data source until
        // setBaseFooterView hands it back.
        FormFooterViewModel footer = m_ds.baseViewModel().footerView;
        const auto& shown = footer.buttons();
        auto it = std::find_if(shown.begin(), shown.end(),
                               [&](const FormFooterButtonViewModel& b) { return b.linkName == linkName; });
        if (it == shown.end()) return true;
        FormFooterButtonViewModel button = *it;
        // Hidden is compared first, and disabled only when hidden already agrees.
        if (button.isHidden != core->isHidden)
            button.isHidden = core->isHidden;
        else if (button.isDisabled != core->isDisabled)
            button.isDisabled = core->isDisabled;
        else
            return false;
        // The iterator comes from this same footer copy, so its distance from the start is the
        // index of the button to replace.
        footer.setButton(static_cast<std::size_t>(it - shown.begin()), std::move(button));
        m_ds.setBaseFooterView(std::move(footer));
        return true;
    }

    // Picks the change by task number and takes the new state from the altered form. False means
    // the screen already agreed or the field is not a sub-form where one is needed; a missing
    // position or view model mostly returns true, so that the entry is kept.
    bool applyToField(const rr::FieldAccessPath& path, rr::FieldTaskType task) {
        const std::string& linkName = path.fieldLinkName();
        rr::FieldPtr field = m_form.getField(linkName);
        if (!field) return applyToFooterButton(linkName);
        auto subFormField = rr::asSubFormField(field.get());
        switch (task.number) {
            case Task::enableAddRow().number:
            case Task::disableAddRow().number:
            case Task::enableDeleteRow().number:
            case Task::disableDeleteRow().number: {
                FieldViewModel vm = m_ds.getViewModel(path);
                auto sub = vm.as<SubFormViewModel>();
                if (!subFormField || !sub) return false;
                // Any of the four tasks brings both flags in line. If the screen has add on and
                // delete off while the form allows both, an enableAddRow entry turns delete on as
                // well. The entry is dropped only when both flags already match.
                if (sub->shouldShowDeleteEntry == subFormField->allowDeleteRow &&
                    sub->shouldShowAddEntry == subFormField->allowAddRow)
                    return false;
                auto* changed = vm.mutateAs<SubFormViewModel>();
                changed->shouldShowDeleteEntry = subFormField->allowDeleteRow;
                changed->shouldShowAddEntry = subFormField->allowAddRow;
                // The view model held here is a handle that was edited locally, so it has to be
                // stored under its path before the data source shows the new flags.
                m_ds.setViewModel(path, vm);
                recordSubForm(vm);
                return true;
            }
            case Task::clear().number:
                return clear(path, *field);
            case Task::hide().number:
            case Task::show().number:
                // The data source compares and stores the flag itself; its answer decides directly
                // whether the entry stays.
                return m_ds.isHiddenChanges(flagOf(path, *field, true), task, path);
            case Task::setValue().number: {
                auto at = place(linkName);
                // A link name without a field position has no value to set here, yet the entry
                // stays in the change set.
                if (!at || !at->asField()) return true;
                // The path is noted for media fields whether or not the value turns out to differ,
                // and it is added once per entry, so repeated entries give repeated paths.
                if (rr::isMediaField(field->fieldType())) m_result.mediaDownloadInfo.push_back(path);
                m_ds.setValueChanges(*at, path, m_form);
                choiceEpilogue(path);
                return true;
            }
            case Task::addRows().number:
                return appendRows(path, subFormField);
            case Task::disable().number:
            case Task::enable().number:
                return m_ds.isDisabledChanges(flagOf(path, *field, false), path);
            case Task::select().number:
            case Task::deselect().number:
                if (auto at = place(linkName)) {
                    m_ds.selectOrDeselectChoiceValue(*at, path, *field);
                    choiceEpilogue(path);
                }
                return true;
            case Task::selectMultiple().number:
            case Task::clearSelection().number:
                // One helper serves both tasks; the flag is true for selectMultiple, which copies
                // the field's choices, and false for clearSelection, which empties them.
                return setMultiSelection(path, *field, task == Task::selectMultiple());
            case Task::addChoices().number:
                if (auto at = place(linkName)) {
                    m_ds.addNewChoiceValue(*at, path, *field);
                    choiceEpilogue(path);
                }
                return true;
            case Task::error().number: {
                FieldViewModel vm = m_ds.getViewModel(path);
                if (!vm) return true;
                // An empty message keeps the error already shown.
                if (!field->errorMessage().empty()) vm.mutate().fieldBase.error = field->errorMessage();
                m_ds.setViewModel(path, vm);
                return true;
            }
            case Task::clearChoices().number: {
                auto at = place(linkName);
                if (!at) return true;
                FieldViewModel vm = m_ds.getViewModel(path);
                if (auto choice = vm.as<ChoiceViewModelProtocol>()) {
                    // Leaves the field in the canLoad state, whereas the clear task empties a
                    // choice field with loaded. The two tasks share clearChoice and differ in this
                    // argument.
                    m_ds.clearChoice(*at, path, *choice, LoadMore::canLoad);
                    choiceEpilogue(path);
                }
                return true;
            }
            case Task::subFormFieldsChanged().number: {
                FieldViewModel vm = m_ds.getViewModel(path);
                if (!subFormField || !vm.as<SubFormViewModel>()) return false;
                // Replaces the whole set of column definitions; a change to a single column
                // arrives as a row path and is handled in applyToRow.
                vm.mutateAs<SubFormViewModel>()->setFields(subFormField->fields());
                m_ds.setViewModel(path, vm);
                recordSubForm(vm);
                return true;
            }
            // Tasks without a case here have no effect on the view models but remain in the change
            // set for whoever reads it next.
            default: return true;
        }
    }

    // The state the workflow's form holds for the path: a composite
    // sub-field's own flag when the path names one, else the field's.
    static bool flagOf(const rr::FieldAccessPath& path, const rr::FieldProtocol& field, bool hidden) {
        // A sub-field path whose name is not found in the composite, or whose field is no
        // composite, falls through to the field's own flag. For example, if a composite is visible
        // but its named sub-field is hidden, the answer is true for that sub-field and false for
        // the composite's own path.
        if (path.kind() == Kind::subField)
            if (auto composite = dynamic_cast<const rr::CompositeFieldProtocol*>(&field))
                for (const rr::SubField& sub : composite->subFields())
                    if (sub.linkName == path.subFieldLinkName()) return hidden ? sub.isHidden : sub.isDisabled;
        return hidden ? field.isHidden() : field.isDisabled();
    }

    // Empties by kind of view model: a sub-form loses its rows, an AR field its model and
    // annotation, a choice field its choices and selection. Other kinds are left as they are, and
    // the entry is kept in every case.
    bool clear(const rr::FieldAccessPath& path, const rr::FieldProtocol& field) {
        FieldViewModel vm = m_ds.getViewModel(path);
        if (!vm) return true;
        if (vm.as<SubFormViewModel>()) {
            auto* sub = vm.mutateAs<SubFormViewModel>();
            sub->records.clear();
            // Rows and their indices are emptied together; indices left behind would point at rows
            // that no longer exist.
            sub->recordIndices.clear();
            m_ds.setViewModel(path, vm);
            recordSubForm(vm);
        } else if (auto ar = dynamic_cast<const rr::ARField*>(&field); ar && vm.as<ARViewModel>()) {
            auto* vmAR = vm.mutateAs<ARViewModel>();
            vmAR->model.reset();
            vmAR->annotation.clear();
            // Saturation is not emptied but taken from the workflow's field, so it follows the
            // altered form.
            vmAR->saturation = ar->value.saturation;
            m_ds.setViewModel(path, vm);
        } else if (auto at = place(path.fieldLinkName()); at && vm.as<ChoiceViewModelProtocol>()) {
            m_ds.clearChoice(*at, path, *vm.as<ChoiceViewModelProtocol>(), LoadMore::loaded);
            choiceEpilogue(path);
        }
        return true;
    }

    // The trailing rows the view model lacks, stopping at the first row it
    // has or the user deleted on the device, as the form's merge does.
    bool appendRows(const rr::FieldAccessPath& path, const rr::SubFormField* field) {
        // Returns false for a path that is no sub-form in either the form or the view model, which
        // drops the entry.
        FieldViewModel vm = m_ds.getViewModel(path);
        if (!field || !vm.as<SubFormViewModel>()) return false;
        auto* sub = vm.mutateAs<SubFormViewModel>();
        const auto& entries = field->getEntries();
        std::size_t first = entries.size();
        // Counts back from the end. With entries A, B, C, D and a view model holding A and B,
        // first goes 4, 3, 2 and stops at B, so C and D are appended. Had the user deleted D, the
        // walk would stop at 4 and append nothing. An empty sub-form skips both loops.
        while (first > 0) {
            const std::string& entryId = entries[first - 1].entryId;
            if (sub->getRowNumber(entryId) || m_deletedRows.count(entryId)) break;
            --first;
        }
        // Appends upwards from the first lacking row, which keeps the new rows in the form's
        // order.
        for (std::size_t i = first; i < entries.size(); ++i)
            sub->appendRecord(SubFormRecordViewModel(entries[i], SubFormRecordMode::normal, sub->fieldsViewModelLibrary,
                                                     sub->fieldsBaseIndicies, sub->linkName()));
        m_ds.setViewModel(path, vm);
        recordSubForm(vm);
        return true;
    }

    bool setMultiSelection(const rr::FieldAccessPath& path, const rr::FieldProtocol& field, bool fromValue) {
        auto at = place(path.fieldLinkName());
        if (!at) return true;
        auto multi = dynamic_cast<const rr::MultiSelectChoiceFieldProtocol*>(&field);
        // Copying a selection needs a multi-select field to read from; clearing does not read the
        // field, so it goes on without one.
        if (fromValue && !multi) return true;
        FieldViewModel vm = m_ds.getViewModel(path);
        // Only a plain field path with a check-style view model is edited here. Other combinations
        // skip the block and still reach the epilogue.
        if (auto place = at->asField(); place && path.kind() == Kind::field && vm.as<CheckMultiSelectViewModel>()) {
            auto& manager = vm.mutateAs<CheckMultiSelectViewModel>()->manager;
            if (fromValue)
                manager.selectedModels =
                    makeChoiceModels(multi->choiceValue().selectedChoices, {.allowsDeselection = true});
            else
                manager.selectedModels.clear();
            // The manager's derived lists have to be refreshed after the selection is replaced and
            // before the view model is stored.
            refineAll(manager);
            m_ds.setViewModel(place->section, place->no, vm);
        }
        choiceEpilogue(path);
        return true;
    }

    // A sub-form's rows live in the view model of the sub-form field, so each branch fetches and
    // stores that one under the plain path, never under the row's own path.
    bool applyToRow(const rr::FieldAccessPath& path, rr::FieldTaskType task) {
        const std::string& subFormLinkName = path.subFormLinkName();
        auto field = rr::asSubFormField(m_form.getField(subFormLinkName));
        if (!field) return true;
        auto plain = rr::FieldAccessPath::field(subFormLinkName);
        // This is the row number in the workflow's form. It serves to find the entry and must not
        // be used to address rows of the view model.
        auto row = field->getRowNumber(path.entryId());
        const rr::SubFormEntry* entry = row ? field->getEntry(*row) : nullptr;
        // The field in the row: the composite that holds the sub-field for kind 3.
        rr::FieldPtr definition = field->getField(path.fieldLinkName());
        // Value tasks are split off first; the switch below deals with flags and column
        // definitions alone.
        if (isRowValueTask(task)) return rebuildRow(path, task, definition, row, entry);
        switch (task.number) {
            case Task::hide().number:
            case Task::show().number:
            case Task::disable().number:
            case Task::enable().number: {
                FieldViewModel vm = m_ds.getSubFormViewModel(plain);
                if (!entry || !vm) return true;
                auto* sub = vm.mutateAs<SubFormViewModel>();
                // The row is looked up again by entry id. If the form has rows A, B, C and the
                // user deleted B on the device, C is third in the form but second here. A row that
                // is not shown is skipped.
                const auto shown = sub->getRowNumber(path.entryId());
                if (!shown) return true;
                if (task == Task::hide() || task == Task::show())
                    sub->updateRecordWithHiddenFieldsInfo(*shown, entry->hidden);
                else
                    sub->updateRecordWithDisabledFieldsInfo(*shown, entry->disabled);
                recordSubForm(vm);
                m_ds.setViewModel(plain, vm);
                return true;
            }
            // Changes one column for all rows: the definition first, then the hidden and disabled
            // state that each row holds for it.
            case Task::subFormFieldsChanged().number: {
                FieldViewModel vm = m_ds.getSubFormViewModel(plain);
                if (!vm || !definition) return true;
                auto* sub = vm.mutateAs<SubFormViewModel>();
                sub->setField(definition);
                const std::string& column = path.fieldLinkName();
                // A value in hiddenOnLoad outranks the definition's own flag. If it says false
                // while the definition is hidden, the column is shown in the rows; without an
                // entry the definition decides.
                auto onLoad = field->hiddenOnLoad.find(rr::FieldAccessPath::field(definition->linkName()));
                bool hidden = onLoad != field->hiddenOnLoad.end() ? onLoad->second : definition->isHidden();
                sub->updateHiddenStatusOfAllRows(column, m_form, subFormLinkName, hidden);
                sub->updateDisabledStatusOfAllRows(column, m_form, subFormLinkName, definition->isDisabled());
                sub->onLoadHiddenFields = field->hiddenOnLoad;
                recordSubForm(vm);
                m_ds.setViewModel(plain, vm);
                return true;
            }
            default: return true;
        }
    }

    // A row-value entry: the row is rebuilt from the entry as the workflow
    // left it.
    bool rebuildRow(const rr::FieldAccessPath& path, rr::FieldTaskType task, const rr::FieldPtr& definition,
                    std::optional<std::size_t> row, const rr::SubFormEntry* entry) {
        auto plain = rr::FieldAccessPath::field(path.subFormLinkName());
        // The form no longer has the row, so there is nothing to rebuild from and no media or
        // choice path is recorded.
        if (!row) return true;
        // These paths are recorded before the view model is looked up, so they reach the result
        // even if the row is not on screen. Choice paths are kept unique, media paths are not.
        if (definition) {
            if (rr::isMediaField(definition->fieldType())) m_result.mediaDownloadInfo.push_back(path);
            auto& choices = m_result.affectedSubFormChoiceFieldAccessPaths;
            if (rr::isChoiceField(definition->fieldType()) &&
                std::find(choices.begin(), choices.end(), path) == choices.end())
                choices.push_back(path);
        }
        FieldViewModel vm = m_ds.getSubFormViewModel(plain);
        if (!entry || !vm) return true;
        auto* sub = vm.mutateAs<SubFormViewModel>();
        // The server's row number counts rows the device deleted or moved:
        // the screen's row is the one with the entry's id.
        const auto shown = sub->getRowNumber(path.entryId());
        if (!shown) return true;
        // Runs before the row's values are deleted, and only when the entry really holds a single
        // or multi-select value under this path.
        if (auto value = entry->values.find(path);
            value != entry->values.end() && (task == Task::addChoices() || task == Task::clear()) &&
            (std::holds_alternative<rr::SingleSelectChoiceFieldValue>(value->second) ||
             std::holds_alternative<rr::MultiSelectChoiceFieldValue>(value->second)))
            sub->updateRecordChoiceInfo(path.entryId(), path, task);
        // The row is rebuilt from the entry as the workflow left it.
        sub->deleteRecordValues(*shown);
        // The old values are deleted first because the entry may lack some of them; updating alone
        // could leave those on screen.
        sub->updateRecord(*shown, entry->values, true);
        if (definition && definition->fieldType() == rr::FieldType::lumo) sub->setLumoComputationStatus(true, path);
        recordSubForm(vm);
        m_ds.setViewModel(plain, vm);
        return true;
    }

    FormDataSource& m_ds;
    const rr::Form& m_form;
    const FormDataSource::DeletedRows& m_deletedRows;
    FormDataSource::MappedChangeSet& m_result;
};

}  // namespace

// Applies the entries directly to this data source; the returned value reports what was affected
// and is not needed to make the changes take effect.
FormDataSource::MappedChangeSet FormDataSource::map(const rr::WorkFlowChangeSet& changeSet,
                                                    const DeletedRows& subFormDeletedEntries) {
    MappedChangeSet result;
    ChangeSetWalk walk(*this, changeSet, subFormDeletedEntries, result);
    // Paths and tasks are parallel arrays: index i in one belongs to index i in the other. If the
    // lengths differ, the surplus is ignored.
    const auto& paths = changeSet.fieldAccessPathArray();
    const auto& tasks = changeSet.taskType();
    std::vector<rr::FieldAccessPath> keptPaths;
    std::vector<rr::FieldTaskType> keptTasks;
    bool anyDropped = false;
    for (std::size_t i = 0; i < paths.size() && i < tasks.size(); ++i) {
        if (walk.apply(paths[i], tasks[i])) {
            keptPaths.push_back(paths[i]);
            keptTasks.push_back(tasks[i]);
        } else {
            anyDropped = true;
        }
    }
    // With nothing dropped, the given change set is returned as it came. Otherwise a new one is
    // built from the kept pairs, with the same form change set and altered form. Of three entries
    // whose second changed nothing, the first and third remain, still paired.
    result.changeSet = anyDropped ? rr::WorkFlowChangeSet(std::move(keptPaths), std::move(keptTasks),
                                                          changeSet.formChangeSet(), changeSet.alteredForm())
                                  : changeSet;
    return result;
}

}  // namespace plexora
