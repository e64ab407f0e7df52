// The files, links and models the field managers hand back. Each is shown in
// the screen's copy at once, so the cell changes before anything leaves the
// device, then written through the host, which uploads a named file.
#include "Form/LiveForm/FieldEditor/FieldEditor.h"

#include "Form/LiveForm/ChildScreens/SubForm/SubFormDataSource.h"
#include "Form/LiveForm/FieldEditor/FieldEditorHost.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/LiveForm/ViewModel/FileUploadViewModel.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/MediaDataState.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/MediaMetaData.h"
#include "Form/LiveForm/ViewModel/RecordLimit.h"
#include "Form/LiveForm/ViewModel/SignatureViewModel.h"
#include "Form/LiveForm/ViewModel/VideoViewModel.h"
#include "SectionList/Utils/FolderName.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

namespace {

// The record's value of a media field holding the file, or the empty one.
// A file's name is what it is uploaded under and its path until then.
rr::InputValues mediaValue(rr::FieldType kind, const MediaMetaData* file) {
    if (kind == rr::FieldType::image) {
        rr::ImageFieldValue value;
        if (file) {
            value.fileData = file->data;
            value.thumbnailData = file->previewData;
            value.fileName = file->fileNameWithExtension;
            value.sourcePath = file->fileNameWithExtension;
        }
        return value;
    }
    rr::MediaFieldValue value;
    if (file) {
        value.fileData = file->data;
        value.fileName = file->fileNameWithExtension;
        value.sourcePath = file->fileNameWithExtension;
    }
    return value;
}

// A file the road can take: with its bytes, named inside its folder.
bool takesFile(const MediaMetaData& file) {
    return file.data && isFolderName(file.fileNameWithExtension);
}

rr::FieldAccessPath siblingPath(const rr::FieldAccessPath& of, const std::string& linkName) {
    if (of.kind() == rr::FieldAccessPath::Kind::subFormField)
        return rowPath(of.subFormLinkName(), of.entryId(), linkName);
    return rr::FieldAccessPath::field(linkName);
}

}  // namespace

void FieldEditor::storeFile(const FieldViewModelProtocol& field, const MediaMetaData& file,
                            const std::optional<RecordLimit>& duration,
                            const std::optional<rr::Bytes>& scribbledData) {
    const auto path = heldPath(field);
    if (!path || !takesFile(file)) return;
    const auto kind = m_host->storedField(*path)->fieldType();
    m_host->showMedia(*path, file, m_host->fileState(kind, file), duration, std::nullopt, scribbledData);
    m_host->commit(*path, mediaValue(kind, &file));
}

void FieldEditor::removeFile(const FieldViewModelProtocol& field) {
    const auto path = heldPath(field);
    if (!path) return;
    const auto kind = m_host->storedField(*path)->fieldType();
    m_host->showMedia(*path, std::nullopt, MediaDataState::empty, std::nullopt, std::nullopt, std::nullopt);
    if (const auto* image = dynamic_cast<const ImageViewModel*>(&field)) emptyRecognisedTexts(*image, *path);
    m_host->commit(*path, mediaValue(kind, nullptr));
}

void FieldEditor::upload(const MediaMetaData& image, const std::optional<rr::Bytes>& scribbledData,
                         const ImageViewModel& viewModel) {
    storeFile(viewModel, image, std::nullopt, scribbledData);
}

void FieldEditor::upload(const MediaMetaData& file, const FileUploadViewModel& viewModel) {
    storeFile(viewModel, file, std::nullopt, std::nullopt);
}

void FieldEditor::upload(const MediaMetaData& signature, const SignatureViewModel& viewModel) {
    storeFile(viewModel, signature, std::nullopt, std::nullopt);
}

void FieldEditor::upload(const MediaMetaData& audio, double duration, const AudioViewModel& viewModel) {
    storeFile(viewModel, audio, RecordLimit::fromDuration(duration), std::nullopt);
}

void FieldEditor::upload(const MediaMetaData& video, double duration, const VideoViewModel& viewModel) {
    storeFile(viewModel, video, RecordLimit::fromDuration(duration), std::nullopt);
}

void FieldEditor::deleteImage(const ImageViewModel& viewModel) {
    removeFile(viewModel);
}

void FieldEditor::deleteFile(const FileUploadViewModel& viewModel) {
    removeFile(viewModel);
}

void FieldEditor::deleteSignature(const SignatureViewModel& viewModel) {
    removeFile(viewModel);
}

void FieldEditor::deleteAudio(const AudioViewModel& viewModel) {
    removeFile(viewModel);
}

void FieldEditor::deleteVideo(const VideoViewModel& viewModel) {
    removeFile(viewModel);
}

void FieldEditor::reset(const MediaMetaData& image, const std::optional<rr::JSONDictionary>& annotation,
                        const ImageViewModel& field) {
    const auto path = heldPath(field);
    if (!path || !takesFile(image)) return;
    // The picture keeps the path it had: read before the store names the
    // field after the new file.
    const FieldViewModel before = m_host->storedField(*path);
    const auto* media = before.as<MediaFieldViewModelProtocol>();
    const std::optional<std::string> sourcePath = media ? media->sourcePath() : std::nullopt;
    m_host->showMedia(*path, image, MediaDataState::image, std::nullopt, annotation, std::nullopt);
    rr::ImageFieldValue value;
    value.fileData = image.data;
    value.thumbnailData = image.previewData;
    value.annotationInfo = SubFormDataSource::storedAnnotation(annotation);
    // Named, so that it is uploaded: a value without a name would replace the
    // stored file by a picture that never leaves the device.
    value.fileName = image.fileNameWithExtension;
    value.sourcePath = sourcePath;
    m_host->commit(*path, value);
}

void FieldEditor::upload(const std::string& urlString, const ImageViewModel& field) {
    const auto path = heldPath(field);
    if (!path || urlString.empty()) return;
    m_host->showImageLink(*path, urlString);
    rr::ImageFieldValue value;
    value.sourcePath = urlString;
    m_host->commit(*path, value);
    m_host->downloadImageLink(*path, urlString);
}

void FieldEditor::storeARModel(const ARViewModel& field, const std::optional<rr::ARModel>& model,
                               const std::vector<rr::ARTag>& annotation) {
    const auto path = heldPath(field);
    if (!path) return;
    m_host->showARModel(*path, model, annotation);
    // Removing a model keeps the field's saturation.
    const FieldViewModel stored = m_host->storedField(*path);
    const auto* held = stored.as<ARViewModel>();
    const rr::ARSaturation saturation = held ? held->saturation : field.saturation;
    m_host->commit(*path, rr::ARFieldValue{model, annotation, saturation});
}

void FieldEditor::didSelect(const rr::ARModel& model, const std::vector<rr::ARTag>& annotation,
                            const ARViewModel& viewModel) {
    storeARModel(viewModel, model, annotation);
}

void FieldEditor::deleteARModel(const ARViewModel& viewModel) {
    storeARModel(viewModel, std::nullopt, {});
}

// The custom models' fields count only when every model lists link names;
// the standard models' follow. A name listed twice is emptied twice.
void FieldEditor::emptyRecognisedTexts(const ImageViewModel& image, const rr::FieldAccessPath& imagePath) {
    std::vector<std::string> linkNames;
    if (image.customOCRmodelsDict && !image.customOCRmodelsDict->empty()) {
        std::vector<std::string> custom;
        bool allLists = true;
        for (const auto& [model, filled] : *image.customOCRmodelsDict) {
            const auto* names = filled.arrayValue();
            if (!names) allLists = false;
            for (const auto& name : names ? *names : rr::JSONValue::Array{}) {
                if (const auto* text = name.stringValue())
                    custom.push_back(*text);
                else
                    allLists = false;
            }
        }
        if (allLists) linkNames = std::move(custom);
    }
    const auto standard = m_host->recognisedFields(imagePath);
    linkNames.insert(linkNames.end(), standard.begin(), standard.end());
    if (linkNames.empty()) return;
    std::vector<rr::FieldAccessPath> paths;
    paths.reserve(linkNames.size());
    for (const auto& linkName : linkNames) paths.push_back(siblingPath(imagePath, linkName));
    m_host->emptyTexts(paths);
}

}  // namespace plexora
