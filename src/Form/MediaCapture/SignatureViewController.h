#pragma once
// The signature screen: a white pad the user signs on with a finger, Done
// and Cancel in its bar. Done hands the drawing (none when nothing was
// drawn) and the screen's user info to its delegate, then closes; Cancel
// only closes. The field's tool tip shows under the bar in the compact
// view mode.

#include "Form/Cells/FormCellBaseDelegate.h"
#include "Form/MediaCapture/DrawingCanvasView.h"
#include "Parent/ParentViewController.h"

#include "UIKit/Forward.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace plexora {

using SignatureUserInfo = std::unordered_map<std::string, std::any>;

class SignatureDelegate : public FormViewDelegate {
public:
    ~SignatureDelegate() override;
    virtual void signatureControllerDidDismiss(const std::shared_ptr<UIKit::UIImage>& image,
                                               const std::optional<SignatureUserInfo>& userInfo) = 0;
};

// The pad: a drawing pad under its own name.
class SignatureCanvasView final : public DrawingCanvasView {
public:
    SignatureCanvasView();
    ~SignatureCanvasView() override;
    std::string className() const override { return "SignatureCanvasView"; }
};

class SignatureViewController final : public ParentViewController {
public:
    SignatureViewController();
    ~SignatureViewController() override;

    std::weak_ptr<SignatureDelegate> delegate;
    std::optional<SignatureUserInfo> userInfo;
    std::optional<std::string> toolTip;
    double toolTipDuration = 3;

    const std::shared_ptr<SignatureCanvasView>& canvas() const { return m_canvas; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    std::string className() const override { return "SignatureViewController"; }

    void done();
    void cancel();

private:
    std::shared_ptr<SignatureCanvasView> m_canvas;
};

}  // namespace plexora
