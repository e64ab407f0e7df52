#pragma once
// The signature screen: a white pad the user signs on with a finger, Done
// and Cancel in its bar. Done hands the drawing (none when nothing was
// drawn) and the screen's user info to its delegate, then closes; Cancel
// only closes. The field's tool tip shows under the bar in the compact
// view mode.

#include "Form/Cells/FormCellBaseDelegate.h"
#include "Parent/ParentViewController.h"

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"
#include "UIKit/UIView.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace plexora {

using SignatureUserInfo = std::unordered_map<std::string, std::any>;

class SignatureDelegate : public FormViewDelegate {
public:
    ~SignatureDelegate() override;
    virtual void signatureControllerDidDismiss(const std::shared_ptr<UIKit::UIImage>& image,
                                               const std::optional<SignatureUserInfo>& userInfo) = 0;
};

// The pad: each finger drag is one stroke, drawn in black as it goes.
class SignatureCanvasView final : public UIKit::UIView {
public:
    static constexpr UIKit::CGFloat lineWidth = 3;

    SignatureCanvasView();
    ~SignatureCanvasView() override;

    using Stroke = std::vector<UIKit::CGPoint>;
    const std::vector<Stroke>& strokes() const { return m_strokes; }
    void clear();
    // The strokes in black over white at the pad's size and the screen's
    // scale; none while nothing is drawn or the pad has no size.
    std::shared_ptr<UIKit::UIImage> image() const;

    void draw(UIKit::CGRect rect) override;
    std::vector<std::string> debugAttributes() const override;
    std::string className() const override { return "SignatureCanvasView"; }

private:
    void panned(UIKit::UIGestureRecognizer& recognizer);
    void strokeAll(UIKit::CGContext& context) const;

    std::vector<Stroke> m_strokes;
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
