// Taps on media and AR fields, AR thumbnails and web cells' heights, as the
// router, the engine and the screen hear them.

#include "FormScreenFixture.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/Managers/FormFieldManagers.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/MediaDataState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace mediataps {

using namespace formscreen;
using plexora::AROutputType;
using plexora::MediaInputType;
using plexora::MediaOutputType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MediaRouter : public RecordingRouter {
public:
    // What the router would open: the kind's input or action sheet.
    void presentMediaController(const plexora::MediaRequest& request) override {
        if (!request.opensManager()) return;
        opened(mediaKindName(request.field->fieldType()) +
                   (std::holds_alternative<MediaInputType>(request.action) ? " input" : " output"),
               !request.delegate.expired());
    }
    static std::string mediaKindName(RIRavaRodidirov::FieldType type) {
        return type == RIRavaRodidirov::FieldType::fileUpload
                   ? "file"
                   : std::string(RIRavaRodidirov::fieldTypeName(type));
    }
    void annotationInfo(const std::optional<RIRavaRodidirov::JSONDictionary>& marks, const Bytes& imageData,
                        const Path& path, const plexora::FieldViewModel& subForm) override {
        calls.push_back("annotation " + path.fieldLinkName() + " " + std::to_string(imageData.size()) +
                        " bytes, " + std::to_string(marks ? marks->size() : 0) + " marks" +
                        (subForm ? " in a row" : ""));
    }
    void media(const Bytes&, const Path& path, const std::string& sourcePath,
               const plexora::FieldViewModel& subForm) override {
        calls.push_back("media " + path.fieldLinkName() + " " + sourcePath + (subForm ? " in a row" : ""));
    }
    void opened(const std::string& what, bool hasDelegate) {
        calls.push_back(what + (hasDelegate ? "" : " (no delegate)"));
    }
};

class MediaView : public RecordingView {
public:
    using RecordingView::hideDisabledBanner;
    void hideDisabledBanner(bool) override { calls.push_back("hideDisabledBanner"); }
    void reloadValuesForCells(const Positions& positions) override {
        calls.push_back("reloadValues(" + std::to_string(positions.size()) + ")");
    }
    void reloadWebViewHeightForCells(const Positions& positions) override {
        calls.push_back("reloadWebViewHeight(" + std::to_string(positions.size()) + ")");
    }
};

// An engine whose thumbnail downloads wait for the test to finish them.
class ThumbnailEngine : public FakeInteractor {
public:
    std::vector<std::string> log;
    using FakeInteractor::saveChanges;
    void saveChanges(const FieldAccessPath& path, const RIRavaRodidirov::InputValues& value) override {
        const auto* image = value.as<RIRavaRodidirov::ImageFieldValue>();
        log.push_back("save " + path.fieldLinkName() + "=" +
                      (image && !image->fileData ? image->sourcePath.value_or("") : "?"));
    }
    void checkAndExecuteRule(const std::string& linkName) override { log.push_back("rule " + linkName); }
    void checkForUserInputChanges(const FieldAccessPath& path, const std::optional<std::string>&,
                                  bool) override {
        log.push_back("onUserInput " + path.fieldLinkName());
    }
    void downLoadPublicData(const FieldAccessPath& path, const std::string& urlString) override {
        log.push_back("fetch " + path.fieldLinkName() + " " + urlString);
    }
    std::vector<std::pair<std::string, std::function<void(RIRavaRodidirov::Result<Foundation::Data>)>>>
        downloads;
    void downloadARModelThumbnail(
        const RIRavaRodidirov::ARModel& model, const FieldAccessPath&,
        std::function<void(RIRavaRodidirov::Result<Foundation::Data>)> done) override {
        downloads.emplace_back(model.id, std::move(done));
    }
};

class MediaTapTest : public FormScreenFixture {
protected:
    void load(const std::string& fieldsJson) {
        parts.interactor = engine;
        parts.router = router;
        parts.view = view;
        parts.build();
        const auto form = parseForm(
            R"({"linkName": "f", "displayName": "F", "appLinkName": "a", "appOwnerName": "o", "fields": [)" +
            fieldsJson + "]}");
        engine->current = form;
        parts.presenter->loadView(form, {});
        view->calls.clear();
        router->calls.clear();
    }
    plexora::FieldViewModel field(const std::string& linkName) const {
        return parts.presenter->dataSource()->getViewModel(FieldAccessPath::field(linkName));
    }
    // Gives an AR field a chosen model, as the AR picker would.
    plexora::FieldViewModel withModel(const std::string& linkName, const std::string& modelId) {
        auto vm = field(linkName);
        vm.mutateAs<plexora::ARViewModel>()->model = RIRavaRodidirov::ARModel{modelId, "Pump", "", ""};
        parts.presenter->dataSource()->setViewModel(FieldAccessPath::field(linkName), vm);
        return vm;
    }
    void finishDownload(std::size_t index, std::optional<std::string> bytes) {
        auto done = engine->downloads.at(index).second;
        if (bytes)
            done(Foundation::Data::fromString(*bytes));
        else
            done(Base::makeUnexpected(Base::Error()));
        settle();
    }

    std::shared_ptr<ThumbnailEngine> engine = std::make_shared<ThumbnailEngine>();
    std::shared_ptr<MediaRouter> router = std::make_shared<MediaRouter>();
    std::shared_ptr<MediaView> view = std::make_shared<MediaView>();
    PresenterParts parts;
};

constexpr const char* mediaFields = R"({"type": "image", "linkName": "photo", "displayName": "Photo"},
    {"type": "fileUpload", "linkName": "doc", "displayName": "Doc"},
    {"type": "signature", "linkName": "sign", "displayName": "Sign"},
    {"type": "audio", "linkName": "voice", "displayName": "Voice"},
    {"type": "ar", "linkName": "pump", "displayName": "Pump"},
    {"type": "ar", "linkName": "spare", "displayName": "Spare"},
    {"type": "singleLine", "linkName": "note", "displayName": "Note"})";

TEST_F(MediaTapTest, ATapOpensTheInputOrActionsOfItsKindAfterClearingTheError) {
    load(mediaFields);
    auto& presenter = *parts.presenter;
    parts.presenter->dataSource()->setErrorMessage(FieldAccessPath::field("photo"), "Required");
    presenter.fieldEditor()->mediaInputTapped(field("photo"), MediaInputType::camera, nullptr);
    EXPECT_THAT(view->calls, ElementsAre("beginUpdates", "endUpdates", "hideDisabledBanner"));
    EXPECT_FALSE(field("photo")->fieldBase.error);

    struct Case {
        const char* field;
        bool input;
        std::vector<std::string> opened;
    } cases[] = {
        {"photo", true, {"image input"}},
        {"doc", true, {"file input"}},
        {"sign", true, {}},
        {"voice", true, {}},
        {"pump", true, {}},
        {"photo", false, {"image output"}},
        {"sign", false, {"signature output"}},
        {"voice", false, {"audio output"}},
        {"note", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + (c.input ? " input" : " output"));
        router->calls.clear();
        view->calls.clear();
        if (c.input)
            presenter.fieldEditor()->mediaInputTapped(field(c.field), MediaInputType::gallery, nullptr);
        else
            presenter.fieldEditor()->mediaOutputTapped(field(c.field), MediaOutputType::view, nullptr);
        EXPECT_EQ(router->calls, c.opened);
        // No error was shown: no re-measure; the banner goes all the same.
        EXPECT_THAT(view->calls, ElementsAre("hideDisabledBanner"));
    }
    // An AR tap on another kind leaves the field alone.
    router->calls.clear();
    view->calls.clear();
    presenter.fieldEditor()->arOutputTapped(field("photo"), AROutputType::edit, nullptr);
    presenter.fieldEditor()->arOutputTapped(plexora::FieldViewModel(), AROutputType::edit, nullptr);
    EXPECT_THAT(view->calls, IsEmpty());
    presenter.fieldEditor()->arOutputTapped(field("pump"), AROutputType::delete_, nullptr);
    EXPECT_THAT(router->calls, ElementsAre("ar output"));
}

TEST_F(MediaTapTest, EachModelsThumbnailDownloadsOnceAndReachesEveryFieldShowingIt) {
    load(mediaFields);
    auto& presenter = *parts.presenter;
    const auto pump = withModel("pump", "m1");
    const auto spare = withModel("spare", "m1");
    EXPECT_EQ(presenter.downloadARThumbnail(*pump.as<plexora::ARViewModel>()), std::nullopt);
    EXPECT_EQ(presenter.downloadARThumbnail(*spare.as<plexora::ARViewModel>()), std::nullopt);
    ASSERT_EQ(engine->downloads.size(), 1u);
    finishDownload(0, "png");
    // Both fields of the model show it, in one reload.
    EXPECT_THAT(view->calls, ElementsAre("reloadValues(2)"));
    const auto data = presenter.downloadARThumbnail(*spare.as<plexora::ARViewModel>());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->toString(), "png");
    EXPECT_EQ(engine->downloads.size(), 1u);
    // No model: nothing to ask for.
    plexora::ARViewModel empty = *pump.as<plexora::ARViewModel>();
    empty.model.reset();
    EXPECT_EQ(presenter.downloadARThumbnail(empty), std::nullopt);
    EXPECT_EQ(engine->downloads.size(), 1u);
}

TEST_F(MediaTapTest, AFailedThumbnailIsTriedAgainTheNextTimeACellAsks) {
    load(mediaFields);
    auto& presenter = *parts.presenter;
    const auto pump = withModel("pump", "m2");
    presenter.downloadARThumbnail(*pump.as<plexora::ARViewModel>());
    finishDownload(0, std::nullopt);
    EXPECT_THAT(view->calls, IsEmpty());
    presenter.downloadARThumbnail(*pump.as<plexora::ARViewModel>());
    ASSERT_EQ(engine->downloads.size(), 2u);
    finishDownload(1, "jpg");
    EXPECT_TRUE(presenter.downloadARThumbnail(*pump.as<plexora::ARViewModel>()));
}

TEST_F(MediaTapTest, WithoutAnEngineAThumbnailIsNotLeftDownloadingForGood) {
    load(mediaFields);
    const auto pump = withModel("pump", "m3");
    PresenterParts bare;
    bare.interactor = nullptr;
    bare.build();
    bare.presenter->loadView(*engine->current, {});
    EXPECT_EQ(bare.presenter->downloadARThumbnail(*pump.as<plexora::ARViewModel>()), std::nullopt);
    // The same model with an engine still downloads.
    parts.presenter->downloadARThumbnail(*pump.as<plexora::ARViewModel>());
    EXPECT_EQ(engine->downloads.size(), 1u);
}

TEST_F(MediaTapTest, AWebCellsHeightIsStoredAndItsRowMeasuredAgain) {
    load(R"({"type": "notes", "linkName": "intro", "displayName": "Intro", "value": "<b>Hi</b>"},
            {"type": "singleLine", "linkName": "t", "displayName": "T"})");
    auto& presenter = *parts.presenter;
    // Compact: one batch update around each report, changed or not.
    presenter.didLoad(field("intro"), 80);
    presenter.didLoad(field("intro"), 80);
    presenter.didLoad(field("t"), 80);
    EXPECT_THAT(view->calls, ElementsAre("beginUpdates", "endUpdates", "beginUpdates", "endUpdates",
                                         "beginUpdates", "endUpdates"));
    view->calls.clear();
    view->mode = plexora::FormViewMode::regular;
    presenter.didLoad(field("intro"), 80);
    presenter.didLoad(field("intro"), 120);
    presenter.didLoad(plexora::FieldViewModel(), 120);
    EXPECT_THAT(view->calls, ElementsAre("reloadWebViewHeight(1)"));
}

TEST_F(MediaTapTest, ATypedImageLinkIsHeldFetchedAndOnlyItsOwnAnswerIsShown) {
    load(mediaFields);
    auto& presenter = *parts.presenter;
    const auto image = [&] { return *field("photo").as<plexora::ImageViewModel>(); };
    presenter.fieldEditor()->upload("", image());
    EXPECT_THAT(engine->log, IsEmpty());
    EXPECT_EQ(image().dataState, plexora::MediaDataState::empty);

    presenter.fieldEditor()->upload("https://cdn.example.org/a.png", image());
    presenter.fieldEditor()->upload("https://cdn.example.org/b.png", image());
    EXPECT_THAT(engine->log, ElementsAre("save photo=https://cdn.example.org/a.png", "onUserInput photo",
                                         "rule photo", "fetch photo https://cdn.example.org/a.png",
                                         "save photo=https://cdn.example.org/b.png", "onUserInput photo",
                                         "rule photo", "fetch photo https://cdn.example.org/b.png"));
    EXPECT_THAT(view->calls, ElementsAre("reload(1)", "reload(1)"));
    // The first address's late answer is not the field's any more.
    view->calls.clear();
    presenter.urlImageDownLoadFailed(FieldAccessPath::field("photo"), "https://cdn.example.org/a.png");
    EXPECT_EQ(image().dataState, plexora::MediaDataState::fetching);
    EXPECT_THAT(view->calls, IsEmpty());
    presenter.urlImageDownLoadFailed(FieldAccessPath::field("photo"), "https://cdn.example.org/b.png");
    EXPECT_EQ(image().dataState, plexora::MediaDataState::corrupted);
    EXPECT_EQ(image().sourcePath(), "https://cdn.example.org/b.png");
    EXPECT_THAT(view->calls, ElementsAre("reload(1)"));
}

TEST_F(MediaTapTest, AnImagesMarksAreStoredAndPassedOnAndOnlyRowFilesReachTheRouter) {
    load(mediaFields);
    auto& presenter = *parts.presenter;
    const RIRavaRodidirov::JSONDictionary marks{{"arrow", RIRavaRodidirov::JSONValue("1")}};
    presenter.annotatedInfo(FieldAccessPath::field("photo"), marks, RIRavaRodidirov::Bytes(3, 'x'));
    const auto* image = field("photo").as<plexora::ImageViewModel>();
    ASSERT_TRUE(image && image->annotationDict);
    EXPECT_EQ(image->annotationDict->size(), 1u);
    EXPECT_THAT(view->calls, ElementsAre("reload(1)"));
    EXPECT_THAT(router->calls, ElementsAre("annotation photo 3 bytes, 1 marks"));

    // A form field's download stays with the form; only a row's goes on.
    router->calls.clear();
    presenter.media(RIRavaRodidirov::Bytes(2, 'y'), FieldAccessPath::field("doc"), "/uploads/1/m.pdf");
    EXPECT_THAT(router->calls, IsEmpty());
}

}  // namespace mediataps
