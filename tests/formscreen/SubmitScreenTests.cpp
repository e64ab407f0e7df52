// Submitting the sample work order as a person would: type, tap Submit, read
// what the screen says, and find the record in the store the reports read.
#include "FormScreenFixture.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Managers/FormFieldManagers.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/MediaCapture/SignatureViewController.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "UISDK/ComponentDetail.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "UIKit/CGContext.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImagePickerController.h"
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

// Two sub-forms side by side and a required field after them: a tablet
// shows all of them, as a phone does, and Submit stopped by the empty field
// says so where the person sees it (on a tablet the error reload scrolls
// the section's column tables, which must not chase the safe area).
TEST_F(SubmitScreenTest, AfterTwoAdjacentSubFormsEveryFieldShowsAndAnEmptyRequiredOneIsAskedFor) {
    for (const bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        if (tablet) useTablet();
        auto screen =
            openPatchedForm("field_service", "Add_Work_Order", "Add Work Order", [](std::string& text) {
                insertAfter(text, R"("displayName": "Technician"},)", R"(
                {"type": "subForm", "linkName": "Parts", "displayName": "Parts",
                 "fields": [{"type": "singleLine", "linkName": "Part", "displayName": "Part"}]},
                {"type": "subForm", "linkName": "Stops", "displayName": "Stops",
                 "fields": [{"type": "singleLine", "linkName": "Depot", "displayName": "Depot"}]},
                {"type": "signature", "linkName": "Sign_off", "displayName": "Sign-off", "required": true},)");
            });
        ASSERT_TRUE(screen);
        auto seen = texts();
        scrollToEnd(*screen->tableView());
        for (auto& text : texts()) seen.push_back(std::move(text));
        for (const char* label : {"Technician", "Parts", "Stops", "Sign-off *", "Problem", "Urgent"})
            EXPECT_THAT(seen, Contains(label));
        tapSubmit();
        EXPECT_TRUE(storedWorkOrders().empty());
        EXPECT_THAT(texts(),
                    Contains(plexora::KQLocalizedString("form.label.pleaseenteravaluefor") + "Sign-off"));
        navigation->setViewControllers({}, false);
        settle();
    }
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

TEST_F(SubmitScreenTest, APhotoThatSubmitsItsFormSendsItAndSkipsTheCapturesStillDue) {
    UIKit::PlatformSettings::setPermission(UIKit::PermissionKind::camera,
                                           UIKit::AuthorizationStatus::authorized);
    const auto photo = UIKit::UIGraphicsImageRenderer(UIKit::CGSize{40, 30}).image([](UIKit::CGContext& c) {
        c.setFillColor(UIKit::UIColor(0.2, 0.6, 0.2, 1));
        c.fill({0, 0, 40, 30});
    });
    UIKit::PlatformSettings::setCameraCapture(UIKit::LibraryPhoto{
        "capture.jpg", UIKit::jpegData(*photo, 0.9)->vector(), std::nullopt, std::nullopt});
    // Two photos are taken on open; the first one sends the form at once.
    const auto open = [&](bool submitsOnCapture) {
        auto screen = std::dynamic_pointer_cast<plexora::FormViewController>(
            plexora::FormRouter::createFormModule(parseForm(std::string(R"({"linkName": "photo_capture",
                "displayName": "Photo Capture", "appLinkName": "field_catalog", "appOwnerName": "plexora_demo",
                "buttons": [{"displayName": "Submit", "type": "submit", "linkName": "submit"}], "fields": [
                {"type": "image", "linkName": "shelf_photo", "displayName": "Shelf photo", "inputType": 1,
                 "required": true, "captureOnLoad": true, "submitOnCapture": )") +
                                                            (submitsOnCapture ? "true" : "false") + R"(},
                {"type": "image", "linkName": "meter_photo", "displayName": "Meter", "inputType": 1,
                 "captureOnLoad": true}]})"),
                                                  plexora::FormRouter::ModuleOptions{}));
        showOnStack(screen);
        advance(1);
        return screen;
    };
    const auto takePhoto = [&](plexora::FormViewController& screen) {
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen.presenter());
        auto router = std::dynamic_pointer_cast<plexora::FormRouter>(presenter->router());
        auto& camera = router->imageManager();
        ASSERT_TRUE(camera.cameraPicker() && driver->presentedController() == camera.cameraPicker())
            << "the camera is open";
        ASSERT_TRUE(driver->tap(*camera.cameraButton()));
        advance(0.1);
        ASSERT_TRUE(driver->tapButton("Use Photo"));
        advance(1);
        settle();
        driver->pump();
    };
    const auto storedRecords = [] {
        auto stored = RIRavaRodidirov::ServiceLocator::defaultBackend()->formRecords(
            "plexora_demo", "field_catalog", "photo_capture");
        return stored ? stored->size() : 0u;
    };

    auto waiting = open(false);
    takePhoto(*waiting);
    EXPECT_EQ(storedRecords(), 0u);
    EXPECT_TRUE(driver->presentedController()) << "a plain photo moves on to the next capture";
    if (auto presented = driver->presentedController()) presented->dismiss(false);
    advance(1);

    auto sending = open(true);
    takePhoto(*sending);
    EXPECT_EQ(storedRecords(), 1u) << "the form was sent with its photo";
    EXPECT_FALSE(std::dynamic_pointer_cast<UIKit::UIImagePickerController>(driver->presentedController()))
        << "no camera opens for the meter";
    EXPECT_FALSE(sending->tableView()->isHidden()) << "the form shows";
}

// A bulk edit opened by a host with no delegate closes after its submit as
// any edit does, whether its stack was presented (the report's field
// selection) or the form was pushed onto the host's own stack.
TEST_F(SubmitScreenTest, ABulkEditWithoutADelegateClosesOnceItsRecordsAreSaved) {
    namespace RR = RIRavaRodidirov;
    for (const bool presented : {true, false}) {
        SCOPED_TRACE(presented ? "presented in its own stack" : "pushed onto the host's stack");
        auto component = sampleComponent("field_service", "Add_Work_Order");
        std::vector<std::string> ids;
        for (int record = 0; record < 2; ++record) {
            auto made =
                RR::ServiceLocator::defaultBackend()->insertRecord(*component, {{"Technician", "Ann"}});
            ASSERT_TRUE(made) << made.error()->localizedDescription();
            ids.push_back(*made);
        }
        auto report = plexora::ComponentDetail::make("plexora_demo", "field_service", "All_Work_Orders",
                                                     std::string("All Work Orders"), std::nullopt);
        std::optional<RR::Result<RR::Form>> loaded;
        RR::KQFormAPIService::shared().fetchForBulkEditingRecordsIn(
            RR::Reports::reportInfo(report->coreComponent(RR::ComponentType::report)), "Add_Work_Order",
            [&](RR::Result<RR::Form> answer) { loaded = std::move(answer); });
        for (int second = 0; second < 30 && !loaded; ++second) advance(1);
        ASSERT_TRUE(loaded && *loaded);
        auto form = std::make_shared<RR::Form>(**loaded);
        std::vector<RR::FieldPtr> chosen;
        for (const auto& field : form->fields())
            if (field->linkName() == "Technician") chosen.push_back(field);
        ASSERT_EQ(chosen.size(), 1u);
        form->replace(std::move(chosen));
        plexora::FormModuleArguments arguments;
        arguments.form = form;
        arguments.accessType = RR::FormAccessType::bulkEdit;
        arguments.viewLinkName = "All_Work_Orders";
        arguments.bulkRecordLinkIds = ids;
        auto screen = plexora::ModuleRegistry::build(plexora::ScreenModule::form, arguments);
        ASSERT_TRUE(screen);
        if (presented) {
            auto stack = UIKit::UIViewController::make<UIKit::UINavigationController>();
            stack->setViewControllers({UIKit::UIViewController::make(), screen}, false);
            show(UIKit::UIViewController::make());
            window->rootViewController()->present(stack, false);
            settle();
            driver->pump();
        } else {
            showOnStack(screen);
        }
        auto typed = driver->typeInto("Technician", "Bo");
        ASSERT_TRUE(typed) << typed.message();
        ASSERT_TRUE(driver->pressReturn());
        tapSubmit();
        advance(3);
        settle();
        for (const auto& id : ids) {
            auto values = RR::ServiceLocator::defaultBackend()->recordValues("plexora_demo", "field_service",
                                                                             "All_Work_Orders", id);
            ASSERT_TRUE(values);
            EXPECT_THAT(*values, Contains(std::pair<std::string, std::string>("Technician", "Bo")));
        }
        EXPECT_NE(driver->topViewController(), screen) << "the saved bulk edit stays open";
        if (presented)
            EXPECT_FALSE(window->rootViewController()->presentedViewController());
        else
            EXPECT_EQ(navigation->viewControllers().size(), 1u);
    }
}

}  // namespace submitscreen
}  // namespace formscreen
