#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <set>

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/FormDocument.h"
#include "RIRavaRodidirov/Form/SubFormField.h"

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
    };
    for (const auto& [document, reason] : cases) {
        auto form = FormDocument::parse(document);
        ASSERT_FALSE(form) << document;
        EXPECT_NE(form.error()->localizedDescription().find(reason), std::string::npos)
            << form.error()->localizedDescription();
    }
    EXPECT_FALSE(FormDocument::load("/nonexistent/form.json"));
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
}
