#include "Form/LiveForm/DataSource/FormDataSource.h"

#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

void FormDataSource::setViewModel(const rr::FieldAccessPath& path, const FieldViewModel& viewModel) {
    if (!viewModel) return;
    if (!path.isRowPath()) {
        auto place = m_baseIndices.find(path.fieldLinkName());
        if (place == m_baseIndices.end()) return;
        if (auto field = place->second.asField())
            setViewModel(field->section, field->no, viewModel);
        else if (auto section = viewModel.as<SectionFieldViewModel>())
            setViewModel(place->second.sectionIndex(), *section);
        return;
    }
    // A field of a sub-form row lives in the sub-form's template, which lives
    // in the form's libraries.
    FieldViewModel subForm = getSubFormViewModel(path);
    auto place = m_baseIndices.find(path.subFormLinkName());
    if (!subForm || place == m_baseIndices.end() || !place->second.asField()) return;
    subForm.mutateAs<SubFormViewModel>()->setViewModel(viewModel);
    setViewModel(place->second.asField()->section, place->second.asField()->no, subForm);
}

void FormDataSource::setViewModel(int sectionIndex, int viewModelIndex, const FieldViewModel& viewModel) {
    if (!viewModel ||
        !m_baseViewModel.setViewModel(ViewModelPosition::field(sectionIndex, viewModelIndex), viewModel))
        return;
    auto shown = shownPosition(rr::FieldAccessPath::field(viewModel->linkName()));
    if (!shown) return;
    if (shown->pointer.asField())
        m_filteredViewModelLibrary.setViewModel(shown->pointer, filtered(viewModel));
}

void FormDataSource::setViewModel(int sectionIndex, const SectionFieldViewModel& viewModel) {
    if (sectionIndex < 0 || static_cast<std::size_t>(sectionIndex) >= m_baseViewModel.sections().size())
        return;
    m_baseViewModel.section(static_cast<std::size_t>(sectionIndex)) = viewModel;
    auto shown = shownPosition(rr::FieldAccessPath::field(viewModel.linkName()));
    if (shown && !shown->pointer.asField())
        m_filteredViewModelLibrary.section(static_cast<std::size_t>(shown->pointer.sectionIndex())) =
            viewModel;
}

}  // namespace plexora
