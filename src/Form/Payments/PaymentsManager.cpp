#include "Form/Payments/PaymentsManager.h"

#include "Extensions/URL+WebAddress.h"
#include "Form/Payments/PaymentsWebViewController.h"
#include "Parent/ParentNavigationController.h"
#include "RIRavaRodidirov/PlexoraError.h"

#include "Foundation/URL.h"
#include "UIKit/UIViewController.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

PaymentsManager::PaymentsManager(std::string url_, std::shared_ptr<const RR::ComponentProtocol> component_,
                                 std::weak_ptr<UIKit::UIViewController> router_)
    : url(std::move(url_)), component(std::move(component_)), router(std::move(router_)) {}

PaymentsManager::~PaymentsManager() = default;

PaymentOutcome PaymentsManager::outcome(const std::optional<std::string>& reportedURL) {
    const PaymentOutcome cancelled{{}, {}, PaymentStatus::cancelled};
    if (!reportedURL) return cancelled;
    const auto parsed = Foundation::URL::make(*reportedURL);
    const auto query = parsed ? parsed->query() : std::nullopt;
    if (!query || query->empty()) return cancelled;
    return PaymentOutcome{{}, {}, PaymentStatus::confirmed};
}

Promises::Promise<PaymentOutcome> PaymentsManager::executePaymentsAction() {
    // A payment page is a secure web page: a server's script, file or plain
    // http address shows nothing over the form.
    if (!isWebAddress(url, {.secureOnly = true})) {
        return Promises::Promise<PaymentOutcome>::error(
            Base::makeError<RR::PlexoraError::CommonError>(RR::PlexoraError::CommonError::Case::request, 65));
    }
    return Promises::Promise<PaymentOutcome>([this](Promises::Resolver<PaymentOutcome> resolver) {
        // The page may report more than once; the first report settles.
        auto pending =
            std::make_shared<std::optional<Promises::Resolver<PaymentOutcome>>>(std::move(resolver));
        auto screen = UIKit::UIViewController::make<PaymentsWebViewController>(
            url, component, [pending](const std::optional<std::string>& reported) {
                if (!*pending) return;
                (*pending)->fulfill(outcome(reported));
                pending->reset();
            });
        paymentController = UIKit::UIViewController::make<ParentNavigationController>(screen);
        if (auto presenter = router.lock()) {
            presenter->present(paymentController, true);
        } else {
            pending->reset();
        }
    });
}

}  // namespace plexora
