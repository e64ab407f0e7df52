/*
 * Keeps title, image and background in step with the tint by running configure() at construction,
 * after setImage() and on each tint change.
 */
#include "Extensions/TintButton.h"

#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"

namespace plexora {

// During construction the virtual call reaches this class's configure(), not a subclass override.
TintButton::TintButton(UIKit::CGRect frame) : UIButton(frame) { configure(); }

TintButton::~TintButton() = default;

void TintButton::setIsSolid(bool solid) { m_isSolid = solid; }

void TintButton::configure() {
    UIKit::UIColor tint = tintColor();
    UIKit::UIColor foreground = m_isSolid ? UIKit::UIColor::white() : tint;
    setTitleColor(foreground, UIKit::UIControlState::normal);
    if (auto* image = imageView()) image->setTintColor(foreground);
    if (m_isSolid) setBackgroundColor(tint);
}

void TintButton::setImage(std::shared_ptr<UIKit::UIImage> image, UIKit::UIControlState state) {
    UIButton::setImage(image ? image->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate) : nullptr, state);
    configure();
}

// An alwaysOriginal image ignores the tint, so no recolouring is needed afterwards.
void TintButton::setNonTemplateImage(std::shared_ptr<UIKit::UIImage> image, UIKit::UIControlState state) {
    UIButton::setImage(image ? image->withRenderingMode(UIKit::UIImageRenderingMode::alwaysOriginal) : nullptr, state);
}

void TintButton::tintColorDidChange() {
    UIButton::tintColorDidChange();
    configure();
}

}  // namespace plexora
