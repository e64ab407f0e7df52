// A phone number a link gives is read by the reader typing uses: the same
// number stored whichever road brought it, with or without its code, every
// kind of space among it left out.
#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/FormDocument.h"
#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"

#include <gtest/gtest.h>

#include <string>

namespace phonelink {

namespace rr = RIRavaRodidirov;

TEST(PhoneLink, ALinksNumberIsReadAsTypingReadsIt) {
    const struct {
        const char* region;
        const char* given;
        const char* stored;  // the calling code and the number, as the record keeps them
    } cases[] = {
        {"IN", "09876543210", "+919876543210"},  // the trunk 0 is no part of the number
        {"IN", "9876543210", "+919876543210"},
        {"IN", "98765 43210", "+919876543210"},
        {"IN", "(987) 654-3210", "+919876543210"},
        {"IN", "9876543210 ", "+919876543210"},
        {"IN", "\u096F\u096E\u096D\u096C\u096B\u096A\u0969\u0968\u0967\u0966",
         "+919876543210"},  // Devanagari
        {"US", "(201) 555-0123", "+12015550123"},
        {"IN", "+1 201 555 0123", "+12015550123"},  // its own code
        {"IN", "12345", "+9112345"},                // no number of the plan: kept for the check to refuse
        // Every kind of space between the groups is left out.
        {"IN", "98765\t43210", "+919876543210"},
        {"IN", "98765\u202F43210", "+919876543210"},
        {"IN", "98765\u00A043210", "+919876543210"},
        {"IN", "98765\u2009432\u200B10", "+919876543210"},
        {"IN", "\u3000 98765 43210", "+919876543210"},
        // The field's own code written, however spaced.
        {"IN", "+919876543210", "+919876543210"},
        {"IN", "+91 98765-43210", "+919876543210"},
        {"IN", "+91\t98765\u202F43210", "+919876543210"},
        {"IN", "\uFF0B91 98765 43210", "+919876543210"},
        // Another code: the number is read under it.
        {"IN", "+1 415 555 0123", "+14155550123"},
        {"IN", "+44 20 7946 0958", "+442079460958"},
        {"US", "+91\u00A098765\u00A043210", "+919876543210"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.region) + " \"" + c.given + "\"");
        auto form =
            rr::FormDocument::parse(R"({"fields": [{"type": "phoneNumber", "linkName": "ph", "region": ")" +
                                    std::string(c.region) + R"("}]})");
        ASSERT_TRUE(form) << form.error()->localizedDescription();
        const auto* field = dynamic_cast<const rr::PhoneNumberField*>(form->getField("ph").get());
        ASSERT_TRUE(field && field->selectedCallingCode);
        // Typed, a number under another code names it ("+1…"): the field then takes that code.
        const auto read = rr::PhoneCodeAssetHelper::nationalNumber(c.given, field->selectedCallingCode);
        const auto typed = read.rfind('+', 0) == 0 ? read : field->selectedCallingCode->value + read;
        form->fillFromLink({{"ph", c.given}});
        EXPECT_TRUE(form->linkValueNotes.empty());
        const auto value = form->getField("ph")->getValue();
        const auto* phone = value.as<rr::PhoneInputValue>();
        ASSERT_TRUE(phone);
        EXPECT_EQ(phone->callingCode + phone->number, c.stored);
        EXPECT_EQ(typed, c.stored) << "typed the same";
    }
}

}  // namespace phonelink
