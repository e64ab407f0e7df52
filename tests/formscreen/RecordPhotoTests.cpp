// A photo sent with the sample's photo-capture form shows in the record
// detail of the report over that form: the picture the camera took, decoded
// and drawn, not the broken-image picture.

#include "FormScreenFixture.h"

#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Placeholder/ModuleArguments.h"
#include "Report/DetailView/DetailViewCell/DetailViewFileCells.h"
#include "Report/DetailView/DetailViewController.h"
#include "Report/QuickView/Layout/ListReportViewController.h"
#include "Report/QuickView/QuickViewController.h"
#include "Report/QuickView/QuickViewRouter.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "UIKit/CGContext.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImagePickerController.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"

#include <gtest/gtest.h>

namespace recordphoto {

using namespace formscreen;
namespace RR = RIRavaRodidirov;

class RecordPhotoTest : public FormScreenFixture {};

// Its colour where the window shows the view's middle, by the window's own pixels.
UIKit::UIColor shownColour(UIKit::TestDriver& driver, UIKit::UIView& view, UIKit::CGPoint offset = {}) {
    const auto shot = driver.snapshot();
    const auto frame = view.convert(view.bounds(), nullptr);
    const double s = shot->scale();
    return shot->bitmap().pixel(int((frame.midX() + offset.x) * s), int((frame.midY() + offset.y) * s));
}

TEST_F(RecordPhotoTest, APhotoSentWithTheFormShowsDecodedInTheRecordDetailOfItsReport) {
    for (const auto idiom : {UIKit::UIUserInterfaceIdiom::phone, UIKit::UIUserInterfaceIdiom::pad}) {
        const bool tablet = idiom == UIKit::UIUserInterfaceIdiom::pad;
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        UIKit::PlatformSettings::setIdiom(idiom);
        UIKit::PlatformSettings::setPermission(UIKit::PermissionKind::camera,
                                               UIKit::AuthorizationStatus::authorized);
        // Green over its top half, blue under it: a picture a blank or broken one is not.
        const auto photo =
            UIKit::UIGraphicsImageRenderer(UIKit::CGSize{120, 160}).image([](UIKit::CGContext& c) {
                c.setFillColor(UIKit::UIColor(0.1, 0.7, 0.2, 1));
                c.fill({0, 0, 120, 80});
                c.setFillColor(UIKit::UIColor(0.1, 0.2, 0.8, 1));
                c.fill({0, 80, 120, 80});
            });
        UIKit::PlatformSettings::setCameraCapture(UIKit::LibraryPhoto{
            "shelf.jpg", UIKit::jpegData(*photo, 0.9)->vector(), std::nullopt, std::nullopt});
        auto form = std::dynamic_pointer_cast<plexora::FormViewController>(
            plexora::FormRouter::createFormModule(parseForm(R"({"linkName": "photo_capture",
                "displayName": "Photo Capture", "appLinkName": "field_catalog", "appOwnerName": "plexora_demo",
                "buttons": [{"displayName": "Submit", "type": "submit", "linkName": "submit"}], "fields": [
                {"type": "image", "linkName": "shelf_photo", "displayName": "Shelf photo", "inputType": 1,
                 "captureOnLoad": true, "submitOnCapture": true}]})"),
                                                  plexora::FormRouter::ModuleOptions{}));
        ASSERT_TRUE(form);
        showOnStack(form);
        advance(1);
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(form->presenter());
        auto router = std::dynamic_pointer_cast<plexora::FormRouter>(presenter->router());
        auto& camera = router->imageManager();
        ASSERT_TRUE(camera.cameraPicker() && driver->presentedController() == camera.cameraPicker());
        ASSERT_TRUE(driver->tap(*camera.cameraButton()));
        advance(0.1);
        ASSERT_TRUE(driver->tapButton("Use Photo"));
        advance(1);
        settle();
        const auto stored = RR::ServiceLocator::defaultBackend()->formRecords("plexora_demo", "field_catalog",
                                                                              "photo_capture");
        ASSERT_TRUE(stored && !stored->empty()) << "the form was sent with its photo";

        plexora::ReportModuleArguments arguments;
        arguments.component = RR::Component(RR::Application::minimal("plexora_demo", "field_catalog"),
                                            "Photo_Captures", "Photo Captures", RR::ComponentType::report,
                                            false, {}, std::nullopt, std::nullopt, std::nullopt);
        auto listing = std::dynamic_pointer_cast<plexora::QuickViewController>(
            plexora::QuickViewRouter::createReportModule(arguments));
        ASSERT_TRUE(listing);
        showOnStack(listing);
        advance(1);
        auto* list = dynamic_cast<plexora::ListReportViewController*>(listing->childReport().get());
        ASSERT_TRUE(list) << driver->dump();
        ASSERT_GE(list->tableView()->numberOfRows(0), 1) << driver->dump();
        auto tapped = driver->tapCell(*list->tableView(), 0, 0);
        ASSERT_TRUE(tapped) << tapped.message();
        advance(1);
        for (int second = 0; second < 3; ++second) advance(1);
        settle();

        plexora::DetailViewImageCell* cell = nullptr;
        driver->findView([&](const UIKit::UIView& view) {
            if (auto* found = dynamic_cast<const plexora::DetailViewImageCell*>(&view); found && !cell)
                cell = const_cast<plexora::DetailViewImageCell*>(found);
            return false;
        });
        ASSERT_TRUE(cell) << "no image row in the detail\n" << driver->dump();
        auto& picture = cell->imageView();
        EXPECT_FALSE(picture.brokenImage()) << "the photo was not downloaded";
        ASSERT_TRUE(picture.image());
        EXPECT_EQ(picture.image()->size(), (UIKit::CGSize{120 * photo->scale(), 160 * photo->scale()}))
            << "the photo sent, decoded at its pixels";
        ASSERT_TRUE(driver->isVisible(picture));
        const auto frame = picture.bounds();
        EXPECT_NEAR(frame.height() / frame.width(), 160.0 / 120.0, 0.02) << "at the photo's own shape";
        // What the window shows: green above the middle, blue below it.
        double top[4], bottom[4];
        shownColour(*driver, picture, {0, -frame.height() / 4}).getRed(&top[0], &top[1], &top[2], &top[3]);
        shownColour(*driver, picture, {0, frame.height() / 4})
            .getRed(&bottom[0], &bottom[1], &bottom[2], &bottom[3]);
        EXPECT_GT(top[1], 0.55);
        EXPECT_LT(top[2], 0.35);
        EXPECT_GT(bottom[2], 0.65);
        EXPECT_LT(bottom[1], 0.35);
        driver->topViewController()->dismiss(false);
        advance(1);
    }
}

}  // namespace recordphoto
