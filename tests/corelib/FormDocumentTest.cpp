#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/FormDocument.h"
#include "RIRavaRodidirov/Form/Services/FormCoding.h"
#include "RIRavaRodidirov/Form/SubFormField.h"

#include <nlohmann/json.hpp>

using namespace RIRavaRodidirov;

TEST(FormDocumentSample, HasEveryKindAndReadsSubFormRowsByKind) {
    auto form = FormDocument::load(plx::build::resourcesDir() +
                                   "/sample-app/apps/plexora_demo/field_catalog/forms/every_field.json");
    ASSERT_TRUE(form) << form.error()->localizedDescription();
    std::set<FieldType> kinds;
    for (const auto& field : form->fields()) kinds.insert(field->fieldType());
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(fieldTypeCount));
    EXPECT_EQ(form->buttons.size(), 3u);

    auto parts = std::dynamic_pointer_cast<const SubFormField>(form->getField("parts"));
    ASSERT_TRUE(parts);
    ASSERT_EQ(parts->getEntriesCount(), 2u);
    const auto& row2 = parts->getEntry("row-2")->values;
    auto condition = std::get<SingleSelectChoiceFieldValue>(row2.at(FieldAccessPath::subFormField("parts", "row-2", "condition")));
    EXPECT_EQ(condition.selectedChoice, (Choice{"used", "Used"}));
    EXPECT_FALSE(row2.count(FieldAccessPath::subFormField("parts", "row-2", "warranty")));
    EXPECT_EQ(std::get<DecisionFieldValue>(parts->getEntry("row-1")->values.at(
                  FieldAccessPath::subFormField("parts", "row-1", "warranty"))).value,
              true);
}

TEST(FormDocumentSample, BadDocumentsAreRefusedWithTheReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"[1, 2]", "not a JSON object"},
        {R"({"fields": [{"type": "hologram", "linkName": "h"}]})", "unknown kind \"hologram\""},
        {R"({"fields": [{"type": "email"}]})", "no link name"},
        {R"({"fields": [{"type": "email", "linkName": "a"}, {"type": "number", "linkName": "a"}]})",
         "repeated"},
        {R"({"fields": [{"type": "subForm", "linkName": "s", "fields": [{"type": "x", "linkName": "y"}]}]})",
         "unknown kind"},
        {R"({"fields": [{"type": "email", "linkName": "a"})", "not a JSON object"},
        {R"({"fields": [{"type": "multiselect", "linkName": "m", "choices": [{"key": "3"}], "selected": [3]}]})",
         "holds something other than a text"},
        {R"({"fields": [{"type": "dropdown", "linkName": "d", "lookup": {"filterFields": ["a", null]}}]})",
         "holds something other than a text"},
        // A whole number past 32 bits is refused by name, not cut to another one.
        {R"({"fields": [{"type": "singleLine", "linkName": "t", "maxCharacters": 4294967297}]})",
         "\"maxCharacters\" holds 4294967297"},
        {R"({"fields": [{"type": "decimal", "linkName": "d", "decimalLength": 2147483648}]})",
         "\"decimalLength\" holds 2147483648"},
        {R"({"fields": [{"type": "decimal", "linkName": "d", "decimalLength": 18446744073709551616}]})",
         "\"decimalLength\" holds 18446744073709551616"},
        {R"({"fields": [{"type": "number", "linkName": "n", "maxCharacters": -2147483649}]})",
         "\"maxCharacters\" holds -2147483649"},
        // A length that lets nothing be typed, and a count of places that
        // would move the decimal point, are refused by name too.
        {R"({"fields": [{"type": "decimal", "linkName": "d", "decimalLength": -1}]})",
         "\"decimalLength\" holds -1, below the least it takes, 0"},
        {R"({"fields": [{"type": "singleLine", "linkName": "t", "maxCharacters": -1}]})",
         "\"maxCharacters\" holds -1, below the least it takes, 1"},
        {R"({"fields": [{"type": "email", "linkName": "e", "maxCharacters": 0}]})",
         "\"maxCharacters\" holds 0, below the least it takes, 1"},
        {R"({"fields": [{"type": "currency", "linkName": "c", "maxCharacters": -0}]})",
         "\"maxCharacters\" holds 0, below the least it takes, 1"},
    };
    for (const auto& [document, reason] : cases) {
        SCOPED_TRACE(document);
        auto form = FormDocument::parse(document);
        ASSERT_FALSE(form) << document;
        EXPECT_NE(form.error()->localizedDescription().find(reason), std::string::npos)
            << form.error()->localizedDescription();
    }
    EXPECT_FALSE(FormDocument::load("/nonexistent/form.json"));
}

TEST(FormDocumentSample, AnARFieldBringsItsOwnSetsAndASavedFormKeepsThem) {
    auto form = FormDocument::parse(R"({"fields": [{"type": "ar", "linkName": "showroom", "annotate": true,
        "library": [{"name": "Catalogue", "id": "c1", "models": [{"id": "1", "name": "Chair", "url": "m/chair.glb"}]}],
        "saturation": {"saturated": true, "sets": [{"name": "Own", "id": "o1", "type": "catalogue",
            "models": [{"id": "2", "name": "Stool", "url": "m/stool.glb", "thumbnail": "t/stool.png",
                        "markers": ["markers/stool.jpg"]}]}]}}]})");
    ASSERT_TRUE(form) << form.error()->localizedDescription();
    auto read = [](const Form& f) {
        return std::dynamic_pointer_cast<const ARField>(f.getField("showroom"));
    };
    auto field = read(*form);
    ASSERT_TRUE(field);
    ASSERT_EQ(field->arLibrary.size(), 1u);
    EXPECT_EQ(field->arLibrary[0].id, "c1");
    const auto& saturation = field->value.saturation;
    EXPECT_TRUE(saturation.isSaturated);
    const ARModel stool{"2", "Stool", "m/stool.glb", "t/stool.png", std::nullopt, {"markers/stool.jpg"}};
    EXPECT_EQ(saturation.sets, (std::vector<ARSet>{{"Own", {stool}, "o1", "catalogue"}}));

    auto again = FormEncoderItem::decode(FormEncoderItem{*form}.encoded());
    ASSERT_TRUE(again) << again.error()->localizedDescription();
    ASSERT_TRUE(read(again->form));
    EXPECT_EQ(read(again->form)->value.saturation, saturation);
    EXPECT_EQ(read(again->form)->arLibrary, field->arLibrary);
}

// A field's keys are read from a list made once per field: the first of a
// repeated key counts, as in the document's own order, and a field with
// more keys than the list holds still has its last ones read.
TEST(FormDocumentSample, FieldKeysReadInDocumentOrderHoweverMany) {
    std::string many =
        R"({"type": "image", "linkName": "photo", "displayName": "Photo", "displayName": "Later")";
    for (int i = 0; i < 30; ++i) many += ", \"extra" + std::to_string(i) + "\": " + std::to_string(i);
    many +=
        R"(, "inputType": 0, "url": "https://example.com/a.png", "captureOnLoad": true, "required": true})";
    auto form =
        FormDocument::parse(R"({"fields": [)" + many + R"(, {"type": "email", "linkName": "mail"}]})");
    ASSERT_TRUE(form) << form.error()->localizedDescription();
    ASSERT_EQ(form->fieldCount(), 2u);
    auto photo = std::dynamic_pointer_cast<const ImageField>(form->getField("photo"));
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->displayName(), "Photo");
    EXPECT_EQ(photo->inputType, 0);
    EXPECT_EQ(photo->urlText, "https://example.com/a.png");
    EXPECT_TRUE(photo->cameraProperties.captureOnLoad);
    EXPECT_TRUE(photo->fieldRequired());
    // A field without a display name shows its link name.
    EXPECT_EQ(form->getField("mail")->displayName(), "mail");

    // Keys are told apart whole: a near miss is a key of its own.
    auto near = FormDocument::parse(
        R"({"fields": [{"type": "email", "linkName": "m", "": true, "Hidden": true, "hiddenx": true,)"
        R"( "readonly": true, "requirede": true, "linkname": "other", "hidden": false, "required": true}]})");
    ASSERT_TRUE(near) << near.error()->localizedDescription();
    const auto mail = near->getField("m");
    ASSERT_TRUE(mail);
    EXPECT_FALSE(mail->isHidden());
    EXPECT_FALSE(mail->isReadOnly());
    EXPECT_TRUE(mail->fieldRequired());
}

// Keys and texts are read where they stand, a word at a time: a key one
// byte off a known one, at either side of a word's edge, is a key of its own,
// a key ends at its closing quote whatever its escapes and the spaces before
// its colon, and a text ends at its closing quote whatever its length or escapes.
TEST(FormDocumentSample, KeysAndTextsAreReadWholeAtEveryLength) {
    struct KeyCase {
        const char* key;
        const char* sets;              // the flag the key turns on, or none
        const char* between = "\": ";  // from the key's last byte to its value
    } keyCases[] = {
        {"required", "required"},
        {"require", ""},
        {"requireD", ""},
        {"requiredd", ""},
        {"titleRequired", "title"},
        {"titleRequirex", ""},
        {"titl\\u0065Required", "title"},
        {"linkNameRequired", "linkName"},
        {"linkNameRequire", ""},
        {"linkNameRequirex", ""},
        {"linkNameRequiredd", ""},
        {"manualInputDisabled", "manual"},
        {"manualInputDisablex", ""},
        {"xanualInputDisabled", ""},
        {"manualInputDisabledAndThenSomeMore", ""},
        {"manualInput\\u0044isabled", "manual"},
        {"\\u0072\\u0065\\u0071\\u0075\\u0069\\u0072\\u0065\\u0064", "required"},
        {"requ\\\"ired", ""},
        {"required\\\\", ""},
        {"required", "required", "\":"},
        {"required", "required", "\" \n:\t "},
        {"titleRequired", "title", "\"\r\n : "},
        {"manualInputDisabled", "manual", "\"    :"},
    };
    for (const auto& c : keyCases) {
        auto form = FormDocument::parse(std::string(R"({"fields": [{"type": "url", "linkName": "u", ")") +
                                        c.key + c.between + "true}]}");
        ASSERT_TRUE(form) << c.key << ": " << form.error()->localizedDescription();
        auto url = std::dynamic_pointer_cast<const UrlField>(form->getField("u"));
        ASSERT_TRUE(url) << c.key;
        const std::string sets = c.sets;
        EXPECT_EQ(url->fieldRequired(), sets == "required") << c.key;
        EXPECT_EQ(url->isTitleFieldRequired, sets == "title") << c.key;
        EXPECT_EQ(url->isLinkNameFieldRequired, sets == "linkName") << c.key;
        EXPECT_EQ(url->inputProperties.isManualInputDisabled, sets == "manual") << c.key;
    }

    const std::pair<std::string, std::string> textCases[] = {
        {R"("")", ""},
        {R"("a")", "a"},
        {R"("1234567")", "1234567"},
        {R"("12345678")", "12345678"},
        {R"("123456789")", "123456789"},
        {R"("123456789012345")", "123456789012345"},
        {R"("1234567890123456")", "1234567890123456"},
        {R"("\u0041bc")", "Abc"},
        {R"("1234567\n")", "1234567\n"},
        {R"("12345678\"9")", "12345678\"9"},
        {R"("1234567890123456\\")", "1234567890123456\\"},
        // An escape in the last of three words, and just past them.
        {R"("1234567890123456789012\n")", "1234567890123456789012\n"},
        {R"("12345678901234567890123\n")", "12345678901234567890123\n"},
        {R"("123456789012345678901234567890\t")", "123456789012345678901234567890\t"},
        {R"("Prüfung ✓"   )", "Prüfung ✓"},
        {"\"spaced\" \n\t ", "spaced"},
    };
    for (const auto& [written, shown] : textCases) {
        auto form = FormDocument::parse(R"({"fields": [{"type": "email", "displayName": )" + written +
                                        R"(, "linkName": "m"}]})");
        ASSERT_TRUE(form) << written << ": " << form.error()->localizedDescription();
        ASSERT_TRUE(form->getField("m")) << written;
        EXPECT_EQ(form->getField("m")->displayName(), shown) << written;
    }
}

// A sub-field's keys and kinds are told apart whole too: a key a byte off a
// known one, in its first word or its second, or a byte short or long, is a
// key of its own; an escaped one, or one spaced before its colon, is the key
// it spells; a kind a byte off a known one is none.
TEST(FormDocumentSample, SubFieldKeysAndKindsAreToldApartWhole) {
    enum class Sets { none, type, linkName, displayName, value, hidden, choices, selected };
    struct KeyCase {
        const char* key;
        const char* value;
        Sets sets;
        bool withChoices = false;      // a list follows, so that a selection shows
        const char* between = "\": ";  // from the key's last byte to its value
    } cases[] = {
        {"type", R"("lastName")", Sets::type},
        {"typ", R"("lastName")", Sets::none},
        {"typo", R"("lastName")", Sets::none},
        {"types", R"("lastName")", Sets::none},
        {"Type", R"("lastName")", Sets::none},
        {"\\u0074ype", R"("lastName")", Sets::type},
        {"type", R"("lastName")", Sets::type, false, "\" \n:\t "},
        {"linkName", R"("X")", Sets::linkName},
        {"linkNamd", R"("X")", Sets::none},
        {"linkNam", R"("X")", Sets::none},
        {"linkNamex", R"("X")", Sets::none},
        {"link\\u004eame", R"("X")", Sets::linkName},
        {"displayName", R"("X")", Sets::displayName},
        {"displayNamf", R"("X")", Sets::none},
        {"dIsplayName", R"("X")", Sets::none},
        {"displayNam", R"("X")", Sets::none},
        {"displayNamee", R"("X")", Sets::none},
        {"displayName", R"("X")", Sets::displayName, false, "\"\r\n : "},
        {"value", R"("X")", Sets::value},
        {"valuf", R"("X")", Sets::none},
        {"valu", R"("X")", Sets::none},
        {"hidden", "true", Sets::hidden},
        {"hiddem", "true", Sets::none},
        {"hidde\\u006e", "true", Sets::hidden},
        {"choices", R"([{"key": "c", "value": "C"}])", Sets::choices},
        {"choicex", R"([{"key": "c", "value": "C"}])", Sets::none},
        {"choice", R"([{"key": "c", "value": "C"}])", Sets::none},
        {"selected", R"("X")", Sets::selected, true},
        {"selectee", R"("X")", Sets::none, true},
        {"selectedd", R"("X")", Sets::none, true},
    };
    for (const auto& c : cases) {
        const std::string sub = std::string("{\"") + c.key + c.between + c.value + R"(, "linkName": "f")" +
                                (c.withChoices ? R"(, "choices": [{"key": "X", "value": "K"}])" : "") + "}";
        auto form = FormDocument::parse(R"({"fields": [{"type": "name", "linkName": "n", "subFields": [)" +
                                        sub + "]}]}");
        ASSERT_TRUE(form) << sub << ": " << form.error()->localizedDescription();
        auto name = std::dynamic_pointer_cast<const NameField>(form->getField("n"));
        ASSERT_TRUE(name && name->subFieldList.size() == 1) << sub;
        const SubField& read = name->subFieldList[0];
        EXPECT_EQ(read.type, c.sets == Sets::type ? SubFieldType::lastName : SubFieldType::unknown) << sub;
        EXPECT_EQ(read.linkName, c.sets == Sets::linkName ? "X" : "f") << sub;
        EXPECT_EQ(read.displayName, c.sets == Sets::displayName ? "X" : read.linkName) << sub;
        EXPECT_EQ(read.isHidden, c.sets == Sets::hidden) << sub;
        const bool listed = c.sets == Sets::choices || c.withChoices;
        ASSERT_EQ(read.choiceValue() != nullptr, listed) << sub;
        if (!listed) {
            EXPECT_EQ(read.textValue()->value, c.sets == Sets::value ? "X" : "") << sub;
        }
        if (c.withChoices) {
            EXPECT_EQ(read.choiceValue()->selectedChoice.has_value(), c.sets == Sets::selected) << sub;
        }
    }

    // Each kind by its whole name; a name a byte off one is none.
    const std::pair<const char*, SubFieldType> kinds[] = {
        {"prefix", SubFieldType::prefix},
        {"firstName", SubFieldType::firstName},
        {"lastName", SubFieldType::lastName},
        {"suffix", SubFieldType::suffix},
        {"addressLine1", SubFieldType::addressLine1},
        {"addressLine2", SubFieldType::addressLine2},
        {"districtCity", SubFieldType::districtCity},
        {"state", SubFieldType::state},
        {"postalCode", SubFieldType::postalCode},
        {"country", SubFieldType::country},
        {"addressLine3", SubFieldType::unknown},
        {"districtCitx", SubFieldType::unknown},
        {"stat", SubFieldType::unknown},
        {"states", SubFieldType::unknown},
        {"suffiy", SubFieldType::unknown},
        {"Country", SubFieldType::unknown},
        {"", SubFieldType::unknown},
    };
    std::string subs;
    for (const auto& [kind, _] : kinds)
        subs += (subs.empty() ? "" : ", ") + std::string(R"({"linkName": "s", "type": ")") + kind + "\"}";
    auto form = FormDocument::parse(R"({"fields": [{"type": "address", "linkName": "a", "subFields": [)" +
                                    subs + "]}]}");
    ASSERT_TRUE(form) << form.error()->localizedDescription();
    auto address = std::dynamic_pointer_cast<const AddressField>(form->getField("a"));
    ASSERT_TRUE(address && address->subFieldList.size() == std::size(kinds));
    for (std::size_t i = 0; i < std::size(kinds); ++i)
        EXPECT_EQ(address->subFieldList[i].type, kinds[i].second) << kinds[i].first;
}

// Lists of sub-fields beginning with one kind come at every length, longer
// and shorter than the one before, empty, or led by an entry that is no
// object: each reads as written, and is held at its length.
TEST(FormDocumentSample, SubFieldListsOfEveryLengthReadAsWrittenAndHeldAtTheirLength) {
    struct Kind {
        const char* name;
        SubFieldType type;
    };
    static constexpr Kind kFirstName{"firstName", SubFieldType::firstName};
    static constexpr Kind kAddressLine1{"addressLine1", SubFieldType::addressLine1};
    // The kinds after the first, in turn.
    static constexpr Kind kLater[] = {{"lastName", SubFieldType::lastName},
                                      {"prefix", SubFieldType::prefix},
                                      {"suffix", SubFieldType::suffix},
                                      {"state", SubFieldType::state},
                                      {"country", SubFieldType::country}};
    struct ListCase {
        const char* field;  // "name" or "address"
        Kind first;
        int length;
        bool ledByText = false;  // a text stands before the sub-fields
    } cases[] = {
        {"name", kFirstName, 3},       {"name", kFirstName, 3}, {"name", kFirstName, 5},
        {"address", kAddressLine1, 6}, {"name", kFirstName, 1}, {"address", kAddressLine1, 2},
        {"name", kFirstName, 4},       {"name", kFirstName, 0}, {"name", kFirstName, 2},
        {"address", kAddressLine1, 9}, {"name", kFirstName, 6}, {"name", kFirstName, 6, true},
        {"name", kFirstName, 1, true}, {"name", kFirstName, 2}, {"address", kAddressLine1, 6},
    };
    const auto kindAt = [](const ListCase& c, int i) {
        return i == 0 ? c.first : kLater[(i - 1) % std::size(kLater)];
    };
    const auto valueOf = [](std::size_t field, int i) {
        return "v" + std::to_string(field) + "_" + std::to_string(i);
    };
    std::string fields;
    for (std::size_t f = 0; f < std::size(cases); ++f) {
        const ListCase& c = cases[f];
        std::string subs = c.ledByText ? R"("not a sub-field")" : "";
        for (int i = 0; i < c.length; ++i)
            subs += std::string(subs.empty() ? "" : ", ") + R"({"type": ")" + kindAt(c, i).name +
                    R"(", "linkName": "s)" + std::to_string(i) + R"(", "value": ")" + valueOf(f, i) + R"("})";
        fields += std::string(fields.empty() ? "" : ", ") + R"({"type": ")" + c.field +
                  R"(", "linkName": "f)" + std::to_string(f) + R"(", "subFields": [)" + subs + "]}";
    }
    auto form = FormDocument::parse(R"({"fields": [)" + fields + "]}");
    ASSERT_TRUE(form) << form.error()->localizedDescription();
    for (std::size_t f = 0; f < std::size(cases); ++f) {
        const ListCase& c = cases[f];
        SCOPED_TRACE("field f" + std::to_string(f));
        auto composite =
            std::dynamic_pointer_cast<const CompositeFieldProtocol>(form->getField("f" + std::to_string(f)));
        ASSERT_TRUE(composite);
        const std::vector<SubField>& subs = composite->subFields();
        const std::size_t led = c.ledByText ? 1 : 0;
        ASSERT_EQ(subs.size(), std::size_t(c.length) + led);
        EXPECT_EQ(subs.capacity(), subs.size());
        if (led) {
            EXPECT_EQ(subs[0].type, SubFieldType::unknown);
            EXPECT_EQ(subs[0].linkName, "");
        }
        for (int i = 0; i < c.length; ++i) {
            const SubField& sub = subs[std::size_t(i) + led];
            EXPECT_EQ(sub.type, kindAt(c, i).type) << i;
            EXPECT_EQ(sub.linkName, "s" + std::to_string(i)) << i;
            ASSERT_TRUE(sub.textValue()) << i;
            EXPECT_EQ(sub.textValue()->value, valueOf(f, i)) << i;
        }
    }
}

// A phone field offers every calling code and selects its region's, when
// the list has that region.
TEST(FormDocumentSample, APhoneFieldSelectsItsRegionsCallingCode) {
    struct Case {
        const char* region;
        std::optional<Choice> selected;
    } cases[] = {{R"("IN")", Choice{"IN", "+91"}},
                 {R"("in")", std::nullopt},
                 {"7", std::nullopt},
                 {R"("XX")", std::nullopt}};
    for (const auto& c : cases) {
        auto form = FormDocument::parse(
            std::string(R"({"fields": [{"type": "phoneNumber", "linkName": "p", "region": )") + c.region +
            "}]}");
        ASSERT_TRUE(form) << form.error()->localizedDescription();
        auto phone = std::dynamic_pointer_cast<const PhoneNumberField>(form->getField("p"));
        ASSERT_TRUE(phone);
        EXPECT_GT(phone->callingCodeChoices.size(), 200u);
        EXPECT_EQ(phone->selectedCallingCode, c.selected) << c.region;
    }
    // Phone fields of one form, each region after each other and again: each
    // selects what it selects alone.
    std::string fields;
    std::vector<const Case*> order;
    for (const auto& first : cases)
        for (const auto& then : cases)
            for (const Case* c : {&first, &then}) {
                fields += std::string(fields.empty() ? "" : ",") +
                          R"({"type": "phoneNumber", "linkName": "p)" + std::to_string(order.size()) +
                          R"(", "region": )" + c->region + "}";
                order.push_back(c);
            }
    auto form = FormDocument::parse(R"({"fields": [)" + fields + "]}");
    ASSERT_TRUE(form) << form.error()->localizedDescription();
    for (std::size_t i = 0; i < order.size(); ++i) {
        auto phone =
            std::dynamic_pointer_cast<const PhoneNumberField>(form->getField("p" + std::to_string(i)));
        ASSERT_TRUE(phone);
        EXPECT_GT(phone->callingCodeChoices.size(), 200u);
        EXPECT_EQ(phone->selectedCallingCode, order[i]->selected)
            << "field " << i << ", " << order[i]->region;
    }
}

// A choice without a text value shows its key and one without a text key
// has none; fields offering the same texts share one list, while a list
// that differs in one text is its own. Sub-fields read their kind, choices
// and value from their own keys.
TEST(FormDocumentSample, ChoiceListsReadAndSharedByTheirTexts) {
    const std::string list = R"([{"key": "k1", "value": "One"}, {"key": "k2"}, {"value": "Nameless"},
                                  {"key": "k4", "value": 4}])";
    const std::string other = R"([{"key": "k1", "value": "Uno"}, {"key": "k2"}, {"value": "Nameless"},
                                   {"key": "k4", "value": 4}])";
    auto form = FormDocument::parse(R"({"fields": [
        {"type": "dropdown", "linkName": "a", "choices": )" +
                                    list + R"(, "selected": "k2"},
        {"type": "radio", "linkName": "b", "choices": )" +
                                    list + R"(},
        {"type": "dropdown", "linkName": "c", "choices": )" +
                                    other + R"(},
        {"type": "name", "linkName": "n", "subFields": [
            {"type": "prefix", "linkName": "p", "choices": [{"key": "k1", "value": "One"}], "selected": "k1"},
            {"type": "lastName", "linkName": "l", "value": "Smith", "hidden": true},
            {"type": "nickname", "linkName": "x"}]}]})");
    ASSERT_TRUE(form) << form.error()->localizedDescription();
    auto a = std::dynamic_pointer_cast<const DropdownField>(form->getField("a"));
    auto b = std::dynamic_pointer_cast<const RadioField>(form->getField("b"));
    auto c = std::dynamic_pointer_cast<const DropdownField>(form->getField("c"));
    ASSERT_TRUE(a && b && c);
    const std::vector<Choice> read{{"k1", "One"}, {"k2", "k2"}, {"", "Nameless"}, {"k4", "k4"}};
    EXPECT_EQ(a->value.choices.list(), read);
    EXPECT_EQ(a->value.selectedChoice, (Choice{"k2", "k2"}));
    EXPECT_TRUE(b->value.choices.sharesStorageWith(a->value.choices));
    EXPECT_FALSE(c->value.choices.sharesStorageWith(a->value.choices));
    EXPECT_EQ(c->value.choices[0], (Choice{"k1", "Uno"}));
    EXPECT_EQ(c->value.choices[1], (Choice{"k2", "k2"}));

    auto name = std::dynamic_pointer_cast<const NameField>(form->getField("n"));
    ASSERT_TRUE(name);
    const auto& subFields = name->subFieldList;
    ASSERT_EQ(subFields.size(), 3u);
    EXPECT_EQ(subFields[0].type, SubFieldType::prefix);
    const auto& prefix = std::get<SingleSelectChoiceFieldValue>(subFields[0].value);
    EXPECT_EQ(prefix.selectedChoice, (Choice{"k1", "One"}));
    EXPECT_EQ(subFields[1].type, SubFieldType::lastName);
    EXPECT_EQ(std::get<TextFieldValue>(subFields[1].value).value, "Smith");
    EXPECT_TRUE(subFields[1].isHidden);
    EXPECT_FALSE(subFields[1].shouldShow);
    EXPECT_EQ(subFields[2].type, SubFieldType::unknown);
    EXPECT_EQ(subFields[2].displayName, "x");
}

// Fields repeat their choice lists and sub-fields: a list written as one
// before reads as that one did, lists alike only in their first hundred
// bytes are told apart, and a list met again deeper is held to the nesting
// limit there.
TEST(FormDocumentSample, ListsWrittenAlikeReadAlikeAndNoDeeper) {
    const std::string padding(100, 'x');
    const auto choices = [&](const char* last) {
        return R"([{"key": "k", "value": ")" + padding + last + R"("}])";
    };
    const auto name = [&](const char* link, const char* last) {
        return std::string(R"({"type": "name", "linkName": ")") + link + R"(", "subFields": [)" +
               R"({"type": "prefix", "linkName": "p", "choices": [{"key": "mr", "value": "Mr."}]},)" +
               R"({"type": "firstName", "linkName": "f", "value": ")" + padding + R"("},)" +
               R"({"type": "lastName", "linkName": "l", "value": ")" + last + R"("}]})";
    };
    auto form = FormDocument::parse(R"({"fields": [{"type": "dropdown", "linkName": "a", "choices": )" +
                                    choices("1") + R"(}, {"type": "dropdown", "linkName": "b", "choices": )" +
                                    choices("2") + R"(}, {"type": "dropdown", "linkName": "c", "choices": )" +
                                    choices("1") + "}, " + name("n1", "Smith") + ", " + name("n2", "Jones") +
                                    ", " + name("n3", "Smith") + "]}");
    ASSERT_TRUE(form) << form.error()->localizedDescription();
    const auto dropdown = [&](const char* link) {
        return std::dynamic_pointer_cast<const DropdownField>(form->getField(link));
    };
    ASSERT_TRUE(dropdown("a") && dropdown("b") && dropdown("c"));
    EXPECT_EQ(dropdown("a")->value.choices.list(), (std::vector<Choice>{{"k", padding + "1"}}));
    EXPECT_EQ(dropdown("b")->value.choices.list(), (std::vector<Choice>{{"k", padding + "2"}}));
    EXPECT_EQ(dropdown("c")->value.choices.list(), (std::vector<Choice>{{"k", padding + "1"}}));
    EXPECT_TRUE(dropdown("c")->value.choices.sharesStorageWith(dropdown("a")->value.choices));
    for (const auto& [link, last] : {std::pair{"n1", "Smith"}, {"n2", "Jones"}, {"n3", "Smith"}}) {
        auto field = std::dynamic_pointer_cast<const NameField>(form->getField(link));
        ASSERT_TRUE(field) << link;
        ASSERT_EQ(field->subFieldList.size(), 3u) << link;
        EXPECT_EQ(field->subFieldList[0].type, SubFieldType::prefix) << link;
        EXPECT_EQ(std::get<SingleSelectChoiceFieldValue>(field->subFieldList[0].value).choices.list(),
                  (std::vector<Choice>{{"mr", "Mr."}}))
            << link;
        EXPECT_EQ(std::get<TextFieldValue>(field->subFieldList[1].value).value, padding) << link;
        EXPECT_EQ(field->subFieldList[2].linkName, "l") << link;
        EXPECT_EQ(std::get<TextFieldValue>(field->subFieldList[2].value).value, last) << link;
    }

    // One choice holding a value nested to the limit of a field's choices:
    // under a sub-field it stands two levels deeper, past the limit.
    const auto deep = [](int levels) {
        return R"([{"key": "k", "value": "V", "unread": )" + std::string(std::size_t(levels), '[') + "1" +
               std::string(std::size_t(levels), ']') + "}]";
    };
    const auto underField = [](const std::string& list) {
        return R"({"type": "dropdown", "linkName": "a", "choices": )" + list + "}";
    };
    const auto underSubField = [](const std::string& list) {
        return R"({"type": "name", "linkName": "n", "subFields": [{"type": "prefix", "linkName": "p", "choices": )" +
               list + "}]}";
    };
    const struct {
        std::string fields;
        bool read;
    } cases[] = {
        {underField(deep(1018)), true},
        {underField(deep(1019)), false},
        {underSubField(deep(1016)), true},
        {underSubField(deep(1018)), false},
        {underField(deep(1018)) + ", " + underSubField(deep(1018)), false},
        {underSubField(deep(1016)) + ", " + underField(deep(1016)), true},
    };
    for (const auto& c : cases) {
        auto deepForm = FormDocument::parse(R"({"fields": [)" + c.fields + "]}");
        EXPECT_EQ(bool(deepForm), c.read) << c.fields.substr(0, 80);
        if (!deepForm) {
            EXPECT_NE(deepForm.error()->localizedDescription().find("nests deeper than 1024 levels"),
                      std::string::npos)
                << deepForm.error()->localizedDescription();
        }
    }
}

// After a long run of lists each met once the reader stops looking most
// lists up; a list met again then, written alike or at a depth past the
// limit, still reads as written, and lists alike still share one store.
TEST(FormDocumentSample, ListsMetAgainAfterARunOfListsMetOnceReadAsWritten) {
    const auto choices = [](int n) {
        return R"([{"key": "k)" + std::to_string(n) + R"(", "value": "V)" + std::to_string(n) +
               R"("}, {"key": "last", "value": "Last"}])";
    };
    const auto dropdown = [](const std::string& link, const std::string& list) {
        return R"({"type": "dropdown", "linkName": ")" + link + R"(", "choices": )" + list + "}";
    };
    const auto name = [](const std::string& link, int n) {
        return R"({"type": "name", "linkName": ")" + link + R"(", "subFields": [)" +
               R"({"type": "firstName", "linkName": "f", "value": "F)" + std::to_string(n) + R"("}]})";
    };
    // Each list once, then lists of the run again, one after another and apart.
    std::vector<std::pair<std::string, int>> order;
    for (int n = 0; n < 200; ++n) order.emplace_back("a" + std::to_string(n), n);
    for (int n : {3, 3, 150, 7, 199, 199, 199, 0, 64, 64, 120, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5})
        order.emplace_back("b" + std::to_string(order.size()), n);
    std::string fields;
    for (const auto& [link, n] : order) {
        fields += (fields.empty() ? "" : ", ") + dropdown(link, choices(n)) + ", " + name("n" + link, n);
    }
    auto form = FormDocument::parse(R"({"fields": [)" + fields + "]}");
    ASSERT_TRUE(form) << form.error()->localizedDescription();
    std::map<int, ChoiceList> first;
    for (const auto& [link, n] : order) {
        auto field = std::dynamic_pointer_cast<const DropdownField>(form->getField(link));
        ASSERT_TRUE(field) << link;
        EXPECT_EQ(field->value.choices.list(),
                  (std::vector<Choice>{{"k" + std::to_string(n), "V" + std::to_string(n)}, {"last", "Last"}}))
            << link;
        auto [kept, added] = first.try_emplace(n, field->value.choices);
        if (!added) {
            EXPECT_TRUE(field->value.choices.sharesStorageWith(kept->second)) << link;
        }
        auto named = std::dynamic_pointer_cast<const NameField>(form->getField("n" + link));
        ASSERT_TRUE(named && named->subFieldList.size() == 1) << link;
        EXPECT_EQ(std::get<TextFieldValue>(named->subFieldList[0].value).value, "F" + std::to_string(n))
            << link;
    }

    // A list nested to the limit of a field's choices, met again under a
    // sub-field (two levels deeper, past the limit) after such a run.
    const std::string deep = R"([{"key": "k", "value": "V", "unread": )" + std::string(1018, '[') + "1" +
                             std::string(1018, ']') + "}]";
    std::string run;
    for (int n = 0; n < 100; ++n) run += dropdown("r" + std::to_string(n), choices(n)) + ", ";
    const std::string underSubField =
        R"({"type": "name", "linkName": "n", "subFields": [{"type": "prefix", "linkName": "p", "choices": )" +
        deep + "}]}";
    auto deepForm =
        FormDocument::parse(R"({"fields": [)" + run + dropdown("d", deep) + ", " + underSubField + "]}");
    ASSERT_FALSE(deepForm);
    EXPECT_NE(deepForm.error()->localizedDescription().find("nests deeper than 1024 levels"),
              std::string::npos)
        << deepForm.error()->localizedDescription();
}

// A list is told from another by all its bytes, brackets and quotes inside
// its texts included: lists alike up to a text holding "]}" or an escaped
// quote, and alike in spacing only, are each read as written.
TEST(FormDocumentSample, ListsAlikeUpToBracketsInTheirTextsReadAsWritten) {
    const auto dropdown = [](const char* link, const std::string& choices) {
        return std::string(R"({"type": "dropdown", "linkName": ")") + link + R"(", "choices": )" + choices +
               "}";
    };
    auto form = FormDocument::parse(
        R"({"fields": [)" +
        dropdown("a", R"([{"key": "k", "value": "x]}, \"y"}, {"key": "m", "value": "1"}])") + ", " +
        dropdown("b", R"([{"key": "k", "value": "x]}, \"y"}, {"key": "m", "value": "2"}])") + ", " +
        dropdown("c", R"([{"key":"k","value":"x]}, \"y"},{"key":"m","value":"1"}])") + ", " +
        dropdown("d", R"([{"key": "k", "value": "x]}, \"y"}, {"key": "m", "value": "1"}])") + "]}");
    ASSERT_TRUE(form) << form.error()->localizedDescription();
    for (const char* link : {"a", "b", "c", "d"}) ASSERT_TRUE(form->getField(link)) << link;
    const auto choices = [&](const char* link) {
        return std::dynamic_pointer_cast<const DropdownField>(form->getField(link))->value.choices;
    };
    const Choice first{"k", "x]}, \"y"};
    EXPECT_EQ(choices("a").list(), (std::vector<Choice>{first, {"m", "1"}}));
    EXPECT_EQ(choices("b").list(), (std::vector<Choice>{first, {"m", "2"}}));
    EXPECT_EQ(choices("c").list(), (std::vector<Choice>{first, {"m", "1"}}));
    EXPECT_EQ(choices("d").list(), (std::vector<Choice>{first, {"m", "1"}}));
    EXPECT_TRUE(choices("d").sharesStorageWith(choices("a")));
}

// A field's kind may come last, after the lists it is made from; a key may
// be written with escapes.
TEST(FormDocumentSample, MembersAreReadInAnyOrder) {
    auto form = FormDocument::parse(R"({"fields": [
        {"choices": [{"key": "k1", "value": "One"}, {"key": "k2", "value": "Two"}], "selected": ["k2"],
         "lookup": {"form": "Parts", "filterFields": ["a"]}, "link\u004eame": "m", "type": "multiselect"},
        {"rows": [{"values": {"t": "x"}, "entryId": "r1"}], "fields": [{"linkName": "t", "type": "singleLine"}],
         "linkName": "s", "type": "subForm"}],
        "displayName": "Late", "linkName": "order"})");
    ASSERT_TRUE(form) << form.error()->localizedDescription();
    EXPECT_EQ(form->displayName, "Late");
    auto m = std::dynamic_pointer_cast<const MultiSelectField>(form->getField("m"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->value.selectedChoices, (std::vector<Choice>{{"k2", "Two"}}));
    EXPECT_EQ(m->lookup.referenceFormName, "Parts");
    EXPECT_EQ(m->lookup.filterFields, (std::vector<std::string>{"a"}));
    auto s = std::dynamic_pointer_cast<const SubFormField>(form->getField("s"));
    ASSERT_TRUE(s);
    ASSERT_EQ(s->getEntriesCount(), 1u);
    EXPECT_EQ(
        std::get<TextFieldValue>(s->getEntry("r1")->values.at(FieldAccessPath::subFormField("s", "r1", "t")))
            .value,
        "x");
}

// The whole document must be JSON, also in members no field reads; a fault
// inside a nested field counts only where the field holding it reads it.
TEST(FormDocumentSample, FaultsAnywhereAndNestedFaultsWhereRead) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"fields": [{"type": "email", "linkName": "a", "unread": [1 2]}]})", "not a JSON object"},
        {R"({"fields": [{"type": "email", "linkName": "a", "unread": {"b": tru}}]})", "not a JSON object"},
        {R"({"fields": [{"type": "email", "linkName": "a", "unread": "\q"}]})", "not a JSON object"},
        {R"({"fields": [{"type": "email", "linkName": "a"}]} [])", "not a JSON object"},
        {R"({"fields": [{"type": "email" 5, "linkName": "a"}]})", "not a JSON object"},
        {R"({"fields": [{"type": "email", "linkName": "a" "b"}]})", "not a JSON object"},
        {R"({"fields": [], "linkName": "a")", "not a JSON object"},
        {R"({"fields": [{"type": "email", "linkName": "a")", "not a JSON object"},
        {R"({"fields": [{"type": "hologram", "linkName": "h"}], "after": [1 2]})", "not a JSON object"},
        {R"({"fields": [{"type": "email", "linkName": "a", "innerField": {"type": "x", "bad": [1 2]}}]})",
         "not a JSON object"},
        {R"({"fields": [{"type": "lumo", "linkName": "a", "innerField": {"type": "x"}}]})",
         "unknown kind \"x\""},
        {R"({"fields": [{"type": "lumo", "linkName": "a", "innerField": 5}]})", "field 0 is not an object"},
        {R"({"fields": [{"type": "email", "linkName": "a", "fields": [{"type": "x"}]}]})", ""},
        {R"({"fields": [{"type": "email", "linkName": "a", "innerField": {"type": "x"}}]})", ""},
        {R"({"fields": [{"type": "email", "linkName": "a", "selected": [3]}]})", ""},
    };
    for (const auto& [document, reason] : cases) {
        auto form = FormDocument::parse(document);
        if (reason.empty()) {
            EXPECT_TRUE(form) << document << ": " << form.error()->localizedDescription();
            continue;
        }
        ASSERT_FALSE(form) << document;
        EXPECT_NE(form.error()->localizedDescription().find(reason), std::string::npos)
            << document << ": " << form.error()->localizedDescription();
    }
}

// Nesting is refused where a parse of the whole document refuses it: 1,024
// levels holding something, an empty object or list one level below.
TEST(FormDocumentSample, DeepNestingIsRefusedAtTheParsersLimit) {
    const auto nested = [](int levels, const std::string& innermost) {
        std::string document = R"({"fields": [{"type": "email", "linkName": "a", "unread": )";
        for (int i = 0; i < levels; ++i) document += "[";
        document += innermost;
        for (int i = 0; i < levels; ++i) document += "]";
        return document + "}]}";
    };
    // The root object, the list of fields and the field take three levels.
    const struct {
        int levels;
        const char* innermost;
        bool read;
    } cases[] = {
        {1021, "", true}, {1020, "1", true}, {1021, "1", false}, {1022, "", false}, {100000, "", false}};
    for (const auto& c : cases) {
        auto form = FormDocument::parse(nested(c.levels, c.innermost));
        EXPECT_EQ(bool(form), c.read) << c.levels << " levels around \"" << c.innermost << "\"";
        if (!form) {
            EXPECT_NE(form.error()->localizedDescription().find("nests deeper than 1024 levels"),
                      std::string::npos)
                << form.error()->localizedDescription();
        }
    }
}

// Sub-forms inside sub-forms are read by recursion, so a hostile document
// nesting them deep must end in a clear refusal, not a stack run out.
TEST(FormDocumentSample, SubFormsNestedTooDeepAreRefusedWithTheReason) {
    const auto nested = [](int levels) {
        std::string document = R"({"fields": [)";
        for (int i = 0; i < levels; ++i)
            document += R"({"type": "subForm", "linkName": "s)" + std::to_string(i) + R"(", "fields": [)";
        document += R"({"type": "email", "linkName": "e"})";
        for (int i = 0; i < levels; ++i) document += "]}";
        return document + "]}";
    };
    // Past the parser's own limit (two levels a sub-form) the whole document is refused.
    const struct {
        int levels;
        const char* refusal;
    } cases[] = {{1, nullptr},
                 {FormDocument::kMaxSubFormDepth, nullptr},
                 {FormDocument::kMaxSubFormDepth + 1, "sub-forms nest deeper than 32 levels"},
                 {300, "sub-forms nest deeper than 32 levels"},
                 {600, "the form document nests deeper than 1024 levels"}};
    for (const auto& c : cases) {
        auto form = FormDocument::parse(nested(c.levels));
        EXPECT_EQ(bool(form), c.refusal == nullptr) << c.levels << " sub-forms deep";
        if (!form && c.refusal) {
            EXPECT_NE(form.error()->localizedDescription().find(c.refusal), std::string::npos)
                << c.levels << ": " << form.error()->localizedDescription();
        }
    }
}

// Every kind takes the attributes all fields share, texts long enough to be
// kept apart from the field included; a field without a shown name shows
// its link name, and one without the flags keeps their defaults.
TEST(FormDocumentSample, EveryKindReadsTheAttributesAllFieldsShare) {
    const std::string shared =
        R"("linkName": "a_link_name_longer_than_a_short_text", "displayName": "A shown name longer than a short text",
           "description": {"type": "toolTip", "text": "A tip longer than a short text"}, "required": true,
           "hidden": true, "disabled": true, "readOnly": true, "pii": true, "column": 2, "onUserInput": true,
           "formula": true)";
    FieldBase full;
    full.linkName = "a_link_name_longer_than_a_short_text";
    full.displayName = "A shown name longer than a short text";
    full.description = {DescriptionType::toolTip, "A tip longer than a short text"};
    full.fieldRequired = full.isHidden = full.isDisabled = full.isReadOnly = full.isPii = true;
    full.fieldColumn = 2;
    full.onUserInputExists = full.formulaExists = true;
    FieldBase bare;
    bare.linkName = bare.displayName = "b";
    for (int raw = 0; raw < fieldTypeCount; ++raw) {
        const auto type = static_cast<FieldType>(raw);
        const std::string name(fieldTypeName(type));
        if (fieldTypeNamed(name) != type) continue;
        auto form = FormDocument::parse(R"({"fields": [{"type": ")" + name + R"(", )" + shared +
                                        R"(}, {"type": ")" + name + R"(", "linkName": "b"}]})");
        ASSERT_TRUE(form) << name << ": " << form.error()->localizedDescription();
        ASSERT_EQ(form->fieldCount(), 2u) << name;
        EXPECT_EQ(form->field(0)->fieldType(), type) << name;
        EXPECT_EQ(form->field(0)->base(), full) << name;
        EXPECT_EQ(form->field(1)->base(), bare) << name;
    }
}

// A document's fields outlive its form, each on its own: a field kept once
// the form and every other field are let go, a sub-form's own fields and a
// field kept inside another still read as they were read (a sanitizer
// build sees any read of what was let go).
TEST(FormDocumentSample, FieldsKeptAfterTheirFormReadAsRead) {
    const auto path =
        plx::build::resourcesDir() + "/sample-app/apps/plexora_demo/field_catalog/forms/every_field.json";
    auto again = FormDocument::load(path);
    ASSERT_TRUE(again) << again.error()->localizedDescription();
    std::vector<std::pair<FieldPtr, FieldPtr>> kept;  // a field, and the same read again to compare with
    std::vector<FieldPtr> inner;
    {
        auto form = FormDocument::load(path);
        ASSERT_TRUE(form);
        for (std::size_t i = 0; i < form->fieldCount(); i += 7)
            kept.emplace_back(form->field(i), again->field(i));
        kept.emplace_back(form->getField("parts"), again->getField("parts"));
        auto subForm = std::dynamic_pointer_cast<const SubFormField>(form->getField("parts"));
        ASSERT_TRUE(subForm);
        inner = subForm->fields();
    }
    ASSERT_GT(kept.size(), 2u);
    ASSERT_FALSE(inner.empty());
    while (!kept.empty()) {
        for (const auto& [field, read] : kept) EXPECT_TRUE(field->isEqual(*read)) << read->linkName();
        kept.erase(kept.begin());
    }
    for (const auto& f : inner) EXPECT_FALSE(f->linkName().empty());
}

// Members a kind reads over a default of its own keep the default when they
// are absent or not texts, and replace it when they are.
TEST(FormDocumentSample, AbsentMembersKeepTheKindsDefaults) {
    auto form = FormDocument::parse(R"({"fields": [
        {"type": "time", "linkName": "t1"}, {"type": "time", "linkName": "t2", "timeFormat": 24},
        {"type": "dateTime", "linkName": "d1", "timeFormat": "HH:mm"},
        {"type": "dropdown", "linkName": "c1"},
        {"type": "dropdown", "linkName": "c2", "lookup": {"form": "Parts", "displayField": "Part name"}},
        {"type": "singleLine", "linkName": "s1", "value": "A value longer than a short text"},
        {"type": "decisionBox", "linkName": "b1", "value": true}, {"type": "decisionBox", "linkName": "b2"}]})");
    ASSERT_TRUE(form) << form.error()->localizedDescription();
    auto time = [&](const char* name) {
        return std::dynamic_pointer_cast<const TimeField>(form->getField(name));
    };
    EXPECT_EQ(time("t1")->timeFormat, "hh:mm:ss a");
    EXPECT_EQ(time("t2")->timeFormat, "hh:mm:ss a");
    EXPECT_EQ(std::dynamic_pointer_cast<const DateTimeField>(form->getField("d1"))->timeFormat, "HH:mm");
    auto choice = [&](const char* name) {
        return std::dynamic_pointer_cast<const DropdownField>(form->getField(name));
    };
    EXPECT_FALSE(choice("c1")->lookup.isLookupField);
    EXPECT_TRUE(choice("c1")->lookup.referenceFormName.empty());
    EXPECT_TRUE(choice("c2")->lookup.isLookupField);
    EXPECT_EQ(choice("c2")->lookup.referenceFormName, "Parts");
    EXPECT_EQ(choice("c2")->lookup.displayField, "Part name");
    EXPECT_EQ(std::dynamic_pointer_cast<const SingleLineField>(form->getField("s1"))->value.value,
              "A value longer than a short text");
    EXPECT_TRUE(std::dynamic_pointer_cast<const DecisionBox>(form->getField("b1"))->value.value);
    EXPECT_FALSE(std::dynamic_pointer_cast<const DecisionBox>(form->getField("b2"))->value.value);
}

// A string with room past its end is read where it stands, and reads as its
// bytes copied would: what lies in the room (here the rest of a longer text
// cut back, quotes, escapes and brackets) changes nothing, whether the
// document is whole, cut short inside a value or followed by more.
TEST(FormDocumentSample, AStringReadWhereItStandsReadsAsItsBytes) {
    // Long enough for its list to be read a part at a time, each part where
    // it stands: the last part ends at the text's end, or is cut short there.
    std::string fields;
    for (int i = 0; i < 300; ++i)
        fields += R"({"type": "singleLine", "linkName": "f)" + std::to_string(i) + R"(", "value": "v"}, )";
    const std::string documents[] = {
        R"({"fields": [)" + fields + R"({"type": "number", "linkName": "n", "maxCharacters": 12}]})",
        R"({"fields": [)" + fields + R"({"type": "number", "linkName": "n", "maxCharacters": 12)",
        R"({"fields": [)" + fields + R"({"type": "number", "linkName": "n"} {"type": "number"}]})",
        R"({"fields": [{"type": "singleLine", "linkName": "a", "value": "x"}, {"type": "number", "linkName": "n"}]})",
        R"({"fields": [{"type": "singleLine", "linkName": "a", "value": "x)",
        R"({"fields": [{"type": "number", "linkName": "a", "maxCharacters": 12)",
        R"({"fields": [{"type": "decisionBox", "linkName": "a", "value": tr)",
        R"({"fields": []} true)",
        R"({"fields": [{"type": "nope", "linkName": "a"}]})",
        R"([1, 2])",
        "12",
        R"("text)",
        "",
    };
    const std::string rest = R"(", "\\", 1e999, true, "value": "y"}]}} {"fields": [)";
    for (const std::string& document : documents) {
        std::string roomy = document;
        for (int i = 0; i < 8; ++i) roomy += rest;
        roomy.resize(document.size());
        ASSERT_GE(roomy.capacity() - roomy.size(), 64u);
        auto inPlace = FormDocument::parse(roomy);
        auto copied = FormDocument::parse(std::string_view(document));
        ASSERT_EQ(inPlace.hasValue(), copied.hasValue()) << document;
        if (!copied) {
            EXPECT_EQ(inPlace.error()->localizedDescription(), copied.error()->localizedDescription())
                << document;
            continue;
        }
        ASSERT_EQ(inPlace->fieldCount(), copied->fieldCount()) << document;
        for (std::size_t i = 0; i < copied->fieldCount(); ++i)
            EXPECT_TRUE(inPlace->field(i)->isEqual(*copied->field(i))) << document << " field " << i;
    }
}

// A long list of fields is read a part at a time, and reads as the same
// list read whole (as it is when its key is written with an escape) does:
// the same fields, or the same refusal, wherever a fault stands in it.
TEST(FormDocumentSample, ALongListReadsAsTheWholeDocumentDoes) {
    std::vector<std::string> fillers;
    for (int i = 0; i < 600; ++i)
        fillers.push_back(
            R"({"type": "name", "linkName": "f)" + std::to_string(i) +
            R"(", "subFields": [{"type": "prefix", "linkName": "p", "choices": [{"key": "k", "value": ")" +
            std::to_string(i % 7) + R"("}]}, {"type": "lastName", "linkName": "l", "value": "\"]}"}]})");
    const auto nested = [](int levels) {
        return R"({"type": "email", "linkName": "deep", "unread": )" + std::string(std::size_t(levels), '[') +
               std::string(std::size_t(levels), ']') + "}";
    };
    const std::string faults[] = {
        R"({"type": "email", "linkName": "last"})",
        R"({"type": "email"})",
        R"({"type": "email", "linkName": "f3"})",
        R"({"type": "hologram", "linkName": "h"})",
        R"({"type": "email", "linkName": "a", "unread": [1 2]})",
        R"({"type": "email", "linkName": "a"},)",
        R"(, {"type": "email", "linkName": "a"})",
        // Nothing but space between the list's start or end and a comma.
        R"({"type": "email", "linkName": "a"})" + std::string(20000, ' ') + ",",
        std::string(20000, ' ') + R"(, {"type": "email", "linkName": "a"})",
        R"({"type": "email", "linkName": "a", "value": "\q"})",
        "{\"type\": \"email\", \"linkName\": \"a\", \"value\": \"\xff\"}",
        R"({"type": "subForm", "linkName": "s", "fields": [{"type": "x", "linkName": "y"}]})",
        R"(7)",
        nested(1021),
        nested(1022),
    };
    // Each fault first, in the middle and last, and last with a fault in the
    // members after the list.
    for (std::size_t c = 0; c < std::size(faults); ++c)
        for (int place = 0; place < 4; ++place) {
            const std::string& fault = faults[c];
            std::string list;
            for (std::size_t i = 0; i < fillers.size(); ++i) {
                if (i == (place == 0 ? 0 : place == 1 ? fillers.size() / 2 : fillers.size()))
                    list += fault + ", ";
                list += fillers[i] + (i + 1 < fillers.size() ? ", " : "");
            }
            if (place >= 2) list += ", " + fault;
            const std::string after = place == 3 ? R"(, "after": [1 2])" : R"(, "after": true)";
            const std::string document = R"({"linkName": "long", "fields": [)" + list + "]" + after + "}";
            const std::string whole = R"({"linkName": "long", "fi\u0065lds": [)" + list + "]" + after + "}";
            auto inParts = FormDocument::parse(document);
            auto read = FormDocument::parse(whole);
            ASSERT_EQ(inParts.hasValue(), read.hasValue()) << "case " << c << " at " << place;
            if (!read) {
                EXPECT_EQ(inParts.error()->localizedDescription(), read.error()->localizedDescription())
                    << "case " << c << " at " << place;
                continue;
            }
            ASSERT_EQ(inParts->fieldCount(), read->fieldCount()) << "case " << c << " at " << place;
            for (std::size_t i = 0; i < read->fieldCount(); ++i)
                EXPECT_TRUE(inParts->field(i)->isEqual(*read->field(i)))
                    << "case " << c << " at " << place << ", " << i;
            // Lists alike share their store across the parts as within one.
            const auto first = std::dynamic_pointer_cast<const NameField>(inParts->getField("f0"));
            const auto far = std::dynamic_pointer_cast<const NameField>(inParts->getField("f595"));
            ASSERT_TRUE(first && far);
            EXPECT_TRUE(std::get<SingleSelectChoiceFieldValue>(first->subFieldList[0].value)
                            .choices.sharesStorageWith(
                                std::get<SingleSelectChoiceFieldValue>(far->subFieldList[0].value).choices));
        }
}

// Stored sub-form rows of generated definitions and texts: each row's values
// and flags are what the reading rules give when worked out here by hand (a
// text field keeps the text, a choice matches a key or a value, a several-choice
// text splits at commas, a decision reads a yes or a no, an image takes no text).
TEST(FormDocumentSample, GeneratedSubFormRowsHoldWhatTheirTextsSay) {
    const std::vector<Choice> choices{{"k1", "One"}, {"k2", "Two"}, {"k3", "Three"}};
    const std::vector<std::string> types{"singleLine", "email",       "number",      "multiLine", "dropdown",
                                         "radio",      "multiselect", "decisionBox", "image"};
    const std::vector<std::string> texts{"",     "One",   "k2", "Three", "k1, Two", " Two ,k3", "One, k9",
                                         "true", " YES ", "0",  "No",    "maybe",   "Page 7",   "42"};
    const auto trim = [](std::string text) {
        const auto begin = text.find_first_not_of(' ');
        if (begin == std::string::npos) return std::string();
        return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
    };
    // A choice named by its key or value, the spaces around left out.
    const auto choiceFor = [&](const std::string& text) -> std::optional<Choice> {
        for (const Choice& c : choices)
            if (c.key == trim(text) || c.value == trim(text)) return c;
        return std::nullopt;
    };
    // The value a field of `type` stores for `text`; none where it stores nothing.
    const auto expected = [&](const std::string& type, const std::string& text) -> std::optional<FieldValue> {
        if (type == "dropdown" || type == "radio") {
            auto chosen = choiceFor(text);
            if (!chosen) return std::nullopt;
            return SingleSelectChoiceFieldValue{ChoiceList(choices), chosen, {}, false};
        }
        if (type == "multiselect") {
            // The choices named, once each; a text naming none stores nothing.
            std::vector<Choice> chosen;
            std::size_t start = 0;
            while (start <= text.size()) {
                auto comma = text.find(',', start);
                if (comma == std::string::npos) comma = text.size();
                if (const auto part = trim(text.substr(start, comma - start)); !part.empty()) {
                    auto choice = choiceFor(part);
                    if (!choice) return std::nullopt;
                    if (std::find(chosen.begin(), chosen.end(), *choice) == chosen.end())
                        chosen.push_back(*choice);
                }
                start = comma + 1;
            }
            return MultiSelectChoiceFieldValue{ChoiceList(choices), chosen, {}, false};
        }
        if (type == "decisionBox") {
            std::string word = trim(text);
            for (char& c : word) c = char(std::tolower(static_cast<unsigned char>(c)));
            if (word == "true" || word == "yes" || word == "1") return DecisionFieldValue{true};
            if (word == "false" || word == "no" || word == "0") return DecisionFieldValue{false};
            return std::nullopt;
        }
        if (type == "image") return std::nullopt;
        return TextFieldValue{text};
    };

    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        const auto pick = [&](std::size_t n) { return std::size_t(random() % n); };
        const std::size_t fieldCount = 1 + pick(8);
        nlohmann::json fields = nlohmann::json::array();
        std::vector<std::string> fieldTypes;
        std::vector<std::pair<bool, bool>> flags;  // hidden, disabled
        for (std::size_t i = 0; i < fieldCount; ++i) {
            fieldTypes.push_back(types[pick(types.size())]);
            flags.emplace_back(pick(3) == 0, pick(4) == 0);
            nlohmann::json field{{"type", fieldTypes.back()},
                                 {"linkName", "f" + std::to_string(i)},
                                 {"hidden", flags.back().first},
                                 {"disabled", flags.back().second}};
            if (fieldTypes.back() == "dropdown" || fieldTypes.back() == "radio" ||
                fieldTypes.back() == "multiselect")
                for (const Choice& c : choices)
                    field["choices"].push_back({{"key", c.key}, {"value", c.value}});
            fields.push_back(std::move(field));
        }
        nlohmann::json rows = nlohmann::json::array();
        std::vector<std::map<std::size_t, std::string>> rowTexts;
        const std::size_t rowCount = pick(6);
        for (std::size_t r = 0; r < rowCount; ++r) {
            nlohmann::json values = nlohmann::json::object();
            rowTexts.emplace_back();
            for (std::size_t i = 0; i < fieldCount; ++i)
                if (pick(4) != 0) {
                    rowTexts.back()[i] = texts[pick(texts.size())];
                    values["f" + std::to_string(i)] = rowTexts.back()[i];
                }
            if (pick(3) == 0) values["ghost"] = "a text no field takes";
            rows.push_back({{"entryId", "r" + std::to_string(r)}, {"values", values}});
        }
        const nlohmann::json document{
            {"linkName", "generated"},
            {"fields", {{{"type", "subForm"}, {"linkName", "parts"}, {"fields", fields}, {"rows", rows}}}}};
        SCOPED_TRACE(document.dump());

        auto form = FormDocument::parse(document.dump());
        ASSERT_TRUE(form) << form.error()->localizedDescription();
        auto sub = std::dynamic_pointer_cast<const SubFormField>(form->getField("parts"));
        ASSERT_TRUE(sub);
        ASSERT_EQ(sub->getEntriesCount(), rowCount);
        for (std::size_t r = 0; r < rowCount; ++r) {
            const std::string entryId = "r" + std::to_string(r);
            const SubFormEntry* entry = sub->getEntry(r);
            ASSERT_TRUE(entry);
            EXPECT_EQ(entry->entryId, entryId);
            std::unordered_map<FieldAccessPath, FieldValue> values;
            std::unordered_map<FieldAccessPath, bool> hidden, disabled;
            for (std::size_t i = 0; i < fieldCount; ++i) {
                const auto path = FieldAccessPath::subFormField("parts", entryId, "f" + std::to_string(i));
                hidden[path] = flags[i].first;
                disabled[path] = flags[i].second;
                if (auto text = rowTexts[r].find(i); text != rowTexts[r].end())
                    if (auto value = expected(fieldTypes[i], text->second)) values.emplace(path, *value);
            }
            EXPECT_EQ(entry->values.map(), values) << "row " << r;
            EXPECT_EQ(entry->hidden.map(), hidden) << "row " << r;
            EXPECT_EQ(entry->disabled.map(), disabled) << "row " << r;
        }
    }
}

// A rich text's tools and a model field's library that an earlier field
// wrote byte for byte are taken as read; one that begins alike and differs
// late, or holds what is passed over, reads as its own bytes say, as each
// field read alone does, and a library's fault is told each time it is met.
TEST(FormDocumentSample, ListsWrittenAgainReadAsTheirOwnBytes) {
    const std::string tools[] = {
        R"(["bold", "italic", "link"])",  R"(["bold", "italic", "link"])",
        R"(["bold", "italic", "table"])", R"(["bold", 7, "nonesuch", "link"])",
        R"(["bold", "italic", "link"])",
    };
    const std::string libraries[] = {
        R"([{"name": "Pumps", "models": [{"id": "p1", "name": "Pump A", "url": "a.zip"}]}])",
        R"([{"name": "Pumps", "models": [{"id": "p1", "name": "Pump A", "url": "a.zip"}]}])",
        R"([{"name": "Pumps", "models": [{"id": "p1", "name": "Pump A", "url": "b.zip"}]}])",
        R"([{"name": "Pumps", "models": [{"id": "p1", "unread": [1, {"a": "b"}]}]}])",
        R"([{"name": "Pumps", "models": [{"id": "p1", "name": "Pump A", "url": "a.zip"}]}])",
    };
    const auto richText = [](std::size_t i, const std::string& list) {
        return R"({"type": "richText", "linkName": "r)" + std::to_string(i) + R"(", "editorTools": )" + list +
               "}";
    };
    const auto model = [](std::size_t i, const std::string& list) {
        return R"({"type": "ar", "linkName": "m)" + std::to_string(i) + R"(", "library": )" + list + "}";
    };
    const auto formOf = [](const std::string& fields) {
        return FormDocument::parse(R"({"fields": [)" + fields + "]}");
    };
    std::string fields;
    for (std::size_t i = 0; i < std::size(tools); ++i)
        fields += (i ? ", " : "") + richText(i, tools[i]) + ", " + model(i, libraries[i]);
    auto form = formOf(fields);
    ASSERT_TRUE(form) << form.error()->localizedDescription();
    for (std::size_t i = 0; i < std::size(tools); ++i) {
        SCOPED_TRACE("field " + std::to_string(i));
        auto alone = formOf(richText(i, tools[i]) + ", " + model(i, libraries[i]));
        ASSERT_TRUE(alone);
        const std::string r = "r" + std::to_string(i);
        const std::string m = "m" + std::to_string(i);
        EXPECT_EQ(std::dynamic_pointer_cast<const RichTextField>(form->getField(r))->editorProperties.tools,
                  std::dynamic_pointer_cast<const RichTextField>(alone->getField(r))->editorProperties.tools);
        EXPECT_EQ(std::dynamic_pointer_cast<const ARField>(form->getField(m))->arLibrary,
                  std::dynamic_pointer_cast<const ARField>(alone->getField(m))->arLibrary);
    }
    const auto library = [&](std::size_t i) {
        return std::dynamic_pointer_cast<const ARField>(form->getField("m" + std::to_string(i)))->arLibrary;
    };
    ASSERT_EQ(library(2).size(), 1u);
    ASSERT_EQ(library(2)[0].models.size(), 1u);
    EXPECT_EQ(library(2)[0].models[0].fileURL, "b.zip");
    EXPECT_NE(library(0), library(2));

    const std::string faulty = R"([{"name": "Pumps", "models": [{"id": "p1", "markers": ["m", 1]}]}])";
    auto once = formOf(model(0, faulty));
    auto twice = formOf(R"({"type": "ar", "linkName": "a", "library": )" + faulty + "}, " + model(0, faulty));
    ASSERT_FALSE(once);
    ASSERT_FALSE(twice);
    EXPECT_EQ(twice.error()->localizedDescription(), once.error()->localizedDescription());
    // A field of another kind passes the library over, and the next that reads it is refused.
    auto afterText =
        formOf(R"({"type": "singleLine", "linkName": "a", "library": )" + faulty + "}, " + model(0, faulty));
    ASSERT_FALSE(afterText);
    EXPECT_EQ(afterText.error()->localizedDescription(), once.error()->localizedDescription());
}

// A field's kind is told by its whole name, however many fields before it
// named kinds alike: a name a byte off, cut short, longer or escaped reads
// as it does in a form of its own.
TEST(FormDocumentSample, KindsNamedAlikeReadAsTheirOwnNames) {
    const std::string names[] = {"email",
                                 "emai",
                                 "emails",
                                 "e\\u006dail",
                                 "Email",
                                 "dropdown",
                                 "dropdowm",
                                 "usersMultiSelect",
                                 "usersMultiSelectX",
                                 "usersSingleSelect",
                                 "usersSingleSelecx",
                                 "section",
                                 "sectio\\u006e",
                                 "",
                                 "decisionBox"};
    const auto field = [](std::size_t i, const std::string& name) {
        return R"({"type": ")" + name + R"(", "linkName": "f)" + std::to_string(i) + R"("})";
    };
    // Every kind the names come near, named before them.
    std::string before;
    for (const char* known :
         {"email", "dropdown", "usersMultiSelect", "usersSingleSelect", "section", "decisionBox"})
        before += field(100 + before.size(), known) + ", ";
    for (std::size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(names[i]);
        auto alone = FormDocument::parse(R"({"fields": [)" + field(0, names[i]) + "]}");
        auto after = FormDocument::parse(R"({"fields": [)" + before + field(0, names[i]) + "]}");
        ASSERT_EQ(after.hasValue(), alone.hasValue());
        if (!alone) {
            EXPECT_EQ(after.error()->localizedDescription(),
                      "field 6 has the unknown kind \"" + names[i] + "\"");
            continue;
        }
        EXPECT_EQ(after->getField("f0")->fieldType(), alone->getField("f0")->fieldType());
    }
}

// Fields taking turns through a dozen choice lists, each list ending as
// every other does and differing only in its first key, read each its own
// list, and those written alike share one.
TEST(FormDocumentSample, FieldsTakingTurnsThroughListsReadTheirOwn) {
    const std::string tail(40, 'z');
    const auto list = [&](int k) {
        return R"([{"key": "k)" + std::to_string(k) + R"(", "value": "v"}, {"key": "last", "value": ")" +
               tail + R"("}])";
    };
    constexpr int kLists = 12;
    constexpr int kRounds = 3;
    std::string fields;
    for (int i = 0; i < kLists * kRounds; ++i)
        fields += (i ? ", " : "") + std::string(R"({"type": "dropdown", "linkName": "d)") +
                  std::to_string(i) + R"(", "choices": )" + list(i % kLists) + "}";
    auto form = FormDocument::parse(R"({"fields": [)" + fields + "]}");
    ASSERT_TRUE(form) << form.error()->localizedDescription();
    const auto choices = [&](int i) {
        return std::dynamic_pointer_cast<const DropdownField>(form->getField("d" + std::to_string(i)))
            ->value.choices;
    };
    for (int i = 0; i < kLists * kRounds; ++i) {
        SCOPED_TRACE("field " + std::to_string(i));
        EXPECT_EQ(choices(i).list(),
                  (std::vector<Choice>{{"k" + std::to_string(i % kLists), "v"}, {"last", tail}}));
        if (i >= kLists) {
            EXPECT_TRUE(choices(i).sharesStorageWith(choices(i % kLists)));
        }
    }
}
