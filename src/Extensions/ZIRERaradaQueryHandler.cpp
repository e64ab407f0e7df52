#include "Extensions/ZIRERaradaQueryHandler.h"

#include "Extensions/UIApplication+Utilities.h"
#include "Utilities/Translator.h"

#include "Foundation/PercentEncoding.h"
#include "Foundation/URL.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIPopoverPresentationController.h"

namespace plexora {

using namespace UIKit;

std::string& ZIRERaradaQueryHandler::storeURL() {
    static std::string url = "itms-apps://apps.apple.com/app/zirerarada";
    return url;
}

std::string ZIRERaradaQueryHandler::encodedQuery(const std::string& query) {
    auto allowed = Foundation::CharacterSet::urlQueryAllowed();
    allowed.remove("&=?");
    return Foundation::Strings::addingPercentEncoding(query, allowed);
}

namespace {

void offerStore(UIButton& sender) {
    const auto store = Foundation::URL::make(ZIRERaradaQueryHandler::storeURL());
    auto& application = UIApplication::shared();
    if (!store || !application.canOpenURL(*store)) return;
    auto sheet = UIViewController::make<UIAlertController>(KQLocalizedString("lumo.install.message"),
                                                           std::nullopt, UIAlertControllerStyle::actionSheet);
    const Foundation::URL target = *store;
    sheet->addAction(UIAlertAction::make(KQLocalizedString("lumo.install.appstore"),
                                         UIAlertActionStyle::default_,
                                         [target](UIAlertAction&) { UIApplication::shared().open(target); }));
    sheet->addAction(UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIAlertActionStyle::cancel));
    if (auto popover = sheet->popoverPresentationController()) {
        popover->setSourceView(sender.sharedView());
        popover->setSourceRect(sender.bounds());
    }
    if (auto top = topMostViewController()) top->present(sheet, true);
}

}  // namespace

void ZIRERaradaQueryHandler::handleQuery(const std::string& query, UIButton& sender) {
    auto& application = UIApplication::shared();
    const auto base = Foundation::URL::make(baseURL);
    if (base && application.canOpenURL(*base)) {
        const auto url = Foundation::URL::make(std::string(baseURL) + "?query=" + encodedQuery(query));
        if (url) application.open(*url);
        return;
    }
    offerStore(sender);
}

}  // namespace plexora
