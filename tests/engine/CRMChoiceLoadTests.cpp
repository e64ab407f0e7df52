// A CRM field's records through the engine: plain pages take their place in
// the field at their start index, searches never touch the form, a record's
// details go to the presenter, and every request is answered, also those
// that cannot be made.
#include "engine/EngineTestSupport.h"

#include "RIRavaRodidirov/Form/Services/FormCoding.h"

#include <gmock/gmock.h>

namespace enginetest {
namespace {

using namespace RIRavaRodidirov;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using CRMRecords = KQFormAPIService::CRMRecords;

// Keeps each CRM request for the test to answer.
class CRMService final : public FakeFormService {
public:
    struct Call {
        std::string text;  // what the request named
        CompletionHandler<CRMRecords> done;
    };
    std::vector<Call> calls;

    static std::string named(const FormInfo& info, ModuleType module) {
        return info.linkName + "/" + info.appLinkName + "/" + info.appOwner + " module " +
               std::to_string(static_cast<int>(module)) + (info.openUrlInfo ? " with open URL" : "") +
               (info.environmentInfo ? " with environment" : "");
    }
    void fetchChoicesFromCRMForm(const std::string& search, const std::string& componentId, int from,
                                 const FormInfo& info, ModuleType module,
                                 CompletionHandler<CRMRecords> done) override {
        calls.push_back({"page '" + search + "' component " + componentId + " @" + std::to_string(from) +
                             " " + named(info, module),
                         std::move(done)});
    }
    void fetchDetailsForCRMField(const std::string& componentId, const FormInfo& info, ModuleType module,
                                 const std::string& id, CompletionHandler<CRMRecords> done) override {
        calls.push_back(
            {"details " + id + " component " + componentId + " " + named(info, module), std::move(done)});
    }
    using FakeFormService::fetchDetailsForCRMField;

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& call : calls) out.push_back(call.text);
        return out;
    }
    void answer(std::vector<std::string> ids) {
        CRMRecords records;
        for (auto& id : ids) records.push_back({"Name " + id, id, {}, ModuleType::contacts});
        auto done = std::move(calls.back().done);
        calls.pop_back();
        done(std::move(records));
    }
    void fail() {
        auto done = std::move(calls.back().done);
        calls.pop_back();
        done(Base::makeUnexpected(someError("no CRM")));
    }
};

std::vector<std::string> idRange(int from, int to) {
    std::vector<std::string> ids;
    for (int i = from; i <= to; ++i) ids.push_back("r" + std::to_string(i));
    return ids;
}

std::shared_ptr<CRMField> crmField(std::string linkName, int held, std::optional<int> componentId = 42) {
    auto field = std::make_shared<CRMField>(named(std::move(linkName)));
    field->moduleType = ModuleType::contacts;
    field->formCompId = componentId;
    for (const auto& id : idRange(1, held))
        field->fetchedValues.push_back({"Name " + id, id, {}, field->moduleType});
    return field;
}

std::string heldIds(const FieldProtocol* field) {
    const auto* crm = dynamic_cast<const CRMField*>(field);
    if (!crm) return "?";
    std::string ids;
    for (const auto& record : crm->fetchedValues) ids += (ids.empty() ? "" : ",") + record.id;
    return ids;
}

std::string joined(const std::vector<std::string>& ids) {
    std::string out;
    for (const auto& id : ids) out += (out.empty() ? "" : ",") + id;
    return out;
}

class CRMChoiceLoadTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        KQFormAPIService::setShared(crm);
    }
    void TearDown() override {
        crm->calls.clear();
        KQFormAPIService::setShared(service);
        EngineFixture::TearDown();
    }
    std::shared_ptr<plexora::FormInteractor> withForm(Form form) {
        auto interactor = makeInteractor();
        interactor->setForm(std::move(form));
        return interactor;
    }
    std::shared_ptr<CRMService> crm = std::make_shared<CRMService>();
    const FieldAccessPath path = FieldAccessPath::field("contact");
};

TEST_F(CRMChoiceLoadTest, APlainPageTakesItsPlaceAtItsStartIndexAndASearchPageLeavesTheFormAlone) {
    const std::string twenty = joined(idRange(1, 20));
    struct Case {
        const char* name;
        std::string search;
        std::optional<int> start;
        std::vector<std::string> page;
        const char* asked;  // the start index the core is asked from
        std::string held;   // the field's records afterwards
    };
    const std::vector<Case> cases{
        {"next page, no start index", "", std::nullopt, idRange(21, 30), "@20", joined(idRange(1, 30))},
        {"next page by its index", "", 20, idRange(21, 30), "@20", joined(idRange(1, 30))},
        // Asked again from 0 (a picker reopened): the page replaces what it
        // covers instead of being held twice.
        {"first page again", "", 0, idRange(1, 10), "@0", twenty},
        {"a page overlapping the end", "", 15, idRange(16, 25), "@15", joined(idRange(1, 25))},
        {"a search", "ann", 0, {"r3", "r7"}, "@0", twenty},
        {"an empty page", "", 20, {}, "@20", twenty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        presenter->choicePages.clear();
        auto interactor = withForm(makeForm({text("note"), crmField("contact", 20)}));
        interactor->loadMoreChoiceforCRM(path, c.search, c.start);
        ASSERT_EQ(crm->calls.size(), 1u);
        EXPECT_EQ(crm->calls[0].text,
                  "page '" + c.search + "' component 42 " + c.asked + " order/demo/owner module 1");
        crm->answer(c.page);
        EXPECT_EQ(heldIds(interactor->form()->getField("contact").get()), c.held);
        const int start = c.start.value_or(20);
        EXPECT_THAT(presenter->choicePages,
                    ElementsAre("crm contact '" + c.search + "' @" + std::to_string(start) + ": " +
                                joined(c.page) + " (field holds " + c.held + ")"))
            << "the page goes on as delivered, with the field as the form holds it";
    }
}

TEST_F(CRMChoiceLoadTest, InASubFormTheFieldsDefinitionTakesThePageAndTheRowsStayAsTheyWere) {
    auto subForm = std::make_shared<SubFormField>(named("visits"));
    subForm->setFields({text("room"), crmField("contact", 1)});
    subForm->appendEntry({"e1", {}});
    auto interactor = withForm(makeForm({text("note"), subForm}));
    const auto inRow = FieldAccessPath::subFormField("visits", "e1", "contact");

    interactor->loadMoreChoiceforCRM(inRow, "", 1);
    crm->answer({"r2"});

    const auto held = std::dynamic_pointer_cast<const SubFormField>(interactor->form()->getField("visits"));
    ASSERT_TRUE(held);
    EXPECT_EQ(heldIds(held->getField("contact").get()), "r1,r2");
    ASSERT_NE(held->getEntry("e1"), nullptr);
    EXPECT_THAT(held->getEntry("e1")->values, IsEmpty());
    EXPECT_THAT(presenter->choicePages, ElementsAre("crm visits.contact '' @1: r2 (field holds r1,r2)"));
}

TEST_F(CRMChoiceLoadTest, ARequestThatCannotBeMadeIsAnsweredAsAFailure) {
    struct Case {
        const char* name;
        std::optional<Form> form;
    };
    const std::vector<Case> cases{
        {"no form", std::nullopt},
        {"no field at the path", makeForm({text("note")})},
        {"another kind of field", makeForm({text("contact")})},
        {"no component id", makeForm({crmField("contact", 0, std::nullopt)})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        presenter->choicePages.clear();
        auto interactor = makeInteractor();
        if (c.form) interactor->setForm(*c.form);
        interactor->loadMoreChoiceforCRM(path, "ann", 0);
        interactor->loadChoiceforCRM(path, "r9");
        EXPECT_THAT(crm->calls, IsEmpty());
        EXPECT_THAT(presenter->choicePages, IsEmpty()) << "answered later, as a load would be";
        settle();
        EXPECT_THAT(presenter->choicePages,
                    ElementsAre("crm failed contact 'ann'", "record failed contact r9"));
    }
}

TEST_F(CRMChoiceLoadTest, AFailedPageOrAFieldGoneMeanwhileIsReportedAndTheFormKeepsItsRecords) {
    auto interactor = withForm(makeForm({crmField("contact", 2)}));
    interactor->loadMoreChoiceforCRM(path, "", std::nullopt);
    crm->fail();
    EXPECT_EQ(heldIds(interactor->form()->getField("contact").get()), "r1,r2");

    interactor->loadMoreChoiceforCRM(path, "", std::nullopt);
    interactor->setForm(makeForm({text("contact")}));
    crm->answer({"r3"});
    EXPECT_EQ(heldIds(interactor->form()->getField("contact").get()), "?");
    EXPECT_THAT(presenter->choicePages, ElementsAre("crm failed contact ''", "crm failed contact ''"));
}

TEST_F(CRMChoiceLoadTest, ARecordsDetailsReachThePresenterAndNeverTheForm) {
    auto interactor = withForm(makeForm({crmField("contact", 2)}));
    interactor->loadChoiceforCRM(path, "r2");
    ASSERT_THAT(crm->texts(), ElementsAre("details r2 component 42 order/demo/owner module 1"));
    crm->answer({"r2"});
    interactor->loadChoiceforCRM(path, "r5");
    crm->fail();
    EXPECT_EQ(heldIds(interactor->form()->getField("contact").get()), "r1,r2");
    EXPECT_THAT(presenter->choicePages, ElementsAre("record contact r2: r2", "record failed contact r5"));
}

TEST_F(CRMChoiceLoadTest, APageArrivingAfterTheScreenClosedStillFillsTheForm) {
    auto interactor = withForm(makeForm({crmField("contact", 1)}));
    interactor->loadMoreChoiceforCRM(path, "", std::nullopt);
    interactor->presenter.reset();
    crm->answer({"r2"});
    EXPECT_EQ(heldIds(interactor->form()->getField("contact").get()), "r1,r2");
}

TEST_F(CRMChoiceLoadTest, ASavedFormKeepsTheComponentIdAndOneSavedWithoutItStillReads) {
    for (std::optional<int> id : {std::optional<int>(7), std::optional<int>()}) {
        const auto decoded =
            FormEncoderItem::decode(FormEncoderItem{makeForm({crmField("contact", 1, id)})}.encoded());
        ASSERT_TRUE(decoded) << decoded.error()->localizedDescription();
        const auto* back = dynamic_cast<const CRMField*>(decoded->form.getField("contact").get());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->formCompId, id);
        EXPECT_EQ(heldIds(back), "r1");
    }
}

}  // namespace
}  // namespace enginetest
