#include "Report/ValueViews/AsyncARView.h"

#include "ValueViewHost.h"

#include "RIRavaRodidirov/Report/Cacher.h"

#include "Foundation/Data.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIViewController.h"

#include <gtest/gtest.h>

namespace {

using namespace reporttest;
using plexora::AsyncARView;

class ARViewOwner final : public plexora::AsyncARViewDelegate {
public:
    void asyncARViewDidStartLoad(AsyncARView&) override { events.push_back("start"); }
    void asyncARViewDidFinishLoad(AsyncARView&) override { events.push_back("finish"); }
    void asyncARViewDidFailLoad(AsyncARView&, const Base::Error&) override { events.push_back("fail"); }
    void asyncARView(AsyncARView&) override { events.push_back("open"); }
    std::vector<std::string> events;
};

class AsyncARViewTest : public ValueViewFixture {
protected:
    void SetUp() override {
        ValueViewFixture::SetUp();
        view = UIKit::UIView::make<AsyncARView>(UIKit::CGRect{{20, 100}, {240, 160}});
        view->setDelegate(owner);
        host(view);
    }
    void bind(bool annotated) {
        Reports::ARData data;
        data.name = "Office chair";
        data.thumbnailFileName = "chair_thumb.png";
        data.hasAnnotation = annotated;
        view->setARValue(data, "rec-1", std::nullopt);
        driver->pump();
    }

    std::shared_ptr<ARViewOwner> owner = std::make_shared<ARViewOwner>();
    std::shared_ptr<AsyncARView> view;
};

TEST_F(AsyncARViewTest, CachedThumbnailShowsWithItsNameBar) {
    RIRavaRodidirov::Cacher::shared().storeWithFileName("chair_thumb.png", pngBytes(30, 30));
    bind(true);
    ASSERT_TRUE(view->image());
    EXPECT_TRUE(shows("Office chair"));
    EXPECT_FALSE(view->annotationIcon().isHidden());
    EXPECT_FALSE(view->activityIndicatorView().isAnimating());
    EXPECT_EQ(owner->events, (std::vector<std::string>{"finish"}));
    EXPECT_TRUE(installed.service->thumbnails.empty());
}

TEST_F(AsyncARViewTest, DownloadHidesTheNameBarUntilItEnds) {
    bind(false);
    EXPECT_TRUE(view->nameBackgroundView().isHidden());
    EXPECT_TRUE(view->activityIndicatorView().isAnimating());
    EXPECT_EQ(owner->events, (std::vector<std::string>{"start"}));
    ASSERT_EQ(installed.service->thumbnails.size(), 1u);
    installed.service->thumbnails.front()(RIRavaRodidirov::Result<Foundation::Data>(pngBytes(50, 40)));
    driver->pump();
    EXPECT_FALSE(view->nameBackgroundView().isHidden());
    EXPECT_TRUE(view->annotationIcon().isHidden());
    EXPECT_TRUE(shows("Office chair"));
    EXPECT_EQ(owner->events.back(), "finish");
}

TEST_F(AsyncARViewTest, FailedThumbnailShowsBrokenImageAndATapStillOpensTheModel) {
    bind(false);
    installed.service->thumbnails.front()(RIRavaRodidirov::Result<Foundation::Data>{Base::makeUnexpected(testError())});
    driver->pump();
    ASSERT_TRUE(view->image());
    EXPECT_EQ(view->image()->name(), "img_broken");
    EXPECT_GT(markedPixels(*view, UIKit::CGRect{{0, 0}, {240, 120}}), 200)
        << "the broken picture is drawn above the name bar";
    EXPECT_EQ(owner->events.back(), "fail");
    ASSERT_TRUE(driver->tap(*view));
    EXPECT_EQ(owner->events.back(), "open");
}

}  // namespace
