#include "Form/LiveForm/FormProtocols.h"

#include "Form/LiveForm/Router/FormChildScreens.h"

namespace plexora {

LookUpFormModuleDelegate::~LookUpFormModuleDelegate() = default;
FormRegularModeProtocol::~FormRegularModeProtocol() = default;
FormPresenterProtocol::~FormPresenterProtocol() = default;
FormRouterProtocol::~FormRouterProtocol() = default;

void FormRouterProtocol::presentMediaController(const MediaRequest&) {}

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
