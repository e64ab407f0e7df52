#include "Gauge/GaugeViewController.h"

#include "Gauge/GaugeView.h"
#include "Parent/PresentationInfoProtocol.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "Utilities/Translator.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIColor.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

GaugeViewController::GaugeViewController(std::string dataString) : m_dataString(std::move(dataString)) {}

GaugeViewController::~GaugeViewController() = default;

void GaugeViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    configureView();
    configureBarButtonItems();
}

void GaugeViewController::configureView() {
    m_gaugeView = UIKit::UIView::make<GaugeView>(m_dataString, false, nullptr);
    m_gaugeView->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto& root = view();
    // Full screen, the gauge stands on the screen's own ground in either look.
    root->setBackgroundColor(UIKit::UIColor::systemBackground());
    root->addSubview(m_gaugeView);
    // The gauge's container holds it at 180 points; on a taller screen the
    // bottom edge is the one that gives way, so the dial keeps that height.
    auto bottom = m_gaugeView->bottomAnchor().constraintEqualTo(root->bottomAnchor());
    bottom->setPriority(UIKit::LayoutPriority::defaultHigh);
    UIKit::NSLayoutConstraint::activate({
        m_gaugeView->topAnchor().constraintEqualTo(root->topAnchor()),
        m_gaugeView->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
        m_gaugeView->trailingAnchor().constraintEqualTo(root->trailingAnchor()),
        bottom,
    });
}

void GaugeViewController::configureBarButtonItems() {
    if (const auto& reserved = holder(*this).reservedLeftBarButtonItem()) {
        navigationItem().setLeftBarButtonItem(reserved);
        return;
    }
    if (!isPresented(*this)) return;
    auto cancel = UIKit::UIBarButtonItem::withTitle(KQLocalizedString("ui.label.cancel"),
                                                    UIKit::UIBarButtonItemStyle::plain);
    cancel->setTarget(std::static_pointer_cast<GaugeViewController>(sharedController()),
                      &GaugeViewController::leftBarButtonAction);
    navigationItem().setLeftBarButtonItem(cancel);
}

void GaugeViewController::leftBarButtonAction(UIKit::UIBarButtonItem&) { dismiss(true); }

void GaugeViewController::dismiss(bool animated, Completion completion) {
    if (auto navigation = navigationController(); navigation && navigation->viewControllers().size() >= 2) {
        navigation->popViewController(animated);
        if (completion) completion();
        return;
    }
    ParentViewController::dismiss(animated, std::move(completion));
}

}  // namespace plexora
