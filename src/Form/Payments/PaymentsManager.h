#pragma once
// The hosted payment page a submission asks for: shown in its own
// navigation controller over the form, it settles the form's promise when the
// page reaches the platform's payment callback or the person cancels.

#include "Form/LiveForm/FormProtocols.h"

#include "Promise/Promise.h"
#include "RIRavaRodidirov/Forward.h"
#include "UIKit/Forward.h"

#include <memory>
#include <string>

namespace plexora {

class PaymentsManager {
public:
    PaymentsManager(std::string url, std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> component,
                    std::weak_ptr<UIKit::UIViewController> router);
    virtual ~PaymentsManager();

    // Presents the page from the router's screen. Without that screen nothing
    // shows and the promise is abandoned (it rejects).
    virtual Promises::Promise<PaymentOutcome> executePaymentsAction();

    // What the page reported, as the promise's outcome: a callback with a
    // query (the payment's ids) is a confirmed payment; nothing (the person
    // cancelled) or a callback without ids is a cancelled one. Neither
    // carries tasks of its own: the form runs its submission's.
    static PaymentOutcome outcome(const std::optional<std::string>& reportedURL);

    std::string url;
    std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> component;
    std::weak_ptr<UIKit::UIViewController> router;
    // The payment screen's navigation controller, once made.
    std::shared_ptr<UIKit::UIViewController> paymentController;
};

}  // namespace plexora
