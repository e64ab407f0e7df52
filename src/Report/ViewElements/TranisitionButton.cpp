/*
 * Shows one transition as a bordered box and turns taps into delegate calls. The constructor picks
 * at most one accessory, a check image or an information button, and setupViews and
 * setupContraints then branch on which of the two pointers is set. The delegate is held weakly, so
 * taps do nothing once it is gone. The touch methods only dim and restore the title; they never
 * select the transition.
 */
#include "Report/ViewElements/TranisitionButton.h"

#include "Constants/SharedAssets.h"
#include "Extensions/TintButton.h"
#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

namespace {
constexpr double kPressedAlpha = 0.6;
constexpr double kCompletedTitleAlpha = 0.6;
}  // namespace

TransitionButtonDelegate::~TransitionButtonDelegate() = default;

TranisitionButton::TranisitionButton(RR::Reports::Transition transition, std::shared_ptr<UIView> parentView)
    : UIView(CGRect{}),
      m_transition(std::move(transition)),
      m_parentView(parentView),
      m_titleLabel(UIView::make<UILabel>()) {
    // Completion wins over the tooltip: a completed transition that also has a tooltip text gets
    // only the check, and tooltipButton() stays null.
    if (m_transition.isCompleted) {
        m_completedImageView = UIView::make<UIImageView>(templateImage(SharedAssets::icTransitionComplete));
    } else if (m_transition.tooltip) {
        m_tooltipButton = UIView::make<TintButton>();
        m_tooltipButton->setImage(templateImage(SharedAssets::icTransitionInfo), UIControlState::normal);
    }
    // Has to follow the choice above, because setupViews reads both pointers to decide on
    // subviews, handlers and constraints.
    setupViews();
}

TranisitionButton::~TranisitionButton() = default;

std::string TranisitionButton::className() const {
    return "TranisitionButton";
}

UIImageView* TranisitionButton::completedImageView() const {
    return m_completedImageView.get();
}

TintButton* TranisitionButton::tooltipButton() const {
    return m_tooltipButton.get();
}

// The completed fade sits in the colour, while press feedback sets the label's alpha, so the two
// multiply: a pressed completed title shows at 0.6 x 0.6 = 0.36.
UIColor TranisitionButton::titleColor() const {
    return m_transition.isCompleted ? tintColor().withAlphaComponent(kCompletedTitleAlpha) : tintColor();
}

void TranisitionButton::setupViews() {
    m_titleLabel->setFont(FontManager::shared().customFont(15, UIFontWeight::medium));
    m_titleLabel->setText(m_transition.displayName);
    layer().setCornerRadius(6);
    layer().setBorderWidth(1);
    layer().setBorderColor(tintColor());
    m_titleLabel->setTextColor(titleColor());
    // Constraints derived from the autoresizing mask would conflict with the ones setupContraints
    // activates.
    m_titleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(m_titleLabel);
    if (m_completedImageView) {
        // A completed transition cannot be taken: no tap, no tooltip.
        m_completedImageView->setTranslatesAutoresizingMaskIntoConstraints(false);
        addSubview(m_completedImageView);
    } else {
        if (m_tooltipButton) {
            m_tooltipButton->setTranslatesAutoresizingMaskIntoConstraints(false);
            // The button lives and dies with this view, so it may call it back directly.
            m_tooltipButton->addHandler([this](UIControl&) { tooltipTapped(); },
                                        UIControlEvents::touchUpInside);
            addSubview(m_tooltipButton);
        }
        auto tap = std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer&) { didTapButton(); });
        tap->setNumberOfTapsRequired(1);
        addGestureRecognizer(tap);
    }
    // Comes after every addSubview, since activating a constraint between views without a common
    // ancestor fails.
    setupContraints();
}

void TranisitionButton::setupContraints() {
    auto constraints =
        joinedConstraints({verticalEdgesEqual(*m_titleLabel, *this, 8),
                           {m_titleLabel->leadingAnchor().constraintEqualTo(leadingAnchor(), 10)}});
    // The casts give both branches one type. A null result means an open transition without a
    // tooltip.
    UIView* accessory = m_completedImageView ? static_cast<UIView*>(m_completedImageView.get())
                                             : static_cast<UIView*>(m_tooltipButton.get());
    if (accessory) {
        // The 4-point gap after the title gives way; the 25-point square and
        // its 4-point inset hold.
        constraints = joinedConstraints(
            {constraints,
             verticalEdgesEqual(*accessory, *this, 4),
             sizeEqualToConstant(*accessory, {25, 25}),
             {accessory->trailingAnchor().constraintEqualTo(trailingAnchor(), -4),
              accessory->leadingAnchor().constraintEqualTo(m_titleLabel->trailingAnchor(), 4)}});
    } else {
        // With no accessory the title alone sets the width: 10 points on each side make a
        // 100-point title a 120-point box.
        constraints.push_back(m_titleLabel->trailingAnchor().constraintEqualTo(trailingAnchor(), -10));
    }
    NSLayoutConstraint::activate(constraints);
}

// The label and the layer keep the colours they were given, so both are set again here; otherwise
// the old tint would stay on the border and the title.
void TranisitionButton::tintColorDidChange() {
    UIView::tintColorDidChange();
    m_titleLabel->setTextColor(titleColor());
    layer().setBorderColor(tintColor());
}

void TranisitionButton::touchesBegan(const std::vector<CGPoint>&) {
    m_titleLabel->setAlpha(kPressedAlpha);
}

// Only the first touch counts: sliding out of the bounds restores the title and sliding back dims
// it again. The empty case returns early because front() needs an element.
void TranisitionButton::touchesMoved(const std::vector<CGPoint>& touches) {
    if (touches.empty()) {
        m_titleLabel->setAlpha(1.0);
        return;
    }
    m_titleLabel->setAlpha(bounds().contains(touches.front()) ? kPressedAlpha : 1.0);
}

void TranisitionButton::touchesEnded(const std::vector<CGPoint>&) {
    m_titleLabel->setAlpha(1.0);
}

// UIKit's tap recognizer by default cancels the touches it has recognised, so a successful tap can
// end here rather than in touchesEnded. Both therefore restore the title.
void TranisitionButton::touchesCancelled(const std::vector<CGPoint>&) {
    m_titleLabel->setAlpha(1.0);
}

void TranisitionButton::didTapButton() {
    if (auto target = delegate()) target->didSelectTransition(m_transition);
}

// The method is public and can be called on a button without a tooltip; the guard keeps both
// dereferences below valid.
void TranisitionButton::tooltipTapped() {
    if (!m_transition.tooltip || !m_tooltipButton) return;
    if (auto target = delegate()) target->showTooltip(*m_transition.tooltip, *m_tooltipButton);
}

}  // namespace plexora
