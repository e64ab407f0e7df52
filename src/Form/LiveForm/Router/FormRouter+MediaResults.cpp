// Downloaded files and image marks on their way past the form: a row
// field's to the row editor opened from the rows listing (looked up at the
// moment of the answer), a form field's marks to the image manager, which
// refreshes its annotation screen only while it serves that very field.
#include "Form/LiveForm/Router/FormRouter.h"

#include "Form/LiveForm/Managers/FormFieldManagers.h"
#include "Form/LiveForm/Router/FormChildScreenModules.h"
#include "Form/LiveForm/Router/FormChildScreens.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

namespace plexora {

void FormRouter::media(const Bytes& data, const Path& path, const std::string& sourcePath,
                       const FieldViewModel& subForm) {
    routedToRowEditor(path, subForm, [&](SubFormCallBackDelegate& editor, const SubFormViewModel& owner) {
        editor.media(data, path, sourcePath, owner);
    });
}

void FormRouter::urlImage(const Bytes& data, const Path& path, const std::string& urlString,
                          const FieldViewModel& subForm) {
    routedToRowEditor(path, subForm, [&](SubFormCallBackDelegate& editor, const SubFormViewModel& owner) {
        editor.urlImage(data, path, urlString, owner);
    });
}

void FormRouter::urlImageDownLoadFailed(const Path& path, const std::string& urlString,
                                        const FieldViewModel& subForm) {
    routedToRowEditor(path, subForm, [&](SubFormCallBackDelegate& editor, const SubFormViewModel& owner) {
        editor.urlImageDownLoadFailed(path, urlString, owner);
    });
}

void FormRouter::mediaDownLoadFailed(const Path& path, const std::string& sourcePath,
                                     const FieldViewModel& subForm) {
    routedToRowEditor(path, subForm, [&](SubFormCallBackDelegate& editor, const SubFormViewModel& owner) {
        editor.mediaDownLoadFailed(path, sourcePath, owner);
    });
}

void FormRouter::mediaDownLoadSourcePathEmpty(const Path& path, const FieldViewModel& subForm) {
    routedToRowEditor(path, subForm, [&](SubFormCallBackDelegate& editor, const SubFormViewModel& owner) {
        editor.mediaDownLoadSourcePathEmpty(path, owner);
    });
}

void FormRouter::uploadedData(const Path& path, const std::string& sourcePath,
                              const FieldViewModel& subForm) {
    routedToRowEditor(path, subForm, [&](SubFormCallBackDelegate& editor, const SubFormViewModel& owner) {
        editor.uploadedData(path, sourcePath, owner);
    });
}

void FormRouter::annotationInfo(const std::optional<RIRavaRodidirov::JSONDictionary>& annotation,
                                const Bytes& imageData, const Path& path, const FieldViewModel& subForm) {
    if (routedToRowEditor(path, subForm, [&](SubFormCallBackDelegate& editor, const SubFormViewModel& owner) {
            editor.annotatedInfo(path, annotation, imageData, owner);
        }))
        return;
    auto& manager = imageManager();
    const auto* image = manager.viewModel.as<ImageViewModel>();
    if (image && image->linkName() == path.fieldLinkName())
        manager.reload(FormImageAnnotation{annotation, imageData});
}

}  // namespace plexora
