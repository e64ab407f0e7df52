#pragma once
// The card that shows a tag's note beside the tag. One card is shared: it
// is shown in a container at a point and taken away by removing it from its
// superview, which also drops the constraints that placed it.

#include "UIKit/Forward.h"

#include "UIKit/Geometry.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIView.h"

#include <memory>
#include <string>

namespace plexora {

class ARPopView final : public UIKit::UIView {
public:
    static ARPopView& shared();
    ARPopView();
    ~ARPopView() override;

    const std::string& text() const { return m_text; }
    void setText(std::string text);
    // Under the point when there is more room below it than above, else
    // above it; `offset` points away from the point either way. The card
    // centres on the point's x but keeps 10 points inside the container.
    void show(UIKit::CGPoint point, UIKit::CGFloat offset, UIKit::UIView& container, const std::string& text,
              bool animated);
    UIKit::UILabel& textLabel();
    std::string className() const override { return "ARPopView"; }

    static constexpr UIKit::CGFloat insets = 15;
    static constexpr UIKit::CGFloat popViewInsets = 10;

private:
    void configure();
    void animateShow();

    std::shared_ptr<UIKit::UILabel> m_textLabel;
    std::string m_text;
    UIKit::UIFont m_font;
};

}  // namespace plexora
