/*
 * Checks that observers of an Observable get the old and the new value on each set, and that the
 * token returned by observe controls how long they stay registered.
 */
#include "UIKit/Geometry.h"
#include "UIKit/KeyValueObservation.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace UIKit;

TEST(KVOTest, EverySetReportsOldAndNewUntilTheTokenEnds) {
    Observable<CGSize> contentSize(CGSize{0, 0});
    std::vector<std::pair<CGSize, CGSize>> seen;
    auto token = contentSize.observe([&](const CGSize& old, const CGSize& now) { seen.emplace_back(old, now); });
    contentSize = CGSize{100, 200};
    contentSize.set(CGSize{100, 200});
    contentSize = CGSize{100, 300};
    EXPECT_EQ(seen, (std::vector<std::pair<CGSize, CGSize>>{
                        {{0, 0}, {100, 200}}, {{100, 200}, {100, 200}}, {{100, 200}, {100, 300}}}))
        << "unchanged sets are reported too";

    // Moving the token carries the registration along, so the observer ends when the new holder is
    // invalidated.
    NSKeyValueObservation moved = std::move(token);
    EXPECT_TRUE(moved.isValid());
    moved.invalidate();
    contentSize = CGSize{1, 1};
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(contentSize.observerCount(), 0u);
}

TEST(KVOTest, TokensOutliveTheirPropertySafelyAndMayEndThemselves) {
    NSKeyValueObservation outliving;
    int calls = 0;
    {
        Observable<int> value;
        outliving = value.observe([&](int, int) { ++calls; });
        NSKeyValueObservation selfEnding;
        // The closure captures the token by reference, so the token is declared first. It ends
        // itself during the notification for 2, leaving one observer for 3.
        selfEnding = value.observe([&](int, int now) {
            if (now == 2) selfEnding.invalidate();
        });
        value = 1;
        value = 2;
        value = 3;
        EXPECT_EQ(value.observerCount(), 1u);
    }
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(outliving.isValid());
    outliving.invalidate();  // the property is gone; nothing to remove
}
