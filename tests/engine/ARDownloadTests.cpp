// The form engine's AR downloads: the core variant by the way the form was
// opened, and adapters that hand the core's result back unchanged.
#include "engine/EngineTestSupport.h"

#include <gmock/gmock.h>

namespace enginetest {
namespace {

using namespace RIRavaRodidirov;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Records the AR calls; every other call of the service does nothing.
class ARService final : public KQFormAPIService {
public:
    struct Call {
        std::string name;
        std::string subject;  // the model's id, the thumbnail's file or "markers"
        std::shared_ptr<ARCacherDelegate> cacher;
    };
    std::vector<Call> calls;
    std::vector<CompletionHandler<Foundation::Data>> dataAnswers;
    std::vector<CompletionHandler<ARMarkers>> markerAnswers;

    void fetch(const FormInfo&, FormResponseDelegate, CompletionHandler<WorkFlowChangeSet>) override {}
    void fetchForReportLinkName(const std::string&, const FormInfo&, FormResponseDelegate,
                                CompletionHandler<WorkFlowChangeSet>) override {}
    void fetchForRecordID(const std::string&, const std::string&, const FormInfo&, FormResponseDelegate,
                          CompletionHandler<WorkFlowChangeSet>) override {}
    void fetch(const LookUpAPIConfiguration&, FormResponseDelegate,
               CompletionHandler<WorkFlowChangeSet>) override {}
    void executeFormula(const FieldAccessPath&, FormResponseDelegate, const Form&) override {}
    void executeFormulaForReportLinkName(const std::string&, const FieldAccessPath&, FormResponseDelegate,
                                         const Form&) override {}
    void executeFormulaForRecordID(const std::string&, const std::string&, const FieldAccessPath&,
                                   FormResponseDelegate, const Form&) override {}
    void executeFormula(const FieldAccessPath&, const LookUpAPIConfiguration&, FormResponseDelegate,
                        const Form&) override {}
    void deleteAdvancedLookupLocalSearchDB(const FieldAccessPath&, const Form&,
                                           CompletionHandler<bool>) override {}

    void downloadARModelAsset(const ARModel& m, const FieldAccessPath&, const Form&,
                              std::shared_ptr<ARCacherDelegate> c,
                              CompletionHandler<Foundation::Data> done) override {
        record("asset form", m.id, std::move(c), std::move(done));
    }
    void downloadARModelAssetForReportLinkName(const ARModel& m, const std::string& report,
                                               const FieldAccessPath&, const Form&,
                                               std::shared_ptr<ARCacherDelegate> c,
                                               CompletionHandler<Foundation::Data> done) override {
        record("asset report " + report, m.id, std::move(c), std::move(done));
    }
    void downloadARModelAssetForRecordID(const ARModel& m, const std::string& report,
                                         const std::string& record_, const FieldAccessPath&, const Form&,
                                         std::shared_ptr<ARCacherDelegate> c,
                                         CompletionHandler<Foundation::Data> done) override {
        record("asset record " + report + "/" + record_, m.id, std::move(c), std::move(done));
    }
    void downloadARModelAsset(const ARModel& m, const FieldAccessPath&, const Form&,
                              const LookUpAPIConfiguration&, std::shared_ptr<ARCacherDelegate> c,
                              CompletionHandler<Foundation::Data> done) override {
        record("asset lookup", m.id, std::move(c), std::move(done));
    }
    void downloadARModelThumbnail(const std::string& file, const FieldAccessPath&, const Form&,
                                  CompletionHandler<Foundation::Data> done) override {
        record("thumbnail form", file, nullptr, std::move(done));
    }
    void downloadARModelThumbnailForReportLinkName(const std::string& file, const std::string& report,
                                                   const FieldAccessPath&, const Form&,
                                                   CompletionHandler<Foundation::Data> done) override {
        record("thumbnail report " + report, file, nullptr, std::move(done));
    }
    void downloadARModelThumbnailForRecordID(const std::string& file, const std::string& report,
                                             const std::string& record_, const FieldAccessPath&, const Form&,
                                             CompletionHandler<Foundation::Data> done) override {
        record("thumbnail record " + report + "/" + record_, file, nullptr, std::move(done));
    }
    void downloadARModelThumbnail(const std::string& file, const FieldAccessPath&, const Form&,
                                  const LookUpAPIConfiguration&,
                                  CompletionHandler<Foundation::Data> done) override {
        record("thumbnail lookup", file, nullptr, std::move(done));
    }
    void downloadARMarkers(const FieldAccessPath&, const Form&, std::shared_ptr<ARCacherDelegate> c,
                           CompletionHandler<ARMarkers> done) override {
        markers("markers form", std::move(c), std::move(done));
    }
    void downloadARMarkersForReportLinkName(const std::string& report, const FieldAccessPath&, const Form&,
                                            std::shared_ptr<ARCacherDelegate> c,
                                            CompletionHandler<ARMarkers> done) override {
        markers("markers report " + report, std::move(c), std::move(done));
    }
    void downloadARMarkersForRecordID(const std::string& report, const std::string& record_,
                                      const FieldAccessPath&, const Form&,
                                      std::shared_ptr<ARCacherDelegate> c,
                                      CompletionHandler<ARMarkers> done) override {
        markers("markers record " + report + "/" + record_, std::move(c), std::move(done));
    }
    void downloadARMarkers(const FieldAccessPath&, const Form&, const LookUpAPIConfiguration&,
                           std::shared_ptr<ARCacherDelegate> c, CompletionHandler<ARMarkers> done) override {
        markers("markers lookup", std::move(c), std::move(done));
    }

private:
    void record(std::string name, std::string subject, std::shared_ptr<ARCacherDelegate> cacher,
                CompletionHandler<Foundation::Data> done) {
        calls.push_back({std::move(name), std::move(subject), std::move(cacher)});
        dataAnswers.push_back(std::move(done));
    }
    void markers(std::string name, std::shared_ptr<ARCacherDelegate> cacher,
                 CompletionHandler<ARMarkers> done) {
        calls.push_back({std::move(name), "markers", std::move(cacher)});
        markerAnswers.push_back(std::move(done));
    }
};

class ARDownloadTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        KQFormAPIService::setShared(ar);
    }
    void TearDown() override {
        ar->calls.clear();
        KQFormAPIService::setShared(service);
        EngineFixture::TearDown();
    }
    std::shared_ptr<ARService> ar = std::make_shared<ARService>();
    const ARModel model{"m1", "Chair", "https://ar.test/m1.zip", "thumbs/m1.png"};
    const FieldAccessPath path = FieldAccessPath::field("ar");
};

TEST_F(ARDownloadTest, TheFormsAccessTypePicksTheVariantAndMissingIdentifiersAskNothing) {
    for (const auto& c : openedWays()) {
        SCOPED_TRACE(c.name);
        ar->calls.clear();
        auto interactor = makeInteractor();
        Form form = makeForm({});
        c.applyTo(*interactor, form);
        interactor->setForm(form);
        // The service holds the completions past this case: the fixture's teardown answers them.
        auto answered = std::make_shared<int>(0);
        interactor->downloadARModelAsset(model, path, [answered](auto) { ++*answered; });
        interactor->downloadARModelThumbnail(model, path, [answered](auto) { ++*answered; });
        interactor->downloadARMarkers(path, [answered](auto) { ++*answered; });
        if (!c.variant) {
            EXPECT_THAT(ar->calls, IsEmpty());
            settle();
            EXPECT_EQ(*answered, 3) << "each download still answers, with a failure";
            continue;
        }
        ASSERT_EQ(ar->calls.size(), 3u);
        EXPECT_EQ(ar->calls[0].name, "asset " + *c.variant);
        EXPECT_EQ(ar->calls[0].subject, "m1");
        EXPECT_EQ(ar->calls[0].cacher.get(), interactor.get()) << "the engine unpacks the asset";
        EXPECT_EQ(ar->calls[1].name, "thumbnail " + *c.variant);
        EXPECT_EQ(ar->calls[1].subject, "thumbs/m1.png");
        EXPECT_EQ(ar->calls[1].cacher, nullptr);
        EXPECT_EQ(ar->calls[2].name, "markers " + *c.variant);
        EXPECT_EQ(ar->calls[2].cacher.get(), interactor.get());
        EXPECT_EQ(*answered, 0);
    }
    auto formless = makeInteractor();
    std::vector<std::string> heard;
    formless->downloadARMarkers(path, [&](const auto& result) {
        heard.push_back(result ? "markers" : result.error()->localizedDescription());
    });
    settle();
    EXPECT_THAT(ar->calls, IsEmpty());
    EXPECT_THAT(heard, ElementsAre(HasSubstr("cannot be fetched"))) << "no form still answers";
}

TEST_F(ARDownloadTest, AdaptersHandBackTheCoresResultAndHoldOnlyTheCompletion) {
    auto interactor = makeInteractor();
    interactor->setForm(makeForm({}));
    std::vector<Result<Foundation::Data>> thumbnails;
    std::vector<Result<KQFormAPIService::ARMarkers>> markers;
    interactor->downloadARModelThumbnail(model, path,
                                         [&](auto result) { thumbnails.push_back(std::move(result)); });
    interactor->downloadARModelThumbnail(model, path, nullptr);
    interactor->downloadARMarkers(path, [&](auto result) { markers.push_back(std::move(result)); });
    ASSERT_EQ(ar->dataAnswers.size(), 2u);
    ASSERT_EQ(ar->markerAnswers.size(), 1u);

    std::weak_ptr<plexora::FormInteractor> weak = interactor;
    interactor.reset();
    ar->calls.clear();  // the marker call's cacher is the engine itself
    EXPECT_TRUE(weak.expired()) << "a thumbnail in flight keeps no engine alive";

    const auto png = Foundation::Data::fromString("png");
    ar->dataAnswers[0](png);
    ar->dataAnswers[1](png);  // no completion: dropped
    ar->markerAnswers[0](Base::makeUnexpected(Base::makeError<Base::GenericError>("offline")));
    ASSERT_EQ(thumbnails.size(), 1u);
    EXPECT_EQ(thumbnails[0].value(), png);
    ASSERT_EQ(markers.size(), 1u);
    ASSERT_FALSE(markers[0].hasValue());
    EXPECT_EQ(markers[0].error()->localizedDescription(), "offline");
}

}  // namespace
}  // namespace enginetest
