#pragma once
// The one-line box of a URL field's address, title or link name: a text
// field whose placeholder names the box. The return key ends the edit.

#include "Form/Cells/CompositeCells/SubFieldView.h"
#include "UIKit/Forward.h"

namespace plexora {

class CompositeTextFieldView : public SubFieldView {
public:
    CompositeTextFieldView();
    ~CompositeTextFieldView() override;

    const std::shared_ptr<UIKit::UITextField>& textField() const { return m_textField; }
    void enable() override;
    void disable() override;
    void highLight(bool isHighLighted) override;
    void makeKeyboardLessFirstResponder() override;
    void layoutSubviews() override;
    std::string className() const override { return "CompositeTextFieldView"; }

protected:
    void reloadInput() override;

private:
    class FieldDelegate;
    void configureHighLightViewWidth() override;

    std::shared_ptr<UIKit::UITextField> m_textField;
    std::shared_ptr<FieldDelegate> m_fieldDelegate;
    bool m_highLighted = false;
};

}  // namespace plexora
