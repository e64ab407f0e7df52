// A form opened from a link with field values and form settings in its query:
// the fields show the values, with or without a network, and the footer the
// captions the link gave.

#include "FormScreenFixture.h"

#include "Dispatcher/SectionListUtil.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Form/LiveForm/ChildScreens/Drafts/DraftPreviewCell.h"
#include "Form/LiveForm/ChildScreens/Drafts/DraftsListingViewController.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "UISDK/ComponentDetail.h"
#include "UISDK/UISDKWrapper.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Plexora.h"
#include "support/Reproducers.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace prefilledlink {

using namespace formscreen;
using ::testing::Contains;
using ::testing::Not;

class PrefilledLinkTest : public FormScreenFixture {
public:
    void TearDown() override {
        screen.reset();
        RIRavaRodidirov::setNetworkAvailable(true);
        FormScreenFixture::TearDown();
    }
    void openWithQuery(const std::string& query) {
        auto detail = plexora::ComponentDetail::make("plexora_demo", "field_catalog", "every_field",
                                                     std::string("Every Field"), query);
        ASSERT_TRUE(detail);
        open(plexora::KQUIService::getViewControllerForForm(*detail, nullptr));
    }
    // A link that opens the form in its own window (a page's or a record's
    // link, read by the open-URL runner): its query as the link wrote it.
    void openFromLink(const std::string& query) {
        RIRavaRodidirov::ComponentInfo info;
        info.appOwner = "plexora_demo";
        info.applinkName = "field_catalog";
        info.componentLinkName = "every_field";
        info.queryString = query;
        openWithInfo(plexora::SectionListUtil::getOpenURLInfo(
            info, RIRavaRodidirov::Application::minimal("plexora_demo", "field_catalog")));
    }
    // A form component whose own query the application's document gives.
    void openFromComponentQuery(const std::string& query) {
        openWithInfo(RIRavaRodidirov::ComponentOpenUrlInfo(query, std::nullopt, std::nullopt, query, false));
    }
    void openWithInfo(RIRavaRodidirov::ComponentOpenUrlInfo info) {
        auto detail = plexora::ComponentDetail::make("plexora_demo", "field_catalog", "every_field",
                                                     std::string("Every Field"), std::nullopt);
        ASSERT_TRUE(detail);
        plexora::FormModuleArguments arguments;
        arguments.component = detail->coreComponent(RIRavaRodidirov::ComponentType::form);
        arguments.component->setOpenUrlInfo(std::move(info));
        arguments.accessType = RIRavaRodidirov::FormAccessType::newRecord;
        arguments.forceDismissalOnSubmit = false;
        arguments.mode = plexora::FormUIMode::normal;
        open(plexora::ModuleRegistry::build(plexora::ScreenModule::form, arguments));
    }
    void open(std::shared_ptr<UIKit::UIViewController> built) {
        screen = std::dynamic_pointer_cast<plexora::FormViewController>(built);
        ASSERT_TRUE(screen);
        showOnStack(screen);
        settle();
        driver->pump();
        ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
    }
    std::string engineText(const std::string& linkName) {
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
        const auto form = presenter->interactor()->form();
        const auto field = form ? form->getField(linkName) : nullptr;
        const auto value = field ? field->getValue() : RIRavaRodidirov::InputValues::none();
        const auto* text = value.as<RIRavaRodidirov::TextFieldValue>();
        return text ? text->value : "?";
    }
    std::string namePart(const std::string& linkName, const std::string& part) {
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
        const auto form = presenter->interactor()->form();
        const auto field = form ? form->getField(linkName) : nullptr;
        const auto* composite = dynamic_cast<const RIRavaRodidirov::CompositeFieldProtocol*>(field.get());
        const auto value = composite ? composite->getValue(part) : std::nullopt;
        const auto* text = value ? std::get_if<RIRavaRodidirov::TextFieldValue>(&*value) : nullptr;
        return text ? text->value : "";
    }
    // Scrolls down the form, as a person looking for it, until the field
    // named `name` is on screen, and types into it.
    UIKit::DriverResult typeIntoField(const std::string& name, const std::string& text) {
        auto& table = *screen->tableView();
        for (;;) {
            if (auto* field = driver->findTextInput(name); field && driver->visibleRect(*field).height() > 0)
                return driver->typeInto(*field, text);
            const auto before = table.contentOffset().y;
            driver->scroll(table, {0, before + table.bounds().height() / 2});
            if (table.contentOffset().y == before)
                return UIKit::DriverResult::failure("no text field " + name);
        }
    }
    // The text a field shows, scrolled to as a person looks for it.
    std::string shownIn(const std::string& name) {
        auto& table = *screen->tableView();
        for (;;) {
            if (auto* field = dynamic_cast<UIKit::UITextView*>(driver->findTextInput(name));
                field && driver->visibleRect(*field).height() > 0)
                return field->text();
            const auto before = table.contentOffset().y;
            driver->scroll(table, {0, before + table.bounds().height() / 2});
            if (table.contentOffset().y == before) return "(not shown)";
        }
    }
    // Save as Draft, then the drafts listing's first card applied to the form.
    void saveAsDraftAndReopen() {
        // Done typing: the keyboard goes, and the form's buttons are at its end.
        window->endEditing(true);
        driver->pump();
        scrollToEnd(*screen->tableView());
        auto saved = driver->tapButton("Save as Draft");
        ASSERT_TRUE(saved) << saved.message() << "\n" << driver->dump();
        settle();
        driver->pump();
        EXPECT_THAT(texts(), Contains("Draft saved.")) << ::testing::PrintToString(texts());
        advance(3);
        settle();
        auto listed = driver->tapBarButton("show_drafts");
        ASSERT_TRUE(listed) << listed.message();
        advance(1);
        settle();
        driver->pump();
        std::shared_ptr<plexora::DraftsListingViewController> listing;
        auto top = driver->topViewController();
        if (auto sheet = std::dynamic_pointer_cast<plexora::DraggableViewController>(top))
            for (const auto& child : sheet->children())
                if (!listing)
                    listing = std::dynamic_pointer_cast<plexora::DraftsListingViewController>(child);
        if (!listing) listing = std::dynamic_pointer_cast<plexora::DraftsListingViewController>(top);
        ASSERT_TRUE(listing);
        auto card =
            std::dynamic_pointer_cast<plexora::DraftPreviewCell>(listing->tableView()->cellForRow({0, 0}));
        ASSERT_TRUE(card);
        ASSERT_TRUE(driver->tap(*card));
        advance(1);
        settle();
        driver->pump();
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
        const auto form = presenter->interactor()->form();
        ASSERT_TRUE(form);
        EXPECT_TRUE(form->appliedDraftId) << "the draft is applied";
    }
    std::shared_ptr<plexora::FormViewController> screen;
};

TEST_F(PrefilledLinkTest, TheLinksValuesFillTheFieldsWithAndWithoutANetwork) {
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        RIRavaRodidirov::setNetworkAvailable(online);
        openWithQuery("email=ann%40example.com&customer_name.first_name=Meera&kq_SubmitCaption=Send");
        const auto shown = texts();
        EXPECT_THAT(shown, Contains("ann@example.com")) << ::testing::PrintToString(shown);
        EXPECT_THAT(shown, Contains("Meera")) << ::testing::PrintToString(shown);
        EXPECT_EQ(engineText("email"), "ann@example.com");
        scrollToEnd(*screen->tableView());
        EXPECT_THAT(texts(), Contains("Send")) << ::testing::PrintToString(texts());
        EXPECT_THAT(texts(), Not(Contains("Submit")));
    }
}

// A link whose query holds a byte that is not UTF-8 (a raw 0xFF) once ended
// the process when the form was saved as a draft. On either road the bad
// parameters are refused where the query is read (the link's other values still
// fill the form; a host's query, which the form takes as embedded and so offers
// no drafts, is read alike), a bad byte typed in becomes U+FFFD, and the draft
// is saved and opens again holding all of it.
TEST_F(PrefilledLinkTest, ALinkWithAByteThatIsNotUTF8FillsTheRestAndItsDraftReopensWhole) {
    const std::string reproducer =
        plxtest::reproducer("form-prefill-query-raw-FF-terminate-on-draft-save.txt");
    ASSERT_EQ(reproducer, "job_notes=\xff");
    const std::string query =
        reproducer + "&email=ann%40example.com&customer_name.first_name=M\xff&customer_name.last_name=Rao";
    // The host's query: the other values fill the form as well.
    openWithQuery(query);
    if (HasFatalFailure()) return;
    EXPECT_EQ(engineText("job_notes"), "");
    EXPECT_EQ(engineText("email"), "ann@example.com");
    EXPECT_EQ(namePart("customer_name", "last_name"), "Rao");
    screen.reset();
    driver.reset();

    struct Road {
        const char* what;
        void (PrefilledLinkTest::*open)(const std::string&);
    };
    for (const Road road : {Road{"a link opening the form", &PrefilledLinkTest::openFromLink},
                            Road{"the component's own query", &PrefilledLinkTest::openFromComponentQuery}}) {
        SCOPED_TRACE(road.what);
        (this->*road.open)(query);
        if (HasFatalFailure()) return;
        // The refused parameters leave their fields as the form gives them.
        EXPECT_EQ(engineText("job_notes"), "");
        EXPECT_EQ(namePart("customer_name", "first_name"), "Asha");
        EXPECT_EQ(engineText("email"), "ann@example.com");
        EXPECT_EQ(namePart("customer_name", "last_name"), "Rao");
        auto typed = typeIntoField("Notes", "Pump \xff 4");
        ASSERT_TRUE(typed) << typed.message();
        EXPECT_EQ(engineText("job_notes"), "Pump \uFFFD 4");

        saveAsDraftAndReopen();
        if (HasFatalFailure()) return;
        EXPECT_EQ(engineText("job_notes"), "Pump \uFFFD 4");
        EXPECT_EQ(engineText("email"), "ann@example.com");
        EXPECT_EQ(namePart("customer_name", "last_name"), "Rao");
        screen.reset();
        driver.reset();
    }
}

// Each value of a link is decoded once, after the query is split: escaped
// "+", "&", "=" and "%" stay in their values on every road a query comes by.
// A value the field would not take typed (letters in a whole number, more
// decimals than it keeps) is left out, and said beside the field on the
// opened form.
TEST_F(PrefilledLinkTest, EachValueIsDecodedOnceAndMustPassItsFieldsRules) {
    std::vector<std::string> logged;
    RIRavaRodidirov::setDebugSink([&](std::string_view line) { logged.emplace_back(line); });
    const std::string query =
        "job_title=C%2B%2B%20and%201%2B1&job_notes=Tom%20%26%20Jerry%3Dvisits%3D7&discount=50%25"
        "&email=zed%2540example.com&customer_name.first_name=Ann+Marie&visits=12abc&hours=1.23456"
        "&quote=12.5";
    struct Road {
        const char* what;
        void (PrefilledLinkTest::*open)(const std::string&);
    };
    // What the form gives the number fields when a link leaves them alone.
    openWithQuery("job_title=x");
    if (HasFatalFailure()) return;
    const std::string ownVisits = engineText("visits"), ownHours = engineText("hours");
    screen.reset();
    driver.reset();
    for (const Road road : {Road{"the host's query", &PrefilledLinkTest::openWithQuery},
                            Road{"a link opening the form", &PrefilledLinkTest::openFromLink},
                            Road{"the component's own query", &PrefilledLinkTest::openFromComponentQuery}}) {
        SCOPED_TRACE(road.what);
        logged.clear();
        (this->*road.open)(query);
        if (HasFatalFailure()) break;
        EXPECT_EQ(engineText("job_title"), "C++ and 1+1");
        EXPECT_EQ(engineText("job_notes"), "Tom & Jerry=visits=7");
        EXPECT_EQ(engineText("discount"), "50");
        EXPECT_EQ(engineText("email"), "zed%40example.com") << "an escaped escape stays one";
        EXPECT_EQ(namePart("customer_name", "first_name"), "Ann Marie");
        EXPECT_EQ(engineText("quote"), "12.5");
        EXPECT_EQ(engineText("visits"), ownVisits) << "not a whole number";
        EXPECT_EQ(engineText("hours"), ownHours) << "more places than the field keeps, never cut";
        EXPECT_EQ(shownIn("Job title"), "C++ and 1+1");
        const auto said = [&](const std::string& part) {
            return std::any_of(logged.begin(), logged.end(),
                               [&](const std::string& line) { return line.find(part) != std::string::npos; });
        };
        EXPECT_TRUE(said("\"visits\" is left out: \"12abc\"")) << ::testing::PrintToString(logged);
        EXPECT_TRUE(said("\"hours\" is left out: \"1.23456\""));
        const std::string shown = driver->dump();
        EXPECT_NE(shown.find("“12abc” was not taken"), std::string::npos) << shown;
        EXPECT_NE(shown.find("“1.23456” was not taken"), std::string::npos) << shown;
        screen.reset();
        driver.reset();
    }
    RIRavaRodidirov::setDebugSink(nullptr);
}

// A link's date, time or date-time is read whole in its field's way of
// writing and kept as that way writes it (digits of any script, spaces
// around, a month name in any case); a day that is none, another separator
// or a clock past its hours is refused, said beside the field, and the field
// keeps what the form gives it.
TEST_F(PrefilledLinkTest, ALinksDateIsKeptAsItsFieldWritesItOrRefusedBesideTheField) {
    openWithQuery("job_title=x");
    if (HasFatalFailure()) return;
    const std::string ownDate = engineText("visit_date"), ownSlot = engineText("slot");
    screen.reset();
    driver.reset();
    const struct {
        const char* linked;
        const char* date;  // none: refused
        const char* slot;  // the same text given to the time field; none: refused
    } cases[] = {
        {"05-Mar-2026", "05-Mar-2026", nullptr},
        {"%20%E2%80%8905-mar-2026%C2%A0", "05-Mar-2026", nullptr},
        {"%D9%A0%D9%A5-Mar-%D9%A2%D9%A0%D9%A2%D9%A6", "05-Mar-2026", nullptr},
        {"31-Apr-2026", nullptr, nullptr},
        {"29-Feb-2027", nullptr, nullptr},
        {"05%2F03%2F2026", nullptr, nullptr},
        {"09:05:07%20pm", nullptr, "09:05:07 PM"},
        {"13:05:07%20PM", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.linked);
        openWithQuery(std::string("visit_date=") + c.linked + "&slot=" + c.linked);
        if (HasFatalFailure()) return;
        EXPECT_EQ(engineText("visit_date"), c.date ? c.date : ownDate);
        EXPECT_EQ(shownIn("Visit date"), c.date ? c.date : ownDate);
        EXPECT_EQ(engineText("slot"), c.slot ? c.slot : ownSlot);
        const std::string shown = driver->dump();
        EXPECT_EQ(shown.find("was not taken: this field is written like 31-Dec-2026") != std::string::npos,
                  !c.date);
        EXPECT_EQ(shown.find("was not taken: this field is written like 02:30:00 PM") != std::string::npos,
                  !c.slot);
        screen.reset();
        driver.reset();
    }
}

}  // namespace prefilledlink
