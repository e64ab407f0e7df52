#pragma once
// A screen that shows one gauge over the whole screen, with a cancel button
// when it is presented on its own. The markup page presents it inside a
// ParentNavigationController when a gauge asks to be shown in full.

#include "Parent/ParentViewController.h"
#include "UIKit/Forward.h"

#include <memory>
#include <string>

namespace plexora {

class GaugeView;

class GaugeViewController : public ParentViewController {
public:
    explicit GaugeViewController(std::string dataString);
    ~GaugeViewController() override;

    const std::string& dataString() const { return m_dataString; }
    // The gauge, once the view has loaded.
    const std::shared_ptr<GaugeView>& gaugeView() const { return m_gaugeView; }

    void viewDidLoad() override;
    virtual void configureView();
    virtual void configureBarButtonItems();
    virtual void leftBarButtonAction(UIKit::UIBarButtonItem& sender);
    // Pushed onto a stack of two or more screens it pops instead, and the
    // completion runs at once.
    void dismiss(bool animated, Completion completion = nullptr) override;

private:
    std::string m_dataString;
    std::shared_ptr<GaugeView> m_gaugeView;
};

}  // namespace plexora
