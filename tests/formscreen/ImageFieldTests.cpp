// An image field as a person fills it: the sheet its state and input kind
// offer, the permission checks in front of the camera and the library, a
// library photo compressed, tagged with its place and shown in the field,
// pictures of every library format stored with their pixels, an unreadable
// one refused, and the compression limit itself.

#include "FormScreenFixture.h"

#include "Form/Cells/CellSupportExtensions.h"
#include "Form/Cells/MediaCells/MediaImageCell.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Managers/FormFieldManagers.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "Foundation/Data.h"
#include "Foundation/FileManager.h"
#include "UIKit/CGContext.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImagePickerController.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "BuildPaths.h"

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <vector>

namespace imagefield {

using namespace formscreen;
namespace rr = RIRavaRodidirov;
using plexora::KQLocalizedString;
using plexora::MediaDataState;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A picture of noise: JPEG cannot make it small, so compression has work.
std::shared_ptr<UIKit::UIImage> noise(int side, unsigned seed = 7) {
    UIKit::Bitmap pixels(side, side);
    std::mt19937 random(seed);
    cairo_surface_t* surface = pixels.surface();
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        for (int x = 0; x < side; ++x) row[x] = 0xFF000000u | (random() & 0xFFFFFFu);
    }
    cairo_surface_mark_dirty(surface);
    return std::make_shared<UIKit::UIImage>(pixels, 1.0, UIKit::UIImageOrientation::up);
}

std::vector<std::uint8_t> jpegBytes(const UIKit::UIImage& image, double quality = 0.9) {
    return UIKit::jpegData(image, quality)->vector();
}

// What the manager hands its delegate.
class RecordingImageDelegate : public plexora::FormImageManagerDelegate {
public:
    void cancelledCapturing(const plexora::ImageViewModel&) override {
        calls.push_back("cancelledCapturing");
    }
    void completedCapturing(const plexora::ImageViewModel&) override {
        calls.push_back("completedCapturing");
    }
    void deleteImage(const plexora::ImageViewModel&) override { calls.push_back("deleteImage"); }
    void upload(const std::string& url, const plexora::ImageViewModel&) override {
        calls.push_back("url:" + url);
    }
    void upload(const plexora::MediaMetaData& image, const std::optional<rr::Bytes>&,
                const plexora::ImageViewModel&) override {
        calls.push_back("upload:" + image.fileNameWithExtension);
        uploaded = image;
    }
    plexora::FormViewMode viewMode() const override { return mode; }
    std::optional<plexora::FormAnalyticsInfo> formAnalyticsInfo() const override { return std::nullopt; }
    plexora::FormViewMode mode = plexora::FormViewMode::compact;
    std::vector<std::string> calls;
    std::optional<plexora::MediaMetaData> uploaded;
};

// A stored value's extras: a scribble's strokes, marking up allowed, where it came from.
struct Extras {
    bool scribbled = false;
    bool annotate = false;
    std::optional<std::string> source;
};

class ImageFieldTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        root = std::make_shared<UIKit::UIViewController>();
        show(root);
        anchor = UIKit::UIView::make(UIKit::CGRect{10, 10, 100, 40});
        root->view()->addSubview(anchor);
        manager.viewController = root;
        manager.delegate = recorder;
    }
    // An image field of the input kind, the library flag and the state.
    void field(int inputType, bool gallery, MediaDataState state = MediaDataState::empty,
               bool toolTip = false, const Extras& extras = {}) {
        rr::FieldBase base;
        base.linkName = "photo";
        base.displayName = "Photo";
        if (toolTip) {
            base.description = {rr::DescriptionType::toolTip, "Front of the building"};
        }
        rr::ImageField image(base);
        image.inputType = inputType;
        image.cameraProperties.allowPhotoLibrary = gallery;
        image.isAnnotateEnabled = extras.annotate;
        plexora::ImageViewModel viewModel(image);
        viewModel.dataState = state;
        if (extras.scribbled) viewModel.scribbledData = rr::Bytes{'[', ']'};
        if (extras.source) viewModel.setSourcePath(extras.source);
        manager.viewModel = plexora::FieldViewModel(viewModel);
    }
    std::vector<std::string> shownSheet() {
        advance(1);
        auto alert = driver->alert();
        return alert ? alert->actions : std::vector<std::string>{"(no sheet)"};
    }
    void dismissSheet() {
        if (driver->alert()) driver->tapAlertAction(KQLocalizedString("ui.label.cancel"));
        advance(1);
    }

    std::shared_ptr<UIKit::UIViewController> root;
    std::shared_ptr<UIKit::UIView> anchor;
    std::shared_ptr<RecordingImageDelegate> recorder = std::make_shared<RecordingImageDelegate>();
    plexora::FormImageManager manager;
};

TEST_F(ImageFieldTest, TheSheetOffersWhatTheStateAndInputKindAllow) {
    const auto t = [](const char* key) { return KQLocalizedString(key); };
    const std::string link = t("form.photofield.choosefromurl"), take = t("form.label.takephoto"),
                      choose = t("ui.label.choosephoto"), scribble = t("form.media.scribble"),
                      view = t("form.label.viewphoto"), remove = t("form.label.deletephoto"),
                      removeLink = t("form.label.deletephotourl"), edit = t("form.label.editphoto"),
                      cancel = t("ui.label.cancel");
    const std::string address = "https://cdn.example.org/front.jpg";
    struct Case {
        const char* name;
        int inputType;
        bool gallery;
        MediaDataState state;
        bool toolTip;
        std::vector<std::string> sheet;
        Extras extras = {};
    } cases[] = {
        {"capture with library", 1, true, MediaDataState::empty, false, {take, choose, scribble, cancel}},
        {"capture, no library, tool tip", 3, false, MediaDataState::empty, true, {take, scribble, cancel}},
        {"capture and link with library",
         2,
         true,
         MediaDataState::empty,
         false,
         {link, take, choose, scribble, cancel}},
        {"capture and link, no library",
         6,
         false,
         MediaDataState::empty,
         false,
         {link, take, scribble, cancel}},
        {"link only with tool tip", 0, true, MediaDataState::empty, true, {link, cancel}},
        {"a photo", 1, true, MediaDataState::image, false, {view, remove, cancel}},
        {"a photo to mark up",
         1,
         true,
         MediaDataState::image,
         false,
         {edit, remove, cancel},
         {.annotate = true}},
        {"a scribble",
         1,
         true,
         MediaDataState::image,
         false,
         {scribble, remove, cancel},
         {.scribbled = true}},
        {"a scribble to mark up",
         1,
         true,
         MediaDataState::image,
         false,
         {scribble, remove, cancel},
         {.scribbled = true, .annotate = true}},
        {"a link before the scribble",
         2,
         true,
         MediaDataState::native,
         false,
         {view, remove, cancel},
         {.scribbled = true, .annotate = true, .source = address}},
        {"a stored path is no link",
         1,
         true,
         MediaDataState::native,
         false,
         {edit, remove, cancel},
         {.annotate = true, .source = "/uploads/7/front.jpg"}},
        {"a broken link", 0, true, MediaDataState::corrupted, false, {removeLink, cancel}},
        {"still fetching", 1, true, MediaDataState::fetching, false, {"(no sheet)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager.referenceView = anchor;
        field(c.inputType, c.gallery, c.state, c.toolTip, c.extras);
        manager.present();
        EXPECT_EQ(shownSheet(), c.sheet);
        if (auto alert = driver->alert(); alert && c.toolTip) {
            EXPECT_EQ(alert->title, "Front of the building");
        }
        dismissSheet();
    }
    // No sheet where it would offer one thing: the link alert, or the camera.
    field(0, true);
    manager.present();
    EXPECT_EQ(shownSheet(), (std::vector<std::string>{t("ui.label.ok"), cancel}));
    dismissSheet();
    UIKit::PlatformSettings::setCameraAvailable(false);
    field(5, false);
    manager.present();
    advance(1);
    EXPECT_FALSE(driver->alert());
    EXPECT_THAT(recorder->calls, ElementsAre("cancelledCapturing"));
    // In the regular view mode a tool tip never titles a sheet.
    recorder->mode = plexora::FormViewMode::regular;
    recorder->calls.clear();
    field(3, false, MediaDataState::empty, true);
    manager.present();
    advance(1);
    EXPECT_FALSE(driver->alert());
    EXPECT_THAT(recorder->calls, ElementsAre("cancelledCapturing"));
}

TEST_F(ImageFieldTest, TheLinkAlertOffersOkOnlyForTextAndSendsItAsTyped) {
    field(0, true);
    manager.present(plexora::MediaInputType::link);
    advance(1);
    auto* box = driver->findTextInput(KQLocalizedString("form.photofield.enterphotourl"));
    ASSERT_TRUE(box);
    const auto ok = KQLocalizedString("ui.label.ok");
    EXPECT_FALSE(driver->tapAlertAction(ok)) << "disabled while empty";
    ASSERT_TRUE(driver->typeInto(*box, "   "));
    EXPECT_FALSE(driver->tapAlertAction(ok)) << "blanks are no link";
    ASSERT_TRUE(driver->typeInto(*box, "https://img.example/a.png "));
    ASSERT_TRUE(driver->tapAlertAction(ok));
    advance(1);
    EXPECT_THAT(recorder->calls, ElementsAre("url:   https://img.example/a.png "));
}

TEST_F(ImageFieldTest, PermissionsAnswerLaterAndADeniedOneOffersTheSettings) {
    using Status = UIKit::AuthorizationStatus;
    struct Case {
        const char* name;
        Status status;
        bool withScreen;
        std::optional<bool> answer;  // none: the settings alert is up
    } cases[] = {
        {"authorised", Status::authorized, true, true},
        {"not asked yet", Status::notDetermined, true, true},
        {"limited", Status::limited, true, false},
        {"restricted", Status::restricted, true, false},
        {"denied", Status::denied, true, std::nullopt},
        {"denied with nobody to ask", Status::denied, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UIKit::PlatformSettings::setPermission(UIKit::PermissionKind::photos, c.status);
        std::optional<bool> answered;
        plexora::canOpenPhotos([&](bool granted) { answered = granted; },
                               c.withScreen ? root.get() : nullptr);
        EXPECT_FALSE(answered) << "never during the call";
        advance(1);
        EXPECT_EQ(answered, c.answer);
        if (c.answer) {
            EXPECT_FALSE(driver->alert());
            continue;
        }
        ASSERT_TRUE(driver->alert());
        EXPECT_THAT(driver->alert()->actions, ElementsAre(KQLocalizedString("ui.label.settings"),
                                                          KQLocalizedString("ui.label.cancel")));
        EXPECT_EQ(driver->alert()->message, KQLocalizedString("form.disabledmessage.photolibrary"));
        ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("ui.label.settings")));
        advance(1);
        EXPECT_EQ(answered, false);
    }
}

TEST_F(ImageFieldTest, CompressionStopsAtTheFirstQualityWithinTheLimit) {
    const auto picture = noise(256);
    const auto best = jpegBytes(*picture, 1.0);
    // Within the limit at 1.0: that encoding as it is.
    EXPECT_EQ(plexora::compress(picture.get(), std::int64_t(best.size())), best);
    const std::int64_t limit = std::int64_t(best.size()) / 3;
    const auto smaller = plexora::compress(picture.get(), limit);
    ASSERT_TRUE(smaller);
    EXPECT_LE(std::int64_t(smaller->size()), limit);
    EXPECT_TRUE(UIKit::imageWithData(Foundation::Data(*smaller)));
    EXPECT_EQ(plexora::compress(picture.get(), 0), std::nullopt) << "still over after the last step";
    EXPECT_EQ(plexora::compress(nullptr, plexora::kImageFieldSizeLimit), std::nullopt);

    // Out of reach: quality 1.0 and ten steps of 0.1 down to about 0, no more.
    std::vector<double> qualities;
    const auto counting = [&](const UIKit::UIImage& image, double quality) {
        qualities.push_back(quality);
        return UIKit::jpegData(image, quality);
    };
    EXPECT_EQ(plexora::compress(picture.get(), 0, counting), std::nullopt);
    ASSERT_EQ(qualities.size(), 11u);
    for (std::size_t step = 0; step < qualities.size(); ++step)
        EXPECT_NEAR(qualities[step], 1.0 - 0.1 * double(step), 1e-9) << step;
    qualities.clear();
    EXPECT_TRUE(plexora::compress(picture.get(), limit, counting));
    EXPECT_EQ(qualities.back(), std::min_element(qualities.begin(), qualities.end())[0]);
    EXPECT_LT(qualities.size(), 11u) << "stops at the first quality within the limit";
}

TEST_F(ImageFieldTest, OnlyHeifBrandsCountAsHeif) {
    const auto box = [](const std::string& major, const std::string& compatible) {
        std::string bytes = std::string("\0\0\0\x18", 4) + "ftyp" + major + std::string(4, '\0') + compatible;
        bytes.resize(0x18, '\0');
        return Foundation::Data::fromString(bytes + "rest of the file");
    };
    struct Case {
        const char* name;
        Foundation::Data data;
        bool heif;
    } cases[] = {
        {"heic major brand", box("heic", "mif1"), true},
        {"heic among the compatible brands", box("mif1", "heic"), true},
        {"an image file of another kind", box("avif", "mif1"), false},
        {"an MPEG-4 video", box("isom", "mp41"), false},
        {"a JPEG", Foundation::Data(jpegBytes(*noise(8))), false},
        {"one byte", Foundation::Data(std::vector<std::uint8_t>{0x89}), false},
        {"nothing", Foundation::Data(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(plexora::isHeic(c.data), c.heif) << c.name;
}

class ImageFieldScreenTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        screen = openForm("field_catalog", "every_field", "Every Field");
        ASSERT_TRUE(screen);
    }
    plexora::FieldViewModel photo() const {
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
        return presenter->dataSource()->getViewModel(FieldAccessPath::field("site_photo"));
    }
    // Taps the empty field, then the sheet's "Choose Photo", then the photo.
    void pickFromLibrary(const std::string& name) {
        ASSERT_TRUE(driver->scroll(*screen->tableView(), {0, 1570}));
        settle();
        auto* field = driver->findViewByAccessibilityId("Value: Site photo");
        ASSERT_TRUE(field);
        ASSERT_TRUE(driver->tap(*field));
        advance(1);
        ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("ui.label.choosephoto")));
        advance(1);
        ASSERT_TRUE(driver->tapButton(name)) << driver->dump();
        advance(1);
    }
    std::shared_ptr<plexora::FormViewController> screen;
};

TEST_F(ImageFieldScreenTest, ALibraryPhotoIsCompressedTaggedWithItsPlaceAndShownInTheField) {
    // A noisy photo: over 5 MiB at the best quality.
    const auto big = noise(2000, 11);
    ASSERT_GT(jpegBytes(*big, 1.0).size(), std::size_t(plexora::kImageFieldSizeLimit));
    UIKit::PlatformSettings::setPhotoLibrary(
        {{"IMG_0001.JPG", jpegBytes(*big, 1.0), std::nullopt, {{-33.8688, 151.2093}}}});
    ASSERT_EQ(photo().as<plexora::MediaFieldViewModelProtocol>()->dataState, MediaDataState::empty);
    pickFromLibrary("IMG_0001.JPG");
    EXPECT_FALSE(driver->alert());
    // The field asks for marks: the editor opens on the photo, already stored.
    advance(1);
    ASSERT_TRUE(driver->findViewByClass("ImageAnnotationToolBar")) << driver->dump();
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.cancel")));
    advance(1);

    const auto* stored = photo().as<plexora::ImageViewModel>();
    ASSERT_TRUE(stored && stored->data && stored->data->data);
    EXPECT_EQ(stored->dataState, MediaDataState::image);
    EXPECT_EQ(stored->data->fileNameWithExtension, "site_photo.jpg");
    EXPECT_LE(stored->data->data->size(), std::size_t(plexora::kImageFieldSizeLimit));
    const auto place = UIKit::exifLocation(Foundation::Data(*stored->data->data));
    ASSERT_TRUE(place);
    EXPECT_NEAR(place->latitude, -33.8688, 1e-4);
    EXPECT_NEAR(place->longitude, 151.2093, 1e-4);
    // The row is now the picture cell, showing the photo's preview.
    auto* cell = dynamic_cast<plexora::MediaImageCell*>(driver->findViewByClass("MediaImageCell"));
    ASSERT_TRUE(cell) << driver->dump();
    ASSERT_TRUE(cell->mediaImageView()->image());
    EXPECT_EQ(cell->mediaImageView()->image()->size(), (UIKit::CGSize{2000, 2000}));
}

TEST_F(ImageFieldScreenTest, AGifFromTheLibraryIsStoredWithItsPixels) {
    // Red on the left, blue on the right, made by the format's own encoder.
    const auto path =
        std::filesystem::path(plx::build::sourceDir()) / "tests/platform/UIKit/fixtures/halves.gif";
    auto gif = Foundation::FileManager::defaultManager().contents(path.string());
    ASSERT_TRUE(gif);
    UIKit::PlatformSettings::setPhotoLibrary({{"IMG_0002.GIF", gif->vector(), std::nullopt, std::nullopt}});
    pickFromLibrary("IMG_0002.GIF");
    advance(1);
    if (driver->findViewByClass("ImageAnnotationToolBar")) {
        ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.cancel")));
        advance(1);
    }
    const auto* stored = photo().as<plexora::ImageViewModel>();
    ASSERT_TRUE(stored && stored->data && stored->data->data);
    const auto picture = UIKit::imageWithData(Foundation::Data(*stored->data->data));
    ASSERT_TRUE(picture) << "the stored photo is a picture";
    EXPECT_EQ(picture->size(), (UIKit::CGSize{12, 8}));
    const auto left = picture->bitmap().pixel(1, 4), right = picture->bitmap().pixel(10, 4);
    EXPECT_GT(left.redComponent(), 0.9);
    EXPECT_LT(left.blueComponent(), 0.1);
    EXPECT_GT(right.blueComponent(), 0.9);
    EXPECT_LT(right.redComponent(), 0.1) << "not a blank white picture";
}

TEST_F(ImageFieldScreenTest, AnUnreadableLibraryPhotoIsRefusedWithAMessageAndNothingStored) {
    UIKit::PlatformSettings::setPhotoLibrary(
        {{"IMG_0003.HEIC",
          {0, 0, 0, 0x18, 'f', 't', 'y', 'p', 'h', 'e', 'i', 'c', 1, 2, 3},
          std::nullopt,
          std::nullopt}});
    pickFromLibrary("IMG_0003.HEIC");
    advance(1);
    ASSERT_TRUE(driver->alert()) << driver->dump();
    EXPECT_EQ(driver->alert()->message, "An error occurred. Please try again.");
    EXPECT_FALSE(driver->findViewByClass("ImageAnnotationToolBar"));
    EXPECT_EQ(photo().as<plexora::MediaFieldViewModelProtocol>()->dataState, MediaDataState::empty);
    ASSERT_TRUE(driver->tapAlertAction("OK"));
    advance(1);
    EXPECT_FALSE(driver->alert());
}

}  // namespace imagefield
