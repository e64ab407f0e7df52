#pragma once
// Puts one value view on screen under a test driver, with the report service
// fake installed and the core cache emptied afterwards.

#include "ReportTestSupport.h"
#include "support/RuntimeFixture.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIView.h"

#include <memory>
#include <string>

namespace reporttest {

class ValueViewFixture : public RuntimeFixture {
protected:
    // Shows the view in a plain screen; the frame is kept when given.
    void host(const std::shared_ptr<UIKit::UIView>& view);
    void TearDown() override;
    bool shows(const std::string& text);

    InstalledReportService installed;
    std::unique_ptr<UIKit::TestDriver> driver;
};

}  // namespace reporttest
