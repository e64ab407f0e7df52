/*
 * Checks the value types behind an application's section list: what counts as equal, what a copy
 * shares with its source, and which raw values are accepted. The helpers build the same theme,
 * components and list on every call, so a test changes one thing and compares the result with an
 * untouched one. Equality is not the same everywhere: a theme compares all its fields, while a
 * section list and the open-URL info leave some out.
 */
#include "RIRavaRodidirov/Optional.h"
#include "RIRavaRodidirov/SectionList.h"

#include <gtest/gtest.h>

#include <functional>

using namespace RIRavaRodidirov;

namespace {

ThemeInfo theme(ThemeInfo::Style style = ThemeInfo::Style::solid) {
    return ThemeInfo(ThemeColor::green, style, true, "#1FB35B", "#14783D", "#ffffff", "#ffffff",
                     FontDetails("DejaVu Sans", "2.37"));
}

// The view property repeats the name and uses an outline icon called "files"; the icon case in the
// equality table relies on that exact text.
Component component(const std::string& linkName, const std::string& name) {
    Component c(Application::minimal("owner", "app"), linkName, name, ComponentType::report, false, ThemeColor::blue,
                std::nullopt, std::nullopt, std::nullopt);
    c.setViewProperty(ComponentViewProperty{name, false, ComponentIcon::icon(Icon{Icon::Kind::outline, "files"})});
    return c;
}

// Builds a fresh list on each call, so two calls without a change must compare equal. `change`
// runs once the application and sections are filled in and before the list is made from them. The
// first section needs two components and the list two sections, because the reordering cases swap
// them. An empty function means no change.
SectionList sectionList(std::function<void(Application&, std::vector<Section>&)> change = {}) {
    Application app = Application::minimal("owner", "app", "App");
    app.themeInfo = theme();
    app.layout = ApplicatioLayout::slidingPane;
    std::vector<Section> sections;
    sections.emplace_back("Reports", "Reports", ComponentIcon::none(), false,
                          std::vector<Component>{component("a", "A"), component("b", "B")});
    sections.emplace_back("More", "More", ComponentIcon::text("x"), false, std::vector<Component>{component("c", "C")});
    if (change) change(app, sections);
    return SectionList(app, std::move(sections), std::nullopt, false);
}

}  // namespace

TEST(ThemeInfoTest, EqualityComparesEveryFieldAndSolidFollowsStyle) {
    const ThemeInfo base = theme();
    EXPECT_EQ(base, theme());
    // Each entry alters a single field, and some by very little: the brand colour differs in its
    // last digit, and "#FFFFFF" differs from "#ffffff" only in case, so colours are compared as
    // text. A new field of the theme needs its own entry here, or nothing shows that equality
    // looks at it.
    const std::vector<std::function<void(ThemeInfo&)>> changes = {
        [](ThemeInfo& t) { t.themeColour = ThemeColor::red; },
        [](ThemeInfo& t) { t.style = ThemeInfo::Style::light; },
        [](ThemeInfo& t) { t.isCustomColorEnabled = false; },
        [](ThemeInfo& t) { t.brandColor = "#1FB35C"; },
        [](ThemeInfo& t) { t.darkModeColor = ""; },
        [](ThemeInfo& t) { t.brandModeFontColor = "#FFFFFF"; },
        [](ThemeInfo& t) { t.darkModeFontColor = "#000000"; },
        [](ThemeInfo& t) { t.fontDetails.fontVersion = "2.38"; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // Starting again from `base` keeps the changes from piling up; otherwise the first one
        // would make all later comparisons differ.
        ThemeInfo changed = base;
        changes[i](changed);
        EXPECT_NE(base, changed) << "change " << i;
    }
    EXPECT_TRUE(theme(ThemeInfo::Style::solid).isSolidTheme());
    EXPECT_FALSE(theme(ThemeInfo::Style::light).isSolidTheme());
    EXPECT_EQ(raw(ThemeInfo::Style::solid), 0);
    // Font details made without arguments are the ones the default theme carries, with an empty
    // font name.
    EXPECT_EQ(FontDetails(), ThemeInfo::default_().fontDetails);
    EXPECT_TRUE(FontDetails().fontName.empty());
}

TEST(SectionListEqualityTest, OnlyWhatTheUserSeesMakesListsDiffer) {
    struct Case {
        const char* name;
        std::function<void(Application&, std::vector<Section>&)> change;
        bool equal;
    };
    // The first three changes must leave the lists equal, though they do alter the data: the
    // environment, the notification flag and the application's own name. The rest must make them
    // differ, including a mere change of order among components or sections.
    const std::vector<Case> cases = {
        {"environment of a component", [](auto&, auto& s) { s[0].components[0].setEnvironmentInfo(EnvironmentInfo{}); }, true},
        {"notification flag", [](auto&, auto& s) { s[0].components[0].setNotificationEnabled(true); }, true},
        {"application display name", [](auto& a, auto&) { a.appName = "Other"; }, true},
        {"query string added",
         [](auto&, auto& s) {
             s[0].components[0].setOpenUrlInfo(ComponentOpenUrlInfo("x=1", std::nullopt, std::nullopt, "x=1", false));
         },
         false},
        {"component display name", [](auto&, auto& s) { s[0].components[0] = component("a", "A2"); }, false},
        {"view property hidden", [](auto&, auto& s) {
             // Reading through the optional is fine because component() sets a view property. The
             // edit is made on a copy, which then has to be set back to take effect.
             auto v = *s[0].components[0].viewProperty();
             v.isHidden = true;
             s[0].components[0].setViewProperty(v);
         }, false},
        {"view property removed", [](auto&, auto& s) { s[0].components[0].setViewProperty(std::nullopt); }, false},
        {"icon case text vs icon with same text", [](auto&, auto& s) {
             // The text is the name of the outline icon it replaces, so only the kind of icon
             // differs. A comparison of the texts alone would call the two equal.
             auto v = *s[0].components[0].viewProperty();
             v.icon = ComponentIcon::text("files");
             s[0].components[0].setViewProperty(v);
         }, false},
        {"components reordered", [](auto&, auto& s) { std::swap(s[0].components[0], s[0].components[1]); }, false},
        {"sections reordered", [](auto&, auto& s) { std::swap(s[0], s[1]); }, false},
        {"layout", [](auto& a, auto&) { a.layout = ApplicatioLayout::bottomBar; }, false},
        {"theme", [](auto& a, auto&) { a.themeInfo->style = ThemeInfo::Style::light; }, false},
        {"language layout", [](auto& a, auto&) { a.language = Language{{}, std::nullopt, Language::LanguageType::none, Language::Layout::rightToLeft}; }, false},
    };
    for (const auto& c : cases) {
        // The left list is the untouched one and the right one has the change applied; both are
        // built anew for each case.
        EXPECT_EQ(sectionList() == sectionList(c.change), c.equal) << c.name;
    }
}

// The first text holds é as one code point, the second as "e" followed by a combining accent. In
// UTF-8 that is 5 bytes against 6, so a plain byte comparison would call the same visible name
// different.
TEST(SectionListEqualityTest, TextsCompareAsCanonicallyEquivalentUnicode) {
    auto composed = sectionList([](auto&, auto& s) { s[0].displayName = "Caf\u00e9"; });
    auto decomposed = sectionList([](auto&, auto& s) { s[0].displayName = "Cafe\u0301"; });
    EXPECT_EQ(composed, decomposed);
}

TEST(ComponentOpenUrlInfoTest, ComparesQueryThenRecordOnly) {
    const ComponentOpenUrlInfo base("a=1 2", RecordInfo{"42", "All_Orders"}, std::nullopt, "a=1%202", false);
    // The task, the fourth argument and the flag all differ from `base`, and the two are still
    // equal. The next two lines keep those as they were and change only the record, first by
    // leaving it out and then by its id, 43 for 42.
    EXPECT_EQ(base, ComponentOpenUrlInfo("a=1 2", RecordInfo{"42", "All_Orders"}, OpenUrlTask{}, "other", true));
    EXPECT_NE(base, ComponentOpenUrlInfo("a=1 2", std::nullopt, std::nullopt, "a=1%202", false));
    EXPECT_NE(base, ComponentOpenUrlInfo("a=1 2", RecordInfo{"43", "All_Orders"}, std::nullopt, "a=1%202", false));
    // A missing fourth argument makes no difference either when the query is the same.
    EXPECT_EQ(ComponentOpenUrlInfo("q", std::nullopt, std::nullopt, std::nullopt, false),
              ComponentOpenUrlInfo("q", std::nullopt, std::nullopt, "q", false));
}

// The open-URL info lives outside the component: a copy must still own its
// own, and clearing or replacing it on one leaves the other as it was.
TEST(ComponentOpenUrlInfoTest, EachCopyOfAComponentKeepsItsOwnInfo) {
    const Component plain = component("a", "A");
    EXPECT_EQ(plain.openUrlInfo(), std::nullopt);
    const ComponentOpenUrlInfo first("q=1", RecordInfo{"42", "All_Orders"}, std::nullopt, "q=1", false);
    const ComponentOpenUrlInfo second("q=2", std::nullopt, std::nullopt, "q=2", false);

    // set returns a changed component and leaves `plain` without any info, which is checked again
    // at the end of the copies.
    Component opened = plain.set(first);
    Component copy = opened;
    // Replacing the info on the copy must not reach `opened`, as it would if both pointed to one
    // shared object.
    copy.setOpenUrlInfo(second);
    EXPECT_EQ(opened.openUrlInfo(), first);
    EXPECT_EQ(copy.openUrlInfo(), second);
    EXPECT_NE(opened, copy);

    Component assigned = plain;
    // Assignment is tested apart from copy construction: the target already exists, and here it
    // has no info of its own to begin with. Clearing the source afterwards must leave the assigned
    // component with `first`.
    assigned = opened;
    opened.setOpenUrlInfo(std::nullopt);
    EXPECT_EQ(assigned.openUrlInfo(), first);
    EXPECT_EQ(opened.openUrlInfo(), std::nullopt);
    // Once cleared, the component equals one that never had any info.
    EXPECT_EQ(opened, plain);
    EXPECT_EQ(plain.openUrlInfo(), std::nullopt);

    // A move must carry the info along. `assigned` is not read after this.
    Component moved = std::move(assigned);
    EXPECT_EQ(moved.openUrlInfo(), first);
}

TEST(ApplicationTest, EnvironmentDefaultsAndProduction) {
    // A minimal application has no environment property. It then counts as production and offers
    // no default environment; setting the stage environment below changes both answers.
    Application app = Application::minimal("owner", "app");
    EXPECT_EQ(app.foregroundColor, "#ffffff");
    EXPECT_EQ(raw(app.layout), 1);
    EXPECT_EQ(raw(app.appType), 0);
    EXPECT_TRUE(app.isProduction());
    EXPECT_EQ(app.defaultEnvironmentInfo(), std::nullopt);
    app.environmentProperty = EnvironmentProperty{Environment::stage};
    EXPECT_FALSE(app.isProduction());
    EXPECT_EQ(app.defaultEnvironmentInfo(), (EnvironmentInfo{Environment::stage, std::nullopt}));

    // No environment info at all counts as production, the same rule as for an application without
    // the property.
    EXPECT_TRUE(isProduction(std::nullopt));
    EXPECT_TRUE(isProduction(EnvironmentInfo{Environment::production, "u1"}));
    EXPECT_FALSE(isProduction(EnvironmentInfo{Environment::development, std::nullopt}));
    for (auto e : {Environment::stage, Environment::development, Environment::production}) {
        EXPECT_EQ(environmentFromRaw(rawValue(e)), e);
    }
    // Each environment's own raw text is accepted above, but this capitalised word is none of them
    // and gets no looser match.
    EXPECT_EQ(environmentFromRaw("Production"), std::nullopt);
}

TEST(OptionalTest, ValueOrGivesTheFallbackOnlyWhenEmpty) {
    // The optional holds 3, so the fallback 7 must not be used; the next line has an empty one and
    // gets "none".
    EXPECT_EQ(valueOr(std::optional<int>(3), 7), 3);
    EXPECT_EQ(default_(std::optional<std::string>(), "none"), "none");
}

TEST(EnumerationsTest, RawValuesRoundTripAndRejectOutOfRange) {
    // The types must be numbered from 0 without gaps up to the count. The result is read without a
    // check, so a gap would mean reading an empty optional instead of a tidy failure.
    for (int i = 0; i < componentTypeCount; ++i) EXPECT_EQ(raw(*componentTypeFromRaw(i)), i);
    EXPECT_EQ(componentTypeFromRaw(17), std::nullopt);
    EXPECT_EQ(applicatioLayoutFromRaw(6), std::nullopt);
    // The accepted theme colours end at 8: that value reads back on the next line, while 9 gives
    // nothing.
    EXPECT_EQ(themeColorFromRaw(9), std::nullopt);
    EXPECT_EQ(raw(*themeColorFromRaw(8)), 8);
    EXPECT_EQ(formAccessTypeFromRaw(2), FormAccessType::editRecord);
    // Numbers below the range are refused as well as those above it.
    EXPECT_EQ(predictedComponentTypeFromRaw(-1), std::nullopt);
    EXPECT_EQ(languageTypeFromRaw(2), Language::LanguageType::userChoice);
}
