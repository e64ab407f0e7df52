/*
 * Builds a one-button alert without presenting it, so the caller picks the screen; the message
 * goes in the body and the title stays unset.
 */
#include "Report/ReportLoading/ReportRouterAlert.h"

#include "Utilities/Translator.h"

#include "UIKit/UIAlertController.h"

namespace plexora {

std::shared_ptr<UIKit::UIAlertController> makeReportRouterAlert(const std::string& message,
                                                                std::function<void()> dismissed) {
    auto alert = UIKit::UIViewController::make<UIKit::UIAlertController>(
        std::nullopt, message, UIKit::UIAlertControllerStyle::alert);
    alert->addAction(UIKit::UIAlertAction::make(KQLocalizedString("ui.label.done"),
                                                UIKit::UIAlertActionStyle::default_,
                                                [dismissed = std::move(dismissed)](UIKit::UIAlertAction&) {
                                                    // Callers may pass no dismissal: calling an empty
                                                    // std::function would throw, so the tap then runs
                                                    // nothing.
                                                    if (dismissed) dismissed();
                                                }));
    return alert;
}

}  // namespace plexora
