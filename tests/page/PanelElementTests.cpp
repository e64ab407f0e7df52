// Panels and their leaves: texts with prefixes, suffixes, HTML and
// external data; buttons; images; panel columns with their borders,
// backgrounds, nested rows and taps; and the page's colour reader.

#include "page/PageFakes.h"

#include "Gauge/UIColor+GetColorFrom.h"
#include "OML/OMLPageNotifications.h"
#include "OML/OMLPageViews/ButtonView.h"
#include "OML/OMLPageViews/ImageView.h"
#include "OML/OMLPageViews/PagePanelView.h"
#include "OML/OMLPageViews/PanelColumnView.h"
#include "OML/OMLPageViews/PanelRowView.h"
#include "OML/OMLPageViews/TextView.h"
#include "support/AppFixture.h"

#include "Extensions/UIColor+Utilities.h"
#include "Foundation/Data.h"
#include "Foundation/NotificationCenter.h"
#include "OMLKit/NSXMLParser.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TestDriver.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/TextRendering.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"

#include <gtest/gtest.h>

#include <functional>

namespace panelelements {

using namespace plexora;
using pagetests::FakePage;

// Parses in two steps, markup to node and node to panel. A failure in either step is recorded with
// the parser's own description but does not stop the test: the caller gets an empty panel, so
// columnOf's rows.at(0) then throws std::out_of_range.
OMLKit::PagePanel panelOf(const std::string& markup) {
    auto node = OMLKit::XMLNode::node(markup);
    if (!node) ADD_FAILURE() << node.error()->localizedDescription();
    // When the node could not be read, an empty panel is wrapped as a successful result, so the
    // check below passes and one bad markup is reported once, not twice.
    auto panel = node ? OMLKit::NSXMLParser::panel(*node)
                      : OMLKit::MarkupResult<OMLKit::PagePanel>(OMLKit::PagePanel{});
    if (!panel) ADD_FAILURE() << panel.error()->localizedDescription();
    return panel ? *panel : OMLKit::PagePanel{};
}

// Wraps the given text in one row with one column and returns a copy of the parsed column. The
// attributes go in verbatim, so they need their own quotes, and inside may hold an element, an
// action, a bgImage or nested rows.
OMLKit::PanelColumn columnOf(const std::string& attributes, const std::string& inside) {
    return panelOf("<panel><panelRow><panelColumn " + attributes + ">" + inside +
                   "</panelColumn></panelRow></panel>")
        .rows.at(0)
        .columns.at(0);
}

// An element that is not a text gives an empty PageText without a failure here, so a wrong type in
// the markup shows up later as wrong content in the calling test.
OMLKit::PageText textOf(const std::string& element) {
    auto column = columnOf("", element);
    return column.element && column.element->text ? *column.element->text : OMLKit::PageText{};
}

class PanelElementTest : public AppFixture {
protected:
    // GoogleTest builds a new fixture for each test, so downloads, taps and prepared answers do
    // not carry over from one test to the next. Within one test they add up, which is why later
    // checks count on from earlier views. The fixture's reference also keeps the page alive for
    // views that take it as a weak pointer.
    std::shared_ptr<FakePage> page = std::make_shared<FakePage>();
};

// A text that cannot be read is not an error: it comes out as the clear colour, with all four
// parts 0.
TEST(PageColours, ColourTextsInEveryForm) {
    struct Case {
        std::optional<std::string> text;
        double r, g, b, a;
    };
    // In the eight-digit form the last pair is alpha: 80 is 128, so 128/255 or about 0.502. Six
    // digits mean an alpha of 1, and the leading # is required. In the last row alpha 2 ends at 1
    // while red stays above its range at 300/255, about 1.18.
    const std::vector<Case> cases{
        {"rgba(255, 0, 0, 0.5)", 1, 0, 0, 0.5},
        {"rgba(255,0,0)", 0, 0, 0, 0},  // three parts: clear
        {"rgb(0, 128, 255)", 0, 128.0 / 255, 1, 1},
        {"RGB(1,2,3)", 0, 0, 0, 0},  // capitals are not recognised
        {"#ff000080", 1, 0, 0, 128.0 / 255},
        {"#ff0000", 1, 0, 0, 1},
        {"ff0000", 0, 0, 0, 0},
        {std::nullopt, 0, 0, 0, 0},
        {"rgba(300,0,0,2)", 300.0 / 255, 0, 0, 1},  // alpha is clamped by the colour itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("(none)"));
        const auto parts = components(getColorFrom(c.text));
        EXPECT_NEAR(parts.r, c.r, 1e-9);
        EXPECT_NEAR(parts.g, c.g, 1e-9);
        EXPECT_NEAR(parts.b, c.b, 1e-9);
        EXPECT_NEAR(parts.a, c.a, 1e-9);
    }
}

// Each element goes through the parser and a real TextView, so the check covers what the label
// holds and not merely the joined string.
TEST_F(PanelElementTest, PrefixValueAndSuffixReadWithOneSpaceBetween) {
    struct Case {
        std::string element;
        std::string shown;
    };
    // A missing prefix or suffix adds no space, but an empty value still keeps its place between
    // the two: "a", space, nothing, space, "b" gives the two spaces in "a  b". The emoji takes
    // more than one code unit in UTF-8 and in UTF-16, so it would come out damaged if the text
    // were cut or converted unit by unit.
    const std::vector<Case> cases{
        {R"(<element type="Text" value="12"><prefix value="Total:"/></element>)", "Total: 12"},
        {R"(<element type="Text" value="12"><suffix value="kg"/></element>)", "12 kg"},
        {R"(<element type="Text" value="12"/>)", "12"},
        {R"(<element type="Text" value=""><prefix value="a"/><suffix value="b"/></element>)", "a  b"},
        {R"(<element type="Text" value="open" uppercase="true"/>)", "OPEN"},
        {R"(<element type="Text" value="😀 ok"/>)", "😀 ok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        auto text = PageParentView::make<TextView>(textOf(c.element), page);
        EXPECT_EQ(text->textLabel()->attributedText().string(), c.shown);
    }
}

// A text and a button title of the same styling carry the same attributes:
// the value as shown, its font, alignment, colour and underline.
TEST_F(PanelElementTest, TextsAndButtonTitlesCarryTheirStyling) {
    namespace Key = UIKit::NSAttributedStringKey;
    // An empty color means that the string must carry no colour attribute, which is not the same
    // as carrying black or clear.
    struct Case {
        std::string attributes;
        std::string shown;
        double size;
        bool bold;
        UIKit::NSTextAlignment alignment;
        std::optional<UIKit::UIColor> color;
        bool underline;
    };
    // The first row pins the defaults: 14 points, not bold, natural alignment, no colour. "18px"
    // is read as 18, and the unreadable colour "bad" leaves the attribute out instead of giving
    // the clear colour that getColorFrom returns.
    const std::vector<Case> cases{
        {R"(value="Open")", "Open", 14, false, UIKit::NSTextAlignment::natural, std::nullopt, false},
        {R"(value="open" uppercase="true" size="18px" bold="true")", "OPEN", 18, true,
         UIKit::NSTextAlignment::natural, std::nullopt, false},
        {R"(value="Due" color="#ff0000" underline="true" align="center")", "Due", 14, false,
         UIKit::NSTextAlignment::center, hexString("#ff0000", 1), true},
        {R"(value="Late" color="bad" align="right")", "Late", 14, false, UIKit::NSTextAlignment::right,
         std::nullopt, false},
    };
    for (const auto& c : cases) {
        // The same attributes are put on a Text and on a Button, so the four rows check eight
        // strings and a difference between the two kinds fails under the element's own trace.
        for (const char* type : {"Text", "Button"}) {
            const std::string element =
                std::string(R"(<element type=")") + type + "\" " + c.attributes + "/>";
            SCOPED_TRACE(element);
            const auto column = columnOf("", element);
            ASSERT_TRUE(column.element);
            const auto styled = std::string(type) == "Text" ? attributedString(*column.element->text)
                                                            : attributedString(*column.element->button);
            ASSERT_TRUE(styled);
            EXPECT_EQ(styled->string(), c.shown);
            // No row has a prefix or suffix, so the attributes at the first character belong to
            // the value itself.
            const auto& attributes = styled->attributes(0);
            const auto font = UIKit::fontAttribute(attributes);
            ASSERT_TRUE(font);
            EXPECT_DOUBLE_EQ(font->pointSize(), c.size);
            EXPECT_EQ(
                UIKit::contains(font->symbolicTraits(), UIKit::UIFontDescriptorSymbolicTraits::traitBold),
                c.bold);
            const auto paragraph = UIKit::paragraphStyleAttribute(attributes);
            ASSERT_TRUE(paragraph);
            EXPECT_EQ(paragraph->alignment, c.alignment);
            EXPECT_EQ(UIKit::colorAttribute(attributes, Key::foregroundColor), c.color);
            // The underline takes the text's colour, and that attribute is expected to match even
            // in rows without an underline. What turns the line on is the style number, 1 or 0.
            EXPECT_EQ(UIKit::colorAttribute(attributes, Key::underlineColor), c.color);
            EXPECT_EQ(UIKit::numberAttribute(attributes, Key::underlineStyle), c.underline ? 1.0 : 0.0);
        }
    }
    // An empty value with no prefix or suffix gives no string at all, so callers must test the
    // result before using it.
    EXPECT_FALSE(attributedString(textOf(R"(<element type="Text" value=""/>)"))) << "nothing to show";
}

// The prefix's own colour "bad" cannot be read, so the prefix falls back to the text's green. The
// value has nothing to fall back on: with an unreadable colour it carries no colour attribute.
TEST_F(PanelElementTest, PrefixesBorrowTheTextsColourButTheValueNeverDoes) {
    auto text = PageParentView::make<TextView>(
        textOf(R"(<element type="Text" value="v" color="#00ff00"><prefix value="p" color="bad"/></element>)"),
        page);
    // The label reads "p v", so index 0 is the prefix and not the value.
    const auto shown = text->textLabel()->attributedText();
    EXPECT_EQ(UIKit::colorAttribute(shown.attributes(0), UIKit::NSAttributedStringKey::foregroundColor),
              hexString("#00ff00", 1));
    auto plain =
        PageParentView::make<TextView>(textOf(R"(<element type="Text" value="v" color="bad"/>)"), page);
    EXPECT_FALSE(UIKit::colorAttribute(plain->textLabel()->attributedText().attributes(0),
                                       UIKit::NSAttributedStringKey::foregroundColor));
}

TEST_F(PanelElementTest, HtmlTextsRenderTheirMarkupAtThreeQuartersOfItsSize) {
    // The tags are escaped because XML does not allow a bare < inside an attribute value. The
    // parser turns them back into <p>Hello</p> before the text is rendered as HTML.
    auto text = PageParentView::make<TextView>(
        textOf(
            R"(<element type="Text" value="&lt;p&gt;Hello&lt;/p&gt;" renderAsHtml="true" size="20" bold="true"/>)"),
        page);
    const auto shown = text->textLabel()->attributedText();
    EXPECT_EQ(shown.string().find("<p>"), std::string::npos);
    EXPECT_NE(shown.string().find("Hello"), std::string::npos);
    // The font is read where "Hello" begins, not at index 0, so the check does not depend on what
    // the import may put before the word.
    const auto font = UIKit::fontAttribute(shown.attributes(shown.string().find("Hello")));
    ASSERT_TRUE(font);
    // Imported fonts end at three quarters of the size the document gave them.
    const auto imported = UIKit::attributedStringFromHTML("<b><p>Hello</p></b>");
    ASSERT_TRUE(imported);
    // The reference is an import of the same word with no size given. The element's size="20"
    // therefore plays no part in the expected figure, which is 0.75 of the imported font's size.
    const auto importedFont = UIKit::fontAttribute(imported->attributes(imported->string().find("Hello")));
    ASSERT_TRUE(importedFont);
    EXPECT_NEAR(font->pointSize(), importedFont->pointSize() * 0.75, 0.01);
    EXPECT_TRUE(text->textLabel()->isUserInteractionEnabled()) << "links in HTML text can be tapped";
}

TEST_F(PanelElementTest, ExternalDataArrivesOnceAndShowsTheText) {
    auto text = PageParentView::make<TextView>(
        textOf(R"(<element type="Text" id="stock" value="…" externalData="true"/>)"), page);
    // The observer must be in place before the first post, because a notification centre does not
    // keep notifications for observers that register later.
    text->configure();
    text->configureObserver();
    EXPECT_TRUE(text->activityIndicator().isAnimating());
    EXPECT_TRUE(text->contentView()->isHidden());
    auto& center = Foundation::NotificationCenter::defaultCenter();
    // The name is built from the element's id, so "stock" here must match the id in the markup or
    // the delivery never reaches the text.
    const Foundation::Notification::Name name(externalDataNotificationName("stock"));
    // The post runs its observers before it returns, so the results can be checked on the next
    // line without pumping a run loop.
    center.post(name, Foundation::AnyObject::of(std::string("42 in stock")));
    EXPECT_EQ(text->textLabel()->attributedText().string(), "42 in stock");
    EXPECT_FALSE(text->activityIndicator().isAnimating());
    EXPECT_FALSE(text->contentView()->isHidden());
    center.post(name, Foundation::AnyObject::of(std::string("again")));
    EXPECT_EQ(text->textLabel()->attributedText().string(), "42 in stock") << "a text waits for one delivery";
}

TEST_F(PanelElementTest, ATextInErrorShowsTheErrorIcon) {
    auto text = PageParentView::make<TextView>(
        textOf(R"(<element type="Text" value="x" error="true" errorMsg="No data"/>)"), page);
    // In the error state the icon button takes the label's place as the content view, so code that
    // shows or hides the content acts on the icon.
    EXPECT_EQ(text->contentView(), text->errorImageButton());
    EXPECT_TRUE(text->errorImageButton()->superview() == text.get());
    text->errorImageButtonTapped();  // without the page's scroll view nothing shows, and nothing fails
}

TEST_F(PanelElementTest, ButtonsShowTheirTitleAndFollowTheirRelationship) {
    auto column = columnOf("", R"(<element type="Button" id="go" value="Go" rounded="true" maxLines="2"/>)");
    auto button = PageParentView::make<ButtonView>(*column.element->button, page);
    button->configure();
    button->configureObserver();
    EXPECT_EQ(button->titleLabel()->attributedText()->string(), "Go");
    auto& center = Foundation::NotificationCenter::defaultCenter();
    const Foundation::Notification::Name name(relationshipNotificationName("go"));
    // The type of the posted object decides what happens: an action type switches the button to
    // its loader, while a string becomes the new title and ends the loading. Unlike a text waiting
    // for external data, the button goes on listening after its first notification.
    center.post(name, Foundation::AnyObject::of(PageNotificationActionType::showLoader()));
    EXPECT_TRUE(button->button()->isHidden());
    EXPECT_TRUE(button->activityIndicator().isAnimating());
    center.post(name, Foundation::AnyObject::of(std::string("Going")));
    EXPECT_EQ(button->titleLabel()->attributedText()->string(), "Going");
    EXPECT_EQ(button->titleLabel()->numberOfLines(), 2) << "the line limit stays";
    EXPECT_FALSE(button->button()->isHidden());
    EXPECT_FALSE(button->activityIndicator().isAnimating());

    // The rounded corner is half the button's height, 44 / 2 = 22. That height is known only after
    // layout, so the button has to be on a screen and pumped before the radius is read.
    auto screen = pagetests::hostScreen(button);
    UIKit::NSLayoutConstraint::activate({button->heightAnchor().constraintEqualToConstant(44)});
    UIKit::TestDriver driver(screen);
    driver.pump();
    EXPECT_DOUBLE_EQ(button->button()->layer().cornerRadius(), 22);
}

TEST_F(PanelElementTest, ImagesShowGlyphsOrDownloadThroughThePage) {
    auto icon = PageParentView::make<ImageView>(
        *columnOf("", R"(<element type="Image" imageType="icon" value="e900"/>)").element->image, true, page);
    // An icon is drawn as text. Its value is read as a hexadecimal code point, so "e900" becomes
    // the single character U+E900, and a value that is not hexadecimal leaves the label empty.
    EXPECT_EQ(icon->contentView(), icon->textLabel());
    EXPECT_EQ(icon->textLabel()->text(), "\uE900");
    EXPECT_TRUE(page->urlDownloads.empty() && page->fileDownloads.empty()) << "icons download nothing";
    auto notHex = PageParentView::make<ImageView>(
        *columnOf("", R"(<element type="Image" imageType="icon" value="zz"/>)").element->image, true, page);
    EXPECT_EQ(notHex->textLabel()->text(), "");

    // The answer has to be stored before the view is made, because the view asks for its picture
    // while it is being made. The empty data counts as a successful download that cannot be
    // decoded.
    page->answers.emplace("logo.png", RIRavaRodidirov::Result<Foundation::Data>(Foundation::Data()));
    auto file = PageParentView::make<ImageView>(
        *columnOf("", R"(<element type="Image" imageType="file" value="logo.png"/>)").element->image, true,
        page);
    EXPECT_EQ(page->fileDownloads, (std::vector<std::string>{"logo.png"}));
    ASSERT_TRUE(file->imageView()->image());
    EXPECT_EQ(file->imageView()->image()->name(), "ic_image_template")
        << "data that is no picture shows the template";
    EXPECT_FALSE(file->activityIndicator().isAnimating());

    // No answer was prepared for this address, so the request stays open and the spinner keeps
    // turning.
    auto waiting = PageParentView::make<ImageView>(
        *columnOf("", R"(<element type="Image" imageType="url" value="https://example.org/a.png"/>)")
             .element->image,
        true, page);
    EXPECT_EQ(page->urlDownloads, (std::vector<std::string>{"https://example.org/a.png"}));
    EXPECT_TRUE(waiting->activityIndicator().isAnimating());

    // Two ways to stay quiet: nothing to fetch although downloads are allowed, and an address with
    // downloads switched off. Neither may start the spinner or add a request, so the count below
    // is still the one from the waiting view.
    for (const auto& [value, download] :
         {std::pair<std::string, bool>{"", true}, {"https://example.org/b.png", false}}) {
        OMLKit::ImageProperties model;
        model.value = value;
        auto quiet = PageParentView::make<ImageView>(model, download, page);
        EXPECT_FALSE(quiet->activityIndicator().isAnimating());
    }
    EXPECT_EQ(page->urlDownloads.size(), 1u);
}

TEST_F(PanelElementTest, PanelColumnsFrameTheirElement) {
    auto column = PageParentView::make<PanelColumnView>(
        columnOf(R"(borderColor="#ff0000" borderWidth="2" bgColor="#00ff00" padding="8 12 8 12")",
                 R"(<element type="Blank"/>)"),
        true, page);
    // The border sits on the inner panelColumnView, while the background colour is set on the
    // column view itself.
    EXPECT_EQ(column->panelColumnView()->layer().borderWidth(), 2);
    EXPECT_EQ(column->panelColumnView()->layer().borderColor(), hexString("#ff0000", 1));
    EXPECT_EQ(column->backgroundColor(), hexString("#00ff00", 1));
    ASSERT_EQ(column->panelColumnView()->arrangedSubviews().size(), 1u)
        << "a blank element is one empty view";

    // A border colour without a width draws no border, as the width stays 0.
    auto noWidth =
        PageParentView::make<PanelColumnView>(columnOf(R"(borderColor="#ff0000")", ""), true, page);
    EXPECT_EQ(noWidth->panelColumnView()->layer().borderWidth(), 0);
    // Colour names are not read, so "green" leaves the column without a background.
    auto badColour = PageParentView::make<PanelColumnView>(columnOf(R"(bgColor="green")", ""), true, page);
    EXPECT_FALSE(badColour->backgroundColor());

    // Nested rows take the place of an element, with one arranged view for each row.
    auto rows = PageParentView::make<PanelColumnView>(
        columnOf("", R"(<panelRow><panelColumn/></panelRow><panelRow><panelColumn/></panelRow>)"), true,
        page);
    EXPECT_EQ(rows->panelColumnView()->arrangedSubviews().size(), 2u);
}

TEST_F(PanelElementTest, ColumnTapsRunTheirActionThroughThePageOnly) {
    const auto model =
        columnOf("", R"(<action type="url" url="https://example.org"/><element type="Blank"/>)");
    auto column = PageParentView::make<PanelColumnView>(model, true, page);
    // The fixed height gives the column an area that a tap can land on once it has been laid out.
    UIKit::NSLayoutConstraint::activate({column->heightAnchor().constraintEqualToConstant(40)});
    UIKit::TestDriver driver(pagetests::hostScreen(column));
    driver.pump();
    ASSERT_TRUE(driver.tap(*column));
    ASSERT_EQ(page->taps.size(), 1u);
    EXPECT_EQ(page->taps[0].url, "https://example.org");

    // An empty weak pointer stands for a page that is gone. This column is not on a screen, so the
    // handler is called directly with the column's first recogniser, and the count must stay at
    // the one tap made above.
    auto alone = PageParentView::make<PanelColumnView>(model, true, std::weak_ptr<PageDelegate>());
    alone->contentViewTapped(*alone->gestureRecognizers().front());
    EXPECT_EQ(page->taps.size(), 1u) << "without a page the tap does nothing";
}

TEST_F(PanelElementTest, BackgroundPicturesComeThroughThePage) {
    auto byURL = PageParentView::make<PanelColumnView>(
        columnOf(R"(bgImageURL="https://example.org/bg.png")", ""), true, page);
    EXPECT_EQ(page->urlDownloads, (std::vector<std::string>{"https://example.org/bg.png"}));
    auto structured = PageParentView::make<PanelColumnView>(
        columnOf(R"(bgImageURL="https://example.org/ignored.png")",
                 R"(<bgImage sourceType="file" source="bg.png" size="fit"/>)"),
        true, page);
    // The bgImage element asks for its file, and the attribute's address is not requested as well:
    // the one URL on record is still that of the first column.
    EXPECT_EQ(page->fileDownloads, (std::vector<std::string>{"bg.png"}));
    EXPECT_EQ(page->urlDownloads.size(), 1u) << "structured backgrounds win over the address";
}

// A picture 20 points square: red on its left half, blue on its right.
Foundation::Data halfRedHalfBlueTile() {
    UIKit::UIGraphicsImageRendererFormat format;
    // At scale 1 the 20 points are 20 pixels on any device, so the tile's size, and with it the
    // spacing of the repeats, is the same everywhere.
    format.scale = 1;
    auto tile = UIKit::UIGraphicsImageRenderer(UIKit::CGSize(20, 20), format).image([](UIKit::CGContext& c) {
        c.setFillColor(UIKit::UIColor::red());
        c.fill({0, 0, 10, 20});
        c.setFillColor(UIKit::UIColor::blue());
        c.fill({10, 0, 10, 20});
    });
    return *tile->pngData();
}

TEST_F(PanelElementTest, RepeatedBackgroundPicturesShowAsTiles) {
    page->answers.emplace("tile.png", halfRedHalfBlueTile());
    // none stands for a pixel that is neither red nor blue. Both colour checks below run for every
    // point, so for none both must come out false.
    enum Seen { red, blue, none };
    struct Case {
        const char* picture;
        // What shows at these points of the 60-point-high column.
        std::vector<std::pair<UIKit::CGPoint, Seen>> points;
    };
    // Tiles repeat every 20 points, red in the first 10 of them: x 305 leaves 5 and is red, x 375
    // leaves 15 and is blue. The strip ends at y 20, so y 45 shows nothing. With "fit" the square
    // grows to the column's 60 points, red up to x 30 and blue up to x 60, which leaves x 75
    // empty.
    const std::vector<Case> cases{
        // One strip, one picture high, across the whole width.
        {R"(size="fill" repeat="repeat-x")",
         {{{5, 10}, red}, {{15, 10}, blue}, {{305, 10}, red}, {{375, 10}, blue}, {{5, 45}, none}}},
        // Tiles over the whole column.
        {R"(size="auto" repeat="repeat")",
         {{{5, 10}, red}, {{15, 10}, blue}, {{205, 50}, red}, {{215, 50}, blue}}},
        // Not repeated: the picture once, as tall as the column.
        {R"(size="fit")", {{{5, 10}, red}, {{45, 10}, blue}, {{75, 10}, none}, {{305, 10}, none}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        auto panel = PageParentView::make<PagePanelView>(
            panelOf(std::string(R"(<panel><panelRow height="60"><panelColumn width="100%"><bgImage sourceType="file" source="tile.png" )") +
                    c.picture + "/></panelColumn></panelRow></panel>"),
            true, page);
        UIKit::TestDriver driver(pagetests::hostScreen(panel));
        // The window must be wider than the farthest point checked, x 375, and the column fills
        // its whole width.
        driver.resizeWindow({390, 800});
        driver.pump();
        const auto shot = driver.snapshot();
        ASSERT_TRUE(shot);
        const double scale = shot->scale();
        // The points are relative to the panel but the bitmap covers the window in pixels. With a
        // scale of 2 and a panel at y 100, for example, the point 5,10 is read at pixel 10,220.
        const auto origin = panel->convert(UIKit::CGPoint{0, 0}, nullptr);
        for (const auto& [at, seen] : c.points) {
            const auto colour = components(shot->bitmap().pixel(int((origin.x + at.x) * scale),
                                                                 int((origin.y + at.y) * scale)));
            SCOPED_TRACE(::testing::Message() << "at " << at.x << "," << at.y);
            // The limits of 0.9 and 0.1 leave room for small colour changes from drawing and
            // scaling, while a blend of red and blue still counts as neither.
            EXPECT_EQ(colour.r > 0.9 && colour.b < 0.1, seen == red);
            EXPECT_EQ(colour.b > 0.9 && colour.r < 0.1, seen == blue);
        }
    }
}

// Short texts in padded columns, drawn in the font a person sees: each is
// drawn whole, its ink ending where the same text drawn alone on one line
// ends (less its last glyph's side bearing; a cut text loses a letter or
// more to its mark), and within its column. Read from the picture, beside the drawing of the text by
// itself, in every padding, alignment and size below.
TEST_F(PanelElementTest, ShortTextsInPaddedColumnsAreDrawnWhole) {
    // Declared first and held to the end of the test, so that layout, drawing and the separate
    // measuring of the text all happen while it is alive.
    const UIKit::ScopedTextMeasurer fonts(std::make_shared<UIKit::FreeTypeTextMeasurer>());
    // Four paddings, three alignments and three sizes make 36 panels with two words each. As seven
    // is odd, the pairs shift on every round: the first panel has "Route" and "Solved", the fourth
    // "Wide" and "Route", so words turn up in both columns.
    const std::vector<std::string> words{"Route", "Solved", "Room", "Sol", "Ro", "Open orders", "Wide"};
    std::size_t word = 0;
    for (const char* padding : {"0", "4", "12", "12 12 4 12"}) {
        for (const char* align : {"left", "center", "right"}) {
            for (const char* size : {R"( size="12px")", "", R"( size="18px" bold="true")"}) {
                const std::string first = words[word++ % words.size()];
                const std::string second = words[word++ % words.size()];
                // The text's id is the column's id with a t added, so column a holds text at and
                // the ids in one panel stay distinct.
                const auto column = [&](const std::string& id, const std::string& text) {
                    return std::string(R"(<panelColumn id=")") + id + R"(" padding=")" + padding +
                           R"(" hAlign=")" + align + R"("><element type="Text" id=")" + id + R"(t" value=")" +
                           text + "\"" + size + "/></panelColumn>";
                };
                const std::string markup =
                    "<panel><panelRow>" + column("a", first) + column("b", second) + "</panelRow></panel>";
                SCOPED_TRACE(markup);
                auto panel = PageParentView::make<PagePanelView>(panelOf(markup), true, page);
                UIKit::TestDriver driver(pagetests::hostScreen(panel));
                driver.pump();
                const auto shot = driver.snapshot();
                ASSERT_TRUE(shot);
                const double scale = shot->scale();
                std::vector<const TextView*> texts;
                // A std::function is used because the walk calls itself for each subview. It
                // collects the texts as const pointers, which is why the cast below is needed to
                // reach the label.
                std::function<void(const UIKit::UIView&)> find = [&](const UIKit::UIView& view) {
                    if (const auto* text = dynamic_cast<const TextView*>(&view)) texts.push_back(text);
                    for (const auto& child : view.subviews()) find(*child);
                };
                find(*panel);
                ASSERT_EQ(texts.size(), 2u);
                for (const auto* text : texts) {
                    auto& label = *const_cast<TextView*>(text)->textLabel();
                    const auto shown = label.attributedText();
                    SCOPED_TRACE(shown.string());
                    // The width of the same attributed string drawn by itself, with no column to
                    // limit it. It is the yardstick for the ink found in the picture.
                    const double alone =
                        UIKit::detail::drawnText(shown, UIKit::CGRect(0, 0, -1, -1), UIKit::CGTextOptions{})
                            .size.width;
                    const auto frame = label.convert(label.bounds(), nullptr);
                    // The view two levels above the text is taken as its column. Its frame is
                    // wider than the label's where there is padding, so ink that runs out past the
                    // label is still found.
                    const auto holder = text->superview()->superview()->convert(
                        text->superview()->superview()->bounds(), nullptr);
                    // The rightmost ink in the text's lines, in points.
                    double inkEnd = -1;
                    // Panels are white by default and the text is dark, so a red part below 0.5
                    // counts as ink. The rows scanned are the label's, the columns the holder's.
                    // Adding 1 gives the pixel's right edge: at a scale of 2, a last dark pixel at
                    // x 99 ends at 50 points.
                    for (int y = int(frame.minY() * scale); y < int(frame.maxY() * scale); ++y)
                        for (int x = int(holder.minX() * scale); x < int(holder.maxX() * scale); ++x)
                            if (components(shot->bitmap().pixel(x, y)).r < 0.5)
                                inkEnd = std::max(inkEnd, (x + 1) / scale);
                    // Three points are allowed for the last glyph's side bearing. For a label at x
                    // 12 and a text 40 points wide alone, the ink has to reach at least 49.
                    EXPECT_GE(inkEnd, frame.minX() + alone - 3)
                        << "drawn " << inkEnd - frame.minX() << " of " << alone << " points wide in "
                        << frame.size.width;
                    EXPECT_LE(inkEnd, holder.maxX()) << "within its column";
                }
            }
        }
    }
}

TEST_F(PanelElementTest, PanelsStackTheirRowsOnTheirBackground) {
    // No bgColor at all means white, but one that cannot be read, such as the name "blue", means
    // no background, not a return to white.
    auto white = PageParentView::make<PagePanelView>(panelOf("<panel/>"), true, page);
    EXPECT_EQ(white->backgroundColor(), UIKit::UIColor::white());
    auto none = PageParentView::make<PagePanelView>(panelOf(R"(<panel bgColor="blue"/>)"), true, page);
    EXPECT_FALSE(none->backgroundColor());
    auto rows = PageParentView::make<PagePanelView>(
        panelOf(R"(<panel id="p"><panelRow/><panelRow/><panelRow/></panel>)"), true, page);
    EXPECT_EQ(rows->panelView()->arrangedSubviews().size(), 3u);
    EXPECT_EQ(rows->identifier(), "p");
}

TEST_F(PanelElementTest, RowsShareTheirWidthByTheirColumnsRules) {
    // The three widths add up to 100%, and such a row spreads its columns with equal spacing.
    auto percentages = UIKit::UIView::make<PanelRowView>(
        panelOf(
            R"(<panel><panelRow width="fill"><panelColumn width="25%"/><panelColumn width="25%"/><panelColumn width="50%"/></panelRow></panel>)")
            .rows[0],
        true, page);
    EXPECT_EQ(percentages->distribution(), UIKit::UIStackViewDistribution::equalSpacing);
    // A row of automatic height centres its columns vertically.
    auto automatic = UIKit::UIView::make<PanelRowView>(
        panelOf(R"(<panel><panelRow height="auto"><panelColumn/></panelRow></panel>)").rows[0], true, page);
    EXPECT_EQ(automatic->alignment(), UIKit::UIStackViewAlignment::center);
}

}  // namespace panelelements
