#pragma once
// A thin strip with a text and a small spinner inside a tinted band. A new
// bar is hidden and collapsed to no height.

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

// Insets of the bar's text and spinner, as edge-constraint constants.
struct SyncingBarHelper {
    static const UIKit::UIEdgeInsets& labelInsets();
    static const UIKit::UIEdgeInsets& loaderInsets();
};

class SyncingBar : public UIKit::UIView {
public:
    SyncingBar();
    explicit SyncingBar(UIKit::CGRect frame);
    ~SyncingBar() override;

    // Opens the bar to its content's height with the text and the spinner.
    void show(std::optional<std::string> text, bool animated);
    // Collapses it to no height and hides it.
    void hide(bool animated);

    UIKit::UIView& contentView() const { return *m_contentView; }
    UIKit::UILabel& textLabel() const { return *m_textLabel; }
    UIKit::UIActivityIndicatorView& activityIndicator() const { return *m_activityIndicator; }

    void tintColorDidChange() override;
    std::string className() const override;

private:
    void configure();
    void applyBandColour();

    std::shared_ptr<UIKit::UIView> m_contentView;
    std::shared_ptr<UIKit::UILabel> m_textLabel;
    std::shared_ptr<UIKit::UIActivityIndicatorView> m_activityIndicator;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_hideConstraint;
};

}  // namespace plexora
