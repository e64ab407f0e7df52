// What a press on a sub-field's choice box opens: the calling code, country
// and prefix pickers in their sheet, with the field's error gone.

#include "FormScreenFixture.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Router/FormChildScreenModules.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Placeholder/PlaceholderViewController.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace cellbuttons {

using namespace formscreen;
using ::testing::Contains;

class CellButtonTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        screen = openForm("field_catalog", "every_field", "Every field");
        ASSERT_TRUE(screen);
        presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
    }
    void TearDown() override {
        plexora::FormChildScreenModules::reset();
        FormScreenFixture::TearDown();
    }
    plexora::FieldViewModel field(const std::string& linkName) {
        return presenter->dataSource()->getViewModel(RIRavaRodidirov::FieldAccessPath::field(linkName));
    }
    // The class or stand-in module a person now looks at in the sheet, if any.
    std::string shownSheet() {
        auto sheet =
            std::dynamic_pointer_cast<plexora::DraggableViewController>(driver->presentedController());
        if (!sheet || sheet->children().empty()) return "";
        auto frame = std::dynamic_pointer_cast<plexora::ChoiceSelectionNavigationController>(
            sheet->children().front());
        auto top = frame ? frame->rootViewController() : nullptr;
        if (auto stand = std::dynamic_pointer_cast<plexora::PlaceholderViewController>(top))
            return stand->moduleName();
        return top ? top->className() : "";
    }
    void closeSheet() {
        if (auto shown = driver->presentedController()) shown->dismiss(false);
        driver->advance(1);
    }

    std::shared_ptr<plexora::FormViewController> screen;
    std::shared_ptr<plexora::FormPresenter> presenter;
};

TEST_F(CellButtonTest, EachChoiceBoxOpensItsPickerAndTheFieldsErrorGoes) {
    const auto phone = field("phone");
    ASSERT_TRUE(phone.as<plexora::PhoneNumberViewModel>());
    presenter->dataSource()->setErrorMessage(RIRavaRodidirov::FieldAccessPath::field("phone"),
                                             "Enter a number");
    ASSERT_TRUE(driver->tapText("+91"));
    driver->advance(1);
    EXPECT_EQ(shownSheet(), "PhoneCodeSelectionViewController");
    // The chosen code is scrolled into view, ticked.
    auto* ticked = driver->findViewByAccessibilityId("choice_selected");
    ASSERT_TRUE(ticked);
    EXPECT_TRUE(driver->isVisible(*ticked));
    EXPECT_THAT(texts(), Contains("India"));
    EXPECT_FALSE(field("phone")->fieldBase.error) << "the error went before the picker opened";
    closeSheet();

    struct Case {
        const char* field;
        const char* subField;
        const char* opens;
    };
    const Case cases[] = {
        {"site_address", "country", "CountrySelectionViewController"},
        {"customer_name", "prefix", "PrefixSelectionViewController"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const auto viewModel = field(c.field);
        const auto* composite = viewModel.as<plexora::CompositeFieldViewProtocol>();
        ASSERT_TRUE(composite);
        const plexora::SubFieldViewModelProtocol* box = nullptr;
        for (const auto& held : composite->subFieldViewModels())
            std::visit(
                [&](const auto& sub) {
                    if (sub.linkName == c.subField) box = &sub;
                },
                held);
        ASSERT_TRUE(box);
        presenter->didPress(box, viewModel, screen->tableView());
        driver->advance(1);
        EXPECT_EQ(shownSheet(), c.opens);
        closeSheet();
    }
}

}  // namespace cellbuttons
