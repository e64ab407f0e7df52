// The signature screen as a person signs on it: Done waits for a
// signature, Clear empties the pad, a tap leaves a dot, the drawing is
// transparent ink, the Clear control and the placeholder follow the phone
// and tablet layouts, and the tool tip shows only for a compact form.

#include "FormScreenFixture.h"

#include "Form/MediaCapture/SignatureViewController.h"
#include "Parent/ParentNavigationController.h"
#include "ToolTip/Pop.h"
#include "Utilities/Translator.h"

#include "UIKit/CALayer.h"
#include "UIKit/CGContext.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace signaturescreen {

using namespace formscreen;
using plexora::FormViewMode;
using plexora::KQLocalizedString;

// Keeps what the controller reports on dismissal. Image and info are appended in the same call, so
// the same index in both lists belongs to one dismissal, and an empty list means nobody was told.
class RecordingSignatureScreenDelegate : public plexora::SignatureDelegate {
public:
    FormViewMode viewMode() const override { return mode; }
    void signatureControllerDidDismiss(const std::shared_ptr<UIKit::UIImage>& image,
                                       const std::optional<plexora::SignatureUserInfo>& userInfo) override {
        images.push_back(image);
        infos.push_back(userInfo);
    }
    FormViewMode mode = FormViewMode::compact;
    std::vector<std::shared_ptr<UIKit::UIImage>> images;
    std::vector<std::optional<plexora::SignatureUserInfo>> infos;
};

class SignatureScreenTest : public FormScreenFixture {
protected:
    // Presents a fresh signature screen over an empty root. The tool tip is copied into the
    // controller here, so a test sets toolTip, and recorder->mode too, before calling this. A
    // second call replaces root and screen but keeps the recorder with whatever it has gathered.
    void open(bool tablet = false) {
        if (tablet) useTablet();
        // At scale 1 a point on the pad is one pixel of the signature's bitmap, so ink() can take
        // view coordinates without converting them.
        UIKit::PlatformSettings::setDisplayScale(1);
        root = std::make_shared<UIKit::UIViewController>();
        show(root);
        auto made = UIKit::UIViewController::make<plexora::SignatureViewController>();
        made->setTitle("Signature");
        made->delegate = recorder;
        made->userInfo = plexora::SignatureUserInfo{{"customer_signature", std::string("field")}};
        made->toolTip = toolTip;
        made->toolTipDuration = 3;
        auto stack = UIKit::UIViewController::make<plexora::ParentNavigationController>(made);
        root->present(stack, false);
        advance(1);
        screen = made;
    }
    // Dereferences screen unchecked, so it works only after open() and while the fixture still
    // holds the screen.
    plexora::SignatureView& pad() { return *screen->signatureView(); }
    bool doneEnabled() { return screen->navigationItem().rightBarButtonItem()->isEnabled(); }
    // The pad's picture in its own points (the display scale is 1).
    UIKit::UIColor ink(int x, int y) { return pad().signature()->bitmap().pixel(x, y); }
    // Brings views with different parents into the screen's coordinates, so that their edges can
    // be compared directly.
    UIKit::CGRect inRoot(const UIKit::UIView& view) {
        return view.convert(view.bounds(), screen->view().get());
    }
    static bool popShown() { return plexora::Pop::shared()->superview() != nullptr; }
    static std::string t(const char* key) { return KQLocalizedString(key); }

    std::optional<std::string> toolTip;
    std::shared_ptr<UIKit::UIViewController> root;
    // A strong reference: it keeps the controller and its pad readable after dismissal, and must
    // be dropped by a test that checks the screen is freed.
    std::shared_ptr<plexora::SignatureViewController> screen;
    std::shared_ptr<RecordingSignatureScreenDelegate> recorder =
        std::make_shared<RecordingSignatureScreenDelegate>();
};

TEST_F(SignatureScreenTest, ATapLeavesADotAndClearEmptiesThePadUntilTheNextSignature) {
    open();
    EXPECT_FALSE(doneEnabled());
    EXPECT_TRUE(screen->clearButton()->isHidden());
    ASSERT_TRUE(pad().placeHolderLabel());
    EXPECT_TRUE(driver->isVisible(*pad().placeHolderLabel()));
    EXPECT_EQ(pad().placeHolderLabel()->text(), t("form.label.signhere"));

    ASSERT_TRUE(driver->tap(pad()));
    advance(1);
    // ink() dereferences the signature, which is null until something is drawn, so the test has to
    // stop here if the tap left nothing.
    ASSERT_TRUE(pad().signature()) << "a tap is a dot";
    EXPECT_TRUE(doneEnabled());
    EXPECT_FALSE(screen->clearButton()->isHidden());
    EXPECT_FALSE(driver->isVisible(*pad().placeHolderLabel()));
    // A round dot of the stroke's 3 points at the tap, nothing beyond it.
    const auto size = pad().signatureImageView()->bounds().size;
    // The tap is expected at the pad's middle. Truncation moves the sample by less than a point,
    // which the dot still covers.
    const int x = int(size.width / 2), y = int(size.height / 2);
    EXPECT_GT(ink(x, y).alphaComponent(), 0.5);
    EXPECT_LT(ink(x, y).redComponent(), 0.2);
    // A dot 3 points wide reaches 1.5 from its centre, so 3 points away must be clear even with
    // soft edges and the rounding above.
    EXPECT_LT(ink(x + 3, y).alphaComponent(), 0.05);
    EXPECT_LT(ink(x, y - 3).alphaComponent(), 0.05);
    EXPECT_FALSE(pad().isStroking());

    ASSERT_TRUE(driver->tapButton(t("ui.label.clear")));
    advance(1);
    EXPECT_FALSE(pad().signature());
    EXPECT_FALSE(doneEnabled());
    EXPECT_TRUE(screen->clearButton()->isHidden());
    EXPECT_TRUE(driver->isVisible(*pad().placeHolderLabel())) << "the invitation returns";

    // A pan that never moves from where it began still bakes its stroke.
    ASSERT_TRUE(driver->drag(pad(), {0, 0}));
    advance(1);
    // Clear had just emptied the pad, so this signature can only come from the drag of {0, 0}.
    EXPECT_TRUE(pad().signature());
    EXPECT_TRUE(doneEnabled());
}

TEST_F(SignatureScreenTest, StrokesAccumulateAsTransparentInkAndDoneHandsThemBackWithTheUserInfo) {
    open();
    // Both drags start at the pad's middle: this one runs 100 points right, the next 30 down. That
    // makes (x + 50, y) a point on the first and (x, y + 20) a point on the second, while (x + 50,
    // y + 20) lies on neither.
    ASSERT_TRUE(driver->drag(pad(), {100, 0}, {}, 4));
    ASSERT_TRUE(driver->drag(pad(), {0, 30}, {}, 3));
    advance(1);
    const auto size = pad().signatureImageView()->bounds().size;
    const int x = int(size.width / 2), y = int(size.height / 2);
    EXPECT_GT(ink(x + 50, y).alphaComponent(), 0.5) << "the first stroke stays";
    EXPECT_GT(ink(x, y + 20).alphaComponent(), 0.5) << "under the second";
    EXPECT_LT(ink(x + 50, y + 20).alphaComponent(), 0.05);
    EXPECT_LT(ink(2, 2).alphaComponent(), 0.05) << "the pad's white is not in the signature";

    ASSERT_TRUE(driver->tapBarButton(t("ui.label.done")));
    advance(1);
    EXPECT_FALSE(root->presentedViewController());
    ASSERT_EQ(recorder->images.size(), 1u);
    // Compares pointers, not pixels: the delegate gets the very image the pad holds, and the pad
    // still holds it after the dismissal.
    EXPECT_EQ(recorder->images.front(), pad().signature());
    ASSERT_TRUE(recorder->infos.front());
    const auto& info = *recorder->infos.front();
    ASSERT_EQ(info.size(), 1u);
    // any_cast throws on a type mismatch, so open() stores a std::string rather than a bare
    // literal.
    EXPECT_EQ(std::any_cast<std::string>(info.at("customer_signature")), "field");
}

TEST_F(SignatureScreenTest, CancelAfterSigningTellsNobodyAndTheScreenIsFreed) {
    open();
    ASSERT_TRUE(driver->drag(pad(), {60, 10}));
    std::weak_ptr<plexora::SignatureViewController> gone = screen;
    // The fixture's own reference would keep the controller alive and defeat the expired() check
    // below. From here on pad() and the other helpers that use screen must not be called.
    screen.reset();
    ASSERT_TRUE(driver->tapBarButton(t("ui.label.cancel")));
    advance(1);
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_TRUE(recorder->images.empty());
    EXPECT_TRUE(gone.expired());
}

TEST_F(SignatureScreenTest, OnAPhoneClearIsTextUnderThePadAndOnATabletAnIconOverItsCorner) {
    for (const bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        if (tablet) {
            // The fixture is rebuilt by hand so the tablet pass does not inherit the phone pass's
            // window and driver state.
            TearDown();
            SetUp();
        }
        open(tablet);
        // Clear stays hidden until there is a signature, so a stroke comes first and the layout is
        // measured with the button in use.
        ASSERT_TRUE(driver->drag(pad(), {80, 0}, {}, 2));
        advance(1);
        const auto& clear = *screen->clearButton();
        const auto padFrame = inRoot(pad());
        const auto clearFrame = inRoot(clear);
        // In both layouts Clear ends at the pad's right edge; only its vertical place and its size
        // differ.
        EXPECT_NEAR(clearFrame.origin.x + clearFrame.size.width, padFrame.origin.x + padFrame.size.width,
                    0.5);
        const auto image = pad().signatureImageView()->bounds().size;
        // For example, an area 300 points wide must be 100 high, within half a point.
        EXPECT_NEAR(image.height, image.width / 3, 0.5) << "the pad signs at 3:1";
        if (!tablet) {
            EXPECT_EQ(clear.title(UIKit::UIControlState::normal), t("ui.label.clear"));
            EXPECT_NEAR(clearFrame.origin.y, padFrame.origin.y + padFrame.size.height, 0.5);
            EXPECT_LE(clearFrame.size.height, 40);
            // The pad is 100 points narrower than the screen, so a 375 point width leaves 275.
            EXPECT_NEAR(padFrame.size.width, screen->view()->bounds().size.width - 100, 0.5);
            EXPECT_EQ(pad().layer().cornerRadius(), 15);
            EXPECT_FALSE(pad().miniPlaceHolderLabel());
        } else {
            EXPECT_FALSE(clear.title(UIKit::UIControlState::normal));
            EXPECT_TRUE(clear.image(UIKit::UIControlState::normal));
            EXPECT_NEAR(clearFrame.origin.y, padFrame.origin.y, 0.5);
            EXPECT_EQ(clearFrame.size.width, 44);
            EXPECT_EQ(clearFrame.size.height, 44);
            EXPECT_EQ(pad().layer().cornerRadius(), 10);
            // The small invitation stays while signing, under the pad's 3:1 area.
            ASSERT_TRUE(pad().miniPlaceHolderLabel());
            EXPECT_TRUE(driver->isVisible(*pad().miniPlaceHolderLabel()));
            // The label's top must be at or below the drawing area's bottom edge, so strokes
            // cannot run under the text.
            EXPECT_GE(inRoot(*pad().miniPlaceHolderLabel()).origin.y,
                      inRoot(*pad().signatureImageView()).origin.y + image.height);
            EXPECT_FALSE(pad().placeHolderLabel());
        }
    }
}

// A person finds the white pad by the screen around it, in light and dark
// appearance alike.
TEST_F(SignatureScreenTest, ThePadStandsOutFromTheScreenAroundIt) {
    for (const auto style : {UIKit::UIUserInterfaceStyle::light, UIKit::UIUserInterfaceStyle::dark}) {
        SCOPED_TRACE(style == UIKit::UIUserInterfaceStyle::light ? "light" : "dark");
        open();
        driver->setTraits({.interfaceStyle = style});
        driver->pump();
        const auto shot = driver->snapshot();
        ASSERT_TRUE(shot);
        const auto place = driver->visibleRect(pad());
        const auto colour = [&](UIKit::CGFloat x, UIKit::CGFloat y) {
            // The rectangle is in points and the bitmap in pixels, so at a scale of 2 the point
            // 100 is read at pixel 200.
            return shot->bitmap().pixel(int(x * shot->scale()), int(y * shot->scale())).hexString();
        };
        EXPECT_EQ(colour(place.midX(), place.minY() + 20), "#FFFFFF") << "the pad is white";
        // Sampled 20 points outside the pad's edges, so the colour read belongs to the
        // surroundings.
        EXPECT_NE(colour(place.minX() - 20, place.midY()), "#FFFFFF") << "beside it";
        EXPECT_NE(colour(place.midX(), place.minY() - 20), "#FFFFFF") << "above it";
        // The screen is taken down before the next pass presents another one for the other
        // appearance.
        screen->dismiss(false);
        advance(1);
    }
}

TEST_F(SignatureScreenTest, TheToolTipShowsAndTogglesOnlyForACompactForm) {
    toolTip = "Sign inside the box";
    struct Case {
        // The mode the delegate answers with, and whether the hint should be up both after opening
        // and after two taps on the bar.
        FormViewMode mode;
        bool shown;
    } cases[] = {{FormViewMode::compact, true}, {FormViewMode::regular, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        // Set before open(), because the hint is already expected or ruled out once that returns.
        recorder->mode = c.mode;
        open();
        EXPECT_EQ(popShown(), c.shown);
        auto& bar = screen->navigationController()->navigationBar();
        ASSERT_TRUE(driver->fireGesture<UIKit::UITapGestureRecognizer>(bar));
        advance(0.5);
        EXPECT_FALSE(popShown()) << "a tap hides a shown hint, and shows none in regular";
        ASSERT_TRUE(driver->fireGesture<UIKit::UITapGestureRecognizer>(bar));
        advance(0.5);
        EXPECT_EQ(popShown(), c.shown);
        ASSERT_TRUE(driver->tapBarButton(t("ui.label.cancel")));
        advance(1);
        // In compact the second tap brought the hint back 1.5 seconds ago, less than its duration
        // of 3, so its absence here comes from the screen closing and not from running out.
        EXPECT_FALSE(popShown()) << "the hint goes with the screen";
    }
}

}  // namespace signaturescreen
