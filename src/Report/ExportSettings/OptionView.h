#pragma once
// One selectable option: a round mark beside its title.

#include "UIKit/UIView.h"

#include <memory>

namespace plexora {

class OptionView : public UIKit::UIView {
public:
    OptionView();
    ~OptionView() override;
    std::string className() const override { return "OptionView"; }

    const std::shared_ptr<UIKit::UIStackView> horizontalStackView;
    const std::shared_ptr<UIKit::UIImageView> selectButton;
    const std::shared_ptr<UIKit::UILabel> title;
};

}  // namespace plexora
