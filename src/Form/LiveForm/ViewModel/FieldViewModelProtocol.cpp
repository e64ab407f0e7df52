#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"

#include "Base/Fatal.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/LumoViewModel.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/URLViewModel.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace plexora {

using RIRavaRodidirov::DescriptionType;

FieldViewModelProtocol::~FieldViewModelProtocol() = default;

double FieldViewModelProtocol::height() const { return automaticDimension; }

std::optional<std::string> FieldViewModelProtocol::toolTip() const {
    if (fieldBase.descriptionType != DescriptionType::toolTip) return std::nullopt;
    return fieldBase.descriptionValue;
}

bool FieldViewModelProtocol::shouldDisableDisplay() const { return isDisabledOrReadOnly(); }

std::string FieldViewModelProtocol::nonReusableIdentifier() const {
    return fieldBase.reusableIdentifier + "_" + fieldBase.linkName;
}

std::string FieldViewModelProtocol::modernReusableIdentifier() const { return fieldBase.reusableIdentifier + "modern"; }

std::string FieldViewModelProtocol::reusableIdentifier(FormViewMode mode) const {
    using RIRavaRodidirov::FieldType;
    const std::string& base = fieldBase.reusableIdentifier;
    FieldType kind = fieldBase.fieldType;
    if (auto lumo = dynamic_cast<const LumoViewModel*>(this); lumo && lumo->isCustomLumoField) kind = lumo->baseFieldType;
    bool regular = mode == FormViewMode::regular;
    switch (kind) {
        case FieldType::richText:
        case FieldType::notes:
            return nonReusableIdentifier();
        case FieldType::radio:
        case FieldType::checkbox:
            if (auto choice = dynamic_cast<const ChoiceViewModelProtocol*>(this); choice && choice->isInline())
                return nonReusableIdentifier() + "_" + std::to_string(regular ? choice->allowedNumberOfColumns(mode) : 1);
            return base;
        case FieldType::decisionBox:
        case FieldType::subForm:
            return regular ? modernReusableIdentifier() : base;
        case FieldType::url:
            if (auto url = dynamic_cast<const URLViewModel*>(this)) return url->urlCellReuseIdentifier(base);
            return base;
        case FieldType::image:
        case FieldType::fileUpload:
        case FieldType::signature:
        case FieldType::audio:
        case FieldType::video:
            if (auto media = dynamic_cast<const MediaFieldViewModelProtocol*>(this))
                return reusableIdentifer(media->dataState, *media, mode);
            return base;
        case FieldType::name:
        case FieldType::address:
            return regular ? modernReusableIdentifier() : nonReusableIdentifier();
        case FieldType::ar:
            if (auto ar = dynamic_cast<const ARViewModel*>(this)) {
                if (!ar->model) return base + "_placeholder";
                return regular ? base + "_modern" : base;
            }
            return base;
        default:
            return base;
    }
}

std::string reusableIdentifer(MediaDataState state, const MediaFieldViewModelProtocol& viewModel, FormViewMode mode) {
    std::string identifier;
    writeReusableIdentifer(identifier, state, viewModel, mode);
    return identifier;
}

void writeReusableIdentifer(std::string& identifier, MediaDataState state,
                            const MediaFieldViewModelProtocol& viewModel, FormViewMode mode) {
    using RIRavaRodidirov::FieldType;
    const std::string& base = viewModel.fieldBase.reusableIdentifier;
    bool regular = mode == FormViewMode::regular;
    if (!regular)
        if (auto image = viewModelAs<ImageViewModel>(viewModel); image && image->inputType() == 0) {
            identifier = image->urlCellReuseIdentifier(base);
            return;
        }
    identifier = base;
    bool aspect = viewModel.heightMultiplier().has_value();
    switch (state) {
        case MediaDataState::empty:
            identifier += "empty";
            if (viewModel.fieldBase.fieldType == FieldType::signature || viewModel.fieldBase.fieldType == FieldType::audio)
                return;
            if (regular) {
                identifier += "regular_";
                identifier += std::to_string(viewModel.mediaInputTypes.size());
            }
            return;
        case MediaDataState::fetching:
            identifier += "fetching";
            return;
        case MediaDataState::image:
            identifier += aspect ? "image_aspect" : "image";
            break;
        case MediaDataState::native:
            identifier += aspect ? "image_aspect" : "native";
            break;
        case MediaDataState::corrupted:
            identifier += "corrupted";
            break;
    }
    if (regular) identifier += "regular";
}

RIRavaRodidirov::FieldAccessPath rowPath(const std::string& subFormLinkName, const std::string& entryId,
                                         const std::string& fieldLinkName) {
    return RIRavaRodidirov::FieldAccessPath::subFormField(subFormLinkName, entryId, fieldLinkName);
}

std::optional<std::string> rowTextValue(const RIRavaRodidirov::FieldValueDictionary& values,
                                        const RIRavaRodidirov::FieldAccessPath& path) {
    const auto* text = rowValue<RIRavaRodidirov::TextFieldValue>(values, path);
    if (!text || text->value.empty()) return std::nullopt;
    return text->value;
}

bool showsErrorOrHelpText(const FieldBaseViewModel& base) {
    return base.error.has_value() || base.descriptionType == DescriptionType::helpText;
}

double simpleCellEstimatedHeight(const FieldBaseViewModel& base) { return showsErrorOrHelpText(base) ? 40 : 30; }

FieldViewModelProtocol& FieldViewModel::mutate() {
    Base::precondition(m_ptr != nullptr, "FieldViewModel: mutate() on an empty handle");
    if (m_ptr.use_count() > 1) m_ptr = std::shared_ptr<FieldViewModelProtocol>(m_ptr->clone());
    return *m_ptr;
}

}  // namespace plexora
