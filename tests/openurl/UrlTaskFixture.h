#pragma once
// What the tests of the open-URL road's own screens share: a report service
// that keeps each view and pivot-address request until the test answers it,
// components of each kind, and a window with a navigation stack.

#include "support/AppFixture.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/ComponentData.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/ReportService.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UINavigationController.h"

#include <memory>
#include <string>
#include <vector>

namespace urltasks_test {

namespace RR = RIRavaRodidirov;

class ViewRequestService final : public RR::KQReportService {
public:
    void fetchView(const RR::Reports::ReportInfo& report,
                   RR::CompletionHandler<RR::ComponentData> completion) override {
        viewRequests.push_back(report);
        views.push_back(std::move(completion));
    }
    void fetchPivotUrl(const RR::Reports::ReportInfo& report,
                       RR::CompletionHandler<std::string> completion) override {
        pivotRequests.push_back(report);
        pivotURLs.push_back(std::move(completion));
    }

    std::vector<RR::Reports::ReportInfo> viewRequests;
    std::vector<RR::CompletionHandler<RR::ComponentData>> views;
    std::vector<RR::Reports::ReportInfo> pivotRequests;
    std::vector<RR::CompletionHandler<std::string>> pivotURLs;
};

RR::Component component(const std::string& linkName, RR::ComponentType type,
                        const std::string& displayName = "Orders");

class UrlTaskTest : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A stack of a plain root screen, with the screen pushed on it.
    void show(const std::shared_ptr<UIKit::UIViewController>& screen);

    std::shared_ptr<ViewRequestService> service = std::make_shared<ViewRequestService>();
    std::shared_ptr<UIKit::UIViewController> root;
    std::shared_ptr<UIKit::UINavigationController> navigation;
    std::unique_ptr<UIKit::TestDriver> driver;
};

}  // namespace urltasks_test
