// The crawler on a small screen whose buttons each lead somewhere known: it
// must find every one from the view tree and tell the faults (a button that
// does nothing, a placeholder, a sheet with no way out, a crash) from the
// sound roads (a change on screen, a pushed screen with its back button, an
// alert).

#include "Crawler.h"

#include "HostScreens.h"
#include "support/AppFixture.h"

#include "Placeholder/PlaceholderViewController.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Component.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIAlertAction.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewCell.h"
#include "UIKit/UICollectionViewFlowLayout.h"
#include "UIKit/UIControl.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UISegmentedControl.h"
#include "UIKit/UISlider.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UITextView.h"
#include "UIKit/UIViewController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>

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

// The check screens by name, stood up alike by a test and by each fresh start it makes.
constexpr const char* kCheckWorker = "CrawlerCheck.FreshStartsDoTheWorkTheyAreGiven";

struct CheckScreen {
    std::unique_ptr<UIKit::TestDriver> driver;
    std::shared_ptr<std::function<void()>> secondAlert;  // the alert chain raises itself again
};

CheckScreen standUp(const std::string& name);

// The outcome a touch's fresh start answered, or what it failed with.
std::string outcomeOf(const Answer& touched) {
    if (touched.failure) return outcomeName(*touched.failure);
    if (touched.lines.empty()) return "no answer";
    const auto& last = touched.lines.back();
    return last.substr(0, last.find('\t'));
}

// The index of the control whose label reads so, among those found.
std::string controlNamed(const std::vector<Control>& controls, const std::string& label) {
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].label == label) return std::to_string(i);
    return "none";
}

TEST_F(CrawlerCheck, TellsEachRoadOfAScreenFromTheFaults) {
    auto screen = standUp("roads");
    auto& driver = *screen.driver;
    const auto controls = findControls(driver);
    const auto base = runFresh(FreshStart{kCheckWorker, {"roads", kActBase}}, 60);
    ASSERT_FALSE(base.failure) << base.detail;
    ASSERT_EQ(base.lines.size(), 1u);
    const std::string baseline = base.lines.front();

    const struct {
        const char* button;
        Outcome outcome;
    } cases[] = {
        {"Count", Outcome::changed}, {"Idle", Outcome::nothing},
        {"Push", Outcome::opened},   {"Placeholder", Outcome::placeholder},
        {"Trap", Outcome::stuck},    {"Ask", Outcome::alert},
        {"Crash", Outcome::crash},
    };
    std::vector<FreshStart> touches;
    for (const auto& c : cases) {
        ASSERT_NE(controlNamed(controls, c.button), "none") << c.button << " found in the view tree";
        touches.push_back({kCheckWorker, {"roads", kActTouch, controlNamed(controls, c.button), baseline}});
    }
    // Two at a time, as the crawl runs them.
    const auto touched = runFresh(touches, 60, 2);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.button);
        EXPECT_EQ(outcomeOf(touched[i]), outcomeName(c.outcome));
        EXPECT_EQ(isFault(c.outcome), c.outcome == Outcome::nothing || c.outcome == Outcome::placeholder ||
                                          c.outcome == Outcome::stuck || c.outcome == Outcome::crash);
    }
    // The screen itself is as it was: each touch happened in a fresh start of its own.
    EXPECT_EQ(driver.topViewController()->title(), "Roads");
    EXPECT_EQ(driver.presentedController(), nullptr);
}

// The screen's controls touched in turn, several a start while the screen stands as reached, read as
// each touched from a fresh start of its own: a change, a screen pushed and left, an alert
// cancelled, a crash after touches that came back.
TEST_F(CrawlerCheck, TouchesInTurnReadAsFreshStartsOfEach) {
    auto screen = standUp("roads");
    const auto controls = findControls(*screen.driver);
    const std::map<std::string, Outcome> expected = {
        {"Count", Outcome::changed}, {"Idle", Outcome::nothing},
        {"Push", Outcome::opened},   {"Placeholder", Outcome::placeholder},
        {"Trap", Outcome::stuck},    {"Ask", Outcome::alert},
        {"Crash", Outcome::crash},
    };
    // Each fresh start noted where the crawl notes them, the run's own file given back after.
    const auto noted = sandbox() / "starts";
    const char* given = std::getenv("PLX_CRAWL_STARTS");
    const std::optional<std::string> runs = given ? std::optional<std::string>(given) : std::nullopt;
    ASSERT_EQ(::setenv("PLX_CRAWL_STARTS", noted.c_str(), 1), 0);
    const auto touched = touchScreen(
        [](const std::vector<std::string>& words) {
            FreshStart start{kCheckWorker, {"roads"}};
            start.work.insert(start.work.end(), words.begin(), words.end());
            return start;
        },
        controls.size(), 60, 2);
    if (runs)
        ::setenv("PLX_CRAWL_STARTS", runs->c_str(), 1);
    else
        ::unsetenv("PLX_CRAWL_STARTS");
    ASSERT_FALSE(touched.base.failure) << touched.base.detail;
    ASSERT_EQ(touched.base.lines.size(), 1u);
    ASSERT_EQ(touched.touched.size(), controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(controls[i].label);
        ASSERT_TRUE(expected.count(controls[i].label));
        EXPECT_EQ(outcomeOf(touched.touched[i]), outcomeName(expected.at(controls[i].label)));
    }
    std::ifstream in(noted);
    std::size_t starts = 0;
    for (std::string line; std::getline(in, line);) ++starts;
    // The base and a start a touch would be as many as the controls and one more.
    EXPECT_LT(starts, controls.size() + 1);
}

// A list of two states with the first chosen, over a row of day names that
// takes no choice.
class ListsScreen : public UIKit::UIViewController,
                    public UIKit::UITableViewDataSource,
                    public UIKit::UICollectionViewDataSource {
public:
    void viewDidLoad() override {
        UIKit::UIViewController::viewDidLoad();
        auto layout = std::make_shared<UIKit::UICollectionViewFlowLayout>();
        layout->setItemSize({60, 30});
        m_days = UIKit::UIView::make<UIKit::UICollectionView>(UIKit::CGRect(0, 100, 390, 40), layout);
        m_days->registerCell<UIKit::UICollectionViewCell>("day");
        m_days->setAllowsSelection(false);
        m_days->setDataSource(sharedAs<ListsScreen>());
        view()->addSubview(m_days);
        m_states = UIKit::UIView::make<UIKit::UITableView>(UIKit::CGRect(0, 160, 390, 300));
        m_states->setDataSource(sharedAs<ListsScreen>());
        view()->addSubview(m_states);
    }
    void viewDidAppear(bool animated) override {
        UIKit::UIViewController::viewDidAppear(animated);
        m_states->selectRow(Foundation::IndexPath(0, 0), false, UIKit::UITableViewScrollPosition::none);
    }
    long numberOfRows(UIKit::UITableView&, long) override { return 2; }
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView&,
                                                       const Foundation::IndexPath& path) override {
        auto cell = std::make_shared<UIKit::UITableViewCell>(UIKit::UITableViewCellStyle::default_, "state");
        cell->textLabel()->setText(path.row == 0 ? "Open" : "Closed");
        return cell;
    }
    long numberOfItems(UIKit::UICollectionView&, long) override { return 2; }
    std::shared_ptr<UIKit::UICollectionViewCell> cellForItem(UIKit::UICollectionView& days,
                                                             const Foundation::IndexPath& path) override {
        auto cell = days.dequeueReusableCell("day", path);
        auto name = UIKit::UIView::make<UIKit::UILabel>(UIKit::CGRect(0, 0, 60, 30));
        name->setText(path.row == 0 ? "Mon" : "Tue");
        cell->contentView().addSubview(name);
        return cell;
    }

private:
    std::shared_ptr<UIKit::UICollectionView> m_days;
    std::shared_ptr<UIKit::UITableView> m_states;
};

// An alert whose action raises a second one: each action of the second is
// tapped in turn, and one that leaves it up (it comes straight back) holds
// the person there. Alike whether each tap is a fresh start of its own or the
// first of each alert is tapped where the alert stands.
TEST_F(CrawlerCheck, ClosesAnAlertAnAlertsActionRaisesByEachOfItsActions) {
    for (const bool here : {false, true}) {
        SCOPED_TRACE(here ? "the first action tapped here" : "each action from a fresh start");
        auto screen = standUp("alerts");
        auto& driver = *screen.driver;
        std::vector<std::string> lines;
        closeAlerts(
            driver, FreshStart{kCheckWorker, {"alerts"}},
            [&](const std::string& line) { lines.push_back(line); }, 60, {},
            here ? std::function<void()>([&] { driver.advance(1); }) : std::function<void()>());
        EXPECT_EQ(lines,
                  (std::vector<std::string>{"CLOSE\tNext\tclosed\t", "CLOSE\tNext > Stay\theld\t",
                                            "CLOSE\tNext > Done\tclosed\t", "CLOSE\tCancel\tclosed\t"}));
    }
}

TEST_F(CrawlerCheck, TellsTheChosenRowAndLeavesOutARowOfNamesThatTakesNoChoice) {
    UIKit::TestDriver driver(UIKit::UIViewController::make<ListsScreen>());
    driver.pump();
    std::vector<std::string> found;
    for (const auto& control : findControls(driver)) found.push_back(control.describe());
    EXPECT_THAT(found, ::testing::IsSupersetOf({"chosen cell \"Open\"", "cell \"Closed\""}));
    EXPECT_THAT(found, ::testing::Not(::testing::Contains(::testing::HasSubstr("Mon"))));
    EXPECT_THAT(found, ::testing::Not(::testing::Contains(::testing::HasSubstr("Tue"))));
}

// Two field rows as a form lays them out: a name, then an input area that a
// tap focuses; the first row's field is being edited.
class FieldsScreen : public UIKit::UIViewController, public UIKit::UITableViewDataSource {
public:
    void viewDidLoad() override {
        UIKit::UIViewController::viewDidLoad();
        m_fields = UIKit::UIView::make<UIKit::UITableView>(UIKit::CGRect(0, 100, 390, 300));
        m_fields->setAllowsSelection(false);
        m_fields->setDataSource(sharedAs<FieldsScreen>());
        view()->addSubview(m_fields);
    }
    long numberOfRows(UIKit::UITableView&, long) override { return 2; }
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView&,
                                                       const Foundation::IndexPath& path) override {
        auto cell = std::make_shared<UIKit::UITableViewCell>(UIKit::UITableViewCellStyle::default_, "field");
        auto name = UIKit::UIView::make<UIKit::UILabel>(UIKit::CGRect(10, 10, 100, 20));
        name->setText(path.row == 0 ? "Hours" : "Notes");
        auto area = UIKit::UIView::make(UIKit::CGRect(140, 0, 250, 44));
        area->addGestureRecognizer(std::make_shared<UIKit::UITapGestureRecognizer>([](auto&) {}));
        auto value = UIKit::UIView::make<UIKit::UITextView>(UIKit::CGRect(10, 10, 200, 24));
        value->setText(path.row == 0 ? "7.5" : "Pump");
        area->addSubview(value);
        cell->contentView().addSubview(name);
        cell->contentView().addSubview(area);
        if (path.row == 0) m_edited = value;
        return cell;
    }
    std::shared_ptr<UIKit::UITextView> edited() const { return m_edited.lock(); }

private:
    std::shared_ptr<UIKit::UITableView> m_fields;
    std::weak_ptr<UIKit::UITextView> m_edited;
};

TEST_F(CrawlerCheck, NamesTheFieldRowATouchAreaSitsInAndTheFieldBeingEdited) {
    auto screen = UIKit::UIViewController::make<FieldsScreen>();
    UIKit::TestDriver driver(screen);
    driver.pump();
    ASSERT_TRUE(screen->edited());
    ASSERT_TRUE(screen->edited()->becomeFirstResponder());
    driver.pump();
    std::vector<std::string> found;
    for (const auto& control : findControls(driver)) found.push_back(control.describe());
    EXPECT_THAT(found, ::testing::UnorderedElementsAre(
                           "touch area (UIView) \"7.5\" in UITableViewCell \"Hours\", being edited",
                           "touch area (UIView) \"Pump\" in UITableViewCell \"Notes\""));
}

// A switch of two titled parts that picks by where the finger lifts, with
// a 2-point gap between the parts that picks neither, and an icon button.
class PartsControl : public UIKit::UIControl {
public:
    PartsControl() : UIKit::UIControl(UIKit::CGRect(20, 100, 122, 44)) {
        m_row = UIKit::UIView::make<UIKit::UIStackView>(UIKit::CGRect(0, 0, 122, 44));
        m_row->setAxis(UIKit::NSLayoutConstraintAxis::horizontal);
        for (const char* title : {"3D", "AR"}) {
            auto part = UIKit::UIView::make(UIKit::CGRect(0, 0, 60, 44));
            auto name = UIKit::UIView::make<UIKit::UILabel>(UIKit::CGRect(10, 12, 40, 20));
            name->setText(title);
            name->setUserInteractionEnabled(false);
            part->addSubview(name);
            part->setUserInteractionEnabled(false);
            m_row->addArrangedSubview(part);
        }
        m_row->setDistribution(UIKit::UIStackViewDistribution::fillEqually);
        m_row->setSpacing(2);
        addSubview(m_row);
    }
    void touchesEnded(const std::vector<UIKit::CGPoint>& touches) override {
        if (!touches.empty() && std::abs(touches.front().x - 61) > 1) picked = touches.front().x < 61 ? 0 : 1;
        UIKit::UIControl::touchesEnded(touches);
    }
    int picked = -1;

private:
    std::shared_ptr<UIKit::UIStackView> m_row;
};

TEST_F(CrawlerCheck, TouchesEachPartOfAControlDrawnAsPartsAndReadsAnIconButtonByItsPicture) {
    auto screen = UIKit::UIViewController::make<UIKit::UIViewController>();
    UIKit::TestDriver driver(screen);
    auto parts = std::make_shared<PartsControl>();
    screen->view()->addSubview(parts);
    auto icon = UIKit::UIButton::button(UIKit::UIButtonType::custom);
    auto picture = std::make_shared<UIKit::UIImage>(UIKit::CGSize{20, 20}, 1.0);
    picture->setName("ic_ar_reset");
    icon->setImage(picture);
    icon->setFrame({20, 200, 44, 44});
    screen->view()->addSubview(icon);
    driver.pump();
    std::map<std::string, Control> found;
    for (const auto& control : findControls(driver)) found.emplace(control.describe(), control);
    EXPECT_TRUE(found.count("button \"(UIButton, no text)\" showing ic_ar_reset"))
        << "the icon by its picture";
    ASSERT_TRUE(found.count("segment \"3D\"") && found.count("segment \"AR\""));
    for (const auto& [title, index] : {std::pair<const char*, int>{"3D", 0}, {"AR", 1}}) {
        SCOPED_TRACE(title);
        std::string why;
        ASSERT_TRUE(found.at(std::string("segment \"") + title + "\"").touch(driver, why)) << why;
        EXPECT_EQ(parts->picked, index) << "touched in the part's middle, not in the gap";
    }
}

// A number drawn left to right inside right-to-left text carries marks that draw as nothing: the
// control is named as it reads, so one name holds in both directions.
TEST_F(CrawlerCheck, NamesAControlWithoutTheMarksThatHoldANumbersDirection) {
    auto screen = UIKit::UIViewController::make<UIKit::UIViewController>();
    UIKit::TestDriver driver(screen);
    auto button = UIKit::UIButton::button(UIKit::UIButtonType::system);
    button->setTitle("Quantity \u2066" "4\u2069 \u200E\u202B" "12.50\u202C\u200F");
    button->setFrame({20, 200, 200, 44});
    screen->view()->addSubview(button);
    driver.pump();
    std::vector<std::string> found;
    for (const auto& control : findControls(driver)) found.push_back(control.describe());
    EXPECT_THAT(found, ::testing::ElementsAre("button \"Quantity 4 12.50\""));
}

TEST_F(CrawlerCheck, TouchesEachSegmentOfASegmentedControlAndSaysWhyADisabledOneTakesNone) {
    auto screen = UIKit::UIViewController::make<UIKit::UIViewController>();
    UIKit::TestDriver driver(screen);
    auto shown = UIKit::UIView::make<UIKit::UILabel>();
    shown->setText("Month view");
    shown->setFrame({20, 100, 300, 30});
    auto modes =
        std::make_shared<UIKit::UISegmentedControl>(std::vector<std::string>{"Month", "Week", "Day"});
    modes->setSelectedSegmentIndex(0);
    modes->setEnabled(false, 2);
    modes->setFrame({20, 200, 200, 26});
    modes->addHandler(
        [&](UIKit::UIControl&) {
            shown->setText(modes->titleForSegment(modes->selectedSegmentIndex()).value_or("") + " view");
        },
        UIKit::UIControlEvents::valueChanged);
    screen->view()->addSubview(shown);
    screen->view()->addSubview(modes);
    driver.pump();
    std::map<std::string, Control> found;
    for (const auto& control : findControls(driver)) found.emplace(control.describe(), control);
    ASSERT_TRUE(found.count("segment \"Week\"") && found.count("segment \"Day\""));
    std::string why;
    ASSERT_TRUE(found.at("segment \"Week\"").touch(driver, why)) << why;
    EXPECT_THAT(driver.visibleTexts(), ::testing::Contains("Week view"));
    EXPECT_FALSE(found.at("segment \"Day\"").touch(driver, why));
    EXPECT_THAT(why, ::testing::HasSubstr("disabled"));
    EXPECT_THAT(driver.visibleTexts(), ::testing::Contains("Week view"));
}

TEST_F(CrawlerCheck, DragsASliderToTheFarEndOfItsTrack) {
    auto screen = UIKit::UIViewController::make<UIKit::UIViewController>();
    UIKit::TestDriver driver(screen);
    auto size = std::make_shared<UIKit::UISlider>();
    size->setMinimumValue(8);
    size->setMaximumValue(40);
    size->setAccessibilityLabel("Font size");
    size->setFrame({20, 200, 300, 31});
    int events = 0;
    size->addHandler([&](UIKit::UIControl&) { ++events; }, UIKit::UIControlEvents::valueChanged);
    screen->view()->addSubview(size);
    driver.pump();
    std::map<std::string, Control> found;
    for (const auto& control : findControls(driver)) found.emplace(control.describe(), control);
    ASSERT_TRUE(found.count("slider \"Font size\""));
    std::string why;
    // From the low end it goes to the high end, and back from there.
    ASSERT_TRUE(found.at("slider \"Font size\"").touch(driver, why)) << why;
    EXPECT_GT(size->value(), 38);
    EXPECT_GT(events, 0);
    ASSERT_TRUE(found.at("slider \"Font size\"").touch(driver, why)) << why;
    EXPECT_LT(size->value(), 10);
}

// A screen whose buttons each do one of the new checks' faults, or its sound
// twin: a popover on the button touched, on another, on a view off the
// window; a loader left over the content that came, or taken away; a pair of
// widths no view can hold at once, or one it can.
class LeftOversScreen : public UIKit::UIViewController, public plexora::ContentLoading<LeftOversScreen> {
public:
    void viewDidLoad() override {
        UIKit::UIViewController::viewDidLoad();
        setTitle("Left overs");
        auto stack = UIKit::UIView::make<UIKit::UIStackView>();
        stack->setAxis(UIKit::NSLayoutConstraintAxis::vertical);
        stack->setFrame({40, 120, 300, 440});
        const auto add = [&](const std::string& title, std::function<void(UIKit::UIButton&)> action) {
            auto button = UIKit::UIButton::button(UIKit::UIButtonType::system);
            button->setTitle(title);
            button->addHandler(
                [action = std::move(action)](UIKit::UIControl& touched) {
                    action(dynamic_cast<UIKit::UIButton&>(touched));
                },
                UIKit::UIControlEvents::touchUpInside);
            stack->addArrangedSubview(button);
            return button;
        };
        const auto pop = [this](const std::shared_ptr<UIKit::UIView>& source) {
            auto shown = UIKit::UIViewController::make<UIKit::UIViewController>();
            shown->setTitle("Choices");
            shown->setModalPresentationStyle(UIKit::UIModalPresentationStyle::popover);
            shown->setPreferredContentSize({200, 120});
            auto popover = shown->popoverPresentationController();
            popover->setSourceView(source);
            popover->setSourceRect(source->bounds());
            present(shown, false);
        };
        auto first = add("Pop here", [pop](UIKit::UIButton& touched) { pop(touched.sharedView()); });
        add("Pop at the first", [pop, first](UIKit::UIButton&) { pop(first); });
        m_popAtNothing = [pop] { pop(UIKit::UIView::make<UIKit::UIView>(UIKit::CGRect(0, 0, 40, 40))); };
        add("Pop at nothing", [this](UIKit::UIButton&) { m_popAtNothing(); });
        add("Load and leave", [this](UIKit::UIButton&) { loadAndLeave(); });
        add("Load and go", [this](UIKit::UIButton&) {
            showContentLoader();
            m_content->setText("Loaded rows");
            hideContentLoader();
        });
        const auto widths = [this](double other) {
            // Each touch is made in a copy of the screen: the widths never pile up.
            UIKit::NSLayoutConstraint::activate(std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>>{
                m_box->widthAnchor().constraintEqualToConstant(100),
                m_box->widthAnchor().constraintEqualToConstant(other)});
            view()->setNeedsLayout();
        };
        add("Two widths", [widths](UIKit::UIButton&) { widths(200); });
        add("One width", [widths](UIKit::UIButton&) { widths(100); });
        m_content = UIKit::UIView::make<UIKit::UILabel>(UIKit::CGRect(40, 600, 300, 30));
        m_box = UIKit::UIView::make<UIKit::UIView>();
        m_box->setTranslatesAutoresizingMaskIntoConstraints(false);
        view()->addSubview(stack);
        view()->addSubview(m_content);
        view()->addSubview(m_box);
        UIKit::NSLayoutConstraint::activate(std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>>{
            m_box->topAnchor().constraintEqualTo(view()->topAnchor(), 660),
            m_box->leadingAnchor().constraintEqualTo(view()->leadingAnchor(), 40),
            m_box->heightAnchor().constraintEqualToConstant(20)});
    }

    void loadAndLeave() {
        showContentLoader();
        m_content->setText("Loaded rows");
    }
    void popAtNothing() { m_popAtNothing(); }

private:
    std::shared_ptr<UIKit::UILabel> m_content;
    std::shared_ptr<UIKit::UIView> m_box;
    std::function<void()> m_popAtNothing;
};

TEST_F(CrawlerCheck, FindsABrokenConstraintALoaderLeftAndAPopoverOffTheControlThatOpenedIt) {
    auto screen = standUp("leftovers");
    const auto controls = findControls(*screen.driver);
    const struct {
        const char* button;
        Outcome finding;  // unknown when none
        const char* said;
    } cases[] = {
        {"Pop here", Outcome::nothing, ""},
        {"Pop at the first", Outcome::popoverOff, "not at the control touched"},
        {"Pop at nothing", Outcome::popoverOff, "points at nothing"},
        {"Load and leave", Outcome::loaderLeft, "\"Left overs\": its loader stands beside"},
        {"Load and go", Outcome::nothing, ""},
        {"Two widths", Outcome::brokenConstraint, "Unable to simultaneously satisfy constraints"},
        {"One width", Outcome::nothing, ""},
    };
    std::vector<FreshStart> touches;
    for (const auto& c : cases) {
        ASSERT_NE(controlNamed(controls, c.button), "none") << c.button << " found in the view tree";
        touches.push_back({kCheckWorker, {"leftovers", kActTouch, controlNamed(controls, c.button), "0"}});
    }
    const auto touched = runFresh(touches, 60, 2);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.button);
        ASSERT_FALSE(touched[i].failure) << touched[i].detail;
        std::vector<std::string> findings;
        for (const auto& line : touched[i].lines)
            if (line.rfind("FINDING\t", 0) == 0) {
                const auto fields = line.substr(8);
                findings.push_back(fields.substr(0, fields.find('\t')) + ": " +
                                   fields.substr(fields.find('\t') + 1));
            }
        if (c.finding == Outcome::nothing) {
            EXPECT_THAT(findings, ::testing::IsEmpty());
            continue;
        }
        ASSERT_EQ(findings.size(), 1u) << ::testing::PrintToString(findings);
        EXPECT_THAT(findings.front(), ::testing::StartsWith(outcomeName(c.finding) + ": "));
        EXPECT_THAT(findings.front(), ::testing::HasSubstr(c.said));
        EXPECT_TRUE(isFault(c.finding));
    }
}

// A loader and a popover a script left standing are read off the screen as
// reached, with no touch to blame.
TEST_F(CrawlerCheck, ReadsALoaderLeftAndAPopoverPointingAtNothingOffTheScreenAsReached) {
    UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::pad);
    auto screen = UIKit::UIViewController::make<LeftOversScreen>();
    auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(screen);
    UIKit::TestDriver driver(navigation);
    ASSERT_TRUE(driver.resizeWindow({1180, 820}));
    driver.pump();
    EXPECT_THAT(loadersLeft(driver), ::testing::IsEmpty());
    EXPECT_EQ(popoverOffItsControl(driver, nullptr, std::nullopt), std::nullopt);
    screen->loadAndLeave();
    screen->popAtNothing();
    driver.advance(1);
    EXPECT_THAT(loadersLeft(driver),
                ::testing::ElementsAre(::testing::HasSubstr("\"Left overs\": its loader")));
    EXPECT_THAT(popoverOffItsControl(driver, nullptr, std::nullopt).value_or(""),
                ::testing::HasSubstr("points at nothing"));
}

// The host's browser stands its own page where the library has no screen:
// a row landing there has opened nothing, but for the empty kind, which has
// nothing to show.
TEST_F(CrawlerCheck, ARowLandingOnTheHostsOwnPageOpenedNothingButForTheEmptyKind) {
    auto screen = standUp("host page");
    const auto controls = findControls(*screen.driver);
    std::map<std::string, std::string> outcomes;
    for (const char* row : {"Summary", "Blank"}) {
        const auto touched = runFresh(
            FreshStart{kCheckWorker, {"host page", kActTouch, controlNamed(controls, row), "0"}}, 60);
        std::string said = touched.lines.empty() ? "no answer" : touched.lines.back();
        std::replace(said.begin(), said.end(), '\t', ' ');
        outcomes[row] = said;
    }
    EXPECT_EQ(outcomes["Summary"], "placeholder the host's page for Record summary Summary");
    EXPECT_THAT(outcomes["Blank"], ::testing::StartsWith("opened HostComponentController"));
}

CheckScreen standUp(const std::string& name) {
    CheckScreen stood;
    if (name == "roads") {
        stood.driver =
            std::make_unique<UIKit::TestDriver>(UIKit::UIViewController::make<UIKit::UINavigationController>(
                UIKit::UIViewController::make<RoadsScreen>()));
    } else if (name == "alerts") {
        // An alert whose action raises a second one: each action of the second is tapped in turn,
        // and one that leaves it up (it comes straight back) holds the person there.
        auto screen = UIKit::UIViewController::make<UIKit::UIViewController>();
        stood.driver = std::make_unique<UIKit::TestDriver>(screen);
        stood.driver->pump();
        const auto alert = [screen](const std::string& title,
                                    std::vector<std::pair<std::string, std::function<void()>>> actions) {
            auto shown = UIKit::UIViewController::make<UIKit::UIAlertController>(
                title, std::string(), UIKit::UIAlertControllerStyle::alert);
            for (auto& [action, then] : actions)
                shown->addAction(UIKit::UIAlertAction::make(action, UIKit::UIAlertActionStyle::default_,
                                                            [then = then](UIKit::UIAlertAction&) {
                                                                if (then) then();
                                                            }));
            screen->present(shown, false);
        };
        stood.secondAlert = std::make_shared<std::function<void()>>();
        std::weak_ptr<std::function<void()>> second = stood.secondAlert;
        *stood.secondAlert = [alert, second] {
            alert("Second", {{"Stay", [second] { (*second.lock())(); }}, {"Done", nullptr}});
        };
        alert("First", {{"Next", [second] { (*second.lock())(); }}, {"Cancel", nullptr}});
    } else if (name == "leftovers") {
        // Popovers stand as popovers on a tablet's width.
        UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::pad);
        stood.driver =
            std::make_unique<UIKit::TestDriver>(UIKit::UIViewController::make<UIKit::UINavigationController>(
                UIKit::UIViewController::make<LeftOversScreen>()));
        EXPECT_TRUE(stood.driver->resizeWindow({1180, 820}));
    } else if (name == "host page") {
        // The host's browser stands its own page where the library has no screen.
        namespace RR = RIRavaRodidirov;
        const auto component = [](RR::ComponentType type, const char* title) {
            return RR::Component(RR::Application::minimal("owner", "app"), title, title, type, false, {},
                                 std::nullopt, std::nullopt, std::nullopt);
        };
        std::vector<samplehost::HostListController::Row> rows;
        for (const auto& [type, title] : {std::pair{RR::ComponentType::recordSummary, "Summary"},
                                          std::pair{RR::ComponentType::empty, "Blank"}})
            rows.push_back(
                {title, "", title, [page = component(type, title)](samplehost::HostListController& from) {
                     from.navigationController()->pushViewController(
                         UIKit::UIViewController::make<samplehost::HostComponentController>(
                             page, samplehost::HostTheme{}),
                         false);
                 }});
        stood.driver =
            std::make_unique<UIKit::TestDriver>(UIKit::UIViewController::make<UIKit::UINavigationController>(
                UIKit::UIViewController::make<samplehost::HostListController>("Section", rows,
                                                                              samplehost::HostTheme{})));
    }
    if (stood.driver) stood.driver->pump();
    return stood;
}

// Runs only as a fresh start a check made: the screen it names stood up again and the work done.
TEST_F(CrawlerCheck, FreshStartsDoTheWorkTheyAreGiven) {
    const auto work = givenWork();
    if (!work) GTEST_SKIP() << "the checks' fresh starts run it";
    auto screen = standUp(work->front());
    if (!screen.driver) {
        say("crash\tno check screen " + work->front());
        workDone();
    }
    auto& driver = *screen.driver;
    standing();
    if (!actOnScreen(
            driver, findControls(driver), [&] { driver.advance(1); }, [] { return std::string(); },
            FreshStart{kCheckWorker, *work}, 60))
        say("crash\tno work named");
    workDone();
}

// An identifier is no name: a bar item and a button that carry only one are
// nameless (told apart by it), a bar item's label comes before its identifier,
// and a row whose text its edge clips is named by its label.
TEST_F(CrawlerCheck, AControlNamedOnlyByAnIdentifierIsUnnamed) {
    auto screen = UIKit::UIViewController::make<UIKit::UIViewController>();
    auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(screen);
    UIKit::TestDriver driver(navigation);
    auto picture = std::make_shared<UIKit::UIImage>(UIKit::CGSize{20, 20}, 1.0);
    picture->setName("ic_plus");
    auto add = UIKit::UIBarButtonItem::withImage(picture);
    add->setAccessibilityIdentifier("maps.add");
    auto spoken = UIKit::UIBarButtonItem::withImage(picture);
    spoken->setAccessibilityIdentifier("maps.filter");
    spoken->setAccessibilityLabel("Filter");
    screen->navigationItem().setRightBarButtonItems({add, spoken});
    auto shutter = UIKit::UIButton::button(UIKit::UIButtonType::custom);
    shutter->setAccessibilityIdentifier("camera_shutter");
    shutter->setFrame({20, 200, 60, 60});
    screen->view()->addSubview(shutter);
    // A row shown only in part, its text clipped away at the list's edge, is still read by its label.
    auto clipped = UIKit::UIButton::button(UIKit::UIButtonType::custom);
    clipped->setFrame({20, 300, 200, 4});
    clipped->setClipsToBounds(true);
    auto text = std::make_shared<UIKit::UILabel>();
    text->setText("Leak under the sink");
    text->setFrame({10, 15, 180, 21});
    clipped->addSubview(text);
    screen->view()->addSubview(clipped);
    driver.pump();
    std::map<std::string, Control> found;
    for (const auto& control : findControls(driver)) found.emplace(control.describe(), control);
    const std::pair<const char*, bool> cases[] = {
        {"bar item \"(bar item maps.add, no text)\"", false},
        {"bar item \"Filter\"", true},
        {"button \"(UIButton camera_shutter, no text)\"", false},
        {"button \"Leak under the sink\"", true},
    };
    for (const auto& [described, named] : cases) {
        SCOPED_TRACE(described);
        ASSERT_TRUE(found.count(described));
        EXPECT_EQ(found.at(described).named(), named);
    }
}

TEST(CrawlerNames, TellsAControlAScreenReaderNamesNothing) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"Save", true},
        {"(UIButton ic_close, no text)", false},  // an identifier only tells it apart
        {"(no text) Save", true},                 // a text that only opens like the fall-back
        {"(TintButton, no text)", false},         // a view with nothing to read
        {"(no name)", false},                     // a bar item with nothing to read
        {"", false},
    };
    for (const auto& [label, named] : cases) {
        Control control;
        control.label = label;
        EXPECT_EQ(control.named(), named) << label;
    }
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
