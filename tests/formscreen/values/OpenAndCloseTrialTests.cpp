// Opened and closed, nothing changes: the every-field form given its date,
// date-time and time by a link, each picker opened on that value and closed
// without a turn (Done, or a tap beside it), then Submit; what is held after
// each close and what is stored must be what the link gave. The values lie
// where a wheel cannot show them or reads them otherwise: the two-digit
// window's last and first years, days and hours the field does not allow,
// the hours a daylight-saving change skips or repeats, in zones either side
// of UTC, on New Year's Eve and Day, and with the device's clock moved
// across New Year between the link and the picker; on a phone and a tablet,
// left to right and in Arabic. Then every editor of every field kind (the
// wheels, the choice and lookup sheets, the name, address and phone boxes
// and sheets, the row editor, the rich text editor, the CRM chooser, the
// media sheet), on a stored record opened for edit and on a link, closed
// each way it offers: the save must store what an untouched save stores.

#include "EveryFieldTrial.h"

#include "Form/Cells/ChoiceCells/InlineChoices/InlineChoiceCell.h"
#include "Form/Cells/CompositeCells/CompositeChoiceView.h"
#include "Form/Cells/CompositeCells/CompositeTextView.h"
#include "Form/Cells/OtherCells/SubFormModernCell.h"
#include "Form/Cells/PhoneCell/PhoneCell.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/FieldKinds.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/LocalBackendFormStore.h"

#include "UIKit/PlatformSettings.h"

#include "Foundation/Clock.h"
#include "Foundation/RunLoop.h"

#include <cstdio>
#include <map>
#include <set>

namespace openandclosetrial {

using namespace formscreen;
namespace RR = RIRavaRodidirov;

struct Given {
    const char* zone;
    const char* datePattern;
    const char* visitDate;  // "Visit date"
    const char* arrival;    // "Arrival", the date pattern then "hh:mm a"
    const char* slot;       // "Slot", "hh:mm:ss a"
    // The device's clock when the pickers open: the trial's start
    // (1 January 2026 00:00 UTC) when none, else this many seconds later.
    double clockMovedBy = 0;
};

constexpr double kAYear = 365 * 86400.0;

// The trial's start is New Year's Day in UTC and east of it, New Year's Eve
// west of it; its two-digit window is 1947-2046 there, 1946-2045 in New York.
const Given kGiven[] = {
    {"UTC", "MM/dd/yy", "12/31/46", "12/31/46 11:59 PM", "11:59:59 PM"},
    {"UTC", "MM/dd/yy", "01/02/46", "06/15/46 02:30 AM", "12:00:00 AM"},
    {"UTC", "dd/MM/yy", "31/12/46", "01/01/47 12:00 AM", "08:59:59 AM"},
    {"UTC", "yy-MM-dd", "46-12-31", "47-01-01 12:15 AM", "05:00:01 PM"},
    {"America/New_York", "MM/dd/yy", "12/31/45", "12/31/45 11:45 PM", "01:30:00 AM"},
    {"America/New_York", "dd-MMM-yyyy", "08-Mar-2026", "01-Nov-2026 01:30 AM", "02:30:00 AM"},
    {"America/New_York", "dd-MMM-yyyy", "01-Nov-2026", "31-Dec-2025 11:59 PM", "11:59:59 PM"},
    {"Pacific/Auckland", "dd-MMM-yyyy", "27-Sep-2026", "05-Apr-2026 02:30 AM", "02:30:00 AM"},
    {"Pacific/Auckland", "MM/dd/yy", "12/31/46", "01/01/26 12:00 AM", "12:00:00 AM"},
    {"Pacific/Chatham", "dd-MMM-yyyy", "27-Sep-2026", "05-Apr-2026 02:45 AM", "03:15:00 AM"},
    {"Pacific/Honolulu", "MM/dd/yy", "12/31/25", "12/31/25 11:59 PM", "02:00:00 PM"},
    // Written in 2026, read in 2027: the window has moved a year on.
    {"UTC", "MM/dd/yy", "12/31/46", "06/15/47 11:59 PM", "11:59:59 PM", kAYear},
    {"America/New_York", "MM/dd/yy", "12/31/45", "12/31/46 12:00 AM", "12:00:00 PM", kAYear},
    {"Pacific/Auckland", "dd-MMM-yyyy", "01-Jan-2027", "31-Dec-2026 11:59 PM", "11:59:59 PM", kAYear},
};

struct DateField {
    const char* linkName;
    const char* displayName;
    const char* Given::*value;
};
const DateField kFields[] = {{"visit_date", "Visit date", &Given::visitDate},
                             {"arrival", "Arrival", &Given::arrival},
                             {"slot", "Slot", &Given::slot}};

enum class Close { done, tapOutside };
const char* closeName(Close close) {
    return close == Close::done ? "Done" : "a tap outside";
}

class OpenAndCloseTrial : public EveryFieldTrial {
protected:
    void TearDown() override {
        Foundation::TimeZone::setCurrent(std::nullopt);
        UIKit::PlatformSettings::setLocaleIdentifier("en_US");
        EveryFieldTrial::TearDown();
    }
    void useDatePattern(const std::string& pattern) {
        useSampleCopy([&](std::string& definition) {
            const std::string from = "\"dateFormat\": \"dd-MMM-yyyy\"";
            const auto at = definition.find(from);
            ASSERT_NE(at, std::string::npos);
            definition.replace(at, from.size(), "\"dateFormat\": \"" + pattern + "\"");
        });
    }
    // The field's picker opened with a tap and closed as `close` says,
    // nothing turned; false when no picker opened.
    bool openAndClose(const std::string& displayName, Close close) {
        auto* editor = onScreen(*screen->tableView(), displayName);
        if (!editor || !driver->tap(*editor)) return false;
        advance(1);
        settle();
        const bool onKeyboard = driver->keyboardWindow() != nullptr;
        if (!onKeyboard && !driver->presentedController()) return false;
        if (close == Close::done) {
            const auto done = plexora::KQLocalizedString("ui.label.done");
            if (!(onKeyboard ? driver->tapKeyboardItem(done) : driver->tapButton(done))) return false;
        } else if (onKeyboard) {
            // The form's own title bar, clear of the keyboard: the edit ends.
            window->endEditing(true);
        } else if (!driver->tapOutsidePopover()) {
            return false;
        }
        advance(1);
        settle();
        return !driver->keyboardWindow() && !driver->presentedController();
    }
    std::vector<RR::LocalBackend::FormRecord> records() {
        auto backend = RR::ServiceLocator::defaultBackend();
        if (!backend) return {};
        auto all = backend->formRecords("plexora_demo", "field_catalog", "every_field");
        return all ? *all : std::vector<RR::LocalBackend::FormRecord>{};
    }
    static std::string column(const RR::LocalBackend::FormRecord& record, const std::string& name) {
        for (const auto& [link, text] : record.second)
            if (link == name) return text;
        return "<none>";
    }
};

TEST_P(OpenAndCloseTrial, APickerOpenedAndClosedUnturnedLeavesTheHeldAndStoredValueAsGiven) {
    std::map<std::string, int> figures;
    std::vector<std::string> mismatches;
    const auto start = clock().now();
    for (const char* language : {"en_US", "ar"}) {
        UIKit::PlatformSettings::setLocaleIdentifier(language);
        for (const auto& given : kGiven) {
            for (const Close close : {Close::done, Close::tapOutside}) {
                const std::string where = std::string(device()) + " " + language + " " + given.zone + " " +
                                          given.datePattern + " " + closeName(close) +
                                          (given.clockMovedBy ? " a year on" : "");
                SCOPED_TRACE(where);
                clock().setNow(start);
                Foundation::TimeZone::setCurrent(Foundation::TimeZone::make(given.zone));
                useDatePattern(given.datePattern);
                if (HasFatalFailure()) return;
                std::string query;
                for (const auto& field : kFields)
                    query += (query.empty() ? "" : "&") + std::string(field.linkName) + "=" +
                             queryValue(given.*field.value);
                openEveryField(query);
                if (HasFatalFailure()) return;
                clock().setNow(start + given.clockMovedBy);
                for (const auto& field : kFields) {
                    const std::string before = held(field.linkName);
                    if (before != given.*field.value) {
                        mismatches.push_back(where + ": the link's " + field.displayName + " \"" +
                                             given.*field.value + "\" held as \"" + before + "\"");
                        continue;
                    }
                    ++figures[field.displayName];
                    if (!openAndClose(field.displayName, close)) {
                        mismatches.push_back(where + ": " + field.displayName +
                                             "'s picker did not open or close");
                        continue;
                    }
                    if (held(field.linkName) != before)
                        mismatches.push_back(where + ": " + field.displayName + " held \"" + before +
                                             "\", after the picker \"" + held(field.linkName) + "\"");
                }
                std::set<std::string> earlier;
                for (const auto& record : records()) earlier.insert(record.first);
                window->endEditing(true);
                tapSubmit();
                settle();
                advance(3);
                settle();
                std::vector<RR::LocalBackend::FormRecord> added;
                for (auto& record : records())
                    if (!earlier.count(record.first)) added.push_back(std::move(record));
                if (added.size() != 1) {
                    mismatches.push_back(where + ": Submit stored " + std::to_string(added.size()) +
                                         " records");
                    continue;
                }
                for (const auto& field : kFields)
                    if (column(added.front(), field.linkName) != given.*field.value)
                        mismatches.push_back(where + ": " + field.displayName + " given \"" +
                                             given.*field.value + "\", stored \"" +
                                             column(added.front(), field.linkName) + "\"");
            }
        }
    }
    int opened = 0;
    for (const auto& [name, count] : figures) opened += count;
    std::printf(
        "[ figures  ] %s: %d pickers opened and closed (%zu values x 2 ways x 2 languages), "
        "%zu mismatches\n",
        device(), opened, std::size(kGiven) * std::size(kFields), mismatches.size());
    for (const auto& mismatch : mismatches) ADD_FAILURE() << mismatch;
}

// Every editor a field kind opens, by kind. No default: a kind added later
// stops the build until it says what it opens.
enum class Editor {
    dateWheel,
    dateTimeWheels,
    timeWheel,
    choiceSheet,  // a lookup's sheet too, and a radio's or checkbox's when not inline
    partBoxes,    // a name's or an address's text boxes, each focused and left
    numberBox,    // a phone's number box
    prefixSheet,
    countrySheet,
    callingCodeSheet,
    rowEditor,
    richTextEditor,
    crmChooser,
    mediaSheet,
};

std::vector<Editor> editorsOf(RR::FieldType type) {
    using RR::FieldType;
    switch (type) {
        case FieldType::date:
            return {Editor::dateWheel};
        case FieldType::dateTime:
            return {Editor::dateTimeWheels};
        case FieldType::time:
            return {Editor::timeWheel};
        case FieldType::dropdown:
        case FieldType::radio:
        case FieldType::multiselect:
        case FieldType::checkbox:
        case FieldType::newRadio:
        case FieldType::picklist:
        case FieldType::usersSingleSelect:
        case FieldType::usersMultiSelect:
        case FieldType::integration:
            return {Editor::choiceSheet};
        case FieldType::name:
            return {Editor::partBoxes, Editor::prefixSheet};
        case FieldType::address:
            return {Editor::partBoxes, Editor::countrySheet};
        case FieldType::phoneNumber:
            return {Editor::numberBox, Editor::callingCodeSheet};
        case FieldType::subForm:
            return {Editor::rowEditor};
        case FieldType::richText:
            return {Editor::richTextEditor};
        case FieldType::crm:
            return {Editor::crmChooser};
        case FieldType::image:
        case FieldType::fileUpload:
        case FieldType::signature:
        case FieldType::audio:
        case FieldType::video:
        case FieldType::ar:
            return {Editor::mediaSheet};
        // Typed or toggled in place: no editor of their own.
        case FieldType::singleLine:
        case FieldType::multiLine:
        case FieldType::email:
        case FieldType::password:
        case FieldType::number:
        case FieldType::decimal:
        case FieldType::percentage:
        case FieldType::currency:
        case FieldType::url:
        case FieldType::decisionBox:
        // Hold nothing a person edits.
        case FieldType::autoNumber:
        case FieldType::formula:
        case FieldType::notes:
        case FieldType::section:
        case FieldType::externalLink:
        case FieldType::lumo:
        case FieldType::unknown:
            return {};
    }
    return {};
}

const char* editorName(Editor editor) {
    switch (editor) {
        case Editor::dateWheel:
            return "date wheel";
        case Editor::dateTimeWheels:
            return "date and time wheels";
        case Editor::timeWheel:
            return "time wheel";
        case Editor::choiceSheet:
            return "choice sheet";
        case Editor::partBoxes:
            return "part boxes";
        case Editor::numberBox:
            return "number box";
        case Editor::prefixSheet:
            return "prefix sheet";
        case Editor::countrySheet:
            return "country sheet";
        case Editor::callingCodeSheet:
            return "calling code sheet";
        case Editor::rowEditor:
            return "row editor";
        case Editor::richTextEditor:
            return "rich text editor";
        case Editor::crmChooser:
            return "CRM chooser";
        case Editor::mediaSheet:
            return "media sheet";
    }
    return "";
}

enum class Way { done, cancel, tapOutside };
const Way kWays[] = {Way::done, Way::cancel, Way::tapOutside};
const char* wayName(Way way) {
    switch (way) {
        case Way::done:
            return "Done";
        case Way::cancel:
            return "Cancel";
        case Way::tapOutside:
            return "a tap outside";
    }
    return "";
}

// The values every other editor opens on, besides a row's dates: choices out
// of their list's order, a text no list offers, a name part with a space and
// an apostrophe, a country and a state the lists lack, a row's cells left
// empty. A record keeps them as given; a link gives what a link can.
using Values = std::vector<std::pair<std::string, std::string>>;
const Values kStored[] = {
    {
        {"customer_name.prefix", "Dr."},
        {"customer_name.first_name", "Mary Ann"},
        {"customer_name.last_name", "O'Neil-Smith"},
        {"phone", "+919876543210"},
        {"site_address.address_line_1", "12 MG Road"},
        {"site_address.district_city", "Bengaluru"},
        {"site_address.state_province", "Karnataka"},
        {"site_address.postal_code", "560001"},
        {"site_address.country", "India"},
        {"report", "<p><b>Pump 4</b> leaks</p>"},
        {"priority", "Not a choice"},
        {"visit_type", "Audit"},
        {"skills", "Plumbing, Electrical"},
        {"checks", "PPE worn, Power off"},
        {"engineer", "Meera"},
        {"helpers", "Meera, Ravi"},
        {"erp_account", "Bolt Logistics, Chennai"},
        {"work_order", "Pump 4 leaks"},
        {"crm_contact", "Ravi Kumar"},
        {"region_pick", "South"},
        {"channel", "Phone"},
        {"parts.1.part_name", "Valve "},
        {"parts.1.qty", "2"},
        {"parts.2.part_name", "Gasket"},
        {"parts.2.condition", "Used"},
        {"parts.2.warranty", "false"},
    },
    {
        {"customer_name.prefix", "Prof."},
        {"customer_name.first_name", " Asha  Rani"},
        {"customer_name.last_name", "آشا"},
        {"phone", "+14155550123"},
        {"site_address.address_line_1", "Flat 4, 2nd floor"},
        {"site_address.address_line_2", "  "},
        {"site_address.district_city", "Zürich"},
        {"site_address.state_province", "Île-de-France"},
        {"site_address.postal_code", " 560001 "},
        {"site_address.country", "Atlantis"},
        {"report", "x &lt;y&gt; z"},
        {"priority", "High"},
        {"skills", "Electrical, Not a choice"},
        {"engineer", "Nobody"},
        {"helpers", "Ravi, Meera"},
        {"erp_account", "Acme Traders, Pune"},
        {"work_order", "نافورة"},
        {"checks", "Power off"},
        {"visit_type", "Install"},
        {"parts.1.part_name", "Valve"},
        {"parts.1.qty", "007"},
        {"parts.1.condition", "New"},
        {"parts.2.warranty", "true"},
    },
};
const std::vector<std::pair<std::string, std::string>> kLinked = {
    {"phone", "+14155550123"}, {"priority", "Low"},     {"skills", "Plumbing,Electrical"},
    {"engineer", "Meera"},     {"helpers", "Ravi"},     {"region_pick", "South"},
    {"channel", "Phone"},      {"visit_type", "Audit"},
};

enum class Road { link, recordEdit };

class EveryEditorTrial : public OpenAndCloseTrial {
protected:
    using Columns = std::map<std::string, std::string>;

    // What the form holds, column by column as a record keeps it.
    Columns heldColumns() {
        Columns held;
        const auto form = engineForm();
        if (!form) return held;
        for (const auto& field : form->fields()) {
            if (!field) continue;
            if (auto text = RR::localbackend::reportValueText(field->getValue()))
                held[field->linkName()] = *text;
            if (const auto* composite = dynamic_cast<const RR::CompositeFieldProtocol*>(field.get()))
                for (const auto& sub : composite->subFields())
                    held[field->linkName() + "." + sub.linkName] =
                        RR::localbackend::rowValueText(sub.fieldValue());
            if (const auto* rows = dynamic_cast<const RR::SubFormField*>(field.get()))
                for (std::size_t row = 0; row < rows->getEntries().size(); ++row)
                    for (const auto& [path, value] : rows->getEntries()[row].values)
                        held[field->linkName() + "." + std::to_string(row + 1) + "." + path.fieldLinkName()] =
                            RR::localbackend::rowValueText(value);
        }
        return held;
    }
    bool isLookup(const std::string& linkName) {
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
        if (!presenter) return false;
        const auto model = presenter->dataSource()->getViewModel(RR::FieldAccessPath::field(linkName));
        const auto* choice = model.as<plexora::ChoiceViewModelProtocol>();
        return choice && choice->isLookupfield;
    }
    static std::string differences(const Columns& before, const Columns& after) {
        std::string said;
        std::set<std::string> names;
        for (const auto& [name, text] : before) names.insert(name);
        for (const auto& [name, text] : after) names.insert(name);
        for (const auto& name : names) {
            const auto was = before.count(name) ? "\"" + before.at(name) + "\"" : std::string("none");
            const auto is = after.count(name) ? "\"" + after.at(name) + "\"" : std::string("none");
            if (was != is) said += (said.empty() ? "" : "; ") + name + " " + was + " -> " + is;
        }
        return said;
    }
    Columns storedColumns(const std::string& recordID) {
        Columns stored;
        for (const auto& record : records())
            if (record.first == recordID)
                for (const auto& [name, text] : record.second) stored[name] = text;
        return stored;
    }
    std::set<std::string> recordIDs() {
        std::set<std::string> ids;
        for (const auto& record : records()) ids.insert(record.first);
        return ids;
    }
    // The one record Submit added since `earlier`; empty when not one.
    std::string added(const std::set<std::string>& earlier) {
        std::string id;
        int count = 0;
        for (const auto& record : records())
            if (!earlier.count(record.first)) id = record.first, ++count;
        return count == 1 ? id : "";
    }
    void openForEdit(const std::string& recordID) {
        screen = std::dynamic_pointer_cast<plexora::FormViewController>(
            openRecordEdit("field_catalog", "every_field", "All_Fields", recordID));
        ASSERT_TRUE(screen);
        ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
    }
    // The field's cell, scrolled into view.
    plexora::FieldCell* cellOf(const std::string& linkName) {
        auto& table = *screen->tableView();
        for (int tries = 0; tries < 60; ++tries) {
            auto* found = driver->findView([&](const UIKit::UIView& view) {
                const auto* cell = dynamic_cast<const plexora::FieldCell*>(&view);
                return cell && cell->viewModel() && cell->viewModel()->linkName() == linkName &&
                       view.isDescendant(screen->view().get());
            });
            if (found && driver->visibleRect(*found).height() > found->bounds().height() / 2)
                return dynamic_cast<plexora::FieldCell*>(found);
            const auto before = table.contentOffset().y;
            driver->scroll(table, {0, before + table.bounds().height() / 3});
            if (table.contentOffset().y == before) driver->scroll(table, {0, 0});
        }
        return nullptr;
    }
    // The button of a name's or an address's choice box, or a phone's code.
    UIKit::UIView* boxButton(plexora::FieldCell& cell, Editor editor) {
        if (auto* phone = dynamic_cast<plexora::PhoneCell*>(&cell)) return phone->extensionButton().get();
        const std::string wanted = editor == Editor::prefixSheet ? "prefix" : "country";
        std::function<UIKit::UIView*(UIKit::UIView&)> find = [&](UIKit::UIView& view) -> UIKit::UIView* {
            if (auto* box = dynamic_cast<plexora::CompositeChoiceView*>(&view)) {
                const auto name =
                    std::visit([](const auto& sub) { return sub.linkName; }, box->subFieldViewModel());
                if (name == wanted) return box->button().get();
            }
            for (const auto& child : view.subviews())
                if (auto* found = find(*child)) return found;
            return nullptr;
        };
        return find(cell);
    }
    // Whatever the editor put over the form: a keyboard, a presented screen,
    // or a screen pushed on the form's stack.
    // (A tablet's record edit is itself a presented sheet.)
    bool editorShown() {
        return driver->keyboardWindow() || overForm() || driver->topViewController() != formTop;
    }
    bool overForm() {
        const auto shown = driver->presentedController();
        return shown && shown != formSheet;
    }
    // What is on top once the form is open, before any editor.
    void noteForm() {
        formSheet = driver->presentedController();
        formTop = driver->topViewController();
    }
    std::shared_ptr<UIKit::UIViewController> formSheet, formTop;
    // Closes what is shown the way asked; false when it offers no such way.
    bool closeShown(Way way) {
        const auto done = plexora::KQLocalizedString("ui.label.done");
        const auto cancel = plexora::KQLocalizedString("ui.label.cancel");
        const bool onKeyboard = driver->keyboardWindow() != nullptr && !overForm();
        bool closed = false;
        switch (way) {
            case Way::done:
                closed = onKeyboard ? bool(driver->tapKeyboardItem(done))
                                    : driver->tapBarButton(done) || driver->tapButton(done);
                break;
            case Way::cancel:
                // A chooser's Close keeps nothing, as a Cancel does.
                closed = onKeyboard ? bool(driver->tapKeyboardItem(cancel))
                         : driver->alert()
                             ? bool(driver->tapAlertAction(cancel))
                             : driver->tapBarButton(cancel) || driver->tapButton(cancel) ||
                                   driver->tapBarButton(plexora::KQLocalizedString("ui.label.close"));
                break;
            case Way::tapOutside:
                if (onKeyboard) {
                    window->endEditing(true);
                    closed = true;
                } else if (overForm()) {
                    closed = driver->tapOutsidePopover() || driver->tapOutsidePresented();
                }
                break;
        }
        advance(1);
        settle();
        return closed;
    }
    // Whatever is still over the form goes, as a person leaves it; false
    // when something stays.
    bool leaveToForm() {
        for (int tries = 0; tries < 4 && editorShown(); ++tries) {
            if (overForm() && !driver->keyboardWindow()) {
                const auto cancel = plexora::KQLocalizedString("ui.label.cancel");
                if (!driver->tapBarButton(cancel) && !driver->tapOutsidePresented())
                    driver->presentedController()->dismiss(false);
                advance(1);
                settle();
                if (overForm()) driver->presentedController()->dismiss(false);
            } else if (driver->keyboardWindow()) {
                window->endEditing(true);
            } else if (driver->topViewController() != formTop) {
                if (!driver->tapBarButton(plexora::KQLocalizedString("ui.label.done"))) tapLeftBarButton();
            }
            advance(1);
            settle();
        }
        return !editorShown();
    }
    // Each text box of a name, an address or a phone focused with a tap
    // and left untyped, by the keyboard's Done or a tap away.
    std::string focusAndLeave(const RR::FieldProtocol& field, Editor editor, Way way) {
        if (way == Way::cancel) return "-";
        auto* cell = cellOf(field.linkName());
        if (!cell) return "not on screen";
        std::vector<UIKit::UITextView*> boxes;
        if (auto* phone = dynamic_cast<plexora::PhoneCell*>(cell)) {
            boxes.push_back(phone->textView().get());
        } else if (editor == Editor::partBoxes) {
            std::function<void(UIKit::UIView&)> collect = [&](UIKit::UIView& view) {
                if (auto* box = dynamic_cast<plexora::CompositeTextView*>(&view);
                    box && !box->isHidden() && box->textView()->window())
                    boxes.push_back(box->textView().get());
                for (const auto& child : view.subviews()) collect(*child);
            };
            collect(*cell);
        }
        if (boxes.empty()) return "has no text box";
        for (auto* box : boxes) {
            if (const auto tapped = driver->tap(*box); !tapped)
                return "a box takes no tap: " + tapped.message();
            advance(1);
            if (!box->isFirstResponder()) return "a box takes no caret";
            if (way == Way::done) {
                if (!driver->tapKeyboardItem(plexora::KQLocalizedString("ui.label.done")) &&
                    !driver->pressReturn())
                    return "a box has no Done";
            } else {
                window->endEditing(true);
            }
            advance(1);
            settle();
            if (box->isFirstResponder()) return std::string("a box keeps the caret after ") + wayName(way);
        }
        return "";
    }
    // Opens the field's editor as a person does and closes it the way
    // asked; what went wrong, empty when it opened and closed, "-" when the
    // editor offers no such way.
    std::string openAndClose(const RR::FieldProtocol& field, Editor editor, Way way) {
        UIKit::UIView* target = nullptr;
        if (editor == Editor::partBoxes || editor == Editor::numberBox)
            return focusAndLeave(field, editor, way);
        switch (editor) {
            case Editor::dateWheel:
            case Editor::dateTimeWheels:
            case Editor::timeWheel:
                target = onScreen(*screen->tableView(), field.displayName());
                break;
            case Editor::prefixSheet:
            case Editor::countrySheet:
            case Editor::callingCodeSheet:
                if (auto* cell = cellOf(field.linkName())) target = boxButton(*cell, editor);
                break;
            default:
                if (auto* cell = cellOf(field.linkName())) {
                    // Choices shown in place take a tap as a pick: no sheet.
                    if (dynamic_cast<plexora::InlineChoiceCell*>(cell)) return "-";
                    // A tablet shows a media field's inputs as icons beside it: no sheet.
                    if (editor == Editor::mediaSheet && GetParam()) return "-";
                    const auto& focus = cell->inputContentFocusView();
                    target = focus && focus->window() ? focus.get() : cell;
                    if (auto* summary = dynamic_cast<plexora::SubFormModernCell*>(cell))
                        target = summary->subFormLabel().get();
                }
                break;
        }
        if (!target) return "not on screen";
        if (const auto tapped = driver->tap(*target); !tapped) return "takes no tap: " + tapped.message();
        advance(1);
        settle();
        if (!editorShown()) return "opened nothing";
        if (editor == Editor::rowEditor) {
            // The rows listing: the first row opens its editor.
            const auto listing = driver->topViewController();
            auto* table =
                listing == formTop
                    ? nullptr
                    : dynamic_cast<UIKit::UITableView*>(driver->findView([&](const UIKit::UIView& view) {
                          return dynamic_cast<const UIKit::UITableView*>(&view) && view.window() &&
                                 view.isDescendant(listing->view().get());
                      }));
            if (!table || table->numberOfRows(0) == 0 || !driver->tapCell(*table, 0, 0))
                return "the rows listing has no row to open";
            advance(1);
            settle();
        }
        // A tap beside a sheet that stays is no way to close it.
        const bool offered =
            closeShown(way) && !(way == Way::tapOutside && editorShown() && editor != Editor::rowEditor);
        if (editor == Editor::rowEditor && offered) {
            // Back from the rows listing to the form.
            if (!driver->tapBarButton(plexora::KQLocalizedString("ui.label.done"))) tapLeftBarButton();
            advance(1);
            settle();
        }
        if (!leaveToForm()) return std::string("stays open after ") + wayName(way);
        return offered ? "" : "-";
    }
};

// Every editor of every field kind on the form, opened on what the field
// holds and closed with Done, with Cancel and with a tap outside, nothing
// touched, then the form saved: on a record opened for edit and on a new
// form given its values by a link, in each of the date table's zones and
// clocks, in English and Arabic. What the form holds after each close, and
// what the save stores, must equal what an untouched save stores.
TEST_P(EveryEditorTrial, EveryEditorOpenedAndClosedUntouchedLeavesTheStoreAsItWas) {
    std::map<std::string, std::set<std::string>> waysOffered;  // editor -> ways
    std::set<std::string> zones;
    int closes = 0, linkCases = 0, editCases = 0;
    std::vector<std::string> mismatches;
    const auto start = clock().now();
    for (const auto* kind = std::begin(kGiven); kind != std::end(kGiven); ++kind) {
        const auto& given = *kind;
        const auto row = static_cast<std::size_t>(kind - std::begin(kGiven));
        // The link road's date pickers are the trial above's on every row;
        // here it takes every other row, and the languages alternate down
        // each road: a full product would double the trial's time.
        for (const Road road : {Road::recordEdit, Road::link}) {
            if (road == Road::link && row % 2) continue;
            const char* language = (road == Road::link ? row / 2 : row) % 2 ? "ar" : "en_US";
            UIKit::PlatformSettings::setLocaleIdentifier(language);
            const std::string where = std::string(device()) + " " + language + " " + given.zone + " " +
                                      given.datePattern + (road == Road::link ? " link" : " record edit") +
                                      (given.clockMovedBy ? " a year on" : "");
            SCOPED_TRACE(where);
            zones.insert(std::string(given.zone) + (given.clockMovedBy ? " a year on" : ""));
            clock().setNow(start);
            Foundation::TimeZone::setCurrent(Foundation::TimeZone::make(given.zone));
            useSampleCopy(
                [&](std::string& definition) {
                    const std::string from = "\"dateFormat\": \"dd-MMM-yyyy\"";
                    const auto at = definition.find(from);
                    ASSERT_NE(at, std::string::npos);
                    definition.replace(at, from.size(),
                                       "\"dateFormat\": \"" + std::string(given.datePattern) + "\"");
                    // On half of each road's rows, crossed with the languages, the
                    // radio's and the checkbox's choices are too many to show in
                    // place: they open a sheet.
                    if ((road == Road::link ? row / 4 : row / 2) % 2) return;
                    for (const char* many : {"\"visit_type\"", "\"checks\""}) {
                        const auto list = definition.find("\"choices\": [", definition.find(many));
                        ASSERT_NE(list, std::string::npos);
                        std::string more;
                        for (int extra = 1; extra <= 10; ++extra)
                            more += R"({"key": "x)" + std::to_string(extra) + R"(", "value": "Extra )" +
                                    std::to_string(extra) + "\"}, ";
                        definition.insert(list + std::string("\"choices\": [").size(), more);
                    }
                },
                R"({"linkName": "All_Fields", "displayName": "All Fields", "form": "every_field", "columns": [)"
                R"({"linkName": "visit_date", "displayName": "Visit date", "type": 0}]})");
            if (HasFatalFailure()) return;
            std::string query;
            Values values = kStored[row % std::size(kStored)];
            for (const auto& field : kFields) {
                query += (query.empty() ? "" : "&") + std::string(field.linkName) + "=" +
                         queryValue(given.*field.value);
                values.emplace_back(field.linkName, given.*field.value);
            }
            for (const auto& [name, text] : kLinked) query += "&" + name + "=" + queryValue(text);
            // What an untouched save stores, and the record each way's save goes to.
            std::string recordID;
            // A link is read at the trial's start and its editors opened on the
            // moved clock; a record is written at the start and read, edited
            // and saved again on the moved clock.
            const auto openRoad = [&] {
                if (road == Road::link) {
                    clock().setNow(start);
                    openEveryField(query);
                } else {
                    clock().setNow(start + given.clockMovedBy);
                    openForEdit(recordID);
                }
                noteForm();
            };
            const auto saved = [&]() -> std::string {
                const auto earlier = recordIDs();
                if (!saveForm()) return "";
                return road == Road::link ? added(earlier) : recordID;
            };
            if (road == Road::recordEdit) {
                auto made = RR::ServiceLocator::defaultBackend()->insertRecord(
                    *sampleComponent("field_catalog", "every_field"), values);
                ASSERT_TRUE(made) << made.error()->localizedDescription();
                recordID = *made;
                ++editCases;
            } else {
                ++linkCases;
            }
            openRoad();
            if (HasFatalFailure()) return;
            const auto untouched = saved();
            if (untouched.empty()) {
                mismatches.push_back(where + ": the untouched save stored nothing");
                continue;
            }
            const auto expected = storedColumns(untouched);
            if (road == Road::recordEdit)
                for (const auto& [name, text] : values)
                    if (!expected.count(name) || expected.at(name) != text)
                        mismatches.push_back(where + ": the untouched save stored " + name + " \"" +
                                             (expected.count(name) ? expected.at(name) : "<none>") +
                                             "\", the record held \"" + text + "\"");
            for (const Way way : kWays) {
                openRoad();
                if (HasFatalFailure()) return;
                clock().setNow(start + given.clockMovedBy);
                const auto form = engineForm();
                if (!form) {
                    mismatches.push_back(where + ": no form");
                    break;
                }
                for (const auto& field : form->fields()) {
                    // A kind the screen shows no cell for has no editor there.
                    if (!field || field->isHidden() || !plexora::fieldKind(field->fieldType()).hasViewModel)
                        continue;
                    for (const Editor editor : editorsOf(field->fieldType())) {
                        std::string name = editorName(editor);
                        if (editor == Editor::choiceSheet)
                            name = std::string(RR::fieldTypeName(field->fieldType())) +
                                   (isLookup(field->linkName()) ? " lookup" : " sheet");
                        const auto before = heldColumns();
                        const auto failed = openAndClose(*field, editor, way);
                        // An editor without this way is left as a person leaves it;
                        // what that leaving changes counts all the same.
                        const std::string what =
                            field->displayName() + "'s " + name +
                            (failed == "-" ? std::string(", offering no ") + wayName(way) + ", left"
                                           : std::string(" closed with ") + wayName(way));
                        if (!failed.empty() && failed != "-") {
                            mismatches.push_back(where + ": " + field->displayName() + "'s " + name + ": " +
                                                 failed);
                            continue;
                        }
                        if (failed.empty()) {
                            ++closes;
                            waysOffered[name].insert(wayName(way));
                        }
                        if (const auto changed = differences(before, heldColumns()); !changed.empty())
                            mismatches.push_back(where + ": " + what +
                                                 " changed what the form holds: " + changed);
                    }
                }
                const auto id = saved();
                if (id.empty()) {
                    mismatches.push_back(where + ": the save after " + wayName(way) + " stored nothing");
                    continue;
                }
                if (const auto changed = differences(expected, storedColumns(id)); !changed.empty())
                    mismatches.push_back(where + ": stored after every editor closed with " + wayName(way) +
                                         ": " + changed);
            }
        }
    }
    std::string offered;
    for (const auto& [editor, ways] : waysOffered) {
        offered += (offered.empty() ? "" : ", ") + editor + " (";
        std::string list;
        for (const auto& way : ways) list += (list.empty() ? "" : "/") + way;
        offered += list + ")";
    }
    std::printf(
        "[ figures  ] %s: %zu editors [%s] x %zu zones and clocks x 2 languages (alternating), %d link "
        "cases, %d record edits, %d opens and closes, %zu mismatches\n",
        device(), waysOffered.size(), offered.c_str(), zones.size(), linkCases, editCases, closes,
        mismatches.size());
    for (const auto& mismatch : mismatches) ADD_FAILURE() << mismatch;
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, EveryEditorTrial, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& device) {
                             return device.param ? "tablet" : "phone";
                         });

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, OpenAndCloseTrial, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& device) {
                             return device.param ? "tablet" : "phone";
                         });

}  // namespace openandclosetrial
