/*
 * Exercises one row of a sub-form: its values, the baseline that edits are measured against, the
 * media metadata and the summary text. The first tests build a record from a small template and
 * change it through update, which must keep all of these in step. The later ones write the row's
 * properties as JSON and read them back, then damage one member at a time to see which error and
 * key path come out. Paths in the record tests share the sub-form "F" and the entry "r1", so a
 * record and the paths used to look into it must agree on both.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Form/LiveForm/ViewModel/SubFormRecordViewModel.h"
#include "Form/LiveForm/ViewModel/ViewModelConstructor.h"
#include "LibraryTestSupport.h"

using namespace RIRavaRodidirov;
using namespace plexora;
using namespace formtest;

namespace {

// The names "F" and "r1" must match those the template helper gives its record, or lookups would
// miss.
FieldAccessPath path(const std::string& field) { return FieldAccessPath::subFormField("F", "r1", field); }

// The template of a sub-form with text fields a and b, a drop-down c, an
// image i and a decision box d.
struct Template {
    // The library yields the view models and an index into them. The two belong together and are
    // handed on as a pair.
    ViewModelConstructor::SubFormLibrary built = ViewModelConstructor::subFormViewModelLibrary(
        {text("a"), text("b"), std::make_shared<DropdownField>(at("c")), std::make_shared<ImageField>(at("i")),
         std::make_shared<DecisionBox>(at("d"))},
        FormatDetails{});

    // A field counts as shown only when the hidden map holds false for it, so a record made
    // without that map has an empty summary.
    SubFormRecordViewModel record(FieldValueDictionary values, std::unordered_map<FieldAccessPath, bool> hidden = {}) const {
        return SubFormRecordViewModel(SubFormEntry{"r1", std::move(values), std::move(hidden), {}},
                                      SubFormRecordMode::normal, built.base, built.baseIndices, "F");
    }
    // A missing value removes the field's value, and the last argument says whether the baseline
    // moves along with it.
    void update(SubFormRecordViewModel& r, const std::string& field, std::optional<FieldValue> value, bool initial) const {
        r.update(value, path(field), built.base, built.baseIndices, "F", initial);
    }
};

ImageFieldValue image(const std::string& name) {
    ImageFieldValue v;
    v.fileName = name;
    v.fileData = Bytes{1, 2};
    v.thumbnailData = Bytes{3};
    return v;
}

}  // namespace

TEST(SubFormRecord, ConstructionKeepsTextAsInitialAndMediaAsMetadata) {
    Template t;
    auto empty = t.record({});
    EXPECT_TRUE(empty.initialValues.empty());
    EXPECT_TRUE(empty.mediaInfo.empty());
    EXPECT_EQ(empty.displayText, "");

    // Only "a" and "i" leave a trace in the checked maps. The decision box is in the template but
    // is neither text nor media, "zz" is not in the template, and the last path has the right name
    // but does not lead into a row.
    auto loaded = t.record({{path("a"), TextFieldValue{"Ann"}},
                            {path("i"), image("p.jpg")},
                            {path("d"), DecisionFieldValue{true}},
                            {path("zz"), TextFieldValue{"not in the template"}},
                            {FieldAccessPath::field("a"), TextFieldValue{"not a row path"}}});
    EXPECT_EQ(loaded.initialValues, (FieldValueDictionary{{path("a"), TextFieldValue{"Ann"}}}));
    ASSERT_EQ(loaded.mediaInfo.size(), 1u);
    ASSERT_TRUE(loaded.mediaInfo.at(path("i")).mediaMetaData);
    EXPECT_EQ(loaded.mediaInfo.at(path("i")).mediaMetaData->fileName, "p");
    EXPECT_EQ(subFormFieldType(path("d"), t.built.base, t.built.baseIndices), FieldType::decisionBox);
    // A path to a part of a field answers with the type of the field "a", not of the part "x".
    EXPECT_EQ(subFormFieldType(FieldAccessPath::subFormSubField("a", "F", "r1", "x"), t.built.base, t.built.baseIndices),
              FieldType::singleLine);
    EXPECT_FALSE(subFormFieldType(FieldAccessPath::field("a"), t.built.base, t.built.baseIndices));
    EXPECT_FALSE(subFormFieldType(path("zz"), t.built.base, t.built.baseIndices));

    EXPECT_EQ(subFormRecordModeFromRawValue(2), SubFormRecordMode::loading);
    // A raw value that belongs to no mode gives none instead of falling back to a default.
    EXPECT_FALSE(subFormRecordModeFromRawValue(3));
    EXPECT_FALSE(subFormRecordModeFromRawValue(-1));
}

TEST(SubFormRecord, TextEditCheckComparesTheInitialAndCurrentValue) {
    Template t;
    const Choice red{"r", "Red"};
    auto choiceValue = [](std::optional<Choice> c) { return SingleSelectChoiceFieldValue{{}, std::move(c), {}, false}; };
    struct Case {
        const char* name;
        std::optional<FieldValue> initial;
        std::optional<FieldValue> current;
        bool expected;
    };
    const Case cases[] = {
        {"neither", std::nullopt, std::nullopt, false},
        {"same text", TextFieldValue{"x"}, TextFieldValue{"x"}, false},
        {"changed text", TextFieldValue{"x"}, TextFieldValue{"y"}, true},
        {"current only", std::nullopt, TextFieldValue{"y"}, true},
        {"initial only", TextFieldValue{"x"}, std::nullopt, true},
        {"no choice either side", choiceValue(std::nullopt), choiceValue(std::nullopt), false},
        {"choice picked", choiceValue(std::nullopt), choiceValue(red), true},
        {"same choice", choiceValue(red), choiceValue(red), false},
        {"other choice", choiceValue(red), choiceValue(Choice{"b", "Blue"}), true},
        {"mixed kinds", TextFieldValue{"x"}, DecisionFieldValue{true}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = t.record({});
        // The maps are written directly, past update, so that the comparison is tested apart from
        // the rules for moving the baseline.
        if (c.initial) r.initialValues.insert_or_assign(path("a"), *c.initial);
        if (c.current) r.entry.values.insert_or_assign(path("a"), *c.current);
        EXPECT_EQ(r.shouldExecuteTextOnUserInput(path("a")), c.expected);
        // A field with neither an initial nor a current value never counts as edited, whatever
        // happened to its neighbour.
        EXPECT_FALSE(r.shouldExecuteTextOnUserInput(path("b")));
    }
}

TEST(SubFormRecord, UpdatesKeepOrMoveTheBaselineAndFollowMedia) {
    Template t;
    auto r = t.record({{path("a"), TextFieldValue{"Ann"}}});
    // The baseline stays "Ann", so "Bob" is an edit, and going back to "Ann" undoes it. What
    // counts is the difference from the baseline, not that something was typed.
    t.update(r, "a", TextFieldValue{"Bob"}, false);
    EXPECT_TRUE(r.shouldExecuteTextOnUserInput(path("a")));
    t.update(r, "a", TextFieldValue{"Ann"}, false);
    EXPECT_FALSE(r.shouldExecuteTextOnUserInput(path("a")));
    // An initial update moves value and baseline together, so the new text is not an edit.
    t.update(r, "a", TextFieldValue{"Cy"}, true);
    EXPECT_FALSE(r.shouldExecuteTextOnUserInput(path("a")));
    // Without a value, an initial update removes the field from both maps instead of storing an
    // empty text.
    t.update(r, "a", std::nullopt, true);
    EXPECT_FALSE(r.entry.values.count(path("a")));
    EXPECT_FALSE(r.initialValues.count(path("a")));

    // Metadata follows the value even when the baseline does not move.
    t.update(r, "i", image("new.png"), false);
    ASSERT_TRUE(r.mediaInfo.count(path("i")));
    EXPECT_EQ(r.mediaInfo.at(path("i")).mediaMetaData->fileExtension, "png");
    t.update(r, "i", std::nullopt, false);
    EXPECT_FALSE(r.mediaInfo.count(path("i")));
    // A value of the wrong kind is no media, so it adds no metadata although the field is an
    // image.
    t.update(r, "i", TextFieldValue{"not media"}, false);
    EXPECT_FALSE(r.mediaInfo.count(path("i")));
}

TEST(SubFormRecord, SummaryJoinsTheShownFieldsTextsInTemplateOrder) {
    Template t;
    struct Case {
        const char* name;
        FieldValueDictionary values;
        std::unordered_map<FieldAccessPath, bool> hidden;
        std::string expected;
    };
    // Texts are joined with a comma and a space, and an empty text is left out together with its
    // separator: "Ann" and "" give "Ann", not "Ann, ". A field missing from the hidden map is
    // treated like a hidden one.
    const Case cases[] = {
        {"two texts", {{path("a"), TextFieldValue{"Ann"}}, {path("b"), TextFieldValue{"42"}}},
         {{path("a"), false}, {path("b"), false}}, "Ann, 42"},
        {"empty second", {{path("a"), TextFieldValue{"Ann"}}, {path("b"), TextFieldValue{""}}},
         {{path("a"), false}, {path("b"), false}}, "Ann"},
        {"second hidden", {{path("a"), TextFieldValue{"Ann"}}, {path("b"), TextFieldValue{"42"}}},
         {{path("a"), false}, {path("b"), true}}, "Ann"},
        {"second not flagged", {{path("a"), TextFieldValue{"Ann"}}, {path("b"), TextFieldValue{"42"}}},
         {{path("a"), false}}, "Ann"},
        {"nothing shown", {{path("a"), TextFieldValue{"Ann"}}}, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(t.record(c.values, c.hidden).displayText, c.expected);
    }
    auto r = t.record({{path("a"), TextFieldValue{"Ann"}}}, {{path("a"), false}});
    // The summary is rebuilt by the update itself; nothing else has to be called.
    t.update(r, "a", TextFieldValue{"Zed"}, false);
    EXPECT_EQ(r.displayText, "Zed");
}

TEST(SubFormRecord, LoadingInfoCodingLeavesOutAMissingTag) {
    using LoadingInfo = SubFormRecordProperties::LoadingInfo;
    for (const LoadingInfo& info : {LoadingInfo{true, "k1"}, LoadingInfo{false, std::nullopt}}) {
        auto back = LoadingInfo::decode(info.encoded());
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, info);
    }
    EXPECT_EQ(LoadingInfo{}.encoded().find("tagId"), std::string::npos);
    EXPECT_EQ(LoadingInfo::decode(R"({"loading":true})").value(), (LoadingInfo{true, std::nullopt}));
    // In turn: the required flag is missing, the flag is a number, the tag is not text, the top
    // level is a list, and the JSON is cut short. A tag of the wrong type is an error, unlike an
    // absent one.
    for (const char* bad : {R"({"tagId":"k"})", R"({"loading":1})", R"({"loading":true,"tagId":3})", "[]", "{"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(LoadingInfo::decode(bad));
    }
}

namespace {

// Every map has an entry, so each member's own coding takes part in the round trip, and the
// failure cases below start from a complete document.
SubFormRecordProperties filledProperties() {
    SubFormRecordProperties p;
    p.initialValues = {{"a", ValueAsset{TextFieldValue{"Ann"}}},
                       {"c", ValueAsset{SingleSelectChoiceFieldValue{{{"k", "K"}}, Choice{"k", "K"}, {}, false}}}};
    p.mode = SubFormRecordMode::loading;
    p.errors = {{"a", "Required"}};
    p.mediaInfo = {{"i", SubFormRecordProperties::MediaInfo{
                              MediaMetaData("photo", "jpg", Bytes{1, 2}, std::nullopt, MediaMetaData::MediaType::image),
                              RecordLimit{0, 12}}}};
    p.loadingInfo = {{"c", SubFormRecordProperties::LoadingInfo{true, "k"}}};
    p.choiceInfo = {{"c", FieldTaskType::addChoices()}, {"b", FieldTaskType::clear()}};
    return p;
}

}  // namespace

TEST(SubFormRecord, RowPropertiesReadBackAsWritten) {
    for (const SubFormRecordProperties& p : {filledProperties(), SubFormRecordProperties{}}) {
        auto back = SubFormRecordProperties::decode(p.encoded());
        // The streamed message is evaluated only when the assertion fails, so error() is not asked
        // of a successful result.
        ASSERT_TRUE(back) << back.error()->localizedDescription();
        EXPECT_EQ(*back, p);
    }
    // Every key is written, empty maps included; task types go as raw codes.
    const std::string empty = SubFormRecordProperties{}.encoded();
    for (const char* key : {"initialValues", "mode", "errors", "mediaInfo", "loadingInfo", "choiceInfo"})
        EXPECT_NE(empty.find(std::string("\"") + key + "\""), std::string::npos) << key;
    // The code 1005 stands for the add-choices task that the filled properties hold under "c".
    EXPECT_NE(filledProperties().encoded().find("\"c\":1005"), std::string::npos);
}

TEST(SubFormRecord, RowPropertiesWithAMissingOrBadMemberFail) {
    const std::string whole = filledProperties().encoded();
    for (const char* key : {"initialValues", "mode", "errors", "mediaInfo", "loadingInfo", "choiceInfo"}) {
        SCOPED_TRACE(key);
        auto json = nlohmann::json::parse(whole);
        // Only one key is taken from an otherwise valid document, so the error can have no other
        // cause.
        json.erase(key);
        auto result = SubFormRecordProperties::decode(json.dump());
        ASSERT_FALSE(result);
        const auto* error = Base::errorAs<DecodingError>(result.error());
        // The cast gives null for an error of another class; stopping here keeps the lines below
        // from using a null pointer.
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->kind(), DecodingError::Kind::keyNotFound);
        EXPECT_EQ(error->key(), key);
    }
    struct Case {
        const char* name;
        const char* member;
        // A braced list of pairs that start with text becomes a JSON object, so {{"c", 23}} means
        // {"c": 23}. Empty braces would give null, which is why the empty object and the empty
        // list are spelled out below.
        nlohmann::json value;
        DecodingError::Kind kind;
        const char* key;
    };
    // A value of the wrong JSON type is a mismatch, and one of the right type but without meaning
    // is corrupted: the text "1" against the number 3 for the mode. The expected key is the full
    // dotted path to the culprit, down through map entries, as in "loadingInfo.c.loading".
    const Case cases[] = {
        {"mode 3", "mode", 3, DecodingError::Kind::dataCorrupted, "mode"},
        {"mode as text", "mode", "1", DecodingError::Kind::typeMismatch, "mode"},
        {"unknown task code", "choiceInfo", {{"c", 23}}, DecodingError::Kind::dataCorrupted, "choiceInfo.c"},
        {"error not text", "errors", {{"a", 1}}, DecodingError::Kind::typeMismatch, "errors.a"},
        {"value of no kind", "initialValues", {{"a", {{"type", "colour"}}}}, DecodingError::Kind::dataCorrupted,
         "initialValues.a.type"},
        {"loader without flag", "loadingInfo", {{"c", nlohmann::json::object()}}, DecodingError::Kind::keyNotFound,
         "loadingInfo.c.loading"},
        {"media kind 9", "mediaInfo",
         {{"i", {{"mediaMetaData",
                  {{"fileName", "f"}, {"fileExtension", ""}, {"fileNameWithExtension", "f"}, {"fileType", 9}}}}}},
         DecodingError::Kind::dataCorrupted, "mediaInfo.i.mediaMetaData.fileType"},
        {"map as list", "errors", nlohmann::json::array(), DecodingError::Kind::typeMismatch, "errors"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Parsing anew for each case keeps the damage of one from reaching the next.
        auto json = nlohmann::json::parse(whole);
        // The assignment replaces the whole member, so none of its earlier entries remain beside
        // the bad one.
        json[c.member] = c.value;
        auto result = SubFormRecordProperties::decode(json.dump());
        ASSERT_FALSE(result);
        const auto* error = Base::errorAs<DecodingError>(result.error());
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->kind(), c.kind);
        EXPECT_EQ(error->key(), c.key);
    }
}
