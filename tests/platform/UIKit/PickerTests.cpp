/*
 * Drives a two-column picker from one model object that serves as both data source and delegate,
 * and records the delegate's selection calls. The first test follows the selected row through
 * selection in code, spins and reloads that shrink the model under it. The second renders the
 * picker to a bitmap and judges it by pixel lightness, so it depends on where dark and faint
 * pixels fall and not on exact glyph shapes. Both change the model first and then tell the picker,
 * through a reload or a new data source.
 */
#include "TextTestFixture.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIPickerView.h"
#include "UIKit/UIViewController.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace UIKit;

namespace {

// Hours and minutes, the shape of a time picker.
struct Clock : UIPickerViewDataSource, UIPickerViewDelegate {
    int hours = 12;
    // Holds (row, component) pairs in call order, so a test can compare the exact sequence and
    // also see that a silent selection added nothing.
    std::vector<std::pair<int, int>> selected;
    int numberOfComponents(UIPickerView&) override { return 2; }
    int numberOfRowsInComponent(UIPickerView&, int component) override { return component == 0 ? hours : 60; }
    // Hours count from 1 and minutes from 0 with a leading zero: row 2 of component 0 reads "3",
    // row 5 of component 1 reads "05".
    std::optional<std::string> titleForRow(UIPickerView&, int row, int component) override {
        return component == 0 ? std::to_string(row + 1) : (row < 10 ? "0" : "") + std::to_string(row);
    }
    void didSelectRow(UIPickerView&, int row, int component) override {
        selected.emplace_back(row, component);
    }
};

class PickerTest : public TextTestFixture {};

// The channels start at 1, so a colour that yields no components would count as white and never as
// ink.
double lightness(const UIColor& colour) {
    double r = 1, g = 1, b = 1, a = 1;
    colour.getRed(&r, &g, &b, &a);
    return (r + g + b) / 3;
}

}  // namespace

TEST_F(PickerTest, SelectionSpinningAndReload) {
    auto picker = UIView::make<UIPickerView>();
    auto model = std::make_shared<Clock>();
    EXPECT_EQ(picker->selectedRow(0), -1);
    picker->setDataSource(model);
    picker->setDelegate(model);
    EXPECT_EQ(picker->numberOfComponents(), 2);
    EXPECT_EQ(picker->numberOfRows(1), 60);
    EXPECT_EQ(picker->selectedRow(0), 0);

    // In code: no delegate call; out-of-range rows clamp.
    picker->selectRow(30, 1, true);
    // With 12 hours the last row is 11, so 99 ends there.
    picker->selectRow(99, 0, false);
    EXPECT_EQ(picker->selectedRow(1), 30);
    EXPECT_EQ(picker->selectedRow(0), 11);
    EXPECT_TRUE(model->selected.empty());

    // A person's spin tells the delegate.
    EXPECT_TRUE(picker->spin(5, 1));
    // The title "3" belongs to row 2, which is why the journal below holds {2, 0}.
    EXPECT_TRUE(picker->spinToTitle("3", 0));
    // Row 60 is one past the last minute, and no hour is titled "13". Both spins return false and
    // leave the journal at two entries.
    EXPECT_FALSE(picker->spin(60, 1));
    EXPECT_FALSE(picker->spinToTitle("13", 0));
    EXPECT_EQ(model->selected, (std::vector<std::pair<int, int>>{{5, 1}, {2, 0}}));
    EXPECT_EQ(picker->titleForRow(picker->selectedRow(1), 1), "05");

    // Fewer rows after a reload: the selection stays within them.
    picker->selectRow(11, 0);
    model->hours = 6;
    picker->reloadAllComponents();
    EXPECT_EQ(picker->selectedRow(0), 5);
    // Without rows there is no valid index, so the selection becomes -1. Reloading component 0
    // alone leaves the minutes at 5.
    model->hours = 0;
    picker->reloadComponent(0);
    EXPECT_EQ(picker->selectedRow(0), -1);
    EXPECT_EQ(picker->selectedRow(1), 5);

    picker->setHidden(true);
    EXPECT_FALSE(picker->spin(1, 1));
}

// The wheels show the selected rows at full strength in the band across the
// middle and their neighbours faded; another selection looks different, and
// a picker without rows draws no text.
TEST_F(PickerTest, WheelsDrawTheSelectedRows) {
    // At scale 1 a bitmap pixel matches a point, so the view's frame can index the picture
    // directly.
    PlatformSettings::setDisplayScale(1);
    auto controller = std::make_shared<UIViewController>();
    TestDriver driver(controller);
    controller->view()->setBackgroundColor(UIColor::white());
    auto picker = UIView::make<UIPickerView>(CGRect(0, 60, 320, 216));
    auto model = std::make_shared<Clock>();
    picker->setDataSource(model);
    picker->setDelegate(model);
    controller->view()->addSubview(picker);
    const CGRect frame = picker->frame();

    struct Ink {
        // The starting values are inverted: if no dark pixel is found, darkBottom stays below
        // darkTop, and below zero, which the checks use as "no text".
        int darkTop = 100000, darkBottom = -1, faint = 0;
    };
    const auto picture = [&](int hour, int minute) {
        picker->selectRow(hour, 0);
        picker->selectRow(minute, 1);
        auto shot = driver.snapshot();
        return shot ? shot->bitmap() : Bitmap();
    };
    const auto inkOf = [&](const Bitmap& bitmap) {
        Ink ink;
        for (int y = int(frame.minY()); y < int(frame.maxY()); ++y) {
            for (int x = 0; x < int(frame.maxX()); ++x) {
                const double l = lightness(bitmap.pixel(x, y));
                // Below 0.3 counts as full-strength text. Between 0.3 and 0.8 counts as faded, but
                // only more than 20 points from the middle, so the soft edges of the selected
                // row's glyphs aren't taken for neighbours.
                if (l < 0.3) {
                    ink.darkTop = std::min(ink.darkTop, y);
                    ink.darkBottom = std::max(ink.darkBottom, y);
                } else if (l < 0.8 && (y < frame.midY() - 20 || y > frame.midY() + 20)) {
                    ++ink.faint;
                }
            }
        }
        return ink;
    };
    const Bitmap first = picture(5, 30), second = picture(6, 31);
    if (const char* folder = std::getenv("PLX_PICKER_SNAPSHOTS"))
        first.writePNG(std::string(folder) + "/picker.png");
    ASSERT_FALSE(first.empty());
    const Ink ink = inkOf(first);
    ASSERT_GE(ink.darkBottom, ink.darkTop) << "no text as dark as a label's";
    // The frame runs from 60 to 276, so its middle is 168 and dark pixels may lie only between 152
    // and 184.
    EXPECT_GE(ink.darkTop, frame.midY() - 16) << "only the selected row reads at full strength";
    EXPECT_LE(ink.darkBottom, frame.midY() + 16) << "only the selected row reads at full strength";
    EXPECT_GT(ink.faint, 0) << "the neighbouring rows are not shown";
    bool differs = false;
    for (int y = int(frame.minY()); y < int(frame.maxY()) && !differs; ++y)
        for (int x = 0; x < int(frame.maxX()) && !differs; ++x)
            differs = first.pixel(x, y).hexString() != second.pixel(x, y).hexString();
    EXPECT_TRUE(differs) << "another selection looks the same";

    struct NoRows : UIPickerViewDataSource {
        int numberOfComponents(UIPickerView&) override { return 1; }
        int numberOfRowsInComponent(UIPickerView&, int) override { return 0; }
    };
    auto none = std::make_shared<NoRows>();
    // The delegate still has titles to offer, so it is the row count of zero that must keep text
    // away.
    picker->setDataSource(none);
    auto shot = driver.snapshot();
    ASSERT_TRUE(shot);
    EXPECT_LT(inkOf(shot->bitmap()).darkBottom, 0) << "a picker without rows shows text";
}
