#pragma once
// The map report over the sample application's "Site Map" (the local
// backend's seeded sites around Seattle): a fixture that asks the registry
// for the module, shows it on a navigation stack and records every map
// request, with what a person reads off the screen.

#include "Alert/URLRouterProtocol.h"
#include "Maps/MapsInteractor.h"
#include "Maps/MapsPresenter.h"
#include "Maps/MapsReportViewController.h"
#include "Maps/MapsRouter.h"

#include "LocalBackendReportFixture.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/MapReport.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "CoreLocation/CLLocationManager.h"
#include "MapKit/MKAnnotationView.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <unistd.h>

namespace map_report_tests {

using namespace plexora;
namespace RR = RIRavaRodidirov;
namespace fs = std::filesystem;
using RR::Reports::Location;

inline const Location seattle{47.6062, -122.3321};
inline const Location harbour{47.6097, -122.3422};

// Keeps every map request and place search and answers them, and the
// filters' values, from the local backend.
class MapRequestRecorder final : public RR::KQReportService {
public:
    explicit MapRequestRecorder(std::shared_ptr<RR::LocalBackend> backend) : m_backend(std::move(backend)) {}
    void fetchMapReport(const RR::Reports::ReportInfo& report,
                        const RR::Reports::MapReportAPIConfiguration& configuration,
                        RR::CompletionHandler<RR::Reports::ChildReport> completion) override {
        asked.push_back(configuration);
        m_backend->fetchMapReport(report, configuration, std::move(completion));
    }
    void fetchLocations(const std::string& searchText, int limit,
                        RR::CompletionHandler<std::vector<RR::Reports::LocationInfo>> completion) override {
        searched.push_back(searchText);
        m_backend->fetchLocations(searchText, limit, std::move(completion));
    }
    void fetchFilterOptions(const RR::Reports::ReportInfo& report, const std::optional<std::string>& field,
                            std::optional<int> from, const std::optional<std::string>& digest,
                            bool allOptions,
                            RR::CompletionHandler<std::vector<RR::Reports::Filter>> completion) override {
        m_backend->fetchFilterOptions(report, field, from, digest, allOptions, std::move(completion));
    }
    std::vector<RR::Reports::MapReportAPIConfiguration> asked;
    std::vector<std::string> searched;

private:
    std::shared_ptr<RR::LocalBackend> m_backend;
};

class MapReportTest
    : public report_fixture::LocalBackendReportTest<MapRequestRecorder, MapsReportViewController> {
protected:
    MapReportTest() : LocalBackendReportTest("maps") {}

    // The sample's map component; with the map's settings when asked.
    static RR::Component siteMap(bool withMapInfo) {
        RR::Component component(RR::Application::minimal("plexora_demo", "field_service"), "Site_Map",
                                "Site Map", RR::ComponentType::map, false, {}, std::nullopt, std::nullopt,
                                std::nullopt);
        if (withMapInfo) {
            RR::MapComponentInfo info;
            info.distance = 5;
            info.unit = RR::MapComponentInfo::DistanceUnit::kilometres;
            component.setMapInfo(info);
        }
        return component;
    }
    // Asks the registry for the module and shows it on a navigation stack;
    // the device answers with its position when it has one.
    void open(bool withMapInfo = true, std::optional<Location> device = std::nullopt) {
        CoreLocation::CLLocationManager::setSimulatedPosition(
            device ? std::optional<CoreLocation::CLLocation>({device->latitude, device->longitude})
                   : std::nullopt);
        showStack();
        ReportModuleArguments arguments;
        arguments.component = siteMap(withMapInfo);
        arguments.embedProperties = embed;
        arguments.parentRouter = parentRouter;
        push(ScreenModule::maps, arguments);
    }
    MapsPresenter& presenter() { return dynamic_cast<MapsPresenter&>(*screen->presenter()); }
    std::string footer() { return screen->footerView()->title(UIKit::UIControlState::normal).value_or(""); }
    bool showsMap() { return screen->mapView()->window() != nullptr; }
    std::vector<std::string> shownIDs() {
        std::vector<std::string> ids;
        if (screen->dataSource()) {
            for (const auto& pin : MapsDatasource::mapForReport(screen->dataSource()->mapReport))
                ids.push_back(pin.recordID);
        }
        return ids;
    }
    std::vector<std::string> markedIDs() {
        std::vector<std::string> ids;
        if (screen->dataSource() && screen->dataSource()->shouldMarkRecordArray) {
            for (const auto& pin : *screen->dataSource()->shouldMarkRecordArray) ids.push_back(pin.recordID);
        }
        return ids;
    }
    // Moves the map and asks for the results of the region it shows.
    void showResults(Location centre, double radius) {
        presenter().mapRegionWillUpdate(centre, radius);
        presenter().mapRegionChanged();
        presenter().onViewRefresh(centre, radius);
        driver->pump();
    }

    // The page's settings and router when the map is embedded in one.
    std::optional<OMLKit::EmbedProperties> embed;
    std::shared_ptr<URLRouterProtocol> parentRouter;
};

}  // namespace map_report_tests
