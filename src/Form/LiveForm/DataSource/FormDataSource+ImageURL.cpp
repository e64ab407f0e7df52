#include "Form/LiveForm/DataSource/FormDataSource.h"

#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

template <typename OnField, typename OnRow>
FormDataSource::Position FormDataSource::changeImage(const rr::FieldAccessPath& path, OnField onField, OnRow onRow) {
    if (!path.isRowPath()) {
        FieldViewModel vm = getViewModel(path);
        if (!vm.as<ImageViewModel>() || !onField(*vm.mutateAs<ImageViewModel>())) return std::nullopt;
        setViewModel(path, vm);
        return shownPosition(path);
    }
    auto stored = storedRowValue(path);
    auto image = stored ? std::get_if<rr::ImageFieldValue>(stored->value) : nullptr;
    if (!image) return std::nullopt;
    rr::ImageFieldValue value = onRow(*image);
    return storeRowValue(*stored, path, rr::FieldValue(value));
}

FormDataSource::Position FormDataSource::updateImageUrlChanges(const rr::FieldAccessPath& path,
                                                               const std::string& urlString) {
    return changeImage(
        path,
        [&](ImageViewModel& vm) {
            vm.setLinkWithoutFile(urlString, MediaDataState::fetching);
            return true;
        },
        [&](rr::ImageFieldValue value) {
            value.sourcePath = urlString;
            return value;
        });
}

FormDataSource::Position FormDataSource::updateImageUrlChanges(const rr::FieldAccessPath& path, const rr::Bytes& data,
                                                               const std::optional<std::string>& urlString) {
    return changeImage(
        path,
        [&](ImageViewModel& vm) {
            // Bytes for an address the user has since replaced are dropped.
            if (vm.sourcePath() != urlString) return false;
            rr::ImageFieldValue value;
            value.fileData = data;
            value.thumbnailData = MediaMetaData::jpegThumbnail(data);
            value.sourcePath = urlString;
            auto info = MediaMetaData::mediaMetaData(value, true, rr::FieldType::image);
            vm.setSourcePath(urlString);
            vm.urlSubField().fieldValue = urlString.value_or("");
            bool isImage = info.mediaMetaData && info.mediaMetaData->fileType == MediaMetaData::MediaType::image;
            vm.dataState = isImage ? MediaDataState::image : MediaDataState::corrupted;
            vm.data = info.mediaMetaData;
            return true;
        },
        [&](const rr::ImageFieldValue& current) {
            // The row keeps the title and link name typed with the address.
            rr::ImageFieldValue value;
            value.fileData = data;
            value.thumbnailData = MediaMetaData::jpegThumbnail(data);
            value.sourcePath = urlString;
            value.title = current.title;
            value.link = current.link;
            return value;
        });
}

FormDataSource::Position FormDataSource::updateImageUrlFailedChanges(const rr::FieldAccessPath& path,
                                                                     const std::optional<std::string>& urlString) {
    return changeImage(
        path,
        [&](ImageViewModel& vm) {
            if (vm.sourcePath() != urlString) return false;
            vm.setLinkWithoutFile(urlString, MediaDataState::corrupted);
            return true;
        },
        [&](const rr::ImageFieldValue&) {
            rr::ImageFieldValue value;
            value.sourcePath = urlString;
            return value;
        });
}

FormDataSource::Position FormDataSource::updateImageAnnotation(const AnnotationHelper& annotation,
                                                               const rr::FieldAccessPath& path) {
    return changeImage(
        path,
        [&](ImageViewModel& vm) {
            vm.annotationDict = annotation.annotationInfo;
            if (vm.data) vm.data->data = annotation.imageData;
            return true;
        },
        [&](rr::ImageFieldValue value) {
            value.fileData = annotation.imageData;
            value.annotationInfo = storedImageAnnotation(annotation.annotationInfo);
            return value;
        });
}

}  // namespace plexora
