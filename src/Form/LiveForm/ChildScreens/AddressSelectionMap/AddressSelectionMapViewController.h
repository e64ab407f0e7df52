#pragma once
// The address picker's screen: a full-screen map with a fixed cross and
// bubble at its centre, a dimming layer that darkens as the search sheet
// opens, and the sheet itself. Every map movement asks the presenter for the
// address at the centre.

#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSelectionMapProtocols.h"
#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSelectionSearchView.h"
#include "Parent/ParentViewController.h"
#include "PluginController/FontHandlingProtocol.h"
#include "PluginController/KeyboardToggleProtocol.h"

#include "CoreLocation/CLLocationManager.h"
#include "MapKit/MKMapView.h"

namespace plexora {

class AddressSelectionMapViewController final : public ParentViewController,
                                                public AddressSelectionMapViewProtocol,
                                                public AddressSelectionSearchViewDelegate,
                                                public FontHandlingProtocol,
                                                public KeyboardToggle<AddressSelectionMapViewController>,
                                                public MapKit::MKMapViewDelegate,
                                                public CoreLocation::CLLocationManagerDelegate {
public:
    // The span, in degrees each way, of the map around a place it jumps to.
    static constexpr double placeSpan = 0.05;

    AddressSelectionMapViewController();
    ~AddressSelectionMapViewController() override;

    const std::shared_ptr<MapKit::MKMapView>& mapView();
    const std::shared_ptr<AddressSelectionSearchView>& addressSelectionSearchView();
    const std::shared_ptr<UIKit::UIImageView>& locationCrossImageView();
    const std::shared_ptr<UIKit::UIImageView>& locationBubbleImageView();
    const std::shared_ptr<UIKit::UIView>& alphaView();
    const std::shared_ptr<CoreLocation::CLLocationManager>& locationManager();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // New bars move the top the sheet hangs from: a closed sheet closes again.
    void viewDidLayoutSubviews() override;
    void viewWillTransition(UIKit::CGSize size,
                            UIKit::UIViewControllerTransitionCoordinator& coordinator) override;
    // Pops the picker off a navigation stack of two or more; otherwise the
    // platform's dismissal.
    void dismiss(bool animated, Completion completion = nullptr) override;

    void reloadFont();

    // --- AddressSelectionMapViewProtocol ---------------------------------------------
    const std::shared_ptr<AddressSelectionMapPresenterProtocol>& presenter() const override {
        return m_presenter;
    }
    void setPresenter(std::shared_ptr<AddressSelectionMapPresenterProtocol> presenter) override {
        m_presenter = std::move(presenter);
    }
    void reload() override;
    void dismiss() override;
    void setLocation(const CoreLocation::CLLocation& location) override;
    void setMapViewUserLocation() override;
    void setLocationManagerCurrentLocation() override;

    // --- AddressSelectionSearchViewDelegate ---------------------------------------------
    void searchViewDidChangeFramePercentage(AddressSelectionSearchView& view, double percentage,
                                            bool animated, double duration) override;
    void searchViewTextDidChange(AddressSelectionSearchView& view,
                                 const std::optional<std::string>& text) override;
    void searchViewDidSelectRowAt(AddressSelectionSearchView& view,
                                  const Foundation::IndexPath& indexPath) override;
    void searchViewDidTapUseAt(AddressSelectionSearchView& view,
                               const Foundation::IndexPath& indexPath) override;
    void searchViewDidTapLocationButton(AddressSelectionSearchView& view) override;

    // --- Mixins and the platform's delegates ---------------------------------------------
    bool shouldRespondForFontChange() const override { return true; }
    std::shared_ptr<UIKit::UIResponder> fontTarget() override;
    FontAction fontAction() override;
    bool shouldRespondForKeyboardNotification() const override { return true; }
    void adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect keyboardFrame, double duration,
                                     const Foundation::UserInfo* info) override;
    void regionDidChangeAnimated(MapKit::MKMapView& mapView, bool animated) override;
    void didChangeAuthorization(CoreLocation::CLLocationManager& manager,
                                CoreLocation::CLAuthorizationStatus status) override;
    void didUpdateLocations(CoreLocation::CLLocationManager& manager,
                            const std::vector<CoreLocation::CLLocation>& locations) override;

    std::string className() const override { return "AddressSelectionMapViewController"; }

private:
    void configureViews();
    void showLocationDisabledAlert();
    template <typename T>
    std::shared_ptr<T> self() {
        return std::static_pointer_cast<T>(sharedAs<AddressSelectionMapViewController>());
    }

    std::shared_ptr<AddressSelectionMapPresenterProtocol> m_presenter;
    std::shared_ptr<MapKit::MKMapView> m_mapView;
    std::shared_ptr<AddressSelectionSearchView> m_addressSelectionSearchView;
    std::shared_ptr<UIKit::UIImageView> m_locationCrossImageView;
    std::shared_ptr<UIKit::UIImageView> m_locationBubbleImageView;
    std::shared_ptr<UIKit::UIView> m_alphaView;
    std::shared_ptr<CoreLocation::CLLocationManager> m_locationManager;
    UIKit::CGFloat m_laidOutSafeAreaTop = 0;
};

}  // namespace plexora
