#include "Form/MediaCapture/SignatureViewController.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIBarButtonItem+Items.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/MediaCapture/CaptureToolTip.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

SignatureDelegate::~SignatureDelegate() = default;

namespace {

std::string signatureClearText() {
    return KQLocalizedString("ui.label.clear");
}

UIKit::UIFont signatureClearFont() {
    return FontManager::shared().customFont(preferredTextSize() + 13, UIKit::UIFontWeight::regular);
}

}  // namespace

SignatureViewController::SignatureViewController() {
    setPreferredContentSize({634, 298});
}

SignatureViewController::~SignatureViewController() = default;

FormViewMode SignatureViewController::viewMode() const {
    // The trait collection gives the regular mode only on a tablet.
    return isPadIdiom() ? FormViewMode::regular : FormViewMode::compact;
}

UIKit::UIInterfaceOrientationMask SignatureViewController::supportedInterfaceOrientations() const {
    return isPadIdiom() ? UIKit::UIInterfaceOrientationMask::all
                        : UIKit::UIInterfaceOrientationMask::landscape;
}

const std::shared_ptr<SignatureView>& SignatureViewController::signatureView() {
    if (!m_signatureView) {
        m_signatureView = UIKit::UIView::make<SignatureView>(viewMode());
        m_signatureView->delegate = std::static_pointer_cast<SignatureViewController>(sharedController());
        m_signatureView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_signatureView->setClipsToBounds(true);
    }
    return m_signatureView;
}

const std::shared_ptr<UIKit::UIButton>& SignatureViewController::clearButton() {
    if (!m_clearButton) {
        m_clearButton = UIKit::UIButton::button(UIKit::UIButtonType::custom);
        m_clearButton->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_clearButton->setTitle(signatureClearText(), UIKit::UIControlState::normal);
        m_clearButton->addTarget(std::static_pointer_cast<SignatureViewController>(sharedController()),
                                 &SignatureViewController::clearButtonAction,
                                 UIKit::UIControlEvents::touchUpInside);
        m_clearButton->titleLabel()->setFont(signatureClearFont());
        m_clearButton->titleLabel()->setNumberOfLines(0);
        m_clearButton->setTitleColor(FormSignatureColorConstants::clearTextColor(),
                                     UIKit::UIControlState::normal);
        m_clearButton->setImageEdgeInsets({10, 10, 10, 10});
        m_clearButton->setTintColor(FormColorConstants::arrowTintColor());
        m_clearButton->imageView()->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
        m_clearButton->setHidden(true);
    }
    return m_clearButton;
}

void SignatureViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    configureView();
    configureBarButton();
}

void SignatureViewController::configureView() {
    const auto& root = view();
    root->setBackgroundColor(FormSignatureColorConstants::backgroundColor());
    root->addSubview(signatureView());
    root->addSubview(clearButton());
    reConfigure();
}

void SignatureViewController::configureBarButton() {
    auto self = std::static_pointer_cast<SignatureViewController>(sharedController());
    m_doneItem = doneItem();
    m_doneItem->setTarget(self, &SignatureViewController::doneButtonAction);
    m_doneItem->setEnabled(false);
    auto cancel = cancelItem(self, &SignatureViewController::cancelButtonAction);
    navigationItem().setRightBarButtonItem(m_doneItem);
    navigationItem().setLeftBarButtonItem(cancel);
}

const std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>>& SignatureViewController::compactConstraints() {
    if (m_compactConstraints.empty()) {
        const auto guide = view()->safeAreaLayoutGuide();
        const auto& pad = *signatureView();
        const auto& clear = *clearButton();
        const auto textWidth = UIKit::TextMeasurer::current().boundingRect(signatureClearText(), {1e9, 40},
                                                                           signatureClearFont());
        m_compactConstraints = {
            pad.centerXAnchor().constraintEqualTo(guide->centerXAnchor()),
            pad.centerYAnchor().constraintEqualTo(guide->centerYAnchor()),
            pad.widthAnchor().constraintEqualTo(guide->widthAnchor(), 1, -100),
            clear.trailingAnchor().constraintEqualTo(pad.trailingAnchor()),
            clear.topAnchor().constraintEqualTo(pad.bottomAnchor()),
            clear.bottomAnchor().constraintLessThanOrEqualTo(guide->bottomAnchor()),
            clear.heightAnchor().constraintLessThanOrEqualToConstant(40),
            clear.widthAnchor().constraintEqualToConstant(textWidth.size.width + 20),
        };
    }
    return m_compactConstraints;
}

const std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>>& SignatureViewController::regularConstraints() {
    if (m_regularConstraints.empty()) {
        const auto guide = view()->safeAreaLayoutGuide();
        const auto& pad = *signatureView();
        const auto& clear = *clearButton();
        m_regularConstraints =
            joinedConstraints({{pad.centerYAnchor().constraintEqualTo(guide->centerYAnchor())},
                               horizontalEdgesEqual(pad, *guide, 20),
                               {pad.topAnchor().constraintGreaterThanOrEqualTo(guide->topAnchor()),
                                pad.bottomAnchor().constraintLessThanOrEqualTo(guide->bottomAnchor()),
                                clear.trailingAnchor().constraintEqualTo(pad.trailingAnchor()),
                                clear.topAnchor().constraintEqualTo(pad.topAnchor())},
                               sizeEqualToConstant(clear, {44, 44})});
    }
    return m_regularConstraints;
}

void SignatureViewController::reConfigure() {
    if (!isViewLoaded()) return;
    auto& clear = *clearButton();
    if (isPadIdiom() || viewMode() == FormViewMode::regular) {
        auto icon = UIKit::UIImage::named("ic_circle_close", frameworkBundle());
        clear.setImage(icon ? icon->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate) : nullptr,
                       UIKit::UIControlState::normal);
        clear.setTitle(std::nullopt, UIKit::UIControlState::normal);
        signatureView()->layer().setCornerRadius(10);
        UIKit::NSLayoutConstraint::deactivate(compactConstraints());
        UIKit::NSLayoutConstraint::activate(regularConstraints());
        return;
    }
    clear.setImage(nullptr, UIKit::UIControlState::normal);
    clear.setTitle(signatureClearText(), UIKit::UIControlState::normal);
    clear.titleLabel()->setFont(signatureClearFont());
    clear.titleLabel()->setNumberOfLines(0);
    signatureView()->layer().setCornerRadius(15);
    UIKit::NSLayoutConstraint::deactivate(regularConstraints());
    UIKit::NSLayoutConstraint::activate(compactConstraints());
}

void SignatureViewController::didUpdateSignature() {
    clearButton()->setHidden(false);
    if (m_doneItem) m_doneItem->setEnabled(true);
}

void SignatureViewController::doneButtonAction() {
    if (auto owner = delegate.lock())
        owner->signatureControllerDidDismiss(signatureView()->signature(), userInfo);
    dismiss(true);
}

void SignatureViewController::cancelButtonAction() {
    dismiss(true);
}

void SignatureViewController::clearButtonAction() {
    clearButton()->setHidden(true);
    if (m_doneItem) m_doneItem->setEnabled(false);
    signatureView()->clear();
}

std::shared_ptr<UIKit::UIResponder> SignatureViewController::fontTarget() {
    return sharedController();
}

FontHandlingProtocol::FontAction SignatureViewController::fontAction() {
    return [](UIKit::UIResponder& target) { static_cast<SignatureViewController&>(target).reloadFont(); };
}

void SignatureViewController::reloadFont() {
    clearButton()->titleLabel()->setFont(signatureClearFont());
    signatureView()->reloadFont();
}

}  // namespace plexora
