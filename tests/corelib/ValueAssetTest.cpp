/*
 * Checks that form field values survive being written as JSON and read back, and that bad JSON is
 * refused with the kind of error and the place where it lies. One list of sample values feeds the
 * round trip, and a table of broken documents feeds the refusals. A last test covers the numeric
 * codes of field tasks, which are read back separately from the values.
 */
#include <gtest/gtest.h>

#include "Foundation/JSONCoding.h"
#include "RIRavaRodidirov/Form/FieldTaskType.h"
#include "RIRavaRodidirov/Form/ValueAsset.h"

using namespace RIRavaRodidirov;
using Foundation::DecodingError;

namespace {

// Sample values with both filled and absent members, so that optional parts are tested each way.
// The order matters: the base64 check takes the image by its index, 8, so a new sample belongs
// after it or that index must change too.
std::vector<ValueAsset> everyKind() {
    // The quotes inside the second label have to be escaped in the JSON and restored on reading.
    Choice a{"k1", "One"}, b{"k2", "Two, \"quoted\""};
    ImageFieldValue image;
    // Four bytes do not fill whole groups of three, so the base64 needs padding: 0, 1, 2 give
    // "AAEC" and the lone 255 gives "/w==". It also covers a zero byte and one that is not valid
    // UTF-8.
    image.fileData = Bytes{0, 1, 2, 255};
    image.fileName = "photo.jpg";
    image.sourcePath = "/files/photo.jpg";
    image.thumbnailData = Bytes{9, 8};
    MediaFieldValue media;
    media.fileName = "clip.mp4";  // no bytes and no source: both stay absent
    ARFieldValue ar;
    ar.model = ARModel{"m1", "Chair", "https://example.com/chair.usdz"};
    ar.annotation = {ARTag{"t1", "Leg", 0.5, -1.25, 2}};
    ar.saturation.value = 0.75;
    // A second AR value, because this one carries the flag and the sets while the first carries a
    // saturation number.
    ARFieldValue saturated;
    saturated.saturation.isSaturated = true;
    saturated.saturation.sets = {
        ARSet{"Own",
              {ARModel{"m2", "Stool", "m/stool.glb", "t/stool.png", std::nullopt, {"markers/stool.jpg"}}},
              "o1",
              "catalogue"}};
    return {
        {TextFieldValue{"Ann\nLine 2 — ünïcode"}},
        {TextFieldValue{""}},
        {DecisionFieldValue{true}},
        {SingleSelectChoiceFieldValue{{a, b}, b, {a}, true}},
        {SingleSelectChoiceFieldValue{{a}, std::nullopt, {}, false}},
        {MultiSelectChoiceFieldValue{{a, b}, {a, b}, {}, false}},
        {media},
        {MediaFieldValue{}},
        {image},
        {CRMFieldValue{"Acme", "42", {a}, ModuleType::products}},
        {ar},
        {ARFieldValue{}},
        {saturated},
    };
}

// Gives null both for a success and for an error of another type, so one null check in the caller
// catches either.
const DecodingError* decodingError(const Base::Expected<ValueAsset, Base::Error>& result) {
    return result ? nullptr : Base::errorAs<DecodingError>(result.error());
}

}  // namespace

TEST(ValueAsset, EveryKindReadsBackAsWritten) {
    for (const ValueAsset& asset : everyKind()) {
        SCOPED_TRACE(asset.encoded());
        auto back = ValueAsset::decode(asset.encoded());
        ASSERT_TRUE(back) << back.error()->localizedDescription();
        // Compares whole values, so a member dropped on the way shows up as far as equality looks
        // at it.
        EXPECT_EQ(*back, asset);
    }
    // Bytes are written as base64 text.
    EXPECT_NE(everyKind()[8].encoded().find("\"fileData\":\"AAEC/w==\""), std::string::npos);
}

TEST(ValueAsset, MalformedFormsFailWithTheirPlace) {
    struct Case {
        const char* json;
        DecodingError::Kind kind;
        const char* key;
    };
    // A missing member gives keyNotFound, a wrong JSON type gives typeMismatch, and a value of the
    // right type that cannot be used, such as module type 8, gives dataCorrupted. The key is a
    // path with list positions counted from 0: "annotation.0.y" is `y` of the first annotation.
    // When the document as a whole is at fault, the path is empty.
    const Case cases[] = {
        {R"({"value":"x"})", DecodingError::Kind::keyNotFound, "type"},
        {R"({"type":"colour","value":"x"})", DecodingError::Kind::dataCorrupted, "type"},
        {R"({"type":"text"})", DecodingError::Kind::keyNotFound, "value"},
        {R"({"type":"decision","value":"yes"})", DecodingError::Kind::typeMismatch, "value"},
        {R"({"type":"image","fileData":"not base64!"})", DecodingError::Kind::dataCorrupted, "fileData"},
        {R"({"type":"crm","displayText":"A","id":"1","keyvaluePairs":[],"moduleType":8})",
         DecodingError::Kind::dataCorrupted, "moduleType"},
        {R"({"type":"multiSelect","choices":[{"key":"k"}],"selectedChoices":[],"modifiedChoices":[],"existingChoicesCleared":false})",
         DecodingError::Kind::keyNotFound, "choices.0.value"},
        {R"({"type":"singleSelect","choices":{},"modifiedChoices":[],"existingChoicesCleared":false})",
         DecodingError::Kind::typeMismatch, "choices"},
        {R"({"type":"ar","annotation":[{"id":"t","text":"x","x":1,"y":"2","z":3}],"saturation":1})",
         DecodingError::Kind::typeMismatch, "annotation.0.y"},
        {R"([1])", DecodingError::Kind::typeMismatch, ""},
        {R"({"type":)", DecodingError::Kind::dataCorrupted, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto result = ValueAsset::decode(c.json);
        const DecodingError* error = decodingError(result);
        // Stops this case before the pointer is read if decoding succeeded or failed with another
        // error type.
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->kind(), c.kind);
        EXPECT_EQ(error->key(), c.key);
    }
}

TEST(FieldTaskType, RawCodesReadBackAndAddChoicesHasItsOwnCode) {
    EXPECT_EQ(FieldTaskType::hide().rawCode(), 10);
    EXPECT_EQ(FieldTaskType::show().rawCode(), 11);
    EXPECT_EQ(FieldTaskType::clear().rawCode(), 9);
    EXPECT_EQ(FieldTaskType::addChoices().rawCode(), 1005);
    // The number in braces is not the raw code: 0, 1 and 23 are refused as codes below, yet the
    // types made from them must read back here. An empty result would not equal `type`, so each of
    // the 28 types needs a code that is accepted and leads back to it.
    for (int number = 0; number <= 27; ++number) {
        FieldTaskType type{number};
        EXPECT_EQ(FieldTaskType::fromRawCode(type.rawCode()), type) << number;
    }
    for (int code : {23, 1, 0, -5}) EXPECT_FALSE(FieldTaskType::fromRawCode(code)) << code;
}
