#pragma once
// Buttons: per-state title, colour, image and background image with the
// platform's fallback to the normal state, a title label and an image view
// laid out by alignment, insets and direction, system buttons recoloured by
// their tint, and a minimal configuration.

#include "UIKit/NSAttributedString.h"
#include "UIKit/UIControl.h"
#include "UIKit/UIFont.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace UIKit {

class UIImage;
class UIImageView;
class UILabel;

// Raw values as the platform's.
enum class UIButtonType {
    custom = 0,
    system = 1,
    detailDisclosure = 2,
    infoLight = 3,
    infoDark = 4,
    contactAdd = 5,
    close = 7
};

enum class NSDirectionalRectEdge { top, leading, bottom, trailing };

// UIButton.Configuration, the parts screens use.
struct UIButtonConfiguration {
    enum class Style { plain, tinted, gray, filled, borderless, bordered, borderedTinted, borderedProminent };
    enum class CornerStyle { dynamic, fixed, small, medium, large, capsule };

    Style style = Style::plain;
    std::optional<std::string> title;
    std::optional<NSAttributedString> attributedTitle;
    std::optional<std::string> subtitle;
    std::shared_ptr<UIImage> image;
    NSDirectionalRectEdge imagePlacement = NSDirectionalRectEdge::leading;
    CGFloat imagePadding = 0;
    NSDirectionalEdgeInsets contentInsets{6, 12, 6, 12};
    std::optional<UIColor> baseForegroundColor;
    std::optional<UIColor> baseBackgroundColor;
    CornerStyle cornerStyle = CornerStyle::dynamic;
    bool showsActivityIndicator = false;

    static UIButtonConfiguration plain();
    static UIButtonConfiguration tinted();
    static UIButtonConfiguration gray();
    static UIButtonConfiguration filled();
    static UIButtonConfiguration borderless();
};

class UIButton : public UIControl {
public:
    using Configuration = UIButtonConfiguration;

    explicit UIButton(UIButtonType type = UIButtonType::custom);
    explicit UIButton(CGRect frame);
    UIButton(UIButtonConfiguration configuration, std::shared_ptr<UIAction> primaryAction = nullptr);
    ~UIButton() override;

    static std::shared_ptr<UIButton> button(UIButtonType type) { return make<UIButton>(type); }

    UIButtonType buttonType() const { return m_type; }

    // --- Per-state content: unset states show the normal state's. -----------
    void setTitle(std::optional<std::string> title, UIControlState state = UIControlState::normal);
    std::optional<std::string> title(UIControlState state) const;
    void setTitleColor(std::optional<UIColor> color, UIControlState state = UIControlState::normal);
    std::optional<UIColor> titleColor(UIControlState state) const;
    void setImage(std::shared_ptr<UIImage> image, UIControlState state = UIControlState::normal);
    std::shared_ptr<UIImage> image(UIControlState state) const;
    void setBackgroundImage(std::shared_ptr<UIImage> image, UIControlState state = UIControlState::normal);
    std::shared_ptr<UIImage> backgroundImage(UIControlState state) const;
    void setAttributedTitle(std::optional<NSAttributedString> title,
                            UIControlState state = UIControlState::normal);
    std::optional<NSAttributedString> attributedTitle(UIControlState state) const;

    // What shows in the current state. The attributed title wins over the
    // plain one, as on the platform.
    std::optional<std::string> currentTitle() const;
    UIColor currentTitleColor() const;
    std::shared_ptr<UIImage> currentImage() const;
    std::shared_ptr<UIImage> currentBackgroundImage() const;
    std::optional<NSAttributedString> currentAttributedTitle() const;
    // The colour the image is drawn in: the tint for template images on
    // system buttons, null for images drawn as they are.
    std::optional<UIColor> currentImageTintColor() const;

    // The subviews; made with the button.
    UILabel* titleLabel() const { return m_titleLabel.get(); }
    UIImageView* imageView() const { return m_imageView.get(); }

    UIEdgeInsets contentEdgeInsets() const { return m_contentInsets; }
    void setContentEdgeInsets(UIEdgeInsets insets);
    UIEdgeInsets titleEdgeInsets() const { return m_titleInsets; }
    void setTitleEdgeInsets(UIEdgeInsets insets);
    UIEdgeInsets imageEdgeInsets() const { return m_imageInsets; }
    void setImageEdgeInsets(UIEdgeInsets insets);
    bool adjustsImageWhenHighlighted() const { return m_adjustsImageWhenHighlighted; }
    void setAdjustsImageWhenHighlighted(bool on) { m_adjustsImageWhenHighlighted = on; }
    bool adjustsImageWhenDisabled() const { return m_adjustsImageWhenDisabled; }
    void setAdjustsImageWhenDisabled(bool on) { m_adjustsImageWhenDisabled = on; }

    const std::optional<UIButtonConfiguration>& configuration() const { return m_configuration.get(); }
    void setConfiguration(std::optional<UIButtonConfiguration> configuration);

    // Where the title and image sit after layout, in the button's bounds.
    CGRect titleRect() const;
    CGRect imageRect() const;
    // The image comes before the title in reading order; true when it ends
    // up on the right (right-to-left direction or forced).
    bool imageIsOnRight() const;

    // A person's tap: delivered only when the button is enabled, visible
    // (itself and its ancestors, not transparent) and takes touches. A
    // button whose menu is its primary action shows the menu instead.
    bool tap() { return simulateTap(); }
    bool simulateTap() override;
    // How many times the menu was shown by a tap.
    int menuPresentationCount() const { return m_menuShown; }

    CGSize sizeThatFits(CGSize size) const override;
    CGSize intrinsicContentSize() const override;
    void layoutSubviews() override;
    void stateDidChange() override;
    void tintColorDidChange() override;
    void setSemanticContentAttribute(UISemanticContentAttribute attribute) override;
    std::vector<std::string> debugAttributes() const override;

private:
    struct StateContent {
        std::optional<std::string> title;
        std::optional<UIColor> titleColor;
        std::shared_ptr<UIImage> image;
        std::shared_ptr<UIImage> backgroundImage;
        std::optional<NSAttributedString> attributedTitle;
    };
    template <typename F>
    auto lookup(UIControlState state, F field) const -> decltype(field(std::declval<const StateContent&>()));
    void build();
    void refresh();
    CGSize titleSize() const;
    CGSize imageSize() const;
    void computeRects(CGRect bounds, CGRect& imageRect, CGRect& titleRect) const;
    const UIButtonConfiguration* config() const { return m_configuration ? &*m_configuration : nullptr; }

    UIButtonType m_type;
    std::map<unsigned, StateContent> m_content;
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UIImageView> m_imageView;
    UIEdgeInsets m_contentInsets;
    UIEdgeInsets m_titleInsets;
    UIEdgeInsets m_imageInsets;
    // Apart, as few buttons have one.
    Base::HeapOptional<UIButtonConfiguration> m_configuration;
    bool m_adjustsImageWhenHighlighted = true;
    bool m_adjustsImageWhenDisabled = true;
    int m_menuShown = 0;
};

}  // namespace UIKit
