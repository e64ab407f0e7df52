/*
 * Shows a list of buttons, one per configured file plus "Cancel", and reports the tapped one to
 * the delegate. The list view is made when the view loads and refilled at each appearance, so
 * rebuildChoices needs viewDidLoad to have run.
 */
#include "UIKit/UIDocumentPickerViewController.h"

#include "Base/WeakCallback.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/StandInChoiceList.h"
#include "UIKit/UIStackView.h"

#include "Foundation/URL.h"

namespace UIKit {

UIDocumentPickerDelegate::~UIDocumentPickerDelegate() = default;

UIDocumentPickerViewController::UIDocumentPickerViewController(std::vector<std::string> documentTypes)
    : m_documentTypes(std::move(documentTypes)) {}
UIDocumentPickerViewController::~UIDocumentPickerViewController() = default;

void UIDocumentPickerViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    m_choices = makeChoiceList(*view());
}

void UIDocumentPickerViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    rebuildChoices();
}

void UIDocumentPickerViewController::rebuildChoices() {
    // Emptied first, or each new appearance would add the same buttons again.
    clearChoices(*m_choices);
    // The picker holds the list, so button actions refer back to it weakly to avoid keeping it
    // alive through its own buttons.
    std::weak_ptr<UIDocumentPickerViewController> weak = weakAs<UIDocumentPickerViewController>();
    auto addButton = [&](const std::string& title, std::function<void(UIDocumentPickerViewController&)> act) {
        addChoice(*m_choices, title, Base::weakCallback(weak, std::move(act)));
    };
    for (const auto& path : PlatformSettings::current().documentFiles) {
        const auto url = Foundation::URL::fileURLWithPath(path);
        addButton(url.lastPathComponent(), [url](UIDocumentPickerViewController& picker) {
            // The delegate is looked up at the tap; if it is gone, the tap does nothing.
            if (auto owner = picker.m_delegate.lock()) owner->documentPickerDidPickDocumentsAt(picker, {url});
        });
    }
    addButton("Cancel", [](UIDocumentPickerViewController& picker) {
        if (auto owner = picker.m_delegate.lock()) owner->documentPickerWasCancelled(picker);
    });
}

}  // namespace UIKit
