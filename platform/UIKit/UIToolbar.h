#pragma once
// A bar of bar button items, at the bottom of a navigation stack or free
// standing.

#include "UIKit/UIBarAppearance.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UIKit {

class UIBarButtonItem;

class UIToolbar : public UIView {
public:
    static constexpr CGFloat defaultHeight = 44;

    UIToolbar();
    explicit UIToolbar(CGRect frame);
    ~UIToolbar() override;

    const std::vector<std::shared_ptr<UIBarButtonItem>>& items() const { return m_items; }
    void setItems(std::vector<std::shared_ptr<UIBarButtonItem>> items, bool animated = false);
    // The first item with the title, for tests that tap it.
    std::shared_ptr<UIBarButtonItem> item(const std::string& title) const;

    std::optional<UIColor> barTintColor() const { return m_barTintColor; }
    void setBarTintColor(std::optional<UIColor> color) { m_barTintColor = std::move(color); }
    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool on) { m_translucent = on; }
    UIBarStyle barStyle() const { return m_barStyle; }
    void setBarStyle(UIBarStyle style) { m_barStyle = style; }
    const UIToolbarAppearance& standardAppearance() const { return m_standardAppearance; }
    void setStandardAppearance(UIToolbarAppearance appearance) { m_standardAppearance = std::move(appearance); }
    const std::optional<UIToolbarAppearance>& scrollEdgeAppearance() const { return m_scrollEdgeAppearance; }
    void setScrollEdgeAppearance(std::optional<UIToolbarAppearance> a) { m_scrollEdgeAppearance = std::move(a); }
    const std::optional<UIToolbarAppearance>& compactAppearance() const { return m_compactAppearance; }
    void setCompactAppearance(std::optional<UIToolbarAppearance> a) { m_compactAppearance = std::move(a); }

    // Images over the bar tint; an empty image leaves only the tint showing.
    const std::shared_ptr<UIImage>& shadowImage() const { return m_shadowImage; }
    void setShadowImage(std::shared_ptr<UIImage> image, UIBarPosition) { m_shadowImage = std::move(image); }
    const std::shared_ptr<UIImage>& backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(std::shared_ptr<UIImage> image, UIBarPosition, UIBarMetrics) {
        m_backgroundImage = std::move(image);
    }

    CGSize sizeThatFits(CGSize size) const override;
    std::vector<std::string> debugAttributes() const override;
    void renderContent(CGContext& context) const override;

private:
    std::vector<std::shared_ptr<UIBarButtonItem>> m_items;
    std::optional<UIColor> m_barTintColor;
    bool m_translucent = true;
    UIBarStyle m_barStyle = UIBarStyle::default_;
    UIToolbarAppearance m_standardAppearance;
    std::optional<UIToolbarAppearance> m_scrollEdgeAppearance;
    std::optional<UIToolbarAppearance> m_compactAppearance;
    std::shared_ptr<UIImage> m_shadowImage;
    std::shared_ptr<UIImage> m_backgroundImage;
};

}  // namespace UIKit
