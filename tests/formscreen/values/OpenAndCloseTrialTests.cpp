// Opened and closed, nothing changes: the every-field form given its date,
// date-time and time by a link, each picker opened on that value and closed
// without a turn (Done, or a tap beside it), then Submit; what is held after
// each close and what is stored must be what the link gave. The values lie
// where a wheel cannot show them or reads them otherwise: the two-digit
// window's last and first years, days and hours the field does not allow,
// the hours a daylight-saving change skips or repeats, in zones either side
// of UTC, on New Year's Eve and Day, and with the device's clock moved
// across New Year between the link and the picker; on a phone and a tablet,
// left to right and in Arabic.

#include "EveryFieldTrial.h"

#include "Utilities/Translator.h"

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

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, OpenAndCloseTrial, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& device) {
                             return device.param ? "tablet" : "phone";
                         });

}  // namespace openandclosetrial
