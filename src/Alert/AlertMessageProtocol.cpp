#include "Alert/AlertMessageProtocol.h"

#include "Utilities/Translator.h"

#include "UIKit/UIAlertController.h"
#include "UIKit/UINavigationController.h"

#include <memory>

namespace plexora {

AlertMessageProtocol::~AlertMessageProtocol() = default;

namespace {

// Presents messages[index] and, once it is closed, the next one.
void showNext(std::weak_ptr<UIKit::UIViewController> weakScreen,
              std::shared_ptr<const std::vector<std::string>> messages, std::size_t index,
              Promises::Resolver<bool> resolver) {
    auto screen = weakScreen.lock();
    if (!screen || index >= messages->size()) {
        resolver.fulfill(true);
        return;
    }
    std::shared_ptr<UIKit::UIViewController> presenter = screen;
    if (auto navigation = screen->navigationController()) presenter = navigation;
    auto alert = UIKit::UIViewController::make<UIKit::UIAlertController>(
        std::nullopt, (*messages)[index], UIKit::UIAlertControllerStyle::alert);
    alert->addAction(
        UIKit::UIAlertAction::make(KQLocalizedString("ui.label.ok"), UIKit::UIAlertActionStyle::default_,
                                   [weakScreen, messages, index, resolver](UIKit::UIAlertAction&) {
                                       showNext(weakScreen, messages, index + 1, resolver);
                                   }));
    presenter->present(alert, true);
}

}  // namespace

Promises::Promise<bool> AlertMessageProtocol::showAlerts(const std::vector<std::string>& messages) {
    auto* screen = viewController();
    if (!screen || messages.empty()) return Promises::Promise<bool>::value(true);
    auto list = std::make_shared<const std::vector<std::string>>(messages);
    auto weak = screen->weakController();
    return Promises::Promise<bool>(
        [&](Promises::Resolver<bool> resolver) { showNext(weak, list, 0, resolver); });
}

}  // namespace plexora
