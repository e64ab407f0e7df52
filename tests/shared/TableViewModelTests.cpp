/*
 * Follows a row from the section models to the labels of a table cell. A data source hands out its
 * sections, a lookup by index path returns one row model, and the cell writes that model's title
 * and subtitle. One kind of row has a plain subtitle, the other can also supply a styled one,
 * which the cell prefers. The cell tests register the cell class with a table before they dequeue
 * from it, and they check that a reused cell keeps nothing of its earlier row.
 */
#include "AssetsFixture.h"

#include "SectionList/Utils/FontManager.h"
#include "TableModel/PlainCellModel.h"
#include "TableModel/PlainTableViewCell.h"
#include "TableModel/Reusable.h"
#include "TableModel/TableViewModel.h"

#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"

using namespace plexora;
using Foundation::IndexPath;

namespace {

// Rows shaped like the history and group-and-sort lists: stored title and subtitle.
struct HistoryCellModel : PlainCellModel {
    // Comes from the same function that names the cell class for registration, so the two cannot
    // drift apart.
    std::string identifier = reuseIdentifier<PlainTableViewCell>();
    // A field and a method of one class cannot share a name, hence the longer name beside title().
    std::string storedTitle;
    std::optional<std::string> storedSubTitle;

    // Not explicit, so that a braced pair such as {"Owner is me", std::nullopt} can stand for a
    // row inside the section lists.
    HistoryCellModel(std::string title, std::optional<std::string> subTitle)
        : storedTitle(std::move(title)), storedSubTitle(std::move(subTitle)) {}
    std::string title() const override { return storedTitle; }
    std::optional<std::string> subTitle() const override { return storedSubTitle; }
};

// A row shaped like a search row: the searched column's condition, styled.
struct SearchCellModel : PlainCellModel {
    std::string identifier = reuseIdentifier<PlainTableViewCell>();
    std::string storedTitle;
    // Without a value the row has neither a plain nor a styled subtitle.
    std::optional<std::string> condition;

    std::string title() const override { return storedTitle; }
    // The word in front makes the plain text differ from the styled one, so a test can tell from
    // the label which of the two was written.
    std::optional<std::string> subTitle() const override { return condition ? "plain " + *condition : condition; }
    std::optional<UIKit::NSAttributedString> subTitleUsing(const UIKit::UIColor& color, const UIKit::UIFont& font,
                                                      const UIKit::UIColor&) const override {
        // No styled subtitle sends the cell back to subTitle(), which for this row is then empty
        // as well.
        if (!condition) return std::nullopt;
        // The colour and font passed in by the cell cover the whole text. The second colour is not
        // used by this kind of row.
        return UIKit::NSAttributedString(*condition, {{std::string(UIKit::NSAttributedStringKey::foregroundColor), color},
                                                      {std::string(UIKit::NSAttributedStringKey::font), font}});
    }
};

struct HistorySection {
    using Cell = HistoryCellModel;
    std::optional<std::string> title;
    std::vector<Cell> cellModels;
};

struct HistoryDataSource : TableViewModel<HistorySection> {
    std::vector<HistorySection> sections;
    // Returns a reference to the source's own list, so it must not be kept longer than the source.
    const std::vector<HistorySection>& sectionModels() const override { return sections; }
};

// The sections have 2, 1 and 2 rows. The uneven counts make a row valid in one section and missing
// in the next, and would expose a swapped row and section.
HistoryDataSource history() {
    HistoryDataSource source;
    source.sections = {{"Today", {{"Status is open", "Status"}, {"Owner is me", std::nullopt}}},
                       {"Earlier", {{"Amount over 10", "Amount"}}},
                       {"Older", {{"Name starts with A", "Name"}, {"City is Paris", "City"}}}};
    return source;
}

class TableViewModelTest : public AssetsFixture {};

TEST_F(TableViewModelTest, LookupReturnsACopyOfTheRowAtTheIndexPath) {
    auto source = history();
    // The row comes first in forRow and the section second, so (0, 1) is the first row of
    // "Earlier".
    EXPECT_EQ(source.cellModel(IndexPath::forRow(0, 0)).title(), "Status is open");
    EXPECT_EQ(source.cellModel(IndexPath::forRow(0, 1)).title(), "Amount over 10");
    EXPECT_EQ(source.cellModel(IndexPath::forRow(1, 2)).title(), "City is Paris");
    EXPECT_EQ(source.cellModel(IndexPath::forRow(1, 0)).identifier, "PlainTableViewCell");

    auto copy = source.cellModel(IndexPath::forRow(0, 0));
    // Changes only the copy. A lookup that handed out a reference to the stored row would let this
    // change reach the model.
    copy.storedTitle = "changed";
    EXPECT_EQ(source.cellModel(IndexPath::forRow(0, 0)).title(), "Status is open");
}

TEST_F(TableViewModelTest, PositionsOutsideTheModelStopWithAMessage) {
    const auto source = history();
    // In order: a section before the first, a section just past the last of three, a row just past
    // the two of "Today", a negative row, and row 1 in "Earlier", which has only row 0.
    for (auto position : {IndexPath::forRow(0, -1), IndexPath::forRow(0, 3), IndexPath::forRow(2, 0),
                          IndexPath::forRow(-1, 1), IndexPath::forRow(1, 1)}) {
        // The lookup runs in a child process, so its end does not stop the loop, and the message
        // is matched against what that process wrote to its error output.
        EXPECT_DEATH(source.cellModel(position), "Table model has no (row|section)")
            << position.section << "," << position.row;
    }
}

class PlainCellTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        // Dequeuing by identifier needs the class registered first. The table is a member with an
        // initialiser, so it already exists when SetUp runs.
        registerReusableCell<PlainTableViewCell>(*table);
    }
    std::shared_ptr<PlainTableViewCell> cell() { return dequeueReusableCell<PlainTableViewCell>(*table, {0, 0}); }
    // The expected font at a given size, used to show that the cell changes the typeface but keeps
    // the size of its labels.
    static UIKit::UIFont regularAt(UIKit::CGFloat size) {
        return FontManager::shared().customFont(size, UIKit::UIFontWeight::regular);
    }

    std::shared_ptr<UIKit::UITableView> table = UIKit::UIView::make<UIKit::UITableView>();
};

TEST_F(PlainCellTest, RegisteredUnderItsBareNameAndAlwaysInTheSubtitleStyle) {
    EXPECT_EQ(reuseIdentifier<PlainTableViewCell>(), "PlainTableViewCell");
    auto dequeued = cell();
    ASSERT_TRUE(dequeued);
    EXPECT_EQ(dequeued->reuseIdentifier(), "PlainTableViewCell");
    EXPECT_EQ(dequeued->style(), UIKit::UITableViewCellStyle::subtitle);
    // The tests below dereference this label without asking, which is possible because the style
    // provides one.
    EXPECT_TRUE(dequeued->detailTextLabel());
    // Asks for another style on purpose: the cell ignores the argument and still uses subtitle.
    PlainTableViewCell other(UIKit::UITableViewCellStyle::value1, "x");
    EXPECT_EQ(other.style(), UIKit::UITableViewCellStyle::subtitle);
}

TEST_F(PlainCellTest, PlainRowWithoutSubtitleClearsTheDetailInTheRegularFont) {
    auto row = cell();
    auto& detail = *row->detailTextLabel();
    // Plays the part of text left by an earlier row, which a row without a subtitle has to clear.
    detail.setText("left over");
    // Both sizes are read before configure(), because it replaces the fonts they are compared
    // with.
    const double detailSize = detail.font().pointSize();
    const double titleSize = row->textLabel()->font().pointSize();

    row->configure(HistoryCellModel("Owner is me", std::nullopt));
    EXPECT_EQ(row->textLabel()->text(), "Owner is me");
    EXPECT_EQ(row->textLabel()->font(), regularAt(titleSize));
    EXPECT_FALSE(detail.hasText());
    EXPECT_EQ(detail.numberOfLines(), 1);
    EXPECT_EQ(detail.font(), regularAt(detailSize));
}

TEST_F(PlainCellTest, StyledSubtitleIsShownUnlimitedAndAReusedCellGoesBackToPlain) {
    auto row = cell();
    // Has to be set before configure(), which passes the tint on to the model as the text colour.
    row->setTintColor(UIKit::UIColor::purple());
    auto& detail = *row->detailTextLabel();
    SearchCellModel search;
    search.storedTitle = "Status";
    search.condition = "Status is Open and Closed";
    row->configure(search);
    // Zero means no limit, so a long condition can wrap over several lines.
    EXPECT_EQ(detail.numberOfLines(), 0);
    ASSERT_TRUE(detail.attributedText());
    EXPECT_EQ(detail.text(), "Status is Open and Closed") << "the plain subtitle is not written";
    // Reads the label afresh at each call, so the same check serves before and after the cell is
    // reused.
    auto colourAtStart = [&] {
        return UIKit::colorAttribute(detail.attributedText()->attributes(0),
                                     UIKit::NSAttributedStringKey::foregroundColor);
    };
    EXPECT_EQ(colourAtStart(), UIKit::UIColor::purple()) << "styled with the cell's tint";

    // Reused for a plain row: one line and the plain text again.
    row->configure(HistoryCellModel("Amount over 10", "Amount"));
    EXPECT_EQ(detail.numberOfLines(), 1);
    EXPECT_EQ(detail.text(), "Amount");
    // A label can carry its old attributes over to new text, so the text alone does not prove that
    // the styling is gone.
    EXPECT_NE(colourAtStart(), UIKit::UIColor::purple());

    // A search row without a searched column: its title and no subtitle.
    SearchCellModel bare;
    bare.storedTitle = "Name";
    // The condition is left unset, so "Amount" from the row before has to be cleared and not just
    // left in place.
    row->configure(bare);
    EXPECT_EQ(row->textLabel()->text(), "Name");
    EXPECT_FALSE(detail.hasText());
}

}  // namespace
