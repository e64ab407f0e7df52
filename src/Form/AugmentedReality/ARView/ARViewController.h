#pragma once
// The AR viewer for one model, opened by the form's AR field, the model
// library and the report screens. The device has no AR session here: the
// viewer shows the model's name and what it has loaded, asks its delegate
// for the model's asset and the model's tags as it appears (markers are
// asked only by a viewer of model sets, which this one is not), and "Done"
// confirms the model with the tags it holds (in write mode; a read-only
// viewer only closes). It records every request and answer (`calls`) and
// presents nothing itself.

#include "Parent/ParentViewController.h"

#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/Services.h"

#include "Foundation/Data.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace plexora {

enum class ARViewMode : unsigned char { read, write };

class ARViewController;

// A model's tags with the details the model carries.
struct ARModelTagsAndDetails {
    std::vector<RIRavaRodidirov::ARTag> tags;
    std::optional<RIRavaRodidirov::ARModelDetails> modelDetails;
};

// What the viewer asks of its host.
class ARViewControllerDelegate {
public:
    using DataCompletion = std::function<void(RIRavaRodidirov::Result<Foundation::Data>)>;
    using MarkersCompletion =
        std::function<void(RIRavaRodidirov::Result<std::map<std::string, Foundation::Data>>)>;
    using DetailsCompletion = std::function<void(RIRavaRodidirov::Result<ARModelTagsAndDetails>)>;
    virtual ~ARViewControllerDelegate();
    // The person confirmed the model with its tags; a host that only shows
    // models ignores it.
    virtual void arViewControllerDidSelectModel(ARViewController& viewer,
                                                const RIRavaRodidirov::ARModel& model,
                                                const std::vector<RIRavaRodidirov::ARTag>& annotation);
    virtual void arViewControllerDownloadAssetForModel(ARViewController& viewer,
                                                       const RIRavaRodidirov::ARModel& model,
                                                       DataCompletion completion) = 0;
    virtual void arViewControllerDownloadMarkers(ARViewController& viewer, MarkersCompletion completion) = 0;
    virtual void arViewControllerDetailsForModel(ARViewController& viewer,
                                                 const RIRavaRodidirov::ARModel& model,
                                                 DetailsCompletion completion) = 0;
};

using ARUserInfo = std::unordered_map<std::string, std::any>;

class ARViewController final : public ParentViewController {
public:
    ARViewController(RIRavaRodidirov::ARModel model, ARViewMode viewMode, bool shouldAnnotate,
                     std::weak_ptr<ARViewControllerDelegate> delegate,
                     std::shared_ptr<UIKit::UIView> embeddedView = nullptr,
                     std::shared_ptr<UIKit::UIViewController> embeddedViewController = nullptr,
                     std::optional<ARUserInfo> userInfo = std::nullopt);
    ~ARViewController() override;

    const RIRavaRodidirov::ARModel& model() const { return m_model; }
    ARViewMode viewMode() const { return m_viewMode; }
    bool shouldAnnotate() const { return m_shouldAnnotate; }
    const std::optional<ARUserInfo>& userInfo() const { return m_userInfo; }
    std::shared_ptr<ARViewControllerDelegate> delegate() const { return m_delegate.lock(); }
    // The tags shown on the model, as loaded (and, when annotating, added).
    const std::vector<RIRavaRodidirov::ARTag>& tags() const { return m_tags; }
    void addTag(RIRavaRodidirov::ARTag tag);
    // What was asked and answered, in order.
    const std::vector<std::string>& calls() const { return m_calls; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    std::string className() const override { return "ARViewController"; }

    void done();

private:
    void loadModel();
    void record(std::string call);

    RIRavaRodidirov::ARModel m_model;
    ARViewMode m_viewMode;
    bool m_shouldAnnotate;
    std::weak_ptr<ARViewControllerDelegate> m_delegate;
    std::shared_ptr<UIKit::UIView> m_embeddedView;
    std::shared_ptr<UIKit::UIViewController> m_embeddedViewController;
    std::optional<ARUserInfo> m_userInfo;
    std::vector<RIRavaRodidirov::ARTag> m_tags;
    std::vector<std::string> m_calls;
    bool m_loaded = false;
    std::shared_ptr<UIKit::UILabel> m_status;
};

}  // namespace plexora
