#pragma once
// What the five media field view models (image, file upload, signature,
// audio, video) share: the file, its display state, where the server keeps
// it, the upload progress and the inputs the field offers.

#include <optional>
#include <vector>

#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/MediaDataState.h"
#include "Form/LiveForm/ViewModel/MediaMetaData.h"

namespace plexora {

class MediaFieldViewModelProtocol : public FieldViewModelProtocol {
public:
    std::optional<int> mediaDuration;  // longest recording allowed, in seconds
    std::optional<MediaMetaData> data;
    MediaDataState dataState = MediaDataState::empty;
    float progress = -1;  // -1: no upload progress shown
    std::vector<MediaInputType> mediaInputTypes;

    virtual std::optional<double> heightMultiplier() const { return m_heightMultiplier; }
    void setHeightMultiplier(std::optional<double> multiplier) { m_heightMultiplier = multiplier; }
    const std::optional<std::string>& sourcePath() const { return m_sourcePath; }
    virtual void setSourcePath(std::optional<std::string> path) { m_sourcePath = std::move(path); }

    // The prompt of an empty media cell, by kind.
    std::optional<std::string> placeHolderText() const;
    // The row's file name, else the last part of its source path.
    std::optional<std::string> displayText(const RIRavaRodidirov::FieldValueDictionary& values,
                                           const std::string& entryId,
                                           const std::string& subFormLinkName) const override;
    // By display state; the mode plays no part.
    double estimatedHeight(FormViewMode mode) const override;

protected:
    // Fills the common parts from a stored value.
    MediaFieldViewModelProtocol(const RIRavaRodidirov::FieldProtocol& field,
                                const RIRavaRodidirov::MediaFieldValueProtocol& value, bool isImageValue);
    // The estimate of the native state, which differs by kind.
    virtual double nativeEstimatedHeight() const = 0;
    double placeholderHeight() const;
    double imageCellHeight() const;
    double unknownCellHeight() const;
    double audioCellHeight() const;
    // An audio or video field: its longest recording, and a stored file of
    // the field's own kind plays natively.
    void adoptRecording(int longestSeconds, MediaMetaData::MediaType kind);

    std::optional<double> m_heightMultiplier;
    std::optional<std::string> m_sourcePath;
    std::optional<RecordLimit> m_recordLimit;  // what the stored value's recording lasts
    bool m_hasFileData = false;
};

}  // namespace plexora
