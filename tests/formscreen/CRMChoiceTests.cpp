// A CRM field's record picker and preview as the form answers them: picks
// and clears go through the value sequence; pages and details are asked for.

#include "FormScreenFixture.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace crmchoices {

using namespace formscreen;
using ::testing::ElementsAre;
namespace rr = RIRavaRodidirov;

// Writes into the screen's log (the fixture's logging view), so the order of
// redraws and the engine's work shows.
class CRMEngine : public FakeInteractor {
public:
    std::vector<std::string>* log = nullptr;
    using FakeInteractor::saveChanges;
    void saveChanges(const FieldAccessPath& path, const rr::InputValues& value) override {
        const auto* crm = value.as<std::optional<rr::CRMFieldValue>>();
        std::string text = "write " + path.fieldLinkName() + "=";
        if (crm && *crm) {
            text += (*crm)->id + "(";
            for (const auto& pair : (*crm)->keyvaluePairs) text += pair.key + ":" + pair.value + " ";
            text += ")";
        } else {
            text += crm ? "none" : "?";
        }
        log->push_back(text);
    }
    void checkAndExecuteRule(const std::string& linkName) override { log->push_back("rule " + linkName); }
    void checkForUserInputChanges(const FieldAccessPath& path, const std::optional<std::string>&,
                                  bool) override {
        log->push_back("onUserInput " + path.fieldLinkName());
    }
    void loadMoreChoiceforCRM(const FieldAccessPath& path, const std::string& text,
                              std::optional<int> startIndex) override {
        log->push_back("page " + path.topLevelLinkName() + " '" + text + "' from " +
                       (startIndex ? std::to_string(*startIndex) : "none"));
    }
    void loadChoiceforCRM(const FieldAccessPath& path, const std::string& id) override {
        log->push_back("details " + path.topLevelLinkName() + " " + id);
    }
};

class CRMChoiceTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        engine->log = view->log.get();
        parts.interactor = engine;
        parts.view = view;
        parts.build();
        engine->current = parseForm(
            R"({"linkName": "f", "displayName": "F", "appLinkName": "a", "appOwnerName": "o", "fields": [
                {"type": "crm", "linkName": "contact", "displayName": "Contact", "module": 1}]})");
        parts.presenter->loadView(*engine->current, {});
        log.clear();
    }
    plexora::CRMViewModel picker(std::vector<std::string> ids) const {
        auto held = parts.presenter->dataSource()->getViewModel(FieldAccessPath::field("contact"));
        auto crm = *held.as<plexora::CRMViewModel>();
        crm.records.clear();
        for (const auto& id : ids) {
            rr::CRMFieldValue value;
            value.id = id;
            value.displayText = "Name " + id;
            value.keyvaluePairs = {{"Email", id + "@example.test"}};
            crm.records.emplace_back(value, rr::ModuleType::contacts);
        }
        return crm;
    }
    std::optional<std::string> shown() const {
        auto held = parts.presenter->dataSource()->getViewModel(FieldAccessPath::field("contact"));
        const auto& selected = held.as<plexora::CRMViewModel>()->selectedRecord;
        return selected ? std::optional(selected->id) : std::nullopt;
    }

    std::shared_ptr<CRMEngine> engine = std::make_shared<CRMEngine>();
    std::shared_ptr<LoggingView> view = std::make_shared<LoggingView>();
    CallLog& log = *view->log;
    PresenterParts parts;
};

TEST_F(CRMChoiceTest, APickedRecordIsStoredRedrawnWrittenThenOnUserInputThenRules) {
    auto& presenter = *parts.presenter;
    presenter.fieldEditor()->selectedCRMChoice(2, picker({"c1", "c2", "c3"}));
    EXPECT_THAT(log, ElementsAre("redraw animated", "write contact=c3(Email:c3@example.test )",
                                 "onUserInput contact", "rule contact"));
    EXPECT_EQ(shown(), "c3");

    // The same record again still reaches the form; a search list's record is its own.
    log.clear();
    presenter.fieldEditor()->selectedCRMChoice(2, picker({"c1", "c2", "c3"}));
    presenter.fieldEditor()->selectedCRMChoice(0, picker({"s9"}));
    EXPECT_THAT(
        log, ElementsAre("redraw animated", "write contact=c3(Email:c3@example.test )", "onUserInput contact",
                         "rule contact", "redraw animated", "write contact=s9(Email:s9@example.test )",
                         "onUserInput contact", "rule contact"));
    EXPECT_EQ(shown(), "s9");
}

TEST_F(CRMChoiceTest, AClearOrAnIndexPastTheEndWritesNoRecordAndStillRuns) {
    auto& presenter = *parts.presenter;
    presenter.fieldEditor()->selectedCRMChoice(0, picker({"c1"}));
    log.clear();
    presenter.fieldEditor()->selectedCRMChoice(3, picker({"c1", "c2", "c3"}));
    EXPECT_THAT(log,
                ElementsAre("redraw animated", "write contact=none", "onUserInput contact", "rule contact"));
    EXPECT_EQ(shown(), std::nullopt);

    log.clear();
    const auto list = picker({"c1"});
    presenter.fieldEditor()->deSelectedCRMChoice(list.records[0], list);
    EXPECT_THAT(log,
                ElementsAre("redraw animated", "write contact=none", "onUserInput contact", "rule contact"));
}

TEST_F(CRMChoiceTest, PagesSearchesAndDetailsAreAskedAsThePickerGaveThem) {
    auto& presenter = *parts.presenter;
    presenter.fetchCRMChoices(25, picker({}));
    presenter.fetchCRMSearchChoices(0, picker({}), "asha");
    presenter.fetchCRMChoice("c-77", picker({}));
    // A row editor's CRM field names its row in the path it gives.
    presenter.fetchCRMChoices(FieldAccessPath::subFormField("visits", "r1", "contact"), "ravi", 10);
    presenter.fetchCRMChoice("c-78", FieldAccessPath::subFormField("visits", "r1", "contact"));
    EXPECT_THAT(log,
                ElementsAre("page contact '' from 25", "page contact 'asha' from 0", "details contact c-77",
                            "page visits 'ravi' from 10", "details visits c-78"));
}

TEST_F(CRMChoiceTest, WithoutAnEngineAPickIsOnlyShown) {
    PresenterParts bare;
    bare.interactor = nullptr;
    bare.view = view;
    bare.build();
    bare.presenter->loadView(*engine->current, {});
    log.clear();
    bare.presenter->fieldEditor()->selectedCRMChoice(1, picker({"c1", "c2"}));
    bare.presenter->fetchCRMChoices(0, picker({}));
    EXPECT_THAT(log, ElementsAre("redraw animated"));
    const auto held = bare.presenter->dataSource()->getViewModel(FieldAccessPath::field("contact"));
    ASSERT_TRUE(held.as<plexora::CRMViewModel>()->selectedRecord);
    EXPECT_EQ(held.as<plexora::CRMViewModel>()->selectedRecord->id, "c2");
}

}  // namespace crmchoices
