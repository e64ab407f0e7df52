/*
 * Holds the work behind a form's library: the link-name index, bounds-checked access by position,
 * summed heights and the locked copy for a sub-form. Sections are queued on the index and read in
 * one pass at the first lookup, through a state that copies of the index share.
 */
#include "Form/LiveForm/ViewModel/FormViewModelLibrary.h"

#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

void DeferredLinkNameIndex::addSection(std::shared_ptr<const RIRavaRodidirov::SectionField> named,
                                       LinkNameList::Source fields) {
    // Sections are added while the index is being made, before any copy.
    if (!m_state) m_state = std::make_shared<State>();
    m_state->sections.push_back(Section{std::move(named), std::move(fields)});
}

void DeferredLinkNameIndex::build() const {
    auto& sections = m_state->sections;
    auto& index = m_state->index;
    std::size_t names = 0;
    // Counts one entry for a named section plus one for each field, so that the space is reserved
    // before the appends.
    for (const auto& s : sections) names += (s.named ? 1 : 0) + (s.fields ? s.fields->size() : 0);
    index.reserveAppends(names);
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const int section = static_cast<int>(s);
        if (sections[s].named)
            index.append(sections[s].named->linkName(), ViewModelPosition::section(section));
        if (!sections[s].fields) continue;
        const auto& fields = *sections[s].fields;
        for (std::size_t row = 0; row < fields.size(); ++row)
            index.append(fields[row].linkName(), ViewModelPosition::field(section, static_cast<int>(row)));
    }
    index.place(true);
    // An empty queue is what marks the index as built, so this must come last. Swapping with a
    // fresh vector also gives back the storage and lets go of the held section records and lists,
    // which clear() alone would do without freeing the vector's memory.
    std::vector<Section>().swap(sections);
}

double FormViewModelLibrary::estimatedHeight(FormViewMode mode) const {
    double sum = 0;
    for (const auto& section : sections) {
        sum += section.estimatedHeight(mode);
        for (const auto& vm : section.fieldsInSection) sum += vm->estimatedHeight(mode);
    }
    return sum > 0 ? sum : 44;
}

const FieldViewModel* FormViewModelLibrary::viewModel(const ViewModelPosition& position) const {
    auto field = position.asField();
    // A section position has no field part and stops here. The signs are tested before the casts,
    // as a negative number would turn into a huge unsigned one.
    if (!field || field->section < 0 || field->no < 0 || static_cast<std::size_t>(field->section) >= sections.size())
        return nullptr;
    const auto& fields = sections[static_cast<std::size_t>(field->section)].fieldsInSection;
    if (static_cast<std::size_t>(field->no) >= fields.size()) return nullptr;
    return &fields[static_cast<std::size_t>(field->no)];
}

bool FormViewModelLibrary::setViewModel(const ViewModelPosition& position, FieldViewModel vm) {
    auto field = position.asField();
    if (!field || field->section < 0 || field->no < 0 || static_cast<std::size_t>(field->section) >= sections.size())
        return false;
    return sections[static_cast<std::size_t>(field->section)].setFieldViewModel(static_cast<std::size_t>(field->no),
                                                                                 std::move(vm));
}

FormViewModelLibrary FormViewModelLibrary::update(const SubFormViewModel& subForm) const {
    FormViewModelLibrary out = *this;
    // Either flag is enough to lock; with neither, the plain copy goes back.
    if (!subForm.fieldBase.isDisabled && !subForm.fieldBase.isReadOnly) return out;
    for (auto& section : out.sections) {
        FieldViewModels fields = section.fieldsInSection;
        // Works on a copy of the section's list and hands it back whole through the section's
        // setter. Fields already disabled are not mutated.
        for (auto& vm : fields)
            if (!vm->fieldBase.isDisabled) vm.mutate().fieldBase.isDisabled = true;
        section.setFieldsInSection(std::move(fields));
    }
    // Going through the setter empties the stacked rows as well as the list.
    out.footerView.setButtons({});
    return out;
}

}  // namespace plexora
