// The list's content: today's and earlier groups by the server's date text
// (grouped again across midnight on the manual clock), relative dates,
// asterisk-marked bold runs, category icons, swipe actions and the row
// addressing every lookup uses.

#include "notification/NotificationFixture.h"

#include "Extensions/Array+RemoveAt.h"
#include "Extensions/UIFont+IconFonts.h"
#include "Notification/Shared/DashBoardColorConstants.h"
#include "Notification/Shared/NotificationViewDataSource.h"

#include "Foundation/Locale.h"
#include "Foundation/StringUtils.h"
#include "Foundation/TimeZone.h"
#include "UIKit/CGContext.h"
#include "UIKit/FontRegistry.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/UIFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <set>

namespace notificationdatasourcetest {

namespace RR = RIRavaRodidirov;
using namespace plexora;
using Category = RR::KQNotification::Category;
using Foundation::IndexPath;

// 2026-01-01T00:00:00Z, where the manual clock starts.
constexpr double newYear = 1767225600.0;

// Pins zone, locale and clock, since both the split into today and earlier and the shown date
// texts depend on them. On a machine's own settings the expected strings would vary.
class NotificationDataSourceTest : public NotificationFixture {
protected:
    void SetUp() override {
        NotificationFixture::SetUp();
        // Expected times are written in GMT, so 9 hours after newYear has to read as 09:00 AM.
        Foundation::TimeZone::setCurrent(Foundation::TimeZone::gmt());
        Foundation::Locale::setCurrent(Foundation::Locale("en_US"));
        clock().setNow(newYear + 10 * 3600);  // 10:00 on New Year's Day
    }
    void TearDown() override {
        // Drops the zone override before the base fixture is taken down, the reverse of the order
        // in SetUp.
        Foundation::TimeZone::setCurrent(std::nullopt);
        NotificationFixture::TearDown();
    }
    // The date goes in as the server's text rather than as a number, so each test also runs the
    // data source's date parsing.
    static RR::KQNotification dated(const std::string& id, double secondsSince1970,
                                    Category category = Category::recordAdded, std::string message = "m") {
        RR::KQNotification one;
        one.notificationID = id;
        one.category = category;
        one.message = std::move(message);
        one.dateString = serverDate(Foundation::Date{secondsSince1970});
        return one;
    }
    // The flag says whether this is the final page; passing false leaves the source wanting more.
    static NotificationViewDataSource loaded(std::vector<RR::KQNotification> list, bool last = true) {
        return NotificationViewDataSource(NotificationViewDataSource::Loaded{{last, std::move(list)}});
    }
    static std::vector<std::string> ids(const std::vector<RR::KQNotification>& list) {
        std::vector<std::string> made;
        for (const auto& one : list) made.push_back(one.notificationID);
        return made;
    }
};

TEST_F(NotificationDataSourceTest, GroupsAreTodayAndEarlierAndMoveAcrossMidnight) {
    // Against a clock at 10:00 on 1 January, "a" is 09:00 and "c" is 00:01 the same day, while "b"
    // is 23:00 the evening before. "bad" lies at second 0, in 1970, and so checks a very old date.
    const std::vector<RR::KQNotification> list{dated("a", newYear + 9 * 3600), dated("b", newYear - 3600),
                                               dated("c", newYear + 60), dated("bad", 0)};
    auto before = loaded(list);
    auto& groups = before.groupedNotifications();
    // Both groups keep the order of the incoming list: "c" follows "a" although "b" stood between
    // them.
    EXPECT_EQ(ids(groups.todayNotifications), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(ids(groups.earlierNotifications), (std::vector<std::string>{"b", "bad"}));
    EXPECT_EQ(groups.sectionTitleForIndexPath(0), "Today");
    EXPECT_EQ(groups.sectionTitleForIndexPath(1), "Earlier");
    // The last one is taken from the end of the earlier group, which follows today's.
    EXPECT_EQ(groups.lastNotification()->notificationID, "bad");

    // A day later the same page is all earlier: one untitled section.
    clock().setNow(newYear + 34 * 3600);
    // 34 hours after newYear is 10:00 on 2 January. The same list is loaded into a second source,
    // so only the clock differs between the two results.
    auto after = loaded(list);
    EXPECT_TRUE(after.groupedNotifications().todayNotifications.empty());
    // An empty group takes up no section. Section 0 therefore means earlier here, though it meant
    // today above, and callers cannot tie a section number to a group.
    EXPECT_EQ(after.groupedNotifications().numberOfSections(), 1);
    EXPECT_EQ(after.groupedNotifications().sectionTitleForIndexPath(0), std::nullopt);
    EXPECT_EQ(after.groupedNotifications().notificationForIndexPath(IndexPath::forRow(0, 0)).notificationID,
              "a");
    // One dated today arrives on top: section 0 becomes today, earlier moves to 1.
    after.addItemOnTop(dated("new", newYear + 33 * 3600));
    // 33 hours after newYear is 09:00 on the new day, so this one belongs to today. Paths are
    // written as row, then section: "a" keeps row 0 but moves from section 0 to section 1.
    EXPECT_EQ(after.groupedNotifications().indexPathForNotificationID("new"), IndexPath::forRow(0, 0));
    EXPECT_EQ(after.groupedNotifications().indexPathForNotificationID("a"), IndexPath::forRow(0, 1));
    EXPECT_EQ(after.groupedNotifications().indexPathForNotificationID("nobody"), std::nullopt);
}

TEST_F(NotificationDataSourceTest, DatesAreReadInTheServersFormatAndShownRelatively) {
    struct Case {
        const char* name;
        std::string dateString;
        // Empty when the date text cannot be read, in which case the cell shows no date at all.
        std::optional<std::string> text;
        bool today;
    };
    // Two hours before newYear is 22:00 on 31 December, hence yesterday. Thirty hours before is
    // 18:00 on 30 December, too old for a relative word, so the full date appears. For the IST
    // row, 14:22:10 less 5:30 is 08:52:10 in GMT, which falls on today.
    const Case cases[] = {
        {"today", serverDate(Foundation::Date{newYear + 9 * 3600 + 5 * 60}), "Today at 09:05 AM", true},
        {"yesterday", serverDate(Foundation::Date{newYear - 2 * 3600}), "Yesterday at 10:00 PM", false},
        {"two days ago", serverDate(Foundation::Date{newYear - 30 * 3600}), "30 Dec 2025, 06:00 PM", false},
        // IST is India's zone, five and a half hours ahead.
        {"IST", "Thu Jan 01 14:22:10 IST 2026", "Today at 08:52 AM", true},
        {"not a date", "yesterday-ish", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RR::KQNotification one;
        one.notificationID = "x";
        one.dateString = c.dateString;
        auto source = loaded({one});
        // An unreadable date counts as earlier, so the notification is still listed instead of
        // being dropped.
        EXPECT_EQ(!source.groupedNotifications().todayNotifications.empty(), c.today);
        // Row 0 of section 0 finds the single notification in either group, because the empty
        // group has no section.
        EXPECT_EQ(source.notificationCellModel(IndexPath::forRow(0, 0)).dateText, c.text);
    }
}

TEST_F(NotificationDataSourceTest, AsteriskRunsAreBoldOnlyForTheirCategories) {
    struct Case {
        const char* name;
        Category category;
        std::string message;
        std::string shown;
        // Neighbouring characters with the same attributes form one run, so "Asha wrote" gives two
        // entries: "Asha" bold, " wrote" not.
        std::vector<bool> boldRuns;  // per run of the result
    };
    // An asterisk switches bold on or off and is removed, but only for categories that use the
    // marking. In "Due *now and later" nothing switches it off again, so the runs are "Due " plain
    // and "now and later" bold.
    const Case cases[] = {
        {"a mention: bold word, no asterisks",
         Category::commentMention,
         "*Asha* wrote",
         "Asha wrote",
         {true, false}},
        {"a new record keeps its asterisks", Category::recordAdded, "*Asha* wrote", "*Asha* wrote", {false}},
        {"a lone asterisk leaves the rest bold",
         Category::approval,
         "Due *now and later",
         "Due now and later",
         {false, true}},
        {"an announcement",
         Category::announcement,
         "Read *this* please",
         "Read this please",
         {false, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new source for each case matters: the first two cases use the same text, and a source
        // keeps the string it built for a text. Sharing one would hand the second case the bold
        // result of the first. The empty starting state is enough, as no list is involved.
        NotificationViewDataSource source(NotificationViewDataSource::Initial{});
        const auto text = source.attributedString(c.message, c.category, UIKit::UIColor::black());
        EXPECT_EQ(text.string(), c.shown);
        std::vector<bool> bold;
        for (const auto& [range, attributes] : text.runs()) {
            const auto font = UIKit::fontAttribute(attributes);
            // A run without a font attribute counts as not bold.
            bold.push_back(font && font->weight() == UIKit::UIFontWeight::bold);
        }
        EXPECT_EQ(bold, c.boldRuns);
    }
    // Built once per text: a second category and colour get the first one.
    NotificationViewDataSource source(NotificationViewDataSource::Initial{});
    const auto first = source.attributedString("*x*", Category::commentMention, UIKit::UIColor::red());
    // Built afresh, this category would keep its asterisks, as the table above shows. Equality
    // proves that the stored red, bold "x" came back and that neither the category nor the colour
    // is part of the lookup.
    EXPECT_EQ(source.attributedString("*x*", Category::recordAdded, UIKit::UIColor::blue()), first);
}

TEST_F(NotificationDataSourceTest, RowsCarryTheirSwipeActionsIconAndTitleColour) {
    // Both notifications are dated 01:00 today, so they share section 0 and keep their order: the
    // mention is row 0, the update row 1.
    auto mention = dated("m", newYear + 3600, Category::commentMention, "*Marek* mentioned you");
    mention.userID = "ouid-marek";
    auto update = dated("u", newYear + 3600, Category::newFeature, "New things");
    update.isRead = true;
    update.title = "Something new";
    update.environment = RR::Environment::development;
    auto source = loaded({mention, update});
    // Reduces the actions to title and tag pairs that can be compared with a literal. An action
    // without a tag shows up as 0, which matches none of the expected tags.
    auto titles = [](const NotificationCellViewModel& model) {
        std::vector<std::pair<std::string, int>> made;
        for (const auto& action : model.swipeActions)
            made.emplace_back(action->title, action->tag.value_or(0));
        return made;
    };
    const auto unreadRow = source.notificationCellModel(IndexPath::forRow(0, 0));
    // Remove has tag 1 in both rows. The second action depends on the read state: tag 2 offers to
    // mark as read, tag 3 to mark as unread.
    EXPECT_EQ(titles(unreadRow),
              (std::vector<std::pair<std::string, int>>{{"Remove", 1}, {"Mark as read", 2}}));
    EXPECT_EQ(unreadRow.iconBackgroundColor, UIKit::UIColor::clear()) << "a mention shows a picture";
    ASSERT_TRUE(unreadRow.icon);
    // The icon pair exists but holds no glyph, which leaves room for the picture of the user named
    // by userID.
    EXPECT_FALSE(unreadRow.icon->first);
    EXPECT_EQ(unreadRow.userID, "ouid-marek");
    // Untitled: the message stands in the title's place and colour.
    EXPECT_EQ(
        UIKit::colorAttribute(unreadRow.message.attributes(0), UIKit::NSAttributedStringKey::foregroundColor),
        DashBoardColorConstants::notificationTitleColor());

    // Set after the first row's model was made; the row built next picks up the new colour.
    source.setThemeColor(UIKit::UIColor::red());
    const auto readRow = source.notificationCellModel(IndexPath::forRow(1, 0));
    EXPECT_EQ(titles(readRow),
              (std::vector<std::pair<std::string, int>>{{"Remove", 1}, {"Mark as unread", 3}}));
    EXPECT_EQ(readRow.icon->first, "\uE9B7");
    EXPECT_EQ(readRow.iconColor, UIKit::UIColor::red());
    // The background is the theme colour at a fifth of its opacity, so the glyph in the full
    // colour stands out on it.
    EXPECT_EQ(readRow.iconBackgroundColor, UIKit::UIColor::red().withAlphaComponent(0.2));
    EXPECT_EQ(readRow.environment, "development");
    // This notification has a title, so its message takes the subtitle colour, unlike the untitled
    // one above. Index 0 reads the attributes of the first character.
    EXPECT_EQ(
        UIKit::colorAttribute(readRow.message.attributes(0), UIKit::NSAttributedStringKey::foregroundColor),
        DashBoardColorConstants::notificationSubTitleColor());
}

// Whether the font file maps the character to a glyph of its own.
static bool hasGlyph(const UIKit::RegisteredFontFace& registered, char32_t scalar) {
    // FreeType is used directly here, so the answer comes from the font file itself and not from
    // the drawing code under test.
    FT_Library freetype = nullptr;
    if (FT_Init_FreeType(&freetype) != 0) return false;
    FT_Face face = nullptr;
    bool found = false;
    // FreeType does not copy the bytes of a memory face, so the registered data has to stay alive
    // until the face is released. The 0 selects the first face in the file.
    if (FT_New_Memory_Face(freetype, reinterpret_cast<const FT_Byte*>(registered.data->data()),
                           FT_Long(registered.data->size()), 0, &face) == 0) {
        // FreeType returns index 0 for a character that the font does not map.
        found = FT_Get_Char_Index(face, scalar) != 0;
        // Released only if opening succeeded, and before the library that owns it.
        FT_Done_Face(face);
    }
    FT_Done_FreeType(freetype);
    return found;
}

// Each category's icon is a glyph the bundled icon font draws, not the box
// of a character it lacks, and a shape of its own but for the record's added
// and updated kinds, which share one.
TEST_F(NotificationDataSourceTest, CategoryIconsAreGlyphsOfTheIconFont) {
    // The glyph's ink, pixel by pixel, as a text to compare shapes by.
    auto ink = [](const std::string& glyph, const UIKit::UIFont& font) {
        // The canvas has the same 40 by 40 size that the loops below read, giving a mask of 1600
        // characters.
        UIKit::CGContext context({40, 40}, 1);
        UIKit::Attributes attributes{{std::string(UIKit::NSAttributedStringKey::font), font}};
        context.drawText(UIKit::NSAttributedString(glyph, attributes), UIKit::CGRect(10, 5, 30, 30));
        std::string mask;
        // Alpha above 127 counts as ink, so faint edge pixels are ignored: 200 becomes '#', 90
        // becomes '.'.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) mask += context.bitmap().alphaAt(x, y) > 127 ? '#' : '.';
        return mask;
    };
    std::vector<RR::KQNotification> list;
    // Mentions are left out because their rows carry no glyph.
    for (auto category :
         {Category::approval, Category::recordAssigned, Category::recordAdded, Category::recordUpdated,
          Category::announcement, Category::recordReminder, Category::newFeature})
        list.push_back(dated(std::to_string(int(category)), newYear + 3600, category));
    // All share one date and so one section, which lets a row number double as an index into the
    // list.
    auto source = loaded(list);
    // The fonts must be loaded before they are looked up by name just below.
    loadImageIconFontFilesForFramework();
    const auto font = UIKit::UIFont::named("icomoon", 20);
    const auto registered = UIKit::FontRegistry::face("icomoon");
    ASSERT_TRUE(font && registered && registered->data);
    std::set<std::string> shapes;
    for (long row = 0; row < long(list.size()); ++row) {
        SCOPED_TRACE("category " + list[std::size_t(row)].notificationID);
        const auto model = source.notificationCellModel(IndexPath::forRow(row, 0));
        ASSERT_TRUE(model.icon && model.icon->first);
        // The font in the pair is optional, so its family is checked only when there is one.
        if (model.icon->second) {
            EXPECT_EQ(model.icon->second->familyName(), "icomoon");
        }
        const auto shape = ink(*model.icon->first, *font);
        EXPECT_NE(shape.find('#'), std::string::npos) << "the glyph draws";
        const auto scalars = Foundation::Strings::toScalars(*model.icon->first);
        // Exactly one character is required, since only the first is looked up in the font.
        ASSERT_EQ(scalars.size(), 1u);
        // Ink alone is not proof, because the box drawn for an unmapped character leaves ink as
        // well.
        EXPECT_TRUE(hasGlyph(*registered, scalars.front())) << "a glyph of the font, not its box";
        shapes.insert(shape);
    }
    // The set drops equal masks. Seven categories with one shared shape leave six; if another two
    // looked alike, only five would remain.
    EXPECT_EQ(shapes.size(), list.size() - 1);
}

TEST_F(NotificationDataSourceTest, PagingFlagsFollowTheLastPageAndMarksFindTheirRow) {
    auto source = loaded({dated("a", newYear + 60)}, false);
    EXPECT_TRUE(source.shouldLoadMore());
    // The added page carries its own flag, and its true replaces the false of the first page. Its
    // item is dated yesterday and joins the earlier group.
    source.addMoreItems({true, {dated("b", newYear - 3600)}});
    EXPECT_FALSE(source.shouldLoadMore());
    source.markRead("b");
    EXPECT_TRUE(source.groupedNotifications().earlierNotifications.front().isRead);
    // An id that is not in the list must pass without effect, as a mark may arrive for a row that
    // is gone.
    source.markRead("nobody");
    // Removes "a", the only one of today. The earlier group then moves up to section 0, so the
    // same path finds "b" afterwards.
    source.groupedNotifications().deleteNotification(IndexPath::forRow(0, 0));
    EXPECT_TRUE(source.groupedNotifications().todayNotifications.empty());
    EXPECT_EQ(source.groupedNotifications().notificationForIndexPath(IndexPath::forRow(0, 0)).notificationID,
              "b");
    // Without content there is no last notification, and the result is empty.
    EXPECT_FALSE(NotificationViewDataSource(NotificationViewDataSource::NoContent{}).lastNotification());
}

// Positions refer to the vector as it was passed in. For 1 and 3, taking out 3 first leaves 0, 1,
// 2, 4, and then 1 leaves 0, 2, 4. Starting with 1 would shift the rest, and position 3 would hit
// the value 4.
TEST(ArrayRemoveAtTest, RemovesListedPositionsFromTheLastAndSkipsOutsiders) {
    struct Case {
        std::vector<long> positions;
        std::vector<int> left;
    };
    // Values equal their positions, so the result shows directly which were removed. Both 7 and -1
    // lie outside the five elements and are skipped, while the valid 0 beside -1 still takes
    // effect.
    const Case cases[] = {
        {{1, 3}, {0, 2, 4}},
        {{7}, {0, 1, 2, 3, 4}},
        {{-1, 0}, {1, 2, 3, 4}},
        {{}, {0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        // Built anew for each case because removeAt changes the vector in place.
        std::vector<int> values{0, 1, 2, 3, 4};
        removeAt(values, c.positions);
        EXPECT_EQ(values, c.left);
    }
}

}  // namespace notificationdatasourcetest
