/*
 * Builds a list of the scripted pages and two choices when the view loads, and reports the choice
 * made to the delegate. The script is one process-wide value shared by all controllers. It is read
 * at load for the pages shown and again at "Save" for the result, so it must be set before the
 * view loads for its pages to appear.
 */
#include "VisionKit/VNDocumentCameraViewController.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/StandInChoiceList.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIStackView.h"

#include <string>

namespace VisionKit {

namespace {
std::optional<ScriptedScan>& scriptedScan() {
    static std::optional<ScriptedScan> scan;
    return scan;
}
}  // namespace

VNDocumentCameraViewControllerDelegate::~VNDocumentCameraViewControllerDelegate() = default;

VNDocumentCameraViewController::VNDocumentCameraViewController() = default;
VNDocumentCameraViewController::~VNDocumentCameraViewController() = default;

void VNDocumentCameraViewController::setScriptedScan(std::optional<ScriptedScan> scan) {
    scriptedScan() = std::move(scan);
}

void VNDocumentCameraViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    m_choices = UIKit::makeChoiceList(*view());
    // The pages in view, as the camera has them before "Save".
    if (const auto& scan = scriptedScan()) {
        for (std::size_t i = 0; i < scan->pages.size(); ++i) {
            auto page = UIKit::UIView::make<UIKit::UIImageView>(scan->pages[i]);
            page->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
            page->setAccessibilityIdentifier("scanned_page_" + std::to_string(i + 1));
            // Otherwise the constraints made from the autoresizing mask could conflict with the
            // fixed height below.
            page->setTranslatesAutoresizingMaskIntoConstraints(false);
            page->heightAnchor().constraintEqualToConstant(120)->setActive(true);
            m_choices->addArrangedSubview(std::move(page));
        }
    }
    // Held weakly, so the choices do not keep the controller alive; shared_from_this needs the
    // controller to be owned by a shared_ptr already.
    std::weak_ptr<VNDocumentCameraViewController> weak =
        std::static_pointer_cast<VNDocumentCameraViewController>(shared_from_this());
    UIKit::addChoice(*m_choices, "Save", [weak] {
        auto self = weak.lock();
        auto owner = self ? self->m_delegate.lock() : nullptr;
        if (!owner) return;
        // A copy, so a delegate that sets a new script during the callback does not change the
        // scan being reported. Without a script the scan finishes with zero pages.
        const ScriptedScan scan = scriptedScan().value_or(ScriptedScan{});
        if (scan.fails)
            owner->documentCameraViewControllerDidFailWithError(
                *self, Base::makeError<Base::GenericError>("The camera failed"));
        else
            owner->documentCameraViewControllerDidFinishWith(*self, VNDocumentCameraScan(scan.pages));
    });
    UIKit::addChoice(*m_choices, "Cancel", [weak] {
        auto self = weak.lock();
        if (auto owner = self ? self->m_delegate.lock() : nullptr)
            owner->documentCameraViewControllerDidCancel(*self);
    });
}

}  // namespace VisionKit
