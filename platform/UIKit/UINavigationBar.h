#pragma once
// The bar at the top of a navigation stack: the stack's items, the back
// button, text attributes, tint and the appearance values per bar height
// and scroll position.

#include "UIKit/UIBarAppearance.h"
#include "UIKit/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace UIKit {

class UIImage;
class UINavigationItem;

enum class UIBarStyle { default_ = 0, black = 1 };
enum class UIBarPosition { any = 0, bottom = 1, top = 2, topAttached = 3 };
enum class UIBarMetrics { default_ = 0, compact = 1, defaultPrompt = 101, compactPrompt = 102 };

class UINavigationBar : public UIView {
public:
    static constexpr CGFloat defaultHeight = 44;
    static constexpr CGFloat largeTitleHeight = 96;

    UINavigationBar();
    ~UINavigationBar() override;

    const std::vector<std::shared_ptr<UINavigationItem>>& items() const { return m_items; }
    void setItems(std::vector<std::shared_ptr<UINavigationItem>> items, bool animated = false);
    std::shared_ptr<UINavigationItem> topItem() const;
    // The item under the top one: the one whose back button shows.
    std::shared_ptr<UINavigationItem> backItem() const;

    std::optional<UIColor> barTintColor() const { return m_barTintColor; }
    void setBarTintColor(std::optional<UIColor> color) { m_barTintColor = std::move(color); }
    const Attributes& titleTextAttributes() const { return m_titleTextAttributes; }
    void setTitleTextAttributes(Attributes attributes) { m_titleTextAttributes = std::move(attributes); }
    const Attributes& largeTitleTextAttributes() const { return m_largeTitleTextAttributes; }
    void setLargeTitleTextAttributes(Attributes attributes) { m_largeTitleTextAttributes = std::move(attributes); }
    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool on) { m_translucent = on; }
    bool prefersLargeTitles() const { return m_prefersLargeTitles; }
    void setPrefersLargeTitles(bool on);
    UIBarStyle barStyle() const { return m_barStyle; }
    void setBarStyle(UIBarStyle style) { m_barStyle = style; }

    const UINavigationBarAppearance& standardAppearance() const { return m_standardAppearance; }
    void setStandardAppearance(UINavigationBarAppearance appearance) { m_standardAppearance = std::move(appearance); }
    const std::optional<UINavigationBarAppearance>& scrollEdgeAppearance() const { return m_scrollEdgeAppearance; }
    void setScrollEdgeAppearance(std::optional<UINavigationBarAppearance> a) { m_scrollEdgeAppearance = std::move(a); }
    const std::optional<UINavigationBarAppearance>& compactAppearance() const { return m_compactAppearance; }
    void setCompactAppearance(std::optional<UINavigationBarAppearance> a) { m_compactAppearance = std::move(a); }
    // What the bar shows now: the top item's own appearance first, then
    // the bar's, for the scroll-edge state when asked.
    UINavigationBarAppearance effectiveAppearance(bool atScrollEdge = false) const;

    const std::shared_ptr<UIImage>& shadowImage() const { return m_shadowImage; }
    void setShadowImage(std::shared_ptr<UIImage> image) { m_shadowImage = std::move(image); }
    std::shared_ptr<UIImage> backgroundImage(UIBarPosition position, UIBarMetrics metrics) const;
    void setBackgroundImage(std::shared_ptr<UIImage> image, UIBarPosition position, UIBarMetrics metrics);
    const std::shared_ptr<UIImage>& backIndicatorImage() const { return m_backIndicatorImage; }
    void setBackIndicatorImage(std::shared_ptr<UIImage> image) { m_backIndicatorImage = std::move(image); }
    const std::shared_ptr<UIImage>& backIndicatorTransitionMaskImage() const { return m_backIndicatorMask; }
    void setBackIndicatorTransitionMaskImage(std::shared_ptr<UIImage> image) { m_backIndicatorMask = std::move(image); }

    // --- What a person sees -------------------------------------------------
    // The top item's title (empty when a title view replaces it).
    std::string displayedTitle() const;
    // Whether a back button shows, and its title: the back item's back
    // bar button item title, else its back button title, else its title.
    bool showsBackButton() const;
    std::string backButtonTitle() const;
    // Taps the back button; false when none shows.
    bool tapBackButton();
    // The owner's pop; set by the navigation controller.
    void setBackAction(std::function<void()> action) { m_backAction = std::move(action); }

    CGSize sizeThatFits(CGSize size) const override;
    std::vector<std::string> debugAttributes() const override;
    // Hosts the top item's title view, centred in the title's place.
    void layoutSubviews() override;

    void renderContent(CGContext& context) const override;
    // The title is wider than the room between the items and is drawn cut.
    bool isTitleCut() const { return barLayout().titleCut; }

private:
    // The bar's content row and where its parts go: the leading and trailing
    // items' sides and the title, or the title view, between them.
    struct BarLayout {
        CGRect row, leading, trailing, title;
        bool titleCut = false;  // the title is wider than the room between the items
    };
    BarLayout barLayout() const;
    CGRect titleRect() const;
    void layoutItemViews();

    std::vector<std::shared_ptr<UINavigationItem>> m_items;
    std::optional<UIColor> m_barTintColor;
    Attributes m_titleTextAttributes;
    Attributes m_largeTitleTextAttributes;
    bool m_translucent = true;
    bool m_prefersLargeTitles = false;
    UIBarStyle m_barStyle = UIBarStyle::default_;
    UINavigationBarAppearance m_standardAppearance;
    std::optional<UINavigationBarAppearance> m_scrollEdgeAppearance;
    std::optional<UINavigationBarAppearance> m_compactAppearance;
    std::shared_ptr<UIImage> m_shadowImage;
    std::vector<std::pair<std::pair<UIBarPosition, UIBarMetrics>, std::shared_ptr<UIImage>>> m_backgroundImages;
    std::shared_ptr<UIImage> m_backIndicatorImage;
    std::shared_ptr<UIImage> m_backIndicatorMask;
    std::function<void()> m_backAction;
    std::shared_ptr<UIView> m_hostedTitleView;
    std::vector<std::shared_ptr<UIView>> m_hostedItemViews;
};

}  // namespace UIKit
