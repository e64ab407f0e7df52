// A form opened from a link with field values and form settings in its query:
// the fields show the values, with or without a network, and the footer the
// captions the link gave.

#include "FormScreenFixture.h"

#include "Form/LiveForm/FormPresenter.h"
#include "Form/LiveForm/FormViewController.h"
#include "Form/LiveForm/HelperControllers/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Form/LiveForm/HelperControllers/Drafts/DraftPreviewCell.h"
#include "Form/LiveForm/HelperControllers/Drafts/DraftsListingViewController.h"
#include "UISDK/ComponentDetail.h"
#include "UISDK/UISDKWrapper.h"

#include "RIRavaRodidirov/Plexora.h"
#include "support/Reproducers.h"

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

// A link whose query holds a byte that is not UTF-8 (a raw 0xFF) once filled the form and then
// ended the process when the form was saved as a draft: the byte now enters as U+FFFD, and the
// draft is saved and opens again with it.
TEST_F(PrefilledLinkTest, ALinkWithAByteThatIsNotUTF8FillsAFormWhoseDraftIsSavedAndReopens) {
    const std::string query = plxtest::reproducer("form-prefill-query-raw-FF-terminate-on-draft-save.txt");
    ASSERT_EQ(query, "job_notes=\xff");
    openWithQuery(query);
    EXPECT_EQ(engineText("job_notes"), "\uFFFD");

    scrollToEnd(*screen->tableView());
    auto saved = driver->tapButton("Save as Draft");
    ASSERT_TRUE(saved) << saved.message();
    settle();
    driver->pump();
    EXPECT_THAT(texts(), Contains("Draft saved."));
    advance(3);
    settle();

    auto listed = driver->tapBarButton("show_drafts");
    ASSERT_TRUE(listed) << listed.message();
    advance(1);
    settle();
    driver->pump();
    std::shared_ptr<plexora::DraftsListingViewController> listing;
    auto top = driver->topViewController();
    if (auto sheet = std::dynamic_pointer_cast<plexora::DraggableViewController>(top))
        for (const auto& child : sheet->children())
            if (!listing) listing = std::dynamic_pointer_cast<plexora::DraftsListingViewController>(child);
    if (!listing) listing = std::dynamic_pointer_cast<plexora::DraftsListingViewController>(top);
    ASSERT_TRUE(listing);
    auto card =
        std::dynamic_pointer_cast<plexora::DraftPreviewCell>(listing->tableView()->cellForRow({0, 0}));
    ASSERT_TRUE(card);
    ASSERT_TRUE(driver->tap(*card));
    advance(1);
    settle();
    driver->pump();
    const auto form = screen->presenter()->interactor()->form();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->appliedDraftId) << "the draft is applied";
    EXPECT_EQ(engineText("job_notes"), "\uFFFD");
}

}  // namespace prefilledlink
