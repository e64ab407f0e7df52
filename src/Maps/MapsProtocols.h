#pragma once
// How the parts of the map report module talk: what the presenter tells the
// map screen, what the screen asks of its presenter, the interactor's two
// sides and the router's navigation. Places are the core's locations in
// degrees, radii in the map screen's distance unit.

#include "Maps/MapViewType.h"
#include "Maps/MapsDatasource.h"

#include "Report/ReportFooter/CustomFilter/CustomFilterPresenter.h"
#include "Report/ReportFooter/ReportFooterViewProtocol.h"
#include "Report/ReportLoading/ReportPresenterProtocol.h"

#include "RIRavaRodidirov/Report/ReportQuery.h"
#include "RIRavaRodidirov/Report/ReportRecord.h"

#include "Base/Error.h"
#include "Foundation/IndexPath.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class FormModuleDelegate;
class MapReportViewController;
struct ReportAction;
struct ReportInteraction;
class QuickViewDataSource;

class MapsViewProtocol : public ReportLoadingView, public ReportFooterViewProtocol {
public:
    ~MapsViewProtocol() override;

    // The record list shown for a pin, if any.
    virtual std::shared_ptr<MapReportViewController> mapListView() const = 0;
    virtual void loadMap(const MapsDatasource& dataSource) = 0;
    virtual void reloadMap(const MapsDatasource& dataSource,
                           const ReportServiceOperations& reportOperation) = 0;
    virtual void moveToCurrentLocation() = 0;
    virtual void showFooterLoader() = 0;
    virtual void hideFooterLoader(const std::string& footerTitle) = 0;
    virtual void updateFooterTitleAsSearch(const std::string& title) = 0;
    virtual void showSearchView() = 0;
    virtual void showRecordList(const std::shared_ptr<QuickViewDataSource>& dataSource) = 0;
    virtual void dismissMapView() = 0;
    virtual void prepareMapViewToShowError() = 0;
    // No fetch could be made for want of the device's position: the map stays,
    // and the person is told how to go on.
    virtual void showPositionUnknown() = 0;
    virtual void showMapViewWithType(MapViewType type) = 0;

    virtual void showActionLoader() = 0;
    virtual void hideActionLoader(bool animated) = 0;
    virtual void hideContentLoader() = 0;
    virtual void handle(const Base::Error& error) = 0;
    // The screen's root view.
    virtual std::shared_ptr<UIKit::UIView> rootView() = 0;
};

class MapsPresenterProtocol : public virtual CustomFilterPresenterProtocol {
public:
    virtual ~MapsPresenterProtocol();

    virtual void onViewDidLoad(const std::optional<RIRavaRodidirov::Reports::Location>& location) = 0;
    virtual void onViewRefresh(const std::optional<RIRavaRodidirov::Reports::Location>& location,
                               std::optional<double> radius) = 0;
    virtual std::vector<RIRavaRodidirov::Reports::Record> mapRecordsForLocation(
        const RIRavaRodidirov::Reports::Location& location) = 0;
    virtual void onBackClick() = 0;
    virtual void onSearchTap() = 0;
    // The report's filters, in the footer's filter screen.
    virtual void onFilterTap() = 0;
    virtual void currentLocationTapped() = 0;
    virtual void showLiveForm() = 0;
    virtual void mapRegionChanged() = 0;
    virtual void mapRegionWillUpdate(const std::optional<RIRavaRodidirov::Reports::Location>& location,
                                     std::optional<double> radius) = 0;
    virtual void showRecordListInPopOver(const std::shared_ptr<MapReportViewController>& recordLister,
                                         const std::shared_ptr<UIKit::UIView>& selectedView) = 0;
    virtual void onSelectLocationInMapView(const RIRavaRodidirov::Reports::Location& location) = 0;
    virtual void showMapViewType(const std::shared_ptr<UIKit::UIView>& referenceView) = 0;
    // The record in a row of the record list shown, or none.
    virtual std::optional<RIRavaRodidirov::Reports::Record> record(
        const Foundation::IndexPath& indexPath) const = 0;
    // A row of a pin's record list: tapped, pressed, swiped or its overflow
    // menu; and an action a row's own control performs.
    virtual void didInteract(const ReportInteraction& interaction) = 0;
    virtual void didPerformRecordAction(const ReportAction& action,
                                        const RIRavaRodidirov::Reports::Record& record) = 0;
};

// What the presenter asks of the interactor.
class MapsInputInteractorProtocol {
public:
    virtual ~MapsInputInteractorProtocol();
    virtual void setMapLocation(std::optional<RIRavaRodidirov::Reports::Location> location) = 0;
    virtual void setMapRadius(std::optional<double> radius) = 0;
    virtual void willFetchRecords(const RIRavaRodidirov::ComponentProtocol& component,
                                  const std::optional<RIRavaRodidirov::Reports::Location>& location) = 0;
    virtual void willRefershRecords(const ReportServiceOperations& after) = 0;
    virtual std::vector<RIRavaRodidirov::Reports::Record> willFetchRecordsForLocation(
        const RIRavaRodidirov::Reports::Location& location) const = 0;
    virtual void willFetchRecordsForUserLocation(
        const std::optional<RIRavaRodidirov::Reports::Location>& location) = 0;
};

// What the interactor tells the presenter: a failed fetch.
class MapsOutputInteractorProtocol {
public:
    virtual ~MapsOutputInteractorProtocol();
    virtual void dataLoaded(const Base::Error& error) = 0;
};

class MapsRouterProtocol : public ReportRouterProtocol {
public:
    ~MapsRouterProtocol() override;
    virtual void presentLiveForm(const RIRavaRodidirov::Component& component,
                                 const std::string& reportLinkName,
                                 const std::weak_ptr<FormModuleDelegate>& delegate) = 0;
    virtual void presentRecordListerInPopOver(const std::shared_ptr<MapReportViewController>& recordLister,
                                              const std::shared_ptr<UIKit::UIView>& selectedView) = 0;
    virtual void presentMapViewTypeAlert(const std::shared_ptr<UIKit::UIView>& referenceView,
                                         const std::weak_ptr<MapViewTypeDelegate>& delegate) = 0;
};

}  // namespace plexora
