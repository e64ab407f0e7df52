#pragma once
// A grouped day collapsed to a summary: a narrow column reading midnight, a
// turned ellipsis and midnight again, a pill with the day's record count and
// a show-more line at the bottom (none for a day without records). It
// handles no touches itself.

#include "Calendar/DayView/DayEventModel.h"

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <vector>

namespace plexora {

class DayPreviewView final : public UIKit::UIView {
public:
    DayPreviewView();
    ~DayPreviewView() override;

    // Shows the day's count; the data source is not kept.
    void refresh(const DayViewDataSource& dataSource);

    UIKit::UILabel& eventsDisplayLabel() const { return *m_eventsDisplayLabel; }
    UIKit::UILabel& showMoreLabel() const { return *m_showMoreLabel; }
    const std::vector<std::shared_ptr<UIKit::UILabel>>& timeLabels() const { return m_timeLabels; }
    void tintColorDidChange() override;
    std::string className() const override { return "DayPreviewView"; }

private:
    void showCount(int count);

    std::shared_ptr<UIKit::UIView> m_timeLineView;
    std::shared_ptr<UIKit::UILabel> m_eventsDisplayLabel;
    std::shared_ptr<UIKit::UILabel> m_showMoreLabel;
    std::vector<std::shared_ptr<UIKit::UILabel>> m_timeLabels;
};

}  // namespace plexora
