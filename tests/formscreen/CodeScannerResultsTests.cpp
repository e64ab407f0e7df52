// The scanned-code sheet as a person meets it: the value under its title,
// Set now and Scan again in the bar, and with a timed preview the banner
// counting the seconds down until the value is set by itself. Each end
// reports once.

#include "FormScreenFixture.h"

#include "Form/MediaCapture/CodeScannerResultsController.h"
#include "Parent/ParentNavigationController.h"
#include "Utilities/Translator.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITextView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace codescannerresults {

using namespace formscreen;
using plexora::KQLocalizedString;
using ::testing::Contains;
using ::testing::Not;

class CodeScannerResultsTest : public FormScreenFixture {
protected:
    void open(const std::string& value, bool preview, int seconds = 0) {
        root = std::make_shared<UIKit::UIViewController>();
        show(root);
        RIRavaRodidirov::UserInputProperties properties;
        properties.isPreviewEnabled = preview;
        properties.previewTime = seconds;
        auto made = UIKit::UIViewController::make<plexora::CodeScannerResultsController>(value, properties);
        made->setNowCompletion = [this] { ++setNow; };
        made->scanAgainCompletion = [this] { ++scanAgain; };
        root->present(UIKit::UIViewController::make<plexora::ParentNavigationController>(made), false);
        driver->pump();
        sheet = made;
    }
    static std::string banner(int seconds) {
        return "This value will be set in " + std::to_string(seconds) + " seconds";
    }
    std::shared_ptr<UIKit::UIViewController> root;
    std::shared_ptr<plexora::CodeScannerResultsController> sheet;
    int setNow = 0, scanAgain = 0;
};

TEST_F(CodeScannerResultsTest, ATimedPreviewCountsDownAndSetsTheValueOnce) {
    open("PLX-00042", true, 5);
    EXPECT_THAT(driver->visibleTexts(),
                Contains(KQLocalizedString("form.qrandbarcodescanner.label.scannedresult")));
    EXPECT_THAT(driver->visibleTexts(), Contains("PLX-00042"));
    std::vector<std::string> shown{sheet->previewDismissalLabel()->text()};
    for (int tick = 0; tick < 5; ++tick) {
        advance(1);
        shown.push_back(sheet->previewDismissalLabel()->text());
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{banner(5), banner(4), banner(3), banner(2), banner(1), banner(0)}));
    advance(1);
    EXPECT_EQ(setNow, 1);
    EXPECT_EQ(scanAgain, 0);
    EXPECT_FALSE(root->presentedViewController());
    advance(5);
    EXPECT_EQ(setNow, 1) << "the count stopped with the sheet";
}

TEST_F(CodeScannerResultsTest, WithoutAPreviewTheSheetWaitsAndSetNowReportsOnceItHasGone) {
    open("PLX-00042", false);
    EXPECT_FALSE(sheet->previewDismissalLabel()->superview()) << "no banner";
    advance(30);
    EXPECT_TRUE(root->presentedViewController());
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("form.qrandbarcodescanner.label.setnow")));
    advance(1);
    EXPECT_EQ(setNow, 1);
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(CodeScannerResultsTest, ScanAgainDuringTheCountdownNeverSetsTheValue) {
    open("PLX-00042", true, 3);
    advance(1);
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("form.qrandbarcodescanner.label.scanagain")));
    EXPECT_EQ(scanAgain, 1) << "at once, without waiting for the sheet to go";
    advance(10);
    EXPECT_EQ(scanAgain, 1);
    EXPECT_EQ(setNow, 0);
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(CodeScannerResultsTest, ALongValueStaysBetweenTheMarginsInAFixedTextView) {
    const std::string value(40, 'W');
    open(value + " " + value + " " + value, false);
    const auto& text = *sheet->resultsTextView();
    const auto frame = text.convert(text.bounds(), sheet->view().get());
    const auto safe = sheet->view()->safeAreaFrame();
    EXPECT_NEAR(frame.minX(), safe.minX() + 20, 0.5);
    EXPECT_NEAR(frame.maxX(), safe.maxX() - 20, 0.5);
    EXPECT_FALSE(text.isScrollEnabled());
    EXPECT_FALSE(text.isEditable());
}

}  // namespace codescannerresults
