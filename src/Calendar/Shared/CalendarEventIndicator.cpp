#include "Calendar/Shared/CalendarEventIndicator.h"

#include "Constants/ColorConstants.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;

CalendarEventIndicator::CalendarEventIndicator() : UIView(CGRect{}) {}

CalendarEventIndicator::~CalendarEventIndicator() = default;

std::string CalendarEventIndicator::className() const {
    return "CalendarEventIndicator";
}

void CalendarEventIndicator::setInfo(std::optional<CalendarIndicatorViewInfo> info) {
    m_info = std::move(info);
    relayout();
}

std::shared_ptr<UILabel> CalendarEventIndicator::addLabel(const std::string& text) {
    auto label = UIView::make<UILabel>();
    label->setText(text);
    label->setFont(UIFont::systemFont(12));
    label->setTextColor(ColorConstants::label().value_or(UIColor::black()));
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(label);
    return label;
}

void CalendarEventIndicator::relayout() {
    for (UIView* view : std::initializer_list<UIView*>{m_topLabel.get(), m_middleLabel.get(),
                                                       m_bottomLabel.get(), m_separator.get()})
        if (view) view->removeFromSuperview();
    m_topLabel = m_middleLabel = m_bottomLabel = nullptr;
    m_separator = nullptr;
    if (!m_info) return;
    std::vector<std::shared_ptr<NSLayoutConstraint>> constraints;
    if (m_info->topTitle) {
        m_topLabel = addLabel(*m_info->topTitle);
        const bool rightAligned = !m_info->isTimeLine;
        if (rightAligned) m_topLabel->setTextAlignment(NSTextAlignment::right);
        constraints.push_back(m_topLabel->topAnchor().constraintEqualTo(topAnchor(), 8));
        constraints.push_back(m_topLabel->leadingAnchor().constraintEqualTo(leadingAnchor(), 8));
        constraints.push_back(
            m_topLabel->trailingAnchor().constraintEqualTo(trailingAnchor(), rightAligned ? -14 : -8));
    }
    if (m_info->itHasOnlyStartDate) {
        NSLayoutConstraint::activate(constraints);
        return;
    }
    if (m_info->middleTitle) {
        m_middleLabel = addLabel(*m_info->middleTitle);
        constraints.push_back(m_middleLabel->centerYAnchor().constraintEqualTo(centerYAnchor()));
        constraints.push_back(m_middleLabel->leadingAnchor().constraintEqualTo(leadingAnchor(), 8));
        constraints.push_back(m_middleLabel->trailingAnchor().constraintEqualTo(trailingAnchor(), -8));
    }
    if (m_info->bottomTitle) {
        m_bottomLabel = addLabel(*m_info->bottomTitle);
        if (!m_info->isTimeLine) m_bottomLabel->setTextAlignment(NSTextAlignment::right);
        constraints.push_back(m_bottomLabel->bottomAnchor().constraintEqualTo(bottomAnchor(), -8));
        constraints.push_back(m_bottomLabel->leadingAnchor().constraintEqualTo(leadingAnchor(), 8));
        constraints.push_back(m_bottomLabel->trailingAnchor().constraintEqualTo(trailingAnchor(), -14));
    }
    if (m_info->isTimeLine) {
        // The line between the two times.
        m_separator = UIView::make();
        m_separator->setBackgroundColor(tintColor());
        m_separator->setTranslatesAutoresizingMaskIntoConstraints(false);
        addSubview(m_separator);
        constraints.push_back(m_separator->trailingAnchor().constraintEqualTo(trailingAnchor(), -4));
        constraints.push_back(m_separator->topAnchor().constraintEqualTo(topAnchor(), 8));
        constraints.push_back(m_separator->bottomAnchor().constraintEqualTo(bottomAnchor(), -8));
        constraints.push_back(m_separator->widthAnchor().constraintEqualToConstant(2));
    }
    NSLayoutConstraint::activate(constraints);
}

}  // namespace plexora
