#pragma once
// What the image and file managers build alike: their sheets' title and
// options, the removal confirmation, and a picked picture made opaque and
// upright with its JPEG preview.

#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/FormViewMode.h"
#include "UIKit/Forward.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

// A sheet's title: the field's tool tip, in the compact view mode only.
std::optional<std::string> sheetTitle(const FieldViewModel& viewModel, FormViewMode mode);
// An option of a sheet (default style) whose step runs only while `alive` does.
std::shared_ptr<UIKit::UIAlertAction> sheetOption(const char* titleKey, std::weak_ptr<const void> alive,
                                                  std::function<void()> step);
// "Remove …?" with the destructive action and cancel; an action sheet when
// the manager has a reference view, else an alert.
std::shared_ptr<UIKit::UIAlertController> removalConfirmation(const char* titleKey, const char* actionKey,
                                                              bool actionSheet,
                                                              std::function<void()> confirmed);
// An image field's fixed ratio: the name analytics hear, the crop frame
// (width by height; none for the original) and the crop screen's preset.
struct ImageRatio {
    const char* name;
    double width;
    double height;
    int preset;
};
const ImageRatio& imageRatio(RIRavaRodidirov::ImageDimensionType dimension);

// The picture drawn into an opaque bitmap of its size: turns applied, no
// transparency.
std::shared_ptr<UIKit::UIImage> opaqueRedraw(const std::shared_ptr<UIKit::UIImage>& picture);
// The image views under a view: the view itself when it is one, else those
// of its subviews in order, depth first.
std::vector<std::shared_ptr<UIKit::UIImageView>> imageViews(const UIKit::UIView& view);

// The picture's JPEG at quality 0, the preview a cell shows.
std::optional<RIRavaRodidirov::Bytes> jpegPreview(const UIKit::UIImage& picture);

}  // namespace plexora
