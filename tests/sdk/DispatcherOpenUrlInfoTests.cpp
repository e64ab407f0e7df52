/*
 * Checks how links and their parameters become open-URL information, from a component info or from
 * a page's embed parameters, and which search placeholder fits an application's components. In the
 * first part a query is kept both encoded and decoded, and a follow-up link is classified into a
 * task with a target and a window. The placeholder depends only on which of three kinds, forms,
 * reports and pages, occur in the section list.
 */
#include "SDKFixture.h"

#include "Dispatcher/SectionListUtil.h"
#include "Utilities/Translator.h"

#include "OMLKit/EmbedProperties.h"

#include <gtest/gtest.h>

using namespace plexora;
using RIRavaRodidirov::ComponentInfo;
using RIRavaRodidirov::ComponentType;
using RIRavaRodidirov::NextUrlInfo;
using RIRavaRodidirov::OpenUrlType;
using RIRavaRodidirov::Section;
using RIRavaRodidirov::SectionList;
using RIRavaRodidirov::WindowType;

namespace {

class OpenUrlInfoTest : public SDKFixture {
protected:
    // Owner, application and link name are fixed, so differences between results come from the
    // query and the follow-up link alone.
    static ComponentInfo named(std::optional<std::string> query, std::optional<NextUrlInfo> next = std::nullopt) {
        ComponentInfo info;
        info.appOwner = "jane";
        info.applinkName = "crm";
        info.componentLinkName = "Leads";
        info.queryString = std::move(query);
        info.nextUrlInfo = std::move(next);
        return info;
    }
};

TEST_F(OpenUrlInfoTest, QueryRecordAndRetainFlagFromAComponentInfo) {
    // The query mixes both spellings of a space, + and %20, with an escaped plus, %2B. A + becomes
    // a space before the escapes are decoded; the other way round, the plus from %2B would turn
    // into a space too.
    auto info = named("a=x+y%20z&b=%2B");
    info.recordEditInfo = RIRavaRodidirov::RecordInfo{"9", "All_Leads"};
    info.isToRetainQuery = true;
    const auto built = SectionListUtil::getOpenURLInfo(info, application());
    EXPECT_EQ(built.encodedQueryString, "a=x%20y%20z&b=%2B");
    EXPECT_EQ(built.queryString, "a=x y z&b=+");
    EXPECT_EQ(built.recordInfo, info.recordEditInfo);
    EXPECT_TRUE(built.isToRetainQuery);
    EXPECT_FALSE(built.nextUrltask.has_value());

    // %G1 is no valid escape. The encoded text is kept as it came, while the decoded one is absent
    // rather than half decoded.
    const auto malformed = SectionListUtil::getOpenURLInfo(named("q=%G1"), application());
    EXPECT_EQ(malformed.encodedQueryString, "q=%G1");
    EXPECT_FALSE(malformed.queryString.has_value());
    // No query at all leaves both forms absent, not empty strings.
    const auto none = SectionListUtil::getOpenURLInfo(named(std::nullopt), application());
    EXPECT_FALSE(none.queryString.has_value());
    EXPECT_FALSE(none.encodedQueryString.has_value());
}

TEST_F(OpenUrlInfoTest, NextUrlIsReadAgainDecodedOnlyWhenTheFirstReadFails) {
    struct Case {
        const char* url;
        OpenUrlType::Tag tag;
        const char* taskURL;
    };
    // The first link is understood as it stands. The second is understood only once decoded, and
    // the task then carries the decoded text. The third decodes to #Nothing:here, which means
    // nothing either, so the original text is kept; the last cannot be decoded at all.
    const Case cases[] = {
        {"#Report:All_Leads", OpenUrlType::Tag::component, "#Report:All_Leads"},
        {"%23Report%3AAll_Leads", OpenUrlType::Tag::component, "#Report:All_Leads"},
        {"%23Nothing%3Ahere", OpenUrlType::Tag::unclassified, "%23Nothing%3Ahere"},
        {"%zz", OpenUrlType::Tag::unclassified, "%zz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const auto built = SectionListUtil::getOpenURLInfo(named(std::nullopt, NextUrlInfo{c.url, WindowType::sameWindow()}),
                                                           application());
        // Even a link that cannot be classified gives a task, marked unclassified, so its text is
        // not lost.
        ASSERT_TRUE(built.nextUrltask.has_value());
        EXPECT_EQ(built.nextUrltask->type.tag(), c.tag);
        EXPECT_EQ(built.nextUrltask->urlString, c.taskURL);
        EXPECT_EQ(built.nextUrltask->windowType, WindowType::sameWindow());
    }
}

TEST_F(OpenUrlInfoTest, EmbedParametersGiveTheQueryAndTheSuccessUrl) {
    const auto component = make("Leads", ComponentType::form);
    // The same parameters are given decoded and encoded. The plain text ends up as the query
    // string and the escaped one as its encoded form.
    OMLKit::EmbedProperties withoutWindow("kq_SuccessURL=#Report:All_Leads&name=Ann Lee",
                                          "kq_SuccessURL=%23Report%3AAll_Leads&name=Ann%20Lee");
    const RIRavaRodidirov::ComponentOpenUrlInfo built(withoutWindow, component);
    EXPECT_EQ(built.queryString, "kq_SuccessURL=#Report:All_Leads&name=Ann Lee");
    EXPECT_EQ(built.encodedQueryString, "kq_SuccessURL=%23Report%3AAll_Leads&name=Ann%20Lee");
    EXPECT_FALSE(built.recordInfo.has_value());
    EXPECT_FALSE(built.isToRetainQuery);
    ASSERT_TRUE(built.nextUrltask.has_value());
    // No window is named in the parameters, and the success link then opens in a new one.
    EXPECT_EQ(built.nextUrltask->windowType, WindowType::newWindow());
    const auto* target = built.nextUrltask->type.as<ComponentInfo>();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->componentLinkName, "All_Leads");
    // #Report:All_Leads names no owner, so jane has to be filled in from the surroundings and
    // cannot have been read from the link.
    EXPECT_EQ(target->appOwner, "jane");

    // Parameters may also come as attributes. The window is a parameter of its own beside the
    // link, and its text "same window" overrides the new-window default.
    OMLKit::EmbedProperties sameWindow(OMLKit::EmbedProperties::Attributes{
        {"kq_SuccessURL", "#Page:Thanks"}, {"kq_SuccessURLWindow", "same window"}});
    EXPECT_EQ(RIRavaRodidirov::ComponentOpenUrlInfo(sameWindow, component).nextUrltask->windowType,
              WindowType::sameWindow());
    // Without a success link there is no follow-up task, although the query is there.
    OMLKit::EmbedProperties plain("a=1", "a=1");
    EXPECT_FALSE(RIRavaRodidirov::ComponentOpenUrlInfo(plain, component).nextUrltask.has_value());
}

TEST_F(OpenUrlInfoTest, SearchPlaceholderNamesTheKindsOfComponentsTheApplicationHolds) {
    struct Case {
        std::vector<ComponentType> types;
        const char* key;
    };
    // Three kinds that are present or absent give 2 x 2 x 2 = 8 combinations, and each has a row.
    // Kanban, calendar and approvals count as reports, and an HTML page counts as a page.
    const Case cases[] = {
        {{ComponentType::form, ComponentType::report, ComponentType::page}, "ui.label.search.all"},
        {{ComponentType::report, ComponentType::htmlPage}, "ui.label.search.reportspages"},
        {{ComponentType::form, ComponentType::kanban}, "ui.label.search.formsreports"},
        {{ComponentType::calendar, ComponentType::pendingApprovals}, "ui.label.search.reports"},
        {{ComponentType::form, ComponentType::page}, "ui.label.search.formspages"},
        {{ComponentType::htmlPage}, "ui.label.search.pages"},
        {{ComponentType::form}, "ui.label.search.forms"},
        {{}, "ui.label.search"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        std::vector<RIRavaRodidirov::Component> components;
        // Hidden components and hidden sections count as well.
        for (auto type : c.types) components.push_back(make("C", type, false));
        SectionList list(application(), {Section("S", "S", {}, true, components)}, std::nullopt, false);
        EXPECT_EQ(SectionListUtil::searchStringKey(list), c.key);
    }
    // With no sections at all the general wording is used, here checked as the localized text and
    // not only as its key.
    SectionList empty(application(), {}, std::nullopt, false);
    EXPECT_EQ(SectionListUtil::searchString(empty), Translator::shared().defaultLocalizedString("ui.label.search"));
}

}  // namespace
