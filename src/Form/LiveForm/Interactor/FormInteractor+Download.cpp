// Media downloads on the form engine: each listed field's file, fetched from
// the record it belongs to (a server path) or by its web address, with one
// retry by address when the record's copy fails. Answers reach the
// presenter on the main queue, and only while the field still names the
// same file: a late download must not cover a file picked meanwhile.

#include "Form/LiveForm/Interactor/FormInteractor.h"

#include "Form/LiveForm/Interactor/CoreAnswers.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/SubFormField.h"

#include "Foundation/URL.h"

namespace plexora {

using namespace RIRavaRodidirov;

namespace {

bool hasWebHost(const std::string& text) {
    const auto url = Foundation::URL::make(text);
    const auto host = url ? url->host() : std::nullopt;
    return host && !host->empty();
}

}  // namespace

std::optional<std::string> FormInteractor::sourcePath(const FieldAccessPath& path) const {
    const auto form = readForm();
    if (!form) return std::nullopt;
    if (path.kind() == FieldAccessPath::Kind::field) {
        const auto field = form->getField(path);
        if (!field) return std::nullopt;
        const auto value = field->getValue();
        if (const auto* image = value.as<ImageFieldValue>()) return image->sourcePath;
        if (const auto* media = value.as<MediaFieldValue>()) return media->sourcePath;
        return std::nullopt;
    }
    if (path.kind() != FieldAccessPath::Kind::subFormField) return std::nullopt;
    const auto* rows = dynamic_cast<const SubFormField*>(form->getField(path.subFormLinkName()).get());
    const auto* entry = rows ? rows->getEntry(path.entryId()) : nullptr;
    if (!entry) return std::nullopt;
    const auto found = entry->values.find(path);
    if (found == entry->values.end()) return std::nullopt;
    const auto* media = mediaValue(found->second);
    return media ? media->sourcePath : std::nullopt;
}

void FormInteractor::downloadData(const std::vector<FieldAccessPath>& paths) {
    for (const auto& path : paths) {
        const auto source = sourcePath(path);
        if (!source || source->empty()) {
            if (auto listener = presenter.lock()) listener->mediaSourcePathEmpty(path);
            continue;
        }
        const auto form = readForm();
        if (hasWebHost(*source) || !viewLinkName || !recordLinkId || !form) {
            downloadByAddress(path, *source);
            continue;
        }
        KQFormAPIService::shared().download(
            *viewLinkName, *recordLinkId, path, *form,
            onMainQueue<Bytes>([self = strongSelf(), path, sourcePath = *source](Result<Bytes> result) {
                // One more try by address, whoever still listens.
                if (!result) return self->downloadByAddress(path, sourcePath);
                auto listener = self->presenter.lock();
                if (listener && self->sourcePath(path) == sourcePath)
                    listener->media(*result, path, sourcePath);
            }));
    }
}

void FormInteractor::downloadByAddress(const FieldAccessPath& path, const std::string& urlString) {
    KQFormAPIService::shared().downloadImage(
        urlString, application.appOwnerName, application.appLinkName,
        onMainQueue<Bytes>([self = strongSelf(), path, urlString](Result<Bytes> result) {
            auto listener = self->presenter.lock();
            if (!listener || self->sourcePath(path) != urlString) return;
            if (result)
                listener->urlImage(*result, path, urlString);
            else
                listener->urlImageDownLoadFailed(path, urlString);
        }));
}

void FormInteractor::downloadAnnotationInfo(const FieldAccessPath& path) {
    const auto form = readForm();
    // Only a stored record has marks to fetch.
    if (!form || !viewLinkName || !recordLinkId) return;
    KQFormAPIService::shared().downloadAnnotatedImage(
        *viewLinkName, *recordLinkId, path, *form,
        onMainQueue<AnnotatedResponse>([self = strongSelf(), path](Result<AnnotatedResponse> result) {
            if (result) {
                if (auto listener = self->presenter.lock())
                    listener->annotatedInfo(path, result->annotation, result->imageData);
                return;
            }
            // The picture and marks the form already holds stand in.
            const auto current = self->readForm();
            const auto field = current ? current->getField(path) : nullptr;
            if (!field) return;
            const auto value = field->getValue();
            const auto* image = value.as<ImageFieldValue>();
            if (!image || !image->fileData) return;
            std::optional<JSONDictionary> annotation;
            if (image->annotationInfo) {
                annotation.emplace();
                for (const auto& [key, text] : *image->annotationInfo)
                    annotation->emplace_back(key, JSONValue(text));
            }
            if (auto listener = self->presenter.lock())
                listener->annotatedInfo(path, annotation, *image->fileData);
        }));
}

}  // namespace plexora
