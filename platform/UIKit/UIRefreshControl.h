#pragma once
// The pull-to-refresh control of a scroll view: a pull past the threshold
// starts refreshing and sends valueChanged; code ends it.

#include "UIKit/NSAttributedString.h"
#include "UIKit/UIControl.h"

#include <optional>

namespace UIKit {

class UIRefreshControl : public UIControl {
public:
    UIRefreshControl();
    ~UIRefreshControl() override;

    bool isRefreshing() const { return m_refreshing; }
    // From code: no valueChanged, as on the platform.
    void beginRefreshing();
    void endRefreshing();
    const std::optional<NSAttributedString>& attributedTitle() const { return m_title; }
    void setAttributedTitle(std::optional<NSAttributedString> title) { m_title = std::move(title); }

    // A person pulling the list down: through the scroll view when attached.
    void simulatePull();

    std::vector<std::string> debugAttributes() const override;
    std::string className() const override;

private:
    std::optional<NSAttributedString> m_title;
    bool m_refreshing = false;
};

}  // namespace UIKit
