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
#include "RIRavaRodidirov/Plexora.h"
#include "support/FaultyCore.h"

#include "MapKit/MKMapView.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UISearchBar.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace addresspick {

using namespace formscreen;
using faults::Trial;
using faults::trialName;
using ::testing::Contains;

// Handed to advance() after a faulted lookup has started, so the checks for a wheel or loader run
// once this much time has gone by.
constexpr double pastTheTimeout = 61;

// Gives the tests two ways to read one address: on screen through the driver, editor and texts,
// and in the form through engineText and engineLatitude. A pick counts only when both agree. The
// database manager and the maps key are shared statics, so they are reset around every test.
class AddressPickTest : public FormScreenFixture {
protected:
    // A failed ASSERT here ends SetUp and skips the test body, but gtest still runs TearDown,
    // which therefore has to cope with a null screen.
    void SetUp() override {
        FormScreenFixture::SetUp();
        plexora::DBManager::resetShared();
        plexora::FormOnUserInputClientAPIHandler::setMapsAPIKey("0123456789abcdef0123456789abcdef");
        screen = openForm("field_catalog", "every_field", "Every Field");
        ASSERT_TRUE(screen);
        ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
    }
    void TearDown() override {
        // The form is let go while the shared database manager and the base fixture's objects are
        // still in place.
        screen.reset();
        plexora::FormOnUserInputClientAPIHandler::resetMapsAPIKey();
        plexora::DBManager::resetShared();
        FormScreenFixture::TearDown();
    }
    // Returns a reference, so there is no null to hand back: a label that is not found and an
    // input that is not a text view both end in the exception, which gtest reports as a failure.
    UIKit::UITextView& editor(const std::string& label) {
        auto* view = dynamic_cast<UIKit::UITextView*>(driver->findTextInput(label));
        if (!view) throw std::runtime_error("no text view " + label);
        return *view;
    }
    // Taps the bar's map item of the focused address line.
    void pressMapItem(const std::string& label) {
        auto bar = std::dynamic_pointer_cast<plexora::KeyboardAccessoryInputView>(
            editor(label).inputAccessoryView());
        // An ASSERT in a helper returns from the helper alone. The caller runs on, which is why
        // callers check the top view controller afterwards.
        ASSERT_TRUE(bar) << "no bar on " << label;
        const auto& contents = bar->contents();
        for (std::size_t at = 0; at < contents.size(); ++at)
            if (contents[at].type == plexora::KeyboardAccessoryContentType::maps) {
                // Contents and accessory buttons run in parallel: a map item at index 1 is pressed
                // through button 1. If there are fewer buttons than contents, at() throws rather
                // than reading past the end.
                bar->buttonPressed(*bar->accessoryButtons().at(at));
                advance(0.5);
                return;
            }
        FAIL() << "no map item on " << label;
    }
    // Reads the form's own value, not the text on screen. No form, a field of another type, an
    // unknown sub field and a missing value all give "?", while a value that is present but empty
    // gives "".
    std::string engineText(const std::string& subField) {
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
        const auto form = presenter->interactor()->form();
        const auto field =
            form ? form->getField(FieldAccessPath::field("site_address")) : RIRavaRodidirov::FieldPtr{};
        // dynamic_cast of a null pointer is null, so this one check covers both a missing form and
        // a field that is not an address.
        const auto* address = dynamic_cast<const RIRavaRodidirov::AddressField*>(field.get());
        if (!address) return "?";
        for (const auto& sub : address->subFieldList)
            if (sub.linkName == subField) return sub.textValue() ? sub.textValue()->value : "?";
        return "?";
    }

    // Empty both when there is no address field and when the address has no latitude, which keeps
    // "no coordinates" apart from a latitude of 0.
    std::optional<double> engineLatitude() {
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
        const auto form = presenter->interactor()->form();
        const auto* address = dynamic_cast<const RIRavaRodidirov::AddressField*>(
            form ? form->getField(FieldAccessPath::field("site_address")).get() : nullptr);
        return address ? address->latitude : std::nullopt;
    }
    // Null when the tap is not taken or when the controller on top afterwards is not the map, so
    // callers assert on the result.
    std::shared_ptr<plexora::AddressSelectionMapViewController> openMap() {
        if (!driver->tap(editor("Address line 1"))) return nullptr;
        pressMapItem("Address line 1");
        return std::dynamic_pointer_cast<plexora::AddressSelectionMapViewController>(
            navigation->topViewController());
    }
    // The rows of the map's sheet as a person reads them, "[Use]" where the button shows.
    std::vector<std::string> sheetRows(plexora::AddressSelectionMapViewController& picker) {
        driver->pump();
        std::vector<std::string> shown;
        auto& sheet = *picker.addressSelectionSearchView()->tableView();
        sheet.layoutIfNeeded();
        for (long section = 0; section < sheet.numberOfSections(); ++section)
            for (long row = 0; row < sheet.numberOfRows(section); ++row) {
                const auto at = Foundation::IndexPath::forRow(row, section);
                auto cell = sheet.cellForRow(at);
                // A table view hands out cells only for rows it currently shows. For the others
                // the data source is asked directly, so rows out of sight are listed too.
                if (!cell) cell = sheet.dataSource()->cellForRow(sheet, at);
                if (auto* recent = dynamic_cast<plexora::AddressRecentsCell*>(cell.get()))
                    shown.push_back(recent->addressLabel()->text() +
                                    (recent->useButton()->isHidden() ? "" : " [Use]"));
                else if (cell)
                    shown.push_back(cell->textLabel()->text());
            }
        return shown;
    }
    // Moves the map to a place the sample geocoder knows and uses it.
    bool usePlace(plexora::AddressSelectionMapViewController& picker, double latitude, double longitude) {
        picker.mapView()->setCenterCoordinate({latitude, longitude}, false);
        // The row is read only after this, since the lookup of the new centre has to answer before
        // the sheet can offer its place.
        advance(0.5);
        auto& rows = *picker.addressSelectionSearchView()->tableView();
        rows.layoutIfNeeded();
        auto* place =
            dynamic_cast<plexora::AddressRecentsCell*>(rows.cellForRow(Foundation::IndexPath(0, 0)).get());
        // Only the first row counts. A row of another kind, a hidden button or a refused tap gives
        // false without waiting.
        if (!place || place->useButton()->isHidden() || !driver->tap(*place->useButton())) return false;
        advance(1);
        // True only if the map has closed and the same form is on top again.
        return navigation->topViewController() == screen;
    }
    // A wheel counts only if it is both animating and visible; one that has stopped, or that spins
    // out of sight, does not.
    bool wheelTurning() {
        return driver->findView([this](const UIKit::UIView& view) {
            const auto* wheel = dynamic_cast<const UIKit::UIActivityIndicatorView*>(&view);
            return wheel && wheel->isAnimating() && driver->isVisible(view);
        }) != nullptr;
    }

    // The form under test. The engine readers and usePlace go through it, so it must be set before
    // they are called; the lookup test replaces it in every round.
    std::shared_ptr<plexora::FormViewController> screen;
};

// Follows one pick from the keyboard bar to the form, then compares screen and form separately, as
// either could be updated without the other.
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
    // An exact comparison of doubles: it holds only if the coordinates come back unrounded, and an
    // empty latitude fails it too.
    EXPECT_EQ(address->latitude, std::optional<double>(18.5204));
    EXPECT_EQ(address->longitude, std::optional<double>(73.8567));
    // The screen shows six decimals, so 18.5204 reads as 18.520400.
    EXPECT_THAT(texts(), Contains("18.520400, 73.856700"));
}

// The map's search, its centre's lookup and the lookup of the place used,
// each failing, stalling, answering late, garbage or nothing: the person
// reads what happened, no wheel outlives the time-out, the field keeps what
// it held, the map still picks a place, and an answer that comes after the
// person picked another place changes nothing.
TEST_F(AddressPickTest, AMapLookupThatGoesWrongIsToldAndLeavesTheFieldAsItWas) {
    // The values index both arrays below, so the three orders must stay the same.
    enum class Road { search, centre, usedPlace };
    const char* roadNames[] = {"search", "map centre", "place used"};
    const char* calls[] = {"KQFormAPIService::fetchAddresses", "KQFormAPIService::fetchAddressForLatitude",
                           "KQFormAPIService::fetchAddress"};
    const double oslo[] = {59.9075, 10.7431};
    const double pune[] = {18.5204, 73.8567};
    for (const auto road : {Road::search, Road::centre, Road::usedPlace}) {
        const std::string call = calls[int(road)];
        for (const auto trial : {Trial::fail, Trial::stall, Trial::late, Trial::garbage, Trial::empty}) {
            SCOPED_TRACE(std::string(roadNames[int(road)]) + " under " + trialName(trial));
            // Every round starts on a fresh form: the old stack and driver go first, and openForm
            // sets up the ones used from here on.
            navigation.reset();
            driver.reset();
            screen = openForm("field_catalog", "every_field", "Every Field");
            ASSERT_TRUE(screen);
            ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
            auto core = std::make_unique<faults::FaultyCore>();
            // Read before the map opens, so that the later comparison is with what the field held
            // before any lookup.
            const auto heldLine = engineText("address_line_1");
            const auto heldLatitude = engineLatitude();
            auto picker = openMap();
            ASSERT_TRUE(picker) << "the map is pushed on the form's stack";
            // The callback prepares an answer with nothing in it, of the type the call yields: an
            // empty list for the search, a default AddressMapInfo for the other two.
            faults::plan(*core, call, trial, [&] {
                if (road == Road::search)
                    core->answerWith<std::vector<RIRavaRodidirov::AddressMapInfo>>(
                        call, std::vector<RIRavaRodidirov::AddressMapInfo>{});
                else
                    core->answerWith<RIRavaRodidirov::AddressMapInfo>(call,
                                                                      RIRavaRodidirov::AddressMapInfo{});
            });
            switch (road) {
                case Road::search:
                    ASSERT_TRUE(driver->typeInto(
                        picker->addressSelectionSearchView()->searchBar()->searchTextField(), "street"));
                    advance(1.1);
                    break;
                case Road::centre:
                    picker->mapView()->setCenterCoordinate({oslo[0], oslo[1]}, false);
                    advance(0.5);
                    break;
                case Road::usedPlace:
                    // Only the planned call is faulted, so the centre's lookup still offers the
                    // place here and the fault meets the lookup that follows its use.
                    ASSERT_TRUE(usePlace(*picker, oslo[0], oslo[1]));
                    break;
            }
            advance(pastTheTimeout);
            settle();
            // Shows that the faulted call was really made; without it the checks below could pass
            // with no fault met.
            EXPECT_GE(core->calls(call), 1) << ::testing::PrintToString(core->callsMade());
            EXPECT_FALSE(wheelTurning())
                << "a wheel past the time-out: " << ::testing::PrintToString(texts());
            if (road == Road::usedPlace) {
                EXPECT_FALSE(loaderShown());
                // The place's parts are what was used; its coordinates are not made up.
                EXPECT_EQ(engineText("address_line_1"), "1 Harbour Street");
                // Only a latitude of exactly 0 fails: an empty one passes, and so does 59.9075.
                EXPECT_NE(engineLatitude(), std::optional<double>(0)) << "coordinates made up of nothing";
                // Using the place closed the map, so it is opened again for the second pick; on
                // the other two roads it is still open.
                picker = openMap();
                ASSERT_TRUE(picker);
            } else {
                const auto rows = sheetRows(*picker);
                // Has to be fatal, because front() on an empty vector is undefined.
                ASSERT_FALSE(rows.empty());
                EXPECT_THAT(rows.front(), ::testing::HasSubstr(" ")) << "nothing told in the sheet";
                // Contains compares whole rows, so this catches just a row with a blank label and
                // a visible button; a named place with its button may be listed.
                EXPECT_THAT(rows, ::testing::Not(Contains(" [Use]"))) << "a place of nothing offered";
                EXPECT_EQ(engineText("address_line_1"), heldLine) << "the field changed";
                EXPECT_EQ(engineLatitude(), heldLatitude);
                if (road == Road::search) {
                    // The search is emptied first, both in the bar and through the sheet's
                    // handler, so that the next pick starts from the map's centre and not from
                    // search results.
                    picker->addressSelectionSearchView()->searchBar()->setText("");
                    picker->addressSelectionSearchView()->searchBarTextDidChange(
                        *picker->addressSelectionSearchView()->searchBar(), "");
                    advance(0.5);
                }
            }
            // The person picks another place; what comes late of the lookup changes nothing.
            core->set(call, faults::Fault::none);
            ASSERT_TRUE(usePlace(*picker, pune[0], pune[1])) << ::testing::PrintToString(sheetRows(*picker));
            settle();
            // Released only once the second pick has settled, so the old answer arrives last. If
            // it were applied, the address would no longer read 22 Mill Road at 18.5204.
            core->releaseLate();
            advance(1);
            settle();
            EXPECT_EQ(engineText("address_line_1"), "22 Mill Road");
            EXPECT_EQ(engineLatitude(), std::optional<double>(pune[0]));
            core.reset();
            // A failed ASSERT inside pressMapItem does not leave this test by itself; this stops
            // it before the next round.
            if (HasFatalFailure()) return;
        }
    }
}

}  // namespace addresspick
