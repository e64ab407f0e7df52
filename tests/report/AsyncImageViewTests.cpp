/*
 * Checks how an image value view loads, shows and previews a picture, from the cache or through a
 * download. Binding a value either finds the image in the cache or leaves a callback in the
 * installed service's `images` list, which the test then calls with picture bytes, other bytes or
 * an error. The owner's recorded events and previews show the outcome. Settings such as
 * confirmation are made before binding, since binding may start the download at once.
 */
#include "Report/ValueViews/AsyncImageView.h"

#include "Utilities/Translator.h"

#include "ValueViewHost.h"

#include "RIRavaRodidirov/Report/Cacher.h"

#include "Foundation/Data.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIViewController.h"

#include <gtest/gtest.h>

namespace {

using namespace reporttest;
using plexora::AsyncImageView;

class ImageViewOwner final : public plexora::AsyncImageViewDelegate {
public:
    void asyncImageViewDidStartLoad(AsyncImageView&) override { events.push_back("start"); }
    void asyncImageViewDidFinishLoad(AsyncImageView&) override { events.push_back("finish"); }
    // The error's text goes into the event, so a test can see that the service's own error reached
    // the owner.
    void asyncImageViewDidFailLoad(AsyncImageView&, const Base::Error& error) override {
        events.push_back("fail:" + error->localizedDescription());
    }
    // The bytes are kept whole because a test decodes them again to look at the picture.
    void asyncImageViewShowPreview(AsyncImageView&, const Foundation::Data& data) override { previews.push_back(data); }
    std::vector<std::string> events;
    std::vector<Foundation::Data> previews;
};

class AsyncImageViewTest : public ValueViewFixture {
protected:
    void SetUp() override {
        ValueViewFixture::SetUp();
        view = UIKit::UIView::make<AsyncImageView>(UIKit::CGRect{{20, 100}, {200, 150}});
        view->setDelegate(owner);
        host(view);
    }
    // Reuses one value and changes only its URL, so calling it twice acts like a reused cell given
    // another file. The record ID passed here is the one the download request must carry.
    void bind(const std::string& url = "https://files/photo.png") {
        file.url = url;
        file.fileName = "photo.png";
        view->setFileValue(file, "rec-1", std::nullopt);
        driver->pump();
    }

    std::shared_ptr<ImageViewOwner> owner = std::make_shared<ImageViewOwner>();
    std::shared_ptr<AsyncImageView> view;
    Reports::FileValue file;
};

TEST_F(AsyncImageViewTest, CachedImageShowsAtOnceWithoutDownloading) {
    RIRavaRodidirov::Cacher::shared().store("https://files/photo.png", pngBytes(40, 30));
    bind();
    ASSERT_TRUE(view->image());
    EXPECT_EQ(view->image()->size().width, 40);
    // An empty request list together with a lone "finish" shows that the cache alone supplied the
    // picture.
    EXPECT_TRUE(installed.service->images.empty());
    EXPECT_FALSE(view->activityIndicatorView().isAnimating());
    EXPECT_EQ(owner->events, (std::vector<std::string>{"finish"}));
}

TEST_F(AsyncImageViewTest, DownloadShowsTheImageAndATapPreviewsIt) {
    bind();
    EXPECT_EQ(owner->events, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(view->activityIndicatorView().isAnimating());
    ASSERT_EQ(installed.service->imageRecordIDs, (std::vector<std::string>{"rec-1"}));
    // 64 by 48 is unlike the sizes used elsewhere in these tests, so the width checked at the end
    // points to this answer.
    installed.service->images.front()(RIRavaRodidirov::Result<Foundation::Data>(pngBytes(64, 48)));
    driver->pump();
    EXPECT_FALSE(view->activityIndicatorView().isAnimating());
    EXPECT_FALSE(view->downloading());
    EXPECT_EQ(owner->events.back(), "finish");
    ASSERT_TRUE(driver->tap(*view));
    ASSERT_EQ(owner->previews.size(), 1u);
    // The preview is compared by its decoded width, not byte by byte, because the owner gets the
    // picture encoded anew and not the downloaded PNG.
    auto previewed = UIKit::imageWithData(owner->previews.front());
    ASSERT_TRUE(previewed);
    EXPECT_EQ(previewed->size().width, 64) << "JPEG data of the loaded image";
}

TEST_F(AsyncImageViewTest, ConfirmationWaitsForATapAndOneDownloadRunsAtATime) {
    // Set before binding, which would otherwise start the download without waiting for a tap.
    view->setDownloadOnConfirmation(true);
    bind();
    EXPECT_TRUE(shows(plexora::KQLocalizedString("ui.label.download")));
    EXPECT_TRUE(installed.service->images.empty());
    ASSERT_TRUE(driver->tap(*view));
    EXPECT_EQ(installed.service->images.size(), 1u);
    EXPECT_FALSE(shows(plexora::KQLocalizedString("ui.label.download")));
    driver->tap(*view);
    EXPECT_EQ(installed.service->images.size(), 1u) << "a second tap while downloading does nothing";
}

TEST_F(AsyncImageViewTest, FailuresShowTheBrokenImageAndNeitherPreviewNorRetry) {
    bind();
    // The download succeeds but its bytes cannot be decoded, so the view shows the broken picture
    // while the owner still hears "finish".
    installed.service->images.front()(RIRavaRodidirov::Result<Foundation::Data>(Foundation::Data::fromString("text")));
    driver->pump();
    EXPECT_TRUE(view->brokenImage());
    ASSERT_TRUE(view->image());
    EXPECT_EQ(view->image()->name(), "img_broken");
    EXPECT_GT(markedPixels(*view), 200) << "the broken picture is drawn, not an empty box";
    EXPECT_EQ(owner->events.back(), "finish") << "bytes that are no picture count as a finished load";

    bind("https://files/other.png");
    // After the second binding the list holds two requests, and the back one belongs to the new
    // URL.
    installed.service->images.back()(RIRavaRodidirov::Result<Foundation::Data>{Base::makeUnexpected(testError("gone"))});
    driver->pump();
    EXPECT_TRUE(view->brokenImage());
    EXPECT_EQ(owner->events.back(), "fail:gone");
    // Counted before the tap, so the check below concerns only what the tap adds.
    const auto downloads = installed.service->images.size();
    driver->tap(*view);
    EXPECT_TRUE(owner->previews.empty());
    EXPECT_EQ(installed.service->images.size(), downloads);
}

TEST_F(AsyncImageViewTest, ALateDownloadOfAnEarlierValueIsDropped) {
    bind("https://files/first.png");
    bind("https://files/second.png");
    ASSERT_EQ(installed.service->images.size(), 2u) << "the new value starts its own download";
    // The first URL's picture arrives after the second was bound. The image has to stay null,
    // since showing it would put the wrong file's picture in the view.
    installed.service->images[0](RIRavaRodidirov::Result<Foundation::Data>(pngBytes(10, 10)));
    driver->pump();
    EXPECT_EQ(view->image(), nullptr);
    installed.service->images[1](RIRavaRodidirov::Result<Foundation::Data>(pngBytes(20, 20)));
    driver->pump();
    ASSERT_TRUE(view->image());
    // The widths tell the answers apart: 10 for the earlier value, 20 for the current one.
    EXPECT_EQ(view->image()->size().width, 20);
}

TEST_F(AsyncImageViewTest, EditingTurnsTapsOff) {
    // With confirmation on, a tap that gets through starts a download, so the request count shows
    // whether editing held it back.
    view->setDownloadOnConfirmation(true);
    bind();
    view->setEditing(true);
    driver->tap(*view);
    EXPECT_TRUE(installed.service->images.empty());
    view->setEditing(false);
    driver->tap(*view);
    EXPECT_EQ(installed.service->images.size(), 1u);
}

}  // namespace
