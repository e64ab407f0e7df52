#include "ValueViewHost.h"

#include "RIRavaRodidirov/Report/Cacher.h"

#include "UIKit/CGContext.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIViewController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace reporttest {

void ValueViewFixture::host(const std::shared_ptr<UIKit::UIView>& view) {
    auto root = std::make_shared<UIKit::UIViewController>();
    root->view()->addSubview(view);
    driver = std::make_unique<UIKit::TestDriver>(root);
    driver->pump();
}

void ValueViewFixture::TearDown() {
    driver.reset();
    RIRavaRodidirov::Cacher::shared().clear();
    RuntimeFixture::TearDown();
}

bool ValueViewFixture::shows(const std::string& text) {
    auto texts = driver->visibleTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

int ValueViewFixture::markedPixels(const UIKit::UIView& view, std::optional<UIKit::CGRect> part) {
    auto shot = driver->snapshot();
    if (!shot) return 0;
    const auto& pixels = shot->bitmap();
    const double scale = shot->scale();
    const auto rect = view.convert(part.value_or(view.bounds()), nullptr);
    const int x0 = int(std::ceil(rect.origin.x * scale)), y0 = int(std::ceil(rect.origin.y * scale));
    const int x1 = int(std::floor((rect.origin.x + rect.size.width) * scale));
    const int y1 = int(std::floor((rect.origin.y + rect.size.height) * scale));
    // The ground is the part's commonest colour; marks are pixels well off it.
    std::vector<std::array<double, 3>> seen;
    std::map<std::array<int, 3>, int> counts;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            double c[4];
            pixels.pixel(x, y).getRed(&c[0], &c[1], &c[2], &c[3]);
            seen.push_back({c[0], c[1], c[2]});
            ++counts[{int(c[0] * 20), int(c[1] * 20), int(c[2] * 20)}];
        }
    }
    if (seen.empty()) return 0;
    const auto ground = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                            return a.second < b.second;
                        })->first;
    return int(std::count_if(seen.begin(), seen.end(), [&](const std::array<double, 3>& c) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(c[i] - (ground[i] + 0.5) / 20) > 0.15) return true;
        return false;
    }));
}

}  // namespace reporttest
