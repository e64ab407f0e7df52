// The crawler on a small screen whose buttons each lead somewhere known: it
// must find every one from the view tree and tell the faults (a button that
// does nothing, a placeholder, a sheet with no way out, a crash) from the
// sound roads (a change on screen, a pushed screen with its back button, an
// alert).

#include "Crawler.h"

#include "support/AppFixture.h"

#include "Placeholder/PlaceholderViewController.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIAlertAction.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UIViewController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace crawler {
namespace {

class RoadsScreen : public UIKit::UIViewController {
public:
    void viewDidLoad() override {
        UIKit::UIViewController::viewDidLoad();
        setTitle("Roads");
        m_status = UIKit::UIView::make<UIKit::UILabel>();
        m_status->setText("Idle");
        auto stack = UIKit::UIView::make<UIKit::UIStackView>();
        stack->setAxis(UIKit::NSLayoutConstraintAxis::vertical);
        stack->setFrame({0, 120, 390, 400});
        stack->addArrangedSubview(m_status);
        const auto add = [&](const std::string& title, std::function<void()> action) {
            auto button = UIKit::UIButton::button(UIKit::UIButtonType::system);
            button->setTitle(title);
            button->addHandler([action = std::move(action)](UIKit::UIControl&) { action(); },
                               UIKit::UIControlEvents::touchUpInside);
            stack->addArrangedSubview(button);
        };
        add("Count", [this] { m_status->setText("Counted"); });
        add("Idle", [] {});
        add("Push", [this] {
            auto next = UIKit::UIViewController::make<UIKit::UIViewController>();
            next->setTitle("Next");
            navigationController()->pushViewController(next, false);
        });
        add("Placeholder", [this] {
            present(UIKit::UIViewController::make<plexora::PlaceholderViewController>("Missing.createModule",
                                                                                      nullptr),
                    false);
        });
        add("Trap", [this] {
            auto trap = UIKit::UIViewController::make<UIKit::UIViewController>();
            trap->setModalInPresentation(true);
            present(trap, false);
        });
        add("Ask", [this] {
            auto alert = UIKit::UIViewController::make<UIKit::UIAlertController>(
                std::string("Sure?"), std::string(), UIKit::UIAlertControllerStyle::alert);
            alert->addAction(
                UIKit::UIAlertAction::make(std::string("Cancel"), UIKit::UIAlertActionStyle::cancel));
            present(alert, false);
        });
        add("Crash", [] { std::abort(); });
        view()->addSubview(stack);
    }

private:
    std::shared_ptr<UIKit::UILabel> m_status;
};

class CrawlerCheck : public AppFixture {};

TEST_F(CrawlerCheck, TellsEachRoadOfAScreenFromTheFaults) {
    auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(
        UIKit::UIViewController::make<RoadsScreen>());
    UIKit::TestDriver driver(navigation);
    driver.pump();
    const auto controls = findControls(driver);
    std::map<std::string, const Control*> byLabel;
    for (const auto& control : controls) byLabel[control.label] = &control;
    const auto settle = [&] { driver.advance(1); };
    const auto base = inFork(
        [&](auto answer) {
            settle();
            answer(std::to_string(std::hash<std::string>{}(driver.dump())));
        },
        60);
    ASSERT_FALSE(base.failure) << base.detail;
    ASSERT_EQ(base.lines.size(), 1u);
    const std::size_t baseline = std::stoull(base.lines.front());

    const struct {
        const char* button;
        Outcome outcome;
    } cases[] = {
        {"Count", Outcome::changed}, {"Idle", Outcome::nothing},
        {"Push", Outcome::opened},   {"Placeholder", Outcome::placeholder},
        {"Trap", Outcome::stuck},    {"Ask", Outcome::alert},
        {"Crash", Outcome::crash},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(byLabel.count(c.button)) << "found in the view tree";
        const Control& control = *byLabel[c.button];
        const auto touched = inFork(
            [&](auto answer) {
                const auto result =
                    touchAndRead(driver, control, settle, baseline, [] { return std::string(); });
                answer(outcomeName(result.outcome));
            },
            60);
        const std::string outcome = touched.failure         ? outcomeName(*touched.failure)
                                    : touched.lines.empty() ? std::string("no answer")
                                                            : touched.lines.back();
        EXPECT_EQ(outcome, outcomeName(c.outcome));
        EXPECT_EQ(isFault(c.outcome), c.outcome == Outcome::nothing || c.outcome == Outcome::placeholder ||
                                          c.outcome == Outcome::stuck || c.outcome == Outcome::crash);
    }
    // The screen itself is as it was: each touch happened in a copy.
    EXPECT_EQ(driver.topViewController()->title(), "Roads");
    EXPECT_EQ(driver.presentedController(), nullptr);
}

TEST(CrawlerLooks, ConsecutiveTurnsWalkEveryLookOnce) {
    std::map<std::string, int> walked;
    for (long turn = 12; turn < 16; ++turn)
        for (const auto& look : looksForRotation(turn, 2)) ++walked[look.name()];
    EXPECT_EQ(walked.size(), 8u);
    for (const auto& [look, times] : walked) EXPECT_EQ(times, 1) << look;
}

}  // namespace
}  // namespace crawler
