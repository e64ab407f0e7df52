/*
 * The tests call the presenter's AR viewer callbacks directly and check how it answers requests
 * for a model file and for its tags and details. What to load comes from the "arData" entry in the
 * viewer's user info. The service fake keeps each completion in `models` or `details`, and a test
 * invokes it by hand to pick the outcome. Failures are treated differently: a download passes the
 * error on, while details turn it into an empty answer.
 */
#include "Report/ReportLoading/ReportARPresenter.h"

#include "Report/ReportEnums.h"

#include "ReportTestSupport.h"
#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/Form/FieldValues.h"

#include <gtest/gtest.h>

namespace {

using namespace reporttest;

// A read-only viewer of a report value, as the report's action router opens it.
std::shared_ptr<plexora::ARViewController> viewerWith(std::optional<plexora::ARUserInfo> info) {
    // The delegate and both view references are empty weak pointers, so the viewer serves here
    // only to carry `info` to the presenter.
    return UIKit::UIViewController::make<plexora::ARViewController>(
        RIRavaRodidirov::ARModel{}, plexora::ARViewMode::read, false,
        std::weak_ptr<plexora::ARViewControllerDelegate>(), std::weak_ptr<UIKit::UIView>(),
        std::weak_ptr<UIKit::UIViewController>(), std::move(info));
}

// Hands itself out as the cacher's delegate. shared_from_this needs an owning shared_ptr, so
// instances must be created with make_shared, as the fixture does.
class Presenter final : public plexora::ReportARPresenter, public std::enable_shared_from_this<Presenter> {
protected:
    std::shared_ptr<RIRavaRodidirov::ARCacherDelegate> arCacher() override { return shared_from_this(); }
};

class ReportARPresenterTest : public RuntimeFixture {
protected:
    // Declared ahead of the presenter, so it is constructed before it and destroyed after it.
    InstalledReportService installed;
    std::shared_ptr<Presenter> presenter = std::make_shared<Presenter>();
    // Starts without user info; a test that needs an AR value calls open() first, which replaces
    // this viewer.
    std::shared_ptr<plexora::ARViewController> viewer = viewerWith(std::nullopt);
    RIRavaRodidirov::ARModel model;

    void open(bool annotated, bool detailed) {
        Reports::ARData data;
        data.name = "Chair";
        data.hasAnnotation = annotated;
        data.hasModelDetails = detailed;
        viewer = viewerWith(plexora::ARUserInfo{{"arData", data}});
    }
};

TEST_F(ReportARPresenterTest, ModelDownloadNeedsTheViewersARValue) {
    // The optional tells a completion that never ran from one that ran with an error.
    std::optional<RIRavaRodidirov::Result<Foundation::Data>> answer;
    auto keep = [&](RIRavaRodidirov::Result<Foundation::Data> r) { answer = std::move(r); };
    presenter->arViewControllerDownloadAssetForModel(*viewer, model, keep);
    ASSERT_TRUE(answer && !answer->hasValue());
    EXPECT_EQ(plexora::ReportUIError::codeOf(answer->error()), plexora::ReportUIError::Code::invalidState);

    // The key is right but the value has the wrong type, which must fail just like a missing
    // entry.
    viewer = viewerWith(plexora::ARUserInfo{{"arData", std::string("not an AR value")}});
    // Clears the first failure so that it cannot satisfy the next check.
    answer.reset();
    presenter->arViewControllerDownloadAssetForModel(*viewer, model, keep);
    EXPECT_TRUE(answer && !answer->hasValue());
    EXPECT_TRUE(installed.service->models.empty());
}

TEST_F(ReportARPresenterTest, ModelDownloadPassesTheFileOrTheErrorThrough) {
    open(false, false);
    presenter->arViewControllerDownloadAssetForModel(*viewer, model, nullptr);
    EXPECT_TRUE(installed.service->models.empty()) << "no completion, no download";

    std::vector<RIRavaRodidirov::Result<Foundation::Data>> answers;
    auto keep = [&](RIRavaRodidirov::Result<Foundation::Data> r) { answers.push_back(std::move(r)); };
    // Two equal requests are not merged: each reaches the service and gets its own answer, here
    // one file and one error.
    presenter->arViewControllerDownloadAssetForModel(*viewer, model, keep);
    presenter->arViewControllerDownloadAssetForModel(*viewer, model, keep);
    ASSERT_EQ(installed.service->models.size(), 2u);
    EXPECT_EQ(installed.service->modelCachers.front(), presenter) << "the presenter unpacks archives";
    installed.service->models[0](RIRavaRodidirov::Result<Foundation::Data>(Foundation::Data::fromString("glb")));
    auto error = testError();
    installed.service->models[1](RIRavaRodidirov::Result<Foundation::Data>{Base::makeUnexpected(error)});
    // The answers are checked only after pumping, so the download may deliver them through queued
    // work.
    pump();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0]->toString(), "glb");
    // The service's own error comes through, not a ReportUIError put in its place.
    EXPECT_EQ(answers[1].error(), error);
}

TEST_F(ReportARPresenterTest, DetailsAreAskedOnlyWhenSavedAndErrorsBecomeEmpty) {
    std::vector<plexora::ARModelTagsAndDetails> answers;
    auto keep = [&](RIRavaRodidirov::Result<plexora::ARModelTagsAndDetails> r) {
        // A failed ASSERT leaves only this lambda, so the answer is not stored and the later size
        // checks fail as well.
        ASSERT_TRUE(r.hasValue()) << "details never fail towards the viewer";
        answers.push_back(*r);
    };
    // Neither a viewer without an AR value nor a value with both flags off has details to fetch,
    // so both calls are answered at once without the service.
    presenter->arViewControllerDetailsForModel(*viewer, model, keep);
    open(false, false);
    presenter->arViewControllerDetailsForModel(*viewer, model, keep);
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_TRUE(installed.service->details.empty());

    // The annotation flag alone is enough to make the presenter ask.
    open(true, false);
    presenter->arViewControllerDetailsForModel(*viewer, model, keep);
    presenter->arViewControllerDetailsForModel(*viewer, model, keep);
    ASSERT_EQ(installed.service->details.size(), 2u);
    Reports::ARDetails saved{{Reports::ARTag{"t1", "Leg"}}, Reports::ARModelDetails{"Oak"}};
    installed.service->details[0](RIRavaRodidirov::Result<Reports::ARDetails>(saved));
    installed.service->details[1](RIRavaRodidirov::Result<Reports::ARDetails>{Base::makeUnexpected(testError())});
    ASSERT_EQ(answers.size(), 4u);
    // Indexes 0 and 1 hold the two earlier empty answers. The saved tag and details arrive
    // converted from the Reports types to the viewer's own types.
    EXPECT_EQ(answers[2].tags, (std::vector<RIRavaRodidirov::ARTag>{{.id = "t1", .text = "Leg"}}));
    EXPECT_EQ(answers[2].modelDetails, (RIRavaRodidirov::ARModelDetails{"Oak"}));
    EXPECT_TRUE(answers[3].tags.empty());
    EXPECT_FALSE(answers[3].modelDetails.has_value());
}

// A missing archive has to come back as an error result whose text mentions ZIP, so the message
// tells the reader what kind of file failed.
TEST_F(ReportARPresenterTest, UnzipOfAnArchiveThatIsNotThereFailsClearly) {
    auto result = presenter->unzipFile("a.zip", "/tmp/x", true, std::nullopt);
    ASSERT_FALSE(result.hasValue());
    EXPECT_NE(result.error()->localizedDescription().find("ZIP"), std::string::npos);
}

}  // namespace
