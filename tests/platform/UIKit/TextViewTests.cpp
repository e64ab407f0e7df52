/*
 * Drives a UITextView through typing, pasting, deletion, link taps, scrolling, table rows and
 * snapshots, and checks the text, sizes and delegate calls that come back. TextViewTest gives its
 * tests a 100 by 40 point view in a window, with a ViewDelegate that records what it is asked and
 * told. Expected sizes are worked out by hand from 5-point characters and 12-point lines, or, for
 * long texts, taken from a measurer made on the spot. The picture test stands apart: it renders
 * through a TestDriver and looks for dark pixels where lines should be.
 */
#include "TextTestFixture.h"

#include "Foundation/StringUtils.h"
#include "RareProperties.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TestDriver.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIImage.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextView.h"
#include "UIKit/UIViewController.h"
#include "ViewTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>

using namespace UIKit;

namespace {

// Keeps proposed edits in changes and the other callbacks in calls, in the order they arrive. The
// two flags set the answers and may be switched in the middle of a test.
struct ViewDelegate : UITextViewDelegate {
    std::vector<std::pair<NSRange, std::string>> changes;
    std::vector<std::string> calls;
    bool allowNewline = true;
    bool allowLinks = true;
    bool textViewShouldChangeTextIn(UITextView&, NSRange range, const std::string& text) override {
        // Recorded before the answer is given, so a refused newline is listed as well. A test that
        // replays changes as edits must therefore leave allowNewline true.
        changes.emplace_back(range, text);
        return allowNewline || text != "\n";
    }
    void textViewDidChange(UITextView& view) override { calls.push_back("didChange:" + view.text()); }
    bool textViewShouldInteractWith(UITextView&, const std::string& url, NSRange,
                                    UITextItemInteraction) override {
        calls.push_back("interact:" + url);
        return allowLinks;
    }
    void scrollViewWillBeginDragging(UIScrollView&) override { calls.push_back("willBeginDragging"); }
    void scrollViewDidScroll(UIScrollView& view) override {
        // The offset is cut to whole points, so an offset of 56 is logged as "didScroll:56".
        calls.push_back("didScroll:" + std::to_string(int(view.contentOffset().y)));
    }
};

class TextViewTest : public TextTestFixture {
protected:
    void SetUp() override {
        TextTestFixture::SetUp();
        window = makeWindow();
        view = UIView::make<UITextView>(CGRect(0, 0, 100, 40));
        window->addSubview(view);
        delegate = std::make_shared<ViewDelegate>();
        view->setDelegate(delegate);
    }
    // Measured text with no insets or padding: 10-point font, 12-point lines.
    void plainMetrics() {
        // In this font a character of the sample words is 5 points wide, so "aaaa" takes 20 points
        // and "aaaa bbbb" takes 45. With insets and padding at zero, the whole width of the view
        // is left for text.
        view->setFont(UIFont::systemFont(10));
        view->setTextContainerInset({0, 0, 0, 0});
        view->textContainer().lineFragmentPadding = 0;
    }
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UITextView> view;
    std::shared_ptr<ViewDelegate> delegate;
};

// A cell whose height is a non-scrolling text view between 6-point margins.
class NoteCell : public UITableViewCell {
public:
    NoteCell(UITableViewCellStyle style, std::string reuseIdentifier)
        : UITableViewCell(style, std::move(reuseIdentifier)) {
        note = UIView::make<UITextView>();
        note->setTranslatesAutoresizingMaskIntoConstraints(false);
        note->setFont(UIFont::systemFont(10));
        note->setTextContainerInset({0, 0, 0, 0});
        note->textContainer().lineFragmentPadding = 0;
        // With scrolling off the view's intrinsic height is that of its text, which is what gives
        // the row a height: no constraint below sets one.
        note->setScrollEnabled(false);
        contentView().addSubview(note);
        // Pinning the note to both the top and the bottom makes the content height the note's
        // height plus 6 and 6. The bottom constant is negative because it is measured downward
        // from the content view's bottom edge.
        NSLayoutConstraint::activate({note->topAnchor().constraintEqualTo(contentView().topAnchor(), 6),
                                      note->bottomAnchor().constraintEqualTo(contentView().bottomAnchor(), -6),
                                      note->leadingAnchor().constraintEqualTo(contentView().leadingAnchor()),
                                      note->trailingAnchor().constraintEqualTo(contentView().trailingAnchor())});
    }
    std::shared_ptr<UITextView> note;
};

// Supplies one row per string. A test may change texts at will, but must call reloadData for the
// table to show it.
class Notes : public UITableViewDataSource, public UITableViewDelegate {
public:
    std::vector<std::string> texts;
    long numberOfRows(UITableView&, long) override { return long(texts.size()); }
    std::shared_ptr<UITableViewCell> cellForRow(UITableView& table, const IndexPath& path) override {
        // The table must have NoteCell registered before it first asks for a row.
        auto cell = table.dequeue<NoteCell>(path);
        cell->note->setText(texts[size_t(path.row)]);
        return cell;
    }
};

}  // namespace

TEST_F(TextViewTest, TypingAndReturnGoThroughTheDelegate) {
    // Typed text reaches the delegate one character at a time, with ranges counted in UTF-16
    // units. "h" goes in at 0 and the emoji at 1; the emoji is four bytes of UTF-8 but two units,
    // so the return that follows goes in at 3.
    ASSERT_TRUE(view->type("h\xF0\x9F\x98\x80"));
    EXPECT_TRUE(view->pressReturn());
    EXPECT_EQ(view->text(), "h\xF0\x9F\x98\x80\n");
    EXPECT_EQ(delegate->changes, (std::vector<std::pair<NSRange, std::string>>{
                                     {{0, 0}, "h"}, {{1, 0}, "\xF0\x9F\x98\x80"}, {{3, 0}, "\n"}}));
    EXPECT_EQ(delegate->calls.back(), "didChange:h\xF0\x9F\x98\x80\n");
    delegate->allowNewline = false;
    EXPECT_TRUE(view->pressReturn());  // asked, refused, nothing changes
    EXPECT_EQ(view->text(), "h\xF0\x9F\x98\x80\n");

    // Typed text takes the view's font; read-only views take no typing.
    EXPECT_EQ(*fontAttribute(view->attributedText().attributes(0)), view->font());
    // Turning editing off also ends the editing that the typing began, and type then reports
    // false.
    view->setEditable(false);
    EXPECT_FALSE(view->isEditing());
    EXPECT_FALSE(view->type("x"));
}

TEST_F(TextViewTest, GrowsWithItsTextWhenNotScrolling) {
    view->setFont(UIFont::systemFont(10));
    view->setTextContainerInset({0, 0, 0, 0});
    view->textContainer().lineFragmentPadding = 0;
    view->setScrollEnabled(false);
    EXPECT_EQ(view->sizeThatFits({100, 0}).height, 12);  // an empty view is one line tall
    view->setText("aaaa bbbb cccc dddd eeee");           // words of 20 points and 5-point spaces
    EXPECT_EQ(view->sizeThatFits({100, 0}).height, 24);
    // At 50 points "aaaa bbbb" takes 45 and a third word would need 70, so the five words fall
    // into lines of two, two and one: 3 * 12 = 36. At 100 points four words take 95, which leaves
    // two lines.
    EXPECT_EQ(view->sizeThatFits({50, 0}).height, 36);
    EXPECT_EQ(view->intrinsicContentSize().height, 24);
    view->setTextContainerInset({8, 0, 8, 0});
    view->textContainer().lineFragmentPadding = 5;
    // The padding of 5 counts on both sides, 60 - 10 = 50, so the text breaks into three lines
    // again. The top and bottom insets of 8 add the 16.
    EXPECT_EQ(view->sizeThatFits({60, 0}).height, 16 + 36);  // 50 points left for text
}

TEST_F(TextViewTest, LinksOpenOnlyWhenTheDelegateAllows) {
    NSMutableAttributedString text("see docs or www.example.com");
    // "docs" starts at unit 4 and is 4 long. Its address stands in an attribute and not in the
    // text, while the "www" address at 12 has to be found by the data detector.
    text.addAttribute(NSAttributedStringKey::link, std::string("https://docs.example.com"), NSRange{4, 4});
    view->setAttributedText(text);
    view->setEditable(false);
    view->setDataDetectorTypes(UIDataDetectorTypes::link);
    auto links = view->links();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0], (std::pair<NSRange, std::string>{{4, 4}, "https://docs.example.com"}));
    EXPECT_EQ(links[1], (std::pair<NSRange, std::string>{{12, 15}, "http://www.example.com"}));

    delegate->allowLinks = false;
    // A refusal by the delegate makes tapLink return false and leaves the application's list of
    // opened URLs empty.
    EXPECT_FALSE(view->tapLink("https://docs.example.com"));
    EXPECT_TRUE(UIApplication::shared().openedURLs().empty());
    delegate->allowLinks = true;
    EXPECT_TRUE(view->tapLink("https://docs.example.com"));
    ASSERT_EQ(UIApplication::shared().openedURLs().size(), 1u);
    EXPECT_EQ(delegate->calls.back(), "interact:https://docs.example.com");
    // The delegate still allows links here; this tap fails because the text holds no link with
    // that address.
    EXPECT_FALSE(view->tapLink("https://elsewhere.example.com"));
}

// Link and typing attributes, which few text views are given, read their
// defaults until set and again once given them; a new text forgets the
// typing attributes and keeps the link ones.
TEST_F(TextViewTest, LinkAndTypingAttributesHoldWhatTheyAreGiven) {
    // Reduces an attribute dictionary to whether a key is present, so that a colour and a number
    // can be checked by the same string comparison.
    const auto has = [](const Attributes& attributes, std::string_view key) {
        return std::string(attributes.count(key) ? "set" : "none");
    };
    // Each entry holds a name, a reader, a setter, a way back to the default, and the strings the
    // reader gives before and after setting. The link attributes go back by being set to an empty
    // dictionary. The typing attributes go back by setting the very same text again, so setText
    // must drop them even when the text does not change.
    const std::vector<RareProperty<UITextView>> properties = {
        {"linkTextAttributes",
         [&](const UITextView& v) {
             return has(v.linkTextAttributes(), NSAttributedStringKey::foregroundColor);
         },
         [](UITextView& v) {
             v.setLinkTextAttributes({{std::string(NSAttributedStringKey::foregroundColor), UIColor::red()}});
         },
         [](UITextView& v) { v.setLinkTextAttributes({}); }, "none", "set"},
        {"typingAttributes",
         [&](const UITextView& v) { return has(v.typingAttributes(), NSAttributedStringKey::kern); },
         [](UITextView& v) {
             v.setTypingAttributes({{std::string(NSAttributedStringKey::kern), 2.0}});
         },
         [](UITextView& v) { v.setText(v.text()); }, "none", "set"},
    };
    expectRarePropertiesHold(properties, [] { return UIView::make<UITextView>(CGRect(0, 0, 100, 40)); });

    view->setLinkTextAttributes({{std::string(NSAttributedStringKey::foregroundColor), UIColor::red()}});
    view->setTypingAttributes({{std::string(NSAttributedStringKey::kern), 2.0}});
    // Both kinds of attribute are set at this point, so one new text shows the difference: the
    // typing attributes go and the link attributes stay.
    view->setAttributedText(NSAttributedString("North depot"));
    EXPECT_EQ(has(view->typingAttributes(), NSAttributedStringKey::kern), "none");
    EXPECT_EQ(has(view->linkTextAttributes(), NSAttributedStringKey::foregroundColor), "set");
}

TEST_F(TextViewTest, ContentSizeFollowsTextFontInsetsAndWidth) {
    plainMetrics();
    std::vector<CGSize> reported;
    auto observation = view->observeContentSize([&](const CGSize&, const CGSize& now) { reported.push_back(now); });
    view->setText("aaaa bbbb cccc dddd eeee");  // two lines at 100 points
    EXPECT_EQ(view->contentSize(), (CGSize{100, 24}));
    view->setFrame(CGRect(0, 0, 50, 40));  // three lines at 50
    EXPECT_EQ(view->contentSize(), (CGSize{50, 36}));
    view->setTextContainerInset({8, 0, 8, 0});
    // Three lines of 12 plus the insets of 8 and 8 make 52.
    EXPECT_EQ(view->contentSize(), (CGSize{50, 52}));
    ASSERT_TRUE(view->type("\nx"));  // typed text counts too
    // The caret is at the end of the text, so the newline and the "x" make a fourth line: 48 + 16
    // = 64.
    EXPECT_EQ(view->contentSize(), (CGSize{50, 64}));
    view->setText(std::nullopt);  // empty: the caret's line
    // No text still counts as one line, 12 + 16 = 28.
    EXPECT_EQ(view->contentSize(), (CGSize{50, 28}));
    EXPECT_EQ(reported.back(), view->contentSize()) << "the change is observable as the scroll view's";

    // A change straight to the container shows at the next layout.
    view->setText("aaaa bbbb cccc dddd eeee");
    view->textContainer().lineFragmentPadding = 5;
    // Writing to the container's padding goes past the view's own setters, so the test asks for
    // the layout itself.
    view->setNeedsLayout();
    view->layoutIfNeeded();
    // Padding on both sides leaves 50 - 10 = 40 points. "aaaa bbbb" needs 45, so each of the five
    // words gets a line of its own, and the insets add 16.
    EXPECT_EQ(view->contentSize(), (CGSize{50, 16 + 12 * 5}));  // 40 points left: one word a line
}

TEST_F(TextViewTest, ALongTextScrollsAndItsDelegateHearsIt) {
    plainMetrics();
    view->setText("1\n2\n3\n4\n5\n6\n7\n8");  // 96 points in a 40-point view
    EXPECT_EQ(view->UIScrollView::delegate(), delegate) << "the text view's delegate is the scroll view's";
    // Setting up may already have logged calls, and the comparison below is against the exact list
    // for one drag.
    delegate->calls.clear();
    view->simulateScroll({0, 30});
    EXPECT_EQ(view->contentOffset(), (CGPoint{0, 30}));
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"willBeginDragging", "didScroll:30"}));

    // A flick comes to rest at the end of the text.
    view->simulateScroll({0, 50}, {0, 2000});
    // The flick may not carry the text past its end: the largest offset is the content height less
    // the view height, 96 - 40 = 56.
    EXPECT_EQ(view->contentOffset(), (CGPoint{0, 96 - 40}));
    EXPECT_EQ(delegate->calls.back(), "didScroll:56");

    // With scrolling off a drag does nothing, and the view sizes to its text.
    view->setScrollEnabled(false);
    delegate->calls.clear();
    view->simulateScroll({0, 0});
    EXPECT_TRUE(delegate->calls.empty());
    EXPECT_EQ(view->intrinsicContentSize().height, 96);
}

TEST_F(TextViewTest, ANonScrollingTextViewInACellSizesTheRowToItsText) {
    auto notes = std::make_shared<Notes>();
    notes->texts = {"one line", "three\nshort\nlines", ""};
    auto table = std::make_shared<UITableView>(CGRect(0, 0, 320, 400));
    table->register_<NoteCell>();
    table->setDataSource(notes);
    table->setDelegate(notes);
    table->layoutIfNeeded();
    // One line of 12 points plus the two margins of 6. The three-line note below comes to 36 + 12
    // in the same way.
    EXPECT_EQ(table->rectForRow(IndexPath(0, 0)).height(), 12 + 12);
    EXPECT_EQ(table->rectForRow(IndexPath(1, 0)).height(), 36 + 12);
    EXPECT_EQ(table->rectForRow(IndexPath(2, 0)).height(), 12 + 12) << "an empty note keeps the caret's line";

    // Row 0 has been laid out with one line, so this checks that a reload measures the row anew:
    // two lines and the margins make 36.
    notes->texts[0] = "now\ntwo";
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_EQ(table->rectForRow(IndexPath(0, 0)).height(), 24 + 12);
    // The data source dequeues NoteCell for every row, which is what makes the static cast valid.
    // A null result stays null through the cast and is caught by the next line.
    auto cell = std::static_pointer_cast<NoteCell>(table->cellForRow(IndexPath(0, 0)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->note->frame().height(), 24);
    // The note is exactly as tall as its text, so nothing may be scrolled out of sight inside the
    // cell.
    EXPECT_EQ(cell->note->contentOffset(), (CGPoint{0, 0}));
}

TEST_F(TextViewTest, TheTextItShowsAlreadyIsNotLaidOutAgain) {
    plainMetrics();
    view->setScrollEnabled(false);
    const auto font = std::string(NSAttributedStringKey::font);
    const Attributes small{{font, UIFont::systemFont(10)}};
    view->setAttributedText(NSAttributedString("aaaa bbbb cccc dddd eeee", small));
    // Settles the layout first, so that a needsLayout seen later can come from nothing but the
    // text set after this point.
    window->layoutIfNeeded();
    ASSERT_FALSE(window->needsLayout());
    ASSERT_EQ(view->contentSize(), (CGSize{100, 24}));

    // A separate object with equal text and attributes, so the view has to compare contents to
    // find that nothing changed.
    view->setAttributedText(NSAttributedString("aaaa bbbb cccc dddd eeee", small));
    EXPECT_FALSE(window->needsLayout());
    EXPECT_EQ(view->contentSize(), (CGSize{100, 24}));
    // Five words of four letters and four spaces are 24 units, which puts the caret at 24.
    EXPECT_EQ(view->selectedRange(), (NSRange{24, 0})) << "the caret still goes to the end";

    // Another text, or the same text in another font, is measured and laid out again.
    view->setAttributedText(NSAttributedString("aaaa", small));
    EXPECT_TRUE(window->needsLayout());
    EXPECT_EQ(view->contentSize(), (CGSize{100, 12}));
    // Clears the pending layout left by the shorter text, so that the next check sees the effect
    // of the font alone.
    window->layoutIfNeeded();
    view->setAttributedText(NSAttributedString("aaaa", {{font, UIFont::systemFont(20)}}));
    EXPECT_TRUE(window->needsLayout());
    // Still one line, but a 20-point font makes it 24 points high instead of 12.
    EXPECT_EQ(view->contentSize(), (CGSize{100, 24}));
}

// The view keeps what it measured of its text: every change of the text or of
// what lays it out (a keystroke in the middle of a long note, a deletion, a
// paste across paragraphs, new text or attributes, the font, the line limit,
// the backend) is measured again, at its width and unbounded, as the text
// laid out afresh.
TEST_F(TextViewTest, ItsMeasureFollowsEveryChangeOfALongText) {
    plainMetrics();
    view->setScrollEnabled(false);
    view->setFrame(CGRect(0, 0, 200, 40));
    std::string para;
    for (int word = 0; word < 40; ++word) para += "word" + std::to_string(word) + " ";
    const std::string middle = "\u05e9\u05dc\u05d5\u05dd \U0001F44D\U0001F3FD " + para;
    const std::string note = para + "\n" + para + "\n" + middle + "\n" + para + "\n" + para;
    // The place just behind the emoji in the third paragraph. Each para is 270 units, so two of
    // them with their newlines end at 542; the four Hebrew letters, the space and the four units
    // of the emoji with its skin tone add 9, giving 551.
    const NSInteger inMiddle = NSInteger(Foundation::Strings::utf16Count(para)) * 2 + 2 + 9;
    // Measures the view's present text with a newly made measurer, as the reference for what the
    // view has kept. The line limit and break mode are read from the container at each call, so
    // the steps that change the limit are covered too.
    const auto fresh = [&](CGFloat width) {
        TextLayoutOptions options;
        options.width = width;
        options.numberOfLines = view->textContainer().maximumNumberOfLines;
        options.lineBreakMode = view->textContainer().lineBreakMode;
        // A measurer that is not installed keeps nothing.
        return TextMeasurer::current().name() == "metric"
                   ? MetricTextMeasurer().layoutSize(view->textStorage(), options, view->font())
                   : FreeTypeTextMeasurer().layoutSize(view->textStorage(), options, view->font());
    };
    // ASSERT macros return from the function they stand in, so this lambda, like those in the
    // steps, must return nothing. The length check makes sure that a step has not left a text too
    // short for what the test is about.
    const auto expectMeasured = [&](const std::string& what) {
        ASSERT_GE(view->textStorage().length(), 1024) << what;
        // The view gives these heights rounded up to whole points, while usedTextSize is compared
        // unrounded.
        EXPECT_EQ(view->sizeThatFits({200, 0}).height, std::ceil(fresh(200).height)) << what;
        EXPECT_EQ(view->intrinsicContentSize().height, std::ceil(fresh(200).height)) << what;
        EXPECT_EQ(view->usedTextSize(greatestFiniteMagnitude), fresh(greatestFiniteMagnitude)) << what;
        // A width the view never has, so an answer kept for its own 200 points would not do here.
        EXPECT_EQ(view->usedTextSize(120), fresh(120)) << what;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps run in order on one view, each starting from the text and caret the last one left.
    // Moving or removing one changes what the later offsets point at.
    const Step steps[] = {
        {"the note",
         [&] {
             view->setText(note);
             ASSERT_TRUE(view->becomeFirstResponder());
         }},
        {"a letter typed in the middle",
         [&] {
             view->setSelectedRange({inMiddle, 0});
             ASSERT_TRUE(view->type("x"));
         }},
        {"a long word typed there", [&] { ASSERT_TRUE(view->type(std::string(60, 'w'))); }},
        {"deleted back", [&] { ASSERT_TRUE(view->deleteBackward()); }},
        {"an emoji typed and deleted whole",
         [&] {
             ASSERT_TRUE(view->type("\U0001F44D\U0001F3FD"));
             ASSERT_TRUE(view->deleteBackward());
         }},
        {"a paste over a paragraph's end",
         [&] {
             // Covers units 539 to 543: the last two characters of the second paragraph, its
             // newline and two letters of the third. The paste thus joins two paragraphs, and the
             // return in the next step splits them again at the caret. The typing before it was
             // all behind this range, so the offsets still hold.
             view->setSelectedRange({inMiddle - 12, 5});
             ASSERT_TRUE(view->paste("joined"));
         }},
        {"a paragraph split", [&] { ASSERT_TRUE(view->pressReturn()); }},
        {"a larger run",
         [&] {
             // Works on a copy of the storage and sets it back whole, so the larger run arrives as
             // new attributed text and not as an edit in place.
             NSMutableAttributedString styled(view->textStorage());
             styled.addAttribute(NSAttributedStringKey::font, UIFont::systemFont(24), NSRange{inMiddle, 30});
             view->setAttributedText(styled);
         }},
        {"another font", [&] { view->setFont(UIFont::systemFont(14)); }},
        {"a line limit", [&] { view->textContainer().maximumNumberOfLines = 3; }},
        {"no limit again", [&] { view->textContainer().maximumNumberOfLines = 0; }},
    };
    for (const Step& step : steps) {
        step.change();
        expectMeasured(step.what);
    }
    // Another backend measures the same text anew.
    ScopedTextMeasurer fonts(std::make_shared<FreeTypeTextMeasurer>());
    // Nothing but the backend has changed since the last check, so a size kept from the former one
    // would show up here.
    expectMeasured("in the font files");
    ASSERT_TRUE(view->type("y"));
    expectMeasured("typed in the font files");
}

// Random edits of a long note, as a person and the form make them: letters,
// words, newlines and pastes typed at random places, deletions back, the
// whole text set again with one change, in several scripts, combining marks
// and emoji. After each, the view holds the text the edits make when rebuilt
// from scratch (both of its forms), its caret where the edit left it, and it
// measures what a fresh layout of that text measures, at its width and
// unbounded.
TEST_F(TextViewTest, RandomEditsOfALongNoteEqualTheNoteRebuiltAndLaidOutAfresh) {
    plainMetrics();
    view->setScrollEnabled(false);
    view->setFrame(CGRect(0, 0, 200, 40));
    // Includes é as one code point and as a letter with a combining mark, an emoji family of eight
    // UTF-16 units held together by joiners, right-to-left letters, and the first two bytes of a
    // four-byte UTF-8 sequence, which form no whole character.
    const std::vector<std::string> pieces = {"a",
                                             "word ",
                                             " ",
                                             "\n",
                                             "\n\n",
                                             "Caf\u00e9 ",
                                             "e\u0301",
                                             "\U0001F44D\U0001F3FD",
                                             "\U0001F468\u200D\U0001F469\u200D\U0001F467",
                                             "\u05e9\u05dc\u05d5\u05dd ",
                                             "\u6f22\u5b57",
                                             "a long pasted line of several words\nand a second one",
                                             "\xF0\x9F"};
    const auto fresh = [&](CGFloat width) {
        TextLayoutOptions options;
        options.width = width;
        // A measurer that is not installed keeps nothing.
        return MetricTextMeasurer().layoutSize(view->textStorage(), options, view->font());
    };
    // Fixed seeds make a failure repeatable. The sequence of mt19937 is set by the standard, and
    // pick takes a plain remainder, so the same steps come up with any standard library. The
    // argument of pick must be above zero.
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 random(seed);
        const auto pick = [&](std::size_t n) { return std::size_t(random() % n); };
        std::string para;
        for (int word = 0; word < 30; ++word) para += "word" + std::to_string(word) + " ";
        std::u16string expected;
        // Paragraphs 0, 3 and 6 end in é and the others are plain ASCII, so the start text mixes
        // both kinds. It is 8 * 201 + 3 = 1611 units long.
        for (int n = 0; n < 8; ++n)
            expected += Foundation::Strings::toUtf16(para + (n % 3 ? "\n" : "\u00e9\n"));
        view->setText(Foundation::Strings::fromUtf16(expected));
        ASSERT_TRUE(view->becomeFirstResponder());
        for (int step = 0; step < 120; ++step) {
            const std::string what = "seed " + std::to_string(seed) + ", step " + std::to_string(step);
            const NSInteger length = NSInteger(expected.size());
            // Any unit from the start to the very end, which may also fall between the two halves
            // of a surrogate pair.
            const NSInteger at = NSInteger(pick(std::size_t(length) + 1));
            const std::string& piece = pieces[pick(pieces.size())];
            // The replay below must see this step's edits alone.
            delegate->changes.clear();
            // Stays 0 when the delegate is asked nothing, as for a deletion at the very start,
            // where there is nothing to delete and the caret is at 0 already.
            NSInteger caret = 0;
            switch (pick(5)) {
                case 0:
                    view->setSelectedRange({at, 0});
                    view->type(piece);
                    break;
                case 1:
                    // With nothing selected the deletion takes what is before the caret; with one
                    // or two units selected it takes the selection.
                    view->setSelectedRange({at, NSInteger(pick(3))});
                    view->deleteBackward();
                    break;
                case 2:
                    // Near the end this range can reach past the text. The replay uses the range
                    // the delegate was given, not this one.
                    view->setSelectedRange({at, NSInteger(pick(40))});
                    view->paste(piece);
                    break;
                case 3:
                    view->setSelectedRange({at, 0});
                    view->pressReturn();
                    break;
                default: {
                    // The whole text again with a piece put in, as a cell sets it.
                    std::u16string next = expected;
                    next.insert(std::size_t(at), Foundation::Strings::toUtf16(piece));
                    view->setText(Foundation::Strings::fromUtf16(next));
                    // The insertion may split a surrogate pair, which UTF-8 cannot carry. Taking
                    // the expected text through the same conversion gives the units the view
                    // received.
                    expected = Foundation::Strings::toUtf16(Foundation::Strings::fromUtf16(next));
                    // Setting a whole text is not put to the delegate, so there is nothing to
                    // replay: the expected text is updated here, and the caret belongs at its end.
                    caret = NSInteger(expected.size());
                }
            }
            // Each edit the delegate allowed, applied to the units and rebuilt.
            for (const auto& [range, text] : delegate->changes) {
                // One step can hold several changes, since typing "word " asks once per character.
                // Each range refers to the text as the changes before it left it, so they must be
                // applied in order, and the last one decides the caret.
                const std::u16string units = Foundation::Strings::toUtf16(text);
                expected.replace(std::size_t(range.location), std::size_t(range.length), units);
                caret = range.location + NSInteger(units.size());
            }
            // Gives the attributes at the first character to the whole text, so the equality below
            // also requires that the edits left no stretch with other attributes.
            const NSAttributedString rebuilt(Foundation::Strings::fromUtf16(expected),
                                             view->textStorage().attributes(0));
            ASSERT_EQ(view->textStorage().utf16(), expected) << what;
            ASSERT_EQ(view->textStorage().string(), rebuilt.string()) << what;
            ASSERT_TRUE(view->textStorage() == rebuilt) << what;
            ASSERT_EQ(view->selectedRange(), (NSRange{caret, 0})) << what;
            ASSERT_EQ(view->usedTextSize(200), fresh(200)) << what;
            ASSERT_EQ(view->usedTextSize(greatestFiniteMagnitude), fresh(greatestFiniteMagnitude)) << what;
            ASSERT_EQ(view->sizeThatFits({200, 0}).height, std::ceil(fresh(200).height)) << what;
        }
    }
}

// Built on the plain view fixture, so the resets of TextTestFixture do not run around this test.
class TextViewPictureTest : public ViewTestFixture {};

// A text of 140,000 points or more seen through a 600-point window, many
// lines or one long paragraph, the text view scrolling itself or as tall as
// its text in a scroll view: the lines the window shows are drawn, at the top
// and far down after a scroll.
TEST_F(TextViewPictureTest, AVeryTallTextShowsTheLinesInItsWindow) {
    // The cases below hold references to these two strings, so both must outlive the loop. The
    // first has 12,000 lines of 12 points, 144,000 in all.
    std::string lines, paragraph;
    for (int i = 0; i < 12000; ++i) lines += "Line " + std::to_string(i) + " of the long report\n";
    // One paragraph of 900,000 characters, more than one layout takes whole.
    for (int i = 0; i < 90000; ++i) paragraph += "word" + std::to_string(i) + " ";
    struct Case {
        const char* name;
        const std::string& text;
        bool scrollsItself;
    };
    for (const Case& c :
         {Case{"lines, the text view scrolling", lines, true},
          Case{"lines, a scroll view holding the whole text view", lines, false},
          Case{"one paragraph, the text view scrolling", paragraph, true},
          Case{"one paragraph, a scroll view holding the whole text view", paragraph, false}}) {
        SCOPED_TRACE(c.name);
        const bool scrollsItself = c.scrollsItself;
        const std::string& text = c.text;
        auto root = UIViewController::make();
        TestDriver driver(root);
        auto view = UIView::make<UITextView>(CGRect(0, 0, 390, 600));
        view->setFont(UIFont::systemFont(10));
        view->setTextContainerInset({0, 0, 0, 0});
        view->textContainer().lineFragmentPadding = 0;
        view->setTextColor(UIColor::black());
        view->setBackgroundColor(UIColor::white());
        view->setText(text);
        // Whichever view does the scrolling: the text view itself, or the outer scroll view put in
        // its place below.
        std::shared_ptr<UIScrollView> scroller = view;
        if (scrollsItself) {
            root->view()->addSubview(view);
        } else {
            scroller = UIView::make<UIScrollView>(CGRect(0, 0, 390, 600));
            // Scrolling goes off before measuring, and the measured height is then used twice: as
            // the text view's frame, so that it holds its whole text, and as the outer content
            // size, so that the far offsets can be reached.
            view->setScrollEnabled(false);
            const CGFloat height = view->sizeThatFits({390, 0}).height;
            view->setFrame(CGRect(0, 0, 390, height));
            scroller->addSubview(view);
            scroller->setContentSize({390, height});
            root->view()->addSubview(scroller);
        }
        driver.pump();
        // Makes sure the furthest window, from 132,000 to 132,600, lies well inside the text.
        ASSERT_GT(view->contentSize().height, 140000);

        // Bands of 12 points, one per line: a band shows a line when it has dark pixels.
        const auto inkedBands = [&] {
            auto shot = driver.snapshot();
            EXPECT_TRUE(shot);
            // A lambda that returns a number cannot use ASSERT, so a failed snapshot is reported
            // by the EXPECT and counted as no bands.
            if (!shot) return 0;
            // Turns points into the snapshot's pixels: at a scale of 2, band 1 covers rows 24 to
            // 47.
            const double s = shot->scale();
            int bands = 0;
            // 48 bands of 12 points cover 576 of the 600 points in the window.
            for (int band = 0; band < 48; ++band) {
                bool inked = false;
                for (int y = int(band * 12 * s); y < int((band + 1) * 12 * s) && !inked; ++y)
                    for (int x = 0; x < int(200 * s) && !inked; ++x) {
                        CGFloat rgba[4];
                        shot->bitmap().pixel(x, y).getRed(&rgba[0], &rgba[1], &rgba[2], &rgba[3]);
                        // The text is black on white. White adds up to 3 and black to 0, so a pale
                        // edge pixel does not count as ink.
                        inked = rgba[0] + rgba[1] + rgba[2] < 1.0;
                    }
                bands += inked;
            }
            return bands;
        };
        // Multiples of the line height, 5834 * 12 and 11000 * 12, so that lines and bands start at
        // the same place.
        for (const CGFloat offset : {CGFloat(0), CGFloat(70008), CGFloat(132000)}) {
            SCOPED_TRACE("offset " + std::to_string(int(offset)));
            scroller->setContentOffset({0, offset});
            // The new offset has to be drawn before the snapshot is taken.
            driver.pump();
            EXPECT_GE(inkedBands(), 46) << "every line the window shows is drawn";
        }
    }
}
