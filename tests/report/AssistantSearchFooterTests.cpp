// The assistant search footer: a tap hands its query to the assistant app
// with the query encoded so that it stays one query item, or offers the
// store page when the app is missing; the button sits centred on its holder.

#include "Extensions/ZIRERaradaQueryHandler.h"
#include "Report/ViewElements/LUMOFooterView.h"

#include "ValueViewHost.h"

#include "Foundation/URL.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIButton.h"

#include <gtest/gtest.h>

namespace {

using plexora::LUMOFooterView;

class AssistantSearchFooterTest : public reporttest::ValueViewFixture {
protected:
    void TearDown() override {
        auto& application = UIKit::UIApplication::shared();
        application.setCanOpenURLPredicate([](const Foundation::URL&) { return true; });
        application.clearOpenedURLs();
        ValueViewFixture::TearDown();
    }
    // The assistant and the store page can be opened or not.
    static void installed(bool assistant, bool store) {
        UIKit::UIApplication::shared().setCanOpenURLPredicate([assistant, store](const Foundation::URL& url) {
            const bool isAssistant = url.absoluteString().rfind("zirerarada:", 0) == 0;
            return isAssistant ? assistant : store;
        });
    }
    std::shared_ptr<LUMOFooterView> show(const std::string& query) {
        auto holder = UIKit::UIView::make(UIKit::CGRect{{0, 100}, {300, 200}});
        auto footer = UIKit::UIView::make<LUMOFooterView>(query, holder);
        footer->setTranslatesAutoresizingMaskIntoConstraints(false);
        holder->addSubview(footer);
        UIKit::NSLayoutConstraint::activate(
            {footer->topAnchor().constraintEqualTo(holder->topAnchor()),
             footer->leadingAnchor().constraintEqualTo(holder->leadingAnchor()),
             footer->widthAnchor().constraintEqualToConstant(220)});
        host(holder);
        return footer;
    }
    static std::vector<std::string> opened() {
        std::vector<std::string> out;
        for (const auto& entry : UIKit::UIApplication::shared().openedURLs())
            out.push_back(entry.url.absoluteString());
        return out;
    }
};

TEST_F(AssistantSearchFooterTest, TheQueryTravelsAsOneQueryItem) {
    struct Case {
        std::string query;
        std::string url;
    };
    const Case cases[] = {
        {"overdue orders", "zirerarada://search?query=overdue%20orders"},
        {"café roof/door", "zirerarada://search?query=caf%C3%A9%20roof/door"},
        // Left as they are, these would end the query and add items of their own.
        {"a&limit=5?x", "zirerarada://search?query=a%26limit%3D5%3Fx"},
    };
    installed(true, true);
    for (const auto& c : cases) {
        auto footer = show(c.query);
        ASSERT_TRUE(driver->tap(footer->searchButton()));
        EXPECT_EQ(opened(), std::vector<std::string>{c.url}) << c.query;
        EXPECT_FALSE(driver->alert()) << "nothing is offered when the assistant opens";
        UIKit::UIApplication::shared().clearOpenedURLs();
    }
}

TEST_F(AssistantSearchFooterTest, AMissingAssistantOffersItsStorePage) {
    installed(false, true);
    auto footer = show("overdue orders");
    ASSERT_TRUE(driver->tap(footer->searchButton()));
    driver->advance(1);
    const auto alert = driver->alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "Install the assistant application to continue.");
    EXPECT_EQ(alert->actions, (std::vector<std::string>{"Open the store", "Cancel"}));
    EXPECT_TRUE(opened().empty());
    ASSERT_TRUE(driver->tapAlertAction("Open the store"));
    driver->advance(1);
    EXPECT_EQ(opened(), std::vector<std::string>{plexora::ZIRERaradaQueryHandler::storeURL()});

    UIKit::UIApplication::shared().clearOpenedURLs();
    installed(false, false);
    ASSERT_TRUE(driver->tap(footer->searchButton()));
    EXPECT_FALSE(driver->alert()) << "without a store page the tap does nothing";
    EXPECT_TRUE(opened().empty());
}

TEST_F(AssistantSearchFooterTest, TheButtonSitsCentredFifteenPointsInside) {
    auto footer = show("overdue orders");
    const auto button = footer->searchButton().frame();
    EXPECT_DOUBLE_EQ(button.origin.y, 15);
    EXPECT_DOUBLE_EQ(footer->frame().size.height, button.size.height + 30);
    EXPECT_DOUBLE_EQ(button.midX(), 150) << "centred on the holder, not on the narrower footer";
}

}  // namespace
