#pragma once
// A form screen's content: its sections of field view models and its footer,
// with the index from each field's and section's link name to its position.

#include <vector>

#include "Form/LiveForm/ViewModel/FormFooterViewModel.h"
#include "Form/LiveForm/ViewModel/FormViewModelPointers.h"
#include "Form/LiveForm/ViewModel/SectionFieldViewModel.h"
#include "RIRavaRodidirov/Form/LinkNameMap.h"

namespace plexora {

class SubFormViewModel;

using LinkNameIndex = RIRavaRodidirov::LinkNameMap<ViewModelPosition>;

struct FormViewModelLibrary {
    std::vector<SectionFieldViewModel> sections;
    FormFooterViewModel footerView;

    FormViewModelLibrary() = default;
    explicit FormViewModelLibrary(FormUIMode mode) : footerView(mode) {}
    FormViewModelLibrary(std::vector<SectionFieldViewModel> sections, FormFooterViewModel footer)
        : sections(std::move(sections)), footerView(std::move(footer)) {}

    // Headers and fields summed; 44 when that is not above 0.
    double estimatedHeight(FormViewMode mode) const;

    // The view model at a field position; null when the position is a
    // section or lies outside the library.
    const FieldViewModel* viewModel(const ViewModelPosition& position) const;
    // Stores a view model at a field position; false (nothing changes) when
    // the position is a section or lies outside the library.
    bool setViewModel(const ViewModelPosition& position, FieldViewModel viewModel);

    // A row's library locked when the sub-form is disabled or read-only:
    // every field disabled and no footer buttons; otherwise unchanged.
    FormViewModelLibrary update(const SubFormViewModel& subFormViewModel) const;
};

}  // namespace plexora
