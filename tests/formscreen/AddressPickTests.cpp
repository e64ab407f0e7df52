// A place picked on the map that an address field opens fills the field in:
// the keyboard bar's map item, the map moved, the place's use button, and
// the form shows and holds the place's parts.

#include "FormScreenFixture.h"

#include "Database/DBManager.h"
#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressRecentsCell.h"
#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSelectionMapViewController.h"
#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSelectionSearchView.h"
#include "Form/LiveForm/OnUserInput/FormOnUserInputClientAPIHandler.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/Pickers/KeyboardAccessoryButton.h"
#include "Form/Pickers/KeyboardAccessoryInputView.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "MapKit/MKMapView.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace addresspick {

using namespace formscreen;
using ::testing::Contains;

class AddressPickTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        plexora::DBManager::resetShared();
        plexora::FormOnUserInputClientAPIHandler::setMapsAPIKey("0123456789abcdef0123456789abcdef");
        screen = openForm("field_catalog", "every_field", "Every Field");
        ASSERT_TRUE(screen);
        ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
    }
    void TearDown() override {
        screen.reset();
        plexora::FormOnUserInputClientAPIHandler::resetMapsAPIKey();
        plexora::DBManager::resetShared();
        FormScreenFixture::TearDown();
    }
    UIKit::UITextView& editor(const std::string& label) {
        auto* view = dynamic_cast<UIKit::UITextView*>(driver->findTextInput(label));
        if (!view) throw std::runtime_error("no text view " + label);
        return *view;
    }
    // Taps the bar's map item of the focused address line.
    void pressMapItem(const std::string& label) {
        auto bar = std::dynamic_pointer_cast<plexora::KeyboardAccessoryInputView>(
            editor(label).inputAccessoryView());
        ASSERT_TRUE(bar) << "no bar on " << label;
        const auto& contents = bar->contents();
        for (std::size_t at = 0; at < contents.size(); ++at)
            if (contents[at].type == plexora::KeyboardAccessoryContentType::maps) {
                bar->buttonPressed(*bar->accessoryButtons().at(at));
                advance(0.5);
                return;
            }
        FAIL() << "no map item on " << label;
    }
    std::string engineText(const std::string& subField) {
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
        const auto form = presenter->interactor()->form();
        const auto field =
            form ? form->getField(FieldAccessPath::field("site_address")) : RIRavaRodidirov::FieldPtr{};
        const auto* address = dynamic_cast<const RIRavaRodidirov::AddressField*>(field.get());
        if (!address) return "?";
        for (const auto& sub : address->subFieldList)
            if (sub.linkName == subField) return sub.textValue() ? sub.textValue()->value : "?";
        return "?";
    }

    std::shared_ptr<plexora::FormViewController> screen;
};

TEST_F(AddressPickTest, APlaceUsedOnTheMapFillsTheAddressOnScreenAndInTheForm) {
    ASSERT_TRUE(driver->tap(editor("Address line 1")));
    pressMapItem("Address line 1");
    auto picker = std::dynamic_pointer_cast<plexora::AddressSelectionMapViewController>(
        navigation->topViewController());
    ASSERT_TRUE(picker) << "the map is pushed on the form's stack";

    // The sample geocoder knows this place.
    picker->mapView()->setCenterCoordinate({18.5204, 73.8567}, false);
    advance(0.5);
    auto& rows = *picker->addressSelectionSearchView()->tableView();
    rows.layoutIfNeeded();
    auto* place =
        dynamic_cast<plexora::AddressRecentsCell*>(rows.cellForRow(Foundation::IndexPath(0, 0)).get());
    ASSERT_TRUE(place);
    ASSERT_TRUE(driver->tap(*place->useButton()));
    advance(1);
    ASSERT_EQ(navigation->topViewController(), screen) << "the map closes after the pick";

    driver->scrollToTop(*screen->tableView());
    EXPECT_THAT(texts(), Contains("22 Mill Road"));
    EXPECT_THAT(texts(), Contains("Pune"));
    EXPECT_EQ(engineText("address_line_1"), "22 Mill Road");
    EXPECT_EQ(engineText("district_city"), "Pune");
    // The lookup the pick starts finds the place again: its coordinates stay.
    auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
    const auto form = presenter->interactor()->form();
    const auto* address = dynamic_cast<const RIRavaRodidirov::AddressField*>(
        form->getField(FieldAccessPath::field("site_address")).get());
    ASSERT_TRUE(address);
    EXPECT_EQ(address->latitude, std::optional<double>(18.5204));
    EXPECT_EQ(address->longitude, std::optional<double>(73.8567));
    EXPECT_THAT(texts(), Contains("18.520400, 73.856700"));
}

}  // namespace addresspick
