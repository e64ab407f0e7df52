// A report's custom filter: choosing one puts it in the query beside the
// criteria in force and fetches the report again from the server; removing
// it takes it out, and neither touches anything else.

#include "Report/ReportEnums.h"
#include "Report/ReportFooter/CustomFilter/CustomFilterInteractor.h"
#include "Report/ReportFooter/CustomFilter/CustomFilterPresenter.h"
#include "Report/ReportFooter/CustomFilter/CustomFilterTitleList.h"

#include "Shell/NavigationTitleView/NavigationTitleProtocol.h"

#include "support/AppFixture.h"

#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIViewController.h"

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

// The screen a title list belongs to: the bar items an open list disables.
class TitledScreen final : public UIKit::UIViewController, public NavigationTitle<TitledScreen> {};

class ChoiceRecorder final : public CustomFilterPresenterProtocol {
public:
    std::vector<std::string> chosen;
    void didApply(const CustomFilter& filter) override { chosen.push_back(filter.identifier); }
    void didRemoveCustomFilter() override { chosen.push_back("none"); }
};

// The title's list reads the report each time it is asked: a refresh that
// drops a filter leaves rows drawn before it blank, and choosing one of them
// does nothing.
TEST_F(CustomFilterTest, TheTitleListOffersTheReportThenItsFiltersAndTicksTheOneInForce) {
    auto screen = UIKit::UIViewController::make<TitledScreen>();
    std::optional<RR::ListReport> report;
    ChoiceRecorder recorder;
    ChoiceRecorder* presenter = nullptr;
    auto list = std::make_shared<CustomFilterTitleList>(
        *screen, [&] { return report ? &*report : nullptr; }, [&] { return presenter; });
    ASSERT_EQ(list->dropDownController()->dataSource(), list);
    ASSERT_EQ(list->dropDownController()->delegate(), list);
    DropDownView view;
    EXPECT_EQ(list->numberOfElements(view), 0) << "no report";
    report = listReport();
    report->meta.displayName = "Orders";
    report->meta.customFilters.emplace();
    EXPECT_EQ(list->numberOfElements(view), 0) << "a report without filters has no list";
    report->meta.customFilters = std::vector<CustomFilter>{{"mine", "Mine", {}}, {"open", "Open orders", {}}};
    ASSERT_EQ(list->numberOfElements(view), 3);

    struct Row {
        long index;
        const char* title;
        const char* id;  // null: a fresh one
    };
    const Row rows[] = {{0, "Orders", nullptr},
                        {1, "Mine", "mine"},
                        {2, "Open orders", "open"},
                        {3, "", nullptr},
                        {-1, "", nullptr}};
    for (const char* applied : {"", "mine", "open"}) {
        report->queryItems.reset();
        if (*applied) {
            report->queryItems.emplace();
            for (const auto& filter : *report->meta.customFilters)
                if (filter.identifier == applied) report->queryItems->selectedCustomFilter = filter;
        }
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(applied) + " applied, row " + std::to_string(row.index));
            const auto element = list->element(view, row.index);
            EXPECT_EQ(element.titleText, row.title);
            if (row.id) {
                EXPECT_EQ(element.id, row.id);
            }
            const bool ticked = *row.title && (row.id ? std::string(row.id) == applied : !*applied);
            EXPECT_EQ(element.selected, ticked);
        }
    }
    EXPECT_NE(list->element(view, 0).id, list->element(view, 0).id)
        << "the report's row has no id of its own";

    list->didSelectIndex(view, 1);
    EXPECT_TRUE(recorder.chosen.empty()) << "no presenter yet";
    presenter = &recorder;
    for (long index : {2L, 0L, 3L, -1L, 1L}) list->didSelectIndex(view, index);
    EXPECT_EQ(recorder.chosen, (std::vector<std::string>{"open", "none", "mine"}));
    report->meta.customFilters->clear();
    list->didSelectIndex(view, 0);
    EXPECT_EQ(recorder.chosen.size(), 3u) << "nothing to remove from a report without a list";

    auto item = UIKit::UIBarButtonItem::withTitle("Add");
    screen->navigationItem().setRightBarButtonItems({item});
    list->dropDownViewWillAppear(view);
    EXPECT_FALSE(item->isEnabled()) << "an open list disables the bar";
    list->dropDownViewWillDisappear(view);
    EXPECT_TRUE(item->isEnabled());
}

}  // namespace custom_filter_tests
