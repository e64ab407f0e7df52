// Charts: the page the chart template makes, the chart in a page (fixed
// height, no touches, a tap opens it full screen) and full screen (touches,
// cancel or back), and reloading on every change of traits.

#include "embedded/EmbeddedFixture.h"

#include "OML/Charts/ChartView.h"
#include "OML/Charts/ChartsHandler.h"
#include "OML/Charts/ChartsViewController.h"
#include "OML/PageDelegate.h"
#include "Parent/ParentNavigationController.h"
#include "Utilities/PlexoraIcon.h"

#include "Foundation/Bundle.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIViewController.h"
#include "WebKit/WKWebView.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace plexora::embeddedtests {
namespace {

// The text is already in the form the chart writes out: no spaces between tokens and none of the
// characters <, > or &. The first test can therefore look for it in the page character by
// character, and a space after a colon would break that search.
const std::string kSales =
    R"({"type":"bar","title":"Sales","labels":["Q1","Q2"],"series":[{"name":"2026","values":[3,5]}]})";

// Reads a script from the framework bundle as one string. A script that isn't there and one that
// can't be read both give an empty string, so a caller has to rule that out before searching for
// the text.
std::string bundleScript(const std::string& name) {
    const auto path = frameworkBundle().path(name, "js");
    if (!path) return "";
    std::ifstream file(*path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Stands in for the page: each request to show a chart's detail adds the data string it came with,
// so a test can check both how many requests came and what they carried.
struct ChartOpener final : ChartViewDelegate {
    void showChartDetail(const std::string& dataString) override { opened.push_back(dataString); }
    std::vector<std::string> opened;
};

class ChartElementTest : public EmbeddedFixture {};

TEST_F(ChartElementTest, TheTemplateTakesTheJSONAndEveryScript) {
    const std::string html = ChartsHandler(kSales).parse();
    // The search runs from the opening tag to the closing one, so it fails if anything stands
    // before or after the JSON inside the block.
    EXPECT_NE(html.find("<script type=\"application/json\" id=\"chart-data\">" + kSales + "</script>"),
              std::string::npos);
    // The two lists are not the same names: the placeholder kqpageLiveChart is looked for here,
    // while the bundle's file is called pagechart in the list below.
    for (const char* placeholder : {"${JSON}", "${jquery}", "${d3.min}", "${kq.min}", "${kqpageLiveChart}"})
        EXPECT_EQ(html.find(placeholder), std::string::npos) << placeholder;
    for (const char* script : {"kq.min", "pagechart", "jquery", "d3.min"}) {
        const auto text = bundleScript(script);
        // This has to stop the test: an empty string is found at position 0 of every page, so the
        // next check would pass for a script that is missing.
        ASSERT_FALSE(text.empty()) << script << " is missing from the framework bundle";
        EXPECT_NE(html.find(text), std::string::npos) << script;
    }
}

// The chart's JSON is data: checked, escaped so that no HTML parser ends its
// block, and never read for placeholders.
TEST_F(ChartElementTest, TheChartsJSONStaysDataWhateverItHolds) {
    // One input with the text expected inside the data block. The same expected text is checked
    // twice, as the result of dataText and in the finished page.
    struct Case {
        std::string json;
        std::string data;
        bool refused = false;  // said in words: nested deeper than the chart may write out
    };
    // Input that isn't one whole JSON value becomes the word null: other text, text after a
    // complete value, nothing at all, or the byte 0xff, which UTF-8 never contains. These are not
    // refusals. Only depth is: 512 nested arrays pass unchanged and 513 are refused. The last case
    // opens 100,000 arrays and closes one, and it still counts as too deep rather than as merely
    // broken JSON.
    const std::vector<Case> cases = {
        {R"({"title":"</script><script>canary('label')</script>"})",
         R"({"title":"\u003c/script\u003e\u003cscript\u003ecanary('label')\u003c/script\u003e"})"},
        {R"({"title":"a & b <!-- c"})", R"({"title":"a \u0026 b \u003c!-- c"})"},
        {"0;canary('data')", "null"},
        {"{\"title\":1}; canary('after')", "null"},
        {"", "null"},
        {"{\"title\": \"\xff\"}", "null"},
        {R"({"note":"${kq.min}"})", R"({"note":"${kq.min}"})"},
        {R"( {"b": 1, "a": [1, 2.5, null]} )", R"({"b":1,"a":[1,2.5,null]})"},
        // As deep as markup elements may nest, and one level deeper.
        {std::string(512, '[') + std::string(512, ']'), std::string(512, '[') + std::string(512, ']')},
        {std::string(513, '[') + std::string(513, ']'), "null", true},
        {"{\"a\":" + std::string(100'000, '[') + "]}", "null", true},
    };
    for (const auto& c : cases) {
        // Cuts the label to 80 characters, because the last input would otherwise put more than
        // 100,000 into a failure message.
        SCOPED_TRACE(c.json.substr(0, 80));
        EXPECT_EQ(ChartsHandler::dataText(c.json), c.data);
        EXPECT_EQ(ChartsHandler::refusal(c.json).has_value(), c.refused);
        const std::string html = ChartsHandler(c.json).parse();
        EXPECT_NE(html.find("id=\"chart-data\">" + c.data + "</script>"), std::string::npos);
        EXPECT_EQ(html.find("canary('label')</script>"), std::string::npos);
    }
}

TEST_F(ChartElementTest, WithoutItsTemplateTheChartIsBlank) {
    // Points the bundle at a folder that this test never creates, so neither template nor scripts
    // can be found. The result must then be an empty page, not one with placeholders left in it.
    Foundation::Bundle::setFrameworkBundleRoot((sandbox() / "no-bundle").string());
    EXPECT_EQ(ChartsHandler(kSales).parse(), "");
}

TEST_F(ChartElementTest, InAPageTheChartIsFixedHighTakesNoTouchesAndATapOpensIt) {
    auto opener = std::make_shared<ChartOpener>();
    auto screen = UIKit::UIViewController::make();
    auto chart = UIKit::UIView::make<ChartView>(kSales, true, opener);
    chart->setTranslatesAutoresizingMaskIntoConstraints(false);
    screen->view()->addSubview(chart);
    // No height and no bottom edge are pinned, so the height measured below can only come from the
    // chart itself.
    UIKit::NSLayoutConstraint::activate({
        chart->topAnchor().constraintEqualTo(screen->view()->topAnchor()),
        chart->leadingAnchor().constraintEqualTo(screen->view()->leadingAnchor()),
        chart->trailingAnchor().constraintEqualTo(screen->view()->trailingAnchor()),
    });
    UIKit::TestDriver driver(screen);
    driver.pump();
    EXPECT_NEAR(chart->frame().height(), 300.02, 0.001);
    EXPECT_FALSE(chart->webView()->isUserInteractionEnabled()) << "scrolling or pinching does nothing";
    auto* page = engine->lastPage();
    ASSERT_TRUE(page && page->html());
    EXPECT_EQ(*page->html(), ChartsHandler(kSales).parse());
    // The web view inside takes no touches, so the tap is fired on the chart view around it, and
    // the delegate must get the chart's own JSON back unchanged.
    ASSERT_TRUE(driver.fireGesture<UIKit::UITapGestureRecognizer>(*chart));
    EXPECT_EQ(opener->opened, (std::vector<std::string>{kSales}));

    // Another appearance draws the chart again.
    const int loads = page->htmlLoadCount();
    // The load count is read before the traits change and only has to grow, so the test holds
    // however many reloads one change brings.
    driver.setTraits({.interfaceStyle = UIKit::UIUserInterfaceStyle::dark});
    driver.pump();
    EXPECT_GT(page->htmlLoadCount(), loads);

    // The loader hides the chart until it is told to show it again.
    chart->showLoader();
    EXPECT_TRUE(chart->webView()->isHidden());
    EXPECT_TRUE(chart->activityIndicator().isAnimating());
    chart->hideLoader();
    EXPECT_FALSE(chart->webView()->isHidden());
    EXPECT_FALSE(chart->activityIndicator().isAnimating());
}

TEST_F(ChartElementTest, FullScreenTheChartTakesTouchesAndCancelCloses) {
    auto base = UIKit::UIViewController::make();
    UIKit::TestDriver driver(base);
    // Watches the screen without owning it. The strong pointer lives in the inner block and is
    // gone before the last check, so anything still holding the screen after Cancel makes that
    // check fail.
    std::weak_ptr<ChartsViewController> weak;
    {
        auto screen = UIKit::UIViewController::make<ChartsViewController>(kSales);
        weak = screen;
        // The screen goes inside a navigation controller, which supplies the bar that holds the
        // Cancel button tapped later.
        base->present(UIKit::UIViewController::make<ParentNavigationController>(screen), true);
        // The presentation is animated, so time has to pass before the chart and its frame are
        // checked.
        driver.advance(1);
        ASSERT_TRUE(screen->chartView());
        EXPECT_TRUE(screen->chartView()->webView()->isUserInteractionEnabled());
        EXPECT_TRUE(screen->chartView()->gestureRecognizers().empty()) << "full screen has no tap to open";
        EXPECT_EQ(screen->chartView()->frame(), screen->view()->bounds());
    }
    ASSERT_TRUE(driver.tapBarButton("Cancel"));
    driver.advance(1);
    EXPECT_FALSE(base->presentedViewController());
    EXPECT_TRUE(weak.expired()) << "the dismissed screen is freed";
}

TEST_F(ChartElementTest, PushedOntoAStackTheChartPops) {
    auto root = UIKit::UIViewController::make();
    auto navigation = UIKit::UIViewController::make<ParentNavigationController>(root);
    UIKit::TestDriver driver(navigation);
    auto screen = UIKit::UIViewController::make<ChartsViewController>(kSales);
    navigation->pushViewController(screen, false);
    driver.advance(1);
    EXPECT_FALSE(screen->navigationItem().leftBarButtonItem()) << "a pushed chart keeps the back button";
    bool completed = false;
    // The same dismiss call has another effect on a pushed screen: the stack goes from two
    // controllers back to the root, and the completion must still run although nothing was
    // presented.
    screen->dismiss(false, [&] { completed = true; });
    driver.advance(1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

}  // namespace
}  // namespace plexora::embeddedtests
