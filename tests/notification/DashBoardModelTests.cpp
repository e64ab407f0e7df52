// The dashboard's application-list filter model and recent-component record:
// what counts as equal.

#include "Notification/AppList/AppListFilterSelectionModel.h"
#include "Notification/Recents/RecentComponent.h"

#include "RIRavaRodidirov/Application.h"

#include <gtest/gtest.h>

namespace dashboardmodeltest {

namespace RR = RIRavaRodidirov;
using namespace plexora;
using ListType = AppListFilterSelectionModel::ListType;
using Group = AppListFilterSelectionModel::Group;

// Equality is checked from the element up: list types first, then groups, then whole models, so a
// failure at one level usually explains those after it.
TEST(DashBoardModelTest, ListTypesGroupsAndModelsCompareAsTheirElements) {
    const auto acme = AppListType::workSpace({"acme", "Acme"});
    EXPECT_EQ(acme, AppListType::workSpace({"acme", "Acme"}));
    EXPECT_NE(acme, AppListType::workSpace({"zenith", "Zenith"}));
    EXPECT_NE(acme, AppListType{AppListType::All{}});
    EXPECT_EQ(AppListType{AppListType::Shared{}}, AppListType{AppListType::Shared{}});

    // Copied below and then deselected, so the two elements differ in the selected flag alone.
    const ListType all{AppListType{AppListType::All{}}, "All", std::nullopt, true};
    ListType allUnselected = all;
    allUnselected.setSelected(false);
    EXPECT_FALSE(all == allUnselected) << "the selected flag counts";
    EXPECT_TRUE(Group("Kinds", {all}) == Group("Other title", {all})) << "titles do not";

    AppListFilterSelectionModel chosen({Group("Kinds", {all})});
    AppListFilterSelectionModel same({Group(std::nullopt, {all})});
    // Pushing a path straight into the list leaves the element's own flag untouched. The models
    // still compare equal, which shows that equality looks at the flags and not at this list.
    same.selectedIndexPaths().push_back(Foundation::IndexPath::forRow(0, 0));
    EXPECT_TRUE(chosen.isEqual(same)) << "selected paths are not compared";
    AppListFilterSelectionModel other({Group("Kinds", {allUnselected})});
    EXPECT_FALSE(chosen.isEqual(other));
    // Unlike the push above, this goes through the model, which also sets the flag on row 0 of
    // section 0. The element then matches the selected one in the first model.
    other.selectElement(Foundation::IndexPath::forRow(0, 0));
    EXPECT_TRUE(chosen.isEqual(other)) << "selecting marks the element";
}

TEST(DashBoardModelTest, RecentComponentsAreTheSameComponentInTheSameEnvironment) {
    const RR::Component orders(RR::Application::minimal("acme", "desk"), "Orders", "Orders",
                               RR::ComponentType::report, false, RR::ThemeColor::blue, std::nullopt,
                               std::nullopt, std::nullopt);
    // Differs from the other component in its two name texts only; application, type and colour
    // are the same.
    const RR::Component tickets(RR::Application::minimal("acme", "desk"), "Tickets", "Tickets",
                                RR::ComponentType::report, false, RR::ThemeColor::blue, std::nullopt,
                                std::nullopt, std::nullopt);
    // The left side of each comparison below. Its environment holds both a kind and a user, and
    // only the kind is expected to count.
    const RecentComponent base{{100},
                               "#FF0000",
                               orders,
                               RR::ThemeColor::blue,
                               RR::EnvironmentInfo{RR::Environment::development, "u1"}};
    struct Case {
        const char* name;
        RecentComponent other;
        bool equal;
    };
    // The first row changes four values at once and must still be equal. Each later row changes a
    // single thing, so a failure points at the field responsible.
    const Case cases[] = {
        {"another day, colour and user",
         {{900},
          "#00FF00",
          orders,
          RR::ThemeColor::red,
          RR::EnvironmentInfo{RR::Environment::development, "u2"}},
         true},
        {"production instead of development",
         {{100},
          "#FF0000",
          orders,
          RR::ThemeColor::blue,
          RR::EnvironmentInfo{RR::Environment::production, "u1"}},
         false},
        {"without environment", {{100}, "#FF0000", orders, RR::ThemeColor::blue, std::nullopt}, false},
        {"another component",
         {{100},
          "#FF0000",
          tickets,
          RR::ThemeColor::blue,
          RR::EnvironmentInfo{RR::Environment::development, "u1"}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing the result with a flag lets one table hold both equal and unequal cases.
        EXPECT_EQ(base == c.other, c.equal);
    }
}

}  // namespace dashboardmodeltest
