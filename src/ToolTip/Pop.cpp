/*
 * Builds a speech bubble from a background, a label and an arrow, and fades it in and out. The
 * constructor calls configure, which refreshes text and look on each call but builds the view tree
 * and constraints once. show and hide share the auto-hide timer and a show counter, which tells an
 * old fade-out that a newer show has taken over. show does not add the view to a superview: the
 * caller places it first, while hide removes it when its fade ends.
 */
#include "ToolTip/Pop.h"

#include "Extensions/UIView+Layout.h"
#include "Utilities/PlexoraIcon.h"

#include "Base/WeakCallback.h"
#include "Foundation/Timer.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

using UIKit::NSLayoutConstraint;

namespace {

// The measures of each look.
struct PopLook {
    UIKit::CGFloat shadowRadius;
    float shadowOpacity;
    UIKit::CGSize shadowOffset;
    UIKit::CGFloat cornerRadius;
    UIKit::CGFloat sidePadding;      // label from the bubble's sides
    UIKit::CGFloat verticalPadding;  // label from the bubble's top and bottom
    UIKit::CGFloat arrowMargin;      // arrow from the bubble's sides
};

// Values stand in the field order of PopLook, so a new field needs a value in both rows. Types
// other than native get the second row.
PopLook popLook(PopUpAppearanceType type) {
    if (type == PopUpAppearanceType::native) return {6, 0.2F, {0, 0}, 13, 15, 10, 13};
    return {4, 0.15F, {0, 2}, 5, 10, 7, 5};
}

}  // namespace

Pop::Pop(PopUpAppearanceType type, std::optional<std::string> text, Position position)
    : UIKit::UIView(UIKit::CGRect{}), m_type(type), m_position(position) {
    configure(type, std::move(text));
}

Pop::~Pop() {
    if (m_timer) m_timer->invalidate();
}

// The static pointer keeps one owning reference, so the tip outlives its removal from a superview
// in hide() and can be shown again elsewhere.
const std::shared_ptr<Pop>& Pop::shared() {
    static const std::shared_ptr<Pop> instance =
        UIKit::UIView::make<Pop>(PopUpAppearanceType::custom, std::nullopt, Position::bottom);
    return instance;
}

// The label, arrow and background are each made on first access, so applyLook can style them
// before configure adds them to the tree.
const std::shared_ptr<UIKit::UILabel>& Pop::textLabel() {
    if (!m_textLabel) m_textLabel = toolTipTextLabel();
    return m_textLabel;
}

const std::shared_ptr<UIKit::UIImageView>& Pop::arrowImageView() {
    if (!m_arrowImageView) {
        m_arrowImageView = UIKit::UIView::make<UIKit::UIImageView>();
        m_arrowImageView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_arrowImageView;
}

const std::shared_ptr<UIKit::UIView>& Pop::backGround() {
    if (!m_backGround) {
        m_backGround = UIKit::UIView::make(UIKit::CGRect{});
        m_backGround->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_backGround;
}

void Pop::configure(PopUpAppearanceType type, std::optional<std::string> text) {
    // Stored before applyLook, which reads the type from the member.
    m_type = type;
    const auto& label = textLabel();
    // A missing text clears what an earlier call left in the label.
    label->setText(text.value_or(""));
    applyLook();
    // The subviews and constraints below must be added once only; a second pass would put
    // duplicate constraints on the same views.
    if (m_laidOut) return;
    m_laidOut = true;

    const auto& bubble = backGround();
    const auto& arrow = arrowImageView();
    addSubview(bubble);
    addSubview(arrow);
    bubble->addSubview(label);
    const PopLook look = popLook(type);
    const bool below = m_position == Position::bottom;
    // Arrow and bubble are stacked to fill the view, so its height is the sum of the two. Below
    // the anchor the order from the top is arrow, then bubble; above the anchor it is reversed.
    // The label's padding sizes the bubble: with the native look, a label 20 high gives a bubble
    // of 10 + 20 + 10 = 40.
    activateConstraints({
        horizontalEdgesEqual(*bubble, *this),
        {below ? bubble->bottomAnchor().constraintEqualTo(bottomAnchor())
               : bubble->topAnchor().constraintEqualTo(topAnchor()),
         below ? arrow->topAnchor().constraintEqualTo(topAnchor())
               : arrow->bottomAnchor().constraintEqualTo(bottomAnchor()),
         below ? arrow->bottomAnchor().constraintEqualTo(bubble->topAnchor())
               : arrow->topAnchor().constraintEqualTo(bubble->bottomAnchor()),
         arrow->leadingAnchor().constraintGreaterThanOrEqualTo(bubble->leadingAnchor(), look.arrowMargin),
         arrow->trailingAnchor().constraintLessThanOrEqualTo(bubble->trailingAnchor(), -look.arrowMargin),
         arrow->centerXAnchor().constraintEqualTo(centerXAnchor())},
        edgesEqual(*label, *bubble,
                   {look.verticalPadding, look.sidePadding, look.verticalPadding, look.sidePadding}),
    });
}

void Pop::applyLook() {
    const PopLook look = popLook(m_type);
    const bool native = m_type == PopUpAppearanceType::native;
    layer().setShadowRadius(look.shadowRadius);
    layer().setShadowOpacity(look.shadowOpacity);
    layer().setShadowOffset(look.shadowOffset);
    textLabel()->setTextColor(native ? UIKit::UIColor::black() : UIKit::UIColor::white());
    backGround()->layer().setCornerRadius(look.cornerRadius);
    // One colour serves bubble and arrow, so that they read as a single shape.
    const UIKit::UIColor colour = native ? UIKit::UIColor::white() : tintColor();
    backGround()->setBackgroundColor(colour);
    const bool below = m_position == Position::bottom;
    const char* name = below ? (native ? "ic_pointer_native_popup" : "ic_pointer_popup")
                             : (native ? "ic_pointer_native_popup_inverted" : "ic_pointer_popup_inverted");
    // A missing image leaves the arrow empty.
    auto image = UIKit::UIImage::named(name, frameworkBundle());
    // Template rendering makes the image take the tint set on the next line instead of its own
    // colours.
    arrowImageView()->setImage(image ? image->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate)
                                     : nullptr);
    arrowImageView()->setTintColor(colour);
}

void Pop::tintColorDidChange() {
    UIKit::UIView::tintColorDidChange();
    // The native look has fixed colours, so just the custom one follows the tint.
    if (m_type != PopUpAppearanceType::custom) return;
    backGround()->setBackgroundColor(tintColor());
    arrowImageView()->setTintColor(tintColor());
}

void Pop::invalidateTimer() {
    if (!m_timer) return;
    m_timer->invalidate();
    m_timer.reset();
}

void Pop::show(std::optional<double> duration) {
    ++m_shows;
    // Without this, a timer from an earlier show could hide the tip before its new duration is
    // over.
    invalidateTimer();
    // Settles pending layout outside the animation, so that the fade changes the opacity and
    // nothing else.
    layoutIfNeeded();
    setAlpha(0);
    std::weak_ptr<Pop> weak = std::static_pointer_cast<Pop>(sharedView());
    UIKit::UIView::animate(animationDuration, Base::weakCallback(weak, [](Pop& self) { self.setAlpha(1); }));
    // With no duration the tip stays until hide() is called.
    if (!duration) return;
    m_timer = Foundation::Timer::scheduledTimer(
        *duration, false, Base::weakCallback(weak, [](Pop& self, Foundation::Timer&) { self.hide(); }));
}

void Pop::hide() {
    invalidateTimer();
    std::weak_ptr<Pop> weak = std::static_pointer_cast<Pop>(sharedView());
    // Remembers which show this fade-out belongs to. If the count is 3 here and a new show raises
    // it to 4 before the fade ends, the completion finds 3 against 4 and leaves the view in its
    // superview.
    const unsigned shows = m_shows;
    UIKit::UIView::animate(animationDuration, Base::weakCallback(weak, [](Pop& self) { self.setAlpha(0); }),
                           [weak, shows](bool) {
                               auto self = weak.lock();
                               if (self && self->m_shows == shows) self->removeFromSuperview();
                           });
}

std::string Pop::className() const {
    return "Pop";
}

}  // namespace plexora
