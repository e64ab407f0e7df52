// The scribbler as a person draws on it: Done waits for the first change,
// erasing counts as one, Done hands over the drawing at twice the canvas's
// size with its data before the screen goes, Cancel hands over nothing, an
// earlier drawing opens to be continued, and the window's tool picker shows
// only while the screen does.

#include "FormScreenFixture.h"

#include "Form/MediaCapture/ScribblerController.h"
#include "Parent/ParentNavigationController.h"
#include "Utilities/Translator.h"

#include "PencilKit/PKCanvasView.h"
#include "PencilKit/PKDrawing.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIImage.h"
#include "UIKit/UINavigationItem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace scribblerscreen {

using namespace formscreen;
using plexora::KQLocalizedString;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The recorder stands in for the form that opens the scribbler and notes each callback by name,
// with the image and data it was given. The fixture presents the scribbler over a plain root
// screen, the driver draws and taps on it, and the clock is advanced so that transitions can
// finish. A test calls open() first, as the screen doesn't exist before that, and reads the
// recorder after the screen has closed.
class RecordingScribblerDelegate : public plexora::ScribblerControllerDelegate {
public:
    plexora::FormViewMode viewMode() const override { return plexora::FormViewMode::compact; }
    void scribbled(const std::shared_ptr<UIKit::UIImage>& drawn,
                   const RIRavaRodidirov::Bytes& data) override {
        // Both callbacks write to one list, so a test can check their order as well as their
        // number.
        calls.push_back("scribbled");
        image = drawn;
        scribbledData = data;
    }
    void scribblerControllerDidDismiss() override { calls.push_back("didDismiss"); }
    std::vector<std::string> calls;
    std::shared_ptr<UIKit::UIImage> image;
    // Empty until a drawing is handed over, which keeps "never called" apart from "called with no
    // bytes".
    std::optional<RIRavaRodidirov::Bytes> scribbledData;
};

class ScribblerScreenTest : public FormScreenFixture {
protected:
    // Without data the canvas starts blank. The delegate, data and title are set before the screen
    // is presented, so they are in place when it appears.
    void open(std::optional<RIRavaRodidirov::Bytes> data = std::nullopt) {
        // A scale of 3 differs from the expected image scale of 2, so an image rendered at the
        // screen's own scale would fail the size check.
        UIKit::PlatformSettings::setDisplayScale(3);
        root = std::make_shared<UIKit::UIViewController>();
        show(root);
        auto made = UIKit::UIViewController::make<plexora::ScribblerController>();
        made->delegate = recorder;
        made->scribbledData = std::move(data);
        made->setTitle("Site sketch");
        root->present(UIKit::UIViewController::make<plexora::ParentNavigationController>(made), false);
        advance(1);
        // This reference keeps the controller alive after it is dismissed. A test that checks its
        // release has to drop it first.
        screen = made;
    }
    bool doneEnabled() { return screen->navigationItem().rightBarButtonItem()->isEnabled(); }
    void tapDone() {
        // A failed assertion here leaves only this helper. The calling test goes on to its own
        // checks.
        ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.done")));
        advance(1);
    }
    std::shared_ptr<UIKit::UIViewController> root;
    std::shared_ptr<plexora::ScribblerController> screen;
    std::shared_ptr<RecordingScribblerDelegate> recorder = std::make_shared<RecordingScribblerDelegate>();
};

TEST_F(ScribblerScreenTest, DoneWaitsForADrawingAndHandsItOverAtTwiceTheCanvasSize) {
    open();
    auto& canvas = *screen->canvas();
    EXPECT_FALSE(doneEnabled());
    ASSERT_TRUE(screen->toolPicker());
    EXPECT_TRUE(screen->toolPicker()->isVisible());
    ASSERT_TRUE(driver->drag(canvas, {80, 40}, {}, 4));
    EXPECT_TRUE(doneEnabled());
    // A copy taken before Done, while the canvas is still on screen.
    const auto size = canvas.frame().size;
    tapDone();
    EXPECT_THAT(recorder->calls, ElementsAre("scribbled", "didDismiss"));
    ASSERT_TRUE(recorder->image);
    // For example, a canvas 390 points wide must give 780 pixels, not 1170.
    EXPECT_EQ(recorder->image->bitmap().width, int(size.width * 2)) << "at 2, not the screen's 3";
    EXPECT_EQ(recorder->image->bitmap().height, int(size.height * 2));
    const auto drawing = PencilKit::PKDrawing::fromData(*recorder->scribbledData);
    ASSERT_TRUE(drawing);
    EXPECT_EQ(drawing->strokes().size(), 1u);
    EXPECT_FALSE(root->presentedViewController());
    // The picker belongs to the window and is asked for there, since it can outlive the scribbler.
    EXPECT_FALSE(PencilKit::PKToolPicker::shared(*window)->isVisible()) << "the picker goes with the screen";
}

TEST_F(ScribblerScreenTest, AnEarlierDrawingOpensAndErasingItAllStillCountsAsAChange) {
    // One level stroke from x 40 to x 200 at y 300, so its middle is at (120, 300), the point the
    // eraser aims for.
    const PencilKit::PKDrawing earlier({{{{40, 300}, {200, 300}}}});
    open(earlier.dataRepresentation());
    auto& canvas = *screen->canvas();
    EXPECT_EQ(canvas.drawing(), earlier);
    EXPECT_FALSE(doneEnabled()) << "opening on a drawing is no change";
    // The eraser, chosen in the picker, over the middle of the stroke.
    screen->toolPicker()->setSelectedTool(PencilKit::PKTool::eraser);
    const auto middle = canvas.convert(UIKit::CGPoint{120, 300}, static_cast<const UIKit::UIView*>(nullptr));
    const auto centre = driver->visibleRect(canvas);
    // The drag starts at the centre of the visible canvas, so the distance to move is the stroke's
    // middle less that centre.
    ASSERT_TRUE(driver->drag(canvas, {middle.x - centre.midX(), middle.y - centre.midY()}));
    // Crossing the stroke at one point removes all of it, not just the part touched.
    EXPECT_THAT(canvas.drawing().strokes(), IsEmpty());
    EXPECT_TRUE(doneEnabled());
    tapDone();
    ASSERT_TRUE(recorder->scribbledData);
    // An empty drawing still has to be written as data that can be read back.
    EXPECT_THAT(PencilKit::PKDrawing::fromData(*recorder->scribbledData)->strokes(), IsEmpty());
    ASSERT_TRUE(recorder->image) << "the rendering of an empty drawing";
}

TEST_F(ScribblerScreenTest, CancelHandsOverNothingAndUnreadableDataStartsEmpty) {
    open(RIRavaRodidirov::Bytes{'n', 'o', 't'});
    EXPECT_THAT(screen->canvas()->drawing().strokes(), IsEmpty());
    // Draws something first, so that Cancel has a change to discard.
    ASSERT_TRUE(driver->drag(*screen->canvas(), {30, 30}));
    // Taken while the screen is still open. A weak reference watches the controller without
    // keeping it alive.
    std::weak_ptr<plexora::ScribblerController> gone = screen;
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.cancel")));
    advance(1);
    EXPECT_THAT(recorder->calls, ElementsAre("didDismiss"));
    // Drops the fixture's own reference. If the controller lives on after this, something else
    // still holds it.
    screen.reset();
    advance(1);
    EXPECT_TRUE(gone.expired()) << "the closed screen is freed";
}

}  // namespace scribblerscreen
