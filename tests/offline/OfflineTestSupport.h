#pragma once
// A sandbox with the sample application served by a local backend whose
// offline store the tests fill, the network off, and the offline entries
// screens presented from a plain screen through the banner's action.

#include "support/AppFixture.h"

#include "PluginController/Views/OfflineEntriesActions.h"

#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/OfflineEntries.h"

#include "UIKit/TestDriver.h"

#include <memory>
#include <string>
#include <vector>

namespace offlinetests {

class OfflineScreensTest : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The sample work order form with the technician (and problem) filled in.
    RIRavaRodidirov::Form workOrder(const std::string& technician, const std::string& problem = "");
    // Stores an entry of the work order offline; answers its id.
    std::string storeWorkOrder(const std::string& technician, const std::string& problem = "");
    // Writes a body that no form can be read from.
    void storeUnreadableWorkOrder();
    RIRavaRodidirov::FormInfo workOrderInfo() const;
    RIRavaRodidirov::OfflineReport storedReport();

    // Presents the offline entries screens for the state over a plain screen.
    void openEntries(plexora::OfflineScreenState state = plexora::OfflineScreenState::offline);
    // Opens the application, then the work order form (phone list or tablet grid).
    void openWorkOrderRecords(plexora::OfflineScreenState state = plexora::OfflineScreenState::offline);
    void useTablet();

    std::vector<std::string> texts() { return driver->visibleTexts(); }
    bool shows(const std::string& text);
    std::shared_ptr<UIKit::UIViewController> top() { return driver->topViewController(); }
    void snapshot(const std::string& name);

    std::shared_ptr<RIRavaRodidirov::LocalBackend> backend;
    std::shared_ptr<UIKit::UIViewController> root;
    std::unique_ptr<UIKit::TestDriver> driver;
};

}  // namespace offlinetests
