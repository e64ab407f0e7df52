// The generated date trial on the screens: a seeded sample of the dates,
// date-times and times the library-level trial writes (month ends, leap days
// and days that are none, two-digit years about their hundred years, years 1
// and 9999, DST moments, other digit scripts, spaces, other separators)
// handed over by a link that opens the every-field form, in each date
// pattern a form may have and each time pattern its fields write, the device
// in another zone each round, on a phone and a tablet; and typed at a date
// cell on the phone, where only the picker writes. The oracle is ICU's
// strict parser for the field's pattern. After each link the trial reads
// what the form holds, what the cell shows and the message under it: a value
// is held as ICU reads it, written in the pattern, or refused with a message;
// one changed or dropped without a word fails. Figures per kind and road.

#include "EveryFieldTrial.h"

#include "support/TrialFigures.h"
#include "support/TrialSeed.h"
#include "support/WrittenDates.h"
#include "support/WrittenNumbers.h"

#include "Foundation/Calendar.h"
#include "Foundation/TimeZone.h"

#include <chrono>
#include <cstdio>
#include <map>

namespace datescreentrial {

using namespace formscreen;
using namespace writtendates;
namespace RR = RIRavaRodidirov;

using trialfigures::Tally;

// The every-field form's date, date-time and time fields.
struct DateField {
    Kind kind;
    const char* linkName;
    const char* displayName;
};
const DateField kFields[] = {{Kind::date, "visit_date", "Visit date"},
                             {Kind::dateTime, "arrival", "Arrival"},
                             {Kind::time, "slot", "Slot"}};

class DateScreenTrial : public EveryFieldTrial {
protected:
    void TearDown() override {
        Foundation::TimeZone::setCurrent(std::nullopt);
        EveryFieldTrial::TearDown();
    }
    // The sample's form with this date pattern and these time patterns.
    void useFormats(const std::string& date, const std::string& arrival, const std::string& slot) {
        useSampleCopy([&](std::string& definition) {
            // Each field's own member, found after its link name.
            const auto replace = [&](const std::string& after, const std::string& from,
                                     const std::string& to) {
                const auto at = definition.find(from, after.empty() ? 0 : definition.find(after));
                ASSERT_NE(at, std::string::npos) << from;
                definition.replace(at, from.size(), to);
            };
            replace("", "\"dateFormat\": \"dd-MMM-yyyy\"", "\"dateFormat\": \"" + date + "\"");
            replace("\"arrival\"", "\"timeFormat\": \"hh:mm a\"", "\"timeFormat\": \"" + arrival + "\"");
            replace("\"slot\"", "\"timeFormat\": \"hh:mm:ss a\"", "\"timeFormat\": \"" + slot + "\"");
        });
    }
    void judge(const std::string& road, const DateField& field, const std::string& pattern,
               const Written& written, const std::string& own, const std::string& heldText,
               const std::string& shown, const std::string& message) {
        const Oracle oracle(pattern);
        std::optional<std::string> expected = oracle.read(written.text);
        if (!expected && written.meant) expected = oracle.read(write(pattern, *written.meant));
        auto& tally = figures[std::string(kindName(field.kind)) + " / " + road];
        ++tally.generated;
        const std::string where = road + " " + field.displayName + " " + pattern + " (" + written.how +
                                  "): \"" + written.text + "\"";
        if (!message.empty() && heldText == own && shown == own) {
            ++tally.refused;
        } else if (expected && heldText == *expected && shown == *expected && message.empty()) {
            ++tally.meant;
        } else {
            ++tally.changed;
            faults.push_back(where + ": held \"" + heldText + "\", shown \"" + shown + "\"" +
                             (message.empty() ? "" : ", saying \"" + message + "\"") + "; ICU reads " +
                             (expected ? "\"" + *expected + "\"" : std::string("no date")));
        }
    }

    std::map<std::string, Tally> figures;
    std::vector<std::string> faults;
};

TEST_P(DateScreenTrial, DatesALinkHandsOverAreHeldAsICUReadsThemOrRefusedWithAMessage) {
    const auto zeros = writtennumbers::digitZeros();
    const auto dst = dstMoments();
    std::mt19937 random(plx_test::trialSeed(GetParam() ? 20270107u : 20270106u));
    std::size_t script = 0;
    static const char* const zones[] = {"UTC",          "America/New_York", "Europe/Berlin",
                                        "Asia/Kolkata", "Australia/Sydney", "America/Santiago",
                                        "Pacific/Apia", "Pacific/Chatham"};
    std::size_t round = 0;
    for (const char* datePattern : kDatePatterns) {
        const std::string arrivalTime = kTimePatterns[round % std::size(kTimePatterns)];
        const std::string slotTime = kTimePatterns[(round + 1) % std::size(kTimePatterns)];
        Foundation::TimeZone::setCurrent(Foundation::TimeZone::make(zones[round % std::size(zones)]));
        ++round;
        useFormats(datePattern, arrivalTime, slotTime);
        if (HasFatalFailure()) return;
        // What each field writes in, and a sample of its written values.
        std::vector<std::string> patterns;
        std::vector<std::vector<Written>> texts;
        for (const auto& field : kFields) {
            const std::string pattern = field.kind == Kind::date ? std::string(datePattern)
                                        : field.kind == Kind::dateTime
                                            ? std::string(datePattern) + " " + arrivalTime
                                            : slotTime;
            patterns.push_back(pattern);
            const auto all =
                variants(wallClocks(field.kind, pattern, random, dst), pattern, zeros, script, random);
            std::vector<Written> chosen;
            for (int n = 0; n < 4; ++n) chosen.push_back(all[random() % all.size()]);
            texts.push_back(std::move(chosen));
        }
        openEveryField(std::nullopt);
        if (HasFatalFailure()) return;
        const auto form = engineForm();
        ASSERT_TRUE(form);
        ASSERT_EQ(form->dateFormat, datePattern);
        const auto* arrival = dynamic_cast<const RR::DateTimeField*>(form->getField("arrival").get());
        const auto* slot = dynamic_cast<const RR::TimeField*>(form->getField("slot").get());
        ASSERT_TRUE(arrival && slot);
        ASSERT_EQ(arrival->timeFormat, arrivalTime);
        ASSERT_EQ(slot->timeFormat, slotTime);
        std::vector<std::string> own;
        for (const auto& field : kFields) own.push_back(held(field.linkName));

        // Typed on the phone: the cell takes no keystroke, its picker writes
        // the field; the field and its cell stay as they were.
        if (!GetParam())
            for (std::size_t f = 0; f < std::size(kFields); ++f) {
                auto* editor = onScreen(*screen->tableView(), kFields[f].displayName);
                ASSERT_TRUE(editor) << kFields[f].displayName;
                const auto before = editor->text();
                (void)driver->typeInto(*editor, texts[f].front().text);
                window->endEditing(true);
                driver->pump();
                editor = onScreen(*screen->tableView(), kFields[f].displayName);
                auto& tally = figures[std::string(kindName(kFields[f].kind)) + " / typed"];
                ++tally.generated;
                if (editor && editor->text() == before && held(kFields[f].linkName) == own[f]) {
                    ++tally.untaken;
                } else {
                    ++tally.changed;
                    faults.push_back("typed " + std::string(kFields[f].displayName) + ": \"" +
                                     texts[f].front().text + "\" changed the field to \"" +
                                     held(kFields[f].linkName) + "\"");
                }
            }

        for (std::size_t n = 0; n < 4; ++n) {
            std::string query;
            for (std::size_t f = 0; f < std::size(kFields); ++f)
                query += (query.empty() ? "" : "&") + std::string(kFields[f].linkName) + "=" +
                         queryValue(texts[f][n].text);
            openEveryField(query);
            if (HasFatalFailure()) return;
            for (std::size_t f = 0; f < std::size(kFields); ++f) {
                auto* editor = onScreen(*screen->tableView(), kFields[f].displayName);
                judge("link", kFields[f], patterns[f], texts[f][n], own[f], held(kFields[f].linkName),
                      editor ? editor->text() : "<not on screen>", editor ? messageOf(*editor) : "");
            }
        }
        screen.reset();
    }
    trialfigures::print(std::string("date screen trial (") + device() + ")", figures);
    for (const auto& fault : faults) ADD_FAILURE() << fault;
}

// Picked: generated days (month ends, leap days, years at the pattern's
// edges, DST days) spun to on the date field's wheel in each date pattern,
// the device in another zone each round; the form holds and the cell shows
// the day as ICU writes it in the pattern. The field takes weekdays only, so
// a weekend day goes to the Monday after it; a two-digit year's wheel spans
// 79 years back to 20 ahead.
TEST_P(DateScreenTrial, DaysPickedOnTheWheelAreHeldAsTheFieldsPatternWritesThem) {
    std::mt19937 random(plx_test::trialSeed(GetParam() ? 20270110u : 20270109u));
    const auto dst = dstMoments();
    static const char* const zones[] = {"America/New_York",    "Pacific/Kiritimati", "Pacific/Pago_Pago",
                                        "Australia/Lord_Howe", "Asia/Kathmandu",     "America/Santiago"};
    // The device's year where it is, by its clock, bounds a two-digit year's wheel.
    const auto localYear = [] {
        return Foundation::Calendar::current()
            .dateComponents({Foundation::CalendarComponent::year}, Foundation::Date::now())
            .year.value_or(2026);
    };
    std::size_t round = 0;
    for (const char* datePattern : kDatePatterns) {
        useFormats(datePattern, "hh:mm a", "hh:mm:ss a");
        if (HasFatalFailure()) return;
        const std::string pattern = datePattern;
        const bool twoDigits = pattern.find("yyyy") == std::string::npos;
        std::vector<WallClock> spun;
        for (const auto& written : wallClocks(Kind::date, pattern, random, dst)) {
            if (!written.meant) continue;
            auto day = *written.meant;
            if (!twoDigits && day.year < 1900) continue;
            // A weekend day goes to the Monday after it.
            using namespace std::chrono;
            sys_days at = year_month_day(year(day.year), month(unsigned(day.month)),
                                         std::chrono::day(unsigned(day.day)));
            while (weekday(at) == Saturday || weekday(at) == Sunday) at += std::chrono::days{1};
            const year_month_day moved(at);
            day = {int(moved.year()), int(unsigned(moved.month())), int(unsigned(moved.day()))};
            spun.push_back(day);
        }
        for (int n = 0; n < 3 && !spun.empty(); ++n) {
            Foundation::TimeZone::setCurrent(Foundation::TimeZone::make(zones[round++ % std::size(zones)]));
            const int year = localYear();
            std::vector<WallClock> onWheel;
            for (const auto& day : spun)
                if (!twoDigits || (day.year >= year - 79 && day.year < year + 20)) onWheel.push_back(day);
            if (onWheel.empty()) continue;
            const auto day = onWheel[random() % onWheel.size()];
            openEveryField(std::nullopt);
            if (HasFatalFailure()) return;
            const Written written{write(pattern, day), "a day spun to on the wheel", day};
            auto& tally = figures["date / picked"];
            if (!pickDate(*screen->tableView(), "Visit date", day)) {
                ++tally.generated;
                ++tally.changed;
                faults.push_back(pattern + ": the date's picker did not open");
                continue;
            }
            auto* editor = onScreen(*screen->tableView(), "Visit date");
            judge("picked", kFields[0], pattern, written, "<none>", held("visit_date"),
                  editor ? editor->text() : "<not on screen>", editor ? messageOf(*editor) : "");
        }
    }
    trialfigures::print(std::string("date screen trial (") + device() + ")", figures);
    for (const auto& fault : faults) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, DateScreenTrial, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& device) {
                             return device.param ? "tablet" : "phone";
                         });

}  // namespace datescreentrial
