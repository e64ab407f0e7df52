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

namespace linkchoices {

// The text of a field's chosen values, joined.
std::string heldChoices(const rr::Form& form, const std::string& linkName) {
    const auto value = form.getField(linkName)->getValue();
    std::string held;
    if (const auto* single = value.as<rr::SingleSelectChoiceFieldValue>())
        held =
            single->selectedChoice ? single->selectedChoice->key + "=" + single->selectedChoice->value : "";
    if (const auto* multi = value.as<rr::MultiSelectChoiceFieldValue>())
        for (const auto& choice : multi->selectedChoices)
            held += (held.empty() ? "" : ", ") + choice.key + "=" + choice.value;
    return held;
}

// A lookup's value names a record of the form it looks up by its display
// text or its ID, as its sheet lists them (the records the reader gives),
// chosen as a pick chooses it: its ID and text. A text no record holds is
// said as a text no choice holds is.
TEST(LinkChoices, ALookupNamesItsRecordByItsTextOrItsID) {
    const std::vector<rr::Choice> records = {{"4500000000000001", "Leak under the kitchen sink"},
                                             {"4500000000000002", "No power, east wing"},
                                             {"4500000000000003", "Leak under the kitchen sink"}};
    const struct {
        const char* field;
        const char* given;
        const char* held;   // ID=text of the records chosen
        const char* noted;  // the texts said to name no record; empty: no note
    } cases[] = {
        {"order", "Leak under the kitchen sink", "4500000000000001=Leak under the kitchen sink", ""},
        {"order", "4500000000000003", "4500000000000003=Leak under the kitchen sink", ""},
        {"order", "  No power, east wing\u00A0", "4500000000000002=No power, east wing", ""},
        {"order", "Leak under the sink", "", "Leak under the sink"},
        {"order", "  ", "", ""},
        {"orders", "No power, east wing, 4500000000000003",
         "4500000000000002=No power, east wing, 4500000000000003=Leak under the kitchen sink", ""},
        {"orders", "4500000000000001, Nothing", "4500000000000001=Leak under the kitchen sink", "Nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " \"" + c.given + "\"");
        const std::string lookup =
            R"("lookup": {"form": "Add_Work_Order", "application": "field_service", "displayField": "Problem"})";
        auto form =
            rr::FormDocument::parse(R"({"fields": [{"type": "dropdown", "linkName": "order", )" + lookup +
                                    R"(}, {"type": "multiselect", "linkName": "orders", )" + lookup + "}]}");
        ASSERT_TRUE(form) << form.error()->localizedDescription();
        form->fillFromLink({{c.field, c.given}},
                           [&](const rr::FieldProtocol& field, const std::string& text) {
                               EXPECT_EQ(field.linkName(), c.field);
                               std::vector<rr::Choice> named;
                               for (const auto& record : records)
                                   if (record.key == text || record.value.find(text) != std::string::npos)
                                       named.push_back(record);
                               return named;
                           });
        EXPECT_EQ(heldChoices(*form, c.field), c.held);
        // The records found are chosen, never put among the field's pages.
        if (const auto* single =
                dynamic_cast<const rr::SingleSelectChoiceFieldProtocol*>(form->getField(c.field).get())) {
            EXPECT_TRUE(single->choiceValue().choices.empty());
        }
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

// A name's prefix or an address's country a link gives that its list
// lacks is left out and said, as a choice field's is; one it has is taken.
TEST(LinkChoices, APartsChoiceItsListLacksIsSaid) {
    auto parse = [] {
        return rr::FormDocument::parse(R"({"fields": [
            {"type": "name", "linkName": "who", "subFields": [
                {"type": "prefix", "linkName": "prefix", "choices": [{"key": "mr", "value": "Mr."}, {"key": "dr", "value": "Dr."}]},
                {"type": "firstName", "linkName": "first_name"}]},
            {"type": "address", "linkName": "site", "subFields": [
                {"type": "addressLine1", "linkName": "line"},
                {"type": "country", "linkName": "country", "choices": [{"key": "IN", "value": "India"}], "selected": "IN"}]}]})");
    };
    const struct {
        const char* key;
        const char* given;
        const char* noted;  // empty: taken without a note
    } cases[] = {
        {"who.prefix", "Prof.", "Prof."},         {"who.prefix", "Dr.", ""},
        {"site.country", "Atlantis", "Atlantis"}, {"site.country", "India", ""},
        {"who.first_name", "Asha", ""},           {"who.prefix", " ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " \"" + c.given + "\"");
        auto form = parse();
        ASSERT_TRUE(form) << form.error()->localizedDescription();
        form->fillFromLink({{c.key, c.given}});
        if (*c.noted) {
            ASSERT_EQ(form->linkValueNotes.size(), 1u);
            EXPECT_EQ(form->linkValueNotes[0].kind, rr::LinkValueNote::Kind::notAChoice);
            EXPECT_EQ(form->linkValueNotes[0].linkName,
                      std::string(c.key).substr(0, std::string(c.key).find('.')));
            EXPECT_EQ(form->linkValueNotes[0].given, c.noted);
        } else {
            EXPECT_TRUE(form->linkValueNotes.empty());
        }
    }
}

}  // namespace linkchoices
