// A date-time's text is a wall clock; the hour a daylight-saving change
// skips in the device's zone is refused on the link with what the clock reads
// then, and the repeated hour is kept, in zones on both sides of UTC.
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/FormDocument.h"
#include "RIRavaRodidirov/Form/WallClock.h"

#include "Foundation/TimeZone.h"

#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <string>

namespace skippedhour {

namespace rr = RIRavaRodidirov;

TEST(SkippedHour, ALinksWallClockTheZoneSkipsIsRefusedAndTheRepeatedHourKept) {
    testsupport::ScopedTimeZone zone;
    const struct {
        const char* zone;
        const char* given;
        const char* movedTo;  // empty: the clock shows it, so the link's text is kept
    } cases[] = {
        {"America/New_York", "08-Mar-2026 02:30 AM", "08-Mar-2026 03:30 AM"},
        {"America/New_York", "08-Mar-2026 02:00 AM", "08-Mar-2026 03:00 AM"},
        {"America/New_York", "08-Mar-2026 01:59 AM", ""},
        {"America/New_York", "08-Mar-2026 03:00 AM", ""},
        {"America/New_York", "01-Nov-2026 01:30 AM", ""},  // twice that night
        {"Pacific/Auckland", "27-Sep-2026 02:30 AM", "27-Sep-2026 03:30 AM"},
        {"Pacific/Auckland", "05-Apr-2026 02:30 AM", ""},
        {"Pacific/Chatham", "27-Sep-2026 03:00 AM", "27-Sep-2026 04:00 AM"},
        {"Pacific/Chatham", "27-Sep-2026 02:44 AM", ""},
        {"UTC", "08-Mar-2026 02:30 AM", ""},
        {"Europe/Berlin", "29-Mar-2026 02:30 AM", "29-Mar-2026 03:30 AM"},
        {"Europe/Berlin", "08-Mar-2026 02:30 AM", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " \"" + c.given + "\"");
        zone.set(c.zone);
        const auto moved = rr::skippedWallClock(c.given, "dd-MMM-yyyy hh:mm a");
        EXPECT_EQ(moved.value_or(""), c.movedTo);
        auto form = rr::FormDocument::parse(
            R"({"dateFormat": "dd-MMM-yyyy", "fields": [{"type": "dateTime", "linkName": "at", "timeFormat": "hh:mm a"},
                {"type": "time", "linkName": "tm", "timeFormat": "hh:mm a"}]})");
        ASSERT_TRUE(form) << form.error()->localizedDescription();
        form->fillFromLink({{"at", c.given}, {"tm", std::string(c.given).substr(12)}});
        const auto* at = dynamic_cast<const rr::DateTimeField*>(form->getField("at").get());
        ASSERT_TRUE(at);
        const auto value = at->getValue();
        const auto* text = value.as<rr::TextFieldValue>();
        if (*c.movedTo) {
            EXPECT_TRUE(!text || text->value.empty()) << "refused, not moved";
            ASSERT_EQ(form->linkValueNotes.size(), 1u);
            EXPECT_EQ(form->linkValueNotes[0].kind, rr::LinkValueNote::Kind::skippedTime);
            EXPECT_EQ(form->linkValueNotes[0].example, c.movedTo);
        } else {
            ASSERT_TRUE(text);
            EXPECT_EQ(text->value, c.given);
            EXPECT_TRUE(form->linkValueNotes.empty());
        }
        // A time alone has no day to skip on.
        const auto slot = form->getField("tm")->getValue();
        ASSERT_TRUE(slot.as<rr::TextFieldValue>());
        EXPECT_EQ(slot.as<rr::TextFieldValue>()->value, std::string(c.given).substr(12));
    }
}

}  // namespace skippedhour
