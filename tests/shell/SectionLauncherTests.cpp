/*
 * Follows the launcher, a coloured cover shown while an application's section list loads, from its
 * first frame to the hand-over to a shell. The result of the load replaces the launcher as root of
 * the navigation controller, and the cover, which lies over that controller's view, then fades
 * out. A server list is handed over at once, a cached or offline one after cachedListDelay, and a
 * failure leads to the no-component screen. The company logo cache on disk is checked here too, as
 * the cover shows what it holds. launch() replaces the shared launcher, navigation controller and
 * driver, so relaunching in a loop starts from a fresh cover.
 */
#include "ShellFixture.h"

#include "Extensions/UIColor+Utilities.h"
#include "Extensions/UIFont+IconFonts.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "PluginController/ThemeColorConstant.h"
#include "Shell/NoComponent/NoComponentHolderController.h"
#include "Shell/SectionLauncher/CompanyLogoCacher.h"
#include "Shell/SectionLauncher/SectionLauncher.h"
#include "Shell/SectionLauncher/SectionLauncherRouter.h"
#include "UISDK/StateRestoration/StateRestoration.h"
#include "Utilities/PlexoraIcon.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/SectionListCoding.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Base/Expected.h"
#include "Foundation/Data.h"
#include "Foundation/FileManager.h"
#include "Promise/Promise.h"
#include "UIKit/CGContext.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "support/FaultyCore.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace plexora;
using RIRavaRodidirov::ApplicatioLayout;

namespace launcher_tests {

class SectionLauncherTest : public ShellFixture {
protected:
    // The style chooses what stands above the name: in the cases below 0 gives nothing, 1 the
    // company logo, and 2 and 7 the application's icon. The foreground is cleared, so icons are
    // white unless a test sets a colour.
    static RIRavaRodidirov::Application launcherApp(unsigned char style = 0) {
        auto app = application(ApplicatioLayout::oneColumn, std::string("Help Desk"));
        app.backgroundColor = "#D1552C";
        app.foregroundColor = std::nullopt;
        app.launcherStyle = style;
        return app;
    }

    // The launcher as the root of a navigation controller, its cover on screen.
    std::shared_ptr<UIKit::UINavigationController> launch(
        const RIRavaRodidirov::Application& app,
        const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo = std::nullopt) {
        // The fixture keeps its own strong reference, so the launcher and its cover can still be
        // examined after the hand-over has taken the launcher out of the stack.
        shown = SectionLauncherRouter::createModule(app, environmentInfo);
        navigation = host(shown);
        // Destroys the driver of an earlier launch and makes one for the new navigation
        // controller.
        driver.emplace(navigation);
        driver->pump();
        return navigation;
    }

    // Valid only after launch(), since navigation is null until then. The name changes from
    // SectionLauncher to that of the shell at the moment of the hand-over, which makes it the
    // measure of when that happens.
    std::string rootClass() const {
        auto stack = navigation->viewControllers();
        return stack.empty() ? std::string("none") : stack.front()->className();
    }

    // The colour a person sees at a point of the window.
    std::string colourAt(double x, double y) {
        auto shot = driver->snapshot();
        // Coordinates come in points and the bitmap is read in pixels. At a scale of 2 the point
        // (5, 5) is the pixel (10, 10).
        const double s = shot->scale();
        return shot->bitmap().pixel(int(x * s), int(y * s)).hexString();
    }

    // Writes to disk directly instead of through CompanyLogoCacher, so a test can also place files
    // that are no images, or empty ones. There is one folder for each workspace; a file of the
    // same name is overwritten.
    void writeLogo(const std::string& workspace, const std::string& name, const Foundation::Data& bytes) {
        const auto folder = caches() / "kq-company-logo" / workspace;
        std::filesystem::create_directories(folder);
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.bytes()), std::streamsize(bytes.count()));
    }

    // The size of 40 by 20 has a use: it tells this logo from the 10 by 10 one that replaces it in
    // a later test.
    static Foundation::Data png() { return *UIKit::Bitmap(40, 20).pngData(); }
    // Filled with one plain colour, so that a single pixel read from the cover shows whether the
    // logo was really drawn.
    static Foundation::Data greenSquare() {
        UIKit::CGContext context({10, 10}, 1, true);
        context.setFillColor(UIKit::UIColor::green());
        context.fill(UIKit::CGRect(0, 0, 10, 10));
        return *context.bitmap().pngData();
    }

    // Strong references that last for the whole test. A test that expects the launcher to be freed
    // has to reset them itself.
    std::shared_ptr<SectionLauncher> shown;
    std::shared_ptr<UIKit::UINavigationController> navigation;
    // Optional because a driver is built around a navigation controller, and there is none before
    // launch().
    std::optional<UIKit::TestDriver> driver;
};

// The layout in the server's answer picks the shell, not the one the launcher was given:
// launcherApp() always says oneColumn, yet an answer with bottomBar ends in
// BottomBarViewController.
TEST_F(SectionLauncherTest, CoverShowsTheApplicationAndHandsOverToEachLayout) {
    struct Case {
        ApplicatioLayout layout;
        const char* shell;
    };
    const Case cases[] = {
        {ApplicatioLayout::classic, "OneColumnController"},
        {ApplicatioLayout::oneColumn, "OneColumnController"},
        {ApplicatioLayout::slidingPane, "SlidingPaneViewController"},
        {ApplicatioLayout::bottomBar, "BottomBarViewController"},
        {ApplicatioLayout::oneComponent, "OneComponentHolderController"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shell);
        launch(launcherApp());
        // The cover lies over the whole navigation controller, in the application's colour.
        EXPECT_TRUE(shows(*driver, "Help Desk"));
        // A point near the corner, away from the name in the cover, shows the bare background
        // colour.
        EXPECT_EQ(colourAt(5, 5), "#D1552C");
        EXPECT_EQ(shown->title(), "Help Desk");
        EXPECT_TRUE(shown->loader()->isAnimating());
        EXPECT_EQ(shown->launcherView()->superview(), navigation->view().get());
        ASSERT_EQ(server->pending.size(), 1u) << "nothing cached: the server is asked";

        server->answer(list(c.layout, "Desk:Tickets/1,Board/12"));
        // Only queued work runs here and no time is added, so a shell found at the root means that
        // no delay was applied.
        driver->pump();
        EXPECT_EQ(rootClass(), c.shell) << "a server list is handed over at once";
        ASSERT_EQ(navigation->viewControllers().size(), 1u);
        EXPECT_TRUE(shown->launcherView()->superview()) << "the cover fades first";
        // The extra hundredth puts the clock past the end of the fade, not on its last instant.
        driver->advance(SectionLauncher::fadeDuration + 0.01);
        EXPECT_FALSE(shown->launcherView()->superview());
        // Either the name or the colour may still turn up in the shell that follows. Only both
        // together would mean that the cover is still seen.
        EXPECT_FALSE(shows(*driver, "Help Desk") && colourAt(5, 5) == "#D1552C");
        settle();
        // A shell may send requests of its own on load. They are dropped here, so that the next
        // round again counts exactly one pending request.
        server->pending.clear();
    }
}

TEST_F(SectionLauncherTest, CachedListStaysBehindTheCoverForASecond) {
    // The cached list has to be in place before launch(), because the launcher looks for it as it
    // loads.
    server->cachedList = list(ApplicatioLayout::bottomBar, "Desk:Tickets/1");
    launch(launcherApp());
    EXPECT_TRUE(server->pending.empty()) << "a cached list needs no server call";
    // The two steps close in on the delay from both sides: 0.05 short of it the launcher is still
    // the root, and 0.1 later, 0.05 past it, the shell is.
    driver->advance(SectionLauncher::cachedListDelay - 0.05);
    EXPECT_EQ(rootClass(), "SectionLauncher");
    EXPECT_TRUE(shows(*driver, "Help Desk"));
    driver->advance(0.1);
    EXPECT_EQ(rootClass(), "BottomBarViewController");
    // The fade began about 0.05 ago, so one more full fadeDuration takes the clock safely past its
    // end.
    driver->advance(SectionLauncher::fadeDuration);
    EXPECT_FALSE(shown->launcherView()->superview());
}

TEST_F(SectionLauncherTest, TitleColourAndIconFollowTheApplication) {
    // The fonts the SDK registers when it starts.
    loadImageIconFontFilesForFramework();
    // Read from the theme at run time, so the cases that expect the fallback colour follow the
    // theme instead of repeating its value.
    const std::string themeOne = hexString(*ThemeColorConstant::themeOne());
    const auto& glyphs = PlexoraIcon::iconDict();
    ASSERT_FALSE(glyphs.empty());
    // Any entry serves here, so the first one is taken; the assertion above keeps begin() from
    // being dereferenced on an empty dictionary.
    const auto& knownGlyph = *glyphs.begin();
    // Style and iconKind work together: the style decides whether the icon label is on the cover,
    // the kind how the icon is read. Kind 2 shows the text as it is, kind 0 looks it up as the
    // name of a glyph, and kind 1 leaves the label empty. An iconSize of 0 means that the size is
    // not checked.
    struct Case {
        const char* name;
        std::optional<std::string> appName;
        std::optional<std::string> background;
        std::optional<std::string> foreground;
        unsigned char style;
        unsigned char iconKind;
        std::optional<std::string> icon;
        std::string title;
        std::string cover;
        bool iconShown;
        std::string iconText;
        std::string iconColour;
        double iconSize;
    };
    // Fallbacks to keep: without a name the link name is the title, and without a usable colour,
    // as with "#GG0000", the cover takes the theme colour. An unknown glyph name gives a fixed
    // glyph and a missing one an empty text, both still at 50 points; text icons use 28.
    const Case cases[] = {
        {"name only", "Help Desk", "#D1552C", std::nullopt, 0, 2, "HD", "Help Desk", "#D1552C", false, "", "",
         0},
        {"no name, no colour", std::nullopt, std::nullopt, std::nullopt, 0, 0, std::nullopt, "sales_desk",
         themeOne, false, "", "", 0},
        {"not a colour", "Help Desk", "#GG0000", std::nullopt, 0, 0, std::nullopt, "Help Desk", themeOne,
         false, "", "", 0},
        {"text icon, white", "Help Desk", "#D1552C", std::nullopt, 2, 2, "HD", "Help Desk", "#D1552C", true,
         "HD", "#FFFFFF", 28},
        {"text icon, foreground", "Help Desk", "#D1552C", "#112233", 7, 2, "HD", "Help Desk", "#D1552C", true,
         "HD", "#112233", 28},
        {"known glyph", "Help Desk", "#D1552C", std::nullopt, 2, 0, knownGlyph.first, "Help Desk", "#D1552C",
         true, exactUnicodeString(knownGlyph.second).value_or("?"), "#FFFFFF", 50},
        {"unknown glyph", "Help Desk", "#D1552C", std::nullopt, 2, 0, "no-such-icon", "Help Desk", "#D1552C",
         true, "\xEE\xA4\x80", "#FFFFFF", 50},
        {"glyph without value", "Help Desk", "#D1552C", std::nullopt, 2, 0, std::nullopt, "Help Desk",
         "#D1552C", true, "", "#FFFFFF", 50},
        {"other kind", "Help Desk", "#D1552C", std::nullopt, 2, 1, "HD", "Help Desk", "#D1552C", true, "",
         "#FFFFFF", 0},
        {"logo style, no logo", "Help Desk", "#D1552C", std::nullopt, 1, 2, "HD", "Help Desk", "#D1552C",
         false, "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto app = launcherApp(c.style);
        app.appName = c.appName;
        app.backgroundColor = c.background;
        app.foregroundColor = c.foreground;
        app.appIconType = c.iconKind;
        app.appIcon = c.icon;
        launch(app);
        EXPECT_TRUE(shows(*driver, c.title));
        // The name reads in white on the application's colour.
        EXPECT_EQ(hexString(shown->titleLabel()->textColor()), "#FFFFFF");
        EXPECT_EQ(hexString(*shown->launcherView()->backgroundColor()), c.cover);
        EXPECT_EQ(colourAt(5, 5), c.cover);
        const auto& icon = *shown->appIconLabel();
        // The label exists whether it is shown or not. Being on the cover is a matter of its
        // superview, so that is what gets compared.
        EXPECT_EQ(icon.superview() == shown->launcherView().get(), c.iconShown);
        // None of these cases has a logo on disk. With the logo style the space above the name
        // then stays empty; the application's icon does not step in for the missing logo.
        EXPECT_FALSE(shown->companyLogo()->superview());
        if (c.iconShown) {
            EXPECT_EQ(icon.text(), c.iconText);
            EXPECT_EQ(hexString(icon.textColor()), c.iconColour);
            if (c.iconSize > 0) {
                EXPECT_EQ(icon.font().pointSize(), c.iconSize);
            }
            // The icon stands above the name.
            if (!c.iconText.empty()) {
                EXPECT_LT(icon.frame().maxY(), shown->titleLabel()->frame().minY());
            }
        }
        server->pending.clear();
    }
}

// Only the first file of the folder counts. With a.txt before b.png there is no logo, although a
// good image follows; with a.png before b.txt the image is found and the text file ignored.
TEST_F(SectionLauncherTest, CompanyLogoIsTheFirstCachedFileOfTheWorkspace) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, Foundation::Data>> files;
        bool shown;
    };
    const Case cases[] = {
        {"missing folder", {}, false},
        {"a logo", {{"logo.png", png()}}, true},
        {"first entry is no image",
         {{"a.txt", Foundation::Data::fromString("not an image")}, {"b.png", png()}},
         false},
        {"first entry is the image",
         {{"a.png", png()}, {"b.txt", Foundation::Data::fromString("notes")}},
         true},
        {"empty file", {{"logo.png", Foundation::Data()}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Files left from the previous case could come first in the folder and change the result,
        // so each case starts without the logo folder.
        std::filesystem::remove_all(caches() / "kq-company-logo");
        for (const auto& [name, bytes] : c.files) writeLogo("jane", name, bytes);
        // The cache is asked directly before the launch, which tells a reading problem apart from
        // a layout problem on the cover.
        EXPECT_EQ(static_cast<bool>(CompanyLogoCacher::read("jane")), c.shown);
        launch(launcherApp(1));
        const auto& logo = *shown->companyLogo();
        EXPECT_EQ(logo.superview() == shown->launcherView().get(), c.shown);
        if (c.shown) {
            EXPECT_TRUE(logo.image());
            EXPECT_LT(logo.frame().maxY(), shown->titleLabel()->frame().minY());
            // The image view has a fixed height of 80 and leaves 20 points of the cover's width
            // free, whatever the size of the image, which is only 40 by 20 here.
            EXPECT_EQ(logo.frame().height(), 80);
            EXPECT_EQ(logo.frame().width(), shown->launcherView()->frame().width() - 20);
        }
        EXPECT_FALSE(shown->appIconLabel()->superview());
        server->pending.clear();
    }
    std::filesystem::remove_all(caches() / "kq-company-logo");
    std::filesystem::create_directories(caches() / "kq-company-logo" / "jane");
    EXPECT_FALSE(CompanyLogoCacher::read("jane")) << "empty folder";
    // A workspace name never leads out of the logo folder.
    writeLogo("jane", "logo.png", png());
    // Joined to the logo folder, this path leads right back to the logo just written. A reader
    // that merely followed paths would find it, so an empty result shows that the name itself was
    // refused.
    EXPECT_FALSE(CompanyLogoCacher::read("../kq-company-logo/jane"));
    EXPECT_FALSE(CompanyLogoCacher::read(".."));
    EXPECT_FALSE(CompanyLogoCacher::read(""));
}

// The old file is called a-old.png and comes before b-new.png. If save() left it in place, the
// first-file rule would keep showing it, so saving has to clear the folder of older logos.
TEST_F(SectionLauncherTest, SavedLogoReplacesTheWorkspacesOldOne) {
    writeLogo("jane", "a-old.png", png());
    CompanyLogoCacher fresh("jane", "b-new.png", *UIKit::Bitmap(10, 10).pngData());
    // Constructing the cacher writes nothing; the logo counts as cached only after save().
    EXPECT_FALSE(fresh.isCacheAvailable());
    ASSERT_TRUE(fresh.save());
    EXPECT_TRUE(fresh.isCacheAvailable());
    auto image = CompanyLogoCacher::read("jane");
    ASSERT_TRUE(image);
    // The width tells the two images apart: 10 is the new logo, 40 would be the old one.
    EXPECT_EQ(image->size().width, 10) << "the old logo is gone";
    // A part that leads out of its folder is refused in either place, as workspace or as file
    // name.
    EXPECT_FALSE(CompanyLogoCacher("..", "x.png", png()).save());
    EXPECT_FALSE(CompanyLogoCacher("jane", "../x.png", png()).save());
}

// The server names the logo: a name longer than the file system takes is
// kept cut to fit (extension and whole characters kept) and shown on the
// cover; one that still cannot be written says why.
TEST_F(SectionLauncherTest, SavedLogoWithALongNameIsShownAndAFailedSaveSaysWhy) {
    struct Case {
        const char* name;
        std::string letter;  // repeated past 255 bytes
    };
    const Case cases[] = {
        {"a plain letter", "a"},
        {"a three-byte letter", "\xE3\x83\xAD"},
        {"a letter and its combining accent", "e\xCC\x81"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(caches() / "kq-company-logo");
        writeLogo("jane", "a-old.png", png());
        // Grows to 300 bytes for each of the three letters, 304 with the extension. Of the 255
        // allowed, ".png" takes 4 and leaves 251: room for 251 plain letters, but only for 83
        // whole letters of three bytes, which make 249.
        std::string fileName;
        while (fileName.size() < 300) fileName += c.letter;
        fileName += ".png";
        CompanyLogoCacher logo("jane", fileName, greenSquare());
        const auto saved = logo.save();
        ASSERT_TRUE(saved) << saved.error()->localizedDescription();
        // Asked with the long name and not the shortened one, so the lookup has to arrive at the
        // same shortened name as the save did.
        EXPECT_TRUE(logo.isCacheAvailable());
        // The folder is listed directly, because the name actually used on disk is not visible
        // through the cacher.
        std::vector<std::string> kept;
        for (const auto& entry : std::filesystem::directory_iterator(caches() / "kq-company-logo" / "jane"))
            kept.push_back(entry.path().filename().string());
        ASSERT_EQ(kept.size(), 1u) << "the old logo is gone";
        EXPECT_LE(kept.front().size(), 255u);
        EXPECT_TRUE(kept.front().ends_with(".png")) << kept.front();
        // Cut at the end, after a whole letter with its accent.
        EXPECT_TRUE(kept.front().ends_with(c.letter + ".png")) << kept.front();
        // Drops the 4 characters of ".png" and demands that the rest is the beginning of the
        // original name, so it was cut and not altered in any other way.
        EXPECT_TRUE(fileName.starts_with(kept.front().substr(0, kept.front().size() - 4)));
        launch(launcherApp(1));
        const auto& shownLogo = *shown->companyLogo();
        EXPECT_EQ(shownLogo.superview(), shown->launcherView().get());
        ASSERT_TRUE(shownLogo.image());
        // Converting to nullptr gives window coordinates in UIKit, which is what colourAt()
        // expects. The middle of the view is read because the view is much wider than the square
        // image in it.
        const auto centre = shownLogo.convert(shownLogo.bounds(), nullptr);
        EXPECT_EQ(colourAt(centre.midX(), centre.midY()), "#00FF00") << "the logo is seen on the cover";
        server->pending.clear();
    }
    // A workspace folder the system cannot make: the error names the file.
    std::filesystem::remove_all(caches() / "kq-company-logo");
    // The parent folder has to exist before a plain file can be put where the logo folder belongs.
    // That file then keeps the folder from being created, so the save must fail.
    std::filesystem::create_directories(caches());
    std::ofstream(caches() / "kq-company-logo") << "a file where the folder goes";
    const auto failed = CompanyLogoCacher("jane", "logo.png", png()).save();
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.error()->localizedDescription().find("logo.png"), std::string::npos)
        << failed.error()->localizedDescription();
    // With the obstacle gone, the refusal that follows can only be due to the file name.
    std::filesystem::remove(caches() / "kq-company-logo");
    const auto refused = CompanyLogoCacher("jane", "../x.png", png()).save();
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error()->localizedDescription().find("../x.png"), std::string::npos)
        << refused.error()->localizedDescription();
}

TEST_F(SectionLauncherTest, FailedLoadShowsTheNoComponentScreenWithTheError) {
    launch(launcherApp());
    server->answer(Base::makeUnexpected(Base::makeError<RIRavaRodidirov::SectionListError>(
        RIRavaRodidirov::SectionListError::Case{}, "No access")));
    driver->pump();
    EXPECT_EQ(rootClass(), "NoComponentHolderController");
    driver->advance(SectionLauncher::fadeDuration + 0.01);
    EXPECT_FALSE(shown->launcherView()->superview());
    driver->advance(1);
    EXPECT_TRUE(shows(*driver, "No access"));
    auto& noComponent = dynamic_cast<NoComponentHolderController&>(*navigation->viewControllers().front());
    // The no-component screen is handed the launcher's application, so it knows whose list to ask
    // for again.
    EXPECT_EQ(noComponent.currentApplication().appLinkName, "sales_desk");
}

// Offline with a saved list that cannot be read: the cover gives way to the
// no-component screen with the error, instead of spinning for ever.
TEST_F(SectionLauncherTest, AnUnreadableSavedListOfflineShowsItsErrorInsteadOfTheCover) {
    // Offline services whose lookup fails at once with an error of its own, and which offer no
    // component for offline use. The text of the error is what the final screen has to show.
    class Unreadable final : public RIRavaRodidirov::OfflineServices {
    public:
        Promises::Promise<std::optional<RIRavaRodidirov::SectionList>> sectionListAvailableInOffline(
            const RIRavaRodidirov::Application&) override {
            return Promises::Promise<std::optional<RIRavaRodidirov::SectionList>>::error(
                Base::makeError<RIRavaRodidirov::SectionListError>(RIRavaRodidirov::SectionListError::Case{},
                                                                   "The saved list is damaged"));
        }
        bool isOfflineEnabled(const RIRavaRodidirov::ComponentProtocol&) override { return false; }
    };
    RIRavaRodidirov::setNetworkAvailable(false);
    // Both the flag and the services are set before the launch, because the launcher decides where
    // to look for its list as it loads.
    RIRavaRodidirov::ServiceLocator::setOfflineServices(std::make_shared<Unreadable>());
    launch(launcherApp());
    driver->pump();
    driver->advance(SectionLauncher::fadeDuration + 1.01);
    EXPECT_EQ(rootClass(), "NoComponentHolderController");
    EXPECT_FALSE(shown->launcherView()->superview()) << "the cover is gone";
    EXPECT_TRUE(shows(*driver, "The saved list is damaged"));
    // The flag outlives the launcher, so it is set back for whatever runs next.
    RIRavaRodidirov::setNetworkAvailable(true);
}

TEST_F(SectionLauncherTest, NetworkChangesFetchAgainInTheLaunchersEnvironment) {
    const RIRavaRodidirov::EnvironmentInfo stage{RIRavaRodidirov::Environment::stage, std::string("u3")};
    launch(launcherApp(), stage);
    ASSERT_EQ(server->requestedEnvironments.size(), 1u);
    EXPECT_EQ(server->requestedEnvironments.front(), stage);
    EXPECT_EQ(shown->getEnvironmentInfo(), stage);
    EXPECT_EQ(shown->getSelectedEnvironment(), RIRavaRodidirov::Environment::stage);
    EXPECT_EQ(shown->getSelectedUserID(), "u3");

    // Back online before the first answer: the server is asked again.
    shown->networkDidChange(true);
    // The first request is still unanswered at this point. The launcher does not wait for it but
    // sends a second one in the same environment.
    ASSERT_EQ(server->requestedEnvironments.size(), 2u);
    EXPECT_EQ(server->requestedEnvironments.back(), stage);

    // Offline: the stored copy, handed over after the cover's second.
    RIRavaRodidirov::setNetworkAvailable(false);
    // Put in place before the notification, which is what makes the launcher look for the offline
    // copy.
    server->offlineList = list(ApplicatioLayout::slidingPane, "Desk:Tickets/1");
    shown->networkDidChange(false);
    driver->pump();
    EXPECT_EQ(server->offlineRequests, 1);
    // An offline list is held behind the cover like a cached one, so the launcher is still the
    // root after the pump and gives way only once the delay is over.
    EXPECT_EQ(rootClass(), "SectionLauncher");
    driver->advance(SectionLauncher::cachedListDelay + 0.05);
    EXPECT_EQ(rootClass(), "SlidingPaneViewController");
}

// The state is recorded on launch, before any list has arrived: no answer is given in this test.
TEST_F(SectionLauncherTest, RecordsTheApplicationAsTheLastState) {
    const RIRavaRodidirov::EnvironmentInfo development{RIRavaRodidirov::Environment::development,
                                                       std::nullopt};
    launch(launcherApp(), development);
    const auto& last = StateRestoration::shared().lastState();
    ASSERT_TRUE(last);
    // The address is taken of the variant inside the optional, and get_if returns null if it holds
    // another kind of state, so a wrong kind fails the assertion instead of throwing.
    const auto* state = std::get_if<StateRestoration::ApplicationState>(&*last);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->application.appLinkName, "sales_desk");
    EXPECT_EQ(state->environmentInfo, RIRavaRodidirov::OptionalEnvironmentInfo(development));
}

TEST_F(SectionLauncherTest, RegistryBuildsTheLauncherForAnApplication) {
    ShellModuleArguments arguments;
    arguments.application = launcherApp();
    auto built = ModuleRegistry::build(ScreenModule::sectionLauncher, arguments);
    ASSERT_EQ(built->className(), "SectionLauncher");
    EXPECT_EQ(dynamic_cast<SectionLauncher&>(*built).application().appName, "Help Desk");
    // Arguments without an application still give a screen, one that says it is unavailable, so
    // callers of the registry need not expect null in this case.
    EXPECT_EQ(ModuleRegistry::build(ScreenModule::sectionLauncher, ShellModuleArguments{})->className(),
              "UnavailableScreenViewController");
}

// Encodes and decodes a list and compares whole applications, so a field that is lost on the way
// to storage shows up even if it is not named here. The icon fields are set first; left empty, a
// loss would go unnoticed.
TEST_F(SectionLauncherTest, LauncherFieldsRoundTripThroughTheStoredList) {
    auto app = launcherApp(1);
    app.appIcon = "ui-1-database";
    app.appIconType = 2;
    const RIRavaRodidirov::SectionList stored(app, {}, std::nullopt, false);
    auto decoded = RIRavaRodidirov::decodeSectionList(RIRavaRodidirov::encodeSectionList(stored));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->application(), app);
}

TEST_F(SectionLauncherTest, DismissedLauncherFreesTheWholeModule) {
    std::weak_ptr<SectionLauncher> weakLauncher;
    std::weak_ptr<SectionLauncherPresenterProtocol> weakPresenter;
    std::weak_ptr<UIKit::UIView> weakCover;
    // Tries two moments with different owners: while the request is still out, and after the shell
    // has taken over and the cover has faded.
    for (bool answered : {false, true}) {
        SCOPED_TRACE(answered ? "after the hand-over" : "while loading");
        launch(launcherApp());
        weakLauncher = shown;
        weakPresenter = shown->presenter();
        weakCover = shown->launcherView();
        if (answered) {
            server->answer(list(ApplicatioLayout::oneColumn, "Desk:Tickets/1"));
            driver->advance(1);
        }
        // The fixture's own references go first: launcher, driver and navigation controller. Any
        // one of them left in place would keep part of the module alive and spoil the check.
        shown.reset();
        driver.reset();
        navigation.reset();
        settle();
        // An unanswered request may hold callbacks that lead back to the presenter, so the queue
        // is emptied before the weak pointers are read.
        server->pending.clear();
        EXPECT_TRUE(weakLauncher.expired());
        EXPECT_TRUE(weakPresenter.expired());
        EXPECT_TRUE(weakCover.expired());
    }
}

// Offline, the saved list's read fails, stalls, answers late, answers
// garbage or answers that there is none: the cover gives way to the next
// screen, with something on it, never a cover that stays.
TEST_F(SectionLauncherTest, ASavedListReadThatGoesWrongOfflineEndsTheCoverWithAMessage) {
    // One key serves both to set the fault and to count how often the call was made.
    const std::string call = "OfflineServices::sectionListAvailableInOffline";
    const struct {
        const char* name;
        // The value none stands for a working lookup, which is then given a proper answer: there
        // is no saved list.
        faults::Fault fault;
    } cases[] = {
        {"fails", faults::Fault::fail},
        {"stalls", faults::Fault::stall},
        {"answers late", faults::Fault::late},
        {"answers garbage", faults::Fault::garbage},
        {"answers no saved list", faults::Fault::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the count of calls starts at zero and the expected single
        // call belongs to this round.
        faults::FaultyCore core;
        if (c.fault == faults::Fault::none)
            core.answerWith<std::optional<RIRavaRodidirov::SectionList>>(
                call, std::optional<RIRavaRodidirov::SectionList>());
        else
            core.set(call, c.fault);
        server->offlineList = list(ApplicatioLayout::slidingPane, "Desk:Tickets/1");
        RIRavaRodidirov::setNetworkAvailable(false);
        launch(launcherApp());
        driver->pump();
        // Far beyond both the cached-list delay and the fade. In the stalled case no answer comes
        // at all, so by now the launcher must have given up waiting by itself.
        driver->advance(61);
        EXPECT_EQ(core.calls(call), 1);
        EXPECT_FALSE(shown->launcherView()->superview()) << "the cover stays for good";
        EXPECT_NE(rootClass(), "SectionLauncher");
        EXPECT_FALSE(driver->visibleTexts().empty()) << "a blank screen";
        // The late answer is let out only after the launcher has been replaced. The second that
        // follows gives whatever it sets off time to run while the objects of this round still
        // exist.
        core.releaseLate();
        driver->advance(1);
        RIRavaRodidirov::setNetworkAvailable(true);
    }
}

}  // namespace launcher_tests
