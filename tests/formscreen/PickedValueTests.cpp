// Values the form's pickers hand back, as the screen and the engine hear
// them: stored, redrawn, written, then on-user-input work, then rules.

#include "FormScreenFixture.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pickedvalues {

using namespace formscreen;
using RIRavaRodidirov::InputValues;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string keysOf(const std::vector<RIRavaRodidirov::Choice>& choices) {
    std::string keys;
    for (const auto& choice : choices) keys += (keys.empty() ? "" : ",") + choice.key;
    return keys;
}

std::string describe(const InputValues& value) {
    if (const auto* single = value.as<RIRavaRodidirov::SingleSelectChoiceFieldValue>())
        return "{" + (single->selectedChoice ? single->selectedChoice->key : std::string()) + "}";
    if (const auto* multi = value.as<RIRavaRodidirov::MultiSelectChoiceFieldValue>())
        return "[" + keysOf(multi->selectedChoices) + "]";
    return "?";
}

// The engine writes into the screen's log (the fixture's logging view), so
// their order shows.
class SequenceEngine : public FakeInteractor {
public:
    std::vector<std::string>* log = nullptr;
    std::vector<InputValues> written;
    using FakeInteractor::saveChanges;
    void saveChanges(const FieldAccessPath& path, const InputValues& value) override {
        written.push_back(value);
        log->push_back("write " + RIRavaRodidirov::FieldAccessPath::getLinkNameForV2(path) + "=" +
                       describe(value));
    }
    void checkAndExecuteRule(const std::string& linkName) override { log->push_back("rule " + linkName); }
    void checkForUserInputChanges(const FieldAccessPath& path, const std::optional<std::string>&,
                                  bool updateLocation) override {
        log->push_back("onUserInput " + RIRavaRodidirov::FieldAccessPath::getLinkNameForV2(path) +
                       (updateLocation ? "" : " (no location)"));
    }
};

class PickedValueTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        engine->log = view->log.get();
        parts.interactor = engine;
        parts.view = view;
        parts.build();
        const auto form = parseForm(
            R"({"linkName": "f", "displayName": "F", "appLinkName": "a", "appOwnerName": "o", "fields": [
                {"type": "dropdown", "linkName": "priority", "displayName": "Priority", "allowOther": true,
                 "choices": [{"key": "lo", "value": "Low"}, {"key": "hi", "value": "High"}]},
                {"type": "multiselect", "linkName": "skills", "displayName": "Skills",
                 "choices": [{"key": "el", "value": "Electrical"}, {"key": "pl", "value": "Plumbing"},
                             {"key": "hv", "value": "HVAC"}]}]})");
        engine->current = form;
        parts.presenter->loadView(form, {});
        log.clear();
    }
    plexora::FieldViewModel field(const std::string& linkName) const {
        return parts.presenter->dataSource()->getViewModel(FieldAccessPath::field(linkName));
    }
    plexora::ChoiceModel choice(const std::string& linkName, std::size_t index) const {
        return field(linkName).as<plexora::ChoiceViewModelProtocol>()->choiceModels().at(index);
    }

    std::shared_ptr<SequenceEngine> engine = std::make_shared<SequenceEngine>();
    std::shared_ptr<LoggingView> view = std::make_shared<LoggingView>();
    CallLog& log = *view->log;
    PresenterParts parts;
};

TEST_F(PickedValueTest, APickedChoiceIsStoredRedrawnWrittenThenOnUserInputThenRules) {
    auto& presenter = *parts.presenter;
    presenter.fieldEditor()->didSelectChoice(choice("priority", 1), field("priority"));
    EXPECT_THAT(
        log, ElementsAre("redraw animated", "write priority={hi}", "onUserInput priority", "rule priority"));
    EXPECT_EQ(field("priority").as<plexora::ChoiceViewModelProtocol>()->selectedChoiceModels().at(0).key,
              "hi");

    // The same pick again: nothing to redraw, but the form hears it all again.
    log.clear();
    presenter.fieldEditor()->didSelectChoice(choice("priority", 1), field("priority"));
    EXPECT_THAT(log, ElementsAre("write priority={hi}", "onUserInput priority", "rule priority"));

    // Clearing the selection still writes every choice with none selected.
    log.clear();
    presenter.fieldEditor()->didSelectChoice(std::nullopt, field("priority"));
    EXPECT_THAT(log,
                ElementsAre("redraw animated", "write priority={}", "onUserInput priority", "rule priority"));
    const auto* cleared = engine->written.back().as<RIRavaRodidirov::SingleSelectChoiceFieldValue>();
    ASSERT_TRUE(cleared);
    EXPECT_EQ(keysOf(cleared->choices), "lo,hi");
}

TEST_F(PickedValueTest, AMultipleSelectionIsRedrawnWithoutAnimationEachTimeItChanges) {
    auto& presenter = *parts.presenter;
    presenter.fieldEditor()->didSelectChoices({choice("skills", 2), choice("skills", 0)}, field("skills"));
    presenter.fieldEditor()->didSelectChoices({choice("skills", 2), choice("skills", 0)}, field("skills"));
    presenter.fieldEditor()->didSelectChoices({}, field("skills"));
    EXPECT_THAT(log, ElementsAre("redraw", "write skills=[hv,el]", "onUserInput skills", "rule skills",  //
                                 "write skills=[hv,el]", "onUserInput skills", "rule skills",            //
                                 "redraw", "write skills=[]", "onUserInput skills", "rule skills"));
}

TEST_F(PickedValueTest, AnOtherChoiceIsWrittenUnderItsTypedText) {
    plexora::ChoiceModel other = *plexora::ChoiceModel::make(
        RIRavaRodidirov::Choice{plexora::ChoiceModel::OTHER_CHOICE_KEY(), "Teal"}, {.isOtherChoice = true});
    parts.presenter->fieldEditor()->didSelectChoice(other, field("priority"));
    const auto* written = engine->written.back().as<RIRavaRodidirov::SingleSelectChoiceFieldValue>();
    ASSERT_TRUE(written);
    ASSERT_TRUE(written->selectedChoice);
    EXPECT_EQ(*written->selectedChoice, (RIRavaRodidirov::Choice{"Teal", "Teal"}));
    for (const auto& listed : written->choices)
        EXPECT_NE(listed.key, plexora::ChoiceModel::OTHER_CHOICE_KEY());
    EXPECT_THAT(log, ElementsAre("redraw animated", "write priority={Teal}", "onUserInput priority",
                                 "rule priority"));
}

TEST_F(PickedValueTest, AClosedScreenIsNotRedrawnAndNoEngineMeansNoWrite) {
    // The screen has gone: the form still hears the value.
    parts.presenter = std::make_shared<plexora::FormPresenter>(
        std::weak_ptr<plexora::FormViewProtocol>(), engine, parts.router, plexora::FormPresenter::Options{});
    parts.presenter->loadView(*engine->current, {});
    log.clear();
    parts.presenter->fieldEditor()->didSelectChoice(choice("priority", 0), field("priority"));
    EXPECT_THAT(log, ElementsAre("write priority={lo}", "onUserInput priority", "rule priority"));

    // No engine: the field shows the pick, nothing else happens.
    parts.presenter = std::make_shared<plexora::FormPresenter>(view, nullptr, parts.router,
                                                               plexora::FormPresenter::Options{});
    parts.presenter->loadView(*engine->current, {});
    log.clear();
    parts.presenter->fieldEditor()->didSelectChoices({choice("skills", 1)}, field("skills"));
    EXPECT_THAT(log, ElementsAre("redraw"));
    EXPECT_EQ(field("skills").as<plexora::ChoiceViewModelProtocol>()->selectedChoiceModels().at(0).key, "pl");
}

TEST_F(PickedValueTest, ALookupRecordIsSelectedAtOnceAndItsRulesWaitForTheAddFormToClose) {
    parts.presenter->fieldEditor()->didSelectChoices({choice("skills", 0)}, field("skills"));
    log.clear();
    const RIRavaRodidirov::Choice record{"r42", "Record 42"};
    parts.presenter->submittedLookupChoice(record, FieldAccessPath::field("skills"));
    EXPECT_THAT(log, ElementsAre("redraw animated", "write skills=[el,r42]"));
    const auto* shown = field("skills").as<plexora::ChoiceViewModelProtocol>();
    ASSERT_EQ(shown->selectedChoiceModels().size(), 2u);
    EXPECT_EQ(shown->selectedChoiceModels().at(1).key, "r42");

    log.clear();
    parts.presenter->dismissedLookupChoice(record, FieldAccessPath::field("skills"));
    EXPECT_THAT(log, ElementsAre("onUserInput skills", "rule skills"));
}

}  // namespace pickedvalues
