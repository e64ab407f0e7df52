/*
 * Checks the small value types around a report: menu options, error codes, the switch behind each
 * action, fixed colours and limits, and the font of the summary's page label. The values are read
 * directly, with no screen or driver. The label test alone changes platform settings.
 */
#include "Report/ReportAction.h"
#include "Report/ReportEnums.h"
#include "Report/ReportUI.h"

#include "Utilities/Translator.h"

#include "UIKit/UITraitCollection.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportEnums, SelectionOptionsAndErrors) {
    EXPECT_EQ(plexora::allReportSelectionMenuOptions(),
              (std::vector<plexora::ReportSelectionMenuOption>{plexora::ReportSelectionMenuOption::allRecords,
                                                               plexora::ReportSelectionMenuOption::selectedRecords}));
    // A code put into an error can be read back from it, while an error of another type gives no
    // code instead of a default one.
    auto error = plexora::ReportUIError::make(plexora::ReportUIError::Code::invalidState);
    EXPECT_EQ(plexora::ReportUIError::codeOf(error), plexora::ReportUIError::Code::invalidState);
    EXPECT_EQ(plexora::ReportUIError::codeOf(Base::makeError<Base::GenericError>("x")), std::nullopt);
}

// Each action kind shows by its own switch; "more" always, export never.
TEST(ReportActionPermissions, EachKindFollowsItsOwnSwitch) {
    using plexora::ReportAction;
    using Kind = ReportAction::Kind;
    using Permissions = ReportAction::Permissions;
    using Item = RIRavaRodidirov::Reports::MenuItem;
    // An action that wraps a menu item is judged by the item's own kind, so this one follows the
    // `add` switch.
    Item add;
    add.kind = Item::Kind::add;
    struct Case {
        ReportAction action;
        // A pointer to the member lets each row name the switch that must turn its action off.
        bool Permissions::*flag;
    };
    const Case cases[] = {
        {ReportAction::menuItem(add), &Permissions::add},
        {ReportAction::ofKind(Kind::copyLink), &Permissions::copyLink},
        {ReportAction::ofKind(Kind::saveOffline), &Permissions::offline},
        {ReportAction::ofKind(Kind::removeOffline), &Permissions::offline},
        {ReportAction::ofKind(Kind::disableNotifications), &Permissions::notification},
        {ReportAction::ofKind(Kind::showOnWatch), &Permissions::watch},
        {ReportAction::ofKind(Kind::removeFromWatch), &Permissions::watch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.action.kind));
        // Starting from everything allowed and switching off one flag shows that the action
        // depends on that flag; one tied to a different switch would still be permitted and fail
        // the second check.
        auto permissions = Permissions::all();
        EXPECT_TRUE(permissions.permits(c.action));
        permissions.*c.flag = false;
        EXPECT_FALSE(permissions.permits(c.action));
    }
    // Permissions made with no arguments still let "more" through, whereas even the full set
    // refuses the URL export and a menu-item action that has no item in it.
    EXPECT_TRUE(Permissions{}.permits(ReportAction::more(2)));
    EXPECT_FALSE(Permissions::all().permits(ReportAction::ofKind(Kind::openUrlExport)));
    EXPECT_FALSE(Permissions::all().permits(ReportAction::ofKind(Kind::menuItem)));
}

TEST(ReportColors, FallbacksAndFixedColours) {
    namespace C = plexora::ReportColor;
    EXPECT_EQ(C::QuickView::FloatingFooter::fillLabel(), UIKit::UIColor::white());
    ASSERT_TRUE(C::QuickView::Footer::border().has_value());
    ASSERT_TRUE(C::FileView::imageBg().has_value());
    EXPECT_EQ(plexora::SearchUI::HistoryButton::cornerRadius, 30.0);
    EXPECT_EQ(plexora::SelectAllUI::maxLimit, 1000);
    UIKit::UITraitCollection dark;
    dark.userInterfaceStyle = UIKit::UIUserInterfaceStyle::dark;
    // Keeps its default style and is expected to get the light shade, so the transparent shadow is
    // reserved for dark.
    UIKit::UITraitCollection light;
    auto shadow = plexora::SearchUI::HistoryButton::shadowColor();
    EXPECT_EQ(shadow.resolvedColor(dark).alphaComponent(), 0.0);
    EXPECT_NEAR(shadow.resolvedColor(light).redComponent(), 0.76, 1e-9);
}

}  // namespace

#include "Report/CustomSummary.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/UILabel.h"

namespace {

TEST(CustomSummaryPageLabel, FontFollowsTheContentSizeCategory) {
    // Held to the end of the test, around every change of category made in the loop.
    UIKit::ScopedPlatformSettings settings;
    const std::vector<std::pair<UIKit::UIContentSizeCategory, double>> cases{
        {UIKit::UIContentSizeCategory::extraSmall, 13},
        {UIKit::UIContentSizeCategory::large, 16},
        {UIKit::UIContentSizeCategory::extraExtraLarge, 20},
    };
    for (const auto& [category, size] : cases) {
        UIKit::PlatformSettings::setContentSizeCategory(category);
        // A new label is made after each change, since the font is chosen while the label is
        // built. The height stays at 44 however large the text gets.
        auto label = plexora::CustomSummary::ViewFactory::pageLabel();
        EXPECT_EQ(label->font().pointSize(), size);
        EXPECT_EQ(label->frame().size.height, 44);
        EXPECT_EQ(label->textAlignment(), UIKit::NSTextAlignment::center);
    }
}

}  // namespace
