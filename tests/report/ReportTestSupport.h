/*
 * Gives report tests short builders for their data and a fake report service that answers nothing
 * by itself. Each override of the fake notes some of its arguments in public vectors and, except
 * for the aggregate summary, stores the completion, which the test later calls with a result or an
 * error. Entries are appended in call order and never removed, so a test can answer late, out of
 * order or twice. InstalledReportService makes such a fake the shared service and takes it away
 * again.
 */
#pragma once
// Builders of report columns, values and records, and a report service that
// keeps every completion until the test answers it.

#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/ReportService.h"

#include "Foundation/Data.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace reporttest {

namespace Reports = RIRavaRodidirov::Reports;

// The type and property kind are plain ints cast to the library's own types without a range check,
// so a test can pass a number directly. The kind is narrowed to eight bits.
RIRavaRodidirov::Column column(const std::string& linkName, int type = 1, int propertyKind = 7);
// The storage is taken by value and moved into the result, so any kind of value, such as a file,
// an address or choices, can be passed as a temporary.
Reports::RecordValue value(const std::string& linkName, Reports::Value::Storage storage, int type = 1);
Reports::RecordValue text(const std::string& linkName, const std::string& text, int type = 1);
// Fills in the ID and the values; the formattings are left for the test to add.
Reports::Record record(const std::string& id, std::vector<Reports::RecordValue> values);
RIRavaRodidirov::Component reportComponent(const std::string& linkName = "orders_report");

// Holds each call's completion; tests settle them in any order.
class FakeReportService final : public RIRavaRodidirov::KQReportService {
public:
    // Shortens the completion type in the overrides below; being an alias, it still matches the
    // signatures of the base class.
    template <class T>
    using Handler = RIRavaRodidirov::CompletionHandler<T>;

    void fetchTotalRecordsCount(const Reports::ReportInfo&,
                                const RIRavaRodidirov::ReportAPIConfiguration& configuration,
                                Handler<int> completion) override {
        countConfigurations.push_back(configuration);
        counts.push_back(std::move(completion));
    }
    void fetchListReport(const Reports::ReportInfo& report,
                         const RIRavaRodidirov::ListReportAPIConfiguration& configuration,
                         Handler<Reports::ChildReport> completion, bool cache) override {
        listConfigurations.push_back(configuration);
        reportInfos.push_back(report);
        cacheFlags.push_back(cache);
        reports.push_back(std::move(completion));
    }
    void performCustomAction(const std::string& workflow, const std::vector<std::string>& ids,
                             const Reports::ReportInfo& report,
                             Handler<Reports::CustomActionResponse> completion,
                             const std::optional<std::string>& writeKey = std::nullopt) override {
        // A call without a key and a call with an empty key are both recorded as an empty string.
        // An entry is added either way, so the indexes here stay in step with workflows and
        // customActions.
        customActionKeys.push_back(writeKey.value_or(""));
        workflows.push_back(workflow);
        // Replaces the IDs of the previous action instead of appending, so after several actions
        // just the last one's IDs can be checked.
        recordIDs = ids;
        reportInfos.push_back(report);
        customActions.push_back(std::move(completion));
    }
    void fetchCalendarReport(const Reports::ReportInfo& report,
                             const Reports::CalendarReportAPIConfiguration&,
                             Handler<Reports::ChildReport> completion) override {
        reportInfos.push_back(report);
        // Calendar answers wait in the same vector as list answers. A test that makes both kinds
        // of call has to find its completion by call order.
        reports.push_back(std::move(completion));
    }
    // The completion is dropped here, so a test cannot answer an aggregate request and can check
    // nothing but the component it was made for.
    void fetchAggregateSummaryInfo(const RIRavaRodidirov::ComponentProtocol& c,
                                   const RIRavaRodidirov::ReportAPIConfiguration&,
                                   Handler<std::vector<Reports::AggregateSummaryInfo>>) override {
        decryptComponents.push_back(c.linkName());
    }
    void decryptValue(const Reports::RecordValue&, const Reports::Record&,
                      const RIRavaRodidirov::ComponentProtocol& c,
                      Handler<Reports::RecordValue> completion) override {
        // The component's link name is stored instead of the component, as it comes by reference
        // and may be gone when the test looks.
        decryptComponents.push_back(c.linkName());
        decrypts.push_back(std::move(completion));
    }
    void downloadImage(const Reports::RecordValue&, const std::string& recordId,
                       Handler<Foundation::Data> completion) override {
        imageRecordIDs.push_back(recordId);
        images.push_back(std::move(completion));
    }
    void downloadMedia(const std::string& url,
                       const std::optional<Reports::FileDownloadAPIServiceProperties>&,
                       Handler<Foundation::Data> completion) override {
        mediaURLs.push_back(url);
        media.push_back(std::move(completion));
    }
    void downloadARThumbnail(const Reports::ARData&, Handler<Foundation::Data> completion) override {
        thumbnails.push_back(std::move(completion));
    }
    void downloadARModel(const Reports::ARData&, std::shared_ptr<RIRavaRodidirov::ARCacherDelegate> cacher,
                         Handler<Foundation::Data> completion) override {
        // Keeping the shared pointer also keeps the cacher alive as long as the fake, which
        // matters to a test that expects it to be released.
        modelCachers.push_back(cacher);
        models.push_back(std::move(completion));
    }
    void fetchARDetails(const Reports::ARData&, Handler<Reports::ARDetails> completion) override {
        details.push_back(std::move(completion));
    }
    void fetchBlueprintInfo(const Reports::BaseReport&, const Reports::Record& record,
                            Handler<Reports::BlueprintInfo> completion) override {
        blueprintRecordIDs.push_back(record.recordID);
        blueprints.push_back(std::move(completion));
    }

    // Filled by list, calendar and custom action calls alike. After a mix of them an index here
    // does not match the same index in reports or customActions.
    std::vector<Reports::ReportInfo> reportInfos;
    std::vector<RIRavaRodidirov::ListReportAPIConfiguration> listConfigurations;
    // The count request's configuration is kept but its report info is not, so a count leaves no
    // entry in reportInfos.
    std::vector<RIRavaRodidirov::ReportAPIConfiguration> countConfigurations;
    std::vector<bool> cacheFlags;
    std::vector<std::string> workflows;
    // The key each custom action was sent with (empty: none).
    std::vector<std::string> customActionKeys;
    std::vector<std::string> recordIDs;
    // Holds link names from decrypt and aggregate calls in one sequence, so it can be longer than
    // decrypts, which has entries for the decrypt calls alone.
    std::vector<std::string> decryptComponents;
    std::vector<std::string> imageRecordIDs;
    std::vector<std::string> mediaURLs;
    std::vector<std::shared_ptr<RIRavaRodidirov::ARCacherDelegate>> modelCachers;
    std::vector<Handler<int>> counts;
    std::vector<Handler<Reports::ChildReport>> reports;
    std::vector<Handler<Reports::CustomActionResponse>> customActions;
    std::vector<Handler<Reports::RecordValue>> decrypts;
    std::vector<Handler<Foundation::Data>> images;
    std::vector<Handler<Foundation::Data>> media;
    std::vector<Handler<Foundation::Data>> thumbnails;
    std::vector<Handler<Foundation::Data>> models;
    std::vector<Handler<Reports::ARDetails>> details;
    void fetchRelatedReport(const std::string& recordID, const Reports::ReportInfo& base,
                            const Reports::DataBlock& block, const RIRavaRodidirov::ReportAPIConfiguration&,
                            Handler<Reports::ChildReport> completion) override {
        // Joins record ID, view ID and base link name with blanks, so one string comparison covers
        // all three: record "7", view "v1" and base "orders" give "7 v1 orders".
        relatedRequests.push_back(recordID + " " + block.viewID + " " + base.linkName);
        related.push_back(std::move(completion));
    }
    void loadMoreRecordsInRelatedReport(const Reports::ChildReport& loaded, const std::string& recordID,
                                        const Reports::ReportInfo&, const Reports::DataBlock& block,
                                        const RIRavaRodidirov::ReportAPIConfiguration&,
                                        Handler<Reports::ChildReport> completion) override {
        // The leading "more" tells a further page from a first request, and the number is how many
        // records were already loaded: "more 7 v1 after 50". Both kinds share relatedRequests and
        // related, whose indexes therefore stay in step.
        relatedRequests.push_back("more " + recordID + " " + block.viewID + " after " +
                                  std::to_string(loaded.records.size()));
        related.push_back(std::move(completion));
    }

    std::vector<std::string> blueprintRecordIDs;
    std::vector<Handler<Reports::BlueprintInfo>> blueprints;
    void downloadSubFormImage(const std::string& url, Handler<Foundation::Data> completion) override {
        downloadedSubFormImages.push_back(url);
        subFormImages.push_back(std::move(completion));
    }

    std::vector<std::string> downloadedSubFormImages;
    std::vector<Handler<Foundation::Data>> subFormImages;
    std::vector<std::string> relatedRequests;
    std::vector<Handler<Reports::ChildReport>> related;
};

// Installs a fresh fake for one test and removes it afterwards.
struct InstalledReportService {
    InstalledReportService();
    ~InstalledReportService();
    // A second owner beside the shared service, so the fake and its recorded calls outlast a test
    // that sets the shared service to null.
    std::shared_ptr<FakeReportService> service;
};

// Makes a generic error with the given message; tests that care which error arrives pass their own
// text.
Base::Error testError(const std::string& message = "offline");

}  // namespace reporttest

namespace reporttest {
// Bytes of a transparent PNG picture of the given size.
Foundation::Data pngBytes(int width, int height);
}  // namespace reporttest
