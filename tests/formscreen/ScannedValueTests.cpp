// What a form does with values handed to its fields from outside the
// keyboard: a scanned card's phone, address, name or website tapped on the
// keyboard bar, the bar's other items, and a place picked on the address
// picker map; also how failed row scripts end.

#include "FormScreenFixture.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/NameViewModel.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "Form/LiveForm/ViewModel/URLViewModel.h"

#include "RIRavaRodidirov/AddressMapInfo.h"
#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Plexora.h"

#include "Base/Error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace scannedvalues {

using namespace formscreen;
using plexora::KeyboardAccessoryContent;
using plexora::KeyboardAccessoryContentType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ScannedValueTest : public FormScreenFixture {
protected:
    void load(const std::string& fieldsJson) {
        view->log = engine->log;
        parts.interactor = engine;
        parts.view = view;
        parts.build();
        const auto form = parseForm(
            R"({"linkName": "f", "displayName": "F", "appLinkName": "a", "appOwnerName": "o", "fields": [)" +
            fieldsJson + "]}");
        engine->current = form;
        parts.presenter->loadView(form, {});
        engine->log->clear();
        view->calls.clear();
    }
    plexora::FieldViewModel field(const std::string& linkName) const {
        return parts.presenter->dataSource()->getViewModel(FieldAccessPath::field(linkName));
    }
    void tapScanned(const std::string& linkName, plexora::AccessoryRawValue raw) {
        KeyboardAccessoryContent item{"scanned", "", KeyboardAccessoryContentType::text, std::move(raw)};
        parts.presenter->accessoryInputView(item, field(linkName), nullptr);
    }
    const CallLog& log() const { return *engine->log; }

    std::shared_ptr<LoggingEngine> engine = std::make_shared<LoggingEngine>();
    std::shared_ptr<LoggingView> view = std::make_shared<LoggingView>();
    PresenterParts parts;
};

// The boxes of a name or an address as the cell shows them.
std::string boxes(const plexora::FieldViewModel& field) {
    std::string out;
    bool firstBox = true;
    for (const auto& sub : field.as<plexora::CompositeFieldViewProtocol>()->subFieldViewModels()) {
        if (!firstBox) out += "|";
        firstBox = false;
        if (const auto* text = std::get_if<plexora::TextSubFieldViewModel>(&sub)) out += text->fieldValue;
        if (const auto* choice = std::get_if<plexora::ChoiceSubFieldViewModel>(&sub))
            out += choice->fieldValue.selectedChoice ? choice->fieldValue.selectedChoice->key : "-";
    }
    return out;
}

const char* const kAddress =
    R"({"type": "address", "linkName": "site", "displayName": "Site", "latitude": 1, "longitude": 2,
        "subFields": [{"type": "addressLine1", "linkName": "l1"},
                      {"type": "addressLine2", "linkName": "l2", "value": "Old"},
                      {"type": "districtCity", "linkName": "city", "hidden": true},
                      {"type": "country", "linkName": "land", "selected": "FR",
                       "choices": [{"key": "IN", "value": "India"}, {"key": "FR", "value": "France"}]}]})";

TEST_F(ScannedValueTest, AScannedPhoneKeepsOrSetsItsCodeAndWritesCodeAndNumberWithoutOnUserInput) {
    load(R"({"type": "phoneNumber", "linkName": "phone", "displayName": "Phone", "region": "IN"})");
    tapScanned("phone", plexora::ScannedPhone{std::nullopt, "9876543210"});
    tapScanned("phone", plexora::ScannedPhone{RIRavaRodidirov::Choice{"US", "+1"}, "2025550123"});
    tapScanned("phone", plexora::ScannedPhone{std::nullopt, ""});
    EXPECT_THAT(log(), ElementsAre("redraw values(1)", "write phone=(+91)9876543210", "rule phone",  //
                                   "write phone={US:+1}", "redraw values(1)", "write phone=(+1)2025550123",
                                   "rule phone",  //
                                   "redraw values(1)", "write phone=()", "rule phone"));
    const auto* phone = field("phone").as<plexora::PhoneNumberViewModel>();
    EXPECT_EQ(phone->countryCode().fieldValue.selectedChoice->key, "US");
    // The row is re-measured without animation before each value.
    EXPECT_EQ(std::count(view->calls.begin(), view->calls.end(), "beginUpdates"), 3);
}

TEST_F(ScannedValueTest, AScannedAddressWritesTheCountryTheCellShows) {
    load(kAddress);
    struct Case {
        std::string country;
        std::string shown;    // the boxes on screen after the tap
        std::string written;  // the country written into the form
    };
    const Case cases[] = {
        {"India", "1 Main St||Pune|IN", "{IN:India}"},                    // by name
        {"fr", "1 Main St||Pune|FR", "{FR:France}"},                      // by key, any case
        {"Atlantis", "1 Main St||Pune|Atlantis", "{Atlantis:Atlantis}"},  // unknown: kept as typed
        {"", "1 Main St||Pune|-", "{}"},                                  // empty: none selected
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        engine->log->clear();
        tapScanned("site",
                   RIRavaRodidirov::AddressElements{"1 Main St", "", "Pune", "MH", "411001", c.country});
        EXPECT_EQ(boxes(field("site")), c.shown);
        EXPECT_THAT(log(), ElementsAre("redraw values(1)", "write site.l1=1 Main St", "write site.l2=",
                                       "write site.city=Pune", "write site.land=" + c.written, "rule site"));
    }
}

TEST_F(ScannedValueTest, AScannedNameWritesItsPrefixOnlyWhenOffered) {
    load(R"({"type": "name", "linkName": "who", "displayName": "Who", "subFields": [
              {"type": "prefix", "linkName": "pre", "choices": [{"key": "Dr"}, {"key": "Mr", "value": "Mister"}]},
              {"type": "firstName", "linkName": "first"}, {"type": "lastName", "linkName": "last"},
              {"type": "suffix", "linkName": "suf", "value": "Jr"}]})");
    tapScanned("who", plexora::NameElements{"Mr", "Ann", "Lee", ""});
    tapScanned("who", plexora::NameElements{"Dr", "Bo", "", "III"});
    EXPECT_THAT(log(), ElementsAre("redraw values(1)", "write who.first=Ann", "write who.last=Lee",
                                   "write who.suf=", "rule who",  //
                                   "redraw values(1)", "write who.pre={Dr:Dr}", "write who.first=Bo",
                                   "write who.last=", "write who.suf=III", "rule who"));
    EXPECT_EQ(boxes(field("who")), "Dr|Bo||III");
}

TEST_F(ScannedValueTest, AScannedWebsiteBecomesTheLinksAddressKeepingItsTitle) {
    load(
        R"({"type": "url", "linkName": "web", "displayName": "Web", "title": "Home", "titleRequired": true})");
    tapScanned("web", std::string("https://example.org"));
    EXPECT_THAT(log(), ElementsAre("redraw values(1)", "write web=<https://example.org|Home|>", "rule web"));
    EXPECT_EQ(field("web").as<plexora::URLViewModel>()->urlSubField().fieldValue, "https://example.org");
}

TEST_F(ScannedValueTest, AScannedValueOfAnotherKindOrWithoutAnEngineWritesNothing) {
    load(std::string(kAddress) + R"(, {"type": "phoneNumber", "linkName": "phone", "displayName": "Phone"})");
    // A name's parts on an address, a website on a phone: nothing at all.
    tapScanned("site", plexora::NameElements{"", "Ann", "", ""});
    tapScanned("phone", std::string("https://example.org"));
    EXPECT_THAT(log(), IsEmpty());

    // No engine: the field still shows the card.
    parts.presenter = std::make_shared<plexora::FormPresenter>(view, nullptr, parts.router,
                                                               plexora::FormPresenter::Options{});
    parts.presenter->loadView(*engine->current, {});
    engine->log->clear();
    tapScanned("site", RIRavaRodidirov::AddressElements{"2 High St", "", "", "", "", "India"});
    EXPECT_THAT(log(), ElementsAre("redraw values(1)"));
    EXPECT_EQ(boxes(field("site")), "2 High St|||IN");
}

TEST_F(ScannedValueTest, TheBarsOtherItemsOpenTheirScreensOrDoNothing) {
    load(std::string(kAddress) + R"(, {"type": "phoneNumber", "linkName": "phone", "displayName": "Phone"})");
    const auto tap = [&](KeyboardAccessoryContentType type, const std::string& linkName) {
        parts.presenter->accessoryInputView({"", "", type, {}}, field(linkName), nullptr);
    };
    tap(KeyboardAccessoryContentType::contacts, "phone");
    tap(KeyboardAccessoryContentType::maps, "phone");  // a map only for an address
    tap(KeyboardAccessoryContentType::maps, "site");
    tap(KeyboardAccessoryContentType::documentScanner, "site");
    for (auto type : {KeyboardAccessoryContentType::qr, KeyboardAccessoryContentType::bar,
                      KeyboardAccessoryContentType::cardscanner, KeyboardAccessoryContentType::minus})
        tap(type, "phone");
    EXPECT_THAT(parts.router->calls,
                ElementsAre("presentContactsController", "presentMapController", "presentDocumentScanner"));
    EXPECT_THAT(log(), IsEmpty());
}

// --- A place picked on the address picker map --------------------------------------------

RIRavaRodidirov::AddressMapInfo place(double latitude, double longitude, std::string country) {
    RIRavaRodidirov::AddressMapInfo info;
    info.latitude = latitude;
    info.longitude = longitude;
    info.addressElements = {.addressLine1 = "5 Park Rd",
                            .city = "Lyon",
                            .state = "ARA",
                            .postalCode = "69001",
                            .country = std::move(country)};
    return info;
}

TEST_F(ScannedValueTest, APickedPlaceIsShownThenWrittenCoordinatesFirstThenLookedUpAndRuled) {
    load(kAddress);
    const auto opened =
        plexora::ChildScreenUserInfo{{"any key", std::any(*field("site").as<plexora::AddressViewModel>())}};
    parts.presenter->fieldEditor()->addressSelectionController(nullptr, place(12.5, 77, "France"), opened);
    EXPECT_THAT(log(), ElementsAre("redraw animated", "write site.site_latitude=12.5",
                                   "write site.site_longitude=77.0", "write site.l1=5 Park Rd",
                                   "write site.l2=", "write site.city=Lyon", "write site.land={FR:France}",
                                   "onUserInput site", "rule site"));
    EXPECT_EQ(boxes(field("site")), "5 Park Rd||Lyon|FR");
    // The coordinates on screen wait for the lookup's answer.
    EXPECT_EQ(field("site").as<plexora::AddressViewModel>()->latitude(), 1);

    // The same place again goes through it all again; a tiny latitude in exponent form.
    engine->log->clear();
    parts.presenter->fieldEditor()->addressSelectionController(nullptr, place(0.00005, -12.5, ""), opened);
    EXPECT_THAT(log(), ElementsAre("redraw animated", "write site.site_latitude=5e-05",
                                   "write site.site_longitude=-12.5", "write site.l1=5 Park Rd",
                                   "write site.l2=", "write site.city=Lyon", "write site.land={}",
                                   "onUserInput site", "rule site"));
}

TEST_F(ScannedValueTest, APickWithoutTheFieldInItsUserInfoChangesNothing) {
    load(kAddress);
    parts.presenter->fieldEditor()->addressSelectionController(nullptr, place(1, 1, "India"), std::nullopt);
    parts.presenter->fieldEditor()->addressSelectionController(nullptr, place(1, 1, "India"),
                                                               plexora::ChildScreenUserInfo{});
    parts.presenter->fieldEditor()->addressSelectionController(
        nullptr, place(1, 1, "India"), plexora::ChildScreenUserInfo{{"site", std::any(7)}});
    EXPECT_THAT(log(), IsEmpty());
    EXPECT_EQ(boxes(field("site")), "|Old||FR");
}

// --- Location answers for a row's address -------------------------------------------------

class RecordingRowEditor : public plexora::SubFormCallBackDelegate {
public:
    explicit RecordingRowEditor(std::string name, CallLog& log) : m_name(std::move(name)), m_log(log) {}
    std::optional<plexora::SubFormViewModel> subFormViewModel() const override { return std::nullopt; }
    std::optional<plexora::SubFormRecordViewModel> record() const override { return std::nullopt; }
    plexora::FieldViewModel viewModel(const FieldAccessPath&) const override { return {}; }
    std::shared_ptr<plexora::LookUpChoiceSelectionCallBackDelegate> lookupChoiceSelectionCallBackDelegate()
        const override {
        return nullptr;
    }
    std::shared_ptr<plexora::ChoiceSelectionCallBackDelegate> choiceSelectionCallBackDelegate()
        const override {
        return nullptr;
    }
    void locationUpdated(std::optional<double> latitude, std::optional<double>,
                         plexora::FormOnUserInputClientAPIHandler::LocationState,
                         const FieldAccessPath&) override {
        m_log.push_back(m_name + (latitude ? " located" : " cleared"));
    }

private:
    std::string m_name;
    CallLog& m_log;
};

TEST_F(ScannedValueTest, ARowAddressLookupReachesEveryOpenRowEditor) {
    load(kAddress);
    auto editor = std::make_shared<RecordingRowEditor>("editor", *engine->log);
    parts.router->rowEditor = editor;
    parts.presenter->locationUpdated(3.0, 4.0, plexora::FormOnUserInputClientAPIHandler::LocationState::found,
                                     FieldAccessPath::field("rows"));
    editor.reset();
    parts.presenter->locationUpdated(std::nullopt, std::nullopt,
                                     plexora::FormOnUserInputClientAPIHandler::LocationState::notFound,
                                     FieldAccessPath::field("rows"));
    EXPECT_THAT(log(), ElementsAre("editor located"));
}

// --- Failed row scripts ----------------------------------------------------------------

TEST_F(ScannedValueTest, AFailedRowScriptKeepsTheRowChangeAndLeavesALogLine) {
    load(kAddress);
    std::vector<std::string> debugLines;
    RIRavaRodidirov::setDebugSink([&](std::string_view line) { debugLines.emplace_back(line); });
    parts.presenter->onAddRowExtecutionFailed(Base::makeError<Base::GenericError>("script threw"), "rows",
                                              RIRavaRodidirov::SubFormEntry{});
    parts.presenter->onDeleteRowExtecutionFailed(0, nullptr, "rows", "e1");
    RIRavaRodidirov::setDebugSink(nullptr);
    EXPECT_THAT(debugLines, ElementsAre("On add row of rows failed: script threw",
                                        "On delete row of rows failed: no reason given"));
}

}  // namespace scannedvalues
