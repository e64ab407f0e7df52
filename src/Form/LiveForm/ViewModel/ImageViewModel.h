#pragma once
// An image field: a photo taken, picked, drawn or given by URL, with its
// capture, crop, annotation and text-recognition settings.

#include "Form/LiveForm/ViewModel/LinkFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"
#include "RIRavaRodidirov/Form/JSONValue.h"
#include "RIRavaRodidirov/Forward.h"

#include <map>
#include <optional>
#include <string>

namespace plexora {

class ImageViewModel final : public ClonableViewModel<ImageViewModel, MediaFieldViewModelProtocol>,
                             public StoredLinkSubFields {
public:
    explicit ImageViewModel(const RIRavaRodidirov::ImageField& field);

    std::optional<RIRavaRodidirov::JSONDictionary> annotationDict;
    RIRavaRodidirov::CameraProperties cameraProperties;
    std::optional<RIRavaRodidirov::Bytes> scribbledData;
    std::optional<RIRavaRodidirov::JSONDictionary> customOCRmodelsDict;

    RIRavaRodidirov::ImageDimensionType imageDimension() const { return m_imageDimension; }
    RIRavaRodidirov::ImageInputType inputType() const { return m_inputType; }
    bool isAnnotateEnabled() const { return m_isAnnotateEnabled; }

    // The image is given by a URL with a host.
    bool isUrl() const;
    // Also writes the address into the URL sub-field (empty when absent).
    void setSourcePath(std::optional<std::string> path) override;
    // A link whose file is not here, yet or any more: the link is the source
    // path, the file goes, and the image takes the state given.
    void setLinkWithoutFile(std::optional<std::string> link, MediaDataState state);

protected:
    double nativeEstimatedHeight() const override { return automaticDimension; }

private:
    RIRavaRodidirov::ImageDimensionType m_imageDimension = RIRavaRodidirov::ImageDimensionType::original;
    RIRavaRodidirov::ImageInputType m_inputType = 1;
    bool m_isAnnotateEnabled = false;
};

// An annotation as a stored image value carries it: texts as they are,
// numbers and switches as text; nested values are not part of it.
std::optional<std::map<std::string, std::string>> storedImageAnnotation(
    const std::optional<RIRavaRodidirov::JSONDictionary>& annotation);

}  // namespace plexora
