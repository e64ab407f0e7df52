/*
 * Edits sub-form rows and field definitions inside a form, by altering a copy and setting it back.
 * withoutDeletedRows finds the sub-forms that hold deleted rows and has keepRows filter their
 * copies, while replaceFieldDefinition leaves the building of the new definition to its caller.
 * Where nothing matches, the form is left as it was.
 */
#include "Form/LiveForm/Interactor/CoreAnswers.h"

#include "RIRavaRodidirov/Form/SubFormField.h"

namespace plexora {

std::vector<std::string> keepRows(
    RIRavaRodidirov::SubFormField& rows,
    const std::function<bool(std::size_t, const RIRavaRodidirov::SubFormEntry&)>& keep) {
    // Rebuilt once: erasing row by row would move every later row each time.
    std::vector<RIRavaRodidirov::SubFormEntry> entries = rows.getEntries();
    std::vector<std::string> dropped;
    rows.deleteAllEntries();
    for (std::size_t row = 0; row < entries.size(); ++row) {
        // The row number is the position before filtering: with rows A, B, C and B refused, keep
        // sees 0, 1 and 2, and C ends up at 1.
        if (keep(row, entries[row])) {
            rows.appendEntry(std::move(entries[row]));
        } else {
            dropped.push_back(std::move(entries[row].entryId));
        }
    }
    return dropped;
}

RIRavaRodidirov::Form withoutDeletedRows(RIRavaRodidirov::Form form,
                                         const std::unordered_map<std::string, std::string>& deletedRows) {
    using RIRavaRodidirov::SubFormField;
    if (deletedRows.empty()) return form;
    for (const auto& field : form.fields()) {
        const auto* subForm = dynamic_cast<const SubFormField*>(field.get());
        if (!subForm) continue;
        std::vector<std::size_t> rows;
        for (std::size_t row = 0; row < subForm->getEntriesCount(); ++row) {
            if (deletedRows.count(subForm->getEntry(row)->entryId)) rows.push_back(row);
        }
        // A sub-form without deleted rows is neither copied nor set back.
        if (rows.empty()) continue;
        auto copy = RIRavaRodidirov::mutableCopy(*subForm);
        keepRows(*copy, [&](std::size_t, const RIRavaRodidirov::SubFormEntry& entry) {
            return !deletedRows.count(entry.entryId);
        });
        form.setField(copy);
    }
    return form;
}

RIRavaRodidirov::FieldPtr replaceFieldDefinition(
    RIRavaRodidirov::Form& form, const RIRavaRodidirov::FieldAccessPath& path,
    const std::function<RIRavaRodidirov::FieldPtr(const RIRavaRodidirov::FieldProtocol&)>& changed) {
    if (const auto* top = path.asField()) {
        const auto index = form.getIndex(top->linkName);
        auto field = index ? changed(*form.fields()[*index]) : nullptr;
        // Setting by index puts the new definition where the old one stood; a null from the
        // callback skips this step.
        if (field) form.setField(field, *index);
        return field;
    }
    const auto* inRow = path.asSubFormField();
    if (!inRow) return nullptr;
    const auto index = form.getIndex(inRow->subFormLinkName);
    const auto* subForm =
        index ? dynamic_cast<const RIRavaRodidirov::SubFormField*>(form.fields()[*index].get()) : nullptr;
    const auto inner = subForm ? subForm->getField(inRow->fieldLinkName) : nullptr;
    auto field = inner ? changed(*inner) : nullptr;
    if (!field) return nullptr;
    // The path's entry id is not consulted: the definition belongs to the sub-form, not to one
    // row, so one replacement is enough.
    auto copy = RIRavaRodidirov::mutableCopy(*subForm);
    copy->replaceField(field);
    form.setField(copy, *index);
    return field;
}

}  // namespace plexora
