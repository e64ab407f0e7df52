// The library of one sub-form row: the template with the row's values and
// per-field state applied, field by field.

#include <charconv>
#include <unordered_map>

#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Form/LiveForm/ViewModel/CheckMultiSelectViewModel.h"
#include "Form/LiveForm/ViewModel/DecisionBoxViewModel.h"
#include "Form/LiveForm/ViewModel/FormDataSource+TextChanges.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/LumoViewModel.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/RadioDropDownViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormRecordViewModel.h"
#include "Form/LiveForm/ViewModel/URLViewModel.h"
#include "Form/LiveForm/ViewModel/VideoViewModel.h"
#include "Form/LiveForm/ViewModel/ViewModelConstructor.h"
#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"
#include "RIRavaRodidirov/Form/URLUtil.h"

namespace plexora {

using namespace RIRavaRodidirov;

namespace {

// Kinds whose row value is a text the data source's text conversion takes:
// the core's text kinds plus the date, time and assistant kinds, whose view
// models hold their value as text too.
bool takesText(FieldType kind) {
    return isTextField(kind) || kind == FieldType::date || kind == FieldType::dateTime || kind == FieldType::time ||
           kind == FieldType::lumo;
}

std::optional<double> coordinate(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

class RowApplier {
public:
    explicit RowApplier(const SubFormRecordViewModel& record) : m_record(record) {}

    // The view model as the row shows the value at the path; an empty
    // handle when nothing applies.
    FieldViewModel applyField(FieldViewModel vm, const FieldAccessPath& path, const FieldValue& value) const {
        FieldType kind = vm->fieldType();
        auto text = std::get_if<TextFieldValue>(&value);
        const MediaFieldValueProtocol* media = mediaValue(value);
        if (takesText(kind) && text) {
            if (FieldViewModel changed = textChanges(vm, text->value, true)) vm = std::move(changed);
            rowState(vm.mutate().fieldBase, path);
            if (auto lumo = vm.mutateAs<LumoViewModel>()) lumo->isComputed = flag(m_record.lumoComputationStatusInfo, path);
            return vm;
        }
        if (kind == FieldType::phoneNumber && text) return applyPhone(std::move(vm), path, text->value);
        if (kind == FieldType::decisionBox && vm.as<DecisionBoxViewModel>())
            if (auto decision = std::get_if<DecisionFieldValue>(&value)) {
                vm.mutateAs<DecisionBoxViewModel>()->fieldValue = decision->value;
                return withRowState(std::move(vm), path);
            }
        if (kind == FieldType::ar && vm.as<ARViewModel>())
            if (auto ar = std::get_if<ARFieldValue>(&value)) {
                auto model = vm.mutateAs<ARViewModel>();
                model->model = ar->model;
                model->annotation = ar->annotation;
                model->saturation = ar->saturation;
                return withRowState(std::move(vm), path);
            }
        if (kind == FieldType::crm && vm.as<CRMViewModel>()) {
            if (auto crm = std::get_if<CRMFieldValue>(&value)) {
                auto model = vm.mutateAs<CRMViewModel>();
                model->selectedRecord = CRMRecordViewModel(*crm, model->moduleType);
            }
            return withRowState(std::move(vm), path);
        }
        if (isSingleSelectField(kind) && vm.as<RadioDropDownViewModel>())
            if (auto choice = std::get_if<SingleSelectChoiceFieldValue>(&value))
                return applyChoices(std::move(vm), path, choice->choices, &choice->selectedChoice, nullptr);
        if (isMultiSelectField(kind) && vm.as<CheckMultiSelectViewModel>())
            if (auto choice = std::get_if<MultiSelectChoiceFieldValue>(&value))
                return applyChoices(std::move(vm), path, choice->choices, nullptr, &choice->selectedChoices);
        if (kind == FieldType::url && text && vm.as<URLViewModel>()) return applyURL(std::move(vm), path, text->value);
        if (kind == FieldType::audio && media && vm.as<AudioViewModel>()) return applyAudio(std::move(vm), path, *media);
        if (kind == FieldType::image && vm.as<ImageViewModel>())
            if (auto image = std::get_if<ImageFieldValue>(&value)) return applyImage(std::move(vm), path, *image);
        if (isMediaField(kind) && media && vm.as<MediaFieldViewModelProtocol>())
            return applyMedia(std::move(vm), path, *media);
        return {};
    }

    FieldViewModel applySubField(FieldViewModel vm, const FieldAccessPath& path, const FieldValue& value) const {
        if (!vm.as<CompositeFieldViewProtocol>()) return {};
        const auto* subPath = path.asSubFormSubField();
        FieldAccessPath fieldPath = rowPath(subPath->subFormLinkName, subPath->entryId, subPath->fieldLinkName);
        auto composite = vm.mutateAs<CompositeFieldViewProtocol>();
        FieldBaseViewModel& base = composite->fieldBase;
        if (auto error = find(m_record.errors, path)) base.error = *error;
        else if (auto fieldError = find(m_record.errors, fieldPath)) base.error = *fieldError;
        else base.error.reset();
        if (!base.isLoading) base.isLoading = loading(path);

        auto address = dynamic_cast<AddressViewModel*>(composite);
        auto index = composite->getSubView(subPath->subFieldLinkName);
        if (auto choice = std::get_if<SingleSelectChoiceFieldValue>(&value)) {
            if (index)
                if (auto sub = std::get_if<ChoiceSubFieldViewModel>(&composite->subFieldViewModels()[*index])) {
                    ChoiceSubFieldViewModel changed = *sub;
                    changed.fieldValue = *choice;
                    composite->setSubFieldViewModel(*index, std::move(changed));
                    if (address) address->modifyLocationIndicatorInfo();
                }
        } else if (auto text = std::get_if<TextFieldValue>(&value)) {
            const TextSubFieldViewModel* sub =
                index ? std::get_if<TextSubFieldViewModel>(&composite->subFieldViewModels()[*index]) : nullptr;
            if (sub) {
                TextSubFieldViewModel changed = *sub;
                changed.fieldValue = text->value;
                composite->setSubFieldViewModel(*index, std::move(changed));
                if (address) address->modifyLocationIndicatorInfo();
            } else if (address) {
                if (subPath->subFieldLinkName == address->latitudeLinkName) address->setLatitude(coordinate(text->value));
                else if (subPath->subFieldLinkName == address->longitudeLinkName)
                    address->setLongitude(coordinate(text->value));
            }
        }
        if (auto hidden = find(m_record.entry.hidden, fieldPath)) base.isHidden = *hidden;
        if (auto disabled = find(m_record.entry.disabled, fieldPath)) base.isDisabled = *disabled;
        return vm;
    }

private:
    template <typename Map>
    static const typename Map::mapped_type* find(const Map& map, const FieldAccessPath& path) {
        auto it = map.find(path);
        return it == map.end() ? nullptr : &it->second;
    }
    static bool flag(const FieldAccessPathMap<bool>& map, const FieldAccessPath& path) {
        auto value = find(map, path);
        return value && *value;
    }
    bool loading(const FieldAccessPath& path) const {
        auto info = find(m_record.loadingInfo, path);
        return info && info->loading;
    }
    const SubFormRecordProperties::MediaInfo* mediaInfo(const FieldAccessPath& path) const {
        return find(m_record.mediaInfo, path);
    }
    float progress(const FieldAccessPath& path) const {
        auto value = find(m_record.progressInfo, path);
        return value ? *value : -1.0F;
    }

    void flags(FieldBaseViewModel& base, const FieldAccessPath& path) const {
        if (auto hidden = find(m_record.entry.hidden, path)) base.isHidden = *hidden;
        if (auto disabled = find(m_record.entry.disabled, path)) base.isDisabled = *disabled;
    }
    void errorAndLoader(FieldBaseViewModel& base, const FieldAccessPath& path) const {
        auto error = find(m_record.errors, path);
        base.error = error ? std::optional<std::string>(*error) : std::nullopt;
        base.isLoading = loading(path);
    }
    void rowState(FieldBaseViewModel& base, const FieldAccessPath& path) const {
        flags(base, path);
        errorAndLoader(base, path);
    }
    FieldViewModel withRowState(FieldViewModel vm, const FieldAccessPath& path) const {
        rowState(vm.mutate().fieldBase, path);
        return vm;
    }

    FieldViewModel applyPhone(FieldViewModel vm, const FieldAccessPath& path, const std::string& stored) const {
        auto parsed = PhoneCodeAssetHelper::parse(stored);
        std::string number = parsed ? parsed->number : stored;
        std::optional<Choice> callingCode;
        if (parsed && !parsed->callingCode.empty()) callingCode = PhoneCodeAssetHelper::choice(parsed->callingCode, stored);
        FieldViewModel changed = textChanges(vm, number, true);
        auto phone = changed.mutateAs<PhoneNumberViewModel>();
        if (!phone) return {};
        if (callingCode) {
            ChoiceSubFieldViewModel code = phone->countryCode();
            code.fieldValue.selectedChoice = callingCode;
            phone->setCountryCode(std::move(code));
        }
        rowState(phone->fieldBase, path);
        return changed;
    }

    FieldViewModel applyChoices(FieldViewModel vm, const FieldAccessPath& path, const ChoiceList& choices,
                                const std::optional<Choice>* selected,
                                const std::vector<Choice>* selectedList) const {
        auto choice = dynamic_cast<ChoiceViewModelProtocol*>(&vm.mutate());
        ChoiceModelManager& manager = choice->manager;
        if (choice->isDynamicLookup) {
            manager.models = ChoiceModelList(choices, {.allowsDeselection = true});
            manager.refineChoices();
            manager.refineCache();
            choice->loadMore = loadMoreFor(manager.models.size(), CoreConstants::choiceFetchLimit);
        } else if (auto task = find(m_record.choiceInfo, path);
                   task && (*task == FieldTaskType::addChoices() || *task == FieldTaskType::clear())) {
            manager.models = *task == FieldTaskType::addChoices()
                                 ? ChoiceModelList(choices, {.allowsDeselection = true})
                                 : ChoiceModelList{};
            manager.refineChoices();
            manager.refineCache();
            choice->loadMore = LoadMore::loaded;
        }
        flags(choice->fieldBase, path);
        if (selected) {
            choice->setSelectedChoice(
                ChoiceModel::make(*selected, {.allowsDeselection = true, .selected = true}));
        } else {
            manager.selectedModels =
                makeChoiceModels(*selectedList, {.allowsDeselection = true, .selected = true});
            manager.refineOtherChoice();
            manager.refineChoices();
            manager.refineCache();
        }
        errorAndLoader(choice->fieldBase, path);
        auto info = find(m_record.loadingInfo, path);
        manager.setLoading(choice->fieldBase.isLoading, info ? info->tagId : std::nullopt);
        return vm;
    }

    FieldViewModel applyURL(FieldViewModel vm, const FieldAccessPath& path, const std::string& stored) const {
        auto url = vm.mutateAs<URLViewModel>();
        if (auto elements = URLUtil::url(stored)) {
            url->urlSubField().fieldValue = elements->url;
            if (!elements->title.empty()) url->titleSubField().fieldValue = elements->title;
            if (!elements->linkName.empty()) url->linkNameSubField().fieldValue = elements->linkName;
            bool showLinkName = url->shouldShowLinkNameField();
            bool showTitle = url->shouldShowTitleField();
            url->linkNameSubField().isHidden = !showLinkName;
            url->linkNameSubField().shouldShow = showLinkName;
            url->titleSubField().isHidden = !showTitle;
            url->titleSubField().shouldShow = showTitle;
        } else {
            url->urlSubField().fieldValue = stored;
        }
        rowState(url->fieldBase, path);
        return vm;
    }

    static MediaDataState stateOfSource(const std::optional<std::string>& source) {
        return source && !source->empty() ? MediaDataState::fetching : MediaDataState::empty;
    }

    FieldViewModel applyAudio(FieldViewModel vm, const FieldAccessPath& path, const MediaFieldValueProtocol& value) const {
        auto audio = vm.mutateAs<AudioViewModel>();
        const auto* info = mediaInfo(path);
        audio->data = info ? info->mediaMetaData : std::nullopt;
        audio->recordedDuration = info ? info->recordLimit : std::nullopt;
        audio->setSourcePath(value.sourcePath);
        if (audio->data && audio->data->data) audio->dataState = audio->data->dataState(audio->fieldType());
        else audio->dataState = stateOfSource(value.sourcePath);
        rowState(audio->fieldBase, path);
        return vm;
    }

    FieldViewModel applyImage(FieldViewModel vm, const FieldAccessPath& path, const ImageFieldValue& value) const {
        auto image = vm.mutateAs<ImageViewModel>();
        const auto* info = mediaInfo(path);
        image->data = info ? info->mediaMetaData : std::nullopt;
        image->progress = progress(path);
        image->setSourcePath(value.sourcePath);
        if (image->data && image->data->previewData) image->dataState = image->data->dataState(image->fieldType());
        else if (value.fileData && !value.fileData->empty()) image->dataState = MediaDataState::image;
        else if (value.sourcePath && !value.sourcePath->empty())
            image->dataState = image->inputType() == 0 ? MediaDataState::image : MediaDataState::fetching;
        else image->dataState = MediaDataState::empty;
        rowState(image->fieldBase, path);
        return vm;
    }

    FieldViewModel applyMedia(FieldViewModel vm, const FieldAccessPath& path, const MediaFieldValueProtocol& value) const {
        auto media = vm.mutateAs<MediaFieldViewModelProtocol>();
        const auto* info = mediaInfo(path);
        media->progress = progress(path);
        media->data = info ? info->mediaMetaData : std::nullopt;
        media->dataState = MediaDataState::empty;
        media->setSourcePath(value.sourcePath);
        if (auto video = dynamic_cast<VideoViewModel*>(media))
            video->recordedDuration = info ? info->recordLimit : std::nullopt;
        if (media->data && media->data->data) media->dataState = media->data->dataState(media->fieldType());
        else media->dataState = stateOfSource(value.sourcePath);
        rowState(media->fieldBase, path);
        return vm;
    }

    const SubFormRecordViewModel& m_record;
};

}  // namespace

FormViewModelLibrary ViewModelConstructor::subFormViewModelLibrary(const FormViewModelLibrary& viewModelLibrary,
                                                                   const LinkNameIndex& baseIndices,
                                                                   const SubFormRecordViewModel& record) {
    FormViewModelLibrary library = viewModelLibrary;
    RowApplier applier(record);
    // Each changed section's fields are stored back (and its columns dealt)
    // once after the pass rather than after every field: the same columns,
    // without the quadratic cost.
    std::unordered_map<std::size_t, FieldViewModels> changedSections;
    for (const auto& [path, value] : record.entry.values) {
        if (!path.isRowPath()) continue;
        auto found = baseIndices.find(path.fieldLinkName());
        if (found == baseIndices.end()) continue;
        auto position = found->second.asField();
        if (!position || !library.viewModel(found->second)) continue;
        auto s = static_cast<std::size_t>(position->section);
        auto pending = changedSections.find(s);
        if (pending == changedSections.end())
            pending = changedSections.emplace(s, library.sections[s].fieldsInSection.list()).first;
        FieldViewModel& slot = pending->second[static_cast<std::size_t>(position->no)];
        FieldViewModel changed = path.asSubFormField() ? applier.applyField(slot, path, value)
                                                       : applier.applySubField(slot, path, value);
        if (!changed) continue;
        slot = std::move(changed);
    }
    for (auto& [s, fields] : changedSections) library.sections[s].setFieldsInSection(std::move(fields));
    return library;
}

}  // namespace plexora
