#pragma once
// A title over two radio options. A tap marks its option, reports the
// option's title and which one it was, then tells the owner it was handled.

#include "UIKit/UIView.h"

#include <functional>
#include <memory>
#include <string>

namespace plexora {

class OptionView;

enum class ChoiceSelected { choiceOne, choiceTwo };
enum class Configure { orientation, columnWidth };

class OptionSelectorRadioButtonView : public UIKit::UIView {
public:
    OptionSelectorRadioButtonView();
    ~OptionSelectorRadioButtonView() override;
    std::string className() const override { return "OptionSelectorRadioButtonView"; }

    std::function<void(const std::string&, ChoiceSelected)> onUpdateValue = [](const std::string&,
                                                                               ChoiceSelected) {};
    std::function<void()> baseCellDelegate = [] {};
    // Kept for the owner; the view does not read it.
    Configure configure = Configure::orientation;
    ChoiceSelected selectedChoice = ChoiceSelected::choiceOne;

    const std::shared_ptr<UIKit::UIStackView> verticalStackView;
    const std::shared_ptr<UIKit::UILabel> title;
    const std::shared_ptr<OptionView> choiceOneView;
    const std::shared_ptr<OptionView> choiceTwoView;
    const std::shared_ptr<UIKit::UIImage> radio;
    const std::shared_ptr<UIKit::UIImage> intialimg;

    void choiceOneSelected();
    void choiceTwoSelected();
    void buttonTapped(const UIKit::UIGestureRecognizer& sender);
    void tintColorDidChange() override;

private:
    void mark(OptionView& chosen, OptionView& other, ChoiceSelected choice);
    std::shared_ptr<UIKit::UIGestureRecognizer> m_oneTap;
};

}  // namespace plexora
