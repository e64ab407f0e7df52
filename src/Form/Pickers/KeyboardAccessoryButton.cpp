/*
 * Draws one button of a keyboard bar from its content, in a compact or a normal layout and in
 * colours that depend on the view mode. The constructor and reload() both end in configure(),
 * which clears the previous look, lays out the parts and then applies colours, corners and
 * accessibility texts. The label, icon and background views are made on first use and reused
 * between looks. Constraints added through activate() are remembered in m_lookConstraints, so the
 * next configure() can take them all back.
 */
#include "Form/Pickers/KeyboardAccessoryButton.h"

#include "Extensions/UIView+Layout.h"
#include "Form/Pickers/KeyboardAccessoryContent+Display.h"
#include "Form/Pickers/PickerColorConstants.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

#include <algorithm>

namespace plexora {

using UIKit::NSLayoutConstraint;

namespace {
// Centred in the button, never closer than 5 to its top and bottom or inset to its sides.
LayoutConstraints centredInButton(const UIKit::UIView& view, const UIKit::UIView& button,
                                  UIKit::CGFloat inset) {
    // The bottom and trailing constants are negative because they are measured inwards from the
    // button's far edges. With an inset of 15, a view 80 wide needs a button at least 110 wide.
    return joinedConstraints(
        {centersEqual(view, button),
         {view.topAnchor().constraintGreaterThanOrEqualTo(button.topAnchor(), 5),
          view.bottomAnchor().constraintLessThanOrEqualTo(button.bottomAnchor(), -5),
          view.leadingAnchor().constraintGreaterThanOrEqualTo(button.leadingAnchor(), inset),
          view.trailingAnchor().constraintLessThanOrEqualTo(button.trailingAnchor(), -inset)}});
}

// A view drawn inside the button: the touches go to the button, nothing
// spills past its frame, and constraints place it.
void makeButtonPart(UIKit::UIView& view) {
    view.setUserInteractionEnabled(false);
    view.setClipsToBounds(true);
    view.setTranslatesAutoresizingMaskIntoConstraints(false);
}
}  // namespace

KeyboardAccessoryButton::KeyboardAccessoryButton(KeyboardAccessoryContent content, UIKit::CGFloat height,
                                                 Mode mode, FormViewMode viewMode)
    : UIKit::UIButton(UIKit::CGRect{}),
      m_content(std::move(content)),
      m_height(height),
      m_mode(mode),
      m_viewMode(viewMode) {
    setTranslatesAutoresizingMaskIntoConstraints(false);
    configure();
}

KeyboardAccessoryButton::~KeyboardAccessoryButton() = default;

const std::shared_ptr<UIKit::UILabel>& KeyboardAccessoryButton::textLabel() {
    if (!m_textLabel) {
        m_textLabel = UIView::make<UIKit::UILabel>();
        m_textLabel->setTextAlignment(UIKit::NSTextAlignment::center);
        makeButtonPart(*m_textLabel);
    }
    return m_textLabel;
}

const std::shared_ptr<UIKit::UIImageView>& KeyboardAccessoryButton::iconView() {
    if (!m_iconView) {
        m_iconView = UIView::make<UIKit::UIImageView>();
        m_iconView->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
        makeButtonPart(*m_iconView);
    }
    return m_iconView;
}

const std::shared_ptr<UIKit::UIView>& KeyboardAccessoryButton::backGroundView() {
    if (!m_backGroundView) {
        m_backGroundView = UIView::make(UIKit::CGRect{});
        makeButtonPart(*m_backGroundView);
    }
    return m_backGroundView;
}

void KeyboardAccessoryButton::reload(KeyboardAccessoryContent content, FormViewMode viewMode) {
    m_viewMode = viewMode;
    m_content = std::move(content);
    // All three parts are taken out because their parents depend on the content: in the normal
    // icon layout the icon and label sit inside the background view, in other layouts the label
    // sits directly in the button.
    backGroundView()->removeFromSuperview();
    iconView()->removeFromSuperview();
    textLabel()->removeFromSuperview();
    configure();
}

void KeyboardAccessoryButton::configure() {
    // Removing the parts would not release constraints on the button's own width. Going from a
    // square button to a text one, a leftover width equal to a height of 44 would contradict the
    // minimum width of 100.
    NSLayoutConstraint::deactivate(m_lookConstraints);
    m_lookConstraints.clear();
    // The compact icon layout draws with the button's own image, which would otherwise stay behind
    // the next content's label.
    setImage(nullptr);
    setTitle(std::nullopt);
    if (m_mode == Mode::compact)
        configureCompactMode();
    else
        configureNormalMode();
    configureColor();
    configureCornerRadius();
    configureAccessibilityIdentifier();
}

void KeyboardAccessoryButton::activate(std::vector<std::shared_ptr<NSLayoutConstraint>> constraints) {
    NSLayoutConstraint::activate(constraints);
    // A constraint activated without being recorded here would outlive the look it belongs to.
    m_lookConstraints.insert(m_lookConstraints.end(), constraints.begin(), constraints.end());
}

void KeyboardAccessoryButton::configureNormalMode() {
    const UIKit::CGFloat inset = m_viewMode == FormViewMode::regular ? 15 : 5;
    const auto& label = textLabel();
    label->setTextAlignment(UIKit::NSTextAlignment::natural);
    label->setFont(UIKit::UIFont::systemFont(16, UIKit::UIFontWeight::regular));
    label->setText(displayValue(m_content));
    // The icon and label share the background view so that they are centred as one group. With an
    // icon 20 wide, a gap of 10 and a label 60 wide the group is 90, and an inset of 15 makes the
    // button at least 120.
    if (isIconKind(m_content.type)) {
        const auto& icon = iconView();
        const auto& back = backGroundView();
        icon->setImage(plexora::image(m_content));
        addSubview(back);
        back->addSubview(icon);
        back->addSubview(label);
        // Without a text the gap is dropped, so the icon alone stays centred.
        const UIKit::CGFloat gap = displayValue(m_content).empty() ? 0 : 10;
        activate(joinedConstraints({centredInButton(*back, *this, inset),
                                    {icon->leadingAnchor().constraintEqualTo(back->leadingAnchor()),
                                     icon->topAnchor().constraintGreaterThanOrEqualTo(back->topAnchor()),
                                     icon->bottomAnchor().constraintLessThanOrEqualTo(back->bottomAnchor()),
                                     icon->centerYAnchor().constraintEqualTo(back->centerYAnchor()),
                                     label->leadingAnchor().constraintEqualTo(icon->trailingAnchor(), gap),
                                     label->trailingAnchor().constraintEqualTo(back->trailingAnchor()),
                                     label->topAnchor().constraintGreaterThanOrEqualTo(back->topAnchor()),
                                     label->bottomAnchor().constraintLessThanOrEqualTo(back->bottomAnchor()),
                                     label->centerYAnchor().constraintEqualTo(back->centerYAnchor())}}));
    } else {
        addSubview(label);
        activate(centredInButton(*label, *this, inset));
    }
}

// Picks one of three shapes: text gets a label over a background that fills the button, an icon
// kind uses the button's own image in a square, and other content gets a larger label filling a
// square.
void KeyboardAccessoryButton::configureCompactMode() {
    const UIKit::CGFloat inset = m_viewMode == FormViewMode::regular ? 15 : 5;
    const auto& label = textLabel();
    label->setTextAlignment(UIKit::NSTextAlignment::center);
    if (m_content.type == KeyboardAccessoryContentType::text) {
        label->setText(displayValue(m_content));
        label->setFont(UIKit::UIFont::systemFont(16, UIKit::UIFontWeight::regular));
        const auto& back = backGroundView();
        // Added before the label so that it is drawn behind it.
        addSubview(back);
        addSubview(label);
        activate(
            joinedConstraints({{label->centerXAnchor().constraintEqualTo(centerXAnchor())},
                               verticalEdgesEqual(*label, *this, 5),
                               {label->leadingAnchor().constraintGreaterThanOrEqualTo(leadingAnchor(), inset),
                                label->trailingAnchor().constraintLessThanOrEqualTo(trailingAnchor(), -inset),
                                widthAnchor().constraintGreaterThanOrEqualToConstant(100)},
                               edgesEqual(*back, *this)}));
    } else if (isIconKind(m_content.type)) {
        if (auto* own = imageView()) own->setContentMode(UIKit::UIViewContentMode::center);
        setImage(plexora::image(m_content));
        activate({widthAnchor().constraintEqualTo(heightAnchor())});
    } else {
        label->setFont(UIKit::UIFont::systemFont(20, UIKit::UIFontWeight::regular));
        label->setText(displayValue(m_content));
        addSubview(label);
        activate(joinedConstraints(
            {edgesEqual(*label, *this), {widthAnchor().constraintEqualTo(heightAnchor())}}));
    }
}

// Regular view mode fills the button with the tint colour and gives its contents one colour,
// whatever the layout. Otherwise the colours depend on the layout and on whether the content is an
// icon kind. It reads m_content and both modes, so those must be up to date before the call.
void KeyboardAccessoryButton::configureColor() {
    const auto& label = textLabel();
    const auto& icon = iconView();
    if (m_viewMode == FormViewMode::regular) {
        setBackgroundColor(tintColor());
        const auto& content = FormKeyboardColorConstants::regularModeContentColor();
        label->setTextColor(content);
        setTitleColor(content);
        // The compact layout shows the button's own image and the normal layout the separate icon
        // view; colouring both covers either case.
        if (auto* own = imageView()) own->setTintColor(content);
        icon->setTintColor(content);
        return;
    }
    setBackgroundColor(FormKeyboardColorConstants::buttonBackgroundColor());
    const bool iconKind = isIconKind(m_content.type);
    if (m_mode == Mode::compact) {
        if (iconKind) {
            if (auto* own = imageView()) own->setTintColor(FormKeyboardColorConstants::imageRenderingColor());
            icon->setTintColor(FormKeyboardColorConstants::imageRenderingColor());
            return;
        }
        label->setTextColor(FormKeyboardColorConstants::buttonTextColor());
        setTitleColor(FormKeyboardColorConstants::buttonTextColor());
        if (m_content.type == KeyboardAccessoryContentType::text)
            backGroundView()->setBackgroundColor(tintColor().withAlphaComponent(0.1));
        return;
    }
    label->setTextColor(FormKeyboardColorConstants::textRenderingColor());
    setTitleColor(FormKeyboardColorConstants::textRenderingColor());
    if (iconKind) {
        if (auto* own = imageView()) own->setTintColor(FormKeyboardColorConstants::imageRenderingColor());
        icon->setTintColor(FormKeyboardColorConstants::imageRenderingColor());
    }
}

// Half the height gives fully round ends. For a height of 44, regular mode gives 22 in both
// layouts; outside it, compact text gets 5, other compact content 22 and the normal layout square
// corners. Clipping also rounds the background view that fills a compact text button.
void KeyboardAccessoryButton::configureCornerRadius() {
    setClipsToBounds(true);
    layer().setCornerRadius(0);
    const bool regular = m_viewMode == FormViewMode::regular;
    if (m_mode == Mode::compact) {
        const bool text = m_content.type == KeyboardAccessoryContentType::text;
        layer().setCornerRadius(!text || regular ? m_height / 2 : 5);
    } else {
        layer().setCornerRadius(regular ? m_height / 2 : 0);
    }
}

void KeyboardAccessoryButton::configureAccessibilityIdentifier() {
    setAccessibilityIdentifier(plexora::accessibilityIdentifier(m_content));
    // A button that shows only its icon is named by what it does.
    setAccessibilityLabel(isIconKind(m_content.type) ? displayValue(m_content) : std::string());
}

UIKit::CGSize KeyboardAccessoryButton::intrinsicContentSize() const {
    // The normal layout keeps the base class's size; there the constraints around the parts hold
    // the minimum width.
    if (m_mode != Mode::compact) return UIKit::UIButton::intrinsicContentSize();
    if (m_content.type != KeyboardAccessoryContentType::text) return {m_height, m_height};
    const UIKit::CGFloat inset = m_viewMode == FormViewMode::regular ? 15 : 5;
    // Reads the member instead of calling textLabel(), because this const method cannot create the
    // label; a missing one counts as width 0.
    const UIKit::CGFloat text = m_textLabel ? m_textLabel->intrinsicContentSize().width : 0;
    // Mirrors the limits of the compact text layout. A text 60 wide with insets of 5 needs 70 and
    // is raised to 100; one 90 wide with insets of 15 gives 120.
    return {std::max<UIKit::CGFloat>(100, text + 2 * inset), m_height};
}

void KeyboardAccessoryButton::tintColorDidChange() {
    UIKit::UIButton::tintColorDidChange();
    // The background colours were derived from the tint at the time they were set, so they have to
    // be worked out again when it changes.
    configureColor();
}

}  // namespace plexora
