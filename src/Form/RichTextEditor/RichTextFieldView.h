#pragma once
// A caption over a text field with a hairline under both: one input of the
// editor's input screens.

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>

namespace plexora {

class RichTextFieldView final : public UIKit::UIView {
public:
    static std::shared_ptr<RichTextFieldView> make();
    RichTextFieldView();
    ~RichTextFieldView() override;

    const std::shared_ptr<UIKit::UILabel>& label() const { return m_label; }
    const std::shared_ptr<UIKit::UITextField>& textField() const { return m_textField; }
    std::string className() const override { return "RichTextFieldView"; }

private:
    void configure();

    std::shared_ptr<UIKit::UILabel> m_label;
    std::shared_ptr<UIKit::UITextField> m_textField;
};

}  // namespace plexora
