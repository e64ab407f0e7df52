// The work order form opened from a report, the two ways a report opens it:
// to add a record to the report ("All Work Orders"), and to edit one of its
// records. Its load and its submit each fail, stall, answer late, answer
// garbage or answer empty: the person reads a message and keeps what they
// typed, no loader outlives the time-out, nothing failed is shown as saved,
// and a submit answered late and sent again leaves the store with the
// record once (added once, or edited in place). An empty load is no form;
// an empty submit answer is a success with nothing to say.

#include "FormScreenFixture.h"
#include "report/WorkOrderListingFixture.h"

#include "BuildPaths.h"

#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "PluginController/Views/ActionLoadingView.h"
#include "UISDK/ComponentDetail.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Services/FormCoding.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Form/Services/OfflineRecord.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/ServiceLocator.h"
#include "RIRavaRodidirov/WriteKey.h"
#include "support/FaultyCore.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScrollView.h"

#include <gmock/gmock.h>

#include <sqlite3.h>

#include <algorithm>
#include <map>

namespace formscreen {
namespace reportformroad {

namespace RR = RIRavaRodidirov;
using faults::Fault;
using plexora::KQLocalizedString;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr double pastTheTimeout = 61;

using faults::Trial;
using faults::trialName;

class ReportFormRoadTest : public FormScreenFixture {
protected:
    void TearDown() override {
        core.reset();
        RR::setNetworkAvailable(true);
        FormScreenFixture::TearDown();
    }
    void install() {
        core.reset();  // one fault service at a time
        core = std::make_unique<faults::FaultyCore>();
    }
    void set(const std::string& call, Trial trial) {
        faults::plan(*core, call, trial, [&] {
            if (call.find("fetch") != std::string::npos)
                return core->answerWith<RR::WorkFlowChangeSet>(call, RR::WorkFlowChangeSet{});
            core->answerWith<RR::SubmitResponse>(call, RR::SubmitResponse{});
        });
    }
    std::vector<RR::LocalBackend::FormRecord> stored() {
        auto records = RR::ServiceLocator::defaultBackend()->formRecords("plexora_demo", "field_service",
                                                                         "Add_Work_Order");
        return records ? *records : std::vector<RR::LocalBackend::FormRecord>{};
    }
    static std::string valueOf(const RR::LocalBackend::FormRecord& record, const std::string& field) {
        for (const auto& [name, value] : record.second)
            if (name == field) return value;
        return "<none>";
    }
    // The form as the report opens it: to add to the report, or to edit its record.
    std::shared_ptr<plexora::FormViewController> openFromReport(std::optional<std::string> record) {
        plexora::FormRouter::ModuleOptions options;
        options.accessType = record ? RR::FormAccessType::editRecord : RR::FormAccessType::reportAddRecord;
        options.viewLinkName = "All_Work_Orders";
        options.recordLinkId = record;
        auto screen =
            std::dynamic_pointer_cast<plexora::FormViewController>(plexora::FormRouter::createFormModule(
                sampleComponent("field_service", "Add_Work_Order"), options));
        EXPECT_TRUE(screen);
        showOnStack(screen);
        advance(1);
        settle();
        return screen;
    }
    void typeTechnician(const std::string& text) {
        auto* field = driver->findTextInput("Technician");
        ASSERT_TRUE(field) << driver->dump();
        ASSERT_TRUE(driver->typeInto("Technician", text));
        driver->pressReturn();
        settle();
    }
    // Closes what the failure showed by its button or its alert's first action.
    void closeTheMessage() {
        if (auto dismissed = driver->tapButton("Dismiss"); !dismissed) {
            if (auto alert = driver->alert()) {
                ASSERT_FALSE(alert->actions.empty());
                ASSERT_TRUE(driver->tapAlertAction(alert->actions.front()));
            }
        }
        advance(3);
        settle();
        driver->pump();
    }
    // A record stored through the plain form, for the edit to open.
    std::string storedRecord() {
        auto screen = openForm("field_service", "Add_Work_Order", "Add Work Order");
        typeTechnician("Ann Lee");
        tapSubmit();
        advance(3);
        settle();
        navigation.reset();
        driver.reset();
        const auto records = stored();
        return records.empty() ? std::string() : records.back().first;
    }

    // The form store, read (and, for a kill, written) with SQL as it is on the device.
    std::vector<std::vector<std::string>> storeRows(const std::string& sql) {
        const auto databaseFile =
            RR::ServiceLocator::defaultBackend()->dataFolder() / RR::LocalBackend::databaseFileName;
        std::vector<std::vector<std::string>> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(databaseFile.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
                while (sqlite3_step(statement) == SQLITE_ROW) {
                    std::vector<std::string> row;
                    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                        const auto* text = sqlite3_column_text(statement, column);
                        row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
                    }
                    rows.push_back(std::move(row));
                }
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return rows;
    }
    // The work orders' technicians, as records and as entries kept offline.
    std::vector<std::string> recordTechnicians() {
        std::vector<std::string> out;
        for (const auto& row :
             storeRows("SELECT COALESCE((SELECT v.value FROM record_values v WHERE v.seq = r.seq AND "
                       "v.column_name = 'Technician'), '') FROM records r WHERE r.form = 'Add_Work_Order'"))
            out.push_back(row[0]);
        std::sort(out.begin(), out.end());
        return out;
    }
    std::map<std::string, std::string> entryTechnicians() {
        std::map<std::string, std::string> out;
        for (const auto& row :
             storeRows("SELECT entry_id, body FROM offline_entries WHERE form = 'Add_Work_Order'")) {
            const auto item = RR::FormEncoderItem::decode(row[1]);
            const auto field = item ? item->form.getField("Technician") : nullptr;
            const auto value = field ? field->getValue() : RR::InputValues();
            const auto* text = value.as<RR::TextFieldValue>();
            out[row[0]] = text ? text->value : "<none>";
        }
        return out;
    }
    // The form filled offline and submitted, as a person keeps an entry; its ID.
    std::string keepEntryOffline(const std::string& technician) {
        const auto before = entryTechnicians();
        RR::setNetworkAvailable(false);
        openForm("field_service", "Add_Work_Order", "Add Work Order");
        typeTechnician(technician);
        tapSubmit();
        advance(3);
        settle();
        navigation.reset();
        driver.reset();
        auto entries = entryTechnicians();
        std::string entryID;
        for (const auto& [id, kept] : entries)
            if (kept == technician) entryID = id;
        entries.erase(entryID);
        EXPECT_EQ(entries, before) << "another entry changed";
        return entryID;
    }
    // The kept entry opened from the offline list, to edit or send.
    void openEntry(const std::string& entryID) {
        plexora::FormRouter::ModuleOptions options;
        options.accessType = RR::FormAccessType::editRecord;
        RR::OfflineRecord record;
        record.id = entryID;
        auto screen =
            std::dynamic_pointer_cast<plexora::FormViewController>(plexora::FormRouter::createFormModule(
                sampleComponent("field_service", "Add_Work_Order"), options, record));
        ASSERT_TRUE(screen);
        showOnStack(screen);
        advance(1);
        settle();
    }
    void retypeTechnician(const std::string& text) {
        ASSERT_NO_FATAL_FAILURE(report_fixture::retypeTechnician(*driver, text));
        settle();
    }

    std::unique_ptr<faults::FaultyCore> core;
};

// The load from a report (to add, to edit) and, beside them, the plain
// form's load while the device is offline, which reads the kept form.
TEST_F(ReportFormRoadTest, ALoadThatGoesWrongEndsInAMessageWithAWayBack) {
    const auto record = storedRecord();
    ASSERT_FALSE(record.empty());
    enum class Road { add, edit, offline };
    const char* roadNames[] = {"add", "edit", "offline"};
    const char* calls[] = {"KQFormAPIService::fetchForReportLinkName", "KQFormAPIService::fetchForRecordID",
                           "OfflineFormServices::fetch"};
    for (const auto road : {Road::add, Road::edit, Road::offline}) {
        const std::string call = calls[int(road)];
        for (const auto trial : {Trial::fail, Trial::stall, Trial::late, Trial::garbage, Trial::empty}) {
            SCOPED_TRACE(std::string(roadNames[int(road)]) + " under " + trialName(trial));
            install();
            set(call, trial);
            RR::setNetworkAvailable(road != Road::offline);
            auto screen = road == Road::offline
                              ? openForm("field_service", "Add_Work_Order", "Add Work Order")
                              : openFromReport(road == Road::edit ? std::optional(record) : std::nullopt);
            ASSERT_TRUE(screen);
            advance(pastTheTimeout);
            settle();
            driver->pump();
            EXPECT_EQ(core->calls(call), 1);
            EXPECT_FALSE(loaderShown()) << "a loader past the time-out";
            const auto shown = texts();
            EXPECT_THAT(shown, Not(Contains("Submit"))) << "a form that never loaded offers its submit";
            EXPECT_GT(shown.size(), 1u) << "nothing told: " << ::testing::PrintToString(shown);
            core->releaseLate();
            settle();
            RR::setNetworkAvailable(true);
            EXPECT_TRUE(tapLeftBarButton() || driver->tapBack()) << "no way back";
            settle();
            navigation.reset();
            driver.reset();
        }
    }
}

TEST_F(ReportFormRoadTest, ASubmitThatGoesWrongIsToldKeepsTheTypedValueAndStoresTheRecordOnce) {
    const auto record = storedRecord();
    ASSERT_FALSE(record.empty());
    for (const bool editing : {false, true}) {
        const std::string call =
            editing ? "KQFormAPIService::updateRecord" : "KQFormAPIService::submitForReportLinkName";
        for (const auto trial : {Trial::fail, Trial::stall, Trial::late, Trial::garbage, Trial::empty}) {
            SCOPED_TRACE(std::string(editing ? "edit" : "add") + " under " + trialName(trial));
            install();
            auto screen = openFromReport(editing ? std::optional(record) : std::nullopt);
            ASSERT_TRUE(screen);
            const auto before = stored().size();
            // Typed after what the record holds, when it holds a value.
            const std::string suffix =
                std::string("Bo Chen ") + trialName(trial) + (editing ? " edit" : " add");
            const auto held = typedTechnician(*screen);
            const std::string typed = (held == "<none>" ? std::string() : held) + suffix;
            typeTechnician(suffix);
            const auto plain = texts();
            set(call, trial);
            tapSubmit();
            advance(pastTheTimeout);
            settle();
            driver->pump();
            EXPECT_EQ(core->calls(call), 1);
            const auto shown = texts();
            if (trial == Trial::empty) {
                // A success with nothing to say is the server's word: the form is done with.
                EXPECT_FALSE(loaderShown());
                EXPECT_THAT(shown, Not(Contains("Dismiss")));
                navigation.reset();
                driver.reset();
                continue;
            }
            EXPECT_THAT(shown, Not(Contains(HasSubstr("Work order saved.")))) << "a failure shown as success";
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                    [&](const std::string& text) {
                                        return std::find(plain.begin(), plain.end(), text) == plain.end();
                                    }))
                << "no message: " << ::testing::PrintToString(shown);
            closeTheMessage();
            EXPECT_FALSE(loaderShown());
            EXPECT_EQ(typedTechnician(*screen), typed) << "the typed value was lost";
            // Sent again once the server answers: the record is stored once.
            core->set(call, Fault::none);
            tapSubmit();
            advance(3);
            core->releaseLate();
            settle();
            driver->pump();
            const auto after = stored();
            EXPECT_EQ(after.size(), before + (editing ? 0 : 1)) << "stored once";
            const auto holding = std::count_if(after.begin(), after.end(), [&](const auto& one) {
                return valueOf(one, "Technician") == typed;
            });
            EXPECT_EQ(holding, 1) << "the typed value stored once";
            if (editing) {
                const auto edited = std::find_if(after.begin(), after.end(),
                                                 [&](const auto& one) { return one.first == record; });
                ASSERT_NE(edited, after.end());
                EXPECT_EQ(valueOf(*edited, "Technician"), typed) << "the edit went to the record opened";
            }
            navigation.reset();
            driver.reset();
            if (HasFatalFailure()) return;
        }
    }
}

// A record added to the report or edited, answered late; the network drops
// and the person sends again. The retry cannot reach the server: the screen
// says the first send may already be saved, not "An error occurred.", and
// sent once the network is back it is saved once.
TEST_F(ReportFormRoadTest, AnAddOrAnEditRetriedAfterTheNetworkDroppedSaysItMayBeSaved) {
    const auto record = storedRecord();
    ASSERT_FALSE(record.empty());
    for (const bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "edit" : "add");
        const std::string call =
            editing ? "KQFormAPIService::updateRecord" : "KQFormAPIService::submitForReportLinkName";
        install();
        auto screen = openFromReport(editing ? std::optional(record) : std::nullopt);
        ASSERT_TRUE(screen);
        const auto before = stored().size();
        typeTechnician(editing ? " Cy" : "Cy");
        const auto typed = typedTechnician(*screen);
        core->set(call, Fault::late);
        tapSubmit();
        advance(pastTheTimeout);
        settle();
        driver->pump();
        EXPECT_THAT(texts(), Contains(KQLocalizedString("commonerror.timedout")));
        closeTheMessage();
        core->set(call, Fault::none);
        RR::setNetworkAvailable(false);
        tapSubmit();
        advance(3);
        settle();
        driver->pump();
        EXPECT_THAT(texts(), Contains(KQLocalizedString("commonerror.timedout")));
        EXPECT_THAT(texts(), Not(Contains(HasSubstr("An error occurred"))))
            << "a record stored told as failed";
        closeTheMessage();
        RR::setNetworkAvailable(true);
        tapSubmit();
        settle();
        driver->pump();
        EXPECT_THAT(texts(), Contains(HasSubstr("Work order saved.")));
        core->releaseLate();
        advance(3);
        settle();
        const auto after = stored();
        EXPECT_EQ(after.size(), before + (editing ? 0 : 1)) << "stored once";
        EXPECT_EQ(std::count_if(after.begin(), after.end(),
                                [&](const auto& one) { return valueOf(one, "Technician") == typed; }),
                  1);
        navigation.reset();
        driver.reset();
        if (HasFatalFailure()) return;
    }
}

// Back from an add or an edit after its answer was lost asks before
// leaving, saying what was sent may already be saved, never that nothing
// was; after a plain refusal it asks as it always did.
TEST_F(ReportFormRoadTest, BackRightAfterALostAnswerSaysWhatWasSentMayAlreadyBeSaved) {
    const auto record = storedRecord();
    ASSERT_FALSE(record.empty());
    for (const bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "edit" : "add");
        const std::string call =
            editing ? "KQFormAPIService::updateRecord" : "KQFormAPIService::submitForReportLinkName";
        install();
        auto screen = openFromReport(editing ? std::optional(record) : std::nullopt);
        ASSERT_TRUE(screen);
        typeTechnician(editing ? " Cy" : "Cy");
        // Refused: nothing was saved, and leaving says so.
        core->set(call, Fault::fail,
                  Base::makeError<RR::PlexoraError::FormError>(
                      RR::PlexoraError::FormError::Case::submitFailed, std::string("Refused.")));
        tapSubmit();
        advance(3);
        settle();
        closeTheMessage();
        ASSERT_TRUE(tapLeftBarButton());
        advance(1);
        auto asked = driver->alert();
        ASSERT_TRUE(asked) << "left without asking: " << ::testing::PrintToString(texts());
        EXPECT_NE(asked->message, KQLocalizedString("form.maybesaved.leave.confirmation"));
        ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("ui.label.cancel")));
        advance(1);
        // Made, its answer unreadable: what was sent may already be saved.
        core->set(call, Fault::madeThenGarbled);
        tapSubmit();
        advance(3);
        settle();
        driver->pump();
        EXPECT_THAT(texts(), Contains(KQLocalizedString("commonerror.unreadable")));
        closeTheMessage();
        ASSERT_TRUE(tapLeftBarButton());
        advance(1);
        asked = driver->alert();
        ASSERT_TRUE(asked) << "left without asking: " << ::testing::PrintToString(texts());
        EXPECT_EQ(asked->message, KQLocalizedString("form.maybesaved.leave.confirmation"));
        ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("ui.label.cancel")));
        advance(1);
        navigation.reset();
        driver.reset();
        if (HasFatalFailure()) return;
    }
}

// An edit of a record, a bulk edit of two and a draft, each answered late,
// stalled, or made and answered with the core's own time-out. The person
// reads that it may already be saved, corrects the field (a draft: or taps
// Reset and types a new one) and sends again. The store, read with SQL,
// holds what was last sent, once, and the screen said it was saved.
TEST_F(ReportFormRoadTest, AnEditOrADraftWithNoAnswerThenCorrectedHoldsWhatWasLastSentOnce) {
    const auto databaseFile =
        RR::ServiceLocator::defaultBackend()->dataFolder() / RR::LocalBackend::databaseFileName;
    const auto query = [&](const std::string& sql) {
        std::vector<std::vector<std::string>> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(databaseFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
                while (sqlite3_step(statement) == SQLITE_ROW) {
                    std::vector<std::string> row;
                    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                        const auto* text = sqlite3_column_text(statement, column);
                        row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
                    }
                    rows.push_back(std::move(row));
                }
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return rows;
    };
    // Every work order's technician, by record ID.
    const auto technicians = [&] {
        std::map<std::string, std::string> out;
        for (const auto& row :
             query("SELECT r.record_id, COALESCE((SELECT v.value FROM record_values v WHERE "
                   "v.seq = r.seq AND v.column_name = 'Technician'), '') FROM records r "
                   "WHERE r.form = 'Add_Work_Order'"))
            out[row[0]] = row[1];
        return out;
    };
    const auto draftTechnicians = [&] {
        std::vector<std::string> out;
        for (const auto& row : query("SELECT body FROM form_drafts WHERE form = 'Add_Work_Order'")) {
            const auto item = RR::FormEncoderItem::decode(row[0]);
            const auto field = item ? item->form.getField("Technician") : nullptr;
            const auto value = field ? field->getValue() : RR::InputValues();
            const auto* text = value.as<RR::TextFieldValue>();
            out.push_back(text ? text->value : "<none>");
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto saveDraft = [&] {
        if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
        auto tapped = driver->tapButton("Save Draft");
        if (!tapped) tapped = driver->tapButton("Save as Draft");
        ASSERT_TRUE(tapped) << tapped.message();
        settle();
    };
    auto component = sampleComponent("field_service", "Add_Work_Order");
    std::vector<std::string> ids;
    for (const char* first : {"Ann", "Ben"}) {
        auto made = RR::ServiceLocator::defaultBackend()->insertRecord(*component, {{"Technician", first}});
        ASSERT_TRUE(made) << made.error()->localizedDescription();
        ids.push_back(*made);
    }
    // The bulk edit's form, as the report's field choice hands it over.
    std::optional<RR::Result<RR::Form>> bulkForm;
    auto report = plexora::ComponentDetail::make("plexora_demo", "field_service", "All_Work_Orders",
                                                 std::string("All Work Orders"), std::nullopt);
    RR::KQFormAPIService::shared().fetchForBulkEditingRecordsIn(
        RR::Reports::reportInfo(report->coreComponent(RR::ComponentType::report)), "Add_Work_Order",
        [&](RR::Result<RR::Form> answer) { bulkForm = std::move(answer); });
    for (int second = 0; second < 30 && !bulkForm; ++second) advance(1);
    ASSERT_TRUE(bulkForm && *bulkForm);

    enum class Road { edit, bulkEdit, draft, draftAfterReset };
    const struct {
        Road road;
        const char* name;
        const char* call;
        std::string saved;
    } roads[] = {
        // The server's own words for a stored work order.
        {Road::edit, "record edit", "KQFormAPIService::updateRecord", "Work order saved."},
        {Road::bulkEdit, "bulk edit", "KQFormAPIService::updateRecords", "Work order saved."},
        {Road::draft, "draft, corrected", "saveDraft", KQLocalizedString("draft.label.updatedSuccessfully")},
        {Road::draftAfterReset, "draft, Reset and a new one", "saveDraft",
         KQLocalizedString("draft.label.savedSuccessfully")},
    };
    const struct {
        Fault fault;
        const char* name;
    } faultsTried[] = {{Fault::late, "late"},
                       {Fault::stall, "stalled"},
                       {Fault::madeThenTimedOut, "core time-out"},
                       {Fault::madeThenGarbled, "made, then garbled"}};
    int turn = 0;
    for (const auto& road : roads)
        for (const auto& tried : faultsTried) {
            SCOPED_TRACE(std::string(road.name) + ", " + tried.name);
            install();
            ++turn;
            const std::string first = "First" + std::to_string(turn),
                              second = "Second" + std::to_string(turn);
            const auto draftsBefore = draftTechnicians();
            const auto recordsBefore = technicians();
            std::shared_ptr<plexora::FormViewController> screen;
            if (road.road == Road::edit) {
                screen = openFromReport(ids[0]);
            } else if (road.road == Road::bulkEdit) {
                auto form = std::make_shared<RR::Form>(**bulkForm);
                std::vector<RR::FieldPtr> chosen;
                for (const auto& field : form->fields())
                    if (field->linkName() == "Technician") chosen.push_back(field);
                form->replace(std::move(chosen));
                plexora::FormModuleArguments arguments;
                arguments.form = form;
                arguments.accessType = RR::FormAccessType::bulkEdit;
                arguments.viewLinkName = "All_Work_Orders";
                arguments.bulkRecordLinkIds = ids;
                screen = std::dynamic_pointer_cast<plexora::FormViewController>(
                    plexora::ModuleRegistry::build(plexora::ScreenModule::form, arguments));
                showOnStack(screen);
                settle();
            } else {
                screen = openForm("field_service", "Add_Work_Order", "Add Work Order");
            }
            ASSERT_TRUE(screen);
            ASSERT_NO_FATAL_FAILURE(retypeTechnician(first));
            const bool draft = road.road == Road::draft || road.road == Road::draftAfterReset;
            core->set(road.call, tried.fault);
            if (draft) {
                saveDraft();
            } else {
                tapSubmit();
            }
            advance(pastTheTimeout);
            settle();
            driver->pump();
            EXPECT_THAT(texts(), Contains(KQLocalizedString(tried.fault == Fault::madeThenGarbled
                                                                ? "commonerror.unreadable"
                                                                : "commonerror.timedout")))
                << "not told it may be saved";
            closeTheMessage();
            EXPECT_FALSE(loaderShown());
            core->set(road.call, Fault::none);
            if (road.road == Road::draftAfterReset) {
                if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
                ASSERT_TRUE(driver->tapButton("Reset"));
                settle();
            }
            ASSERT_NO_FATAL_FAILURE(retypeTechnician(second));
            if (draft) {
                saveDraft();
            } else {
                tapSubmit();
            }
            driver->pump();
            if (draft) {
                // A correction of a draft made may be told as its update.
                EXPECT_THAT(texts(), Contains(::testing::AnyOf(
                                         HasSubstr(KQLocalizedString("draft.label.savedSuccessfully")),
                                         HasSubstr(KQLocalizedString("draft.label.updatedSuccessfully")))))
                    << ::testing::PrintToString(texts());
            } else {
                EXPECT_THAT(texts(), Contains(HasSubstr(road.saved))) << ::testing::PrintToString(texts());
            }
            advance(3);
            core->releaseLate();
            settle();
            driver->pump();
            const auto records = technicians();
            const auto drafts = draftTechnicians();
            if (draft) {
                EXPECT_EQ(records, recordsBefore) << "a draft made a record";
                auto want = draftsBefore;
                // The first draft after Reset was made, unless it stalled on its way.
                if (road.road == Road::draftAfterReset && tried.fault != Fault::stall) want.push_back(first);
                want.push_back(second);
                std::sort(want.begin(), want.end());
                EXPECT_EQ(drafts, want);
            } else {
                EXPECT_EQ(drafts, draftsBefore);
                EXPECT_EQ(records.size(), recordsBefore.size()) << "an edit made a record";
                EXPECT_EQ(records.at(ids[0]), second);
                EXPECT_EQ(records.at(ids[1]),
                          road.road == Road::bulkEdit ? second : recordsBefore.at(ids[1]));
            }
            navigation.reset();
            driver.reset();
            if (HasFatalFailure()) return;
        }
}

// An entry kept offline, opened to edit, and saved again with the device
// offline (it stays an entry) or online (it is sent and becomes a record),
// each answered late, stalled, or made and answered with the core's own
// time-out. The person reads that it may already be saved and saves again,
// as it is (the same key) or corrected. The store, read with SQL, holds what
// was last sent, once: one entry (or one record), as last sent.
TEST_F(ReportFormRoadTest, AnOfflineEntryEditedWithNoAnswerThenCorrectedHoldsWhatWasLastSentOnce) {
    const struct {
        bool online;
        const char* name;
        const char* call;
    } roads[] = {{false, "edited offline", "OfflineServices::updateForm"},
                 {true, "sent online", "OfflineServices::submitFailedEntry"}};
    const struct {
        Fault fault;
        const char* name;
    } faultsTried[] = {{Fault::late, "late"},
                       {Fault::stall, "stalled"},
                       {Fault::madeThenTimedOut, "core time-out"},
                       {Fault::madeThenGarbled, "made, then garbled"}};
    int turn = 0;
    for (const auto& road : roads)
        for (const auto& tried : faultsTried)
            for (const bool corrected : {false, true}) {
                SCOPED_TRACE(std::string(road.name) + ", " + tried.name +
                             (corrected ? ", corrected" : ", sent again"));
                install();
                ++turn;
                const std::string kept = "Kept" + std::to_string(turn),
                                  first = "First" + std::to_string(turn),
                                  second = "Second" + std::to_string(turn);
                // The entry, kept as the person keeps one: the form filled offline.
                const auto entriesBefore = entryTechnicians();
                const auto entryID = keepEntryOffline(kept);
                ASSERT_FALSE(entryID.empty()) << "no entry kept";
                const auto recordsBefore = recordTechnicians();

                RR::setNetworkAvailable(road.online);
                openEntry(entryID);
                retypeTechnician(first);
                core->set(road.call, tried.fault);
                tapSubmit();
                advance(pastTheTimeout);
                settle();
                driver->pump();
                EXPECT_THAT(texts(), Contains(KQLocalizedString(tried.fault == Fault::madeThenGarbled
                                                                    ? "commonerror.unreadable"
                                                                    : "commonerror.timedout")))
                    << "not told it may be saved: " << ::testing::PrintToString(texts());
                closeTheMessage();
                EXPECT_FALSE(loaderShown());
                core->set(road.call, Fault::none);
                if (corrected) retypeTechnician(second);
                const auto last = corrected ? second : first;
                tapSubmit();
                driver->pump();
                if (!corrected) {
                    const auto keys = core->keysSent(road.call);
                    ASSERT_EQ(keys.size(), 2u);
                    EXPECT_EQ(keys[0], keys[1]) << "the same edit sent again is another write";
                }
                const auto told = texts();
                EXPECT_THAT(told, Not(Contains(HasSubstr("An error occurred"))))
                    << ::testing::PrintToString(told);
                EXPECT_THAT(told, Not(Contains(KQLocalizedString("commonerror.timedout"))))
                    << ::testing::PrintToString(told);
                EXPECT_THAT(told, Not(Contains(KQLocalizedString("commonerror.unreadable"))))
                    << ::testing::PrintToString(told);
                EXPECT_THAT(told, Contains(HasSubstr(road.online ? "Work order saved." : "Saved offline.")))
                    << ::testing::PrintToString(told);
                advance(3);
                core->releaseLate();
                settle();
                driver->pump();
                auto wantEntries = entriesBefore;
                auto wantRecords = recordsBefore;
                if (road.online) {
                    wantRecords.push_back(last);
                    std::sort(wantRecords.begin(), wantRecords.end());
                } else {
                    wantEntries[entryID] = last;
                }
                EXPECT_EQ(entryTechnicians(), wantEntries);
                EXPECT_EQ(recordTechnicians(), wantRecords);
                RR::setNetworkAvailable(true);
                navigation.reset();
                driver.reset();
                if (HasFatalFailure()) return;
            }
}

// A kept entry sent online whose record was made, and the network drops
// before the answer: the person sends it again or corrects it while
// offline. Sent again, it was made and says so; corrected, the correction
// is kept (never "No offline entry") and, sent when the network is back,
// edits the record the first send made: one record, as last sent.
TEST_F(ReportFormRoadTest, AnEntrySentWhoseAnswerWasLostThenCorrectedOfflineIsMadeAsLastSentOnce) {
    const auto notWrong = [](const std::vector<std::string>& told) {
        EXPECT_THAT(told, Not(Contains(HasSubstr("No offline entry")))) << ::testing::PrintToString(told);
        EXPECT_THAT(told, Not(Contains(HasSubstr("An error occurred")))) << ::testing::PrintToString(told);
        EXPECT_THAT(told, Not(Contains(HasSubstr("key was sent before")))) << ::testing::PrintToString(told);
    };
    const char* call = "OfflineServices::submitFailedEntry";
    int turn = 0;
    for (const bool corrected : {false, true}) {
        SCOPED_TRACE(corrected ? "corrected offline" : "sent again offline");
        install();
        ++turn;
        const std::string kept = "Kept" + std::to_string(turn), first = "First" + std::to_string(turn),
                          second = "Second" + std::to_string(turn);
        const auto entriesBefore = entryTechnicians();
        const auto entryID = keepEntryOffline(kept);
        ASSERT_FALSE(entryID.empty()) << "no entry kept";
        const auto recordsBefore = recordTechnicians();
        const auto withRecord = [&](const std::string& technician) {
            auto records = recordsBefore;
            records.push_back(technician);
            std::sort(records.begin(), records.end());
            return records;
        };

        RR::setNetworkAvailable(true);
        openEntry(entryID);
        retypeTechnician(first);
        core->set(call, Fault::madeThenTimedOut);
        tapSubmit();
        advance(pastTheTimeout);
        settle();
        driver->pump();
        EXPECT_THAT(texts(), Contains(KQLocalizedString("commonerror.timedout")))
            << "not told it may be saved: " << ::testing::PrintToString(texts());
        closeTheMessage();
        ASSERT_EQ(recordTechnicians(), withRecord(first)) << "the first send made no record";
        ASSERT_EQ(entryTechnicians(), entriesBefore);

        // The network drops; the person tries again on the same screen.
        core->set(call, Fault::none);
        RR::setNetworkAvailable(false);
        if (corrected) retypeTechnician(second);
        tapSubmit();
        driver->pump();
        auto told = texts();
        advance(3);
        settle();
        notWrong(told);
        if (!corrected) {
            EXPECT_THAT(told, Contains(HasSubstr("Work order saved."))) << ::testing::PrintToString(told);
            EXPECT_EQ(entryTechnicians(), entriesBefore) << "a made send kept again";
            EXPECT_EQ(recordTechnicians(), withRecord(first));
            RR::setNetworkAvailable(true);
            navigation.reset();
            driver.reset();
            continue;
        }
        EXPECT_THAT(told, Contains(HasSubstr("may already have been sent")))
            << ::testing::PrintToString(told);
        auto wantEntries = entriesBefore;
        wantEntries[entryID] = second;
        EXPECT_EQ(entryTechnicians(), wantEntries) << "the correction was not kept";
        EXPECT_EQ(recordTechnicians(), withRecord(first));
        navigation.reset();
        driver.reset();

        // Back online, the kept correction is sent from the offline list.
        RR::setNetworkAvailable(true);
        openEntry(entryID);
        tapSubmit();
        driver->pump();
        told = texts();
        advance(3);
        settle();
        notWrong(told);
        EXPECT_THAT(told, Contains(HasSubstr("Work order saved."))) << ::testing::PrintToString(told);
        EXPECT_EQ(entryTechnicians(), entriesBefore);
        EXPECT_EQ(recordTechnicians(), withRecord(second))
            << "the correction is lost or made a second record";
        navigation.reset();
        driver.reset();
        if (HasFatalFailure()) return;
    }
}

// The process dies between making a sent entry's record and removing the
// entry (the removal never runs). After the restart the person corrects the
// entry and sends it: the record holds the correction, once, and the entry
// is gone.
TEST_F(ReportFormRoadTest, AnEntryKilledAfterItsRecordWasMadeThenCorrectedHoldsWhatWasLastSentOnce) {
    install();
    const auto entriesBefore = entryTechnicians();
    const auto entryID = keepEntryOffline("Kept");
    ASSERT_FALSE(entryID.empty()) << "no entry kept";
    const auto recordsBefore = recordTechnicians();
    const auto withRecord = [&](const std::string& technician) {
        auto records = recordsBefore;
        records.push_back(technician);
        std::sort(records.begin(), records.end());
        return records;
    };

    RR::setNetworkAvailable(true);
    // What the kill leaves: the entry's removal does not happen.
    storeRows(
        "CREATE TRIGGER killed_before_removal BEFORE DELETE ON offline_entries "
        "BEGIN SELECT RAISE(ABORT, 'killed'); END");
    openEntry(entryID);
    retypeTechnician("First");
    tapSubmit();
    advance(3);
    settle();
    ASSERT_EQ(recordTechnicians(), withRecord("First"));
    ASSERT_EQ(entryTechnicians().count(entryID), 1u);

    // Killed and started again: the screens, the fault service and the
    // attempts die with the process; the data folder stays.
    navigation.reset();
    driver.reset();
    core.reset();
    storeRows("DROP TRIGGER killed_before_removal");
    const auto data = RR::ServiceLocator::defaultBackend()->dataFolder();
    RR::ServiceLocator::reset();
    RR::ServiceLocator::setDefaultBackendFolders(
        std::filesystem::path(plx::build::resourcesDir()) / "sample-app", data);
    advance(RR::writeattempts::attemptLifetime + 60);
    settle();
    install();

    openEntry(entryID);
    retypeTechnician("Second");
    tapSubmit();
    driver->pump();
    const auto told = texts();
    advance(3);
    settle();
    EXPECT_THAT(told, Not(Contains(HasSubstr("An error occurred")))) << ::testing::PrintToString(told);
    EXPECT_THAT(told, Contains(HasSubstr("Work order saved."))) << ::testing::PrintToString(told);
    EXPECT_EQ(core->calls("OfflineServices::submitFailedEntry"), 1);
    EXPECT_EQ(entryTechnicians(), entriesBefore);
    EXPECT_EQ(recordTechnicians(), withRecord("Second")) << "the correction is lost or made a second record";
}

// The same form, given a formula's input, sub-form rows whose add runs the
// form's script and a lookup, opened from the report to add and to edit: a
// formula run, a row's add and the lookup's choices each fail, stall or
// answer garbage. No loader or spinner outlives the time-out, what was
// typed stays, and the form can still be left.
TEST_F(ReportFormRoadTest, AFormulaARowOrAChoiceListOfAReportsFormThatGoesWrongLeavesTheFormUsable) {
    openPatchedForm("field_service", "Add_Work_Order", "Add Work Order", [](std::string& text) {
        insertAfter(text, R"({"type": "singleLine", "linkName": "Technician", "displayName": "Technician"},)",
                    R"({"type": "number", "linkName": "Visits", "displayName": "Visits", "formula": true},
                       {"type": "formula", "linkName": "Visit_cost", "displayName": "Visit cost"},
                       {"type": "subForm", "linkName": "parts", "displayName": "Parts used", "viewType": 1,
                        "onAddRow": true, "fields": [{"type": "singleLine", "linkName": "part_name",
                        "displayName": "Part"}], "rows": []},
                       {"type": "dropdown", "linkName": "Related", "displayName": "Related order",
                        "lookup": {"form": "Add_Work_Order", "formDisplayName": "Add Work Order",
                        "application": "field_service", "displayField": "Problem"}},)");
    });
    navigation.reset();
    driver.reset();
    const auto record = storedRecord();
    ASSERT_FALSE(record.empty());
    enum class Step { formula, row, choices };
    const char* stepNames[] = {"formula", "row", "choices"};
    const auto tapValue = [this](const std::string& displayName) {
        if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
        auto* value = driver->findViewByAccessibilityId("Value: " + displayName);
        ASSERT_TRUE(value) << displayName << "\n" << driver->dump();
        ASSERT_TRUE(driver->tap(*value));
        advance(1);
    };
    for (const bool editing : {false, true}) {
        for (const auto step : {Step::formula, Step::row, Step::choices}) {
            const std::string variant = editing ? "ForRecordID" : "ForReportLinkName";
            const std::string call = step == Step::formula ? "KQFormAPIService::executeFormula" + variant
                                     : step == Step::row
                                         ? "KQFormAPIService::executeOnAddRow" + variant
                                         : std::string("KQFormAPIService::fetchChoices") +
                                               (editing ? "WithRecordID" : "ForReportLinkName");
            for (const auto trial : {Trial::fail, Trial::stall, Trial::garbage}) {
                SCOPED_TRACE(std::string(editing ? "edit, " : "add, ") + stepNames[int(step)] + " under " +
                             trialName(trial));
                install();
                auto screen = openFromReport(editing ? std::optional(record) : std::nullopt);
                ASSERT_TRUE(screen);
                typeTechnician(" kept");
                const auto kept = typedTechnician(*screen);
                set(call, trial);
                switch (step) {
                    case Step::formula: {
                        auto typed = driver->typeInto("Visits", "4");
                        ASSERT_TRUE(typed) << typed.message();
                        driver->pressReturn();
                        break;
                    }
                    case Step::row:
                        tapValue("Parts used");
                        ASSERT_TRUE(driver->tapBarButton("subform_add")) << driver->dump();
                        break;
                    case Step::choices:
                        tapValue("Related order");
                        break;
                }
                settle();
                advance(pastTheTimeout);
                settle();
                driver->pump();
                EXPECT_GE(core->calls(call), 1) << ::testing::PrintToString(core->callsMade());
                EXPECT_FALSE(loaderShown() &&
                             std::find(texts().begin(), texts().end(), "Dismiss") == texts().end())
                    << "a loader past the time-out";
                EXPECT_FALSE(driver->findView([this](const UIKit::UIView& view) {
                    const auto* wheel = dynamic_cast<const UIKit::UIActivityIndicatorView*>(&view);
                    return wheel && wheel->isAnimating() && driver->isVisible(view);
                })) << "a spinner past the time-out: "
                    << ::testing::PrintToString(texts());
                closeTheMessage();
                // Back on the form (Done on a row, the sheet swiped away, back from
                // the rows), what was typed is there.
                for (int tries = 0; tries < 5 && driver->topViewController() != screen; ++tries) {
                    if (driver->tapBarButton("Done")) {
                    } else if (auto sheet = driver->topViewController();
                               sheet && sheet->presentingViewController()) {
                        sheet->dismiss(false);
                    } else if (!tapLeftBarButton()) {
                        (void)driver->tapBack();
                    }
                    settle();
                    advance(1);
                }
                EXPECT_EQ(driver->topViewController(), screen)
                    << "the form cannot be got back to: " << driver->topViewController()->className() << " "
                    << ::testing::PrintToString(texts());
                EXPECT_EQ(typedTechnician(*screen), kept) << "what was typed is gone";
                core->set(call, Fault::none);
                navigation.reset();
                driver.reset();
                if (HasFatalFailure()) return;
            }
        }
    }
}

}  // namespace reportformroad
}  // namespace formscreen
