#include "Form/LiveForm/DataSource/FormDataSource.h"

#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

namespace {

const std::string& indexKey(const rr::FieldAccessPath& path) {
    return path.isRowPath() ? path.subFormLinkName() : path.fieldLinkName();
}

// The change each library takes; false for a view model of another kind.
bool applyProgress(FieldViewModel& vm, float progress, const rr::FieldAccessPath& path) {
    if (path.isRowPath()) {
        if (!vm.as<SubFormViewModel>()) return false;
        vm.mutateAs<SubFormViewModel>()->setProgress(progress, path);
        return true;
    }
    if (!vm.as<MediaFieldViewModelProtocol>()) return false;
    vm.mutateAs<MediaFieldViewModelProtocol>()->progress = progress;
    return true;
}

bool applyLoader(FieldViewModel& vm, const std::optional<std::string>& tagId, bool isLoading,
                 const rr::FieldAccessPath& path) {
    if (path.isRowPath()) {
        // The row shows the loader; the sub-form cell itself does not.
        if (!vm.as<SubFormViewModel>()) return false;
        vm.mutateAs<SubFormViewModel>()->setLoader(isLoading, tagId, path);
        return true;
    }
    if (vm.as<ChoiceViewModelProtocol>()) vm.mutateAs<ChoiceViewModelProtocol>()->setLoading(isLoading, tagId);
    vm.mutate().fieldBase.isLoading = isLoading;
    return true;
}

}  // namespace

template <typename Change>
bool FormDataSource::changeInLibrary(TrackedLibrary& library, const ViewModelPosition& position,
                                     Change change) {
    const FieldViewModel* current = library.viewModel(position);
    if (!current) return false;
    FieldViewModel vm = *current;
    if (!change(vm)) return false;
    return library.setViewModel(position, std::move(vm));
}

void FormDataSource::updateBaseProgress(float progress, const rr::FieldAccessPath& path) {
    auto place = m_baseIndices.find(indexKey(path));
    if (place == m_baseIndices.end()) return;
    changeInLibrary(m_baseViewModel, place->second,
                    [&](FieldViewModel& vm) { return applyProgress(vm, progress, path); });
}

FormDataSource::Position FormDataSource::updateProgress(float progress, const rr::FieldAccessPath& path) {
    updateBaseProgress(progress, path);
    Position position = shownPosition(path);
    if (!position || !changeInLibrary(m_filteredViewModelLibrary, position->pointer,
                                      [&](FieldViewModel& vm) { return applyProgress(vm, progress, path); }))
        return std::nullopt;
    return position;
}

void FormDataSource::changeBaseLoader(const rr::FieldAccessPath& path, const std::optional<std::string>& tagId,
                                      bool isLoading) {
    auto place = m_baseIndices.find(indexKey(path));
    if (place == m_baseIndices.end()) return;
    changeInLibrary(m_baseViewModel, place->second,
                    [&](FieldViewModel& vm) { return applyLoader(vm, tagId, isLoading, path); });
}

std::vector<ViewModelColumnPosition> FormDataSource::reloadPositionsAfterChangingLoader(
    const rr::FieldAccessPath& path, const std::optional<std::string>& tagId, bool isLoading) {
    changeBaseLoader(path, tagId, isLoading);
    Position position = shownPosition(path);
    if (!position || !changeInLibrary(m_filteredViewModelLibrary, position->pointer,
                                      [&](FieldViewModel& vm) { return applyLoader(vm, tagId, isLoading, path); }))
        return {};
    return {*position};
}

FormDataSource::Position FormDataSource::updateLocationLoading(bool isLoading, const rr::FieldAccessPath& path) {
    auto fieldPath = rr::FieldAccessPath::field(path.fieldLinkName());
    FieldViewModel vm = getViewModel(fieldPath);
    if (!vm.as<AddressViewModel>()) return std::nullopt;
    if (vm.as<AddressViewModel>()->locationIndicatorInfo()) vm.mutateAs<AddressViewModel>()->setLocationLoading(isLoading);
    setViewModel(fieldPath, vm);
    return shownPosition(path);
}

FormDataSource::Position FormDataSource::updateARSets(const rr::FieldAccessPath& path, std::vector<rr::ARSet> sets) {
    using Kind = rr::FieldAccessPath::Kind;
    if (path.kind() != Kind::field && path.kind() != Kind::subFormField) return std::nullopt;
    FieldViewModel subForm;
    if (path.isRowPath()) {
        subForm = getSubFormViewModel(path);
        if (!subForm) return std::nullopt;
    }
    // For a row path this is the sub-form's template, shared by all rows.
    FieldViewModel vm = getViewModel(path);
    if (!vm.as<ARViewModel>()) return std::nullopt;
    vm.mutateAs<ARViewModel>()->arLibrary = std::move(sets);
    if (subForm) {
        subForm.mutateAs<SubFormViewModel>()->setViewModel(vm);
        setViewModel(rr::FieldAccessPath::field(path.subFormLinkName()), subForm);
    } else {
        setViewModel(path, vm);
    }
    return shownPosition(path);
}

FormDataSource::Position FormDataSource::updateARChanges(const rr::FieldAccessPath& path,
                                                         const std::optional<rr::ARModel>& model,
                                                         const std::vector<rr::ARTag>& annotation) {
    FieldViewModel vm = getViewModel(path);
    auto current = vm.as<ARViewModel>();
    if (!current) return std::nullopt;
    bool modelChanged = current->model != model;
    bool tagsChanged = current->annotation != annotation;
    if (modelChanged || tagsChanged) {
        auto* ar = vm.mutateAs<ARViewModel>();
        if (modelChanged) ar->model = model;
        if (tagsChanged) ar->annotation = annotation;
        setViewModel(path, vm);
    }
    // Redrawn even when nothing changed.
    return shownPosition(path);
}

}  // namespace plexora
