// A phone number a link gives after the field's calling code is read by the
// reader typing uses: the same number stored whichever road brought it.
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.region) + " \"" + c.given + "\"");
        auto form =
            rr::FormDocument::parse(R"({"fields": [{"type": "phoneNumber", "linkName": "ph", "region": ")" +
                                    std::string(c.region) + R"("}]})");
        ASSERT_TRUE(form) << form.error()->localizedDescription();
        const auto* field = dynamic_cast<const rr::PhoneNumberField*>(form->getField("ph").get());
        ASSERT_TRUE(field && field->selectedCallingCode);
        const auto typed = field->selectedCallingCode->value +
                           rr::PhoneCodeAssetHelper::nationalNumber(c.given, field->selectedCallingCode);
        form->fillFromLink({{"ph", c.given}});
        EXPECT_TRUE(form->linkValueNotes.empty());
        const auto value = form->getField("ph")->getValue();
        const auto* phone = value.as<rr::PhoneInputValue>();
        ASSERT_TRUE(phone);
        EXPECT_EQ(phone->callingCode + phone->number, c.stored);
        if (c.given[0] != '+') {
            EXPECT_EQ(typed, c.stored) << "typed the same";
        }
    }
}

}  // namespace phonelink
