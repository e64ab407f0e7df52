#pragma once
// Factories of the labels and loader image every field cell shares, and
// the font sizes they follow (the preferred text size step plus 14 points
// for titles, plus 10 for help and error texts).

#include "UIKit/UIFont.h"

#include <memory>

namespace UIKit {
class UIImageView;
class UILabel;
}  // namespace UIKit

namespace plexora {

struct DefaultLayoutHelper {
    DefaultLayoutHelper() = delete;
    static std::shared_ptr<UIKit::UILabel> titleLabel();
    static std::shared_ptr<UIKit::UILabel> errorLabel();
    // "ic_loader_onuser", tinted, hidden until a loader shows.
    static std::shared_ptr<UIKit::UIImageView> loaderImageView();

    static UIKit::UIFont titleFont();
    static UIKit::UIFont smallTextFont();
};

}  // namespace plexora
