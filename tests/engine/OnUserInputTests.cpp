// Which server work each edit starts, address lookups on both roads, and
// the change sets that keep coordinates in step with the address.
#include "engine/EngineTestSupport.h"

#include "Foundation/Bundle.h"
#include "Foundation/PropertyListSerialization.h"

#include <gmock/gmock.h>

#include <filesystem>

#include <unistd.h>

namespace enginetest {
namespace {

using namespace RIRavaRodidirov;
using Handler = plexora::FormOnUserInputClientAPIHandler;
using State = Handler::LocationState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Thirty-two lower-case hex digits, the format setMapsAPIKey accepts, so lookups can start in the
// tests of this fixture.
const std::string key = "0123456789abcdef0123456789abcdef";

SubField part(SubFieldType type, std::string linkName, std::string value = {}) {
    SubField sub;
    sub.type = type;
    sub.linkName = std::move(linkName);
    sub.value = TextFieldValue{std::move(value)};
    return sub;
}

// The field starts with coordinates 1.0 and 2.0, so a test can tell cleared, replaced and
// untouched values apart. With both arguments left out there is no address text, and then no
// lookup is due.
std::shared_ptr<AddressField> address(std::string line1 = {}, std::string city = {}) {
    auto field = std::make_shared<AddressField>(named("address"));
    field->subFieldList = {part(SubFieldType::addressLine1, "address_line_1", std::move(line1)),
                           part(SubFieldType::districtCity, "district_city", std::move(city)),
                           part(SubFieldType::postalCode, "postal_code")};
    // The country holds a choice and not text, so it cannot be built with part().
    SubField country;
    country.type = SubFieldType::country;
    country.linkName = "country";
    country.value = SingleSelectChoiceFieldValue{};
    field->subFieldList.push_back(country);
    // These link names become the last step of the paths in coordinate change sets, and for rows
    // the keys under which the values are stored.
    field->latitudeLinkName = "latitude";
    field->longitudeLinkName = "longitude";
    field->locationEnabled = true;
    field->latitude = 1.0;
    field->longitude = 2.0;
    return field;
}

// A sub-form "visits" whose rows hold an address column.
std::shared_ptr<SubFormField> visits(SubFormEntry row) {
    auto field = std::make_shared<SubFormField>(named("visits"));
    field->setFields({address()});
    field->appendEntry(std::move(row));
    return field;
}

// Mind the argument order: subFormSubField takes the field before the sub-form, while subFormField
// takes the sub-form first. The default entry e1 is the row id used throughout these tests.
FieldAccessPath rowPart(std::string part, std::string entry = "e1") {
    return FieldAccessPath::subFormSubField("address", "visits", std::move(entry), std::move(part));
}

// The form must contain the address field. A field of another type makes the reference cast throw
// std::bad_cast, which fails the test.
const AddressField& addressOf(const Form& form) {
    return dynamic_cast<const AddressField&>(*form.getField("address"));
}

class OnUserInputTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The key is static state of the handler, not of an interactor, so it has to be set for
        // each test and taken back in TearDown. Otherwise it would leak into the MapsKeyTest
        // cases.
        Handler::setMapsAPIKey(key);
    }
    void TearDown() override {
        Handler::resetMapsAPIKey();
        EngineFixture::TearDown();
    }
    // The properties carry the form as it stood at the edit. Unless updateLocation is set, an
    // address edit neither looks up nor clears coordinates.
    Handler::Properties edit(const Form& form, FieldAccessPath path, bool updateLocation = false) {
        Handler::Properties properties;
        properties.form = form;
        properties.fieldAccessPath = std::move(path);
        properties.updateLocation = updateLocation;
        return properties;
    }
};

// The expected lists also fix the order: assistant, pick list, formula. Being offline holds back
// just the pick list, bulk edit leaves just the assistant, and a media field starts nothing at
// this point.
TEST_F(OnUserInputTest, EachEditStartsTheRunsItsFieldAndFormCallFor) {
    auto both = text("both");
    both->mutableBase().dynamicPicklistExists = true;
    both->mutableBase().formulaExists = true;
    struct Case {
        const char* name;
        FieldPtr field;
        FormAccessType access;
        bool network;
        std::vector<std::string> operations;
    } cases[] = {
        {"pick list and formula online",
         both,
         FormAccessType::newRecord,
         true,
         {"lumo", "picklist", "formula"}},
        {"pick list held back offline", both, FormAccessType::newRecord, false, {"lumo", "formula"}},
        {"bulk edit runs the assistant only", both, FormAccessType::bulkEdit, true, {"lumo"}},
        {"plain field", text("plain"), FormAccessType::newRecord, true, {"lumo"}},
        {"media field starts nothing",
         std::make_shared<ImageField>(named("photo")),
         FormAccessType::newRecord,
         true,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service->operations.clear();
        setNetwork(c.network);
        Form form = makeForm({c.field});
        // The access type is set on the form, because the form inside the properties is what the
        // handler is given to decide by.
        form.accessType = c.access;
        auto interactor = makeInteractor();
        interactor->setForm(form);
        // updateLocation is true for fields that are not addresses, which must make no difference
        // to the runs they start.
        Handler::checkForUserInputChanges(edit(form, FieldAccessPath::field(c.field->linkName()), true),
                                          interactor);
        EXPECT_EQ(service->operations, c.operations);
        // A path is pending once per run, duplicates included. The first case starts three runs,
        // so the same path stands in the list three times and needs three completions.
        EXPECT_EQ(interactor->onUserInputPendingFieldAccessPaths.size(), c.operations.size());
    }
}

TEST_F(OnUserInputTest, AssistantAfterUploadAndRunsWithoutDelegate) {
    Form form = makeForm({std::make_shared<ImageField>(named("photo"))});
    auto interactor = makeInteractor();
    // An edit of a media field starts no runs, so the assistant has this entry point of its own,
    // called once the upload is done.
    Handler::executeLumo(edit(form, FieldAccessPath::field("photo")), interactor);
    EXPECT_THAT(service->operations, ElementsAre("lumo"));
    EXPECT_THAT(interactor->onUserInputPendingFieldAccessPaths, ElementsAre(FieldAccessPath::field("photo")));
    // Here bulk edit stops the assistant, so the count stays at 1. That differs from an ordinary
    // field edit, where the assistant still runs in bulk edit.
    form.accessType = FormAccessType::bulkEdit;
    Handler::executeLumo(edit(form, FieldAccessPath::field("photo")), interactor);
    EXPECT_EQ(service->operations.size(), 1u);
    Handler::checkForUserInputChanges(edit(makeForm({text("name")}), FieldAccessPath::field("name")),
                                      nullptr);
    EXPECT_EQ(service->operations.size(), 2u) << "runs start without a delegate too";
}

TEST_F(OnUserInputTest, AddressWithoutTextOrMapSettingClearsCoordinatesAndRunsAtOnce) {
    // Two separate reasons lead to clearing: no address text, or the map setting switched off. The
    // last case has text and the setting but did not ask for a location update, so its coordinates
    // stay.
    struct Case {
        const char* name;
        std::shared_ptr<AddressField> field;
        bool updateLocation;
        bool cleared;
    } cases[] = {
        {"empty parts", address(), true, true},
        {"map setting off",
         [] {
             auto f = address("Main St", "Oslo");
             f->locationEnabled = false;
             return f;
         }(),
         true, true},
        {"no location update asked", address("Main St", "Oslo"), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        presenter->locations.clear();
        service->operations.clear();
        auto interactor = loadedInteractor(makeForm({c.field}));
        Handler::checkForUserInputChanges(
            edit(*interactor->form(), FieldAccessPath::subField("address", "address_line_1"),
                 c.updateLocation),
            interactor);
        // This is checked before settle(), so the runs must have started inside the call itself
        // and not after queued work.
        EXPECT_THAT(service->operations, ElementsAre("lumo")) << "the runs do not wait";
        // Presenter calls arrive through queued work, so what it received can be checked after
        // this point.
        settle();
        EXPECT_THAT(service->lookups, IsEmpty());
        EXPECT_EQ(presenter->locations.size(), c.cleared ? 1u : 0u);
        if (c.cleared) {
            EXPECT_FALSE(presenter->locations[0].latitude);
            // Both parts are named in one change set, latitude first, even though the edited part
            // was the address line.
            EXPECT_THAT(presenter->locations[0].changeSet.fieldAccessPathArray(),
                        ElementsAre(FieldAccessPath::subField("address", "latitude"),
                                    FieldAccessPath::subField("address", "longitude")));
        }
    }
}

// Without a maps key no lookup can run: on both roads the coordinates of the
// address before the edit are cleared (they would stand under another
// address), and the edit's runs go on at once.
TEST_F(OnUserInputTest, WithoutAMapsKeyNoLookupRunsAndTheOldCoordinatesGo) {
    Handler::setMapsAPIKey("");
    auto interactor = loadedInteractor(makeForm({address("Main St", "Oslo")}));
    Handler::checkForUserInputChanges(
        edit(*interactor->form(), FieldAccessPath::subField("address", "address_line_1"), true), interactor);
    EXPECT_THAT(service->operations, ElementsAre("lumo"));
    settle();
    EXPECT_THAT(service->lookups, IsEmpty());
    ASSERT_EQ(presenter->locations.size(), 1u) << "one change set clears them";
    EXPECT_FALSE(presenter->locations[0].latitude);
    EXPECT_FALSE(presenter->locations[0].longitude);

    SubFormEntry row{"e1", {}, {}, {}};
    auto rows = loadedInteractor(makeForm({visits(row)}));
    // Drops the formLoaded call from setting up the interactor, so the exact list below holds just
    // what fetchLocation caused.
    presenter->calls.clear();
    AddressElements elements;
    elements.addressLine1 = "Main St";
    // On the row road the address parts are handed in by the caller and not read from the form.
    // The path tells which row the result belongs to.
    Handler::fetchLocation(edit(*rows->form(), rowPart("address_line_1"), true), elements, rows);
    settle();
    EXPECT_THAT(service->lookups, IsEmpty());
    EXPECT_THAT(presenter->calls, ElementsAre("rowLocationUpdated")) << "no loader; the row's are cleared";
}

TEST_F(OnUserInputTest, FoundAddressIsMergedBeforeTheHeldBackRunsThenTheChainEnds) {
    auto interactor = loadedInteractor(makeForm({address("Main St", "Oslo")}));
    const auto path = FieldAccessPath::subField("address", "address_line_1");
    Handler::checkForUserInputChanges(edit(*interactor->form(), path, true), interactor);
    ASSERT_EQ(service->lookups.size(), 1u);
    EXPECT_EQ(service->lookups[0].apiKey, key);
    EXPECT_EQ(service->lookups[0].elements.addressLine1, "Main St");
    EXPECT_EQ(service->lookups[0].elements.city, "Oslo");
    EXPECT_THAT(service->operations, IsEmpty()) << "runs wait for the lookup";
    // The edit counts as pending from the moment the lookup starts, before any run exists.
    // Otherwise the interactor would look idle while an answer is still due.
    EXPECT_THAT(interactor->onUserInputPendingFieldAccessPaths, ElementsAre(path));
    settle();
    AddressMapInfo answer;
    // The service's name for the place differs from the typed text, so the check of address_line_1
    // below shows that only coordinates are merged and the user's words stay.
    answer.displayName = "Somewhere else";
    answer.latitude = 59.9;
    answer.longitude = 10.7;
    service->lookups[0].completion(answer);
    settle();
    // The coordinates go out before the loader is switched off. The row road does it the other way
    // round.
    EXPECT_THAT(presenter->calls,
                ElementsAre("formLoaded", "changeLocationLoader", "locationUpdated", "changeLocationLoader"));
    EXPECT_EQ(presenter->locationLoaders.front().second, true);
    EXPECT_EQ(presenter->locationLoaders.back().second, false);
    EXPECT_EQ(presenter->locations[0].latitude, 59.9);
    EXPECT_EQ(presenter->locations[0].longitude, 10.7);
    EXPECT_EQ(addressOf(*interactor->form()).subFieldList[0],
              part(SubFieldType::addressLine1, "address_line_1", "Main St"));
    ASSERT_EQ(service->lumoRuns.size(), 1u);
    EXPECT_EQ(addressOf(*service->lumoRuns[0].form).longitude, 10.7) << "the runs see the new coordinates";
    // The lookup and the run it held back are pending under the same path. The lookup's entry has
    // ended and the run's has not, which leaves exactly one.
    EXPECT_THAT(interactor->onUserInputPendingFieldAccessPaths, ElementsAre(path))
        << "the lumo run is still pending";
}

// The interactor's form takes the coordinates through the data source's merge.
TEST_F(OnUserInputTest, MergedFormCarriesTheLookedUpCoordinates) {
    // The city is left empty: one filled part is enough for a lookup, and the path may name the
    // whole field instead of one of its parts.
    auto interactor = loadedInteractor(makeForm({address("Main St")}));
    Handler::checkForUserInputChanges(edit(*interactor->form(), FieldAccessPath::field("address"), true),
                                      interactor);
    AddressMapInfo answer;
    answer.latitude = 59.9;
    answer.longitude = 10.7;
    service->lookups[0].completion(answer);
    settle();
    EXPECT_EQ(addressOf(*interactor->form()).latitude, 59.9);
    EXPECT_EQ(addressOf(*interactor->form()).longitude, 10.7);
}

// The address is edited twice and the older lookup answers last: its
// coordinates are of an address no longer there, so they are dropped, yet
// its chain and its loader end.
TEST_F(OnUserInputTest, AnOlderLookupAnsweringLastNeverOverwritesNewerCoordinates) {
    auto interactor = loadedInteractor(makeForm({address("Main St", "Oslo")}));
    const auto line = FieldAccessPath::subField("address", "address_line_1");
    const auto city = FieldAccessPath::subField("address", "district_city");
    Handler::checkForUserInputChanges(edit(*interactor->form(), line, true), interactor);
    // The new city must be saved before the next edit is built, because the properties take their
    // form from the interactor. Without this step the second lookup would ask for Oslo again.
    interactor->saveChanges(city, TextFieldValue{"Bergen"});
    Handler::checkForUserInputChanges(edit(*interactor->form(), city, true), interactor);
    ASSERT_EQ(service->lookups.size(), 2u);
    EXPECT_EQ(service->lookups[1].elements.city, "Bergen");
    settle();
    AddressMapInfo bergen;
    bergen.latitude = 60.39;
    bergen.longitude = 5.32;
    // The answers are given in reverse order: the second lookup first, with 60.39 and 5.32, then
    // the first with 59.9 and 10.7.
    service->lookups[1].completion(bergen);
    settle();
    AddressMapInfo oslo;
    oslo.latitude = 59.9;
    oslo.longitude = 10.7;
    service->lookups[0].completion(oslo);
    settle();
    // 59.9 arrived last, so keeping 60.39 shows that the order of asking decides, not the order of
    // answering.
    EXPECT_EQ(addressOf(*interactor->form()).latitude, 60.39);
    EXPECT_EQ(addressOf(*interactor->form()).longitude, 5.32);
    ASSERT_EQ(presenter->locations.size(), 1u) << "the stale answer reaches no screen";
    EXPECT_EQ(presenter->locations[0].latitude, 60.39);
    ASSERT_FALSE(presenter->locationLoaders.empty());
    EXPECT_FALSE(presenter->locationLoaders.back().second) << "the loader is off";
    EXPECT_EQ(service->lumoRuns.size(), 1u) << "only the newer lookup's runs go on";
    EXPECT_THAT(interactor->onUserInputPendingFieldAccessPaths, ElementsAre(city))
        << "the stale chain ended; the newer one's run is still pending";
}

// Two lookups of one row's address: the one asked last decides.
TEST_F(OnUserInputTest, OnTheRowRoadTheNewestLookupDecidesTheCoordinates) {
    SubFormEntry row{"e1", {}, {}, {}};
    auto interactor = loadedInteractor(makeForm({visits(row)}));
    AddressElements first;
    first.addressLine1 = "Main St";
    AddressElements second;
    second.addressLine1 = "Side St";
    Handler::fetchLocation(edit(*interactor->form(), rowPart("address_line_1"), true), first, interactor);
    // The second call names another part of the same row's address. Both still concern one
    // address, so it replaces the first lookup.
    Handler::fetchLocation(edit(*interactor->form(), rowPart("district_city"), true), second, interactor);
    settle();
    ASSERT_EQ(service->lookups.size(), 2u);
    AddressMapInfo newer;
    newer.latitude = 3.5;
    newer.longitude = 4.5;
    // Both answers come in before settle(), so the older one has to be dropped even when neither
    // result has been delivered yet.
    service->lookups[1].completion(newer);
    AddressMapInfo older;
    older.latitude = 1.5;
    older.longitude = -2.5;
    service->lookups[0].completion(older);
    settle();
    ASSERT_EQ(presenter->rowLocations.size(), 1u);
    EXPECT_EQ(presenter->rowLocations[0].latitude, 3.5);
}

TEST_F(OnUserInputTest, FailedLookupClearsCoordinatesUnlessTheFieldRetainsThem) {
    // The two rounds share service and presenter, and the retaining round must show the same empty
    // location on the presenter as the clearing one.
    for (bool retains : {false, true}) {
        SCOPED_TRACE(retains ? "retains" : "clears");
        presenter->locations.clear();
        service->lookups.clear();
        auto field = address("Main St");
        field->retainsCoordinates = retains;
        auto interactor = loadedInteractor(makeForm({field}));
        Handler::checkForUserInputChanges(edit(*interactor->form(), FieldAccessPath::field("address"), true),
                                          interactor);
        service->lookups[0].completion(Base::makeUnexpected(someError()));
        settle();
        ASSERT_EQ(presenter->locations.size(), 1u);
        EXPECT_FALSE(presenter->locations[0].latitude);
        // The presenter gets no coordinates in either round, but the form handed to the runs keeps
        // 1.0 and 2.0 when the field retains them. back() is needed because lumoRuns is not
        // emptied between rounds.
        EXPECT_EQ(addressOf(service->lumoRuns.back().form.value()).latitude.has_value(), retains);
        EXPECT_THAT(interactor->onUserInputPendingFieldAccessPaths,
                    ElementsAre(FieldAccessPath::field("address")));
    }
}

TEST_F(OnUserInputTest, RowRoadSendsBareCoordinatesAfterTheLoaderGoesOff) {
    SubFormEntry row{"e1", {}, {}, {}};
    auto interactor = loadedInteractor(makeForm({visits(row)}));
    const auto path = rowPart("address_line_1");
    AddressElements elements;
    elements.addressLine1 = "Main St";
    Handler::fetchLocation(edit(*interactor->form(), path, true), elements, interactor);
    settle();
    ASSERT_EQ(service->lookups.size(), 1u);
    AddressMapInfo answer;
    answer.latitude = 1.5;
    answer.longitude = -2.5;
    service->lookups[0].completion(answer);
    settle();
    // The loader goes on and off again before the row gets its coordinates.
    EXPECT_THAT(presenter->calls, ElementsAre("formLoaded", "changeLocationLoader", "changeLocationLoader",
                                              "rowLocationUpdated"));
    EXPECT_EQ(presenter->rowLocations[0].latitude, 1.5);
    EXPECT_EQ(presenter->rowLocations[0].state, State::found);
    // The row road leaves nothing pending once the answer is in, unlike the top-level road, where
    // held-back runs follow the lookup.
    EXPECT_THAT(interactor->onUserInputPendingFieldAccessPaths, IsEmpty());

    presenter->calls.clear();
    Handler::fetchLocation(edit(*interactor->form(), path, true), AddressElements{}, interactor);
    // This address has text, but no location update is asked for, so the call does nothing. The
    // single rowLocationUpdated expected below comes from the empty address in the call before it.
    Handler::fetchLocation(edit(*interactor->form(), path, false), elements, interactor);
    settle();
    EXPECT_THAT(presenter->calls, ElementsAre("rowLocationUpdated"))
        << "empty address: cleared at once, no loader";
    EXPECT_FALSE(presenter->rowLocations.back().latitude);
    // The one lookup is still the one from the first half of the test; neither of the last two
    // calls added another.
    EXPECT_EQ(service->lookups.size(), 1u);
}

TEST_F(OnUserInputTest, RowAddressComesFromTheRowsStoredParts) {
    SubFormEntry row{"e1", {}, {}, {}};
    row.values[rowPart("address_line_1")] = TextFieldValue{"Main St"};
    row.values[rowPart("district_city")] = TextFieldValue{"Oslo"};
    // The country is a choice with value NO and text Norway, and the lookup must use the text.
    row.values[rowPart("country")] = SingleSelectChoiceFieldValue{{}, Choice{"NO", "Norway"}, {}, false};
    // The top-level field has the same link name, address, but holds "Top line". Reading by field
    // name without the row would return that text.
    const Form form = makeForm({address("Top line"), visits(row)});
    const auto elements = Handler::addressElements(edit(form, rowPart("address_line_1")));
    ASSERT_TRUE(elements);
    EXPECT_EQ(elements->addressLine1, "Main St");
    EXPECT_EQ(elements->city, "Oslo");
    EXPECT_EQ(elements->country, "Norway");
    // An entry id that is not among the rows gives no elements at all, rather than falling back to
    // the top-level address.
    EXPECT_FALSE(Handler::addressElements(edit(form, rowPart("address_line_1", "missing"))));
    SubFormEntry textCountry{"e1", {}, {}, {}};
    textCountry.values[rowPart("country")] = TextFieldValue{"Norway"};
    EXPECT_FALSE(Handler::addressElements(edit(makeForm({visits(textCountry)}), rowPart("country"))))
        << "a country kept as text is not used";
}

// The path alone decides where coordinates are written: into the field itself at the top level, or
// as text values into the row when it names one.
TEST_F(OnUserInputTest, CoordinateChangeSetsNameBothPartsAndWriteWhereTheFieldLives) {
    SubFormEntry row{"e1", {}, {}, {}};
    const Form form = makeForm({address("Main St"), visits(row)});
    AddressMapInfo answer;
    answer.latitude = 12;
    answer.longitude = -0.5;

    // The edited part, district_city, is replaced in the result by the latitude and longitude
    // parts of the same field.
    const auto top =
        Handler::applyAddress(answer, edit(form, FieldAccessPath::subField("address", "district_city")));
    ASSERT_TRUE(top.first);
    EXPECT_THAT(top.first->fieldAccessPathArray(),
                ElementsAre(FieldAccessPath::subField("address", "latitude"),
                            FieldAccessPath::subField("address", "longitude")));
    // Task types run parallel to the paths, so two paths need two entries.
    EXPECT_EQ(top.first->taskType(),
              (std::vector<FieldTaskType>{FieldTaskType::setValue(), FieldTaskType::setValue()}));
    EXPECT_EQ(addressOf(top.first->alteredForm()).latitude, 12.0);
    // The returned properties carry the updated form too, so a caller that goes on with them works
    // with the new coordinates and not with the form of the edit.
    EXPECT_EQ(addressOf(*top.second.form).longitude, -0.5);

    // The path names the whole row field, without a part. The change set still names the two parts
    // below it.
    const auto filled =
        Handler::applyAddress(answer, edit(form, FieldAccessPath::subFormField("visits", "e1", "address")));
    ASSERT_TRUE(filled.first);
    EXPECT_THAT(filled.first->fieldAccessPathArray(), ElementsAre(rowPart("latitude"), rowPart("longitude")));
    const auto& rows = dynamic_cast<const SubFormField&>(*filled.first->alteredForm().getField("visits"));
    // Row values are stored as text, so the whole number 12 becomes "12.0" and -0.5 stays "-0.5".
    EXPECT_EQ(std::get<TextFieldValue>(rows.getEntry("e1")->values.at(rowPart("latitude"))).value, "12.0");
    EXPECT_EQ(std::get<TextFieldValue>(rows.getEntry("e1")->values.at(rowPart("longitude"))).value, "-0.5");

    // Clearing starts from the form just filled, so there is something to remove.
    const auto cleared = edit(*filled.second.form, rowPart("address_line_1")).removeLatLong();
    const auto& clearedRows =
        dynamic_cast<const SubFormField&>(*cleared.first->alteredForm().getField("visits"));
    // The two keys are erased from the row, not kept with empty values, which returns the row to
    // how it began.
    EXPECT_TRUE(clearedRows.getEntry("e1")->values.empty());

    const auto missingRow =
        edit(form, FieldAccessPath::subFormField("visits", "nope", "address")).removeLatLong();
    // For an unknown row a change set still comes back, but nothing is written and its form shares
    // its fields with the original.
    ASSERT_TRUE(missingRow.first);
    EXPECT_TRUE(missingRow.first->alteredForm().sharesFieldsWith(form));
    Handler::Properties noForm;
    EXPECT_FALSE(noForm.removeLatLong().first);
    // The path leads to a sub-form and not to an address field, so there is nowhere to put
    // coordinates and no change set results.
    EXPECT_FALSE(Handler::applyAddress(answer, edit(form, FieldAccessPath::field("visits"))).first);
}

// Whole numbers keep a trailing .0, and very small ones switch to an exponent, so 0.00005 becomes
// 5e-05. Code that reads these texts must accept both forms.
TEST(CoordinateTextTest, ShortestTextThatReadsBack) {
    const std::pair<double, const char*> cases[] = {
        {12, "12.0"}, {-0.5, "-0.5"}, {77, "77.0"}, {0.00005, "5e-05"}, {59.913868, "59.913868"}, {0, "0.0"},
    };
    for (const auto& [value, textValue] : cases)
        EXPECT_EQ(Handler::coordinateText(value), textValue) << value;
}

TEST(MapsKeyTest, OnlyAThirtyTwoCharacterLowerCaseHexKeyIsTaken) {
    EXPECT_TRUE(Handler::setMapsAPIKey(key));
    EXPECT_EQ(Handler::mapsAPIKey(), key);
    // Each entry breaks one rule: upper-case letters, too few characters, and a g as the last of
    // thirty-two characters.
    for (const char* bad : {"0123456789ABCDEF0123456789ABCDEF", "0123", "0123456789abcdef0123456789abcdeg"}) {
        EXPECT_FALSE(Handler::setMapsAPIKey(bad)) << bad;
        // A refused key also puts the accepted one from above out of force, so callers must look
        // at the return value.
        EXPECT_EQ(Handler::mapsAPIKey(), "");
    }
    Handler::resetMapsAPIKey();
}

// The host's Info.plist carries the key; a key set in code replaces it.
TEST(MapsKeyTest, TheHostConfiguresTheKeyInItsInfoPlist) {
    // The main bundle is one object for the whole process, so its root is noted here and put back
    // at the end for the tests that follow.
    auto& main = Foundation::Bundle::main();
    const std::string before = main.bundlePath();
    // The process id keeps the folders of test programs running side by side apart.
    const auto base = std::filesystem::temp_directory_path() / ("plx-host-" + std::to_string(::getpid()));
    int hosts = 0;
    // Each call makes a new numbered folder and points the main bundle at it, so every host has
    // its own path and its own Info.plist. A failed write leaves the lambda only: the test is
    // marked as failed but goes on.
    auto host = [&](const std::string& value) {
        const auto folder = base / std::to_string(hosts++);
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(Foundation::PropertyListSerialization::write(
            Foundation::PropertyListValue::Dictionary{{Handler::mapsAPIKeySetting, value}},
            (folder / "Info.plist").string()));
        main.setRoot(folder.string());
    };
    const std::string configured = "fedcba9876543210fedcba9876543210";
    // A key set in code takes precedence, so it has to be dropped before the setting in Info.plist
    // can show.
    Handler::resetMapsAPIKey();
    host("NOT-A-KEY");
    EXPECT_EQ(Handler::mapsAPIKey(), "");
    host(configured);
    EXPECT_EQ(Handler::mapsAPIKey(), configured);
    EXPECT_TRUE(Handler::setMapsAPIKey(key));
    EXPECT_EQ(Handler::mapsAPIKey(), key);
    // Resetting removes just the key set in code, and the host's configured one counts again
    // without a new setRoot call.
    Handler::resetMapsAPIKey();
    EXPECT_EQ(Handler::mapsAPIKey(), configured);
    // The bundle is moved back before its folder is deleted, so it does not point at a path that
    // is gone.
    main.setRoot(before);
    std::filesystem::remove_all(base);
    EXPECT_EQ(Handler::mapsAPIKey(), "");
}

// A run may report a field where the edit named a part, or the reverse. Matching therefore goes
// from exact to looser, but stays within the same field name, sub-form and row.
TEST_F(OnUserInputTest, AChainReportedUnderAnotherPathEndsTheWorkItWasStartedFor) {
    const auto row = [](std::string field, std::string entry = "e1", std::string subForm = "visits") {
        return FieldAccessPath::subFormField(std::move(subForm), std::move(entry), std::move(field));
    };
    struct Case {
        const char* name;
        std::vector<FieldAccessPath> pending;
        FieldAccessPath reported;
        std::vector<FieldAccessPath> left;
    };
    // In the first case the part address.city comes first and would match loosely, yet the equal
    // entry address behind it is the one removed. One report ends one entry, so the part remains.
    const Case cases[] = {
        {"an equal entry first",
         {FieldAccessPath::subField("address", "city"), FieldAccessPath::field("address")},
         FieldAccessPath::field("address"),
         {FieldAccessPath::subField("address", "city")}},
        {"a field ends an entry of any kind with its name",
         {FieldAccessPath::field("total"), FieldAccessPath::subField("address", "city")},
         FieldAccessPath::field("address"),
         {FieldAccessPath::field("total")}},
        {"a composite's part ends its field",
         {FieldAccessPath::field("address")},
         FieldAccessPath::subField("address", "city"),
         {}},
        {"a row field ends the same row's part",
         {FieldAccessPath::subFormSubField("address", "visits", "e1", "city")},
         row("address"),
         {}},
        {"another row is not ended", {row("address", "e2")}, row("address"), {row("address", "e2")}},
        {"another sub-form is not ended",
         {row("address", "e1", "stops")},
         row("address"),
         {row("address", "e1", "stops")}},
        {"a row part ends its row field",
         {row("address")},
         FieldAccessPath::subFormSubField("address", "visits", "e1", "city"),
         {}},
        {"nothing alike",
         {FieldAccessPath::field("total")},
         FieldAccessPath::field("other"),
         {FieldAccessPath::field("total")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto interactor = makeInteractor();
        // The paths are added directly, without starting runs, so the list holds exactly the
        // entries of the case, in their order.
        for (const auto& path : c.pending) interactor->addPendingFieldAccessPath(path);
        interactor->onUserInputChainCompleted(c.reported, std::nullopt);
        EXPECT_EQ(interactor->onUserInputPendingFieldAccessPaths, c.left);
    }
}

}  // namespace
}  // namespace enginetest
