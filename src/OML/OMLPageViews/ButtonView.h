#pragma once
// A panel's button element: a box with its styled title, square-cornered or
// pill-shaped; its title, loader and model follow the page's relationship
// notifications for its id.

#include "OML/OMLPageViews/BaseView.h"

#include "Foundation/Forward.h"
#include "UIKit/NSAttributedString.h"

#include <memory>
#include <optional>

namespace plexora {

// The title of a button model: nil for an empty text.
std::optional<UIKit::NSMutableAttributedString> attributedString(const OMLKit::ButtonProperties& button);

class ButtonView : public BaseView {
public:
    // Built through PageParentView::make; whoever builds it then calls
    // configure() again and configureObserver().
    ButtonView(OMLKit::ButtonProperties buttonProperties, std::weak_ptr<PageDelegate> pageDelegate);
    ~ButtonView() override;

    const OMLKit::ButtonProperties& buttonProperties() const { return m_buttonProperties; }
    const std::shared_ptr<UIKit::UIView>& button();
    const std::shared_ptr<UIKit::UILabel>& titleLabel();

    void configure() override;
    // Takes over the element's relationship notifications from the base.
    void configureObserver();
    void observe(const Foundation::Notification& notification);
    std::shared_ptr<UIKit::UIView> contentView() override { return button(); }
    std::string identifier() const override { return m_buttonProperties.identifier; }
    void update(const OMLKit::XMLNode& node) override;
    void layoutSubviews() override;
    std::string className() const override { return "ButtonView"; }

private:
    void refreshTitle();

    OMLKit::ButtonProperties m_buttonProperties;
    std::shared_ptr<UIKit::UIView> m_button;
    std::shared_ptr<UIKit::UILabel> m_titleLabel;
};

}  // namespace plexora
