// Edits written into the form, rules, formulas and merged change sets.
#include "engine/EngineTestSupport.h"

#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"

#include "Dispatch/DispatchQueue.h"

#include <gmock/gmock.h>

#include <atomic>
#include <random>

namespace enginetest {
namespace {

using namespace RIRavaRodidirov;
using plexora::FormOnUserInputClientAPIHandler;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Starts with both a number and a country, so an edit that changes one shows whether it left the
// other alone.
std::shared_ptr<PhoneNumberField> phone() {
    auto field = std::make_shared<PhoneNumberField>(named("phone"));
    field->number.value = "12345";
    field->selectedCallingCode = Choice{"IN", "+91"};
    return field;
}

// A composite field with a single box. The box starts with an empty text value, and its link name
// is what a sub-field path must give to reach it.
std::shared_ptr<NameField> person() {
    auto field = std::make_shared<NameField>(named("person"));
    SubField first;
    first.type = SubFieldType::firstName;
    first.linkName = "first_name";
    first.value = TextFieldValue{};
    field->subFieldList.push_back(first);
    return field;
}

// The row is added with no values, so a value found later under its path was put there by an edit.
std::shared_ptr<SubFormField> items() {
    auto field = std::make_shared<SubFormField>(named("items"));
    field->setFields({text("qty")});
    field->appendEntry(SubFormEntry{"row-1", {}, {}, {}});
    return field;
}

// The field must exist and be a phone number: a field of another type makes the reference cast
// throw std::bad_cast. The result refers to the field itself, so use it while the form that holds
// the field is alive.
const PhoneNumberField& phoneOf(const Form& form) {
    return dynamic_cast<const PhoneNumberField&>(*form.getField("phone"));
}

class EditTest : public EngineFixture {
protected:
    // Builds new field objects on every call, so two interactors loaded from two calls have no
    // field in common, and a fresh call also serves as the untouched form to compare with.
    Form editForm() {
        auto image = std::make_shared<ImageField>(named("photo"));
        return makeForm({text("name"), text("city"), text("note"), phone(), person(), items(), image});
    }
};

// An edit has nowhere to go without a form. It is dropped for good, and the interactor does not
// make up a form to hold it.
TEST_F(EditTest, SavingBeforeTheFormLoadsIsDropped) {
    auto interactor = makeInteractor();
    interactor->saveChanges(FieldAccessPath::field("name"), TextFieldValue{"Ann"});
    EXPECT_FALSE(interactor->form());
}

TEST_F(EditTest, PhoneValuesChangeNumberAndCountryByKind) {
    // A nullopt country means the edit must clear it, which is not the same as leaving the old one
    // in place.
    struct Case {
        const char* name;
        InputValues value;
        std::string number;
        std::optional<Choice> country;
    } cases[] = {
        {"text keeps the country", TextFieldValue{"999"}, "999", Choice{"IN", "+91"}},
        {"choice sets the country", SingleSelectChoiceFieldValue{{}, Choice{"US", "+1"}, {}, false}, "12345",
         Choice{"US", "+1"}},
        {"choice without selection changes nothing", SingleSelectChoiceFieldValue{}, "12345",
         Choice{"IN", "+91"}},
        {"number with known code", PhoneInputValue{"+1", "5550100"}, "5550100",
         PhoneCodeAssetHelper::choice("+1", "+15550100")},
        {"number with unknown code clears the country", PhoneInputValue{"+999", "1"}, "1", std::nullopt},
        {"other kind changes nothing", DecisionFieldValue{true}, "12345", Choice{"IN", "+91"}},
    };
    // Each case loads its own form, so each starts from 12345 and IN. A shared form would carry
    // the country of one case into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto interactor = loadedInteractor(editForm());
        interactor->saveChanges(FieldAccessPath::field("phone"), c.value);
        EXPECT_EQ(phoneOf(*interactor->form()).number.value, c.number);
        EXPECT_EQ(phoneOf(*interactor->form()).selectedCallingCode, c.country);
    }
}

TEST_F(EditTest, CompositeAndRowPathsReachTheirSubFieldAndRow) {
    auto interactor = loadedInteractor(editForm());
    // The path names the outer field and the box inside it. The value is read back through the
    // composite interface, and std::get throws if the box holds another kind than text.
    interactor->saveChanges(FieldAccessPath::subField("person", "first_name"), TextFieldValue{"Ann"});
    const auto* name =
        dynamic_cast<const CompositeFieldProtocol*>(interactor->form()->getField("person").get());
    EXPECT_EQ(std::get<TextFieldValue>(*name->getValue("first_name")).value, "Ann");

    // The same path serves twice: it tells the edit where to write and is the key under which the
    // row keeps the value.
    const auto row = FieldAccessPath::subFormField("items", "row-1", "qty");
    interactor->saveChanges(row, TextFieldValue{"3"});
    const auto* sub = dynamic_cast<const SubFormField*>(interactor->form()->getField("items").get());
    EXPECT_EQ(std::get<TextFieldValue>(sub->getEntry("row-1")->values.at(row)).value, "3");

    // A row that is gone, and a sub-field path on a plain field, change nothing.
    const auto before = *interactor->form();
    interactor->saveChanges(FieldAccessPath::subFormField("items", "row-9", "qty"), TextFieldValue{"7"});
    interactor->saveChanges(FieldAccessPath::subField("name", "first_name"), TextFieldValue{"x"});
    // Asks for more than equal contents: the form must still share its fields with the copy taken
    // before, so an edit without a target leaves the form's fields as they were instead of
    // replacing them.
    EXPECT_TRUE(interactor->form()->sharesFieldsWith(before));
}

// A keystroke's text, handed over whole, lands where the same text saved as
// an edit lands, on every kind of path; the form read before keeps its text.
TEST_F(EditTest, TypedTextLandsAsTheSameTextSavedAsAnEdit) {
    const std::string note(5000, 'n');
    // All fields of the form are compared, not just the one typed into, so text that lands in the
    // wrong field is caught as well.
    const std::vector<std::string> names = {"name", "city", "note", "phone", "person", "items", "photo"};
    const struct {
        const char* name;
        FieldAccessPath path;
    } cases[] = {
        {"a text field", FieldAccessPath::field("note")},
        {"a phone number", FieldAccessPath::field("phone")},
        {"a box of a name", FieldAccessPath::subField("person", "first_name")},
        {"a row's field", FieldAccessPath::subFormField("items", "row-1", "qty")},
        {"a field that takes no text", FieldAccessPath::field("photo")},
        {"a field the form lacks", FieldAccessPath::field("gone")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two interactors with separate forms take the same text by the two routes. For the photo
        // and the missing field this means both routes must leave the form alike.
        auto typed = loadedInteractor(editForm());
        auto saved = loadedInteractor(editForm());
        // Taken before the text is written and compared with a fresh form below. It fails if
        // typing changes a field in place while this copy still shares it.
        const Form before = *typed->form();
        typed->saveTypedText(c.path, note);
        saved->saveChanges(c.path, TextFieldValue{note});
        for (const auto& name : names) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(typed->form()->getField(name)->isEqual(*saved->form()->getField(name)));
            EXPECT_TRUE(before.getField(name)->isEqual(*editForm().getField(name)));
        }
    }
}

// Keystrokes into a note, each the whole text after an edit at a random
// place (letters, newlines, accented letters, emoji, deletions): the form's
// note is the typed text after every key, changed in place or in a copy,
// and a copy of the form read between keys keeps the text it was read with.
TEST_F(EditTest, KeystrokesInANoteLeaveEveryEarlierCopyOfTheFormAsItWas) {
    const std::vector<std::string> pieces = {"a", "\n", "\u00e9", "\U0001F44D\U0001F3FD", "word "};
    auto interactor = loadedInteractor(editForm());
    // A fixed seed gives the same keys on every run, so a failure at some key can be repeated.
    std::mt19937 random(7);
    std::string typed(3000, 'n');
    std::vector<std::pair<Form, std::string>> copies;
    for (int key = 0; key < 200; ++key) {
        // The extra one lets the place equal the size, which is typing at the end of the text.
        const std::size_t at = random() % (typed.size() + 1);
        // Cut at a character's start, as an editor hands its text on.
        std::size_t place = at;
        // In UTF-8 every byte after the first of a character has the form 10xxxxxx, which is what
        // the mask tests. The accented e is C3 A9: a place that falls on A9 steps back to C3. At
        // the end of the text there is no byte to look at, so the loop does not start.
        while (place > 0 && place < typed.size() && (static_cast<unsigned char>(typed[place]) & 0xC0) == 0x80)
            --place;
        // About one key in three deletes. At the end there is nothing to delete, so such a key
        // inserts instead.
        if (random() % 3 == 0 && place < typed.size()) {
            // Starts behind the lead byte and passes its followers, so the accented e loses both
            // bytes. The thumb with its skin tone is two code points of four bytes each, and one
            // deletion takes only one of them.
            std::size_t end = place + 1;
            while (end < typed.size() && (static_cast<unsigned char>(typed[end]) & 0xC0) == 0x80) ++end;
            typed.erase(place, end - place);
        } else {
            typed.insert(place, pieces[random() % pieces.size()]);
        }
        // Read before this key is written, so the expected text comes from the form; typed already
        // holds the new key. This happens at keys 0, 17, 34 and so on up to 187, which makes
        // twelve copies.
        if (key % 17 == 0) copies.emplace_back(*interactor->form(), textOf(*interactor->form(), "note"));
        interactor->saveTypedText(FieldAccessPath::field("note"), typed);
        // Stops at the first wrong key, since each later text builds on this one.
        ASSERT_EQ(textOf(*interactor->form(), "note"), typed) << "key " << key;
    }
    // Checked only after the last key, so every copy has been exposed to all the keystrokes that
    // followed it.
    for (const auto& [copy, text] : copies) EXPECT_EQ(textOf(copy, "note"), text);
}

TEST_F(EditTest, NewMediaValueDropsTheOldUploadRecord) {
    auto interactor = loadedInteractor(editForm());
    // Entries are put in by hand for both fields, as if each had an upload. The one for the text
    // field shows that it takes a media value, not just any edit, to drop an entry.
    interactor->watcherDictionary[FieldAccessPath::field("photo")] = plexora::UploadWatcher{};
    interactor->watcherDictionary[FieldAccessPath::field("name")] = plexora::UploadWatcher{};
    interactor->saveChanges(FieldAccessPath::field("name"), TextFieldValue{"Ann"});
    EXPECT_EQ(interactor->watcherDictionary.size(), 2u);
    interactor->saveChanges(FieldAccessPath::field("photo"), ImageFieldValue{});
    // Two entries become one: only the path that got the new image loses its entry.
    EXPECT_EQ(interactor->watcherDictionary.size(), 1u);
    EXPECT_FALSE(interactor->watcherDictionary.count(FieldAccessPath::field("photo")));
}

// Two paths with one value write nothing, not even the first pair, which has both its halves. A
// caller that builds the lists unevenly loses the whole edit instead of half of it.
TEST_F(EditTest, SeveralValuesAreWrittenOnlyWhenTheListsPair) {
    auto interactor = loadedInteractor(editForm());
    interactor->saveChanges({FieldAccessPath::field("name"), FieldAccessPath::field("city")},
                            {TextFieldValue{"Ann"}});
    EXPECT_EQ(textOf(*interactor->form(), "name"), "");
    interactor->saveChanges({FieldAccessPath::field("name"), FieldAccessPath::field("city")},
                            {TextFieldValue{"Ann"}, TextFieldValue{"Oslo"}});
    EXPECT_EQ(textOf(*interactor->form(), "name"), "Ann");
    EXPECT_EQ(textOf(*interactor->form(), "city"), "Oslo");
}

TEST_F(EditTest, RuleRunsOffTheMainThreadAndKeepsEditsMadeMeanwhile) {
    // The rule sees only the form it is handed and answers with a change to the city, computed
    // from the name in that form.
    runner->rules["name"] = [](const Form& snapshot) {
        return settingText(snapshot, "city", "City for " + textOf(snapshot, "name"));
    };
    auto interactor = loadedInteractor(editForm());
    std::string cityWhenShown, nameShown;
    // Runs at the moment the screen is told, so it catches whether the city was already in the
    // interactor's form by then. Reading it after settle() could not show that order.
    presenter->onWorkflow = [&](const WorkFlowChangeSet& shown) {
        cityWhenShown = textOf(*interactor->form(), "city");
        nameShown = textOf(shown.alteredForm(), "name");
    };
    interactor->saveChanges(FieldAccessPath::field("name"), TextFieldValue{"Ann"});
    interactor->checkAndExecuteRule("name");
    EXPECT_THAT(presenter->workflows, IsEmpty()) << "the rule has not run yet";
    // An edit between asking for the rule and running it. The rule's answer is about the city
    // only, so merging it must leave this note and the name as typed.
    interactor->saveChanges(FieldAccessPath::field("note"), TextFieldValue{"typed meanwhile"});
    settle();
    ASSERT_EQ(presenter->workflows.size(), 1u);
    EXPECT_EQ(cityWhenShown, "City for Ann");
    EXPECT_EQ(textOf(*interactor->form(), "note"), "typed meanwhile");
    EXPECT_EQ(textOf(*interactor->form(), "name"), "Ann");
}

TEST_F(EditTest, RulesRunOnlyForALoadedNonBulkFormAndAFieldWithARule) {
    runner->rules["name"] = [](const Form& snapshot) { return settingText(snapshot, "city", "x"); };
    auto notLoaded = makeInteractor();
    notLoaded->checkAndExecuteRule("name");
    // The access type is set on the form before it is loaded, so the interactor meets a bulk form
    // from the start.
    Form bulk = editForm();
    bulk.accessType = FormAccessType::bulkEdit;
    auto bulkInteractor = loadedInteractor(bulk);
    bulkInteractor->checkAndExecuteRule("name");
    auto interactor = loadedInteractor(editForm());
    // The form has a city but no rule for it, and it has no field called missing.
    interactor->checkAndExecuteRule("city");
    interactor->checkAndExecuteRule("missing");
    // Queued work is run before the checks, so a rule started by mistake would have shown itself
    // by now.
    settle();
    EXPECT_TRUE(runner->ran.empty());
    EXPECT_THAT(presenter->workflows, IsEmpty());
    // One run after the other: two runs in flight at once may overtake each
    // other, and an overtaken run's answer is dropped (the test below).
    interactor->checkAndExecuteRule("name");
    settle();
    interactor->checkAndExecuteRule("name");
    settle();
    EXPECT_EQ(runner->ran.size(), 2u);
    EXPECT_EQ(presenter->workflows.size(), 2u);
}

// Two runs of one field's rule on the concurrent queue: the second overtakes
// the first, whose answer about the older name must not undo the newer.
TEST_F(EditTest, AnOlderRuleRunThatAnswersLastIsDropped) {
    stepQueues();
    std::atomic<bool> overtaken = false;
    // The run for "first" does not answer at once: it starts the next queued job from inside
    // itself, which is the run for "second". That one finishes with "City of second" before the
    // outer run returns "City of first", so the older answer is the last to come in.
    runner->rules["name"] = [&](const Form& snapshot) {
        // The exchange lets the older run do this only once.
        if (textOf(snapshot, "name") == "first" && !overtaken.exchange(true))
            Dispatch::DispatchQueue::global(Dispatch::DispatchQoS::background).runNext();
        return settingText(snapshot, "city", "City of " + textOf(snapshot, "name"));
    };
    auto interactor = loadedInteractor(editForm());
    // Both runs are asked for before any queued work is settled, so the two are in flight together
    // with different names.
    for (const char* name : {"first", "second"}) {
        interactor->saveChanges(FieldAccessPath::field("name"), TextFieldValue{name});
        interactor->checkAndExecuteRule("name");
    }
    settle();
    EXPECT_EQ(textOf(*interactor->form(), "name"), "second");
    EXPECT_EQ(textOf(*interactor->form(), "city"), "City of second");
    ASSERT_FALSE(presenter->workflows.empty());
    EXPECT_EQ(textOf(presenter->workflows.back().alteredForm(), "city"), "City of second")
        << "the screen shows the newer run last";
    // With real threads the order is not forced, and the first run may be shown before the second
    // is done. Then only the last thing shown is certain; with stepped queues the count is too.
    if (!realThreads()) {
        EXPECT_EQ(presenter->workflows.size(), 1u) << "the overtaken run is not shown";
    }
}

TEST_F(EditTest, RuleResultIsMergedEvenWhenThePresenterHasGone) {
    runner->rules["name"] = [](const Form& snapshot) { return settingText(snapshot, "city", "Ruled"); };
    auto interactor = loadedInteractor(editForm());
    interactor->checkAndExecuteRule("name");
    // The presenter goes away while the run is queued. The merge belongs to the form and does not
    // depend on anyone being there to see it.
    presenter.reset();
    settle();
    EXPECT_EQ(textOf(*interactor->form(), "city"), "Ruled");
}

TEST_F(EditTest, ARuleRunDoesNotOutliveItsInteractor) {
    runner->rules["name"] = [](const Form& snapshot) { return settingText(snapshot, "city", "Ruled"); };
    auto interactor = loadedInteractor(editForm());
    // A weak pointer watches the interactor without keeping it alive, so the only owner in this
    // test is the local reset below.
    const std::weak_ptr<plexora::FormInteractor> watched = interactor;
    interactor->checkAndExecuteRule("name");
    interactor.reset();  // the screen went away while the rule was queued
    // Checked before settle(), while the run is still waiting. If the queued work held a strong
    // pointer, the interactor would live until that work had run and this would fail.
    EXPECT_TRUE(watched.expired()) << "the queued rule run keeps the interactor alive";
    settle();
    EXPECT_THAT(presenter->workflows, IsEmpty());
}

// A call about a report needs the report's name, and one about a record needs the record id as
// well. When the piece is missing, the request falls back to the plain form call instead of going
// out incomplete.
TEST_F(EditTest, FormulaRequestsChooseTheCallByTheFormsAccessType) {
    struct Case {
        const char* name;
        FormAccessType access;
        std::optional<std::string> view;
        std::optional<std::string> record;
        std::string call;
    } cases[] = {
        {"stand-alone", FormAccessType::newRecord, {}, {}, "form"},
        {"report add", FormAccessType::reportAddRecord, "orders", {}, "report"},
        {"report add without report", FormAccessType::reportAddRecord, {}, {}, "form"},
        {"edit", FormAccessType::editRecord, "orders", "42", "record"},
        {"edit without record id", FormAccessType::editRecord, "orders", {}, "form"},
    };
    // This one field object goes into the form of every case; only the flag marks it as having a
    // formula, while the field called plain has none.
    auto total = text("total");
    total->mutableBase().formulaExists = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake service outlives the case, so its list is emptied to make the count of one
        // below belong to this case.
        service->formulas.clear();
        Form form = makeForm({total, text("plain")});
        form.accessType = c.access;
        auto interactor = makeInteractor(c.access, c.view, c.record);
        interactor->setForm(form);
        interactor->checkForFormula(FieldAccessPath::field("total"), std::string("tag"), true);
        ASSERT_EQ(service->formulas.size(), 1u);
        EXPECT_EQ(service->formulas[0].call, c.call);
        // The path is pending from the moment of asking. It stays so until the chain is reported
        // complete, and an answer to the request alone is not waited for here.
        EXPECT_THAT(interactor->onUserInputPendingFieldAccessPaths,
                    ElementsAre(FieldAccessPath::field("total")));
        // No formula, no field, bulk edit: nothing is asked and nothing is pending.
        interactor->checkForFormula(FieldAccessPath::field("plain"), std::nullopt, false);
        interactor->checkForFormula(FieldAccessPath::field("missing"), std::nullopt, false);
        // The same interactor now gets the form as a bulk edit. The pending path from before
        // survives the new form, so both counts below stay at one and show that nothing was added.
        form.accessType = FormAccessType::bulkEdit;
        interactor->setForm(form);
        interactor->checkForFormula(FieldAccessPath::field("total"), std::nullopt, false);
        EXPECT_EQ(service->formulas.size(), 1u);
        EXPECT_EQ(interactor->onUserInputPendingFieldAccessPaths.size(), 1u);
        // Completion without an error takes the path off the pending list.
        interactor->onUserInputChainCompleted(FieldAccessPath::field("total"), std::nullopt);
        EXPECT_THAT(interactor->onUserInputPendingFieldAccessPaths, IsEmpty());
    }
}

TEST_F(EditTest, OnUserInputChangeSetIsMergedBeforeTheScreenHearsOfIt) {
    auto interactor = loadedInteractor(editForm());
    std::string cityWhenShown, nameShown;
    // Called while the update is being handled, as there is no settle() in this test: the form
    // must already hold the server's city when the screen is told.
    presenter->onWorkflow = [&](const WorkFlowChangeSet& shown) {
        cityWhenShown = textOf(*interactor->form(), "city");
        nameShown = textOf(shown.alteredForm(), "name");
    };
    interactor->saveChanges(FieldAccessPath::field("name"), TextFieldValue{"Ann"});
    // The change set is built on a fresh form whose name is empty. If the screen were handed that
    // form, nameShown would be empty instead of Ann.
    interactor->onUserInputUpdation(settingText(editForm(), "city", "Server city"));
    EXPECT_EQ(cityWhenShown, "Server city");
    EXPECT_EQ(nameShown, "Ann") << "the screen is handed the merged form, not the server's copy";
    EXPECT_EQ(textOf(*interactor->form(), "name"), "Ann") << "fields the change set does not name stay";
    EXPECT_EQ(textOf(*interactor->getUpdatedForm(), "city"), "Server city");
}

TEST_F(EditTest, CompletedCallWithAnErrorShowsItOnTheScreen) {
    auto interactor = loadedInteractor(editForm());
    // Kept in a variable so the screen's error can be compared with the very one that was passed
    // in.
    const auto error = someError("formula failed");
    interactor->onUserInputCompleted(FieldAccessPath::field("name"), std::nullopt, error);
    // The last loader call for the field carries false, so a failed call does not leave the field
    // loading.
    EXPECT_EQ(presenter->loaders.back(),
              std::make_tuple(FieldAccessPath::field("name"), std::optional<std::string>(), false));
    EXPECT_THAT(presenter->screen->errors, ElementsAre(error));
}

TEST_F(EditTest, LocationChangeSetsMergeAndReportWithTheMergedForm) {
    auto interactor = loadedInteractor(editForm());
    interactor->saveChanges(FieldAccessPath::field("name"), TextFieldValue{"Ann"});
    const auto path = FieldAccessPath::field("city");
    // A latitude without a longitude, to show that the two are passed on separately and a missing
    // one stays nullopt.
    interactor->locationUpdation(settingText(editForm(), "city", "Geocoded"),
                                 FormOnUserInputClientAPIHandler::LocationState::found, 12.5, std::nullopt,
                                 path);
    // The second change set also starts from an empty name and overwrites the city. Both reports
    // are kept, so the first can still be checked for "Geocoded" after the form has moved on to
    // "Cleared".
    interactor->locationUpdation(settingText(editForm(), "city", "Cleared"),
                                 FormOnUserInputClientAPIHandler::LocationState::notFound, std::nullopt,
                                 std::nullopt, path);
    ASSERT_EQ(presenter->locations.size(), 2u);
    EXPECT_EQ(presenter->locations[0].latitude, 12.5);
    EXPECT_EQ(presenter->locations[0].longitude, std::nullopt);
    EXPECT_EQ(textOf(presenter->locations[0].changeSet.alteredForm(), "city"), "Geocoded");
    EXPECT_EQ(textOf(presenter->locations[0].changeSet.alteredForm(), "name"), "Ann")
        << "the merged form is reported";
    EXPECT_EQ(textOf(*interactor->form(), "city"), "Cleared");
}

// With no form there is nothing to merge into. The change set is passed on unchanged, and its form
// is not taken over as the interactor's own.
TEST_F(EditTest, LocationBeforeTheFormLoadsReportsTheChangeSetAsReceived) {
    auto interactor = makeInteractor();
    interactor->locationUpdation(settingText(editForm(), "city", "Geocoded"),
                                 FormOnUserInputClientAPIHandler::LocationState::reset, std::nullopt,
                                 std::nullopt, FieldAccessPath::field("city"));
    ASSERT_EQ(presenter->locations.size(), 1u);
    EXPECT_EQ(textOf(presenter->locations[0].changeSet.alteredForm(), "city"), "Geocoded");
    EXPECT_FALSE(interactor->form());
}

}  // namespace
}  // namespace enginetest
