#pragma once
// The system's document camera. The stand-in shows what the test scripted
// (setScriptedScan), its pages over "Save" and "Cancel": "Save" hands the
// scripted pages to the delegate, or
// reports the scripted failure, and "Cancel" cancels. The camera does not
// dismiss itself.

#include "Base/Error.h"
#include "UIKit/Forward.h"
#include "UIKit/UIViewController.h"

#include <memory>
#include <optional>
#include <vector>

namespace VisionKit {

// The pages of a finished scan, in order.
class VNDocumentCameraScan {
public:
    explicit VNDocumentCameraScan(std::vector<std::shared_ptr<UIKit::UIImage>> pages)
        : m_pages(std::move(pages)) {}
    std::size_t pageCount() const { return m_pages.size(); }
    const std::shared_ptr<UIKit::UIImage>& imageOfPage(std::size_t index) const { return m_pages.at(index); }

private:
    std::vector<std::shared_ptr<UIKit::UIImage>> m_pages;
};

class VNDocumentCameraViewController;

class VNDocumentCameraViewControllerDelegate {
public:
    virtual ~VNDocumentCameraViewControllerDelegate();
    virtual void documentCameraViewControllerDidFinishWith(VNDocumentCameraViewController& controller,
                                                           const VNDocumentCameraScan& scan) = 0;
    virtual void documentCameraViewControllerDidCancel(VNDocumentCameraViewController& controller) = 0;
    virtual void documentCameraViewControllerDidFailWithError(VNDocumentCameraViewController& controller,
                                                              const Base::Error& error) = 0;
};

// What the next "Save" gives: the pages, or a failure when `fails`.
struct ScriptedScan {
    std::vector<std::shared_ptr<UIKit::UIImage>> pages;
    bool fails = false;
};

class VNDocumentCameraViewController : public UIKit::UIViewController {
public:
    VNDocumentCameraViewController();
    ~VNDocumentCameraViewController() override;

    static bool isSupported() { return true; }
    void setDelegate(std::weak_ptr<VNDocumentCameraViewControllerDelegate> delegate) {
        m_delegate = std::move(delegate);
    }

    // Process-wide, until set again; none scans no pages.
    static void setScriptedScan(std::optional<ScriptedScan> scan);

    void viewDidLoad() override;
    std::string className() const override { return "VNDocumentCameraViewController"; }

private:
    std::weak_ptr<VNDocumentCameraViewControllerDelegate> m_delegate;
    std::shared_ptr<UIKit::UIStackView> m_choices;
};

}  // namespace VisionKit
