#pragma once
// The picker's floating button: a rounded pill 15 points inside its frame
// with a text; white on the tint colour while selected, the selection
// button colours otherwise, the text half transparent while pressed.

#include "UIKit/Forward.h"
#include "UIKit/UIButton.h"

#include <memory>

namespace plexora {

class ChoiceSelectionNavigationButton : public UIKit::UIButton {
public:
    explicit ChoiceSelectionNavigationButton(UIKit::CGRect frame = {});
    ~ChoiceSelectionNavigationButton() override;

    // The height the button stands at with one line of text: the room a
    // list keeps under its last row so that the button covers none.
    static UIKit::CGFloat oneLineHeight();

    UIKit::UILabel& textLabel() const { return *m_textLabel; }
    UIKit::UIView& background() const { return *m_background; }
    void setHighlighted(bool highlighted) override;
    void setSelected(bool selected) override;
    void tintColorDidChange() override;
    std::string className() const override { return "ChoiceSelectionNavigationButton"; }

private:
    void configure();

    std::shared_ptr<UIKit::UILabel> m_textLabel;
    std::shared_ptr<UIKit::UIView> m_background;
};

}  // namespace plexora
