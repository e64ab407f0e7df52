// A count set into a phrase takes the digits of the phrase's own language,
// the application's, whatever the device's: "Total: 40" and "40 of 40" for an
// English application on an Arabic device, Arabic-Indic digits where the
// phrase is Arabic (an Arabic device, or an application switched to Arabic on
// an English one); the kanban's column counts as its footer's total.

#include "KeptDeviceSettings.h"
#include "ScriptedHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace phrasedigits {
namespace {

using ::testing::Contains;
using ::testing::Not;

const std::string arabicTotal = "\u0627\u0644\u0625\u062c\u0645\u0627\u0644\u064a: ";
const std::string arabic40 = "\u0664\u0660";
const std::string arabicOf = " \u0645\u0646 ";

TEST(PhraseDigitsHostTest, ACountIsWrittenInTheDigitsOfItsPhrasesLanguage) {
    const hosttests::KeptDeviceSettings kept;
    const std::string stockLevels = "open inventory Stock_Levels\nwait 2\n";
    // The application in its default English, then switched to Arabic in its settings.
    const std::string englishApplication = "launch inventory\nwait 2\ntap Stock Levels\nwait 2\n";
    const std::string arabicApplication =
        "launch inventory\nwait 2\ntap Settings\nwait 1\ntap \u0627\u0644\u0639\u0631\u0628\u064a\u0629\n"
        "tap Done\nwait 2\ntap Stock Levels\nwait 2\n";
    const std::string board = "open field_service\ntap Work Orders\ntap Work Order Board\nwait 1\n";
    const std::string englishBoard =
        "launch field_service\nwait 1\ntap Menu\nwait 1\ntap Work Order Board\nwait 2\n";
    struct Case {
        const char* device;
        const char* language;  // the device's
        std::string steps;
        std::vector<std::string> shown;
        std::vector<std::string> notShown;
    };
    const Case cases[] = {
        {"phone", "en", stockLevels, {"Total: 40"}, {}},
        {"phone", "ar", stockLevels, {arabicTotal + arabic40}, {}},
        {"phone", "ar", englishApplication, {"Total: 40"}, {"Total: " + arabic40}},
        {"phone", "en", arabicApplication, {arabicTotal + arabic40}, {arabicTotal + "40"}},
        {"tablet", "en", stockLevels, {"40 of 40"}, {}},
        {"tablet", "ar", stockLevels, {arabic40 + arabicOf + arabic40}, {}},
        {"tablet", "ar", englishApplication, {"40 of 40"}, {arabic40 + " of " + arabic40}},
        {"tablet", "en", arabicApplication, {arabic40 + arabicOf + arabic40}, {"40" + arabicOf + "40"}},
        // The board's first column, 146 open work orders, beside its footer's 300.
        {"phone", "ar", board, {arabicTotal + "\u0663\u0660\u0660", "\u0661\u0664\u0666"}, {"146"}},
        {"phone", "ar", englishBoard, {"Total: 300", "146"}, {"\u0661\u0664\u0666"}},
        {"phone", "en", board, {"Total: 300", "146"}, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + ", device " + c.language + ", " + c.steps);
        hosttests::ScriptedHost host;
        ASSERT_TRUE(
            host.run(std::string("device ") + c.device + "\nlanguage " + c.language + "\n" + c.steps));
        const auto texts = host.driver().visibleTexts();
        for (const auto& text : c.shown) EXPECT_THAT(texts, Contains(text)) << host.driver().dump();
        for (const auto& text : c.notShown) EXPECT_THAT(texts, Not(Contains(text)));
    }
}

}  // namespace
}  // namespace phrasedigits
