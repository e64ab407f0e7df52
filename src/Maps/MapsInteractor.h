#pragma once
// The map report's interactor: fetches the report's records around a centre
// and radius (or as the server decides, without the map's settings),
// remembers the region the user looks at, refetches for it, retries once
// around the remembered centre when the server asks for one, and hands each
// answer to the map presenter (or the record detail sharing it).

#include "Maps/MapsProtocols.h"

#include "Report/Actions/ReportActionInteractor.h"
#include "Report/ReportFooter/ReportFooterInteractor.h"
#include "Report/ReportLoading/ReportDataLoadOutput.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Report/ChildReport.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class MapsInteractor final : public MapsInputInteractorProtocol,
                             public ReportLoadInteractor,
                             public ReportFooterInteractor,
                             public ReportActionInteractor,
                             public std::enable_shared_from_this<MapsInteractor> {
public:
    MapsInteractor();
    ~MapsInteractor() override;

    // Whether the error is the answer to a fetch that needs the device's
    // position and has none.
    static bool isMissingPosition(const Base::Error& error);

    Kind interactorKind() const override { return Kind::maps; }

    void setMapLocation(std::optional<RIRavaRodidirov::Reports::Location> location) override {
        m_lastLocation = location;
    }
    void setMapRadius(std::optional<double> radius) override { m_lastRadius = radius; }
    // The custom filter the next fetches ask with (none: the report's own records).
    void setCustomFilter(std::optional<RIRavaRodidirov::Reports::CustomFilter> filter);
    void willFetchRecords(const RIRavaRodidirov::ComponentProtocol& component,
                          const std::optional<RIRavaRodidirov::Reports::Location>& location) override;
    void willRefershRecords(const ReportServiceOperations& after) override;
    std::vector<RIRavaRodidirov::Reports::Record> willFetchRecordsForLocation(
        const RIRavaRodidirov::Reports::Location& location) const override;
    void willFetchRecordsForUserLocation(
        const std::optional<RIRavaRodidirov::Reports::Location>& location) override;

    void fetchOnlineReport(const RIRavaRodidirov::ComponentProtocol& component,
                           bool shouldCacheResponse) override;
    void refreshOnlineReport(const ReportServiceOperations& after, bool shouldCacheResponse) override;
    // A map report has no separate count: always rejected.
    Promises::Promise<int> getAbsoluteRecordCount() override;

    const std::optional<RIRavaRodidirov::Reports::ChildReport>& report() const { return m_report; }
    // The records of a pin's list act on the loaded report.
    const std::optional<RIRavaRodidirov::ListReport>& actionReport() const override { return m_report; }
    void setReport(std::optional<RIRavaRodidirov::Reports::ChildReport> report) {
        m_report = std::move(report);
    }
    const std::optional<RIRavaRodidirov::Component>& component() const { return m_component; }
    void setComponent(std::optional<RIRavaRodidirov::Component> component) {
        m_component = std::move(component);
    }
    void setPresenter(std::weak_ptr<MapsOutputInteractorProtocol> presenter) {
        m_presenter = std::move(presenter);
    }
    void setQuickViewPresenter(std::weak_ptr<ReportDataLoadOutputProtocol> presenter) {
        m_quickViewPresenter = std::move(presenter);
    }
    SummaryStores summaryStores() const override { return m_summaryStores; }
    const std::optional<RIRavaRodidirov::Reports::Location>& lastLocation() const { return m_lastLocation; }
    std::optional<double> lastRadius() const { return m_lastRadius; }

    // The platform's shortest round-trip text of a number ("12.5", "10.0").
    static std::string decimalText(double value);

private:
    // The report filter's choice changes the loaded report's query items.
    std::optional<RIRavaRodidirov::ListReport>& footerReport() override { return m_report; }
    void triggerAPIForUserLocationwithLatitudeAndLongitude(
        const RIRavaRodidirov::MapComponentInfo& info,
        const std::optional<RIRavaRodidirov::Reports::Location>& location);
    void fetch(const RIRavaRodidirov::Reports::MapReportAPIConfiguration& configuration,
               const ReportServiceOperations& after);
    void loaded(RIRavaRodidirov::Reports::ChildReport report, const ReportServiceOperations& after);
    void failed(const Base::Error& error, bool askedWithCentre);
    void report(const Base::Error& error);
    void resetStores();
    RIRavaRodidirov::ReportAPIConfiguration firstConfiguration() const;

    std::weak_ptr<MapsOutputInteractorProtocol> m_presenter;
    std::optional<RIRavaRodidirov::Reports::ChildReport> m_report;
    std::weak_ptr<ReportDataLoadOutputProtocol> m_quickViewPresenter;
    SummaryStores m_summaryStores;
    std::optional<RIRavaRodidirov::Reports::Location> m_lastLocation;
    std::optional<double> m_lastRadius;
    std::optional<RIRavaRodidirov::Component> m_component;
    std::optional<RIRavaRodidirov::MapComponentInfo> m_mapCompInfo;
};

}  // namespace plexora
