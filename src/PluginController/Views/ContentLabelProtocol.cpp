/*
 * Lays a message screen over a screen's content and takes it off again through the shared overlay
 * helpers. Showing starts by hiding, so a second message takes the place of the first instead of
 * piling up on it.
 */
#include "PluginController/Views/ContentLabelProtocol.h"

#include "PluginController/Views/ContentLabelViewController.h"
#include "PluginController/Views/ContentLoadingProtocol.h"

#include "UIKit/UILabel.h"

namespace plexora {

using UIKit::UIViewController;

ContentLabelProtocol::~ContentLabelProtocol() = default;

void ContentLabelProtocol::showContentMessage(const std::string& message) {
    hideContentMessage();
    auto label = UIViewController::make<ContentLabelViewController>();
    attachOverlayChild(contentMessageScreen(), label);
    label->setMessage(message);
    label->messageLabel().setText(message);
}

void ContentLabelProtocol::hideContentMessage() {
    // Both classes are tested because neither derives from the other.
    detachFirstChild(contentMessageScreen(), [](const UIViewController& child) {
        return dynamic_cast<const ContentLabelViewController*>(&child) ||
               dynamic_cast<const LUMOContentLabelViewController*>(&child);
    });
}

}  // namespace plexora
