/*
 * Gives the field managers their common behaviour: default entries that subclasses override, and
 * the shared way of putting screens, sheets and the size alert over the form. Sheets get their
 * tablet anchoring in showSheet and then go through presentScreen, which ends editing and
 * presents. The form's screen and reference view are held weakly, so a request made after the form
 * has closed shows nothing.
 */
#include "Form/LiveForm/Managers/FormFieldManagers.h"

#include "Form/LiveForm/FormProtocols.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Utilities/Translator.h"

#include "Dispatch/DispatchQueue.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIContextMenuConfiguration.h"
#include "UIKit/UIMenu.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UIView.h"

#include <iterator>

namespace plexora {

FormSignatureManagerDelegate::~FormSignatureManagerDelegate() = default;
FormAudioManagerDelegate::~FormAudioManagerDelegate() = default;
FormVideoManagerDelegate::~FormVideoManagerDelegate() = default;
FormImageManagerDelegate::~FormImageManagerDelegate() = default;
FormFileUploadManagerDelegate::~FormFileUploadManagerDelegate() = default;
FormDocumentScanManagerDelegate::~FormDocumentScanManagerDelegate() = default;
FormARPickerManagerDelegate::~FormARPickerManagerDelegate() = default;
FormMediaManagerDelegate::~FormMediaManagerDelegate() = default;
DraftManagerDelegate::~DraftManagerDelegate() = default;

FormFieldManager::~FormFieldManager() = default;
void FormFieldManager::present() {
    record("present()");
}
std::shared_ptr<UIKit::UIViewController> FormFieldManager::previewingController() {
    record("previewingController()");
    return nullptr;
}
std::shared_ptr<UIKit::UIMenu> FormFieldManager::menu() {
    return nullptr;
}
std::shared_ptr<UIKit::UIContextMenuConfiguration> FormFieldManager::contextMenuConfiguration() {
    record("contextMenuConfiguration()");
    // Only a media field with stored data has something to preview; a null configuration means no
    // menu opens.
    const auto* media = viewModel.as<MediaFieldViewModelProtocol>();
    if (!media || !media->data) return nullptr;
    // The providers run while the menu shows, with the manager as it is
    // set up then; once the manager is gone they give nothing.
    std::weak_ptr<const void> alive = lifetime();
    return std::make_shared<UIKit::UIContextMenuConfiguration>(
        "", [this, alive](const auto&) { return alive.lock() ? menu() : nullptr; },
        [this, alive]() -> std::shared_ptr<UIKit::UIViewController> {
            if (!alive.lock()) return nullptr;
            auto preview = previewingController();
            // The cast gives null both for a missing preview and for one that is not a navigation
            // controller, so either is returned unchanged.
            if (auto* navigation = dynamic_cast<UIKit::UINavigationController*>(preview.get()))
                navigation->setNavigationBarHidden(true, false);
            return preview;
        });
}

void FormFieldManager::presentScreen(const std::shared_ptr<UIKit::UIViewController>& screen) {
    using Style = UIKit::UIModalPresentationStyle;
    // Only the two sheet-like defaults are replaced. A style chosen on purpose, such as the
    // popover set by showSheet, is kept.
    if (screen->modalPresentationStyle() == Style::automatic ||
        screen->modalPresentationStyle() == Style::pageSheet)
        screen->setModalPresentationStyle(Style::fullScreen);
    auto presenter = viewController.lock();
    if (!presenter) return;
    // Editing ends first, so the keyboard is dismissed and the focused input commits before the
    // new screen covers it.
    presenter->view()->endEditing(true);
    presenter->present(screen, true);
}

void FormFieldManager::showSheet(const std::shared_ptr<UIKit::UIAlertController>& sheet) {
    auto anchor = referenceView.lock();
    if (anchor && isPadIdiom()) {
        // The style has to be set before the popover controller is asked for, because UIKit
        // provides one only for popover presentation.
        sheet->setModalPresentationStyle(UIKit::UIModalPresentationStyle::popover);
        if (auto popover = sheet->popoverPresentationController()) {
            popover->setPermittedArrowDirections(UIKit::UIPopoverArrowDirection::up |
                                                 UIKit::UIPopoverArrowDirection::down);
            popover->setSourceView(anchor);
            popover->setSourceRect(anchor->bounds());
        }
    }
    presentScreen(sheet);
}

std::string intSizeString(std::int64_t bytes) {
    static const char* const units[] = {"bytes", "KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};
    double size = double(bytes);
    std::size_t step = 0;
    // Divides while the size is above 1024, so exactly 1024 stays "1024 bytes". The second
    // condition keeps step a valid index into units.
    while (size > 1024 && step + 1 < std::size(units)) {
        size /= 1024;
        ++step;
    }
    // The cast drops the fraction: 1,572,864 bytes become 1536 KB, then 1.5 MB, and read "1 MB".
    return std::to_string(static_cast<long long>(size)) + " " + units[step];
}

void FormFieldManager::showAlert(std::int64_t forSizeInBytes) {
    std::weak_ptr<UIKit::UIViewController> screen = viewController;
    // The manager may be gone by then: the alert needs only its screen.
    Dispatch::DispatchQueue::main().async([screen, forSizeInBytes] {
        std::string message = KQLocalizedString("form.label.filesizeexceeds");
        const auto slot = message.find("%@");
        const std::string size = intSizeString(forSizeInBytes);
        // The size replaces the two characters of the "%@" placeholder. A translation without the
        // placeholder gets the size appended after a space, so the number is shown either way.
        if (slot == std::string::npos)
            message += " " + size;
        else
            message.replace(slot, 2, size);
        // Tablets get a centred alert, since an action sheet there needs an anchor view and only
        // the screen is at hand.
        auto alert = std::make_shared<UIKit::UIAlertController>(
            std::nullopt, message,
            isPadIdiom() ? UIKit::UIAlertControllerStyle::alert : UIKit::UIAlertControllerStyle::actionSheet);
        alert->addAction(UIKit::UIAlertAction::make(KQLocalizedString("ui.label.done"),
                                                    UIKit::UIAlertActionStyle::cancel));
        auto presenter = screen.lock();
        if (!presenter) return;
        presenter->view()->endEditing(true);
        presenter->present(alert, true);
    });
}

}  // namespace plexora
