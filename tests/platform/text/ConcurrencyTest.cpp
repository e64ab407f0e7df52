#include "Foundation/DateFormatter.h"
#include "Foundation/NumberFormatter.h"
#include "Foundation/RegularExpression.h"
#include "Foundation/StringUtils.h"

#include "TextFixture.h"

#include <atomic>
#include <thread>
#include <vector>

using namespace Foundation;

namespace {

class TextConcurrencyTest : public TextFixture {};

// Formatters share cached engine objects across threads; each use must still
// give the answer it gives alone.
TEST_F(TextConcurrencyTest, SharedFormattersAndCachesGiveTheSameAnswersOnEveryThread) {
    NumberFormatter shared;
    shared.setNumberStyle(NumberFormatterStyle::currency);
    shared.setLocale(Locale("en_US"));
    auto digits = NSRegularExpression::make("\\d+");
    ASSERT_TRUE(digits);
    const Date instant{1772719629};

    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i) {
                DateFormatter formatter;  // fresh each time: engines come from the cache
                formatter.setDateFormat("yyyy-MM-dd HH:mm:ss");
                formatter.setLocale(Locale("en_US_POSIX"));
                formatter.setTimeZone(TimeZone::utc());
                if (formatter.string(instant) != "2026-03-05 14:07:09") ++wrong;
                if (formatter.date("2026-03-05 14:07:09") != instant) ++wrong;
                if (shared.string(1234.5 + t) != "$" + std::string(t == 0 ? "1,234.50" : t == 1 ? "1,235.50"
                                                                         : t == 2 ? "1,236.50" : "1,237.50"))
                    ++wrong;
                if (Strings::characterCount("\U0001F1EE\U0001F1F3e\u0301") != 2) ++wrong;
                if (digits->numberOfMatches("a1b22c333") != 3) ++wrong;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

// One formatter's first use on several threads at once: each builds or takes
// the one engine kept, and every answer is the formatter's.
TEST_F(TextConcurrencyTest, AFormattersFirstUseOnManyThreadsAtOnceGivesOneAnswer) {
    for (int round = 0; round < 20; ++round) {
        DateFormatter shared;
        shared.setDateFormat("EEEE d MMMM yyyy 'round' " + std::to_string(round));  // a pattern not built before
        shared.setLocale(Locale("en_GB"));
        shared.setTimeZone(TimeZone::utc());
        const std::string expected = "Thursday 5 March 2026 round " + std::to_string(round);
        std::atomic<bool> go{false};
        std::atomic<int> wrong{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 6; ++t)
            threads.emplace_back([&] {
                while (!go.load()) std::this_thread::yield();
                if (shared.string(Date{1772719629}) != expected) ++wrong;
            });
        go = true;
        for (auto& thread : threads) thread.join();
        EXPECT_EQ(wrong.load(), 0) << expected;
    }
}

}  // namespace
