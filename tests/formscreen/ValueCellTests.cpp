// The read-only rows as a person reads them: a formula's value, an
// assistant's value or "-NA-", and a sub-form's count of rows or its prompt.

#include "FormScreenFixture.h"

#include "Form/Cells/FormCellDelegate.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/Cells/OtherCells/ValueCell.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Form/LiveForm/ViewModel/FormatDetails.h"
#include "Form/LiveForm/ViewModel/FormulaViewModel.h"
#include "Form/LiveForm/ViewModel/LumoViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/SubFormField.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace valuecells {

using namespace formscreen;
namespace rr = RIRavaRodidirov;

rr::FieldBase valueCellBase(const std::string& linkName) {
    rr::FieldBase base;
    base.linkName = linkName;
    base.displayName = linkName;
    return base;
}

plexora::FieldViewModel assistant(const std::string& value, bool computed) {
    rr::LumoField field(valueCellBase("summary"));
    plexora::LumoViewModel viewModel(field);
    viewModel.fieldValue = value;
    viewModel.isComputed = computed;
    return viewModel;
}

plexora::FieldViewModel subFormWithRows(int rows) {
    auto field = std::make_shared<rr::SubFormField>(valueCellBase("parts"));
    field->setFields({std::make_shared<rr::SingleLineField>(valueCellBase("item"), "")});
    for (int row = 0; row < rows; ++row)
        field->appendEntry(rr::SubFormEntry{"r" + std::to_string(row), {}, {}, {}});
    return plexora::SubFormViewModel(*field, plexora::FormatDetails{});
}

plexora::FieldViewModel crm(const std::optional<std::string>& chosen) {
    rr::CRMField field(valueCellBase("contact"));
    if (chosen) field.value = rr::CRMFieldValue{*chosen, "id-1", {}, rr::ModuleType::leads};
    return plexora::CRMViewModel(field);
}

TEST(ValueCellTest, EachReadOnlyRowShowsItsValueOrItsPrompt) {
    rr::FormulaField formulaField(valueCellBase("total"));
    plexora::FormulaViewModel formula(formulaField);
    formula.fieldValue = "1250.00";
    struct Case {
        const char* name;
        const plexora::ValueCellKind& kind;
        plexora::FieldViewModel viewModel;
        std::string shown;
        bool prompt;
    };
    const Case cases[] = {
        {"formula", plexora::ValueCellKind::formula, formula, "1250.00", false},
        {"assistant computed to nothing", plexora::ValueCellKind::assistant, assistant("", true), "-NA-",
         false},
        {"assistant not computed yet", plexora::ValueCellKind::assistant, assistant("", false), "", false},
        {"assistant value", plexora::ValueCellKind::assistant, assistant("Low", true), "Low", false},
        {"sub-form without rows", plexora::ValueCellKind::subForm, subFormWithRows(0), "", true},
        {"sub-form with one row", plexora::ValueCellKind::subForm, subFormWithRows(1),
         "1 " + plexora::KQLocalizedString("form.subform.label.recordadded"), false},
        {"sub-form with twelve rows", plexora::ValueCellKind::subForm, subFormWithRows(12),
         "12 " + plexora::KQLocalizedString("form.subform.label.recordsadded"), false},
        {"CRM record chosen", plexora::ValueCellKind::crm, crm("Acme Ltd"), "Acme Ltd", false},
        {"CRM without a record", plexora::ValueCellKind::crm, crm(std::nullopt), "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell =
            UIKit::UIView::make<plexora::ValueCell>(c.kind, UIKit::UITableViewCellStyle::default_, "id");
        cell->setViewModel(c.viewModel);
        cell->reload();
        EXPECT_EQ(cell->valueLabel()->text(), c.shown);
        EXPECT_EQ(!cell->promptLabel()->isHidden(), c.prompt);
    }
}

}  // namespace valuecells

namespace valuecellscreen {

using namespace formscreen;
using plexora::ValueCell;
namespace rr = RIRavaRodidirov;

// A field's rows stand-in for the form presenter: what a tap reports.
class ValueCellOwner : public plexora::FormCellDelegate {
public:
    plexora::FormViewMode viewMode() const override { return mode; }
    std::optional<rr::ThemeInfo> theme() const override { return std::nullopt; }
    View sourceView() const override { return nullptr; }
    plexora::MaskType maskType(FieldRef) const override { return plexora::MaskType::none; }
    std::shared_ptr<const rr::Application> formApplication() const override { return nullptr; }
    plexora::DisableMode disableMode() const override { return disable; }
    bool shouldShowAccessoryView(FieldRef) const override { return false; }
    std::vector<plexora::KeyboardAccessoryContent> accessoryContents(FieldRef) const override { return {}; }
    using plexora::FormCellDelegate::showDisabledFieldAlert;
    void showDisabledFieldAlert(FieldRef viewModel) override {
        calls.push_back("alert " + viewModel->linkName());
    }
    void tapped(FieldRef viewModel, const View&) override {
        calls.push_back("tapped " + viewModel->linkName());
    }

    plexora::FormViewMode mode = plexora::FormViewMode::compact;
    plexora::DisableMode disable = plexora::DisableMode::default_;
    std::vector<std::string> calls;
};

class ValueCellScreenTest : public FormScreenFixture {
protected:
    void open() {
        screen = openForm("field_catalog", "every_field", "Every field");
        ASSERT_TRUE(screen);
    }
    std::shared_ptr<plexora::FormPresenter> presenter() {
        return std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
    }
    // The row of the field a person reads the name of, scrolled clear of the
    // footer's buttons.
    ValueCell* rowOf(const std::string& name) {
        auto& table = *screen->tableView();
        driver->scrollToTop(table);
        for (int step = 0; step < 40; ++step) {
            auto* found = driver->findView([&](const UIKit::UIView& view) {
                const auto* cell = dynamic_cast<const ValueCell*>(&view);
                return cell && cell->viewModel() && cell->viewModel()->displayName() == name;
            });
            if (found && driver->isVisible(*found)) {
                const auto rect = driver->visibleRect(*found);
                const auto offset = table.contentOffset();
                driver->scroll(table, {offset.x, std::max(0.0, offset.y + rect.origin.y - 200)});
                return dynamic_cast<ValueCell*>(found);
            }
            const auto offset = table.contentOffset();
            driver->scroll(table, {offset.x, offset.y + 120});
        }
        ADD_FAILURE() << "no row for " << name;
        return nullptr;
    }
    // Pixels of the area that are not the row's white: something drawn there.
    int inkIn(UIKit::UIView& view) {
        driver->pump();
        const auto shot = driver->snapshot();
        if (!shot) return 0;
        const auto area = driver->visibleRect(view);
        int count = 0;
        for (double y = area.minY(); y < area.maxY(); y += 0.5)
            for (double x = area.minX(); x < area.maxX(); x += 0.5) {
                const auto colour = shot->bitmap().pixel(int(x * shot->scale()), int(y * shot->scale()));
                count += colour.redComponent() + colour.greenComponent() + colour.blueComponent() < 2.4;
            }
        return count;
    }

    std::shared_ptr<plexora::FormViewController> screen;
};

TEST_F(ValueCellScreenTest, EachRowDrawsItsArrowOrItsIconWhereAPersonLooksForIt) {
    open();
    struct Case {
        const char* field;
        const char* className;
        bool arrow;
        bool icon;
    } cases[] = {
        {"Parts used", "SubFormCell", true, false}, {"Equipment", "ARPlaceholderCell", true, false},
        {"CRM contact", "CRMCell", false, true},    {"Total", "FormulaCell", false, false},
        {"Summary", "LumoCell", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        auto* row = rowOf(c.field);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->className(), c.className);
        EXPECT_EQ(row->arrowImageView() != nullptr, c.arrow);
        if (c.arrow) {
            EXPECT_GT(inkIn(*row->arrowImageView()), 10) << "the arrow is drawn";
        }
        EXPECT_EQ(row->iconImageView() != nullptr, c.icon);
        if (c.icon) {
            EXPECT_GT(inkIn(*row->iconImageView()), 10) << "the service icon is drawn";
            // A record is chosen: the icon takes the text's colour.
            EXPECT_EQ(row->iconImageView()->tintColor(), plexora::FormColorConstants::textColor());
        }
    }
}

TEST_F(ValueCellScreenTest, WhileAFieldLoadsItsLoaderTurnsAndTheARPromptsArrowMakesWay) {
    open();
    struct Case {
        const char* field;
        const char* linkName;
        bool arrowGives;
    } cases[] = {
        {"Equipment", "equipment_model", true},
        {"Total", "total", false},
        {"CRM contact", "crm_contact", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const auto path = FieldAccessPath::field(c.linkName);
        presenter()->changeLoader(path, std::nullopt, true);
        settle();
        auto* row = rowOf(c.field);
        ASSERT_TRUE(row);
        EXPECT_FALSE(row->loaderImageView()->isHidden());
        EXPECT_TRUE(row->loaderShowConstraint()->isActive());
        EXPECT_THAT(row->loaderImageView()->layer().animationKeys(),
                    ::testing::Contains("rotationAnimation"));
        if (c.arrowGives) {
            EXPECT_TRUE(row->arrowImageView()->isHidden());
            EXPECT_FALSE(row->arrowShowConstraint()->isActive());
        }

        presenter()->changeLoader(path, std::nullopt, false);
        settle();
        row = rowOf(c.field);
        ASSERT_TRUE(row);
        EXPECT_TRUE(row->loaderImageView()->isHidden());
        EXPECT_FALSE(row->loaderShowConstraint()->isActive());
        if (c.arrowGives) {
            EXPECT_FALSE(row->arrowImageView()->isHidden());
            EXPECT_TRUE(row->arrowShowConstraint()->isActive());
        }
    }
}

rr::FieldBase disabledBase(const std::string& linkName, bool disabled) {
    auto base = valuecells::valueCellBase(linkName);
    base.isDisabled = disabled;
    return base;
}

TEST(ValueCellLookTest, TheChosenRecordTintsTheIconAndTheAssistantsNothingReadsAsAPlaceholder) {
    auto owner = std::make_shared<ValueCellOwner>();
    struct Case {
        const char* name;
        const plexora::ValueCellKind& kind;
        plexora::FieldViewModel viewModel;
        plexora::FormColorConstants::Color value;
        plexora::FormColorConstants::Color icon;
    };
    rr::CRMField chosen(disabledBase("contact", false));
    chosen.value = rr::CRMFieldValue{"Acme Ltd", "id-1", {}, rr::ModuleType::leads};
    rr::CRMField lockedField(disabledBase("contact", true));
    lockedField.value = chosen.value;
    const rr::CRMField empty(disabledBase("contact", false));
    const Case cases[] = {
        {"a chosen record", plexora::ValueCellKind::crm, plexora::CRMViewModel(chosen),
         plexora::FormColorConstants::textColor(), plexora::FormColorConstants::textColor()},
        {"no record", plexora::ValueCellKind::crm, plexora::CRMViewModel(empty),
         plexora::FormColorConstants::textColor(), plexora::FormColorConstants::arrowTintColor()},
        {"a disabled record", plexora::ValueCellKind::crm, plexora::CRMViewModel(lockedField),
         plexora::FormColorConstants::normalDisabledTextColor(),
         plexora::FormColorConstants::normalDisabledTextColor()},
        {"assistant computed to nothing", plexora::ValueCellKind::assistant, valuecells::assistant("", true),
         plexora::FormColorConstants::placeholderTextColor(), std::nullopt},
        {"assistant value", plexora::ValueCellKind::assistant, valuecells::assistant("Low", true),
         plexora::FormColorConstants::textColor(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = UIKit::UIView::make<ValueCell>(c.kind, UIKit::UITableViewCellStyle::default_, "id");
        cell->setDelegate(owner);
        cell->reload(c.viewModel, rr::FormLayoutType::labelTop, plexora::MaskType::none);
        EXPECT_EQ(cell->valueLabel()->textColor(), c.value);
        if (cell->iconImageView()) {
            EXPECT_EQ(cell->iconImageView()->tintColor(), c.icon);
        }
    }
}

TEST(ValueCellLookTest, AnErrorOrACompactDescriptionShowsUnderThePromptAndATapClearsTheError) {
    auto owner = std::make_shared<ValueCellOwner>();
    auto base = disabledBase("contact", false);
    rr::CRMField field(base);
    plexora::CRMViewModel viewModel(field);
    auto cell = UIKit::UIView::make<ValueCell>(plexora::ValueCellKind::crm,
                                               UIKit::UITableViewCellStyle::default_, "id");
    cell->setDelegate(owner);
    cell->reload(plexora::FieldViewModel(viewModel), rr::FormLayoutType::labelTop, plexora::MaskType::none);
    EXPECT_EQ(cell->messageLabel()->text(), "");
    EXPECT_FALSE(cell->errorShowConstraint()->isActive());

    cell->setError(std::string("Pick a contact"));
    EXPECT_EQ(cell->messageLabel()->text(), "Pick a contact");
    EXPECT_EQ(cell->messageLabel()->textColor(), plexora::FormColorConstants::errorFontColor());
    EXPECT_TRUE(cell->errorShowConstraint()->isActive());
    cell->focus();
    EXPECT_EQ(cell->messageLabel()->text(), "") << "the tap takes the error away before the picker opens";
    EXPECT_EQ(owner->calls, std::vector<std::string>{"tapped contact"});

    cell->setInfoDescription(std::string("The buyer"));
    EXPECT_EQ(cell->messageLabel()->text(), "The buyer") << "compact forms show the description here";
    owner->mode = plexora::FormViewMode::regular;
    cell->setInfoDescription(std::string("The buyer"));
    EXPECT_EQ(cell->messageLabel()->text(), "") << "regular forms show it with the title";
}

TEST(ValueCellLookTest, ReadOnlyValuesAnswerNoTapEvenDisabledWhileTheOthersSayTheyAreDisabled) {
    auto owner = std::make_shared<ValueCellOwner>();
    rr::FormulaField formulaField(disabledBase("total", true));
    rr::CRMField crmField(disabledBase("contact", true));
    struct Case {
        const plexora::ValueCellKind& kind;
        plexora::FieldViewModel viewModel;
        std::vector<std::string> calls;
    } cases[] = {
        {plexora::ValueCellKind::formula, plexora::FormulaViewModel(formulaField), {}},
        {plexora::ValueCellKind::crm, plexora::CRMViewModel(crmField), {"alert contact"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.className);
        owner->calls.clear();
        auto cell = UIKit::UIView::make<ValueCell>(c.kind, UIKit::UITableViewCellStyle::default_, "id");
        cell->setDelegate(owner);
        cell->reload(c.viewModel, rr::FormLayoutType::labelTop, plexora::MaskType::none);
        cell->focus();
        EXPECT_EQ(owner->calls, c.calls);
    }
}

}  // namespace valuecellscreen
