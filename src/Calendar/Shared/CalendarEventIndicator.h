#pragma once
// The time column in front of a month view's event row: the start and end
// times on the viewed day as a timeline, or that the event starts, ends or
// lasts all day there. Every change of its info lays it out anew.

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

struct CalendarIndicatorViewInfo {
    std::optional<std::string> topTitle;
    std::optional<std::string> middleTitle;
    std::optional<std::string> bottomTitle;
    bool isTimeLine = false;
    bool itHasOnlyStartDate = false;
    bool operator==(const CalendarIndicatorViewInfo&) const = default;
};

class CalendarEventIndicator : public UIKit::UIView {
public:
    CalendarEventIndicator();
    ~CalendarEventIndicator() override;

    const std::optional<CalendarIndicatorViewInfo>& info() const { return m_info; }
    void setInfo(std::optional<CalendarIndicatorViewInfo> info);

    // The labels shown now, top to bottom; null where there is none.
    UIKit::UILabel* topLabel() const { return m_topLabel.get(); }
    UIKit::UILabel* middleLabel() const { return m_middleLabel.get(); }
    UIKit::UILabel* bottomLabel() const { return m_bottomLabel.get(); }
    void tintColorDidChange() override;
    std::string className() const override;

private:
    void relayout();
    std::shared_ptr<UIKit::UILabel> addLabel(const std::string& text);

    std::optional<CalendarIndicatorViewInfo> m_info;
    std::shared_ptr<UIKit::UILabel> m_topLabel;
    std::shared_ptr<UIKit::UILabel> m_middleLabel;
    std::shared_ptr<UIKit::UILabel> m_bottomLabel;
    std::shared_ptr<UIKit::UIView> m_separator;
};

}  // namespace plexora
