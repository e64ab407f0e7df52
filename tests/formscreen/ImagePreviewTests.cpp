// A firm press and a long press on a filled image field: which picture the
// peek shows, the actions under it and in the context menu, what a commit
// opens, and the long-press menus the media managers build.

#include "FormScreenFixture.h"

#include "Form/LiveForm/Managers/FormFieldManagers.h"
#include "Form/LiveForm/Managers/FormQuickLookManager.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/SignatureViewModel.h"
#include "Form/MediaCapture/ImageAnnotationController.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "Foundation/FileManager.h"

#include "UIKit/CGContext.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIContextMenuConfiguration.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIMenu.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIViewController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace imagepreviews {

using namespace formscreen;
namespace rr = RIRavaRodidirov;
using plexora::KQLocalizedString;
using plexora::MediaDataState;
using plexora::MediaMetaData;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

rr::Bytes jpeg() {
    auto picture = std::make_shared<UIKit::UIImage>(UIKit::Bitmap(12, 8), 1.0, UIKit::UIImageOrientation::up);
    return UIKit::jpegData(*picture, 0.8)->vector();
}

std::vector<std::string> titles(const std::vector<std::shared_ptr<UIKit::UIAction>>& actions) {
    std::vector<std::string> out;
    for (const auto& action : actions) out.push_back(action->title);
    return out;
}

// Title, then "!" for a destructive action and the symbol's name.
std::vector<std::string> entries(const std::shared_ptr<UIKit::UIMenu>& menu) {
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

class ImagePreviewTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        root = std::make_shared<UIKit::UIViewController>();
        show(root);
        manager.viewController = root;
    }
    // An image field in `state`; a link when `link`, marks allowed when `markable`.
    void field(MediaDataState state, bool markable, bool link, bool withPreview = true) {
        rr::FieldBase base;
        base.linkName = "photo";
        base.displayName = "Photo";
        rr::ImageField core(base);
        core.isAnnotateEnabled = markable;
        plexora::ImageViewModel image(core);
        image.dataState = state;
        if (state != MediaDataState::empty)
            image.data =
                MediaMetaData("photo", "jpg", jpeg(), withPreview ? std::optional(jpeg()) : std::nullopt,
                              MediaMetaData::MediaType::image);
        if (link) image.setSourcePath("https://example.com/p.jpg");
        manager.viewModel = plexora::FieldViewModel(image);
    }
    std::shared_ptr<UIKit::UIViewController> presented() {
        driver->pump();
        return root->presentedViewController();
    }

    std::shared_ptr<UIKit::UIViewController> root;
    plexora::FormImageManager manager;
    const std::string view = KQLocalizedString("form.label.viewphoto");
    const std::string edit = KQLocalizedString("form.label.editphoto");
    const std::string remove = KQLocalizedString("form.label.deletephoto");
};

TEST_F(ImagePreviewTest, ActionsAndMenuFollowWhetherThePictureMayBeMarkedUp) {
    struct Case {
        const char* what;
        MediaDataState state;
        bool markable, link;
        std::vector<std::string> actions, menu;
    };
    const std::string v = view, e = edit, d = remove;
    const Case cases[] = {
        {"stored", MediaDataState::image, false, false, {v, d}, {d + " ! trash"}},
        {"stored, markable", MediaDataState::image, true, false, {e, d}, {e + " pencil", d + " ! trash"}},
        {"linked, markable", MediaDataState::native, true, true, {v, d}, {d + " ! trash"}},
        {"fetching", MediaDataState::fetching, false, false, {}, {}},
        {"corrupted", MediaDataState::corrupted, false, false, {}, {}},
    };
    for (const auto& c : cases) {
        field(c.state, c.markable, c.link);
        EXPECT_EQ(titles(manager.previewActionItems()), c.actions) << c.what;
        EXPECT_EQ(entries(manager.menu()), c.menu) << c.what;
    }
}

TEST_F(ImagePreviewTest, AMarkablePicturePeeksWithItsMarksAndCommitsToTheEditor) {
    // Without a drawn preview a markable picture has nothing to peek at;
    // a plain or linked one peeks at its file.
    field(MediaDataState::image, true, false, false);
    EXPECT_FALSE(manager.previewingController());
    field(MediaDataState::image, true, true, false);
    EXPECT_TRUE(manager.previewingController());
    field(MediaDataState::image, true, false, true);
    auto peek = manager.previewingController();
    ASSERT_TRUE(peek);
    manager.commitController(peek);
    advance(1);
    auto navigation = std::dynamic_pointer_cast<UIKit::UINavigationController>(presented());
    ASSERT_TRUE(navigation) << "the editor opens instead of the peek";
    EXPECT_TRUE(
        std::dynamic_pointer_cast<plexora::ImageAnnotationController>(navigation->viewControllers().front()));
    EXPECT_EQ(manager.calls.back(), "annotate()");
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.cancel")));
    advance(1);

    field(MediaDataState::image, false, false);
    peek = manager.previewingController();
    manager.commitController(peek);
    EXPECT_EQ(presented(), peek);
}

TEST_F(ImagePreviewTest, ACorruptedPictureStillPeeksButCommitsNothing) {
    field(MediaDataState::corrupted, false, false);
    auto peek = manager.previewingController();
    ASSERT_TRUE(peek);
    manager.commitController(peek);
    EXPECT_FALSE(presented());
}

TEST_F(ImagePreviewTest, TheLongPressMenuNeedsAStoredFileAndShowsThePreviewWithoutItsBar) {
    field(MediaDataState::empty, false, false);
    EXPECT_FALSE(manager.contextMenuConfiguration());
    field(MediaDataState::image, false, false);
    auto configuration = manager.contextMenuConfiguration();
    ASSERT_TRUE(configuration);
    EXPECT_THAT(entries(configuration->menu()), ElementsAre(remove + " ! trash"));
    auto preview = configuration->preview();
    auto* navigation = dynamic_cast<UIKit::UINavigationController*>(preview.get());
    ASSERT_TRUE(navigation) << "the file preview comes in its navigation controller";
    EXPECT_TRUE(navigation->isNavigationBarHidden());

    // The signature field's menu: one destructive delete.
    plexora::FormSignatureManager signatures;
    rr::FieldBase base;
    base.linkName = "sign";
    base.displayName = "Sign";
    plexora::SignatureViewModel signature{rr::SignatureField(base)};
    signature.dataState = MediaDataState::image;
    signature.data = MediaMetaData("Signature", "png", jpeg(), jpeg(), MediaMetaData::MediaType::image);
    signatures.viewModel = plexora::FieldViewModel(signature);
    signatures.viewController = root;
    auto signed_ = signatures.contextMenuConfiguration();
    ASSERT_TRUE(signed_);
    EXPECT_THAT(entries(signed_->menu()),
                ElementsAre(KQLocalizedString("form.label.deletesignature") + " ! trash"));
    EXPECT_TRUE(signed_->preview());
}

TEST_F(ImagePreviewTest, TheDeleteActionAsksWithThePhotoTextsAlsoForALink) {
    field(MediaDataState::native, false, true);
    auto actions = manager.previewActionItems();
    ASSERT_EQ(actions.size(), 2u);
    actions[1]->perform();
    advance(1);
    auto alert = driver->alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, KQLocalizedString("form.photoremoval.conformation"));
    EXPECT_THAT(alert->actions, ElementsAre(remove, KQLocalizedString("ui.label.cancel")));
}

// A stored name is the server's or the sender's: it never picks where the
// preview's copy goes, and the copy goes with its screen.
TEST(QuickLookFileTest, ANameStaysInItsOwnFolderAndTheFolderGoesWithTheScreen) {
    const std::pair<const char*, const char*> names[] = {{"../../outside.jpg", "outside.jpg"},
                                                         {"a/b/plan.pdf", "plan.pdf"},
                                                         {"..\\up.doc", "up.doc"},
                                                         {"..", "file"},
                                                         {"", "file"},
                                                         {".profile", "profile"},
                                                         {"Site photo.jpg", "Site photo.jpg"}};
    for (auto [name, kept] : names)
        EXPECT_EQ(plexora::FormQuickLookManager::cacheFileName(name), kept) << name;

    auto& files = Foundation::FileManager::defaultManager();
    const auto before = Foundation::FileManager::sandboxRoot();
    const auto sandbox =
        std::filesystem::path(::testing::TempDir()) / ("plexora-quicklook-" + std::to_string(::getpid()));
    Foundation::FileManager::setSandboxRoot(sandbox.string());
    const auto caches = std::filesystem::path(files.cachesDirectory());
    const auto written = [&] {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(sandbox))
            if (entry.is_regular_file()) found.push_back(entry.path());
        return found;
    };
    auto look = plexora::FormQuickLookManager::make(
        MediaMetaData("../../outside", "jpg", jpeg(), std::nullopt, MediaMetaData::MediaType::image), {});
    ASSERT_TRUE(look);
    auto first = look->quickLookController();
    auto second = look->quickLookController();
    ASSERT_TRUE(first && second);
    auto copies = written();
    ASSERT_EQ(copies.size(), 2u) << "one folder per preview: the second does not overwrite the first";
    for (const auto& copy : copies) {
        EXPECT_EQ(copy.filename(), "outside.jpg");
        EXPECT_EQ(copy.parent_path().parent_path(), caches / "QuickLook");
    }
    first.reset();
    EXPECT_EQ(written().size(), 1u);
    second.reset();
    EXPECT_THAT(written(), IsEmpty());

    Foundation::FileManager::setSandboxRoot(before);
    std::filesystem::remove_all(sandbox);
}

// Another process sharing the caches folder keeps its previews: a new preview
// never takes a folder that is already there.
TEST(QuickLookFileTest, APreviewNeverTakesOrRemovesAnotherProcesssFolder) {
    const auto before = Foundation::FileManager::sandboxRoot();
    const auto sandbox = std::filesystem::path(::testing::TempDir()) /
                         ("plexora-quicklook-peer-" + std::to_string(::getpid()));
    Foundation::FileManager::setSandboxRoot(sandbox.string());
    const auto shared =
        std::filesystem::path(Foundation::FileManager::defaultManager().cachesDirectory()) / "QuickLook";
    std::vector<std::filesystem::path> theirs;
    for (const char* folder : {"1", "2", "3"}) {
        std::filesystem::create_directories(shared / folder);
        theirs.push_back(shared / folder / "shown.pdf");
        std::ofstream(theirs.back()) << "%PDF-1.4";
    }
    {
        auto look = plexora::FormQuickLookManager::make(
            MediaMetaData("plan", "jpg", jpeg(), std::nullopt, MediaMetaData::MediaType::image), {});
        ASSERT_TRUE(look);
        auto first = look->quickLookController();
        auto second = look->quickLookController();
        ASSERT_TRUE(first && second);
    }
    for (const auto& file : theirs) EXPECT_TRUE(std::filesystem::exists(file)) << file;

    Foundation::FileManager::setSandboxRoot(before);
    std::filesystem::remove_all(sandbox);
}

}  // namespace imagepreviews
