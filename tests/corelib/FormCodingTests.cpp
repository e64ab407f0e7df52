/*
 * Sends a filled sample form through the encoder and decoder and requires the same form back, from
 * bytes in memory, from the store file and from a second process. Other tests spoil the coded JSON
 * or the stored file and check how the refusal is worded. The fixture gives each of its tests a
 * temporary sandbox folder through a process-wide root, so the store begins empty. Decoding
 * reports in two stages, first an expected value and then a promise inside it, and the promise's
 * outcome is read only after the main run loop has been drained.
 */
#include "BuildPaths.h"

#include "Foundation/Data.h"
#include "Foundation/FileManager.h"
#include "Foundation/RunLoop.h"
#include "Promise/Promise.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/FormDocument.h"
#include "RIRavaRodidirov/Form/Services/FormCoding.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "support/RuntimeFixture.h"
#include "support/SecondProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

using namespace RIRavaRodidirov;
namespace fs = std::filesystem;

namespace {

// The sample form of every kind, with a few values a person typed and the
// settings a form being filled carries.
Form savedForm() {
    auto loaded = FormDocument::load(plx::build::resourcesDir() +
                                     "/sample-app/apps/plexora_demo/field_catalog/forms/every_field.json");
    EXPECT_TRUE(loaded) << loaded.error()->localizedDescription();
    Form form = *loaded;
    for (const auto& field : form.fields()) {
        if (field->fieldType() == FieldType::singleLine) {
            // The dash, the accented letters and the quotes make the text depend on both UTF-8 and
            // JSON escaping being undone correctly.
            form.setField(field->setValueFor(TextFieldValue{"Pump 4 — ünïcode \"quoted\""}));
        } else if (field->fieldType() == FieldType::decisionBox) {
            form.setField(field->setValueFor(DecisionFieldValue{true}));
        }
    }
    // These members belong to the form and not to a field, so the loop above does not reach them;
    // they are set here so that the comparison has values to lose.
    form.appliedDraftId = "draft-7";
    form.clientTasks = {ClientTask{"alert", "Saved"}};
    form.alertMessages = {"one", "two"};
    form.accessType = FormAccessType::editRecord;
    form.standardOCRFields = {
        {FieldAccessPath::field("name"), {FieldAccessPath::subField("name", "first_name")}}};
    return form;
}

// Fields are compared one at a time before the whole coded text, so that a mismatch names the link
// name at fault instead of showing two long JSON strings.
void expectSameForm(const Form& restored, const Form& saved) {
    // Stops this helper when the counts differ, because the loop below indexes both lists by the
    // saved form's count. The calling test still goes on.
    ASSERT_EQ(restored.fieldCount(), saved.fieldCount());
    for (std::size_t i = 0; i < saved.fieldCount(); ++i) {
        EXPECT_TRUE(restored.fields()[i]->isEqual(*saved.fields()[i])) << saved.fields()[i]->linkName();
    }
    EXPECT_EQ(restored.linkName, saved.linkName);
    EXPECT_EQ(restored.buttons, saved.buttons);
    EXPECT_EQ(restored.appliedDraftId, saved.appliedDraftId);
    EXPECT_EQ(restored.clientTasks, saved.clientTasks);
    EXPECT_EQ(restored.accessType, saved.accessType);
    EXPECT_EQ(restored.standardOCRFields, saved.standardOCRFields);
    // Everything else the coded form holds.
    EXPECT_EQ(FormEncoderItem{restored}.encoded(), FormEncoderItem{saved}.encoded());
}

// Turns a decoding promise into a plain value: the item if it is fulfilled, empty if it is
// rejected, with the reason put in error when the caller passes one.
std::optional<FormDecoderItem> outcome(Promises::Promise<FormDecoderItem> promise,
                                       std::string* error = nullptr) {
    std::optional<FormDecoderItem> out;
    promise.then([&](const FormDecoderItem& item) { out = item; }).catch_([&](const Base::Error& e) {
        if (error) *error = e->localizedDescription();
    });
    // The callbacks hold references to locals of this function, so the loop is drained before it
    // returns; without this the result could be read before a callback had run.
    Foundation::RunLoop::main().runUntilIdle();
    return out;
}

// Each test gets a new folder as its sandbox, so a form stored by one test is not found by the
// next.
class FormCodingTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        std::string pattern = (fs::temp_directory_path() / "plexora-form-store-XXXXXX").string();
        // mkdtemp replaces the six X's in place, hence the writable buffer; the folder's real name
        // is known only after the call and is kept from there.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        m_sandbox = pattern;
        Foundation::FileManager::setSandboxRoot(m_sandbox.string());
    }
    void TearDown() override {
        // Done before the folder is deleted, so that the process-wide root no longer names it.
        Foundation::FileManager::setSandboxRoot("");
        std::error_code error;
        // The overload taking an error code reports a failed removal there instead of throwing out
        // of the teardown.
        fs::remove_all(m_sandbox, error);
        RuntimeFixture::TearDown();
    }
    fs::path storeFolder() const { return m_sandbox / "Library/Application Support/FormStore"; }

    fs::path m_sandbox;
};

}  // namespace

TEST_F(FormCodingTest, EncodedBytesReadBackAsTheSameFormWithEveryKind) {
    const Form form = savedForm();
    // 250 is above the ASCII range and these three bytes are not valid UTF-8, so client data has
    // to be coded as bytes and not as text.
    FormEncoderItem item{form, "view", "record-1", Bytes{1, 2, 250}};
    auto data = FormEncoder(item).encodedData();
    ASSERT_TRUE(data);
    // A failure to parse shows up here, in the expected value; only a decoding that has begun
    // yields the promise handed to outcome.
    auto decoding = FormDecoder().decode(*data);
    ASSERT_TRUE(decoding) << decoding.error()->localizedDescription();
    auto restored = outcome(*decoding);
    ASSERT_TRUE(restored);
    expectSameForm(restored->form, form);
    // The item was built from one form alone, so the initial form is expected to equal it too.
    expectSameForm(restored->initialForm, form);

    // The second road, text straight to an item without a promise, which also lets the link names
    // and client data be checked.
    auto again = FormEncoderItem::decode(item.encoded());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->viewLinkName, "view");
    EXPECT_EQ(again->recordLinkId, "record-1");
    EXPECT_EQ(again->clientData, (Bytes{1, 2, 250}));
    // Sub-form rows come back with their values and flags.
    auto parts = std::dynamic_pointer_cast<const SubFormField>(again->form.getField("parts"));
    // The cast gives null if the field came back as another kind, which would make the row
    // comparison below meaningless.
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->getEntries(),
              std::dynamic_pointer_cast<const SubFormField>(form.getField("parts"))->getEntries());
}

// A text that is not UTF-8 (set straight on the form, past the roads that
// repair what enters) is written with U+FFFD in place of its bad byte by every
// writer of the coded form, never thrown out of it; the rest reads back whole.
TEST_F(FormCodingTest, TextThatIsNotUTF8IsWrittenWithAReplacementAndTheRestReadsBack) {
    // Each case pairs a way to put a text into one place of the form with a way to read it back
    // from there; the checks in the loop are the same for all of them.
    struct Case {
        const char* what;
        std::function<void(Form&, const std::string&)> put;
        std::function<std::string(const Form&)> read;
    };
    const auto fieldText = [](const Form& form, const char* linkName) {
        const auto value = form.getField(linkName)->getValue();
        const auto* text = value.as<TextFieldValue>();
        // The "?" stands for a value of the wrong type and can't equal the expected text, so the
        // comparison fails with something readable.
        return text ? text->value : std::string("?");
    };
    const Case cases[] = {
        {"a field's value",
         [](Form& form, const std::string& text) {
             form.setField(form.getField("job_notes")->setValueFor(TextFieldValue{text}));
         },
         [&](const Form& form) { return fieldText(form, "job_notes"); }},
        {"an e-mail",
         [](Form& form, const std::string& text) {
             form.setField(form.getField("email")->setValueFor(TextFieldValue{text}));
         },
         [&](const Form& form) { return fieldText(form, "email"); }},
        {"a name's part",
         [](Form& form, const std::string& text) {
             const auto name = form.getField("customer_name");
             const auto* composite = dynamic_cast<const CompositeFieldProtocol*>(name.get());
             ASSERT_TRUE(composite);
             // setValue on the composite gives back a whole field with one part changed, which
             // then has to be put into the form.
             form.setField(composite->setValue("first_name", TextFieldValue{text}));
         },
         [](const Form& form) {
             const auto* composite =
                 dynamic_cast<const CompositeFieldProtocol*>(form.getField("customer_name").get());
             const auto part = composite ? composite->getValue("first_name") : std::nullopt;
             const auto* text = part ? std::get_if<TextFieldValue>(&*part) : nullptr;
             return text ? text->value : std::string("?");
         }},
        {"the link's query",
         [](Form& form, const std::string& text) { form.openUrlQueryString = "job_notes=" + text; },
         [](const Form& form) { return form.openUrlQueryString.value_or("?").substr(10); }},
    };
    // Every case starts from fresh forms, so only one place differs from the sample. The query is
    // read from its tenth byte on, which skips "job_notes=".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Form bad = savedForm();
        // The byte 0xff occurs nowhere in valid UTF-8. The space after it also ends the hex
        // escape, which would otherwise take in a following digit.
        c.put(bad, "Pump \xff 4");
        Form repaired = savedForm();
        c.put(repaired, "Pump \uFFFD 4");
        FormEncoderItem item{bad, "view", "record-1", Bytes{0xff}};
        std::string text;
        EXPECT_NO_THROW(text = item.encoded());
        // Coding the bad form must give the very text that coding the already repaired form gives,
        // so nothing but the one byte may differ.
        EXPECT_EQ(text, (FormEncoderItem{repaired, "view", "record-1", Bytes{0xff}}.encoded()));
        auto again = FormEncoderItem::decode(text);
        ASSERT_TRUE(again) << again.error()->localizedDescription();
        EXPECT_EQ(c.read(again->form), "Pump \uFFFD 4");
        expectSameForm(again->form, repaired);
        // The same byte in client data is not text and must come back unrepaired.
        EXPECT_EQ(again->clientData, Bytes{0xff});
        // The store and the offline copy write through the same coder.
        auto data = FormEncoder(item).encodedData();
        ASSERT_TRUE(data);
        auto decoding = FormDecoder().decode(*data);
        ASSERT_TRUE(decoding) << decoding.error()->localizedDescription();
        auto restored = outcome(*decoding);
        ASSERT_TRUE(restored);
        EXPECT_EQ(c.read(restored->form), "Pump \uFFFD 4");
        // Each pass stores over the form of the pass before. A stale file would show, since the
        // earlier form holds the sample's own value in the place now read.
        ASSERT_TRUE(FormEncoder(item).storeInStore());
        auto stored = outcome(*FormDecoder().decodeFromStore());
        ASSERT_TRUE(stored);
        EXPECT_EQ(c.read(stored->form), "Pump \uFFFD 4");
    }
}

TEST_F(FormCodingTest, UnreadableCodedFormsNameWhereTheyGoWrong) {
    // One good coding serves as the base; each case spoils a copy, so the faults do not add up.
    const nlohmann::json good = FormEncoderItem{savedForm()}.toJSON();
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
        // The place is told as a dotted path with list positions counted from 0: spoiling
        // ["form"]["fields"][1]["kind"] must be reported as "form.fields.1.kind".
        const char* message;
    };
    const Case cases[] = {
        {"unknown kind", [](nlohmann::json& j) { j["form"]["fields"][1]["kind"] = "hologram"; },
         "form.fields.1.kind"},
        {"wrong type", [](nlohmann::json& j) { j["form"]["fields"][0]["base"]["required"] = "yes"; },
         "form.fields.0.base.required"},
        {"enumeration out of range", [](nlohmann::json& j) { j["form"]["accessType"] = 42; },
         "form.accessType"},
        {"missing member", [](nlohmann::json& j) { j["form"].erase("linkName"); }, "form.linkName"},
        {"no form", [](nlohmann::json& j) { j.erase("form"); }, "form"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json spoiled = good;
        c.spoil(spoiled);
        const std::string text = spoiled.dump();
        auto decoding = FormDecoder().decode(Bytes(text.begin(), text.end()));
        // These faults are told by the expected value itself, before there is a promise, so the
        // run loop is not needed.
        ASSERT_FALSE(decoding);
        EXPECT_NE(decoding.error()->localizedDescription().find(c.message), std::string::npos)
            << decoding.error()->localizedDescription();
    }
    // Bytes that are not JSON at all have no path to name and get a general message instead.
    auto junk = FormDecoder().decode(Bytes{'P', 'L', 'X', '1'});
    ASSERT_FALSE(junk);
    EXPECT_NE(junk.error()->localizedDescription().find("not an encoded form"), std::string::npos);
}

TEST_F(FormCodingTest, AFormSavedBeforeTheCameraSettingsGrewReadsBackWithThemOff) {
    const Form form = savedForm();
    nlohmann::json saved = FormEncoderItem{form}.toJSON();
    // Forms saved by the earlier version hold no timer or preview settings.
    int dropped = 0;
    // A std::function, because the lambda has to call itself by name to reach image fields nested
    // at any depth.
    std::function<void(nlohmann::json&)> drop = [&](nlohmann::json& j) {
        if (j.is_object()) {
            // Only an object with captureTimer is taken for camera settings, so a key such as
            // "preview" elsewhere is left alone.
            if (j.contains("captureTimer")) {
                for (const char* key :
                     {"captureTimer", "previewDuration", "preview", "previewTimer", "submitOnCapture"})
                    dropped += int(j.erase(key));
            }
            // The members are walked after the erasing is done, as removing one during the walk
            // would invalidate the iterator.
            for (auto& [key, member] : j.items()) drop(member);
        } else if (j.is_array()) {
            for (auto& member : j) drop(member);
        }
    };
    drop(saved);
    // Without a key dropped, the rest would only repeat the plain round trip and pass while
    // proving nothing.
    ASSERT_GT(dropped, 0) << "the sample form has an image field";
    const std::string text = saved.dump();
    auto decoding = FormDecoder().decode(Bytes(text.begin(), text.end()));
    ASSERT_TRUE(decoding) << decoding.error()->localizedDescription();
    auto restored = outcome(*decoding);
    ASSERT_TRUE(restored);
    // Equality holds only while the sample's image fields have these settings at the values the
    // decoder fills in for missing ones.
    expectSameForm(restored->form, form);
}

TEST_F(FormCodingTest, TheStoreIsAFileAndAnUnreadableOneIsKeptAside) {
    std::string error;
    EXPECT_FALSE(FormDecoder::storeHoldsForm());
    // An empty store is told through the promise, not the expected value, so the result is
    // dereferenced and the reason comes back through outcome.
    EXPECT_FALSE(outcome(*FormDecoder().decodeFromStore(), &error));
    EXPECT_EQ(error, "No form is stored.");

    const Form form = savedForm();
    ASSERT_TRUE(FormEncoder(FormEncoderItem{form}).storeInStore());
    EXPECT_TRUE(fs::exists(storeFolder() / "SavedForm.json"));
    auto restored = outcome(*FormDecoder().decodeFromStore());
    ASSERT_TRUE(restored);
    expectSameForm(restored->form, form);

    // A damaged file fails with its reason and stays on disk under another name.
    { std::ofstream(storeFolder() / "SavedForm.json") << "{\"form\": {\"linkName\": 3"; }
    // The JSON just written breaks off with both braces open. Its stream is a temporary, closed at
    // the end of that statement, so the whole text is on disk before this read.
    auto damaged = FormDecoder().decodeFromStore();
    ASSERT_FALSE(damaged);
    const std::string message = damaged.error()->localizedDescription();
    EXPECT_NE(message.find("cannot be read"), std::string::npos) << message;
    EXPECT_NE(message.find("SavedForm.unreadable-1.json"), std::string::npos) << message;
    EXPECT_TRUE(fs::exists(storeFolder() / "SavedForm.unreadable-1.json"));
    // The damaged file was moved and not copied: its old name is free, so the store counts as
    // empty again.
    EXPECT_FALSE(FormDecoder::storeHoldsForm());

    // The store works again, and removing it leaves the damaged copy alone.
    ASSERT_TRUE(FormEncoder(FormEncoderItem{form}).storeInStore());
    EXPECT_TRUE(FormDecoder::storeHoldsForm());
    ASSERT_TRUE(FormDecoder().removeFromStore());
    EXPECT_FALSE(FormDecoder::storeHoldsForm());
    EXPECT_TRUE(fs::exists(storeFolder() / "SavedForm.unreadable-1.json"));
}

// Run by the test below in a process of its own; skipped otherwise.
TEST(FormStoreSecondProcess, ReadsTheFormTheFirstProcessSaved) {
    // The variable carries the first process's sandbox path. This is a plain test without the
    // fixture, which would set up a new, empty sandbox in place of that one.
    const char* sandbox = std::getenv("PLX_FORM_STORE_SANDBOX");
    if (!sandbox) GTEST_SKIP() << "only run from RestoredInASecondProcessEqualsTheSavedForm";
    Foundation::FileManager::setSandboxRoot(sandbox);
    ASSERT_TRUE(FormDecoder::storeHoldsForm());
    auto decoding = FormDecoder().decodeFromStore();
    ASSERT_TRUE(decoding) << decoding.error()->localizedDescription();
    std::optional<FormDecoderItem> restored;
    decoding->then([&](const FormDecoderItem& item) { restored = item; });
    Foundation::RunLoop::main().runUntilIdle();
    ASSERT_TRUE(restored);
    // The form to compare with is built again from the sample file, so savedForm must give the
    // same result in every process: no random values, no times.
    expectSameForm(restored->form, savedForm());
}

TEST_F(FormCodingTest, RestoredInASecondProcessEqualsTheSavedForm) {
    // Stored before the second process starts, since the file is all that process has to read
    // from.
    ASSERT_TRUE(FormEncoder(FormEncoderItem{savedForm()}).storeInStore());
    // A fresh process image of this test program: nothing of this one's
    // memory goes along, only the sandbox folder.
    const auto end = plx::test::runThisProgramAgain("FormStoreSecondProcess.*",
                                                    {"PLX_FORM_STORE_SANDBOX=" + m_sandbox.string()});
    // Starting, ending normally and the exit code are checked apart, so a crash is not mistaken
    // for a form that differs. A failed expectation over there gives a nonzero code.
    ASSERT_TRUE(end.started);
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.code, 0) << "the second process did not read back the same form";
}
