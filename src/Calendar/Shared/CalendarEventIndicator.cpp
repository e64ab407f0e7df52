#include "Calendar/Shared/CalendarEventIndicator.h"

#include "Constants/ColorConstants.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;

namespace {

UIColor indicatorLabelColour() {
    return ColorConstants::label().value_or(UIColor::black());
}

}  // namespace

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
    label->setFont(FontManager::shared().customFont(13, UIFontWeight::regular));
    label->setTextColor(indicatorLabelColour());
    label->setBackgroundColor(ColorConstants::secondaryGroupedBackground());
    label->setTextAlignment(NSTextAlignment::center);
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(label);
    return label;
}

// The top and bottom texts share the height, each keeping 3 points from the
// middle; a time line shows both times centred in full colour, the other
// kinds a dimmed word over the time, set 14 points in from the line.
void CalendarEventIndicator::relayout() {
    for (UIView* view : std::initializer_list<UIView*>{m_topLabel.get(), m_middleLabel.get(),
                                                       m_bottomLabel.get(), m_separator.get()})
        if (view) view->removeFromSuperview();
    m_topLabel = m_middleLabel = m_bottomLabel = nullptr;
    m_separator = nullptr;
    if (!m_info) return;
    const bool timeLine = m_info->isTimeLine;
    const CGFloat inset = timeLine ? 0 : -14;
    // Set against the line, which runs along the trailing edge in either direction.
    const NSTextAlignment towardLine =
        effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft
            ? NSTextAlignment::left
            : NSTextAlignment::right;
    std::vector<std::shared_ptr<NSLayoutConstraint>> constraints;
    auto pinSides = [&](UILabel& label, CGFloat trailing) {
        constraints.push_back(label.leadingAnchor().constraintEqualTo(leadingAnchor()));
        constraints.push_back(label.trailingAnchor().constraintEqualTo(trailingAnchor(), trailing));
    };
    if (m_info->topTitle) {
        m_topLabel = addLabel(*m_info->topTitle);
        if (!timeLine) {
            m_topLabel->setTextAlignment(towardLine);
            m_topLabel->setTextColor(indicatorLabelColour().withAlphaComponent(0.5));
        }
        pinSides(*m_topLabel, inset);
        constraints.push_back(m_info->itHasOnlyStartDate
                                  ? m_topLabel->centerYAnchor().constraintEqualTo(centerYAnchor())
                                  : m_topLabel->bottomAnchor().constraintEqualTo(centerYAnchor(), -3));
    }
    if (!m_info->itHasOnlyStartDate) {
        if (m_info->bottomTitle) {
            m_bottomLabel = addLabel(*m_info->bottomTitle);
            if (!timeLine) m_bottomLabel->setTextAlignment(towardLine);
            pinSides(*m_bottomLabel, inset);
            constraints.push_back(m_bottomLabel->topAnchor().constraintEqualTo(centerYAnchor(), 3));
        } else if (m_info->middleTitle) {
            m_middleLabel = addLabel(*m_info->middleTitle);
            pinSides(*m_middleLabel, 0);
            constraints.push_back(m_middleLabel->topAnchor().constraintEqualTo(topAnchor()));
            constraints.push_back(m_middleLabel->bottomAnchor().constraintEqualTo(bottomAnchor()));
        }
    }
    // The line along the trailing edge.
    m_separator = UIView::make();
    m_separator->setBackgroundColor(tintColor());
    m_separator->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(m_separator);
    constraints.push_back(m_separator->trailingAnchor().constraintEqualTo(trailingAnchor()));
    constraints.push_back(m_separator->topAnchor().constraintEqualTo(topAnchor(), 10));
    constraints.push_back(m_separator->bottomAnchor().constraintEqualTo(bottomAnchor(), -10));
    constraints.push_back(m_separator->widthAnchor().constraintEqualToConstant(1));
    NSLayoutConstraint::activate(constraints);
}

void CalendarEventIndicator::tintColorDidChange() {
    UIView::tintColorDidChange();
    if (m_separator) m_separator->setBackgroundColor(tintColor());
}

}  // namespace plexora
