/*
 * Checks how a report layout fills its ${name} placeholders from a record, first in the matcher
 * that finds and replaces them, then in whole layouts. The layout tests build a panel from small
 * column, text and image elements, make a view from it, call refreshView with a record and read
 * back what is shown. Texts are collected by walking the view tree, while pictures, fonts and
 * backgrounds are reached through viewDictionary() by placeholder name. Picture requests wait in
 * the installed service until a test answers them by hand, so the order of refresh, answer and
 * pump() decides the outcome.
 */
#include "OML/OMLPageViews/ImageView.h"
#include "OML/OMLPageViews/PanelColumnView.h"
#include "Report/Layout/ReportLayoutView.h"
#include "report/LayoutPanels.h"

#include "ReportTestSupport.h"
#include "support/RuntimeFixture.h"

#include "Foundation/Data.h"
#include "UIKit/CGContext.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UITextView.h"
#include "UIKit/UITraitCollection.h"

#include <gtest/gtest.h>

namespace {

using namespace reporttest;
using layoutpanels::panelOf;
using plexora::LinkNameMatcher;
using plexora::ReportLayoutView;

OMLKit::PanelColumnViewProperties textElement(const std::string& text) {
    return layoutpanels::textLeaf(text);
}
OMLKit::PanelColumnViewProperties imageElement(const std::string& value) {
    return layoutpanels::imageLeaf(value);
}
OMLKit::PanelColumn columnElement(std::vector<OMLKit::PanelColumnViewProperties> children,
                                  std::optional<std::string> background = std::nullopt) {
    return layoutpanels::columnOf(std::move(children), std::move(background));
}

// Texts of the layout's text elements in reading order.
void collectTexts(UIKit::UIView& view, std::vector<std::string>& out) {
    // Walks depth first in subview order. A text element ends its branch, so views inside it are
    // not searched, and an empty text still adds an entry, which keeps positions in line with the
    // elements.
    for (const auto& sub : view.subviews()) {
        if (auto* text = dynamic_cast<plexora::TextView*>(sub.get())) {
            out.push_back(text->textLabel()->attributedText().string());
        } else {
            collectTexts(*sub, out);
        }
    }
}

std::vector<std::string> texts(ReportLayoutView& view) {
    std::vector<std::string> out;
    collectTexts(view, out);
    return out;
}

TEST(LinkNameMatcher, FindsEveryPlaceholderInOrder) {
    const LinkNameMatcher matcher;
    // A repeated name is returned again, not merged.
    EXPECT_EQ(matcher.getFieldLinkName("${a} and ${b} and ${a}"), (std::vector<std::string>{"a", "b", "a"}));
    // Empty braces count as a placeholder with an empty name, while an opening without its closing
    // brace is ignored.
    EXPECT_EQ(matcher.getFieldLinkName("${} ${x"), (std::vector<std::string>{""}));
    EXPECT_EQ(matcher.getFieldLinkName("plain"), std::vector<std::string>{});
}

TEST(LinkNameMatcher, ReplacesKnownNamesAndKeepsTheirAttributes) {
    const LinkNameMatcher matcher;
    const auto font = UIKit::UIFont::systemFont(12);
    // An empty value and an absent one differ: "gone" is mapped to an empty string, so its
    // placeholder disappears, while "other" has no entry and stays as written.
    std::map<std::string, UIKit::NSAttributedString> values{
        {"name", UIKit::NSAttributedString("Zoë 👋", {{std::string(UIKit::NSAttributedStringKey::link), std::string("x://")}})},
        {"gone", UIKit::NSAttributedString()}};
    auto out = matcher.replaceLinknames("Hi ${name}, ${gone}${other}!", values, font, UIKit::UIColor::red(), true,
                                        UIKit::NSTextAlignment::center);
    EXPECT_EQ(out.string(), "Hi Zoë 👋, ${other}!");
    // Index 4 is the "o" of "Zoë", since "Hi " takes positions 0 to 2, so the link seen there came
    // with the mapped value.
    EXPECT_NE(out.attribute(UIKit::NSAttributedStringKey::link, 4), nullptr) << "mapped text keeps its attributes";
    // Position 0 is the literal "H", so its font and underline come from the call and not from a
    // mapped value.
    EXPECT_EQ(UIKit::fontAttribute(out.attributes(0)), font);
    EXPECT_EQ(UIKit::numberAttribute(out.attributes(0), UIKit::NSAttributedStringKey::underlineStyle), 1);
}

class ReportLayoutViewTest : public RuntimeFixture {
protected:
    // Built after the base fixture and destroyed before it, anew for each test, so picture
    // requests do not carry over.
    InstalledReportService installed;
};

TEST_F(ReportLayoutViewTest, TextsFollowTheirPlaceholders) {
    auto view = ReportLayoutView::make(
        panelOf({columnElement({textElement("Name: ${name}"), textElement("${name} from ${city} ${zip}"),
                                textElement("${-kq_none-}"), textElement("static"),
                                textElement("${name}${name}")})}),
        RIRavaRodidirov::ReportViewType::listing);
    // Before any refresh the templates show as written, except ${-kq_none-}, which is blank from
    // the start.
    EXPECT_EQ(texts(*view), (std::vector<std::string>{"Name: ${name}", "${name} from ${city} ${zip}", "", "static",
                                                      "${name}${name}"}));
    view->refreshView(record("r1", {text("name", "Ann"), text("city", "Pune")}), {}, false);
    // A text with a single placeholder is replaced whole, so "Name: ${name}" becomes "Ann" without
    // its label. With several placeholders the words between them stay, and the missing zip leaves
    // only the space before it.
    EXPECT_EQ(texts(*view), (std::vector<std::string>{"Ann", "Ann from Pune ", "", "static", "AnnAnn"}));
    // Refreshing the same view without a name must clear the earlier "Ann", so each refresh has to
    // start from the template and not from the text on show.
    view->refreshView(record("r2", {text("city", "Goa")}), {}, false);
    EXPECT_EQ(texts(*view), (std::vector<std::string>{"", " from Goa ", "", "static", ""}));
    EXPECT_EQ(view->recordID(), "r2");
}

// A text of several fields whose every value is empty shows nothing, not its
// separators alone (a lone " · ").
TEST_F(ReportLayoutViewTest, ATextOfEmptyValuesShowsNoSeparatorsAlone) {
    auto view =
        ReportLayoutView::make(panelOf({columnElement({textElement("${priority} \u00B7 ${status}")})}),
                               RIRavaRodidirov::ReportViewType::listing);
    const struct {
        const char* name;
        // decltype takes the helper's return type without calling it.
        std::vector<decltype(text("", ""))> values;
        const char* shown;
    } cases[] = {
        {"both", {text("priority", "High"), text("status", "Open")}, "High \u00B7 Open"},
        {"one", {text("status", "Open")}, " \u00B7 Open"},
        {"empty values", {text("priority", ""), text("status", "")}, ""},
        {"none", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one view, so each also shows that the previous values are gone: "one"
        // follows "High · Open" and must drop "High". One filled value is enough to keep the
        // separator.
        view->refreshView(record("r1", c.values), {}, false);
        EXPECT_EQ(texts(*view), (std::vector<std::string>{c.shown}));
    }
}

TEST_F(ReportLayoutViewTest, TwoElementsWithOnePlaceholderFillOnlyTheLast) {
    auto view =
        ReportLayoutView::make(panelOf({columnElement({textElement("${name}"), textElement("${name}")})}),
                               RIRavaRodidirov::ReportViewType::listing);
    view->refreshView(record("r1", {text("name", "Ann")}), {}, false);
    // The first element keeps its raw template even after the refresh. This concerns separate
    // elements; a name repeated inside one text is filled in both places.
    EXPECT_EQ(texts(*view), (std::vector<std::string>{"${name}", "Ann"}));
}

TEST_F(ReportLayoutViewTest, TitlesSkipHiddenGroupedAndMediaColumns) {
    auto view = ReportLayoutView::make(
        panelOf({columnElement({textElement("${-primary-title-}"), textElement("${-secondary-title-}")})}),
        RIRavaRodidirov::ReportViewType::listing);
    auto hidden = text("secret", "S");
    hidden.column.edit().isHidden = true;
    // The primary title skips photo (media), secret (hidden) and region (grouped by the refresh
    // below) and takes "Ann". The secondary title continues with "1", passes over the blank value,
    // takes "2" and stops there, so "3" is not shown.
    auto owner = record("r1", {text("photo", "p.png", 11), hidden, text("region", "West"), text("name", "Ann"),
                               text("a", "1"), text("blank", ""), text("b", "2"), text("c", "3")});
    view->refreshView(owner, {"region"}, false);
    EXPECT_EQ(texts(*view), (std::vector<std::string>{"Ann", "1, 2"}));
    // With a single column the primary title uses it up and the secondary one is blank.
    view->refreshView(record("r2", {text("only", "x")}), {}, false);
    EXPECT_EQ(texts(*view), (std::vector<std::string>{"x", ""}));
}

TEST_F(ReportLayoutViewTest, FontFollowsTheContentSizeCategory) {
    auto element = textElement("${name}");
    element.text->fontSize = 20;
    auto view =
        ReportLayoutView::make(panelOf({columnElement({element})}), RIRavaRodidirov::ReportViewType::listing);
    // Reads the font of the first character, so the record needs a non-empty name.
    auto fontShown = [&] {
        auto* shown = dynamic_cast<plexora::TextView*>(view->viewDictionary().at("name").get());
        return UIKit::fontAttribute(shown->textLabel()->attributedText().attributes(0))->pointSize();
    };
    {
        UIKit::ScopedPlatformSettings settings;
        UIKit::PlatformSettings::setContentSizeCategory(UIKit::UIContentSizeCategory::medium);
        view->refreshView(record("r1", {text("name", "Ann")}), {}, false);
        EXPECT_EQ(fontShown(), 20);
        UIKit::PlatformSettings::setContentSizeCategory(UIKit::UIContentSizeCategory::large);
        // The same record is refreshed again, so the new size comes from the category alone: the
        // element's 20 points stay 20 at medium and become 21 at large.
        view->refreshView(record("r1", {text("name", "Ann")}), {}, false);
        EXPECT_EQ(fontShown(), 21);
    }
}

TEST_F(ReportLayoutViewTest, PicturesLandOnlyOnTheRecordThatAskedForThem) {
    auto view = ReportLayoutView::make(
        panelOf({columnElement(
            {imageElement("${photo}"), imageElement("${missing}"), imageElement("${label}")}, std::nullopt)}),
        RIRavaRodidirov::ReportViewType::listing);
    auto& photo = dynamic_cast<plexora::ImageView&>(*view->viewDictionary().at("photo"));
    auto& missing = dynamic_cast<plexora::ImageView&>(*view->viewDictionary().at("missing"));
    auto& label = dynamic_cast<plexora::ImageView&>(*view->viewDictionary().at("label"));
    auto photoValue = value("photo", Reports::FileValue{"https://f/a.png", std::nullopt, {}, "a.png", {}}, 11);
    // Three outcomes in one refresh: photo starts a request, missing has no value and shows the
    // broken picture at once, and label holds text and is left alone. Hence exactly one request
    // below.
    view->refreshView(record("r1", {photoValue, text("label", "not a picture")}), {}, false);
    ASSERT_TRUE(missing.imageView()->image());
    EXPECT_EQ(missing.imageView()->image()->name(), "img_broken");
    EXPECT_EQ(label.imageView()->image(), nullptr) << "a text value leaves an image element as it is";
    ASSERT_EQ(installed.service->images.size(), 1u);

    view->resetForReuse();
    // The same file is asked for again under another record, so only the reuse separates the two
    // requests: images[0] belongs to r1 and images[1] to r2.
    view->refreshView(record("r2", {photoValue}), {}, false);
    installed.service->images[0](RIRavaRodidirov::Result<Foundation::Data>(pngBytes(8, 8)));
    // Pumping before the check gives the late picture its chance to land, so the empty view means
    // it was dropped.
    pump();
    EXPECT_EQ(photo.imageView()->image(), nullptr) << "the first record's picture arrives too late";
    // A failed load for the current record ends in the same broken picture as a missing value.
    installed.service->images[1](RIRavaRodidirov::Result<Foundation::Data>{Base::makeUnexpected(testError())});
    pump();
    ASSERT_TRUE(photo.imageView()->image());
    EXPECT_EQ(photo.imageView()->image()->name(), "img_broken");
}

TEST_F(ReportLayoutViewTest, ColumnBackgroundIsBoundAndHidesItsContents) {
    auto view =
        ReportLayoutView::make(panelOf({columnElement({textElement("${inside}")}, std::string("${cover}"))}),
                               RIRavaRodidirov::ReportViewType::listing);
    // With a background set, the column's inner text is not registered, so a refresh has no view
    // to fill under "inside".
    EXPECT_EQ(view->viewDictionary().count("inside"), 0u);
    ASSERT_EQ(view->viewDictionary().count("cover"), 1u);
    view->refreshView(record("r1", {text("inside", "x")}), {}, false);
    // The name "cover" leads to the column view itself, which holds the background image view. The
    // record has no cover value, so the broken picture appears there.
    auto& cover = dynamic_cast<plexora::PanelColumnView&>(*view->viewDictionary().at("cover"));
    ASSERT_TRUE(cover.bgImageView()->image());
    EXPECT_EQ(cover.bgImageView()->image()->name(), "img_broken");
    EXPECT_FALSE(cover.bgImageView()->image()->bitmap().empty()) << "the broken picture has pixels";
}

}  // namespace
