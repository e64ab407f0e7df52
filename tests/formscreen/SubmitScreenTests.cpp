// Submitting the sample work order as a person would: type, tap Submit, read
// what the screen says, and find the record in the store the reports read.
#include "FormScreenFixture.h"

#include "Form/LiveForm/FormViewController.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIScrollView.h"

#include <gmock/gmock.h>

namespace formscreen {
namespace submitscreen {

using ::testing::Contains;
using ::testing::HasSubstr;

class SubmitScreenTest : public FormScreenFixture {
protected:
    std::vector<RIRavaRodidirov::LocalBackend::FormRecord> storedWorkOrders() {
        auto stored = RIRavaRodidirov::ServiceLocator::defaultBackend()->formRecords(
            "plexora_demo", "field_service", "Add_Work_Order");
        EXPECT_TRUE(stored);
        return stored ? *stored : std::vector<RIRavaRodidirov::LocalBackend::FormRecord>{};
    }
    void tapSubmit() {
        if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
        auto tapped = driver->tapButton("Submit");
        ASSERT_TRUE(tapped) << tapped.message();
        settle();
        driver->pump();
    }
};

TEST_F(SubmitScreenTest, ASubmittedFormBecomesARecordAndTheFormStartsAgain) {
    openForm("field_service", "Add_Work_Order", "Add Work Order");
    tapSubmit();
    const auto stored = storedWorkOrders();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_THAT(stored[0].second, Contains(std::pair<std::string, std::string>("Urgent", "false")));
    EXPECT_THAT(texts(), Contains(HasSubstr("Work order saved.")));
    advance(5);  // the success message goes, the form starts again
    settle();
    driver->pump();
    EXPECT_THAT(texts(), ::testing::Not(Contains(HasSubstr("Work order saved."))));
    tapSubmit();
    EXPECT_EQ(storedWorkOrders().size(), 2u) << "the reset form submits as a new record";
}

TEST_F(SubmitScreenTest, OfflineTheEntryIsKeptOnTheDeviceNotLost) {
    openForm("field_service", "Add_Work_Order", "Add Work Order");
    RIRavaRodidirov::setNetworkAvailable(false);
    tapSubmit();
    RIRavaRodidirov::setNetworkAvailable(true);
    EXPECT_TRUE(storedWorkOrders().empty());
    RIRavaRodidirov::Form probe;
    probe.linkName = "Add_Work_Order";
    probe.appLinkName = "field_service";
    probe.appOwnerName = "plexora_demo";
    auto entries = RIRavaRodidirov::ServiceLocator::defaultBackend()->offlineEntries(probe);
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->size(), 1u);
}

}  // namespace submitscreen
}  // namespace formscreen
