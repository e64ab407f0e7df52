/*
 * Shows a failure message and a reload button around the middle of the safe area, and passes taps
 * on to a weakly held delegate. The constructor makes and styles both views, didMake connects the
 * tap, and viewDidLoad places them, so the message can be changed at any point after construction.
 * A tap is dropped while the network is unreachable; otherwise the button starts to rotate and the
 * delegate is told.
 */
#include "PluginController/Views/NetworkFailureViewController.h"

#include "Base/WeakCallback.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"
#include "UIKit/CAAnimation.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UITraitCollection.h"

namespace plexora {

using UIKit::UIView;

namespace {

// The argument is an offset added to the user's preferred text size, not a size in itself, so the
// message follows that setting whenever the font is built again.
UIKit::UIFont messageFont(UIKit::CGFloat points) {
    return FontManager::shared().customFont(preferredTextSize() + points, UIKit::UIFontWeight::regular);
}

}  // namespace

NetworkFailureControllerDelegate::~NetworkFailureControllerDelegate() = default;

NetworkFailureViewController::NetworkFailureViewController()
    : m_messageLabel(UIView::make<UIKit::UILabel>()), m_networkButton(UIView::make<UIKit::UIButton>()) {
    m_messageLabel->setFont(messageFont(9 + 5));
    // Dark grey on the light ground; on the dark one a light grey, which reads
    // as well there (the dark grey stood at under 3:1).
    m_messageLabel->setTextColor(UIKit::UIColor([](const UIKit::UITraitCollection& traits) {
        return traits.userInterfaceStyle == UIKit::UIUserInterfaceStyle::dark ? UIKit::UIColor::lightGray()
                                                                              : UIKit::UIColor::darkGray();
    }));
    m_messageLabel->setTextAlignment(UIKit::NSTextAlignment::center);
    m_messageLabel->setNumberOfLines(0);
    m_messageLabel->setText(m_message);
    if (auto image = UIKit::UIImage::named("ic_reload", frameworkBundle())) {
        // Template rendering discards the icon's own colours and draws its shape in the button's
        // tint, which is what makes the grey set below take effect.
        m_networkButton->setImage(image->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate));
    }
    // The button has an icon and no title, so a screen reader depends on this label.
    m_networkButton->setAccessibilityLabel(KQLocalizedString("ui.label.reload"));
    // The insets take 5 points off each side: the 60 by 60 button leaves 50 by 50 for the icon,
    // which aspect fit then scales without distortion.
    m_networkButton->setImageEdgeInsets({5, 5, 5, 5});
    if (auto* imageView = m_networkButton->imageView()) imageView->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
    m_networkButton->setTintColor(UIKit::UIColor::gray());
}

NetworkFailureViewController::~NetworkFailureViewController() = default;

// The handler needs a weak pointer to this controller, and no shared pointer owns the object yet
// while its constructor runs, so the connection is made here. Holding it weakly also avoids a
// cycle through the button, which this controller owns.
void NetworkFailureViewController::didMake() {
    ParentViewController::didMake();
    std::weak_ptr<UIKit::UIViewController> weakSelf = sharedController();
    m_networkButton->addHandler(
        Base::weakCallback<NetworkFailureViewController>(
            weakSelf, [](NetworkFailureViewController& self, UIKit::UIControl&) { self.buttonPressed(); }),
        UIKit::UIControlEvents::touchUpInside);
}

// The label exists from construction on, so this works before the view has loaded; the stored copy
// is what message() returns.
void NetworkFailureViewController::setMessage(std::optional<std::string> message) {
    m_message = std::move(message);
    m_messageLabel->setText(m_message);
}

void NetworkFailureViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    // Both views join the hierarchy before setupConstraints, which ties them to the view's safe
    // area.
    view()->addSubview(m_messageLabel);
    view()->addSubview(m_networkButton);
    setupConstraints();
}

void NetworkFailureViewController::setupConstraints() {
    m_messageLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_networkButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto safe = view()->safeAreaLayoutGuide();
    // Leaves 15 points between the views, half on either side of the centre. In a safe area
    // running from 0 to 700 the message ends at 342.5 and the button spans 357.5 to 417.5. The
    // label's top is free, so extra lines grow upwards and never push the button. The side limits
    // keep it 15 points from each edge, at most 360 wide in a 390-point area.
    activateConstraints({
        {m_messageLabel->centerXAnchor().constraintEqualTo(safe->centerXAnchor()),
         m_messageLabel->leadingAnchor().constraintGreaterThanOrEqualTo(safe->leadingAnchor(), 15),
         m_messageLabel->bottomAnchor().constraintEqualTo(safe->centerYAnchor(), -7.5),
         m_messageLabel->trailingAnchor().constraintLessThanOrEqualTo(safe->trailingAnchor(), -15),
         m_networkButton->topAnchor().constraintEqualTo(safe->centerYAnchor(), 7.5),
         m_networkButton->centerXAnchor().constraintEqualTo(safe->centerXAnchor())},
        sizeEqualToConstant(*m_networkButton, {60, 60}),
    });
}

void NetworkFailureViewController::buttonPressed() {
    if (!RIRavaRodidirov::isNetworkAvailable()) return;
    beginAnimation();
    // The delegate may have gone; the button then still turns, but nobody is asked to reload.
    if (auto target = m_delegate.lock()) target->didTapReloadButton(*m_networkButton);
}

void NetworkFailureViewController::beginAnimation() {
    auto& layer = m_networkButton->layer();
    // A second tap leaves the running rotation alone instead of restarting it from zero, though
    // the delegate is still told of that tap. The rotation stays on the layer until it is removed
    // under this key.
    if (layer.animation(rotationKey)) return;
    UIKit::CABasicAnimation rotation("transform.rotation");
    rotation.fromValue = 0.0;
    rotation.toValue = static_cast<double>(3.1415925f);
    rotation.setDuration(1);
    rotation.setRepeatCount(UIKit::HUGE_REPEAT);
    layer.add(rotation, rotationKey);
}

void NetworkFailureViewController::reloadFont() { m_messageLabel->setFont(messageFont(13 + 5)); }

}  // namespace plexora
