#include "ViewTestFixture.h"

#include "UIKit/UIControl.h"
#include "UIKit/UIMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace UIKit;

namespace {

class ControlTest : public ViewTestFixture {};

struct Screen {
    std::vector<std::string> calls;
    void save(UIControl&) { calls.push_back("save"); }
    void cancel() { calls.push_back("cancel"); }
};

}  // namespace

TEST_F(ControlTest, IdenticalTargetActionFiresOnceAndTargetsAreWeak) {
    auto control = UIView::make<UIControl>();
    auto screen = std::make_shared<Screen>();
    control->addTarget(screen, &Screen::save, UIControlEvents::touchUpInside);
    control->addTarget(screen, &Screen::save, UIControlEvents::touchUpInside);
    control->addTarget(screen, &Screen::save, UIControlEvents::valueChanged);
    control->addTarget(screen, &Screen::cancel, UIControlEvents::touchUpInside);
    control->sendActions(UIControlEvents::touchUpInside | UIControlEvents::valueChanged);
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"save", "cancel"}));

    control->removeTarget(screen.get(), &Screen::save, UIControlEvents::touchUpInside);
    screen->calls.clear();
    control->sendActions(UIControlEvents::touchUpInside);
    control->sendActions(UIControlEvents::valueChanged);
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"cancel", "save"}));

    std::weak_ptr<Screen> weak = screen;
    screen.reset();
    EXPECT_TRUE(weak.expired()) << "the control does not keep its target alive";
    control->sendActions(UIControlEvents::allEvents);
}

TEST_F(ControlTest, ActionsReplaceByIdentifierAndDisabledOnesDoNotRun) {
    auto control = UIView::make<UIControl>();
    std::vector<std::string> ran;
    auto first = UIAction::make("Save", nullptr, "save", UIMenuElementAttributes::none, UIMenuElementState::off,
                                [&](UIAction& a) { ran.push_back(a.title); });
    auto second = UIAction::make("Save again", nullptr, "save", UIMenuElementAttributes::none,
                                 UIMenuElementState::off, [&](UIAction& a) {
                                     ran.push_back(a.title);
                                     EXPECT_NE(a.sender(), nullptr);
                                 });
    control->addAction(first, UIControlEvents::primaryActionTriggered);
    control->addAction(first, UIControlEvents::primaryActionTriggered);
    control->addAction(second, UIControlEvents::primaryActionTriggered);
    control->sendActions(UIControlEvents::primaryActionTriggered);
    EXPECT_EQ(ran, std::vector<std::string>{"Save again"});
    second->attributes = UIMenuElementAttributes::disabled;
    control->sendActions(UIControlEvents::primaryActionTriggered);
    EXPECT_EQ(ran.size(), 1u);

    auto menu = UIMenu::make("More", {first, UIMenu::make("Share", {UIAction::make("Copy link")})});
    EXPECT_EQ(menu->titles(), (std::vector<std::string>{"Save", "Share"}));
    EXPECT_EQ(menu->action("Copy link")->title, "Copy link");
}

TEST_F(ControlTest, TapSendsTouchEventsAndStateTracksFlags) {
    auto control = UIView::make<UIControl>();
    std::vector<std::string> events;
    bool highlightedOnDown = false;
    control->addHandler([&](UIControl& c) { events.push_back("down"); highlightedOnDown = c.isHighlighted(); },
                        UIControlEvents::touchDown);
    control->addHandler([&](UIControl&) { events.push_back("up"); }, UIControlEvents::touchUpInside);
    const int primary = control->addHandler([&](UIControl&) { events.push_back("primary"); },
                                            UIControlEvents::primaryActionTriggered);
    EXPECT_TRUE(control->simulateTap());
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "primary"}));
    EXPECT_TRUE(highlightedOnDown);
    EXPECT_FALSE(control->isHighlighted());

    control->removeHandler(primary);
    control->setSelected(true);
    control->setEnabled(false);
    EXPECT_EQ(control->state(), UIControlState::selected | UIControlState::disabled);
    events.clear();
    EXPECT_FALSE(control->simulateTap());
    EXPECT_TRUE(events.empty());

    control->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::leading);
    control->setSemanticContentAttribute(UISemanticContentAttribute::forceRightToLeft);
    EXPECT_EQ(control->effectiveContentHorizontalAlignment(), UIControlContentHorizontalAlignment::right);
}
