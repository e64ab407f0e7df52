/*
 * Pins down which differences make two section lists unequal under ==. One fixed list is built, a
 * rebuilt copy of it gets a single edit, and a table states whether the two must still compare
 * equal. Each comparison builds its lists afresh, so no case sees another's edit. A second test
 * compares icons, open-URL infos and record infos directly, without a list around them.
 */
#include "SettingsFixture.h"

#include "RIRavaRodidirov/SectionList.h"

#include <functional>

#include <gtest/gtest.h>

using namespace RIRavaRodidirov;

namespace {

// Shells rebuild only when a fresh list differs in something the user sees.
class ChangeDetectionTest : public SettingsFixture {
protected:
    // Gives the listed component an open-URL info with a query string and a record info, so the
    // cases below can dereference openUrlInfo() and have something to alter or clear. The é is
    // written as the single code point U+00E9 (bytes C3 A9), which the normal-form case depends
    // on.
    static Component report(const std::string& name) {
        auto made = SettingsFixture::listed(name);
        made.setOpenUrlInfo(ComponentOpenUrlInfo("name=caf\xC3\xA9", RecordInfo{"7", "orders"}, std::nullopt,
                                                 "name%3Dcaf%C3%A9", false));
        return made;
    }
    // Two sections, the first with two components, are the least that lets the reorder cases swap
    // something and the drop case still leave a component behind.
    static SectionList base() {
        return SectionList(
            Application::minimal("jane", "field_service"),
            {Section("Sales", "sales", ComponentIcon::icon(Icon{Icon::Kind::solid, "cart"}), false,
                     {report("Orders"), report("Invoices")}),
             Section("Support", "support", ComponentIcon::text("?"), false, {report("Tickets")})},
            std::nullopt, false);
    }
    // The base list with one change applied to its sections.
    static SectionList changed(const std::function<void(std::vector<Section>&)>& change,
                               const std::function<void(Application&)>& changeApp = {}) {
        // The edits work on copies of the sections and the application, from which a new list is
        // then made. An empty std::function tests false and is skipped, so a case can give {} for
        // the side it leaves alone.
        auto list = base();
        auto sections = list.sections();
        auto app = list.application();
        if (change) change(sections);
        if (changeApp) changeApp(app);
        // Environment info and the connection flag are carried over unchanged, so any inequality
        // comes from the edit.
        return SectionList(app, sections, list.environmentInfo(), list.isConnectionReferenced());
    }
};

TEST_F(ChangeDetectionTest, OnlyWhatTheUserSeesMakesListsDiffer) {
    struct Case {
        const char* name;
        std::function<void(std::vector<Section>&)> change;
        std::function<void(Application&)> changeApp;
        bool equal;
    };
    // The explicit Component& return type is needed: with a deduced type the lambda would return a
    // copy, the setters would change that copy, and the cases expecting inequality would fail.
    auto first = [](std::vector<Section>& s) -> Component& { return s[0].components[0]; };
    const Case cases[] = {
        {"environment info of a component",
         [&](auto& s) {
             first(s).setEnvironmentInfo(EnvironmentInfo{Environment::stage, "u"});
         },
         {},
         true},
        {"notification flag", [&](auto& s) { first(s).setNotificationEnabled(true); }, {}, true},
        {"next task and encoded query",
         [&](auto& s) {
             // The info is copied out, edited and set back. Two fields change at once, and neither
             // may count.
             auto info = *first(s).openUrlInfo();
             info.encodedQueryString = "other";
             info.isToRetainQuery = true;
             first(s).setOpenUrlInfo(info);
         },
         {},
         true},
        {"query string in another normal form",
         [&](auto& s) {
             auto info = *first(s).openUrlInfo();
             // Here é is a plain e followed by the combining accent U+0301 (bytes CC 81). The
             // bytes differ from the base's C3 A9 but the text is canonically equivalent, so a
             // byte-by-byte comparison would fail this case.
             info.queryString = "name=cafe\xCC\x81";
             first(s).setOpenUrlInfo(info);
         },
         {},
         true},
        {"application owner (not compared)", {}, [](Application& a) { a.appOwnerName = "john"; }, true},
        {"display name", [&](auto& s) { s[0].components[0] = report("Orders 2"); }, {}, false},
        {"view property hidden flag",
         [&](auto& s) {
             first(s).setViewProperty(ComponentViewProperty{"Orders", true, {}});
         },
         {},
         false},
        {"view property icon",
         [&](auto& s) {
             first(s).setViewProperty(ComponentViewProperty{"Orders", false, ComponentIcon::text("x")});
         },
         {},
         false},
        {"view property gone", [&](auto& s) { first(s).setViewProperty(std::nullopt); }, {}, false},
        {"query string",
         [&](auto& s) {
             auto info = *first(s).openUrlInfo();
             info.queryString = "status=closed";
             first(s).setOpenUrlInfo(info);
         },
         {},
         false},
        {"record info gone",
         [&](auto& s) {
             auto info = *first(s).openUrlInfo();
             info.recordInfo.reset();
             first(s).setOpenUrlInfo(info);
         },
         {},
         false},
        {"open-URL info gone", [&](auto& s) { first(s).setOpenUrlInfo(std::nullopt); }, {}, false},
        {"components reordered",
         [](auto& s) { std::swap(s[0].components[0], s[0].components[1]); },
         {},
         false},
        {"sections reordered", [](auto& s) { std::swap(s[0], s[1]); }, {}, false},
        {"section hidden", [](auto& s) { s[1].isHidden = true; }, {}, false},
        {"section icon text vs icon of same text",
         [](auto& s) { s[0].icon = ComponentIcon::text("cart"); },
         {},
         false},
        {"component dropped", [](auto& s) { s[0].components.pop_back(); }, {}, false},
        {"layout", {}, [](Application& a) { a.layout = ApplicatioLayout::slidingPane; }, false},
        {"theme",
         {},
         [](Application& a) {
             // A theme is assigned before its colour is set, so the edit works whether or not the
             // base application has one.
             a.themeInfo = ThemeInfo::default_();
             a.themeInfo->brandColor = "#000";
         },
         false},
        {"features",
         {},
         [](Application& a) {
             a.features = Features{true, false, true, false};
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared both ways round, so an equality that ignores a field on one side only is caught
        // too.
        EXPECT_EQ(changed(c.change, c.changeApp) == base(), c.equal);
        EXPECT_EQ(base() == changed(c.change, c.changeApp), c.equal);
    }
}

TEST_F(ChangeDetectionTest, IconsAndOpenUrlInfosByCase) {
    EXPECT_EQ(ComponentIcon::none(), ComponentIcon::none());
    // The same "a" as an icon name and as text must differ: the case counts, not just the string
    // it carries.
    EXPECT_NE(ComponentIcon::icon(Icon{Icon::Kind::outline, "a"}), ComponentIcon::text("a"));
    EXPECT_NE(ComponentIcon::icon(Icon{Icon::Kind::outline, "a"}),
              ComponentIcon::icon(Icon{Icon::Kind::solid, "a"}));
    // Empty text is still a text icon, not the absence of one.
    EXPECT_NE(ComponentIcon::text(""), ComponentIcon::none());

    const ComponentOpenUrlInfo bare("q", std::nullopt, std::nullopt, std::nullopt, false);
    // The last two arguments, the encoded query and the retain flag, differ here without effect,
    // as in the table above.
    EXPECT_EQ(bare, ComponentOpenUrlInfo("q", std::nullopt, std::nullopt, "encoded", true));
    EXPECT_NE(bare, ComponentOpenUrlInfo("q", RecordInfo{"1", "r"}, std::nullopt, std::nullopt, false));
    EXPECT_NE(bare, ComponentOpenUrlInfo(std::nullopt, std::nullopt, std::nullopt, std::nullopt, false));
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // commas inside the braces.
    EXPECT_NE((RecordInfo{"1", "r"}), (RecordInfo{"1", "s"}));
}

}  // namespace
