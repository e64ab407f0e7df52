/*
 * Exercises layers along two lines: animations that run on a clock the tests move by hand, and the
 * drawing of a layer tree into a CGContext bitmap. Animation tests add fades, most of them watched
 * through a recording delegate, advance the clock and compare the events with the keys the layer
 * still holds. Drawing tests render a tree, then read single pixels or inspect the context's list
 * of operations. A table of readers, setters and resets covers the layer properties that are
 * seldom set.
 */
#include "RareProperties.h"
#include "ViewTestFixture.h"

#include "Foundation/RunLoop.h"
#include "UIKit/CAAnimation.h"
#include "UIKit/CALayer.h"
#include "UIKit/CAShapeLayer.h"
#include "UIKit/CGContext.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIBezierPath.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace UIKit;

namespace {

// Writes each callback down as text, so a test can compare the order of starts and stops and
// whether a stop was natural or early.
struct RecordingDelegate : CAAnimationDelegate {
    std::vector<std::string> events;
    void animationDidStart(const CAAnimation&) override { events.push_back("start"); }
    void animationDidStop(const CAAnimation&, bool finished) override {
        events.push_back(finished ? "stop finished" : "stop cancelled");
    }
};

class LayerTest : public ViewTestFixture {
protected:
    // One delegate serves all fades of a test, so events from several animations share a single
    // list and do not say which animation sent them.
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();

    // Builds a new opacity animation from 0 to 1 lasting the given seconds. Callers may change the
    // returned value, for instance its fill mode or repeat count, before adding it to a layer.
    CABasicAnimation fade(double duration) {
        CABasicAnimation a("opacity");
        a.fromValue = 0.0;
        a.toValue = 1.0;
        a.setDuration(duration);
        a.setDelegate(delegate);
        return a;
    }
};

}  // namespace

TEST_F(LayerTest, AnimationFinishesOnTheClockAndIsRemoved) {
    auto layer = CALayer::layer();
    layer->add(fade(1.0), "fade");
    EXPECT_EQ(layer->animationKeys(), std::vector<std::string>{"fade"});
    pump();
    EXPECT_EQ(delegate->events, std::vector<std::string>{"start"});
    // This leaves the one-second fade just short of its end; the following 0.01 s completes it,
    // and finishing takes it off the layer.
    advance(0.99);
    EXPECT_EQ(delegate->events.size(), 1u) << "not before its duration";
    advance(0.01);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"start", "stop finished"}));
    EXPECT_EQ(layer->animation("fade"), nullptr);
}

TEST_F(LayerTest, RemovingEarlyOrReplacingStopsUnfinished) {
    auto layer = CALayer::layer();
    layer->add(fade(1.0), "fade");
    layer->add(fade(1.0), "spin");
    advance(0.5);
    layer->removeAnimation("fade");
    layer->add(fade(2.0), "spin");  // same key replaces
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"start", "start", "stop cancelled", "stop cancelled"}));
    // The replacement lasts 2 s and so ends within these 5. A single finished stop shows that the
    // two cancelled fades do not report again when their own time would have run out.
    advance(5);
    EXPECT_EQ(delegate->events.back(), "stop finished");
    EXPECT_EQ(std::count(delegate->events.begin(), delegate->events.end(), "stop finished"), 1);
    EXPECT_TRUE(layer->animationKeys().empty());
}

TEST_F(LayerTest, KeptAnimationReportsFinishedOnceAndStays) {
    auto layer = CALayer::layer();
    auto a = fade(0.5);
    a.setRemovedOnCompletion(false);
    a.setFillMode(CAMediaTimingFillMode::forwards);
    layer->add(a, "hold");
    advance(1);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"start", "stop finished"}));
    ASSERT_NE(layer->animation("hold"), nullptr);
    // This takes off an animation that has already reported its stop, so the list stays at two
    // events.
    layer->removeAllAnimations();
    EXPECT_EQ(delegate->events.size(), 2u) << "a finished animation is not stopped twice";
}

TEST_F(LayerTest, PausedLayerHoldsItsAnimationUntilResumed) {
    auto layer = CALayer::layer();
    layer->add(fade(1.0), "fade");
    advance(0.4);
    // Pause the way screens do: freeze local time.
    const double paused = layer->convertTime(CACurrentMediaTime(), nullptr);
    layer->setSpeed(0);
    layer->setTimeOffset(paused);
    advance(10);
    EXPECT_NE(layer->animation("fade"), nullptr) << "no time passes for a paused layer";
    EXPECT_DOUBLE_EQ(layer->localTime(), paused);

    // Local time is (parent time - begin time) * speed + time offset. The pause values are cleared
    // first so that the conversion below gives plain running time; subtracting the paused time
    // then yields the length of the pause. For a pause at 0.4 and a resume at 10.4, the begin time
    // becomes 10 and local time carries on from 0.4.
    layer->setSpeed(1);
    layer->setTimeOffset(0);
    layer->setBeginTime(0);
    layer->setBeginTime(layer->convertTime(CACurrentMediaTime(), nullptr) - paused);
    EXPECT_NEAR(layer->localTime(), paused, 1e-9);
    // 0.4 s ran before the pause, so this reaches 0.99 and the next 0.02 passes 1.
    advance(0.59);
    EXPECT_NE(layer->animation("fade"), nullptr);
    advance(0.02);
    EXPECT_EQ(layer->animation("fade"), nullptr) << "it ran 0.6 s more after resuming";
}

TEST_F(LayerTest, EndlessAnimationsNeverFinishButGoInTheBackground) {
    auto window = makeWindow();
    auto spinner = UIView::make();
    window->addSubview(spinner);
    auto spin = fade(1.0);
    spin.setRepeatCount(HUGE_REPEAT);
    spinner->layer().add(spin, "spin");
    advance(1000);
    EXPECT_NE(spinner->layer().animation("spin"), nullptr);

    // Filled while the notification is being delivered, so the checks below can tell that the
    // animation was still there at that point and gone afterwards.
    std::vector<std::string> seenInNotification;
    auto token = Foundation::NotificationCenter::defaultCenter().addObserver(
        UIApplication::didEnterBackgroundNotification(), nullptr,
        [&](const Foundation::Notification&) { seenInNotification = spinner->layer().animationKeys(); });
    UIApplication::shared().enterBackground();
    // The observer's closure refers to locals of this test, so it is taken off before they go
    // away.
    Foundation::NotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_EQ(seenInNotification, std::vector<std::string>{"spin"}) << "observers can still save them";
    EXPECT_TRUE(spinner->layer().animationKeys().empty());
    EXPECT_EQ(delegate->events.back(), "stop cancelled");
}

TEST_F(LayerTest, TransactionCompletionWaitsForItsAnimations) {
    auto layer = CALayer::layer();
    int completions = 0;
    CATransaction::begin();
    // The block is set before the animations are added, since it waits for those added after it in
    // the transaction.
    CATransaction::setCompletionBlock([&] { ++completions; });
    layer->add(fade(0.3), "a");
    layer->add(fade(0.6), "b");
    CATransaction::commit();
    advance(0.3);
    EXPECT_EQ(completions, 0);
    advance(0.3);
    EXPECT_EQ(completions, 1);

    // A transaction without animations has nothing to wait for, yet its block still does not run
    // until pump is called.
    CATransaction::begin();
    CATransaction::setCompletionBlock([&] { ++completions; });
    CATransaction::commit();
    EXPECT_EQ(completions, 1) << "runs after the commit, not inside it";
    pump();
    EXPECT_EQ(completions, 2);
}

TEST_F(LayerTest, RenderDrawsBackgroundsAndShapesIntoTheBitmap) {
    auto root = CALayer::layer();
    root->setFrame(CGRect(0, 0, 10, 10));
    root->setBackgroundColor(UIColor::white());
    auto shape = CAShapeLayer::layer();
    shape->setFrame(CGRect(5, 0, 5, 5));
    // The path is in the shape's own coordinates, so the frame moves it to x 5 to 10 and y 0 to 5
    // in the root. Pixel (7, 2) lies inside; (2, 2) lies to its left and (7, 7) below it.
    shape->setPath(UIBezierPath::rect(CGRect(0, 0, 5, 5)));
    shape->setFillColor(UIColor::red());
    root->addSublayer(shape);
    CGContext context({10, 10}, 1);
    root->render(context);
    EXPECT_EQ(context.bitmap().pixel(7, 2).hexString(), "#FF0000");
    EXPECT_EQ(context.bitmap().pixel(2, 2).hexString(), "#FFFFFF");
    EXPECT_EQ(context.bitmap().pixel(7, 7).hexString(), "#FFFFFF");
    EXPECT_EQ(context.operations().front(), "fill (0, 0, 10, 10) #FFFFFFFF");
}

// A shadow darkens what lies beside the layer on the side of its offset,
// fading over its radius; it falls from the shadow path when one is given,
// else from what the layer and its sublayers cover, and a layer that clips
// to its bounds, or covers nothing, casts none.
TEST_F(LayerTest, ShadowsFallBesideTheLayerAndFade) {
    struct Case {
        const char* what;
        bool background;
        bool masks;
        bool path;
        float opacity;
        bool casts;
        bool leftHalfSublayer = false;
    };
    const Case cases[] = {
        {"filled layer", true, false, false, 0.5f, true},
        {"shadow path on a clear layer", false, false, true, 0.5f, true},
        {"clear layer without a path", false, false, false, 0.5f, false},
        {"clips to its bounds", true, true, false, 0.5f, false},
        {"no opacity", true, false, false, 0, false},
        {"clear layer holding a white sublayer on its left half", false, false, false, 0.5f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto root = CALayer::layer();
        root->setFrame(CGRect(0, 0, 60, 60));
        root->setBackgroundColor(UIColor::white());
        auto card = CALayer::layer();
        // The card covers x 10 to 50 and y 10 to 40 in the root. The offset moves its shadow down
        // by 4, to y 14 to 44, and the radius of 4 softens the edge.
        card->setFrame(CGRect(10, 10, 40, 30));
        if (c.background) card->setBackgroundColor(UIColor::white());
        card->setMasksToBounds(c.masks);
        card->setShadowOpacity(c.opacity);
        card->setShadowRadius(4);
        card->setShadowOffset(CGSize(0, 4));
        if (c.path) card->setShadowPath(std::make_shared<UIBezierPath>(UIBezierPath::rect(CGRect(0, 0, 40, 30))));
        if (c.leftHalfSublayer) {
            auto half = CALayer::layer();
            // The sublayer covers x 10 to 22 in the root and the card itself stays clear, so the
            // shadow must follow the sublayer's shape.
            half->setFrame(CGRect(0, 0, 12, 30));
            half->setBackgroundColor(UIColor::white());
            card->addSublayer(half);
        }
        root->addSublayer(card);
        CGContext context({60, 60}, 1);
        root->render(context);
        // Averages the colour channels, with 1 for white. The background, the card and its
        // sublayer are white or clear, so anything below 1 is shadow.
        const auto grey = [&](int x, int y) {
            double r = 1, g = 1, b = 1, a = 1;
            context.bitmap().pixel(x, y).getRed(&r, &g, &b, &a);
            return (r + g + b) / 3;
        };
        EXPECT_DOUBLE_EQ(grey(30, 55), 1.0) << "far below the shadow";
        // Three radii above where the shadow's edge falls, nothing is left of its blur.
        EXPECT_DOUBLE_EQ(grey(30, 2), 1.0) << "above: the shadow falls downwards";
        if (!c.casts) {
            EXPECT_DOUBLE_EQ(grey(30, 42), 1.0);
            continue;
        }
        if (c.leftHalfSublayer) {
            // White on white: only the shadow shows where the sublayer is.
            EXPECT_LT(grey(16, 41), 0.9) << "just below the sublayer";
            EXPECT_LT(grey(16, 41), grey(16, 46)) << "the shadow fades away from the sublayer";
            EXPECT_DOUBLE_EQ(grey(45, 41), 1.0) << "nothing under the clear part of the layer";
            continue;
        }
        EXPECT_LT(grey(30, 41), 0.9) << "just below the layer";
        EXPECT_LT(grey(30, 41), grey(30, 46)) << "the shadow fades away from the layer";
        // y 8 is 6 points above the shadow's top at 14, while y 41 is inside the shadow.
        EXPECT_GT(grey(30, 8), grey(30, 41)) << "less above the layer than below it";
        if (c.background) {
            EXPECT_DOUBLE_EQ(grey(30, 25), 1.0) << "the layer covers its own shadow";
        }
    }
}

// A shadow is drawn where its layer is, whatever part of the picture is
// being drawn: the same tree drawn under a clip that starts away from the
// origin shows the same pixels inside the clip.
TEST_F(LayerTest, AShadowStaysUnderItsLayerInAClippedPicture) {
    for (const bool path : {false, true}) {
        SCOPED_TRACE(path ? "shadow path" : "shadow of the content");
        auto root = CALayer::layer();
        root->setFrame(CGRect(0, 0, 60, 60));
        root->setBackgroundColor(UIColor::white());
        auto card = CALayer::layer();
        // The card is clear and does not clip, since a clipping layer casts no shadow. The rounded
        // content inside it does the clipping and gives the shadow its shape when no path is set.
        card->setFrame(CGRect(10, 10, 40, 30));
        auto content = CALayer::layer();
        content->setFrame(CGRect(0, 0, 40, 30));
        content->setBackgroundColor(UIColor::white());
        content->setCornerRadius(8);
        content->setMasksToBounds(true);
        card->addSublayer(content);
        card->setShadowOpacity(1);
        card->setShadowRadius(1);
        card->setShadowOffset(CGSize(-1, 0));
        if (path)
            card->setShadowPath(std::make_shared<UIBezierPath>(UIBezierPath::rect(CGRect(0, 0, 40, 30))));
        root->addSublayer(card);
        CGContext whole({60, 60}, 2);
        root->render(whole);
        CGContext clipped({60, 60}, 2);
        // The clip spans x 7 to 57 and y 9 to 57 in points. The bitmap has 2 pixels a point, hence
        // the doubled loop bounds; pixels outside are skipped because the clipped picture leaves
        // them undrawn.
        clipped.clip(CGRect(7, 9, 50, 48));
        root->render(clipped);
        int differing = 0;
        for (int y = 2 * 9; y < 2 * 57; ++y)
            for (int x = 2 * 7; x < 2 * 57; ++x)
                differing +=
                    whole.bitmap().pixel(x, y).hexString() != clipped.bitmap().pixel(x, y).hexString();
        EXPECT_EQ(differing, 0);
        // The outline shows beside the white card on the white ground.
        double r = 1, g = 1, b = 1, a = 1;
        // This is pixel (19, 50), in the last column left of the card's edge at 10 * 2 = 20 and
        // halfway down the card.
        whole.bitmap().pixel(2 * 10 - 1, 2 * 25).getRed(&r, &g, &b, &a);
        EXPECT_LT(r, 0.95) << "the shadow just left of the card";
    }
}

// A long page of shadowed cards costs what is near the picture: cards far
// below it (a page of a thousand cards, its window at the top) cast no
// shadow, those on it and just past its edge still do, and a card drawn
// into the picture through its sublayers' reach is not left out.
TEST_F(LayerTest, ShadowedCardsFarOffThePictureAreNotDrawn) {
    auto page = CALayer::layer();
    page->setFrame(CGRect(0, 0, 60, 60000));
    page->setBackgroundColor(UIColor::white());
    const auto card = [&](CGFloat top, CGFloat height) {
        auto layer = CALayer::layer();
        layer->setFrame(CGRect(10, top, 40, height));
        layer->setBackgroundColor(UIColor::white());
        layer->setShadowOpacity(1);
        layer->setShadowRadius(2);
        page->addSublayer(layer);
        return layer;
    };
    // Tops fall at 10, 70, 130, 190, 250 and so on. The picture is 100 high, so the first two are
    // on it, 130 and 190 lie within another 100 below it, and 250 is beyond.
    for (int i = 0; i < 1000; ++i) card(10 + 60 * i, 40);
    // A card far above whose sublayer reaches down into the picture.
    auto reaching = card(-5000, 10);
    auto reach = CALayer::layer();
    // -5000 + 5020 = 20, so the sublayer covers y 20 to 30 and x 10 to 30 of the page. Its card
    // was added last and thus draws over the first card.
    reach->setFrame(CGRect(0, 5020, 20, 10));
    reach->setBackgroundColor(UIColor::red());
    reaching->addSublayer(reach);
    CGContext picture({60, 100}, 1);
    page->render(picture);
    // Searching backwards from position 0 can match only at the start, so this counts the entries
    // that begin with "shadow".
    const auto shadows = std::count_if(picture.operations().begin(), picture.operations().end(),
                                       [](const std::string& op) { return op.rfind("shadow", 0) == 0; });
    // Two cards on the picture, two within its own height past its edge, and the reaching one.
    EXPECT_EQ(shadows, 5);
    EXPECT_EQ(picture.bitmap().pixel(15, 25).hexString(), "#FF0000") << "the reaching sublayer";
    double r = 1, g = 1, b = 1, a = 1;
    picture.bitmap().pixel(9, 80).getRed(&r, &g, &b, &a);
    EXPECT_LT(r, 0.95) << "the shadow beside the second card";
}

namespace {

// The %g format drops trailing zeros, so 4.0 gives "4" and 0.5 gives "0.5", the form the expected
// texts below use.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string colour(const std::optional<UIColor>& color) {
    return color ? toString(*color) : "none";
}

// Each row holds the property's name, a reader that turns it into text, a step that sets it, a
// step that puts the default back, and the texts expected for the default and for the set value.
// maskedCorners, for example, reads 15 with all corners and 1 with the one corner set. The mask
// and path are captured by value, so the closures keep them alive after this function returns.
std::vector<RareProperty<CALayer>> rareLayerProperties() {
    auto mask = CALayer::layer();
    auto path = std::make_shared<const UIBezierPath>(UIBezierPath::rect(CGRect(0, 0, 4, 4)));
    return {
        {"backgroundColor", [](auto& l) { return colour(l.backgroundColor()); },
         [](auto& l) { l.setBackgroundColor(UIColor::red()); },
         [](auto& l) { l.setBackgroundColor(std::nullopt); }, "none", colour(UIColor::red())},
        // Read with the frame it places: the bounds are given where it is set.
        {"anchorPoint",
         [](auto& l) {
             // Adding 0.0 turns a negative zero, which would print as "-0", into plain zero.
             return number(l.anchorPoint().x) + "," + number(l.anchorPoint().y) + " " +
                    number(l.frame().minY() + 0.0);
         },
         [](auto& l) {
             // With the position at the origin and the anchor on the bottom edge, a height of 10
             // puts the frame's minY at 0 - 1 * 10 = -10.
             l.setBounds(CGRect(0, 0, 10, 10));
             l.setAnchorPoint({0, 1});
         },
         [](auto& l) {
             // The bounds go back as well, since the default text includes the frame they produce.
             l.setBounds(CGRect());
             l.setAnchorPoint({0.5, 0.5});
         },
         "0.5,0.5 0", "0,1 -10"},
        {"affineTransform",
         [](auto& l) { return number(l.affineTransform().tx) + "," + number(l.affineTransform().a); },
         [](auto& l) { l.setAffineTransform(CGAffineTransform::makeTranslation(5, 0)); },
         [](auto& l) { l.setAffineTransform(CGAffineTransform::identity()); }, "0,1", "5,1"},
        {"zPosition", [](auto& l) { return number(l.zPosition()); }, [](auto& l) { l.setZPosition(4); },
         [](auto& l) { l.setZPosition(0); }, "0", "4"},
        {"cornerRadius", [](auto& l) { return number(l.cornerRadius()); },
         [](auto& l) { l.setCornerRadius(6); }, [](auto& l) { l.setCornerRadius(0); }, "0", "6"},
        {"maskedCorners", [](auto& l) { return number(double(unsigned(l.maskedCorners()))); },
         [](auto& l) { l.setMaskedCorners(CACornerMask::layerMinXMinYCorner); },
         [](auto& l) { l.setMaskedCorners(CACornerMask::all); }, "15", "1"},
        {"borderWidth", [](auto& l) { return number(l.borderWidth()); }, [](auto& l) { l.setBorderWidth(2); },
         [](auto& l) { l.setBorderWidth(0); }, "0", "2"},
        {"borderColor", [](auto& l) { return colour(l.borderColor()); },
         [](auto& l) { l.setBorderColor(std::nullopt); }, [](auto& l) { l.setBorderColor(UIColor::black()); },
         colour(UIColor::black()), "none"},
        {"shadowColor", [](auto& l) { return colour(l.shadowColor()); },
         [](auto& l) { l.setShadowColor(UIColor::blue()); },
         [](auto& l) { l.setShadowColor(UIColor::black()); }, colour(UIColor::black()),
         colour(UIColor::blue())},
        {"shadowOpacity", [](auto& l) { return number(l.shadowOpacity()); },
         [](auto& l) { l.setShadowOpacity(0.5F); }, [](auto& l) { l.setShadowOpacity(0); }, "0", "0.5"},
        {"shadowOffset",
         [](auto& l) { return number(l.shadowOffset().width) + "," + number(l.shadowOffset().height); },
         [](auto& l) {
             l.setShadowOffset({2, 2});
         },
         [](auto& l) {
             l.setShadowOffset({0, -3});
         },
         "0,-3", "2,2"},
        {"shadowRadius", [](auto& l) { return number(l.shadowRadius()); },
         [](auto& l) { l.setShadowRadius(8); }, [](auto& l) { l.setShadowRadius(3); }, "3", "8"},
        {"shadowPath", [](auto& l) { return std::string(l.shadowPath() ? "path" : "none"); },
         [path](auto& l) { l.setShadowPath(path); }, [](auto& l) { l.setShadowPath(nullptr); }, "none",
         "path"},
        {"contentsScale", [](auto& l) { return number(l.contentsScale()); },
         [](auto& l) { l.setContentsScale(2); }, [](auto& l) { l.setContentsScale(1); }, "1", "2"},
        {"shouldRasterize", [](auto& l) { return std::string(l.shouldRasterize() ? "yes" : "no"); },
         [](auto& l) { l.setShouldRasterize(true); }, [](auto& l) { l.setShouldRasterize(false); }, "no",
         "yes"},
        {"rasterizationScale", [](auto& l) { return number(l.rasterizationScale()); },
         [](auto& l) { l.setRasterizationScale(3); }, [](auto& l) { l.setRasterizationScale(1); }, "1", "3"},
        {"name", [](auto& l) { return l.name(); }, [](auto& l) { l.setName("badge"); },
         [](auto& l) { l.setName(""); }, "", "badge"},
        {"mask", [](auto& l) { return std::string(l.mask() ? "mask" : "none"); },
         [mask](auto& l) { l.setMask(mask); }, [](auto& l) { l.setMask(nullptr); }, "none", "mask"},
        {"speed", [](auto& l) { return number(l.speed()); }, [](auto& l) { l.setSpeed(0.5F); },
         [](auto& l) { l.setSpeed(1); }, "1", "0.5"},
        {"timeOffset", [](auto& l) { return number(l.timeOffset()); }, [](auto& l) { l.setTimeOffset(2); },
         [](auto& l) { l.setTimeOffset(0); }, "0", "2"},
        {"beginTime", [](auto& l) { return number(l.beginTime()); }, [](auto& l) { l.setBeginTime(1); },
         [](auto& l) { l.setBeginTime(0); }, "0", "1"},
    };
}

}  // namespace

// Styling and timing most layers never set read the platform's defaults
// until set, and again once given them.
TEST_F(LayerTest, RarelySetPropertiesHoldTheirDefaultsAndWhatTheyAreGiven) {
    expectRarePropertiesHold(rareLayerProperties(), [] { return CALayer::layer(); });
}

// A layer's first animation starts its timing: a layer slowed before it has
// any runs it at that speed, and an animation on a plain layer ends on time.
TEST_F(LayerTest, AnimationsRunInTheTimingTheLayerWasGivenBeforeThem) {
    auto plain = CALayer::layer();
    auto slowed = CALayer::layer();
    // At speed 0.5 the fade has covered 0.505 s of its 1 s after the first advance and 1.005 s
    // after the second, so it ends between the two checks.
    slowed->setSpeed(0.5F);
    plain->add(fade(1), "fade");
    slowed->add(fade(1), "fade");
    advance(1.01);
    EXPECT_FALSE(plain->animation("fade"));
    ASSERT_TRUE(slowed->animation("fade")) << "half speed: one second of animation takes two";
    advance(1.0);
    EXPECT_FALSE(slowed->animation("fade"));
    EXPECT_TRUE(slowed->animationKeys().empty());
}
