#pragma once
// Factories of the labels and loader image every field cell shares, the
// font sizes they follow (the preferred text size step plus 14 points for
// titles and values, plus 10 for help and error texts), and a field's title text.

#include "Form/LiveForm/ViewModel/FormUIMode.h"

#include "UIKit/Forward.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"

#include <functional>
#include <memory>
#include <optional>

namespace plexora {

class FieldViewModel;
class FieldViewModelProtocol;

struct DefaultLayoutHelper {
    DefaultLayoutHelper() = delete;
    // A label in the font that wraps onto as many lines as it needs, placed
    // by constraints.
    static std::shared_ptr<UIKit::UILabel> wrappingLabel(const UIKit::UIFont& font);
    static std::shared_ptr<UIKit::UILabel> titleLabel();
    static std::shared_ptr<UIKit::UILabel> errorLabel();
    // "ic_loader_onuser", tinted, hidden until a loader shows.
    static std::shared_ptr<UIKit::UIImageView> loaderImageView();
    // The round clear button of a field that takes its value from elsewhere
    // (a scanner, a picker): "ic_circle_close", tinted, hidden until needed;
    // a tap calls `pressed`.
    static std::shared_ptr<UIKit::UIButton> clearButton(std::function<void()> pressed);

    static UIKit::UIFont titleFont();
    // A one-line cell's value, in the title's font.
    static UIKit::UIFont valueFont();
    static UIKit::UIFont smallTextFont();
    // The field's display name in the font, with the required mark; a name
    // holding markup is read as markup (offline, a few tags) and keeps its
    // own bold or italic runs.
    static UIKit::NSMutableAttributedString titleText(const FieldViewModelProtocol& viewModel,
                                                      const UIKit::UIFont& font);
    // What a cell writes at each configuration before its own kind's look:
    // the title (none without a field), the cell's base background, and for
    // a field that may not be edited a faded title (default mode) or the
    // translucent background (special mode), with taps going to the
    // disabled recogniser.
    static void reloadTitleAndDisabledLook(UIKit::UIView& cell, UIKit::UILabel& title,
                                           UIKit::UITapGestureRecognizer& disabledGesture,
                                           const FieldViewModel& viewModel, DisableMode disableMode,
                                           const UIKit::UIFont& font,
                                           const std::optional<UIKit::UIColor>& baseBackground);
};

}  // namespace plexora
