#pragma once
// A title inset 19 points from every edge: the links of the export sheet.

#include "UIKit/UIView.h"

#include <memory>

namespace plexora {

class SingleLableView : public UIKit::UIView {
public:
    SingleLableView();
    ~SingleLableView() override;
    std::string className() const override { return "SingleLableView"; }

    const std::shared_ptr<UIKit::UILabel> titleLabel;
};

}  // namespace plexora
