// A signature field as a person fills it: the pad opens at once on an empty
// field, a stroke and Done hand over a PNG with its JPEG preview, Cancel
// hands over nothing and an untouched pad's Done is off, a drawn
// signature's sheet offers view and delete, and removal asks first.

#include "FormScreenFixture.h"

#include "Form/LiveForm/Managers/FormFieldManagers.h"
#include "Form/LiveForm/ViewModel/SignatureViewModel.h"
#include "Form/MediaCapture/SignatureViewController.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "Foundation/Data.h"
#include "UIKit/CGContext.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace signaturefield {

using namespace formscreen;
namespace rr = RIRavaRodidirov;
using plexora::KQLocalizedString;
using plexora::MediaDataState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RecordingSignatureDelegate : public plexora::FormSignatureManagerDelegate {
public:
    plexora::FormViewMode viewMode() const override { return mode; }
    void upload(const plexora::MediaMetaData& file, const plexora::SignatureViewModel& viewModel) override {
        uploads.push_back(file);
        uploadedFields.push_back(viewModel.linkName());
    }
    void deleteSignature(const plexora::SignatureViewModel& viewModel) override {
        deletedFields.push_back(viewModel.linkName());
    }
    plexora::FormViewMode mode = plexora::FormViewMode::compact;
    std::vector<plexora::MediaMetaData> uploads;
    std::vector<std::string> uploadedFields;
    std::vector<std::string> deletedFields;
};

class SignatureFieldTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        UIKit::PlatformSettings::setDisplayScale(1);
        root = std::make_shared<UIKit::UIViewController>();
        show(root);
        manager.viewController = root;
        manager.delegate = recorder;
        field(MediaDataState::empty);
    }
    void field(MediaDataState state, const std::string& linkName = "customer_signature") {
        rr::FieldBase base;
        base.linkName = linkName;
        base.displayName = "Signature";
        base.description = {rr::DescriptionType::toolTip, "Sign inside the box"};
        plexora::SignatureViewModel viewModel{rr::SignatureField(base)};
        viewModel.dataState = state;
        manager.viewModel = plexora::FieldViewModel(viewModel);
    }
    // The pad on screen, once the presentation has settled.
    std::shared_ptr<plexora::SignatureViewController> pad() {
        advance(1);
        auto navigation =
            std::dynamic_pointer_cast<UIKit::UINavigationController>(root->presentedViewController());
        if (!navigation || navigation->viewControllers().empty()) return nullptr;
        return std::dynamic_pointer_cast<plexora::SignatureViewController>(
            navigation->viewControllers().front());
    }
    std::vector<std::string> shownActions() {
        advance(1);
        auto alert = driver->alert();
        return alert ? alert->actions : std::vector<std::string>{};
    }
    static std::string t(const char* key) { return KQLocalizedString(key); }

    std::shared_ptr<UIKit::UIViewController> root;
    std::shared_ptr<RecordingSignatureDelegate> recorder = std::make_shared<RecordingSignatureDelegate>();
    plexora::FormSignatureManager manager;
};

TEST_F(SignatureFieldTest, AnEmptyFieldOpensThePadAndDoneSendsTheStrokeAsAPngWithAJpegPreview) {
    manager.present();
    auto screen = pad();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(driver->alert()) << "no sheet before the pad";
    const auto presented = root->presentedViewController();
    EXPECT_EQ(presented->modalPresentationStyle(), UIKit::UIModalPresentationStyle::fullScreen);
    EXPECT_TRUE(presented->isModalInPresentation());
    EXPECT_EQ(screen->title(), "Signature");

    auto& canvas = *screen->signatureView();
    const auto frame = canvas.bounds();
    ASSERT_GT(frame.size.width, 0);
    EXPECT_NEAR(frame.size.height, frame.size.width / 3, 0.5);
    ASSERT_TRUE(driver->drag(canvas, {100, 0}, {}, 4));
    ASSERT_TRUE(driver->tapBarButton(t("ui.label.done")));
    advance(1);
    EXPECT_FALSE(root->presentedViewController()) << "Done closes the pad";

    ASSERT_EQ(recorder->uploads.size(), 1u);
    const auto& file = recorder->uploads.front();
    EXPECT_EQ(file.fileName, "Signature");
    EXPECT_EQ(file.fileExtension, "png");
    EXPECT_EQ(file.fileNameWithExtension, "Signature.png");
    EXPECT_EQ(file.fileType, plexora::MediaMetaData::MediaType::image);
    ASSERT_TRUE(file.data && file.previewData);
    EXPECT_EQ((*file.previewData)[0], 0xFF) << "the preview is a JPEG";
    EXPECT_EQ((*file.previewData)[1], 0xD8);
    auto drawn = UIKit::imageWithData(Foundation::Data(*file.data));
    ASSERT_TRUE(drawn) << "the file is a PNG the codec reads";
    const auto& pixels = drawn->bitmap();
    ASSERT_EQ(pixels.width, int(frame.size.width));
    // Black ink along the stroke (from the pad's centre 100 points to the
    // right); the pad's white is not part of the signature.
    const int middleY = int(frame.size.height / 2);
    const int strokeX = int(frame.size.width / 2) + 50;
    EXPECT_LT(pixels.pixel(strokeX, middleY).redComponent(), 0.2);
    EXPECT_GT(pixels.pixel(strokeX, middleY).alphaComponent(), 0.9);
    EXPECT_LT(pixels.pixel(5, 5).alphaComponent(), 0.05);
    EXPECT_LT(pixels.pixel(strokeX, middleY + 20).alphaComponent(), 0.05);

    // The preview keeps no transparency: the ground is the card's white,
    // not black under the black ink.
    auto preview = UIKit::imageWithData(Foundation::Data(*file.previewData));
    ASSERT_TRUE(preview) << "the preview is a JPEG the codec reads";
    const auto& shown = preview->bitmap();
    ASSERT_GT(shown.width, 0);
    const auto at = [&](int x, int y) {
        return shown.pixel(x * shown.width / pixels.width, y * shown.height / pixels.height);
    };
    for (const auto& [x, y] : {std::pair{5, 5}, std::pair{strokeX, middleY + 20}}) {
        EXPECT_GT(at(x, y).redComponent(), 0.9) << x << "," << y;
        EXPECT_GT(at(x, y).blueComponent(), 0.9) << x << "," << y;
    }
    EXPECT_LT(at(strokeX, middleY).redComponent(), 0.6) << "the ink still shows";
}

TEST_F(SignatureFieldTest, OnAnUprightPhoneThePadOpensInLandscapeAndTheFormStandsUprightAgainAfter) {
    ASSERT_EQ(window->bounds().size, (UIKit::CGSize{390, 844}));
    manager.present();
    auto screen = pad();
    ASSERT_TRUE(screen);
    EXPECT_EQ(window->bounds().size, (UIKit::CGSize{844, 390}));
    EXPECT_EQ(screen->view()->bounds().size, (UIKit::CGSize{844, 390}));
    const auto padFrame = screen->signatureView()->convert(screen->signatureView()->bounds(), window.get());
    EXPECT_NEAR(padFrame.size.width, 844 - 100, 0.5) << "the pad spans the landscape screen";
    EXPECT_NEAR(padFrame.size.height, padFrame.size.width / 3, 0.5);
    EXPECT_NEAR(padFrame.midX(), 844 / 2.0, 0.5);
    EXPECT_NEAR(padFrame.midY(),
                screen->view()->convert(screen->view()->safeAreaFrame(), window.get()).midY(), 0.5);

    ASSERT_TRUE(driver->tapBarButton(t("ui.label.cancel")));
    advance(1);
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_EQ(window->bounds().size, (UIKit::CGSize{390, 844}));
    EXPECT_EQ(root->view()->bounds().size, (UIKit::CGSize{390, 844}));
}

TEST_F(SignatureFieldTest, CancelAnUntouchedPadAndAFetchingFieldSendNothing) {
    manager.present();
    auto screen = pad();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(driver->drag(*screen->signatureView(), {80, 10}));
    ASSERT_TRUE(driver->tapBarButton(t("ui.label.cancel")));
    advance(1);
    EXPECT_FALSE(root->presentedViewController());

    // Done waits for a signature: an untouched pad only cancels.
    manager.present();
    ASSERT_TRUE(pad());
    EXPECT_FALSE(driver->tapBarButton(t("ui.label.done")));
    ASSERT_TRUE(driver->tapBarButton(t("ui.label.cancel")));
    advance(1);
    EXPECT_FALSE(root->presentedViewController());

    field(MediaDataState::fetching);
    manager.present();
    advance(1);
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_THAT(recorder->uploads, IsEmpty());
}

TEST_F(SignatureFieldTest, TheSheetFollowsTheStateAndTheToolTipOnlyTitlesItInCompactMode) {
    using Mode = plexora::FormViewMode;
    const std::vector<std::string> drawn = {t("form.label.viewsignature"), t("form.label.deletesignature"),
                                            t("ui.label.cancel")};
    struct Case {
        MediaDataState state;
        Mode mode;
        std::vector<std::string> actions;
        std::string title;
    } cases[] = {
        {MediaDataState::image, Mode::compact, drawn, "Sign inside the box"},
        {MediaDataState::native, Mode::regular, drawn, ""},
        {MediaDataState::corrupted,
         Mode::compact,
         {t("form.label.deletesignature"), t("ui.label.cancel")},
         "Sign inside the box"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.state));
        recorder->mode = c.mode;
        field(c.state);
        manager.present();
        EXPECT_EQ(shownActions(), c.actions);
        ASSERT_TRUE(driver->alert());
        EXPECT_EQ(driver->alert()->title, c.title);
        driver->tapAlertAction(t("ui.label.cancel"));
        advance(1);
    }
    // The pad gets the tool tip in both modes.
    field(MediaDataState::empty);
    manager.present();
    auto screen = pad();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->toolTip, "Sign inside the box");
}

TEST_F(SignatureFieldTest, RemovalAsksFirstAndRemovesTheFieldItWasAskedFor) {
    field(MediaDataState::image);
    manager.present(plexora::MediaOutputType::delete_);
    EXPECT_THAT(shownActions(), ElementsAre(t("form.label.deletesignature"), t("ui.label.cancel")));
    // Another interaction points the manager elsewhere before the answer.
    field(MediaDataState::image, "witness_signature");
    ASSERT_TRUE(driver->tapAlertAction(t("form.label.deletesignature")));
    advance(1);
    EXPECT_THAT(recorder->deletedFields, ElementsAre("customer_signature"));

    // A content tap on a corrupted signature does nothing; with the
    // presenter gone, a confirmed removal removes nothing.
    field(MediaDataState::corrupted);
    manager.present(plexora::MediaOutputType::view);
    advance(1);
    EXPECT_FALSE(driver->alert());
    manager.present(plexora::MediaOutputType::delete_);
    advance(1);
    recorder.reset();
    ASSERT_TRUE(driver->tapAlertAction(t("form.label.deletesignature")));
    advance(1);
}

TEST_F(SignatureFieldTest, ADrawingGoesToTheFieldThePadWasOpenedFor) {
    manager.present();
    auto screen = pad();
    ASSERT_TRUE(screen);
    field(MediaDataState::empty, "witness_signature");
    ASSERT_TRUE(driver->drag(*screen->signatureView(), {60, -20}));
    ASSERT_TRUE(driver->tapBarButton(t("ui.label.done")));
    advance(1);
    EXPECT_THAT(recorder->uploadedFields, ElementsAre("customer_signature"));
}

}  // namespace signaturefield
