#include "Foundation/PercentEncoding.h"
#include "Foundation/URL.h"
#include "Foundation/URLComponents.h"

#include "TextFixture.h"

using namespace Foundation;

namespace {

class UrlTest : public TextFixture {};

TEST_F(UrlTest, RemovingPercentEncodingKeepsPlusAndRejectsMalformedEscapes) {
    struct Case {
        const char* text;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"a=1+2&b=x%26y", "a=1+2&b=x&y"},  // "+" is not a space here
        {"a=1%202", "a=1 2"},
        {"%2B", "+"},
        {"caf%C3%A9", "caf\u00e9"},
        {"caf%c3%a9", "caf\u00e9"},
        {"", ""},
        {"x=%zz", std::nullopt},
        {"100%", std::nullopt},
        {"%2", std::nullopt},
        {"%C3", std::nullopt},        // cut-off UTF-8
        {"%FF%FE", std::nullopt},     // not UTF-8
        {"%00", std::string(1, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Strings::removingPercentEncoding(c.text), c.expected);
    }
}

TEST_F(UrlTest, AddingPercentEncodingUsesTheAllowedSet) {
    struct Case {
        const char* text;
        CharacterSet allowed;
        const char* expected;
    };
    const Case cases[] = {
        {"a b&c=d/e?f", CharacterSet::urlQueryAllowed(), "a%20b&c=d/e?f"},
        {"a b/c?d#e", CharacterSet::urlPathAllowed(), "a%20b/c%3Fd%23e"},
        {"caf\u00e9", CharacterSet::urlQueryAllowed(), "caf%C3%A9"},
        {"caf\u00e9 1", CharacterSet::alphanumerics(), "caf\u00e9%201"},
        {"my host:80", CharacterSet::urlHostAllowed(), "my%20host:80"},
        {"50%", CharacterSet::urlFragmentAllowed(), "50%25"},
        {"a\xFF", CharacterSet::urlQueryAllowed(), "a%FF"},  // a stray byte is kept, escaped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Strings::addingPercentEncoding(c.text, c.allowed), c.expected);
    }
    const std::string text = "k=\u00e9 & \U0001F600+";
    EXPECT_EQ(Strings::removingPercentEncoding(Strings::addingPercentEncoding(text, CharacterSet::alphanumerics())),
              text);
}

TEST_F(UrlTest, ParsesAbsoluteUrlsIntoTheirParts) {
    auto url = URL::make("https://user:p%40ss@Example.com:8443/a%20b/file.tar.gz?x=1&y=%26#top");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme(), "https");
    EXPECT_EQ(url->user(), "user");
    EXPECT_EQ(url->password(), "p@ss");
    EXPECT_EQ(url->host(), "Example.com");
    EXPECT_EQ(url->port(), 8443);
    EXPECT_EQ(url->path(), "/a b/file.tar.gz");
    EXPECT_EQ(url->pathComponents(), (std::vector<std::string>{"/", "a b", "file.tar.gz"}));
    EXPECT_EQ(url->lastPathComponent(), "file.tar.gz");
    EXPECT_EQ(url->pathExtension(), "gz");
    EXPECT_EQ(url->query(), "x=1&y=%26");
    EXPECT_EQ(url->fragment(), "top");

    auto ipv6 = URL::make("http://[::1]:8080/");
    ASSERT_TRUE(ipv6);
    EXPECT_EQ(ipv6->host(), "::1");
    EXPECT_EQ(ipv6->port(), 8080);
    EXPECT_EQ(ipv6->path(), "/");

    auto mail = URL::make("mailto:someone@example.com");
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->host(), std::nullopt);
    EXPECT_EQ(mail->path(), "someone@example.com");
}

TEST_F(UrlTest, RefusesTextThatIsNotAUrl) {
    EXPECT_FALSE(URL::make(""));
    const char* invalid[] = {"http://exa mple.com", "https://x.com/a b", "http://x.com/%zz", "http://x.com:99999/",
                             "http://x.com:8a/", "1http://x", "http://[::1/", "http://x.com/{id}", "a:b:c d"};
    for (const char* text : invalid) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(URL::make(text));
        EXPECT_FALSE(URLComponents::make(text));
    }
}

TEST_F(UrlTest, ResolvesRelativeReferences) {
    auto base = URL::make("http://a/b/c/d;p?q");
    ASSERT_TRUE(base);
    struct Case {
        const char* reference;
        const char* expected;
    };
    const Case cases[] = {
        {"g", "http://a/b/c/g"},       {"./g", "http://a/b/c/g"},   {"g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"},          {"//g", "http://g"},         {"?y", "http://a/b/c/d;p?y"},
        {"#s", "http://a/b/c/d;p?q#s"}, {"", "http://a/b/c/d;p?q"}, {"../g", "http://a/b/g"},
        {"../../../g", "http://a/g"},  {"g?y#s", "http://a/b/c/g?y#s"}, {"https:x", "https:x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        auto url = URL::make(c.reference, *base);
        ASSERT_TRUE(url);
        EXPECT_EQ(url->absoluteString(), c.expected);
        EXPECT_EQ(url->relativeString(), c.reference);
    }
}

TEST_F(UrlTest, EditsPathComponents) {
    auto base = *URL::make("https://x.com/docs/report.pdf?v=2");
    EXPECT_EQ(base.deletingLastPathComponent().absoluteString(), "https://x.com/docs/?v=2");
    EXPECT_EQ(base.deletingPathExtension().absoluteString(), "https://x.com/docs/report?v=2");
    EXPECT_EQ(base.deletingLastPathComponent().appendingPathComponent("my file#1.txt").absoluteString(),
              "https://x.com/docs/my%20file%231.txt?v=2");
    EXPECT_EQ(URL::make("https://x.com")->appendingPathComponent("a").absoluteString(), "https://x.com/a");
    EXPECT_EQ(URL::make("https://x.com/a/")->appendingPathComponent("b", true).absoluteString(),
              "https://x.com/a/b/");
    EXPECT_EQ(URL::make("https://x.com/a")->appendingPathExtension("json").lastPathComponent(), "a.json");
    EXPECT_EQ(URL::make("https://x.com/.hidden")->pathExtension(), "");

    auto file = URL::fileURLWithPath("/tmp/caches/form caches/\u00e9.png");
    EXPECT_TRUE(file.isFileURL());
    EXPECT_EQ(file.absoluteString(), "file:///tmp/caches/form%20caches/%C3%A9.png");
    EXPECT_EQ(file.path(), "/tmp/caches/form caches/\u00e9.png");
    EXPECT_EQ(file.pathExtension(), "png");
    EXPECT_TRUE(URL::fileURLWithPath("/tmp/dir", true).hasDirectoryPath());
}

struct QueryCase {
    const char* query;
    std::vector<URLQueryItem> items;
};

TEST_F(UrlTest, SplitsQueryItemsAsThePlatformDoes) {
    const QueryCase cases[] = {
        {"a=1&b=2", {{"a", "1"}, {"b", "2"}}},
        {"a=b=c", {{"a", "b=c"}}},                   // split at the first "="
        {"empty=&missing", {{"empty", ""}, {"missing", std::nullopt}}},
        {"x=a%26b&y=%3D", {{"x", "a&b"}, {"y", "="}}},  // encoded "&" stays inside the value
        {"q=1+2", {{"q", "1+2"}}},                   // "+" is not decoded
        {"n%20ame=v%20al", {{"n ame", "v al"}}},
        {"a&&b", {{"a", std::nullopt}, {"", std::nullopt}, {"b", std::nullopt}}},
        {"=v", {{"", "v"}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        auto components = URLComponents::make(std::string("https://x.com/p?") + c.query);
        ASSERT_TRUE(components);
        EXPECT_EQ(components->percentEncodedQuery(), c.query);
        EXPECT_EQ(components->queryItems(), c.items);
    }
    EXPECT_EQ(URLComponents::make("https://x.com/p")->queryItems(), std::nullopt);
}

TEST_F(UrlTest, BuildsUrlsFromItemsThatReadBackUnchanged) {
    URLComponents components;
    components.setScheme("https");
    components.setHost("api.example.com");
    components.setPath("/v1/search results");
    const std::vector<URLQueryItem> items = {
        {"q", "a&b=c"}, {"sum", "1+1"}, {"name with space", "caf\u00e9"}, {"flag", std::nullopt}, {"frag", "#x"}};
    components.setQueryItems(items);
    EXPECT_EQ(components.string(),
              "https://api.example.com/v1/search%20results?q=a%26b=c&sum=1%2B1&name%20with%20space=caf%C3%A9&flag&"
              "frag=%23x");
    auto url = components.url();
    ASSERT_TRUE(url);
    EXPECT_EQ(URLComponents::make(*url).queryItems(), items);

    URLComponents broken;
    broken.setHost("x.com");
    broken.setPath("relative");
    EXPECT_EQ(broken.string(), std::nullopt);  // a path under an authority must start with "/"
    EXPECT_FALSE(broken.setPercentEncodedQuery("a=%zz"));
    EXPECT_FALSE(broken.setScheme("1x"));
}

TEST_F(UrlTest, HostsAreNamesOrIPv6Addresses) {
    struct Case {
        const char* host;
        std::optional<std::string> encoded;
    };
    const Case cases[] = {
        {"api.example.com", "api.example.com"},
        {"bücher.test", "b%C3%BCcher.test"},
        {"::1", "[::1]"},
        {"[2001:db8::7]", "[2001:db8::7]"},
        {"evil.test:80/path", std::nullopt},
        {"a:b", std::nullopt},
        {"[::1]/x", std::nullopt},
        {"[not-an-address]", std::nullopt},
        {"[::1", std::nullopt},
        {"host]", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        URLComponents components;
        components.setScheme("https");
        ASSERT_TRUE(components.setHost("before.test"));
        EXPECT_EQ(components.setHost(std::string(c.host)), c.encoded.has_value());
        EXPECT_EQ(components.percentEncodedHost(), c.encoded.value_or("before.test"));
    }
}

}  // namespace
