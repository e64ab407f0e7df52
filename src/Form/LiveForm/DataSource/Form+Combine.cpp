/*
 * Carries a workflow's answer into the live form by copying, for each path and task pair, the
 * state named there from the altered form. Merge::apply finds the field in both forms and
 * continues with the field branch or the sub-form row branch; form-level tasks come last. Changes
 * reach the form through editable, which clones a field once and then edits that clone, or through
 * put, which swaps in a field built by a setter. Both can free the field the form held, so a
 * reference taken from it earlier may no longer be valid afterwards.
 */
#include "Form/LiveForm/DataSource/Form+Combine.h"

#include <algorithm>
#include <memory>
#include <variant>

#include "Form/LiveForm/DataSource/ChoiceSelection.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"

namespace plexora {
namespace {

namespace rr = RIRavaRodidirov;
using Task = rr::FieldTaskType;
using DeletedRows = std::unordered_map<std::string, std::string>;

rr::InputValues toInputValues(const rr::FieldValue& value) {
    return std::visit([](const auto& v) { return rr::InputValues(v); }, value);
}

// Appends the choices `from` has that `into` lacks, in `from`'s order, then
// takes its modified choices and cleared flag.
template <typename ChoiceValue>
void addNewChoices(ChoiceValue& into, const ChoiceValue& from) {
    // With A, B in the form and B, C, D in the answer, the list becomes A, B, C, D. The search
    // also covers choices pushed by this loop, so one listed twice in `from` goes in once.
    for (const rr::Choice& choice : from.choices)
        if (std::find(into.choices.begin(), into.choices.end(), choice) == into.choices.end())
            into.choices.push_back(choice);
    into.modifiedChoices = from.modifiedChoices;
    into.existingChoicesCleared = from.existingChoicesCleared;
}

enum class Flag { hidden, disabled };

void setFlag(rr::FieldBase& base, Flag flag, bool on) {
    (flag == Flag::hidden ? base.isHidden : base.isDisabled) = on;
}

// One merge: every field it changes is cloned once, put into the form, and
// changed in place for the rest of the merge, so that many entries on one
// sub-form do not copy its rows again and again.
class Merge {
public:
    Merge(rr::Form& form, const rr::WorkFlowChangeSet& changeSet, const DeletedRows& deletedRows)
        : m_form(form), m_changeSet(changeSet), m_deletedRows(deletedRows) {}

    void apply(const rr::FieldAccessPath& path, rr::FieldTaskType task) {
        const std::string& owner = path.topLevelLinkName();
        auto index = m_form.getIndex(owner);
        if (!index) return;
        // A field missing from the altered form gives null here and does not end the entry: a
        // field-level hide or disable needs nothing from it. The local pointer keeps the altered
        // field alive while the raw one is in use.
        rr::FieldPtr altered = source(*index, owner);
        if (path.isRowPath())
            applyToRow(*index, path, task.number, altered.get());
        else
            applyToField(*index, path, task.number, altered.get());
    }

    void applyFormLevel() {
        const rr::Form& altered = m_changeSet.alteredForm();
        // Emptied before the loop, so that tasks and alerts of an earlier answer do not linger
        // when this one names none. shouldReloadForm is not reset and changes only with a none
        // task.
        m_form.clientTasks.clear();
        m_form.alertText.clear();
        m_form.alertMessages.clear();
        for (rr::FieldTaskType task : m_changeSet.formChangeSet()) {
            switch (task.number) {
                case Task::none().number:
                    m_form.shouldReloadForm = altered.shouldReloadForm;
                    break;
                case Task::clientTasks().number:
                    m_form.clientTasks = altered.clientTasks;
                    break;
                // A form-level error task carries the alert text.
                case Task::error().number:
                    m_form.alertText = altered.alertText;
                    break;
                case Task::alertMessages().number:
                    m_form.alertMessages = altered.alertMessages;
                    break;
                default: break;
            }
        }
    }

private:
    const rr::FieldProtocol& current(std::size_t index) const { return *m_form.field(index); }

    // The altered form's field for the form's field at `index`: the one at the
    // same place, or, when the altered form lists its fields differently, the
    // one with the same link name; copying from another field would corrupt
    // the form.
    rr::FieldPtr source(std::size_t index, const std::string& linkName) const {
        const rr::Form& altered = m_changeSet.alteredForm();
        if (index < altered.fieldCount() && altered.field(index) &&
            altered.field(index)->linkName() == linkName)
            return altered.field(index);
        return altered.getField(linkName);
    }

    // The form and m_editable share one clone, so writes through the returned reference show in
    // the form at once, while a holder of the earlier field object keeps its old state. The first
    // call for an index replaces the form's field, so read what you need from current(index)
    // before it.
    rr::FieldProtocol& editable(std::size_t index) {
        auto it = m_editable.find(index);
        if (it != m_editable.end()) return *it->second;
        std::shared_ptr<rr::FieldProtocol> copy = current(index).clone();
        m_form.setField(copy, index);
        m_editable.emplace(index, copy);
        return *copy;
    }

    // The reference cast throws std::bad_cast on a wrong type, so callers test the type of
    // current(index) first.
    template <typename T>
    T& editableAs(std::size_t index) {
        return dynamic_cast<T&>(editable(index));
    }

    // A field made by a core setter replaces the form's field whole.
    void put(std::size_t index, rr::FieldPtr field) {
        if (!field) return;
        m_form.setField(std::move(field), index);
        // The cached clone is no longer the form's field. Without the erase, a later entry on this
        // field would edit the detached clone and its change would be lost.
        m_editable.erase(index);
    }

    void copyValue(std::size_t index, const rr::FieldProtocol* altered) {
        // The setter runs on the form's field, as earlier entries left it, and takes nothing from
        // the altered field but its value.
        if (altered) put(index, current(index).setValueFor(altered->getValue()));
    }

    void applyToField(std::size_t index, const rr::FieldAccessPath& path, int task, const rr::FieldProtocol* altered) {
        // This looks into the field the form holds on entry. The branches below read it before
        // their first editableAs call, which may free that field.
        auto formSubForm = rr::asSubFormField(&current(index));
        auto alteredSubForm = rr::asSubFormField(altered);
        bool bothSubForms = formSubForm && alteredSubForm;
        switch (task) {
            // The setting's value comes from the altered sub-form and not from the task, so enable
            // and disable share a branch. Comparing first spares a clone of the sub-form when
            // nothing differs.
            case Task::enableAddRow().number:
            case Task::disableAddRow().number:
                if (bothSubForms && formSubForm->allowAddRow != alteredSubForm->allowAddRow)
                    editableAs<rr::SubFormField>(index).allowAddRow = alteredSubForm->allowAddRow;
                break;
            case Task::enableDeleteRow().number:
            case Task::disableDeleteRow().number:
                if (bothSubForms && formSubForm->allowDeleteRow != alteredSubForm->allowDeleteRow)
                    editableAs<rr::SubFormField>(index).allowDeleteRow = alteredSubForm->allowDeleteRow;
                break;
            case Task::clear().number:
                if (bothSubForms) {
                    auto& subForm = editableAs<rr::SubFormField>(index);
                    // The rows are rebuilt from the altered sub-form, which may still have some:
                    // with r1, r2, r3 there and r2 deleted on the device, the form ends with r1
                    // and r3.
                    subForm.deleteAllEntries();
                    // A row the person deleted on the device stays deleted.
                    for (const rr::SubFormEntry& entry : alteredSubForm->getEntries())
                        if (!m_deletedRows.count(entry.entryId)) subForm.appendEntry(entry);
                } else {
                    copyValue(index, altered);
                }
                break;
            case Task::hide().number:
                setFieldFlag(index, path, Flag::hidden, true);
                break;
            case Task::show().number:
                setFieldFlag(index, path, Flag::hidden, false);
                break;
            case Task::setValue().number:
                setValue(index, path, altered);
                break;
            case Task::addRows().number:
                if (bothSubForms) appendNewRows(index, *formSubForm, *alteredSubForm);
                break;
            case Task::disable().number:
                setFieldFlag(index, path, Flag::disabled, true);
                break;
            case Task::enable().number:
                setFieldFlag(index, path, Flag::disabled, false);
                break;
            case Task::select().number:
            case Task::deselect().number:
            case Task::selectMultiple().number:
            case Task::clearSelection().number:
                // For choice fields, false copies the selection and keeps the form's choice list;
                // addChoices passes true, which extends the list and keeps the selection.
                copySelection(index, altered, false);
                break;
            case Task::addChoices().number:
                copySelection(index, altered, true);
                break;
            case Task::error().number:
                if (altered && current(index).errorMessage() != altered->errorMessage())
                    editable(index).mutableBase().errorMessage = altered->errorMessage();
                break;
            case Task::clearChoices().number:
                // Takes the whole value, because the merging done for addChoices could never drop
                // a choice.
                copyValue(index, altered);
                break;
            case Task::subFormFieldsChanged().number:
                if (bothSubForms) {
                    auto& subForm = editableAs<rr::SubFormField>(index);
                    subForm.setFields(alteredSubForm->fields());
                    subForm.hiddenOnLoad = alteredSubForm->hiddenOnLoad;
                }
                break;
            default: break;
        }
    }

    void setFieldFlag(std::size_t index, const rr::FieldAccessPath& path, Flag flag, bool on) {
        if (path.kind() == rr::FieldAccessPath::Kind::subField) {
            // Looked up by name in the editable copy: making it may free the
            // field the form held until then.
            const std::string& name = path.subFieldLinkName();
            auto composite = dynamic_cast<const rr::CompositeFieldBase*>(&current(index));
            if (composite && std::any_of(composite->subFieldList.begin(), composite->subFieldList.end(),
                                         [&](const rr::SubField& sub) { return sub.linkName == name; })) {
                if (rr::SubField* target = editableAs<rr::CompositeFieldBase>(index).subField(name)) {
                    (flag == Flag::hidden ? target->isHidden : target->isDisabled) = on;
                    return;
                }
            }
        }
        // Reached for a path to the field itself, and for a sub-field path whose name is not in
        // subFieldList; the flag then goes on the whole field.
        rr::FieldProtocol& field = editable(index);
        setFlag(field.mutableBase(), flag, on);
        // A custom assistant field stands for its inner field, which must agree.
        if (auto lumo = dynamic_cast<rr::LumoField*>(&field); lumo && lumo->isCustomLumoField && lumo->innerField)
            lumo->innerField = flag == Flag::hidden ? lumo->innerField->updateAttributeIsHidden(on)
                                                    : lumo->innerField->updateAttributeIsDisabled(on);
    }

    void setValue(std::size_t index, const rr::FieldAccessPath& path, const rr::FieldProtocol* altered) {
        if (!altered) return;
        // Coordinates are tried first, as they are kept apart from the sub-fields handled next. If
        // the sub-field's value or the setter's result is missing, the whole altered value is
        // copied, neighbouring sub-fields included.
        if (path.kind() == rr::FieldAccessPath::Kind::subField && copyCoordinate(index, path, altered)) return;
        if (path.kind() == rr::FieldAccessPath::Kind::subField) {
            auto from = dynamic_cast<const rr::CompositeFieldProtocol*>(altered);
            auto into = dynamic_cast<const rr::CompositeFieldProtocol*>(&current(index));
            if (from && into) {
                if (auto value = from->getValue(path.subFieldLinkName())) {
                    if (auto updated = into->setValue(path.subFieldLinkName(), toInputValues(*value))) {
                        put(index, std::move(updated));
                        return;
                    }
                }
            }
        }
        copyValue(index, altered);
    }

    // An address field's coordinates are named like sub-fields but kept
    // beside them; the address lookup sets them this way.
    bool copyCoordinate(std::size_t index, const rr::FieldAccessPath& path, const rr::FieldProtocol* altered) {
        auto from = dynamic_cast<const rr::AddressField*>(altered);
        auto into = dynamic_cast<const rr::AddressField*>(&current(index));
        if (!from || !into) return false;
        const std::string& name = path.subFieldLinkName();
        // The form's field decides the names, and the empty check keeps an unset name from
        // matching an empty path name. Both answers are worked out before editableAs, after which
        // `into` may be stale.
        const bool latitude = !into->latitudeLinkName.empty() && name == into->latitudeLinkName;
        const bool longitude = !into->longitudeLinkName.empty() && name == into->longitudeLinkName;
        if (!latitude && !longitude) return false;
        auto& target = editableAs<rr::AddressField>(index);
        if (latitude) target.latitude = from->latitude;
        if (longitude) target.longitude = from->longitude;
        return true;
    }

    // The altered sub-form's trailing rows that the form lacks, stopping at
    // the first row the form has or the user deleted on the device.
    void appendNewRows(std::size_t index, const rr::SubFormField& formSubForm, const rr::SubFormField& altered) {
        const auto& rows = altered.getEntries();
        std::size_t first = rows.size();
        // With altered rows a, b, c, d and a, b in the form, `first` goes 4, 3, 2 and stops at b,
        // so c and d are appended in that order. With a, x, b the scan stops at once and x is not
        // added.
        while (first > 0) {
            const std::string& entryId = rows[first - 1].entryId;
            if (formSubForm.getRowNumber(entryId) || m_deletedRows.count(entryId)) break;
            --first;
        }
        if (first == rows.size()) return;
        auto& subForm = editableAs<rr::SubFormField>(index);
        for (std::size_t row = first; row < rows.size(); ++row) subForm.appendEntry(rows[row]);
    }

    void copySelection(std::size_t index, const rr::FieldProtocol* altered, bool newChoices) {
        if (!altered) return;
        const rr::FieldProtocol& field = current(index);
        // Both fields must be of the same kind; a mismatch changes nothing. The form's field is
        // tested before editableAs, so no clone is made when there is nothing to copy.
        if (auto from = dynamic_cast<const rr::SingleSelectChoiceFieldBase*>(altered);
            from && dynamic_cast<const rr::SingleSelectChoiceFieldBase*>(&field)) {
            auto& into = editableAs<rr::SingleSelectChoiceFieldBase>(index).value;
            if (newChoices)
                addNewChoices(into, from->value);
            else
                into.selectedChoice = from->value.selectedChoice;
        } else if (auto fromMulti = dynamic_cast<const rr::MultiSelectChoiceFieldBase*>(altered);
                   fromMulti && dynamic_cast<const rr::MultiSelectChoiceFieldBase*>(&field)) {
            auto& into = editableAs<rr::MultiSelectChoiceFieldBase>(index).value;
            if (newChoices)
                addNewChoices(into, fromMulti->value);
            else
                into.selectedChoices = fromMulti->value.selectedChoices;
        } else if (auto fromAR = dynamic_cast<const rr::ARField*>(altered);
                   fromAR && dynamic_cast<const rr::ARField*>(&field)) {
            auto& into = editableAs<rr::ARField>(index).value;
            into.model = fromAR->value.model;
            into.annotation = fromAR->value.annotation;
        }
    }

    void applyToRow(std::size_t index, const rr::FieldAccessPath& path, int task, const rr::FieldProtocol* altered) {
        auto formSubForm = rr::asSubFormField(&current(index));
        auto alteredSubForm = rr::asSubFormField(altered);
        if (!formSubForm || !alteredSubForm) return;
        const rr::SubFormEntry* alteredRow = alteredSubForm->getEntry(path.entryId());
        if (!alteredRow) return;
        // Values and flags go only into a row the form has; one deleted on the
        // device is not made again by a value.
        bool formHasRow = formSubForm->getRowNumber(path.entryId()).has_value();
        // A definition change passes without the row, since it acts on the sub-form's fields and
        // on its rows together, not on the named row.
        if (!formHasRow && task != Task::subFormFieldsChanged().number) return;
        if (isRowValueTask(rr::FieldTaskType{task})) {
            copyRowValue(index, path, *formSubForm, *alteredRow);
            return;
        }
        switch (task) {
            case Task::hide().number:
            case Task::show().number:
                // The flag is the altered row's stored state and not the task's direction, so a
                // hide entry whose path is stored as false shows the field. A path with no stored
                // flag leaves the form's row alone.
                if (auto it = alteredRow->hidden.find(path); it != alteredRow->hidden.end())
                    editableAs<rr::SubFormField>(index).updateFieldsHiddenEntry(it->second, path);
                break;
            case Task::disable().number:
            case Task::enable().number:
                if (auto it = alteredRow->disabled.find(path); it != alteredRow->disabled.end())
                    editableAs<rr::SubFormField>(index).updateFieldsDisabledEntry(it->second, path);
                break;
            case Task::subFormFieldsChanged().number:
                replaceRowFieldDefinition(index, path, *formSubForm, *alteredSubForm);
                break;
            default: break;
        }
    }

    void copyRowValue(std::size_t index, const rr::FieldAccessPath& path, const rr::SubFormField& formSubForm,
                      const rr::SubFormEntry& alteredRow) {
        const std::string& entryId = path.entryId();
        // `it` points into the altered row, which the merge does not change, so it stays valid
        // across the clone made by editableAs.
        auto storeIfPresent = [&](const rr::FieldAccessPath& at) {
            if (auto it = alteredRow.values.find(at); it != alteredRow.values.end())
                editableAs<rr::SubFormField>(index).updateEntry(entryId, at, it->second);
        };
        if (path.kind() == rr::FieldAccessPath::Kind::subFormSubField) {
            storeIfPresent(path);
            return;
        }
        rr::FieldPtr definition = formSubForm.getField(path.fieldLinkName());
        if (!definition) return;
        if (auto composite = dynamic_cast<const rr::CompositeFieldProtocol*>(definition.get())) {
            // A composite's row values are stored under one path per sub-field, so a path naming
            // the field is spread over them. `definition` keeps the list alive when the first
            // store replaces the sub-form.
            for (const rr::SubField& sub : composite->subFields())
                storeIfPresent(rr::FieldAccessPath::subFormSubField(definition->linkName(), path.subFormLinkName(),
                                                                    entryId, sub.linkName));
            return;
        }
        // For a plain field, no value in the altered row means it was cleared: a 5 in the form's
        // row is then removed. When neither row has a value, nothing is cloned.
        if (alteredRow.values.count(path)) {
            storeIfPresent(path);
        } else if (const rr::SubFormEntry* row = formSubForm.getEntry(entryId); row && row->values.count(path)) {
            editableAs<rr::SubFormField>(index).deleteFieldValue(path, entryId);
        }
    }

    void replaceRowFieldDefinition(std::size_t index, const rr::FieldAccessPath& path,
                                   const rr::SubFormField& formSubForm, const rr::SubFormField& altered) {
        const std::string& linkName = path.kind() == rr::FieldAccessPath::Kind::subFormSubField
                                          ? path.subFieldLinkName()
                                          : path.fieldLinkName();
        rr::FieldPtr definition = altered.getField(linkName);
        if (!definition || !formSubForm.getIndex(linkName)) return;
        auto& subForm = editableAs<rr::SubFormField>(index);
        subForm.replaceField(definition);
        // hiddenOnLoad wins over the definition's own flag: a field defined as visible but stored
        // there as true ends hidden in the rows. The disabled state has no such map here and
        // follows the definition.
        auto onLoad = altered.hiddenOnLoad.find(rr::FieldAccessPath::field(linkName));
        subForm.updateHiddenStatusOfAllRows(linkName,
                                            onLoad != altered.hiddenOnLoad.end() ? onLoad->second
                                                                                 : definition->isHidden());
        subForm.updateDisabledStatusOfAllRows(linkName, definition->isDisabled());
        subForm.hiddenOnLoad = altered.hiddenOnLoad;
    }

    rr::Form& m_form;
    const rr::WorkFlowChangeSet& m_changeSet;
    const DeletedRows& m_deletedRows;
    // Clones made during this merge, by field index. An entry must be the very object the form
    // holds at that index, which is why put erases it. Indexes stay good because the merge
    // replaces fields in place and neither adds nor removes any.
    std::unordered_map<std::size_t, std::shared_ptr<rr::FieldProtocol>> m_editable;
};

}  // namespace

void combine(RIRavaRodidirov::Form& form, const RIRavaRodidirov::WorkFlowChangeSet& changeSet,
             const std::unordered_map<std::string, std::string>& subFormDeletedRows) {
    Merge merge(form, changeSet, subFormDeletedRows);
    const auto& paths = changeSet.fieldAccessPathArray();
    const auto& tasks = changeSet.taskType();
    // The lists run in parallel and an unpaired tail is ignored: three paths with two tasks give
    // two entries. Order matters because an entry works on the form as earlier ones left it; a
    // show after a hide ends visible.
    for (std::size_t i = 0; i < paths.size() && i < tasks.size(); ++i) merge.apply(paths[i], tasks[i]);
    merge.applyFormLevel();
}

}  // namespace plexora
