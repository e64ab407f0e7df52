// An AR field's library fetched through the core: the variant by the way the
// form was opened, the sets stored into the form (for a sub-form, into the
// field definition every row shares), and an answer on every road.
#include "engine/EngineTestSupport.h"

#include <gmock/gmock.h>

namespace enginetest {
namespace arsets {

using namespace RIRavaRodidirov;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Sets = KQFormAPIService::ARSets;

class ARSetsService final : public FakeFormService {
public:
    std::vector<std::string> names;
    std::vector<CompletionHandler<Sets>> answers;

    void fetchARSets(const Form&, const FieldAccessPath& path, CompletionHandler<Sets> done) override {
        keep("form " + path.fieldLinkName(), std::move(done));
    }
    void fetchARSetsForReportLinkName(const std::string& report, const FieldAccessPath& path, const Form&,
                                      CompletionHandler<Sets> done) override {
        keep("report " + report + " " + path.fieldLinkName(), std::move(done));
    }
    void fetchARSetsForRecordID(const std::string& report, const std::string& record,
                                const FieldAccessPath& path, const Form&,
                                CompletionHandler<Sets> done) override {
        keep("record " + report + "/" + record + " " + path.fieldLinkName(), std::move(done));
    }
    void fetchARSets(const Form&, const FieldAccessPath& path, const LookUpAPIConfiguration&,
                     CompletionHandler<Sets> done) override {
        keep("lookup " + path.fieldLinkName(), std::move(done));
    }

private:
    void keep(std::string name, CompletionHandler<Sets> done) {
        names.push_back(std::move(name));
        answers.push_back(std::move(done));
    }
};

class ARSetsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        KQFormAPIService::setShared(sets);
    }
    static Form arForm(FormAccessType accessType = FormAccessType::newRecord) {
        auto rows = std::make_shared<SubFormField>(named("items"));
        rows->setFields({std::make_shared<ARField>(named("model"))});
        rows->appendEntry(SubFormEntry{"r1", {}, {}, {}});
        auto form = makeForm({std::make_shared<ARField>(named("chair")), text("title"), rows});
        form.accessType = accessType;
        return form;
    }
    static std::vector<std::string> libraryOf(const std::optional<Form>& form, const FieldAccessPath& path) {
        FieldPtr field = form->getField(path.isRowPath() ? path.subFormLinkName() : path.fieldLinkName());
        if (path.isRowPath())
            field = dynamic_cast<const SubFormField&>(*field).getField(path.fieldLinkName());
        std::vector<std::string> out;
        for (const auto& set : dynamic_cast<const ARField&>(*field).arLibrary) out.push_back(set.name);
        return out;
    }
    std::shared_ptr<ARSetsService> sets = std::make_shared<ARSetsService>();
};

TEST_F(ARSetsTest, EachWayTakesItsVariantAndAWayWithoutOneAnswersAnError) {
    LookUpAPIConfiguration lookup;
    struct Case {
        FormAccessType accessType;
        std::optional<std::string> view;
        std::optional<std::string> record;
        bool withLookup;
        std::string request;  // "" when none can be made
    } cases[] = {
        {FormAccessType::newRecord, {}, {}, false, "form chair"},
        {FormAccessType::reportAddRecord, "All", {}, false, "report All chair"},
        {FormAccessType::bulkEdit, "All", {}, false, "report All chair"},
        {FormAccessType::editRecord, "All", "7", false, "record All/7 chair"},
        {FormAccessType::lookupAddForm, {}, {}, true, "lookup chair"},
        {FormAccessType::reportAddRecord, {}, {}, false, ""},
        {FormAccessType::editRecord, "All", {}, false, ""},
        {FormAccessType::lookupAddForm, {}, {}, false, ""},
        {FormAccessType::unspecified, "All", "7", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.accessType));
        sets->names.clear();
        auto interactor = makeInteractor(c.accessType, c.view, c.record);
        interactor->setForm(arForm(c.accessType));
        if (c.withLookup) interactor->lookUpAssitant = lookup;
        // Kept past the case: a held answer still comes (the guard answers for it).
        auto heard = std::make_shared<std::vector<std::string>>();
        interactor->fetchARSets(FieldAccessPath::field("chair"), [heard](Result<Sets> result) {
            heard->push_back(result ? "sets" : result.error()->localizedDescription());
        });
        settle();
        if (c.request.empty()) {
            EXPECT_TRUE(sets->names.empty());
            EXPECT_THAT(*heard, ElementsAre(HasSubstr("cannot be fetched")));
        } else {
            EXPECT_THAT(sets->names, ElementsAre(c.request));
            EXPECT_TRUE(heard->empty()) << "waits for the core";
        }
    }
    std::vector<std::string> heard;
    makeInteractor()->fetchARSets(FieldAccessPath::field("chair"),
                                  [&](Result<Sets>) { heard.push_back("x"); });
    settle();
    EXPECT_THAT(heard, ElementsAre("x")) << "no form still answers";
}

TEST_F(ARSetsTest, FetchedSetsAreStoredBeforeTheCallerHearsThem) {
    auto interactor = makeInteractor();
    interactor->setForm(arForm());
    const Sets library{ARSet{"Chairs", {}}, ARSet{"Tables", {}}};
    struct Case {
        FieldAccessPath path;
        std::vector<std::string> stored;
    } cases[] = {
        {FieldAccessPath::field("chair"), {"Chairs", "Tables"}},
        {FieldAccessPath::subFormField("items", "r1", "model"), {"Chairs", "Tables"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> whenHeard;
        interactor->fetchARSets(c.path, [&](Result<Sets> result) {
            ASSERT_TRUE(result);
            whenHeard = libraryOf(interactor->form(), c.path);
        });
        sets->answers.back()(library);
        settle();
        EXPECT_EQ(whenHeard, c.stored);
    }

    // A failure stores nothing and passes the error on; a path to a field
    // that is no AR field stores nothing and still passes the sets on.
    auto fresh = makeInteractor();
    fresh->setForm(arForm());
    std::vector<std::string> heard;
    fresh->fetchARSets(FieldAccessPath::field("chair"),
                       [&](Result<Sets> result) { heard.push_back(result ? "sets" : "error"); });
    sets->answers.back()(Base::makeUnexpected(someError()));
    fresh->fetchARSets(FieldAccessPath::field("title"),
                       [&](Result<Sets> result) { heard.push_back(result ? "sets" : "error"); });
    sets->answers.back()(library);
    settle();
    EXPECT_THAT(heard, ElementsAre("error", "sets"));
    EXPECT_TRUE(libraryOf(fresh->form(), FieldAccessPath::field("chair")).empty());
    EXPECT_EQ(textOf(*fresh->form(), "title"), "");
}

}  // namespace arsets
}  // namespace enginetest
