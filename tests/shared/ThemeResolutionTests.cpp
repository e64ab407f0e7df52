// Theme, application, environment and language table of a screen: set on
// the screens that build an application, found up the chain by the rest.

#include "shared/ThemeTestSupport.h"

#include "Extensions/TintButton.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/ThemeColorConstant.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "SectionList/Utils/ApplicationUtil.h"

#include "Foundation/UserDefaults.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UITabBarController.h"
#include "UIKit/UIView.h"
#include "UIKit/UIWindow.h"

#include <gtest/gtest.h>

namespace plexora::test {
namespace {

using RIRavaRodidirov::ThemeInfo;
using UIKit::UINavigationController;
using UIKit::UIViewController;
using Style = ThemeInfo::Style;

class ThemeResolution : public ScreenFixture {};

// Follows one theme down and back up a navigation stack. The root's setter puts theme 2 on the
// navigation controller, the pushed screen finds it there and stores it, and from then on its
// stored copy wins over later changes above. Its own setter still travels up, which is how theme 4
// reaches the navigation controller.
TEST_F(ThemeResolution, PushedScreenKeepsTheRootThemeItFoundAndItsOwnSetterReachesTheStack) {
    auto root = UIViewController::make();
    auto navigation = UIViewController::make<UINavigationController>(root);
    setTheme(*root, makeTheme(2));
    EXPECT_EQ(holder(*navigation).theme(), makeTheme(2)) << "a setter reaches the navigation controller first";

    auto pushed = UIViewController::make();
    navigation->pushViewController(pushed, false);
    // The query has to come before the holder check below: actualTheme stores the theme it finds
    // in the screen's own holder, and that stored value is what the next line reads.
    EXPECT_EQ(actualTheme(*pushed), makeTheme(2));
    EXPECT_EQ(holder(*pushed).theme(), makeTheme(2));

    // Theme 3 is set on the root after the pushed screen has stored theme 2, so the stored copy
    // and the theme above now differ.
    setTheme(*root, makeTheme(3));
    EXPECT_EQ(actualTheme(*pushed), makeTheme(2)) << "a screen that holds a theme no longer follows above";

    setTheme(*pushed, makeTheme(4));
    EXPECT_EQ(actualTheme(*navigation), makeTheme(4));
}

// Three levels are needed here: navigation controller, container and inner child. The values sit
// at the top, the question is asked at the bottom, and the container in between must end up
// holding the answer too.
TEST_F(ThemeResolution, QueryAloneCreatesTheCarrierAndTheAnswerIsKeptOnEveryControllerPassed) {
    auto navigation = UIViewController::make<UINavigationController>(UIViewController::make());
    auto container = navigation->viewControllers().front();
    auto inner = UIViewController::make();
    container->addChild(inner);
    // As in UIKit, addChild leaves the didMove call to the caller, so the containment is completed
    // by hand.
    inner->didMove(container.get());
    // Written straight to the navigation controller's holder instead of through setTheme, so that
    // a theme seen later on the container or the inner screen comes from the query and not from a
    // setter.
    holder(*navigation).setTheme(makeTheme(5));
    holder(*navigation).setEnvironmentInfo(RIRavaRodidirov::EnvironmentInfo{RIRavaRodidirov::Environment::stage, "u1"});

    // Checked before the query and without calling holder(*inner), so that the holder found two
    // lines below can be credited to actualTheme.
    EXPECT_FALSE(hasHolder(*inner));
    EXPECT_EQ(actualTheme(*inner), makeTheme(5));
    EXPECT_TRUE(hasHolder(*inner));
    EXPECT_EQ(holder(*container).theme(), makeTheme(5)) << "the ancestor keeps what it found for itself";
    EXPECT_EQ(holder(*inner).theme(), makeTheme(5));

    // The environment takes the same path as the theme: asked for at the inner screen, found on
    // the navigation controller, and left on the container on the way.
    auto environment = parentEnvironmentInfo(*inner);
    ASSERT_TRUE(environment);
    EXPECT_EQ(environment->userID, "u1");
    EXPECT_EQ(holder(*container).environmentInfo(), environment);
}

// The presented controller is the navigation controller, not the screen inside it. The screen
// therefore has no presenter to ask directly: the lookup must first climb to its top ancestor and
// go on from there to the presenter.
TEST_F(ThemeResolution, ModalScreenInheritsThroughThePresenterOfItsTopAncestor) {
    auto window = std::make_shared<UIKit::UIWindow>();
    auto presenter = UIViewController::make();
    window->setRootViewController(presenter);
    setTheme(*presenter, makeTheme(6));
    setParentApplication(*presenter, makeApplication("crm"));

    auto screen = UIViewController::make();
    presenter->present(UIViewController::make<UINavigationController>(screen), false);
    settle();

    EXPECT_EQ(actualTheme(*screen), makeTheme(6));
    EXPECT_EQ(parentApplication(*screen)->appLinkName, "crm");
    // Reads the holder itself, to show that the application found through the presenter was stored
    // on the screen, just as a theme is.
    EXPECT_EQ(holder(*screen).parentApplication()->appLinkName, "crm");
}

// A tab bar controller as presenter answers with the theme of whichever tab is selected. That
// answer can change with the selection, so it is not stored on the presented screen, unlike a
// theme found through other ancestors.
TEST_F(ThemeResolution, TabBarPresenterLendsTheSelectedTabsThemeWithoutItBeingKept) {
    auto window = std::make_shared<UIKit::UIWindow>();
    auto tabs = UIViewController::make<UIKit::UITabBarController>();
    auto first = UIViewController::make();
    auto second = UIViewController::make();
    tabs->setViewControllers({first, second});
    window->setRootViewController(tabs);
    // Each tab gets a different theme in its own holder, so the number that comes back tells which
    // tab was asked: 1 for the first, 7 for the second.
    holder(*first).setTheme(makeTheme(1));
    holder(*second).setTheme(makeTheme(7));

    auto screen = UIViewController::make();
    tabs->present(screen, false);
    settle();

    EXPECT_EQ(actualTheme(*screen), makeTheme(1));
    tabs->setSelectedIndex(1);
    EXPECT_EQ(actualTheme(*screen), makeTheme(7)) << "asked again on every call";
    // Had the first answer been stored, the screen would have gone on reporting theme 1 after the
    // tab changed.
    EXPECT_FALSE(holder(*screen).theme());
}

// The language code is kept in the user defaults under a key made per application. Two
// applications with the same code share a table, and an application without a code gives its
// screen none.
TEST_F(ThemeResolution, ApplicationFixesItsLanguageTableOnceAndClearingItKeepsTheTable) {
    auto arabic = makeApplication("sales");
    auto other = makeApplication("stock");
    // Both codes are stored before either application is set on a screen, because the choice of
    // table depends on them.
    Foundation::UserDefaults::standard().set(Foundation::PropertyListValue("ar"), ApplicationUtil::languageCodeKey(arabic));
    Foundation::UserDefaults::standard().set(Foundation::PropertyListValue("ar"), ApplicationUtil::languageCodeKey(other));

    auto screen = UIViewController::make();
    setParentApplication(*screen, arabic);
    auto table = parentLocalizableDictionary(*screen);
    ASSERT_TRUE(table);
    // Looks up a real text, to show that the table is the Arabic one and not merely some table.
    EXPECT_EQ(Translator::getValue(table, "form.label.submitting"), "جارٍ الإرسال…");

    auto second = UIViewController::make();
    setParentApplication(*second, other);
    EXPECT_EQ(parentLocalizableDictionary(*second), table) << "one table per language code";

    // Passing nullopt removes the application from the holder, but the table picked for it stays
    // with the screen.
    setParentApplication(*screen, std::nullopt);
    EXPECT_FALSE(holder(*screen).parentApplication());
    EXPECT_EQ(parentLocalizableDictionary(*screen), table);

    auto unknown = UIViewController::make();
    setParentApplication(*unknown, makeApplication("nolanguage"));
    EXPECT_FALSE(parentLocalizableDictionary(*unknown));
}

// Each set makes the previous theme the one to compare with. Nothing to theme 1 is a change, theme
// 1 to an equal theme 1 is not, and the same colour with the solid style is a change again, so the
// whole theme is compared and not just its colour.
TEST_F(ThemeResolution, ThemeChangeIsMeasuredAgainstTheThemeHeldBeforeTheLastSet) {
    auto screen = UIViewController::make();
    EXPECT_FALSE(hasThemeChanged(*screen));
    setTheme(*screen, makeTheme(1));
    EXPECT_TRUE(hasThemeChanged(*screen));
    setTheme(*screen, makeTheme(1));
    EXPECT_FALSE(hasThemeChanged(*screen));
    setTheme(*screen, makeTheme(1, Style::solid));
    EXPECT_TRUE(hasThemeChanged(*screen));
}

// Preset tags count from zero while the colour names count from one, so tag 1 is themeTwo and tag
// 8 is themeNine. With custom colours on, the brand colour is used, or the dark one when the
// appearance is dark and the system is at least 13.
TEST_F(ThemeResolution, ThemeColourFollowsCustomColoursAppearanceAndSystemVersion) {
    struct Case {
        const char* name;
        ThemeInfo theme;
        bool navigationTint;
        const char* version;
        // The appearance of the device, which is separate from the ThemeInfo::Style inside the
        // theme.
        UIKit::UIUserInterfaceStyle style;
        std::optional<UIKit::UIColor> expected;
    };
    using UIKit::UIUserInterfaceStyle;
    const auto light = UIUserInterfaceStyle::light, dark = UIUserInterfaceStyle::dark;
    // Custom text that is not a full hex colour, such as the five digits of #10203, falls back to
    // the navigation variant of the preset, even though that row does not ask for a navigation
    // tint.
    const Case cases[] = {
        {"preset 1", makeTheme(1), false, "16.0", light, ThemeColorConstant::themeTwo()},
        {"preset 1 in a bar", makeTheme(1), true, "16.0", light, ThemeColorConstant::navigationThemeTwo()},
        {"preset 8", makeTheme(8), true, "16.0", light, ThemeColorConstant::themeNine()},
        {"custom brand", makeTheme(0, Style::light, true, "#102030", "#405060"), false, "16.0", light,
         UIKit::UIColor::fromHex("#102030")},
        {"custom in dark mode", makeTheme(0, Style::light, true, "#102030", "#405060"), false, "16.0", dark,
         UIKit::UIColor::fromHex("#405060")},
        {"dark mode before 13", makeTheme(0, Style::light, true, "#102030", "#405060"), false, "12.4", dark,
         UIKit::UIColor::fromHex("#102030")},
        {"custom text one digit short", makeTheme(1, Style::light, true, "#10203"), false, "16.0", light,
         ThemeColorConstant::navigationThemeTwo()},
    };
    for (const auto& c : cases) {
        // getThemeColour takes neither version nor appearance as an argument, so both are put into
        // the platform settings before each call.
        UIKit::PlatformSettings::setSystemVersion(c.version);
        UIKit::PlatformSettings::setInterfaceStyle(c.style);
        EXPECT_EQ(getThemeColour(c.theme, c.navigationTint), c.expected) << c.name;
    }
}

// The font colour is compared as text, so #FFFFFF does not count as white although it is the same
// colour. Both fonts are upper case in the first check, so neither appearance could make it pass.
TEST_F(ThemeResolution, SolidFontColourIsWhiteOnlyForExactLowerCaseWhite) {
    EXPECT_FALSE(isSolidThemeWhite(makeTheme(0, Style::solid, false, "", "", "#FFFFFF", "#FFFFFF")));
    EXPECT_TRUE(isSolidThemeWhite(makeTheme(0, Style::solid, false, "", "", "#ffffff", "#000000")));
    // From here the dark font decides: the same theme that was white a line earlier now compares
    // #000000 and is not.
    UIKit::PlatformSettings::setInterfaceStyle(UIKit::UIUserInterfaceStyle::dark);
    EXPECT_FALSE(isSolidThemeWhite(makeTheme(0, Style::solid, false, "", "", "#ffffff", "#000000")));
    // The dark appearance still holds, so the unreadable dark font text is the one parsed, and
    // white is the fallback.
    EXPECT_EQ(getSolidThemeTintColor(makeTheme(0, Style::solid, false, "", "", "", "not a colour")),
              UIKit::UIColor::white());
}

TEST_F(ThemeResolution, FillColourByStyleOnBothSidesOfVersion13) {
    auto screen = UIViewController::make();
    EXPECT_EQ(fillColor(*screen), screen->view()->tintColor()) << "no theme: the view's tint";

    struct Case {
        const char* version;
        ThemeInfo theme;
        std::optional<UIKit::UIColor> expected;
    };
    // A light theme takes its brand colour on 16.0 but the preset for tag 3, themeFour, on 12.4. A
    // solid theme uses its brand font colour on both versions, and white when that text is no
    // colour.
    const Case cases[] = {
        {"16.0", makeTheme(3, Style::light, false, "#112233"), UIKit::UIColor::fromHex("#112233")},
        {"12.4", makeTheme(3, Style::light, false, "#112233"), ThemeColorConstant::themeFour()},
        {"16.0", makeTheme(3, Style::solid, false, "", "", "#abcdef"), UIKit::UIColor::fromHex("#abcdef")},
        {"12.4", makeTheme(3, Style::solid, false, "", "", "#abcdef"), UIKit::UIColor::fromHex("#abcdef")},
        {"16.0", makeTheme(3, Style::solid, false, "", "", "bad"), UIKit::UIColor::white()},
    };
    for (const auto& c : cases) {
        UIKit::PlatformSettings::setSystemVersion(c.version);
        // A new screen for each row, so no theme held from an earlier row can affect the result.
        auto themed = UIViewController::make();
        setTheme(*themed, c.theme);
        EXPECT_EQ(fillColor(*themed), c.expected) << c.version;
    }
}

TEST_F(ThemeResolution, OfflineLookKeepsStyleAndFontButNotAcrossApplications) {
    auto navigation = UIViewController::make<UINavigationController>(UIViewController::make());
    auto pushed = UIViewController::make();
    navigation->pushViewController(pushed, false);
    setTheme(*navigation, makeTheme(4, Style::solid, true, "#123456"));
    EXPECT_EQ(theme(*pushed), makeTheme(4, Style::solid, true, "#123456"));

    // The flag goes on the first controller of the stack, while the question is put to the pushed
    // one, so the offline state must be found through the stack.
    holder(*navigation->viewControllers().front()).setIsOfflineThemeMode(true);
    auto offline = theme(*pushed);
    ASSERT_TRUE(offline);
    // The offline look replaces the colour, switches custom colours off and makes the font colour
    // black. Style and font details come from the theme that was in force.
    EXPECT_EQ(offline->themeColour, RIRavaRodidirov::ThemeColor::charcoal);
    EXPECT_EQ(offline->style, Style::solid);
    EXPECT_FALSE(offline->isCustomColorEnabled);
    EXPECT_EQ(offline->brandModeFontColor, "#000000");
    EXPECT_EQ(offline->fontDetails, RIRavaRodidirov::FontDetails("Lato", "3"));
    // With no theme to take a style from, the offline look uses light.
    EXPECT_EQ(offlineTheme(std::nullopt).style, Style::light);

    // A screen of another application presented over an offline one keeps its look.
    auto window = std::make_shared<UIKit::UIWindow>();
    auto presenter = UIViewController::make();
    window->setRootViewController(presenter);
    holder(*presenter).setIsOfflineThemeMode(true);
    setParentApplication(*presenter, makeApplication("one"));
    auto foreign = UIViewController::make();
    setParentApplication(*foreign, makeApplication("two"));
    presenter->present(foreign, false);
    settle();
    EXPECT_FALSE(shouldShowOfflineTheme(*foreign));
    // A separately built application with the same link name matches the presenter's, so the
    // offline state now carries over.
    setParentApplication(*foreign, makeApplication("one"));
    EXPECT_TRUE(shouldShowOfflineTheme(*foreign));
}

}  // namespace
}  // namespace plexora::test

namespace plexora::test {
namespace {

// Setting the tint recolours the button without a layout pass. A plain button puts the tint on its
// title and has no background; a solid one puts the tint behind a white title.
TEST_F(ThemeResolution, TintButtonRecoloursFromItsTintAtOnce) {
    auto plain = UIKit::UIView::make<TintButton>();
    plain->setTintColor(UIKit::UIColor::green());
    EXPECT_EQ(plain->titleColor(UIKit::UIControlState::normal), UIKit::UIColor::green());
    EXPECT_FALSE(plain->backgroundColor());

    auto solid = UIKit::UIView::make<TintButton>();
    solid->setIsSolid(true);
    // setIsSolid comes first, then configure, and the tint last, so the colours checked below are
    // those of a solid button.
    solid->configure();
    solid->setTintColor(UIKit::UIColor::red());
    EXPECT_EQ(solid->titleColor(UIKit::UIControlState::normal), UIKit::UIColor::white());
    EXPECT_EQ(solid->backgroundColor(), UIKit::UIColor::red());

    // The button turns the image into a template, which is drawn in the image view's tint instead
    // of its own colours. That tint is white here, matching the title.
    solid->setImage(std::make_shared<UIKit::UIImage>(UIKit::CGSize{10, 10}, 1.0));
    EXPECT_EQ(solid->image(UIKit::UIControlState::normal)->renderingMode(),
              UIKit::UIImageRenderingMode::alwaysTemplate);
    EXPECT_EQ(solid->imageView()->tintColor(), UIKit::UIColor::white());
}

}  // namespace
}  // namespace plexora::test
