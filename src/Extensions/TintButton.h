#pragma once
// A button that recolours its title and image from its tint: in the tint
// colour, or (solid) white on a background of the tint colour. Base of the
// bar, alert, content and footer buttons.

#include "UIKit/UIButton.h"

#include <memory>

namespace plexora {

class TintButton : public UIKit::UIButton {
public:
    explicit TintButton(UIKit::CGRect frame = {});
    ~TintButton() override;

    bool isSolid() const { return m_isSolid; }
    virtual void setIsSolid(bool solid);
    // Keeps the image as drawn, without the tint.
    virtual void setNonTemplateImage(std::shared_ptr<UIKit::UIImage> image, UIKit::UIControlState state);
    virtual void configure();

    // Stores the image as a template so it takes the tint, then recolours.
    void setImage(std::shared_ptr<UIKit::UIImage> image, UIKit::UIControlState state = UIKit::UIControlState::normal);
    void tintColorDidChange() override;

private:
    bool m_isSolid = false;
};

}  // namespace plexora
