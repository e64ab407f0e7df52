// An upload's record written as keyed JSON and read back: its state, the
// file, the marks sent with a photo and the reason a failed upload gives.

#include "Form/LiveForm/Interactor/FormUploadClientAPIHandler.h"

#include "RIRavaRodidirov/PlexoraError.h"

#include "Foundation/Data.h"
#include "Foundation/JSONCoding.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace enginetest {
namespace uploadwatchercoding {

using RIRavaRodidirov::PlexoraError::FormError;
using Json = nlohmann::json;

Base::Error formError(FormError::Case errorCase, std::string message) {
    return Base::makeError<FormError>(errorCase, std::move(message));
}

// Puts the text's bytes into the encoded form the "data" and "annotation" members hold, so a test
// can wrap chosen text, even broken JSON, in a valid encoding.
std::string base64(const std::string& text) {
    return Foundation::encodeData(std::vector<std::uint8_t>(text.begin(), text.end()));
}

// A failure loses its kind on the way through JSON and keeps at most its text. An uploadFailed
// error writes its own message, while submitFailed with "server said no" and the generic "lost"
// both come out as "Error Occured".
TEST(UploadWatcherCoding, AWatcherReadsBackWithItsFileMarksAndReason) {
    using Marks = std::map<std::string, std::string>;
    struct Case {
        const char* what;
        plexora::UploadWatcher watcher;
        std::optional<std::string> writtenError;  // what "error" holds, if present
        std::optional<std::string> readError;     // the failure's text read back
    } cases[] = {
        {"uploading, no marks", {true, nullptr, "a.png", {1, 2, 3}, std::nullopt}, std::nullopt, std::nullopt},
        {"done with marks", {false, nullptr, "b.jpg", {9}, Marks{{"rects", "[]"}, {"texts", "note"}}}, std::nullopt,
         std::nullopt},
        {"failed with the upload's reason",
         {false, formError(FormError::Case::uploadFailed, "The device is offline."), "c.pdf", {}, std::nullopt},
         "The device is offline.", "The device is offline."},
        {"failed for another reason",
         {false, formError(FormError::Case::submitFailed, "server said no"), "d.mov", {4}, std::nullopt},
         "Error Occured", "Error Occured"},
        {"failed with an error of another kind",
         {false, Base::makeError<Base::GenericError>("lost"), "e.m4a", {5}, Marks{}}, "Error Occured",
         "Error Occured"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Json json = c.watcher.toJSON();
        EXPECT_EQ(json.contains("error"), c.writtenError.has_value());
        if (c.writtenError) {
            EXPECT_EQ(json["error"], *c.writtenError);
        }
        // Marks that are present but empty still count as present: the last case holds Marks{} and
        // must write the member, while nullopt must leave it out.
        EXPECT_EQ(json.contains("annotation"), c.watcher.annotation.has_value());

        // Dumping to text and parsing again makes the read depend on what was written, not on the
        // Json value still in memory.
        auto read = plexora::UploadWatcher::fromJSON(Json::parse(json.dump()));
        ASSERT_TRUE(read) << read.error()->localizedDescription();
        EXPECT_EQ(read->isUploading, c.watcher.isUploading);
        EXPECT_EQ(read->fileName, c.watcher.fileName);
        EXPECT_EQ(read->data, c.watcher.data);
        EXPECT_EQ(read->annotation, c.watcher.annotation);
        // A watcher without a failure is finished here; the checks below need an error to look
        // into.
        if (!c.readError) {
            EXPECT_FALSE(read->error);
            continue;
        }
        const auto* failure = Base::errorAs<FormError>(read->error);
        ASSERT_TRUE(failure);
        // The kind is uploadFailed even for the cases that went in with another one, since "error"
        // holds a plain string that names no kind.
        EXPECT_EQ(failure->errorCase(), FormError::Case::uploadFailed);
        EXPECT_EQ(failure->message(), c.readError);
    }
}

TEST(UploadWatcherCoding, MissingFileOrStateFailsWhileBadOptionalMembersAreDropped) {
    const Json whole{{"isUploading", false}, {"fileName", "a.png"}, {"data", base64("xy")}};
    for (const char* key : {"isUploading", "fileName", "data"}) {
        SCOPED_TRACE(key);
        Json missing = whole;
        // Erasing works on a fresh copy, so each key is tested while the other two are still
        // valid.
        missing.erase(key);
        EXPECT_FALSE(plexora::UploadWatcher::fromJSON(missing));
        Json mistyped = whole;
        // An array fits neither the flag nor the two strings, so one wrong value serves all three
        // keys.
        mistyped[key] = Json::array();
        EXPECT_FALSE(plexora::UploadWatcher::fromJSON(mistyped));
    }
    struct Case {
        const char* what;
        Json annotation, error;
    } optional[] = {
        {"marks that are no JSON", base64("{not json"), 42},
        {"marks that are a JSON list", base64("[1, 2]"), Json::array()},
        {"marks that are not bytes", 7, nullptr},
    };
    for (const auto& c : optional) {
        SCOPED_TRACE(c.what);
        Json json = whole;
        json["annotation"] = c.annotation;
        // Both optional members are bad at the same time. The read must still succeed, leave both
        // unset and keep the required bytes.
        json["error"] = c.error;
        auto read = plexora::UploadWatcher::fromJSON(json);
        ASSERT_TRUE(read);
        EXPECT_FALSE(read->annotation);
        EXPECT_FALSE(read->error);
        EXPECT_EQ(read->data, (std::vector<std::uint8_t>{'x', 'y'}));
    }
}

}  // namespace uploadwatchercoding
}  // namespace enginetest
