/*
 * Shows a spinner and swaps two vertical constraints to make room for a delayed message. The timer
 * started at construction or by startLoading calls showSlowNetworkLabel, which hands the stored
 * text to setContentMessage; that moves the content to the top and fades the label in. endLoading
 * undoes this and clears m_contentMessage, which lets the next startLoading schedule the timer
 * again. isMessageAtTop keeps no flag of its own but reads which constraint is active.
 */
#include "Report/ViewElements/LoadingFooterView.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"
#include "PluginController/SlowNetworkHandler.h"
#include "SectionList/Utils/FontManager.h"

#include "Base/WeakCallback.h"
#include "Foundation/Timer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIDevice.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"

#include <cmath>
#include <limits>

namespace plexora {

using namespace UIKit;

// The terms add up to 12 plus the preferred text size, so a preference of 3 gives 15 points. make
// measures with this font and the label draws with it, which keeps height and text in step.
UIFont LoadingFooterView::messageFont() {
    return FontManager::shared().customFont(messageLabelFontSize - 5 - 2 + preferredTextSize() + 5,
                                            UIFontWeight::regular);
}

// The message is picked once, measured and passed on, so the height belongs to the very text shown
// later. A measured height of 33.4 becomes 34, plus 55 on a phone: 89 in all.
std::shared_ptr<LoadingFooterView> LoadingFooterView::make(double tableWidth) {
    auto message = SlowNetworkHandler::slowNetworkRandomString();
    const CGRect bounds = TextMeasurer::current().boundingRect(message, {tableWidth, 1e9}, messageFont());
    const double height = std::ceil(bounds.height()) + (isPadIdiom() ? 90 : 55);
    return UIView::make<LoadingFooterView>(CGRect{0, 0, 0, height}, message);
}

std::shared_ptr<UIView> LoadingFooterView::emptyFooter() {
    return UIView::make(CGRect{0, 0, 0, std::numeric_limits<double>::denorm_min()});
}

LoadingFooterView::LoadingFooterView(CGRect frame, std::optional<std::string> slowNetworkMessage)
    : UIView(frame),
      m_activityIndicator(UIView::make<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::medium)),
      m_contentHolderView(UIView::make()),
      m_contentMessageLabel(UIView::make<UILabel>()),
      m_slowNetworkRandomString(std::move(slowNetworkMessage)) {
    m_activityIndicator->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_contentHolderView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_contentMessageLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_contentMessageLabel->setNumberOfLines(2);
    m_contentMessageLabel->setTextColor(UIColor::systemGray());
    m_contentMessageLabel->setTextAlignment(NSTextAlignment::center);
    m_contentMessageLabel->setFont(messageFont());
    addSubview(m_contentHolderView);
    m_contentHolderView->addSubview(m_activityIndicator);
    m_contentHolderView->addSubview(m_contentMessageLabel);
    // Must follow the addSubview calls, as the constraints link views that need a common ancestor.
    setupConstraints();
    m_contentMessageLabel->setAlpha(0);
    // The countdown starts here, before any startLoading; the spinner does not.
    scheduleSlowNetworkLabel();
}

void LoadingFooterView::scheduleSlowNetworkLabel() {
    // A timer still pending is dropped first, so two never count down for one footer.
    if (auto old = m_timer.lock()) old->invalidate();
    // The footer invalidates the timer when it goes, so the timer may hold it
    // plainly.
    auto* self = this;
    auto timer = Foundation::Timer::scheduledTimer(
        slowNetThresoldValue, false, [self](Foundation::Timer&) { self->showSlowNetworkLabel(); });
    m_timer = timer;
}

LoadingFooterView::~LoadingFooterView() {
    // The timer's block holds a raw pointer to this footer, so it must not fire after this point.
    if (auto timer = m_timer.lock()) timer->invalidate();
}

std::string LoadingFooterView::className() const {
    return "LoadingFooterView";
}

void LoadingFooterView::setupConstraints() {
    const auto guide = safeAreaLayoutGuide();
    const bool tablet = isPadIdiom();
    activateConstraints(
        {horizontalEdgesEqual(*m_contentHolderView, *guide),
         sizeEqualToConstant(*m_activityIndicator, {30, 30}),
         horizontalEdgesEqual(*m_contentMessageLabel, *m_contentHolderView),
         {m_contentHolderView->bottomAnchor().constraintLessThanOrEqualTo(bottomAnchor()),
          m_activityIndicator->centerXAnchor().constraintEqualTo(m_contentHolderView->centerXAnchor()),
          m_activityIndicator->topAnchor().constraintEqualTo(m_contentHolderView->topAnchor()),
          m_contentMessageLabel->centerXAnchor().constraintEqualTo(m_contentHolderView->centerXAnchor()),
          m_contentMessageLabel->topAnchor().constraintEqualTo(m_activityIndicator->bottomAnchor(),
                                                               tablet ? 5 : 0),
          m_contentMessageLabel->bottomAnchor().constraintEqualTo(m_contentHolderView->bottomAnchor())}});
    // Created but left inactive: the centre constraint places the content until a message arrives.
    m_contentHolderViewTopConstrain =
        m_contentHolderView->topAnchor().constraintEqualTo(topAnchor(), tablet ? 25 : 10);
    m_contentHolderViewYConstrain = m_contentHolderView->centerYAnchor().constraintEqualTo(centerYAnchor());
    m_contentHolderViewYConstrain->setActive(true);
}

bool LoadingFooterView::isMessageAtTop() const {
    return m_contentHolderViewTopConstrain->isActive();
}

void LoadingFooterView::showSlowNetworkLabel() {
    // Without a stored message nothing changes, and the spinner stays in the centre.
    if (m_slowNetworkRandomString) setContentMessage(m_slowNetworkRandomString);
}

void LoadingFooterView::startLoading() {
    m_activityIndicator->startAnimating();
    const auto pending = m_timer.lock();
    // A timer still running is kept, so repeated calls, or a first one soon after construction, do
    // not push the message back.
    if (!m_contentMessage && !(pending && pending->isValid())) scheduleSlowNetworkLabel();
}

void LoadingFooterView::endLoading() {
    m_activityIndicator->stopAnimating();
    if (auto pending = m_timer.lock()) pending->invalidate();
    m_timer.reset();
    m_contentMessage.reset();
    m_contentMessageLabel->setText("");
    m_contentMessageLabel->setAlpha(0);
    // One constraint goes off before the other goes on, so the two never compete;
    // setContentMessage does the same in reverse.
    m_contentHolderViewTopConstrain->setActive(false);
    m_contentHolderViewYConstrain->setActive(true);
}

// Passing no message still moves the content up, with an empty label.
void LoadingFooterView::setContentMessage(std::optional<std::string> message) {
    m_contentMessage = std::move(message);
    m_contentHolderViewYConstrain->setActive(false);
    m_contentHolderViewTopConstrain->setActive(true);
    m_contentMessageLabel->setText(m_contentMessage.value_or(""));
    m_contentMessageLabel->setAlpha(0);
    std::weak_ptr<UIView> weak = sharedView();
    UIView::animate(0.3, 0, UIViewAnimationOptions::none,
                    Base::weakCallback<LoadingFooterView>(
                        weak, [](LoadingFooterView& self) { self.m_contentMessageLabel->setAlpha(1); }),
                    Base::weakCallback<LoadingFooterView>(weak, [](LoadingFooterView& self, bool) {
                        // Set again whether or not the animation ran to its end, so the label does
                        // not stay hidden after an interrupted fade.
                        self.m_contentMessageLabel->setAlpha(1);
                    }));
}

}  // namespace plexora
