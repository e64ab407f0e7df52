#include "Parent/SingleViewScreen.h"

#include "Parent/PresentationInfoProtocol.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "Utilities/Translator.h"

#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

SingleViewScreen::SingleViewScreen(std::string dataString) : m_dataString(std::move(dataString)) {}

SingleViewScreen::~SingleViewScreen() = default;

void SingleViewScreen::viewDidLoad() {
    ParentViewController::viewDidLoad();
    configureView();
    configureBarButtonItems();
}

void SingleViewScreen::configureBarButtonItems() {
    if (const auto& reserved = holder(*this).reservedLeftBarButtonItem()) {
        navigationItem().setLeftBarButtonItem(reserved);
        return;
    }
    if (!isPresented(*this)) return;
    auto cancel = UIKit::UIBarButtonItem::withTitle(KQLocalizedString("ui.label.cancel"),
                                                    UIKit::UIBarButtonItemStyle::plain);
    cancel->setTarget(std::static_pointer_cast<SingleViewScreen>(sharedController()),
                      &SingleViewScreen::leftBarButtonAction);
    navigationItem().setLeftBarButtonItem(cancel);
}

void SingleViewScreen::leftBarButtonAction(UIKit::UIBarButtonItem&) {
    dismiss(true);
}

void SingleViewScreen::dismiss(bool animated, Completion completion) {
    popOrDismiss(animated, std::move(completion));
}

}  // namespace plexora
