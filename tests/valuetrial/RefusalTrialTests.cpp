// The refusal trial: a number field of a record that already holds values
// is typed into, and the person goes straight on to what they do next
// without ending the edit first (Submit, Save as Draft, a row's Done, Reset,
// back, a tap outside), on every road a stored value is edited by: a new
// record, a record edit, a bulk edit of two records holding different
// values, a sub-form row's editor, a draft applied again, and an entry kept
// on the device without a network then opened again from the offline
// entries and edited. Reset and back are taken wherever the screen offers
// them: nothing is stored, and Reset leaves the form as it was opened. rapidcheck writes the texts (digits
// with leading zeros, one place too many, another convention's marks, negatives trailing and in parentheses,
// the Unicode space separators, format characters and line and paragraph separators put in among them) and
// shrinks a failing one. The judge compares what is stored after the step
// with what was stored before and with what was read: a text is read (and
// a text in the field's own plain way of writing a number is read as the
// grammar written here reads it) and stored as read, or refused, the store
// unchanged and the save stopped with a message; a store changed to
// anything else, emptied included, fails. Phone and tablet, left to right
// and right to left; a fixed number of cases a run, its seed printed.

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

#include "UIKit/PlatformSettings.h"
#include "UIKit/UIView.h"
#include "support/TrialSeed.h"

#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>

namespace refusaltrial {

using namespace formscreen;
namespace RR = RIRavaRodidirov;
using RR::FieldType;

// A numeric field of the every-field form, with what its settings say.
struct NumberField {
    const char* linkName;
    const char* displayName;
    FieldType type;
    int places;
    const char* decimal;   // its own decimal mark
    const char* grouping;  // its grouping mark; empty when it groups none
    // Starting values as raw numbers, two different ones for a bulk edit.
    const char* starts[2];
};

const NumberField kFields[] = {
    {"visits", "Visits", FieldType::number, 0, ".", "", {"12", "7"}},
    {"hours", "Hours", FieldType::decimal, 2, ".", ",", {"1234.5", "0.25"}},
    {"discount", "Discount", FieldType::percentage, 1, ".", "", {"12.5", "-0.5"}},
    {"quote", "Quote", FieldType::currency, 2, ",", ".", {"1234567.8", "12.75"}},
};

// A raw number as the field's own plain way writes it: its decimal mark.
std::string written(const NumberField& field, const std::string& raw) {
    std::string out = raw;
    if (const auto point = out.find('.'); point != std::string::npos) out.replace(point, 1, field.decimal);
    return out;
}

// A character put among the digits, and whether a currency key leaves it
// out (a letter, or a space where the format groups with none).
struct Mark {
    const char* text;
    bool notKeyed;
};
const Mark kMarks[] = {
    {" ", true},       {"\u00A0", true},  {"\u1680", true},  {"\u2000", true},  {"\u2003", true},
    {"\u2007", true},  {"\u2009", true},  {"\u200A", true},  {"\u202F", true},  {"\u205F", true},
    {"\u3000", true},  {"\u200B", false}, {"\u200C", false}, {"\u2060", false}, {"\uFEFF", false},
    {"\u00AD", false}, {"\u200E", false}, {"\u200F", false}, {"\u061C", false}, {"\u2028", true},
    {"\u2029", true},  {"a", true},       {"E", true},       {"'", false},      {"+", false},
};

// A text typed into a field, made of parts; `strict` is the raw number the
// field's grammar reads it as, when it is written in the field's own plain
// way (a sign first, digits without leading zeros or grouping, the field's
// decimal mark and no more places than it keeps), none otherwise.
struct Typed {
    std::string text;
    std::string keyed;  // as a currency key leaves it
    std::optional<std::string> strict;
    bool lineSeparated = false;
    std::string how;
};

std::ostream& operator<<(std::ostream& out, const Typed& typed) {
    return out << "\"" << typed.text << "\" (" << typed.how << ")";
}

rc::Gen<Typed> typedFor(const NumberField& field) {
    return rc::gen::exec([&field] {
        Typed typed;
        const int zeros = *rc::gen::inRange(0, 3);
        const int length = *rc::gen::inRange(1, 8);
        std::string whole = *rc::gen::container<std::string>(
            static_cast<std::size_t>(length), rc::gen::inRange('0', static_cast<char>('9' + 1)));
        if (whole.size() > 1 && whole[0] == '0') whole[0] = '1';
        const int places = *rc::gen::inRange(0, field.places + 2);  // one place too many, at most
        std::string fraction = *rc::gen::container<std::string>(
            static_cast<std::size_t>(places), rc::gen::inRange('0', static_cast<char>('9' + 1)));
        const int markKind = *rc::gen::inRange(0, 3);  // own, the other convention's, a grouping mark
        const std::string other = std::string(field.decimal) == "." ? "," : ".";
        const std::string point = markKind == 0 ? field.decimal : markKind == 1 ? other : "'";
        const int sign = *rc::gen::inRange(0, 4);  // none, leading, trailing, parentheses
        std::string body = std::string(static_cast<std::size_t>(zeros), '0') + whole;
        if (!fraction.empty() || *rc::gen::inRange(0, 6) == 0) body += point + fraction;
        std::string text = sign == 1   ? "-" + body
                           : sign == 2 ? body + "-"
                           : sign == 3 ? "(" + body + ")"
                                       : body;
        const int marks = *rc::gen::inRange(0, 3);
        for (int m = 0; m < marks; ++m) {
            const Mark& mark = kMarks[*rc::gen::inRange<std::size_t>(0, std::size(kMarks))];
            // Between two characters, never inside one's bytes.
            std::vector<std::size_t> between;
            for (std::size_t at = 0; at <= text.size(); ++at)
                if (at == text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
                    between.push_back(at);
            text.insert(between[*rc::gen::inRange<std::size_t>(0, between.size())], mark.text);
            typed.lineSeparated = typed.lineSeparated || std::string(mark.text) == "\u2028" ||
                                  std::string(mark.text) == "\u2029";
        }
        // The key's text: the marks a currency key leaves out taken out again.
        std::string keyed;
        for (std::size_t at = 0; at < text.size();) {
            bool skipped = false;
            for (const Mark& mark : kMarks) {
                const std::string piece = mark.text;
                if (mark.notKeyed && text.compare(at, piece.size(), piece) == 0) {
                    at += piece.size();
                    skipped = true;
                    break;
                }
            }
            if (!skipped) keyed += text[at++];
        }
        typed.text = text;
        typed.keyed = keyed;
        const bool own = markKind == 0 || fraction.empty();
        const bool plain = zeros == 0 && marks == 0 && own && (sign == 0 || sign == 1) &&
                           static_cast<int>(fraction.size()) <= field.places &&
                           !(fraction.empty() && body.size() > whole.size());
        const bool negativeZero = sign == 1 && whole.find_first_not_of('0') == std::string::npos &&
                                  fraction.find_first_not_of('0') == std::string::npos;
        if (plain && !negativeZero)
            typed.strict = (sign == 1 ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
        typed.how = std::to_string(zeros) + " leading zeros, " + std::to_string(places) + " places, " +
                    (markKind == 0   ? "own mark"
                     : markKind == 1 ? "other mark"
                                     : "grouping mark") +
                    (sign == 2   ? ", trailing minus"
                     : sign == 3 ? ", parentheses"
                     : sign == 1 ? ", minus"
                                 : "") +
                    ", " + std::to_string(marks) + " marks among them";
        return typed;
    });
}

enum class Road { newRecord, recordEdit, bulkEdit, rowEditor, draftApplied, offlineEntry };
enum class Step { submit, saveDraft, done, reset, back, tapOutside };

const char* nameOf(Road road) {
    switch (road) {
        case Road::newRecord:
            return "new record";
        case Road::recordEdit:
            return "record edit";
        case Road::bulkEdit:
            return "bulk edit";
        case Road::rowEditor:
            return "row editor";
        case Road::draftApplied:
            return "draft applied";
        case Road::offlineEntry:
            return "offline entry";
    }
    return "?";
}

const char* nameOf(Step step) {
    switch (step) {
        case Step::submit:
            return "Submit";
        case Step::saveDraft:
            return "Save as Draft";
        case Step::done:
            return "Done";
        case Step::reset:
            return "Reset";
        case Step::back:
            return "back";
        case Step::tapOutside:
            return "tap outside";
    }
    return "?";
}

// The next steps each road offers.
std::vector<Step> stepsOf(Road road) {
    switch (road) {
        case Road::newRecord:
            return {Step::submit, Step::saveDraft, Step::reset, Step::back, Step::tapOutside};
        case Road::recordEdit:  // an edit's footer has no Reset
            return {Step::submit, Step::back, Step::tapOutside};
        case Road::bulkEdit:
            return {Step::submit, Step::back, Step::tapOutside};
        case Road::rowEditor:
            return {Step::done, Step::tapOutside};
        case Road::draftApplied:
            return {Step::saveDraft, Step::submit, Step::reset, Step::back, Step::tapOutside};
        case Road::offlineEntry:
            return {Step::submit, Step::reset, Step::back, Step::tapOutside};
    }
    return {};
}

// What a row editor hands back and what its owner is told on the way.
class RowOwner final : public QuietSubFormOwner {
public:
    void submitted(const plexora::SubFormViewModel&, const plexora::SubFormRecordViewModel& row) override {
        submittedRow = row;
    }
    std::optional<plexora::SubFormRecordViewModel> submittedRow;
};

// Whether a stored text is a plain raw number ("-12", "3.50").
bool isRawNumber(const std::string& text) {
    std::size_t at = text.rfind('-', 0) == 0 ? 1 : 0;
    bool digits = false, point = false;
    for (; at < text.size(); ++at) {
        if (text[at] >= '0' && text[at] <= '9')
            digits = true;
        else if (text[at] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

struct Figures {
    int cases = 0, read = 0, refused = 0, mismatches = 0;
    std::set<std::string> combinations;
};

class RefusalTrial : public EveryFieldTrial {
protected:
    void SetUp() override {
        EveryFieldTrial::SetUp();
        std::string columns;
        for (const auto& field : kFields)
            columns += std::string(columns.empty() ? "" : ", ") + R"({"linkName": ")" + field.linkName +
                       R"(", "displayName": ")" + field.linkName + R"(", "type": 0})";
        // The customer's name is not asked for: a record holds the numbers alone.
        useSampleCopy(
            nameNotRequired,
            R"({"linkName": "All_Fields", "displayName": "All Fields", "form": "every_field", "columns": [)" +
                columns + "]}");
        probe.linkName = "every_field";
        probe.appLinkName = "field_catalog";
        probe.appOwnerName = "plexora_demo";
    }
    void TearDown() override {
        RR::setNetworkAvailable(true);
        EveryFieldTrial::TearDown();
    }
    std::shared_ptr<RR::LocalBackend> backend() { return RR::ServiceLocator::defaultBackend(); }
    std::string stored(const std::string& recordID, const std::string& column) {
        auto values = backend()->recordValues("plexora_demo", "field_catalog", "All_Fields", recordID);
        if (!values) return "<no record>";
        for (const auto& [name, text] : *values)
            if (name == column) return text;
        return "";
    }
    std::set<std::string> recordIDs() {
        std::set<std::string> ids;
        if (auto records = backend()->formRecords("plexora_demo", "field_catalog", "every_field"))
            for (const auto& record : *records) ids.insert(record.first);
        return ids;
    }
    static std::string textOf(const RR::Form& form, const std::string& linkName) {
        const auto field = form.getField(linkName);
        const auto value = field ? field->getValue() : RR::InputValues::none();
        const auto* text = value.as<RR::TextFieldValue>();
        return text ? text->value : "";
    }
    void openForEdit(const std::string& recordID) {
        screen.reset();
        plexora::FormModuleArguments arguments;
        arguments.component = *sampleComponent("field_catalog", "every_field");
        arguments.accessType = RR::FormAccessType::editRecord;
        arguments.viewLinkName = "All_Fields";
        arguments.recordLinkId = recordID;
        screen = std::dynamic_pointer_cast<plexora::FormViewController>(
            plexora::ModuleRegistry::build(plexora::ScreenModule::form, arguments));
        ASSERT_TRUE(screen);
        showOnStack(screen);
        settle();
        driver->pump();
    }
    // Types the raw numbers into a fresh form's fields and ends each edit.
    void typeStarts(int which) {
        for (const auto& field : kFields) {
            auto* editor = focused(*screen->tableView(), field.displayName);
            ASSERT_TRUE(editor) << field.displayName;
            (void)driver->clearText(*editor);
            (void)driver->typeInto(*editor, written(field, field.starts[which]));
            (void)driver->pressReturn();
            driver->pump();
        }
    }
    bool tapFooter(const std::string& title, const std::string& otherwise = "") {
        scrollToEnd(*screen->tableView());
        const bool tapped = driver->tapButton(title) || (!otherwise.empty() && driver->tapButton(otherwise));
        settle();
        advance(3);
        settle();
        // A bulk edit asks before it empties the chosen fields left empty: agreed.
        (void)agreeToEmptying();
        return tapped;
    }
    std::vector<RR::Form> drafts() {
        std::vector<RR::Form> out;
        if (auto listed = backend()->drafts(probe))
            for (const auto& draft : listed->drafts)
                if (auto form = backend()->draft(probe, draft.draftId)) out.push_back(*form);
        return out;
    }
    // What each store the road writes holds for the field, named.
    using Stores = std::map<std::string, std::string>;

    Stores storesOf(Road road, const NumberField& field) {
        Stores out;
        switch (road) {
            case Road::newRecord:
            case Road::offlineEntry:
            case Road::draftApplied:
                for (const auto& id : recordIDs())
                    if (!known.count(id)) out["new record " + id] = stored(id, field.linkName);
                if (auto entries = backend()->offlineEntries(probe))
                    for (const auto& [id, entry] : *entries)
                        if (!keptEntries.count(id)) out["kept " + id] = textOf(entry, field.linkName);
                for (const auto& draft : drafts())
                    out["draft " + draft.appliedDraftId.value_or("?")] = textOf(draft, field.linkName);
                break;
            case Road::recordEdit:
            case Road::bulkEdit:
                for (const auto& id : edited) out["record " + id] = stored(id, field.linkName);
                break;
            case Road::rowEditor:
                if (rowOwner && rowOwner->submittedRow) {
                    const auto& entry = rowOwner->submittedRow->entry;
                    const auto value = entry.values.find(
                        RR::FieldAccessPath::subFormField("parts", entry.entryId, "amount"));
                    const auto* text = value == entry.values.end()
                                           ? nullptr
                                           : std::get_if<RR::TextFieldValue>(&value->second);
                    out["row handed back"] = text ? text->value : "";
                }
                break;
        }
        return out;
    }

    // The road set up with the field holding `starts[0]` (a bulk edit's
    // second record `starts[1]`), the field's editor with the caret.
    UIKit::UITextView* open(Road road, const NumberField& field) {
        // An alert a stopped save left goes first.
        if (screen || rowScreen)
            if (const auto alert = driver->alert(); alert && !alert->actions.empty()) {
                (void)driver->tapAlertAction(alert->actions.front());
                advance(1);
            }
        known = recordIDs();
        edited.clear();
        rowOwner.reset();
        rowScreen.reset();
        for (const auto& draft : drafts())
            if (draft.appliedDraftId) (void)backend()->deleteDraft(probe, std::stoi(*draft.appliedDraftId));
        keptEntries.clear();
        if (auto entries = backend()->offlineEntries(probe))
            for (const auto& [id, entry] : *entries) keptEntries.insert(id);
        RR::setNetworkAvailable(true);
        switch (road) {
            case Road::newRecord:
                openEveryField(std::nullopt);
                blankHolds = held(field.linkName);
                typeStarts(0);
                break;
            case Road::offlineEntry: {
                // Kept on the device without a network, then opened again
                // from the offline entries and edited, the network back.
                openEveryField(std::nullopt);
                typeStarts(0);
                RR::setNetworkAvailable(false);
                tapFooter("Submit");
                RR::setNetworkAvailable(true);
                const auto report =
                    backend()
                        ->fetchOfflineReport(RR::FormInfo("every_field", "Every Field", "field_catalog",
                                                          "plexora_demo", std::nullopt, std::nullopt))
                        .wait();
                if (!report || report->records.empty()) return nullptr;
                screen.reset();
                plexora::FormModuleArguments arguments;
                arguments.component = *sampleComponent("field_catalog", "every_field");
                arguments.accessType = RR::FormAccessType::editRecord;
                arguments.offlineRecord = report->records.back();
                screen = std::dynamic_pointer_cast<plexora::FormViewController>(
                    plexora::ModuleRegistry::build(plexora::ScreenModule::form, arguments));
                if (!screen) return nullptr;
                showOnStack(screen);
                settle();
                driver->pump();
                break;
            }
            case Road::draftApplied: {
                openEveryField(std::nullopt);
                typeStarts(0);
                tapFooter("Save as Draft");
                const auto saved = drafts();
                if (saved.size() != 1) return nullptr;
                openEveryField(std::nullopt);
                blankHolds = held(field.linkName);
                auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
                presenter->selectedDraftId(std::stoi(*saved.front().appliedDraftId));
                settle();
                advance(1);
                settle();
                break;
            }
            case Road::recordEdit:
            case Road::bulkEdit: {
                const int records = road == Road::bulkEdit ? 2 : 1;
                for (int r = 0; r < records; ++r) {
                    std::vector<std::pair<std::string, std::string>> values;
                    for (const auto& each : kFields) values.emplace_back(each.linkName, each.starts[r]);
                    auto made =
                        backend()->insertRecord(*sampleComponent("field_catalog", "every_field"), values);
                    if (!made) return nullptr;
                    edited.push_back(*made);
                }
                known = recordIDs();
                if (road == Road::recordEdit) {
                    openForEdit(edited.front());
                } else if (!openBulkEdit(edited, [](const RR::FieldProtocol& chosen) {
                               return dynamic_cast<const RR::NumericFieldBase*>(&chosen) != nullptr;
                           })) {
                    return nullptr;
                }
                break;
            }
            case Road::rowEditor: {
                const auto form = parseForm(
                    R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo", "appOwnerName": "owner",
                        "buttons": [], "fields": [{"type": "subForm", "linkName": "parts", "displayName": "Parts",
                        "viewType": 1, "fields": [{"type": "decimal", "linkName": "amount", "displayName": ")" +
                    std::string(field.displayName) + R"(", "decimalLength": )" +
                    std::to_string(field.places) + R"(, "numberFormat": )" +
                    (std::string(field.decimal) == "," ? "4" : "1") +
                    R"(}], "rows": [{"entryId": "r1", "values": {"amount": ")" + field.starts[0] +
                    R"("}}]}]})");
                const auto* rows = dynamic_cast<const RR::SubFormField*>(form.getField("parts").get());
                if (!rows) return nullptr;
                plexora::SubFormViewModel subForm(*rows, plexora::FormatDetails{});
                rowOwner = std::make_shared<RowOwner>();
                auto module = plexora::SubFormRouter::createModule(subForm.records[0], subForm, {}, rowOwner);
                module.screen->setTitle("Parts");
                rowScreen = module.screen;
                presentRowEditor(module.screen);
                auto* table =
                    dynamic_cast<UIKit::UITableView*>(driver->findView([](const UIKit::UIView& view) {
                        return dynamic_cast<const UIKit::UITableView*>(&view) && view.window();
                    }));
                return table ? focused(*table, field.displayName) : nullptr;
            }
        }
        if (!screen) return nullptr;
        return focused(*screen->tableView(), field.displayName);
    }

    // The next step, the edit still going on.
    void take(Step step) {
        switch (step) {
            case Step::submit:
                tapFooter("Submit");
                return;
            case Step::saveDraft:
                // An applied draft's button updates it.
                tapFooter("Save as Draft", "Update Draft");
                return;
            case Step::done:
                (void)driver->tapBarButton("Done");
                advance(1);
                return;
            case Step::reset:
                resetTapped = tapFooter("Reset");
                return;
            case Step::back:
                (void)driver->tapBack();
                advance(1);
                if (const auto alert = driver->alert(); alert && !alert->actions.empty())
                    (void)driver->tapAlertAction(alert->actions.back());
                settle();
                advance(1);
                return;
            case Step::tapOutside:
                window->endEditing(true);
                driver->pump();
                return;
        }
    }

    // One case: the road opened with the field holding its starting value,
    // the text typed, the next step taken at once; judged by the stores.
    void runCase(Road road, Step step, const NumberField& field, bool rightToLeft, bool appended,
                 const Typed& typed, Figures& figures) {
        UIKit::PlatformSettings::setLayoutDirection(rightToLeft
                                                        ? UIKit::UIUserInterfaceLayoutDirection::rightToLeft
                                                        : UIKit::UIUserInterfaceLayoutDirection::leftToRight);
        const std::string where = std::string(nameOf(road)) + ", " + nameOf(step) + ", " + field.displayName +
                                  (rightToLeft ? ", right to left" : "") + (appended ? ", appended" : "");
        ++figures.cases;
        auto* editor = open(road, field);
        RC_ASSERT(editor != nullptr);
        const Stores before = storesOf(road, field);
        if (!appended) (void)driver->clearText(*editor);
        const std::string shownBefore = editor->text();
        (void)driver->typeInto(*editor, typed.text);
        const std::string inBox = editor->text();
        const std::optional<std::string> strict = appended ? std::nullopt : typed.strict;
        take(step);
        const Stores after = storesOf(road, field);
        const auto alert = driver->alert();
        const std::string alerted = alert ? alert->title + " " + alert->message : "";
        // The field as the screen now shows it, when the screen still shows.
        UIKit::UITableView* table = nullptr;
        if (rowScreen && rowScreen->viewIfLoaded() && rowScreen->viewIfLoaded()->window())
            table = dynamic_cast<UIKit::UITableView*>(driver->findView([](const UIKit::UIView& view) {
                return dynamic_cast<const UIKit::UITableView*>(&view) && view.window();
            }));
        else if (screen && screen->viewIfLoaded() && screen->viewIfLoaded()->window())
            table = screen->tableView().get();
        editor = table ? onScreen(*table, field.displayName) : nullptr;
        const std::string message = editor ? messageOf(*editor) : "";
        const std::string boxAfter = editor ? editor->text() : "<not shown>";
        const bool saving = step == Step::submit || step == Step::saveDraft || step == Step::done;
        std::string said;
        for (const auto& [name, value] : after) said += " " + name + "=\"" + value + "\"";
        const auto fail = [&](const std::string& why) {
            ++figures.mismatches;
            RC_FAIL(where + ": " + why + "; typed \"" + typed.text + "\" (" + typed.how +
                    "), the box read \"" + inBox + "\" then \"" + boxAfter + "\", message \"" + message +
                    "\", stores" + said);
        };
        if (step == Step::reset && !resetTapped) fail("the screen offers no Reset");
        if (step == Step::reset) {
            // The form as it was opened: a new one as the form starts, a
            // record or entry as stored, a draft as saved or as the form starts.
            const std::string opened = road == Road::newRecord ? blankHolds : field.starts[0];
            const bool asOpened = held(field.linkName) == opened ||
                                  (road == Road::draftApplied && held(field.linkName) == blankHolds);
            if (after == before && !asOpened)
                fail("Reset left the form holding \"" + held(field.linkName) + "\", opened with \"" + opened +
                     "\"");
            if (after == before && editor && !boxAfter.empty() && boxAfter != opened &&
                messageOf(*editor).find("\u201C") != std::string::npos)
                fail("Reset kept the refused text in its box");
        }
        if (after == before) {
            if (saving && strict) fail("a number written plainly was not saved");
            // Nothing saved: the save stopped at a refusal, said beside the field.
            if (saving) {
                ++figures.refused;
                if (message.empty()) fail("the save stopped without a word beside the field");
                if (alerted.find("Invalid entries found") == std::string::npos)
                    fail("the save stopped without saying so: \"" + alerted + "\"");
                if (!typed.lineSeparated && boxAfter != shownBefore + typed.text &&
                    boxAfter != shownBefore + typed.keyed && message.find("left out") == std::string::npos)
                    fail("the refused text did not stay in its box as typed");
            }
            return;
        }
        if (!saving) fail("a step that saves nothing changed what is stored");
        // A save went on: every store it wrote holds one number, read.
        std::optional<std::string> read;
        for (const auto& [name, value] : after) {
            const auto was = before.find(name);
            if (was != before.end() && was->second == value) continue;
            if (!isRawNumber(value)) fail(name + " holds \"" + value + "\", no number that was read");
            if (read && *read != value)
                fail(name + " holds \"" + value + "\", another store \"" + *read + "\"");
            read = value;
        }
        if (road == Road::bulkEdit)
            for (const auto& [name, value] : after)
                if (read && value != *read)
                    fail(name + " kept \"" + value + "\" while another took the edit");
        if (strict && read && *read != *strict) fail("read as " + *read + ", the grammar reads " + *strict);
        ++figures.read;
    }

    RR::Form probe;
    std::string blankHolds;
    bool resetTapped = false;  // what the field holds in a form opened blank
    std::set<std::string> known, keptEntries;
    std::vector<std::string> edited;
    std::shared_ptr<RowOwner> rowOwner;
    std::shared_ptr<plexora::SubFormViewController> rowScreen;
};

TEST_P(RefusalTrial, ARefusedTextNeverCostsWhatIsStoredOnAnyRoadOrNextStep) {
    const std::uint64_t seed = plx_test::trialSeed(GetParam() ? 20270104u : 20270103u);
    constexpr int kCasesEach = 3;
    Figures figures;
    std::vector<std::string> failures;
    // Each road with each of its next steps, a few generated cases each.
    for (const Road road : {Road::newRecord, Road::recordEdit, Road::bulkEdit, Road::rowEditor,
                            Road::draftApplied, Road::offlineEntry})
        for (const Step step : stepsOf(road)) {
            const auto property = [&, road = road, step = step] {
                const NumberField& field = road == Road::rowEditor ? kFields[1 + *rc::gen::inRange(0, 3)]
                                                                   : kFields[*rc::gen::inRange(0, 4)];
                const bool rightToLeft = *rc::gen::arbitrary<bool>();
                const bool appended = *rc::gen::inRange(0, 3) == 0;  // one key more after what it holds
                const Typed typed = *typedFor(field);
                runCase(road, step, field, rightToLeft, appended, typed, figures);
            };
            figures.combinations.insert(std::string(nameOf(road)) + "/" + nameOf(step));
            rc::detail::TestParams params;
            params.seed = seed + figures.combinations.size();
            params.maxSuccess = kCasesEach;
            params.maxSize = 20;
            const auto result = rc::detail::checkTestable(property, rc::detail::TestMetadata{}, params);
            rc::detail::FailureResult failure;
            if (result.match(failure)) {
                std::ostringstream example;
                for (const auto& [type, value] : failure.counterExample)
                    example << "\n  " << type << ": " << value;
                failures.push_back(std::string(nameOf(road)) + ", " + nameOf(step) + " (seed " +
                                   std::to_string(params.seed) + "): " + failure.description + example.str());
            } else if (!result.is<rc::detail::SuccessResult>()) {
                std::ostringstream said;
                rc::detail::printResultMessage(result, said);
                failures.push_back(std::string(nameOf(road)) + ", " + nameOf(step) + ": " + said.str());
            }
        }
    UIKit::PlatformSettings::setLayoutDirection(UIKit::UIUserInterfaceLayoutDirection::leftToRight);
    std::printf(
        "refusal trial (%s): seed %llu, %zu roads x next steps (6 roads) x %d cases, starting values held; "
        "%d cases run (shrinking included): %d read and stored, %d refused with the store kept, "
        "stored-before/stored-after mismatches: %d\n",
        device(), static_cast<unsigned long long>(seed), figures.combinations.size(), kCasesEach,
        figures.cases, figures.read, figures.refused, figures.mismatches);
    for (const auto& failed : failures) ADD_FAILURE() << failed;
}

// Every numeric kind, the number kind too, says a refused text beside the
// field and keeps it in its box when the edit ends without a next field
// (the keyboard put away, a tap outside), the field holding what it held;
// a currency key takes no letter, and says so. Left to right and right to left.
TEST_P(RefusalTrial, AnEditEndedWithoutANextFieldKeepsTheRefusedTextAndSaysWhy) {
    const struct {
        const char* field;
        const char* typed;
        const char* box;   // after the edit
        const char* held;  // what the form holds then
        const char* said;  // in the message beside the field
    } cases[] = {
        {"Visits", "1,5", "1,5", "12", "“1,5”"},
        {"Visits", "12a", "12a", "12", "“12a”"},
        {"Hours", "1,5", "1,5", "1234.5", "“1,5”"},
        {"Discount", "12.59", "12.59", "12.5", "“12.59”"},
        {"Quote", "12,345", "12,345", "1234567.8", "“12,345”"},
        {"Quote", "12a", "12", "12", "“a” left out"},
        // A character that draws nothing is said by its code.
        {"Visits", "1a\u200B5", "1a\u200B5", "12", "“1a<U+200B>5”"},
        {"Hours", "1\t5", "1\t5", "1234.5", "“1<U+0009>5”"},
    };
    for (const bool rightToLeft : {false, true}) {
        UIKit::PlatformSettings::setLayoutDirection(rightToLeft
                                                        ? UIKit::UIUserInterfaceLayoutDirection::rightToLeft
                                                        : UIKit::UIUserInterfaceLayoutDirection::leftToRight);
        openEveryField(std::nullopt);
        typeStarts(0);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.field) + " typed " + c.typed + (rightToLeft ? ", right to left" : ""));
            const NumberField* field = nullptr;
            for (const auto& each : kFields)
                if (std::string(each.displayName) == c.field) field = &each;
            ASSERT_TRUE(field);
            auto* editor = focused(*screen->tableView(), c.field);
            ASSERT_TRUE(editor);
            (void)driver->clearText(*editor);
            (void)driver->typeInto(*editor, c.typed);
            window->endEditing(true);
            driver->pump();
            editor = onScreen(*screen->tableView(), c.field);
            ASSERT_TRUE(editor);
            // A number the field took is shown isolated left to right among right-to-left text;
            // a refused text stays as typed.
            const bool taken = std::string(c.box) == c.held;
            EXPECT_EQ(editor->text(),
                      rightToLeft && taken ? "\u2066" + std::string(c.box) + "\u2069" : c.box);
            EXPECT_NE(messageOf(*editor).find(c.said), std::string::npos) << messageOf(*editor);
            EXPECT_EQ(held(field->linkName), c.held);
            // Put back as it was for the next case.
            editor = focused(*screen->tableView(), c.field);
            ASSERT_TRUE(editor);
            (void)driver->clearText(*editor);
            (void)driver->typeInto(*editor, written(*field, field->starts[0]));
            window->endEditing(true);
            driver->pump();
            EXPECT_EQ(held(field->linkName), field->starts[0]);
        }
    }
    UIKit::PlatformSettings::setLayoutDirection(UIKit::UIUserInterfaceLayoutDirection::leftToRight);
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, RefusalTrial, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& device) {
                             return device.param ? "tablet" : "phone";
                         });

}  // namespace refusaltrial
