// An image field's editing screens as a person uses them: a picked photo
// cropped to the field's ratio (moved by a drag), the annotation editor's
// marks saved apart from the picture or taken away again, an editor opened
// before the picture has arrived, and a scribble drawn, handed over and
// opened again.

#include "FormScreenFixture.h"

#include "Form/LiveForm/Managers/FormFieldManagers.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/MediaCapture/ImageAnnotationController.h"
#include "Form/MediaCapture/ResizableArrow.h"
#include "Form/MediaCapture/ResizableCircle.h"
#include "Form/MediaCapture/ResizableSquare.h"
#include "Form/MediaCapture/ScribblerController.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "Foundation/Data.h"
#include "ImageCrop/ImageCropViewController.h"
#include "PencilKit/PKDrawing.h"
#include "UIKit/CGContext.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UIViewController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace imageediting {

using namespace formscreen;
namespace rr = RIRavaRodidirov;
using plexora::KQLocalizedString;
using plexora::MediaDataState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A picture whose left half is red and right half blue, so a crop shows
// where it was cut.
std::shared_ptr<UIKit::UIImage> halves(double width, double height) {
    // At scale 1 a point is a pixel, so halves(400, 200) gives a bitmap 400 pixels wide that turns
    // from red to blue at x 200. The tests' pixel positions and expected sizes rest on this.
    UIKit::UIGraphicsImageRendererFormat format;
    format.scale = 1;
    format.opaque = true;
    return UIKit::UIGraphicsImageRenderer(UIKit::CGSize{width, height}, format)
        .image([&](UIKit::CGContext& c) {
            c.setFillColor(UIKit::UIColor(1, 0, 0, 1));
            c.fill({0, 0, width / 2, height});
            c.setFillColor(UIKit::UIColor(0, 0, 1, 1));
            c.fill({width / 2, 0, width / 2, height});
        });
}

// JPEG is lossy, so colours read back after this step are near the painted ones, not equal to
// them. That is why the tests compare colours against thresholds.
std::vector<std::uint8_t> jpeg(const UIKit::UIImage& image) {
    return UIKit::jpegData(image, 0.95)->vector();
}

// Absent bytes give a null image, so callers assert on the result before they read its bitmap.
std::shared_ptr<UIKit::UIImage> decoded(const std::optional<rr::Bytes>& bytes) {
    return bytes ? UIKit::imageWithData(Foundation::Data(*bytes)) : nullptr;
}

// The limits leave room for JPEG rounding and still tell the two halves apart: pure blue fails on
// the red part and on the blue part.
bool reddish(const UIKit::UIColor& colour) {
    return colour.redComponent() > 0.7 && colour.blueComponent() < 0.3 && colour.greenComponent() < 0.3;
}

// Stands in for the form behind the manager. Callbacks append a string to one list, so a test can
// check their order and, through ElementsAre, that no other recorded call came in between. The
// last picture, scribble and marks handed over are kept beside it.
class RecordingImageDelegate : public plexora::FormImageManagerDelegate {
public:
    using plexora::FormImageManagerDelegate::upload;
    // Without this the upload override below would hide any other overload of that name in the
    // base class.
    plexora::FormViewMode viewMode() const override { return mode; }
    std::optional<plexora::FormAnalyticsInfo> formAnalyticsInfo() const override { return std::nullopt; }
    void cancelledCapturing(const plexora::ImageViewModel&) override {
        calls.push_back("cancelledCapturing");
    }
    void completedCapturing(const plexora::ImageViewModel&) override {
        calls.push_back("completedCapturing");
    }
    void upload(const plexora::MediaMetaData& image, const std::optional<rr::Bytes>& scribbled,
                const plexora::ImageViewModel&) override {
        // The file name is part of the entry, so a test sees the name the manager built, such as
        // site_photo.jpg for a field whose linkName is site_photo.
        calls.push_back("upload:" + image.fileNameWithExtension);
        uploaded = image;
        // An upload without a scribble clears the value kept from an earlier one.
        scribbledData = scribbled;
    }
    void downloadAnnotationInfo(const plexora::ImageViewModel&) override {
        // The request is noted and not answered. A test that wants the picture to arrive has to
        // call manager.reload itself.
        calls.push_back("downloadAnnotationInfo");
    }
    void reset(const plexora::MediaMetaData& image, const std::optional<rr::JSONDictionary>& annotation,
               const plexora::ImageViewModel&) override {
        // Whether marks came along goes into the entry itself, so a save with marks and a removal
        // of them can be told apart by the call list alone.
        calls.push_back(std::string("reset:") + (annotation ? "marks" : "no marks"));
        // Shares its slot with upload, so a test reads the latest picture from one place whichever
        // callback brought it.
        uploaded = image;
        marks = annotation;
    }
    plexora::FormViewMode mode = plexora::FormViewMode::compact;
    std::vector<std::string> calls;
    std::optional<plexora::MediaMetaData> uploaded;
    std::optional<rr::Bytes> scribbledData;
    std::optional<rr::JSONDictionary> marks;
};

// Puts a FormImageManager on an empty root screen with the recorder as its delegate. A test
// describes the field with field(), opens a screen through the manager, fetches it with shown(),
// works it through the driver, then compares the recorder's calls with the model the manager
// holds.
class ImageEditingTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        // Keeps points and pixels equal on screen as well.
        UIKit::PlatformSettings::setDisplayScale(1);
        // Access is granted beforehand, so pick() can go straight from openPhotos to tapping the
        // photo.
        UIKit::PlatformSettings::setPermission(UIKit::PermissionKind::photos,
                                               UIKit::AuthorizationStatus::authorized);
        root = std::make_shared<UIKit::UIViewController>();
        show(root);
        manager.viewController = root;
        manager.delegate = recorder;
    }
    // Replaces the manager's whole view model, so nothing of an earlier field remains. The state
    // argument sets the state alone: a test that starts from MediaDataState::image has to put the
    // picture's MediaMetaData in afterwards.
    void field(rr::ImageDimensionType ratio, bool annotate = false,
               MediaDataState state = MediaDataState::empty) {
        rr::FieldBase base;
        // The three texts come back in later checks: linkName in the file name site_photo.jpg,
        // displayName as the annotation editor's title, and the description as the toolTip of both
        // editors.
        base.linkName = "site_photo";
        base.displayName = "Site photo";
        base.description = {rr::DescriptionType::toolTip, "Mark the damage"};
        rr::ImageField image(base);
        image.imageDimension = ratio;
        image.isAnnotateEnabled = annotate;
        plexora::ImageViewModel viewModel(image);
        viewModel.dataState = state;
        manager.viewModel = plexora::FieldViewModel(viewModel);
    }
    // Reads the model as the manager holds it now, apart from what the recorder was given. The
    // result is dereferenced unchecked, so field() must have run first.
    const plexora::ImageViewModel& stored() { return *manager.viewModel.as<plexora::ImageViewModel>(); }
    // Chooses the library's one photo through the sheet-less library road.
    void pick(const UIKit::UIImage& photo, std::optional<std::pair<double, double>> place = std::nullopt) {
        // Sets the library to this single photo. The optional place is a latitude and longitude
        // pair that travels with it.
        UIKit::PlatformSettings::setPhotoLibrary({{"IMG_0007.JPG", jpeg(photo), std::nullopt, place}});
        manager.openPhotos();
        advance(1);
        // A failed ASSERT in a helper leaves the helper, not the test. The callers therefore check
        // the screen that should follow before going on.
        ASSERT_TRUE(driver->tapButton("IMG_0007.JPG")) << driver->dump();
        advance(1);
    }
    template <typename Screen>
    std::shared_ptr<Screen> shown() {
        // Time has to pass first, or the presentation the last tap started might not be there to
        // read yet.
        advance(1);
        auto presented = root->presentedViewController();
        // A screen may be presented bare or inside a navigation controller. In the second case the
        // first controller of the stack is taken. A screen of another type gives null, so the
        // caller's ASSERT_TRUE also catches the wrong screen.
        if (auto navigation = std::dynamic_pointer_cast<UIKit::UINavigationController>(presented))
            return navigation->viewControllers().empty()
                       ? nullptr
                       : std::dynamic_pointer_cast<Screen>(navigation->viewControllers().front());
        return std::dynamic_pointer_cast<Screen>(presented);
    }

    std::shared_ptr<UIKit::UIViewController> root;
    std::shared_ptr<RecordingImageDelegate> recorder = std::make_shared<RecordingImageDelegate>();
    // Declared last and so destroyed first, while the root screen and the recorder it was given
    // still exist.
    plexora::FormImageManager manager;
};

TEST_F(ImageEditingTest, TheCropScreenTakesTheFieldsRatio) {
    using D = rr::ImageDimensionType;
    using P = ImageCrop::AspectRatioPreset;
    // The custom size is filled in for the preset rows too, because the crop screen is expected to
    // report the ratio there in both cases. The upright ratios 2:3 and 9:16 are expected as the
    // custom preset.
    struct Case {
        D ratio;
        P preset;
        UIKit::CGSize custom;
    } cases[] = {
        {D::square, P::square, {1, 1}}, {D::r16x9, P::r16x9, {16, 9}},  {D::r3x2, P::r3x2, {3, 2}},
        {D::r2x3, P::custom, {2, 3}},   {D::r9x16, P::custom, {9, 16}},
    };
    // All rounds share one manager and recorder. This works because a round ends with the screen
    // dismissed and the call list cleared, and the next field() brings a fresh model.
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.ratio));
        field(c.ratio);
        pick(*halves(400, 300));
        auto crop = shown<ImageCrop::ImageCropViewController>();
        ASSERT_TRUE(crop) << "the picker gives way to the crop screen";
        EXPECT_EQ(crop->aspectRatioPreset(), c.preset);
        EXPECT_EQ(crop->customAspectRatio(), c.custom);
        EXPECT_TRUE(crop->aspectRatioLockEnabled);
        const auto frame = crop->cropRect();
        // Checks the frame itself and not just the setting. For 16:9 on the 400 by 300 photo, a
        // full-width frame would be 400 by 225, or 1.778. The tolerance allows for rounded edges.
        EXPECT_NEAR(frame.size.width / frame.size.height, c.custom.width / c.custom.height, 0.01);
        EXPECT_THAT(recorder->calls, IsEmpty()) << "nothing is uploaded before the crop";
        ASSERT_TRUE(driver->tapButton("Cancel"));
        advance(1);
        // Cancelling reports that alone: no upload and no completedCapturing.
        EXPECT_THAT(recorder->calls, ElementsAre("cancelledCapturing"));
        EXPECT_FALSE(root->presentedViewController());
        recorder->calls.clear();
    }
}

TEST_F(ImageEditingTest, TheCropScreensButtonsShareOneBarBelowThePhoto) {
    field(rr::ImageDimensionType::square);
    pick(*halves(400, 200));
    ASSERT_TRUE(shown<ImageCrop::ImageCropViewController>());
    std::map<std::string, UIKit::CGRect> where;
    // Keyed by the text, so if two items showed the same text the later one's frame would be kept.
    for (const auto& item : driver->visibleTextItems()) where[item.text] = item.frame;
    // The titles are checked before the lookups below, since operator[] on a missing title would
    // quietly add an empty rectangle and the layout checks would then compare zeros.
    for (const char* title : {"Cancel", "Reset", "Done"}) ASSERT_TRUE(where.count(title)) << title;
    const auto cancel = where["Cancel"], reset = where["Reset"], done = where["Done"];
    // Equal middles within a point make one row. The two order checks after them use the outer
    // edges, so the buttons may not overlap either.
    EXPECT_NEAR(cancel.midY(), reset.midY(), 1) << "one row";
    EXPECT_NEAR(done.midY(), reset.midY(), 1) << "one row";
    EXPECT_LT(cancel.maxX(), reset.minX());
    EXPECT_LT(reset.maxX(), done.minX());
    EXPECT_LT(cancel.minX(), 40) << "Cancel at the leading end";
    EXPECT_GT(done.maxX(), window->bounds().width() - 40) << "Done at the trailing end";
    auto* photo = driver->findViewByAccessibilityId("crop_photo");
    ASSERT_TRUE(photo);
    // The photo's lower edge is compared with the top of Reset, which stands for the whole bar
    // because the three buttons were just shown to share a row.
    EXPECT_LE(driver->visibleRect(*photo).maxY(), reset.minY()) << "the bar is below the photo";
    EXPECT_GT(reset.minY(), window->bounds().height() - 100) << "along the bottom";
}

TEST_F(ImageEditingTest, ADraggedFrameCropsThePhotoAndTheLibraryPlaceIsKept) {
    field(rr::ImageDimensionType::square);
    pick(*halves(400, 200), std::pair{48.8584, 2.2945});
    auto crop = shown<ImageCrop::ImageCropViewController>();
    ASSERT_TRUE(crop);
    // In the photo's own coordinates: a 400 by 200 photo holds a square of 200 at most, and (400 -
    // 200) / 2 puts its left edge at x 100.
    EXPECT_EQ(crop->cropRect(), (UIKit::CGRect{100, 0, 200, 200})) << "the largest square, centred";
    // Far to the left: the frame stops at the photo's edge, over red only.
    auto* photo = driver->findViewByAccessibilityId("crop_photo");
    ASSERT_TRUE(photo);
    // There are just 100 photo pixels to the left of the frame, so this drag goes past the end and
    // the next check sees the frame held at x 0, its size unchanged.
    ASSERT_TRUE(driver->drag(*photo, {-300, 0}, {}, 3));
    EXPECT_EQ(crop->cropRect(), (UIKit::CGRect{0, 0, 200, 200}));
    ASSERT_TRUE(driver->tapButton("Done"));
    advance(1);

    // The upload has to come before completedCapturing, so the form has the file by the time it
    // hears that capturing is over.
    EXPECT_THAT(recorder->calls, ElementsAre("upload:site_photo.jpg", "completedCapturing"));
    ASSERT_TRUE(recorder->uploaded);
    auto file = decoded(recorder->uploaded->data);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->bitmap().width, 200);
    EXPECT_EQ(file->bitmap().height, 200);
    // With the frame at x 0, pixel 190 of the crop is pixel 190 of the photo, just inside the red
    // half. Had the crop stayed centred it would be photo pixel 290, which is blue.
    EXPECT_TRUE(reddish(file->bitmap().pixel(190, 100))) << "the blue half was cut away";
    // The place is read from the uploaded bytes, so it must have been written into the newly
    // encoded crop. EXIF stores degrees as fractions, hence the small tolerance.
    const auto place = UIKit::exifLocation(Foundation::Data(*recorder->uploaded->data));
    ASSERT_TRUE(place);
    EXPECT_NEAR(place->latitude, 48.8584, 1e-4);
    // The field began as empty, so this shows that the manager updated its own model as well as
    // calling the delegate.
    EXPECT_EQ(stored().dataState, MediaDataState::image);
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(ImageEditingTest, ResetPutsAMovedFrameBackAtTheFieldsRatio) {
    field(rr::ImageDimensionType::square);
    pick(*halves(400, 200));
    auto crop = shown<ImageCrop::ImageCropViewController>();
    ASSERT_TRUE(crop);
    auto* photo = driver->findViewByAccessibilityId("crop_photo");
    auto* frame = driver->findViewByAccessibilityId("crop_frame");
    ASSERT_TRUE(photo && frame);
    // This is the frame's position on screen, while cropRect is in photo coordinates. Both are
    // checked, since one could go back without the other.
    const auto centred = frame->frame();
    ASSERT_TRUE(driver->drag(*photo, {-300, 0}, {}, 3));
    // An ASSERT, because if the drag had moved nothing, the checks after Reset would pass without
    // proving anything.
    ASSERT_EQ(crop->cropRect(), (UIKit::CGRect{0, 0, 200, 200}));
    EXPECT_LT(frame->frame().minX(), centred.minX()) << "the frame on screen follows the drag";
    // The field keeps its ratio: the square goes back to the middle, not to
    // the photo's own 2:1.
    ASSERT_TRUE(driver->tapButton("Reset"));
    EXPECT_EQ(crop->cropRect(), (UIKit::CGRect{100, 0, 200, 200}));
    EXPECT_EQ(frame->frame(), centred);
    EXPECT_EQ(crop->aspectRatioPreset(), ImageCrop::AspectRatioPreset::square);
    ASSERT_TRUE(driver->tapButton("Done"));
    advance(1);
    ASSERT_TRUE(recorder->uploaded);
    auto file = decoded(recorder->uploaded->data);
    ASSERT_TRUE(file);
    // The centred crop starts at photo x 100, so crop pixel 10 is photo pixel 110, in the red, and
    // crop pixel 190 is photo pixel 290, in the blue.
    EXPECT_TRUE(reddish(file->bitmap().pixel(10, 100)));
    EXPECT_FALSE(reddish(file->bitmap().pixel(190, 100))) << "half red, half blue again";
}

TEST_F(ImageEditingTest, AFieldWithMarksGetsTheCroppedPhotoFirstThenTheEditorOnIt) {
    field(rr::ImageDimensionType::r16x9, true);
    pick(*halves(320, 320));
    auto crop = shown<ImageCrop::ImageCropViewController>();
    ASSERT_TRUE(crop);
    ASSERT_TRUE(driver->tapButton("Done"));
    auto editor = shown<plexora::ImageAnnotationController>();
    ASSERT_TRUE(editor) << "the editor follows the crop";
    // The cropped photo is already handed over while the marks are still to be made. Completion is
    // held back because the person has not finished with the field.
    EXPECT_THAT(recorder->calls, ElementsAre("upload:site_photo.jpg")) << "no completedCapturing";
    ASSERT_TRUE(editor->image());
    // The editor works on the crop and not on the picked square: 320 wide at 16:9 is 320 * 9 / 16
    // = 180 high.
    EXPECT_EQ(editor->image()->size(), (UIKit::CGSize{320, 180}));
    EXPECT_EQ(editor->title(), "Site photo");
}

TEST_F(ImageEditingTest, SavedMarksTravelApartFromThePictureAndShowInThePreview) {
    field(rr::ImageDimensionType::original, true, MediaDataState::image);
    UIKit::UIGraphicsImageRendererFormat format;
    format.scale = 1;
    // A plain white picture lets any red found later be put down to the mark.
    const auto white =
        UIKit::UIGraphicsImageRenderer(UIKit::CGSize{300, 200}, format).image([](UIKit::CGContext& c) {
            c.setFillColor(UIKit::UIColor::white());
            c.fill({0, 0, 300, 200});
        });
    // The picture goes straight into the model, without picking or cropping, so the call list
    // holds nothing but what the editor causes.
    manager.viewModel.mutateAs<plexora::ImageViewModel>()->data = plexora::MediaMetaData(
        "site_photo", "jpg", jpeg(*white), std::nullopt, plexora::MediaMetaData::MediaType::image);
    recorder->mode = plexora::FormViewMode::regular;
    // For a field with annotation enabled and a picture, asking for the view opens the annotation
    // editor.
    manager.present(plexora::MediaOutputType::view);
    auto editor = shown<plexora::ImageAnnotationController>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->toolTip, "Mark the damage");
    EXPECT_EQ(editor->toolTipDuration, 3);

    // A red rectangle, as thick as it comes, through the tool bar.
    auto& bar = *editor->imageAnnotationToolBar();
    // Opens a tool's drop-down, waits for it, then taps an entry. The entries stand at the even
    // positions of the stack, so index 2 is subview 4.
    const auto chooseEntry = [&](plexora::ImageAnnotationButton& tool, int index) {
        ASSERT_TRUE(driver->tap(tool));
        advance(1);
        ASSERT_TRUE(driver->tap(*tool.dropDown()->stackView()->arrangedSubviews()[index * 2]));
        advance(1);
    };
    // The shape comes first because the colour and the width chosen afterwards are meant for the
    // rectangle just added.
    chooseEntry(*bar.shapesButton(), 0);
    chooseEntry(*bar.colorButton(), 0);
    chooseEntry(*bar.lineWidthButton(), 2);
    ASSERT_EQ(editor->resizeableSquares().size(), 1u);
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.done")));
    advance(1);

    // Saving marks goes through reset and not upload, with completion after it.
    EXPECT_THAT(recorder->calls, ElementsAre("reset:marks", "completedCapturing"));
    ASSERT_TRUE(recorder->marks);
    // Parsing the recorded dictionary back shows that the saved form can be read again, not merely
    // that something was saved.
    EXPECT_EQ(plexora::AnnotationInfo(recorder->marks).rectangleViews.size(), 1u);
    EXPECT_EQ(stored().annotationDict, recorder->marks);
    // The rectangle's left edge at x 72.5: red in the preview only.
    auto file = decoded(recorder->uploaded->data);
    auto preview = decoded(recorder->uploaded->previewData);
    ASSERT_TRUE(file && preview);
    EXPECT_EQ(file->bitmap().width, 300) << "the photo itself";
    // The same point is read from both pictures, on the rectangle's left edge and away from its
    // corners. White has equal red and green, so their difference is near 0 on the plain photo and
    // grows where red ink lies. Half-covered edge pixels and JPEG blur are why 0.3 is enough.
    const auto marked = preview->bitmap().pixel(73, 120), plain = file->bitmap().pixel(73, 120);
    EXPECT_GT(marked.redComponent() - marked.greenComponent(), 0.3);
    EXPECT_LT(plain.redComponent() - plain.greenComponent(), 0.1);
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(ImageEditingTest, TakingEveryMarkAwayStoresTheFieldsFileWithoutMarks) {
    field(rr::ImageDimensionType::original, true, MediaDataState::image);
    const auto picture = halves(120, 80);
    auto* image = manager.viewModel.mutateAs<plexora::ImageViewModel>();
    image->data = plexora::MediaMetaData("site_photo", "jpg", jpeg(*picture), std::nullopt,
                                         plexora::MediaMetaData::MediaType::image);
    namespace Keys = plexora::ResizableKeys;
    // A stored mark as it would come with the field: the frame is given together with the size it
    // was measured on, here the picture's own 120 by 80.
    image->annotationDict = rr::JSONDictionary{
        {Keys::circleViews,
         rr::JSONValue::Array{rr::JSONDictionary{
             {Keys::frame, plexora::ResizableHelper::shapeDictionary({10, 10, 50, 40}, {120, 80})}}}}};
    manager.annotate();
    auto editor = shown<plexora::ImageAnnotationController>();
    ASSERT_TRUE(editor);
    ASSERT_EQ(editor->resizeableCircles().size(), 1u) << "the stored mark shows";
    // The circle is tapped first so that it is the selected mark when the delete button is
    // pressed.
    ASSERT_TRUE(driver->tap(*editor->resizeableCircles()[0]));
    ASSERT_TRUE(driver->tap(*editor->imageAnnotationToolBar()->deleteButton()));
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.done")));
    advance(1);
    // Removing the last mark is a change too, so reset is still called, now without a dictionary.
    // Otherwise the form would go on holding the old marks.
    EXPECT_THAT(recorder->calls, ElementsAre("reset:no marks", "completedCapturing"));
    // Exact equality is possible because the file is passed on as it is. Encoding the picture
    // again could change the bytes even where it looks the same.
    EXPECT_EQ(recorder->uploaded->data, image->data->data) << "the field's own bytes";
    EXPECT_FALSE(stored().annotationDict);

    // Done on an editor nothing was changed in hands nothing over.
    manager.annotate();
    ASSERT_TRUE(shown<plexora::ImageAnnotationController>());
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.done")));
    advance(1);
    // The list was not cleared, so the first two entries are from the earlier save. The second
    // visit adds completedCapturing and no reset.
    EXPECT_THAT(recorder->calls, ElementsAre("reset:no marks", "completedCapturing", "completedCapturing"));
}

TEST_F(ImageEditingTest, AnEditorOpenedBeforeThePictureAsksForItAndFillsInWhenItArrives) {
    field(rr::ImageDimensionType::original, true, MediaDataState::image);
    // The field knows its file name and type but has no bytes, which is the state of a picture
    // that has yet to be downloaded.
    manager.viewModel.mutateAs<plexora::ImageViewModel>()->data = plexora::MediaMetaData(
        "site_photo", "jpg", std::nullopt, std::nullopt, plexora::MediaMetaData::MediaType::image);
    manager.annotate();
    auto editor = shown<plexora::ImageAnnotationController>();
    ASSERT_TRUE(editor);
    // Opening the editor is enough to send the request; the test does nothing else to cause it.
    EXPECT_THAT(recorder->calls, ElementsAre("downloadAnnotationInfo"));
    EXPECT_FALSE(editor->image());
    // Done is withheld while there is no picture, so an empty editor cannot be saved.
    EXPECT_THAT(driver->visibleTexts(),
                ::testing::Not(::testing::Contains(KQLocalizedString("ui.label.done"))));

    const auto picture = halves(60, 40);
    plexora::FormImageAnnotation downloaded;
    downloaded.imageData = jpeg(*picture);
    namespace Keys = plexora::ResizableKeys;
    // An arrow is stored as its two end points, where a circle has a rectangle, but under the same
    // frame key. The size beside them is again that of the picture.
    downloaded.annotationInfo = rr::JSONDictionary{
        {Keys::arrowViews,
         rr::JSONValue::Array{rr::JSONDictionary{
             {Keys::frame, plexora::ResizableHelper::positionsDictionary({{5, 5}, {30, 20}}, {60, 40})}}}}};
    // Plays the part of the finished download. The checks that follow use the editor fetched
    // before it, so they show the open screen being filled in and not a new one taking its place.
    manager.reload(downloaded);
    advance(1);
    ASSERT_TRUE(editor->image());
    EXPECT_EQ(editor->image()->size(), (UIKit::CGSize{60, 40}));
    ASSERT_EQ(editor->resizeableArrows().size(), 1u);
    // The downloaded bytes also reach the field's model, not just the screen.
    EXPECT_EQ(stored().data->data, downloaded.imageData);
    EXPECT_THAT(driver->visibleTexts(), ::testing::Contains(KQLocalizedString("ui.label.done")));
}

TEST_F(ImageEditingTest, AScribbleIsHandedOverWithItsStrokesAndOpensAgainOnThem) {
    field(rr::ImageDimensionType::original);
    manager.present(plexora::MediaInputType::scribbler);
    auto scribbler = shown<plexora::ScribblerController>();
    ASSERT_TRUE(scribbler);
    EXPECT_EQ(scribbler->toolTip, "Mark the damage");
    // One drag is one stroke, which the stroke count below relies on.
    ASSERT_TRUE(driver->drag(*scribbler->canvas(), {60, 30}, {}, 3));
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.done")));
    advance(1);
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_THAT(recorder->calls, ElementsAre("upload:site_photo.jpg", "completedCapturing"));
    ASSERT_TRUE(recorder->scribbledData);
    // The strokes travel beside the page picture as PencilKit data. The picture alone could be
    // shown but not edited stroke by stroke.
    const auto drawing = PencilKit::PKDrawing::fromData(*recorder->scribbledData);
    ASSERT_TRUE(drawing);
    ASSERT_EQ(drawing->strokes().size(), 1u);
    EXPECT_GE(drawing->strokes().front().points.size(), 2u);
    EXPECT_EQ(stored().scribbledData, recorder->scribbledData);
    // The page is stored as drawn: dark ink on the light page, not on black.
    auto page = decoded(recorder->uploaded->data);
    ASSERT_TRUE(page);
    // Pixel (2, 2) lies in the corner, away from the stroke, so it shows the bare page. JPEG has
    // no transparency, so a page without a painted background could come out dark here.
    EXPECT_GT(page->bitmap().pixel(2, 2).greenComponent(), 0.9);
    const auto start = drawing->strokes().front().points.front();
    // The stored page has two pixels to a point, so a stroke starting at point (50, 40) would be
    // looked up at pixel (100, 80). The dark value shows that the ink sits where the stroke data
    // says.
    EXPECT_LT(page->bitmap().pixel(int(start.x * 2), int(start.y * 2)).greenComponent(), 0.3);

    // The field's scribble opens on its strokes.
    manager.present(plexora::MediaOutputType::view);
    auto again = shown<plexora::ScribblerController>();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->canvas()->drawing(), *drawing);
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.cancel")));
    advance(1);
    // Cancelling here ends in completedCapturing, unlike the crop screen's cancelledCapturing. The
    // absence of a second upload is what shows that nothing was saved.
    EXPECT_THAT(recorder->calls,
                ElementsAre("upload:site_photo.jpg", "completedCapturing", "completedCapturing"))
        << "cancel hands nothing over";
}

}  // namespace imageediting
