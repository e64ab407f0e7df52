// Pictures of the window: its layer tree rendered to pixels.
#include "UIKit/TestDriver.h"

#include "UIKit/CALayer.h"
#include "UIKit/CGContext.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"

namespace UIKit {

std::shared_ptr<UIImage> TestDriver::snapshot() {
    pump();
    const CGRect bounds = m_window->bounds();
    if (bounds.size.width <= 0 || bounds.size.height <= 0) return nullptr;
    // Behind every view the screen is black, as a device's is.
    CGContext context(bounds.size, UIScreen::main().scale(), true);
    context.translateBy(-bounds.origin.x, -bounds.origin.y);
    m_window->layer().render(context);
    // The keyboard's window lies over the app's, at its own place on the screen.
    if (UIWindow* keyboard = keyboardWindow()) keyboard->layer().render(context);
    return context.makeImage();
}

DriverResult TestDriver::saveSnapshot(const std::string& path) {
    auto image = snapshot();
    if (!image) return DriverResult::failure("the window has no size to picture");
    if (!image->bitmap().writePNG(path)) return DriverResult::failure("cannot write " + path);
    return DriverResult::success();
}

}  // namespace UIKit
