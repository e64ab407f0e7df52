// The report's total where a person reads it ("All Work Orders" of the sample
// application) when its count fails, stalls or answers garbage: the phone's
// footer, the tablet's floating count and the record page's "n of N" each say
// the total could not be counted, never "####" pulsing as if still counting
// nor a number the count did not give; a later count shows its number.

#include "WorkOrderListingFixture.h"

#include "Extensions/TintButton.h"
#include "Report/QuickView/IPadQuickViewController.h"
#include "Report/QuickView/QuickViewController.h"
#include "Report/ViewElements/FloatingFooterView.h"

#include "UIKit/UILabel.h"

#include <gmock/gmock.h>

namespace report_total_faults {

using namespace plexora;
using faults::Fault;
using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr double pastTheTimeout = 61;

class ReportTotalFaultTest : public report_fixture::WorkOrderListingTest {
protected:
    // Every text on screen that speaks of the total.
    std::vector<std::string> totals() {
        std::vector<std::string> out;
        for (const auto& text : driver->visibleTexts())
            if (text.find("Total") != std::string::npos || text.find(" of ") != std::string::npos ||
                text.find("####") != std::string::npos)
                out.push_back(text);
        return out;
    }
    // The listing's own count: the phone's footer, the tablet's floating count.
    static std::string listingTotal(BaseQuickViewController& screen) {
        if (auto* tablet = dynamic_cast<IPadQuickViewController*>(&screen))
            return tablet->floatingFooterView()->displayLabel().text();
        auto& phone = dynamic_cast<QuickViewController&>(screen);
        return phone.footerView()->totalButton()->currentTitle().value_or("");
    }
};

TEST_F(ReportTotalFaultTest, AFailedCountIsSaidOnTheListingAndTheRecordPageOnPhoneAndTablet) {
    struct Case {
        const char* name;
        bool tablet;
        Fault fault;
        const char* listing;
    };
    // The phone first: tablet traits stay with the process.
    const Case cases[] = {
        {"phone, count fails", false, Fault::fail, "Total: count failed"},
        {"phone, count stalls", false, Fault::stall, "Total: count failed"},
        {"phone, count is garbage", false, Fault::garbage, "Total: count failed"},
        {"tablet, count fails", true, Fault::fail, "50 of a total that could not be counted"},
        {"tablet, count stalls", true, Fault::stall, "50 of a total that could not be counted"},
        {"tablet, count is garbage", true, Fault::garbage, "50 of a total that could not be counted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core->set("count", c.fault);
        auto screen = open(c.tablet);
        driver->advance(pastTheTimeout);
        EXPECT_EQ(listingTotal(*screen), c.listing);
        EXPECT_THAT(totals(), Not(Contains(HasSubstr("####"))));
        if (auto* phone = dynamic_cast<QuickViewController*>(screen.get())) {
            auto& button = *phone->footerView()->totalButton();
            EXPECT_LE(button.titleLabel()->intrinsicContentSize().width, button.bounds().width())
                << "the footer's total is cut";
        }

        // Opened after the count failed, the record page says so too (the
        // tablet's side sheet shows no place among the records).
        auto detail = openRecord(*screen, c.tablet, 1);
        ASSERT_TRUE(detail);
        driver->advance(2);
        const auto shown = totals();
        EXPECT_THAT(shown,
                    Contains(c.tablet ? std::string(c.listing) : "2 of a total that could not be counted"))
            << ::testing::PrintToString(shown);
        EXPECT_THAT(shown, Not(Contains(HasSubstr("####"))));
        core->set("count", Fault::none);
        driver.reset();
    }
}

TEST_F(ReportTotalFaultTest, ACountFailingWhileTheRecordPageIsOpenIsSaidThereAndALaterCountReplacesIt) {
    for (const bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        core->set("count", Fault::stall);
        auto screen = open(tablet);
        auto detail = openRecord(*screen, tablet, 0);
        ASSERT_TRUE(detail);
        driver->advance(2);
        // The phone's record page, or the tablet's floating count beside its side sheet.
        const std::string shownOf = tablet ? "50 of " : "1 of ";
        EXPECT_THAT(totals(), Contains(shownOf + "####")) << "still being counted";
        driver->advance(pastTheTimeout);
        EXPECT_THAT(totals(), Contains(shownOf + "a total that could not be counted"))
            << ::testing::PrintToString(totals());

        // The listing refreshed counts again; the number replaces the failure.
        core->set("count", Fault::none);
        screen->refreshData();
        driver->advance(2);
        EXPECT_EQ(listingTotal(*screen), tablet ? "50 of 300" : "Total: 300");
        EXPECT_THAT(totals(),
                    Not(Contains(AnyOf(HasSubstr("could not be counted"), HasSubstr("count failed")))))
            << ::testing::PrintToString(totals());
        driver.reset();
    }
}

}  // namespace report_total_faults
