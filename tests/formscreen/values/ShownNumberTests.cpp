// How a number field's value is drawn: its groups in order among
// right-to-left text, whatever mark groups them, and in the device's digits,
// the percentage as every other number field.

#include "EveryFieldTrial.h"

#include "support/TextContrast.h"

#include "RIRavaRodidirov/Form/NumberText.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UIImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shownnumber {

using namespace formscreen;

class ShownNumberTest : public EveryFieldTrial {
protected:
    void TearDown() override {
        UIKit::PlatformSettings::setLocaleIdentifier("en_US");
        EveryFieldTrial::TearDown();
    }
    // The every-field form with its "Hours" field in `format`.
    void useHoursFormat(int format) {
        useSampleCopy([format](std::string& definition) {
            const auto hours = definition.find("\"linkName\": \"hours\"");
            const auto at = definition.find("\"numberFormat\": 1", hours);
            ASSERT_NE(at, std::string::npos);
            definition.replace(at, std::string("\"numberFormat\": 1").size(),
                               "\"numberFormat\": " + std::to_string(format));
        });
    }
    // The pixels of the editor's box as the window draws it now.
    std::vector<double> drawn(const UIKit::UIView& editor) {
        auto shot = driver->snapshot();
        if (!shot) return {};
        const auto box = driver->visibleRect(editor);
        const double scale = shot->scale();
        return plexora::test::pixelLuminances(shot->bitmap(), int(box.minX() * scale),
                                              int(box.minY() * scale), int(box.maxX() * scale),
                                              int(box.maxY() * scale));
    }
    // The characters a person reads, without the marks that only steer the drawing.
    static std::string withoutMarks(std::string text) {
        for (const char* mark : {"\u2066", "\u2067", "\u2068", "\u2069", "\u200E", "\u200F"})
            for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark))
                text.erase(at, std::string(mark).size());
        return text;
    }
};

// Each grouping drawn as its characters read left to right: the field's
// picture equals the same characters forced left to right, one by one.
TEST_P(ShownNumberTest, AGroupedNumberIsDrawnInOrderAmongRightToLeftText) {
    const struct {
        int format;
        const char* grouping;
    } formats[] = {{1, ","}, {4, "."}, {5, "'"}, {3, " "}};
    for (const char* language : {"ar", "en_US"}) {
        UIKit::PlatformSettings::setLocaleIdentifier(language);
        for (const auto& f : formats) {
            SCOPED_TRACE(std::string(device()) + " " + language + " grouped by \"" + f.grouping + "\"");
            useHoursFormat(f.format);
            if (HasFatalFailure()) return;
            openEveryField("hours=13008.5");
            if (HasFatalFailure()) return;
            auto* editor = onScreen(*screen->tableView(), "Hours");
            ASSERT_TRUE(editor);
            EXPECT_EQ(held("hours"), "13008.5");
            const std::string shown = withoutMarks(editor->text());
            EXPECT_NE(shown.find(f.grouping), std::string::npos) << shown;
            const auto field = drawn(*editor);
            ASSERT_FALSE(field.empty());
            // The same characters, each drawn after the one before it.
            editor->setText("\u202D" + shown + "\u202C");
            EXPECT_TRUE(field == drawn(*editor)) << "\"" << shown << "\" is drawn out of order";
        }
    }
}

// Every number field shows its value in the device's digits, the percentage
// as the others, and every one is read back as the same number.
TEST_P(ShownNumberTest, EveryNumberFieldShowsTheDevicesDigits) {
    useSampleCopy(nullptr);
    const struct {
        const char* name;
        const char* linkName;
        const char* given;
    } fields[] = {
        {"Visits", "visits", "27"},
        {"Hours", "hours", "1234.5"},
        {"Discount", "discount", "12.5"},
        {"Quote", "quote", "980.25"},
    };
    const struct {
        const char* language;
        bool arabicIndic;
    } languages[] = {{"ar", true}, {"en_US", false}};
    for (const auto& language : languages) {
        UIKit::PlatformSettings::setLocaleIdentifier(language.language);
        std::string query;
        for (const auto& field : fields)
            query += (query.empty() ? "" : "&") + std::string(field.linkName) + "=" + field.given;
        openEveryField(query);
        if (HasFatalFailure()) return;
        for (const auto& field : fields) {
            SCOPED_TRACE(std::string(device()) + " " + language.language + " " + field.name);
            auto* editor = onScreen(*screen->tableView(), field.name);
            ASSERT_TRUE(editor);
            const std::string shown = withoutMarks(editor->text());
            const bool western = shown.find_first_of("0123456789") != std::string::npos;
            const bool arabic = RIRavaRodidirov::asciiDigits(shown) != shown;
            EXPECT_EQ(arabic, language.arabicIndic) << shown;
            EXPECT_EQ(western, !language.arabicIndic) << shown;
            EXPECT_EQ(held(field.linkName), field.given);
        }
    }
}

// A refusal gives its example of the format in the device's digits, typed
// and linked alike; the refused text stays as the person wrote it.
TEST_P(ShownNumberTest, ARefusalsExampleIsWrittenInTheDevicesDigits) {
    useSampleCopy(nullptr);
    const struct {
        const char* language;
        const char* example;  // "Hours" groups with "," and takes two places
    } languages[] = {{"ar", "١,٢٣٤,٥٦٧.٨٩"}, {"en_US", "1,234,567.89"}};
    for (const auto& language : languages) {
        SCOPED_TRACE(std::string(device()) + " " + language.language);
        UIKit::PlatformSettings::setLocaleIdentifier(language.language);
        openEveryField("hours=" + queryValue("12abc"));
        if (HasFatalFailure()) return;
        auto* editor = onScreen(*screen->tableView(), "Hours");
        ASSERT_TRUE(editor);
        EXPECT_NE(withoutMarks(messageOf(*editor)).find(language.example), std::string::npos)
            << "linked: " << messageOf(*editor);
        editor = focused(*screen->tableView(), "Hours");
        ASSERT_TRUE(editor);
        editor->setText("");
        ASSERT_TRUE(driver->typeInto(*editor, "4x5"));
        ASSERT_TRUE(driver->pressReturn());
        driver->pump();
        editor = onScreen(*screen->tableView(), "Hours");
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->text(), "4x5");
        EXPECT_NE(withoutMarks(messageOf(*editor)).find(language.example), std::string::npos)
            << "typed: " << messageOf(*editor);
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, ShownNumberTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& device) {
                             return device.param ? "tablet" : "phone";
                         });

}  // namespace shownnumber
