#pragma once
// The rounded, blurred button of the AR viewer's header: an icon (and for
// the rescan button a title beside it) over a prominent blur. Icon buttons
// are 45-point squares.

#include "Form/AugmentedReality/ARView/ARViewTypes.h"
#include "UIKit/Forward.h"

#include "UIKit/UIButton.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ARViewButton final : public UIKit::UIButton {
public:
    explicit ARViewButton(ARViewNavigationButton type);
    ~ARViewButton() override;

    ARViewNavigationButton type() const { return m_type; }
    bool isTinted() const { return m_isTinted; }
    void setTinted(bool tinted);
    bool isSolid() const { return m_isSolid; }
    void setSolid(bool solid) { m_isSolid = solid; }
    UIKit::UIImageView& iconView() { return *m_iconView; }
    UIKit::UILabel& textLabel();

    // The normal image shows in the icon, the highlighted one when pressed;
    // other states are ignored.
    void setImage(std::shared_ptr<UIKit::UIImage> image,
                  UIKit::UIControlState state = UIKit::UIControlState::normal);
    // The title, whatever the state.
    void setTitle(std::optional<std::string> title,
                  UIKit::UIControlState state = UIKit::UIControlState::normal);
    void tintColorDidChange() override;
    // A 45-point square, or the icon and the title side by side.
    UIKit::CGSize intrinsicContentSize() const override;
    std::string className() const override { return "ARViewButton"; }

private:
    void configureType();
    void recolour();

    ARViewNavigationButton m_type;
    std::shared_ptr<UIKit::UIImageView> m_iconView;
    std::shared_ptr<UIKit::UILabel> m_textLabel;
    bool m_isTinted = false;
    bool m_isSolid = false;
};

}  // namespace plexora
