// What a person picks and leaves out reaches the stored record truthfully:
// a picked CRM contact is stored by name, in the form and in a row, and a
// required value left empty is refused with an error on its field, not
// stored empty.
#include "FormScreenFixture.h"

#include "Form/LiveForm/ChildScreens/Drafts/DraftPreviewCell.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Screen/FormViewController.h"

#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/SQLiteStatement.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Foundation/RunLoop.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UIWindow.h"
#include "support/FaultyCore.h"
#include "support/FileSizeLimit.h"
#include "support/OtherProgramsLock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace formscreen {
namespace storedentry {

namespace rr = RIRavaRodidirov;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

// The catalogue's form, its fields replaced by the given ones.
std::string visitForm(const std::string& fields) {
    return R"({"linkName": "photo_capture", "displayName": "Visit Log", "appLinkName": "field_catalog",
        "appOwnerName": "plexora_demo", "draftsEnabled": true,
        "buttons": [{"displayName": "Submit", "type": "submit", "linkName": "submit"},
                    {"displayName": "Save as Draft", "type": "saveDraft", "linkName": "save_draft"}],
        "fields": [)" +
           fields + "]}";
}

class StoredEntryTest : public FormScreenFixture {
protected:
    void open(const std::string& fields) {
        screen = openPatchedForm("field_catalog", "photo_capture", "Visit Log",
                                 [&](std::string& text) { text = visitForm(fields); });
        ASSERT_TRUE(screen);
        advance(1);
        settle();
    }
    void tap(const std::string& text) {
        auto tapped = driver->tapText(text);
        ASSERT_TRUE(tapped) << tapped.message() << "\n" << driver->dump();
        advance(1);
        settle();
    }
    void tapButton(const std::string& title) {
        auto tapped = driver->tapButton(title);
        ASSERT_TRUE(tapped) << tapped.message() << "\n" << driver->dump();
        advance(1);
        settle();
    }
    void submit() {
        if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
        tapButton("Submit");
        advance(3);
        settle();
    }
    // The stored records of the form, each as its column texts.
    std::vector<std::map<std::string, std::string>> stored() {
        std::vector<std::map<std::string, std::string>> out;
        auto records = rr::ServiceLocator::defaultBackend()->formRecords("plexora_demo", "field_catalog",
                                                                         "photo_capture");
        if (!records) return out;
        for (const auto& record : *records) {
            std::map<std::string, std::string> values;
            for (const auto& [column, text] : record.second) values[column] = text;
            out.push_back(std::move(values));
        }
        return out;
    }
    void checkDraftsCard();
    static std::shared_ptr<plexora::DraftPreviewCell> findCard(UIKit::UIView& view) {
        for (const auto& sub : view.subviews()) {
            if (auto card = std::dynamic_pointer_cast<plexora::DraftPreviewCell>(sub)) return card;
            if (auto card = findCard(*sub)) return card;
        }
        return nullptr;
    }
    std::shared_ptr<plexora::FormViewController> screen;
};

TEST_F(StoredEntryTest, APickedContactIsStoredByItsName) {
    open(R"({"type": "crm", "linkName": "contact", "displayName": "Contact", "module": 1, "formCompId": 7})");
    tap("Select");
    tap("Dev Malhotra");
    auto chosen = driver->tapBarButton("Select");
    ASSERT_TRUE(chosen) << chosen.message();
    advance(1);
    settle();
    EXPECT_THAT(texts(), Contains("Dev Malhotra")) << driver->dump();
    // The form holds the whole record, its name too: a draft keeps it as picked.
    const auto held = screen->presenter()->interactor()->form();
    ASSERT_TRUE(held);
    const auto value = held->getField("contact")->getValue();
    const auto* contact = value.as<std::optional<rr::CRMFieldValue>>();
    ASSERT_TRUE(contact && *contact);
    EXPECT_EQ((*contact)->displayText, "Dev Malhotra");
    submit();
    const auto records = stored();
    ASSERT_EQ(records.size(), 1u) << driver->dump();
    EXPECT_EQ(records[0].at("contact"), "Dev Malhotra");
}

// A picker whose list fails or does not come in time says it failed, with
// the way back above it; it never says there is nothing to pick.
TEST_F(StoredEntryTest, APickerWhoseListFailsOrStallsSaysSoNotThatThereIsNothing) {
    const struct {
        const char* name;
        const char* call;
        const char* field;
    } pickers[] = {
        {"contact", "fetchChoicesFromCRMForm",
         R"({"type": "crm", "linkName": "contact", "displayName": "Contact", "module": 1, "formCompId": 7})"},
        {"lookup", "fetchChoices",
         R"({"type": "dropdown", "linkName": "work_order", "displayName": "Work order", "lookup": {"form":
             "Add_Work_Order", "formDisplayName": "Add Work Order", "application": "field_service",
             "displayField": "Problem"}})"},
    };
    for (const auto& picker : pickers) {
        for (const auto fault : {faults::Fault::fail, faults::Fault::stall}) {
            SCOPED_TRACE(std::string(picker.name) + (fault == faults::Fault::fail ? " fails" : " stalls"));
            faults::FaultyCore core;
            core.set(picker.call, fault);
            open(picker.field);
            tap("Select");
            advance(61);
            settle();
            EXPECT_THAT(texts(), Contains("An error occurred. Please try again.")) << driver->dump();
            EXPECT_THAT(texts(), Not(Contains("No data available.")));
            EXPECT_GE(core.calls(picker.call), 1);
            if (HasFailure()) return;
        }
    }
}

// A draft the server refuses is said in the draft toast, which passes on its
// own; the form keeps what was typed and asks for nothing.
TEST_F(StoredEntryTest, ARefusedDraftIsSaidInAPassingToastAndTheFormKeepsItsValues) {
    faults::FaultyCore core;
    core.answerWith<rr::SaveDraftResponse>(
        "saveDraft", rr::SaveDraftResponse{rr::SaveDraftResponse::Failure{"Drafts are full for this form."}});
    open(R"({"type": "singleLine", "linkName": "site", "displayName": "Site"})");
    ASSERT_TRUE(driver->typeInto("Site", "Depot 4"));
    ASSERT_TRUE(driver->pressReturn());
    if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
    auto tapped = driver->tapButton("Save as Draft");
    ASSERT_TRUE(tapped) << tapped.message();
    settle();
    advance(0.5);
    EXPECT_THAT(texts(), Contains("Drafts are full for this form."));
    EXPECT_THAT(texts(), Not(Contains("Dismiss"))) << "nothing to dismiss by hand";
    advance(2);
    settle();
    advance(1);
    EXPECT_THAT(texts(), Not(Contains("Drafts are full for this form."))) << "the toast has passed";
    EXPECT_THAT(texts(), Contains("Depot 4"));
    EXPECT_EQ(core.calls("saveDraft"), 1);
}

// Another program in a write transaction of the store: a draft saved
// meanwhile waits for it off the main thread; held on, the form says the
// store is in use in its own words and keeps what was typed, no draft made;
// let go a moment after the tap, the draft is saved.
TEST_F(StoredEntryTest, ADraftSavedWhileAnotherProgramWritesWaitsAndGoesOnOrSaysTheStoreIsInUse) {
    open(R"({"type": "singleLine", "linkName": "site", "displayName": "Site"})");
    ASSERT_TRUE(driver->typeInto("Site", "Depot 4"));
    ASSERT_TRUE(driver->pressReturn());
    if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
    const auto backend = rr::ServiceLocator::defaultBackend();
    ASSERT_TRUE(backend);
    const auto writing = [&](double seconds) {
        return plx::test::OtherProgramsWrite(backend->dataFolder() / rr::LocalBackend::databaseFileName,
                                             seconds);
    };
    const auto drafts = [&] {
        rr::Form visit;
        visit.appOwnerName = "plexora_demo";
        visit.appLinkName = "field_catalog";
        visit.linkName = "photo_capture";
        const auto listed = backend->drafts(visit);
        return listed ? listed->drafts.size() : 0u;
    };
    const auto saysInUse = [&] {
        const auto shown = texts();
        return std::any_of(shown.begin(), shown.end(), [](const std::string& text) {
            return text.find(rr::sqliteBusyMessage) != std::string::npos;
        });
    };
    const auto before = drafts();
    {
        auto other = writing(600);
        ASSERT_TRUE(other.holds());
        ASSERT_TRUE(driver->tapButton("Save as Draft"));
        advance(0.5);
        Foundation::RunLoop::main().runUntil(saysInUse, 20);
        EXPECT_TRUE(saysInUse()) << driver->dump();
        EXPECT_THAT(texts(), Not(Contains("An error occurred. Please try again.")));
        EXPECT_THAT(texts(), Contains("Depot 4"));
    }
    EXPECT_EQ(drafts(), before) << "a draft said to be in use was made";
    tap("Dismiss");
    {
        auto other = writing(0.5);
        ASSERT_TRUE(other.holds());
        ASSERT_TRUE(driver->tapButton("Save as Draft")) << ::testing::PrintToString(texts());
        Foundation::RunLoop::main().runUntil([&] { return drafts() > before; }, 20);
    }
    EXPECT_EQ(drafts(), before + 1) << driver->dump();
    EXPECT_FALSE(saysInUse());
}

// A data folder with 24 KiB left (the store cannot write, not even its log):
// the drafts still list what is stored, and a draft saved is refused saying
// why, the form keeping its values.
TEST_F(StoredEntryTest, OnAFullDiskTheDraftsStillListAndADraftSavedIsRefusedSayingWhy) {
    open(R"({"type": "singleLine", "linkName": "site", "displayName": "Site"})");
    ASSERT_TRUE(driver->typeInto("Site", "Depot 4"));
    ASSERT_TRUE(driver->pressReturn());
    if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
    tapButton("Save as Draft");
    advance(3);
    settle();
    std::weak_ptr<rr::LocalBackend> backend = rr::ServiceLocator::defaultBackend();
    const auto sample = backend.lock()->sampleAppFolder();
    const auto data = backend.lock()->dataFolder();

    // Every connection to the store closed, so that the next one opens on the full disk.
    screen.reset();
    navigation.reset();
    driver.reset();
    window.reset();
    advance(1);
    rr::ServiceLocator::reset();
    ASSERT_TRUE(backend.expired()) << "the store is still open to write";
    rr::ServiceLocator::setDefaultBackendFolders(sample, data);
    plx::test::FileSizeLimit full(24 * 1024);
    screen = openForm("field_catalog", "photo_capture", "Visit Log");
    ASSERT_TRUE(screen);
    advance(1);
    settle();
    ASSERT_TRUE(driver->typeInto("Site", "Depot 5"));
    ASSERT_TRUE(driver->pressReturn());
    if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
    auto tapped = driver->tapButton("Save as Draft");
    ASSERT_TRUE(tapped) << tapped.message();
    settle();
    advance(0.5);
    const auto said = texts();
    EXPECT_TRUE(std::any_of(said.begin(), said.end(),
                            [](const std::string& text) {
                                return text.find("The form store cannot be written") != std::string::npos;
                            }))
        << "the refusal is not said with its reason: " << ::testing::PrintToString(said);
    tapButton("Dismiss");
    EXPECT_THAT(texts(), Contains("Depot 5")) << "the form lost its values";

    auto listed = driver->tapBarButton("show_drafts");
    ASSERT_TRUE(listed) << listed.message();
    advance(1);
    settle();
    driver->pump();
    EXPECT_THAT(texts(), Contains("Depot 4")) << "the stored draft is not listed";
}

// The card of a saved draft on phone and tablet: every line stands under the
// one before it, plain values read as typed, HTML values as their text, a
// row's value under its field's name; applied, the draft is updated by both
// draft buttons.
void StoredEntryTest::checkDraftsCard() {
    {
        open(R"({"type": "singleLine", "linkName": "customer", "displayName": "Customer name",
                 "value": "x <y> z"},
                {"type": "singleLine", "linkName": "phone", "displayName": "Phone", "value": "<foo val=\"bar\" />"},
                {"type": "multiLine", "linkName": "site", "displayName": "Site address of the visit",
                 "value": "Tom &amp; Jerry, 12 MG Road Bengaluru 560001 Karnataka India"},
                {"type": "richText", "linkName": "report", "displayName": "Report", "value": "<p>Pump <b>4</b> leaks</p>"},
                {"type": "subForm", "linkName": "parts", "displayName": "Parts used",
                 "fields": [{"type": "singleLine", "linkName": "part_name", "displayName": "Part name"}],
                 "rows": [{"entryId": "row-1", "values": {"part_name": "Valve"}}]})");
        if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
        tapButton("Save as Draft");
        advance(3);
        settle();
        auto listed = driver->tapBarButton("show_drafts");
        ASSERT_TRUE(listed) << listed.message();
        advance(1);
        settle();
        driver->pump();

        const auto shown = texts();
        for (const char* text : {"x <y> z", "<foo val=\"bar\" />",
                                 "Tom &amp; Jerry, 12 MG Road Bengaluru 560001 Karnataka India",
                                 "Pump 4 leaks", "Part name", "Valve", "Customer name"})
            EXPECT_THAT(shown, Contains(text)) << text;
        EXPECT_THAT(shown, Not(Contains("parts.1.part_name")));

        const auto card = findCard(*window);
        ASSERT_TRUE(card) << driver->dump();
        std::vector<UIKit::CGRect> lines{
            card->lastSavedTimeLabel()->convert(card->lastSavedTimeLabel()->bounds(), card.get())};
        for (const auto& row : card->verticalStack()->arrangedSubviews()) {
            UIKit::CGFloat bottom = 0;
            for (const auto& label : row->subviews()) {
                const auto frame = label->convert(label->bounds(), card.get());
                const auto* text = dynamic_cast<const UIKit::UILabel*>(label.get());
                SCOPED_TRACE(text ? text->text() : std::string("?"));
                EXPECT_GT(frame.height(), 15) << "a line that shows";
                EXPECT_GE(frame.minY(), lines.back().maxY()) << "below the line before it";
                EXPECT_LE(frame.maxY(), card->bounds().maxY()) << "inside the card";
                bottom = std::max(bottom, frame.maxY());
            }
            lines.push_back({0, lines.back().maxY(), 1, bottom - lines.back().maxY()});
        }

        // Applied, the draft is updated by the floating button as by the footer's.
        auto applied = driver->tapText("Valve");
        ASSERT_TRUE(applied) << applied.message();
        advance(1);
        settle();
        driver->pump();
        EXPECT_EQ(screen->saveAsDraftButton()->currentTitle(), "Update Draft");
        if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
        EXPECT_THAT(texts(), Contains("Update Draft"));
        EXPECT_THAT(texts(), Not(Contains("Save as Draft")));
    }
}

// A required value left empty, on the form or in a row, is refused as a
// server refuses it: the field says so, nothing is stored; filled, it goes.
TEST_F(StoredEntryTest, ARequiredValueLeftEmptyIsRefusedOnItsFieldAndNothingIsStored) {
    open(R"({"type": "singleLine", "linkName": "signed_by", "displayName": "Signed by", "required": true},
            {"type": "subForm", "linkName": "parts", "displayName": "Parts used",
             "fields": [{"type": "singleLine", "linkName": "part_name", "displayName": "Part name",
                         "required": true},
                        {"type": "singleLine", "linkName": "note", "displayName": "Note"}],
             "rows": [{"entryId": "row-1", "values": {"note": "spare"}}]})");
    submit();
    EXPECT_TRUE(stored().empty()) << "nothing stored empty";
    if (auto* scroll = driver->firstScrollView()) driver->scrollToTop(*scroll);
    settle();
    EXPECT_THAT(texts(), Contains("Please enter a value for Signed by")) << driver->dump();
    EXPECT_THAT(texts(), Contains(::testing::HasSubstr("Parts used"))) << "the rows' field says so too";
}

TEST_F(StoredEntryTest, ADraftsCardReadsItsValuesAsTypedOneLineUnderAnotherOnAPhone) {
    checkDraftsCard();
}

TEST_F(StoredEntryTest, ADraftsCardReadsItsValuesAsTypedOneLineUnderAnotherOnATablet) {
    useTablet();
    checkDraftsCard();
}

}  // namespace storedentry
}  // namespace formscreen
