#include "TextTestFixture.h"

#include "UIKit/UIPickerView.h"

#include <gtest/gtest.h>

using namespace UIKit;

namespace {

// Hours and minutes, the shape of a time picker.
struct Clock : UIPickerViewDataSource, UIPickerViewDelegate {
    int hours = 12;
    std::vector<std::pair<int, int>> selected;
    int numberOfComponents(UIPickerView&) override { return 2; }
    int numberOfRowsInComponent(UIPickerView&, int component) override { return component == 0 ? hours : 60; }
    std::optional<std::string> titleForRow(UIPickerView&, int row, int component) override {
        return component == 0 ? std::to_string(row + 1) : (row < 10 ? "0" : "") + std::to_string(row);
    }
    void didSelectRow(UIPickerView&, int row, int component) override {
        selected.emplace_back(row, component);
    }
};

class PickerTest : public TextTestFixture {};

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
    picker->selectRow(99, 0, false);
    EXPECT_EQ(picker->selectedRow(1), 30);
    EXPECT_EQ(picker->selectedRow(0), 11);
    EXPECT_TRUE(model->selected.empty());

    // A person's spin tells the delegate.
    EXPECT_TRUE(picker->spin(5, 1));
    EXPECT_TRUE(picker->spinToTitle("3", 0));
    EXPECT_FALSE(picker->spin(60, 1));
    EXPECT_FALSE(picker->spinToTitle("13", 0));
    EXPECT_EQ(model->selected, (std::vector<std::pair<int, int>>{{5, 1}, {2, 0}}));
    EXPECT_EQ(picker->titleForRow(picker->selectedRow(1), 1), "05");

    // Fewer rows after a reload: the selection stays within them.
    picker->selectRow(11, 0);
    model->hours = 6;
    picker->reloadAllComponents();
    EXPECT_EQ(picker->selectedRow(0), 5);
    model->hours = 0;
    picker->reloadComponent(0);
    EXPECT_EQ(picker->selectedRow(0), -1);
    EXPECT_EQ(picker->selectedRow(1), 5);

    picker->setHidden(true);
    EXPECT_FALSE(picker->spin(1, 1));
}
