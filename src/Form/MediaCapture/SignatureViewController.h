#pragma once
// The signature screen: the pad on a tinted background with a Clear
// control, Cancel and Done in its bar. Done (enabled once something is
// drawn) hands the drawn image and the screen's user info to its delegate,
// then closes; Cancel only closes. The field's tool tip shows under the bar
// while the presenting form is in the compact mode. Phones sign in
// landscape.

#include "Form/Cells/FormCellBaseDelegate.h"
#include "Form/MediaCapture/CaptureToolTip.h"
#include "Form/MediaCapture/SignatureView.h"
#include "Parent/ParentViewController.h"
#include "PluginController/FontHandlingProtocol.h"

#include "UIKit/Forward.h"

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

class SignatureViewController final : public CaptureToolTipController,
                                      public SignatureViewDelegate,
                                      public FontHandlingProtocol {
public:
    SignatureViewController();
    ~SignatureViewController() override;

    std::weak_ptr<SignatureDelegate> delegate;
    std::optional<SignatureUserInfo> userInfo;

    FormViewMode viewMode() const;
    // The pad, made on first use.
    const std::shared_ptr<SignatureView>& signatureView();
    const std::shared_ptr<UIKit::UIButton>& clearButton();
    UIKit::UIInterfaceOrientationMask supportedInterfaceOrientations() const override;

    void viewDidLoad() override;
    std::string className() const override { return "SignatureViewController"; }

    void didUpdateSignature() override;

    bool shouldRespondForFontChange() const override { return true; }
    std::shared_ptr<UIKit::UIResponder> fontTarget() override;
    FontAction fontAction() override;
    void reloadFont();

    void doneButtonAction();
    void cancelButtonAction();
    void clearButtonAction();

private:
    void configureView();
    void configureBarButton();
    void reConfigure();
    std::weak_ptr<FormViewDelegate> toolTipForm() const override { return delegate; }
    const std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>>& compactConstraints();
    const std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>>& regularConstraints();

    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> m_compactConstraints;
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> m_regularConstraints;
    std::shared_ptr<SignatureView> m_signatureView;
    std::shared_ptr<UIKit::UIButton> m_clearButton;
    std::shared_ptr<UIKit::UIBarButtonItem> m_doneItem;
};

}  // namespace plexora
