#pragma once
// A titled value field with a drop-down mark: the value rows of the export
// screens. The owner fills the texts and adds its own tap handling.

#include "UIKit/UIView.h"

#include <memory>

namespace plexora {

class PickerOptionView : public UIKit::UIView {
public:
    PickerOptionView();
    ~PickerOptionView() override;
    std::string className() const override { return "PickerOptionView"; }

    const std::shared_ptr<UIKit::UIStackView> secondaryVerticalStackView;
    const std::shared_ptr<UIKit::UILabel> title;
    const std::shared_ptr<UIKit::UITextField> valueTextField;
    const std::shared_ptr<UIKit::UIImageView> iconView1;
};

}  // namespace plexora
