/*
 * Shows a floating bar with a record count, an icon area and, while refreshing, a spinner. The
 * constructor builds the views, the tap recogniser and the constraints once; after that setState
 * sets texts, colours, spacing and tap handling from the state and status it is given. The state's
 * kind sets the colours and whether the bar can be tapped, and the status is applied after it and
 * may override both. Taps are passed on to the delegate.
 */
#include "Report/ViewElements/FloatingFooterView.h"

#include "Constants/SharedAssets.h"
#include "Constants/Strings.h"
#include "Extensions/UIView+Layout.h"
#include "Report/ReportUI.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;

FloatingFooterViewDelegate::~FloatingFooterViewDelegate() = default;

FloatingFooterView::FloatingFooterView(CGRect frame)
    : UIView(frame),
      m_displayLabel(UIView::make<UILabel>()),
      m_displayImage(UIView::make<UIImageView>()),
      m_activityIndicator(UIView::make<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::medium)),
      m_iconView(UIView::make()) {
    m_displayLabel->setFont(FontManager::shared().customFont(16, UIFontWeight::medium, std::nullopt));
    m_displayImage->setUserInteractionEnabled(false);
    setupViews();
}

FloatingFooterView::~FloatingFooterView() = default;

std::string FloatingFooterView::className() const {
    return "FloatingFooterView";
}

// Creates the recogniser on first use. setupViews calls this before it adds m_tapGesture to the
// bar, and setState later uses the pointer without a check, so that early call must stay.
UITapGestureRecognizer& FloatingFooterView::tapGesture() {
    if (!m_tapGesture) {
        m_tapGesture = std::make_shared<UITapGestureRecognizer>();
        m_tapGesture->setNumberOfTapsRequired(1);
        // The recogniser lives on this bar, so it may call it back directly.
        m_tapGesture->addAction([this](UIGestureRecognizer&) { didTap(); });
    }
    return *m_tapGesture;
}

void FloatingFooterView::setupViews() {
    layer().setCornerRadius(8);
    addSubview(m_displayLabel);
    addSubview(m_iconView);
    m_iconView->addSubview(m_displayImage);
    tapGesture();
    addGestureRecognizer(m_tapGesture);
    // The spinner is prepared here with the others but not added to the bar; setState adds it only
    // while refreshing.
    for (UIView* view :
         {static_cast<UIView*>(m_displayLabel.get()), static_cast<UIView*>(m_displayImage.get()),
          static_cast<UIView*>(m_activityIndicator.get()), m_iconView.get()}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    // Kept in a member because setState changes its constant to move the label for each status.
    m_displayLabelLeadingConstraint =
        m_displayLabel->leadingAnchor().constraintEqualTo(m_iconView->trailingAnchor());
    // The icon area is a square as wide as it is high. If it is 24 points high, the label starts
    // at 10 + 24 + 5 = 39 when online, 44 when offline and 49 while refreshing.
    activateConstraints(
        {verticalEdgesEqual(*m_iconView, *this, 10),
         verticalEdgesEqual(*m_displayLabel, *this, 10),
         edgesEqual(*m_displayImage, *m_iconView),
         {m_iconView->leadingAnchor().constraintEqualTo(leadingAnchor(), 10), m_displayLabelLeadingConstraint,
          m_displayLabel->trailingAnchor().constraintEqualTo(trailingAnchor(), -15),
          m_iconView->widthAnchor().constraintEqualTo(m_iconView->heightAnchor())}});
}

// Can be called repeatedly in any order of states: it first takes out a spinner left by an earlier
// refreshing status, and it also shows the bar again if it was hidden.
void FloatingFooterView::setState(const State& state, Status status) {
    m_activityIndicator->removeFromSuperview();
    setHidden(false);
    using Kind = State::Kind;
    std::optional<UIColor> text = ReportColor::QuickView::FloatingFooter::label();
    std::optional<UIColor> background = ReportColor::QuickView::FloatingFooter::bg();
    // The aggregate bar is filled with the delegate's theme colour, or with the tint when there is
    // no delegate or it gives none, and its label switches to the colour meant for a filled bar.
    if (state.kind == Kind::aggregate) {
        auto owner = delegate();
        const auto theme = owner ? owner->floatingFooterThemeColor() : std::nullopt;
        background = theme.value_or(tintColor());
        text = ReportColor::QuickView::FloatingFooter::fillLabel();
    }
    const std::optional<long> total = state.total ? std::optional<long>(*state.total) : std::nullopt;
    m_displayLabel->setText(state.kind == Kind::selected
                                ? Strings::recordsummaryLabelSelectedOf(state.count, total, state.totalFailed)
                                : Strings::recordsummaryLabelOf(state.count, total, state.totalFailed));
    // Only the aggregate bar reacts to taps; the refreshing case below switches them off even
    // there.
    m_tapGesture->setEnabled(state.kind == Kind::aggregate);

    // A total of 0 counts as known; only a missing total that has not failed pulses, and only
    // online, since the other statuses take the branch that stops the animation.
    if (!state.total && !state.totalFailed && status == Status::online) {
        // The total is not known yet: the count pulses until it is.
        std::weak_ptr<UIView> weak = m_displayLabel;
        // The animation repeats without end, so it holds the label weakly and does not keep it
        // alive.
        UIView::animate(0.5, 0.2,
                        UIViewAnimationOptions::repeat | UIViewAnimationOptions::autoreverse |
                            UIViewAnimationOptions::curveEaseIn,
                        Base::weakCallback(weak, [](UIView& label) { label.setAlpha(0.2); }));
    } else {
        // The pulse leaves the label's own alpha at 0.2, so removing the animation alone would
        // leave the text faint.
        m_displayLabel->setAlpha(1);
        m_displayLabel->layer().removeAllAnimations();
    }

    switch (status) {
        case Status::online:
            m_displayLabelLeadingConstraint->setConstant(5);
            m_displayImage->setImage(nullptr);
            break;
        case Status::offline:
            m_displayLabelLeadingConstraint->setConstant(10);
            m_displayImage->setImage(templateImage(SharedAssets::icOffline));
            break;
        // Overrides what the kind chose above: an aggregate bar with a theme colour still ends up
        // with the plain background and label colours, the refreshing message and no tap.
        case Status::refreshing:
            m_displayLabelLeadingConstraint->setConstant(15);
            m_displayImage->setImage(nullptr);
            background = ReportColor::QuickView::FloatingFooter::bg();
            text = ReportColor::QuickView::FloatingFooter::label();
            m_displayLabel->setText(KQLocalizedString("caching.refreshing.message"));
            m_tapGesture->setEnabled(false);
            // The spinner must be in the icon area before fillSuperView, which ties it to its
            // superview.
            m_iconView->addSubview(m_activityIndicator);
            fillSuperView(*m_activityIndicator);
            m_activityIndicator->startAnimating();
            break;
    }
    // Applied after the switch so that the refreshing colours win. The offline icon is a template
    // image and takes the label's colour, which keeps the two matched on either background.
    setBackgroundColor(background);
    m_displayLabel->setTextColor(text);
    m_displayImage->setTintColor(text);
}

void FloatingFooterView::didTap() {
    if (auto owner = delegate()) owner->didTapFloatingFooter(*this);
}

}  // namespace plexora
