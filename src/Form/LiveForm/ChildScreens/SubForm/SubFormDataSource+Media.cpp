#include "Form/LiveForm/ChildScreens/SubForm/SubFormDataSource.h"

#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/MediaDataState.h"
#include "Form/LiveForm/ViewModel/MediaFieldChange.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/SubFormRecordProperties.h"
#include "Form/LiveForm/ViewModel/VideoViewModel.h"
#include "SectionList/Utils/FolderName.h"

#include "RIRavaRodidirov/Form/URLUtil.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

namespace {

// The stored image value has no place for a title or link name, so a
// linked image stores its link alone.
rr::ImageFieldValue rowLinkedImageValue(const std::optional<std::string>& sourcePath) {
    rr::ImageFieldValue value;
    value.sourcePath = sourcePath;
    return value;
}

rr::MediaFieldValue rowServerMediaValue(const std::optional<rr::Bytes>& data,
                                        const std::optional<std::string>& sourcePath) {
    rr::MediaFieldValue value;
    value.fileData = data;
    value.sourcePath = sourcePath;
    return value;
}

}  // namespace

std::optional<std::map<std::string, std::string>> SubFormDataSource::storedAnnotation(
    const std::optional<rr::JSONDictionary>& annotation) {
    return storedImageAnnotation(annotation);
}

std::optional<Foundation::IndexPath> SubFormDataSource::updateMediaChanges(
    const FieldAccessPath& path, const std::optional<MediaMetaData>& mediaMetaData, MediaDataState mediaState,
    const std::optional<RecordLimit>& duration, const std::optional<rr::JSONDictionary>& annotationInfo,
    const std::optional<rr::Bytes>& scribbledData) {
    FieldViewModel viewModel = getViewModel(path);
    if (!viewModel) return std::nullopt;
    if (!viewModel.as<MediaFieldViewModelProtocol>()) return indexPath(path);
    // The file's name becomes the field's source path: a name that would
    // leave its folder is refused.
    if (mediaMetaData && !isFolderName(mediaMetaData->fileNameWithExtension)) return std::nullopt;
    if (!applyMediaFieldChange(viewModel,
                               {mediaMetaData, mediaState, duration, annotationInfo, scribbledData}))
        return indexPath(path);
    setViewModel(path, viewModel);
    std::optional<rr::FieldValue> stored;
    if (mediaMetaData && viewModel->fieldType() == rr::FieldType::image) {
        rr::ImageFieldValue value;
        value.fileData = mediaMetaData->data;
        value.thumbnailData = mediaMetaData->previewData;
        value.annotationInfo = SubFormDataSource::storedAnnotation(annotationInfo);
        value.sourcePath = mediaMetaData->fileNameWithExtension;
        stored = value;
    } else if (mediaMetaData) {
        stored = rowServerMediaValue(mediaMetaData->data, mediaMetaData->fileNameWithExtension);
    }
    update(stored, path);
    return indexPath(path);
}

std::optional<Foundation::IndexPath> SubFormDataSource::updateMediaSourcePathChanges(
    const FieldAccessPath& path, const std::string& sourcePath) {
    FieldViewModel viewModel = getViewModel(path);
    if (!viewModel.as<MediaFieldViewModelProtocol>()) return std::nullopt;
    viewModel.mutateAs<MediaFieldViewModelProtocol>()->setSourcePath(sourcePath);
    setViewModel(path, viewModel);
    if (record) {
        const auto stored = record->entry.values.find(path);
        if (stored != record->entry.values.end() && rr::mediaValue(stored->second)) {
            rr::FieldValue value = stored->second;
            std::visit(
                [&](auto& held) {
                    if constexpr (std::is_base_of_v<rr::MediaFieldValueProtocol,
                                                    std::decay_t<decltype(held)>>)
                        held.sourcePath = sourcePath;
                },
                value);
            update(value, path);
        }
    }
    return indexPath(path);
}

std::optional<Foundation::IndexPath> SubFormDataSource::updateMediaDownloadChanges(
    const FieldAccessPath& path, const rr::Bytes& data, const std::optional<std::string>& sourcePath) {
    FieldViewModel viewModel = getViewModel(path);
    const auto* media = viewModel.as<MediaFieldViewModelProtocol>();
    // A download for a file the field no longer holds is stale.
    if (!media || media->sourcePath() != sourcePath) return std::nullopt;
    const rr::FieldType type = viewModel->fieldType();
    rr::FieldValue value = rowServerMediaValue(data, sourcePath);
    if (type == rr::FieldType::image) {
        rr::ImageFieldValue image;
        image.thumbnailData = data;
        image.sourcePath = sourcePath;
        value = image;
    }
    const SubFormRecordMediaInfo info = MediaMetaData::mediaMetaData(value, type);
    auto* editable = viewModel.mutateAs<MediaFieldViewModelProtocol>();
    editable->data = info.mediaMetaData;
    editable->dataState =
        info.mediaMetaData ? info.mediaMetaData->dataState(type) : MediaDataState::corrupted;
    if (auto* length = recordedDuration(viewModel)) *length = info.recordLimit;
    update(value, path);
    setViewModel(path, viewModel);
    return indexPath(path);
}

std::optional<Foundation::IndexPath> SubFormDataSource::updateMediaDownloadFailedChanges(
    const FieldAccessPath& path, const std::optional<std::string>& sourcePath) {
    FieldViewModel viewModel = getViewModel(path);
    const auto* media = viewModel.as<MediaFieldViewModelProtocol>();
    if (!media || media->sourcePath() != sourcePath) return std::nullopt;
    auto* editable = viewModel.mutateAs<MediaFieldViewModelProtocol>();
    editable->data.reset();
    editable->dataState = MediaDataState::corrupted;
    setViewModel(path, viewModel);
    if (const auto* image = viewModel.as<ImageViewModel>()) {
        rr::ImageFieldValue value = rowLinkedImageValue(sourcePath);
        value.annotationInfo = SubFormDataSource::storedAnnotation(image->annotationDict);
        update(value, path);
    } else {
        update(rowServerMediaValue(std::nullopt, sourcePath), path);
    }
    return indexPath(path);
}

std::optional<Foundation::IndexPath> SubFormDataSource::updateImageAnnotation(
    const AnnotationHelper& annotation, const FieldAccessPath& path) {
    FieldViewModel viewModel = getViewModel(path);
    if (!viewModel.as<ImageViewModel>()) return std::nullopt;
    auto* image = viewModel.mutateAs<ImageViewModel>();
    image->annotationDict = annotation.annotationInfo;
    if (image->data) image->data->data = annotation.imageData;
    setViewModel(path, viewModel);
    rr::ImageFieldValue value = rowLinkedImageValue(image->sourcePath());
    value.fileData = annotation.imageData;
    value.thumbnailData = image->data ? image->data->previewData : std::nullopt;
    value.annotationInfo = SubFormDataSource::storedAnnotation(annotation.annotationInfo);
    update(value, path);
    return indexPath(path);
}

std::optional<Foundation::IndexPath> SubFormDataSource::updateARChanges(
    const FieldAccessPath& path, const std::optional<rr::ARModel>& model,
    const std::vector<rr::ARTag>& annotation) {
    FieldViewModel viewModel = getViewModel(path);
    const auto* ar = viewModel.as<ARViewModel>();
    if (!ar) return std::nullopt;
    if (ar->model == model && ar->annotation == annotation) return indexPath(path);
    auto* editable = viewModel.mutateAs<ARViewModel>();
    editable->model = model;
    editable->annotation = annotation;
    setViewModel(path, viewModel);
    update(rr::ARFieldValue{model, annotation, editable->saturation}, path);
    return indexPath(path);
}

// --- Images from a link -------------------------------------------------------------------

std::optional<Foundation::IndexPath> SubFormDataSource::updateImageUrlChanges(const FieldAccessPath& path,
                                                                              const std::string& urlString) {
    FieldViewModel viewModel = getViewModel(path);
    if (!viewModel.as<ImageViewModel>()) return std::nullopt;
    viewModel.mutateAs<ImageViewModel>()->setLinkWithoutFile(urlString, MediaDataState::fetching);
    setViewModel(path, viewModel);
    update(rowLinkedImageValue(urlString), path);
    return indexPath(path);
}

std::optional<Foundation::IndexPath> SubFormDataSource::updateImageUrlChanges(
    const FieldAccessPath& path, const rr::Bytes& data, const std::optional<std::string>& urlString) {
    FieldViewModel viewModel = getViewModel(path);
    const auto* shown = viewModel.as<ImageViewModel>();
    // Bytes for a link the user has since replaced are dropped.
    if (!shown || shown->sourcePath() != urlString) return std::nullopt;
    rr::ImageFieldValue probe = rowLinkedImageValue(urlString);
    probe.fileData = data;
    probe.thumbnailData = MediaMetaData::jpegThumbnail(data);
    const SubFormRecordMediaInfo info = MediaMetaData::mediaMetaData(probe, true, rr::FieldType::image);
    auto* image = viewModel.mutateAs<ImageViewModel>();
    image->setSourcePath(urlString);
    image->urlSubField().fieldValue = urlString.value_or("");
    image->data = info.mediaMetaData;
    rr::ImageFieldValue stored = rowLinkedImageValue(urlString);
    if (info.mediaMetaData) {
        const bool isImage = info.mediaMetaData->fileType == MediaMetaData::MediaType::image;
        image->dataState = isImage ? MediaDataState::image : MediaDataState::corrupted;
        stored.fileData = data;
        stored.thumbnailData = info.mediaMetaData->previewData;
    } else {
        image->dataState = MediaDataState::corrupted;
    }
    update(stored, path);
    setViewModel(path, viewModel);
    return indexPath(path);
}

std::optional<Foundation::IndexPath> SubFormDataSource::updateImageUrlFailedChanges(
    const FieldAccessPath& path, const std::optional<std::string>& urlString) {
    FieldViewModel viewModel = getViewModel(path);
    const auto* shown = viewModel.as<ImageViewModel>();
    if (!shown || shown->sourcePath() != urlString) return std::nullopt;
    viewModel.mutateAs<ImageViewModel>()->setLinkWithoutFile(urlString, MediaDataState::corrupted);
    setViewModel(path, viewModel);
    update(rowLinkedImageValue(urlString), path);
    return indexPath(path);
}

std::optional<rr::InputValues> SubFormDataSource::urlImageFieldInputValue(const FieldAccessPath& path) const {
    const FieldViewModel viewModel = getViewModel(path);
    if (!viewModel || !record) return std::nullopt;
    const rr::FieldType type = viewModel->fieldType();
    if (type != rr::FieldType::image && type != rr::FieldType::url) return std::nullopt;
    const auto stored = record->entry.values.find(path);
    if (stored == record->entry.values.end()) return std::nullopt;
    if (type == rr::FieldType::image) {
        const auto* image = std::get_if<rr::ImageFieldValue>(&stored->second);
        return image ? std::optional<rr::InputValues>(*image) : std::nullopt;
    }
    const auto* text = std::get_if<rr::TextFieldValue>(&stored->second);
    if (!text) return std::nullopt;
    const auto elements = rr::URLUtil::url(text->value);
    if (!elements) return std::nullopt;
    return rr::InputValues(rr::LinkInputValue{elements->url, elements->title, elements->linkName});
}

}  // namespace plexora
