/*
 * Turns an image field's definition into the state a form works with: link sub-fields, a data
 * state and the list of inputs on offer. Later changes of address go through setSourcePath, which
 * keeps the source path and the URL sub-field in step, and setLinkWithoutFile builds on it. A
 * separate function flattens an annotation into plain text pairs.
 */
#include "Form/LiveForm/ViewModel/ImageViewModel.h"

#include "Foundation/URL.h"
#include "RIRavaRodidirov/Form/Fields.h"

#include <charconv>

namespace plexora {

ImageViewModel::ImageViewModel(const RIRavaRodidirov::ImageField& field)
    : ClonableViewModel(field, field.value, true),
      cameraProperties(field.cameraProperties),
      customOCRmodelsDict(field.customOCRModels),
      m_imageDimension(field.imageDimension),
      m_inputType(field.inputType),
      m_isAnnotateEnabled(field.isAnnotateEnabled) {
    // Both flags must be set before makeLinkSubFields, which reads them to decide whether the
    // title and link name show.
    titleRequired = field.isTitleFieldRequired;
    linkNameRequired = field.isLinkNameFieldRequired;
    makeLinkSubFields(fieldBase.linkName, field.urlText, field.linkNameText, field.titleText, field.isDisabled(),
                      fieldBase.descriptionType, fieldBase.descriptionValue);
    if (m_hasFileData) dataState = MediaDataState::image;
    switch (m_inputType) {
        // Even types add a link. Type 4 with the photo library allowed gives camera, gallery,
        // link, scribbler; type 3 without it gives camera, scribbler.
        case 1: case 3: case 5: case 2: case 4: case 6:
            mediaInputTypes.push_back(MediaInputType::camera);
            if (cameraProperties.allowPhotoLibrary) mediaInputTypes.push_back(MediaInputType::gallery);
            if (m_inputType % 2 == 0) mediaInputTypes.push_back(MediaInputType::link);
            mediaInputTypes.push_back(MediaInputType::scribbler);
            break;
        default:  // given only by URL
            mediaInputTypes.push_back(MediaInputType::link);
            break;
    }
}

bool ImageViewModel::isUrl() const {
    if (!m_sourcePath) return false;
    auto url = Foundation::URL::make(*m_sourcePath);
    return url && url->host().has_value();
}

void ImageViewModel::setSourcePath(std::optional<std::string> path) {
    // Copied before the move below, which would leave nothing reliable to read.
    urlField.fieldValue = path.value_or("");
    m_sourcePath = std::move(path);
}

void ImageViewModel::setLinkWithoutFile(std::optional<std::string> link, MediaDataState state) {
    setSourcePath(std::move(link));
    data.reset();
    dataState = state;
}

std::optional<std::map<std::string, std::string>> storedImageAnnotation(
    const std::optional<RIRavaRodidirov::JSONDictionary>& annotation) {
    // No annotation gives nullopt, while one holding only nested values gives an empty map.
    if (!annotation) return std::nullopt;
    std::map<std::string, std::string> stored;
    for (const auto& [key, value] : *annotation) {
        if (const auto* text = value.stringValue()) {
            stored[key] = *text;
        } else if (const auto* number = value.numberValue()) {
            char buffer[64];
            // to_chars writes no terminating zero, so its end pointer bounds the text.
            stored[key] = std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, *number).ptr);
        } else if (const auto* flag = value.boolValue()) {
            stored[key] = *flag ? "true" : "false";
        }
    }
    return stored;
}

}  // namespace plexora
