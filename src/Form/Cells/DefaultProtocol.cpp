#include "Form/Cells/DefaultProtocol.h"

#include "Form/Cells/DefaultLayoutProtocol.h"
#include "Form/Cells/FormCellDelegate.h"
#include "Form/LiveForm/ViewModel/AccessoryContentProtocol.h"
#include "Form/LiveForm/ViewModel/LumoViewModel.h"
#include "Form/Pickers/KeyboardAccessoryInputView.h"

#include "RIRavaRodidirov/ThemeInfo.h"
#include "UIKit/UITextInput.h"
#include "UIKit/UIView.h"

namespace plexora {

AccessoryProtocol::~AccessoryProtocol() = default;
DefaultModelProtocol::~DefaultModelProtocol() = default;
HighLightProtocol::~HighLightProtocol() = default;
LoaderProtocol::~LoaderProtocol() = default;
ReloadProtocol::~ReloadProtocol() = default;
SemanticProtocol::~SemanticProtocol() = default;
UserInteractionProtocol::~UserInteractionProtocol() = default;
ViewProtocol::~ViewProtocol() = default;
DefaultProtocol::~DefaultProtocol() = default;
KeyboardAccessoryProtocol::~KeyboardAccessoryProtocol() = default;

bool isAppearanceRightToLeft() {
    return UIKit::UIView::userInterfaceLayoutDirection(
               UIKit::UIView::appearance().semanticContentAttribute()) ==
           UIKit::UIUserInterfaceLayoutDirection::rightToLeft;
}

void DefaultProtocol::reload(const FieldViewModel& viewModel, RIRavaRodidirov::FormLayoutType layoutType,
                             MaskType maskType) {
    // A custom assistant field shows the field it wraps.
    const auto* lumo = viewModel.as<LumoViewModel>();
    if (viewModel && viewModel->fieldType() == RIRavaRodidirov::FieldType::lumo && lumo &&
        lumo->isCustomLumoField && lumo->customLumoFieldViewModel)
        setViewModel(lumo->customLumoFieldViewModel);
    else
        setViewModel(viewModel);

    cellLayout().reloadDefaultLayout(viewModel, disableMode(), layoutType, viewMode(), maskType);
    setError(viewModel ? viewModel->fieldBase.error : std::nullopt);
    if (viewModel && viewModel->fieldBase.descriptionType == RIRavaRodidirov::DescriptionType::helpText)
        setInfoDescription(viewModel->fieldBase.descriptionValue);
    else
        setInfoDescription(std::nullopt);
    if (viewModel && viewModel->fieldBase.isLoading)
        showLoader();
    else
        hideLoader();
    if (viewModel && viewModel->shouldDisableDisplay())
        disable();
    else
        enable();
    reload();
    if (viewModel && viewModel.as<AccessoryContentProtocol>()) {
        if (auto* keyboard = dynamic_cast<KeyboardAccessoryProtocol*>(this))
            keyboard->updateKeyboardAccessory();
    }
    highLight(viewModel && viewModel->fieldBase.isHighLighted);
}

FormViewMode DefaultProtocol::viewMode() const {
    auto owner = delegate();
    return owner ? owner->viewMode() : FormViewMode::compact;
}

DisableMode DefaultProtocol::disableMode() const {
    auto owner = delegate();
    return owner ? owner->disableMode() : DisableMode::default_;
}

std::optional<RIRavaRodidirov::ThemeInfo> DefaultProtocol::theme() const {
    auto owner = delegate();
    return owner ? owner->theme() : std::nullopt;
}

UIKit::NSTextAlignment DefaultProtocol::leftAlignment() const {
    auto owner = delegate();
    if (!owner || !owner->sourceView()) return UIKit::NSTextAlignment::left;
    return isAppearanceRightToLeft() ? UIKit::NSTextAlignment::right : UIKit::NSTextAlignment::left;
}

UIKit::NSTextAlignment DefaultProtocol::rightAlignment() const {
    auto owner = delegate();
    if (!owner || !owner->sourceView()) return UIKit::NSTextAlignment::right;
    return isAppearanceRightToLeft() ? UIKit::NSTextAlignment::left : UIKit::NSTextAlignment::right;
}

void DefaultProtocol::highLight(bool) {}

std::optional<std::string> DefaultProtocol::accessibilityIdentifierText() const {
    const auto& model = viewModel();
    if (!model) return std::nullopt;
    return "Value: " + model->displayName() + (model->fieldBase.fieldRequired ? " *" : "");
}

bool KeyboardAccessoryProtocol::shouldShowAccessoryView() const {
    const auto& cell = accessoryCell();
    auto owner = cell.delegate();
    return owner ? owner->shouldShowAccessoryView(cell.viewModel()) : false;
}

std::vector<KeyboardAccessoryContent> KeyboardAccessoryProtocol::accessoryContents() const {
    const auto& cell = accessoryCell();
    auto owner = cell.delegate();
    return owner ? owner->accessoryContents(cell.viewModel()) : std::vector<KeyboardAccessoryContent>{};
}

const std::shared_ptr<KeyboardAccessoryInputView>& KeyboardAccessoryProtocol::accessoryInputView() {
    if (!m_accessoryInputView) {
        m_accessoryInputView = KeyboardAccessoryInputView::make(
            UIKit::CGRect{0, 0, 0, 50}, accessoryContents(), accessoryCell().viewMode(),
            accessoryBarDelegate(), std::nullopt);
    }
    return m_accessoryInputView;
}

void KeyboardAccessoryProtocol::fitAccessoryBar(UIKit::UITextInput& typed, const UIKit::UIView& typedView,
                                                bool shouldOffset) {
    if (!shouldShowAccessoryView()) {
        typed.setInputAccessoryView(nullptr);
        return;
    }
    const auto& bar = accessoryInputView();
    bar->reload(accessoryContents(), accessoryCell().viewMode(), std::nullopt, shouldOffset);
    bar->setTintColor(typedView.tintColor());
    typed.setInputAccessoryView(bar);
}

}  // namespace plexora
