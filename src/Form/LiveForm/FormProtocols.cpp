#include "Form/LiveForm/FormProtocols.h"

#include "Form/LiveForm/FormChildScreens.h"

namespace plexora {

LookUpFormModuleDelegate::~LookUpFormModuleDelegate() = default;
FormRegularModeProtocol::~FormRegularModeProtocol() = default;
FormPresenterProtocol::~FormPresenterProtocol() = default;
FormRouterProtocol::~FormRouterProtocol() = default;

void FormRouterProtocol::presentImageController(const ImageViewModel&, const MediaView&,
                                                std::weak_ptr<FormImageManagerDelegate>) {}
void FormRouterProtocol::presentFileUploadController(const FileUploadViewModel&, const MediaView&,
                                                     std::weak_ptr<FormFileUploadManagerDelegate>) {}
void FormRouterProtocol::presentSignatureController(const SignatureViewModel&, const MediaView&,
                                                    std::weak_ptr<FormSignatureManagerDelegate>) {}
void FormRouterProtocol::presentAudioController(const AudioViewModel&, const MediaView&,
                                                std::weak_ptr<FormAudioManagerDelegate>) {}
void FormRouterProtocol::presentVideoController(const VideoViewModel&, const MediaView&,
                                                std::weak_ptr<FormVideoManagerDelegate>) {}
void FormRouterProtocol::presentARController(const ARViewModel&, const MediaView&,
                                             std::weak_ptr<FormARPickerManagerDelegate>) {}
void FormRouterProtocol::presentImageController(const ImageViewModel&, MediaInputType, const MediaView&,
                                                std::weak_ptr<FormImageManagerDelegate>) {}
void FormRouterProtocol::presentFileUploadController(const FileUploadViewModel&, MediaInputType,
                                                     const MediaView&,
                                                     std::weak_ptr<FormFileUploadManagerDelegate>) {}
void FormRouterProtocol::presentVideoController(const VideoViewModel&, MediaInputType, const MediaView&,
                                                std::weak_ptr<FormVideoManagerDelegate>) {}
void FormRouterProtocol::presentOutputImageController(const ImageViewModel&, MediaOutputType,
                                                      const MediaView&,
                                                      std::weak_ptr<FormImageManagerDelegate>) {}
void FormRouterProtocol::presentOutputFileUploadController(const FileUploadViewModel&, MediaOutputType,
                                                           const MediaView&,
                                                           std::weak_ptr<FormFileUploadManagerDelegate>) {}
void FormRouterProtocol::presentOutputSignatureController(const SignatureViewModel&, MediaOutputType,
                                                          const MediaView&,
                                                          std::weak_ptr<FormSignatureManagerDelegate>) {}
void FormRouterProtocol::presentOutputAudioController(const AudioViewModel&, MediaOutputType,
                                                      const MediaView&,
                                                      std::weak_ptr<FormAudioManagerDelegate>) {}
void FormRouterProtocol::presentOutputVideoController(const VideoViewModel&, MediaOutputType,
                                                      const MediaView&,
                                                      std::weak_ptr<FormVideoManagerDelegate>) {}
void FormRouterProtocol::presentOutputARController(const ARViewModel&, AROutputType, const MediaView&,
                                                   std::weak_ptr<FormARPickerManagerDelegate>) {}

void FormRouterProtocol::pushSubFormReportController(const SubFormViewModel&, RIRavaRodidirov::FormLayoutType,
                                                     std::weak_ptr<SubFormReportDelegate>) {}
void FormRouterProtocol::presentCRMChoiceController(const CRMViewModel&,
                                                    const std::shared_ptr<UIKit::UIView>&,
                                                    std::weak_ptr<CRMChoiceRecordPageDelegate>) {}
void FormRouterProtocol::presentRichTextEditor(const RichTextViewModel&,
                                               std::weak_ptr<RichTextEditorViewControllerDelegate>) {}
void FormRouterProtocol::presentMapModifierController(const AddressViewModel&,
                                                      const std::shared_ptr<UIKit::UIView>&,
                                                      std::weak_ptr<AddressLocationModifierDelegate>) {}
void FormRouterProtocol::presentMapController(const AddressViewModel&, const std::shared_ptr<UIKit::UIView>&,
                                              std::weak_ptr<AddressSelectionMapViewControllerDelegate>) {}

ChoiceSelectionCallBackDelegate::~ChoiceSelectionCallBackDelegate() = default;
LookUpChoiceSelectionCallBackDelegate::~LookUpChoiceSelectionCallBackDelegate() = default;
SubFormCallBackDelegate::~SubFormCallBackDelegate() = default;
SubFormReportCallBackDelegate::~SubFormReportCallBackDelegate() = default;

}  // namespace plexora
