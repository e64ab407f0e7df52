/*
 * Builds the sheets, confirmations and pictures that media managers share. The sheet builders only
 * assemble UIKit objects and leave presenting them to the caller; what a tap does comes in as a
 * closure. The picture helpers hand back something usable in the failure cases they test for, so a
 * picture that cannot be redrawn is returned as it came. No state is kept between calls apart from
 * a constant table of ratios.
 */
#include "Form/LiveForm/Managers/ManagerSupport.h"

#include "Form/LiveForm/ViewModel/MediaMetaData.h"
#include "Utilities/Translator.h"

#include "Foundation/Data.h"
#include "UIKit/CGContext.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImageView.h"

#include <iterator>

namespace plexora {

std::optional<std::string> sheetTitle(const FieldViewModel& viewModel, FormViewMode mode) {
    if (mode == FormViewMode::regular || !viewModel) return std::nullopt;
    return viewModel->toolTip();
}

std::shared_ptr<UIKit::UIAlertAction> sheetOption(const char* titleKey, std::weak_ptr<const void> alive,
                                                  std::function<void()> step) {
    // The handler holds the owner weakly, so a sheet still on screen does not keep it alive, and a
    // tap after the owner is gone does nothing. A step that captured the owner strongly would
    // defeat this test.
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
    // Cancel carries no handler, so `confirmed` runs from the destructive action alone.
    alert->addAction(
        UIKit::UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIKit::UIAlertActionStyle::cancel));
    return alert;
}

std::shared_ptr<UIKit::UIImage> opaqueRedraw(const std::shared_ptr<UIKit::UIImage>& picture) {
    if (!picture || picture->bitmap().empty()) return picture;
    const auto size = picture->size();
    // The picture's own scale is kept so that no pixels are lost: 100 by 50 points at scale 2 stay
    // 200 by 100 pixels. The last argument asks for an opaque context.
    UIKit::CGContext context(size, picture->scale(), true);
    if (context.bitmap().empty()) return picture;
    context.draw(*picture, UIKit::CGRect{0, 0, size.width, size.height});
    auto image = context.makeImage();
    return image ? image : picture;
}

std::optional<RIRavaRodidirov::Bytes> jpegPreview(const UIKit::UIImage& picture) {
    return MediaMetaData::jpegPreview(picture);
}

const ImageRatio& imageRatio(RIRavaRodidirov::ImageDimensionType dimension) {
    static constexpr ImageRatio ratios[] = {
        {"Original", 0, 0, 0}, {"Square", 1, 1, 1}, {"3x2", 3, 2, 2},   {"5x3", 5, 3, 3},   {"4x3", 4, 3, 4},
        {"5x4", 5, 4, 5},      {"7x5", 7, 5, 6},    {"16x9", 16, 9, 7}, {"2x3", 2, 3, 8},   {"3x5", 3, 5, 8},
        {"3x4", 3, 4, 8},      {"4x5", 4, 5, 8},    {"5x7", 5, 7, 8},   {"9x16", 9, 16, 8},
    };
    // The enum's value is the row number, so the table must keep the enum's order. Value 7 gives
    // "16x9"; 14 is past the 14 rows and falls back to row 0, the original.
    const auto index = std::size_t(dimension);
    return ratios[index < std::size(ratios) ? index : 0];
}

std::vector<std::shared_ptr<UIKit::UIImageView>> imageViews(const UIKit::UIView& view) {
    auto* self = const_cast<UIKit::UIView*>(&view);
    if (dynamic_cast<UIKit::UIImageView*>(self))
        return {std::static_pointer_cast<UIKit::UIImageView>(self->sharedView())};
    // An image view ends the descent above, so image views nested inside another image view are
    // not listed.
    std::vector<std::shared_ptr<UIKit::UIImageView>> found;
    for (const auto& child : view.subviews()) {
        auto inner = imageViews(*child);
        found.insert(found.end(), inner.begin(), inner.end());
    }
    return found;
}

}  // namespace plexora
