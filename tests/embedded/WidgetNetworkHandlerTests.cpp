// The widget page's network bridge: what each "kqprotocol" request sends
// through the core library and what the page's script functions hear back,
// for data, downloads and uploads, their failures and the requests that get
// no answer at all.

#include "embedded/EmbeddedFixture.h"

#include "OML/Widget/WebView/WidgetNetworkHandler.h"

#include "Foundation/Data.h"
#include "Foundation/NSError.h"
#include "WebKit/WKWebView.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace plexora::embeddedtests {
namespace {

using WebKit::JSValue;

// The least a bridge needs for a delegate: something that hands out a web view. The handler holds
// it weakly, so a test must keep a shared pointer for as long as it wants answers. After making a
// new one, tests read engine->lastPage() again to follow its page.
struct BridgeWidget final : NetworkHandlerProtocol {
    std::shared_ptr<WebKit::WKWebView> networkHandlerWebView() override { return webView; }
    std::shared_ptr<WebKit::WKWebView> webView =
        std::make_shared<WebKit::WKWebView>(UIKit::CGRect{0, 0, 320, 300}, WebKit::WKWebViewConfiguration());
};

std::string base64(const std::string& text) {
    return Foundation::Data::fromString(text).base64EncodedString();
}

// Builds a bridge address from six parts. The last is Base64 and depends on the kind: the body for
// data and download, the file name for upload. Nothing is escaped here, so a part that contained
// the separator would shift those behind it.
std::string request(const std::string& idx, const std::string& kind, const std::string& path,
                    const std::string& method, const std::string& lastPart) {
    const std::string s = WidgetNetworkHandler::separator;
    return "kqprotocol://request" + s + idx + s + kind + s + path + s + method + s + lastPart;
}

// A script call's function name and its arguments (each a script string).
struct ScriptCall {
    std::string function;
    std::vector<std::string> arguments;
};

// Takes the text before the first '(' as the name and reads what lies between it and the final
// character as a JSON array. For f("a"), six characters with '(' at 1, that is substr(2, 3), or
// "a" with its quotes. The script must end on ')', and each argument must be a string, since
// get<std::string>() throws on a number.
ScriptCall parseCall(const std::string& script) {
    const auto open = script.find('(');
    ScriptCall call{script.substr(0, open), {}};
    for (const auto& argument :
         nlohmann::json::parse("[" + script.substr(open + 1, script.size() - open - 2) + "]"))
        call.arguments.push_back(argument.get<std::string>());
    return call;
}

// Runs the bridge from end to end with a fake on both sides. makeHttpRequest leaves an exchange in
// network, the test completes it by its index, settle() lets the answer through, and answers()
// reads the scripts that were run in the page.
class WidgetNetworkHandlerTest : public EmbeddedFixture {
protected:
    void SetUp() override {
        EmbeddedFixture::SetUp();
        widget = std::make_shared<BridgeWidget>();
        handler->setDelegate(widget);
        // Has to be read again whenever a test swaps the delegate; otherwise answers() would go on
        // reading the previous widget's page.
        page = engine->lastPage();
    }
    // The scripts the bridge ran in the page, as calls.
    std::vector<ScriptCall> answers() const {
        // Covers each script since the page was made, as nothing here clears them. Tests that loop
        // therefore take a new BridgeWidget per round to start from an empty list.
        std::vector<ScriptCall> calls;
        for (const auto& script : page->evaluatedScripts()) calls.push_back(parseCall(script));
        return calls;
    }
    // The error object of an error answer, decoded.
    static nlohmann::json errorObject(const ScriptCall& call) {
        // An error answer has three arguments: the identifier, the Base64 of "{}" where a body
        // would stand, and the Base64 of the error object.
        EXPECT_EQ(call.function, "responseForRequest");
        EXPECT_EQ(call.arguments.size(), 3u);
        // A failed EXPECT does not leave the function, so this return keeps the indexing below
        // within the list. The caller then gets a null object, which fails its own comparison.
        if (call.arguments.size() != 3) return {};
        EXPECT_EQ(Foundation::Data::fromBase64(call.arguments[1])->toString(), "{}");
        return nlohmann::json::parse(Foundation::Data::fromBase64(call.arguments[2])->toString());
    }

    std::shared_ptr<BridgeWidget> widget;
    std::shared_ptr<WidgetNetworkHandler> handler = std::make_shared<WidgetNetworkHandler>();
    WebKit::FakeWebPage* page = nullptr;
};

TEST_F(WidgetNetworkHandlerTest, DataRequestsCarryTheirPathMethodBodyAndJSONTypeUnlessGET) {
    struct Case {
        std::string method;
        std::string bodyPart;
        std::string body;
        bool json;
    };
    // The method is compared exactly: "GET" goes without a content type while "get" is treated
    // like any other method and gets one. A GET still carries its body, here "{}".
    const std::vector<Case> cases = {
        {"GET", base64("{}"), "{}", false},
        {"get", base64(""), "", true},
        {"POST", base64("{\"name\":\"Ann\"}"), "{\"name\":\"Ann\"}", true},
        // A body that is not Base64 goes as the empty text.
        {"PUT", "not base64!", "", true},
    };
    for (const auto& c : cases) {
        network->exchanges.clear();
        handler->makeHttpRequest(
            request("7", "data", "/api/v2/owner/crm/report/All_Leads", c.method, c.bodyPart));
        // The exchange is there as soon as makeHttpRequest returns. It is the answers that need
        // settle().
        ASSERT_EQ(network->exchanges.size(), 1u) << c.method;
        const auto& sent = network->exchanges[0].request;
        EXPECT_EQ(sent.path, "/api/v2/owner/crm/report/All_Leads");
        EXPECT_EQ(sent.httpMethod, c.method);
        EXPECT_EQ(sent.body.toString(), c.body) << c.method;
        // Compared with a bool so that one line covers both presence and absence. The value is
        // read only if it is expected, because at() throws on a missing key.
        EXPECT_EQ(sent.headers.count("Content-Type") == 1, c.json) << c.method;
        if (c.json) {
            EXPECT_EQ(sent.headers.at("Content-Type"), "application/json");
        }
    }
}

TEST_F(WidgetNetworkHandlerTest, AnswersCarryTheBodyOrTheErrorObject) {
    struct Case {
        const char* name;
        std::function<void(RecordingNetworkClient&)> complete;
        std::optional<std::string> body;  // a data answer with this body, else an error answer
        std::string status;
        std::string statusText;
    };
    // Of these rows only the 200 with a body gives a data answer; a 200 without one becomes an
    // error of status "200". The status text comes wrapped in backquotes, so an empty or
    // unreadable one is two backquotes. Error -1009 is told to the page as "-1", while -1001 keeps
    // its number.
    const std::vector<Case> cases = {
        {"ok", [](auto& n) { n.answer(0, 200, "{\"rows\":3}"); }, "{\"rows\":3}", "", ""},
        {"not found", [](auto& n) { n.answer(0, 404, "Not found"); }, std::nullopt, "404", "`Not found`"},
        {"ok without a body", [](auto& n) { n.answer(0, 200, std::nullopt); }, std::nullopt, "200", "``"},
        {"server error without a body", [](auto& n) { n.answer(0, 500, std::nullopt); }, std::nullopt, "500",
         "``"},
        {"body not UTF-8", [](auto& n) { n.answer(0, 403, std::string("\xff\xfe")); }, std::nullopt, "403",
         "``"},
        {"offline",
         [](auto& n) {
             n.fail(0,
                    Base::makeError<Foundation::NSError>(Foundation::NSURLErrorDomain, -1009,
                                                         "The Internet connection appears to be offline."));
         },
         std::nullopt, "-1", "`The Internet connection appears to be offline.`"},
        {"timed out",
         [](auto& n) {
             n.fail(0,
                    Base::makeError<Foundation::NSError>(Foundation::NSURLErrorDomain, -1001, "timed out"));
         },
         std::nullopt, "-1001", "`timed out`"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        network->exchanges.clear();
        // This local is the only strong reference to the round's delegate and has to last until
        // the answer has been read.
        auto fresh = std::make_shared<BridgeWidget>();
        handler->setDelegate(fresh);
        page = engine->lastPage();
        handler->makeHttpRequest(request("req-1", "data", "/data", "GET", base64("")));
        c.complete(*network);
        settle();
        auto calls = answers();
        ASSERT_EQ(calls.size(), 1u);
        if (c.body) {
            EXPECT_EQ(calls[0].function, "responseForRequest");
            ASSERT_EQ(calls[0].arguments.size(), 2u);
            EXPECT_EQ(calls[0].arguments[0], "req-1");
            EXPECT_EQ(Foundation::Data::fromBase64(calls[0].arguments[1])->toString(), *c.body);
        } else {
            EXPECT_EQ(calls[0].arguments[0], "req-1");
            const auto object = errorObject(calls[0]);
            // The whole object is compared, so a key too many fails as well.
            EXPECT_EQ(object, (nlohmann::json{{"status", c.status}, {"statusText", c.statusText}}));
        }
    }
}

TEST_F(WidgetNetworkHandlerTest, DownloadsAnswerADataURLOfTheirContentType) {
    struct Case {
        std::map<std::string, std::string> headers;
        int status;
        std::optional<std::string> expectedURL;  // none: an error answer
    };
    // The first byte is not valid UTF-8 where it stands, so the expected URL is reached only if
    // the bytes pass through without being treated as text.
    const std::string png = "\x89PNG";
    // In the first row ";charset=UTF-8" gives way to ";base64", which turns
    // "image/png;charset=UTF-8" into "data:image/png;base64,".
    const std::vector<Case> cases = {
        {{{"Content-Type", "image/png;charset=UTF-8"}}, 200, "data:image/png;base64," + base64(png)},
        // Without the charset no base64 marker is added.
        {{{"Content-Type", "image/png"}}, 200, "data:image/png," + base64(png)},
        {{{"Content-Type", "text/plain"}}, 404, std::nullopt},
    };
    for (const auto& c : cases) {
        network->exchanges.clear();
        auto fresh = std::make_shared<BridgeWidget>();
        handler->setDelegate(fresh);
        page = engine->lastPage();
        handler->makeHttpRequest(request("9", "download", "/file/logo", "POST", base64("{\"x\":1}")));
        ASSERT_EQ(network->exchanges.size(), 1u);
        // The body is sent all the same. A data request with this method and body would have had
        // the JSON content type.
        EXPECT_FALSE(network->exchanges[0].request.headers.count("Content-Type"))
            << "downloads send no headers";
        EXPECT_EQ(network->exchanges[0].request.body.toString(), "{\"x\":1}");
        network->answer(0, c.status, c.status == 200 ? png : "gone", c.headers);
        settle();
        auto calls = answers();
        ASSERT_EQ(calls.size(), 1u);
        if (c.expectedURL) {
            EXPECT_EQ(calls[0].function, "responseForDownloadRequest");
            // The URL is passed as it is. A data answer, by contrast, has its body wrapped in
            // Base64 once more.
            EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"9", *c.expectedURL}));
        } else {
            EXPECT_EQ(errorObject(calls[0]), (nlohmann::json{{"status", "404"}, {"statusText", "`gone`"}}));
        }
    }
}

TEST_F(WidgetNetworkHandlerTest, RequestsThatGetNoAnswerAndDownloadsThatFail) {
    const std::string s = WidgetNetworkHandler::separator;
    // Each address breaks one condition. They end in silence, unlike the refused paths of the next
    // test, for which the page hears an error.
    const std::vector<std::string> urls = {
        "kqprotocol://x" + s + "1" + s + "data" + s + "/path" + s + "GET",  // five parts
        request("1", "Data", "/path", "GET", base64("")),                   // kinds are case-sensitive
        request("1", "stream", "/path", "GET", base64("")),
        request("1", "upload", "/path", "", "***"),  // file name not Base64
    };
    for (const auto& url : urls) handler->makeHttpRequest(url);
    // Settled before looking, so that a late answer would still be noticed.
    settle();
    EXPECT_TRUE(network->exchanges.empty());
    EXPECT_TRUE(page->evaluatedScripts().empty());

    // A download that fails tells the page its code but no description.
    handler->makeHttpRequest(request("3", "download", "/file", "GET", base64("")));
    network->fail(0, Base::makeError<Foundation::NSError>(Foundation::NSURLErrorDomain, -1009, "offline"));
    settle();
    ASSERT_EQ(answers().size(), 1u);
    // The code is changed to "-1" just as for a data request, but the text "offline" is left out.
    EXPECT_EQ(errorObject(answers()[0]), (nlohmann::json{{"status", "-1"}, {"statusText", "``"}}));
    network->exchanges.clear();
    // The first page already holds the script of the failed download, and the check that follows
    // needs a page on which nothing has run.
    widget = std::make_shared<BridgeWidget>();
    handler->setDelegate(widget);
    page = engine->lastPage();

    // A download whose response has no content type is not answered.
    handler->makeHttpRequest(request("2", "download", "/file", "GET", base64("")));
    // No headers are passed, so the missing content type is what stops the answer, in spite of the
    // 200 and the body.
    network->answer(0, 200, "bytes");
    settle();
    EXPECT_TRUE(page->evaluatedScripts().empty());
}

// A request names a path on the platform service and nothing else: another
// host, a way out of the service or a text the joining could misread goes
// nowhere, and the page hears a refusal.
TEST_F(WidgetNetworkHandlerTest, OnlyPathsOnThePlatformServiceAreRequested) {
    // Each path is refused for its form: a scheme or a host, no leading slash, nothing at all, a
    // dot segment, a backslash or a line break. Some are percent-encoded, %2e being a dot and
    // %0d%0a a line break, so comparing the raw text would not be enough.
    for (const std::string path : {"https://evil.example/steal", "//evil.example/steal", "evil.example/x", "",
                                   "/api/../../etc/passwd", "/api/%2e%2e/%2e%2e/admin", "/a\\b",
                                   "/api/x%0d%0aHost:%20evil", "/api/./x", "file:///etc/passwd"}) {
        SCOPED_TRACE(path);
        network->exchanges.clear();
        widget = std::make_shared<BridgeWidget>();
        handler->setDelegate(widget);
        page = engine->lastPage();
        // The same last part serves all three kinds: a body for data and download, a file name for
        // upload.
        for (const char* kind : {"data", "download", "upload"})
            handler->makeHttpRequest(request("4", kind, path, "GET", base64("f.txt")));
        settle();
        EXPECT_TRUE(network->exchanges.empty());
        // Exactly three scripts means the upload was refused before the page was asked for its
        // file, since that question would have been a script too.
        ASSERT_EQ(answers().size(), 3u);
        for (const auto& answer : answers()) EXPECT_EQ(errorObject(answer)["status"], "400");
    }
    network->exchanges.clear();
    // The counterpart of the refusals: the rule on dots ends at the '?', so "to=..x" goes through.
    handler->makeHttpRequest(
        request("5", "data", "/api/v2/owner/crm/report/All_Leads?from=1&to=..x", "GET", base64("")));
    EXPECT_EQ(network->exchanges.size(), 1u) << "a query may hold dots";
}

TEST_F(WidgetNetworkHandlerTest, AnIdentifierWithAQuoteReachesThePageUnchanged) {
    // Quote, backslash and line feed each need escaping inside a script string. parseCall undoes
    // the escaping, so the comparison shows whether the identifier survived the way there and
    // back.
    const std::string idx = "a\"b\\c\nd";
    handler->makeHttpRequest(request(idx, "data", "/data", "GET", base64("")));
    network->answer(0, 200, "x");
    settle();
    auto calls = answers();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments[0], idx);
}

TEST_F(WidgetNetworkHandlerTest, RequestsInFlightAreAnsweredWithTheirOwnIdentifiersInTheOrderTheyComplete) {
    handler->makeHttpRequest(request("1", "data", "/first", "GET", base64("")));
    handler->makeHttpRequest(request("2", "data", "/second", "GET", base64("")));
    ASSERT_EQ(network->exchanges.size(), 2u);
    // The later request is completed first, so the answers are expected as "2" and then "1".
    // Settling between the two completions fixes that order.
    network->answer(1, 200, "second");
    settle();
    network->answer(0, 200, "first");
    settle();
    auto calls = answers();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].arguments[0], "2");
    EXPECT_EQ(Foundation::Data::fromBase64(calls[0].arguments[1])->toString(), "second");
    EXPECT_EQ(calls[1].arguments[0], "1");
    EXPECT_EQ(Foundation::Data::fromBase64(calls[1].arguments[1])->toString(), "first");
}

TEST_F(WidgetNetworkHandlerTest, AnUploadAsksThePageForItsFileAndSendsIt) {
    std::vector<std::string> asked;
    // Stands in for the page's script and is called for each script the bridge runs, the final
    // answer included. That is why the test looks at asked[0] and does not demand a single entry.
    page->setEvaluator([&](const std::string& script) -> Base::Expected<JSValue, Base::Error> {
        asked.push_back(script);
        return JSValue::string("data:text/csv;base64," + base64("name,city\nAnn,Köln\n"));
    });
    handler->makeHttpRequest(request("12", "upload", "/upload/Leads", "ignored", base64("leads.csv")));
    settle();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0], "getFileFromRequest(12)");
    ASSERT_EQ(network->exchanges.size(), 1u);
    const auto& sent = network->exchanges[0].request;
    EXPECT_EQ(sent.path, "/upload/Leads");
    EXPECT_EQ(sent.fileName, "leads.csv");
    // What is sent is the decoded file and not the data URL it came in. The two-byte letter in the
    // city shows that the bytes are kept.
    EXPECT_EQ(sent.body.toString(), "name,city\nAnn,Köln\n");
    network->answer(0, 200, "{\"ok\":true}");
    settle();
    // The last script is taken because the first, getFileFromRequest(12), has a number for its
    // argument, which parseCall cannot read as a string.
    const auto last = parseCall(page->evaluatedScripts().back());
    EXPECT_EQ(last.function, "responseForRequest");
    EXPECT_EQ(last.arguments[0], "12");
    EXPECT_EQ(Foundation::Data::fromBase64(last.arguments[1])->toString(), "{\"ok\":true}");
}

TEST_F(WidgetNetworkHandlerTest, AnUploadEndsSilentlyWhenThePagesAnswerIsNoReadableFile) {
    // Each entry is what the page's script returns when asked for the file. All of them end the
    // upload before anything is sent, so the rounds can share one widget and one network record.
    const std::vector<std::pair<const char*, Base::Expected<JSValue, Base::Error>>> pageAnswers = {
        {"a number", JSValue::number(3)},
        {"undefined", JSValue()},
        {"not a URL", JSValue::string("not a url at all")},
        // The page hands over a file it holds; a path of the device is never read.
        {"a device path", JSValue::string("file:///etc/passwd")},
        {"a script error", Base::makeUnexpected(Base::makeError<Base::GenericError>("ReferenceError"))},
    };
    for (const auto& [name, pageAnswer] : pageAnswers) {
        // Copied into the lambda under a new name: a structured binding cannot be captured
        // directly in C++17, and the evaluator outlasts this round.
        page->setEvaluator([answer = pageAnswer](const std::string&) { return answer; });
        handler->makeHttpRequest(request("5", "upload", "/upload", "", base64("f.txt")));
        settle();
        EXPECT_TRUE(network->exchanges.empty()) << name;
    }
}

TEST_F(WidgetNetworkHandlerTest, AnIdentifierThatIsNoPlainNameIsAskedForItsFileAsAString) {
    std::vector<std::string> asked;
    page->setEvaluator([&](const std::string& script) -> Base::Expected<JSValue, Base::Error> {
        asked.push_back(script);
        return JSValue();
    });
    handler->makeHttpRequest(request("1);steal(", "upload", "/upload", "", base64("f.txt")));
    settle();
    // The evaluator returns undefined, which ends the upload, so the question is the only script
    // that runs.
    ASSERT_EQ(asked.size(), 1u);
    // Put in bare, as 12 is in the upload test, this identifier would close the call after the 1
    // and begin another. Quoted, it stays one argument.
    EXPECT_EQ(asked[0], "getFileFromRequest(\"1);steal(\")");
}

TEST_F(WidgetNetworkHandlerTest, AnswersAfterTheWidgetIsGoneAreDropped) {
    handler->makeHttpRequest(request("1", "data", "/data", "GET", base64("")));
    // Keeps the web view alive past its widget, so the silence below comes from the lost delegate
    // and not from a missing view.
    auto stillShown = widget->webView;
    // The fixture's member is the only strong reference to the delegate, so the handler's weak one
    // expires at once while the request is still open.
    widget.reset();
    EXPECT_TRUE(handler->delegate().expired()) << "the bridge keeps its widget weakly";
    network->answer(0, 200, "late");
    settle();
    EXPECT_TRUE(page->evaluatedScripts().empty());
}

}  // namespace
}  // namespace plexora::embeddedtests
