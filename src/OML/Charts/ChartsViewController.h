#pragma once
// A page chart full screen, where it takes touches. Presented, it closes
// with its cancel button; pushed onto a stack of two or more, it pops.

#include "Parent/ParentViewController.h"
#include "UIKit/Forward.h"

#include <memory>
#include <string>

namespace plexora {

class ChartView;

class ChartsViewController : public ParentViewController {
public:
    explicit ChartsViewController(std::string dataString);
    ~ChartsViewController() override;

    const std::string& dataString() const { return m_dataString; }
    const std::shared_ptr<ChartView>& chartView() const { return m_chartView; }

    void viewDidLoad() override;
    virtual void configureView();
    virtual void configureBarButtonItems();
    virtual void leftBarButtonAction(UIKit::UIBarButtonItem& sender);
    void dismiss(bool animated, Completion completion = nullptr) override;

private:
    std::string m_dataString;
    std::shared_ptr<ChartView> m_chartView;
};

}  // namespace plexora
