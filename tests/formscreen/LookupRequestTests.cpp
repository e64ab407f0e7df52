// What a lookup picker asks of the form: pages, the advanced search, the
// add-entry form's configuration and the record that form made.

#include "FormScreenFixture.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"

#include "RIRavaRodidirov/Form/IntegrationSearchCriteria.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace lookuprequests {

using namespace formscreen;
using ::testing::ElementsAre;
namespace rr = RIRavaRodidirov;

std::string keysOf(const std::vector<rr::Choice>& choices) {
    std::string keys;
    for (const auto& choice : choices) keys += (keys.empty() ? "" : ",") + choice.key;
    return keys;
}

// The engine's loading side, as calls a person could read.
class LoadingEngine : public FakeInteractor {
public:
    std::optional<std::string> reportLinkName;
    rr::LookUpAPIConfiguration::FieldInfo fieldInfo;
    bool localSearch = false;
    std::vector<rr::InputValues> written;

    using FakeInteractor::loadMoreChoice;
    using FakeInteractor::saveChanges;
    void loadMoreChoice(const FieldAccessPath& path, const std::string& text,
                        std::optional<int> startIndex) override {
        calls.push_back("page " + path.fieldLinkName() + " '" + text + "' from " +
                        (startIndex ? std::to_string(*startIndex) : "none"));
    }
    void loadMoreChoice(const FieldAccessPath& path, const rr::IntegrationSearchCriteriaList& criteria,
                        int startIndex) override {
        std::string text;
        for (const auto& c : criteria) text += c.labelName + "=" + c.searchValue + ";";
        calls.push_back("criteria " + path.fieldLinkName() + " " + text + " from " +
                        std::to_string(startIndex));
    }
    void loadAdvancedLookupDisplayFields(const FieldAccessPath& path) override {
        calls.push_back("displayFields " + path.fieldLinkName());
    }
    bool shouldLocallySearch(const FieldAccessPath&) const override { return localSearch; }
    rr::LookUpAPIConfiguration::FieldInfo getFieldInfo(const FieldAccessPath&) const override {
        return fieldInfo;
    }
    std::optional<std::string> getViewLinkName() const override { return reportLinkName; }
    void saveChanges(const FieldAccessPath& path, const rr::InputValues& value) override {
        calls.push_back("write " + path.fieldLinkName());
        written.push_back(value);
    }
    void checkAndExecuteRule(const std::string& linkName) override { calls.push_back("rule " + linkName); }
    void checkForUserInputChanges(const FieldAccessPath& path, const std::optional<std::string>&,
                                  bool) override {
        calls.push_back("onUserInput " + path.fieldLinkName());
    }
};

class LookupRequestTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        parts.interactor = engine;
        parts.build();
        engine->current = parseForm(
            R"({"linkName": "order", "displayName": "Order", "appLinkName": "demo", "appOwnerName": "owner",
                "fields": [
                {"type": "dropdown", "linkName": "vendor", "displayName": "Vendor",
                 "choices": [{"key": "v1", "value": "Acme"}, {"key": "v2", "value": "Globex"}]},
                {"type": "multiselect", "linkName": "tags", "displayName": "Tags",
                 "choices": [{"key": "t1", "value": "Urgent"}]}]})");
        parts.presenter->loadView(*engine->current, {});
        engine->calls.clear();
    }
    plexora::FieldViewModel field(const std::string& linkName) const {
        return parts.presenter->dataSource()->getViewModel(FieldAccessPath::field(linkName));
    }
    const plexora::ChoiceViewModelProtocol& choices(const std::string& linkName) {
        held = field(linkName);
        return *held.as<plexora::ChoiceViewModelProtocol>();
    }
    void setPaging(const std::string& linkName, plexora::LoadMore state) {
        auto vm = field(linkName);
        vm.mutateAs<plexora::ChoiceViewModelProtocol>()->loadMore = state;
        parts.presenter->dataSource()->setViewModel(FieldAccessPath::field(linkName), vm);
    }

    std::shared_ptr<LoadingEngine> engine = std::make_shared<LoadingEngine>();
    PresenterParts parts;
    plexora::FieldViewModel held;
};

TEST_F(LookupRequestTest, PagesAndSearchesReachTheEngineAsThePickerAskedForThem) {
    auto& presenter = *parts.presenter;
    presenter.fetchChoices(0, field("vendor"));
    presenter.fetchChoices(50, field("vendor"));
    presenter.fetchSearchChoices(0, field("vendor"), "acme");
    presenter.fetchSearchChoices(50, field("vendor"),
                                 rr::IntegrationSearchCriteriaList{{"City", "Oslo"}, {"Zip", "0150"}});
    presenter.fetchAdvancedLookupDisplayFields(FieldAccessPath::field("vendor"));
    EXPECT_THAT(engine->calls,
                ElementsAre("page vendor '' from 0", "page vendor '' from 50", "page vendor 'acme' from 0",
                            "criteria vendor City=Oslo;Zip=0150; from 50", "displayFields vendor"));

    EXPECT_FALSE(presenter.shouldLocallySearch(FieldAccessPath::field("vendor")));
    engine->localSearch = true;
    EXPECT_TRUE(presenter.shouldLocallySearch(FieldAccessPath::field("vendor")));
}

TEST_F(LookupRequestTest, WithoutAnEngineNothingLoadsAndNoAddFormOpens) {
    PresenterParts bare;
    bare.interactor = nullptr;
    bare.build();
    bare.presenter->fetchChoices(0, field("vendor"));
    EXPECT_FALSE(bare.presenter->shouldLocallySearch(FieldAccessPath::field("vendor")));
    EXPECT_FALSE(bare.presenter->lookupAssistant(field("vendor")));
    EXPECT_TRUE(engine->calls.empty());
}

TEST_F(LookupRequestTest, TheAddFormOfATopLevelFormCarriesOneAdapter) {
    engine->accessType = rr::FormAccessType::editRecord;
    engine->reportLinkName = "All_Orders";
    engine->fieldInfo.fetchedAllChoices = true;
    auto vendor = field("vendor");
    auto* lookup = vendor.mutateAs<plexora::ChoiceViewModelProtocol>();
    lookup->referenceApplicationName = "purchasing";
    lookup->referenceFormName = "vendors";
    lookup->referenceEnvironmentAppName = "production";

    const auto configuration = parts.presenter->lookupAssistant(vendor);
    ASSERT_TRUE(configuration);
    EXPECT_EQ(configuration->formType, rr::FormAccessType::lookupAddForm);
    EXPECT_EQ(configuration->referenceAppLinkName, "purchasing");
    EXPECT_EQ(configuration->referenceFormLinkName, "vendors");
    EXPECT_EQ(configuration->referenceEnvironmentAppName, "production");
    EXPECT_EQ(configuration->fieldAccessPath, FieldAccessPath::field("vendor"));
    EXPECT_EQ(configuration->viewLinkName, "All_Orders");
    EXPECT_EQ(configuration->formUniqueID, engine->current->getUniqueID());
    EXPECT_TRUE(configuration->fieldInfo.fetchedAllChoices);
    ASSERT_TRUE(configuration->formInformation);
    EXPECT_EQ(configuration->formInformation->linkName, "order");
    EXPECT_EQ(configuration->formInformation->appOwner, "owner");
    EXPECT_THAT(configuration->adapters,
                ElementsAre(rr::LookUpAPIAdapter{"demo", FieldAccessPath::field("vendor"), "order",
                                                 rr::FormAccessType::editRecord}));
}

TEST_F(LookupRequestTest, AnAddFormInsideAnAddFormCarriesItsParentsChainAndReport) {
    rr::LookUpAPIConfiguration parent;
    parent.viewLinkName = "All_Purchases";
    parent.adapters = {
        {"buying", FieldAccessPath::field("supplier"), "purchase", rr::FormAccessType::newRecord}};
    engine->lookUp = parent;
    engine->accessType = rr::FormAccessType::lookupAddForm;
    engine->reportLinkName = "ignored";

    const auto configuration = parts.presenter->lookupAssistant(field("vendor"));
    ASSERT_TRUE(configuration);
    EXPECT_EQ(configuration->viewLinkName, "All_Purchases");
    ASSERT_EQ(configuration->adapters.size(), 2u);
    EXPECT_EQ(configuration->adapters[0].formName, "purchase");
    EXPECT_EQ(configuration->adapters[1].formName, "order");
    EXPECT_EQ(configuration->adapters[1].parentFormAccessType, rr::FormAccessType::lookupAddForm);

    engine->current.reset();
    EXPECT_FALSE(parts.presenter->lookupAssistant(field("vendor")));
}

TEST_F(LookupRequestTest, ARecordMadeWhilePagesRemainIsSelectedAndStoredButNotListed) {
    setPaging("vendor", plexora::LoadMore::canLoad);
    const rr::Choice record{"v9", "Initech"};
    parts.presenter->submittedLookupChoice(record, FieldAccessPath::field("vendor"));
    EXPECT_THAT(engine->calls, ElementsAre("write vendor"));  // no rule, no on-user-input yet
    const auto& shown = choices("vendor");
    EXPECT_EQ(shown.choiceModels().size(), 2u);
    ASSERT_EQ(shown.selectedChoiceModels().size(), 1u);
    EXPECT_EQ(shown.selectedChoiceModels()[0].key, "v9");

    const auto* stored = engine->written.back().as<rr::SingleSelectChoiceFieldValue>();
    ASSERT_TRUE(stored);
    EXPECT_EQ(keysOf(stored->choices), "v1,v2,v9");
    EXPECT_EQ(stored->selectedChoice, record);

    // Once every page is loaded the record joins the list too.
    setPaging("tags", plexora::LoadMore::loaded);
    parts.presenter->submittedLookupChoice({"t7", "Fragile"}, FieldAccessPath::field("tags"));
    EXPECT_EQ(choices("tags").choiceModels().size(), 2u);
}

TEST_F(LookupRequestTest, ARecordForAFieldThatIsNoChoiceChangesNothing) {
    parts.presenter->submittedLookupChoice({"x", "X"}, FieldAccessPath::field("missing"));
    EXPECT_TRUE(engine->calls.empty());
}

}  // namespace lookuprequests
