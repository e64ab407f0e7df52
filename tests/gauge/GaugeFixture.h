#pragma once
// Gauge tests: the framework bundle at the source tree's resources, platform
// settings restored afterwards, and a screen that hosts one gauge view in a
// window so that it draws, lays out its labels and takes touches.

#include "support/RuntimeFixture.h"

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace plexora {
class GaugeView;
class GaugeViewDelegate;
}  // namespace plexora

// A gauge JSON text of the given members.
std::string gaugeJson(const nlohmann::json& members);

class GaugeFixture : public RuntimeFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A gauge view `width` wide at (0, 100) of a screen in a window; pumped,
    // so it has drawn and placed its labels.
    std::shared_ptr<plexora::GaugeView> show(const std::string& json, UIKit::CGFloat width = 320,
                                             std::shared_ptr<plexora::GaugeViewDelegate> delegate = nullptr);
    // A finger tap at a point of the gauge view, through the window.
    void tapAt(UIKit::CGPoint point);
    // The pop-up's text when it is in the gauge view and shown, else none.
    std::optional<std::string> popUpText();

    std::shared_ptr<UIKit::UIViewController> screen;
    std::unique_ptr<UIKit::TestDriver> driver;
    std::shared_ptr<plexora::GaugeView> gauge;
    // The gauge view's width.
    std::shared_ptr<UIKit::NSLayoutConstraint> widthConstraint;

private:
    std::optional<UIKit::ScopedPlatformSettings> m_settings;
};
