// A form opened from a link with field values and form settings in its query:
// the fields show the values, with or without a network, and the footer the
// captions the link gave.

#include "FormScreenFixture.h"

#include "Form/LiveForm/FormPresenter.h"
#include "Form/LiveForm/FormViewController.h"
#include "UISDK/ComponentDetail.h"
#include "UISDK/UISDKWrapper.h"

#include "RIRavaRodidirov/Plexora.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UITableView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace prefilledlink {

using namespace formscreen;
using ::testing::Contains;
using ::testing::Not;

class PrefilledLinkTest : public FormScreenFixture {
protected:
    void TearDown() override {
        screen.reset();
        RIRavaRodidirov::setNetworkAvailable(true);
        FormScreenFixture::TearDown();
    }
    void openWithQuery(const std::string& query) {
        auto detail = plexora::ComponentDetail::make("plexora_demo", "field_catalog", "every_field",
                                                     std::string("Every Field"), query);
        ASSERT_TRUE(detail);
        screen = std::dynamic_pointer_cast<plexora::FormViewController>(
            plexora::KQUIService::getViewControllerForForm(*detail, nullptr));
        ASSERT_TRUE(screen);
        showOnStack(screen);
        settle();
        driver->pump();
        ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
    }
    std::string engineText(const std::string& linkName) {
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
        const auto form = presenter->interactor()->form();
        const auto field = form ? form->getField(linkName) : nullptr;
        const auto value = field ? field->getValue() : RIRavaRodidirov::InputValues::none();
        const auto* text = value.as<RIRavaRodidirov::TextFieldValue>();
        return text ? text->value : "?";
    }
    std::shared_ptr<plexora::FormViewController> screen;
};

TEST_F(PrefilledLinkTest, TheLinksValuesFillTheFieldsWithAndWithoutANetwork) {
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        RIRavaRodidirov::setNetworkAvailable(online);
        openWithQuery("email=ann%40example.com&customer_name.first_name=Meera&kq_SubmitCaption=Send");
        const auto shown = texts();
        EXPECT_THAT(shown, Contains("ann@example.com")) << ::testing::PrintToString(shown);
        EXPECT_THAT(shown, Contains("Meera")) << ::testing::PrintToString(shown);
        EXPECT_EQ(engineText("email"), "ann@example.com");
        scrollToEnd(*screen->tableView());
        EXPECT_THAT(texts(), Contains("Send")) << ::testing::PrintToString(texts());
        EXPECT_THAT(texts(), Not(Contains("Submit")));
    }
}

}  // namespace prefilledlink
