#pragma once
// A report service in front of another that holds every list page after the
// first until the test answers it, as it was asked, as the store is now,
// twice, or with a failure; first pages (a refresh), counts, deletes and
// views pass through at once.

#include "Base/Error.h"
#include "Base/Expected.h"
#include "Foundation/RunLoop.h"
#include "RIRavaRodidirov/ComponentData.h"
#include "RIRavaRodidirov/ListReport.h"
#include "RIRavaRodidirov/Report/DeleteResponse.h"
#include "RIRavaRodidirov/ReportService.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace report_fixture {

class HeldPageService final : public RIRavaRodidirov::KQReportService {
public:
    explicit HeldPageService(std::shared_ptr<RIRavaRodidirov::KQReportService> inner)
        : m_inner(std::move(inner)) {}
    // How a held page answers: as the store was when it was asked, as the
    // store is now, the same answer twice, or a failure.
    enum class Answer { asAsked, asStoredNow, twice, failure };

    void fetchListReport(const RIRavaRodidirov::Reports::ReportInfo& report,
                         const RIRavaRodidirov::ListReportAPIConfiguration& configuration,
                         RIRavaRodidirov::CompletionHandler<RIRavaRodidirov::ListReport> completion,
                         bool cache) override {
        listed = report;
        listedWith = configuration.moreInfo;
        if (configuration.fetchMode.startIndex <= 1) {
            m_inner->fetchListReport(report, configuration, std::move(completion), cache);
            return;
        }
        auto page = std::make_shared<Page>(Page{report, configuration, std::move(completion), std::nullopt});
        m_inner->fetchListReport(
            report, configuration,
            [page](RIRavaRodidirov::Result<RIRavaRodidirov::ListReport> answer) {
                page->asked = std::move(answer);
            },
            false);
        held.push_back(page);
    }
    void fetchTotalRecordsCount(const RIRavaRodidirov::Reports::ReportInfo& report,
                                const RIRavaRodidirov::ReportAPIConfiguration& configuration,
                                RIRavaRodidirov::CompletionHandler<int> completion) override {
        m_inner->fetchTotalRecordsCount(report, configuration, std::move(completion));
    }
    void deleteRecords(
        const std::vector<std::string>& recordIDs, const RIRavaRodidirov::Reports::ReportInfo& report,
        RIRavaRodidirov::CompletionHandler<RIRavaRodidirov::Reports::DeleteResponse> completion,
        const std::optional<std::string>& writeKey) override {
        m_inner->deleteRecords(recordIDs, report, std::move(completion), writeKey);
    }
    void fetchView(const RIRavaRodidirov::Reports::ReportInfo& report,
                   RIRavaRodidirov::CompletionHandler<RIRavaRodidirov::ComponentData> completion) override {
        m_inner->fetchView(report, std::move(completion));
    }

    // Answers the oldest held page.
    void answer(Answer how) {
        ASSERT_FALSE(held.empty()) << "no page is out";
        auto page = held.front();
        held.erase(held.begin());
        switch (how) {
            case Answer::asAsked:
                ASSERT_TRUE(page->asked);
                page->completion(std::move(*page->asked));
                break;
            case Answer::asStoredNow:
                m_inner->fetchListReport(page->report, page->configuration, std::move(page->completion),
                                         false);
                break;
            case Answer::twice: {
                ASSERT_TRUE(page->asked);
                auto again = *page->asked;
                page->completion(std::move(*page->asked));
                page->completion(std::move(again));
                break;
            }
            case Answer::failure:
                page->completion(
                    Base::makeUnexpected(Base::makeError<Base::GenericError>(std::string("Page failed"))));
                break;
        }
    }

    struct Page {
        RIRavaRodidirov::Reports::ReportInfo report;
        RIRavaRodidirov::ListReportAPIConfiguration configuration;
        RIRavaRodidirov::CompletionHandler<RIRavaRodidirov::ListReport> completion;
        std::optional<RIRavaRodidirov::Result<RIRavaRodidirov::ListReport>> asked;
    };
    std::vector<std::shared_ptr<Page>> held;
    // The report the screen last listed.
    std::optional<RIRavaRodidirov::Reports::ReportInfo> listed;
    RIRavaRodidirov::ReportAPIConfiguration listedWith;

    // The IDs of the store's first records, in its order.
    std::vector<std::string> storedIDs(int count) {
        std::vector<std::string> ids;
        bool answered = false;
        RIRavaRodidirov::ListReportAPIConfiguration first;
        first.fetchMode = {1, count};
        first.moreInfo = listedWith;
        m_inner->fetchListReport(
            *listed, first,
            [&](RIRavaRodidirov::Result<RIRavaRodidirov::ListReport> list) {
                answered = true;
                if (!list.hasValue()) return;
                for (const auto& record : list.value().records) ids.push_back(record.recordID);
            },
            false);
        // The store's roads answer on the main queue.
        Foundation::RunLoop::main().runUntil([&] { return answered; }, 20);
        return ids;
    }

private:
    std::shared_ptr<RIRavaRodidirov::KQReportService> m_inner;
};

}  // namespace report_fixture
