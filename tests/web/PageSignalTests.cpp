// A page may signal its host by navigating to an address of a scheme the
// browser cannot load (the rich text editor's "re-callback://"): the
// navigation never makes a request, yet the view's policy must hear of it,
// from a script's location change and from a frame's address alike.

#include "web/WebTestSupport.h"

#include "WebKit/WKWebView.h"

#include <gtest/gtest.h>

namespace pagesignal {

class SignalRecorder : public WebKit::WKNavigationDelegate {
public:
    void webViewDecidePolicyFor(WebKit::WKWebView&, const WebKit::WKNavigationAction& action,
                                WebKit::PolicyDecision decision) override {
        urls.push_back(action.url.value_or(""));
        decision(WebKit::WKNavigationActionPolicy::cancel);
    }
    void webViewDidFinish(WebKit::WKWebView&) override { ++finished; }
    std::vector<std::string> urls;
    int finished = 0;
};

class PageSignalTest : public webtest::WebFixture {};

TEST_F(PageSignalTest, NavigationsToAnUnloadableSchemeReachThePolicyAndLeaveThePageInPlace) {
    auto web =
        std::make_shared<WebKit::WKWebView>(UIKit::CGRect{0, 0, 300, 300}, WebKit::WKWebViewConfiguration());
    auto recorder = std::make_shared<SignalRecorder>();
    web->setNavigationDelegate(recorder);
    web->loadHTMLString(
        "<p id=p>kept</p><script>"
        "setTimeout(function(){window.location.href='re-callback://first';},20);"
        "setTimeout(function(){var f=document.createElement('iframe');f.src='re-callback://second';"
        "document.body.appendChild(f);},60);</script>",
        std::nullopt);
    ASSERT_TRUE(testsupport::waitFor([&] { return recorder->urls.size() >= 2; }, 20));
    EXPECT_EQ(recorder->urls, (std::vector<std::string>{"re-callback://first", "re-callback://second"}));

    std::optional<std::string> text;
    web->evaluateJavaScript("document.getElementById('p').textContent",
                            [&](Base::Expected<WebKit::JSValue, Base::Error> r) {
                                text = r ? r->stringValue().value_or("?") : "error";
                            });
    ASSERT_TRUE(testsupport::waitFor([&] { return text.has_value(); }, 20));
    EXPECT_EQ(*text, "kept") << "the signal does not replace the document";
    EXPECT_EQ(recorder->finished, 1);
}

// Tapped links of a page loaded without a base reach the policy as the
// platform gives them: an in-page jump and a relative link alike, against
// "about:blank", never an address the engine made up.
TEST_F(PageSignalTest, TappedFragmentAndRelativeLinksReachThePolicyAgainstTheBlankBase) {
    auto web =
        std::make_shared<WebKit::WKWebView>(UIKit::CGRect{0, 0, 300, 300}, WebKit::WKWebViewConfiguration());
    auto recorder = std::make_shared<SignalRecorder>();
    web->setNavigationDelegate(recorder);
    web->loadHTMLString(
        "<style>a{display:block;height:40px}</style>"
        "<a href=\"#Report:All_Work_Orders\">jump</a><a href=\"Form/Add_Work_Order\">relative</a>"
        "<a href=\"https://example.com/x\">away</a>",
        std::nullopt);
    ASSERT_TRUE(testsupport::waitFor([&] { return recorder->finished == 1; }, 20));
    for (const double y : {20.0, 60.0, 100.0}) {
        const auto before = recorder->urls.size();
        web->tap(UIKit::CGPoint{20, y});
        ASSERT_TRUE(testsupport::waitFor([&] { return recorder->urls.size() > before; }, 20)) << y;
    }
    EXPECT_EQ(recorder->urls,
              (std::vector<std::string>{"about:blank#Report:All_Work_Orders",
                                        "about:blankForm/Add_Work_Order", "https://example.com/x"}));
}

}  // namespace pagesignal
