// The generated date trial: dates, date-times and times written in every
// date pattern a form may have and every time pattern its fields write
// (month ends, leap days and days that are none, two-digit years either side
// of their hundred years, the first and last years the patterns write, DST
// days and hours of zones ICU names, times past the clock), and written a
// little otherwise as people write them (other digit scripts, spaces around,
// month names in other cases or whole, another separator, a digit short or a
// letter over). They go into a form the way a link hands them over, the
// device in another zone each round. The oracle is ICU's own strict parser
// for the pattern (English names, "AM"/"PM", wall clocks in UTC), never the
// library's reader; where ICU reads nothing, the date the text was honestly
// written from, if any. Each value is kept as the oracle reads it, written in
// the pattern, or refused with a note; a date-time the device's zone jumps
// over (by ICU's zone data) is refused with a note of the clock it reads
// then. Anything else fails the trial.
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"

#include "Foundation/TimeZone.h"
#include "support/TrialFigures.h"
#include "support/TrialSeed.h"
#include "support/WrittenDates.h"
#include "support/WrittenNumbers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace datetrial {

namespace rr = RIRavaRodidirov;
using namespace writtendates;
using writtennumbers::digitZeros;

using trialfigures::Tally;

struct Field {
    Kind kind;
    std::string dateFormat;
    std::string timeFormat;
    std::string pattern() const {
        return kind == Kind::date       ? dateFormat
               : kind == Kind::dateTime ? dateFormat + " " + timeFormat
                                        : timeFormat;
    }
    std::shared_ptr<rr::FieldProtocol> make() const {
        if (kind == Kind::date) return std::make_shared<rr::DateField>(rr::FieldBase{.linkName = "when"});
        if (kind == Kind::dateTime) {
            auto stamp = std::make_shared<rr::DateTimeField>(rr::FieldBase{.linkName = "when"});
            stamp->timeFormat = timeFormat;
            return stamp;
        }
        auto time = std::make_shared<rr::TimeField>(rr::FieldBase{.linkName = "when"});
        time->timeFormat = timeFormat;
        return time;
    }
};

// One value handed over by a link to the field, the device in `zone` (made
// current), judged against the oracle: counted in `tally`, and the fault if any.
std::optional<std::string> judged(const Field& shape, const std::string& zone, const Written& text,
                                  const Oracle& oracle, Tally& tally) {
    Foundation::TimeZone::setCurrent(Foundation::TimeZone::make(zone));
    const std::string pattern = shape.pattern();
    // The oracle: ICU's reading; where it reads none, the meant clock
    // written in the pattern.
    const std::optional<std::string> readAsWritten = oracle.read(text.text);
    std::optional<std::string> expected = readAsWritten;
    if (!expected && text.meant) expected = oracle.read(write(pattern, *text.meant));
    // The link's road: the form filled from a query, as an opened link
    // fills it, and its note.
    rr::Form form({shape.make()});
    form.dateFormat = shape.dateFormat;
    form.fillFromLink({{"when", text.text}});
    const auto value = form.getField("when")->getValue();
    const auto* held = value.as<rr::TextFieldValue>();
    const std::string kept = held ? held->value : "<not a text>";
    const auto* note = form.linkValueNotes.empty() ? nullptr : &form.linkValueNotes.front();
    ++tally.generated;
    const std::string where = pattern + " (" + text.how + "): \"" + text.text + "\"";
    // A date-time the device's zone jumps over is refused, its note showing
    // the clock it reads then; one ICU does not read as written (a field a
    // digit short) may instead be refused as no date, as any such text may.
    if (const auto skipped =
            shape.kind == Kind::dateTime && expected ? oracle.skippedIn(*expected, zone) : std::nullopt) {
        ++tally.refused;
        if (kept.empty() && note && note->kind == rr::LinkValueNote::Kind::skippedTime &&
            note->example == *skipped)
            return std::nullopt;
        if (!readAsWritten && kept.empty() && note && note->kind == rr::LinkValueNote::Kind::notADate &&
            !note->example.empty())
            return std::nullopt;
        return where + " in " + zone + " kept \"" + kept + "\"" + (note ? " with a note" : "") +
               ", where the zone's clocks jump from it to \"" + *skipped + "\"";
    }
    if (kept.empty() && note) {
        ++tally.refused;
        if (note->kind == rr::LinkValueNote::Kind::notADate && !note->example.empty()) return std::nullopt;
        return where + ": refused with a note that shows no way of writing it";
    }
    if (expected && kept == *expected && !note) {
        ++tally.meant;
        return std::nullopt;
    }
    ++tally.changed;
    return where + " kept \"" + kept + "\"" + (note ? " with a note" : "") + ", ICU reads " +
           (expected ? "\"" + *expected + "\"" : std::string("no date"));
}

TEST(DateConventionTrial, EveryWrittenDateIsKeptAsICUReadsItOrRefusedWithANote) {
    const auto zeros = digitZeros();
    ASSERT_GT(zeros.size(), 60u);
    const auto dst = dstMoments();
    ASSERT_GE(dst.size(), 8u) << "ICU gives the zones' next clock changes";
    std::mt19937 random(plx_test::trialSeed(20270102));
    static const char* const deviceZones[] = {"UTC",          "America/New_York", "Europe/Berlin",
                                              "Asia/Kolkata", "Australia/Sydney", "America/Santiago",
                                              "Pacific/Apia", "Pacific/Chatham",  "America/St_Johns"};
    std::map<std::string, Tally> figures;
    std::vector<std::string> faults;
    std::size_t script = 0;
    std::size_t round = 0;

    std::vector<Field> fields;
    for (const char* date : kDatePatterns) fields.push_back({Kind::date, date, ""});
    for (const char* date : kDatePatterns)
        for (const char* time : kTimePatterns) fields.push_back({Kind::dateTime, date, time});
    for (const char* time : kTimePatterns) fields.push_back({Kind::time, "dd-MMM-yyyy", time});

    for (const auto& shape : fields) {
        // The device's zone changes each field: the text is a wall clock,
        // never moved by it.
        const std::string zone = deviceZones[round++ % std::size(deviceZones)];
        const std::string pattern = shape.pattern();
        const Oracle oracle(pattern);
        // A date-time field pairs each date pattern with one time pattern's
        // values at a time; the dates themselves come with the date fields.
        auto clocks = wallClocks(shape.kind, pattern, random, dst);
        if (shape.kind == Kind::dateTime) clocks.resize(std::min<std::size_t>(clocks.size(), 8));
        for (const auto& text : variants(clocks, pattern, zeros, script, random))
            if (auto fault =
                    judged(shape, zone, text, oracle, figures[std::string(kindName(shape.kind)) + " / link"]))
                faults.push_back(*fault);
    }
    Foundation::TimeZone::setCurrent(std::nullopt);
    std::printf("date trial  %zu patterns, %zu digit scripts, %zu DST moments\n", fields.size(), zeros.size(),
                dst.size());
    const Tally total = trialfigures::print("date trial", figures);
    for (std::size_t i = 0; i < faults.size() && i < 40; ++i) ADD_FAILURE() << faults[i];
    EXPECT_EQ(total.changed, 0);
    EXPECT_GT(total.meant, total.generated / 3) << "most values are read";
}

// Values explored seeds found the trial misjudging, kept.
TEST(DateConventionTrial, KeptValuesAreJudgedAsTheTrialJudgesThem) {
    struct Case {
        Field shape;
        const char* zone;
        const char* text;
        bool refused;
    };
    const Case cases[] = {
        // The night Berlin's clocks went forward in 2019: 02:40 is never shown there.
        {{Kind::dateTime, "dd/MM/yyyy", "hh:mm:ss a"}, "Europe/Berlin", "31/03/2019 02:40:16 AM", true},
        {{Kind::dateTime, "dd/MM/yyyy", "hh:mm:ss a"}, "Europe/Berlin", "31/3/2019 2:40:16 am", true},
        // The same clock in a zone that shows it, and a date alone on that day.
        {{Kind::dateTime, "dd/MM/yyyy", "hh:mm:ss a"}, "Asia/Kolkata", "31/03/2019 02:40:16 AM", false},
        {{Kind::date, "dd/MM/yyyy", ""}, "Europe/Berlin", "31/03/2019", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + ": " + c.text);
        Tally tally;
        const auto fault =
            judged(c.shape, c.zone, Written{c.text, "kept", std::nullopt}, Oracle(c.shape.pattern()), tally);
        EXPECT_EQ(fault, std::nullopt);
        EXPECT_EQ(tally.refused, c.refused ? 1 : 0);
    }
    Foundation::TimeZone::setCurrent(std::nullopt);
}

// A form that names no way of writing its dates keeps a link's date as it
// came: no reading would be the field's own.
TEST(DateConventionTrial, AFormWithoutADatePatternKeepsALinksDateAsItCame) {
    rr::Form form({std::make_shared<rr::DateField>(rr::FieldBase{.linkName = "when"})});
    form.dateFormat = "";
    form.fillFromLink({{"when", "5 March 2026"}});
    const auto value = form.getField("when")->getValue();
    ASSERT_TRUE(value.as<rr::TextFieldValue>());
    EXPECT_EQ(value.as<rr::TextFieldValue>()->value, "5 March 2026");
    EXPECT_TRUE(form.linkValueNotes.empty());
}

}  // namespace datetrial
