// A report's custom filter: choosing one puts it in the query beside the
// criteria in force and fetches the report again from the server; removing
// it takes it out, and neither touches anything else.

#include "Report/ReportEnums.h"
#include "Report/ReportFooter/CustomFilter/CustomFilterInteractor.h"
#include "Report/ReportFooter/CustomFilter/CustomFilterPresenter.h"

#include "support/AppFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace custom_filter_tests {

using namespace plexora;
namespace RR = RIRavaRodidirov;
using RR::Reports::CustomFilter;
using RR::Reports::ReportQueryItems;

class FilteredReport final : public CustomFilterInteractor {
public:
    std::optional<RR::ListReport> report;

protected:
    std::optional<RR::ListReport>& customFilterReport() override { return report; }
};

// A report screen's presenter: it records what it was asked to do.
class FilteringPresenter final : public CustomFilterPresenter {
public:
    explicit FilteringPresenter(FilteredReport* interactor_) : interactor(interactor_) {}
    FilteredReport* interactor;
    std::vector<std::string> steps;

protected:
    void showCustomFilterLoader() override { steps.push_back("loader"); }
    CustomFilterInteractorProtocol* customFilterInteractor() const override { return interactor; }
    void refreshOnlineReportAfter(const ReportServiceOperations& after, bool cache) override {
        const auto* refresh = after.get<ReportServiceOperations::Refresh>();
        steps.push_back(std::string("online refresh") +
                        (refresh && !refresh->needBaseRefresh ? "" : " of the base") +
                        (cache ? ", cached" : ""));
    }
};

RR::ListReport listReport() {
    RR::ListReport report;
    return report;
}

using CustomFilterTest = AppFixture;

TEST_F(CustomFilterTest, AChosenFilterJoinsTheCriteriaInForceAndAnotherReplacesIt) {
    FilteredReport interactor;
    interactor.applyCustomFilter({"mine", "Mine", {}});
    EXPECT_FALSE(interactor.report) << "no report, nothing changes";

    interactor.report = listReport();
    interactor.applyCustomFilter({"mine", "Mine", {}});
    ASSERT_TRUE(interactor.report->queryItems);
    const auto& fresh = *interactor.report->queryItems;
    EXPECT_EQ(fresh.selectedCustomFilter->identifier, "mine");
    EXPECT_FALSE(fresh.searchedColumns || fresh.selectedFilters || fresh.groupedColumns ||
                 fresh.sortedColumns);
    EXPECT_FALSE(fresh.generatedByUrl);

    // A query from a link, with a filter in force, keeps both.
    ReportQueryItems linked;
    linked.selectedFilters =
        std::vector<RR::Reports::Filter>{{"Status", "Status", {}, std::nullopt, std::nullopt, std::nullopt}};
    linked.generatedByUrl = true;
    interactor.report->queryItems = linked;
    interactor.applyCustomFilter({"open", "Open orders", {}});
    interactor.applyCustomFilter({"urgent", "Urgent orders", {}});
    const auto& kept = *interactor.report->queryItems;
    EXPECT_EQ(kept.selectedCustomFilter->identifier, "urgent");
    EXPECT_EQ(kept.selectedFilters->size(), 1u);
    EXPECT_TRUE(kept.generatedByUrl);

    interactor.removeCustomFilter();
    EXPECT_FALSE(interactor.report->queryItems->selectedCustomFilter);
    EXPECT_TRUE(interactor.report->queryItems->generatedByUrl);
    interactor.report->queryItems.reset();
    interactor.removeCustomFilter();
    EXPECT_FALSE(interactor.report->queryItems) << "removing makes no query items";
}

TEST_F(CustomFilterTest, ChoosingOrRemovingShowsTheLoaderAndFetchesFromTheServer) {
    FilteredReport interactor;
    FilteringPresenter presenter(&interactor);
    presenter.didRemoveCustomFilter();
    EXPECT_EQ(presenter.steps, (std::vector<std::string>{"loader", "online refresh"}))
        << "without a report it still fetches";
    interactor.report = listReport();
    presenter.didApply({"mine", "Mine", {}});
    EXPECT_EQ(interactor.report->queryItems->selectedCustomFilter->identifier, "mine");
    EXPECT_EQ(presenter.steps.size(), 4u);
    EXPECT_EQ(presenter.steps.back(), "online refresh");
}

}  // namespace custom_filter_tests
