// A file field as a person fills it: the options sheet by state, a picked
// document held to 52,428,800 bytes (and the alert that says so), its name
// and kind, a picture document compressed, and the removal confirmation.

#include "FormScreenFixture.h"

#include "Form/LiveForm/Managers/FormFieldManagers.h"
#include "Form/LiveForm/ViewModel/FileUploadViewModel.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Plexora.h"

#include "Foundation/Data.h"
#include "UIKit/CGContext.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIContextMenuConfiguration.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIMenu.h"
#include "UIKit/UIViewController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace filefield {

using namespace formscreen;
namespace rr = RIRavaRodidirov;
using plexora::KQLocalizedString;
using plexora::MediaDataState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RecordingFileDelegate : public plexora::FormFileUploadManagerDelegate {
public:
    void upload(const plexora::MediaMetaData& file, const plexora::FileUploadViewModel&) override {
        uploads.push_back(file);
    }
    void deleteFile(const plexora::FileUploadViewModel&) override { ++deletions; }
    std::vector<plexora::MediaMetaData> uploads;
    int deletions = 0;
};

class FileFieldTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        root = std::make_shared<UIKit::UIViewController>();
        show(root);
        manager.viewController = root;
        manager.delegate = recorder;
        folder =
            std::filesystem::path(::testing::TempDir()) / ("plexora-files-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        field(MediaDataState::empty);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        FormScreenFixture::TearDown();
    }
    void field(MediaDataState state) {
        rr::FieldBase base;
        base.linkName = "invoice";
        base.displayName = "Invoice";
        plexora::FileUploadViewModel viewModel{rr::FileUploadField(base)};
        viewModel.dataState = state;
        if (state != MediaDataState::empty && state != MediaDataState::fetching)
            viewModel.data = plexora::MediaMetaData("invoice", "pdf", rr::Bytes{'%', 'P', 'D', 'F'},
                                                    std::nullopt, plexora::MediaMetaData::MediaType::pdf);
        manager.viewModel = plexora::FieldViewModel(viewModel);
    }
    // A file of that many bytes (sparse: nothing is written but its end).
    std::string fileOfSize(const std::string& name, std::uintmax_t size) {
        const auto path = folder / name;
        std::ofstream(path, std::ios::binary).put('x');
        std::filesystem::resize_file(path, size);
        return path.string();
    }
    std::string fileWith(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const auto path = folder / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
        return path.string();
    }
    std::vector<std::string> shownActions() {
        advance(1);
        auto alert = driver->alert();
        return alert ? alert->actions : std::vector<std::string>{};
    }
    void close() {
        if (driver->alert()) driver->tapAlertAction(driver->alert()->actions.back());
        advance(1);
    }

    std::shared_ptr<UIKit::UIViewController> root;
    std::shared_ptr<RecordingFileDelegate> recorder = std::make_shared<RecordingFileDelegate>();
    plexora::FormFileUploadManager manager;
    std::filesystem::path folder;
};

TEST_F(FileFieldTest, SizeTextsReadInWholeUnits) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {1024, "1024 bytes"}, {1025, "1 KB"}, {2047, "1 KB"}, {1048576, "1024 KB"}, {52428800, "50 MB"}};
    for (auto [bytes, text] : cases) EXPECT_EQ(plexora::intSizeString(bytes), text) << bytes;
}

TEST_F(FileFieldTest, ADocumentOverTheLimitIsRefusedWithTheSizeAlertAndOneAtItIsTaken) {
    manager.pickDocument(fileOfSize("scan.pdf", 52'428'801));
    EXPECT_THAT(recorder->uploads, IsEmpty());
    advance(1);
    ASSERT_TRUE(driver->alert());
    EXPECT_THAT(driver->alert()->message, ::testing::HasSubstr("50 MB"));
    close();

    manager.pickDocument(fileOfSize("report.pdf.pdf", 52'428'800));
    ASSERT_EQ(recorder->uploads.size(), 1u);
    const auto& taken = recorder->uploads.front();
    EXPECT_EQ(taken.fileName, "report");
    EXPECT_EQ(taken.fileExtension, "pdf");
    EXPECT_EQ(taken.fileType, plexora::MediaMetaData::MediaType::pdf);
    EXPECT_EQ(taken.data->size(), 52'428'800u);
    EXPECT_FALSE(driver->alert());

    // A file that cannot be read says so and hands nothing on.
    manager.pickDocument((folder / "gone.doc").string());
    advance(1);
    ASSERT_TRUE(driver->alert());
    EXPECT_EQ(driver->alert()->message, KQLocalizedString("commonerror.erroroccured"));
    EXPECT_EQ(recorder->uploads.size(), 1u);
}

TEST_F(FileFieldTest, APictureDocumentIsSentAsAJpegWithAPreview) {
    UIKit::PlatformSettings::setDisplayScale(1);
    const auto picture =
        UIKit::UIGraphicsImageRenderer(UIKit::CGSize{30, 20}).image([](UIKit::CGContext& ctx) {
            ctx.setFillColor(UIKit::UIColor::red());
            ctx.fill(UIKit::CGRect(0, 0, 30, 20));
        });
    manager.pickDocument(fileWith("Site Plan.final.png", picture->pngData()->vector()));
    ASSERT_EQ(recorder->uploads.size(), 1u);
    const auto& taken = recorder->uploads.front();
    EXPECT_EQ(taken.fileName, "Site Plan.final");
    EXPECT_EQ(taken.fileExtension, "png");
    EXPECT_EQ(taken.fileType, plexora::MediaMetaData::MediaType::image);
    ASSERT_TRUE(taken.data && taken.previewData);
    EXPECT_EQ((*taken.data)[0], 0xFF) << "compressed to JPEG";
    EXPECT_EQ((*taken.data)[1], 0xD8);
}

TEST_F(FileFieldTest, TheSheetFollowsTheStateAndRemovalAsksFirst) {
    const auto t = [](const char* key) { return KQLocalizedString(key); };
    struct Case {
        MediaDataState state;
        std::vector<std::string> actions;
    } cases[] = {
        {MediaDataState::empty,
         {t("ui.label.choosephoto"), t("ui.label.browse"), t("form.documentscanner.scandocument"),
          t("ui.label.cancel")}},
        {MediaDataState::native,
         {t("form.label.viewfile"), t("form.label.deletefile"), t("ui.label.cancel")}},
        {MediaDataState::corrupted, {t("form.label.deletefile"), t("ui.label.cancel")}},
        {MediaDataState::fetching, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.state));
        field(c.state);
        manager.present();
        EXPECT_EQ(shownActions(), c.actions);
        close();
    }
    // Offline, an empty field goes straight to the library.
    rr::setNetworkAvailable(false);
    field(MediaDataState::empty);
    manager.present();
    advance(1);
    EXPECT_FALSE(driver->alert());
    EXPECT_TRUE(driver->findViewByClass("UIImagePickerController") || root->presentedViewController());
    rr::setNetworkAvailable(true);
    root->dismiss(false);
    advance(1);

    field(MediaDataState::native);
    manager.present(plexora::MediaOutputType::delete_);
    EXPECT_THAT(shownActions(), ElementsAre(t("form.label.deletefile"), t("ui.label.cancel")));
    ASSERT_TRUE(driver->tapAlertAction(t("form.label.deletefile")));
    advance(1);
    EXPECT_EQ(recorder->deletions, 1);
}

// Title, then "!" for a destructive action and the symbol's name.
std::vector<std::string> menuEntries(const std::shared_ptr<UIKit::UIMenu>& menu) {
    std::vector<std::string> out;
    if (!menu) return out;
    for (const auto& child : menu->children)
        if (const auto* action = std::get_if<std::shared_ptr<UIKit::UIAction>>(&child)) {
            const bool destructive = (unsigned((*action)->attributes) &
                                      unsigned(UIKit::UIMenuElementAttributes::destructive)) != 0;
            out.push_back((*action)->title + (destructive ? " !" : "") +
                          ((*action)->image ? " " + (*action)->image->name() : ""));
        }
    return out;
}

TEST_F(FileFieldTest, AStoredFilePeeksAndLongPressesWithViewAndDeleteAndACorruptOneOnlyPeeks) {
    const auto t = [](const char* key) { return KQLocalizedString(key); };
    const std::string view = t("form.label.viewfile"), remove = t("form.label.deletefile");
    struct Case {
        MediaDataState state;
        bool menuShown;
        bool preview;
        std::vector<std::string> menu;
        std::vector<std::string> peekActions;
    } cases[] = {
        {MediaDataState::native, true, true, {remove + " ! trash"}, {view, remove}},
        {MediaDataState::image, true, true, {remove + " ! trash"}, {view, remove}},
        {MediaDataState::corrupted, true, true, {}, {}},
        {MediaDataState::empty, false, false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.state));
        field(c.state);
        const auto configuration = manager.contextMenuConfiguration();
        ASSERT_EQ(bool(configuration), c.menuShown);
        EXPECT_EQ(bool(manager.previewingController()), c.preview);
        if (configuration) {
            EXPECT_EQ(menuEntries(configuration->menu()), c.menu);
            EXPECT_EQ(bool(configuration->preview()), c.preview);
        }
        std::vector<std::string> titles;
        for (const auto& action : manager.previewActionItems()) titles.push_back(action->title);
        EXPECT_EQ(titles, c.peekActions);
    }

    // The peek's view opens the file full screen.
    field(MediaDataState::native);
    manager.previewActionItems().front()->perform();
    advance(1);
    ASSERT_TRUE(root->presentedViewController());
    EXPECT_FALSE(driver->alert());
    root->dismiss(false);
    advance(1);

    // The menu's and the peek's delete both ask first; only a confirmation removes.
    const std::function<void()> deletes[] = {
        [&] {
            auto menu = manager.contextMenuConfiguration()->menu();
            std::get<std::shared_ptr<UIKit::UIAction>>(menu->children.front())->perform();
        },
        [&] { manager.previewActionItems().back()->perform(); }};
    int expected = 0;
    for (const auto& ask : deletes) {
        ask();
        advance(1);
        ASSERT_TRUE(driver->alert());
        EXPECT_EQ(driver->alert()->title, t("form.fileremoval.conformation"));
        EXPECT_EQ(recorder->deletions, expected) << "nothing goes before the confirmation";
        ASSERT_TRUE(driver->tapAlertAction(remove));
        advance(1);
        EXPECT_EQ(recorder->deletions, ++expected);
    }
}

}  // namespace filefield
