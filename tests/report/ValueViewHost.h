#pragma once
// Puts one value view on screen under a test driver, with the report service
// fake installed and the core cache emptied afterwards.

#include "ReportTestSupport.h"
#include "support/RuntimeFixture.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>

namespace reporttest {

class ValueViewFixture : public RuntimeFixture {
protected:
    // Shows the view in a plain screen; the frame is kept when given.
    void host(const std::shared_ptr<UIKit::UIView>& view);
    void TearDown() override;
    bool shows(const std::string& text);
    // Pixels of the part of `view` (its bounds when no rect is given) that a
    // person sees as marks: unlike the colour at that part's top-left corner.
    int markedPixels(const UIKit::UIView& view, std::optional<UIKit::CGRect> part = std::nullopt);

    InstalledReportService installed;
    std::unique_ptr<UIKit::TestDriver> driver;
};

}  // namespace reporttest
