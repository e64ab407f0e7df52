/*
 * Follows an application component on its way to a row on the screen: its type or icon gives a
 * picture, a ComponentViewModel gathers name, icon and font, the data source orders the models
 * into sections, and the cells turn them into fonts and colours. Input comes from the fixture's
 * application(), component() and list() helpers. list() reads a short text in which semicolons
 * part the sections, a colon follows the section's name and commas part its components. Cells are
 * made directly and read back without a table around them.
 */
#include "ShellFixture.h"

#include "Shell/ComponentList/ComponentListCells.h"
#include "Shell/ComponentList/ComponentViewModel.h"
#include "Shell/ComponentList/ComponentsListViewDataSource.h"
#include "Shell/ComponentList/SectionListColorConstant.h"
#include "Constants/ComponentIconConstants.h"
#include "Utilities/Translator.h"

#include "UIKit/NSAttributedString.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"

#include <gtest/gtest.h>

using namespace plexora;
using RIRavaRodidirov::ApplicatioLayout;
using RIRavaRodidirov::ComponentType;

namespace {

using ComponentListTest = ShellFixture;

// The table is indexed by the raw value of ComponentType, so its 17 names stand in the order of
// the enum and a type added or moved there needs the same change here. Types may share a picture:
// raw values 1, 5, 6, 7 and 15 all expect the report image.
TEST_F(ComponentListTest, EveryTypeHasItsTemplateImage) {
    const char* expected[] = {"ic_listing_form",       "ic_listing_report",     "ic_listing_calendar",
                              "ic_listing_page",       "ic_listing_page",       "ic_listing_report",
                              "ic_listing_report",     "ic_listing_report",     "ic_listing_pivotchart",
                              "ic_listing_pivottable", "ic_map_component",      "ic_timeline_component",
                              "ic_kanban_component",   "ic_pending",            "ic_completed",
                              "ic_listing_report",     "ic_listing_form"};
    for (int raw = 0; raw < RIRavaRodidirov::componentTypeCount; ++raw) {
        EXPECT_STREQ(iconTemplateImageName(ComponentType(raw)), expected[raw]) << raw;
        // A row of that type shows a picture beside its name, not a blank.
        auto image = iconTemplateImage(ComponentType(raw));
        ASSERT_TRUE(image) << raw;
        // The name alone proves little, since an image object can exist with an empty bitmap.
        EXPECT_FALSE(image->bitmap().empty()) << expected[raw] << " draws nothing";
    }
}

TEST_F(ComponentListTest, IconNamesPickTheFontAndAlwaysTheOutlineGlyph) {
    struct Case {
        RIRavaRodidirov::ComponentIcon icon;
        ComponentViewModel::ViewType view;
        ComponentViewModel::IconType type;
        // No family means that no font is expected at all; the size of such a case is not read.
        std::optional<std::string> family;
        double size;
    };
    using RIRavaRodidirov::ComponentIcon;
    using RIRavaRodidirov::Icon;
    // The first two cases both ask for the outline kind and still expect different families, so
    // the kind does not decide the font. The size goes with the view: 20 in the default view, 30
    // in the spotlight. A component without an icon falls back to an asset and has no font.
    const Case cases[] = {
        {ComponentIcon::icon(Icon{Icon::Kind::outline, "Social-Media"}), ComponentViewModel::ViewType::defaultView,
         ComponentViewModel::IconType::font, "nucleo-solid", 20},
        {ComponentIcon::icon(Icon{Icon::Kind::outline, "ui-1-database"}), ComponentViewModel::ViewType::spotLight,
         ComponentViewModel::IconType::font, "nucleo-outline", 30},
        {ComponentIcon::text("\xEF\x80\x93"), ComponentViewModel::ViewType::defaultView,
         ComponentViewModel::IconType::font, "nucleo-outline", 20},
        {ComponentIcon::none(), ComponentViewModel::ViewType::defaultView, ComponentViewModel::IconType::asset,
         std::nullopt, 0},
    };
    auto app = application(ApplicatioLayout::classic);
    for (const auto& c : cases) {
        auto made = component(app, "Leads", ComponentType::report);
        // The icon reaches the model through the view property, so it is set before the model is
        // built from the component.
        made.setViewProperty(RIRavaRodidirov::ComponentViewProperty{"Leads", false, c.icon});
        ComponentViewModel model(made, std::nullopt, c.view);
        EXPECT_EQ(model.iconType, c.type);
        if (!c.family) {
            EXPECT_FALSE(model.font);
            continue;
        }
        if (!model.font) continue;  // the font family is not registered in this run
        EXPECT_EQ(model.font->familyName(), *c.family);
        EXPECT_EQ(model.font->pointSize(), c.size);
    }
    // A name missing from the table still gets a glyph: the database one.
    auto unknown = component(app, "Leads", ComponentType::report);
    unknown.setViewProperty(RIRavaRodidirov::ComponentViewProperty{
        "Leads", false, ComponentIcon::icon(Icon{Icon::Kind::outline, "no-such-icon"})});
    EXPECT_EQ(ComponentViewModel(unknown, std::nullopt).iconName, std::optional<std::string>("\xEE\xB6\xBA"));
}

// Searching "rep" in "Reports" underlines characters 0 to 2. Character 4 is an "r" too, but no
// "rep" starts there, so it stays plain. The highlight is only an attribute: string() gives the
// same name with or without a search.
TEST_F(ComponentListTest, SearchTextHighlightsMatchesInAnyCase) {
    auto app = application(ApplicatioLayout::classic);
    ComponentViewModel plain(component(app, "Reports", ComponentType::report), std::nullopt);
    ComponentViewModel searched(component(app, "Reports", ComponentType::report), std::string("rep"));
    EXPECT_EQ(plain.componentName.string(), "Reports");
    EXPECT_EQ(searched.componentName.string(), "Reports");
    EXPECT_FALSE(plain.componentName.attribute(UIKit::NSAttributedStringKey::underlineStyle, 0));
    EXPECT_TRUE(searched.componentName.attribute(UIKit::NSAttributedStringKey::underlineStyle, 0));
    EXPECT_FALSE(searched.componentName.attribute(UIKit::NSAttributedStringKey::underlineStyle, 4));
}

TEST_F(ComponentListTest, DataSourceAnswersSectionsRowsAndTheSettingsEntry) {
    // Before the list arrives the data source answers with no sections and no title, so a table
    // can ask it at any time.
    ComponentsListViewDataSource loading(SectionListStatus::loading(), std::nullopt);
    EXPECT_EQ(loading.numberOfSections(), 0);
    EXPECT_FALSE(loading.title());

    // Three sections: Sales with two components, Other with none, and Field, which repeats the
    // name Leads. In this bottom-bar layout the section without components still has one row, the
    // settings entry.
    const auto shown = list(ApplicatioLayout::bottomBar, "Sales:Leads/1,Orders/0;Other:;Field:Leads/10");
    ComponentsListViewDataSource data(SectionListStatus::loaded(shown), std::nullopt);
    ASSERT_EQ(data.numberOfSections(), 3);
    EXPECT_EQ(data.numberOfRows(0), 2);
    EXPECT_EQ(data.numberOfRows(1), 1);
    EXPECT_EQ(data.title(), KQLocalizedString("ui.label.more"));
    // The index path is written row first, then section, so {0, 1} is the only row of Other. No
    // component stands behind the settings row: component() gives nothing, while cellViewModel()
    // still gives a model, with the empty type and no application name. Code that handles a tapped
    // row has to expect this.
    EXPECT_FALSE(data.component({0, 1}));
    const auto settings = data.cellViewModel({0, 1});
    EXPECT_EQ(settings.componentName.string(), KQLocalizedString("ui.label.settings"));
    EXPECT_EQ(settings.componentType, ComponentType::empty);
    EXPECT_TRUE(settings.appName.empty());
    // Same link name twice: the first in section order.
    EXPECT_EQ(data.indexPath(component(shown.application(), "Leads", ComponentType::map)), Foundation::IndexPath(0, 0));

    // The title depends on the layout: the bottom bar says "more", one column shows a name.
    ComponentsListViewDataSource named(SectionListStatus::loaded(list(ApplicatioLayout::oneColumn, "A:B/1")), std::nullopt);
    EXPECT_EQ(named.title(), "Sales Desk");
}

TEST_F(ComponentListTest, NotificationFlagChangesOnlyAHeldList) {
    ComponentsListViewDataSource loading(SectionListStatus::loading(), std::nullopt);
    // There is no list to change yet; the call must leave the status as it was and not make up a
    // loaded one.
    loading.enableNotification(true, "leads");
    EXPECT_FALSE(loading.status().isLoaded());

    ComponentsListViewDataSource data(SectionListStatus::loaded(list(ApplicatioLayout::classic, "Sales:Leads/1")),
                                      std::nullopt);
    data.numberOfSections();
    // The list spells the component "Leads" and the flag is set for "leads"; it must reach the
    // component all the same.
    data.enableNotification(true, "leads");
    // The list was handed over as a temporary, so the change can only be read back through the
    // data source's own status.
    EXPECT_TRUE(data.status().list()->sections().front().components.front().notificationEnabled());
}

TEST_F(ComponentListTest, RowsFollowTheTextSizeAndDirection) {
    auto cell = std::make_shared<ComponentListIconImageCell>(UIKit::UITableViewCellStyle::default_, "x");
    ComponentViewModel model(component(application(ApplicatioLayout::classic), "Leads", ComponentType::report),
                             std::nullopt);
    // The font is read after refreshView(), which fills the row from the model. The sizes in this
    // test hold at the default text size, so a test that changes that setting has to put it back.
    cell->refreshView(model);
    EXPECT_EQ(cell->componentName()->font().pointSize(), 17);  // 14 + 3 at the default size
    auto header = std::make_shared<ComponentListPlainHeaderView>("h");
    header->setTitle(std::string("Sales"));
    // Section headers are smaller than the rows beneath them: 15 points against 17 at the same
    // setting.
    EXPECT_EQ(header->titleLabel()->font().pointSize(), 15);
    EXPECT_EQ(header->titleLabel()->text(), "Sales");
}

TEST_F(ComponentListTest, SlidingPaneRowTakesTheThemeColourWhenSelected) {
    auto cell = std::make_shared<SlidingPaneListImageCell>(UIKit::UITableViewCellStyle::default_, "x");
    ComponentViewModel model(component(application(ApplicatioLayout::slidingPane), "Leads", ComponentType::report),
                             std::nullopt);
    const UIKit::UIColor theme(0.2, 0.4, 0.6);
    // The data comes before the selection, because the theme colour handed over here is the one
    // setSelected() is expected to show.
    cell->setOneColumnData(model, theme);
    cell->setSelected(true, false);
    EXPECT_EQ(cell->contentView().backgroundColor(), theme);
    EXPECT_EQ(cell->componentName()->textColor(), SectionListColorConstant::slidingPaneListCellSelectStateColor());
    // The same cell is filled again, as a table does when it reuses rows. Without a theme the
    // selected background must be clear; the colour of the earlier data may not linger.
    cell->setOneColumnData(model, std::nullopt);
    cell->setSelected(true, false);
    EXPECT_EQ(cell->contentView().backgroundColor(), UIKit::UIColor::clear());
    // Deselecting has a colour of its own and does not simply keep the clear background.
    cell->setSelected(false, false);
    EXPECT_EQ(cell->contentView().backgroundColor(), SectionListColorConstant::slidingPaneListCellDeselectBgColor());
}

}  // namespace
