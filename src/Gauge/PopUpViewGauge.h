#pragma once
// The small pop-up a touch on a gauge shows: one white line of text with
// 10 points of padding round it, slightly transparent, rounded corners.

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <string>

namespace plexora {

class PopUpViewGauge : public UIKit::UIView {
public:
    explicit PopUpViewGauge(UIKit::CGRect frame);
    ~PopUpViewGauge() override;

    const std::shared_ptr<UIKit::UILabel>& displayLabel();
    virtual void setLabelText(const std::string& displayTxt);
    std::string className() const override;

private:
    std::shared_ptr<UIKit::UILabel> m_displayLabel;
};

}  // namespace plexora
