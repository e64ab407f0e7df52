#pragma once
// Parts the editor's input screens share: the page buttons (greyed until
// selected), the toggle that closes a screen, the frame of the
// keyboard-sized panels (a clear cover over the screen whose tap closes the
// panel, and a 280-point panel at the bottom under a separator line), and
// the bar of the editor's own screens.

#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <string>

namespace plexora {

std::shared_ptr<UIKit::UIButton> makeRichTextPageButton(const std::string& titleKey);
std::shared_ptr<UIKit::UIButton> makeKeyboardToggleButton();
std::shared_ptr<UIKit::UIView> makeKeyboardPanel();
// Adds the cover, with `taps` tap recognisers that call `close`, then the panel.
void placeKeyboardPanel(UIKit::UIView& root, const std::shared_ptr<UIKit::UIView>& panel, int taps,
                        const std::function<void()>& close);
// Done on the right; Cancel on the left only on a presented screen (a pushed
// one goes back instead).
void placeDoneAndCancel(UIKit::UIViewController& screen, std::shared_ptr<UIKit::UIBarButtonItem> done,
                        std::shared_ptr<UIKit::UIBarButtonItem> cancel);

}  // namespace plexora
