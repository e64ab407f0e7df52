// Script tasks and addresses the platform does not classify: the screens
// around the task go back, close or refresh; addresses open in the in-app
// web view or go to the system.

#include "OpenUrl/TaskScreens/OpenURLTaskScreens.h"

#include "OpenUrl/OpenURLUtil.h"
#include "OpenUrl/OpenUrlError.h"
#include "OpenUrl/OpenUrlManager.h"
#include "OpenUrl/WebViewController.h"

#include "Dispatcher/SectionListUtil.h"
#include "Extensions/UIApplication+Utilities.h"
#include "Extensions/URL+WebAddress.h"
#include "Parent/ComponentController.h"
#include "Parent/RefreshViewProtocol.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/Views/ActionLoadingProtocol.h"
#include "SectionList/SectionOpenUrlHandlerProtocol.h"

#include "Foundation/PercentEncoding.h"
#include "Foundation/StringUtils.h"
#include "Foundation/URLComponents.h"
#include "RIRavaRodidirov/Plexora.h"
#include "UIKit/UIAlertAction.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITabBarController.h"
#include "Utilities/Translator.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using ErrorKind = OpenUrlError::Kind;
using WindowKind = RR::WindowType::Kind;

namespace {

// Scripts and system openings produce no screen to show, so their result travels as an error. Even
// the successful kind, processed, is a rejection: a then placed on this promise would not run.
OpenUrlScreenPromise scriptOutcome(ErrorKind kind) {
    return OpenUrlScreenPromise::error(OpenUrlError::make(kind));
}

// A null controller answers false, which lets topMostPopup pass a failed cast and closeAllDialog
// an expired pointer without checking first.
bool isPopupWindow(const std::shared_ptr<UIKit::UIViewController>& controller) {
    return controller && holder(*controller).windowType() == InstanceCarrier::WindowType::popupWindow;
}

// The top-most presented stack when it was opened as a pop-up.
std::shared_ptr<UIKit::UINavigationController> topMostPopup() {
    auto navigation = std::dynamic_pointer_cast<UIKit::UINavigationController>(
        SectionListUtil::topMostNavigationController());
    return isPopupWindow(navigation) ? navigation : nullptr;
}

// Does nothing without a manager, without a screen, or when the screen has no action loader:
// dynamic_cast of a null pointer gives null.
void hideScriptScreenLoader(OpenUrlManager* manager) {
    if (!manager) return;
    if (auto* loading = dynamic_cast<ActionLoadingProtocol*>(manager->viewController().get()))
        loading->hideActionLoader(true);
}

bool closesWindow(RR::ScriptType type) {
    return type == RR::ScriptType::close || type == RR::ScriptType::closeAll;
}

// Back and close: the shell on top acts on its own stack; a component's
// container pops its screen or closes its window; a tab's stack pops.
void backOrClose(RR::ScriptType type, OpenUrlManager* manager) {
    // Three places are tried in order, and the first that fits ends the search: a shell, a
    // component's container inside a navigation stack, then the selected tab's stack. If none
    // fits, nothing happens.
    auto root = OpenURLUtil::topMostRootViewController();
    auto top = SectionListUtil::topMostNavigationController();
    auto navigation = std::dynamic_pointer_cast<UIKit::UINavigationController>(top);
    if (auto shell = std::dynamic_pointer_cast<SectionOpenUrlHandlerProtocol>(root)) {
        // Closing a shell shown in the application's own window does nothing.
        if (closesWindow(type) && holder(*top).windowType() == InstanceCarrier::WindowType::default_) return;
        hideScriptScreenLoader(manager);
        // The shell gets the type unchanged and can tell all four apart. The branches below only
        // separate closing from going back.
        shell->executeScriptType(type);
        return;
    }
    if (std::dynamic_pointer_cast<ComponentController>(root) && navigation) {
        hideScriptScreenLoader(manager);
        // close and closeAll both dismiss the window; back and backToRoot both pop one screen.
        if (closesWindow(type))
            navigation->dismiss(true);
        else
            navigation->popViewController(true);
        return;
    }
    auto tab = std::dynamic_pointer_cast<UIKit::UITabBarController>(OpenURLUtil::topMostTabBarController());
    auto stack = tab ? std::dynamic_pointer_cast<UIKit::UINavigationController>(tab->selectedViewController())
                     : nullptr;
    // The loader is hidden only when there is a stack to act on. In this last branch the type no
    // longer matters: a close pops as well.
    if (stack && !stack->viewControllers().empty()) {
        hideScriptScreenLoader(manager);
        stack->popViewController(true);
    }
}

}  // namespace

// The first reading that works wins. Percent-encoding comes last because it also encodes the
// percent sign: text holding "%20" would turn into "%2520" if it were encoded without being tried
// as it stands.
std::optional<Foundation::URL> OpenURLTaskScreens::url(const std::string& text) {
    if (auto made = Foundation::URL::make(text)) return made;
    // Text that parses as components but names no URL gives none.
    if (auto components = Foundation::URLComponents::make(text)) return components->url();
    return Foundation::URL::make(
        Foundation::Strings::addingPercentEncoding(text, Foundation::CharacterSet::urlQueryAllowed()));
}

bool OpenURLTaskScreens::isDownloadURL(const std::string& text) {
    const auto components = Foundation::URLComponents::make(text);
    const auto made = Foundation::URL::make(text);
    if (!components || !made) return false;
    if (!made->pathExtension().empty()) return true;
    // A URL without a query has no item list at all, which is different from an empty list; both
    // end in false.
    const auto items = components->queryItems();
    if (!items) return false;
    for (const auto& item : *items) {
        // Matches anywhere in the name and is case-sensitive: "myfilepath" counts, "FilePath" does
        // not. The item's value is not looked at.
        if (item.name.find("filepath") != std::string::npos) return true;
    }
    return false;
}

// The valid prefixes that are schemes of their own (mail, telephone, messages,
// other applications): they leave the app only once the person agrees.
bool OpenURLTaskScreens::asksBeforeSystemOpen(const std::string& absolute) {
    const std::string scheme = addressScheme(absolute);
    // Leaves before the prefix list is searched, so an entry such as "http:" could not turn a web
    // address into one of these schemes.
    if (scheme.empty() || scheme == "http" || scheme == "https") return false;
    for (const auto& prefix : validUrls()) {
        // Only an entry ending in a colon stands for a whole scheme. An entry "mailto:" would
        // match "mailto:a", while one ending in a slash is passed over here even if its scheme is
        // the same.
        if (!prefix.empty() && prefix.back() == ':' && addressScheme(prefix) == scheme) return true;
    }
    return false;
}

// Ends in one of three ways: the address opens at once, an alert asks first, or it is refused with
// unableToOpen. The first two finish as processed, so a caller cannot tell from the result whether
// the person agreed.
OpenUrlScreenPromise OpenURLTaskScreens::handleSystemOpenURL(const std::string& text,
                                                             bool confirmWebAddress) {
    const auto made = url(text);
    if (!made) return scriptOutcome(ErrorKind::unableToOpen);
    // The checks below use the parsed URL's own text, not the input, so they judge the same
    // address that is opened.
    const std::string absolute = made->absoluteString();
    // The platform's own opening: never back through the link handling.
    if (isWebAddress(absolute) && !confirmWebAddress) {
        UIKit::UIApplication::shared().open(*made);
        return scriptOutcome(ErrorKind::processed);
    }
    // A file, script, data or unknown address never goes to the system.
    if (!isWebAddress(absolute) && !asksBeforeSystemOpen(absolute))
        return scriptOutcome(ErrorKind::unableToOpen);
    // The alert has to come from the last controller in the chain of presented ones, because UIKit
    // does not let a controller that is already presenting present another.
    auto from = topMostViewController();
    if (!from) return scriptOutcome(ErrorKind::unableToOpen);
    while (auto presented = from->presentedViewController()) from = presented;
    // Stays pending while the alert is up; the button the person chooses settles it. Both buttons
    // reject with processed, so cancelling is not reported as a failure to open.
    auto [promise, resolver] = OpenUrlScreenPromise::pending();
    // The full address is the alert's title, so the person sees what they are agreeing to open.
    auto alert = UIKit::UIViewController::make<UIKit::UIAlertController>(
        absolute, std::nullopt, UIKit::UIAlertControllerStyle::alert);
    alert->addAction(UIKit::UIAlertAction::make(
        KQLocalizedString("ui.label.cancel"), UIKit::UIAlertActionStyle::cancel,
        [resolver](UIKit::UIAlertAction&) { resolver.reject(OpenUrlError::make(ErrorKind::processed)); }));
    // The URL is copied into the action because made is a local that is gone by the time the
    // button is tapped.
    alert->addAction(UIKit::UIAlertAction::make(KQLocalizedString("ui.label.open"),
                                                UIKit::UIAlertActionStyle::default_,
                                                [resolver, url = *made](UIKit::UIAlertAction&) {
                                                    UIKit::UIApplication::shared().open(url);
                                                    resolver.reject(OpenUrlError::make(ErrorKind::processed));
                                                }));
    from->present(alert, true);
    return promise;
}

// A refused address comes back as the unexpected side of OpenUrlScreenBuild, not as a rejected
// promise the way handleSystemOpenURL reports it.
OpenUrlScreenBuild OpenURLTaskScreens::webViewController(const RR::OpenUrlTask& openUrlTask) {
    const auto made = url(openUrlTask.urlString);
    // Only web pages open in the in-app web view: never a local file's text.
    if (!made || !isWebAddress(made->absoluteString()))
        return Base::makeUnexpected(OpenUrlError::make(ErrorKind::unableToOpen));
    OpenUrlScreen screen = UIKit::UIViewController::make<WebViewController>(made->absoluteString());
    return OpenUrlScreenPromise::value(std::move(screen));
}

OpenUrlScreenBuild OpenURLTaskScreens::unknownViewController(const RR::OpenUrlTask& openUrlTask,
                                                             bool byPerson) {
    const auto& text = openUrlTask.urlString;
    const auto window = openUrlTask.windowType.kind();
    // An address no person asked for must be confirmed. The flag is handed to each system opening
    // below, so no branch bypasses the question.
    const bool confirm = !byPerson;
    if (window != WindowKind::sameWindow && window != WindowKind::currentWindow)
        return handleSystemOpenURL(text, confirm);
    // Compares the raw text from its start, so upper and lower case matter here.
    for (const auto& prefix : validUrls()) {
        if (text.starts_with(prefix)) return handleSystemOpenURL(text, confirm);
    }
    if (isDownloadURL(text)) return handleSystemOpenURL(text, confirm);
    // Offline, the address falls through to the system path, which still checks the scheme and
    // refuses what is neither a web address nor a valid scheme.
    if (RR::isNetworkAvailable()) return webViewController(openUrlTask);
    return handleSystemOpenURL(text, confirm);
}

// Calls itself for the pop-up below, and each promise waits for the next. With pop-ups A, B and C
// stacked in that order, C is dismissed, then B, then A; the first controller that is no pop-up
// ends the chain with success. The controller passed in must not be null.
Promises::Promise<OpenUrlManagerStatus> OpenURLTaskScreens::closeAllDialog(
    const std::shared_ptr<UIKit::UIViewController>& controller) {
    return Promises::Promise<OpenUrlManagerStatus>(
        [controller](Promises::Resolver<OpenUrlManagerStatus> resolver) {
            // Read before the dismissal, since the link to the presenting controller is gone once
            // it completes. It is weak so that the waiting callback does not keep that controller
            // alive.
            std::weak_ptr<UIKit::UIViewController> presenting = controller->presentingViewController();
            controller->dismiss(true, [presenting, resolver] {
                auto below = presenting.lock();
                if (!isPopupWindow(below)) return resolver.fulfill(OpenUrlManagerStatus::success);
                // Forwards the inner result to the outer resolver, so the caller's promise settles
                // only after the lowest pop-up has closed.
                closeAllDialog(below).tap(
                    [resolver](const Promises::Promise<OpenUrlManagerStatus>::Result& result) {
                        if (result)
                            resolver.fulfill(result.value());
                        else
                            resolver.reject(result.error());
                    });
            });
        });
}

// The manager may be null: tasks that need it then answer loadData, while the others go on without
// it.
OpenUrlScreenPromise OpenURLTaskScreens::scriptUrl(const RR::ScriptInfo& info,
                                                   const RR::OpenUrlTask& openURLTask,
                                                   OpenUrlManager* openUrlManager) {
    switch (info.type) {
        case RR::ScriptType::parentTask: {
            auto parent = openUrlManager ? openUrlManager->parentRouterProtocol() : nullptr;
            if (!parent) return scriptOutcome(ErrorKind::loadData);
            // Hands over the whole task, not just the script info, for the parent to run through
            // its own router.
            parent->executeParentOpenUrlTasks({openURLTask});
            return scriptOutcome(ErrorKind::processed);
        }
        case RR::ScriptType::reload: {
            auto screen = openUrlManager ? openUrlManager->viewController() : nullptr;
            auto parent = screen ? screen->parent() : nullptr;
            // One check covers a missing manager, screen or parent as well as a parent that cannot
            // refresh, since each leaves a null pointer. It is the parent that refreshes, not the
            // screen itself.
            auto* refreshable = dynamic_cast<RefreshViewProtocol*>(parent.get());
            if (!refreshable) return scriptOutcome(ErrorKind::loadData);
            refreshable->refreshView();
            return scriptOutcome(ErrorKind::processed);
        }
        case RR::ScriptType::closePopup: {
            auto popup = topMostPopup();
            // No pop-up on top means there is nothing left to close, which counts as done.
            if (!popup) return scriptOutcome(ErrorKind::processed);
            return OpenUrlScreenPromise([popup](Promises::Resolver<OpenUrlScreen> resolver) {
                // Rejects from the completion handler, so whoever waits on the promise goes on
                // only after the pop-up has gone.
                popup->dismiss(true,
                               [resolver] { resolver.reject(OpenUrlError::make(ErrorKind::processed)); });
            });
        }
        case RR::ScriptType::closeAllPopups: {
            auto popup = topMostPopup();
            if (!popup) return scriptOutcome(ErrorKind::processed);
            // The status is not passed on: success, failure and an error in the chain all end as
            // processed. The recover step is what lets an error reach the then.
            return closeAllDialog(popup)
                .recover([](const Base::Error&) { return OpenUrlManagerStatus::failed; })
                .then([](OpenUrlManagerStatus) -> OpenUrlScreenPromise {
                    return scriptOutcome(ErrorKind::processed);
                });
        }
        case RR::ScriptType::back:
        case RR::ScriptType::close:
        case RR::ScriptType::backToRoot:
        case RR::ScriptType::closeAll:
            // Reports no result, so the answer is processed even when there was no stack to act
            // on.
            backOrClose(info.type, openUrlManager);
            return scriptOutcome(ErrorKind::processed);
    }
    // Reached only by a type that has no case above.
    return scriptOutcome(ErrorKind::processed);
}

}  // namespace plexora
