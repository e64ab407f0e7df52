#include "Report/Actions/ReportActionInteractor.h"

#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/Report/DeleteResponse.h"
#include "RIRavaRodidirov/ReportService.h"

#include "Promise/Promise.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

ReportActionInteractor::~ReportActionInteractor() = default;

namespace {

Base::Error noReportExists() {
    return Base::makeError<Base::GenericError>(std::string("No report exists"));
}

std::vector<std::string> recordIDsOf(const std::vector<RR::Reports::Record>& records) {
    std::vector<std::string> ids;
    ids.reserve(records.size());
    for (const auto& record : records) ids.push_back(record.recordID);
    return ids;
}

template <class T, class Call>
Promises::Promise<T> actionCall(Call call) {
    return Promises::Promise<T>([&](Promises::Resolver<T> resolver) {
        call(RR::CompletionHandler<T>(
            [resolver](RR::Result<T> result) { resolver.resolve(std::move(result)); }));
    });
}

}  // namespace

Promises::Promise<RR::Reports::DeleteResponse> ReportActionInteractor::deleteRecords(
    const std::vector<RR::Reports::Record>& records) {
    using P = Promises::Promise<RR::Reports::DeleteResponse>;
    const auto& report = actionReport();
    if (!report || !report->component) return P::error(noReportExists());
    const auto info = RR::Reports::reportInfo(*report->component);
    const auto ids = recordIDsOf(records);
    return actionCall<RR::Reports::DeleteResponse>(
        [&](auto handler) { RR::KQReportService::shared()->deleteRecords(ids, info, std::move(handler)); });
}

Promises::Promise<Base::Unit> ReportActionInteractor::duplicateRecords(
    const std::vector<RR::Reports::Record>& records) {
    const auto& report = actionReport();
    if (!report || !report->component) return Promises::Promise<Base::Unit>::error(noReportExists());
    const auto info = RR::Reports::reportInfo(*report->component);
    const auto ids = recordIDsOf(records);
    return actionCall<bool>([&](auto handler) {
               RR::KQReportService::shared()->duplicateRecords(ids, info, std::move(handler));
           })
        .then([](bool made) -> Promises::Promise<Base::Unit> {
            if (!made) {
                return Promises::Promise<Base::Unit>::error(
                    Base::makeError<Base::GenericError>(std::string("The records could not be duplicated.")));
            }
            return Promises::Promise<Base::Unit>::value(Base::Unit{});
        });
}

Promises::Promise<RR::Reports::CustomActionResponse> ReportActionInteractor::performAction(
    const RR::Reports::CustomAction& action, const std::vector<RR::Reports::Record>& records) {
    const auto& report = actionReport();
    if (!report || !report->component)
        return Promises::Promise<RR::Reports::CustomActionResponse>::error(noReportExists());
    const auto info = RR::Reports::reportInfo(*report->component);
    const auto ids = recordIDsOf(records);
    const auto linkName = action.linkName;
    return actionCall<RR::Reports::CustomActionResponse>([&](auto handler) {
        RR::KQReportService::shared()->performCustomAction(linkName, ids, info, std::move(handler));
    });
}

}  // namespace plexora
