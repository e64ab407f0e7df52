// Choices a link names are matched as texts compare elsewhere (the white
// space around left out, composed and decomposed forms alike); each text
// that names no choice is said in a note, the choices named kept once each.
#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/FormDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace linkchoices {

namespace rr = RIRavaRodidirov;

TEST(LinkChoices, ChoicesAreMatchedAsTextsCompareAndTheUnmatchedOnesAreSaid) {
    const std::string choices =
        R"([{"key": "a", "value": "Alpha"}, {"key": "b", "value": "Beta"}, {"key": "g", "value": "Gamma"},
            {"key": "o", "value": "\u00D6lfilter"}])";
    const struct {
        const char* field;
        const char* given;
        const char* held;   // the chosen values, joined
        const char* noted;  // the texts said to name no choice; empty: no note
    } cases[] = {
        {"one", "O\u0308lfilter", "\u00D6lfilter", ""},  // decomposed
        {"one", "Alpha ", "Alpha", ""},
        {"one", "\u00A0Beta\u2003", "Beta", ""},
        {"one", "Alpha\u200B", "", "Alpha\u200B"},  // an invisible mark is no white space
        {"one", "Delta", "", "Delta"},
        {"many", "alpha,Beta, Gamma", "Beta, Gamma", "alpha"},
        {"many", "Alpha,Alpha", "Alpha", ""},
        {"many", "Beta, O\u0308lfilter ,Beta", "Beta, \u00D6lfilter", ""},
        {"many", "x, y", "", "x, y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " \"" + c.given + "\"");
        auto form = rr::FormDocument::parse(
            R"({"fields": [{"type": "dropdown", "linkName": "one", "choices": )" + choices +
            R"(}, {"type": "multiselect", "linkName": "many", "choices": )" + choices + "}]}");
        ASSERT_TRUE(form) << form.error()->localizedDescription();
        form->fillFromLink({{c.field, c.given}});
        const auto value = form->getField(c.field)->getValue();
        std::string held;
        if (const auto* single = value.as<rr::SingleSelectChoiceFieldValue>())
            held = single->selectedChoice ? single->selectedChoice->value : "";
        if (const auto* multi = value.as<rr::MultiSelectChoiceFieldValue>())
            for (const auto& choice : multi->selectedChoices)
                held += (held.empty() ? "" : ", ") + choice.value;
        EXPECT_EQ(held, c.held);
        if (*c.noted) {
            ASSERT_EQ(form->linkValueNotes.size(), 1u);
            EXPECT_EQ(form->linkValueNotes[0].kind, rr::LinkValueNote::Kind::notAChoice);
            EXPECT_EQ(form->linkValueNotes[0].linkName, c.field);
            EXPECT_EQ(form->linkValueNotes[0].given, c.noted);
        } else {
            EXPECT_TRUE(form->linkValueNotes.empty());
        }
    }
}

}  // namespace linkchoices
