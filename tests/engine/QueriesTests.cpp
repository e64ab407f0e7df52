// The presenter's questions about the form and the clean-up after workflows.
#include "engine/EngineTestSupport.h"

#include <gmock/gmock.h>

namespace enginetest {
namespace {

using namespace RIRavaRodidirov;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

std::shared_ptr<SubFormField> rows(std::vector<std::string> ids) {
    auto field = std::make_shared<SubFormField>(named("items"));
    for (auto& id : ids) field->appendEntry(SubFormEntry{id, {}, {}, {}});
    return field;
}

std::shared_ptr<DropdownField> fetchedLookup(std::string linkName, bool fetchedAll) {
    auto field = std::make_shared<DropdownField>(named(std::move(linkName)));
    field->lookup.fetchedAllChoices = fetchedAll;
    return field;
}

class QueriesTest : public EngineFixture {};

TEST_F(QueriesTest, ModificationComparesValuesByPositionSkippingSections) {
    auto section = std::make_shared<SectionField>(named("header"));
    const Form loaded = makeForm({section, text("name", "Ann"), rows({"r1", "r2"})});
    struct Case {
        const char* name;
        std::function<void(Form&)> edit;
        bool modified;
    } cases[] = {
        {"nothing edited", [](Form&) {}, false},
        {"typed then restored", [](Form& f) { f.setField(text("name", "Ann")); }, false},
        {"text changed", [](Form& f) { f.setField(text("name", "Bob")); }, true},
        {"only the section differs",
         [](Form& f) {
             auto changed = std::make_shared<SectionField>(named("header"));
             changed->mutableBase().displayName = "Other";
             f.setField(changed);
         },
         false},
        {"row added",
         [](Form& f) {
             f.setField(rows({"r1", "r2", "r3"}));
         },
         true},
        {"row removed", [](Form& f) { f.setField(rows({"r1"})); }, true},
        {"rows moved",
         [](Form& f) {
             f.setField(rows({"r2", "r1"}));
         },
         true},
        {"sub-form attribute changed, rows same",
         [](Form& f) {
             auto same = rows({"r1", "r2"});
             same->maximumRows = 5;
             f.setField(same);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto interactor = loadedInteractor(loaded);
        Form edited = *interactor->form();
        c.edit(edited);
        interactor->setForm(edited);
        EXPECT_EQ(interactor->checkFormHasModified(), c.modified);
        EXPECT_FALSE(interactor->checkDraftHasModified()) << "no draft applied";
        interactor->draftAppliedForm = edited;
        EXPECT_FALSE(interactor->checkDraftHasModified());
    }
}

TEST_F(QueriesTest, ModificationWithoutFormsOrFieldsIsFalseAndAShortReferenceDoesNotFail) {
    auto interactor = makeInteractor();
    EXPECT_FALSE(interactor->checkFormHasModified());
    interactor->setForm(makeForm({}));
    interactor->initialForm = makeForm({});
    EXPECT_FALSE(interactor->checkFormHasModified());
    interactor->setForm(makeForm({text("a"), text("b")}));
    interactor->initialForm = makeForm({text("a")});
    EXPECT_TRUE(interactor->checkFormHasModified());
}

TEST_F(QueriesTest, AutoSubmitNeedsASubmitButtonAndAnalyticsFollowTheFormsOwnAccessType) {
    auto interactor = makeInteractor(FormAccessType::newRecord);
    EXPECT_FALSE(interactor->canAutoSubmit());
    EXPECT_FALSE(interactor->formAnalyticsInfo());
    interactor->setForm(makeForm({}, "order", {button(ButtonType::reset), button(ButtonType::saveDraft)}));
    EXPECT_FALSE(interactor->canAutoSubmit());
    interactor->setForm(makeForm({}, "order", {button(ButtonType::submit), button(ButtonType::submit)}));
    EXPECT_TRUE(interactor->canAutoSubmit());
    const std::pair<FormAccessType, const char*> types[] = {
        {FormAccessType::newRecord, "FORM_ALONE"},
        {FormAccessType::reportAddRecord, "VIEW_ADD_FORM"},
        {FormAccessType::editRecord, "VIEW_EDIT_FORM"},
        {FormAccessType::bulkEdit, "VIEW_BULK_EDIT_FORM"},
        {FormAccessType::lookupAddForm, "FORM_LOOKUP_ADD_FORM"},
        {FormAccessType::unspecified, "FORM_UNKNOWN_FORM"},
    };
    for (const auto& [type, expected] : types) {
        Form form = makeForm({});
        form.accessType = type;
        interactor->setForm(form);
        EXPECT_EQ(interactor->formAnalyticsInfo(), (plexora::FormAnalyticsInfo{{"FORM_TYPE", expected}}));
    }
}

TEST_F(QueriesTest, FieldInfoTellsWhetherAllChoicesAreOnTheDevice) {
    auto interactor = makeInteractor();
    EXPECT_FALSE(interactor->getFieldInfo(FieldAccessPath::field("customer")).fetchedAllChoices);
    interactor->setForm(
        makeForm({fetchedLookup("customer", true), fetchedLookup("city", false), text("name")}));
    EXPECT_TRUE(interactor->getFieldInfo(FieldAccessPath::field("customer")).fetchedAllChoices);
    EXPECT_FALSE(interactor->getFieldInfo(FieldAccessPath::field("city")).fetchedAllChoices);
    EXPECT_FALSE(interactor->getFieldInfo(FieldAccessPath::field("name")).fetchedAllChoices);
    EXPECT_FALSE(interactor->getFieldInfo(FieldAccessPath::field("missing")).fetchedAllChoices);
}

TEST_F(QueriesTest, OcrFieldsFilledFromAnImageAreListedOnce) {
    auto interactor = makeInteractor();
    const auto photo = FieldAccessPath::field("photo");
    EXPECT_THAT(interactor->standardOCRFieldsTobeRemoved(photo), IsEmpty());
    Form form = makeForm({});
    form.standardOCRFields = {
        {FieldAccessPath::field("name"), {photo, photo}},
        {FieldAccessPath::subField("address", "district_city"), {photo}},
        {FieldAccessPath::field("other"), {FieldAccessPath::field("scan")}},
    };
    interactor->setForm(form);
    EXPECT_THAT(interactor->standardOCRFieldsTobeRemoved(photo), ElementsAre("name", "address"));
}

TEST_F(QueriesTest, LocalLookupTablesAreFoundInFormOrderIncludingSubFormsAndRemovedWithALogLine) {
    auto sub = std::make_shared<SubFormField>(named("items"));
    sub->setFields({fetchedLookup("product", true), text("qty")});
    sub->appendEntry(SubFormEntry{"r1", {}, {}, {}});
    sub->appendEntry(SubFormEntry{"r2", {}, {}, {}});
    const std::vector<FieldPtr> fields{fetchedLookup("customer", true), fetchedLookup("city", false), sub};
    EXPECT_THAT(plexora::FormInteractor::getLocalAdvancedLookupSearchFieldAccessPath(std::nullopt, fields),
                ElementsAre(FieldAccessPath::field("customer"),
                            FieldAccessPath::subFormField("items", "", "product")));
    auto interactor = loadedInteractor(makeForm(fields));
    interactor->removeLocalAdvancedLookupSearchDatabases();
    ASSERT_EQ(service->deletions.size(), 2u);
    service->deletions[0](Base::makeUnexpected(someError()));
    service->deletions[1](false);
    EXPECT_THAT(debugLines(),
                ElementsAre("\"Error occurred\"", "\"Table is successfully deleted items.product\""));
    service->deletions.clear();
    interactor->removeLocalAdvancedLookupSearchDatabases();
    service->deletions[0](true);
    EXPECT_EQ(debugLines().back(), "\"Table is successfully deleted customer\"");
}

TEST_F(QueriesTest, FlushEmptiesTasksAndAlertsOfAHeldForm) {
    auto interactor = makeInteractor();
    interactor->flushTasks();
    interactor->flushAlerts();
    Form form = makeForm({});
    form.clientTasks = {ClientTask{"openUrl", "#Report:all"}};
    form.alertMessages = {"one"};
    interactor->setForm(form);
    interactor->flushTasks();
    EXPECT_TRUE(interactor->form()->clientTasks.empty());
    EXPECT_EQ(interactor->form()->alertMessages.size(), 1u);
    interactor->flushAlerts();
    EXPECT_TRUE(interactor->form()->alertMessages.empty());
    EXPECT_EQ(interactor->form()->alertText, "");
}

}  // namespace
}  // namespace enginetest
