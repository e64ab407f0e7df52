// The screens a field opens by itself: the rich text editor, a sub-form's
// rows listing, the CRM record picker or record page, the location adjuster
// and the address map. A module not yet built shows a stand-in screen that
// names the module and what it was asked with; these tests read that screen
// (or the built one), its title and how it came on screen, as a person would.

#include "FormScreenFixture.h"

#include "Form/Cells/FieldCell.h"
#include "Form/LiveForm/ChildScreens/AddressLocationModifier/AddressLocationModifierController.h"
#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSelectionMapPresenter.h"
#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSelectionMapViewController.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Router/FormChildScreenModules.h"
#include "Form/LiveForm/Router/FormChildScreens.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Placeholder/PlaceholderViewController.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "support/FaultyCore.h"

#include "RIRavaRodidirov/Plexora.h"

#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UITableView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace formscreen;
using ::testing::Contains;
using ::testing::IsSupersetOf;

namespace {

// The fields are listed without their enclosing brackets, because open() splices them into a whole
// form. The values pick the path each test takes: "contact" has a chosen record and "lead" has
// none, so one opens a record page and the other a picker. "site" has a latitude but no longitude,
// and "depot" has neither. "parts" has one row.
const std::string childFields = R"(
    {"type": "richText", "linkName": "report", "displayName": "Report", "value": "<p>Pump 4 leaks</p>"},
    {"type": "subForm", "linkName": "parts", "displayName": "Parts used",
     "fields": [{"type": "singleLine", "linkName": "part_name", "displayName": "Part"}],
     "rows": [{"entryId": "row-1", "values": {"part_name": "Valve"}}]},
    {"type": "crm", "linkName": "contact", "displayName": "Contact", "module": 1,
     "value": {"id": "c-77", "displayText": "Asha Verma"}},
    {"type": "crm", "linkName": "lead", "displayName": "Lead", "module": 0},
    {"type": "address", "linkName": "site", "displayName": "Site", "latitude": 12.5,
     "subFields": [{"type": "districtCity", "linkName": "city", "displayName": "City", "value": "Pune"}]},
    {"type": "address", "linkName": "depot", "displayName": "Depot",
     "subFields": [{"type": "districtCity", "linkName": "city", "displayName": "City"}]})";

// Holds one open form with the presenter and router behind it. A test calls open(), or fills the
// members itself, before it uses field(), which reads through the presenter.
class ChildScreenTest : public FormScreenFixture {
protected:
    // Builders are set on a shared object that outlives the test, so they are reset here.
    // Otherwise the next test would get this test's builder, whose captures refer to locals that
    // are gone.
    void TearDown() override {
        plexora::FormChildScreenModules::reset();
        FormScreenFixture::TearDown();
    }
    // Builds the form through the router's own factory and puts it on the navigation stack. The
    // presenter and router are then taken from the screen rather than made here, so a test taps
    // and asks the same objects the screen works with. Calling it again replaces the three members
    // with those of a new form.
    void open() {
        screen = std::dynamic_pointer_cast<plexora::FormViewController>(plexora::FormRouter::createFormModule(
            parseForm(R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo",
                          "appOwnerName": "owner", "buttons": [], "fields": [)" +
                      childFields + "]}"),
            plexora::FormRouter::ModuleOptions{}));
        showOnStack(screen);
        presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
        router = std::dynamic_pointer_cast<plexora::FormRouter>(presenter->router());
    }
    // Finds a top-level field by its link name in the form's data source. The lookup runs on each
    // call, so a test that calls it after a change reads the present state.
    plexora::FieldViewModel field(const std::string& linkName) {
        return presenter->dataSource()->getViewModel(RIRavaRodidirov::FieldAccessPath::field(linkName));
    }
    // The stand-in screen a person now looks at, if any.
    std::shared_ptr<plexora::PlaceholderViewController> shownChild() {
        return std::dynamic_pointer_cast<plexora::PlaceholderViewController>(driver->topViewController());
    }

    std::shared_ptr<plexora::FormViewController> screen;
    std::shared_ptr<plexora::FormPresenter> presenter;
    std::shared_ptr<plexora::FormRouter> router;
};

TEST_F(ChildScreenTest, EachFieldOpensItsScreenTitledWithTheFieldsName) {
    struct Case {
        const char* field;
        bool tablet;
        bool anchored;  // tapped from a view to anchor on
        const char* module;
        // Texts that must be among those on screen. Others may be there too, and an empty list, as
        // for the lead, demands nothing.
        std::vector<std::string> lines;
        // "pushed", "full screen", "sheet" or "pop-over"
        const char* shownAs;
    };
    // The same field appears for both devices where the device changes the presentation. "contact"
    // is asked with an anchor on the tablet and becomes a pop-over, while "lead" is asked without
    // one and becomes a sheet.
    const Case cases[] = {
        {"report", false, false, "RichTextEditorViewController", {"Done", "Cancel"}, "full screen"},
        {"report", true, false, "RichTextEditorViewController", {"Done", "Cancel"}, "sheet"},
        // A chosen record opens its page, with the deselect button.
        {"contact", false, false, "CRMChoiceRecordViewController", {"Close", "Deselect"}, "full screen"},
        {"contact", true, true, "CRMChoiceRecordViewController", {"Deselect"}, "pop-over"},
        {"lead", true, false, "CrmChoiceSelectionViewController", {}, "sheet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + (c.tablet ? " on a tablet" : " on a phone"));
        // The idiom and screen size are shared settings, so each case first goes back to a phone.
        // Without this the phone case of "contact" would run as a tablet, since it follows the
        // tablet case of "report".
        UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::phone);
        UIKit::PlatformSettings::setMainScreenSize({390, 844});
        if (c.tablet) useTablet();
        // The form is opened after the device is chosen, so the form and the screen it opens see
        // the same idiom.
        open();
        // The form's table serves as the anchor, since it is a view that is surely on screen. The
        // pop-over check below expects this very view as the source.
        const std::shared_ptr<UIKit::UIView> anchor = c.anchored ? screen->tableView() : nullptr;
        presenter->fieldEditor()->tapped(field(c.field), anchor);
        // Lets the presentation run before the top controller is read; straight after the tap it
        // could still be the form.
        driver->advance(1);
        auto child = driver->topViewController();
        ASSERT_TRUE(child);
        // Built modules show themselves; the others their placeholder.
        auto placeholder = std::dynamic_pointer_cast<plexora::PlaceholderViewController>(child);
        EXPECT_EQ(placeholder ? placeholder->moduleName() : child->className(), c.module);
        EXPECT_EQ(child->title(), field(c.field)->displayName());
        EXPECT_THAT(texts(), IsSupersetOf(c.lines));
        const std::string shownAs = c.shownAs;
        if (shownAs == "pushed") {
            EXPECT_EQ(navigation->topViewController(), child);
        } else {
            // Style, size and modality are read from the controller that was presented. It need
            // not be the child itself, which may sit inside it.
            auto presented = driver->presentedController();
            ASSERT_TRUE(presented);
            EXPECT_EQ(presented->modalPresentationStyle(),
                      shownAs == "sheet"      ? UIKit::UIModalPresentationStyle::formSheet
                      : shownAs == "pop-over" ? UIKit::UIModalPresentationStyle::popover
                                              : UIKit::UIModalPresentationStyle::fullScreen);
            // The rich text editor has a size of its own and the CRM screens share another. The
            // size is checked for full screen cases too, so it has to be set whatever the style.
            const bool richText = std::string(c.field) == "report";
            EXPECT_EQ(presented->preferredContentSize(),
                      richText ? plexora::FormRouter::sheetSize : plexora::FormRouter::crmSize);
            if (shownAs == "pop-over") {
                EXPECT_EQ(presented->popoverPresentationController()->sourceView(), anchor);
            } else {
                // Full screen and sheet cases both come through here, so a swipe must not close
                // either of them and lose what was being edited or chosen.
                EXPECT_TRUE(presented->isModalInPresentation()) << "not swiped away";
            }
        }
        // Clears the form away before the next case. Otherwise a child that failed to open could
        // be mistaken for one left over from the case before.
        navigation->setViewControllers({}, false);
        settle();
    }
}

// Through the fault service: a chosen record's page whose details fail to
// come, come unreadable or come without the record ends its loader, in the
// failure's words or in words that say nothing came; none turns for good.
TEST_F(ChildScreenTest, AChosenRecordsPageEndsItsLoaderInTheFailureOrInWordsWhenNothingCame) {
    const struct {
        const char* name;
        faults::Fault fault;
        // When true, the call is answered with an empty list of records and the fault beside it is
        // not applied. This is a valid answer with nothing in it, unlike the garbage of the case
        // above.
        bool empty;
    } cases[] = {
        {"fails", faults::Fault::fail, false},
        {"answers garbage", faults::Fault::garbage, false},
        {"answers no record", faults::Fault::garbage, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fault service for each case starts its call count anew, which the check for
        // exactly one call relies on. It is in place before the tap that asks for the details.
        faults::FaultyCore core;
        if (c.empty) {
            core.answerWith<RIRavaRodidirov::KQFormAPIService::CRMRecords>(
                "fetchDetailsForCRMField", RIRavaRodidirov::KQFormAPIService::CRMRecords{});
        } else {
            core.set("fetchDetailsForCRMField", c.fault);
        }
        // Uses the catalogue's form instead of open(), so that the details are asked through the
        // service the faults are set on. Its crm_contact field opens the record page when tapped,
        // which the class name check below confirms.
        screen = openForm("field_catalog", "every_field", "Every Field");
        presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
        presenter->fieldEditor()->tapped(field("crm_contact"), nullptr);
        // A long wait on the driver's clock, so that a loader still turning afterwards is one that
        // did not end rather than one still on its way. The call count then shows that nothing was
        // asked again in that time.
        driver->advance(61);
        EXPECT_EQ(core.calls("fetchDetailsForCRMField"), 1);
        ASSERT_EQ(driver->topViewController()->className(), "CRMChoiceRecordViewController");
        // Looks for a spinner that is both animating and visible. One that is stopped, or hidden
        // behind another view, does not count as a wheel the person sees.
        const auto* wheel = driver->findView([this](const UIKit::UIView& view) {
            const auto* spinner = dynamic_cast<const UIKit::UIActivityIndicatorView*>(&view);
            return spinner && spinner->isAnimating() && driver->isVisible(view);
        });
        EXPECT_FALSE(wheel) << "a wheel still turns: " << ::testing::PrintToString(texts());
        // A failed call and an unreadable answer both end in the general error text. An empty
        // answer is no error and gets the listing's own words for no data.
        EXPECT_THAT(texts(), Contains(c.empty ? plexora::KQLocalizedString("recordlisting.nodataavailable")
                                              : std::string("An error occurred. Please try again.")));
        navigation->setViewControllers({}, false);
        settle();
    }
}

// A tapped field loses the error it shows for good, whatever opens; an
// empty AR field opens its model library.
TEST_F(ChildScreenTest, ATappedFieldLosesItsErrorAndAnARFieldOpensItsLibrary) {
    // This form is separate from childFields because it needs an AR field and a dropdown. Both of
    // these start without a value, while the report has one.
    screen = std::dynamic_pointer_cast<plexora::FormViewController>(plexora::FormRouter::createFormModule(
        parseForm(R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo",
                      "appOwnerName": "owner", "buttons": [], "fields": [
            {"type": "ar", "linkName": "pump", "displayName": "Pump"},
            {"type": "dropdown", "linkName": "kind", "displayName": "Kind",
             "choices": [{"key": "a", "value": "Annual"}, {"key": "r", "value": "Repair"}]},
            {"type": "richText", "linkName": "report", "displayName": "Report", "value": "<p>Leaks</p>"}]})"),
        plexora::FormRouter::ModuleOptions{}));
    showOnStack(screen);
    presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
    // Finds the row by its link name and taps the part of it that takes input. A failed ASSERT
    // inside the lambda returns from the lambda alone, so the test goes on and stops at its own
    // check that something opened.
    const auto tapField = [&](const std::string& linkName) {
        auto* cell = dynamic_cast<plexora::FieldCell*>(driver->findView([&](const UIKit::UIView& view) {
            const auto* field = dynamic_cast<const plexora::FieldCell*>(&view);
            // Cells without a view model are passed over, since a table may hold cells that show
            // no field at the moment.
            return field && field->viewModel() && field->viewModel()->linkName() == linkName;
        }));
        ASSERT_TRUE(cell) << driver->dump();
        auto tapped = driver->tap(*cell->inputContentFocusView());
        ASSERT_TRUE(tapped) << tapped.message();
        advance(1);
    };
    for (const char* linkName : {"pump", "kind", "report"}) {
        SCOPED_TRACE(linkName);
        const auto path = RIRavaRodidirov::FieldAccessPath::field(linkName);
        // The error goes into the data source first and comes back with the row's position. That
        // position is used for both redraws, before the tap and after it.
        const auto position = presenter->dataSource()->setErrorMessage(path, "Needed here");
        ASSERT_TRUE(position);
        screen->reload({*position}, false);
        settle();
        // Makes sure the message was really on screen. Without this the later check that it is
        // gone would also pass if it had never been drawn.
        ASSERT_THAT(texts(), Contains("Needed here"));
        tapField(linkName);
        auto opened = driver->presentedController();
        ASSERT_TRUE(opened) << "the field's picker or editor opens";
        // The AR library and the dropdown's choices come in a draggable sheet. The rich text
        // editor is presented another way, so it is left out of this check.
        if (std::string(linkName) != "report") {
            EXPECT_TRUE(std::dynamic_pointer_cast<plexora::DraggableViewController>(opened)) << "in a sheet";
        }
        // Closes what opened before the rows are read again, so the texts come from the form, and
        // the next field in the loop is tapped on a form with nothing above it.
        opened->dismiss(false);
        advance(1);
        ASSERT_FALSE(driver->presentedController());
        // Drawn again, the row shows no error: it left the field, not only the cell.
        screen->reload({*position}, false);
        settle();
        EXPECT_THAT(texts(), ::testing::Not(Contains("Needed here")));
        // The drawn row and the field itself are checked apart, because a cell can hide a message
        // the field still holds.
        EXPECT_FALSE(field(linkName)->fieldBase.error);
    }
}

// A module that is built sets its builder; the router keeps the callback
// it gives, weakly, to feed the open screen later.
TEST_F(ChildScreenTest, TheRouterKeepsABuiltListingsCallbackOnlyWhileItLives) {
    // A listing that answers nothing and reacts to nothing. The test looks at who holds it and for
    // how long, so the methods exist just to make the type complete.
    struct Listing : plexora::SubFormReportCallBackDelegate {
        std::optional<plexora::SubFormViewModel> subFormViewModel() const override { return std::nullopt; }
        std::shared_ptr<plexora::SubFormCallBackDelegate> subFormCallBack() const override { return nullptr; }
        std::shared_ptr<plexora::SubFormCallBackDelegate> inlineRowEditor() const override { return nullptr; }
        bool isScreenAlive() const override { return true; }
        void workFlowActionsCompleted(const plexora::SubFormViewModel&) override {}
        void modifyToCurrentSenario(const plexora::SubFormViewModel&) override {}
        void setRecordExpanded(int) override {}
        void updateProgress(float, const FieldAccessPath&) override {}
        void changeLoader(const FieldAccessPath&, const std::optional<std::string>&, bool) override {}
        void changeLocationLoader(const FieldAccessPath&, bool) override {}
        void addedEntry(const RIRavaRodidirov::SubFormEntry&, const plexora::SubFormViewModel&) override {}
        void deletedEntry(const std::string&, const plexora::SubFormViewModel&) override {}
    };
    // This pointer is meant to be the lasting owner of the listing. The builder below captures it
    // by reference and so adds no owner of its own.
    auto listing = std::make_shared<Listing>();
    std::weak_ptr<plexora::SubFormReportDelegate> asked;
    // Stands in for a built module. It must be set before the field is tapped, as the tap is what
    // asks for the screen. It notes the delegate it was given and returns a bare controller
    // together with the callback.
    plexora::FormChildScreenModules::shared().subFormReport =
        [&](const plexora::SubFormViewModel&, RIRavaRodidirov::FormLayoutType,
            std::weak_ptr<plexora::SubFormReportDelegate> delegate) {
            asked = delegate;
            return plexora::FormChildScreenModules::Built<plexora::SubFormReportCallBackDelegate>{
                UIKit::UIViewController::make(), listing};
        };
    open();
    presenter->fieldEditor()->tapped(field("parts"), nullptr);
    driver->advance(1);
    // The builder's controller was made without a title, so the name seen here was put on it by
    // the code that opened it.
    EXPECT_EQ(navigation->topViewController()->title(), "Parts used");
    EXPECT_EQ(router->subFormReportCallBackDelegate(), listing);
    // The delegate is locked and compared through the same interface type, so the check is on the
    // object itself: the presenter, and not some helper between the two.
    EXPECT_EQ(asked.lock(), std::dynamic_pointer_cast<plexora::SubFormReportDelegate>(presenter))
        << "the listing reports to the form's presenter";
    // Drops the test's owner. If the router held the callback strongly it would still return the
    // listing here; as it holds it weakly, it returns null.
    listing.reset();
    EXPECT_EQ(router->subFormReportCallBackDelegate(), nullptr);
}

TEST_F(ChildScreenTest, TheLocationAdjusterNeedsACoordinateAndTheMapANetwork) {
    open();
    // Only a latitude: the longitude counts as 0.
    auto site = field("site");
    presenter->modifyLocationTapped(site.as<plexora::AddressViewModel>(), nullptr);
    driver->advance(1);
    ASSERT_TRUE(
        std::dynamic_pointer_cast<plexora::AddressLocationModifierController>(driver->topViewController()));
    EXPECT_EQ(driver->topViewController()->title(), "Site");
    // Both numbers are shown with six decimals: the given 12.5 becomes "12.500000" and the missing
    // longitude "0.000000". One coordinate is therefore enough to open the adjuster.
    EXPECT_THAT(texts(), IsSupersetOf({"12.500000", "0.000000"}));
    // The adjuster has to be left first, because the next step proves that nothing opened by
    // finding the form on top.
    ASSERT_TRUE(driver->tapBack());
    driver->advance(1);

    // No coordinates at all: nothing opens.
    presenter->modifyLocationTapped(field("depot").as<plexora::AddressViewModel>(), nullptr);
    driver->advance(1);
    EXPECT_EQ(driver->topViewController(), screen);

    // The map while offline: the alert, and nothing pushed.
    RIRavaRodidirov::setNetworkAvailable(false);
    // The router is asked directly, without a tap. The same request is repeated further down with
    // the network back, so the network state is the one thing that differs between the alert and
    // the map.
    router->presentMapController(*site.as<plexora::AddressViewModel>(), nullptr, {});
    driver->advance(1);
    auto alert = driver->alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, "No network connection. Connect to the internet and try again.");
    EXPECT_EQ(alert->actions, (std::vector<std::string>{"Cancel", "OK"}));
    EXPECT_EQ(navigation->topViewController(), screen);
    // The alert is closed before the second try, so that it does not stand in the way of the map.
    ASSERT_TRUE(driver->tapAlertAction("OK"));
    driver->advance(1);

    RIRavaRodidirov::setNetworkAvailable(true);
    router->presentMapController(*site.as<plexora::AddressViewModel>(), nullptr, {});
    driver->advance(1);
    auto picker = std::dynamic_pointer_cast<plexora::AddressSelectionMapViewController>(
        navigation->topViewController());
    ASSERT_TRUE(picker) << "pushed onto the form's stack";
    EXPECT_EQ(picker->title(), "Site");
    // The address is not read from the map screen but from its presenter. The city comes from the
    // "city" sub-field of "site", which shows that the field's parts were gathered and handed on.
    auto* presenterOfPicker = dynamic_cast<plexora::AddressSelectionMapPresenter*>(picker->presenter().get());
    ASSERT_TRUE(presenterOfPicker);
    ASSERT_TRUE(presenterOfPicker->addressElements()) << "the field's address";
    EXPECT_EQ(presenterOfPicker->addressElements()->city, "Pune");
}

// Fields of other kinds are left to the other taps.
TEST_F(ChildScreenTest, OtherKindsOpenNothingHere) {
    open();
    // An address field is opened by other taps, and a default-made view model stands for no field
    // at all. The field editor has to let both pass without opening a screen or failing.
    presenter->fieldEditor()->tapped(field("site"), nullptr);
    presenter->fieldEditor()->tapped(plexora::FieldViewModel(), nullptr);
    driver->advance(1);
    EXPECT_EQ(driver->topViewController(), screen);
}

}  // namespace
