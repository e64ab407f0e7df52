#pragma once
// An AR viewer element of a markup page: one model described in the markup
// (direct input) or the markers of AR sets fetched for it (marker input),
// shown in an AR holder that opens the camera when allowed. Only one viewer
// of a page keeps its camera on: a viewer that turns it on posts
// "active_AR_view" with its identifier and every other viewer turns off.

#include "Form/AugmentedReality/ARView/ARViewController.h"
#include "Form/AugmentedReality/ARView/Views/ARHolderView.h"
#include "OML/OMLPageViews/PageParentView.h"

#include "OMLKit/Page.h"
#include "RIRavaRodidirov/ARCacherDelegate.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class PageARViewerView final : public PageParentView,
                               public ARHolderViewDelegate,
                               public ARViewControllerDelegate,
                               public RIRavaRodidirov::ARCacherDelegate {
public:
    static constexpr const char* activeARViewNotification = "active_AR_view";

    PageARViewerView(OMLKit::PageARViewer model, std::weak_ptr<PageDelegate> delegate);
    ~PageARViewerView() override;

    const OMLKit::PageARViewer& arViewerModel() const { return m_arViewerModel; }
    const std::optional<std::vector<RIRavaRodidirov::ARSet>>& marketInputSetDetailsArray() const {
        return m_marketInputSetDetailsArray;
    }
    const std::shared_ptr<ARHolderView>& arHolderView() const { return m_arHolderView; }
    const std::shared_ptr<UIKit::NSLayoutConstraint>& heightConstraint() const { return m_heightConstraint; }
    const std::shared_ptr<UIKit::UIView>& containerView();
    const std::shared_ptr<UIKit::UILabel>& failureLabel();

    void configure() override;
    std::string identifier() const override;
    void showLoader() override;
    void hideLoader() override;
    void update(const OMLKit::XMLNode& node) override;

    UIKit::CGFloat getHeight() const;
    void fetchARAssets();
    void activateArView();
    void deactivateArView();

    // ARHolderViewDelegate: the person opened this viewer's camera.
    void enabledCamera(ARHolderView& holderView) override;
    // ARViewControllerDelegate.
    void arViewControllerDidSelectModel(ARViewController&, const RIRavaRodidirov::ARModel&,
                                        const std::vector<RIRavaRodidirov::ARTag>&) override {}
    void arViewControllerDownloadAssetForModel(ARViewController& viewer,
                                               const RIRavaRodidirov::ARModel& model,
                                               DataCompletion completion) override;
    void arViewControllerDownloadMarkers(ARViewController& viewer, MarkersCompletion completion) override;
    void arViewControllerDetailsForModel(ARViewController& viewer, const RIRavaRodidirov::ARModel& model,
                                         DetailsCompletion completion) override;
    // ARCacherDelegate: archives unpack with the ZIP extractor.
    Base::Expected<Base::Unit, Base::Error> unzipFile(const std::string& archive,
                                                      const std::string& destination, bool overwrite,
                                                      const std::optional<std::string>& password) override;

    std::string className() const override { return "PageARViewerView"; }

private:
    void configureViews();
    void configureObserver();
    void rotated(const Foundation::Notification& notification);
    void observe(const Foundation::Notification& notification);
    void configureARViewForDirectInput();
    void configureARViewForMarkerInput();
    void configureARViewForAPIFailure();
    // The viewer as a page shows it: read only, answering to this view,
    // inside the page's screen.
    ARHolderView::Settings readOnlySettings(std::shared_ptr<UIKit::UIViewController> parent);
    void place(std::shared_ptr<ARHolderView> holder);
    void removeHolder();
    void fetchSets(bool directInput);

    OMLKit::PageARViewer m_arViewerModel;
    std::optional<std::vector<RIRavaRodidirov::ARSet>> m_marketInputSetDetailsArray;
    std::shared_ptr<ARHolderView> m_arHolderView;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_heightConstraint;
    std::shared_ptr<UIKit::UIView> m_containerView;
    std::shared_ptr<UIKit::UILabel> m_failureLabel;
};

}  // namespace plexora
