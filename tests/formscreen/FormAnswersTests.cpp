// The form answers every footer tap truthfully, as a person reads it: a draft
// saved offline or stopped by a file that could not go says so, a draft that
// cannot be applied leaves the filled form usable, a required photo the form
// hides does not silently stop the submit, and a reset after an offline
// submit carries no file of the entry before into the next record.
#include "FormScreenFixture.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Form/LiveForm/ChildScreens/Drafts/DraftsListingViewController.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "UIKit/CGContext.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITableView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace formscreen {
namespace formanswers {

namespace rr = RIRavaRodidirov;
using plexora::KQLocalizedString;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

const char* const kShelfForm = R"({"linkName": "shelf_check", "displayName": "Shelf Check",
    "appLinkName": "field_catalog", "appOwnerName": "plexora_demo", "draftsEnabled": true,
    "buttons": [{"displayName": "Submit", "type": "submit", "linkName": "submit"},
                {"displayName": "Save as Draft", "type": "saveDraft", "linkName": "save_draft"}],
    "fields": [
    {"type": "singleLine", "linkName": "aisle", "displayName": "Aisle"},
    {"type": "image", "linkName": "shelf_photo", "displayName": "Shelf photo", "inputType": 1,
     "allowPhotoLibrary": true})";

class FormAnswersTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        UIKit::PlatformSettings::setPermission(UIKit::PermissionKind::photos,
                                               UIKit::AuthorizationStatus::authorized);
        const auto picture =
            UIKit::UIGraphicsImageRenderer(UIKit::CGSize{40, 30}).image([](UIKit::CGContext& c) {
                c.setFillColor(UIKit::UIColor(0.8, 0.4, 0.2, 1));
                c.fill({0, 0, 40, 30});
            });
        UIKit::PlatformSettings::setPhotoLibrary(
            {{"shelf.jpg", UIKit::jpegData(*picture, 0.9)->vector(), std::nullopt, std::nullopt}});
    }
    void TearDown() override {
        rr::setNetworkAvailable(true);
        FormScreenFixture::TearDown();
    }
    void open(const std::string& moreFields = "") {
        screen = std::dynamic_pointer_cast<plexora::FormViewController>(plexora::FormRouter::createFormModule(
            parseForm(std::string(kShelfForm) + moreFields + "]}"), plexora::FormRouter::ModuleOptions{}));
        ASSERT_TRUE(screen);
        showOnStack(screen);
        advance(1);
    }
    void tapFooter(const std::string& title) {
        if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
        auto tapped = driver->tapButton(title);
        ASSERT_TRUE(tapped) << tapped.message();
        settle();
        advance(1);
        settle();
    }
    void pickShelfPhoto() {
        auto* table = screen->tableView().get();
        driver->scrollToTop(*table);
        settle();
        auto* row = driver->findViewByAccessibilityId("Value: Shelf photo");
        ASSERT_TRUE(row) << driver->dump();
        ASSERT_TRUE(driver->tap(*row));
        advance(1);
        const auto choose = driver->tapAlertAction(KQLocalizedString("ui.label.choosephoto"));
        ASSERT_TRUE(choose) << choose.message() << "\n" << driver->dump();
        advance(1);
        ASSERT_TRUE(driver->tapButton("shelf.jpg"));
        settle();
        advance(1);
        settle();
    }
    std::size_t storedRecords() {
        const auto stored =
            rr::ServiceLocator::defaultBackend()->formRecords("plexora_demo", "field_catalog", "shelf_check");
        return stored ? stored->size() : 0u;
    }
    std::shared_ptr<plexora::FormViewController> screen;
};

TEST_F(FormAnswersTest, ADraftThatCannotBeSavedSaysWhatHappened) {
    struct Case {
        const char* name;
        bool withPhoto;
        std::string shown;
    };
    const Case cases[] = {
        // Offline the photo's upload fails first; the draft waits for it and says so.
        {"offline with a photo", true, "The file could not be uploaded: the device is offline."},
        {"offline", false, KQLocalizedString("commonerror.nonetwork")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        rr::setNetworkAvailable(false);
        ASSERT_TRUE(driver->typeInto("Aisle", "A7"));
        ASSERT_TRUE(driver->pressReturn());
        if (c.withPhoto) pickShelfPhoto();
        tapFooter("Save as Draft");
        EXPECT_THAT(texts(), Contains(c.shown));
        EXPECT_THAT(texts(), Not(Contains(HasSubstr("%d"))));
        EXPECT_THAT(texts(), Not(Contains(HasSubstr("limit"))));
        advance(3);
        settle();
        rr::setNetworkAvailable(true);
        window.reset();
    }
}

TEST_F(FormAnswersTest, ADraftThatCannotBeAppliedLeavesTheFilledFormUsable) {
    open();
    ASSERT_TRUE(driver->typeInto("Aisle", "A1"));
    ASSERT_TRUE(driver->pressReturn());
    tapFooter("Save as Draft");
    advance(3);
    settle();
    ASSERT_TRUE(driver->typeInto("Aisle", "B2"));
    ASSERT_TRUE(driver->pressReturn());
    const auto typed = screen->presenter()->interactor()->form()->getField("aisle")->getValue();
    ASSERT_TRUE(typed.as<rr::TextFieldValue>());
    const std::string shown = typed.as<rr::TextFieldValue>()->value;
    ASSERT_NE(shown, "A1");
    ASSERT_TRUE(driver->tapBarButton("show_drafts"));
    advance(1);
    settle();
    driver->pump();
    // The connection drops while the listing is open.
    rr::setNetworkAvailable(false);
    auto tapped = driver->tapText("A1");
    ASSERT_TRUE(tapped) << tapped.message() << "\n" << driver->dump();
    advance(1);
    settle();
    auto applied = driver->tapAlertAction("Apply");  // over the edited form
    ASSERT_TRUE(applied) << applied.message();
    advance(1);
    settle();
    driver->pump();

    EXPECT_THAT(texts(), Contains(KQLocalizedString("commonerror.nonetwork")));
    advance(3);
    settle();
    EXPECT_FALSE(screen->tableView()->isHidden()) << "the form stays, no load-error page over it";
    EXPECT_THAT(texts(), Contains(shown)) << "what was typed is still shown";
    // The message dismissed, the form takes typing again.
    if (const auto dismissed = driver->tapButton("Dismiss")) {
        advance(1);
        settle();
    }
    ASSERT_TRUE(driver->typeInto("Aisle", "3")) << driver->dump();
    ASSERT_TRUE(driver->pressReturn());
    const auto engine = screen->presenter()->interactor()->form();
    ASSERT_TRUE(engine);
    const auto aisle = engine->getField("aisle")->getValue();
    ASSERT_TRUE(aisle.as<rr::TextFieldValue>());
    EXPECT_EQ(aisle.as<rr::TextFieldValue>()->value, shown + "3");
}

TEST_F(FormAnswersTest, ARequiredPhotoTheFormHidesDoesNotStopTheSubmit) {
    open(R"(, {"type": "image", "linkName": "meter_photo", "displayName": "Meter photo", "inputType": 1,
         "required": true, "hidden": true})");
    ASSERT_TRUE(driver->typeInto("Aisle", "C1"));
    ASSERT_TRUE(driver->pressReturn());
    tapFooter("Submit");
    EXPECT_EQ(storedRecords(), 1u) << ::testing::PrintToString(texts()) << driver->dump();
}

TEST_F(FormAnswersTest, AnEntryKeptOfflineLeavesNoPhotoForTheNextRecord) {
    open();
    rr::setNetworkAvailable(false);
    ASSERT_TRUE(driver->typeInto("Aisle", "D4"));
    ASSERT_TRUE(driver->pressReturn());
    pickShelfPhoto();
    tapFooter("Submit");  // kept on the device; the form starts again
    advance(3);
    settle();
    rr::setNetworkAvailable(true);
    ASSERT_TRUE(driver->typeInto("Aisle", "D5"));
    ASSERT_TRUE(driver->pressReturn());
    tapFooter("Submit");

    const auto stored =
        rr::ServiceLocator::defaultBackend()->formRecords("plexora_demo", "field_catalog", "shelf_check");
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 1u) << ::testing::PrintToString(texts());
    const auto& values = stored->front().second;
    EXPECT_THAT(values, Contains(std::pair<std::string, std::string>("aisle", "D5")));
    for (const auto& [name, value] : values) {
        if (name != "shelf_photo") continue;
        EXPECT_EQ(value, "") << "the new record carries the old entry's photo";
    }
}

}  // namespace formanswers
}  // namespace formscreen
