// The older viewer for files that may not be downloaded: what it covers of
// the viewer's inner bar and toolbar on each appearance, and nothing when it
// finds no such arrangement.

#include "Report/DetailView/FilePreview/OldFilePreviewController.h"

#include "support/RuntimeFixture.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIColor.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIToolbar.h"

#include <gtest/gtest.h>

namespace oldpreviewtest {

using namespace UIKit;
using plexora::OldFilePreviewController;
using plexora::PreviewItem;

// Each test presents its viewers from one root controller, which the driver hosts and runs.
class OldFilePreviewTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        root = UIViewController::make();
        driver = std::make_unique<TestDriver>(root);
    }
    void TearDown() override {
        // The driver goes before the runtime it was built on, in the reverse order of SetUp.
        driver.reset();
        RuntimeFixture::TearDown();
    }
    // The viewer, with the inner screen the platform would put first.
    std::shared_ptr<OldFilePreviewController> viewer(std::shared_ptr<UIViewController> inner) {
        auto shown = UIViewController::make<OldFilePreviewController>(
            std::vector{std::make_shared<PreviewItem>(
                std::string("Contract"), Foundation::URL::fileURLWithPath("/files/contract.pdf"))},
            std::weak_ptr<plexora::PreviewDelegate>{}, std::nullopt, false);
        if (inner) {
            // The child is added before the viewer is presented, because the viewer looks for its
            // inner screen when it appears. The steps keep the containment order: add the child,
            // place its view, then tell it that it has moved. A null inner skips them all.
            shown->addChild(inner);
            shown->view()->addSubview(inner->view());
            inner->view()->setFrame(shown->view()->bounds());
            inner->didMove(shown.get());
        }
        return shown;
    }
    // Covers are recognised by look alone: direct subviews of the plain UIView class with a white
    // background. They come in subview order, back to front, and the test relies on that order.
    // The pointers are valid only while the viewer keeps those views.
    std::vector<UIView*> covers(OldFilePreviewController& shown) const {
        std::vector<UIView*> found;
        for (const auto& view : shown.view()->subviews())
            if (view->className() == "UIView" && view->backgroundColor() == UIColor::white())
                found.push_back(view.get());
        return found;
    }
    std::shared_ptr<UIViewController> root;
    std::unique_ptr<TestDriver> driver;
};

TEST_F(OldFilePreviewTest, CoversTheBarsRightEndAndAVisibleToolbarOnEveryAppearance) {
    struct Case {
        const char* name;
        bool navigationFirst;
        bool toolbarHidden;
        std::size_t coversAfterFirst;
    };
    // The navigation bar accounts for one cover and a visible toolbar for a second; a child that
    // is no navigation controller gets none.
    const Case cases[] = {
        {"plain first child", false, false, 0},
        {"hidden toolbar", true, true, 1},
        {"visible toolbar", true, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = UIViewController::make();
        page->navigationItem().setRightBarButtonItem(
            UIBarButtonItem::withTitle("Share", UIBarButtonItemStyle::plain, [](UIBarButtonItem&) {}));
        std::shared_ptr<UIViewController> inner = page;
        std::shared_ptr<UINavigationController> navigation;
        if (c.navigationFirst) {
            // Wrapping the page makes the navigation controller the viewer's first child;
            // otherwise the page itself is.
            navigation = UIViewController::make<UINavigationController>(page);
            navigation->setToolbarHidden(c.toolbarHidden);
            inner = navigation;
        }
        auto shown = viewer(inner);
        root->present(shown, false);
        // The presentation has to run before counting, since the covers are laid on appearance.
        driver->pump();
        EXPECT_EQ(covers(*shown).size(), c.coversAfterFirst);
        // One comparison serves both arrangements: the Share button is gone under a navigation
        // controller and kept on a plain page.
        EXPECT_EQ(page->navigationItem().rightBarButtonItem() == nullptr, c.navigationFirst);
        if (navigation) {
            EXPECT_FALSE(navigation->navigationBar().isTranslucent());
            const auto& bar = navigation->navigationBar();
            // Covers are subviews of the viewer's view, so the bar's bounds are converted to that
            // view's coordinates before frames are compared.
            const auto barFrame = bar.convert(bar.bounds(), shown->view().get());
            // The bar's cover is added after the toolbar's, so it is the last one found and the
            // toolbar's is the first.
            const auto* barCover = covers(*shown).back();
            // The cover is 80 wide, ends where the bar ends and has its full height. For a bar
            // ending at x = 400 it would start at 320.
            EXPECT_EQ(barCover->frame().size.width, 80);
            EXPECT_EQ(barCover->frame().maxX(), barFrame.maxX());
            EXPECT_EQ(barCover->frame().minY(), barFrame.minY());
            EXPECT_EQ(barCover->frame().maxY(), barFrame.maxY());
            if (!c.toolbarHidden) {
                auto& toolbar = navigation->toolbar();
                EXPECT_EQ(covers(*shown).front()->frame(),
                          toolbar.convert(toolbar.bounds(), shown->view().get()));
            }
        }
        // Appearing again, after a screen over it went, lays a second set
        // over the first.
        auto over = UIViewController::make();
        // A full-screen presentation takes the viewer off screen, so dismissing it makes the
        // viewer appear again.
        over->setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
        shown->present(over, false);
        driver->pump();
        over->dismiss(false);
        driver->pump();
        // The first set is not removed, so the counts go from 0, 1 and 2 to 0, 2 and 4.
        EXPECT_EQ(covers(*shown).size(), 2 * c.coversAfterFirst);
        // The root must be free again before the next case presents its own viewer.
        shown->dismiss(false);
        driver->pump();
    }
}

}  // namespace oldpreviewtest
