#pragma once
// A spinner; hidden while stopped when it hides when stopped.

#include "UIKit/UIView.h"

#include <memory>
#include <optional>

namespace UIKit {

// Raw values as the platform's.
enum class UIActivityIndicatorViewStyle { whiteLarge = 0, white = 1, gray = 2, medium = 100, large = 101 };

class UIActivityIndicatorView : public UIView {
public:
    explicit UIActivityIndicatorView(
        UIActivityIndicatorViewStyle style = UIActivityIndicatorViewStyle::medium);
    ~UIActivityIndicatorView() override;

    UIActivityIndicatorViewStyle style() const { return m_style; }
    void setStyle(UIActivityIndicatorViewStyle style);
    UIColor color() const;
    void setColor(std::optional<UIColor> color);
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool on);
    bool isAnimating() const { return m_animating; }
    void startAnimating();
    void stopAnimating();

    CGSize intrinsicContentSize() const override;
    CGSize sizeThatFits(CGSize) const override { return intrinsicContentSize(); }
    std::vector<std::string> debugAttributes() const override;

    void renderContent(CGContext& context) const override;

private:
    UIActivityIndicatorViewStyle m_style;
    // Apart, as most spinners take their style's colour (null: that one).
    std::unique_ptr<UIColor> m_color;
    bool m_hidesWhenStopped = true;
    bool m_animating = false;
};

}  // namespace UIKit
