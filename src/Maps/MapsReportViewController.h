#pragma once
// The map report's screen, for now only as much of it as its presenter
// drives: it keeps the map data the presenter hands it and shows the footer
// text and any error. The map itself, its pins, footer bar and gestures come
// with the screen's own layout.

#include "Maps/MapsProtocols.h"

#include "RIRavaRodidirov/Component.h"

#include "UIKit/UIViewController.h"

#include <memory>
#include <optional>
#include <string>

namespace UIKit {
class UILabel;
}

namespace plexora {

class ComponentUIDelegate;

class MapsReportViewController final : public UIKit::UIViewController, public MapsViewProtocol {
public:
    MapsReportViewController();
    ~MapsReportViewController() override;

    const std::shared_ptr<MapsPresenterProtocol>& presenter() const { return m_presenter; }
    void setPresenter(std::shared_ptr<MapsPresenterProtocol> presenter) {
        m_presenter = std::move(presenter);
    }
    const std::optional<RIRavaRodidirov::Component>& component() const { return m_component; }
    void setComponent(std::optional<RIRavaRodidirov::Component> component) {
        m_component = std::move(component);
    }
    std::shared_ptr<ComponentUIDelegate> componentUIDelegate() const { return m_componentUIDelegate.lock(); }
    void setComponentUIDelegate(std::weak_ptr<ComponentUIDelegate> delegate) {
        m_componentUIDelegate = std::move(delegate);
    }

    void viewDidLoad() override;

    // What the screen shows and holds.
    const std::shared_ptr<UIKit::UILabel>& footerLabel() const { return m_footerLabel; }
    const std::shared_ptr<UIKit::UILabel>& messageLabel() const { return m_messageLabel; }
    bool isFooterLoading() const { return m_footerLoading; }
    const std::optional<MapsDatasource>& dataSource() const { return m_dataSource; }
    MapViewType mapViewType() const { return m_mapViewType; }

    // --- MapsViewProtocol ---
    std::shared_ptr<MapReportViewController> mapListView() const override { return nullptr; }
    void loadMap(const MapsDatasource& dataSource) override;
    void reloadMap(const MapsDatasource& dataSource, const ReportServiceOperations& reportOperation) override;
    void moveToCurrentLocation() override {}
    void showFooterLoader() override;
    void hideFooterLoader(const std::string& footerTitle) override;
    void updateFooterTitleAsSearch(const std::string& title) override;
    void showSearchView() override {}
    void showRecordList(const std::shared_ptr<QuickViewDataSource>&) override {}
    void dismissMapView() override;
    void prepareMapViewToShowError() override;
    void showMapViewWithType(MapViewType type) override { m_mapViewType = type; }
    void showActionLoader() override {}
    void hideActionLoader(bool) override {}
    void hideContentLoader() override {}
    void handle(const Base::Error& error) override;
    std::shared_ptr<UIKit::UIView> rootView() override { return view(); }
    void hideAllLoaders() override {}
    void completeLoading(const std::optional<std::string>& message, LoaderCompletionType type,
                         std::function<void()> completion) override;

private:
    void setFooterText(const std::string& text);
    void showMessage(const std::optional<std::string>& text);

    std::shared_ptr<MapsPresenterProtocol> m_presenter;
    std::optional<RIRavaRodidirov::Component> m_component;
    std::weak_ptr<ComponentUIDelegate> m_componentUIDelegate;
    std::shared_ptr<UIKit::UILabel> m_footerLabel;
    std::shared_ptr<UIKit::UILabel> m_messageLabel;
    bool m_footerLoading = false;
    std::optional<MapsDatasource> m_dataSource;
    MapViewType m_mapViewType = MapViewType::standard;
};

}  // namespace plexora
