#pragma once
// A page's AR viewer shown inline: until the camera is allowed and the
// viewer runs, a spinner or an open-camera prompt. A tap on the prompt asks
// the holder's delegate, which enables this holder and disables the others,
// so only one holder on a page runs the camera.

#include "Form/AugmentedReality/ARView/ARViewTypes.h"
#include "UIKit/Forward.h"

#include "UIKit/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class ARHolderView;
class ARViewController;
class ARViewControllerDelegate;

class ARHolderViewDelegate {
public:
    virtual ~ARHolderViewDelegate();
    virtual void enabledCamera(ARHolderView& holderView) = 0;
};

// The prompt: a camera icon over a capsule button in the tint colour.
class ARHolderOpenCameraView final : public UIKit::UIView {
public:
    ARHolderOpenCameraView(std::function<void()> action, bool isDirectInput);
    ~ARHolderOpenCameraView() override;
    bool isDirectInput() const { return m_isDirectInput; }
    UIKit::UIImageView& iconView() { return *m_iconView; }
    UIKit::UIButton& button() { return *m_button; }
    void didMoveToSuperview() override;
    void layoutSubviews() override;
    void tintColorDidChange() override;
    std::string className() const override { return "ARHolderOpenCameraView"; }

private:
    void recolour();
    bool m_isDirectInput;
    bool m_placed = false;
    std::shared_ptr<UIKit::UIImageView> m_iconView;
    std::shared_ptr<UIKit::UIButton> m_button;
};

class ARHolderView final : public UIKit::UIView {
public:
    struct Settings {
        ARViewMode viewMode = ARViewMode::read;
        std::weak_ptr<ARViewControllerDelegate> delegate;
        std::weak_ptr<ARHolderViewDelegate> holderDelegate;
        std::weak_ptr<UIKit::UIViewController> embeddedViewController;
        bool shouldBeEnabledByDefault = false;
        std::optional<ARUserInfo> userInfo;
    };
    // A model named by the element, with the sets it may come from.
    ARHolderView(RIRavaRodidirov::ARModel model, std::vector<RIRavaRodidirov::ARSet> sets, Settings settings);
    // Marker sets only.
    ARHolderView(std::vector<RIRavaRodidirov::ARSet> sets, Settings settings);
    ~ARHolderView() override;

    // Hides the prompt and asks for the camera; granted, the viewer embeds
    // itself here. Refused, the prompt comes back.
    void enable();
    // Stops the viewer, if one runs, and shows the prompt.
    void disable();

    ARHolderOpenCameraView& openCameraView();
    UIKit::UIActivityIndicatorView& activityIndicator() { return *m_activityIndicator; }
    const std::shared_ptr<ARViewController>& controller() const { return m_controller; }
    bool isDirectInput() const { return m_isDirectInput; }
    void didMoveToSuperview() override;
    std::string className() const override { return "ARHolderView"; }

private:
    void configure();
    void enableTapped();

    std::shared_ptr<ARHolderOpenCameraView> m_openCameraView;
    std::shared_ptr<UIKit::UIActivityIndicatorView> m_activityIndicator;
    std::shared_ptr<ARViewController> m_controller;
    std::optional<RIRavaRodidirov::ARModel> m_model;
    std::vector<RIRavaRodidirov::ARSet> m_sets;
    Settings m_settings;
    bool m_isDirectInput;
    bool m_configured = false;
};

}  // namespace plexora
