// The image field's camera as a person uses it: the shutter over the
// picker's own, the three-second capture countdown (a circle on phones, a
// banner in the regular view mode), the preview countdown that uses the
// photo on screen, the button that turns the preview, and everything put
// back by a retake or a cancel.

#include "FormScreenFixture.h"

#include "Form/LiveForm/Managers/FormFieldManagers.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "Foundation/Data.h"
#include "Foundation/NotificationCenter.h"
#include "UIKit/CGContext.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImagePickerController.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIViewController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace cameraoverlay {

using namespace formscreen;
namespace rr = RIRavaRodidirov;
using plexora::KQLocalizedString;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RecordingImageDelegate : public plexora::FormImageManagerDelegate {
public:
    using plexora::FormImageManagerDelegate::upload;
    plexora::FormViewMode viewMode() const override { return mode; }
    std::optional<plexora::FormAnalyticsInfo> formAnalyticsInfo() const override { return std::nullopt; }
    void cancelledCapturing(const plexora::ImageViewModel&) override {
        calls.push_back("cancelledCapturing");
    }
    void completedCapturing(const plexora::ImageViewModel&) override {
        calls.push_back("completedCapturing");
    }
    void upload(const plexora::MediaMetaData& image, const std::optional<rr::Bytes>&,
                const plexora::ImageViewModel&) override {
        calls.push_back("upload:" + image.fileNameWithExtension);
        uploaded = image;
    }
    plexora::FormViewMode mode = plexora::FormViewMode::compact;
    std::vector<std::string> calls;
    std::optional<plexora::MediaMetaData> uploaded;
};

class CameraOverlayTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        UIKit::PlatformSettings::setDisplayScale(1);
        UIKit::PlatformSettings::setPermission(UIKit::PermissionKind::camera,
                                               UIKit::AuthorizationStatus::authorized);
        // A landscape photo: a quarter turn shows in its size.
        const auto photo =
            UIKit::UIGraphicsImageRenderer(UIKit::CGSize{400, 200}).image([](UIKit::CGContext& c) {
                c.setFillColor(UIKit::UIColor(0.2, 0.6, 0.2, 1));
                c.fill({0, 0, 400, 200});
            });
        UIKit::PlatformSettings::setCameraCapture(UIKit::LibraryPhoto{
            "capture.jpg", UIKit::jpegData(*photo, 0.9)->vector(), std::nullopt, std::nullopt});
        root = std::make_shared<UIKit::UIViewController>();
        show(root);
        manager.viewController = root;
        manager.delegate = recorder;
        field({});
    }
    void field(rr::CameraProperties camera) {
        rr::FieldBase base;
        base.linkName = "meter_photo";
        base.displayName = "Meter";
        rr::ImageField image(base);
        image.cameraProperties = camera;
        manager.viewModel = plexora::FieldViewModel(plexora::ImageViewModel(image));
    }
    static rr::CameraProperties countdowns(bool capture, bool preview, bool previewTimer, int duration) {
        rr::CameraProperties camera;
        camera.isCaptureTimerEnabled = capture;
        camera.isPreviewEnabled = preview;
        camera.isPreviewTimerEnabled = previewTimer;
        camera.previewDuration = duration;
        return camera;
    }
    void openCamera() {
        manager.openCamera();
        advance(1);
        ASSERT_EQ(root->presentedViewController(), manager.cameraPicker()) << driver->dump();
    }
    // A finger on the shutter area at the bottom centre.
    void tapShutter() {
        ASSERT_TRUE(driver->tap(*manager.cameraButton())) << driver->dump();
        advance(0.1);
    }
    bool previewShown() { return driver->findViewByClass("PLImageView") != nullptr; }
    std::string stripText() {
        auto text = manager.timerLabel()->attributedText();
        return text ? text->string() : "";
    }

    std::shared_ptr<UIKit::UIViewController> root;
    std::shared_ptr<RecordingImageDelegate> recorder = std::make_shared<RecordingImageDelegate>();
    plexora::FormImageManager manager;
};

TEST_F(CameraOverlayTest, WithoutACountdownTheShutterTakesThePictureAtOnce) {
    openCamera();
    EXPECT_FALSE(manager.cameraButton()->isHidden());
    tapShutter();
    EXPECT_TRUE(previewShown());
    EXPECT_TRUE(manager.cameraButton()->isHidden()) << "gone until a retake";
    EXPECT_FALSE(manager.rotateButton()->isHidden()) << "the preview can be turned";
    ASSERT_TRUE(driver->tapButton("Retake"));
    advance(0.1);
    EXPECT_FALSE(previewShown());
    EXPECT_FALSE(manager.cameraButton()->isHidden());
    EXPECT_TRUE(manager.cameraButton()->isEnabled());
    EXPECT_TRUE(manager.rotateButton()->isHidden());
    tapShutter();
    ASSERT_TRUE(driver->tapButton("Use Photo"));
    advance(1);
    EXPECT_THAT(recorder->calls, ElementsAre("upload:meter_photo.jpg", "completedCapturing"));
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(CameraOverlayTest, TheCaptureCountdownCountsThreeTwoOneOnTheCircle) {
    field(countdowns(true, false, false, 0));
    openCamera();
    tapShutter();
    const auto& circle = manager.captureTimerLabel();
    EXPECT_FALSE(circle->isHidden());
    EXPECT_TRUE(manager.timerBackground()->isHidden()) << "the banner is for the regular view mode";
    EXPECT_EQ(circle->text(), "3");
    EXPECT_FALSE(manager.cameraButton()->isEnabled());
    // A second tap starts no second countdown: the count still goes one a second.
    driver->tap(*manager.cameraButton());
    advance(1);
    EXPECT_EQ(circle->text(), "2");
    advance(1);
    EXPECT_EQ(circle->text(), "1");
    EXPECT_FALSE(previewShown());
    advance(1);
    EXPECT_TRUE(previewShown()) << "taken at the third second";
    EXPECT_TRUE(circle->isHidden());
    EXPECT_EQ(circle->text(), "3");
    EXPECT_EQ(manager.captureTime(), 3);
}

TEST_F(CameraOverlayTest, TheRegularViewModeCountsInTheBannerStrip) {
    recorder->mode = plexora::FormViewMode::regular;
    field(countdowns(true, false, false, 0));
    openCamera();
    tapShutter();
    EXPECT_TRUE(manager.captureTimerLabel()->isHidden());
    EXPECT_FALSE(manager.timerBackground()->isHidden());
    EXPECT_EQ(stripText(), "3   2   1");
    advance(1);
    const auto strip = *manager.timerLabel()->attributedText();
    EXPECT_EQ(strip.string(), "3   2   1");
    // "2" bright, "3" and "1" faint.
    auto alphaAt = [&](int index) {
        return UIKit::colorAttribute(strip.attributes(index), UIKit::NSAttributedStringKey::foregroundColor)
            ->alphaComponent();
    };
    EXPECT_NEAR(alphaAt(0), 0.2, 1e-6);
    EXPECT_NEAR(alphaAt(4), 1.0, 1e-6);
    EXPECT_NEAR(alphaAt(8), 0.2, 1e-6);
    EXPECT_EQ(manager.timerLabel()->font().pointSize(), 50);
    EXPECT_EQ(manager.timerLabel()->font().weight(), UIKit::UIFontWeight::semibold);
}

TEST_F(CameraOverlayTest, TheStripsSizeFollowsItsLength) {
    struct Case {
        int limit;
        const char* text;
        double size;
    } cases[] = {{10, "10   9   8   7   6   5   4   3   2   1", 30},
                 {5, "5   4   3   2   1", 50},
                 {4, "4   3   2   1", 30},
                 {3, "3   2   1", 50},
                 {0, "1", 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        manager.setTimerLabelTime(1, c.limit);
        EXPECT_EQ(stripText(), c.text);
        EXPECT_EQ(manager.timerLabel()->font().pointSize(), c.size);
    }
}

TEST_F(CameraOverlayTest, ThePreviewCountdownUsesThePhotoOnScreenAtItsEnd) {
    field(countdowns(false, true, true, 3));
    openCamera();
    tapShutter();
    const auto& label = manager.previewTimerLabel();
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->text(), "This photo will be used in 3 seconds");
    advance(1);
    EXPECT_EQ(label->text(), "This photo will be used in 2 seconds");
    advance(1);
    EXPECT_THAT(recorder->calls, IsEmpty());
    advance(1);
    advance(1);
    EXPECT_THAT(recorder->calls, ElementsAre("upload:meter_photo.jpg", "completedCapturing"));
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(CameraOverlayTest, ARetakeOrCancelStopsTheCountdownsAndTheNextOpeningStartsAfresh) {
    field(countdowns(true, true, true, 5));
    openCamera();
    tapShutter();
    advance(1);
    EXPECT_EQ(manager.captureTime(), 2);
    ASSERT_TRUE(driver->tapButton("Cancel"));
    advance(1);
    EXPECT_THAT(recorder->calls, ElementsAre("cancelledCapturing"));
    advance(5);
    EXPECT_EQ(manager.captureTime(), 3) << "the countdown stopped";

    openCamera();
    EXPECT_TRUE(manager.cameraButton()->isEnabled());
    manager.cameraPicker()->takePicture();
    advance(1);
    EXPECT_EQ(manager.previewTime(), 4) << "counted once a second, though the camera opened twice";
    ASSERT_TRUE(driver->tapButton("Retake"));
    advance(10);
    EXPECT_EQ(manager.previewTime(), 5);
    EXPECT_FALSE(manager.cameraButton()->isHidden());
    EXPECT_THAT(recorder->calls, ElementsAre("cancelledCapturing")) << "no photo was used";
}

TEST_F(CameraOverlayTest, WithoutTheTimerFlagOrWithoutASecondThePreviewWaitsForThePerson) {
    for (auto camera : {countdowns(false, true, false, 4), countdowns(false, true, true, 0)}) {
        field(camera);
        openCamera();
        tapShutter();
        EXPECT_TRUE(manager.previewTimerLabel()->isHidden());
        advance(10);
        EXPECT_THAT(recorder->calls, IsEmpty());
        EXPECT_TRUE(previewShown());
        ASSERT_TRUE(driver->tapButton("Retake"));
        ASSERT_TRUE(driver->tapButton("Cancel"));
        advance(1);
        recorder->calls.clear();
    }
}

TEST_F(CameraOverlayTest, FourTurnsGiveThePhotoBackAndOneTurnIsHandedOver) {
    field(countdowns(false, true, true, 2));
    openCamera();
    tapShutter();
    auto* shown = dynamic_cast<UIKit::UIImageView*>(driver->findViewByClass("PLImageView"));
    ASSERT_TRUE(shown);
    const auto first = shown->image();
    using O = UIKit::UIImageOrientation;
    std::vector<O> seen;
    for (int turn = 0; turn < 4; ++turn) {
        ASSERT_TRUE(driver->tap(*manager.rotateButton()));
        seen.push_back(shown->image()->imageOrientation());
    }
    EXPECT_THAT(seen, ElementsAre(O::left, O::down, O::right, O::up));
    EXPECT_EQ(manager.noOfRotations(), 0);
    EXPECT_EQ(shown->image()->bitmap().surface(), first->bitmap().surface()) << "turns share the pixels";

    ASSERT_TRUE(driver->tap(*manager.rotateButton()));
    EXPECT_EQ(manager.noOfRotations(), 1);
    advance(3);
    ASSERT_TRUE(recorder->uploaded);
    auto stored = UIKit::imageWithData(Foundation::Data(*recorder->uploaded->data));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->bitmap().width, 200) << "turned once, not twice";
    EXPECT_EQ(stored->bitmap().height, 400);
}

TEST_F(CameraOverlayTest, TheFrontCameraOpensEveryTimeTheFieldAsks) {
    rr::CameraProperties front;
    front.useFrontCamera = true;
    field(front);
    openCamera();
    EXPECT_EQ(manager.cameraPicker()->cameraDevice(), UIKit::UIImagePickerControllerCameraDevice::front);
    manager.cameraPicker()->setCameraDevice(UIKit::UIImagePickerControllerCameraDevice::rear);
    ASSERT_TRUE(driver->tapButton("Cancel"));
    advance(1);
    openCamera();
    EXPECT_EQ(manager.cameraPicker()->cameraDevice(), UIKit::UIImagePickerControllerCameraDevice::front);
}

}  // namespace cameraoverlay
