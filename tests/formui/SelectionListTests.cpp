/*
 * Drives the selection list screens, the checkmark style and the switch style, through taps on
 * rows, switches and bar buttons. Each test builds a one-group model with options() and a style
 * with configuration(), and passes both to SelectionRouter with the fixture's recording delegate.
 * The screen is then presented modally or pushed, and the test reads back the buttons, the marks
 * and what the delegate was told. The delegate keeps names rather than models, so its records can
 * still be checked after the screen has closed. ToggleSelectionTest reuses the same fixture and
 * adds only the lookup of a row's switch.
 */
#include "FormUiFixture.h"

#include "Form/SelectionList/SelectionModel.h"
#include "Form/SelectionList/SelectionRouter.h"
#include "Form/SelectionList/SelectionViewController.h"
#include "Form/SelectionList/ToggleSelectionViewController.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UISwitch.h"
#include "UIKit/UITableView.h"
#include "UIKit/UIWindow.h"

using namespace plexora;

namespace {

// The flag defaults to off, so a test marks just the elements that are selected at the start:
// {"Name", true} is on, {"Email"} is off.
struct Option : SelectionElement {
    Option(std::string name, bool on = false) : name(std::move(name)), on(on) {}
    std::string title() const override { return name; }
    std::optional<std::string> subTitle() const override { return std::nullopt; }
    bool selected() const override { return on; }
    void setSelected(bool value) override { on = value; }
    std::string name;
    bool on;
};

// Equal when the same elements are selected.
struct Options : BasicSelectionModel<Options, Option> {
    // Compares the on flags position by position; names and the selected path list play no part. A
    // model of another type, or one with a different number of groups, is unequal at once. For
    // example, {Name on, Email off} against {Name on, Email on} differs at the second element and
    // gives false.
    bool isEqual(const SelectionModel& other) const override {
        auto* same = dynamic_cast<const Options*>(&other);
        if (!same || same->groups.size() != groups.size()) return false;
        for (std::size_t g = 0; g < groups.size(); ++g)
            for (std::size_t e = 0; e < groups[g].elements.size(); ++e)
                if (groups[g].elements[e].on != same->groups[g].elements[e].on) return false;
        return true;
    }
    // The names of the selected elements, in model order.
    std::vector<std::string> chosen() const {
        // Reads the elements' own flags, not the selected path list, so it reports what was really
        // switched on. The result follows model order whatever the order of taps.
        std::vector<std::string> out;
        for (const auto& group : groups)
            for (const auto& element : group.elements)
                if (element.on) out.push_back(element.name);
        return out;
    }
};

// Builds a model with a single group, which is why the paths made here and the lookups in the
// fixture all use section 0. The on flags and the selected path list have to agree from the start,
// so both are filled from the same elements.
Options options(std::vector<Option> elements, std::optional<std::string> groupTitle = std::nullopt) {
    Options model;
    // The paths are gathered before the elements are moved into the group, since the vector can't
    // be relied on after that move. For {"A"}, {"B", true}, {"C"} only i = 1 is on, which gives
    // the one path row 1, section 0.
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (elements[i].on) model.selected.push_back(Foundation::IndexPath(long(i), 0));
    model.groups.emplace_back(std::move(groupTitle), std::move(elements));
    return model;
}

// Keeps one entry in applied and one in sources for each call, at the same index, so a size of 1
// shows that the choice was reported exactly once.
class RecordingSelectionDelegate : public SelectionModuleDelegate {
public:
    // The reference cast throws if the screen hands back a model that is not an Options, so a
    // wrong model type fails the test instead of being recorded.
    void didApply(const SelectionModel& model, const std::any& source) override {
        applied.push_back(dynamic_cast<const Options&>(model).chosen());
        // The source has to hold a std::string, because any_cast throws for any other type. That
        // is why tests write std::string("Amount") and not a bare literal, which std::any would
        // keep as a const char*. An empty source is recorded as "none".
        sources.push_back(source.has_value() ? std::any_cast<std::string>(source) : "none");
    }
    std::vector<std::vector<std::string>> applied;
    std::vector<std::string> sources;
};

// Sets only the two styles; a test that needs an extra option changes the returned value before it
// presents the screen.
SelectionConfiguration configuration(SelectionConfiguration::Style style,
                                     UIKit::UITableViewStyle table = UIKit::UITableViewStyle::plain) {
    SelectionConfiguration out;
    out.selectionStyle = style;
    out.tableStyle = table;
    return out;
}

// GoogleTest builds a new fixture object for each test, so the delegate starts with no records.
class SelectionListTest : public FormUiFixture {
protected:
    // Presented modally in its own navigation controller, as the report footer does.
    template <typename Screen>
    std::shared_ptr<Screen> present(std::shared_ptr<Screen> screen) {
        // The modal needs a controller to present it, so a blank one becomes the root first. This
        // also gives every call a new root, which lets a test present several screens in a row.
        show(UIKit::UIViewController::make());
        auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(screen);
        navigation->setModalPresentationStyle(UIKit::UIModalPresentationStyle::fullScreen);
        window->rootViewController()->present(navigation, false);
        settle();
        driver->scrollToTop(*driver->firstTableView());
        return screen;
    }
    // Pushed onto an opener's stack, as the sort and operator lists are.
    template <typename Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
        // The blank controller at the bottom stands for the opener. With the screen on top the
        // stack holds two, so a count of one later means that the screen was popped.
        auto navigation =
            UIKit::UIViewController::make<UIKit::UINavigationController>(UIKit::UIViewController::make());
        show(navigation);
        navigation->pushViewController(screen, false);
        settle();
        return screen;
    }
    // Finds the first right-hand button of the top controller whatever its title, so it also
    // returns the button when it reads "Done". at(0) throws when there is no such button, as on
    // the lists that close on a tap.
    UIKit::UIBarButtonItem& apply() {
        return *driver->topViewController()->navigationItem().rightBarButtonItems().at(0);
    }
    // Asks the table for the cell on every call, so the mark is the current one and not one
    // remembered from before a tap.
    UIKit::UITableViewCellAccessoryType mark(long row) {
        return driver->firstTableView()->cellForRow(Foundation::IndexPath(row, 0))->accessoryType();
    }

    std::shared_ptr<RecordingSelectionDelegate> delegate = std::make_shared<RecordingSelectionDelegate>();
};

// With singleSelect(true) the tap itself is the confirmation, so the screen carries no right-hand
// button and one tap has to select, report and close.
TEST_F(SelectionListTest, DismissOnTapSelectsPopsAndReportsWithTheSource) {
    auto screen = push(SelectionRouter::plainStyleSelection(
        std::string("Amount"), options({{"Ascending", true}, {"Descending"}}),
        configuration(SelectionConfiguration::Style::singleSelect(true)), delegate, "Operator"));
    EXPECT_TRUE(driver->topViewController()->navigationItem().rightBarButtonItems().empty());
    ASSERT_TRUE(driver->tapRow("Descending"));
    // Gives the pop time to finish before the stack is counted.
    advance(1);
    EXPECT_EQ(driver->navigationStack().size(), 1u);
    ASSERT_EQ(delegate->applied.size(), 1u);
    EXPECT_EQ(delegate->applied[0], (std::vector<std::string>{"Descending"}));
    EXPECT_EQ(delegate->sources[0], "Amount");

    // The test's own strong reference is dropped after the weak ones are taken. If the screen and
    // its presenter held each other strongly, or the navigation controller still kept the popped
    // screen, these pointers would not expire.
    std::weak_ptr<SelectionViewController> weak = screen;
    auto presenter = std::weak_ptr<SelectionPresenterProtocol>(screen->presenter());
    screen.reset();
    settle();
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(presenter.expired());
}

// The button follows a comparison with the opening choice, not the number of taps. Email on gives
// {Name, Email}, which differs from {Name}; Email off again gives {Name}, so the button goes back
// to disabled.
TEST_F(SelectionListTest, ApplyIsEnabledOnlyWhileTheChoiceDiffersFromTheOpeningOne) {
    present(SelectionRouter::plainStyleSelection(
        std::string("cols"), options({{"Name", true}, {"Email"}, {"Phone"}}),
        configuration(SelectionConfiguration::Style::multiSelect()), delegate, "Show/Hide"));
    EXPECT_EQ(apply().title(), "Apply");
    EXPECT_FALSE(apply().isEnabled());
    ASSERT_TRUE(driver->tapRow("Email"));
    EXPECT_TRUE(apply().isEnabled());
    EXPECT_EQ(mark(1), UIKit::UITableViewCellAccessoryType::checkmark);
    ASSERT_TRUE(driver->tapRow("Email"));
    EXPECT_FALSE(apply().isEnabled());
    EXPECT_EQ(mark(1), UIKit::UITableViewCellAccessoryType::none);

    // Name was on from the start and is never tapped, so the report must hold the whole choice and
    // not just the rows that changed.
    ASSERT_TRUE(driver->tapRow("Phone"));
    ASSERT_TRUE(driver->tapBarButton("Apply"));
    advance(1);
    EXPECT_EQ(driver->presentedController(), nullptr);
    ASSERT_EQ(delegate->applied.size(), 1u);
    EXPECT_EQ(delegate->applied[0], (std::vector<std::string>{"Name", "Phone"}));
}

// disableApplyIfEmpty adds a second condition to the usual one: the choice has to differ from the
// opening one and also hold at least one element.
TEST_F(SelectionListTest, EmptyChoiceDisablesApplyWhenTheListAsksForIt) {
    auto config = configuration(SelectionConfiguration::Style::multiSelect());
    config.otherConfigurations = {SelectionConfiguration::Configurations::disableApplyIfEmpty};
    present(SelectionRouter::plainStyleSelection(std::any(), options({{"Name", true}, {"Email"}}), config,
                                                 delegate, std::nullopt));
    ASSERT_TRUE(driver->tapRow("Name"));
    EXPECT_FALSE(apply().isEnabled());  // changed, but nothing left
    // The choice is now {Email} against an opening {Name}, so it is both changed and not empty.
    ASSERT_TRUE(driver->tapRow("Email"));
    EXPECT_TRUE(apply().isEnabled());
}

// singleSelect(false) keeps the Apply button, so a tap only moves the mark and the delegate hears
// nothing until the button is tapped.
TEST_F(SelectionListTest, SingleSelectionWithApplyMovesTheOneCheckmark) {
    present(SelectionRouter::plainStyleSelection(
        std::any(), options({{"Equals", true}, {"Contains"}}),
        configuration(SelectionConfiguration::Style::singleSelect(false)), delegate, std::nullopt));
    ASSERT_TRUE(driver->tapRow("Equals"));  // the selected row stays selected
    EXPECT_EQ(mark(0), UIKit::UITableViewCellAccessoryType::checkmark);
    EXPECT_FALSE(apply().isEnabled());
    // Selecting the second row has to clear the first one as well, so both marks are checked.
    ASSERT_TRUE(driver->tapRow("Contains"));
    EXPECT_EQ(mark(0), UIKit::UITableViewCellAccessoryType::none);
    EXPECT_EQ(mark(1), UIKit::UITableViewCellAccessoryType::checkmark);
    ASSERT_TRUE(driver->tapBarButton("Apply"));
    advance(1);
    ASSERT_EQ(delegate->applied.size(), 1u);
    EXPECT_EQ(delegate->applied[0], (std::vector<std::string>{"Contains"}));
    EXPECT_EQ(delegate->sources[0], "none");
}

// A row is tapped first so that there is a pending change for Cancel to drop; without it an empty
// record would prove little.
TEST_F(SelectionListTest, CancelClosesWithoutTellingTheDelegate) {
    present(SelectionRouter::plainStyleSelection(std::any(), options({{"A"}, {"B"}}),
                                                 configuration(SelectionConfiguration::Style::multiSelect()),
                                                 delegate, std::nullopt));
    ASSERT_TRUE(driver->tapRow("A"));
    ASSERT_TRUE(driver->tapBarButton("Cancel"));
    advance(1);
    EXPECT_EQ(driver->presentedController(), nullptr);
    EXPECT_TRUE(delegate->applied.empty());
}

// The cases expect a header view wherever the group has a title, in the plain and the grouped
// table alike, and none where the title is missing.
TEST_F(SelectionListTest, SectionHeadersShowOnlyForTitledGroupsOfAPlainTable) {
    struct Case {
        UIKit::UITableViewStyle style;
        std::optional<std::string> groupTitle;
        bool header;
    } cases[] = {
        {UIKit::UITableViewStyle::plain, std::nullopt, false},
        {UIKit::UITableViewStyle::plain, "Columns", true},
        {UIKit::UITableViewStyle::grouped, "Sort", true},
    };
    for (const auto& c : cases) {
        present(SelectionRouter::plainStyleSelection(
            std::any(), options({{"A"}}, c.groupTitle),
            configuration(SelectionConfiguration::Style::multiSelect(), c.style), delegate, std::nullopt));
        auto* table = driver->firstTableView();
        // Asks the table's delegate directly, so the null result for the untitled group is seen as
        // such and not inferred from missing text.
        EXPECT_EQ(table->delegate()->viewForHeader(*table, 0) != nullptr, c.header);
        // The title has to appear exactly as given, so a header that changed its case would fail
        // here.
        if (c.groupTitle) {
            const auto texts = driver->visibleTexts();
            EXPECT_NE(std::find(texts.begin(), texts.end(), *c.groupTitle), texts.end());
        }
    }
}

// With editing on, the table's own row selection carries the choice, so these checks read the
// selected rows instead of the checkmarks.
TEST_F(SelectionListTest, EditingModeShowsDoneAndTheChosenRowsSelected) {
    auto config = configuration(SelectionConfiguration::Style::multiSelect());
    config.isSetEditingEnabled = true;
    present(SelectionRouter::plainStyleSelection(std::any(), options({{"A"}, {"B", true}, {"C"}}), config,
                                                 delegate, std::nullopt));
    EXPECT_EQ(apply().title(), "Done");
    auto* table = driver->firstTableView();
    EXPECT_TRUE(table->isEditing());
    // B is on in the model at row 1, and the table has to start with that row selected without any
    // tap.
    EXPECT_EQ(table->indexPathsForSelectedRows(),
              (std::vector<Foundation::IndexPath>{Foundation::IndexPath(1, 0)}));
    // The result is kept so that a failed tap can print its reason.
    auto tapped = driver->tapRow("C");
    ASSERT_TRUE(tapped) << tapped.message();
    ASSERT_TRUE(driver->tapBarButton("Done"));
    advance(1);
    ASSERT_EQ(delegate->applied.size(), 1u);
    // B comes from the opening choice and C from the tap; tapping C must not drop B in a multiple
    // selection.
    EXPECT_EQ(delegate->applied[0], (std::vector<std::string>{"B", "C"}));
}

class ToggleSelectionTest : public SelectionListTest {
protected:
    // Meant for the toggle-style screens, whose cells are ToggleSelectionCell. The cell is looked
    // up again on each call, so a test reads the switch now in the table even if a tap made it
    // reload.
    UIKit::UISwitch& toggle(long row) {
        auto cell = std::dynamic_pointer_cast<ToggleSelectionCell>(
            driver->firstTableView()->cellForRow(Foundation::IndexPath(row, 0)));
        return *cell->toggleSwitch();
    }
};

// Turning C on must leave A on, and turning it off again restores the opening choice {A}, which
// disables the button. B is then added, so the report is {A, B}.
TEST_F(ToggleSelectionTest, MultipleSelectionSwitchesAreIndependent) {
    present(SelectionRouter::toggleStyleSelection(std::any(), options({{"A", true}, {"B"}, {"C"}}),
                                                  configuration(SelectionConfiguration::Style::multiSelect()),
                                                  delegate, std::nullopt));
    EXPECT_FALSE(apply().isEnabled());
    ASSERT_TRUE(driver->tap(toggle(2)));
    EXPECT_TRUE(toggle(0).isOn());
    EXPECT_TRUE(apply().isEnabled());
    ASSERT_TRUE(driver->tap(toggle(2)));
    EXPECT_FALSE(apply().isEnabled());
    ASSERT_TRUE(driver->tap(toggle(1)));
    ASSERT_TRUE(driver->tapBarButton("Apply"));
    advance(1);
    ASSERT_EQ(delegate->applied.size(), 1u);
    EXPECT_EQ(delegate->applied[0], (std::vector<std::string>{"A", "B"}));
}

// Turning C on switches A off. Unlike the checkmark list, where a tap on the selected row keeps it
// selected, a switch can be turned off again and leave no choice at all.
TEST_F(ToggleSelectionTest, SingleSelectionTurnsTheOtherSwitchesOff) {
    present(SelectionRouter::toggleStyleSelection(
        std::any(), options({{"A", true}, {"B"}, {"C"}}),
        configuration(SelectionConfiguration::Style::singleSelect(false)), delegate, std::nullopt));
    ASSERT_TRUE(driver->tap(toggle(2)));
    EXPECT_FALSE(toggle(0).isOn());
    EXPECT_FALSE(toggle(1).isOn());
    EXPECT_TRUE(toggle(2).isOn());
    ASSERT_TRUE(driver->tap(toggle(2)));  // off again: nothing selected
    EXPECT_FALSE(toggle(2).isOn());
    // The empty choice differs from the opening {A} and disableApplyIfEmpty is not set, so Apply
    // still works. The delegate gets one report with no names, which is not the same as no report.
    ASSERT_TRUE(driver->tapBarButton("Apply"));
    advance(1);
    ASSERT_EQ(delegate->applied.size(), 1u);
    EXPECT_TRUE(delegate->applied[0].empty());
}

// The switch takes the part of the row tap here: turning it on selects, reports and closes the
// modal, with no Apply button on the screen.
TEST_F(ToggleSelectionTest, DismissOnTapAppliesAsTheSwitchTurnsOn) {
    auto screen = present(SelectionRouter::toggleStyleSelection(
        std::string("src"), options({{"A"}, {"B"}}),
        configuration(SelectionConfiguration::Style::singleSelect(true)), delegate, std::nullopt));
    EXPECT_TRUE(driver->topViewController()->navigationItem().rightBarButtonItems().empty());
    ASSERT_TRUE(driver->tap(toggle(1)));
    advance(1);
    EXPECT_EQ(driver->presentedController(), nullptr);
    ASSERT_EQ(delegate->applied.size(), 1u);
    EXPECT_EQ(delegate->applied[0], (std::vector<std::string>{"B"}));

    // The same ownership check as for the pushed list, this time after a modal has been dismissed:
    // neither the screen nor its presenter may outlive the last reference.
    std::weak_ptr<ToggleSelectionViewController> weak = screen;
    auto presenter = std::weak_ptr<SelectionPresenterProtocol>(screen->presenter());
    screen.reset();
    settle();
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(presenter.expired());
}

}  // namespace
