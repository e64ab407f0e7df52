#pragma once
// A small page drawing naming its four margins (T, B, L, R).

#include "UIKit/UIView.h"

#include <memory>

namespace plexora {

class MargingInnerView : public UIKit::UIView {
public:
    MargingInnerView();
    ~MargingInnerView() override;
    std::string className() const override { return "MargingInnerView"; }

    const std::shared_ptr<UIKit::UIStackView> horizontalStackView;
    const std::shared_ptr<UIKit::UIStackView> verticalStackView;
    const std::shared_ptr<UIKit::UILabel> top;
    const std::shared_ptr<UIKit::UILabel> bttom;
    const std::shared_ptr<UIKit::UILabel> right;
    const std::shared_ptr<UIKit::UILabel> left;
};

}  // namespace plexora
