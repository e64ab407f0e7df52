#pragma once
// The full-width button along the bottom of the picker (a lookup's add
// entry): a hairline on top and a centred text in the tint colour above the
// bottom safe area. The button's own title stays empty.

#include "UIKit/Forward.h"
#include "UIKit/UIButton.h"

#include <memory>

namespace plexora {

class ChoiceSelectionFooterButton : public UIKit::UIButton {
public:
    explicit ChoiceSelectionFooterButton(UIKit::CGRect frame = {});
    ~ChoiceSelectionFooterButton() override;

    UIKit::UILabel& textLabel() const { return *m_textLabel; }
    // Shown in the text label; none clears it.
    void setFooterTitle(std::optional<std::string> title,
                        UIKit::UIControlState state = UIKit::UIControlState::normal);
    void tintColorDidChange() override;
    std::string className() const override { return "ChoiceSelectionFooterButton"; }

private:
    void configure();

    std::shared_ptr<UIKit::UILabel> m_textLabel;
    std::shared_ptr<UIKit::UIView> m_container;
};

}  // namespace plexora
