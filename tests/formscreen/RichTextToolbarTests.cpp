// The editor's toolbar on the fake page: the field's tools in toolbar
// groups, the buttons' widths and separators, what a tap sends and whom it
// tells, the cycling alignment button, and the format states the page
// reports.

#include "Form/RichTextEditor/RichTextEditorButton.h"
#include "Form/RichTextEditor/RichTextEditorToolbar.h"
#include "Form/RichTextEditor/RichTextEditorView.h"
#include "Form/RichTextEditor/RichTextToolGroup.h"

#include "support/AppFixture.h"

#include "Foundation/NotificationCenter.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIStackView.h"
#include "WebKit/FakeWebEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <sstream>
#include <typeinfo>

namespace richtexttoolbar {

using plexora::RichTextEditorButton;
using plexora::RichTextEditorGroupButton;
using plexora::RichTextToolGroup;
using RIRavaRodidirov::RichTextTool;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Type = RichTextToolGroup::Type;
using WebKit::JSValue;

// Turns raw names into tools, keeping order and duplicates. Each name has to be a known raw value,
// because the lookup result is dereferenced directly.
std::vector<RichTextTool> tools(const std::vector<std::string>& raw) {
    std::vector<RichTextTool> out;
    for (const auto& r : raw) out.push_back(*RIRavaRodidirov::richTextToolFromRawValue(r));
    return out;
}

TEST(RichTextToolGroupsTest, ToolsFallIntoGroupsInTheToolbarsOrder) {
    struct Case {
        std::vector<std::string> tools;
        std::vector<RichTextToolGroup> groups;
    };
    // Groups come out in the toolbar's fixed order whatever the input order, and groups without
    // tools are left out. Within a group the given order stays, as with italic before bold, and
    // duplicates stay too. Alignments are the exception and are sorted left, centre, right, full.
    const std::vector<Case> cases = {
        {{}, {}},
        {{"quote", "bold"}, {{Type::fontAttributes, tools({"bold"})}, {Type::quote, tools({"quote"})}}},
        {{"justifyfull", "justifyright", "justifyleft", "justifycenter"},
         {{Type::alignments, tools({"justifyleft", "justifycenter", "justifyright", "justifyfull"})}}},
        {{"italic", "bold"}, {{Type::fontAttributes, tools({"italic", "bold"})}}},
        {{"link", "table", "inserthorizontalrule"},
         {{Type::horizontalRule, tools({"inserthorizontalrule"})},
          {Type::table, tools({"table"})},
          {Type::url, tools({"link"})}}},
        {{"bold", "bold"}, {{Type::fontAttributes, tools({"bold", "bold"})}}},
        {{"insertHTML", "superscript", "indent", "fontcolor", "removeformat", "insertorderedlist"},
         {{Type::fontProperties, tools({"fontcolor"})},
          {Type::removeFormat, tools({"removeformat"})},
          {Type::indents, tools({"indent"})},
          {Type::lists, tools({"insertorderedlist"})},
          {Type::subSuper, tools({"superscript"})},
          {Type::inserts, tools({"insertHTML"})}}},
    };
    for (const auto& c : cases) EXPECT_EQ(plexora::toolbarGroups(tools(c.tools)), c.groups) << c.tools.size();
}

// Stores the raw names of the pressed tools in order, so a test can compare a whole sequence of
// taps at once.
class PressRecorder : public plexora::RichTextEditorToolbarDelegate {
public:
    void richEditorToolbarPressed(RichTextTool tool) override {
        pressed.emplace_back(RIRavaRodidirov::rawValue(tool));
    }
    std::vector<std::string> pressed;
};

// Joins a toolbar to a real editor view whose page is faked: every script the page is asked to run
// is recorded and answered from a table.
class RichTextToolbarTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        editor = plexora::RichTextEditorView::make({0, 0, 320, 400});
        // The last page is the one belonging to the editor just made, so it has to be fetched
        // before anything else creates a page.
        page = WebKit::FakeWebEngine::shared()->lastPage();
        // The answers are looked up at each call, so a test can add some after the toolbar is
        // built. A script without an entry gets the boolean false, which reads as a format that is
        // off.
        page->setEvaluator([this](const std::string& script) -> Base::Expected<JSValue, Base::Error> {
            scripts.push_back(script);
            const auto answer = answers.find(script);
            return answer == answers.end() ? JSValue::fromJSON("false") : answer->second;
        });
    }
    // Builds the buttons first and connects delegate and editor afterwards. Whatever the page is
    // asked while connecting is pumped through and then cleared, so a test sees only the scripts
    // it causes itself.
    std::shared_ptr<plexora::RichTextEditorToolbar> build(const std::vector<std::string>& raw) {
        auto toolbar = plexora::RichTextEditorToolbar::make({0, 0, 320, 54});
        toolbar->options = tools(raw);
        toolbar->groups = plexora::toolbarGroups(toolbar->options);
        toolbar->updateToolbar();
        toolbar->delegate = recorder;
        toolbar->editor = editor;
        pump();
        scripts.clear();
        return toolbar;
    }
    // Pumps first so that queued scripts arrive, then empties the record. Each call therefore
    // returns just what was sent since the previous one.
    std::vector<std::string> takeScripts() {
        pump();
        auto taken = scripts;
        scripts.clear();
        return taken;
    }
    // Finds a tool's own button among the stack's views, which keep owning it. The alignment tools
    // share one button of another type, so asking for one of them gives nullptr.
    static RichTextEditorButton* button(plexora::RichTextEditorToolbar& toolbar, const std::string& raw) {
        for (const auto& view : toolbar.stackView()->arrangedSubviews())
            if (auto* b = dynamic_cast<RichTextEditorButton*>(view.get());
                b && RIRavaRodidirov::rawValue(b->tool()) == raw)
                return b;
        return nullptr;
    }
    // Needs a toolbar built with at least one alignment tool; without that group, at() throws.
    static RichTextEditorGroupButton& alignments(plexora::RichTextEditorToolbar& toolbar) {
        return *toolbar.groupButtons().at(Type::alignments);
    }
    // The group keeps the alignment in force at the front of its list, so the first tool is the
    // one the button stands for.
    static std::string current(plexora::RichTextEditorToolbar& toolbar) {
        return std::string(RIRavaRodidirov::rawValue(alignments(toolbar).group().tools.front()));
    }

    std::shared_ptr<plexora::RichTextEditorView> editor;
    WebKit::FakeWebPage* page = nullptr;
    std::shared_ptr<PressRecorder> recorder = std::make_shared<PressRecorder>();
    std::vector<std::string> scripts;
    // Keyed by the exact script text, including the semicolon and the spelling of the command.
    std::map<std::string, JSValue> answers;
};

TEST_F(RichTextToolbarTest, ButtonsStandGroupByGroupWithALineBetweenGroups) {
    auto toolbar =
        build({"quote", "justifyright", "italic", "justifyleft", "bold", "justifycenter", "justifyfull"});
    const auto& arranged = toolbar->stackView()->arrangedSubviews();
    // Seven tools make four views: italic, bold and quote have a button each, and the four
    // alignments share one.
    ASSERT_EQ(arranged.size(), 4u);
    std::vector<std::string> order;
    std::vector<double> widths;
    std::vector<std::size_t> lines;
    for (const auto& view : arranged) {
        std::size_t plainViews = 0;
        for (const auto& sub : view->subviews()) {
            const UIKit::UIView& shown = *sub;
            // A separator is a plain UIView. The exact type is compared, so labels, image views
            // and other subclasses inside a button are not counted as lines.
            plainViews += typeid(shown) == typeid(UIKit::UIView) ? 1 : 0;
        }
        lines.push_back(plainViews);
        if (auto* b = dynamic_cast<RichTextEditorButton*>(view.get())) {
            order.emplace_back(RIRavaRodidirov::rawValue(b->tool()));
            widths.push_back(b->widthConstraint()->constant());
        } else {
            order.emplace_back("alignments");
            // The shared alignment button is not a RichTextEditorButton, so its entry is a fixed
            // 80 and the width check below measures the other three.
            widths.push_back(80);
        }
    }
    EXPECT_THAT(order, ElementsAre("italic", "bold", "alignments", "quote"));
    EXPECT_THAT(widths, ElementsAre(66, 66, 80, 80));
    // Italic has no line because bold follows in the same group. Bold and the alignments close
    // their groups, and quote closes the last one.
    EXPECT_THAT(lines, ElementsAre(0, 1, 1, 0))
        << "a line after each group's last button but the last group's";
    EXPECT_EQ(current(*toolbar), "justifyleft");

    auto triple = build({"bold", "italic", "underline"});
    std::vector<std::pair<double, double>> insets;
    for (const auto* raw : {"bold", "italic", "underline"}) {
        auto* b = button(*triple, raw);
        insets.emplace_back(b->imageEdgeInsets().left, b->imageEdgeInsets().right);
        widths.push_back(b->widthConstraint()->constant());
    }
    // The outer sides of a group get 28 points and the inner ones 14. That leaves 24 in every
    // case: 66 - 28 - 14 at the ends and 52 - 14 - 14 in the middle. A button alone in its group,
    // at 80, has room for 28 on both sides.
    EXPECT_THAT(insets, ElementsAre(std::pair{28.0, 14.0}, std::pair{14.0, 14.0}, std::pair{14.0, 28.0}));
    // The widths were appended to those of the first toolbar, so the last three belong to this
    // one.
    EXPECT_THAT(std::vector<double>(widths.end() - 3, widths.end()), ElementsAre(66, 52, 66));
}

TEST_F(RichTextToolbarTest, ATapRunsTheToolTellsTheDelegateAndAsksAgainForItsOwnState) {
    auto toolbar = build({"bold", "underline", "indent", "subscript", "superscript", "fontsize", "link"});
    struct Case {
        const char* tool;
        std::vector<std::string> scripts;
    };
    // A tool with an on or off state is followed by a query for that state only, not for the whole
    // bar. Indent has no state to ask for, subscript asks for superscript as well, and fontsize
    // and link send nothing and are left to the delegate.
    const std::vector<Case> cases = {
        {"bold", {"RE.setBold();", "RE.isCommandEnabled('bold');"}},
        {"underline", {"RE.setUnderline();", "RE.isCommandEnabled('underline');"}},
        {"indent", {"RE.setIndent();"}},
        {"subscript",
         {"RE.setSubscript();", "RE.isCommandEnabled('subscript');", "RE.isCommandEnabled('superscript');"}},
        {"fontsize", {}},
        {"link", {}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(button(*toolbar, c.tool)->simulateTap()) << c.tool;
        // Taking the scripts after each tap keeps one tool's queries out of the next case.
        EXPECT_EQ(takeScripts(), c.scripts) << c.tool;
    }
    EXPECT_THAT(recorder->pressed,
                ElementsAre("bold", "underline", "indent", "subscript", "fontsize", "link"));

    // The fixture holds the editor, and the toolbar must not keep it alive. A tap then runs no
    // script.
    editor.reset();
    recorder->pressed.clear();
    button(*toolbar, "bold")->simulateTap();
    EXPECT_THAT(recorder->pressed, ElementsAre("bold"))
        << "with the editor gone taps still reach the delegate";
    EXPECT_THAT(takeScripts(), IsEmpty());
}

TEST_F(RichTextToolbarTest, TheAlignmentButtonCyclesAndFollowsThePage) {
    auto toolbar = build({"justifyleft", "justifycenter", "justifyright", "justifyfull"});
    auto& group = alignments(*toolbar);
    // A tap moves to the next alignment and applies that one, so from left the first script sent
    // sets centre.
    group.simulateTap();
    EXPECT_THAT(takeScripts(), ElementsAre("RE.setJustifyCenter();"));
    EXPECT_EQ(current(*toolbar), "justifycenter");
    // Three more taps go through right and full and back to left.
    for (int i = 0; i < 3; ++i) group.simulateTap();
    EXPECT_EQ(current(*toolbar), "justifyleft") << "four taps come round";
    EXPECT_THAT(recorder->pressed,
                ElementsAre("justifycenter", "justifyright", "justifyfull", "justifyleft"));

    // Drops the scripts of those three taps, so that only the queries set off by the notification
    // remain.
    scripts.clear();
    // The page's command is spelled with a capital, 'justifyRight', while the tool's raw name is
    // "justifyright". An entry under the raw name would never match.
    answers["RE.isCommandEnabled('justifyRight');"] = JSValue::fromJSON("true");
    Foundation::NotificationCenter::defaultCenter().post(plexora::RichTextEditorView::focusNotification());
    std::vector<std::string> asked;
    // The notification may refresh other states too, so only the alignment queries are kept for
    // the comparison.
    for (const auto& script : takeScripts())
        if (script.find("justify") != std::string::npos) asked.push_back(script);
    // Left is asked first and answered with the default false, then right says yes, so centre and
    // full are not asked at all.
    EXPECT_THAT(asked,
                ElementsAre("RE.isCommandEnabled('justifyLeft');", "RE.isCommandEnabled('justifyRight');"))
        << "one query after another, stopping at the first yes";
    EXPECT_EQ(current(*toolbar), "justifyright");
    // The cycle goes on from the alignment the page reported, right to full, and not from the last
    // one tapped.
    group.simulateTap();
    EXPECT_THAT(takeScripts(), ElementsAre("RE.setJustifyFull();"));
}

TEST_F(RichTextToolbarTest, FormatButtonsShowOnlyAPlainYesAsActive) {
    auto toolbar = build({"bold", "italic", "underline", "subscript"});
    // Bold and subscript get a JSON true, italic the string "true", and underline no entry at all,
    // so it falls back to false.
    answers["RE.isCommandEnabled('bold');"] = JSValue::fromJSON("true");
    answers["RE.isCommandEnabled('italic');"] = JSValue::string("true");
    answers["RE.isCommandEnabled('subscript');"] = JSValue::fromJSON("true");
    Foundation::NotificationCenter::defaultCenter().post(plexora::RichTextEditorView::touchEndNotification());
    pump();
    // Full opacity marks an active format and half opacity an inactive one.
    EXPECT_EQ(button(*toolbar, "bold")->alpha(), 1.0);
    EXPECT_EQ(button(*toolbar, "italic")->alpha(), 0.5) << "the text \"true\" is not a yes";
    EXPECT_EQ(button(*toolbar, "underline")->alpha(), 0.5);
    EXPECT_EQ(button(*toolbar, "subscript")->alpha(), 1.0);
}

TEST_F(RichTextToolbarTest, TheCompactAndRegularFormsSwitchBack) {
    auto toolbar = build({"bold"});
    // Goes to the regular form and back, because a height, corner radius or hidden separator that
    // is not undone would show only on the return.
    toolbar->setRegular();
    EXPECT_EQ(toolbar->frame().height(), 64);
    EXPECT_TRUE(toolbar->separator()->isHidden());
    EXPECT_EQ(toolbar->scrollView()->layer().cornerRadius(), 10);
    toolbar->setCompact();
    EXPECT_EQ(toolbar->frame().height(), 54);
    EXPECT_FALSE(toolbar->separator()->isHidden());
    EXPECT_EQ(toolbar->scrollView()->layer().cornerRadius(), 0);
    // The scroll view's frame is only up to date after layout, so that has to run before the
    // comparison with the bounds.
    toolbar->layoutIfNeeded();
    EXPECT_EQ(toolbar->scrollView()->frame(), toolbar->bounds()) << "no insets in the compact form";
}

// A field's many tools on a phone: the row keeps every button's width and
// scrolls sideways from its first tool to its last, in either direction of
// writing.
TEST_F(RichTextToolbarTest, ButtonsWiderThanTheBarScrollSideways) {
    struct Case {
        UIKit::UISemanticContentAttribute direction;
        bool firstOnTheLeft;
    };
    for (const auto& c : {Case{UIKit::UISemanticContentAttribute::forceLeftToRight, true},
                          Case{UIKit::UISemanticContentAttribute::forceRightToLeft, false}}) {
        SCOPED_TRACE(c.firstOnTheLeft ? "left to right" : "right to left");
        // Set before the toolbar is built, so the new views are made under this direction. It is
        // not tied to one toolbar and stays in force after the loop.
        UIKit::PlatformSettings::setAppearanceSemanticContentAttribute(c.direction);
        std::istringstream every(
            "bold italic underline strikethrough fontfamily fontsize outdent indent fontcolor bgcolor "
            "removeformat justifyleft justifycenter link table inserthorizontalrule insertunorderedlist "
            "insertorderedlist subscript superscript code insertHTML quote");
        // The stream iterators split the text at spaces into one name per tool, with "bold" first
        // and "quote" last.
        auto toolbar =
            build({std::istream_iterator<std::string>(every), std::istream_iterator<std::string>()});
        toolbar->layoutIfNeeded();
        auto& scroll = *toolbar->scrollView();
        const auto& stack = *toolbar->stackView();
        // At 52 points, the narrowest width in a group, seven buttons already take 364 points on a
        // bar of 320. Squeezing them to fit would show up here.
        for (const auto& view : stack.arrangedSubviews())
            EXPECT_GE(view->frame().width(), 52) << view->className() << " is squeezed";
        // Stops the test if the row fits, since the scrolling checks below would then mean
        // nothing.
        ASSERT_GT(stack.frame().width(), scroll.bounds().width());

        // True only if the whole button lies within the bar. The conversion to the toolbar's
        // coordinates takes the scroll offset into account, and a button cut off at an edge counts
        // as not shown.
        const auto onBar = [&](const std::string& tool) {
            auto* shown = button(*toolbar, tool);
            const auto place = shown->convert(shown->bounds(), toolbar.get());
            return place.minX() >= 0 && place.maxX() <= toolbar->bounds().maxX();
        };
        const auto inset = scroll.adjustedContentInset();
        // The two extreme offsets, insets included. For example, content 1200 wide without insets
        // on a bar of 320 would scroll from 0 to 880.
        const UIKit::CGFloat leftEnd = -inset.left;
        const UIKit::CGFloat rightEnd = scroll.contentSize().width + inset.right - scroll.bounds().width();
        // Nothing has scrolled yet. Written right to left, the first tool is at the right end of
        // the content, so the bar has to open at that end by itself.
        EXPECT_TRUE(onBar("bold")) << "the row opens at its first tool";
        EXPECT_FALSE(onBar("quote"));
        // The far end is the side away from the first tool: the right one when writing runs left
        // to right, the left one otherwise.
        scroll.setContentOffset({c.firstOnTheLeft ? rightEnd : leftEnd, 0});
        EXPECT_TRUE(onBar("quote")) << "scrolled to its far end, the row shows its last tool";
        EXPECT_FALSE(onBar("bold"));
        scroll.setContentOffset({c.firstOnTheLeft ? leftEnd : rightEnd, 0});
        EXPECT_TRUE(onBar("bold")) << "and scrolls back to its first";
    }
    // Still right to left, left over from the last pass of the loop, so moving this above the loop
    // would change what it tests. Two buttons do not fill the bar.
    auto shortRow = build({"bold", "italic"});
    shortRow->layoutIfNeeded();
    auto* first = button(*shortRow, "bold");
    // The first tool's right edge must meet the bar's right edge, with the spare room on the left.
    EXPECT_EQ(first->convert(first->bounds(), shortRow.get()).maxX(), shortRow->bounds().maxX())
        << "a short right-to-left row stands at the right";
}

}  // namespace richtexttoolbar
