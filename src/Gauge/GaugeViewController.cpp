#include "Gauge/GaugeViewController.h"

#include "Extensions/UIView+Layout.h"
#include "Gauge/GaugeView.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIColor.h"

namespace plexora {

GaugeViewController::GaugeViewController(std::string dataString) : SingleViewScreen(std::move(dataString)) {}

GaugeViewController::~GaugeViewController() = default;

void GaugeViewController::configureView() {
    m_gaugeView = UIKit::UIView::make<GaugeView>(dataString(), false, nullptr);
    m_gaugeView->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto& root = view();
    // Full screen, the gauge stands on the screen's own ground in either look.
    root->setBackgroundColor(UIKit::UIColor::systemBackground());
    root->addSubview(m_gaugeView);
    // The gauge's container holds it at 180 points; on a taller screen the
    // bottom edge is the one that gives way, so the dial keeps that height.
    auto bottom = m_gaugeView->bottomAnchor().constraintEqualTo(root->bottomAnchor());
    bottom->setPriority(UIKit::LayoutPriority::defaultHigh);
    activateConstraints({
        {m_gaugeView->topAnchor().constraintEqualTo(root->topAnchor())},
        horizontalEdgesEqual(*m_gaugeView, *root),
        {bottom},
    });
}

}  // namespace plexora
