#include "ValueViewHost.h"

#include "RIRavaRodidirov/Report/Cacher.h"

#include "UIKit/UIViewController.h"

#include <algorithm>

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

}  // namespace reporttest
