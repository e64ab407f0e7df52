#include "VisionKit/VNDocumentCameraViewController.h"

#include "UIKit/StandInChoiceList.h"
#include "UIKit/UIStackView.h"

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
    std::weak_ptr<VNDocumentCameraViewController> weak =
        std::static_pointer_cast<VNDocumentCameraViewController>(shared_from_this());
    UIKit::addChoice(*m_choices, "Save", [weak] {
        auto self = weak.lock();
        auto owner = self ? self->m_delegate.lock() : nullptr;
        if (!owner) return;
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
