/*
 * Builds the bar above the keyboard and switches it between two looks, a scrolling row and one
 * wide button. Both looks stay in the view hierarchy, and checkLayout hides the one that doesn't
 * suit the current contents. The subviews are created on first use and then kept, so a reload
 * refills or re-attaches them instead of making new ones. Taps from either look arrive in
 * buttonPressed, which hands the item to the weakly held delegate.
 */
#include "Form/Pickers/KeyboardAccessoryInputView.h"

#include "Extensions/UIView+Layout.h"
#include "Form/Pickers/KeyboardAccessoryButton.h"
#include "Form/Pickers/KeyboardAccessoryContent+Display.h"
#include "Form/Pickers/KeyboardAccessoryScrollView.h"
#include "Form/Pickers/PickerColorConstants.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIStackView.h"

namespace plexora {

using UIKit::NSLayoutConstraint;

namespace {

// 11 is 1 + 2 + 8, the UIKit bits for the three flexible parts named here.
constexpr auto barMask = UIKit::UIViewAutoresizing(11);  // flexible left margin, width, top margin

}  // namespace

KeyboardAccessoryInputViewDelegate::~KeyboardAccessoryInputViewDelegate() = default;

// Setup runs after construction because the buttons take a shared pointer to the bar as their
// target, and none can exist inside the constructor. The separator is added last so that it lies
// above both looks, and checkLayout needs the contents and both looks in place.
std::shared_ptr<KeyboardAccessoryInputView> KeyboardAccessoryInputView::make(
    UIKit::CGRect frame, std::vector<KeyboardAccessoryContent> contents, FormViewMode viewMode,
    std::weak_ptr<KeyboardAccessoryInputViewDelegate> delegate, KeyboardAccessoryUserInfo userInfo) {
    auto bar = std::make_shared<KeyboardAccessoryInputView>(frame, std::move(contents), viewMode,
                                                            std::move(delegate), std::move(userInfo));
    bar->configureView();
    bar->configureSingleContentView();
    bar->configureSeparator();
    bar->checkLayout();
    bar->setAutoresizingMask(barMask);
    return bar;
}

// Only stores its arguments; a bar built without make() has no subviews yet. The creation height
// is kept because the wide button is made later and takes its height from it.
KeyboardAccessoryInputView::KeyboardAccessoryInputView(
    UIKit::CGRect frame, std::vector<KeyboardAccessoryContent> contents, FormViewMode viewMode,
    std::weak_ptr<KeyboardAccessoryInputViewDelegate> delegate, KeyboardAccessoryUserInfo userInfo)
    : UIKit::UIView(frame),
      m_userInfo(std::move(userInfo)),
      m_delegate(std::move(delegate)),
      m_contents(std::move(contents)),
      m_viewMode(viewMode),
      m_creationHeight(frame.size.height) {}

KeyboardAccessoryInputView::~KeyboardAccessoryInputView() = default;

const std::shared_ptr<KeyboardAccessoryScrollView>& KeyboardAccessoryInputView::scrollView() {
    if (!m_scrollView) {
        m_scrollView = UIView::make<KeyboardAccessoryScrollView>();
        m_scrollView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_scrollView->setShowsHorizontalScrollIndicator(false);
        m_scrollView->setShowsVerticalScrollIndicator(false);
        auto& layer = m_scrollView->layer();
        // A zero radius with a one-point offset gives a hard line instead of a blur.
        layer.setShadowOffset({0, 1});
        layer.setShadowColor(UIKit::UIColor::black().withAlphaComponent(0.35));
        layer.setShadowRadius(0);
        layer.setShadowOpacity(1);
    }
    return m_scrollView;
}

const std::shared_ptr<UIKit::UIStackView>& KeyboardAccessoryInputView::contentView() {
    if (!m_contentView) {
        m_contentView = UIView::make<UIKit::UIStackView>();
        m_contentView->setAxis(UIKit::NSLayoutConstraintAxis::horizontal);
        m_contentView->setSpacing(10);
        m_contentView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_contentView;
}

// Starts with empty content, and checkLayout fills it in when the wide look is chosen. Its height
// is fixed here from the creation height: a bar made 44 points high gives a 32-point button. The
// target is added once, with the button, so reloads need not repeat it.
const std::shared_ptr<KeyboardAccessoryButton>& KeyboardAccessoryInputView::singleContentButton() {
    if (!m_singleContentButton) {
        m_singleContentButton =
            UIView::make<KeyboardAccessoryButton>(KeyboardAccessoryContent{}, m_creationHeight - 12,
                                                  KeyboardAccessoryButton::Mode::normal, m_viewMode);
        m_singleContentButton->addTarget(std::static_pointer_cast<KeyboardAccessoryInputView>(sharedView()),
                                         &KeyboardAccessoryInputView::buttonPressed,
                                         UIKit::UIControlEvents::touchUpInside);
    }
    return m_singleContentButton;
}

const std::shared_ptr<UIKit::UIView>& KeyboardAccessoryInputView::separator() {
    if (!m_separator) {
        m_separator = UIView::make(UIKit::CGRect{});
        m_separator->setBackgroundColor(FormKeyboardColorConstants::separatorColor());
        m_separator->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_separator->heightAnchor().constraintEqualToConstant(1)->setActive(true);
    }
    return m_separator;
}

// Runs from make() and again when a reload changes the view mode. The scroll view must get the
// mode before updateInset, which reads it. The views must be added before the constraints are
// activated, since a constraint needs its views to share an ancestor.
void KeyboardAccessoryInputView::configureView() {
    setClipsToBounds(false);
    const auto& scroll = scrollView();
    scroll->setViewMode(m_viewMode);
    scroll->updateInset();
    addAllContents();
    setBackgroundColor(m_viewMode == FormViewMode::regular
                           ? FormKeyboardColorConstants::regularModeBackgroundColor()
                           : FormKeyboardColorConstants::backgroundColor());
    const auto& stack = contentView();
    addSubview(scroll);
    scroll->addSubview(stack);
    // The row's width comes from its buttons, and the content size from the
    // row (10 points beyond each end).
    activateConstraints(
        {edgesEqual(*scroll, *this),
         {stack->centerYAnchor().constraintEqualTo(scroll->centerYAnchor()),
          m_viewMode == FormViewMode::compact
              ? stack->leadingAnchor().constraintEqualTo(scroll->leadingAnchor(), 10)
              : stack->leadingAnchor().constraintGreaterThanOrEqualTo(scroll->leadingAnchor(), 10),
          stack->trailingAnchor().constraintEqualTo(scroll->trailingAnchor(), -10),
          stack->heightAnchor().constraintEqualTo(scroll->heightAnchor(), -12)}});
}

// Expects an empty button list, so that button i belongs to content i. Unlike the wide button,
// these use the bar's current height: 44 points gives 32.
void KeyboardAccessoryInputView::addAllContents() {
    auto self = std::static_pointer_cast<KeyboardAccessoryInputView>(sharedView());
    for (const auto& content : m_contents) {
        auto button = UIView::make<KeyboardAccessoryButton>(
            content, frame().size.height - 12, KeyboardAccessoryButton::Mode::compact, m_viewMode);
        button->addTarget(self, &KeyboardAccessoryInputView::buttonPressed,
                          UIKit::UIControlEvents::touchUpInside);
        m_accessoryButtons.push_back(button);
        contentView()->addArrangedSubview(button);
    }
}

void KeyboardAccessoryInputView::removeAllContents() {
    for (std::size_t i = 0; i < m_contents.size() && i < m_accessoryButtons.size(); ++i) {
        // removeArrangedSubview only ends the stack's arranging of the button; it stays a subview
        // until removeFromSuperview.
        contentView()->removeArrangedSubview(m_accessoryButtons[i].get());
        m_accessoryButtons[i]->removeFromSuperview();
    }
    m_contents.clear();
    m_accessoryButtons.clear();
}

// In compact mode the button fills the bar. In regular mode it sits 10 points from the trailing
// edge and may grow until 10 points remain at the leading edge, so a 400-point bar allows at most
// 380.
void KeyboardAccessoryInputView::configureSingleContentView() {
    const auto& single = singleContentButton();
    addSubview(single);
    if (m_viewMode == FormViewMode::compact) {
        activateConstraints({edgesEqual(*single, *this)});
    } else {
        activateConstraints({verticalEdgesEqual(*single, *this, 0, 10),
                             {single->leadingAnchor().constraintGreaterThanOrEqualTo(leadingAnchor(), 10),
                              single->trailingAnchor().constraintEqualTo(trailingAnchor(), -10)}});
    }
}

void KeyboardAccessoryInputView::configureSeparator() {
    const auto& line = separator();
    addSubview(line);
    activateConstraints(
        {{line->topAnchor().constraintEqualTo(topAnchor())}, horizontalEdgesEqual(*line, *this)});
}

void KeyboardAccessoryInputView::checkLayout() {
    // A lone scanner item gets the wide button; a lone text item, two scanner items or an empty
    // list all get the row.
    const bool single = m_contents.size() == 1 && isIconKind(m_contents.front().type);
    scrollView()->setHidden(single);
    contentView()->setHidden(single);
    singleContentButton()->setHidden(!single);
    if (single) singleContentButton()->reload(m_contents.front(), m_viewMode);
    configureShadow();
}

// The shadow falls outside the bar's bounds, which is why configureView turns clipping off. The
// compact branch sets every value except the offset, so nothing of the regular shadow stays
// visible after a change of mode.
void KeyboardAccessoryInputView::configureShadow() {
    auto& shadow = layer();
    if (m_viewMode == FormViewMode::regular) {
        shadow.setShadowOffset({0, 2});
        shadow.setShadowColor(UIKit::UIColor::black());
        shadow.setShadowRadius(1);
        shadow.setShadowOpacity(0.1f);
    } else {
        static const std::optional<UIKit::UIColor> noColour;
        shadow.setShadowColor(noColour);
        shadow.setShadowRadius(2);
        shadow.setShadowOpacity(0);
    }
}

void KeyboardAccessoryInputView::reload(std::vector<KeyboardAccessoryContent> contents, FormViewMode viewMode,
                                        KeyboardAccessoryUserInfo userInfo, bool shouldOffset) {
    m_userInfo = std::move(userInfo);
    // The old buttons must go before the new contents are stored, because the removal loop is also
    // bounded by the old contents' count.
    removeAllContents();
    m_contents = std::move(contents);
    if (viewMode != m_viewMode) {
        m_viewMode = viewMode;
        // The constraints differ between modes. Taking the views out of their superviews drops the
        // constraints that tie them to it, so the configure calls can add the new set without
        // conflict. The new mode is stored first because those calls read it.
        singleContentButton()->removeFromSuperview();
        contentView()->removeFromSuperview();
        scrollView()->removeFromSuperview();
        configureView();
        configureSingleContentView();
    } else {
        m_viewMode = viewMode;
        addAllContents();
    }
    checkLayout();
    setAutoresizingMask(barMask);
    // Views attached again above land on top of the separator, which stayed in place, so it is
    // raised once more.
    bringSubviewToFront(separator().get());
    separator()->setHidden(m_viewMode == FormViewMode::regular);
    if (shouldOffset) setContentOffsetForUserLayoutDirection(scrollView());
}

void KeyboardAccessoryInputView::buttonPressed(UIKit::UIControl& sender) {
    auto delegate = m_delegate.lock();
    auto* button = dynamic_cast<KeyboardAccessoryButton*>(&sender);
    if (!delegate || !button) return;
    // A copy, because the delegate may reload the bar during the call, which replaces the button's
    // content or releases the button.
    const auto content = button->content();
    delegate->accessoryInputView(*this, content, m_userInfo);
}

void KeyboardAccessoryInputView::layoutSubviews() {
    UIKit::UIView::layoutSubviews();
}

}  // namespace plexora
