// The local backend's AR downloads: an application's sets by identifier,
// their markers by path, and model archives unpacked through the caller's
// cacher into the data folder, the model file then in the AR cache. Paths
// from outside never leave the application's ar folder.

#include "RIRavaRodidirov/ARCacher.h"
#include "RIRavaRodidirov/ARCacherDelegate.h"
#include "RIRavaRodidirov/Form/FieldAccessPath.h"
#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/PageService.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Foundation/Data.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace ardownloadtest {
namespace {

using namespace RIRavaRodidirov;
namespace fs = std::filesystem;

// Unpacks by writing the files it was told an archive holds.
class ListedArchives final : public ARCacherDelegate {
public:
    std::vector<std::pair<std::string, std::string>> unpacked;  // archive, destination
    // Relative to the destination folder. The default lies in a subfolder, so the model has to be
    // found below the top of the unpacked tree.
    std::vector<std::string> files{"model/scene.gltf"};
    bool fails = false;
    // The archive itself is never opened, so the fixture's archive can hold any bytes. The call is
    // recorded before the refusal is decided, so refused calls count in unpacked too.
    Base::Expected<Base::Unit, Base::Error> unzipFile(const std::string& archive,
                                                      const std::string& destination, bool,
                                                      const std::optional<std::string>&) override {
        unpacked.emplace_back(archive, destination);
        if (fails) return Base::makeUnexpected(Base::makeError<Base::GenericError>(std::string("refused")));
        for (const auto& file : files) {
            // An ofstream does not create missing folders. Without this, model/scene.gltf would
            // silently not be written.
            fs::create_directories((fs::path(destination) / file).parent_path());
            std::ofstream(fs::path(destination) / file) << "{}";
        }
        return Base::Unit{};
    }
};

class ARDownloadTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        setNetworkAvailable(true);
        // The cache is shared by the whole process, so an entry left by another test could make a
        // failed download look cached.
        ARCacher::shared().removeAll();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name keeps tests of one process apart, and the process id keeps runs side by
        // side apart.
        root = fs::temp_directory_path() /
               ("plx-ar-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(root);
        // The same owner and application as in page(); the two must change together.
        const auto ar = root / "sample" / "apps" / "demo" / "crm" / "ar";
        fs::create_directories(ar / "models");
        fs::create_directories(ar / "markers");
        // Set 2 has a number for its identifier where the others have text. Set 3 names an archive
        // that is never written, and its only marker path climbs out of the folder.
        std::ofstream(ar / "sets.json") << R"({"sets": [
            {"id": "1", "name": "Pumps", "type": "model", "models": [
                {"id": "7", "name": "Pump", "modelPath": "models/pump.zip", "markers": ["markers/pump.png"],
                 "camera": {"x": 1, "y": 2, "z": 3}}]},
            {"id": 2, "name": "Empty", "models": []},
            {"id": "3", "name": "Lost", "models": [{"id": "8", "modelPath": "models/none.zip",
                                                    "markers": ["../../../outside.png"]}]}]})";
        // The lengths of these contents are checked by the tests: 10 bytes here and 6 for the
        // marker below.
        std::ofstream(ar / "models" / "pump.zip") << "PK-archive";
        std::ofstream(ar / "markers" / "pump.png") << "marker";
        std::ofstream(root / "sample" / "apps" / "demo" / "outside.png") << "secret";
        backend = std::make_shared<LocalBackend>(root / "sample", root / "data");
    }
    void TearDown() override {
        backend.reset();
        // The entries may point at files below root, which is deleted next.
        ARCacher::shared().removeAll();
        fs::remove_all(root);
        RuntimeFixture::TearDown();
    }
    static Reports::PageInfo page() {
        return {std::string("demo"), std::string("crm"), "Home", std::nullopt, std::nullopt};
    }
    template <class T, class Call>
    static Result<T> answer(Call call) {
        std::optional<Result<T>> result;
        call([&](Result<T> r) { result.emplace(std::move(r)); });
        // ASSERT_TRUE cannot be used in a function that returns a value. A call that never answers
        // is noted as a failure, and the caller gets an error result to go on with.
        EXPECT_TRUE(result) << "every call answers";
        return result ? std::move(*result)
                      : Result<T>(
                            Base::makeUnexpected(Base::makeError<Base::GenericError>(std::string("none"))));
    }
    Result<std::vector<ARSet>> sets(const std::string& ids) {
        return answer<std::vector<ARSet>>(
            [&](auto h) { backend->fetchARSetDetails(ids, page(), std::move(h)); });
    }
    Result<Foundation::Data> model(const std::string& path, std::shared_ptr<ARCacherDelegate> cacher) {
        return answer<Foundation::Data>([&](auto h) {
            backend->downloadARModelAssets(path, "", page(), std::move(cacher), std::move(h));
        });
    }

    fs::path root;
    std::shared_ptr<LocalBackend> backend;
};

TEST_F(ARDownloadTest, SetsComeInTheOrderAskedWithTheirModels) {
    // The reverse of the file's order, with stray spaces, so the result shows that the request
    // sets the order and that the identifiers are trimmed.
    const auto found = sets(" 2, 1 ");
    ASSERT_TRUE(found.hasValue()) << found.error()->localizedDescription();
    ASSERT_EQ(found->size(), 2u);
    EXPECT_EQ((*found)[0].name, "Empty") << "a numeric identifier is read as text";
    const auto& pump = (*found)[1].models.at(0);
    EXPECT_EQ(pump.modelPath(), "models/pump.zip");
    EXPECT_EQ(pump.markerFilePaths, std::vector<std::string>{"markers/pump.png"});
    ASSERT_TRUE(pump.details && pump.details->cameraPosition);
    EXPECT_EQ(pump.details->cameraPosition->z, 3);

    // Set 1 exists and 9 does not, yet no partial list comes back. The other two hold no
    // identifier at all.
    for (const auto* ids : {"1,9", "", " , "}) {
        SCOPED_TRACE(ids);
        EXPECT_FALSE(sets(ids).hasValue()) << "an unknown or missing set fails the whole call";
    }
    // The same set was found above, so only the network makes the difference, even though the
    // files are local.
    setNetworkAvailable(false);
    EXPECT_FALSE(sets("1").hasValue());
}

TEST_F(ARDownloadTest, MarkersComeByPathAndNoneFromOutsideTheFolder) {
    // The sets are fetched first and handed on, because the marker paths are taken from them.
    auto markers = [&](const std::string& ids) {
        const auto found = sets(ids);
        return answer<std::map<std::string, Foundation::Data>>(
            [&](auto h) { backend->downloadARMarkerDetails(ids, *found, page(), nullptr, std::move(h)); });
    };
    const auto pump = markers("1");
    ASSERT_TRUE(pump.hasValue());
    ASSERT_EQ(pump->size(), 1u);
    EXPECT_EQ(pump->at("markers/pump.png").count(), 6u);
    EXPECT_FALSE(markers("3").hasValue()) << "a marker path that climbs out is refused";
}

TEST_F(ARDownloadTest, AModelArchiveIsUnpackedIntoTheDataFolderAndItsModelCached) {
    auto cacher = std::make_shared<ListedArchives>();
    const auto bytes = model("models/pump.zip", cacher);
    ASSERT_TRUE(bytes.hasValue()) << bytes.error()->localizedDescription();
    EXPECT_EQ(bytes->count(), 10u) << "the archive's bytes";
    ASSERT_EQ(cacher->unpacked.size(), 1u);
    EXPECT_EQ(fs::path(cacher->unpacked[0].first).filename(), "pump.zip");
    // Searching backwards from position 0 can only match at the start, so a result of 0 means the
    // destination begins with this folder.
    EXPECT_EQ(cacher->unpacked[0].second.rfind((root / "data" / "ar_cache" / "demo" / "crm").string(), 0),
              0u);
    // The cache is asked by the path the model was requested with, that of the archive, and
    // answers with the unpacked file: models/pump.zip gives a path ending in scene.gltf.
    const auto file = ARCacher::shared().localFileURL("models/pump.zip");
    ASSERT_TRUE(file);
    EXPECT_EQ(fs::path(*file).filename(), "scene.gltf");

    struct Case {
        const char* name;
        std::string path;
        std::vector<std::string> files;
        bool fails;
    };
    // The absolute path names the real archive, so it is refused for its form and not for a
    // missing file. In the last two rows the archive is found, and the failure comes from what the
    // cacher does with it.
    const Case cases[] = {
        {"a missing archive", "models/none.zip", {"a.gltf"}, false},
        {"a path that climbs out", "models/../../../../outside.png", {"a.gltf"}, false},
        {"an absolute path", (root / "sample/apps/demo/crm/ar/models/pump.zip").string(), {"a.gltf"}, false},
        {"a file that is no archive", "sets.json", {"a.gltf"}, false},
        {"an archive without a model", "models/pump.zip", {"readme.txt"}, false},
        {"an archive the cacher refuses", "models/pump.zip", {"a.gltf"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The download above succeeded for models/pump.zip. Its cache entry would break the last
        // check of the rows with that path, and its unpacked scene.gltf must not be there to pass
        // for the model of the archive without one.
        ARCacher::shared().removeAll();
        fs::remove_all(root / "data" / "ar_cache");
        auto refusing = std::make_shared<ListedArchives>();
        refusing->files = c.files;
        refusing->fails = c.fails;
        EXPECT_FALSE(model(c.path, refusing).hasValue());
        EXPECT_FALSE(ARCacher::shared().localFileURL(c.path));
    }
    EXPECT_FALSE(model("models/pump.zip", nullptr).hasValue()) << "nothing to unpack with";
}

// A form's AR field downloads its model from the same service as a page,
// from the AR folder of the form's own application, on the main queue.
TEST_F(ARDownloadTest, AFormsModelComesFromItsApplicationsFolder) {
    // The shared service is not given the fixture's backend, so the default folders are pointed at
    // the same files.
    ServiceLocator::setDefaultBackendFolders(root / "sample", root / "data");
    auto download = [&](const std::string& app, const std::string& path) {
        Form form;
        form.appOwnerName = "demo";
        form.appLinkName = app;
        ARModel pump{"7", "Pump", path};
        // Hides the fixture's helper of the same name, which expects its answer before the call
        // returns.
        std::optional<Result<Foundation::Data>> answer;
        KQFormAPIService::shared().downloadARModelAsset(
            pump, FieldAccessPath::field("equipment"), form, std::make_shared<ListedArchives>(),
            [&](Result<Foundation::Data> r) { answer.emplace(r); });
        EXPECT_FALSE(answer) << "answered later, on the main queue";
        // Must run before the lambda returns, since the handler holds a reference to the local
        // answer.
        settle();
        return answer;
    };
    const auto found = download("crm", "models/pump.zip");
    ASSERT_TRUE(found && found->hasValue()) << (found ? found.value().error()->localizedDescription() : "");
    EXPECT_TRUE(ARCacher::shared().localFileURL("models/pump.zip"));

    // The cache still holds this very path from the download above, so an entry made for one
    // application must not answer for another.
    const auto elsewhere = download("other", "models/pump.zip");
    ASSERT_TRUE(elsewhere);
    EXPECT_FALSE(elsewhere->hasValue()) << "another application has no such model";
    // From the ar folder of crm this climbs to demo and comes back down to the real archive. The
    // file exists, so the failure comes from the climbing itself.
    const auto outside = download("crm", "../../crm/ar/models/pump.zip");
    ASSERT_TRUE(outside);
    EXPECT_FALSE(outside->hasValue());
    // The default folders lie below root, which TearDown deletes.
    ServiceLocator::reset();
}

}  // namespace
}  // namespace ardownloadtest
