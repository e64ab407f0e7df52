#include "UIKit/UIButton.h"

#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

#include <algorithm>
#include <cmath>

namespace UIKit {

namespace {

bool isSystemLike(UIButtonType type) {
    return type != UIButtonType::custom;
}

UIEdgeInsets edgeInsets(const NSDirectionalEdgeInsets& d, bool rtl) {
    return rtl ? UIEdgeInsets{d.top, d.trailing, d.bottom, d.leading}
               : UIEdgeInsets{d.top, d.leading, d.bottom, d.trailing};
}

}  // namespace

UIButtonConfiguration UIButtonConfiguration::plain() {
    return {};
}
UIButtonConfiguration UIButtonConfiguration::tinted() {
    UIButtonConfiguration c;
    c.style = Style::tinted;
    return c;
}
UIButtonConfiguration UIButtonConfiguration::gray() {
    UIButtonConfiguration c;
    c.style = Style::gray;
    c.baseBackgroundColor = UIColor::systemGray5();
    return c;
}
UIButtonConfiguration UIButtonConfiguration::filled() {
    UIButtonConfiguration c;
    c.style = Style::filled;
    c.baseForegroundColor = UIColor::white();
    return c;
}
UIButtonConfiguration UIButtonConfiguration::borderless() {
    UIButtonConfiguration c;
    c.style = Style::borderless;
    return c;
}

UIButton::UIButton(UIButtonType type) : UIControl(CGRect{}), m_type(type) {
    build();
}
UIButton::UIButton(CGRect frame) : UIControl(frame), m_type(UIButtonType::custom) {
    build();
}
UIButton::UIButton(UIButtonConfiguration configuration, std::shared_ptr<UIAction> primaryAction)
    : UIControl(CGRect{}), m_type(UIButtonType::system) {
    build();
    setConfiguration(std::move(configuration));
    if (primaryAction) addAction(std::move(primaryAction), UIControlEvents::primaryActionTriggered);
}

UIButton::~UIButton() = default;

void UIButton::build() {
    m_titleLabel = make<UILabel>();
    m_titleLabel->setFont(UIFont::systemFont(isSystemLike(m_type) ? 15 : 18));
    m_titleLabel->setLineBreakMode(NSLineBreakMode::byTruncatingMiddle);
    m_imageView = make<UIImageView>();
    m_imageView->setContentMode(UIViewContentMode::center);
    addSubview(m_imageView);
    addSubview(m_titleLabel);
    setOpaque(false);
    switch (m_type) {
        case UIButtonType::close:
            setImage(UIImage::systemNamed("xmark.circle.fill"));
            break;
        case UIButtonType::detailDisclosure:
        case UIButtonType::infoLight:
        case UIButtonType::infoDark:
            setImage(UIImage::systemNamed("info.circle"));
            break;
        case UIButtonType::contactAdd:
            setImage(UIImage::systemNamed("plus.circle"));
            break;
        default:
            refresh();
            break;
    }
}

template <typename F>
auto UIButton::lookup(UIControlState state, F field) const
    -> decltype(field(std::declval<const StateContent&>())) {
    // The exact state, else the normal state's.
    if (auto it = m_content.find(unsigned(state)); it != m_content.end() && field(it->second))
        return field(it->second);
    if (auto it = m_content.find(unsigned(UIControlState::normal)); it != m_content.end())
        return field(it->second);
    return {};
}

void UIButton::setTitle(std::optional<std::string> title, UIControlState state) {
    m_content[unsigned(state)].title = std::move(title);
    refresh();
}
std::optional<std::string> UIButton::title(UIControlState state) const {
    return lookup(state, [](const StateContent& c) { return c.title; });
}
void UIButton::setTitleColor(std::optional<UIColor> color, UIControlState state) {
    m_content[unsigned(state)].titleColor = std::move(color);
    refresh();
}
std::optional<UIColor> UIButton::titleColor(UIControlState state) const {
    return lookup(state, [](const StateContent& c) { return c.titleColor; });
}
void UIButton::setImage(std::shared_ptr<UIImage> image, UIControlState state) {
    m_content[unsigned(state)].image = std::move(image);
    refresh();
}
std::shared_ptr<UIImage> UIButton::image(UIControlState state) const {
    return lookup(state, [](const StateContent& c) { return c.image; });
}
void UIButton::setBackgroundImage(std::shared_ptr<UIImage> image, UIControlState state) {
    m_content[unsigned(state)].backgroundImage = std::move(image);
    refresh();
}
std::shared_ptr<UIImage> UIButton::backgroundImage(UIControlState state) const {
    return lookup(state, [](const StateContent& c) { return c.backgroundImage; });
}
void UIButton::setAttributedTitle(std::optional<NSAttributedString> title, UIControlState state) {
    m_content[unsigned(state)].attributedTitle = std::move(title);
    refresh();
}
std::optional<NSAttributedString> UIButton::attributedTitle(UIControlState state) const {
    return lookup(state, [](const StateContent& c) { return c.attributedTitle; });
}

std::optional<std::string> UIButton::currentTitle() const {
    if (config()) {
        if (config()->attributedTitle) return config()->attributedTitle->string();
        return config()->title;
    }
    if (auto attributed = currentAttributedTitle()) return attributed->string();
    return title(state());
}

std::optional<NSAttributedString> UIButton::currentAttributedTitle() const {
    if (config()) return config()->attributedTitle;
    return attributedTitle(state());
}

UIColor UIButton::currentTitleColor() const {
    const UIControlState s = state();
    if (config()) {
        if (!isEnabled()) return UIColor::systemGray();
        if (config()->baseForegroundColor) return *config()->baseForegroundColor;
        return config()->style == UIButtonConfiguration::Style::filled ? UIColor::white() : tintColor();
    }
    if (auto it = m_content.find(unsigned(s)); it != m_content.end() && it->second.titleColor)
        return *it->second.titleColor;
    if (isSystemLike(m_type)) {
        // System buttons dim when disabled and fade while pressed.
        if (has(s, UIControlState::disabled)) return UIColor::systemGray();
        const UIColor normal = titleColor(UIControlState::normal).value_or(tintColor());
        if (has(s, UIControlState::highlighted)) return normal.withAlphaComponent(0.2);
        return normal;
    }
    return titleColor(UIControlState::normal).value_or(UIColor::white());
}

std::shared_ptr<UIImage> UIButton::currentImage() const {
    if (config()) return config()->image;
    return image(state());
}

std::shared_ptr<UIImage> UIButton::currentBackgroundImage() const {
    return backgroundImage(state());
}

std::optional<UIColor> UIButton::currentImageTintColor() const {
    auto img = currentImage();
    if (!img) return std::nullopt;
    if (img->tintColor()) return img->tintColor();
    const bool templ = img->renderingMode() == UIImageRenderingMode::alwaysTemplate ||
                       (img->renderingMode() == UIImageRenderingMode::automatic &&
                        (isSystemLike(m_type) || img->isSymbolImage()));
    if (!templ) return std::nullopt;
    if (!isEnabled() && (isSystemLike(m_type) || config())) return UIColor::systemGray();
    if (config()) return currentTitleColor();
    return tintColor();
}

void UIButton::setContentEdgeInsets(UIEdgeInsets insets) {
    m_contentInsets = insets;
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}
void UIButton::setTitleEdgeInsets(UIEdgeInsets insets) {
    m_titleInsets = insets;
    setNeedsLayout();
}
void UIButton::setImageEdgeInsets(UIEdgeInsets insets) {
    m_imageInsets = insets;
    setNeedsLayout();
}

void UIButton::setConfiguration(std::optional<UIButtonConfiguration> configuration) {
    m_configuration.set(std::move(configuration));
    if (config() && config()->baseBackgroundColor) {
        setBackgroundColor(config()->baseBackgroundColor);
    } else if (config() && config()->style == UIButtonConfiguration::Style::filled) {
        setBackgroundColor(tintColor());
    }
    refresh();
}

void UIButton::refresh() {
    if (auto attributed = currentAttributedTitle()) {
        m_titleLabel->setAttributedText(attributed);
    } else {
        const auto text = currentTitle();
        m_titleLabel->setText(text);
    }
    m_titleLabel->setTextColor(currentTitleColor());
    m_titleLabel->setHidden(!m_titleLabel->hasText() || m_titleLabel->text().empty());
    auto img = currentImage();
    m_imageView->setImage(img);
    m_imageView->setHidden(img == nullptr);
    if (auto tint = currentImageTintColor()) m_imageView->setTintColor(*tint);
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

void UIButton::stateDidChange() {
    UIControl::stateDidChange();
    refresh();
}

void UIButton::tintColorDidChange() {
    UIControl::tintColorDidChange();
    refresh();
}

void UIButton::setSemanticContentAttribute(UISemanticContentAttribute attribute) {
    UIControl::setSemanticContentAttribute(attribute);
    setNeedsLayout();
}

CGSize UIButton::titleSize() const {
    if (m_titleLabel->isHidden()) return {};
    return m_titleLabel->sizeThatFits({0, 0});
}

CGSize UIButton::imageSize() const {
    auto img = currentImage();
    return img ? img->size() : CGSize{};
}

bool UIButton::imageIsOnRight() const {
    bool rtl = effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
    if (config()) {
        if (config()->imagePlacement == NSDirectionalRectEdge::trailing) rtl = !rtl;
    }
    return rtl;
}

void UIButton::computeRects(CGRect bounds, CGRect& imageRect, CGRect& titleRect) const {
    const bool rtl = effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
    const UIEdgeInsets content = config() ? edgeInsets(config()->contentInsets, rtl) : m_contentInsets;
    const CGRect area = content.inset(bounds);
    const CGSize image = imageSize();
    CGSize title = titleSize();
    const CGFloat padding = (config() && image.width > 0 && title.width > 0) ? config()->imagePadding : 0;
    const auto align = effectiveContentHorizontalAlignment();
    if (align == UIControlContentHorizontalAlignment::fill) {
        title.width = std::max<CGFloat>(0, area.size.width - image.width - padding);
    }
    title.width = std::min(title.width, std::max<CGFloat>(0, area.size.width - image.width - padding));
    const CGFloat total = image.width + padding + title.width;
    CGFloat x = area.origin.x;
    switch (align) {
        case UIControlContentHorizontalAlignment::center:
            x += (area.size.width - total) / 2;
            break;
        case UIControlContentHorizontalAlignment::right:
            x += area.size.width - total;
            break;
        default:
            break;
    }
    auto yFor = [&](CGFloat height) {
        switch (contentVerticalAlignment()) {
            case UIControlContentVerticalAlignment::top:
                return area.origin.y;
            case UIControlContentVerticalAlignment::bottom:
                return area.maxY() - height;
            default:
                return area.origin.y + (area.size.height - height) / 2;
        }
    };
    if (imageIsOnRight()) {
        titleRect = CGRect(x, yFor(title.height), title.width, title.height);
        imageRect = CGRect(x + title.width + padding, yFor(image.height), image.width, image.height);
    } else {
        imageRect = CGRect(x, yFor(image.height), image.width, image.height);
        titleRect = CGRect(x + image.width + padding, yFor(title.height), title.width, title.height);
    }
    // Edge insets shift each part; centred content moves by half, as on the platform.
    const CGFloat share = align == UIControlContentHorizontalAlignment::center ? 0.5 : 1.0;
    const CGFloat vshare =
        contentVerticalAlignment() == UIControlContentVerticalAlignment::center ? 0.5 : 1.0;
    imageRect = imageRect.offsetBy((m_imageInsets.left - m_imageInsets.right) * share,
                                   (m_imageInsets.top - m_imageInsets.bottom) * vshare);
    titleRect = titleRect.offsetBy((m_titleInsets.left - m_titleInsets.right) * share,
                                   (m_titleInsets.top - m_titleInsets.bottom) * vshare);
}

CGRect UIButton::titleRect() const {
    CGRect image, title;
    computeRects(bounds(), image, title);
    return title;
}

CGRect UIButton::imageRect() const {
    CGRect image, title;
    computeRects(bounds(), image, title);
    return image;
}

void UIButton::layoutSubviews() {
    UIControl::layoutSubviews();
    CGRect image, title;
    computeRects(bounds(), image, title);
    m_imageView->setFrame(image);
    m_titleLabel->setFrame(title);
}

CGSize UIButton::sizeThatFits(CGSize) const {
    return intrinsicContentSize();
}

CGSize UIButton::intrinsicContentSize() const {
    const bool rtl = effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
    const UIEdgeInsets content = config() ? edgeInsets(config()->contentInsets, rtl) : m_contentInsets;
    const CGSize image = imageSize();
    const CGSize title = titleSize();
    const CGFloat padding = (config() && image.width > 0 && title.width > 0) ? config()->imagePadding : 0;
    return CGSize{image.width + padding + title.width + content.horizontal(),
                  std::max(image.height, title.height) + content.vertical()};
}

bool UIButton::simulateTap() {
    for (const UIView* v = this; v; v = v->superview()) {
        if (v->isHidden() || v->alpha() < 0.01 || !v->isUserInteractionEnabled()) return false;
    }
    if (!isEnabled()) return false;
    if (menu() && showsMenuAsPrimaryAction()) {
        auto self = sharedView();
        ++m_menuShown;
        sendActions(UIControlEvents::menuActionTriggered);
        return true;
    }
    return UIControl::simulateTap();
}

std::vector<std::string> UIButton::debugAttributes() const {
    std::vector<std::string> attrs = UIControl::debugAttributes();
    if (auto t = currentTitle()) attrs.insert(attrs.begin(), "title=\"" + *t + "\"");
    if (auto img = currentImage(); img && !img->name().empty()) attrs.push_back("image=" + img->name());
    return attrs;
}

}  // namespace UIKit
