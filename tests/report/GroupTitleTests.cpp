/*
 * Pins the text of a report group's heading and the list of actions that a column offers. The
 * title tests build a group through one helper and compare what the plain and the attributed
 * builders return, so that the two stay in step on separators, counts and decoded HTML. The last
 * test runs the action filter with three footer configurations and two columns. The tests share
 * just a font, and none needs another to have run first.
 */
#include "Report/GroupTitle.h"

#include "ReportTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace reporttest;
using plexora::ColumnAction;
using plexora::FooterConfiguration;

const UIKit::UIFont font = UIKit::UIFont::systemFont(17);

// The count flag comes last here but first in Reports::Group, which is filled by position, so a
// change in that struct's member order must be matched here.
Reports::Group group(std::vector<std::string> columns, std::vector<Reports::Record> records, bool showCount) {
    return Reports::Group{showCount, std::move(columns), std::move(records)};
}

TEST(GroupTitle, PartsJoinWithArrowsAndSkipMissingOrEmptyValues) {
    auto first = record("1", {text("city", "Pune"), text("state", "MH"), text("empty", "")});
    struct Case {
        const char* name;
        std::vector<std::string> columns;
        bool showCount;
        std::string title;
    };
    // A skipped value takes its arrow with it: city, empty, state gives one arrow, not two. The
    // count follows as a space, the bracketed number and a closing space.
    const std::vector<Case> cases{
        {"two columns", {"city", "state"}, false, "Pune \u2192 MH"},
        {"first column missing", {"absent", "state"}, false, "MH"},
        {"empty value between", {"city", "empty", "state"}, false, "Pune \u2192 MH"},
        {"with count", {"city"}, true, "Pune (1) "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = group(c.columns, {first}, c.showCount);
        EXPECT_EQ(plexora::plainTitle(g), c.title);
        EXPECT_EQ(plexora::attributedTitle(g, font, std::nullopt).string(), c.title);
    }
}

TEST(GroupTitle, EmptyGroupShowsOnlyTheCount) {
    // With no record there is no city to show, and the count keeps its spaces on both sides.
    EXPECT_EQ(plexora::plainTitle(group({"city"}, {}, true)), " (0) ");
    EXPECT_EQ(plexora::plainTitle(group({"city"}, {}, false)), "");
    // The twelve records share one ID, so the count is of records held, not of distinct IDs.
    std::vector<Reports::Record> twelve(12, record("x", {text("city", "Pune")}));
    EXPECT_EQ(plexora::attributedTitle(group({"city"}, twelve, true), font, std::nullopt).string(), "Pune (12) ");
}

TEST(GroupTitle, HtmlColumnsDecodeEntities) {
    auto g = group({"notes"}, {record("1", {text("notes", "Tom &amp; Jerry", 14)})}, false);
    EXPECT_EQ(plexora::plainTitle(g), "Tom & Jerry");
    EXPECT_EQ(plexora::attributedTitle(g, font, UIKit::UIColor::blue()).string(), "Tom & Jerry");
}

TEST(GroupTitle, PlainTextColumnsAreNeverReadAsHTML) {
    auto notes = text("notes", "<a href='https://x.test'>Invoice</a> &amp;", 9);
    // Kind and format are set by hand here; the markup and the entity must then reach the title
    // character for character, with no link on its first character.
    notes.column.edit().property.kind = 5;
    notes.column.edit().textFormat = "plaintext";
    auto g = group({"notes"}, {record("1", {notes})}, false);
    EXPECT_EQ(plexora::plainTitle(g), "<a href='https://x.test'>Invoice</a> &amp;");
    auto title = plexora::attributedTitle(g, font, std::nullopt);
    EXPECT_EQ(title.string(), "<a href='https://x.test'>Invoice</a> &amp;");
    EXPECT_EQ(title.attribute(UIKit::NSAttributedStringKey::link, 0), nullptr);

    // The counterpart: like markup in a column left as the helper made it is parsed, and the
    // link's text remains.
    auto html =
        group({"notes"}, {record("1", {text("notes", "<a href='https://x.test'>Invoice</a>", 9)})}, false);
    EXPECT_EQ(plexora::attributedTitle(html, font, std::nullopt).string(), "Invoice");
}

TEST(GroupTitle, TitleColourDefaultsToBlack) {
    auto g = group({"city"}, {record("1", {text("city", "Pune")})}, false);
    auto title = plexora::attributedTitle(g, font, std::nullopt);
    EXPECT_EQ(UIKit::colorAttribute(title.attributes(0), UIKit::NSAttributedStringKey::foregroundColor),
              UIKit::UIColor::black());
}

TEST(ColumnActions, OfferWhatTheFooterAllowsAndTheColumnSupports) {
    const FooterConfiguration all{true, true, true, true, true, true};
    const FooterConfiguration none{};
    FooterConfiguration searchAndHide{};
    searchAndHide.allowSearch = searchAndHide.allowShowHideColumns = true;
    const auto sortable = column("name", 1);
    const auto image = column("photo", 11);
    // Comparing vectors fixes the order of the actions too, not just their presence.
    EXPECT_EQ(plexora::filteredActions(sortable, all),
              (std::vector<ColumnAction>{ColumnAction::search, ColumnAction::sortAsc, ColumnAction::sortDes,
                                         ColumnAction::groupAsc, ColumnAction::groupDes, ColumnAction::hide}));
    // Every flag is on, yet the image column gets no sorting or grouping.
    EXPECT_EQ(plexora::filteredActions(image, all), (std::vector<ColumnAction>{ColumnAction::search, ColumnAction::hide}));
    EXPECT_TRUE(plexora::filteredActions(sortable, none).empty());
    EXPECT_EQ(plexora::filteredActions(sortable, searchAndHide),
              (std::vector<ColumnAction>{ColumnAction::search, ColumnAction::hide}));
}

}  // namespace
