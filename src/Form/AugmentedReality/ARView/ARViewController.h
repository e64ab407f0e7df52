#pragma once
// The one screen through which every AR feature shows a 3D model: alone on
// screen, placed on a detected plane, or standing on a detected marker
// image. It owns its data source (the hub that loads and decides what
// shows), keeps the host's delegate and user info, shows the loader and
// messages, and moves between being embedded in another view and full
// screen. It makes no server call: everything is asked of the host.

#include "Form/AugmentedReality/ARView/ARViewTypes.h"
#include "Parent/ParentViewController.h"
#include "PluginController/Views/ContentLabelProtocol.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "UIKit/Forward.h"

#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/Services.h"

#include "Foundation/Data.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class ARViewController;
class ARViewDataSource;
class ExpandCollapseAnimator;

// What the viewer asks of its host.
class ARViewControllerDelegate {
public:
    using DataCompletion = std::function<void(RIRavaRodidirov::Result<Foundation::Data>)>;
    using MarkersCompletion =
        std::function<void(RIRavaRodidirov::Result<std::map<std::string, Foundation::Data>>)>;
    using DetailsCompletion = std::function<void(RIRavaRodidirov::Result<ARModelTagsAndDetails>)>;
    virtual ~ARViewControllerDelegate();
    // The person confirmed the model with its tags; a host that only shows
    // models ignores it. The host closes the viewer.
    virtual void arViewControllerDidSelectModel(ARViewController& viewer,
                                                const RIRavaRodidirov::ARModel& model,
                                                const std::vector<RIRavaRodidirov::ARTag>& annotation);
    // Success once the core's cache holds the model's file.
    virtual void arViewControllerDownloadAssetForModel(ARViewController& viewer,
                                                       const RIRavaRodidirov::ARModel& model,
                                                       DataCompletion completion) = 0;
    // The marker images by name.
    virtual void arViewControllerDownloadMarkers(ARViewController& viewer, MarkersCompletion completion) = 0;
    virtual void arViewControllerDetailsForModel(ARViewController& viewer,
                                                 const RIRavaRodidirov::ARModel& model,
                                                 DetailsCompletion completion) = 0;
};

class ARViewController final : public ParentViewController,
                               public ContentLoading<ARViewController>,
                               public ContentLabel<ARViewController> {
public:
    // Model sets that may carry marker images, and the model when one is known.
    ARViewController(std::vector<RIRavaRodidirov::ARSet> sets, std::optional<RIRavaRodidirov::ARModel> model,
                     ARViewMode viewMode, bool shouldAnnotate,
                     std::weak_ptr<ARViewControllerDelegate> delegate,
                     std::weak_ptr<UIKit::UIView> embeddedView = {},
                     std::weak_ptr<UIKit::UIViewController> embeddedViewController = {},
                     std::optional<ARUserInfo> userInfo = std::nullopt);
    ARViewController(RIRavaRodidirov::ARModel model, ARViewMode viewMode, bool shouldAnnotate,
                     std::weak_ptr<ARViewControllerDelegate> delegate,
                     std::weak_ptr<UIKit::UIView> embeddedView = {},
                     std::weak_ptr<UIKit::UIViewController> embeddedViewController = {},
                     std::optional<ARUserInfo> userInfo = std::nullopt);
    ~ARViewController() override;

    ARViewDataSource& dataSource() { return *m_dataSource; }
    const std::shared_ptr<ARViewDataSource>& dataSourcePtr() const { return m_dataSource; }
    std::shared_ptr<ARViewControllerDelegate> delegate() const { return m_delegate.lock(); }
    const std::optional<ARUserInfo>& userInfo() const { return m_userInfo; }
    ExpandCollapseAnimator& animator();

    ARViewMode viewMode() const;
    bool shouldAnnotate() const;
    // The tags of the model, as loaded and changed since.
    const std::vector<RIRavaRodidirov::ARTag>& tags() const;

    void viewDidLoad() override;
    // The loader goes behind the bars, so they stay usable while it shows.
    void showContentLoader(const std::optional<std::string>& message,
                           const std::optional<UIKit::UIColor>& bgColor) override;
    using ContentLoadingProtocol::showContentLoader;
    std::string className() const override { return "ARViewController"; }

protected:
    void didMake() override;

private:
    std::shared_ptr<ARViewDataSource> m_dataSource;
    std::weak_ptr<ARViewControllerDelegate> m_delegate;
    std::optional<ARUserInfo> m_userInfo;
    std::shared_ptr<ExpandCollapseAnimator> m_animator;
    std::weak_ptr<UIKit::UIView> m_embeddedView;
    std::weak_ptr<UIKit::UIViewController> m_embeddedViewController;
};

}  // namespace plexora
