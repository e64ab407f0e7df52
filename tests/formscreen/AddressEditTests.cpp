// An address edited on the every-field form where no maps key is set up:
// nothing can be looked up, so the coordinates of the address as it was go
// from the screen and from the record instead of standing under the new one.

#include "FormScreenFixture.h"

#include "Form/LiveForm/OnUserInput/FormOnUserInputClientAPIHandler.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Screen/FormViewController.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UITableView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace addressedit {

using namespace formscreen;

class AddressEditTest : public FormScreenFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        plexora::FormOnUserInputClientAPIHandler::setMapsAPIKey("");
        if (GetParam()) useTablet();
    }
    void TearDown() override {
        screen.reset();
        plexora::FormOnUserInputClientAPIHandler::resetMapsAPIKey();
        FormScreenFixture::TearDown();
    }
    bool showsText(const std::string& part) {
        const auto shown = texts();
        return std::any_of(shown.begin(), shown.end(),
                           [&](const std::string& text) { return text.find(part) != std::string::npos; });
    }
    // Scrolls down as a person looking for the field until it is on screen.
    UIKit::UIView* findOnScreen(const std::string& name) {
        auto& table = *screen->tableView();
        for (;;) {
            if (auto* field = driver->findTextInput(name); field && driver->visibleRect(*field).height() > 0)
                return field;
            const auto before = table.contentOffset().y;
            driver->scroll(table, {0, before + table.bounds().height() / 3});
            if (table.contentOffset().y == before) return nullptr;
        }
    }
    const RIRavaRodidirov::AddressField* engineAddress() {
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
        form = presenter->interactor()->form();
        const auto field = form ? form->getField("site_address") : nullptr;
        return dynamic_cast<const RIRavaRodidirov::AddressField*>(field.get());
    }

    std::shared_ptr<plexora::FormViewController> screen;
    std::optional<RIRavaRodidirov::Form> form;
};

TEST_P(AddressEditTest, WithoutAMapsKeyAnEditedAddressLosesTheOldCoordinates) {
    screen = openForm("field_catalog", "every_field", "Every Field");
    ASSERT_TRUE(screen);
    auto* line = findOnScreen("address_line1");
    ASSERT_TRUE(line) << driver->dump();
    EXPECT_TRUE(showsText("12.971600")) << "the definition's coordinates show at first";
    ASSERT_TRUE(driver->clearText(*line));
    ASSERT_TRUE(driver->typeInto(*line, "22 Mill Road"));
    auto* next = findOnScreen("address_line2");
    ASSERT_TRUE(next);
    ASSERT_TRUE(driver->tap(*next));
    settle();
    driver->pump();
    const bool liveShown = showsText("12.971600");
    // Scrolled away and back, the cell is drawn from the form's copy again.
    window->endEditing(true);
    driver->pump();
    ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
    scrollToEnd(*screen->tableView());
    ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
    findOnScreen("address_line1");
    EXPECT_FALSE(liveShown) << "the coordinates go as the edit ends";
    EXPECT_FALSE(showsText("12.971600")) << ::testing::PrintToString(texts());
    EXPECT_FALSE(showsText("77.594600"));
    const auto* address = engineAddress();
    ASSERT_TRUE(address);
    EXPECT_FALSE(address->latitude);
    EXPECT_FALSE(address->longitude);
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, AddressEditTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& device) {
                             return device.param ? "tablet" : "phone";
                         });

}  // namespace addressedit
