// Drafts as a person meets them: save the work order as a draft, open the
// drafts listing from the bar button, read the card, apply the draft, delete
// it; and what a card and the listing's rows show for saved values.
#include "FormScreenFixture.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Form/LiveForm/ChildScreens/Drafts/DraftPreviewCell.h"
#include "Form/LiveForm/ChildScreens/Drafts/DraftsListingViewController.h"
#include "Form/LiveForm/ChildScreens/Drafts/DraftsViewModel.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Screen/FormViewController.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/PlexoraError.h"

#include "Utilities/Translator.h"
#include "support/FaultyCore.h"
#include "support/ScopedTimeZone.h"

#include "UIKit/NSAttributedString.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UITextView.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITableView.h"

#include <gmock/gmock.h>

namespace formscreen {
namespace draftslisting {

using RIRavaRodidirov::SingleDraftInPreview;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// The tests work as a person would: they tap by title or identifier, let fake time pass, and then
// read the texts on screen or the form held by the presenter's interactor. The helpers use ASSERT_
// macros, so a fatal failure inside one returns from that helper and not from the test that called
// it. Tests open a form into the shared member first, because the helpers act on whatever screen
// is on top.
class DraftsListingTest : public FormScreenFixture {
protected:
    // Scrolls to the end before tapping, since the footer buttons stand below the fields and may
    // be out of sight. The title is the button's shown text, so a changed caption fails here with
    // the driver's own message.
    void tapFooter(const std::string& title) {
        if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
        auto tapped = driver->tapButton(title);
        ASSERT_TRUE(tapped) << tapped.message();
        settle();
        driver->pump();
    }
    // The listing, on a phone inside the draggable sheet.
    std::shared_ptr<plexora::DraftsListingViewController> listing() {
        // On a phone the top controller is the sheet and the listing is one of its children; on a
        // tablet the listing is itself on top and the last cast finds it. Null means that no
        // listing is open, and the tests rely on this to check that it closed.
        auto top = driver->topViewController();
        if (auto sheet = std::dynamic_pointer_cast<plexora::DraggableViewController>(top))
            for (const auto& child : sheet->children())
                if (auto found = std::dynamic_pointer_cast<plexora::DraftsListingViewController>(child))
                    return found;
        return std::dynamic_pointer_cast<plexora::DraftsListingViewController>(top);
    }
    // The button is found by its identifier, not by a shown title. The final check runs after the
    // slide-in, so a test that goes on may dereference listing() as long as this helper did not
    // fail.
    void openListing() {
        auto tapped = driver->tapBarButton("show_drafts");
        ASSERT_TRUE(tapped) << tapped.message();
        advance(1);  // the listing slides in
        settle();
        driver->pump();
        ASSERT_NE(listing(), nullptr);
    }
    // Kept in the fixture so that a test can still reach the form's presenter and bar buttons
    // while the listing covers it. GoogleTest builds a new fixture for each test, so it starts out
    // null.
    std::shared_ptr<plexora::FormViewController> form;
};

TEST_F(DraftsListingTest, ASavedDraftIsListedAppliedAndDeleted) {
    form = openForm("field_service", "Add_Work_Order", "Add Work Order");
    tapFooter("Save as Draft");
    EXPECT_THAT(texts(), Contains("Draft saved."));
    // Lets the "Draft saved." message pass before the listing is opened, so that the texts read
    // next come from the listing.
    advance(3);
    settle();

    openListing();
    EXPECT_THAT(texts(), Contains("Drafts"));
    // The expected text stops at the minutes, so seconds that pass between opening the form and
    // saving it make no difference.
    EXPECT_THAT(texts(), Contains(HasSubstr("Last saved at 1-Jan-2026 00:00")));
    // Nothing was typed before saving, so these texts come from values the form holds by itself.
    // "Urgent" also serves below as the place to tap when choosing the card.
    EXPECT_THAT(texts(), Contains("Urgent"));
    EXPECT_THAT(texts(), Contains("false"));

    // Choosing the card applies the draft and closes the listing.
    auto tapped = driver->tapText("Urgent");
    ASSERT_TRUE(tapped) << tapped.message();
    advance(1);
    settle();
    driver->pump();
    EXPECT_EQ(listing(), nullptr);
    // The interactor is held in a local because its form is read twice: now, to see which draft
    // was applied, and again after that draft has been deleted.
    auto engine = form->presenter()->interactor();
    ASSERT_TRUE(engine->form());
    // The applied id is optional text, so it is compared with "1" and not with the number 1. An
    // empty optional would compare unequal and fail here too.
    EXPECT_EQ(engine->form()->appliedDraftId, "1");

    openListing();
    auto* table = listing()->tableView().get();
    // Row {0, 0} is the first card of the first section. The cast gives null both when there is no
    // cell and when the cell is of another type, so the check must come before the delete button
    // is reached.
    auto card = std::dynamic_pointer_cast<plexora::DraftPreviewCell>(table->cellForRow({0, 0}));
    ASSERT_NE(card, nullptr);
    // This tap does not delete anything yet: it brings up a confirmation, and the delete is made
    // by the alert's "Delete" action further down.
    ASSERT_TRUE(driver->tap(*card->deleteButton()));
    advance(1);  // the confirmation slides in
    settle();
    auto deleted = driver->tapAlertAction("Delete");
    ASSERT_TRUE(deleted) << deleted.message();
    settle();
    advance(1);
    settle();
    driver->pump();
    EXPECT_THAT(texts(), Contains("No drafts found."));
    // Passes in two ways: the interactor holds no form at all, or it holds one with no applied
    // draft. The has_value test comes first because reading the id through an empty optional would
    // be undefined.
    EXPECT_FALSE(engine->form().has_value() && engine->form()->appliedDraftId.has_value())
        << "deleting the applied draft starts the form again";
}

TEST_F(DraftsListingTest, ClosingAnEmptyListingHidesTheDraftsButton) {
    form = openForm("field_service", "Add_Work_Order", "Add Work Order");
    // No draft was saved in this test, so the listing opens with its empty message instead of
    // cards.
    openListing();
    EXPECT_THAT(texts(), Contains("No drafts found."));
    auto shown = form->navigationItem().rightBarButtonItems();
    // front() on an empty vector is undefined behaviour, so the test must stop here if the bar has
    // no buttons.
    ASSERT_FALSE(shown.empty());
    // The drafts button is a UIButton wrapped as the bar item's custom view, so its icon is read
    // from that button and not from the bar item.
    auto drafts = std::dynamic_pointer_cast<UIKit::UIButton>(shown.front()->customView());
    ASSERT_NE(drafts, nullptr);
    ASSERT_NE(drafts->currentImage(), nullptr);
    EXPECT_FALSE(drafts->currentImage()->bitmap().empty()) << "the drafts button draws its icon";
    // The tip under the message takes the room the margins leave: a text
    // view that does not scroll has no width of its own.
    auto tip = listing()->draftTipTextView();
    EXPECT_GT(tip->frame().size.width, 100);
    // A frame is given in its superview's coordinates, so comparing the two y values takes the tip
    // and the message to share one superview. A larger y is further down the screen.
    EXPECT_GT(tip->frame().origin.y, listing()->noDraftLabel()->frame().origin.y);
    auto closed = driver->tapButton("Close");
    ASSERT_TRUE(closed) << closed.message();
    advance(1);
    settle();
    auto item = form->navigationItem().rightBarButtonItems();
    ASSERT_FALSE(item.empty());
    // The item stays first in the bar; what closing the empty listing changes is that it can no
    // longer be tapped. It was enabled before, since openListing tapped it.
    EXPECT_FALSE(item.front()->isEnabled());
}

// On a phone the listing rests in the draggable sheet; dragging an empty
// one away hides the drafts button, as closing it does.
TEST_F(DraftsListingTest, ThePhonesSheetDraggedAwayHidesTheButtonOfAFormWithoutDrafts) {
    form = openForm("field_service", "Add_Work_Order", "Add Work Order");
    openListing();
    // Takes the presented controller itself, because the drag below acts on the sheet's view.
    // listing() would return the child inside the sheet.
    auto sheet = std::dynamic_pointer_cast<plexora::DraggableViewController>(driver->presentedController());
    ASSERT_NE(sheet, nullptr) << "a phone shows the listing in the sheet";
    EXPECT_GT(sheet->height(), 0);
    EXPECT_THAT(texts(), Contains("No drafts found."));
    // Both pairs have no sideways part and a positive y, which in UIKit points down, so the sheet
    // is pulled towards the bottom edge.
    ASSERT_TRUE(driver->drag(*sheet->view(), {0, 2000}, {0, 500}));
    advance(1);
    settle();
    EXPECT_EQ(driver->presentedController(), nullptr);
    auto items = form->navigationItem().rightBarButtonItems();
    ASSERT_FALSE(items.empty());
    EXPECT_FALSE(items.front()->isEnabled());
}

// The tip's last sentence opens the help page on saving drafts; an address
// that cannot be formed leaves the tip as plain text, with nothing to tap.
TEST_F(DraftsListingTest, TheTipsLastSentenceOpensTheHelpPage) {
    // The help address is static and so shared by the listings of the whole process. The value
    // found here is put back on the test's last line so that later tests see it unchanged.
    const std::string saved = plexora::DraftsListingViewController::draftsHelpURL();
    plexora::DraftsListingViewController::setDraftsHelpURL("https://help.example.test/drafts");
    form = openForm("field_service", "Add_Work_Order", "Add Work Order");
    // A saved draft gives the listing a card, which puts the tip in its place under the cards. The
    // alignment checked further down belongs to that layout.
    tapFooter("Save as Draft");
    advance(3);
    settle();
    openListing();
    auto tip = listing()->draftTipTextView();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->text(), "Drafts keep a form you have not finished. Learn more");
    // Each link is a pair of its range in the text and its address. Exactly one is expected, which
    // also makes the front() calls below valid.
    const auto links = tip->links();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links.front().second, "https://help.example.test/drafts");
    const auto& text = tip->attributedText();
    const auto linkStart = links.front().first.location;
    // Cutting the text from the link's start to its end must give the last sentence with its
    // leading space. The link therefore begins at the space, and tapLink below has to be given the
    // same text, space included.
    EXPECT_EQ(text.string().substr(static_cast<std::size_t>(linkStart)), " Learn more");
    EXPECT_EQ(UIKit::colorAttribute(text.attributes(linkStart), UIKit::NSAttributedStringKey::foregroundColor),
              UIKit::UIColor::blue());
    // Position 0 is the "D" of "Drafts", well before the link. A tip coloured blue from end to end
    // would pass the check above but fail this one.
    EXPECT_NE(UIKit::colorAttribute(text.attributes(0), UIKit::NSAttributedStringKey::foregroundColor),
              UIKit::UIColor::blue());
    auto style = UIKit::paragraphStyleAttribute(text.attributes(0));
    ASSERT_TRUE(style.has_value());
    EXPECT_EQ(style->lineSpacing, 3);

    EXPECT_EQ(style->alignment, UIKit::NSTextAlignment::left) << "under the cards the tip reads from the left";
    auto tapped = driver->tapLink(" Learn more");
    ASSERT_TRUE(tapped) << tapped.message();
    const auto& opened = UIKit::UIApplication::shared().openedURLs();
    // The list of opened addresses belongs to the shared application object, so the test looks at
    // the last entry instead of expecting the list to hold just one.
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back().url.absoluteString(), "https://help.example.test/drafts");

    ASSERT_TRUE(driver->tapButton("Close"));
    advance(1);
    settle();
    // The address is changed while the listing is closed, and the effect is checked on the listing
    // opened next. The spaces keep this text from forming an address.
    plexora::DraftsListingViewController::setDraftsHelpURL("not a link");
    openListing();
    EXPECT_TRUE(listing()->draftTipTextView()->links().empty());
    // Losing the link must not lose the words: the sentence stays in the tip, and what goes is the
    // part that can be tapped.
    EXPECT_EQ(listing()->draftTipTextView()->text(), "Drafts keep a form you have not finished. Learn more");
    plexora::DraftsListingViewController::setDraftsHelpURL(saved);
}

// On a tablet the listing is a popover on the bar button; tapping outside
// an empty one hides the drafts button, as closing it does.
TEST_F(DraftsListingTest, TheTabletsPopoverTappedAwayHidesTheButtonOfAFormWithoutDrafts) {
    // Has to come before the form is opened, so that the form and the listing are both shown on
    // the tablet from the start.
    useTablet();
    form = openForm("field_service", "Add_Work_Order", "Add Work Order");
    openListing();
    auto shown = listing();
    ASSERT_EQ(shown->modalPresentationStyle(), UIKit::UIModalPresentationStyle::popover);
    EXPECT_THAT(texts(), Contains("No drafts found."));
    auto popover = shown->popoverPresentationController();
    ASSERT_NE(popover, nullptr);
    // Dismisses through the popover's presentation controller, as a tap outside does. The Close
    // button is not involved, so this covers another way to the same end state.
    ASSERT_TRUE(popover->simulateInteractiveDismiss());
    advance(1);
    settle();
    EXPECT_EQ(driver->presentedController(), nullptr);
    auto items = form->navigationItem().rightBarButtonItems();
    ASSERT_FALSE(items.empty());
    EXPECT_FALSE(items.front()->isEnabled());
}

// Choosing a draft over an applied draft that has been edited since asks
// first: cancel keeps the edit, apply brings the draft's values back.
TEST_F(DraftsListingTest, ADraftChosenOverAnEditedAppliedDraftAsksBeforeReplacingIt) {
    form = openForm("field_service", "Add_Work_Order", "Add Work Order");
    // Reads the technician from the form's stored data and not from the text field on screen. Each
    // step may find nothing, and then the result is an empty string. The value is kept in a local
    // because the text pointer points into it.
    auto stored = [this] {
        const auto current = form->presenter()->interactor()->form();
        const auto field = current ? current->getField("Technician") : nullptr;
        const auto value = field ? field->getValue() : RIRavaRodidirov::InputValues::none();
        const auto* text = value.as<RIRavaRodidirov::TextFieldValue>();
        return text ? text->value : std::string();
    };
    // Opens the listing and taps the card by its "Urgent" text. It opens the listing itself, so it
    // must not be called while one is already on screen.
    auto choose = [this] {
        openListing();
        auto tapped = driver->tapText("Urgent");
        ASSERT_TRUE(tapped) << tapped.message();
        advance(1);
        settle();
        driver->pump();
    };
    ASSERT_TRUE(driver->typeInto("Technician", "Ann"));
    ASSERT_TRUE(driver->pressReturn());
    tapFooter("Save as Draft");
    advance(3);
    settle();
    choose();  // nothing applied yet: the draft applies at once
    EXPECT_THAT(texts(), Not(Contains("Replace the current entries with this draft?")));
    ASSERT_EQ(listing(), nullptr);
    EXPECT_EQ(stored(), "Ann");

    // Typing adds to what the field holds: "Ann" followed by " Lee" gives "Ann Lee". The check
    // after it makes sure the edit reached the stored form, since the question below is asked
    // because of that edit.
    ASSERT_TRUE(driver->typeInto("Technician", " Lee"));
    ASSERT_TRUE(driver->pressReturn());
    ASSERT_EQ(stored(), "Ann Lee");
    choose();
    EXPECT_THAT(texts(), Contains("Replace the current entries with this draft?"));
    auto cancelled = driver->tapAlertAction("Cancel");
    ASSERT_TRUE(cancelled) << cancelled.message();
    advance(1);
    settle();
    EXPECT_EQ(stored(), "Ann Lee") << "cancel leaves the edit";
    ASSERT_NE(listing(), nullptr) << "the listing stays to choose again";

    // Cancel left the listing open, so the card is tapped directly. Calling choose() here would
    // look for the bar button behind the listing.
    auto again = driver->tapText("Urgent");
    ASSERT_TRUE(again) << again.message();
    advance(1);
    settle();
    auto applied = driver->tapAlertAction("Apply");
    ASSERT_TRUE(applied) << applied.message();
    advance(1);
    settle();
    driver->pump();
    // The edit is gone and the draft's own value is back, which shows that "Apply" replaced the
    // entries and did not merge them.
    EXPECT_EQ(stored(), "Ann");
    EXPECT_EQ(listing(), nullptr);
}

TEST_F(DraftsListingTest, ACardShowsItsSaveTimeAndOneLinePerField) {
    // The first two rows show that a leading zero of the day is dropped and a day without one is
    // left alone. The third is in a form the card does not rewrite, so it comes back exactly as
    // saved.
    struct Case {
        const char* saved;
        const char* shown;
    } cases[] = {
        {"05-Mar-2024 14:07:09", "5-Mar-2024 14:07:09"},
        {"5-Mar-2024 14:07:09", "5-Mar-2024 14:07:09"},
        {"2024-03-05T14:07:09Z", "2024-03-05T14:07:09Z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plexora::DraftPreviewCell::displayedDate(c.saved), c.shown) << c.saved;
    {
        // A save time with its zone's offset is one instant, shown on the
        // reading device's clock: saved in Auckland, read in New York and
        // Chatham; one saved the old way is shown as before.
        testsupport::ScopedTimeZone zone;
        // 13:00 at +13:00 is midnight UTC, which is 19:00 the evening before in New York and 13:45
        // in Chatham. The March row lies half an hour after New York's clocks go forward, and the
        // November row is the second 01:30 of the night they go back. The last row has no offset,
        // so the zone does not move it.
        const struct {
            const char* zone;
            const char* saved;
            const char* shown;
        } zoned[] = {
            {"America/New_York", "01-Jan-2026 13:00:00 +13:00", "31-Dec-2025 19:00:00"},
            {"Pacific/Auckland", "01-Jan-2026 13:00:00 +13:00", "1-Jan-2026 13:00:00"},
            {"Pacific/Chatham", "31-Dec-2025 19:00:00 -05:00", "1-Jan-2026 13:45:00"},
            {"America/New_York", "08-Mar-2026 03:30:00 -04:00", "8-Mar-2026 03:30:00"},
            {"America/New_York", "01-Nov-2026 01:30:00 -05:00", "1-Nov-2026 01:30:00"},
            {"America/New_York", "01-Jan-2026 13:00:00", "1-Jan-2026 13:00:00"},
        };
        for (const auto& c : zoned) {
            // The zone is set for each row before the text is made, because the same saved text
            // must read differently in New York and Auckland. The enclosing block ends the
            // ScopedTimeZone before the card below is built.
            zone.set(c.zone);
            EXPECT_EQ(plexora::DraftPreviewCell::displayedDate(c.saved), c.shown) << c.zone << " " << c.saved;
        }
    }

    auto card = UIKit::UIView::make<plexora::DraftPreviewCell>(UIKit::UITableViewCellStyle::default_,
                                                               "DraftPreviewCell");
    // Three entries are given and the middle one is empty, so two lines are expected in the stack.
    card->configure(SingleDraftInPreview{
        3, "05-Mar-2024 14:07:09", {{{"Technician", "Ann"}}, {}, {{"Priority", "High"}}}});
    EXPECT_EQ(card->lastSavedTimeLabel()->text(), "Last saved at 5-Mar-2024 14:07:09");
    auto bin = card->deleteButton()->currentImage();
    ASSERT_NE(bin, nullptr);
    EXPECT_FALSE(bin->bitmap().empty()) << "the delete button draws its bin";
    EXPECT_EQ(card->verticalStack()->arrangedSubviews().size(), 2u) << "an empty entry adds no line";
    // Laid out at the height it asks for, the lines stand one under the other.
    card->setFrame({0, 0, 390, 0});
    // The width is set first with no height, and the card is then asked how tall it wants to be at
    // 390 points wide. The frames inside are not current until layoutIfNeeded has run.
    card->setFrame({0, 0, 390, card->systemLayoutSizeFitting({390, 0}).height});
    card->layoutIfNeeded();
    // The save time counts as the first line. Each frame is converted to the card's coordinates,
    // because labels in different rows have different superviews and their own frames could not be
    // compared.
    std::vector<UIKit::CGRect> lines{
        card->lastSavedTimeLabel()->convert(card->lastSavedTimeLabel()->bounds(), card.get())};
    for (const auto& row : card->verticalStack()->arrangedSubviews()) {
        for (const auto& label : row->subviews()) {
            const auto frame = label->convert(label->bounds(), card.get());
            EXPECT_GT(frame.height(), 10) << "a line that shows";
            EXPECT_GE(frame.minY(), lines.back().maxY()) << "below the line before it";
            EXPECT_LE(frame.maxY(), card->bounds().maxY()) << "inside the card";
        }
        // Added after the inner loop, so the labels of one row are compared with the row above and
        // not with each other. The row's first label stands for the whole row.
        lines.push_back(row->subviews().front()->convert(row->subviews().front()->bounds(), card.get()));
    }
    // Hairlines close the card above its first line and below its last.
    const auto top = card->topSeparatorView()->convert(card->topSeparatorView()->bounds(), card.get());
    const auto bottom =
        card->bottomSeparatorView()->convert(card->bottomSeparatorView()->bounds(), card.get());
    EXPECT_NEAR(top.height(), 0.6, 0.01);
    EXPECT_NEAR(bottom.height(), 0.6, 0.01);
    EXPECT_EQ(top.width(), 390);
    EXPECT_EQ(bottom.width(), 390);
    EXPECT_NEAR(top.minY(), 20, 0.01) << "at the card's top, under the gap between cards";
    EXPECT_LE(top.maxY(), lines.front().minY());
    EXPECT_NEAR(bottom.maxY(), card->bounds().maxY(), 0.01);
    EXPECT_GE(bottom.minY(), lines.back().maxY());
    // A hairline of the same colour as the view behind it would have the right size and place and
    // still not be seen.
    EXPECT_NE(card->topSeparatorView()->backgroundColor(),
              card->topSeparatorView()->superview()->backgroundColor())
        << "a line that shows on the card";
    // The card held two lines before. One line after the new draft shows that the old ones were
    // removed; without that the stack would hold three.
    card->prepareForReuse();
    card->configure(SingleDraftInPreview{4, "x", {{{"Technician", "Bea"}}}});
    EXPECT_EQ(card->verticalStack()->arrangedSubviews().size(), 1u);
    EXPECT_EQ(card->draftId(), 4);
}

TEST_F(DraftsListingTest, RowsReadHtmlAsTextListsJoinedAndNamesFromTheForm) {
    plexora::DraftsViewModel model(nullptr);
    // Each entry is a map that normally holds one name and value. The fourth has two keys on
    // purpose, and the others pair markup or a list with a name that the form does or does not
    // know.
    const SingleDraftInPreview saved{1,
                                     "d",
                                     {{{"Notes", "<b>Pump</b> leaks"}},
                                      {{"Parts", "[\"valve\",\"seal\"]"}},
                                      {{"Other", "[\"a\",\"b\"]"}},
                                      {{"a", "1"}, {"b", "2"}},
                                      {{"Site", "<img src=\"http://example.invalid/x.png\">Depot"}}}};
    // "Other" and "Site" are left out on purpose. A known name is replaced by its display name and
    // its list is joined with commas, while "Other" keeps both its name and its brackets.
    model.fieldNameDict =
        std::unordered_map<std::string, std::string>{{"Notes", "Job notes"}, {"Parts", "Parts used"}};
    model.htmlFieldNames = {"Notes", "Site"};
    const auto row = model.readable(saved);
    // Entries are not dropped, even when one ends up empty, so the indexes below match those of
    // the saved draft.
    ASSERT_EQ(row.content.size(), 5u);
    EXPECT_EQ(row.content[0], (std::map<std::string, std::string>{{"Job notes", "Pump leaks"}}));
    EXPECT_EQ(row.content[1], (std::map<std::string, std::string>{{"Parts used", "valve, seal"}}));
    EXPECT_EQ(row.content[2], (std::map<std::string, std::string>{{"Other", "[\"a\",\"b\"]"}}));
    EXPECT_TRUE(row.content[3].empty()) << "an entry with two keys shows neither";
    // "Site" is listed as an HTML field but has no display name: its image tag is removed and its
    // link name stays. The two lookups work independently of each other.
    EXPECT_EQ(row.content[4], (std::map<std::string, std::string>{{"Site", "Depot"}}));

    // With no names at all, the same "Parts" value keeps its raw list text. Joining a list depends
    // on the field being known by name.
    model.fieldNameDict.reset();
    EXPECT_EQ(model.readable(saved).content[1],
              (std::map<std::string, std::string>{{"Parts", "[\"valve\",\"seal\"]"}}));
}

// A delete the store refuses: the listing says it failed, with the reason when
// the refusal carries one, and the draft stays listed to be tried again; on a
// phone and a tablet.
class DraftDeleteRefusedTest : public DraftsListingTest, public ::testing::WithParamInterface<bool> {};

// The parameter is true for a tablet and false for a phone. One saved draft serves the three
// refusals, because each refusal must leave it in the store for the next pass.
TEST_P(DraftDeleteRefusedTest, SaysItFailedAndTheDraftStaysListed) {
    if (GetParam()) useTablet();
    form = openForm("field_service", "Add_Work_Order", "Add Work Order");
    tapFooter("Save as Draft");
    advance(3);
    settle();
    struct Refusal {
        const char* name;
        Base::Error error;
        std::string said;
    };
    // The first two errors carry their own text and the listing is expected to show it word for
    // word. The third carries none, so the general error message is expected in its place.
    const std::vector<Refusal> refusals{
        {"with its reason",
         Base::makeError<RIRavaRodidirov::PlexoraError::CommonError>(
             RIRavaRodidirov::PlexoraError::CommonError::Case::client,
             RIRavaRodidirov::PlexoraError::CommonError::unavailableDetail,
             std::string("The form store: it is in use by another program")),
         "The form store: it is in use by another program"},
        {"the server's words",
         Base::makeError<RIRavaRodidirov::PlexoraError::FormError>(
             RIRavaRodidirov::PlexoraError::FormError::Case::draftFailed,
             std::string("The draft is locked.")),
         "The draft is locked."},
        {"without a reason",
         Base::makeError<RIRavaRodidirov::PlexoraError::FormError>(
             RIRavaRodidirov::PlexoraError::FormError::Case::invalidForm),
         plexora::KQLocalizedString("commonerror.erroroccured")},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        // A new fault service is made for each refusal and ends with the pass, so its call count
        // starts from zero and the exact count of one below holds each time.
        faults::FaultyCore core;
        core.set("KQFormAPIService::deleteDraft", faults::Fault::fail, refusal.error);
        openListing();
        auto* table = listing()->tableView().get();
        auto card = std::dynamic_pointer_cast<plexora::DraftPreviewCell>(table->cellForRow({0, 0}));
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(driver->tap(*card->deleteButton()));
        advance(1);
        settle();
        auto deleted = driver->tapAlertAction("Delete");
        ASSERT_TRUE(deleted) << deleted.message();
        settle();
        advance(1);
        settle();
        driver->pump();
        // One call means that the refused delete was not sent again on its own; trying again is
        // left to the person.
        EXPECT_EQ(core.calls("KQFormAPIService::deleteDraft"), 1);
        EXPECT_THAT(texts(), Contains(refusal.said)) << "the failure is not said";
        EXPECT_THAT(texts(), Not(Contains(plexora::KQLocalizedString("draft.savedDraftDeleted"))));
        EXPECT_THAT(texts(), Contains(HasSubstr("Last saved at"))) << "the draft no longer listed";
        EXPECT_THAT(texts(), Not(Contains("No drafts found.")));
        advance(5);
        settle();
        ASSERT_NE(listing(), nullptr);
        // The next pass begins by opening the listing from the form's bar, so this one has to be
        // closed first.
        ASSERT_TRUE(driver->tapButton(plexora::KQLocalizedString("ui.label.close")));
        advance(1);
        settle();
    }
}

// Bool() gives false and then true, and the lambda turns them into "phone" and "tablet" in the
// test names. The mapping must agree with the useTablet call in the test body.
INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, DraftDeleteRefusedTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& device) {
                             return device.param ? "tablet" : "phone";
                         });

// A delete answered after the time-out was made: the store, asked for the
// draft when the time is up, no longer holds it, and the listing says it was
// deleted, not that it failed or may be made, and shows it gone; the answer,
// when it comes, says nothing more; on a phone and a tablet.
class DraftDeleteLateTest : public DraftsListingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DraftDeleteLateTest, SaysItMayBeMadeAndTheListingTakesItsAnswer) {
    if (GetParam()) useTablet();
    form = openForm("field_service", "Add_Work_Order", "Add Work Order");
    tapFooter("Save as Draft");
    advance(3);
    settle();
    faults::FaultyCore core;
    // The delete is carried out in the store but its answer is held back until releaseLate() is
    // called further down.
    core.set("KQFormAPIService::deleteDraft", faults::Fault::late);
    openListing();
    auto* table = listing()->tableView().get();
    auto card = std::dynamic_pointer_cast<plexora::DraftPreviewCell>(table->cellForRow({0, 0}));
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(driver->tap(*card->deleteButton()));
    advance(1);
    settle();
    auto deleted = driver->tapAlertAction("Delete");
    ASSERT_TRUE(deleted) << deleted.message();
    // One second past the 60 second time-out, so the outcome must be settled while the answer is
    // still being held.
    advance(61);
    settle();
    driver->pump();
    EXPECT_THAT(texts(), Contains(plexora::KQLocalizedString("draft.savedDraftDeleted")));
    EXPECT_THAT(texts(), Not(Contains(plexora::KQLocalizedString("commonerror.timedout.edit"))))
        << "a delete the store shows made told as unknown";
    EXPECT_THAT(texts(), Not(Contains(plexora::KQLocalizedString("commonerror.requesttimedout"))))
        << "a delete made is told as failed";
    EXPECT_THAT(texts(), Not(Contains(plexora::KQLocalizedString("commonerror.erroroccured"))));
    EXPECT_THAT(texts(), Contains("No drafts found.")) << "the store is not shown";
    advance(5);
    settle();
    // The first "deleted" message has had five seconds to go away before the answer is let
    // through. If the words are on screen after this, they were said a second time.
    core.releaseLate();
    settle();
    driver->pump();
    EXPECT_THAT(texts(), Not(Contains(plexora::KQLocalizedString("draft.savedDraftDeleted"))))
        << "told deleted twice";
    advance(5);
    settle();
    driver->pump();
    // The count stays at one: finding out what became of the delete did not send the delete again.
    EXPECT_EQ(core.calls("KQFormAPIService::deleteDraft"), 1);
    EXPECT_THAT(texts(), Contains("No drafts found."));
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, DraftDeleteLateTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& device) {
                             return device.param ? "tablet" : "phone";
                         });

// A delete whose outcome the answer leaves unknown (never answered, answered
// with no draft named, answered unreadably with or without the delete made):
// the store is asked for the draft before anything is told. A draft it still
// holds stays listed with words that say the delete may yet be made; one it no
// longer holds is told deleted. Opened again, the listing shows the same; on a
// phone and a tablet.
class DraftDeleteUnknownTest : public DraftsListingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DraftDeleteUnknownTest, IsToldAsTheStoreHoldsTheDraft) {
    if (GetParam()) useTablet();
    form = openForm("field_service", "Add_Work_Order", "Add Work Order");
    const std::string call = "KQFormAPIService::deleteDraft";
    enum class Answer { stalled, empty, garbled, madeThenGarbled };
    // "words" is a text key and not the text itself, so it goes through the translator before it
    // is compared. "made" tells whether the store really dropped the draft, and so whether one
    // card fewer is expected.
    const struct {
        const char* name;
        Answer answer;
        const char* words;  // the key of what is told
        bool made;
    } cases[] = {
        {"stalled", Answer::stalled, "commonerror.timedout.edit", false},
        {"answered empty", Answer::empty, "commonerror.unreadable.edit", false},
        {"garbled, not made", Answer::garbled, "commonerror.unreadable.edit", false},
        {"made, then garbled", Answer::madeThenGarbled, "draft.savedDraftDeleted", true},
    };
    // A table without sections counts as no cards, and it is not asked for the rows of a section
    // it does not have.
    const auto cardsListed = [&] {
        auto* table = listing()->tableView().get();
        return table->numberOfSections() > 0 ? table->numberOfRows(0) : 0L;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A draft is saved in each pass, so there is one to delete even after a pass whose delete
        // was made.
        tapFooter("Save as Draft");
        advance(3);
        settle();
        openListing();
        // Counted anew in each pass, because drafts left by the passes before are still in the
        // store. The checks below compare with this number instead of a fixed one.
        const long before = cardsListed();
        ASSERT_GT(before, 0);
        faults::FaultyCore core;
        switch (c.answer) {
            case Answer::stalled:
                core.set(call, faults::Fault::stall);
                break;
            case Answer::empty:
                // A default response can be read without trouble but names no draft, so it neither
                // confirms nor refuses the delete.
                core.answerWith<RIRavaRodidirov::SingleDraftDeletionResponse>(
                    call, RIRavaRodidirov::SingleDraftDeletionResponse{});
                break;
            case Answer::garbled:
                core.set(call, faults::Fault::garbage);
                break;
            case Answer::madeThenGarbled:
                core.set(call, faults::Fault::madeThenGarbled);
                break;
        }
        auto card =
            std::dynamic_pointer_cast<plexora::DraftPreviewCell>(listing()->tableView()->cellForRow({0, 0}));
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(driver->tap(*card->deleteButton()));
        advance(1);
        settle();
        auto deleted = driver->tapAlertAction("Delete");
        ASSERT_TRUE(deleted) << deleted.message();
        // The stalled call ends when the time-out passes, hence 61 seconds. The other answers come
        // at once and need just a moment.
        advance(c.answer == Answer::stalled ? 61 : 1);
        settle();
        driver->pump();
        EXPECT_THAT(texts(), Contains(plexora::KQLocalizedString(c.words)));
        // Of these four messages just the expected one may be on screen. The keys are compared as
        // std::string, since comparing two char pointers would compare addresses and not letters.
        for (const char* other : {"commonerror.timedout.edit", "commonerror.unreadable.edit",
                                  "draft.savedDraftDeleted", "commonerror.erroroccured"})
            if (std::string(other) != c.words) {
                EXPECT_THAT(texts(), Not(Contains(plexora::KQLocalizedString(other))));
            }
        advance(5);
        settle();
        driver->pump();
        // With two drafts before, a delete that was made leaves one, and a delete that was not
        // made leaves two.
        EXPECT_EQ(cardsListed(), before - (c.made ? 1 : 0)) << "the listing is not the store";
        // Opened again, with nothing in the way, the listing reads the store.
        core.set(call, faults::Fault::none);
        ASSERT_TRUE(driver->tapButton(plexora::KQLocalizedString("ui.label.close")));
        advance(1);
        settle();
        openListing();
        // The listing is built again here, so an equal count shows that the first listing agreed
        // with the store and had not merely hidden or kept a card on screen.
        EXPECT_EQ(cardsListed(), before - (c.made ? 1 : 0));
        ASSERT_TRUE(driver->tapButton(plexora::KQLocalizedString("ui.label.close")));
        advance(1);
        settle();
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, DraftDeleteUnknownTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& device) {
                             return device.param ? "tablet" : "phone";
                         });

}  // namespace draftslisting
}  // namespace formscreen
