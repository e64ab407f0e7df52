// A phone number typed on the roads a stored value is edited by (a record
// edit, an entry kept on the device without a network then opened again,
// a sub-form row's editor) is read as on a new form and by a link: its
// "+" code read, every kind of space left out, stored as one number. Phone
// and tablet.

#include "formscreen/QuietSubFormOwner.h"
#include "formscreen/values/EveryFieldTrial.h"

#include "Form/LiveForm/ChildScreens/SubForm/SubFormRouter.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormViewController.h"
#include "Form/LiveForm/ViewModel/FormatDetails.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/OfflineEntries.h"
#include "RIRavaRodidirov/Plexora.h"

#include "UIKit/UIView.h"

#include <gtest/gtest.h>

#include <set>

namespace phoneroads {

using namespace formscreen;
namespace RR = RIRavaRodidirov;

// What a person types into a phone field under India's code, and the one
// number every road stores.
const struct {
    const char* typed;
    const char* stored;
} kCases[] = {
    {"+91 98450-12345", "+919845012345"},
    {"98450\t12345", "+919845012345"},
    {"98450\u202F12345", "+919845012345"},
    {"98450\u00A012345", "+919845012345"},
    {"+91\u200998450\u300012345", "+919845012345"},
    {"+1 415 555 0123", "+14155550123"},
    {"+44\u202F20\u202F7946\u202F0958", "+442079460958"},
};

// Stands in for the screen that owns the sub-form and keeps the row the editor hands back.
// submittedRow stays empty until then, so a Done that hands nothing back is told from one with a
// wrong number.
class RowOwner final : public QuietSubFormOwner {
public:
    void submitted(const plexora::SubFormViewModel&, const plexora::SubFormRecordViewModel& row) override {
        submittedRow = row;
    }
    std::optional<plexora::SubFormRecordViewModel> submittedRow;
};

// The three tests differ in how the phone field is reached and where its number ends up;
// typePhone() does the same typing for all of them.
class PhoneRoads : public EveryFieldTrial {
protected:
    void SetUp() override {
        EveryFieldTrial::SetUp();
        // The customer's name is not asked for: a record holds the phone alone.
        useSampleCopy(
            nameNotRequired,
            R"({"linkName": "All_Fields", "displayName": "All Fields", "form": "every_field", "columns": [
                {"linkName": "phone", "displayName": "phone", "type": 0}]})");
    }
    // The network switch outlives the test, and a failed ASSERT between off and on leaves the test
    // body at once. Switching it on here keeps such a failure from taking the network away from
    // later tests.
    void TearDown() override {
        RR::setNetworkAvailable(true);
        EveryFieldTrial::TearDown();
    }
    std::shared_ptr<RR::LocalBackend> backend() { return RR::ServiceLocator::defaultBackend(); }
    // An absent phone gives "" and an absent record "<no record>", so neither can pass for a
    // stored number.
    std::string stored(const std::string& recordID) {
        auto values = backend()->recordValues("plexora_demo", "field_catalog", "All_Fields", recordID);
        if (!values) return "<no record>";
        for (const auto& [name, text] : *values)
            if (name == "phone") return text;
        return "";
    }
    // The phone's box emptied, the text typed and the edit ended.
    bool typePhone(UIKit::UITableView& table, const std::string& typed) {
        // The table is passed in because a row's editor has its own, apart from the one of
        // `screen`. False means no Phone editor could be opened.
        auto* editor = focused(table, "Phone");
        if (!editor) return false;
        (void)driver->clearText(*editor);
        (void)driver->typeInto(*editor, typed);
        // Asked of the window, so the edit ends wherever the focus is; the tests look at the
        // field's message only after this.
        window->endEditing(true);
        driver->pump();
        return true;
    }
    bool tapFooter(const std::string& title) {
        // The footer button lies below the fields, so the table is scrolled to its end before the
        // tap.
        scrollToEnd(*screen->tableView());
        const bool tapped = bool(driver->tapButton(title));
        settle();
        advance(3);
        settle();
        return tapped;
    }
    // The caller gives what is to be edited, a recordLinkId or an offlineRecord; the component and
    // the access type are filled in here on the function's own copy. It returns void because
    // ASSERT_TRUE can only be used in such a function.
    void openForm(plexora::FormModuleArguments arguments) {
        screen.reset();
        arguments.component = *sampleComponent("field_catalog", "every_field");
        arguments.accessType = RR::FormAccessType::editRecord;
        // The cast gives null when the registry builds some other screen, which the next check
        // catches.
        screen = std::dynamic_pointer_cast<plexora::FormViewController>(
            plexora::ModuleRegistry::build(plexora::ScreenModule::form, arguments));
        ASSERT_TRUE(screen);
        showOnStack(screen);
        settle();
        driver->pump();
    }
};

TEST_P(PhoneRoads, ARecordEditStoresTheNumberAsANewFormDoes) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.typed);
        // The record starts with a number none of the cases expects, so a case can pass only if
        // the edit was really stored.
        auto made = backend()->insertRecord(*sampleComponent("field_catalog", "every_field"),
                                            {{"phone", "+919876543210"}});
        ASSERT_TRUE(made);
        plexora::FormModuleArguments arguments;
        arguments.viewLinkName = "All_Fields";
        arguments.recordLinkId = *made;
        openForm(arguments);
        ASSERT_TRUE(typePhone(*screen->tableView(), c.typed));
        EXPECT_EQ(messageOf(*onScreen(*screen->tableView(), "Phone")), "");
        ASSERT_TRUE(saveForm());
        EXPECT_EQ(stored(*made), c.stored);
    }
}

TEST_P(PhoneRoads, AnOfflineEntryOpenedAgainStoresTheNumberAsANewFormDoes) {
    // Names the form whose offline entries are looked up; it needs no fields for that.
    RR::Form probe;
    probe.linkName = "every_field";
    probe.appLinkName = "field_catalog";
    probe.appOwnerName = "plexora_demo";
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.typed);
        // Entries of earlier cases can still be on the device, so their ids are noted first and
        // passed over when the result is read.
        std::set<std::string> kept;
        if (auto entries = backend()->offlineEntries(probe))
            for (const auto& [id, entry] : *entries) kept.insert(id);
        openEveryField(std::nullopt);
        // Off only around the tap, so that Submit keeps the entry on the device instead of sending
        // it.
        RR::setNetworkAvailable(false);
        ASSERT_TRUE(tapFooter("Submit"));
        RR::setNetworkAvailable(true);
        const auto report =
            backend()
                ->fetchOfflineReport(RR::FormInfo("every_field", "Every Field", "field_catalog",
                                                  "plexora_demo", std::nullopt, std::nullopt))
                .wait();
        ASSERT_TRUE(report && !report->records.empty());
        plexora::FormModuleArguments arguments;
        // Takes the last record of the report as the entry just kept, which relies on the newest
        // one being last.
        arguments.offlineRecord = report->records.back();
        openForm(arguments);
        ASSERT_TRUE(typePhone(*screen->tableView(), c.typed));
        EXPECT_EQ(messageOf(*onScreen(*screen->tableView(), "Phone")), "");
        // Kept on the device again: the entry holds the number as it would be sent.
        RR::setNetworkAvailable(false);
        ASSERT_TRUE(tapFooter("Submit"));
        RR::setNetworkAvailable(true);
        const auto entries = backend()->offlineEntries(probe);
        ASSERT_TRUE(entries);
        std::vector<std::string> held;
        for (const auto& [id, entry] : *entries) {
            if (kept.count(id)) continue;
            const auto value = entry.getField("phone")->getValue();
            const auto* phone = value.as<RR::PhoneInputValue>();
            // An offline entry holds the number in two parts, so "+91" and "9845012345" are joined
            // before the comparison. A value of another type shows up as "<no number>".
            held.push_back(phone ? phone->callingCode + phone->number : "<no number>");
        }
        // The whole list is compared, not just a number: it must have exactly one new entry, so an
        // edit kept as a second entry beside the first would fail too.
        EXPECT_EQ(held, std::vector<std::string>{c.stored});
    }
}

TEST_P(PhoneRoads, ARowsEditorHandsBackTheNumberAsANewFormStoresIt) {
    // The region IN gives the phone field the +91 that numbers typed without a code need, and row
    // r1 starts with a number none of the cases expects.
    const auto form = parseForm(
        R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo", "appOwnerName": "owner",
            "buttons": [], "fields": [{"type": "subForm", "linkName": "contacts", "displayName": "Contacts",
            "viewType": 1, "fields": [{"type": "phoneNumber", "linkName": "phone", "displayName": "Phone",
            "region": "IN"}], "rows": [{"entryId": "r1", "values": {"phone": "+919876543210"}}]}]})");
    const auto* rows = dynamic_cast<const RR::SubFormField*>(form.getField("contacts").get());
    ASSERT_TRUE(rows);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.typed);
        // Built anew from the parsed rows for each case, so every edit starts from the number of
        // r1 and not from the one typed before.
        plexora::SubFormViewModel subForm(*rows, plexora::FormatDetails{});
        auto owner = std::make_shared<RowOwner>();
        auto module = plexora::SubFormRouter::createModule(subForm.records[0], subForm, {}, owner);
        module.screen->setTitle("Contacts");
        presentRowEditor(module.screen);
        // Only a table that is on a window counts, which passes over any that is not being shown.
        auto* table = dynamic_cast<UIKit::UITableView*>(driver->findView([](const UIKit::UIView& view) {
            return dynamic_cast<const UIKit::UITableView*>(&view) && view.window();
        }));
        ASSERT_TRUE(table);
        ASSERT_TRUE(typePhone(*table, c.typed));
        EXPECT_EQ(messageOf(*onScreen(*table, "Phone")), "");
        ASSERT_TRUE(driver->tapBarButton("Done"));
        advance(1);
        ASSERT_TRUE(owner->submittedRow);
        const auto& entry = owner->submittedRow->entry;
        // The row's values are keyed by the full path of sub-form, entry and field, so the entry's
        // own id is needed to find the phone.
        const auto value =
            entry.values.find(RR::FieldAccessPath::subFormField("contacts", entry.entryId, "phone"));
        ASSERT_NE(value, entry.values.end());
        // A row keeps the number as the record stores it.
        const auto* text = std::get_if<RR::TextFieldValue>(&value->second);
        EXPECT_EQ(text ? text->value : "<none>", c.stored);
        // Closed before the next case, whose search for a table on a window could otherwise find
        // this editor's.
        module.screen->dismiss(false);
        advance(1);
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, PhoneRoads, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& device) {
                             return device.param ? "tablet" : "phone";
                         });

}  // namespace phoneroads
