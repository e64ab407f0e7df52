#include "Alert/AlertMessageProtocol.h"

#include "Alert/HTMLAlertViewController.h"
#include "Extensions/String+HTML.h"
#include "Html/View/HtmlSanitizer.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "Utilities/HTMLUtil.h"
#include "Utilities/Translator.h"

#include "Dispatch/DispatchQueue.h"
#include "UIKit/UIAlertAction.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIWindow.h"

#include <deque>
#include <memory>

namespace plexora {

namespace {

using AlertScreen = std::shared_ptr<UIKit::UIViewController>;
// How often a screen sliding in or away is looked at again.
constexpr double settleWait = 0.05;

// Makes one alert, at once or once its HTML has been sanitised.
using AlertMaker = std::function<void(std::function<void(AlertScreen)> ready)>;

// The one queue of the process: main thread only.
class AlertManager {
public:
    static AlertManager& shared() {
        static AlertManager manager;
        return manager;
    }

    void enqueue(AlertMaker maker) {
        m_stackAlerts.push_back(std::move(maker));
        if (!m_isPresenting) startPresenting();
    }

private:
    void startPresenting() {
        if (m_stackAlerts.empty()) {
            m_isPresenting = false;
            return;
        }
        auto maker = std::move(m_stackAlerts.front());
        m_stackAlerts.pop_front();
        m_isPresenting = true;
        maker([this](AlertScreen alert) { presentOnTop(std::move(alert)); });
    }

    // A screen on the way to the top that is sliding in or away (an alert
    // whose button raised this one, going) refuses a presentation: the alert
    // would be lost and the queue held for good. It waits for it to settle.
    void presentOnTop(AlertScreen alert) {
        bool settling = false;
        auto top = topController(settling);
        if (settling) {
            Dispatch::DispatchQueue::main().asyncAfter(
                settleWait, [this, alert = std::move(alert)]() mutable { presentOnTop(std::move(alert)); });
            return;
        }
        // Without a screen the alert is dropped; the queue goes on.
        if (!top) return startPresenting();
        top->present(alert, true, [this] { startPresenting(); });
        // Refused all the same: the queue goes on without it.
        if (!alert->presentingViewController()) startPresenting();
    }

    static AlertScreen topController(bool& settling) {
        UIKit::UIWindow* window = UIKit::UIApplication::shared().keyWindow();
        if (!window || !window->rootViewController()) return nullptr;
        AlertScreen top = window->rootViewController();
        while (auto presented = top->presentedViewController()) {
            if (presented->isBeingPresented() || presented->isBeingDismissed()) {
                settling = true;
                return nullptr;
            }
            top = presented;
        }
        return top;
    }

    std::deque<AlertMaker> m_stackAlerts;
    bool m_isPresenting = false;
};

std::shared_ptr<UIKit::UIAlertController> plainAlert(const std::string& message,
                                                     std::function<void()> acknowledged) {
    auto alert = UIKit::UIViewController::make<UIKit::UIAlertController>(
        std::nullopt, message, UIKit::UIAlertControllerStyle::alert);
    alert->addAction(
        UIKit::UIAlertAction::make(KQLocalizedString("ui.label.done"), UIKit::UIAlertActionStyle::default_,
                                   [acknowledged = std::move(acknowledged)](UIKit::UIAlertAction&) {
                                       if (acknowledged) acknowledged();
                                   }));
    return alert;
}

// Runs `then` once the alert is off the screen.
void whenGone(std::weak_ptr<UIKit::UIViewController> alert, std::function<void()> then) {
    const auto shown = alert.lock();
    if (!shown || (!shown->presentingViewController() && !shown->isBeingDismissed())) return then();
    Dispatch::DispatchQueue::main().asyncAfter(settleWait,
                                               [alert = std::move(alert), then = std::move(then)]() mutable {
                                                   whenGone(std::move(alert), std::move(then));
                                               });
}

// One alert of a call and the promise its button fulfils.
AlertMaker alertMaker(const std::string& message,
                      const std::optional<RIRavaRodidirov::Application>& application,
                      const Promises::Resolver<bool>& resolver) {
    auto acknowledged = [resolver] { resolver.fulfill(true); };
    if (!HTMLUtil::checkForHTML(message) || !application) {
        const std::string decoded = decodingHTMLEntities(message);
        return [decoded, acknowledged](std::function<void(AlertScreen)> ready) {
            ready(plainAlert(decoded, acknowledged));
        };
    }
    return [message, application, acknowledged](std::function<void(AlertScreen)> ready) {
        auto sanitizer = HtmlSanitizer::make();
        sanitizer->sanitize(message, [sanitizer, message, application, acknowledged,
                                      ready](Base::Expected<SanitizedHTML, Base::Error> html) {
            // Markup that cannot be made safe is shown as plain text.
            if (!html) return ready(plainAlert(decodingHTMLEntities(message), acknowledged));
            auto alert = UIKit::UIViewController::make<HTMLAlertViewController>(html.value(), *application);
            alert->setModalTransitionStyle(UIKit::UIModalTransitionStyle::crossDissolve);
            alert->setModalPresentationStyle(UIKit::UIModalPresentationStyle::custom);
            // Its button runs this before taking it away: the call goes on once it
            // has gone, as after a plain alert, so what comes next (an alert, a
            // task's screen) is not refused by an alert still on its way out.
            std::weak_ptr<UIKit::UIViewController> shown = alert;
            alert->addHTMLAlertActionOne(
                HTMLAlertAction{KQLocalizedString("ui.label.done"),
                                [shown, acknowledged] { whenGone(shown, acknowledged); }});
            ready(alert);
        });
    };
}

}  // namespace

AlertMessageProtocol::~AlertMessageProtocol() = default;

void AlertMessageProtocol::showAlert(const std::string& message, std::function<void()> acknowledged) {
    AlertManager::shared().enqueue(
        [message, acknowledged = std::move(acknowledged)](std::function<void(AlertScreen)> ready) {
            ready(plainAlert(message, acknowledged));
        });
}

Promises::Promise<bool> AlertMessageProtocol::showAlerts(
    const std::vector<std::string>& messages,
    const std::optional<RIRavaRodidirov::Application>& application) {
    if (messages.empty()) return Promises::Promise<bool>::value(true);
    std::vector<Promises::Promise<bool>> acknowledged;
    std::vector<AlertMaker> makers;
    for (const auto& message : messages) {
        auto [promise, resolver] = Promises::Promise<bool>::pending();
        makers.push_back(alertMaker(message, application, resolver));
        acknowledged.push_back(promise);
    }
    for (auto& maker : makers) AlertManager::shared().enqueue(std::move(maker));
    return Promises::when(acknowledged).then([](const std::vector<bool>&) { return true; });
}

Promises::Promise<bool> AlertMessageProtocol::showAlerts(const std::vector<std::string>& messages) {
    std::optional<RIRavaRodidirov::Application> application;
    if (auto* screen = viewController()) application = parentApplication(*screen);
    return showAlerts(messages, application);
}

}  // namespace plexora
