// Submitting the sample work order as a person would: type, tap Submit, read
// what the screen says, and find the record in the store the reports read.
#include "FormScreenFixture.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FormPresenter.h"
#include "Form/LiveForm/FormViewController.h"
#include "Form/MediaCapture/SignatureViewController.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UINavigationController.h"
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

TEST_F(SubmitScreenTest, AFileGivenOfflineCountsAsGivenWhenSubmitting) {
    // The required signature is signed while offline: its upload cannot
    // start, yet Submit must not ask for a value the person can see.
    auto screen = openForm("field_catalog", "every_field", "Every Field");
    RIRavaRodidirov::setNetworkAvailable(false);
    scrollToEnd(*screen->tableView());
    settle();
    auto* signature = driver->findViewByAccessibilityId("Value: Signature *");
    ASSERT_TRUE(signature) << driver->dump();
    ASSERT_TRUE(driver->tap(*signature));
    advance(1);
    auto pad = std::dynamic_pointer_cast<UIKit::UINavigationController>(screen->presentedViewController());
    if (!pad && screen->navigationController())
        pad = std::dynamic_pointer_cast<UIKit::UINavigationController>(
            screen->navigationController()->presentedViewController());
    ASSERT_TRUE(pad && !pad->viewControllers().empty()) << driver->dump();
    auto signing =
        std::dynamic_pointer_cast<plexora::SignatureViewController>(pad->viewControllers().front());
    ASSERT_TRUE(signing);
    ASSERT_TRUE(driver->drag(*signing->signatureView(), {100, 0}, {}, 4));
    ASSERT_TRUE(driver->tapBarButton(plexora::KQLocalizedString("ui.label.done")));
    advance(1);

    tapSubmit();
    RIRavaRodidirov::setNetworkAvailable(true);
    const std::string asked = plexora::KQLocalizedString("form.label.pleaseenteravaluefor") + "Signature";
    EXPECT_THAT(texts(), ::testing::Not(Contains(asked)));
    auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
    const auto field =
        presenter->dataSource()->getViewModel(RIRavaRodidirov::FieldAccessPath::field("customer_signature"));
    ASSERT_TRUE(field);
    EXPECT_FALSE(field->fieldBase.error) << *field->fieldBase.error;
}

}  // namespace submitscreen
}  // namespace formscreen
