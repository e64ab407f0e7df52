// An offline entry the server refused opens with the server's field errors
// on its fields and one alert saying why it was held back.

#include "FormScreenFixture.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Services/FormServices.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UITableView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace offlineentry {

using namespace formscreen;

class OfflineEntryTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        screen = openForm("field_catalog", "every_field", "Every Field");
        ASSERT_TRUE(screen);
    }
    // What the engine does once the refused entry's form has loaded.
    void refused(std::vector<std::pair<FieldAccessPath, std::string>> fieldErrors) {
        RIRavaRodidirov::FailureResponse failure;
        failure.fieldErrors = std::move(fieldErrors);
        failure.message = "The server's own words";
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
        presenter->handleFailureResponseForOfflineEntry(failure);
        advance(0.5);
        driver->pump();
    }
    std::string alertMessage() {
        auto alert = driver->alert();
        return alert ? alert->message : "";
    }
    bool shows(const std::string& text) {
        const auto all = texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    std::string errorOf(const std::string& linkName) {
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
        const auto field = presenter->dataSource()->getViewModel(FieldAccessPath::field(linkName));
        return field ? field->fieldBase.error.value_or("") : "?";
    }

    std::shared_ptr<plexora::FormViewController> screen;
};

TEST_F(OfflineEntryTest, TheRefusedFieldsShowTheirErrorsUnderOneAlertAndTheTableScrollsToThem) {
    driver->scrollToBottom(*screen->tableView());
    refused({{FieldAccessPath::field("nowhere"), "Lost"},
             {FieldAccessPath::field("email"), "Use a work &amp; home address"},
             {FieldAccessPath::field("job_title"), "Too long"}});
    // The response's own message is not what the alert says.
    EXPECT_EQ(alertMessage(), plexora::KQLocalizedString("form.submit.invalidentries"));
    auto alert = driver->alert();
    ASSERT_TRUE(alert && !alert->actions.empty());
    const auto acknowledged = driver->tapAlertAction(alert->actions.front());
    ASSERT_TRUE(acknowledged) << acknowledged.message();
    advance(0.5);
    driver->pump();
    EXPECT_EQ(errorOf("email"), "Use a work & home address");
    EXPECT_EQ(errorOf("job_title"), "Too long");
    // The nearest refused field is brought back into view with its error.
    EXPECT_TRUE(shows("Use a work & home address")) << ::testing::PrintToString(texts());
}

TEST_F(OfflineEntryTest, ErrorsForFieldsTheFormDoesNotShowStillBringTheAlert) {
    const auto offsetBefore = screen->tableView()->contentOffset();
    refused({{FieldAccessPath::field("nowhere"), "Lost"}});
    EXPECT_EQ(alertMessage(), plexora::KQLocalizedString("form.submit.invalidentries"));
    EXPECT_EQ(screen->tableView()->contentOffset().y, offsetBefore.y);
    EXPECT_FALSE(shows("Lost"));
}

}  // namespace offlineentry
