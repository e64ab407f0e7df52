#include "OML/Charts/ChartsViewController.h"

#include "Extensions/UIView+Layout.h"
#include "OML/Charts/ChartView.h"

#include "UIKit/NSLayoutConstraint.h"

namespace plexora {

ChartsViewController::ChartsViewController(std::string dataString)
    : SingleViewScreen(std::move(dataString)) {}

ChartsViewController::~ChartsViewController() = default;

// Full screen the chart has no delegate, so it opens nothing further.
void ChartsViewController::configureView() {
    m_chartView = UIKit::UIView::make<ChartView>(dataString(), false, std::weak_ptr<ChartViewDelegate>());
    m_chartView->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto& root = view();
    root->addSubview(m_chartView);
    activateConstraints({edgesEqual(*m_chartView, *root)});
}

}  // namespace plexora
