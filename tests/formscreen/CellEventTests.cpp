// What the presenter does with a cell's reports: keystrokes, the end of an
// edit, choices and a decision box, as the engine and the screen hear them.

#include "FormScreenFixture.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/FormEditValue.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/NameViewModel.h"
#include "Form/LiveForm/ViewModel/OnUserInputChangeProtocol.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"
#include "Form/Pickers/PickerDelegate.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace cellevents {

using namespace formscreen;
using RIRavaRodidirov::InputValues;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string describe(const InputValues& value) {
    if (const auto* text = value.as<RIRavaRodidirov::TextFieldValue>()) return text->value;
    if (const auto* decision = value.as<RIRavaRodidirov::DecisionFieldValue>())
        return decision->value ? "yes" : "no";
    if (const auto* phone = value.as<RIRavaRodidirov::PhoneInputValue>())
        return phone->callingCode + phone->number;
    if (const auto* single = value.as<RIRavaRodidirov::SingleSelectChoiceFieldValue>())
        return "{" + (single->selectedChoice ? single->selectedChoice->key : std::string()) + "}";
    if (const auto* multi = value.as<RIRavaRodidirov::MultiSelectChoiceFieldValue>()) {
        std::string keys;
        for (const auto& choice : multi->selectedChoices) keys += (keys.empty() ? "" : ",") + choice.key;
        return "[" + keys + "]/" + std::to_string(multi->choices.size());
    }
    return "?";
}

// The engine, recording what the presenter hands it, in order.
class RecordingEngine : public FakeInteractor {
public:
    std::vector<std::string> log;
    using FakeInteractor::saveChanges;
    void saveChanges(const FieldAccessPath& path, const InputValues& value) override {
        log.push_back("save " + RIRavaRodidirov::FieldAccessPath::getLinkNameForV2(path) + "=" +
                      describe(value));
    }
    void checkAndExecuteRule(const std::string& linkName) override { log.push_back("rule " + linkName); }
    void downLoadPublicData(const FieldAccessPath& path, const std::string& urlString) override {
        log.push_back("fetch " + RIRavaRodidirov::FieldAccessPath::getLinkNameForV2(path) + " " + urlString);
    }
    void checkForUserInputChanges(const FieldAccessPath& path, const std::optional<std::string>& tagId,
                                  bool updateLocation) override {
        log.push_back("onUserInput " + RIRavaRodidirov::FieldAccessPath::getLinkName(path) +
                      (tagId ? " " + *tagId : std::string()) + (updateLocation ? "" : " (no lookup)"));
    }
};

class CellEventTest : public FormScreenFixture {
protected:
    void load(const std::string& fieldsJson) {
        parts.interactor = engine;
        parts.build();
        const auto form = parseForm(
            R"({"linkName": "f", "displayName": "F", "appLinkName": "a", "appOwnerName": "o", "fields": [)" +
            fieldsJson + "]}");
        engine->current = form;
        parts.presenter->loadView(form, {});
        parts.view->calls.clear();
    }
    plexora::FieldViewModel field(const std::string& linkName) const {
        return parts.presenter->dataSource()->getViewModel(FieldAccessPath::field(linkName));
    }
    std::string shown(const std::string& linkName) const {
        const auto* text = field(linkName).as<plexora::OnUserInputChangeProtocol>();
        return text ? text->fieldValue() : "?";
    }

    std::shared_ptr<RecordingEngine> engine = std::make_shared<RecordingEngine>();
    PresenterParts parts;
};

TEST_F(CellEventTest, KeystrokesRunTheRuleAndTheEndOfAChangedEditRunsOnUserInputOnce) {
    load(R"({"type": "singleLine", "linkName": "t", "displayName": "T", "value": "A"})");
    auto& presenter = *parts.presenter;
    presenter.fieldEditor()->didChange("B", field("t"), false, nullptr);
    presenter.fieldEditor()->didChange("Bo", field("t"), false, nullptr);
    EXPECT_EQ(shown("t"), "Bo");
    EXPECT_THAT(engine->log, ElementsAre("save t=B", "rule t", "save t=Bo", "rule t"));

    engine->log.clear();
    presenter.fieldEditor()->didEndEditing("Bo", field("t"));
    presenter.fieldEditor()->didEndEditing("Bo", field("t"));  // ended again, same value: stored, no new work
    presenter.fieldEditor()->didEndEditing(std::nullopt, field("t"));  // cleared: the empty text is the value
    EXPECT_THAT(engine->log,
                ElementsAre("save t=Bo", "onUserInput t", "save t=Bo", "save t=", "onUserInput t"));
    EXPECT_EQ(shown("t"), "");
    // A plain text's row is not reloaded: its shown form is what was typed.
    EXPECT_THAT(parts.view->calls, IsEmpty());
}

TEST_F(CellEventTest, TheEndOfAnEditReloadsOnlyRowsShownInAnotherForm) {
    load(
        R"({"type": "decimal", "linkName": "grouped", "displayName": "G", "numberFormat": 4, "decimalLength": 2},
            {"type": "decimal", "linkName": "plain", "displayName": "P", "numberFormat": 0},
            {"type": "currency", "linkName": "money", "displayName": "M", "numberFormat": 1},
            {"type": "number", "linkName": "count", "displayName": "C", "numberFormat": 2},
            {"type": "percentage", "linkName": "share", "displayName": "S", "numberFormat": 1})");
    struct Case {
        const char* linkName;
        bool reloads;
    } cases[] = {{"grouped", true}, {"plain", false}, {"money", true}, {"count", true}, {"share", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.linkName);
        parts.view->calls.clear();
        parts.presenter->fieldEditor()->didEndEditing("1234.5", field(c.linkName));
        EXPECT_EQ(shown(c.linkName), "1234.5");  // stored raw
        EXPECT_EQ(parts.view->calls,
                  c.reloads ? std::vector<std::string>{"reload(1)"} : std::vector<std::string>{});
    }
}

TEST_F(CellEventTest, BeginningAnEditClearsAShownErrorWithOneRemeasure) {
    load(R"({"type": "singleLine", "linkName": "t", "displayName": "T"},
            {"type": "singleLine", "linkName": "u", "displayName": "U"})");
    parts.presenter->dataSource()->setErrorMessage(FieldAccessPath::field("t"), "Wrong");
    parts.presenter->fieldEditor()->willBeginEditing(field("t"));
    parts.presenter->fieldEditor()->willBeginEditing(field("u"));
    EXPECT_FALSE(field("t")->fieldBase.error);
    EXPECT_THAT(parts.view->calls, ElementsAre("beginUpdates", "endUpdates"));
}

TEST_F(CellEventTest, ChoicesWriteTheWholeValueAndARepeatedPickIsNothing) {
    load(R"({"type": "checkbox", "linkName": "checks", "displayName": "Checks",
             "choices": [{"key": "power", "value": "Power off"}, {"key": "ppe", "value": "PPE worn"}]},
            {"type": "radio", "linkName": "size", "displayName": "Size",
             "choices": [{"key": "s", "value": "Small"}, {"key": "l", "value": "Large"}]})");
    auto& presenter = *parts.presenter;
    const auto choice = [&](const std::string& linkName, std::size_t index) {
        return field(linkName).as<plexora::ChoiceViewModelProtocol>()->choiceModels().at(index);
    };
    presenter.fieldEditor()->selected(choice("checks", 1), field("checks"));
    presenter.fieldEditor()->selected(choice("checks", 0), field("checks"));
    presenter.fieldEditor()->selected(choice("checks", 1), field("checks"));  // picked already
    presenter.fieldEditor()->deSelected(choice("checks", 1), field("checks"));
    presenter.fieldEditor()->selected(choice("size", 1), field("size"));
    presenter.fieldEditor()->deSelected(choice("size", 1), field("size"));
    EXPECT_THAT(engine->log,
                ElementsAre("save checks=[ppe]/2", "onUserInput checks ppe", "rule checks",
                            "save checks=[ppe,power]/2", "onUserInput checks power", "rule checks",
                            "save checks=[power]/2", "onUserInput checks ppe", "rule checks", "save size={l}",
                            "onUserInput size l", "rule size",  //
                            "save size={}", "onUserInput size l", "rule size"));
    const auto* checks = field("checks").as<plexora::ChoiceViewModelProtocol>();
    ASSERT_EQ(checks->selectedChoiceModels().size(), 1u);
    EXPECT_EQ(checks->selectedChoiceModels()[0].key, "power");
}

TEST_F(CellEventTest, ADecisionBoxCommitsEachFlipInOrder) {
    load(R"({"type": "decisionBox", "linkName": "agree", "displayName": "Agree", "value": false})");
    parts.presenter->fieldEditor()->switchValueChanged(true, field("agree"));
    parts.presenter->fieldEditor()->switchValueChanged(false, field("agree"));
    EXPECT_THAT(engine->log, ElementsAre("save agree=yes", "onUserInput agree", "rule agree", "save agree=no",
                                         "onUserInput agree", "rule agree"));
    // No error was shown: no re-measure and no row reload.
    EXPECT_THAT(parts.view->calls, IsEmpty());
}

TEST_F(CellEventTest, DroppedContactValuesAreCommittedUnlessTheFieldRefusesEdits) {
    load(R"({"type": "email", "linkName": "mail", "displayName": "Mail"},
            {"type": "email", "linkName": "locked", "displayName": "Locked", "disabled": true},
            {"type": "phoneNumber", "linkName": "phone", "displayName": "Phone", "region": "IN"})");
    auto& presenter = *parts.presenter;
    presenter.dropEmail("ann@example.com", *field("mail").as<plexora::SingleLineViewModel>());
    presenter.dropEmail("ann@example.com", *field("locked").as<plexora::SingleLineViewModel>());
    EXPECT_EQ(shown("mail"), "ann@example.com");
    EXPECT_EQ(shown("locked"), "");
    presenter.dropPhoneNumber("12345", RIRavaRodidirov::Choice{"US", "+1"},
                              *field("phone").as<plexora::PhoneNumberViewModel>());
    EXPECT_THAT(engine->log,
                ElementsAre("save mail=ann@example.com", "onUserInput mail", "rule mail", "save phone={US}",
                            "save phone=+112345", "onUserInput phone", "rule phone"));
    // Too short for its plan: the number is kept and shown with the error.
    EXPECT_EQ(shown("phone"), "12345");
    EXPECT_EQ(field("phone")->fieldBase.error,
              plexora::KQLocalizedString("form.phonenumber.entervalidmessage"));
}

// The boxes of a name or an address, as the cell shows them.
std::string boxes(const plexora::FieldViewModel& field) {
    std::string out;
    for (const auto& sub : field.as<plexora::CompositeFieldViewProtocol>()->subFieldViewModels()) {
        out += out.empty() ? "" : "|";
        if (const auto* text = std::get_if<plexora::TextSubFieldViewModel>(&sub)) out += text->fieldValue;
        if (const auto* choice = std::get_if<plexora::ChoiceSubFieldViewModel>(&sub))
            out += choice->fieldValue.selectedChoice ? choice->fieldValue.selectedChoice->key : "-";
    }
    return out;
}

TEST_F(CellEventTest, ADroppedCardFillsANameOrAddressAndTheFormGetsTheCountryTheCellShows) {
    const std::string countries =
        R"("choices": [{"key": "IN", "value": "India"}, {"key": "FR", "value": "France"}])";
    load(R"({"type": "address", "linkName": "site", "displayName": "Site", "subFields": [
              {"type": "addressLine1", "linkName": "l1"}, {"type": "addressLine2", "linkName": "l2", "value": "Old"},
              {"type": "districtCity", "linkName": "city", "hidden": true},
              {"type": "country", "linkName": "land", "selected": "FR", )" +
         countries + R"(}]},
            {"type": "address", "linkName": "locked", "displayName": "Locked", "disabled": true,
             "subFields": [{"type": "addressLine1", "linkName": "l1", "value": "Kept"}]},
            {"type": "name", "linkName": "who", "displayName": "Who", "subFields": [
              {"type": "prefix", "linkName": "pre", "choices": [{"key": "Dr"}, {"key": "Mr", "value": "Mister"}]},
              {"type": "firstName", "linkName": "first"}, {"type": "suffix", "linkName": "suf", "value": "Jr"}]})");
    auto& presenter = *parts.presenter;
    // A country named by its name: the cell and the form both get India's key;
    // an empty second line clears it; a hidden box keeps what it held.
    presenter.dropAddress({"1 Main St", "", "Pune", "MH", "411001", "India"},
                          *field("site").as<plexora::AddressViewModel>());
    EXPECT_EQ(boxes(field("site")), "1 Main St|||IN");
    presenter.dropAddress({"Elsewhere", "", "", "", "", ""},
                          *field("locked").as<plexora::AddressViewModel>());
    EXPECT_EQ(boxes(field("locked")), "Kept");
    // "Mr" is offered only as "Mister": the prefix stays; "Dr" is offered.
    presenter.dropName({"Mr", "Ann", "", ""}, *field("who").as<plexora::NameViewModel>());
    EXPECT_EQ(boxes(field("who")), "-|Ann|");
    presenter.dropName({"Dr", "Bo", "", ""}, *field("who").as<plexora::NameViewModel>());
    EXPECT_EQ(boxes(field("who")), "Dr|Bo|");
    EXPECT_THAT(engine->log,
                ElementsAre("save site.l1=1 Main St", "save site.l2=", "save site.land={IN}",
                            "onUserInput site", "rule site", "save who.first=Ann",
                            "save who.suf=", "onUserInput who", "rule who", "save who.pre={Dr}",
                            "save who.first=Bo", "save who.suf=", "onUserInput who", "rule who"));
    EXPECT_THAT(parts.view->calls, ElementsAre("reload(1)", "reload(1)", "reload(1)"));
}

TEST_F(CellEventTest, AdjustedCoordinatesAreWrittenAsTextsWithoutALookupOrRules) {
    load(R"({"type": "address", "linkName": "site", "displayName": "Site", "latitude": 12.5,
             "subFields": [{"type": "districtCity", "linkName": "city"}]})");
    auto& presenter = *parts.presenter;
    const auto opened = [&] {
        // The key is not read: only the view model the adjuster was opened with.
        return std::optional<std::unordered_map<std::string, std::any>>{
            {{"anything", std::any(*field("site").as<plexora::AddressViewModel>())}}};
    };
    presenter.fieldEditor()->updateLocation(45, 0.00005, opened());
    presenter.fieldEditor()->updateLocation(45, 0.00005, opened());  // unchanged: nothing at all
    presenter.fieldEditor()->updateLocation(-0.5, -73.985656, std::nullopt);
    presenter.fieldEditor()->updateLocation(-0.5, -73.985656,
                                            {{{"site", std::any(std::string("not a view model"))}}});
    EXPECT_THAT(engine->log, ElementsAre("save site.site_latitude=45.0", "save site.site_longitude=5e-05",
                                         "onUserInput site (no lookup)"));
    EXPECT_THAT(parts.view->calls, ElementsAre("reloadLocationInfoForCells"));
    EXPECT_EQ(field("site").as<plexora::AddressViewModel>()->latitude(), 45);
}

TEST_F(CellEventTest, APopOverPickersDoneAndClearAreCommittedWithTheFieldsRules) {
    load(R"({"type": "date", "linkName": "due", "displayName": "Due"})");
    auto& presenter = *parts.presenter;
    const plexora::PickerUserInfo opened{{{"due", std::any(field("due"))}}};
    presenter.fieldEditor()->pickerDonePressed("01-Jan-2027", opened);
    EXPECT_EQ(shown("due"), "01-Jan-2027");
    presenter.fieldEditor()->pickerClearPressed(opened);
    EXPECT_EQ(shown("due"), "");
    presenter.fieldEditor()->pickerDonePressed("02-Jan-2027", std::nullopt);
    presenter.fieldEditor()->pickerDonePressed("02-Jan-2027", plexora::PickerUserInfo(std::in_place));
    EXPECT_THAT(engine->log, ElementsAre("save due=01-Jan-2027", "onUserInput due", "rule due",
                                         "save due=", "onUserInput due", "rule due"));
    EXPECT_THAT(parts.view->calls, ElementsAre("reload(1)", "reload(1)"));
}

TEST_F(CellEventTest, OnlyANonEmptyAddressTypedInAnImagesAddressBoxFetchesTheImage) {
    load(R"({"type": "image", "linkName": "photo", "displayName": "Photo"})");
    auto& presenter = *parts.presenter;
    const auto image = field("photo");
    const auto& box = image.as<plexora::ImageViewModel>()->urlSubField();
    presenter.fieldEditor()->didEndEditing("", &box, image);
    presenter.fieldEditor()->didEndEditing(std::nullopt, &box, image);
    presenter.fieldEditor()->didEndEditing("https://img.example/a.png", &box, field("photo"));
    std::vector<std::string> fetches;
    for (const auto& line : engine->log)
        if (line.starts_with("fetch ")) fetches.push_back(line);
    EXPECT_THAT(fetches, ElementsAre("fetch photo." + box.linkName + " https://img.example/a.png"));
    // Its answer is taken while the box still holds that address, and dropped after.
    const auto boxPath = FieldAccessPath::subField("photo", box.linkName);
    presenter.urlImage({1, 2, 3}, boxPath, "https://img.example/old.png");
    EXPECT_EQ(field("photo").as<plexora::ImageViewModel>()->dataState, plexora::MediaDataState::fetching);
    presenter.urlImage({1, 2, 3}, boxPath, "https://img.example/a.png");
    EXPECT_EQ(field("photo").as<plexora::ImageViewModel>()->dataState, plexora::MediaDataState::corrupted);
}

TEST_F(CellEventTest, WithoutAnEngineOnlyTheDataSourceChanges) {
    parts.interactor = nullptr;
    parts.build();
    const auto form = textForm({"t"});
    parts.presenter->loadView(form, {});
    parts.presenter->fieldEditor()->didChange("x", field("t"), false, nullptr);
    parts.presenter->fieldEditor()->didEndEditing("xy", field("t"));
    EXPECT_EQ(shown("t"), "xy");
}

}  // namespace cellevents
