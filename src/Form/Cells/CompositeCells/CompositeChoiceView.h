#pragma once
// The box of a name prefix, a country or a calling code: the picked choice's
// text (or the box's name as a prompt) with a disclosure arrow, which gives
// way to the loader while the box loads. A tap tells the cell, which opens
// the picker through the form.

#include "Form/Cells/CompositeCells/SubFieldView.h"

namespace UIKit {
class UIButton;
class UIImageView;
}  // namespace UIKit

namespace plexora {

class CompositeChoiceView : public SubFieldView {
public:
    CompositeChoiceView();
    ~CompositeChoiceView() override;

    const std::shared_ptr<UIKit::UIButton>& button() const { return m_button; }
    const std::shared_ptr<UIKit::UIImageView>& arrowImageView() const { return m_arrow; }
    // The picked choice's text, or none.
    std::optional<std::string> choiceText() const;
    void enable() override;
    void disable() override;
    void showLoader() override;
    void hideLoader() override;
    void highLight(bool) override {}
    void pressed();
    std::string className() const override { return "CompositeChoiceView"; }

protected:
    void reloadInput() override;

private:
    std::shared_ptr<UIKit::UIButton> m_button;
    std::shared_ptr<UIKit::UIImageView> m_arrow;
};

}  // namespace plexora
