#pragma once
// The sharing sheet: the items to share, excluded activity types, and the
// handler told which activity ran. A popover on regular widths.

#include "Foundation/URL.h"
#include "UIKit/UIViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace UIKit {

class UIImage;

using UIActivityItem = std::variant<std::string, Foundation::URL, std::shared_ptr<UIImage>>;

class UIActivityViewController : public UIViewController {
public:
    using CompletionWithItemsHandler = std::function<void(const std::optional<std::string>& activityType,
                                                          bool completed)>;

    explicit UIActivityViewController(std::vector<UIActivityItem> activityItems);
    ~UIActivityViewController() override;

    const std::vector<UIActivityItem>& activityItems() const { return m_items; }
    const std::vector<std::string>& excludedActivityTypes() const { return m_excluded; }
    void setExcludedActivityTypes(std::vector<std::string> types) { m_excluded = std::move(types); }
    void setCompletionWithItemsHandler(CompletionWithItemsHandler handler) { m_completion = std::move(handler); }

    // A person picks an activity (nullopt: closes the sheet). The sheet
    // goes away, then the handler hears of it. An excluded type is refused.
    bool simulateActivity(const std::optional<std::string>& activityType, bool completed = true);

protected:
    std::shared_ptr<UIPresentationController> makePresentationController(UIModalPresentationStyle style,
                                                                         UIViewController* presenting) override;

private:
    std::vector<UIActivityItem> m_items;
    std::vector<std::string> m_excluded;
    CompletionWithItemsHandler m_completion;
};

}  // namespace UIKit
