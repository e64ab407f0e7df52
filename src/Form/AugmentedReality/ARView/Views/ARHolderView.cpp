#include "Form/AugmentedReality/ARView/Views/ARHolderView.h"

#include "Alert/MediaPermissions.h"
#include "Constants/SharedAssets.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "Form/AugmentedReality/ARView/ARViewController.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"

namespace plexora {

using UIKit::NSLayoutConstraint;

ARHolderViewDelegate::~ARHolderViewDelegate() = default;

ARHolderOpenCameraView::ARHolderOpenCameraView(std::function<void()> action, bool isDirectInput)
    : m_isDirectInput(isDirectInput) {
    m_iconView = UIKit::UIView::make<UIKit::UIImageView>(templateImage(SharedAssets::icPageArCamera));
    m_iconView->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
    m_iconView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_button = UIKit::UIView::make<UIKit::UIButton>();
    m_button->setTitle(KQLocalizedString("ar.opencamera"));
    if (auto* label = m_button->titleLabel())
        label->setFont(FontManager::shared().customFont(SystemPreferedTextSize::current().value() + 12,
                                                        UIKit::UIFontWeight::medium));
    m_button->layer().setCornerRadius(15);
    m_button->layer().setBorderWidth(1);
    m_button->setContentEdgeInsets({8, 12.5, 8, 12.5});
    m_button->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_button->setContentCompressionResistancePriority(UIKit::LayoutPriority::required,
                                                      UIKit::NSLayoutConstraintAxis::vertical);
    m_button->addHandler(
        [action = std::move(action)](UIKit::UIControl&) {
            if (action) action();
        },
        UIKit::UIControlEvents::touchUpInside);
    addSubview(m_button);
    addSubview(m_iconView);
    recolour();
}

ARHolderOpenCameraView::~ARHolderOpenCameraView() = default;

void ARHolderOpenCameraView::didMoveToSuperview() {
    UIKit::UIView::didMoveToSuperview();
    if (!superview() || m_placed) return;
    m_placed = true;
    const auto safe = safeAreaLayoutGuide();
    {
        activateConstraints({{m_iconView->centerXAnchor().constraintEqualTo(safe->centerXAnchor()),
                              m_iconView->topAnchor().constraintEqualTo(safe->topAnchor()),
                              m_iconView->widthAnchor().constraintEqualToConstant(28)},
                             horizontalEdgesEqual(*m_button, *safe),
                             {m_button->bottomAnchor().constraintEqualTo(safe->bottomAnchor()),
                              m_button->topAnchor().constraintEqualTo(m_iconView->bottomAnchor(), 20)}});
    }
}

void ARHolderOpenCameraView::layoutSubviews() {
    UIKit::UIView::layoutSubviews();
    // A capsule whatever its height.
    m_button->layer().setCornerRadius(m_button->frame().size.height / 2);
}

void ARHolderOpenCameraView::tintColorDidChange() {
    UIKit::UIView::tintColorDidChange();
    recolour();
}

void ARHolderOpenCameraView::recolour() {
    m_button->layer().setBorderColor(tintColor());
    m_button->setTitleColor(tintColor());
}

ARHolderView::ARHolderView(RIRavaRodidirov::ARModel model, std::vector<RIRavaRodidirov::ARSet> sets,
                           Settings settings)
    : m_model(std::move(model)),
      m_sets(std::move(sets)),
      m_settings(std::move(settings)),
      m_isDirectInput(true) {
    m_activityIndicator =
        UIKit::UIView::make<UIKit::UIActivityIndicatorView>(UIKit::UIActivityIndicatorViewStyle::gray);
    m_activityIndicator->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_activityIndicator->setHidesWhenStopped(true);
}

ARHolderView::ARHolderView(std::vector<RIRavaRodidirov::ARSet> sets, Settings settings)
    : m_sets(std::move(sets)), m_settings(std::move(settings)), m_isDirectInput(false) {
    m_activityIndicator =
        UIKit::UIView::make<UIKit::UIActivityIndicatorView>(UIKit::UIActivityIndicatorViewStyle::gray);
    m_activityIndicator->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_activityIndicator->setHidesWhenStopped(true);
}

ARHolderView::~ARHolderView() = default;

ARHolderOpenCameraView& ARHolderView::openCameraView() {
    if (!m_openCameraView) {
        std::weak_ptr<ARHolderView> weak = std::static_pointer_cast<ARHolderView>(sharedView());
        m_openCameraView = UIKit::UIView::make<ARHolderOpenCameraView>(
            Base::weakCallback(weak, [](ARHolderView& self) { self.enableTapped(); }), m_isDirectInput);
        m_openCameraView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_openCameraView->setHidden(true);
    }
    return *m_openCameraView;
}

// The holder is made before it is owned; it sets itself up on joining a view.
void ARHolderView::didMoveToSuperview() {
    UIKit::UIView::didMoveToSuperview();
    if (!superview() || m_configured) return;
    m_configured = true;
    configure();
}

void ARHolderView::configure() {
    auto& prompt = openCameraView();
    addSubview(m_activityIndicator);
    addSubview(prompt.sharedView());
    const auto safe = safeAreaLayoutGuide();
    NSLayoutConstraint::activate({
        prompt.leadingAnchor().constraintGreaterThanOrEqualTo(safe->leadingAnchor(), 20),
        prompt.topAnchor().constraintGreaterThanOrEqualTo(safe->topAnchor(), 20),
        prompt.centerXAnchor().constraintEqualTo(safe->centerXAnchor()),
        prompt.centerYAnchor().constraintEqualTo(safe->centerYAnchor()),
        m_activityIndicator->centerXAnchor().constraintEqualTo(safe->centerXAnchor()),
        m_activityIndicator->centerYAnchor().constraintEqualTo(safe->centerYAnchor()),
    });
    if (m_settings.shouldBeEnabledByDefault)
        enable();
    else
        disable();
}

void ARHolderView::enable() {
    openCameraView().setHidden(true);
    m_activityIndicator->startAnimating();
    std::weak_ptr<ARHolderView> weak = std::static_pointer_cast<ARHolderView>(sharedView());
    auto screen = m_settings.embeddedViewController.lock();
    canOpenCamera(CaptureMediaType::video,
                  Base::weakCallback(weak,
                                     [](ARHolderView& self, bool granted) {
                                         self.m_activityIndicator->stopAnimating();
                                         if (!granted) return self.disable();
                                         self.openCameraView().setHidden(true);
                                         // The viewer embeds itself here as it is made; it never annotates.
                                         self.m_controller = UIKit::UIViewController::make<ARViewController>(
                                             self.m_sets, self.m_model, self.m_settings.viewMode, false,
                                             self.m_settings.delegate, self.sharedView(),
                                             self.m_settings.embeddedViewController,
                                             self.m_settings.userInfo);
                                     }),
                  screen.get());
}

void ARHolderView::disable() {
    m_activityIndicator->stopAnimating();
    openCameraView().setHidden(false);
    if (!m_controller) return;
    m_controller->willMove(nullptr);
    m_controller->removeFromParent();
    if (m_controller->isViewLoaded()) m_controller->view()->removeFromSuperview();
    m_controller = nullptr;
}

void ARHolderView::enableTapped() {
    if (auto delegate = m_settings.holderDelegate.lock()) delegate->enabledCamera(*this);
}

}  // namespace plexora
