/*
 * Checks Base64 coding both ways and the slicing and appending of byte buffers. Round trips cover
 * many lengths, while fixed texts pin down the exact alphabet, the padding rules and the inputs
 * that must be refused.
 */
#include "Foundation/Data.h"

#include <gtest/gtest.h>

using Foundation::Data;

TEST(Data, Base64RoundTripsEveryLength) {
    std::vector<std::uint8_t> bytes;
    for (int n = 0; n < 70; ++n) {
        Data data(bytes);
        auto decoded = Data::fromBase64(data.base64EncodedString());
        ASSERT_TRUE(decoded) << n;
        EXPECT_EQ(*decoded, data) << n;
        // Grows the buffer by one byte per pass, so lengths 0 to 69 cover every remainder modulo
        // 3. The cast wraps: 250, then 287 becomes 31.
        bytes.push_back(static_cast<std::uint8_t>(n * 37 + 250));
    }
}

TEST(Data, Base64KnownTextsAndRejects) {
    struct Case {
        const char* input;
        std::optional<std::string> decoded;
    };
    // Padding may be left out entirely, but a partial "Zg=" is refused. A lone "Z" carries 6 bits,
    // too few for a byte.
    const std::vector<Case> cases = {
        {"", std::string()},
        {"Zg==", std::string("f")},
        {"Zm8=", std::string("fo")},
        {"Zm9v", std::string("foo")},
        {"Zm9vYg", std::string("foob")},  // padding left out
        {"Zm9v\nYmFy\r\n", std::string("foobar")},
        {"Z", std::nullopt},
        {"Zm9v!", std::nullopt},
        {"Zg==Zg==", std::nullopt},
        {"Zg=", std::nullopt},
        {"Zm9===", std::nullopt},
    };
    for (const auto& c : cases) {
        auto data = Data::fromBase64(c.input);
        ASSERT_EQ(data.has_value(), c.decoded.has_value()) << c.input;
        if (data) {
            EXPECT_EQ(data->toString(), *c.decoded) << c.input;
        }
    }
    EXPECT_EQ(Data::fromString("foobar").base64EncodedString(), "Zm9vYmFy");
    EXPECT_EQ(Data::fromString("\xff\xfe").base64EncodedString(), "//4=");
}

TEST(Data, SubdataClampsToTheBuffer) {
    Data data = Data::fromString("abcdef");
    EXPECT_EQ(data.subdata(2, 3).toString(), "cde");
    // Only two bytes remain after offset 4, so the length is cut to 2.
    EXPECT_EQ(data.subdata(4, 100).toString(), "ef");
    EXPECT_TRUE(data.subdata(10, 2).isEmpty());
    data.append(Data::fromString("gh"));
    EXPECT_EQ(data.count(), 8u);
    EXPECT_EQ(data, Data::fromString("abcdefgh"));
}
