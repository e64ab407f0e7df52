// Field edits in the rows listing's inline rows, as the form's screen copy,
// the engine and its uploads and on-user-input runs hear them.

#include "FormScreenFixture.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace rowedits {

using namespace formscreen;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace rr = RIRavaRodidirov;

// The screen and the engine writing to one log, so their order shows.
class RowView : public RecordingView {
public:
    std::vector<std::string>* log = nullptr;
    void reload(const Positions& positions, bool animated) override {
        RecordingView::reload(positions, animated);
        log->push_back("redraw");
    }
};

class RowEngine : public FakeInteractor {
public:
    std::vector<std::string>* log = nullptr;
    using FakeInteractor::saveChanges;
    void saveChanges(const FieldAccessPath& path, const rr::InputValues&) override {
        log->push_back("write " + path.fieldLinkName());
    }
    void checkAndExecuteRule(const std::string& linkName) override { log->push_back("rule " + linkName); }
    void checkForUserInputChanges(const FieldAccessPath& path, const std::optional<std::string>& tagId,
                                  bool updateLocation) override {
        log->push_back("onUserInput " + path.fieldLinkName() + " tag=" + tagId.value_or("none") +
                       (updateLocation ? " located" : ""));
    }
    void uploadData(const FieldAccessPath& path, const std::string& fileName, const rr::Bytes&,
                    const std::optional<std::map<std::string, std::string>>& annotationInfo) override {
        log->push_back("upload " + path.fieldLinkName() + " " + fileName +
                       (annotationInfo ? " with drawing" : ""));
    }
    void downLoadPublicData(const FieldAccessPath& path, const std::string& url) override {
        log->push_back("download " + path.fieldLinkName() + " " + url);
    }
    void fetchLocation(const FieldAccessPath& path,
                       const std::optional<rr::AddressElements>& elements) override {
        log->push_back("locate " + path.fieldLinkName() + (elements ? " " + elements->city : ""));
    }
};

class RowEditTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        engine->log = &log;
        view->log = &log;
        parts.interactor = engine;
        parts.view = view;
        parts.build();
        const auto form = parseForm(
            R"({"linkName": "f", "displayName": "F", "appLinkName": "a", "appOwnerName": "o", "fields": [
                {"type": "subForm", "linkName": "parts", "displayName": "Parts",
                 "fields": [{"type": "singleLine", "linkName": "part_name", "displayName": "Part"},
                            {"type": "dropdown", "linkName": "grade", "displayName": "Grade",
                             "choices": [{"key": "a", "value": "A"}, {"key": "b", "value": "B"}]},
                            {"type": "image", "linkName": "photo", "displayName": "Photo"}],
                 "rows": [{"entryId": "r1", "values": {"part_name": "Valve"}},
                          {"entryId": "r2", "values": {"part_name": "Gasket"}}]}]})");
        engine->current = form;
        parts.presenter->loadView(form, {});
        log.clear();
    }
    static FieldAccessPath in(const std::string& entryId, const std::string& field) {
        return FieldAccessPath::subFormField("parts", entryId, field);
    }
    plexora::SubFormViewModel screenCopy() const {
        return *parts.presenter->dataSource()
                    ->getViewModel(FieldAccessPath::field("parts"))
                    .as<plexora::SubFormViewModel>();
    }
    std::string shownPart(const std::string& entryId) const {
        for (const auto& record : screenCopy().records)
            if (record.entry.entryId == entryId)
                if (const auto* text =
                        std::get_if<rr::TextFieldValue>(&record.entry.values.at(in(entryId, "part_name"))))
                    return text->value;
        return "?";
    }
    static rr::ImageFieldValue photo(bool withDrawing) {
        rr::ImageFieldValue image;
        image.fileData = rr::Bytes{1, 2, 3};
        image.fileName = "pump.png";
        if (withDrawing) image.annotationInfo = std::map<std::string, std::string>{{"strokes", "[]"}};
        return image;
    }

    std::vector<std::string> log;
    std::shared_ptr<RowEngine> engine = std::make_shared<RowEngine>();
    std::shared_ptr<RowView> view = std::make_shared<RowView>();
    PresenterParts parts;
};

TEST_F(RowEditTest, TypingStoresWithoutRunsAndEndingRunsWhenAsked) {
    auto& presenter = *parts.presenter;
    const auto listing = screenCopy();
    presenter.didChange(rr::TextFieldValue{"Valve 2"}, in("r1", "part_name"), listing);
    EXPECT_THAT(log, ElementsAre("redraw", "write part_name"));
    EXPECT_EQ(shownPart("r1"), "Valve 2");

    log.clear();
    presenter.didEndEditing(rr::TextFieldValue{"Valve 3"}, in("r1", "part_name"), listing, false, true);
    presenter.didEndEditing(rr::TextFieldValue{"Valve 4"}, in("r1", "part_name"), listing, true, false);
    EXPECT_THAT(log, ElementsAre("redraw", "write part_name",  //
                                 "redraw", "write part_name", "onUserInput part_name tag=none"));
    EXPECT_EQ(shownPart("r1"), "Valve 4");
    EXPECT_EQ(shownPart("r2"), "Gasket");
}

TEST_F(RowEditTest, AChoiceRunsOnUserInputUnderItsSelectedKey) {
    auto& presenter = *parts.presenter;
    const auto listing = screenCopy();
    presenter.update(
        rr::SingleSelectChoiceFieldValue{{{"a", "A"}, {"b", "B"}}, rr::Choice{"b", "B"}, {}, false},
        in("r2", "grade"), listing, true, true);
    presenter.update(rr::SingleSelectChoiceFieldValue{{{"a", "A"}}, std::nullopt, {}, false},
                     in("r2", "grade"), listing, true, true);
    presenter.update(rr::MultiSelectChoiceFieldValue{{}, {{"x", "X"}, {"y", "Y"}, {"z", "Z"}}, {}, false},
                     in("r2", "grade"), listing, true, false);
    presenter.executeOnUserInput(in("r2", "grade"), listing, std::nullopt);
    std::vector<std::string> runs;
    for (const auto& line : log)
        if (line.rfind("onUserInput", 0) == 0) runs.push_back(line);
    EXPECT_THAT(runs, ElementsAre("onUserInput grade tag=b located", "onUserInput grade tag=none located",
                                  "onUserInput grade tag=z", "onUserInput grade tag=none located"));
}

TEST_F(RowEditTest, AnImageUploadsWithItsDrawingBeforeItIsStored) {
    auto& presenter = *parts.presenter;
    const auto listing = screenCopy();
    presenter.update(photo(true), in("r1", "photo"), listing, false, false);
    EXPECT_THAT(log, ElementsAre("redraw", "upload photo pump.png with drawing", "write photo"));

    log.clear();
    presenter.upload(photo(true), in("r1", "photo"), listing);
    presenter.upload(rr::MediaFieldValue{}, in("r1", "photo"), listing);  // no file: nothing
    EXPECT_THAT(log, ElementsAre("upload photo pump.png with drawing"));
}

TEST_F(RowEditTest, SeveralValuesAreEachStoredThenUploadedAndRedrawnOnce) {
    auto& presenter = *parts.presenter;
    plexora::SubFormReportDelegate::FieldValues values;
    values[in("r2", "photo")] = photo(true);
    presenter.update(values, in("r2", "part_name"), screenCopy(), true, true);
    // The drawing is not lost when the row hands several values at once.
    EXPECT_THAT(log, ElementsAre("write photo", "upload photo pump.png with drawing", "redraw",
                                 "onUserInput part_name tag=none located"));

    values.clear();
    values[in("r1", "part_name")] = rr::TextFieldValue{"Seal"};
    values[in("r2", "part_name")] = rr::TextFieldValue{"Hose"};
    log.clear();
    presenter.update(values, in("r1", "part_name"), screenCopy(), false, false);
    EXPECT_EQ(std::count(log.begin(), log.end(), "redraw"), 1);
    EXPECT_EQ(shownPart("r1"), "Seal");
    EXPECT_EQ(shownPart("r2"), "Hose");

    log.clear();
    presenter.update(plexora::SubFormReportDelegate::FieldValues{}, in("r1", "part_name"), screenCopy(), true,
                     false);
    EXPECT_THAT(log, ElementsAre("onUserInput part_name tag=none"));
}

TEST_F(RowEditTest, ImagesByUrlAndAddressLookupsGoToTheEngine) {
    auto& presenter = *parts.presenter;
    presenter.downloadUrlImage(in("r1", "photo"), "https://example.test/p.png", screenCopy());
    rr::AddressElements address;
    address.city = "Bergen";
    presenter.fetchLocation(in("r1", "part_name"), address, screenCopy());
    presenter.fetchLocation(in("r1", "part_name"), std::nullopt, screenCopy());
    EXPECT_THAT(log, ElementsAre("download photo https://example.test/p.png", "locate part_name Bergen",
                                 "locate part_name"));
}

TEST_F(RowEditTest, WithoutAnEngineOnlyTheScreenCopyChanges) {
    PresenterParts bare;
    bare.interactor = nullptr;
    bare.view = view;
    bare.build();
    const auto form = *engine->current;
    bare.presenter->loadView(form, {});
    log.clear();
    bare.presenter->didEndEditing(rr::TextFieldValue{"Clamp"}, in("r2", "part_name"), screenCopy(), true,
                                  true);
    bare.presenter->update(photo(true), in("r2", "photo"), screenCopy(), true, true);
    bare.presenter->executeOnUserInput(in("r2", "part_name"), screenCopy(), "t");
    EXPECT_THAT(log, ElementsAre("redraw", "redraw"));
    const auto* rows = bare.presenter->dataSource()
                           ->getViewModel(FieldAccessPath::field("parts"))
                           .as<plexora::SubFormViewModel>();
    ASSERT_TRUE(rows);
    EXPECT_EQ(std::get<rr::TextFieldValue>(rows->records[1].entry.values.at(in("r2", "part_name"))).value,
              "Clamp");
}

// A row editor opened by the form itself: only files start on the way; the
// row lands whole when submitted.
TEST_F(RowEditTest, ARowEditorsValuesWaitForTheRowExceptFiles) {
    auto& presenter = *parts.presenter;
    presenter.update(rr::TextFieldValue{"Washer"}, in("r1", "part_name"), true, true);
    presenter.update(photo(true), in("r1", "photo"), true, true);
    EXPECT_THAT(log, ElementsAre("upload photo pump.png with drawing"));
    EXPECT_EQ(shownPart("r1"), "Valve");

    log.clear();
    presenter.initialCapturingPerformed(screenCopy(), "r2");
    EXPECT_THAT(log, ElementsAre("redraw"));
    EXPECT_TRUE(screenCopy().recordsInitialCapturingInfo.at("r2"));
}

TEST_F(RowEditTest, ARowEditorLearnsTheFormItIsPartOf) {
    auto& presenter = *parts.presenter;
    EXPECT_EQ(presenter.formUniqueID(), engine->current->getUniqueID());
    engine->current.reset();
    EXPECT_EQ(presenter.formUniqueID(), std::nullopt);
    PresenterParts bare;
    bare.interactor = nullptr;
    bare.build();
    EXPECT_EQ(bare.presenter->viewLinkName(), std::nullopt);
    EXPECT_TRUE(bare.presenter->standardOCRFieldsTobeRemoved(in("r1", "photo")).empty());
}

}  // namespace rowedits
