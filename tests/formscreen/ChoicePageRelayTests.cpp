// Answers to the pickers' page requests on their way from the engine to the
// picker that asked: the form's lookup and CRM pickers, or the row editor of
// a sub-form row. Plain pages stay in the form's data source; search pages
// reach the picker alone.

#include "FormScreenFixture.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Router/FormChildScreenModules.h"
#include "Form/LiveForm/Router/FormChildScreens.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/IntegrationSearchCriteria.h"
#include "RIRavaRodidirov/SQLiteStatement.h"

#include "UIKit/UIViewController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace choicepagerelay {

using namespace formscreen;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace rr = RIRavaRodidirov;

// The switch has no default, so a compiler can point out a state that was added but not named
// here. The "?" after it covers a value outside the enumeration.
const char* loadMoreName(plexora::LoadMore state) {
    switch (state) {
        case plexora::LoadMore::canLoad:
            return "canLoad";
        case plexora::LoadMore::loading:
            return "loading";
        case plexora::LoadMore::loaded:
            return "loaded";
    }
    return "?";
}

// "<link name> [<choice values>] <load more>" of a choice view model.
std::string describe(const plexora::FieldViewModel& viewModel) {
    // Works for any view model that offers the choice interface and gives "?" for others. A
    // customer with two choices reads "customer [Acme,Birch] loaded", so one string checks the
    // field, its choices in order, and whether more can be asked for.
    const auto* choice = viewModel.as<plexora::ChoiceViewModelProtocol>();
    if (!choice) return "?";
    std::string values;
    for (const auto& model : choice->choiceModels()) values += (values.empty() ? "" : ",") + model.value;
    return choice->linkName() + " [" + values + "] " + loadMoreName(choice->loadMore);
}

// The same form for a CRM field, built from the records' display texts, as in "lead [Asha,Ben]
// loaded".
std::string describe(const plexora::CRMViewModel& viewModel) {
    std::string records;
    for (const auto& record : viewModel.records) records += (records.empty() ? "" : ",") + record.displayText;
    return viewModel.linkName() + " [" + records + "] " + loadMoreName(viewModel.loadMore);
}

// Joins the criteria in the order given, as in "City=Pune;Kind=Retail", so a change of order on
// the way to the picker would show.
std::string criteriaText(const plexora::LookUpChoiceSelectionCallBackDelegate::Criteria& criteria) {
    std::string out;
    for (const auto& c : criteria) out += (out.empty() ? "" : ";") + c.labelName + "=" + c.searchValue;
    return out;
}

// Every receiver writes what it heard into one log.
struct LookupPickerLog final : plexora::LookUpChoiceSelectionCallBackDelegate {
    // A reference to the fixture's log, shared with the other receivers. One list therefore shows
    // both who heard an answer and in what order.
    std::vector<std::string>& log;
    explicit LookupPickerLog(std::vector<std::string>& into) : log(into) {}
    void reload(const plexora::FieldViewModel&) override {}
    // The first words of a line tell which callback was used: "page", "search" or "criteria". The
    // overloads differ in their arguments alone, so without these words a search sent to the wrong
    // one would be hard to notice.
    void fetchedChoices(const plexora::FieldViewModel& vm) override { log.push_back("page " + describe(vm)); }
    void fetchedSearchChoices(const plexora::FieldViewModel& vm, const std::string& text) override {
        log.push_back("search '" + text + "' " + describe(vm));
    }
    void fetchedSearchChoices(const plexora::FieldViewModel& vm, const Criteria& criteria) override {
        log.push_back("criteria " + criteriaText(criteria) + " " + describe(vm));
    }
    // Besides the reason, a failure line shows the view model that came with it, which tells
    // whether the picker's list was emptied or left as it was.
    void failedToFetchChoices(const plexora::FieldViewModel& vm, const std::string& reason) override {
        log.push_back("page failed " + describe(vm) + ": " + reason);
    }
    void failedToFetchSearchChoices(const plexora::FieldViewModel& vm, const std::string& text,
                                    const std::string& reason) override {
        log.push_back("search failed '" + text + "' " + describe(vm) + ": " + reason);
    }
    void failedToFetchSearchChoices(const plexora::FieldViewModel& vm, const Criteria& criteria,
                                    const std::string& reason) override {
        log.push_back("criteria failed " + criteriaText(criteria) + " " + describe(vm) + ": " + reason);
    }
    void fetchedAdvancedLookupDisplayFields(const plexora::FieldViewModel& vm) override {
        const auto* choice = vm.as<plexora::ChoiceViewModelProtocol>();
        std::string names;
        // The names are read from the view model handed over, not from the form, because the relay
        // puts the display fields into a copy.
        for (const auto& field : choice->advancedLookupDisplayFields)
            names += (names.empty() ? "" : ",") + field.linkName;
        log.push_back("display fields " + choice->linkName() + " " + names);
    }
    void hideActionLoader(bool animated) override {
        log.push_back(std::string("hide loader") + (animated ? " animated" : ""));
    }
};

// Hears the CRM list picker. Its lines begin with "crm", which tells them from the lookup picker's
// when both are open. Its failure callbacks carry no reason, so none is written.
struct CRMPickerLog final : plexora::CRMChoiceRecordPageCallBackDelegate {
    std::vector<std::string>& log;
    explicit CRMPickerLog(std::vector<std::string>& into) : log(into) {}
    void fetchedChoices(const plexora::CRMViewModel& vm) override {
        log.push_back("crm page " + describe(vm));
    }
    void fetchedSearchChoices(const plexora::CRMViewModel& vm, const std::string& text) override {
        log.push_back("crm search '" + text + "' " + describe(vm));
    }
    void failedToFetchChoices(const plexora::CRMViewModel& vm) override {
        log.push_back("crm page failed " + describe(vm));
    }
    void failedToFetchSearchChoices(const plexora::CRMViewModel& vm, const std::string& text) override {
        log.push_back("crm search failed '" + text + "' " + describe(vm));
    }
};

// Hears the page of a single CRM record. It writes the loader's end and the error as two lines, so
// their order can be checked.
struct CRMRecordPageLog final : plexora::CRMChoiceRecordCallBackDelegate {
    std::vector<std::string>& log;
    explicit CRMRecordPageLog(std::vector<std::string>& into) : log(into) {}
    void fetchedCRMChoice(const plexora::CRMRecordViewModel& record, const std::string& id,
                          const std::string& linkName) override {
        // The number of values shows that the record's details came along and not just its name.
        log.push_back("record " + id + " of " + linkName + ": " + record.displayText + " with " +
                      std::to_string(record.fieldValuePairs.size()) + " values");
    }
    void hideContentLoader() override { log.push_back("record hide loader"); }
    void handle(const Base::Error& error) override {
        log.push_back("record error " + error->localizedDescription());
    }
};

// The row editor opened from the rows listing.
struct RowEditorLog final : plexora::SubFormCallBackDelegate {
    std::vector<std::string>& log;
    // The editor has a lookup picker of its own, apart from the form's. It writes into the same
    // log in the same words, so a test can tell the two apart only by which of them is open.
    std::shared_ptr<LookupPickerLog> picker;
    explicit RowEditorLog(std::vector<std::string>& into)
        : log(into), picker(std::make_shared<LookupPickerLog>(into)) {}
    std::optional<plexora::SubFormViewModel> subFormViewModel() const override { return std::nullopt; }
    std::optional<plexora::SubFormRecordViewModel> record() const override { return std::nullopt; }
    // Gives an empty view model whatever the path, so an answer cannot get its field from the
    // editor; the relay has to bring the view model itself.
    plexora::FieldViewModel viewModel(const FieldAccessPath&) const override { return {}; }
    std::shared_ptr<plexora::LookUpChoiceSelectionCallBackDelegate> lookupChoiceSelectionCallBackDelegate()
        const override {
        return picker;
    }
    std::shared_ptr<plexora::ChoiceSelectionCallBackDelegate> choiceSelectionCallBackDelegate()
        const override {
        return nullptr;
    }
    void locationUpdated(std::optional<double>, std::optional<double>, plexora::LocationState,
                         const FieldAccessPath&) override {}
    // Writes a sub-form as its link name and its number of rows, as in "parts/1", or "stops/0"
    // when it has none.
    static std::string rows(const plexora::SubFormViewModel& owner) {
        return owner.fieldBase.linkName + "/" + std::to_string(owner.records.size());
    }
    void loadedChoices(const Path& path, const plexora::FieldViewModel& vm,
                       const plexora::SubFormViewModel& owner) override {
        // The entry id is written here, which shows that the path reached the editor with its row
        // and not just its field.
        log.push_back("editor page " + path.entryId() + " " + describe(vm) + " in " + rows(owner));
    }
    void loadedSearchChoices(const Path&, const plexora::FieldViewModel& vm, const std::string& text,
                             const plexora::SubFormViewModel& owner) override {
        log.push_back("editor search '" + text + "' " + describe(vm) + " in " + rows(owner));
    }
    using plexora::SubFormCallBackDelegate::failedToLoadSearchChoices;
    using plexora::SubFormCallBackDelegate::loadedSearchChoices;
    // Overriding one overload hides the base's others of the same name, which is why the using
    // lines above bring them back. The overloads not overridden here run the base's own bodies and
    // leave no line in the log.
    void failedToLoadSearchChoices(const Path&, const plexora::FieldViewModel& vm, const Criteria& criteria,
                                   const plexora::SubFormViewModel& owner,
                                   const std::string& reason) override {
        log.push_back("editor criteria failed " + criteriaText(criteria) + " " + describe(vm) + " in " +
                      rows(owner) + ": " + reason);
    }
    void failedToLoadCRMChoice(const std::string& id, const Base::Error&, const Path&,
                               const plexora::SubFormViewModel& owner) override {
        // The error itself is left out of the line, so a test using this checks who was told and
        // for which record, not the words.
        log.push_back("editor record failed " + id + " in " + rows(owner));
    }
};

struct ListingLog final : plexora::SubFormReportCallBackDelegate {
    std::vector<std::string>& log;
    // The sub-form this listing is open for; empty until openRowEditor() sets it. A test changes
    // it to make the listing show another sub-form than the one an answer belongs to.
    std::optional<plexora::SubFormViewModel> shown;
    // The row editor opened from this listing. While it is null the listing is open with no row
    // being edited.
    std::shared_ptr<RowEditorLog> editor;
    explicit ListingLog(std::vector<std::string>& into) : log(into) {}
    std::optional<plexora::SubFormViewModel> subFormViewModel() const override { return shown; }
    std::shared_ptr<plexora::SubFormCallBackDelegate> subFormCallBack() const override { return editor; }
    std::shared_ptr<plexora::SubFormCallBackDelegate> inlineRowEditor() const override { return nullptr; }
    bool isScreenAlive() const override { return true; }
    void workFlowActionsCompleted(const plexora::SubFormViewModel&) override {}
    // Notes the rows it was given but does not store them in "shown", so the listing keeps the
    // sub-form the test chose.
    void modifyToCurrentSenario(const plexora::SubFormViewModel& rows) override {
        log.push_back("listing takes " + RowEditorLog::rows(rows));
    }
    void setRecordExpanded(int) override {}
    void updateProgress(float, const FieldAccessPath&) override {}
    void changeLoader(const FieldAccessPath&, const std::optional<std::string>&, bool) override {}
    void changeLocationLoader(const FieldAccessPath&, bool) override {}
    void addedEntry(const rr::SubFormEntry&, const plexora::SubFormViewModel&) override {}
    void deletedEntry(const std::string&, const plexora::SubFormViewModel&) override {}
};

// Makes the key from the value: "Birch" gets the key "k_Birch". This matches the form's own
// "k_Acme" for "Acme".
std::vector<rr::Choice> choices(std::initializer_list<const char*> values) {
    std::vector<rr::Choice> out;
    for (const char* value : values) out.push_back({std::string("k_") + value, value});
    return out;
}

// Gives as many choices as asked for, "N0", "N1" and so on. Each has its own key, so none can be
// taken for a repeat of another and the count stays exact.
std::vector<rr::Choice> numbered(int count) {
    std::vector<rr::Choice> out;
    for (int i = 0; i < count; ++i) out.push_back({"n" + std::to_string(i), "N" + std::to_string(i)});
    return out;
}

// A field with a link name and nothing else, standing for the field the engine sends along with
// its CRM answer.
rr::CRMField crmField(const std::string& linkName) {
    rr::FieldBase base;
    base.linkName = linkName;
    return rr::CRMField(base);
}

// Each name becomes a record with that display text, the id "id_" plus the name, and one value for
// the phone. "Asha" thus has the id "id_Asha" and reads "with 1 values" in the log.
std::vector<rr::CRMFieldValue> leads(std::initializer_list<const char*> names) {
    std::vector<rr::CRMFieldValue> out;
    for (const char* name : names) out.push_back({name, std::string("id_") + name, {{"Phone", "555"}}});
    return out;
}

// Puts a real presenter and router between a recording view and a fake interactor. Tests play the
// engine by calling the presenter with answers, then read the log to see who heard them and the
// view's calls to see what was redrawn.
class ChoicePageRelayTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        // The customer starts with one choice, so a page that follows it can be told from one that
        // replaces it. "parts" has the row "r1" and "stops" has no rows, which gives a field of a
        // kept row and a field of a new one.
        form = parseForm(
            R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo", "appOwnerName": "owner",
                "fields": [
                {"type": "dropdown", "linkName": "customer", "displayName": "Customer",
                 "lookup": {"isLookupField": true}, "choices": [{"key": "k_Acme", "value": "Acme"}]},
                {"type": "crm", "linkName": "lead", "displayName": "Lead", "module": 0},
                {"type": "subForm", "linkName": "parts", "displayName": "Parts",
                 "fields": [{"type": "dropdown", "linkName": "part", "displayName": "Part",
                             "lookup": {"isLookupField": true}}],
                 "rows": [{"entryId": "r1", "values": {}}]},
                {"type": "subForm", "linkName": "stops", "displayName": "Stops",
                 "fields": [{"type": "dropdown", "linkName": "depot", "displayName": "Depot",
                             "lookup": {"isLookupField": true}}]}]})");
        router = std::make_shared<plexora::FormRouter>();
        presenter = std::make_shared<plexora::FormPresenter>(view, std::make_shared<FakeInteractor>(), router,
                                                             plexora::FormPresenter::Options{});
        presenter->loadView(form, {});
        // Loading the form makes calls of its own. They are dropped here so that a test sees what
        // its answers cause.
        view->calls.clear();
    }
    void TearDown() override {
        // The builders set by openCRMScreen() capture this fixture, so they have to go before it
        // does.
        plexora::FormChildScreenModules::reset();
        FormScreenFixture::TearDown();
    }
    // Reads what the form itself holds at a path, to set against what a picker was given.
    plexora::FieldViewModel held(const FieldAccessPath& path) const {
        return presenter->dataSource()->getViewModel(path);
    }
    // Gives the router the picker's callback as if the picker had been opened. The fixture holds
    // the owning pointer, and a test closes the picker by resetting it.
    void openLookupPicker() { router->setLookupChoiceSelectionCallBackDelegate(lookupPicker); }
    // The CRM picker, or with a record selected the record page, as the router opens them.
    void openCRMScreen(bool recordPage) {
        // Both builders are set whichever screen is wanted. The router chooses between them by
        // whether the view model has a selected record, so the tests go through that choice
        // instead of setting the callbacks by hand.
        auto& modules = plexora::FormChildScreenModules::shared();
        modules.crmChoiceSelection = [this](const plexora::CRMViewModel&,
                                            std::weak_ptr<plexora::CRMChoiceRecordPageDelegate>) {
            return plexora::FormChildScreenModules::Built<plexora::CRMChoiceRecordPageCallBackDelegate>{
                UIKit::UIViewController::make(), crmPicker};
        };
        modules.crmChoiceRecord = [this](const plexora::CRMViewModel&, const plexora::CRMRecordViewModel&,
                                         const std::optional<std::string>&, bool,
                                         std::weak_ptr<plexora::CRMChoiceRecordPageDelegate>) {
            return plexora::FormChildScreenModules::Built<plexora::CRMChoiceRecordCallBackDelegate>{
                UIKit::UIViewController::make(), crmPage};
        };
        // A copy of what the form holds, so the record selected below belongs to this request and
        // is not written into the form.
        auto lead = *held(FieldAccessPath::field("lead")).as<plexora::CRMViewModel>();
        if (recordPage)
            lead.selectedRecord = plexora::CRMRecordViewModel(leads({"Asha"})[0], lead.moduleType);
        router->presentCRMChoiceController(lead, nullptr, presenter->fieldEditor());
    }
    void openRowEditor(const std::string& subForm) {
        // Takes the rows as the form holds them now, then gives the listing its row editor and the
        // router the listing. An answer for a row reaches the editor by the same steps, from the
        // router to the listing to the editor.
        listing->shown = *held(FieldAccessPath::field(subForm)).as<plexora::SubFormViewModel>();
        listing->editor = editor;
        router->setSubFormReportCallBackDelegate(listing);
    }

    rr::Form form;
    std::shared_ptr<RecordingView> view = std::make_shared<RecordingView>();
    std::shared_ptr<plexora::FormRouter> router;
    std::shared_ptr<plexora::FormPresenter> presenter;
    // Declared before the receivers that keep a reference to it. Members are made in the order of
    // declaration and destroyed in reverse, so the log exists for as long as they do.
    std::vector<std::string> log;
    std::shared_ptr<LookupPickerLog> lookupPicker = std::make_shared<LookupPickerLog>(log);
    std::shared_ptr<CRMPickerLog> crmPicker = std::make_shared<CRMPickerLog>(log);
    std::shared_ptr<CRMRecordPageLog> crmPage = std::make_shared<CRMRecordPageLog>(log);
    std::shared_ptr<ListingLog> listing = std::make_shared<ListingLog>(log);
    std::shared_ptr<RowEditorLog> editor = std::make_shared<RowEditorLog>(log);
    const FieldAccessPath customer = FieldAccessPath::field("customer");
    const FieldAccessPath lead = FieldAccessPath::field("lead");
};

TEST_F(ChoicePageRelayTest, APlainPageStaysInTheFormReachesThePickerThenRedrawsTheRow) {
    openLookupPicker();
    // The last argument is the position where the page starts. The form holds one choice, so a
    // page from 1 follows "Acme". Two choices are fewer than a full page, so the list counts as
    // loaded.
    presenter->choicesFor(customer, choices({"Birch", "Cedar"}), std::string(), 1);
    EXPECT_THAT(log, ElementsAre("page customer [Acme,Birch,Cedar] loaded"));
    // Redrawn in place: the row the open picker points at stays on screen.
    EXPECT_THAT(view->calls, ElementsAre("reloadValuesForCells(1)"));
    EXPECT_EQ(describe(held(customer)), "customer [Acme,Birch,Cedar] loaded");

    // By criteria an empty list is plain paging too; the page takes its place.
    log.clear();
    // The same page from position 1 comes a second time. It replaces the two choices already
    // there, and the list stays at three instead of growing to five.
    presenter->choicesFor(customer, choices({"Birch", "Cedar"}), plexora::FormPresenter::SearchCriteria{}, 1);
    EXPECT_THAT(log, ElementsAre("page customer [Acme,Birch,Cedar] loaded"));

    // With the picker closed the page still stays in the form.
    lookupPicker.reset();
    // Three choices are held by now, so the page starts at 3 and is added at the end. It is kept
    // though the picker that asked is gone, ready for the next time the field is opened.
    presenter->choicesFor(customer, choices({"Dogwood"}), std::string(), 3);
    EXPECT_EQ(describe(held(customer)), "customer [Acme,Birch,Cedar,Dogwood] loaded");
}

TEST_F(ChoicePageRelayTest, SearchPagesReachThePickerAloneAndAFullPageCanLoadMore) {
    openLookupPicker();
    const rr::IntegrationSearchCriteriaList byCity{{"City", "Pune"}, {"Kind", "Retail"}};
    presenter->choicesFor(customer, choices({"Birch"}), std::string("bi"), 0);
    // A page of exactly the limit may have more behind it and ends in "canLoad". The next call
    // brings one choice fewer, which shows that the list has come to its end.
    presenter->choicesFor(customer, numbered(rr::CoreConstants::choiceFetchLimit), byCity, 0);
    presenter->choicesFor(customer, numbered(rr::CoreConstants::choiceFetchLimit - 1), std::string("n"), 0);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "search 'bi' customer [Birch] loaded");
    EXPECT_THAT(log[1], ::testing::StartsWith("criteria City=Pune;Kind=Retail customer [N0,"));
    EXPECT_THAT(log[1], ::testing::EndsWith("] canLoad"));
    EXPECT_THAT(log[2], ::testing::EndsWith("] loaded"));
    // The form still has its own single choice and its own state: no search result was mixed in,
    // and the row was not redrawn.
    EXPECT_EQ(describe(held(customer)), "customer [Acme] canLoad");
    EXPECT_THAT(view->calls, IsEmpty());
}

// A failed page or search reaches the picker with what the person reads: a
// store in use in the store's words, a call that asked nothing as a plain
// failure.
TEST_F(ChoicePageRelayTest, AFailedSearchEmptiesThePickersListAndAFailedPageLeavesIt) {
    openLookupPicker();
    // The cause says "database is locked", but the person reads that the store is in use by
    // another program. The text expected below keeps the beginning of the message and replaces its
    // end.
    const auto inUse = rr::storeInUse(
        Base::makeError<Base::GenericError>("The report store query failed: database is locked"));
    presenter->failedToLoadChoicesFor(customer, std::string("bi"), inUse);
    presenter->failedToLoadChoicesFor(customer, rr::IntegrationSearchCriteriaList{{"City", "Pune"}}, inUse);
    // No error object is given here, so the reason falls back to the general sentence.
    presenter->failedToLoadChoicesFor(customer, std::string("bi"), nullptr);
    // An empty search text, like the empty list of criteria below, means plain paging. These two
    // failures therefore arrive as failed pages with "Acme" still in the list, while failed
    // searches bring an empty one.
    presenter->failedToLoadChoicesFor(customer, std::string(), inUse);
    presenter->failedToLoadChoicesFor(customer, rr::IntegrationSearchCriteriaList{}, nullptr);
    const std::string inUseText = "The report store query failed: it is in use by another program";
    EXPECT_THAT(log,
                ElementsAre("search failed 'bi' customer [] canLoad: " + inUseText,
                            "criteria failed City=Pune customer [] canLoad: " + inUseText,
                            "search failed 'bi' customer [] canLoad: An error occurred. Please try again.",
                            "page failed customer [Acme] canLoad: " + inUseText,
                            "page failed customer [Acme] canLoad: An error occurred. Please try again."));
    // After a failure the state is still "canLoad", so the page can be asked for again.
    EXPECT_EQ(describe(held(customer)), "customer [Acme] canLoad");
}

TEST_F(ChoicePageRelayTest, DisplayFieldsGoToThePickerInACopyAndTheirFailureHidesItsLoader) {
    openLookupPicker();
    rr::AdvancedLookupDisplayField city;
    city.linkName = "city";
    rr::AdvancedLookupDisplayField kind;
    kind.linkName = "kind";
    presenter->loadedAdvancedDisplayFields(customer, {city, kind});
    presenter->failedToloadAdvancedDisplayFields(customer);
    EXPECT_THAT(log, ElementsAre("display fields customer city,kind", "hide loader animated"));
    // The picker got both names but the form's own view model has none, so the display fields went
    // into a copy.
    EXPECT_TRUE(held(customer).as<plexora::ChoiceViewModelProtocol>()->advancedLookupDisplayFields.empty());
}

TEST_F(ChoicePageRelayTest, AnAnswerForAPathWithoutItsKindOfFieldIsDropped) {
    openLookupPicker();
    // Both kinds of picker are open, so the empty log below comes from the paths and not from a
    // lack of receivers.
    openCRMScreen(false);
    const FieldAccessPath nowhere = FieldAccessPath::field("nowhere");
    presenter->choicesFor(nowhere, choices({"X"}), std::string("x"), 0);
    // The field exists but is a CRM field, and the answer is one for choice fields. Further down
    // the customer, a choice field, gets a CRM answer. An answer must match the kind of its field
    // as well as its path.
    presenter->choicesFor(lead, choices({"X"}), std::string("x"), 0);
    presenter->failedToLoadChoicesFor(lead, std::string(), nullptr);
    presenter->loadedAdvancedDisplayFields(lead, {});
    presenter->choicesForCRM(customer, crmField("customer"), leads({"Asha"}), "as", 0);
    presenter->failedToLoadChoicesForCRM(nowhere, "");
    EXPECT_THAT(log, IsEmpty());
    EXPECT_THAT(view->calls, IsEmpty());
}

TEST_F(ChoicePageRelayTest, CRMPagesAreKeptSearchesAreNotAndAFullSearchPageCanLoadMore) {
    openCRMScreen(false);
    const int limit = rr::CoreConstants::crmChoiceFetchLimit;
    const rr::CRMField field = crmField("lead");
    // An empty search text marks a plain page, which the form keeps. It starts at 0, so the
    // records become the first two of the list.
    presenter->choicesForCRM(lead, field, leads({"Asha", "Ben"}), "", 0);
    // Redrawn in place: the open list's popover keeps its row.
    EXPECT_THAT(view->calls, ElementsAre("reloadValuesForCells(1)"));
    // The same page delivered twice takes its place once.
    presenter->choicesForCRM(lead, field, leads({"Asha", "Ben"}), "", 0);
    EXPECT_EQ(held(lead).as<plexora::CRMViewModel>()->records.size(), 2u);

    // More can be loaded when a search brings the limit or twice the limit. Nothing at all, one
    // record fewer and one record more than the limit each end the list, so being at least as long
    // as the limit is not enough.
    struct Case {
        int received;
        const char* loadMore;
    } cases[] = {{0, "loaded"},
                 {limit, "canLoad"},
                 {2 * limit, "canLoad"},
                 {limit - 1, "loaded"},
                 {limit + 1, "loaded"}};
    for (const auto& c : cases) {
        // The same record is repeated, because here it is the number of records that matters and
        // not what they hold.
        std::vector<rr::CRMFieldValue> page(static_cast<std::size_t>(c.received), leads({"Z"})[0]);
        log.clear();
        presenter->choicesForCRM(lead, field, page, "z", 0);
        ASSERT_EQ(log.size(), 1u) << c.received;
        EXPECT_THAT(log[0], ::testing::StartsWith("crm search 'z' lead ")) << c.received;
        EXPECT_THAT(log[0], ::testing::EndsWith(std::string("] ") + c.loadMore)) << c.received;
    }
    log.clear();
    presenter->failedToLoadChoicesForCRM(lead, "z");
    presenter->failedToLoadChoicesForCRM(lead, "");
    // The failed search comes with an empty list and the failed page with the two records the form
    // kept. Neither changes the state, which stays "loaded".
    EXPECT_THAT(
        log, ElementsAre("crm search failed 'z' lead [] loaded", "crm page failed lead [Asha,Ben] loaded"));
    EXPECT_EQ(describe(*held(lead).as<plexora::CRMViewModel>()), "lead [Asha,Ben] loaded");
}

TEST_F(ChoicePageRelayTest, ARecordsDetailsReachItsPageAndAFailureHidesItsLoaderAndShowsTheError) {
    openCRMScreen(false);
    presenter->choicesForCRM(lead, crmField("lead"), leads({"Asha"}), "", 0);
    // Selects the first record in the form itself, so the details that follow have a chosen record
    // to belong to. The page is opened after this, as it would be for a person.
    presenter->fieldEditor()->selectedCRMChoice(0, *held(lead).as<plexora::CRMViewModel>());
    openCRMScreen(true);
    // The steps so far wrote lines and redrew rows of their own. Both lists are emptied so that
    // the checks see the details alone.
    log.clear();
    view->calls.clear();
    presenter->choiceForCRM(lead, leads({"Asha"}), "id_Asha");
    EXPECT_THAT(log, ElementsAre("record id_Asha of lead: Asha with 1 values"));
    // The details also redraw the form's row, besides reaching the open page.
    EXPECT_THAT(view->calls, ElementsAre("reloadValuesForCells(1)"));

    log.clear();
    presenter->failedToLoadCRMChoice("id_Asha", Base::makeError<Base::GenericError>("The CRM is away."),
                                     lead);
    // The loader is hidden before the error is handed over, so the message does not come up over a
    // page that still seems to be loading.
    EXPECT_THAT(log, ElementsAre("record hide loader", "record error The CRM is away."));
}

TEST_F(ChoicePageRelayTest, ARowFieldsAnswerGoesThroughTheListingToItsRowEditorOnly) {
    openLookupPicker();
    // The path names the sub-form, the row and the field, and the relay needs all three: the first
    // to find the rows, the others to find the field.
    const auto part = FieldAccessPath::subFormField("parts", "r1", "part");
    // No listing open: nobody hears it, the form's own picker neither.
    presenter->choicesFor(part, choices({"Valve"}), std::string("va"), 0);
    EXPECT_THAT(log, IsEmpty());

    // From here the listing shows "parts" and has its editor open, so the same answer that was
    // dropped above now has somewhere to go.
    openRowEditor("parts");
    presenter->choicesFor(part, choices({"Valve"}), std::string("va"), 0);
    presenter->failedToLoadChoicesFor(part, rr::IntegrationSearchCriteriaList{{"Size", "M"}}, nullptr);
    presenter->failedToLoadCRMChoice("id_1", Base::makeError<Base::GenericError>("away"), part);
    // Each answer writes two lines: the listing first takes the form's present rows, then the
    // editor hears the answer. In the other order the editor would work beside a listing that
    // still had old rows.
    EXPECT_THAT(
        log,
        ElementsAre(
            "listing takes parts/1", "editor search 'va' part [Valve] loaded in parts/1",
            "listing takes parts/1",
            "editor criteria failed Size=M part [] canLoad in parts/1: An error occurred. Please try again.",
            "listing takes parts/1", "editor record failed id_1 in parts/1"));

    // A sub-form without rows still has the editor of its first new row.
    log.clear();
    openRowEditor("stops");
    // The row "new" is not among the rows of the sub-form, which has none, so the count is 0. The
    // field is still found, and its answer reaches the editor with its choices.
    presenter->choicesFor(FieldAccessPath::subFormField("stops", "new", "depot"), choices({"North"}),
                          std::string("no"), 0);
    EXPECT_THAT(log,
                ElementsAre("listing takes stops/0", "editor search 'no' depot [North] loaded in stops/0"));

    // A listing of another sub-form keeps its rows; its editor still hears.
    log.clear();
    // The listing now shows "stops" while the answer is for "parts". No "listing takes" line is
    // expected, since the rows of one sub-form must not replace those of another. The editor is
    // still told, and with "parts/1" as the owner.
    presenter->choicesFor(part, choices({"Seal"}), std::string("se"), 0);
    EXPECT_THAT(log, ElementsAre("editor search 'se' part [Seal] loaded in parts/1"));
}

TEST_F(ChoicePageRelayTest, AFailedDisplayFieldLoadOfARowFieldHidesTheRowEditorsPickerLoader) {
    openLookupPicker();
    const auto depot = FieldAccessPath::subFormField("stops", "new", "depot");
    // The form's own lookup picker is open and would write the same words as the editor's. The
    // empty log shows that a row field's failure is not sent to it, so the line that comes later
    // can be put down to the row editor's picker.
    presenter->failedToloadAdvancedDisplayFields(depot);
    EXPECT_THAT(log, IsEmpty());
    openRowEditor("stops");
    presenter->failedToloadAdvancedDisplayFields(depot);
    EXPECT_THAT(log, ElementsAre("hide loader animated"));
}

}  // namespace choicepagerelay
