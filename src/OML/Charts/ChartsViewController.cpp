#include "OML/Charts/ChartsViewController.h"

#include "OML/Charts/ChartView.h"
#include "Parent/PresentationInfoProtocol.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "Utilities/Translator.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

ChartsViewController::ChartsViewController(std::string dataString) : m_dataString(std::move(dataString)) {}

ChartsViewController::~ChartsViewController() = default;

void ChartsViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    configureView();
    configureBarButtonItems();
}

// Full screen the chart has no delegate, so it opens nothing further.
void ChartsViewController::configureView() {
    m_chartView = UIKit::UIView::make<ChartView>(m_dataString, false, std::weak_ptr<ChartViewDelegate>());
    m_chartView->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto& root = view();
    root->addSubview(m_chartView);
    UIKit::NSLayoutConstraint::activate({
        m_chartView->topAnchor().constraintEqualTo(root->topAnchor()),
        m_chartView->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
        m_chartView->trailingAnchor().constraintEqualTo(root->trailingAnchor()),
        m_chartView->bottomAnchor().constraintEqualTo(root->bottomAnchor()),
    });
}

void ChartsViewController::configureBarButtonItems() {
    if (const auto& reserved = holder(*this).reservedLeftBarButtonItem()) {
        navigationItem().setLeftBarButtonItem(reserved);
        return;
    }
    if (!isPresented(*this)) return;
    auto cancel = UIKit::UIBarButtonItem::withTitle(KQLocalizedString("ui.label.cancel"),
                                                    UIKit::UIBarButtonItemStyle::plain);
    cancel->setTarget(std::static_pointer_cast<ChartsViewController>(sharedController()),
                      &ChartsViewController::leftBarButtonAction);
    navigationItem().setLeftBarButtonItem(cancel);
}

void ChartsViewController::leftBarButtonAction(UIKit::UIBarButtonItem&) {
    dismiss(true);
}

void ChartsViewController::dismiss(bool animated, Completion completion) {
    if (auto navigation = navigationController(); navigation && navigation->viewControllers().size() >= 2) {
        navigation->popViewController(animated);
        if (completion) completion();
        return;
    }
    ParentViewController::dismiss(animated, std::move(completion));
}

}  // namespace plexora
