#include "Form/LiveForm/DataSource/FormDataSource.h"

#include <algorithm>

#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/ChoiceFieldValues.h"
#include "Form/LiveForm/ViewModel/ContactElements.h"
#include "Form/LiveForm/ViewModel/NameViewModel.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

namespace {

void setBoth(TextSubFieldViewModel& sub, const std::string& text) {
    sub.fieldValue = text;
    sub.initialValue = text;
}

void select(ChoiceSubFieldViewModel& sub, const std::optional<rr::Choice>& choice) {
    sub.fieldValue = rr::SingleSelectChoiceFieldValue{sub.fieldValue.choices, choice, {}, false};
    sub.initialValue = sub.fieldValue;
}

template <typename ViewModel, typename Fill>
FormDataSource::Position fillComposite(FormDataSource& dataSource, const rr::FieldAccessPath& path,
                                       bool keepLockedBoxes, Fill fill) {
    FieldViewModel vm = dataSource.getViewModel(path);
    if (!vm.as<ViewModel>()) return std::nullopt;
    auto* composite = vm.mutateAs<ViewModel>();
    SubFieldViewModels subs = composite->subFieldViewModels();
    for (SubFieldViewModel& sub : subs)
        if (!keepLockedBoxes || (!common(sub).isHidden && !common(sub).isDisabled)) std::visit(fill, sub);
    composite->setSubFieldViewModels(std::move(subs));
    dataSource.setViewModel(path, vm);
    return dataSource.shownPosition(path);
}

}  // namespace

FormDataSource::Position FormDataSource::updateCompositeChanges(const rr::FieldAccessPath& path,
                                                                const rr::AddressElements& fieldValue,
                                                                bool keepLockedBoxes) {
    return fillComposite<AddressViewModel>(*this, path, keepLockedBoxes, [&](auto& sub) {
        using T = std::decay_t<decltype(sub)>;
        if constexpr (std::is_same_v<T, TextSubFieldViewModel>) {
            if (const std::string* text = elementText(sub.type, fieldValue)) setBoth(sub, *text);
        } else {
            select(sub, addressCountry(fieldValue.country));
        }
    });
}

FormDataSource::Position FormDataSource::updateCompositeChanges(const rr::FieldAccessPath& path,
                                                                const NameElements& fieldValue,
                                                                bool keepLockedBoxes) {
    return fillComposite<NameViewModel>(*this, path, keepLockedBoxes, [&](auto& sub) {
        using T = std::decay_t<decltype(sub)>;
        if constexpr (std::is_same_v<T, TextSubFieldViewModel>) {
            if (const std::string* text = elementText(sub.type, fieldValue)) setBoth(sub, *text);
        } else {
            // A prefix the field does not offer leaves the prefix as it was.
            rr::Choice prefix{fieldValue.prefix, fieldValue.prefix};
            const auto& offered = sub.fieldValue.choices;
            if (std::find(offered.begin(), offered.end(), prefix) != offered.end()) select(sub, prefix);
        }
    });
}

}  // namespace plexora
