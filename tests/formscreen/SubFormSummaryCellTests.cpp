// A sub-form's summary on a wide form as a person reads and taps it: the
// count of rows or the prompt, the description above the box, the tool tip,
// the greyed look of a locked sub-form without rows, and the tap that opens
// the rows.

#include "FormScreenFixture.h"

#include "Form/Cells/FormColorConstants.h"
#include "Form/Cells/OtherCells/SubFormModernCell.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/LiveForm/ViewModel/FormatDetails.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/SubFormField.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace subformsummary {

using namespace formscreen;
using ::testing::Contains;
namespace rr = RIRavaRodidirov;

plexora::FieldViewModel partsWithRows(int rows, bool readOnly = false) {
    rr::FieldBase base;
    base.linkName = "parts";
    base.displayName = "Parts used";
    auto field = std::make_shared<rr::SubFormField>(base);
    rr::FieldBase item;
    item.linkName = "item";
    field->setFields({std::make_shared<rr::SingleLineField>(item, "")});
    for (int row = 0; row < rows; ++row)
        field->appendEntry(rr::SubFormEntry{"r" + std::to_string(row), {}, {}, {}});
    plexora::SubFormViewModel viewModel(*field, plexora::FormatDetails{});
    viewModel.fieldBase.isReadOnly = readOnly;
    return viewModel;
}

std::shared_ptr<plexora::SubFormModernCell> shown(const plexora::FieldViewModel& viewModel) {
    auto cell =
        UIKit::UIView::make<plexora::SubFormModernCell>(UIKit::UITableViewCellStyle::default_, "parts");
    cell->reload(viewModel, rr::FormLayoutType::labelTrailing, plexora::MaskType::none);
    return cell;
}

TEST(SubFormModernCellTest, TheSummaryCountsRowsAndALockedSubFormGreysOnlyWhileEmpty) {
    struct Case {
        const char* name;
        int rows;
        bool readOnly;
        std::string summary;
        bool prompt;
        bool greyed;
    };
    const Case cases[] = {
        {"no rows", 0, false, "", true, false},
        {"one row", 1, false, "1 " + plexora::KQLocalizedString("form.subform.label.recordadded"), false,
         false},
        {"twelve rows", 12, false, "12 " + plexora::KQLocalizedString("form.subform.label.recordsadded"),
         false, false},
        {"read-only without rows", 0, true, "", true, true},
        {"read-only with rows stays readable", 2, true,
         "2 " + plexora::KQLocalizedString("form.subform.label.recordsadded"), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto viewModel = partsWithRows(c.rows, c.readOnly);
        EXPECT_EQ(viewModel->shouldDisableDisplay(), c.greyed);
        auto cell = shown(viewModel);
        EXPECT_EQ(cell->subFormLabel()->text(), c.summary);
        EXPECT_EQ(!cell->subFormPlaceHolderLabel()->isHidden(), c.prompt);
        EXPECT_EQ(cell->subFormPlaceHolderLabel()->text(),
                  plexora::KQLocalizedString("form.subform.taptoadd"));
        const auto& greyed = plexora::FormColorConstants::normalDisabledTextColor();
        EXPECT_EQ(cell->subFormLabel()->textColor(),
                  c.greyed ? greyed : plexora::FormColorConstants::textColor());
        EXPECT_EQ(cell->arrowImageView()->tintColor(),
                  c.greyed ? greyed : plexora::FormColorConstants::arrowTintColor());
        EXPECT_FALSE(cell->arrowImageView()->isHidden()) << "the arrow shows whatever the count";
        EXPECT_NEAR(cell->titleLabel()->alpha(), c.greyed ? 0.4 : 1.0, 1e-6);
    }
}

TEST(SubFormModernCellTest, TheDescriptionSitsAboveTheBoxAndTheToolTipOnlyForItsKind) {
    struct Case {
        const char* name;
        rr::DescriptionType type;
        std::optional<std::string> error;
        std::string info;
        bool toolTip;
    };
    const Case cases[] = {
        {"no description", rr::DescriptionType::none, std::nullopt, "", false},
        {"a description shown with the field", rr::DescriptionType::helpText, std::nullopt, "Add each part",
         false},
        {"a tool tip", rr::DescriptionType::toolTip, std::nullopt, "", true},
        {"an error with a description", rr::DescriptionType::helpText, "Add at least one part",
         "Add each part", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto viewModel = partsWithRows(0);
        viewModel.mutate().fieldBase.descriptionType = c.type;
        viewModel.mutate().fieldBase.descriptionValue = "Add each part";
        viewModel.mutate().fieldBase.error = c.error;
        auto cell = shown(viewModel);
        EXPECT_EQ(cell->infoLabel()->text(), c.info);
        EXPECT_EQ(cell->subFormErrorLabel()->text(), c.error.value_or(""));
        if (c.error) {
            EXPECT_EQ(cell->subFormErrorLabel()->textColor(), plexora::FormColorConstants::errorFontColor());
        }
        if (!c.info.empty()) {
            EXPECT_EQ(cell->infoLabel()->textColor(),
                      plexora::FormColorConstants::infoDescriptionFontColor());
        }
        EXPECT_EQ(cell->toolTipButton()->isHidden(), !c.toolTip);
        EXPECT_EQ(cell->toolTipShowConstraint()->isActive(), c.toolTip);
        EXPECT_EQ(cell->toolTipHideConstraint()->isActive(), !c.toolTip);
        EXPECT_EQ(cell->toolTipShowConstraint()->constant(), 47);
        // The estimate leaves room for a line under the field.
        const bool line = c.error || c.type == rr::DescriptionType::helpText;
        EXPECT_EQ(viewModel->estimatedHeight(plexora::FormViewMode::regular), line ? 40 : 30);
    }
}

class SubFormSummaryScreenTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        useTablet();
        screen = openForm("field_catalog", "every_field", "Every Field");
        ASSERT_TRUE(screen);
        scrollToEnd(*screen->tableView());
    }
    plexora::SubFormModernCell* summary() {
        auto* view = driver->findView([](const UIKit::UIView& candidate) {
            const auto* cell = dynamic_cast<const plexora::SubFormModernCell*>(&candidate);
            return cell && cell->viewModel() && cell->viewModel()->linkName() == "parts";
        });
        return dynamic_cast<plexora::SubFormModernCell*>(view);
    }
    std::shared_ptr<plexora::FormViewController> screen;
};

TEST_F(SubFormSummaryScreenTest, AWideFormShowsTheModernSummaryAndATapOpensTheRows) {
    auto* cell = summary();
    ASSERT_TRUE(cell) << "the regular width shows the modern summary";
    EXPECT_THAT(texts(), Contains("2 " + plexora::KQLocalizedString("form.subform.label.recordsadded")));
    EXPECT_TRUE(cell->subFormPlaceHolderLabel()->isHidden());

    // A tap clears a shown error first, then the rows open.
    cell->setError("Add at least one part");
    EXPECT_EQ(cell->subFormErrorLabel()->text(), "Add at least one part");
    ASSERT_TRUE(driver->tap(*cell->subFormLabel()));
    driver->advance(1);
    EXPECT_EQ(cell->subFormErrorLabel()->text(), "");
    EXPECT_EQ(navigation->topViewController()->title(), "Parts used");
}

}  // namespace subformsummary
