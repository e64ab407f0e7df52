/*
 * Answers the watch from two sources: loadReports reads the stored list from disk and replies
 * before it returns, while fetchReport asks the core service for a page and a total count and
 * replies once both are in or one has failed. A request that cannot be understood and a result
 * without records get the same no-data reply. recordDictionary shapes each record into two titles
 * and a list of field entries.
 */
#include "WatchApp/WatchReplyHandler.h"

#include "WatchApp/KQReportAPIService.h"
#include "WatchApp/ReportWatchManager.h"
#include "WatchApp/WatchCommunicationUtil.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Report/ChildReport.h"

#include "Foundation/PropertyListSerialization.h"
#include "Promise/Promise.h"

#include <algorithm>
#include <atomic>
#include <tuple>

namespace plexora {

using Foundation::PropertyListValue;
using RIRavaRodidirov::ReportViewType;

namespace {

// Kept apart from the handler so that hasDefault can answer without creating it.
std::atomic<bool> madeDefault{false};

WatchDictionary noData() {
    WatchDictionary reply;
    reply.set(WatchReply::Keys::noData, PropertyListValue(""));
    return reply;
}

// Types whose values do not read as a title: places 10, 11, 12, 14, 15, 25,
// 26, 27, 28 and 31 of the column types.
bool isTitleType(RIRavaRodidirov::ColumnType type) {
    static constexpr int excluded[] = {10, 11, 12, 14, 15, 25, 26, 27, 28, 31};
    return std::find(std::begin(excluded), std::end(excluded), rawValue(type)) == std::end(excluded);
}

// Both types are also among the excluded ones above, so a file never becomes a title.
bool isFileType(RIRavaRodidirov::ColumnType type) {
    return rawValue(type) == 11 || rawValue(type) == 27;
}

}  // namespace

// The static's initializer runs once, even when threads race for it. The object is never deleted,
// so a reference stays valid until the process ends.
WatchReplyHandler& WatchReplyHandler::default_() {
    static auto* handler = [] {
        madeDefault = true;
        return new WatchReplyHandler();
    }();
    return *handler;
}

bool WatchReplyHandler::hasDefault() {
    return madeDefault;
}

void WatchReplyHandler::loadReports(const WatchConnectivity::ReplyHandler& reply) {
    ReportWatchManager manager;
    const auto& path = manager.reportPlistPath();
    if (path) {
        // A missing folder, a missing file and a file that is no dictionary all fall through to
        // the no-data reply.
        if (auto read = Foundation::PropertyListSerialization::read(*path);
            read && read.value().isDictionary()) {
            WatchDictionary answer;
            answer.set(WatchReply::Keys::reports, read.value());
            reply(answer);
            return;
        }
    }
    reply(noData());
}

void WatchReplyHandler::fetchReport(const WatchDictionary& message, WatchConnectivity::ReplyHandler reply) {
    auto component = WatchCommunicationUtil::component(message);
    const auto* from = message.find(WatchMessage::Keys::fromIndex);
    if (!component || !from || !from->asInteger()) {
        reply(noData());
        return;
    }
    RIRavaRodidirov::ListReportAPIConfiguration page;
    page.fetchMode.startIndex = static_cast<int>(*from->asInteger());
    page.fetchMode.limit = pageSize;
    // Both calls are started before either is waited for, so they can overlap; a failure of one
    // ends in the error reply.
    auto records = KQReportAPIService::fetchListReport(*component, page, false);
    auto total = KQReportAPIService::fetchTotalRecordsCount(*component, page.moreInfo);
    Promises::when(records, total)
        .done([reply](const std::tuple<RIRavaRodidirov::ListReport, int>& both) {
            const auto& [report, count] = both;
            PropertyListValue::Array list;
            for (const auto& record : report.records) list.emplace_back(recordDictionary(record, report));
            // An empty page is answered as no data even if the count is above zero, for instance
            // when fromIndex lies past the last record.
            if (list.empty()) {
                reply(noData());
                return;
            }
            WatchDictionary answer;
            answer.set(WatchReply::Keys::records, PropertyListValue(std::move(list)));
            answer.set(WatchReply::Keys::totalRecords, PropertyListValue(count));
            reply(answer);
        })
        .catch_([reply](const Base::Error& error) {
            WatchDictionary answer;
            answer.set(WatchReply::Keys::error, PropertyListValue(error ? error->localizedDescription()
                                                                        : std::string("Unknown error")));
            reply(answer);
        });
}

WatchDictionary WatchReplyHandler::recordDictionary(const RIRavaRodidirov::Reports::Record& record,
                                                    const RIRavaRodidirov::ListReport& report) {
    std::vector<std::string> titles;
    for (const auto& value : record.values) {
        const auto* column = report.column(value.column->linkName);
        // Columns are looked up in the report, so a value whose column it does not know is skipped
        // like a hidden one.
        if (!column || column->isHidden || !isTitleType(column->type)) continue;
        titles.push_back(value.value.string(value.column, ReportViewType::listing, record.recordID));
    }
    std::string secondary;
    // Titles 1 to 3 form the second line and empty ones are left out, but they still use up a
    // place: "A", "", "C", "D", "E" give "C, D".
    for (std::size_t i = 1; i < titles.size() && i < 4; ++i) {
        if (titles[i].empty()) continue;
        if (!secondary.empty()) secondary += ", ";
        secondary += titles[i];
    }
    PropertyListValue::Array summary;
    const std::vector<RIRavaRodidirov::Column> noColumns;
    // noColumns is a named vector so that the reference has something to refer to when there is no
    // base report.
    const auto& columns = report.baseReport ? report.baseReport->columns : noColumns;
    for (const auto& column : columns) {
        if (column.isHidden) continue;
        const auto* value = record.recordValue(column.linkName);
        if (!value) continue;
        WatchDictionary entry;
        entry.set("title", PropertyListValue(column.displayName));
        // A file column is sent only as a marker with its title; its value is not turned into
        // text.
        if (isFileType(column.type)) {
            entry.set("fileValue", PropertyListValue(""));
        } else {
            entry.set("textValue", PropertyListValue(value->value.string(
                                       value->column, ReportViewType::detail, record.recordID)));
        }
        summary.emplace_back(std::move(entry));
    }
    WatchDictionary dictionary;
    dictionary.set("primaryTitle", PropertyListValue(titles.empty() ? std::string() : titles.front()));
    dictionary.set("secondaryTitle", PropertyListValue(secondary));
    dictionary.set("summaryDictionary", PropertyListValue(std::move(summary)));
    return dictionary;
}

}  // namespace plexora
