#include "Form/LiveForm/ChildScreens/SubForm/SubFormDataSource.h"

#include <algorithm>

#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/ChoiceFieldValues.h"
#include "Form/LiveForm/ViewModel/ContactElements.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/LinkFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/NameViewModel.h"
#include "Form/LiveForm/ViewModel/NotesViewModel.h"
#include "Form/LiveForm/ViewModel/RichTextViewModel.h"
#include "Form/LiveForm/ViewModel/URLViewModel.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

namespace {

// The path of one sub-field of the field a path names, row or not.
rr::FieldAccessPath rowSubFieldPath(const rr::FieldAccessPath& path, const std::string& subFieldLinkName) {
    if (path.isRowPath())
        return rr::FieldAccessPath::subFormSubField(path.fieldLinkName(), path.subFormLinkName(),
                                                    path.entryId(), subFieldLinkName);
    return rr::FieldAccessPath::subField(path.fieldLinkName(), subFieldLinkName);
}

std::optional<std::string> rowPathSubFieldLinkName(const rr::FieldAccessPath& path) {
    using Kind = rr::FieldAccessPath::Kind;
    if (path.kind() == Kind::subField || path.kind() == Kind::subFormSubField) return path.subFieldLinkName();
    return std::nullopt;
}

rr::FieldValue rowSubFieldValue(const SubFieldViewModel& subField) {
    if (const auto* text = std::get_if<TextSubFieldViewModel>(&subField))
        return rr::TextFieldValue{text->fieldValue};
    const auto& choice = std::get<ChoiceSubFieldViewModel>(subField);
    return rr::SingleSelectChoiceFieldValue{
        choice.fieldValue.choices, choice.fieldValue.selectedChoice, {}, false};
}

const std::string& rowSubFieldLinkName(const SubFieldViewModel& subField) {
    return std::visit([](const auto& sub) -> const std::string& { return sub.linkName; }, subField);
}

}  // namespace

// --- Location -----------------------------------------------------------------------

namespace {

struct SubFormRowAddress {
    rr::FieldAccessPath path;
    FieldViewModel viewModel;
};

std::optional<SubFormRowAddress> rowAddressOf(const SubFormDataSource& dataSource,
                                              const rr::FieldAccessPath& path) {
    if (!dataSource.subFormViewModel || !dataSource.record) return std::nullopt;
    SubFormRowAddress found{rowPath(dataSource.subFormViewModel->fieldBase.linkName,
                                    dataSource.record->entry.entryId, path.fieldLinkName()),
                            {}};
    found.viewModel = dataSource.getViewModel(found.path);
    if (!found.viewModel.as<AddressViewModel>()) return std::nullopt;
    return found;
}

}  // namespace

std::optional<Foundation::IndexPath> SubFormDataSource::updateLocation(double latitude, double longitude,
                                                                       const FieldAccessPath& path) {
    const auto found = rowAddressOf(*this, path);
    if (!found) return std::nullopt;
    const auto* address = found->viewModel.as<AddressViewModel>();
    if (address->latitude() == latitude && address->longitude() == longitude) return std::nullopt;
    return forceUpdateLocation(latitude, longitude, path);
}

std::optional<Foundation::IndexPath> SubFormDataSource::forceUpdateLocation(std::optional<double> latitude,
                                                                            std::optional<double> longitude,
                                                                            const FieldAccessPath& path) {
    auto found = rowAddressOf(*this, path);
    if (!found) return std::nullopt;
    auto* address = found->viewModel.mutateAs<AddressViewModel>();
    address->setLatitude(latitude);
    address->setLongitude(longitude);
    const auto text = [](std::optional<double> value) {
        return rr::TextFieldValue{value ? storedCoordinateText(*value) : std::string()};
    };
    update(text(latitude), rowSubFieldPath(path, address->latitudeLinkName));
    update(text(longitude), rowSubFieldPath(path, address->longitudeLinkName));
    setViewModel(path, found->viewModel);
    return indexPath(path);
}

std::optional<Foundation::IndexPath> SubFormDataSource::updateLocationLoading(bool isLoading,
                                                                              const FieldAccessPath& path) {
    auto found = rowAddressOf(*this, path);
    if (!found) return std::nullopt;
    if (found->viewModel.as<AddressViewModel>()->locationIndicatorInfo())
        found->viewModel.mutateAs<AddressViewModel>()->setLocationLoading(isLoading);
    setViewModel(path, found->viewModel);
    return indexPath(path);
}

// --- Whole composite values --------------------------------------------------------------

namespace {

// Fills every sub-field of a row's name or address and writes each into the
// row as current and initial value.
template <typename ViewModel, typename Fill>
std::optional<Foundation::IndexPath> fillRowComposite(SubFormDataSource& dataSource,
                                                      const rr::FieldAccessPath& path, Fill fill) {
    FieldViewModel viewModel = dataSource.getViewModel(path);
    if (!viewModel.as<ViewModel>() || path.kind() != rr::FieldAccessPath::Kind::subFormField)
        return std::nullopt;
    auto* composite = viewModel.mutateAs<ViewModel>();
    SubFieldViewModels subFields = composite->subFieldViewModels();
    for (SubFieldViewModel& subField : subFields) {
        std::visit(fill, subField);
        if (dataSource.subFormViewModel && dataSource.record)
            dataSource.record->update(rowSubFieldValue(subField),
                                      rowSubFieldPath(path, rowSubFieldLinkName(subField)),
                                      dataSource.viewModelLibrary, dataSource.indices,
                                      dataSource.subFormViewModel->fieldBase.linkName, true);
    }
    composite->setSubFieldViewModels(std::move(subFields));
    dataSource.setViewModel(path, viewModel);
    return dataSource.indexPath(path);
}

}  // namespace

std::optional<Foundation::IndexPath> SubFormDataSource::updateCompositeChanges(
    const FieldAccessPath& path, const rr::AddressElements& fieldValue) {
    return fillRowComposite<AddressViewModel>(*this, path, [&](auto& subField) {
        using T = std::decay_t<decltype(subField)>;
        if constexpr (std::is_same_v<T, TextSubFieldViewModel>) {
            if (const std::string* text = elementText(subField.type, fieldValue)) subField.fieldValue = *text;
        } else {
            subField.fieldValue = rr::SingleSelectChoiceFieldValue{
                subField.fieldValue.choices, addressCountry(fieldValue.country), {}, false};
        }
    });
}

std::optional<Foundation::IndexPath> SubFormDataSource::updateCompositeChanges(
    const FieldAccessPath& path, const NameElements& fieldValue) {
    return fillRowComposite<NameViewModel>(*this, path, [&](auto& subField) {
        using T = std::decay_t<decltype(subField)>;
        if constexpr (std::is_same_v<T, TextSubFieldViewModel>) {
            if (const std::string* text = elementText(subField.type, fieldValue)) subField.fieldValue = *text;
        } else {
            // A prefix the field does not offer leaves the prefix as it was.
            const rr::Choice prefix{fieldValue.prefix, fieldValue.prefix};
            const auto& offered = subField.fieldValue.choices;
            if (std::find(offered.begin(), offered.end(), prefix) != offered.end())
                subField.fieldValue = rr::SingleSelectChoiceFieldValue{offered, prefix, {}, false};
        }
    });
}

// --- One sub-field edited --------------------------------------------------------------

SubFormDataSource::TextChange SubFormDataSource::updateCompositeChanges(const FieldAccessPath& path,
                                                                        const SubFieldInput& fieldValue,
                                                                        CompositeOptions options) {
    FieldViewModel viewModel = getViewModel(path);
    if (!viewModel || !subFormViewModel || !record) return {};
    const rr::FieldType type = viewModel->fieldType();
    const auto* text = std::get_if<std::string>(&fieldValue);
    const std::string typed = text ? *text : std::string();
    const auto subLinkName = rowPathSubFieldLinkName(path);
    TextChange change;
    bool changed = false;

    if (type == rr::FieldType::url || type == rr::FieldType::image) {
        if (!dynamic_cast<const LinkFieldViewProtocol*>(&*viewModel)) return {};
        change.shouldExecuteOnUserInput =
            update(rr::FieldValue(rr::TextFieldValue{typed}), path, options.makeOnUserInputChanges);
        auto* link = dynamic_cast<LinkFieldViewProtocol*>(&viewModel.mutate());
        TextSubFieldViewModel* edited = nullptr;
        if (subLinkName)
            for (TextSubFieldViewModel* candidate :
                 {&link->urlSubField(), &link->titleSubField(), &link->linkNameSubField()})
                if (candidate->linkName == *subLinkName) {
                    edited = candidate;
                    break;
                }
        if (edited && edited->fieldValue != typed) {
            edited->fieldValue = typed;
            changed = true;
            if (auto* image = viewModel.mutateAs<ImageViewModel>(); image && edited == &link->urlSubField())
                image->setSourcePath(typed.empty() ? std::nullopt : std::optional<std::string>(typed));
        }
        if (edited == &link->urlSubField() && options.makeVisibilityChanges) {
            const bool showLinkName = link->shouldShowLinkNameField();
            const bool showTitle = link->shouldShowTitleField();
            link->linkNameSubField().isHidden = !showLinkName;
            link->linkNameSubField().shouldShow = showLinkName;
            link->titleSubField().isHidden = !showTitle;
            link->titleSubField().shouldShow = showTitle;
            changed = true;
        }
        const FieldAccessPath fieldPath =
            rowPath(subFormViewModel->fieldBase.linkName, record->entry.entryId, viewModel->linkName());
        rr::FieldValue whole = rr::TextFieldValue{link->getFormatURL()};
        if (type == rr::FieldType::image) {
            rr::ImageFieldValue image;
            image.sourcePath = link->urlSubField().fieldValue;
            whole = image;
        }
        change.shouldExecuteOnUserInput = update(whole, fieldPath, options.makeOnUserInputChanges);
    } else if (type == rr::FieldType::name || type == rr::FieldType::address) {
        const auto* composite = viewModel.as<CompositeFieldViewProtocol>();
        if (!composite || !subLinkName) return {};
        SubFieldViewModels subFields = composite->subFieldViewModels();
        auto found = std::find_if(subFields.begin(), subFields.end(), [&](const SubFieldViewModel& subField) {
            return rowSubFieldLinkName(subField) == *subLinkName;
        });
        if (found == subFields.end()) return {};
        rr::FieldValue stored;
        if (auto* textField = std::get_if<TextSubFieldViewModel>(&*found)) {
            changed = textField->fieldValue != typed;
            textField->fieldValue = typed;
            stored = rr::TextFieldValue{typed};
        } else {
            auto& choice = std::get<ChoiceSubFieldViewModel>(*found);
            const auto* picked = std::get_if<rr::Choice>(&fieldValue);
            const std::optional<rr::Choice> next = picked ? std::optional(*picked) : std::nullopt;
            changed = choice.fieldValue.selectedChoice != next;
            choice.fieldValue.selectedChoice = next;
            stored = rr::SingleSelectChoiceFieldValue{choice.fieldValue.choices, next, {}, false};
        }
        if (changed)
            viewModel.mutateAs<CompositeFieldViewProtocol>()->setSubFieldViewModels(std::move(subFields));
        change.shouldExecuteOnUserInput = update(stored, path, options.makeOnUserInputChanges);
    } else {
        return {};
    }
    if (!changed) return change;
    setViewModel(path, viewModel);
    change.indexPath = indexPath(path);
    return change;
}

// --- Web-view heights and CRM records ----------------------------------------------------

std::optional<Foundation::IndexPath> SubFormDataSource::updateWebViewChanges(const FieldAccessPath& path,
                                                                             double height) {
    FieldViewModel viewModel = getViewModel(path);
    if (!viewModel) return std::nullopt;
    // NaN never equals itself, so it always counts as a change.
    if (const auto* notes = viewModel.as<NotesViewModel>(); notes && !(notes->webViewHeight == height)) {
        viewModel.mutateAs<NotesViewModel>()->webViewHeight = height;
        setViewModel(path, viewModel);
    } else if (const auto* rich = viewModel.as<RichTextViewModel>();
               rich && !(rich->webViewHeight == height)) {
        viewModel.mutateAs<RichTextViewModel>()->webViewHeight = height;
        setViewModel(path, viewModel);
    }
    return indexPath(path);
}

std::optional<Foundation::IndexPath> SubFormDataSource::updateCrmChanges(
    const FieldAccessPath& path, const std::optional<CRMRecordViewModel>& fieldValue) {
    FieldViewModel viewModel = getViewModel(path);
    const auto* crm = viewModel.as<CRMViewModel>();
    if (!crm) return std::nullopt;
    const rr::ModuleType moduleType = crm->moduleType;
    viewModel.mutateAs<CRMViewModel>()->selectedRecord = fieldValue;
    setViewModel(path, viewModel);
    std::optional<rr::FieldValue> stored;
    if (fieldValue) {
        rr::CRMFieldValue value;
        value.displayText = fieldValue->displayText;
        value.id = fieldValue->id;
        value.keyvaluePairs = fieldValue->fieldValuePairs;
        // The field's module, whatever the picked record says.
        value.moduleType = moduleType;
        stored = value;
    }
    update(stored, path);
    return indexPath(path);
}

}  // namespace plexora
