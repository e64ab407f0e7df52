// Texts that wrap make their rows as tall as all their lines: a panel's
// text in a table row measured at a phone's width.

#include "page/PageFakes.h"

#include "OML/OMLPageViews/PagePanelView.h"
#include "OML/OMLPageViews/TextView.h"
#include "support/AppFixture.h"

#include "Extensions/UIView+Layout.h"
#include "OMLKit/NSXMLParser.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UITextView.h"

#include <gtest/gtest.h>

namespace wrappedtextheight {

using namespace plexora;

// A panel with one text in one padded column. The text goes into an attribute unescaped, so it
// must hold no quotes or ampersands. If parsing fails the panel is empty, and the test stops where
// it finds no text view.
OMLKit::PagePanel wrappingPanel(const std::string& text) {
    auto node = OMLKit::XMLNode::node(
        R"(<panel><panelRow><panelColumn padding="8 12 8 12"><element type="Text" id="t" size="17px" value=")" +
        text + R"("/></panelColumn></panelRow></panel>)");
    auto panel = node ? OMLKit::NSXMLParser::panel(*node)
                      : OMLKit::MarkupResult<OMLKit::PagePanel>(OMLKit::PagePanel{});
    return panel ? *panel : OMLKit::PagePanel{};
}

// Searches depth first, the view itself before its children, and gives null when there is no text
// view.
TextView* firstTextView(UIKit::UIView& view) {
    if (auto* text = dynamic_cast<TextView*>(&view)) return text;
    for (const auto& sub : view.subviews())
        if (auto* found = firstTextView(*sub)) return found;
    return nullptr;
}

class WrappedTextHeightTest : public AppFixture {};

TEST_F(WrappedTextHeightTest, APanelRowIsAsTallAsItsWrappedText) {
    const auto model = wrappingPanel("Backflow preventer due for test at the north gate of the plant");
    auto panel = PageParentView::make<PagePanelView>(model, true, std::weak_ptr<PageDelegate>());
    auto cell = UIKit::UIView::make<UIKit::UITableViewCell>(UIKit::UITableViewCellStyle::default_, "row");
    panel->setTranslatesAutoresizingMaskIntoConstraints(false);
    cell->contentView().addSubview(panel);
    fillSuperView(*panel);
    auto* text = firstTextView(*panel);
    ASSERT_NE(text, nullptr);
    // The column's side padding of 12 each leaves 351 of the 375 points for the text.
    const auto wrapped = text->textLabel()->sizeThatFits({375 - 24, 0}).height;
    // A width of zero gives the unwrapped height, so this proves that the sample text really needs
    // more than one line.
    ASSERT_GT(wrapped, text->textLabel()->sizeThatFits({0, 0}).height * 1.5)
        << "the text wraps at this width";
    // The width is binding and the height yields, so the result is the least height the
    // constraints allow.
    const auto measured = cell->systemLayoutSizeFitting({375, 0}, UIKit::LayoutPriority::required,
                                                        UIKit::LayoutPriority::fittingSizeLevel);
    // 16 is the padding of 8 above and 8 below.
    EXPECT_EQ(measured.height, wrapped + 16) << "the text's lines and the column's padding";

    // A second panel, as the first belongs to the cell. This one is really laid out, so the
    // measured height is checked against the drawn label.
    auto shown = PageParentView::make<PagePanelView>(model, true, std::weak_ptr<PageDelegate>());
    UIKit::TestDriver driver(pagetests::hostScreen(shown));
    driver.resizeWindow({375, 800});
    driver.pump();
    auto* shownText = firstTextView(*shown);
    ASSERT_NE(shownText, nullptr);
    EXPECT_EQ(shownText->textLabel()->frame().size.height, wrapped) << "no line is cut off";
    EXPECT_EQ(shown->frame().size.height, wrapped + 16);
}

}  // namespace wrappedtextheight
