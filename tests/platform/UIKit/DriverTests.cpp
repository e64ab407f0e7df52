// The test driver: what it refuses to touch, the order it reads texts in,
// typing, navigation, scrolling and the readable dump.

#include "ViewTestFixture.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITextField.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIViewControllerTransitioning.h"
#include "UIKit/UIWindow.h"

#include <gmock/gmock.h>

using namespace UIKit;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

std::shared_ptr<UILabel> label(const std::string& text, CGRect frame) {
    auto view = UIView::make<UILabel>(frame);
    view->setText(text);
    return view;
}

std::shared_ptr<UIButton> button(const std::string& title, CGRect frame, int* taps) {
    auto view = UIView::make<UIButton>(UIButtonType::system);
    view->setFrame(frame);
    view->setTitle(title);
    view->addHandler([taps](UIControl&) { ++*taps; }, UIControlEvents::touchUpInside);
    return view;
}

class DriverTest : public ViewTestFixture {
protected:
    void SetUp() override {
        ViewTestFixture::SetUp();
        window = makeWindow({320, 480});
        root = UIView::make<UIView>(CGRect(0, 0, 320, 480));
        window->addSubview(root);
        driver = std::make_unique<TestDriver>(window);
    }
    void TearDown() override {
        driver.reset();
        window.reset();
        ViewTestFixture::TearDown();
    }

    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIView> root;
    std::unique_ptr<TestDriver> driver;
};

// --- Touch ------------------------------------------------------------------

TEST_F(DriverTest, TapRefusesWhatAFingerCouldNotReachAndSaysWhy) {
    struct Case {
        const char* name;
        std::function<void(UIView& container, UIButton& target, UIView& root)> setUp;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"hidden", [](UIView&, UIButton& b, UIView&) { b.setHidden(true); }, "is hidden"},
        {"hidden ancestor", [](UIView& c, UIButton&, UIView&) { c.setHidden(true); }, "is hidden (by"},
        {"transparent", [](UIView&, UIButton& b, UIView&) { b.setAlpha(0); }, "is transparent"},
        {"disabled", [](UIView&, UIButton& b, UIView&) { b.setEnabled(false); }, "is disabled"},
        {"not interactive", [](UIView&, UIButton& b, UIView&) { b.setUserInteractionEnabled(false); },
         "does not take touches"},
        {"ancestor not interactive", [](UIView& c, UIButton&, UIView&) { c.setUserInteractionEnabled(false); },
         "does not take touches"},
        {"covered",
         [](UIView&, UIButton&, UIView& r) { r.addSubview(UIView::make<UIView>(CGRect(0, 0, 320, 300))); },
         "is covered by UIView"},
        {"off screen", [](UIView& c, UIButton&, UIView&) { c.setFrame(CGRect(0, 600, 320, 100)); }, "is off screen"},
        {"clipped away",
         [](UIView& c, UIButton& b, UIView&) {
             c.setClipsToBounds(true);
             b.setFrame(CGRect(0, 150, 100, 40));
         },
         "is off screen"},
        {"not in the window", [](UIView&, UIButton& b, UIView&) { b.removeFromSuperview(); }, "is not in the window"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto previous = root->subviews();
        for (const auto& sub : previous) sub->removeFromSuperview();
        int taps = 0;
        auto container = UIView::make<UIView>(CGRect(0, 100, 320, 100));
        auto target = button("Save", CGRect(10, 10, 100, 40), &taps);
        container->addSubview(target);
        root->addSubview(container);
        c.setUp(*container, *target, *root);

        auto tapped = driver->tap(*target);
        EXPECT_FALSE(tapped);
        EXPECT_THAT(tapped.message(), HasSubstr(c.reason));
        EXPECT_EQ(taps, 0);
    }
}

TEST_F(DriverTest, TapReachesAVisibleButtonOnceAndALabelReachesItsRow) {
    int saves = 0;
    auto save = button("Save", CGRect(10, 10, 100, 40), &saves);
    root->addSubview(save);
    int rowTaps = 0;
    auto row = UIView::make<UIControl>(CGRect(0, 100, 320, 60));
    row->addHandler([&rowTaps](UIControl&) { ++rowTaps; }, UIControlEvents::touchUpInside);
    auto title = label("Work Orders", CGRect(16, 10, 200, 20));
    row->addSubview(title);
    root->addSubview(row);

    auto tapped = driver->tapButton("Save");
    ASSERT_TRUE(tapped) << tapped.message();
    EXPECT_EQ(saves, 1);

    tapped = driver->tapText("Work Orders");
    ASSERT_TRUE(tapped) << tapped.message();
    EXPECT_EQ(rowTaps, 1);

    auto missing = driver->tapButton("Delete");
    EXPECT_FALSE(missing);
    EXPECT_THAT(missing.message(), HasSubstr("buttons: \"Save\""));
}

// Two texts of the same words, one under a panel drawn over it: the tap goes
// to the one a finger reaches, and says what covers it when neither can be.
TEST_F(DriverTest, TapTextPassesOverTheSameWordsUnderAPanel) {
    int underTaps = 0, panelTaps = 0;
    auto under = button("Technician", CGRect(10, 10, 120, 40), &underTaps);
    root->addSubview(under);
    auto panel = UIView::make<UIView>(CGRect(0, 0, 200, 200));
    root->addSubview(panel);
    auto onPanel = button("Technician", CGRect(10, 150, 120, 40), &panelTaps);
    panel->addSubview(onPanel);

    auto tapped = driver->tapText("Technician");
    ASSERT_TRUE(tapped) << tapped.message();
    EXPECT_EQ(panelTaps, 1);
    EXPECT_EQ(underTaps, 0);

    onPanel->removeFromSuperview();
    tapped = driver->tapText("Technician");
    EXPECT_FALSE(tapped);
    EXPECT_THAT(tapped.message(), HasSubstr("is covered by UIView"));
    EXPECT_EQ(underTaps, 0);
}

TEST_F(DriverTest, FireGestureRecognisesOnAVisibleViewOnly) {
    auto card = UIView::make<UIView>(CGRect(0, 0, 200, 200));
    int presses = 0;
    auto press = std::make_shared<UILongPressGestureRecognizer>([&presses](UIGestureRecognizer&) { ++presses; });
    card->addGestureRecognizer(press);
    root->addSubview(card);

    auto fired = driver->fireGesture<UILongPressGestureRecognizer>(*card);
    ASSERT_TRUE(fired) << fired.message();
    EXPECT_EQ(presses, 1);

    EXPECT_FALSE(driver->fireGesture<UITapGestureRecognizer>(*card));
    card->setHidden(true);
    EXPECT_FALSE(driver->fireGesture<UILongPressGestureRecognizer>(*card));
    EXPECT_EQ(presses, 1);
}

// --- Reading ----------------------------------------------------------------

class DriverReadingTest : public DriverTest {
protected:
    void SetUp() override {
        DriverTest::SetUp();
        root->addSubview(label("Title", CGRect(0, 10, 320, 30)));
        // One line, a little uneven, written trailing first.
        root->addSubview(label("B", CGRect(200, 62, 100, 20)));
        root->addSubview(label("A", CGRect(20, 60, 100, 20)));
        root->addSubview(button("Save", CGRect(20, 100, 100, 40), &taps));
        auto field = UIView::make<UITextField>(CGRect(20, 160, 280, 30));
        field->setPlaceholder("Name");
        root->addSubview(field);
        auto hidden = label("Hidden", CGRect(20, 200, 100, 20));
        hidden->setHidden(true);
        root->addSubview(hidden);
        auto clear = label("Clear", CGRect(20, 220, 100, 20));
        clear->setAlpha(0);
        root->addSubview(clear);
        root->addSubview(label("Below", CGRect(20, 500, 100, 20)));
        auto clip = UIView::make<UIView>(CGRect(0, 250, 320, 40));
        clip->setClipsToBounds(true);
        clip->addSubview(label("Clipped", CGRect(0, 60, 100, 20)));
        root->addSubview(clip);
    }
    int taps = 0;
};

TEST_F(DriverReadingTest, VisibleTextsReadTopToBottomThenLeadingToTrailing) {
    EXPECT_THAT(driver->visibleTexts(), ElementsAre("Title", "A", "B", "Save", "Name"));
}

TEST_F(DriverReadingTest, VisibleTextsReadRightToLeftInRightToLeftLanguages) {
    PlatformSettings::setLayoutDirection(UIUserInterfaceLayoutDirection::rightToLeft);
    EXPECT_THAT(driver->visibleTexts(), ElementsAre("Title", "B", "A", "Save", "Name"));
}

TEST_F(DriverReadingTest, LabelsAButtonHoldsAreReadButItsTitleOnlyOnce) {
    // A row-like button: its own title, plus a caption and a badge of its own.
    auto row = button("Open", CGRect(0, 300, 320, 60), &taps);
    row->addSubview(label("Caption", CGRect(120, 5, 100, 20)));
    auto badge = UIView::make<UIView>(CGRect(260, 20, 40, 20));
    badge->addSubview(label("3", CGRect(0, 0, 40, 20)));
    row->addSubview(badge);
    root->addSubview(row);
    EXPECT_THAT(driver->visibleTexts(),
                ElementsAre("Title", "A", "B", "Save", "Name", "Caption", "Open", "3"));
    EXPECT_EQ(driver->findView("Caption")->className(), "UILabel");
    EXPECT_EQ(driver->findView("Open"), row.get());
}

TEST_F(DriverReadingTest, FindsViewsByTextIdentifierAndClass) {
    ASSERT_NE(driver->findView("Save"), nullptr);
    EXPECT_EQ(driver->findView("Save")->className(), "UIButton");
    EXPECT_EQ(driver->findView("Hidden"), nullptr);
    EXPECT_NE(driver->findViewByClass("UITextField"), nullptr);
    EXPECT_NE(driver->findTextInput("Name"), nullptr);
    root->subviews()[0]->setAccessibilityIdentifier("title");
    EXPECT_EQ(driver->findViewByAccessibilityId("title"), root->subviews()[0].get());
    EXPECT_FALSE(driver->isVisible(*root->subviews().back()->subviews()[0]));
}

TEST_F(DriverTest, DumpShowsVisibleViewsWithTheirColoursInAStableFormat) {
    root->setBackgroundColor(UIColor::white());
    auto title = label("Hello", CGRect(10, 20, 100, 30));
    title->setTextColor(UIColor(1, 0, 0));
    root->addSubview(title);
    int taps = 0;
    auto off = button("Off", CGRect(10, 60, 80, 40), &taps);
    off->setEnabled(false);
    off->setTitleColor(UIColor(0, 0, 1), UIControlState::disabled);
    root->addSubview(off);
    auto gone = label("Gone", CGRect(10, 110, 100, 30));
    gone->setHidden(true);
    root->addSubview(gone);
    auto faded = UIView::make<UIView>(CGRect(0, 200, 50, 50));
    faded->setAlpha(0.5);
    faded->setAccessibilityIdentifier("badge");
    root->addSubview(faded);

    EXPECT_EQ(driver->dump(),
              "UIWindow (0, 0, 320, 480)\n"
              "  UIView (0, 0, 320, 480) bg=#FFFFFF\n"
              "    UILabel (10, 20, 100, 30) noInteraction text=\"Hello\" color=#FF0000\n"
              "    UIButton (10, 60, 80, 40) title=\"Off\" disabled color=#0000FF\n"
              "    UIView (0, 200, 50, 50) alpha=0.5 id=badge\n");
}

TEST_F(DriverTest, DumpResolvesColoursForTheTraitsTheScreenIsIn) {
    root->setBackgroundColor(UIColor::systemBackground());
    EXPECT_THAT(driver->dump(), HasSubstr("UIView (0, 0, 320, 480) bg=#FFFFFF"));
    driver->setTraits({UIUserInterfaceStyle::dark, UIContentSizeCategory::extraLarge, UIUserInterfaceSizeClass::regular});
    EXPECT_THAT(driver->dump(), HasSubstr("UIView (0, 0, 320, 480) bg=#000000"));
    EXPECT_EQ(window->traitCollection().preferredContentSizeCategory, UIContentSizeCategory::extraLarge);
    EXPECT_EQ(window->traitCollection().horizontalSizeClass, UIUserInterfaceSizeClass::regular);
}

// --- Typing -----------------------------------------------------------------

class NoDigits : public UITextFieldDelegate {
public:
    bool textFieldShouldChangeCharactersIn(UITextField&, NSRange, const std::string& replacement) override {
        asked.push_back(replacement);
        return replacement.empty() || !std::isdigit(static_cast<unsigned char>(replacement[0]));
    }
    std::vector<std::string> asked;
};

TEST_F(DriverTest, TypingGoesKeyByKeyThroughTheFieldsDelegate) {
    auto field = UIView::make<UITextField>(CGRect(20, 20, 280, 30));
    field->setPlaceholder("Code");
    auto delegate = std::make_shared<NoDigits>();
    field->setDelegate(delegate);
    root->addSubview(field);

    auto typed = driver->typeInto("Code", "a1🙂");
    ASSERT_TRUE(typed) << typed.message();
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_EQ(field->text(), "a🙂");
    EXPECT_THAT(delegate->asked, ElementsAre("a", "1", "🙂"));

    ASSERT_TRUE(driver->clearText(*field));
    EXPECT_EQ(field->text(), "");

    int returns = 0;
    field->addHandler([&returns](UIControl&) { ++returns; }, UIControlEvents::editingDidEndOnExit);
    ASSERT_TRUE(driver->pressReturn());
    EXPECT_EQ(returns, 1);

    field->resignFirstResponder();
    field->setHidden(true);
    EXPECT_FALSE(driver->typeInto(*field, "x"));
    EXPECT_FALSE(driver->typeInto("Missing", "x"));
}

// --- Scrolling and the window -------------------------------------------------

TEST_F(DriverTest, ScrollingBringsContentIntoView) {
    auto scroll = UIView::make<UIScrollView>(CGRect(0, 0, 320, 480));
    scroll->setContentSize({320, 1000});
    scroll->addSubview(label("Top", CGRect(0, 10, 100, 20)));
    scroll->addSubview(label("Footer", CGRect(0, 960, 100, 20)));
    root->addSubview(scroll);

    EXPECT_THAT(driver->visibleTexts(), ElementsAre("Top"));
    ASSERT_EQ(driver->firstScrollView(), scroll.get());
    auto scrolled = driver->scrollToBottom(*scroll);
    ASSERT_TRUE(scrolled) << scrolled.message();
    EXPECT_EQ(scroll->contentOffset().y, 520);
    EXPECT_THAT(driver->visibleTexts(), ElementsAre("Footer"));

    scroll->setScrollEnabled(false);
    EXPECT_FALSE(driver->scrollToTop(*scroll));
}

TEST_F(DriverTest, RotateSwapsTheWindowsSides) {
    ASSERT_TRUE(driver->rotate());
    EXPECT_EQ(window->bounds().size, (CGSize{480, 320}));
    EXPECT_FALSE(driver->resizeWindow({0, 100}));
}

// A screen that records what its rotation blocks see.
class RotatingScreen : public UIViewController {
public:
    void viewWillTransition(CGSize size, UIViewControllerTransitionCoordinator& coordinator) override {
        UIViewController::viewWillTransition(size, coordinator);
        seen.push_back("will " + describe(size) + " in " + describe(view()->window()->bounds().size));
        coordinator.animate(
            [this](UIViewControllerTransitionCoordinator&) {
                seen.push_back("alongside " + describe(view()->window()->bounds().size) + ", view " +
                               describe(view()->bounds().size));
            },
            [this](UIViewControllerTransitionCoordinator&) { seen.emplace_back("done"); });
    }
    static std::string describe(CGSize s) {
        return std::to_string(int(s.width)) + "x" + std::to_string(int(s.height));
    }
    std::vector<std::string> seen;
};

class DriverRotationTest : public ViewTestFixture {};

TEST_F(DriverRotationTest, AlongsideBlocksSeeTheNewSize) {
    auto screen = UIViewController::make<RotatingScreen>();
    TestDriver rotating(std::static_pointer_cast<UIViewController>(screen));
    const CGSize before = screen->view()->window()->bounds().size;
    ASSERT_TRUE(rotating.rotate());
    const std::string after = RotatingScreen::describe({before.height, before.width});
    EXPECT_THAT(screen->seen, ElementsAre("will " + after + " in " + RotatingScreen::describe(before),
                                          "alongside " + after + ", view " + after, "done"));
}

// --- Controllers --------------------------------------------------------------

class DriverNavigationTest : public ViewTestFixture {
protected:
    std::shared_ptr<UIViewController> screen(const std::string& title) {
        auto controller = UIViewController::make<UIViewController>();
        controller->setTitle(title);
        return controller;
    }
};

TEST_F(DriverNavigationTest, BackAndBarButtonsWorkOnTheTopScreenOnly) {
    auto first = screen("Sections");
    auto navigation = UIViewController::make<UINavigationController>(first);
    TestDriver driver(navigation);

    auto noBack = driver.tapBack();
    EXPECT_FALSE(noBack);
    EXPECT_THAT(noBack.message(), HasSubstr("no back button"));

    auto second = screen("Work Orders");
    int adds = 0;
    auto add = UIBarButtonItem::withSystemItem(UIBarButtonSystemItem::add, [&adds](UIBarButtonItem&) { ++adds; });
    add->setAccessibilityIdentifier("add");
    auto edit = UIBarButtonItem::withTitle("Edit");
    edit->setEnabled(false);
    second->navigationItem().setRightBarButtonItems({add, edit});
    navigation->pushViewController(second, false);
    driver.pump();

    EXPECT_EQ(driver.topViewController(), second);
    EXPECT_EQ(driver.navigationStack().size(), 2u);
    EXPECT_THAT(driver.visibleTexts(), ::testing::Contains("Work Orders"));

    auto tapped = driver.tapBarButton("add");
    ASSERT_TRUE(tapped) << tapped.message();
    EXPECT_EQ(adds, 1);
    EXPECT_THAT(driver.tapBarButton("Edit").message(), HasSubstr("is disabled"));
    EXPECT_THAT(driver.tapBarButton("Share").message(), HasSubstr("no bar button"));

    auto back = driver.tapBack();
    ASSERT_TRUE(back) << back.message();
    driver.advance(UINavigationController::transitionDuration);
    EXPECT_EQ(driver.topViewController(), first);
    EXPECT_EQ(driver.navigationStack().size(), 1u);
}

// A navigation stack kept inside another stack's screen (as a shell keeps
// its tabs) draws a bar of its own: its screen is the top screen, and its
// buttons are tapped as a person sees them.
TEST_F(DriverNavigationTest, ABarOfAStackInsideTheTopScreenTakesTaps) {
    auto container = screen("Report");
    auto navigation = UIViewController::make<UINavigationController>(container);
    TestDriver driver(navigation);
    auto shown = screen("All Work Orders");
    int closes = 0;
    shown->navigationItem().setLeftBarButtonItem(UIBarButtonItem::withTitle(
        "Close", UIBarButtonItemStyle::plain, [&closes](UIBarButtonItem&) { ++closes; }));
    auto inner = UIViewController::make<UINavigationController>(shown);
    container->addChild(inner);
    container->view()->addSubview(inner->view());
    inner->view()->setFrame(container->view()->bounds());
    inner->didMove(container.get());
    driver.pump();

    ASSERT_EQ(driver.topViewController(), shown) << "the stack drawn inside is what the person looks at";
    auto tapped = driver.tapBarButton("Close");
    ASSERT_TRUE(tapped) << tapped.message();
    EXPECT_EQ(closes, 1);
    EXPECT_THAT(driver.tapBarButton("Share").message(), HasSubstr("no bar button"));
}

TEST_F(DriverNavigationTest, TheTopScreenIsWhatIsPresented) {
    auto navigation = UIViewController::make<UINavigationController>(screen("Sections"));
    TestDriver driver(navigation);
    EXPECT_EQ(driver.presentedController(), nullptr);

    auto sheet = screen("Filter");
    navigation->present(sheet, false);
    driver.pump();
    EXPECT_EQ(driver.presentedController(), sheet);
    EXPECT_EQ(driver.topViewController(), sheet);
    EXPECT_FALSE(driver.tapBack());
}

TEST_F(DriverNavigationTest, AlertsAreReadAndTheirActionsRunOnceTheAlertHasGone) {
    auto navigation = UIViewController::make<UINavigationController>(screen("Work Orders"));
    TestDriver driver(navigation);
    EXPECT_FALSE(driver.alert());
    EXPECT_THAT(driver.tapAlertAction("OK").message(), HasSubstr("no alert is showing"));

    std::vector<std::string> ran;
    auto alert = UIViewController::make<UIAlertController>("Delete record?", "This cannot be undone.",
                                                           UIAlertControllerStyle::alert);
    alert->addAction(UIAlertAction::make("Cancel", UIAlertActionStyle::cancel,
                                         [&ran](UIAlertAction&) { ran.push_back("Cancel"); }));
    auto remove = UIAlertAction::make("Delete", UIAlertActionStyle::destructive,
                                      [&ran](UIAlertAction&) { ran.push_back("Delete"); });
    alert->addAction(remove);
    auto archive = UIAlertAction::make("Archive", UIAlertActionStyle::default_);
    archive->setEnabled(false);
    alert->addAction(archive);
    navigation->present(alert, false);
    driver.pump();

    auto shown = driver.alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "Delete record?");
    EXPECT_EQ(shown->message, "This cannot be undone.");
    EXPECT_THAT(shown->actions, ElementsAre("Cancel", "Delete", "Archive"));
    EXPECT_THAT(driver.visibleTexts(), ::testing::IsSupersetOf({"Delete record?", "Delete"}));
    EXPECT_THAT(driver.dump(), HasSubstr("alert=[\"Delete record?\", \"This cannot be undone.\""));

    EXPECT_THAT(driver.tapAlertAction("Archive").message(), HasSubstr("is disabled"));
    EXPECT_THAT(driver.tapAlertAction("Keep").message(), HasSubstr("actions: \"Cancel\", \"Delete\""));

    auto tapped = driver.tapAlertAction("Delete");
    ASSERT_TRUE(tapped) << tapped.message();
    EXPECT_TRUE(ran.empty()) << "the handler waits for the alert to go";
    EXPECT_FALSE(driver.alert());
    driver.advance(1);
    EXPECT_THAT(ran, ElementsAre("Delete"));
    EXPECT_EQ(driver.presentedController(), nullptr);
}

}  // namespace
