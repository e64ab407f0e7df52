// An AR field's library list and viewer as the form answers them: models
// picked and removed, the library's sets loaded once, files handed through.

#include "FormScreenFixture.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace arresults {

using namespace formscreen;
using ::testing::ElementsAre;
namespace rr = RIRavaRodidirov;

class ARView : public RecordingView {
public:
    std::vector<std::string>* log = nullptr;
    void reload(const Positions& positions, bool animated) override {
        RecordingView::reload(positions, animated);
        log->push_back("redraw");
    }
    void showARLimitationBanner() override { log->push_back("banner"); }
};

class AREngine : public FakeInteractor {
public:
    std::vector<std::string>* log = nullptr;
    ARSetsCompletion pendingSets;
    using FakeInteractor::saveChanges;
    void saveChanges(const FieldAccessPath& path, const rr::InputValues& value) override {
        const auto* ar = value.as<rr::ARFieldValue>();
        log->push_back("write " + path.fieldLinkName() + "=" + (ar && ar->model ? ar->model->id : "none") +
                       " tags " + std::to_string(ar ? ar->annotation.size() : 0) + " saturation " +
                       std::to_string(ar ? ar->saturation.value : -1).substr(0, 3));
    }
    void checkAndExecuteRule(const std::string& linkName) override { log->push_back("rule " + linkName); }
    void checkForUserInputChanges(const FieldAccessPath& path, const std::optional<std::string>&,
                                  bool) override {
        log->push_back("onUserInput " + path.fieldLinkName());
    }
    void fetchARSets(const FieldAccessPath& path, ARSetsCompletion completion) override {
        log->push_back("fetch sets " + path.fieldLinkName());
        pendingSets = std::move(completion);
    }
    void downloadARModelThumbnail(const rr::ARModel& model, const FieldAccessPath&,
                                  ARDataCompletion completion) override {
        log->push_back("thumbnail " + model.id);
        completion(Base::makeUnexpected(Base::makeError<Base::GenericError>("offline")));
    }
};

class ARResultTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        engine->log = &log;
        view->log = &log;
        parts.interactor = engine;
        parts.view = view;
        parts.build();
        engine->current = parseForm(
            R"({"linkName": "f", "displayName": "F", "appLinkName": "a", "appOwnerName": "o", "fields": [
                {"type": "ar", "linkName": "showroom", "displayName": "Showroom"}]})");
        parts.presenter->loadView(*engine->current, {});
        auto held = field();
        held.mutateAs<plexora::ARViewModel>()->saturation.value = 0.4;
        parts.presenter->dataSource()->setViewModel(FieldAccessPath::field("showroom"), held);
        log.clear();
    }
    plexora::FieldViewModel field() const {
        return parts.presenter->dataSource()->getViewModel(FieldAccessPath::field("showroom"));
    }
    const plexora::ARViewModel& ar() {
        held = field();
        return *held.as<plexora::ARViewModel>();
    }

    std::vector<std::string> log;
    std::shared_ptr<AREngine> engine = std::make_shared<AREngine>();
    std::shared_ptr<ARView> view = std::make_shared<ARView>();
    PresenterParts parts;
    plexora::FieldViewModel held;
};

TEST_F(ARResultTest, APickedModelAndItsRemovalKeepTheFieldsSaturation) {
    auto& presenter = *parts.presenter;
    const rr::ARModel chair{"m1", "Chair", "chair.usdz", ""};
    presenter.fieldEditor()->didSelect(
        chair, {rr::ARTag{"t1", "Seat", 0, 0, 0}, rr::ARTag{"t2", "Leg", 1, 0, 0}}, ar());
    presenter.fieldEditor()->deleteARModel(ar());
    EXPECT_THAT(log, ElementsAre("redraw", "write showroom=m1 tags 2 saturation 0.4", "onUserInput showroom",
                                 "rule showroom", "redraw", "write showroom=none tags 0 saturation 0.4",
                                 "onUserInput showroom", "rule showroom"));
}

TEST_F(ARResultTest, SetsLoadOnceAndArriveOnTheMainThread) {
    auto& presenter = *parts.presenter;
    std::vector<std::string> answers;
    auto record = [&](rr::Result<std::vector<rr::ARSet>> result) {
        answers.push_back(result ? std::to_string(result->size()) + " sets" : "failed");
    };
    presenter.fetchARSets(ar(), record);
    EXPECT_THAT(log, ElementsAre("fetch sets showroom"));
    // The core answers; the table changes only once the main queue runs.
    engine->pendingSets(std::vector<rr::ARSet>{{"Furniture", {}}, {"Lamps", {}}});
    EXPECT_TRUE(answers.empty());
    pump();
    EXPECT_THAT(answers, ElementsAre("2 sets"));
    EXPECT_EQ(ar().arLibrary.size(), 2u);

    // Held sets answer at once, with no request.
    log.clear();
    presenter.fetchARSets(ar(), record);
    EXPECT_THAT(answers, ElementsAre("2 sets", "2 sets"));
    EXPECT_TRUE(log.empty());
}

TEST_F(ARResultTest, AFailedLoadChangesNothingAndFilesPassThrough) {
    auto& presenter = *parts.presenter;
    std::vector<std::string> answers;
    presenter.fetchARSets(ar(), [&](rr::Result<std::vector<rr::ARSet>> result) {
        answers.push_back(result ? "sets" : "failed");
    });
    engine->pendingSets(Base::makeUnexpected(Base::makeError<Base::GenericError>("offline")));
    pump();
    EXPECT_THAT(answers, ElementsAre("failed"));
    EXPECT_TRUE(ar().arLibrary.empty());

    presenter.downloadThumbnail({"m1", "Chair", "", ""}, ar(), [&](rr::Result<Foundation::Data> result) {
        answers.push_back(result ? "thumbnail" : "no thumbnail");
    });
    presenter.downloadAnnotation({"m1", "Chair", "", ""}, ar(),
                                 [&](rr::Result<std::vector<rr::ARTag>> result) {
                                     answers.push_back(std::to_string(result->size()) + " tags");
                                 });
    presenter.showARLimitationBanner();
    EXPECT_THAT(answers, ElementsAre("failed", "no thumbnail", "0 tags"));
    EXPECT_THAT(log, ElementsAre("fetch sets showroom", "thumbnail m1", "banner"));
}

}  // namespace arresults
