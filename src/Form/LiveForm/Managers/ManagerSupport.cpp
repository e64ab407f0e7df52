#include "Form/LiveForm/Managers/ManagerSupport.h"

#include "Utilities/Translator.h"

#include "Foundation/Data.h"
#include "UIKit/CGContext.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"

namespace plexora {

std::optional<std::string> sheetTitle(const FieldViewModel& viewModel, FormViewMode mode) {
    if (mode == FormViewMode::regular || !viewModel) return std::nullopt;
    return viewModel->toolTip();
}

std::shared_ptr<UIKit::UIAlertAction> sheetOption(const char* titleKey, std::weak_ptr<const void> alive,
                                                  std::function<void()> step) {
    return UIKit::UIAlertAction::make(
        KQLocalizedString(titleKey), UIKit::UIAlertActionStyle::default_,
        [alive = std::move(alive), step = std::move(step)](UIKit::UIAlertAction&) {
            if (alive.lock()) step();
        });
}

std::shared_ptr<UIKit::UIAlertController> removalConfirmation(const char* titleKey, const char* actionKey,
                                                              bool actionSheet,
                                                              std::function<void()> confirmed) {
    auto alert = std::make_shared<UIKit::UIAlertController>(
        KQLocalizedString(titleKey), std::nullopt,
        actionSheet ? UIKit::UIAlertControllerStyle::actionSheet : UIKit::UIAlertControllerStyle::alert);
    alert->addAction(UIKit::UIAlertAction::make(
        KQLocalizedString(actionKey), UIKit::UIAlertActionStyle::destructive,
        [confirmed = std::move(confirmed)](UIKit::UIAlertAction&) { confirmed(); }));
    alert->addAction(
        UIKit::UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIKit::UIAlertActionStyle::cancel));
    return alert;
}

std::shared_ptr<UIKit::UIImage> opaqueRedraw(const std::shared_ptr<UIKit::UIImage>& picture) {
    if (!picture || picture->bitmap().empty()) return picture;
    const auto size = picture->size();
    UIKit::CGContext context(size, picture->scale(), true);
    if (context.bitmap().empty()) return picture;
    context.draw(*picture, UIKit::CGRect{0, 0, size.width, size.height});
    auto image = context.makeImage();
    return image ? image : picture;
}

std::optional<RIRavaRodidirov::Bytes> jpegPreview(const UIKit::UIImage& picture) {
    auto preview = UIKit::jpegData(picture, 0.0);
    if (!preview) return std::nullopt;
    return preview->vector();
}

}  // namespace plexora
