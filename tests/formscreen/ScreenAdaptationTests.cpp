// The form screen around its fields, as a person meets it: the floating
// save-as-draft button that stands in for the footer scrolled out of sight,
// the banner of a field that cannot be edited, a tablet form entering and
// leaving split view, a tablet footer laying its buttons out two a row, and
// a form embedded in a page, which reports its height and title to the page
// and leaves the keyboard to it.

#include "FormScreenFixture.h"

#include "Dispatcher/ModuleProtocols.h"
#include "Form/LiveForm/HeaderFooterViews/FormFooterView.h"
#include "Form/LiveForm/Helpers/DisabledBanner.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"

#include "RIRavaRodidirov/Plexora.h"

#include "UIKit/Keyboard.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITraitCollection.h"
#include "UIKit/UIVisualEffectView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace screenadaptation {

using namespace formscreen;
using ::testing::Contains;
using ::testing::Not;

const std::string sendAndKeep =
    R"([{"displayName": "Send", "type": "submit", "linkName": "send"},
        {"displayName": "Keep", "type": "saveDraft", "linkName": "keep"}])";

// A form long enough that its footer starts out of sight on a phone.
Form longForm(const std::string& buttons) {
    std::vector<std::string> names;
    for (int i = 0; i < 30; ++i) names.push_back("field" + std::to_string(i));
    return textForm(names, buttons);
}

// The page a form is embedded in: records what the form tells it.
class RecordingPage final : public plexora::ComponentUIDelegate {
public:
    std::vector<double> heights;
    std::vector<std::string> titles;
    void updateForm(double height) override { heights.push_back(height); }
    void updateTitleItem(std::optional<plexora::PageComponentTitleItem> item) override {
        titles.push_back(item ? item->title : "none");
    }
};

class ScreenAdaptationTest : public FormScreenFixture {
protected:
    void TearDown() override {
        RIRavaRodidirov::setNetworkAvailable(true);
        FormScreenFixture::TearDown();
    }
    std::shared_ptr<plexora::FormViewController> openScreen(const Form& form,
                                                            plexora::FormRouter::ModuleOptions options = {}) {
        auto screen = std::dynamic_pointer_cast<plexora::FormViewController>(
            plexora::FormRouter::createFormModule(form, options));
        showOnStack(screen);
        // The table fades in before the first field takes the focus.
        driver->advance(0.5);
        return screen;
    }
    // The floating button: the one button the screen's own view holds.
    static UIKit::UIButton* floatingDraftButton(plexora::FormViewController& screen) {
        for (const auto& subview : screen.view()->subviews())
            if (auto* button = dynamic_cast<UIKit::UIButton*>(subview.get())) return button;
        return nullptr;
    }
    bool banner(plexora::FormViewController& screen) {
        auto& shown = screen.disabledBanner();
        return shown.superview() && !shown.bannerView()->isHidden() && driver->isVisible(*shown.textLabel());
    }
};

TEST_F(ScreenAdaptationTest, TheFloatingDraftButtonStandsInForTheFooterOutOfSight) {
    struct Case {
        const char* name;
        bool drafts;
        bool online;
        bool shownMidway;
    };
    const Case cases[] = {
        {"drafts offered", true, true, true},
        {"a form without drafts", false, true, false},
        {"offline", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RIRavaRodidirov::setNetworkAvailable(c.online);
        Form form = longForm(sendAndKeep);
        form.isDraftsEnabled = c.drafts;
        auto screen = openScreen(form);
        auto* button = floatingDraftButton(*screen);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->titleLabel()->text(), "Save as Draft");
        auto& table = *screen->tableView();
        // The footer is out of sight once the form has faded in.
        EXPECT_EQ(button->alpha(), c.shownMidway ? 1 : 0);
        driver->scroll(table, {0, 200});
        driver->pump();
        EXPECT_EQ(button->alpha(), c.shownMidway ? 1 : 0);

        // The footer's own draft button comes into sight: the floating one goes.
        scrollToEnd(table);
        driver->pump();
        EXPECT_EQ(button->alpha(), 0);
        if (c.shownMidway) {
            driver->scroll(table, {0, 200});
            driver->pump();
            ASSERT_EQ(button->alpha(), 1);
            auto tapped = driver->tap(*button);
            ASSERT_TRUE(tapped) << tapped.message();
            driver->pump();
            EXPECT_THAT(texts(), Contains("Draft saved."));
        }
        navigation->setViewControllers({}, false);
        settle();
    }
}

TEST_F(ScreenAdaptationTest, ALockedFieldsBannerRisesAndGoesByItselfByATapOrAFlick) {
    // Long enough to be flicked.
    std::string fields =
        R"({"type": "singleLine", "linkName": "locked", "displayName": "Locked", "disabled": true})";
    for (int i = 0; i < 30; ++i)
        fields += R"(, {"type": "singleLine", "linkName": "open)" + std::to_string(i) +
                  R"(", "displayName": "Open"})";
    Form form = parseForm(
        R"({"linkName": "order", "displayName": "Order", "appLinkName": "demo", "appOwnerName": "owner",
            "buttons": [], "fields": [)" +
        fields + "]}");
    auto screen = openScreen(form);
    const std::string message = "This field cannot be edited.";
    ASSERT_THAT(texts(), Not(Contains(message)));

    // Tapped: the banner rises above the bottom edge and leaves after two seconds.
    ASSERT_TRUE(driver->tapText("Locked"));
    driver->advance(0.3);
    EXPECT_TRUE(banner(*screen));
    EXPECT_THAT(texts(), Contains(message));
    const auto frame = screen->disabledBanner().convert(screen->disabledBanner().bounds(), nullptr);
    EXPECT_LE(frame.maxY(), window->frame().height());
    EXPECT_GT(frame.minY(), window->frame().height() / 2);
    driver->advance(2.0);
    EXPECT_FALSE(banner(*screen));

    // A tap on the banner sends it away before its time.
    ASSERT_TRUE(driver->tapText("Locked"));
    driver->advance(0.3);
    ASSERT_TRUE(banner(*screen));
    ASSERT_TRUE(driver->tap(screen->disabledBanner()));
    driver->advance(0.3);
    EXPECT_FALSE(banner(*screen));

    // So does a fast flick of the form; a slow scroll leaves it.
    auto& table = *screen->tableView();
    auto scrollAt = [&](double speed, double offset) {
        table.simulateScroll({0, offset}, {0, speed});
        driver->advance(0.3);
    };
    ASSERT_TRUE(driver->tapText("Locked"));
    driver->advance(0.3);
    scrollAt(-300, 40);
    EXPECT_TRUE(banner(*screen)) << "a slow scroll";
    scrollAt(-1500, 120);
    EXPECT_FALSE(banner(*screen)) << "a flick";
}

TEST_F(ScreenAdaptationTest, TheBannerPanelSpansANarrowScreenAndIsCentredOnAWideOne) {
    struct Case {
        double width;
        double panelWidth;
    };
    // 394 points of panel and 10 on either side.
    const Case cases[] = {{414, 394}, {415, 394}, {390, 370}, {768, 394}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        UIKit::PlatformSettings::setMainScreenSize({c.width, 844});
        auto screen = openScreen(textForm({"name"}));
        screen->showDisabledBanner(false, std::nullopt);
        driver->pump();
        const auto& panel = *screen->disabledBanner().bannerView();
        const auto frame = panel.convert(panel.bounds(), nullptr);
        EXPECT_DOUBLE_EQ(frame.width(), c.panelWidth);
        EXPECT_DOUBLE_EQ(frame.midX(), c.width / 2);
        navigation->setViewControllers({}, false);
        settle();
    }
}

TEST_F(ScreenAdaptationTest, ATabletFormInSplitViewShowsOneRowPerFieldAndTurnsBackToColumns) {
    useTablet();
    auto screen = openScreen(
        textForm({"name", "city"}, R"([{"displayName": "Send", "type": "submit", "linkName": "send"},
                              {"displayName": "Clear", "type": "reset", "linkName": "clear"}])"));
    auto& table = *screen->tableView();
    auto sizeClass = [&](UIKit::UIUserInterfaceSizeClass size) {
        UIKit::UITraitCollection traits;
        traits.horizontalSizeClass = size;
        navigation->setOverrideTraitCollection(traits, screen.get());
        navigation->updateTraitsIfNeeded();
        settle();
        driver->pump();
    };
    auto expectColumns = [&] {
        EXPECT_EQ(table.numberOfRows(0), 1);
        EXPECT_EQ(table.contentInset().top, 25);
        EXPECT_EQ(table.tableFooterView(),
                  std::static_pointer_cast<UIKit::UIView>(screen->footerModernView()));
    };
    expectColumns();

    sizeClass(UIKit::UIUserInterfaceSizeClass::compact);
    EXPECT_EQ(table.numberOfRows(0), 2);
    EXPECT_EQ(table.contentInset().top, 0);
    EXPECT_EQ(table.tableFooterView(), std::static_pointer_cast<UIKit::UIView>(screen->footerView()));
    EXPECT_NE(screen->view()->backgroundColor(), std::optional(UIKit::UIColor::white()));
    auto typed = driver->typeInto("city", "Lyon");
    ASSERT_TRUE(typed) << typed.message();
    EXPECT_THAT(texts(), Contains("Lyon"));

    sizeClass(UIKit::UIUserInterfaceSizeClass::regular);
    expectColumns();
    EXPECT_THAT(texts(), Contains("Lyon")) << "the value typed in split view stays";
}

// A tablet form of two or more buttons shows them two a row, each half the
// footer less half the gap between them, a lone last one too, and the
// layout keeps every tie it was given, in either reading direction.
TEST_F(ScreenAdaptationTest, ATabletFootersButtonsTakeHalfItsWidthEach) {
    useTablet();
    std::vector<std::string> broken;
    UIKit::setLayoutDiagnosticHandler([&](const std::string& message) { broken.push_back(message); });
    struct Case {
        int buttons;
        bool rightToLeft;
    };
    for (const Case c : {Case{2, false}, Case{3, false}, Case{2, true}, Case{3, true}}) {
        SCOPED_TRACE(std::to_string(c.buttons) + (c.rightToLeft ? " buttons, right to left" : " buttons"));
        UIKit::PlatformSettings::setLayoutDirection(c.rightToLeft
                                                        ? UIKit::UIUserInterfaceLayoutDirection::rightToLeft
                                                        : UIKit::UIUserInterfaceLayoutDirection::leftToRight);
        std::string buttons;
        for (int i = 0; i < c.buttons; ++i)
            buttons += std::string(i ? "," : "") + R"({"displayName": "B)" + std::to_string(i) +
                       R"(", "type": ")" + (i % 2 ? "reset" : "submit") + R"(", "linkName": "b)" +
                       std::to_string(i) + "\"}";
        auto screen = openScreen(textForm({"name", "city"}, "[" + buttons + "]"));
        driver->pump();
        const auto footer = screen->footerModernView();
        ASSERT_TRUE(footer);
        ASSERT_EQ(screen->tableView()->tableFooterView(), std::static_pointer_cast<UIKit::UIView>(footer));
        const auto& rows = footer->stackView()->arrangedSubviews();
        ASSERT_EQ(rows.size(), size_t(c.buttons + 1) / 2);
        for (const auto& row : rows) {
            const double width = row->frame().width();
            EXPECT_GT(width, 500);
            const auto& rowStack = *row->subviews().front();
            const auto& placed = static_cast<const UIKit::UIStackView&>(rowStack).arrangedSubviews();
            for (const auto& button : placed) {
                const auto frame = button->convert(button->bounds(), row.get());
                EXPECT_DOUBLE_EQ(frame.width(), width / 2 - 12.5);
                // The first of a row at its reading side's edge.
                if (button == placed.front()) {
                    EXPECT_DOUBLE_EQ(c.rightToLeft ? width - frame.maxX() : frame.minX(), 0);
                }
            }
        }
        navigation->setViewControllers({}, false);
        settle();
    }
    UIKit::setLayoutDiagnosticHandler(nullptr);
    EXPECT_THAT(broken, testing::IsEmpty());
}

TEST_F(ScreenAdaptationTest, AnEmbeddedFormTellsItsPageItsHeightAndTitleAndLeavesTheKeyboardToIt) {
    for (bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        if (tablet) useTablet();
        auto page = std::make_shared<RecordingPage>();
        plexora::FormRouter::ModuleOptions options;
        options.componentUIDelegate = page;
        auto screen = openScreen(textForm({"name", "city"}), options);
        auto& table = *screen->tableView();
        // The page hears the content height once it is known, with the top
        // inset of the column layout, and no more while it stays.
        ASSERT_FALSE(page->heights.empty());
        EXPECT_DOUBLE_EQ(page->heights.back(), table.contentSize().height + (tablet ? 25 : 0));
        const auto reports = page->heights.size();
        driver->pump();
        table.layoutIfNeeded();
        EXPECT_EQ(page->heights.size(), reports);
        EXPECT_THAT(page->titles, Contains("Order"));

        // The first field has the focus and the keyboard is up; the page,
        // not the form, makes room for it.
        ASSERT_TRUE(UIKit::Keyboard::isVisible());
        EXPECT_EQ(table.contentInset().bottom, 0);
        navigation->setViewControllers({}, false);
        settle();
    }
}

TEST_F(ScreenAdaptationTest, AFormOnItsOwnMakesRoomForTheKeyboard) {
    auto screen = openScreen(textForm({"name", "city"}));
    auto& table = *screen->tableView();
    ASSERT_TRUE(UIKit::Keyboard::isVisible()) << "the first field takes the focus";
    driver->pump();
    EXPECT_EQ(table.contentInset().bottom, UIKit::Keyboard::frame().height());
    EXPECT_EQ(table.contentInset().top, 0);
    screen->view()->endEditing(true);
    driver->advance(0.5);
    EXPECT_EQ(table.contentInset().bottom, 0);
}

}  // namespace screenadaptation
