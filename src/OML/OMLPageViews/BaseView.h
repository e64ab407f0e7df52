#pragma once
// The base of a panel's leaf elements (text, button, image): the content
// view inside the element with the model's insets, background colour,
// corner radius and tap action.

#include "OML/OMLPageViews/PageParentView.h"

#include "Base/HeapOptional.h"
#include "OMLKit/PagePanel.h"
#include "UIKit/UIColor.h"

#include <memory>
#include <optional>

namespace plexora {

// An element's model as the base reads it.
struct BaseViewHandler {
    OMLKit::ActionProperties action;
    OMLKit::BaseViewProperties base;
};

class BaseView : public PageParentView {
public:
    // Whether the element pins its trailing edge at a priority that yields to
    // the content's own width.
    struct Options {
        bool shouldDownloadImage = true;
        bool shouldImposeHighPriorityOnTrailingConstraints = false;
    };

    BaseView(BaseViewHandler handler, std::weak_ptr<PageDelegate> pageDelegate, Options options);
    ~BaseView() override;

    const BaseViewHandler& baseViewHandler() const { return m_handler; }
    void setBaseViewHandler(BaseViewHandler handler) { m_handler = std::move(handler); }
    bool shouldDownloadImage() const { return m_options.shouldDownloadImage; }
    bool shouldImposeHighPriorityOnTrailingConstraints() const {
        return m_options.shouldImposeHighPriorityOnTrailingConstraints;
    }
    const std::shared_ptr<UIKit::UIView>& baseView();
    // Where subclasses put their content; the base view unless they say otherwise.
    virtual std::shared_ptr<UIKit::UIView> contentView();
    // The background for custom record layouts: hex or rgb text, following
    // light and dark appearance; clear when neither parses. Made once.
    const UIKit::UIColor& dynamicBgColor();
    void contentViewTapped(UIKit::UIGestureRecognizer& sender);

    void configure() override;
    void hideContent() override;
    void showContent() override;
    std::string className() const override { return "BaseView"; }

private:
    BaseViewHandler m_handler;
    Options m_options;
    std::shared_ptr<UIKit::UIView> m_baseView;
    // Read by record layouts only: kept apart.
    Base::HeapOptional<UIKit::UIColor> m_dynamicBgColor;
    std::shared_ptr<UIKit::UIGestureRecognizer> m_tap;
};

// A colour text read as hex, then as the rgb form, following light and dark
// appearance; none when neither parses.
std::optional<UIKit::UIColor> dynamicPageColor(const std::string& text);

}  // namespace plexora
