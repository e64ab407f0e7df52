#include "Base/Expected.h"
#include "Base/UniqueFunction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(UniqueFunction, HoldsMoveOnlyTargets) {
    auto owned = std::make_unique<int>(41);
    Base::UniqueFunction<int(int)> f = [p = std::move(owned)](int d) { return *p + d; };
    Base::UniqueFunction<int(int)> g = std::move(f);
    EXPECT_FALSE(static_cast<bool>(f));
    EXPECT_EQ(g(1), 42);
}

TEST(Expected, CarriesValueOrError) {
    Base::Expected<int, std::string> ok = 3;
    Base::Expected<int, std::string> bad = Base::makeUnexpected(std::string("no"));
    EXPECT_TRUE(ok.hasValue());
    EXPECT_EQ(*ok, 3);
    EXPECT_FALSE(bad.hasValue());
    EXPECT_EQ(bad.error(), "no");
    EXPECT_EQ(bad.valueOr(7), 7);
}
