#include "HostGauges.h"

#include "Gauge/GaugeView.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIViewController.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace samplehost {

namespace {

using namespace UIKit;

class HostGaugesController final : public UIViewController {
public:
    explicit HostGaugesController(std::vector<std::string> gauges) : m_gauges(std::move(gauges)) {
        setTitle("Gauges");
    }
    ~HostGaugesController() override;

    void viewDidLoad() override {
        UIViewController::viewDidLoad();
        const auto& root = view();
        root->setBackgroundColor(UIColor::systemBackground());
        std::vector<std::shared_ptr<NSLayoutConstraint>> constraints;
        const auto guide = root->safeAreaLayoutGuide();
        for (std::size_t i = 0; i < m_gauges.size(); ++i) {
            auto gauge = UIView::make<plexora::GaugeView>(m_gauges[i], false, nullptr);
            gauge->setTranslatesAutoresizingMaskIntoConstraints(false);
            root->addSubview(gauge);
            const bool left = i % 2 == 0;
            // Each gauge holds itself at 180 points high.
            const CGFloat top = 12 + CGFloat(i / 2) * 190;
            constraints.insert(
                constraints.end(),
                {gauge->topAnchor().constraintEqualTo(guide->topAnchor(), top),
                 gauge->widthAnchor().constraintEqualTo(root->widthAnchor(), 0.5, -18),
                 left ? gauge->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 12)
                      : gauge->trailingAnchor().constraintEqualTo(root->trailingAnchor(), -12)});
        }
        NSLayoutConstraint::activate(constraints);
    }

private:
    std::vector<std::string> m_gauges;
};

HostGaugesController::~HostGaugesController() = default;

}  // namespace

Base::Expected<std::shared_ptr<UIViewController>, std::string> makeGaugesScreen(
    const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return Base::makeUnexpected("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_array()) return Base::makeUnexpected(file.string() + " is not a JSON array of gauges");
    std::vector<std::string> gauges;
    for (const auto& gauge : json) gauges.push_back(gauge.dump());
    return std::shared_ptr<UIViewController>(std::make_shared<HostGaugesController>(std::move(gauges)));
}

}  // namespace samplehost
