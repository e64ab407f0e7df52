#include "Form/LiveForm/DataSource/FormDataSource.h"

#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "Foundation/StringFormat.h"
#include "Form/LiveForm/ViewModel/ViewModelTexts.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

// An error goes only onto a field the table shows: a hidden field would keep
// a text nobody saw.
template <typename MakeText>
FormDataSource::Position FormDataSource::storeError(const rr::FieldAccessPath& path, MakeText makeText) {
    FieldViewModel vm = getViewModel(path);
    if (!vm) return std::nullopt;
    Position position = shownPosition(path);
    if (!position) return std::nullopt;
    std::string text = makeText(*vm);
    if (path.isRowPath()) return setSubFormErrorMessage(path, text);
    vm.mutate().fieldBase.error = std::move(text);
    setViewModel(path, vm);
    return position;
}

FormDataSource::Position FormDataSource::setErrorMessage(const rr::FieldAccessPath& path, const std::string& error) {
    return storeError(path, [&](const FieldViewModelProtocol&) { return error; });
}

FormDataSource::Position FormDataSource::setErrorMessage(const rr::FieldAccessPath& path) {
    return storeError(path, [](const FieldViewModelProtocol& vm) {
        return viewModelText("form.label.pleaseenteravaluefor") + vm.displayName();
    });
}

FormDataSource::Position FormDataSource::setSubFormErrorMessage(const rr::FieldAccessPath& path,
                                                                const std::string& error) {
    if (!path.isRowPath()) return std::nullopt;
    auto own = rr::FieldAccessPath::field(path.subFormLinkName());
    FieldViewModel vm = getSubFormViewModel(own);
    Position position = shownPosition(own);
    if (!vm || !position) return std::nullopt;
    auto* sub = vm.mutateAs<SubFormViewModel>();
    sub->fieldBase.error =
        Foundation::stringWithFormat(viewModelText("form.subform.invalidentriesfound"), sub->displayName());
    sub->setError(error, path);
    setViewModel(own, vm);
    return position;
}

FormDataSource::Position FormDataSource::clearError(const rr::FieldAccessPath& path) {
    if (path.isRowPath()) {
        FieldViewModel vm = getSubFormViewModel(path);
        if (!vm || !vm.as<SubFormViewModel>()->hasError(path)) return std::nullopt;
        // The sub-form's own summary stays until the next check.
        vm.mutateAs<SubFormViewModel>()->setError(std::nullopt, path);
        auto own = rr::FieldAccessPath::field(vm->linkName());
        setViewModel(own, vm);
        return shownPosition(own);
    }
    FieldViewModel vm = getViewModel(path);
    if (!vm || !vm->fieldBase.error) return std::nullopt;
    vm.mutate().fieldBase.error.reset();
    setViewModel(path, vm);
    return shownPosition(path);
}

}  // namespace plexora
