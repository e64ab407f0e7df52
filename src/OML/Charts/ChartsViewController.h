#pragma once
// A page chart full screen, where it takes touches. Presented, it closes
// with its cancel button; pushed onto a stack of two or more, it pops.

#include "Parent/SingleViewScreen.h"

#include <memory>
#include <string>

namespace plexora {

class ChartView;

class ChartsViewController : public SingleViewScreen {
public:
    explicit ChartsViewController(std::string dataString);
    ~ChartsViewController() override;

    const std::shared_ptr<ChartView>& chartView() const { return m_chartView; }

    void configureView() override;

private:
    std::shared_ptr<ChartView> m_chartView;
};

}  // namespace plexora
