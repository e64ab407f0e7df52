// The export settings rows on their own, as a person touches them: the
// margin fields, the header and footer row, the two-choice radio, the
// column width choice and the sheet's last row.

#include "Report/ExportSettings/ColumnWidthSelectorCell.h"
#include "Report/ExportSettings/ExportPassWordAndPageSettingCell.h"
#include "Report/ExportSettings/ExportPositionOpitonCell.h"
#include "Report/ExportSettings/MarginCell.h"
#include "Report/ExportSettings/OptionSelectorRadioButtonView.h"
#include "Report/ExportSettings/OptionView.h"
#include "Report/ExportSettings/PageCustomizationCell.h"
#include "Report/ExportSettings/PickerOptionView.h"
#include "Report/ExportSettings/SingleLableView.h"

#include "Constants/SharedAssets.h"
#include "Utilities/Translator.h"

#include "support/AppFixture.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UITextField.h"
#include "UIKit/UIViewController.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace exportsettingscells {

using namespace plexora;
using Spot = PDFConfiguration::Position;

class EndEditingCounter final : public ExportBaseCellDelegate {
public:
    void endViewEditing() override { ++count; }
    int count = 0;
};

class ExportCellTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        m_host = UIKit::UIViewController::make();
        driver = std::make_unique<UIKit::TestDriver>(m_host);
    }
    void TearDown() override {
        driver.reset();
        AppFixture::TearDown();
    }
    template <class Cell>
    std::shared_ptr<Cell> show(UIKit::CGFloat height = 400) {
        auto cell = std::make_shared<Cell>(UIKit::UITableViewCellStyle::default_, "cell");
        if constexpr (std::is_base_of_v<ExportBaseCell, Cell>) cell->exportBaseCellDelegate = ended;
        cell->setFrame({{0, 60}, {390, height}});
        m_host->view()->addSubview(cell);
        driver->pump();
        return cell;
    }

    std::unique_ptr<UIKit::TestDriver> driver;
    std::shared_ptr<EndEditingCounter> ended = std::make_shared<EndEditingCounter>();

private:
    std::shared_ptr<UIKit::UIViewController> m_host;
};

TEST_F(ExportCellTest, MarginFieldsReportAsTypedAndAreBoundedWhenTheEditEnds) {
    EXPECT_EQ(marginText(0.1F), "0.1");
    EXPECT_EQ(marginText(1.0F), "1.0");
    EXPECT_EQ(marginText(0.25F), "0.25");
    auto cell = show<MarginCell>();
    std::vector<PageMargins> reports;
    cell->onUpdateValue = [&reports](const PageMargins& margins) { reports.push_back(margins); };
    cell->configure({});
    EXPECT_EQ(cell->topTextField->text(), "0.1");

    struct Case {
        const char* typed;
        float whileEditing;
        const char* shownAfter;
        float reportedAfter;
    };
    const Case cases[] = {
        {"2", 2.0F, "0.1", 0.1F}, {"1", 1.0F, "1.0", 1.0F},   {"0", 0.0F, "0.0", 0.0F},
        {"", 0.1F, "0.1", 0.1F},  {"0,5", 0.1F, "0.1", 0.1F}, {".5", 0.5F, "0.5", 0.5F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        reports.clear();
        ASSERT_TRUE(driver->clearText(*cell->rightTextField));
        if (*c.typed) {
            ASSERT_TRUE(driver->typeInto(*cell->rightTextField, c.typed));
        }
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back().right, c.whileEditing);
        ASSERT_TRUE(driver->tap(*cell->bottomTextField)) << "focus moves on: the edit ends";
        EXPECT_EQ(cell->rightTextField->text(), c.shownAfter);
        EXPECT_EQ(reports.back(), (PageMargins{0.1F, c.reportedAfter, 0.1F, 0.1F}))
            << "top, right, bottom, left";
    }

    // A field holding no number reads as 0.1 for the others, and keeps its text.
    cell->leftTextField->setText(std::string("wide"));
    ASSERT_TRUE(driver->typeInto(*cell->topTextField, "5"));
    ASSERT_TRUE(driver->tap(*cell->bottomTextField));
    EXPECT_EQ(reports.back().left, 0.1F);
    EXPECT_EQ(cell->leftTextField->text(), "wide");
}

TEST_F(ExportCellTest, TheHeaderRowTogglesOnItsTitleAndHandsOnTheTappedPosition) {
    auto cell = show<ExportPositionOpitonCell>();
    std::vector<bool> ticks;
    std::vector<std::pair<Spot, UIKit::UIView*>> taps;
    cell->choosedOption = [&ticks](bool on) { ticks.push_back(on); };
    cell->toPushSelectVC = [&taps](UIKit::UITableViewCell*, Spot spot, UIKit::UIView& source) {
        taps.emplace_back(spot, &source);
    };
    ExportPositionOpitonCellModel model{Position::footer,
                                        "Footer",
                                        std::nullopt,
                                        std::nullopt,
                                        UIKit::NSAttributedString("Page number # \u2022 1"),
                                        false};
    cell->configue(model);
    cell->configue(model);
    driver->pump();
    EXPECT_EQ(cell->position, Position::footer);
    EXPECT_FALSE(driver->isVisible(*cell->centerOptionView)) << "unticked: the title alone";
    EXPECT_EQ(cell->selectButton->image()->name(), "ic_inline_choice_circle");

    ASSERT_TRUE(driver->tap(*cell->titleLabel));
    ASSERT_TRUE(driver->tap(*cell->titleLabel));
    EXPECT_EQ(ticks, (std::vector<bool>{true, false})) << "one handler however often configured";

    model.isSelected = true;
    cell->configue(model);
    driver->pump();
    EXPECT_EQ(cell->selectButton->image()->name(), "ic_inline_choice_tick");
    EXPECT_EQ(cell->centerOptionView->valueTextField->text(), "Page number # \u2022 1");
    EXPECT_EQ(cell->leftOptionView->valueTextField->text(), "");
    ASSERT_TRUE(driver->tap(*cell->centerOptionView));
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].first, Spot::center);
    EXPECT_EQ(taps[0].second, cell->centerOptionView->iconView1.get()) << "anchored on the row's mark";
    EXPECT_EQ(ended->count, 4) << "every touch ends editing, and a position tap again before its list opens";
    EXPECT_EQ(ticks.size(), 2u) << "a position tap never toggles";
}

TEST_F(ExportCellTest, TheRadioReportsTheTappedOptionThenTellsItsOwner) {
    auto radio = UIKit::UIView::make<OptionSelectorRadioButtonView>();
    radio->setFrame({{0, 60}, {390, 120}});
    radio->choiceOneView->title->setText(std::string("Portrait"));
    radio->choiceTwoView->title->setText(std::string("Landscape"));
    std::vector<std::string> events;
    radio->onUpdateValue = [&events](const std::string& title, ChoiceSelected choice) {
        events.push_back(title + (choice == ChoiceSelected::choiceTwo ? " 2" : " 1"));
    };
    radio->baseCellDelegate = [&events] { events.push_back("handled"); };
    driver->window()->addSubview(radio);
    driver->pump();
    ASSERT_TRUE(driver->tap(*radio->choiceTwoView));
    ASSERT_TRUE(driver->tap(*radio->choiceTwoView));
    EXPECT_EQ(events, (std::vector<std::string>{"Landscape 2", "handled", "Landscape 2", "handled"}));
    EXPECT_EQ(radio->selectedChoice, ChoiceSelected::choiceTwo);
    EXPECT_EQ(radio->choiceTwoView->selectButton->image(), radio->radio);
    EXPECT_EQ(radio->choiceOneView->selectButton->image(), radio->intialimg);

    // A new tint recolours the chosen mark only.
    const auto grey = radio->choiceOneView->selectButton->tintColor();
    radio->setTintColor(UIKit::UIColor::systemRed());
    EXPECT_EQ(radio->choiceTwoView->selectButton->tintColor(), UIKit::UIColor::systemRed());
    EXPECT_EQ(radio->choiceOneView->selectButton->tintColor(), grey);
}

TEST_F(ExportCellTest, TheColumnWidthChoiceReportsItsScalingAndReadsThePercentage) {
    auto cell = show<ColumnWidthSelectorCell>();
    std::vector<PDFConfiguration::Scaling> values;
    std::vector<bool> reloads;
    cell->updateValue = [&values](const PDFConfiguration::Scaling& scaling) { values.push_back(scaling); };
    cell->reloadUiForScaling = [&reloads](bool focus) { reloads.push_back(focus); };
    cell->configue({"Column width", PDFConfiguration::Scaling::scaled(75), false});
    driver->pump();
    EXPECT_EQ(cell->valueTextField->text(), "75");
    EXPECT_TRUE(driver->isVisible(*cell->valueTextField));

    ASSERT_TRUE(driver->tap(*cell->choiceThreeView));
    EXPECT_EQ(values.back(), PDFConfiguration::Scaling::scaled(100));
    EXPECT_EQ(reloads, std::vector<bool>{true});
    for (const auto& [typed, percentage] :
         {std::pair{"", 100}, std::pair{"120", 120}, std::pair{"12a", 100}}) {
        ASSERT_TRUE(driver->clearText(*cell->valueTextField));
        if (*typed) {
            ASSERT_TRUE(driver->typeInto(*cell->valueTextField, typed));
        }
        EXPECT_EQ(values.back(), PDFConfiguration::Scaling::scaled(percentage)) << typed;
    }
    ASSERT_TRUE(driver->tap(*cell->choiceTwoView));
    EXPECT_EQ(values.back(), PDFConfiguration::Scaling::contentBased());
    EXPECT_EQ(reloads.back(), false);

    cell->configue({"Column width", PDFConfiguration::Scaling::actualWidth(), false});
    driver->pump();
    EXPECT_FALSE(cell->valueTextField->superview()) << "no percentage field for the actual width";
}

TEST_F(ExportCellTest, TheLastSheetRowShowsThePageLinkForAPDFOnlyAndKeepsThePasswordLinkLast) {
    auto cell = show<ExportPassWordAndPageSettingCell>(200);
    std::vector<std::string> taps;
    cell->pushToPasswordVc = [&](UIKit::UIView& view) {
        taps.push_back(&view == cell->passwordSetting.get() ? "password" : "?");
    };
    cell->doIconAction = [&](UIKit::UIView& icon, UIKit::UIView& content) {
        taps.push_back(&icon == cell->iconView.get() && &content == &cell->contentView() ? "icon" : "?");
    };
    const auto column = [&] {
        std::vector<UIKit::UIView*> shown;
        for (const auto& view : cell->verticalStackView->arrangedSubviews()) shown.push_back(view.get());
        return shown;
    };
    const std::vector<UIKit::UIView*> both{cell->pageSetting.get(), cell->separatorLine.get(),
                                           cell->passwordSetting.get()};
    cell->configue(true, nullptr);
    EXPECT_EQ(column(), both);
    cell->configue(false, nullptr);
    EXPECT_EQ(column(), std::vector<UIKit::UIView*>{cell->passwordSetting.get()});
    cell->configue(true, templateImage(SharedAssets::icInfo));
    EXPECT_EQ(column(), both);
    driver->pump();
    ASSERT_TRUE(driver->tap(*cell->passwordSetting));
    ASSERT_TRUE(driver->tap(*cell->iconView));
    EXPECT_EQ(taps, (std::vector<std::string>{"password", "icon"}));
    EXPECT_EQ(ended->count, 4) << "the touch and then the link each end editing";

    cell->exportBaseCellDelegate.reset();
    ASSERT_TRUE(driver->tap(*cell->passwordSetting));
    EXPECT_EQ(taps.size(), 3u) << "the handler runs without a delegate";
}

TEST_F(ExportCellTest, ThePageRowOffersItsSizesAndOrientationsAndReportsBothOnDone) {
    auto cell = show<PageCustomizationCell>(200);
    cell->configure({});
    std::vector<std::pair<std::string, std::string>> reports;
    cell->onUpdateValue = [&reports](const std::string& size, const std::string& orientation) {
        reports.emplace_back(size, orientation);
    };
    std::vector<std::string> sizes, orientations;
    for (int row = 0; row < cell->numberOfRowsInComponent(*cell->subValueOnePicker, 0); ++row)
        sizes.push_back(cell->titleForRow(*cell->subValueOnePicker, row, 0).value_or(""));
    for (int row = 0; row < cell->numberOfRowsInComponent(*cell->subValueTwoPicker, 0); ++row)
        orientations.push_back(cell->titleForRow(*cell->subValueTwoPicker, row, 0).value_or(""));
    EXPECT_EQ(sizes, (std::vector<std::string>{"A4", "A9", "A3"}));
    EXPECT_EQ(orientations, (std::vector<std::string>{"Portait", "Landscape"}));
    EXPECT_FALSE(sizeFromRawValue("A5"));
    cell->didSelectRow(*cell->subValueOnePicker, 2, 0);
    cell->dismissPickerViewaction();
    EXPECT_EQ(reports, (std::vector<std::pair<std::string, std::string>>{{"A3", ""}}));
}

}  // namespace exportsettingscells
