#pragma once
// A screen that shows one gauge over the whole screen, with a cancel button
// when it is presented on its own. The markup page presents it inside a
// ParentNavigationController when a gauge asks to be shown in full.

#include "Parent/SingleViewScreen.h"

#include <memory>
#include <string>

namespace plexora {

class GaugeView;

class GaugeViewController : public SingleViewScreen {
public:
    explicit GaugeViewController(std::string dataString);
    ~GaugeViewController() override;

    // The gauge, once the view has loaded.
    const std::shared_ptr<GaugeView>& gaugeView() const { return m_gaugeView; }

    void configureView() override;

private:
    std::shared_ptr<GaugeView> m_gaugeView;
};

}  // namespace plexora
