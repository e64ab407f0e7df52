#pragma once
// What a road shows when it cannot build its screen (a component or a
// record it was not given): the "not available here" message and a way
// out. Pushed, the stack's back button leaves it; presented on its own, a
// Close button dismisses it; shown inside a shell or page, the host's own
// controls stay. Why it was shown goes to the debug log, never to the
// person.

#include "Parent/ParentViewController.h"

#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class UnavailableScreenViewController final : public ParentViewController {
public:
    // `reason` names the road and what it lacked, for the debug log.
    UnavailableScreenViewController(std::string reason, std::optional<std::string> title = std::nullopt);
    ~UnavailableScreenViewController() override;

    const std::string& reason() const { return m_reason; }
    UIKit::UILabel& messageLabel() const { return *m_messageLabel; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::string className() const override { return "UnavailableScreenViewController"; }

private:
    bool isPresentedAlone();

    std::string m_reason;
    std::shared_ptr<UIKit::UILabel> m_messageLabel;
};

}  // namespace plexora
