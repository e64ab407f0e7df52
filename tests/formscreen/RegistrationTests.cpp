// The cells a form's fields are shown with: the classes registered for each
// field, the tablet's cell pool that the column tables draw from (held notes
// cells, first-in first-out reuse) and a phone that pools nothing.

#include "FormScreenFixture.h"

#include "Form/Cells/PlaceholderFieldCell.h"
#include "Form/LiveForm/Column/DequeueManager.h"
#include "Form/LiveForm/Column/SectionColumnViewCell.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace formscreen;
using ::testing::IsSupersetOf;

namespace {

class RegistrationTest : public FormScreenFixture {
protected:
    std::shared_ptr<plexora::FormViewController> openScreen(const std::string& fieldsJson) {
        const Form form = parseForm(
            R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo", "appOwnerName": "owner",
                "buttons": [], "fields": [)" +
            fieldsJson + "]}");
        auto screen = std::dynamic_pointer_cast<plexora::FormViewController>(
            plexora::FormRouter::createFormModule(form, plexora::FormRouter::ModuleOptions{}));
        showOnStack(screen);
        return screen;
    }
    // The class of each cell a person sees, in reading order (a stand-in
    // cell by the class it stands for).
    std::vector<std::string> shownCellClasses() {
        std::vector<std::string> classes;
        std::function<void(UIKit::UIView&)> walk = [&](UIKit::UIView& view) {
            if (auto* cell = dynamic_cast<UIKit::UITableViewCell*>(&view);
                cell && !dynamic_cast<plexora::SectionColumnViewCell*>(cell) && driver->isVisible(*cell))
                classes.push_back(dynamic_cast<plexora::PlaceholderFieldCell*>(cell)
                                      ? static_cast<plexora::PlaceholderFieldCell*>(cell)->cellClassName()
                                      : cell->className());
            for (const auto& sub : view.subviews()) walk(*sub);
        };
        walk(*window);
        return classes;
    }
};

const std::string twoSingleLines =
    R"({"type": "singleLine", "linkName": "site", "displayName": "Site"},
       {"type": "singleLine", "linkName": "gate", "displayName": "Gate code"})";
const std::string notesAndLine =
    R"({"type": "notes", "linkName": "safety", "displayName": "Safety", "value": "<p>Mains off.</p>"},
       {"type": "singleLine", "linkName": "site", "displayName": "Site"})";

TEST_F(RegistrationTest, TwoSingleLineFieldsShareOneClassWhichOnlyATabletPools) {
    for (const bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::phone);
        UIKit::PlatformSettings::setMainScreenSize({390, 844});
        if (tablet) useTablet();
        auto screen = openScreen(twoSingleLines);
        ASSERT_TRUE(screen);
        EXPECT_THAT(texts(), IsSupersetOf({"Site", "Gate code"}));
        EXPECT_EQ(shownCellClasses(), (std::vector<std::string>{"SingleLineCell", "SingleLineCell"}));
        const auto& pool = screen->dequeueManager();
        if (tablet) {
            ASSERT_EQ(pool.classDequeueDictionary.size(), 1u);
            EXPECT_EQ(pool.classDequeueDictionary.begin()->second.name, "SingleLineCell");
        } else {
            EXPECT_TRUE(pool.classDequeueDictionary.empty());
            EXPECT_TRUE(pool.cellDequeueDictionary.empty());
            EXPECT_TRUE(pool.holdingCellDequeueDictionary.empty());
        }
        navigation->setViewControllers({}, false);
        settle();
    }
}

// A notes field's cell lives in the pool from registration on: every reload
// of the form shows that same cell, with its loaded page.
TEST_F(RegistrationTest, ATabletShowsANotesFieldThroughItsOneHeldCell) {
    useTablet();
    auto screen = openScreen(notesAndLine);
    ASSERT_TRUE(screen);
    auto& pool = screen->dequeueManager();
    ASSERT_EQ(pool.holdingCellDequeueDictionary.size(), 1u);
    const auto& [identifier, held] = *pool.holdingCellDequeueDictionary.begin();
    EXPECT_EQ(identifier.substr(identifier.size() - std::string("_safety").size()), "_safety");
    ASSERT_TRUE(held);
    EXPECT_TRUE(driver->isVisible(*held)) << "the column shows the held cell";
    EXPECT_EQ(pool.dequeueReusableCell(identifier), held);

    screen->tableView()->reloadData();
    driver->pump();
    EXPECT_EQ(pool.dequeueReusableCell(identifier), held);
    EXPECT_TRUE(driver->isVisible(*held));
    EXPECT_EQ(shownCellClasses(), (std::vector<std::string>{"NotesCell", "SingleLineCell"}));
}

// A password field has a single-line view model; it shows in the single-line
// cell with its title rather than in no cell at all.
TEST_F(RegistrationTest, APasswordFieldShowsInTheSingleLineCell) {
    auto screen = openScreen(R"({"type": "password", "linkName": "pin", "displayName": "PIN"})");
    ASSERT_TRUE(screen);
    EXPECT_EQ(shownCellClasses(), (std::vector<std::string>{"SingleLineCell"}));
    EXPECT_THAT(texts(), IsSupersetOf({"PIN"}));
}

}  // namespace
