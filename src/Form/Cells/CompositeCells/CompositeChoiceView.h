#pragma once
// The box of a name prefix, a country or a calling code: the picked choice's
// text, or the box's name as a prompt in its own label, with a disclosure
// arrow that gives way to the loader while the box loads, and a highlight
// sized to the text. A tap on an enabled box clears its error and tells the
// cell, which opens the picker through the form; a disabled box asks the cell
// for its disabled feedback.

#include "Form/Cells/CompositeCells/SubFieldView.h"
#include "UIKit/Forward.h"

namespace plexora {

class HighLightView;

class CompositeChoiceView : public SubFieldView {
public:
    CompositeChoiceView();
    ~CompositeChoiceView() override;

    const std::shared_ptr<UIKit::UIButton>& button() const { return m_button; }
    const std::shared_ptr<UIKit::UILabel>& choiceLabel() const { return m_choiceLabel; }
    const std::shared_ptr<UIKit::UILabel>& choicePlaceHolderLabel() const { return m_placeHolderLabel; }
    const std::shared_ptr<UIKit::UIImageView>& arrowImageView() const { return m_arrow; }
    const std::shared_ptr<HighLightView>& highLightView() const { return m_highLightView; }
    // The highlight's width: the text's own, at most the label's, plus 7.5 each side.
    const std::shared_ptr<UIKit::NSLayoutConstraint>& highLightViewWidthConstraint() const {
        return m_highLightWidth;
    }
    // The picked choice's text, or none.
    std::optional<std::string> choiceText() const;
    void enable() override;
    void disable() override;
    void showLoader() override;
    void hideLoader() override;
    void highLight(bool isHighLighted) override;
    void pressed();
    void layoutSubviews() override;
    std::string className() const override { return "CompositeChoiceView"; }

protected:
    void reloadInput() override;

private:
    void setValue(const std::optional<std::string>& value);
    void configureHighLightViewWidth() override;

    std::shared_ptr<UIKit::UIButton> m_button;
    std::shared_ptr<UIKit::UILabel> m_choiceLabel;
    std::shared_ptr<UIKit::UILabel> m_placeHolderLabel;
    std::shared_ptr<UIKit::UIImageView> m_arrow;
    std::shared_ptr<HighLightView> m_highLightView;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_highLightWidth;
};

}  // namespace plexora
