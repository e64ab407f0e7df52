#include "Form/LiveForm/DataSource/FormDataSource.h"

#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/MediaFieldChange.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "Form/LiveForm/ViewModel/VideoViewModel.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

namespace {

rr::FieldValue downloadedValue(rr::FieldType type, const std::optional<rr::Bytes>& data,
                               const std::optional<std::string>& sourcePath) {
    // An image keeps the bytes as its thumbnail; other kinds as the file.
    if (type == rr::FieldType::image) {
        rr::ImageFieldValue value;
        value.thumbnailData = data;
        value.sourcePath = sourcePath;
        return value;
    }
    rr::MediaFieldValue value;
    value.fileData = data;
    value.sourcePath = sourcePath;
    return value;
}

}  // namespace

FormDataSource::Position FormDataSource::updateMediaChanges(const rr::FieldAccessPath& path,
                                                            const std::optional<MediaMetaData>& mediaMetaData,
                                                            MediaDataState mediaState,
                                                            const std::optional<RecordLimit>& duration,
                                                            const std::optional<rr::JSONDictionary>& annotationInfo,
                                                            const std::optional<rr::Bytes>& scribbledData) {
    FieldViewModel vm = getViewModel(path);
    if (!vm) return std::nullopt;
    if (!vm.as<MediaFieldViewModelProtocol>()) return shownPosition(path);
    const bool changed =
        applyMediaFieldChange(vm, {mediaMetaData, mediaState, duration, annotationInfo, scribbledData});
    if (changed) {
        vm.mutateAs<MediaFieldViewModelProtocol>()->progress = -1;
        setViewModel(path, vm);
    }
    return shownPosition(path);
}

template <typename MakeValue>
FormDataSource::Position FormDataSource::changeRowMedia(const rr::FieldAccessPath& path,
                                                        const std::optional<std::string>& sourcePath,
                                                        MakeValue makeValue) {
    auto stored = storedRowValue(path);
    if (!stored) return std::nullopt;
    const rr::MediaFieldValueProtocol* media = rr::mediaValue(*stored->value);
    if (!media || media->sourcePath != sourcePath) return std::nullopt;
    bool isImage = std::holds_alternative<rr::ImageFieldValue>(*stored->value);
    // A download is no edit of the row.
    return storeRowValue(*stored, path,
                         makeValue(isImage ? rr::FieldType::image : rr::FieldType::fileUpload));
}

FormDataSource::Position FormDataSource::updateMediaDownloadChanges(const rr::FieldAccessPath& path,
                                                                    const rr::Bytes& data,
                                                                    const std::optional<std::string>& sourcePath) {
    if (path.isRowPath())
        return changeRowMedia(path, sourcePath,
                              [&](rr::FieldType type) { return downloadedValue(type, data, sourcePath); });
    FieldViewModel vm = getViewModel(path);
    auto media = vm.as<MediaFieldViewModelProtocol>();
    // A download for a file the field no longer holds is stale.
    if (!media || media->sourcePath() != sourcePath) return std::nullopt;
    rr::FieldType type = vm->fieldType();
    SubFormRecordMediaInfo info = MediaMetaData::mediaMetaData(downloadedValue(type, data, sourcePath), type);
    auto* editable = vm.mutateAs<MediaFieldViewModelProtocol>();
    editable->data = info.mediaMetaData;
    editable->dataState = info.mediaMetaData ? info.mediaMetaData->dataState(type) : MediaDataState::corrupted;
    if (auto* length = recordedDuration(vm)) *length = info.recordLimit;
    setViewModel(path, vm);
    return shownPosition(path);
}

FormDataSource::Position FormDataSource::updateMediaDownloadFailedChanges(const rr::FieldAccessPath& path,
                                                                          const std::optional<std::string>& sourcePath) {
    if (path.isRowPath())
        return changeRowMedia(path, sourcePath,
                              [&](rr::FieldType type) { return downloadedValue(type, std::nullopt, sourcePath); });
    FieldViewModel vm = getViewModel(path);
    auto media = vm.as<MediaFieldViewModelProtocol>();
    if (!media || media->sourcePath() != sourcePath) return std::nullopt;
    auto* editable = vm.mutateAs<MediaFieldViewModelProtocol>();
    editable->data.reset();
    editable->dataState = MediaDataState::corrupted;
    setViewModel(path, vm);
    return shownPosition(path);
}

}  // namespace plexora
