// The page model as markup gives it: every component kind, panels with
// their leaves, refreshed pieces, and faults named with their place.

#include "OML/OMLPageViews/PageModel+ExternalData.h"

#include "OMLKit/NSXMLParser.h"

#include <gtest/gtest.h>

#include <functional>

namespace pagemarkup {

using namespace OMLKit;

// The component markup goes in verbatim, so a single component ends up at rows[0].columns[0] and
// its faults carry the path page.row[0].column[0]. Passing two siblings puts both in the same
// column, which is how the "holds one component" fault is provoked below.
std::string pageWith(const std::string& component) {
    return "<page><row id=\"r\"><column width=\"100%\">" + component + "</column></row></page>";
}

// A failed parse is recorded with the parser's message and an empty Page comes back, so the
// calling test goes on running. Callers therefore have to assert sizes or use at() before reaching
// into rows. ADD_FAILURE is used because the ASSERT macros return without a value and can't stand
// in a function that returns a Page.
Page parsed(const std::string& markup) {
    auto page = NSXMLParser::parsePage(markup);
    if (!page) ADD_FAILURE() << page.error()->localizedDescription();
    return page ? *page : Page{};
}

// Each case is wrapped by pageWith, parsed as a whole page, and judged three ways: by the kind, by
// the position of the model's alternative, and by one attribute read back through the typed model.
TEST(PageMarkup, EveryComponentKindBecomesItsModel) {
    struct Case {
        std::string markup;
        PageComponentKind kind;
        // The generic lambdas below are instantiated for this const reference type when they are
        // stored, so a check can read the component but not alter it.
        std::function<bool(const PageColumnComponentProperties&)> check;
    };
    const std::vector<Case> cases{
        {"<panel id=\"p\" componentId=\"c\"/>", PageComponentKind::panel,
         [](auto& c) {
             // The first as<PagePanel>() is tested before the second is dereferenced, so a
             // component of another kind fails the check instead of crashing it. Since c is auto&,
             // as is a dependent name and needs the word template; without it the < would be read
             // as less-than.
             return c.template as<PagePanel>() && c.template as<PagePanel>()->identifier() == "p";
         }},
        {"<form id=\"f\" componentId=\"c\" appLinkName=\"crm\" componentLinkName=\"Lead\"/>",
         PageComponentKind::form,
         [](auto& c) {
             return c.template as<PageForm>() && c.template as<PageForm>()->componentLinkName == "Lead";
         }},
        {"<chart componentId=\"c\" data=\"{}\"/>", PageComponentKind::chart,
         [](auto& c) { return c.template as<PageChart>() && c.template as<PageChart>()->data == "{}"; }},
        {"<report componentId=\"c\" height=\"300\"/>", PageComponentKind::report,
         [](auto& c) { return c.template as<PageReport>() && c.template as<PageReport>()->height == 300; }},
        {"<list componentId=\"c\" columns=\"2\"/>", PageComponentKind::list,
         [](auto& c) {
             return c.template as<PageList>() && c.template as<PageList>()->numberOfColumns == 2;
         }},
        {"<snippet componentId=\"c\"><![CDATA[<b>Hi</b>]]></snippet>", PageComponentKind::snippet,
         [](auto& c) { return c.template as<PageDSP>() && c.template as<PageDSP>()->html == "<b>Hi</b>"; }},
        {"<embed componentId=\"c\" url=\"https://example.org\"/>", PageComponentKind::embed,
         [](auto& c) {
             return c.template as<PageEmbed>() && c.template as<PageEmbed>()->url == "https://example.org";
         }},
        {"<gauge componentId=\"c\" showDetail=\"true\"/>", PageComponentKind::gauge,
         [](auto& c) { return c.template as<PageGauge>() && c.template as<PageGauge>()->showsDetailView; }},
        {"<searchBar componentId=\"c\" placeholder=\"Find\"/>", PageComponentKind::searchBar,
         [](auto& c) {
             return c.template as<PageSearchBar>() && c.template as<PageSearchBar>()->placeholder == "Find";
         }},
        {"<arViewer componentId=\"c\" arSetIds=\"1,2\"/>", PageComponentKind::arViewer,
         [](auto& c) {
             return c.template as<PageARViewer>() && c.template as<PageARViewer>()->arSetIds == "1,2";
         }},
        {"<widget componentId=\"c\" url=\"https://w.example\"/>", PageComponentKind::widget,
         [](auto& c) {
             return c.template as<PageWidget>() && c.template as<PageWidget>()->url == "https://w.example";
         }},
    };
    for (const auto& c : cases) {
        // The trace adds the case's markup to any failure in this pass of the loop, which
        // otherwise would not show which component broke.
        SCOPED_TRACE(c.markup);
        const auto page = parsed(pageWith(c.markup));
        // The size assertions guard the unchecked indexing that follows. An ASSERT returns from
        // the whole test, so when one fails the remaining cases are not run.
        ASSERT_EQ(page.rows.size(), 1u);
        ASSERT_EQ(page.rows[0].columns.size(), 1u);
        const auto& component = page.rows[0].columns[0].component;
        ASSERT_TRUE(component);
        EXPECT_EQ(component->kind, c.kind);
        // The enumerators of PageComponentKind and the alternatives of model must stay in the same
        // order. A kind inserted in the middle of one list but not the other makes the index
        // differ from the enumerator's number here, even when the kind itself was parsed
        // correctly.
        EXPECT_EQ(component->model.index(), std::size_t(c.kind)) << "kinds keep their raw values";
        EXPECT_TRUE(c.check(*component));
    }
}

// The second column holds a nested row with a panel beside it. That must still parse, unlike two
// components side by side in a column, which FaultsNameTheirPlace expects to be refused.
TEST(PageMarkup, PageRowsColumnsAndTitles) {
    const auto page = parsed(R"(<page cardLayout="true" oneByOne="true" bgColor="#f2f4f5">
        <row id="top" height="120px">
          <column width="30%" bgColor="#ffffff" singleComponent="true">
            <report componentId="r1"><title text="Orders" color="#112233" size="18" bold="true"/></report>
          </column>
          <column width="auto">
            <row id="inner"><column><panel componentId="p"/></column></row>
            <panel componentId="ignored"/>
          </column>
        </row>
      </page>)");
    EXPECT_TRUE(page.isCardLayout);
    EXPECT_TRUE(page.isOneByOneLayout);
    // The markup says nothing about this flag, so it must come out false while the two flags set
    // beside it come out true.
    EXPECT_FALSE(page.isOneComponentPage);
    EXPECT_EQ(page.backgroundColor, "#f2f4f5");
    const auto& row = page.rows.at(0);
    EXPECT_EQ(row.identifier, "top");
    // A px suffix gives points, so "120px" is points(120), while "30%" below is percentage(30),
    // the number as written and not a fraction of one.
    EXPECT_EQ(row.height, SizeValue::points(120));
    const auto& first = row.columns.at(0);
    EXPECT_EQ(first.width, SizeValue::percentage(30));
    EXPECT_TRUE(first.isSingleComponent);
    // The component is tested before its title is reached, and both are needed by the dereferences
    // that follow.
    ASSERT_TRUE(first.component && first.component->title);
    EXPECT_EQ(first.component->title->text, "Orders");
    EXPECT_EQ(first.component->title->fontSize, 18);
    EXPECT_TRUE(first.component->title->bold);
    const auto& second = row.columns.at(1);
    EXPECT_EQ(second.width, SizeValue::automatic());
    ASSERT_TRUE(second.rows);
    EXPECT_EQ(second.rows->at(0).identifier, "inner");
    // The two are the 30% and the auto column of row "top". Descending into row "inner" would add
    // its column and give 3.
    EXPECT_EQ(page.extractPageColumns().size(), 2u) << "a column's own rows stay inside it";
}

// The panel is read straight from an XML node, with no page around it. Its five columns cover a
// text, a button, an image, a blank and a nested row, and are checked in that order.
TEST(PageMarkup, PanelColumnsAndTheirLeaves) {
    auto node = XMLNode::node(R"(<panel id="p1" componentId="c1" bgColor="#ffffff">
        <panelRow width="fill" height="80px">
          <panelColumn id="pc1" width="25%" padding="8 12 8 12" hAlign="center" vAlign="middle"
                       borderColor="#ff0000" borderWidth="2" bgColor="#eeeeee">
            <action type="url" url="https://example.org" window="new"><confirmation message="Sure?"/></action>
            <bgImage sourceType="file" source="back.png" size="fit" hAlign="right" vAlign="bottom"
                     repeat="repeat-x" overlay="#00000080"/>
            <element type="Text" id="t1" value="Hello" color="#000000" size="14px" bold="true" align="center"
                     maxLines="2" externalData="true" renderAsHtml="true" padding="4" cornerRadius="3">
              <prefix value="Hi:" color="#888888"/>
              <suffix value="!"/>
            </element>
          </panelColumn>
          <panelColumn width="100px"><element type="Button" value="Go" rounded="true"/></panelColumn>
          <panelColumn><element type="Image" imageType="icon" value="e900" solid="true" width="120px"/></panelColumn>
          <panelColumn><element type="Blank"/></panelColumn>
          <panelColumn><panelRow><panelColumn/></panelRow></panelColumn>
        </panelRow>
      </panel>)");
    ASSERT_TRUE(node);
    auto panel = NSXMLParser::panel(*node);
    // The streamed message is evaluated only when the assertion fails, so error() is not asked for
    // on a panel that parsed.
    ASSERT_TRUE(panel) << panel.error()->localizedDescription();
    EXPECT_EQ(panel->identifier(), "p1");
    const auto& row = panel->rows.at(0);
    EXPECT_EQ(row.width, SizeValue::fill());
    EXPECT_EQ(row.height, SizeValue::points(80));
    // The columns are indexed with [] up to 4 from here on, so a shorter row has to end the test
    // at this point.
    ASSERT_EQ(row.columns.size(), 5u);

    const auto& text = row.columns[0];
    EXPECT_EQ(text.identifier, "pc1");
    EXPECT_EQ(text.width, SizeValue::percentage(25));
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between macro arguments.
    EXPECT_EQ(text.insets, (EdgeInsets{8, 12, 8, 12}));
    EXPECT_EQ(text.horizontalAlignment, PanelColumn::HorizontalAlignment::center);
    // Vertical alignment writes its centre as "middle" in markup, horizontal alignment as
    // "center". The words are not interchangeable: hAlign="middle" is one of the faults checked
    // further down.
    EXPECT_EQ(text.verticalAlignment, PanelColumn::VerticalAlignment::center);
    EXPECT_EQ(text.borderWidth, 2);
    ASSERT_TRUE(text.action);
    EXPECT_EQ(text.action->type, PageActionProperties::ActionType::url);
    EXPECT_EQ(text.action->window, "new");
    ASSERT_TRUE(text.action->confirmation);
    EXPECT_EQ(text.action->confirmation->message, "Sure?");
    ASSERT_TRUE(text.backgroundImage);
    EXPECT_EQ(text.backgroundImage->sourceType, PanelBackgroundImageProperties::SourceType::fileName);
    EXPECT_EQ(text.backgroundImage->repeatMode,
              PanelBackgroundImageProperties::RepeatMode::repeatHorizontally);
    EXPECT_EQ(text.backgroundImage->overlayColor, "#00000080");
    // An element has a separate place for each sort of leaf, so finding text filled shows which
    // sort was built, and makes the reference taken next valid.
    ASSERT_TRUE(text.element && text.element->text);
    const auto& leaf = *text.element->text;
    EXPECT_EQ(leaf.value, "Hello");
    EXPECT_TRUE(leaf.bold);
    // Text alignment is kept as a number, unlike the column's enumerations, and "center" maps to
    // 1.
    EXPECT_EQ(leaf.alignment, 1);
    EXPECT_EQ(leaf.maxLines, 2);
    EXPECT_TRUE(leaf.showsExternalData);
    EXPECT_TRUE(leaf.renderAsHtml);
    // A single length stands for all four sides, so padding="4" gives 4, 4, 4, 4.
    EXPECT_EQ(leaf.insets, (EdgeInsets{4, 4, 4, 4}));
    EXPECT_EQ(leaf.cornerRadius, 3);
    ASSERT_TRUE(leaf.prefix && leaf.suffix);
    EXPECT_EQ(leaf.prefix->value, "Hi:");
    EXPECT_EQ(leaf.suffix->value, "!");

    EXPECT_EQ(row.columns[1].width, SizeValue::points(100));
    ASSERT_TRUE(row.columns[1].element && row.columns[1].element->button);
    EXPECT_TRUE(row.columns[1].element->button->rounded);
    ASSERT_TRUE(row.columns[2].element && row.columns[2].element->image);
    EXPECT_EQ(row.columns[2].element->image->imageType, ImageType::icon);
    EXPECT_EQ(row.columns[2].element->image->width, SizeValue::points(120));
    EXPECT_EQ(row.columns[3].element->kind, PanelColumnViewProperties::Kind::blank);
    ASSERT_TRUE(row.columns[4].rows);
    // A panel column that contains rows has no element of its own.
    EXPECT_FALSE(row.columns[4].element);
}

// The model's rarely set groups live apart from their element, yet a copy
// is a value of its own: changing or dropping a group of the copy leaves
// the original as it was, and equality compares what the groups hold.
TEST(PageMarkup, ACopiedPanelIsAValueOfItsOwn) {
    // The adjacent raw literals join into one string with no whitespace between the tags.
    auto node = XMLNode::node(R"(<panel id="p" componentId="c"><panelRow><panelColumn id="pc">)"
                              R"(<action type="url" url="https://example.org"/><bgImage source="back.png"/>)"
                              R"(<element type="Text" id="t" value="Hello"><prefix value="Hi:"/></element>)"
                              R"(</panelColumn></panelRow></panel>)");
    ASSERT_TRUE(node);
    const auto parsedPanel = NSXMLParser::panel(*node);
    ASSERT_TRUE(parsedPanel);
    // Being const, the original can't be changed by name, so any difference seen in it later could
    // only come through storage shared with a copy.
    const PagePanel original = *parsedPanel;
    struct Case {
        const char* name;
        // Each change receives the copy's only panel column and touches one group: altering a
        // value, removing a group, or adding one the original lacks.
        std::function<void(PanelColumn&)> change;
    } cases[] = {
        {"the action's address", [](PanelColumn& c) { c.action->url = "https://example.com"; }},
        {"no action", [](PanelColumn& c) { c.action.reset(); }},
        {"the prefix", [](PanelColumn& c) { c.element->text->prefix->value = "Yo:"; }},
        {"no background", [](PanelColumn& c) { c.backgroundImage = std::nullopt; }},
        {"a button instead", [](PanelColumn& c) { c.element->button = ButtonProperties{}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps an earlier change from making a later comparison
        // differ.
        PagePanel copy = original;
        EXPECT_EQ(copy, original);
        c.change(copy.rows.at(0).columns.at(0));
        EXPECT_NE(copy, original);
        const auto& column = original.rows.at(0).columns.at(0);
        // A removal that reached the original would show here, before the checks below dereference
        // the same groups.
        ASSERT_TRUE(column.action && column.backgroundImage && column.element && column.element->text);
        EXPECT_EQ(column.action->url, "https://example.org");
        EXPECT_EQ(column.element->text->prefix->value, "Hi:");
        EXPECT_FALSE(column.element->button);
        // This goes through assignment onto a changed copy, where the line above the loop's first
        // comparison used copy construction. After "no action", for example, assignment has to
        // bring the missing action back.
        copy = original;
        EXPECT_EQ(copy, original);
    }
}

// Broken or empty XML is reported by line, while XML that reads well but doesn't fit the model is
// reported by what is wrong, with a path such as page.row[0].column[0] whose indices count from
// zero.
TEST(PageMarkup, FaultsNameTheirPlace) {
    struct Case {
        std::string markup;
        std::string expected;  // part of the message
    };
    const std::vector<Case> cases{
        {"<page><row>", "line 1"},
        {"", "line 1"},
        {"<panel/>", "not <page>"},
        {pageWith("<table/>"), "page.row[0].column[0]: <table> is no component"},
        {pageWith("<panel/><form/>"), "a column holds one component"},
        {"<page><column/></page>", "<column> does not belong in a page"},
        {"<page><row height=\"tall\"/></page>", "page.row[0]: attribute height is no size"},
        {"<page cardLayout=\"yes\"/>", "cardLayout is no flag"},
        {pageWith("<panel><panelRow><panelColumn><element type=\"Video\"/></panelColumn></panelRow></panel>"),
         "\"Video\" is no element type"},
        {pageWith("<panel><panelRow><panelColumn><element type=\"Blank\"/><element type=\"Blank\"/>"
                  "</panelColumn></panelRow></panel>"),
         "a panel column holds one element"},
        {pageWith("<panel><panelRow><panelColumn padding=\"1 2\"/></panelRow></panel>"),
         "padding needs one length or four"},
        {pageWith("<panel><panelRow><panelColumn hAlign=\"middle\"/></panelRow></panel>"),
         "\"middle\" is not one of"},
        {pageWith("<list columns=\"0\"/>"), "columns is below 1"},
        {pageWith("<list><records><record><value key=\"n\" "
                  "type=\"number\">many</value></record></records></list>"),
         "\"many\" is no number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        auto page = NSXMLParser::parsePage(c.markup);
        // error() is read next, so a page that parsed after all has to stop the test here.
        ASSERT_FALSE(page);
        // Only a part of the message is compared, so the wording around it may change without
        // breaking the case; npos means the part was not found.
        EXPECT_NE(page.error()->localizedDescription().find(c.expected), std::string::npos)
            << page.error()->localizedDescription();
    }
}

TEST(PageMarkup, ListRecordsKeepTheirTypesAndTemplate) {
    const auto page = parsed(pageWith(R"(<list id="l" componentId="c" columns="2">
        <panel><panelRow><panelColumn><element type="Text" value="Name"/></panelColumn></panelRow></panel>
        <records>
          <record><value key="Name">Ann</value><value key="Age" type="number">31</value></record>
          <record><value key="Active" type="bool">true</value></record>
        </records></list>)"));
    // The pointer refers into page, which must stay alive as a named local for as long as list is
    // used.
    const auto* list = page.rows.at(0).columns.at(0).component->as<PageList>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->identifier(), "l");
    // The panel placed directly in the list becomes its template, while the records are gathered
    // separately.
    ASSERT_TRUE(list->records && list->templatePanel);
    ASSERT_EQ(list->records->size(), 2u);
    // A value without a type attribute is kept as a string. std::get throws when another
    // alternative is held, so these lines check the stored type as well as the value: "31" with
    // type number must be a double.
    EXPECT_EQ(std::get<std::string>(list->records->at(0).at("Name")), "Ann");
    EXPECT_EQ(std::get<double>(list->records->at(0).at("Age")), 31);
    EXPECT_TRUE(std::get<bool>(list->records->at(1).at("Active")));
}

// parseNode picks the result's type from the node: a row gives a PageRow, and an element of type
// Text gives a PageText directly, with no panel column around it.
TEST(PageMarkup, RefreshedPiecesParseByTheirNameAndFaultsGiveNothing) {
    auto row = XMLNode::node("<row id=\"r2\"><column><panel componentId=\"p\"/></column></row>");
    ASSERT_TRUE(row);
    auto parsedRow = NSXMLParser::parseNode(*row);
    ASSERT_TRUE(parsedRow);
    ASSERT_TRUE(std::holds_alternative<PageRow>(*parsedRow));
    EXPECT_EQ(std::get<PageRow>(*parsedRow).identifier, "r2");

    auto text = XMLNode::node("<element type=\"Text\" id=\"t\" value=\"new\"/>");
    auto parsedText = NSXMLParser::parseNode(*text);
    ASSERT_TRUE(parsedText && std::holds_alternative<PageText>(*parsedText));
    EXPECT_EQ(std::get<PageText>(*parsedText).value, "new");

    // The three are refused for different reasons: a bad attribute value, an unknown name, and a
    // Blank element, which is accepted inside a panel column but gives nothing as a piece on its
    // own.
    for (const auto* bad : {"<row height=\"x\"/>", "<nothing/>", "<element type=\"Blank\"/>"}) {
        SCOPED_TRACE(bad);
        auto node = XMLNode::node(bad);
        // The markup is well-formed XML, so the node exists and the refusal comes from parseNode.
        ASSERT_TRUE(node);
        EXPECT_FALSE(NSXMLParser::parseNode(*node));
    }
}

TEST(PageMarkup, ExternalDataIdsFollowTheTreeAndKeepDuplicates) {
    const auto page = parsed(R"(<page>
        <row><column><panel><panelRow>
          <panelColumn><element type="Text" id="a" externalData="true"/></panelColumn>
          <panelColumn><element type="Text" id="plain"/></panelColumn>
          <panelColumn><panelRow><panelColumn><element type="Text" id="b" externalData="true"/></panelColumn></panelRow></panelColumn>
        </panelRow></panel></column>
        <column><row><column><panel><panelRow><panelColumn><element type="Text" id="a" externalData="true"/>
        </panelColumn></panelRow></panel></column></row></column></row>
        <row><column><report componentId="r"/></column></row>
      </page>)");
    // The order is depth first, as written: "a" in the first column, "plain" skipped because it
    // lacks the flag, "b" from the nested panel row, then "a" again from the row nested in the
    // second column. The report adds nothing, and the repeated id is kept, so the result can't be
    // collected in a set.
    EXPECT_EQ(plexora::externalDataFetchIds(page), (std::vector<std::string>{"a", "b", "a"}));
}

}  // namespace pagemarkup
