#pragma once
// An image field: a photo taken, picked, drawn or given by URL, with its
// capture, crop, annotation and text-recognition settings.

#include "Form/LiveForm/ViewModel/LinkFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"
#include "RIRavaRodidirov/Form/JSONValue.h"

namespace RIRavaRodidirov {
class ImageField;
}

namespace plexora {

class ImageViewModel final : public ClonableViewModel<ImageViewModel, MediaFieldViewModelProtocol>,
                             public LinkFieldViewProtocol {
public:
    explicit ImageViewModel(const RIRavaRodidirov::ImageField& field);

    TextSubFieldViewModel urlField;
    TextSubFieldViewModel linkNameField;
    TextSubFieldViewModel titleField;
    bool titleRequired = false;
    bool linkNameRequired = false;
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

    const TextSubFieldViewModel& urlSubField() const override { return urlField; }
    TextSubFieldViewModel& urlSubField() override { return urlField; }
    const TextSubFieldViewModel& linkNameSubField() const override { return linkNameField; }
    TextSubFieldViewModel& linkNameSubField() override { return linkNameField; }
    const TextSubFieldViewModel& titleSubField() const override { return titleField; }
    TextSubFieldViewModel& titleSubField() override { return titleField; }
    bool isTitleFieldRequired() const override { return titleRequired; }
    bool isLinkNameFieldRequired() const override { return linkNameRequired; }
    const TextSubFieldViewModel& primaryViewModel() const { return urlField; }

protected:
    double nativeEstimatedHeight() const override { return automaticDimension; }

private:
    RIRavaRodidirov::ImageDimensionType m_imageDimension = RIRavaRodidirov::ImageDimensionType::original;
    RIRavaRodidirov::ImageInputType m_inputType = 1;
    bool m_isAnnotateEnabled = false;
};

}  // namespace plexora
