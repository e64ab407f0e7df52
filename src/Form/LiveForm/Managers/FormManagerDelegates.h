#pragma once
// What the field input managers and the drafts list report to the form
// presenter (or the sub-form row editor). The reports are the presenter's
// cell-event side: each has an empty default here until that side handles
// it.

#include "Form/LiveForm/Interactor/FormInteractorProtocols.h"
#include "Form/LiveForm/ViewModel/FormViewMode.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Form/JSONValue.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>

namespace plexora {

class ARViewModel;
class AudioViewModel;
class FileUploadViewModel;
class FieldViewModel;
class ImageViewModel;
class SignatureViewModel;
class VideoViewModel;
struct MediaMetaData;

class FormSignatureManagerDelegate {
public:
    virtual ~FormSignatureManagerDelegate();
    virtual FormViewMode viewMode() const { return FormViewMode::compact; }
    virtual void upload(const MediaMetaData&, const SignatureViewModel&) {}
    virtual void deleteSignature(const SignatureViewModel&) {}
};

class FormAudioManagerDelegate {
public:
    virtual ~FormAudioManagerDelegate();
    virtual FormViewMode viewMode() const { return FormViewMode::compact; }
    virtual void upload(const MediaMetaData&, double /*duration*/, const AudioViewModel&) {}
    virtual void deleteAudio(const AudioViewModel&) {}
};

class FormVideoManagerDelegate {
public:
    virtual ~FormVideoManagerDelegate();
    virtual FormViewMode viewMode() const { return FormViewMode::compact; }
    virtual void upload(const MediaMetaData&, double /*duration*/, const VideoViewModel&) {}
    virtual void deleteVideo(const VideoViewModel&) {}
};

class FormImageManagerDelegate : public FormAnalyticsInfoProtocol {
public:
    ~FormImageManagerDelegate() override;
    // The form's view mode: the manager titles its sheets in compact mode only.
    virtual FormViewMode viewMode() const { return FormViewMode::compact; }
    virtual void cancelledCapturing(const ImageViewModel&) {}
    virtual void completedCapturing(const ImageViewModel&) {}
    virtual void deleteImage(const ImageViewModel&) {}
    virtual void upload(const std::string& /*urlString*/, const ImageViewModel&) {}
    virtual void upload(const MediaMetaData&, const std::optional<RIRavaRodidirov::Bytes>& /*scribbledData*/,
                        const ImageViewModel&) {}
    virtual void downloadAnnotationInfo(const ImageViewModel&) {}
    // The picture annotated, or with its marks removed, in place of the field's own.
    virtual void reset(const MediaMetaData& /*image*/,
                       const std::optional<RIRavaRodidirov::JSONDictionary>& /*annotation*/,
                       const ImageViewModel&) {}
};

class FormFileUploadManagerDelegate {
public:
    virtual ~FormFileUploadManagerDelegate();
    virtual FormViewMode viewMode() const { return FormViewMode::compact; }
    virtual void upload(const MediaMetaData&, const FileUploadViewModel&) {}
    virtual void deleteFile(const FileUploadViewModel&) {}
};

class FormDocumentScanManagerDelegate {
public:
    virtual ~FormDocumentScanManagerDelegate();
    virtual void scanned(const std::string& /*text*/, const FieldViewModel&) {}
    virtual void scanned(const RIRavaRodidirov::Bytes& /*pdf*/, const FieldViewModel&) {}
};

// The AR library list and viewer, through the field's AR picker manager:
// a picked or removed model, the library's sets, and the files they show.
class FormARPickerManagerDelegate {
public:
    using Interactor = FormInteractorInputProtocol;
    using TagsCompletion = std::function<void(RIRavaRodidirov::Result<std::vector<RIRavaRodidirov::ARTag>>)>;
    virtual ~FormARPickerManagerDelegate();
    // The form's view mode: the manager titles its sheet in compact mode only.
    virtual FormViewMode viewMode() const { return FormViewMode::compact; }
    virtual void deleteARModel(const ARViewModel&) {}
    virtual void didSelect(const RIRavaRodidirov::ARModel& /*model*/,
                           const std::vector<RIRavaRodidirov::ARTag>& /*annotation*/, const ARViewModel&) {}
    virtual void fetchARSets(const ARViewModel&, Interactor::ARSetsCompletion) {}
    virtual void downloadARMarkers(const ARViewModel&, Interactor::ARMarkersCompletion) {}
    virtual void downloadARAsset(const RIRavaRodidirov::ARModel&, const ARViewModel&,
                                 Interactor::ARDataCompletion) {}
    virtual void downloadAnnotation(const RIRavaRodidirov::ARModel&, const ARViewModel&, TagsCompletion) {}
    virtual void downloadThumbnail(const RIRavaRodidirov::ARModel&, const ARViewModel&,
                                   Interactor::ARDataCompletion) {}
    virtual void showARLimitationBanner() {}
};

// The one delegate a media request carries: the sum of the media kinds'
// roles, which the field editor of the form and of a row adopts whole. A
// manager takes only the role of its kind.
class FormMediaManagerDelegate : public FormImageManagerDelegate,
                                 public FormFileUploadManagerDelegate,
                                 public FormSignatureManagerDelegate,
                                 public FormAudioManagerDelegate,
                                 public FormVideoManagerDelegate,
                                 public FormARPickerManagerDelegate,
                                 public FormDocumentScanManagerDelegate {
public:
    ~FormMediaManagerDelegate() override;
    // Each kind's view mode is the adopter's one view mode.
    FormViewMode viewMode() const override { return FormViewMode::compact; }
    using FormAudioManagerDelegate::upload;
    using FormFileUploadManagerDelegate::upload;
    using FormImageManagerDelegate::upload;
    using FormSignatureManagerDelegate::upload;
    using FormVideoManagerDelegate::upload;
};

// The drafts listing's way to the form: apply, delete and list the form's
// saved drafts, and whether the applied draft was edited since.
class DraftManagerDelegate {
public:
    virtual ~DraftManagerDelegate();
    template <class T>
    using Completion = std::function<void(RIRavaRodidirov::Result<T>)>;
    virtual void selectedDraftId(int /*draftId*/) {}
    virtual void deleteDraft(int /*draftId*/, Completion<RIRavaRodidirov::SingleDraftDeletionResponse>) {}
    virtual void fetchAllSavedDrafts(Completion<RIRavaRodidirov::DraftPreview>) {}
    virtual bool isAppliedDraftModified() const { return false; }
    virtual void hideShowDraftsButton() {}
    // The link names of the fields whose values are HTML (a row's field as
    // "<sub-form>.<field>"); every other value is shown as typed.
    virtual std::unordered_set<std::string> draftHtmlFieldNames() const { return {}; }
};

}  // namespace plexora
