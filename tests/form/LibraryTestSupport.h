/*
 * Builds core fields with a few chosen properties, and reduces finished view models to their link
 * names so that a test can compare layouts as nested lists of strings. The field builders take
 * their common base from at(), while the column and library summaries are put together from the
 * summary of a single field list.
 */
#pragma once
// Builders of core fields and forms, and readable summaries of libraries,
// for the view-model library tests.

#include <memory>
#include <string>
#include <vector>

#include "FieldTestSupport.h"
#include "Form/LiveForm/ViewModel/FormViewModelLibrary.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/SubFormField.h"

namespace formtest {

using RIRavaRodidirov::FieldPtr;

// Columns count from one, so the default is the first column. The value is stored as given, with
// no range check.
inline RIRavaRodidirov::FieldBase at(std::string linkName, int column = 1, bool hidden = false) {
    auto base = named(std::move(linkName));
    base.fieldColumn = column;
    base.isHidden = hidden;
    return base;
}

inline FieldPtr text(std::string linkName, int column = 1, bool hidden = false) {
    return std::make_shared<RIRavaRodidirov::SingleLineField>(at(std::move(linkName), column, hidden));
}
inline FieldPtr section(std::string linkName, bool hidden = false) {
    return std::make_shared<RIRavaRodidirov::SectionField>(at(std::move(linkName), 1, hidden));
}
inline FieldPtr notes(std::string linkName) {
    return std::make_shared<RIRavaRodidirov::NotesField>(at(std::move(linkName)));
}
inline FieldPtr autoNumber(std::string linkName) {
    return std::make_shared<RIRavaRodidirov::AutoNumberField>(at(std::move(linkName)));
}
// Returns the concrete type, so a caller can still reach members such as setFields(). Without
// fields the sub-form gets an empty list.
inline std::shared_ptr<RIRavaRodidirov::SubFormField> subForm(std::string linkName,
                                                               std::vector<FieldPtr> fields = {}) {
    auto f = std::make_shared<RIRavaRodidirov::SubFormField>(at(std::move(linkName)));
    f->setFields(std::move(fields));
    return f;
}

inline std::vector<std::string> names(const plexora::FieldViewModels& viewModels) {
    std::vector<std::string> out;
    for (const auto& vm : viewModels) out.push_back(vm->linkName());
    return out;
}
inline std::vector<std::vector<std::string>> names(const plexora::FieldViewModelColumns& columns) {
    std::vector<std::vector<std::string>> out;
    // Picks the overload for a single list, which must stay declared above to be found here.
    for (const auto& column : columns) out.push_back(names(column));
    return out;
}
// Each section's fields, e.g. {{"A", "B"}, {"C"}}.
inline std::vector<std::vector<std::string>> rows(const plexora::FormViewModelLibrary& library) {
    std::vector<std::vector<std::string>> out;
    // A section without fields still adds an empty list, so the outer index equals the section's
    // index.
    for (const auto& s : library.sections) out.push_back(names(s.fieldsInSection));
    return out;
}

}  // namespace formtest
