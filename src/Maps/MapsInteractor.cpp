/*
 * Runs the map report's fetches and keeps what the next one needs: the loaded report, the region
 * last looked at and the map settings. The entry points build a configuration, with a centre or
 * without, and pass it to fetch(), whose answer comes back to loaded() or failed(). loaded()
 * stores the report and hands it to the quick-view presenter, while errors go to the map
 * presenter. Both presenters are held weakly, so an answer for one that is gone reaches nobody.
 * The component must be set before a fetch, or an error is reported instead.
 */
#include "Maps/MapsInteractor.h"

#include "Report/QuickView/QuickViewInteractor.h"
#include "Report/ReportLoading/ReportServicePromises.h"

#include "RIRavaRodidirov/Report/MapReport.h"

#include "Base/WeakCallback.h"
#include "Promise/Promise.h"

#include <charconv>

namespace plexora {

namespace RR = RIRavaRodidirov;
using RR::Reports::ChildReport;
using RR::Reports::Location;
using RR::Reports::MapReportAPIConfiguration;
using Ops = ReportServiceOperations;

namespace {

// Both the error's text and the mark isMissingPosition() looks for, so the places that raise this
// error and the check must share it.
constexpr const char* kMissingPosition = "Latitude or Longitude is missing";

Base::Error mapMessage(const char* message) {
    return Base::makeError<RR::Reports::MapReportError>(std::string(message));
}

// The codes here are 1 and 2, not the 0 and 1 that mapDistanceUnit() reads; anything but
// kilometres gives 1.
std::string unitsOf(const RR::MapComponentInfo& info) {
    return info.unit == RR::MapComponentInfo::DistanceUnit::kilometres ? "2" : "1";
}

}  // namespace

MapsInteractor::MapsInteractor() : m_summaryStores(SummaryStores::fresh()) {}

bool MapsInteractor::isMissingPosition(const Base::Error& error) {
    const auto* map = Base::errorAs<RR::Reports::MapReportError>(error);
    return map && !map->centreRequired() && map->localizedDescription() == kMissingPosition;
}

MapsInteractor::~MapsInteractor() = default;

std::string MapsInteractor::decimalText(double value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, error == std::errc() ? end : buffer);
    // A whole number can come out without a point, so 10 is first "10" and then "10.0". Text with
    // a point or an exponent, and inf and nan, stays as it is.
    if (text.find_first_of(".eEni") == std::string::npos) text += ".0";
    return text;
}

void MapsInteractor::resetStores() {
    m_summaryStores = SummaryStores::fresh();
}

// The query string of the component's link, if there is one, goes with a first fetch; once a
// report is loaded, refreshes send its hierarchy and query items instead.
RR::ReportAPIConfiguration MapsInteractor::firstConfiguration() const {
    RR::ReportAPIConfiguration configuration;
    if (m_component) {
        if (auto info = m_component->openUrlInfo()) configuration.queryString = info->queryString;
    }
    return configuration;
}

void MapsInteractor::willFetchRecords(const RR::ComponentProtocol&, const std::optional<Location>& location) {
    // The location is not sent with this fetch but kept for the retry in failed(). Passing none
    // leaves the earlier one in place.
    if (location) m_lastLocation = location;
    fetch(MapReportAPIConfiguration(firstConfiguration()), Ops{Ops::Default{}});
}

void MapsInteractor::fetchOnlineReport(const RR::ComponentProtocol& component, bool) {
    resetStores();
    willFetchRecords(component, std::nullopt);
}

void MapsInteractor::willFetchRecordsForUserLocation(const std::optional<Location>& location) {
    if (!m_component || !m_component->mapInfo()) {
        report(mapMessage("Map Component Info is missing"));
        return;
    }
    triggerAPIForUserLocationwithLatitudeAndLongitude(*m_component->mapInfo(), location);
}

void MapsInteractor::triggerAPIForUserLocationwithLatitudeAndLongitude(
    const RR::MapComponentInfo& info, const std::optional<Location>& location) {
    // A given location wins but is not stored; without one the remembered centre is used, which
    // the retry in failed() relies on.
    const auto centre = location ? location : m_lastLocation;
    if (!centre) {
        report(mapMessage(kMissingPosition));
        return;
    }
    fetch(MapReportAPIConfiguration(decimalText(centre->latitude), decimalText(centre->longitude),
                                    decimalText(info.distance), unitsOf(info), firstConfiguration()),
          Ops{Ops::Default{}});
}

void MapsInteractor::setCustomFilter(std::optional<RR::Reports::CustomFilter> filter) {
    if (!m_report) return;
    if (!m_report->queryItems) m_report->queryItems.emplace();
    m_report->queryItems->selectedCustomFilter = std::move(filter);
}

void MapsInteractor::willRefershRecords(const Ops& after) {
    if (!m_report) {
        // Nothing came yet (no position fix, say): the region shown is the
        // first fetch's centre.
        resetStores();
        if (m_component && m_component->mapInfo() && m_lastLocation) {
            triggerAPIForUserLocationwithLatitudeAndLongitude(*m_component->mapInfo(), m_lastLocation);
        } else {
            fetch(MapReportAPIConfiguration(firstConfiguration()), after);
        }
        return;
    }
    // loaded() overwrites these settings with the report's own, which may be none, so the
    // component's fill the gap. The distance unit below is taken from them.
    if (!m_mapCompInfo && m_component && m_component->mapInfo()) m_mapCompInfo = m_component->mapInfo();
    if (!m_mapCompInfo) {
        report(mapMessage(kMissingPosition));
        return;
    }
    resetStores();
    RR::ReportAPIConfiguration configuration;
    configuration.reportHierarchy = m_report->hierarchy;
    configuration.queryItems = m_report->queryItems;
    // A missing centre or radius goes out as empty text; fetch() takes an empty latitude and
    // longitude to mean that no centre was sent.
    fetch(MapReportAPIConfiguration(m_lastLocation ? decimalText(m_lastLocation->latitude) : std::string(),
                                    m_lastLocation ? decimalText(m_lastLocation->longitude) : std::string(),
                                    m_lastRadius ? decimalText(*m_lastRadius) : std::string(),
                                    unitsOf(*m_mapCompInfo), configuration),
          after);
}

void MapsInteractor::refreshOnlineReport(const Ops& after, bool) {
    willRefershRecords(after);
}

Promises::Promise<int> MapsInteractor::getAbsoluteRecordCount() {
    return Promises::Promise<int>::error(Base::makeError<Base::GenericError>(std::string()));
}

std::vector<RR::Reports::Record> MapsInteractor::willFetchRecordsForLocation(const Location& location) const {
    if (!m_report) return {};
    return RR::Reports::mapRecords(*m_report).records(location);
}

void MapsInteractor::fetch(const MapReportAPIConfiguration& configuration, const Ops& after) {
    if (!m_component) {
        report(mapMessage("Map Component Info is missing"));
        return;
    }
    // Taken from what is sent, not from m_lastLocation, which may have changed by the time the
    // answer arrives.
    const bool askedWithCentre = !configuration.latitude.empty() || !configuration.longitude.empty();
    // weak_from_this() is empty unless a shared_ptr owns the interactor. Capturing it weakly keeps
    // a pending fetch from prolonging the interactor's life.
    std::weak_ptr<MapsInteractor> weak = weak_from_this();
    ReportServicePromises::fetchMapReport(*m_component, configuration)
        .tap(Base::weakCallback(
            weak, [after, askedWithCentre](MapsInteractor& self,
                                           const Promises::Promise<ChildReport>::Result& result) {
                if (result.hasValue()) {
                    self.loaded(result.value(), after);
                } else {
                    self.failed(result.error(), askedWithCentre);
                }
            }));
}

void MapsInteractor::loaded(ChildReport loaded, const Ops& after) {
    if (!loaded.component && m_component)
        loaded.component = std::make_shared<const RR::Component>(*m_component);
    m_report = std::move(loaded);
    m_mapCompInfo = m_report->mapInfo;
    RR::Reports::RecordList records;
    records.appendChunk(RR::Reports::mapRecords(*m_report).allRecords());
    if (auto target = m_quickViewPresenter.lock())
        target->onlineReport(m_report, records, {}, m_report->totalRecords, after, nullptr);
}

void MapsInteractor::failed(const Base::Error& error, bool askedWithCentre) {
    const auto* map = Base::errorAs<RR::Reports::MapReportError>(error);
    // A centre is asked for once: an answer that still wants one after a
    // centre was sent is shown, not retried for ever.
    if (map && map->centreRequired() && !askedWithCentre) {
        // No location is passed, so the remembered centre is used, with the distance and unit the
        // error carries. If no centre is remembered, the missing-position error is reported
        // instead.
        triggerAPIForUserLocationwithLatitudeAndLongitude(*map->centreRequired(), std::nullopt);
        return;
    }
    report(error);
}

void MapsInteractor::report(const Base::Error& error) {
    if (auto presenter = m_presenter.lock()) presenter->dataLoaded(error);
}

}  // namespace plexora
