#pragma once
// The strip at the bottom of a screen that says it is refreshing from the
// server what it first showed from its cache: a spinner and a short text,
// 54 points high above the bottom safe-area inset. Made hidden with its
// spinner already turning.

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

// Collapses a strip to no height through its active hide constraint and
// hides it: at once, or after a 0.2 s layout animation of its superview
// (unless it was opened again meanwhile).
void collapseStrip(UIKit::UIView& strip, const std::shared_ptr<UIKit::NSLayoutConstraint>& hideConstraint,
                   bool animated);

class SyncView : public UIKit::UIView {
public:
    SyncView();
    explicit SyncView(UIKit::CGRect frame);
    ~SyncView() override;

    // The hairline at the strip's top edge.
    void addSeperator();
    // Visible with the text and the spinner turning, at once.
    void show(std::optional<std::string> text, bool animated);
    // Stops the spinner and collapses the strip, over 0.2 s when animated.
    void hide(bool animated);

    UIKit::UIView& contentView() const { return *m_contentView; }
    UIKit::UILabel& refreshingLabel() const { return *m_refreshingLabel; }
    UIKit::UIView& seperator() const { return *m_seperator; }
    UIKit::UIActivityIndicatorView& activityIndicator() const { return *m_activityIndicator; }

    std::string className() const override;

private:
    void configure();

    std::shared_ptr<UIKit::UIView> m_contentView;
    std::shared_ptr<UIKit::UILabel> m_refreshingLabel;
    std::shared_ptr<UIKit::UIView> m_seperator;
    std::shared_ptr<UIKit::UIActivityIndicatorView> m_activityIndicator;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_hideConstraint;
};

}  // namespace plexora
