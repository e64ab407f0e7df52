// One stored record's page: the row each kind of value gets, sub-form rows
// on a line each, pictures that keep cells of their own, the page label, the
// buttons a restricted owner leaves, and the value cells' previews.
#include "UIKit/UILabel.h"
#include "offline/OfflineTestSupport.h"

#include "OfflineRecords/DetailView/OfflineSummaryCells.h"
#include "OfflineRecords/DetailView/OfflineSummaryDatablockDataSource.h"
#include "OfflineRecords/DetailView/OfflineSummaryDatablockViewController.h"

#include "Foundation/Data.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITextView.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace offlinetests {

using namespace plexora;
using RIRavaRodidirov::OfflineRecord;
using RIRavaRodidirov::OfflineRecordValue;
using RIRavaRodidirov::OfflineReport;
using CellClass = OfflineSummaryDatablockDataSource::CellClass;
namespace fs = std::filesystem;

// Builds stored records by hand and checks how they become rows and how those rows look on a page.
// Some tests ask the data source alone for its cell models and need no window. The others wrap the
// page controller in a navigation controller as `root`, start a driver on it and advance once, so
// that the cells are laid out before they are read. The helpers write picture files into the
// sandbox, put a record into a report and flatten a cell's value for comparison.
class OfflineDatablockTest : public OfflineScreensTest {
protected:
    // A picture file of the given size in the sandbox.
    std::string picture(const std::string& name, UIKit::CGSize size) {
        // The drawing block is empty because only the picture's size and ratio matter to these
        // tests.
        UIKit::UIGraphicsImageRenderer renderer(size);
        auto image = renderer.image([](UIKit::CGContext&) {});
        const auto path = (sandbox() / name).string();
        auto png = image->pngData();
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before its path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png->bytes()), static_cast<std::streamsize>(png->count()));
        return path;
    }
    // The report holds the record itself, so a page built from the pair finds it at position 1 of
    // 1. Tests that need a longer report append to the result.
    static OfflineReport reportOf(OfflineRecord record, std::string owner = "plexora_demo") {
        OfflineReport report;
        report.title = "Add Work Order";
        report.appOwnerName = std::move(owner);
        report.records.push_back(std::move(record));
        return report;
    }
    // Tries the plain string, then the attributed one, and takes what is left to be a URL, giving
    // its path. Any other alternative would make `std::get` throw and fail the test.
    static std::string text(const OfflineValue& value) {
        if (const auto* plain = std::get_if<std::string>(&value)) return *plain;
        if (const auto* attributed = std::get_if<UIKit::NSAttributedString>(&value))
            return attributed->string();
        return std::get<Foundation::URL>(value).path();
    }
    // Looks at the first character only, which is enough where the link covers the whole text. An
    // empty text is turned away first because it has no index 0 to ask about. Null means there is
    // no link.
    static const std::string* link(const OfflineValue& value) {
        const auto* attributed = std::get_if<UIKit::NSAttributedString>(&value);
        if (!attributed || attributed->empty()) return nullptr;
        const auto* found = attributed->attribute(UIKit::NSAttributedStringKey::link, 0);
        return found ? std::get_if<std::string>(found) : nullptr;
    }
};

TEST_F(OfflineDatablockTest, EachKindOfValueGetsItsRow) {
    const auto photo = picture("photo.png", {40, 20});
    OfflineRecord row1{"r1",
                       {{"Part", OfflineRecordValue::Text{"Valve"}}, {"Qty", OfflineRecordValue::Text{"2"}}}};
    OfflineRecord row2{"r2",
                       {{"Part", OfflineRecordValue::Text{"Seal"}},
                        {"Photo", OfflineRecordValue::Image{"/missing.png"}},
                        {"Qty", OfflineRecordValue::Text{"5"}}}};
    // The unshown file sits between two texts so that its separator can be seen: "Pipe", a space,
    // nothing, a space, "1" gives "Pipe  1" with two spaces. The missing picture in the row above
    // leaves "Seal 5 " with a single space between. The first two rows keep a trailing space
    // before the line break, and the last row ends without one.
    OfflineRecord row3{"r3",
                       {{"Part", OfflineRecordValue::Text{"Pipe"}},
                        {"Doc", OfflineRecordValue::File{"/a.pdf"}},
                        {"Qty", OfflineRecordValue::Text{"1"}}}};
    // Eight values for seven expected rows, since the collection gets none. The two links differ
    // in their last string: "Main site" is shown in place of its address, while the empty one
    // makes the address itself the text. Both still link to their address.
    const OfflineRecord record{
        "1",
        {
            {"Site", OfflineRecordValue::Link{"https://site.test", "site", "Main site"}},
            {"Backup", OfflineRecordValue::Link{"https://backup.test", "backup", ""}},
            {"Technician", OfflineRecordValue::Text{"Ana"}},
            {"Photo", OfflineRecordValue::Image{photo}},
            {"Second photo", OfflineRecordValue::Image{photo}},
            {"Invoice", OfflineRecordValue::File{"/data/invoice.pdf"}},
            {"Parts", OfflineRecordValue::SubForm{{row1, row2, row3}}},
            {"Equipment", OfflineRecordValue::Collection{{"Pump"}}},
        }};
    const OfflineSummaryDatablockDataSource source(record, reportOf(record));
    ASSERT_EQ(source.sectionModels().size(), 1u);
    const auto& rows = source.sectionModels()[0].cellModels;
    const struct {
        const char* column;
        CellClass cellClass;
        std::string shown;
        std::optional<std::string> linkTo;
    } expected[] = {
        {"Site", CellClass::text, "Main site", "https://site.test"},
        {"Backup", CellClass::text, "https://backup.test", "https://backup.test"},
        {"Technician", CellClass::text, "Ana", std::nullopt},
        {"Photo", CellClass::image, photo, std::nullopt},
        {"Second photo", CellClass::image, photo, std::nullopt},
        {"Invoice", CellClass::file, "/data/invoice.pdf", std::nullopt},
        // A missing picture adds nothing, not even its separator; a file adds
        // nothing but keeps its separator.
        {"Parts", CellClass::text, "Valve 2 \nSeal 5 \nPipe  1", std::nullopt},
    };
    // Asserted rather than expected, because the loop and the checks after it index both lists and
    // would run past the end if a row were lacking.
    ASSERT_EQ(rows.size(), std::size(expected)) << "the sixth kind gets no row";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].column);
        EXPECT_EQ(rows[i].columnName(), expected[i].column);
        EXPECT_EQ(rows[i].cellClass, expected[i].cellClass);
        EXPECT_EQ(text(rows[i].value()), expected[i].shown);
        // A missing link becomes `nullopt`, so the rows that must not link are checked as strictly
        // as those that must.
        const auto* target = link(rows[i].value());
        EXPECT_EQ(target ? std::optional<std::string>(*target) : std::nullopt, expected[i].linkTo);
    }
    // Rows 3 and 4 show the same picture file, so an identifier made from the path alone would be
    // equal for both. The file row, by contrast, uses the plain cell name without any suffix.
    EXPECT_TRUE(rows[3].uniqueIdentifier);
    EXPECT_NE(rows[3].identifier, rows[4].identifier) << "each picture keeps a cell of its own";
    EXPECT_THAT(rows[3].identifier, ::testing::StartsWith("OfflineSummaryImageCell"));
    EXPECT_EQ(rows[5].identifier, "OfflineSummaryFileCell");
}

TEST_F(OfflineDatablockTest, APictureInASubFormRowIsNarrowedToFitTheScreen) {
    const auto wide = picture("wide.png", {400, 100});
    const std::vector<OfflineRecordValue> values{{"Part", OfflineRecordValue::Text{"Valve"}},
                                                 {"Photo", OfflineRecordValue::Image{wide}}};
    // Walks the whole line and keeps the first attachment found. Stretches of text without one
    // arrive as null, and later attachments are passed over because the result is already set.
    const auto firstAttachment = [](const UIKit::NSAttributedString& line) {
        std::shared_ptr<UIKit::NSTextAttachment> attachment;
        line.enumerateAttribute(UIKit::NSAttributedStringKey::attachment, line.fullRange(),
                                [&](const UIKit::AttributeValue* value, UIKit::NSRange, bool&) {
                                    const auto* found =
                                        value ? std::get_if<std::shared_ptr<UIKit::NSTextAttachment>>(value)
                                              : nullptr;
                                    if (found && !attachment) attachment = *found;
                                });
        return attachment;
    };
    // Made without any page, so no screen limit applies yet: 400 by 100 is a ratio of 4, and a
    // height of 200 gives a width of 800.
    const auto made = firstAttachment(OfflineSummaryDatablockDataSource::arrayValuesAttributedString(values));
    ASSERT_NE(made, nullptr);
    EXPECT_DOUBLE_EQ(made->bounds().size.height, 200) << "200 points high, as wide as the picture's ratio";
    EXPECT_DOUBLE_EQ(made->bounds().size.width, 800);

    // The same values again, this time through a page, where the text cell narrows the attachment.
    const OfflineRecord record{"1", {{"Parts", OfflineRecordValue::SubForm{{{"r1", values}}}}}};
    auto page = UIKit::UIViewController::make<OfflineSummaryDatablockViewController>(
        std::make_shared<OfflineSummaryDatablockDataSource>(record, reportOf(record)), false);
    root = UIKit::UIViewController::make<UIKit::UINavigationController>(page);
    driver = std::make_unique<UIKit::TestDriver>(root);
    driver->advance(1);
    auto cell = page->tableView().cellForRow({0, 0});
    auto* row = dynamic_cast<OfflineSummaryTextCell*>(cell.get());
    ASSERT_NE(row, nullptr);
    const auto shown = firstAttachment(row->valueView().attributedText());
    ASSERT_NE(shown, nullptr);
    const auto screen = UIKit::UIScreen::main().bounds().size;
    // The limit is 0.4 of the screen's shorter side, so it is the same in portrait and landscape.
    // With a shorter side of 800 the picture would be 320 wide and, keeping its ratio of 4, 80
    // high. The picture must start out wider than this limit for the check to mean anything, which
    // 800 does on screens whose shorter side is below 2000.
    const double widest = 0.4 * std::min(screen.width, screen.height);
    EXPECT_DOUBLE_EQ(shown->bounds().size.width, widest);
    EXPECT_DOUBLE_EQ(shown->bounds().size.height, widest / 4);
}

// A field's name and its value keep off the sheet's edges: neither text
// touches the screen's side.
TEST_F(OfflineDatablockTest, NamesAndValuesKeepOffTheSheetsEdges) {
    const OfflineRecord record{"1", {{"Technician", OfflineRecordValue::Text{"Ana"}}}};
    auto page = UIKit::UIViewController::make<OfflineSummaryDatablockViewController>(
        std::make_shared<OfflineSummaryDatablockDataSource>(record, reportOf(record)), false);
    root = UIKit::UIViewController::make<UIKit::UINavigationController>(page);
    driver = std::make_unique<UIKit::TestDriver>(root);
    driver->advance(1);
    auto* row = dynamic_cast<OfflineSummaryTextCell*>(page->tableView().cellForRow({0, 0}).get());
    ASSERT_NE(row, nullptr);
    const auto width = driver->window()->bounds().width();
    // Converting to a null view gives window coordinates, so the two labels can be compared with
    // each other and with the window's width even though they sit inside a cell.
    const auto name = row->titleView().convert(row->titleView().bounds(), nullptr);
    const auto value = row->valueView().convert(row->valueView().bounds(), nullptr);
    EXPECT_GE(name.minX(), 10) << "the name off the leading edge";
    EXPECT_LE(name.maxX(), value.minX()) << "the name before its value";
    EXPECT_LE(value.maxX(), width - 10) << "the value off the trailing edge";
}

TEST_F(OfflineDatablockTest, TheFooterAndTheLabelFollowTheReport) {
    // The owner decides about Edit, while the page label follows the flag handed to the
    // controller. Delete is expected for both owners.
    const struct {
        const char* owner;
        bool showPageNumber;
        bool edit;
    } cases[] = {
        {"plexora_demo", true, true},
        {"plexora_samples", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owner);
        const OfflineRecord record{"1", {{"Technician", OfflineRecordValue::Text{"Ana"}}}};
        auto report = reportOf(record, c.owner);
        // A second record makes the total 2, so the label reads "1 of 2" for the first.
        report.records.push_back({"2", {}});
        auto page = UIKit::UIViewController::make<OfflineSummaryDatablockViewController>(
            std::make_shared<OfflineSummaryDatablockDataSource>(record, report), c.showPageNumber);
        root = UIKit::UIViewController::make<UIKit::UINavigationController>(page);
        driver = std::make_unique<UIKit::TestDriver>(root);
        driver->advance(1);
        EXPECT_EQ(shows("Edit"), c.edit);
        EXPECT_TRUE(shows("Delete"));
        EXPECT_EQ(shows("1 of 2"), c.showPageNumber);
        EXPECT_TRUE(shows("Ana"));
        // The driver goes before the next pass replaces `root`, so it never drives a page that has
        // been swapped out from under it.
        driver.reset();
    }
    // A record that left the report counts as position 0.
    const OfflineRecord gone{"9", {}};
    EXPECT_EQ(OfflineSummaryDatablockDataSource(gone, reportOf({"1", {}})).pageString(), "0 of 1");
}

TEST_F(OfflineDatablockTest, ALargerTextSizeGrowsThePageLabelAtOnce) {
    const OfflineRecord record{"1", {{"Technician", OfflineRecordValue::Text{"Ana"}}}};
    auto report = reportOf(record);
    report.records.push_back({"2", {}});
    auto page = UIKit::UIViewController::make<OfflineSummaryDatablockViewController>(
        std::make_shared<OfflineSummaryDatablockDataSource>(record, report), true);
    root = UIKit::UIViewController::make<UIKit::UINavigationController>(page);
    driver = std::make_unique<UIKit::TestDriver>(root);
    driver->advance(1);
    // Kept as a number before the change, so the test asks only for growth and not for a
    // particular font size.
    const auto before = page->pageLabel().font().pointSize();
    // The page stays on screen and is not rebuilt, so its existing label has to take up the new
    // size by itself.
    driver->setTraits({.contentSizeCategory = UIKit::UIContentSizeCategory::accessibilityMedium});
    driver->advance(1);
    EXPECT_GT(page->pageLabel().font().pointSize(), before);
}

TEST_F(OfflineDatablockTest, TappingAPictureOrAFileOpensItsPreview) {
    const auto photo = picture("tall.png", {20, 60});
    const auto document = (sandbox() / "notes.pdf").string();
    // The temporary stream closes at the end of the line, so the document is on disk before a page
    // looks for it.
    std::ofstream(document) << "%PDF-1.4 stored";
    for (const bool isPicture : {true, false}) {
        SCOPED_TRACE(isPicture ? "picture" : "file");
        // Both branches are wrapped in `Value` because `Image` and `File` are different types, and
        // a conditional expression needs one common type.
        const OfflineRecord record{
            "1",
            {{isPicture ? "Site photo" : "Invoice",
              isPicture ? OfflineRecordValue::Value(OfflineRecordValue::Image{photo})
                        : OfflineRecordValue::Value(OfflineRecordValue::File{document})}}};
        auto page = UIKit::UIViewController::make<OfflineSummaryDatablockViewController>(
            std::make_shared<OfflineSummaryDatablockDataSource>(record, reportOf(record)), false);
        root = UIKit::UIViewController::make<UIKit::UINavigationController>(page);
        driver = std::make_unique<UIKit::TestDriver>(root);
        driver->advance(1);
        auto* cell = page->tableView().cellForRow({0, 0}).get();
        ASSERT_NE(cell, nullptr);
        if (isPicture) {
            // A cast to a reference throws when the cell is of another class, so a wrong row stops
            // the test here. The null check above must come first, since the cell is dereferenced.
            auto& image = dynamic_cast<OfflineSummaryImageCell&>(*cell).valueView();
            ASSERT_NE(image.image(), nullptr);
            // The source is 20 by 60, so a frame that is higher than it is wide shows that the row
            // took up the picture's shape instead of a fixed height.
            EXPECT_GT(image.frame().size.height, image.frame().size.width)
                << "a tall picture makes a tall row";
            ASSERT_TRUE(driver->tap(image));
        } else {
            auto& file = dynamic_cast<OfflineSummaryFileCell&>(*cell).valueView();
            ASSERT_TRUE(file.data());
            EXPECT_NE(file.icon(), nullptr) << "a document has its type's icon";
            ASSERT_TRUE(driver->tap(file));
        }
        // The tap only starts the presentation; the loop has to run before the page reports a
        // presented controller.
        driver->advance(1);
        auto preview = page->presentedViewController();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->modalPresentationStyle(), UIKit::UIModalPresentationStyle::fullScreen);
        driver.reset();
    }
}

}  // namespace offlinetests
