// The local backend's report views: what a report launcher of the sample
// application opens. "launchers/<linkName>.json" ({"report": "<linkName>"})
// names the report a launcher stands for; without one the link name names
// the report itself. The view carries the report's component and, for a
// list report, its first page of records; for a calendar, its opening month;
// for a board, the first page of each column.

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/LocalBackendFiles.h"

#include "RIRavaRodidirov/ComponentData.h"
#include "RIRavaRodidirov/JSONReading.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/CalendarReport.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/Report/KanbanReport.h"
#include "RIRavaRodidirov/SectionList.h"

#include <nlohmann/json.hpp>

namespace RIRavaRodidirov {

namespace {

// Gives the failures worded in this file one error type; errors from the list and report fetches
// are passed on as they came.
Base::Error reportViewFailure(std::string message) {
    return Base::makeError<Base::GenericError>(std::move(message));
}

// Not a template, so an error or a ComponentData converts to the result type at the call, with no
// wrapping by the caller.
void answerReportView(CompletionHandler<ComponentData>& completion, Result<ComponentData> result) {
    completion(std::move(result));
}

}  // namespace

// Resolves the name in two steps, from launcher to report and from report to its component in the
// section list. The component's type then decides which fetch supplies the content. From there the
// completion belongs to that fetch's callback.
void LocalBackend::fetchView(const Reports::ReportInfo& report, CompletionHandler<ComponentData> completion) {
    if (!isNetworkAvailable())
        return answerReportView(completion, Base::makeUnexpected(localbackend::offlineError()));
    const std::string owner = report.appOwner.value_or("");
    const std::string app = report.appLinkName.value_or("");
    // Checked first, because the names are used as parts of the launcher's path.
    if (!localbackend::isPlainName(owner) || !localbackend::isPlainName(app) ||
        !localbackend::isPlainName(report.linkName)) {
        return answerReportView(completion, Base::makeUnexpected(reportViewFailure("No such report.")));
    }
    // Starts as the name asked for and changes only if a launcher names another report. Asking for
    // "Open_Sales" with a launcher holding {"report": "Sales"} makes it "Sales"; with no launcher
    // it stays "Open_Sales".
    std::string target = report.linkName;
    const auto folder = applicationFolder(owner, app);
    const auto launcherFile = folder / "launchers" / (report.linkName + ".json");
    // Without an application folder nothing is read and the result is the same as for a missing
    // launcher. The empty value is spelled out in full because both branches need one type.
    auto launcher = folder.empty() ? Base::Expected<std::optional<nlohmann::json>, Base::Error>(std::nullopt)
                                   : localbackend::readSampleDocument(localbackend::SampleDocument::launcher,
                                                                      launcherFile);
    // A launcher that exists but cannot be read ends the request. Only an absent one falls back to
    // the name asked for.
    if (!launcher) {
        return answerReportView(
            completion, Base::makeUnexpected(reportViewFailure("The launcher cannot be read: " +
                                                               launcher.error()->localizedDescription())));
    }
    if (*launcher) {
        try {
            // The current target is passed along as the value to use when the document names no
            // report.
            target = jsonreading::text(**launcher, "report", "", target);
        } catch (const jsonreading::Fault& fault) {
            return answerReportView(
                completion,
                Base::makeUnexpected(reportViewFailure("The launcher cannot be read: " +
                                                       localbackend::documentFault(launcherFile, fault))));
        }
    }
    auto list = loadSectionList(owner, app, report.environmentInfo);
    if (!list) return answerReportView(completion, Base::makeUnexpected(list.error()));
    // Looked up by the resolved target, not by the launcher's name. A report missing from the list
    // is answered as not shared, even if its files exist.
    auto component = list->component(target);
    if (!component) {
        return answerReportView(completion, Base::makeUnexpected(reportViewFailure("The report \"" + target +
                                                                                   "\" is not shared.")));
    }
    // A copy of the request that addresses the resolved report, with the link name and type
    // replaced together. The owner, application and environment stay those of the request.
    Reports::ReportInfo viewInfo = report;
    viewInfo.linkName = target;
    viewInfo.type = component->type();
    switch (component->type()) {
        case ComponentType::calendar:
        case ComponentType::timeline: {
            // The month the calendar opens at: its own date, else today.
            const auto& calendar = component->calendarInfo();
            const auto at =
                calendar && calendar->initialDate ? *calendar->initialDate : Foundation::Date::now();
            // The configuration takes the month as one less than monthInt gives, so a 3 is passed
            // as 2. The year is passed unchanged.
            const Reports::CalendarReportAPIConfiguration month(Reports::CalendarDates::monthInt(at) - 1,
                                                                Reports::CalendarDates::yearInt(at), {});
            // The callback keeps its own copy of the component, since the local one is gone once
            // this method returns. A failed fetch is passed on and no view is built.
            return fetchCalendarReport(
                viewInfo, month,
                [component = *component, target,
                 completion = std::move(completion)](Result<Reports::ChildReport> fetched) mutable {
                    if (!fetched) return completion(Base::makeUnexpected(fetched.error()));
                    completion(ComponentData(component, ComponentData::Report(CalendarReport{
                                                            target, std::move(fetched.value())})));
                });
        }
        // A map's view carries only the report's name, so it is answered at once with no records
        // fetched.
        case ComponentType::map:
            return answerReportView(completion,
                                    ComponentData(*component, ComponentData::Report(MapReport{target})));
        case ComponentType::kanban: {
            // The first page of every column, as the board asks for it.
            const Reports::KanbanReportAPIConfiguration board;
            return fetchKanbanReport(
                viewInfo, board,
                [component = *component, target,
                 completion = std::move(completion)](Result<Reports::KanbanReport> fetched) mutable {
                    if (!fetched) return completion(Base::makeUnexpected(fetched.error()));
                    completion(ComponentData(
                        component, ComponentData::Report(KanbanReport{target, std::move(fetched.value())})));
                });
        }
        // These three share the list fetch after the switch, which is reached by no other type.
        case ComponentType::report:
        case ComponentType::spreadsheetReport:
        case ComponentType::gridReport:
            break;
        // Any other component, such as one that is not a report, ends here. A new report type
        // needs its own case above, or it is refused as no report.
        default:
            return answerReportView(
                completion, Base::makeUnexpected(reportViewFailure("\"" + target + "\" is no report.")));
    }
    // Fetches with a default configuration, so no search or filter is set from here. The listed
    // report is moved into the view whole.
    fetchListReport(
        viewInfo, ListReportAPIConfiguration{},
        [component = *component, completion = std::move(completion)](Result<ListReport> listed) mutable {
            if (!listed) return completion(Base::makeUnexpected(listed.error()));
            completion(ComponentData(component, ComponentData::Report(std::move(listed.value()))));
        },
        false);
}

}  // namespace RIRavaRodidirov
