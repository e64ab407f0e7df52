// Media downloads of the engine: which request each stored source path takes,
// the one retry by address, fields without a file marked empty, and answers
// for a file the field no longer names dropped.
#include "engine/EngineTestSupport.h"

#include <gmock/gmock.h>

namespace enginetest {
namespace downloadtest {

using namespace RIRavaRodidirov;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps each download for the test to answer.
class DownloadService final : public FakeFormService {
public:
    // One request as the engine made it: a line of text naming its kind and arguments, and the
    // handler that answers it. The engine hears nothing until a test calls that handler, so a test
    // decides when and in what order files arrive.
    struct Call {
        std::string name;
        CompletionHandler<Bytes> completion;
    };
    // Kept in the order of the requests, answered or not, so an index stays with its request while
    // later ones are added behind it.
    std::vector<Call> calls;

    // For the photo of record 7 in All_Orders this keeps "record All_Orders 7 photo". The tests
    // compare that text whole, so its wording is part of what they expect.
    void download(const std::string& report, const std::string& record, const FieldAccessPath& path,
                  const Form&, CompletionHandler<Bytes> done) override {
        calls.push_back({"record " + report + " " + record + " " + path.fieldLinkName(), std::move(done)});
    }
    void downloadImage(const std::string& url, const std::string& owner, const std::string& app,
                       CompletionHandler<Bytes> done) override {
        calls.push_back({"address " + url + " of " + owner + "/" + app, std::move(done)});
    }
    // The answer here is of another type than a plain file's, so the handler goes to its own list.
    // The entry in calls gets an empty handler and is there only to be read by names(); answer
    // such a request through annotated.
    void downloadAnnotatedImage(const std::string& report, const std::string& record,
                                const FieldAccessPath& path, const Form&,
                                CompletionHandler<AnnotatedResponse> done) override {
        calls.push_back({"annotated " + report + " " + record + " " + path.fieldLinkName(), {}});
        annotated.push_back(std::move(done));
    }
    std::vector<CompletionHandler<AnnotatedResponse>> annotated;
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& call : calls) out.push_back(call.name);
        return out;
    }
};

// One byte for each char of the text, with no terminator added.
Bytes bytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

class DownloadTest : public EngineFixture {
protected:
    // The base set-up runs first and this service is installed after it, so nothing done there can
    // replace it.
    void SetUp() override {
        EngineFixture::SetUp();
        KQFormAPIService::setShared(downloads);
    }
    // Builds one field for each kind of answer: two media fields, a plain text field and a
    // sub-form with one row. A path of nullopt and an empty path stay different values here, since
    // sourcePath() is expected to tell them apart.
    static Form formWith(const std::optional<std::string>& photoPath,
                         const std::optional<std::string>& manualPath = std::nullopt) {
        auto photo = std::make_shared<ImageField>(named("photo"));
        photo->value.sourcePath = photoPath;
        auto manual = std::make_shared<FileUploadField>(named("manual"));
        manual->value.sourcePath = manualPath;
        auto rows = std::make_shared<SubFormField>(named("items"));
        SubFormEntry entry{"r1", {}, {}, {}};
        MediaFieldValue rowFile;
        rowFile.sourcePath = "/uploads/9/row.pdf";
        // A row's values are keyed by the full path of the cell, with sub-form, row and field, not
        // by the field's link name alone.
        entry.values[FieldAccessPath::subFormField("items", "r1", "sheet")] = rowFile;
        // A cell that holds text, so a lookup can reach an existing row value that is not a file.
        entry.values[FieldAccessPath::subFormField("items", "r1", "note")] = TextFieldValue{"x"};
        rows->appendEntry(entry);
        return makeForm({photo, manual, text("title", "Pump"), rows});
    }
    // With onRecord the interactor edits record 7 of the report All_Orders, which gives a request
    // by record something to name. Without it there is no record, and files can only be asked for
    // by address.
    std::shared_ptr<plexora::FormInteractor> engine(const Form& form, bool onRecord) {
        auto interactor =
            onRecord ? makeInteractor(FormAccessType::editRecord, "All_Orders", "7") : makeInteractor();
        interactor->setForm(form);
        return interactor;
    }
    std::shared_ptr<DownloadService> downloads = std::make_shared<DownloadService>();
};

// An empty path comes back as "" because the field is a media field without a file. Nullopt stands
// for everything else: a text field, a field or row that does not exist, and a row path whose top
// field is not a sub-form.
TEST_F(DownloadTest, TheSourcePathIsReadFromTheFieldOrTheRow) {
    auto interactor = engine(formWith("/uploads/1/a.png", ""), false);
    struct Case {
        FieldAccessPath path;
        std::optional<std::string> expected;
    } cases[] = {
        {FieldAccessPath::field("photo"), "/uploads/1/a.png"},
        {FieldAccessPath::field("manual"), ""},
        {FieldAccessPath::field("title"), std::nullopt},
        {FieldAccessPath::field("missing"), std::nullopt},
        {FieldAccessPath::subFormField("items", "r1", "sheet"), "/uploads/9/row.pdf"},
        {FieldAccessPath::subFormField("items", "r1", "note"), std::nullopt},
        {FieldAccessPath::subFormField("items", "gone", "sheet"), std::nullopt},
        {FieldAccessPath::subFormField("title", "r1", "sheet"), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(interactor->sourcePath(c.path), c.expected) << c.path.fieldLinkName();
    EXPECT_EQ(makeInteractor()->sourcePath(FieldAccessPath::field("photo")), std::nullopt) << "no form yet";
}

// A relative path goes by record when there is one and by address otherwise. A full https address
// goes by address even on a record, and text that is no address goes by record. With no path or an
// empty one, nothing is requested and the presenter is told the field is empty.
TEST_F(DownloadTest, EachSourcePathTakesItsRequest) {
    struct Case {
        std::optional<std::string> photo;
        bool onRecord;
        std::vector<std::string> requests;
        std::vector<std::string> presenterCalls;
    } cases[] = {
        {"/uploads/1/a.png", true, {"record All_Orders 7 photo"}, {}},
        {"/uploads/1/a.png", false, {"address /uploads/1/a.png of owner/demo"}, {}},
        {"https://cdn.example.com/a.png", true, {"address https://cdn.example.com/a.png of owner/demo"}, {}},
        {"not a url at all", true, {"record All_Orders 7 photo"}, {}},
        {std::nullopt, true, {}, {"empty photo"}},
        {"", false, {}, {"empty photo"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.photo.value_or("<none>"));
        // The service and the presenter are shared by all cases, so what the case before left must
        // go before the exact comparisons below.
        downloads->calls.clear();
        presenter->calls.clear();
        auto interactor = engine(formWith(c.photo), c.onRecord);
        // Supplies the "of owner/demo" part of the requests made by address.
        interactor->application = Application::minimal("owner", "demo");
        interactor->downloadData({FieldAccessPath::field("photo")});
        EXPECT_EQ(downloads->names(), c.requests);
        EXPECT_EQ(presenter->calls, c.presenterCalls);
    }
}

TEST_F(DownloadTest, ARecordsFileThatFailsIsAskedOnceMoreByAddress) {
    auto interactor = engine(formWith("/uploads/1/a.png", "/uploads/2/m.pdf"), true);
    interactor->downloadData({FieldAccessPath::field("photo"), FieldAccessPath::field("manual")});
    ASSERT_EQ(downloads->calls.size(), 2u);
    // The second request is answered first, so the file has to be matched to its field by more
    // than the order of arrival.
    downloads->calls[1].completion(bytes("PDF"));
    downloads->calls[0].completion(Base::makeUnexpected(someError()));
    settle();
    EXPECT_THAT(presenter->calls, ElementsAre("media manual /uploads/2/m.pdf PDF"));
    ASSERT_EQ(downloads->calls.size(), 3u) << "one retry, for the photo only";
    // Only the start is compared, as this test sets no application of its own and the owner part
    // is not its concern.
    EXPECT_THAT(downloads->calls[2].name, ::testing::StartsWith("address /uploads/1/a.png"));
    // The retry fails too. Now the presenter hears of the failure, with the path that was asked
    // for, and the count below stays at three: record, record, one address.
    downloads->calls[2].completion(Base::makeUnexpected(someError()));
    settle();
    EXPECT_THAT(presenter->calls,
                ElementsAre("media manual /uploads/2/m.pdf PDF", "urlFailed photo /uploads/1/a.png"));
    EXPECT_EQ(downloads->calls.size(), 3u);
}

TEST_F(DownloadTest, ALateFileForAFieldThatTookAnotherIsDropped) {
    auto interactor = engine(formWith("https://cdn.example.com/old.png"), false);
    interactor->downloadData({FieldAccessPath::field("photo")});
    // The user picks a new photo before the old one arrives.
    ImageFieldValue picked;
    picked.sourcePath = "/uploads/5/new.png";
    interactor->saveChanges(FieldAccessPath::field("photo"), InputValues(picked));
    // The answer belongs to old.png, while the field now names new.png. Delivering it would put
    // the old picture over the new choice, so the presenter must hear nothing.
    downloads->calls[0].completion(bytes("OLD"));
    settle();
    EXPECT_THAT(presenter->calls, IsEmpty());

    interactor->downloadData({FieldAccessPath::field("photo")});
    downloads->calls[1].completion(bytes("NEW"));
    presenter.reset();  // the screen closed: nothing to tell, nothing breaks
    settle();
}

TEST_F(DownloadTest, AnImagesMarksComeFromTheRecordOrElseFromTheValueTheFormHolds) {
    // A form for a new record asks nothing and answers nothing.
    auto fresh = engine(formWith("/uploads/1/a.png"), false);
    // There is no record to read marks from, so not even a request is made.
    fresh->downloadAnnotationInfo(FieldAccessPath::field("photo"));
    EXPECT_THAT(downloads->names(), IsEmpty());

    // This photo already holds bytes and two marks, which makes the fallback visible: "HELD" can
    // only come from the form and "SERVED" only from the answer.
    auto photo = std::make_shared<ImageField>(named("photo"));
    photo->value.sourcePath = "/uploads/1/a.png";
    photo->value.fileData = bytes("HELD");
    photo->value.annotationInfo = std::map<std::string, std::string>{{"arrow", "1"}, {"text", "Leak"}};
    auto manual = std::make_shared<FileUploadField>(named("manual"));
    manual->value.sourcePath = "/uploads/2/m.pdf";
    auto interactor = engine(makeForm({photo, manual}), true);
    struct Case {
        std::string field;
        std::optional<AnnotatedResponse> answer;  // none: the request fails
        std::vector<std::string> calls;
    } cases[] = {
        {"photo", AnnotatedResponse{bytes("SERVED"), std::nullopt}, {"annotated photo SERVED none"}},
        {"photo",
         AnnotatedResponse{bytes("SERVED"), JSONDictionary{{"circle", JSONValue("2")}}},
         {"annotated photo SERVED circle"}},
        {"photo", std::nullopt, {"annotated photo HELD arrow,text"}},
        {"manual", std::nullopt, {}},
        {"missing", std::nullopt, {}},
    };
    // A served answer wins even when it carries no marks, so the held arrow and text are not mixed
    // into it. Only a failed request falls back to the value in the form, and only for an image:
    // the upload field and the missing field then report nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        presenter->calls.clear();
        downloads->annotated.clear();
        interactor->downloadAnnotationInfo(FieldAccessPath::field(c.field));
        // Each case makes its request, even for the field the form lacks; the field matters only
        // once the answer is in.
        ASSERT_EQ(downloads->annotated.size(), 1u);
        // The list of calls is not cleared between cases, so the newest name is the one to
        // compare.
        EXPECT_EQ(downloads->names().back(), "annotated All_Orders 7 " + c.field);
        if (c.answer)
            downloads->annotated.front()(*c.answer);
        else
            downloads->annotated.front()(Base::makeUnexpected(someError()));
        settle();
        EXPECT_EQ(presenter->calls, c.calls);
    }
    // An answer after the screen has gone changes nothing.
    interactor->downloadAnnotationInfo(FieldAccessPath::field("photo"));
    presenter.reset();
    // The list still holds the answered request of the last case, so the new one is at the back.
    downloads->annotated.back()(AnnotatedResponse{bytes("LATE"), std::nullopt});
    settle();
}

}  // namespace downloadtest
}  // namespace enginetest
