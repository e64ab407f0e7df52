#pragma once
// The hint (plexora::Pop) under a screen's navigation bar: the field's tool
// tip that a form's child screens show when they appear or when their bar is
// tapped, and hide when they leave. Screens adopt the mixin; the defaults
// are free operations, one for any view controller and one for the choice
// pickers, which anchor it on their own navigation controller.

#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

class NavigationBarPopProtocol {
public:
    virtual ~NavigationBarPopProtocol();
    virtual void showPop(const std::optional<std::string>& text, std::optional<double> duration) = 0;
    virtual void hidePop();
};

// Tinted by the screen's theme (or the offline theme); hung 10 points into
// the bottom of the navigation bar of the screen's navigation controller, or
// at the top of the screen's own safe area when it has none.
void showPop(UIKit::UIViewController& screen, const std::optional<std::string>& text,
             std::optional<double> duration);
// Hung under the bar of the picker's navigation controller; without one the
// hint keeps its place and only takes the new text. Its tint is left alone.
void showChoiceSelectionPop(UIKit::UINavigationController* choiceSelectionNavigationController,
                            const std::optional<std::string>& text, std::optional<double> duration);
// Hung under `bar` inside `host`: a picker's own bar inside its frame.
void showPopUnder(UIKit::UIView& host, UIKit::UIView& bar, const std::optional<std::string>& text,
                  std::optional<double> duration);
void hidePop();

// A tap on a screen's navigation bar hides the hint while it shows, or else
// calls show (the screen asks for its tip again). Added to the first bar it
// is given and kept for the screen's life, however often the screen appears.
class NavigationBarPopTap {
public:
    // On the bar of the screen's navigation controller; nothing without one.
    void install(UIKit::UIViewController& screen, std::function<void()> show);
    // On a bar the screen draws itself.
    void install(UIKit::UIView& bar, std::function<void()> show);

private:
    std::shared_ptr<UIKit::UITapGestureRecognizer> m_tap;
};

}  // namespace plexora
