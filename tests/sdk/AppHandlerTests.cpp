// The shared handler: one instance, no delegate at first, a delegate kept
// once set; its analytics calls around a section list's load change nothing.

#include "Utilities/SDKApphandler.h"

#include <gtest/gtest.h>

namespace {

class HostHandler final : public plexora::AppHandlerProtocol {};

TEST(AppHandlerTest, OneSharedHandlerKeepsTheDelegateItIsGiven) {
    auto& handler = plexora::AppHandler::shared();
    EXPECT_EQ(&handler, &plexora::AppHandler::shared());
    EXPECT_EQ(handler.delegate(), nullptr);
    auto host = std::make_shared<HostHandler>();
    handler.setDelegate(host);
    EXPECT_EQ(handler.delegate(), host);
    // Every analytics call is a no-op and may come in any order.
    plexora::AnalyticsService& analytics = handler;
    analytics.sectionListFetchDidFinish("field_service");
    analytics.sectionListFetchWillStart("field_service");
    analytics.pageFetchDidFail("Dashboard");
    EXPECT_EQ(handler.delegate(), host);
    handler.setDelegate(nullptr);
    EXPECT_EQ(handler.delegate(), nullptr);
}

}  // namespace
