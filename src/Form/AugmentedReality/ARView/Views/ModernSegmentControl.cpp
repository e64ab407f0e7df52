#include "Form/AugmentedReality/ARView/Views/ModernSegmentControl.h"

#include "Constants/ColorConstants.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/CALayer.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIVisualEffectView.h"

#include <algorithm>

namespace plexora {

namespace {
constexpr UIKit::CGFloat kSegmentHeight = 36;
constexpr UIKit::CGFloat kSegmentPadding = 16;
}  // namespace

ModernSegmentControl::ModernSegmentControl() {
    m_background = UIKit::UIView::make<UIKit::UIVisualEffectView>(
        UIKit::UIBlurEffect::make(UIKit::UIBlurEffectStyle::prominent));
    m_background->setUserInteractionEnabled(false);
    m_background->layer().setCornerRadius(kSegmentHeight / 2);
    m_background->setClipsToBounds(true);
    addSubview(m_background);
    m_selectionBar = UIKit::UIView::make();
    m_selectionBar->setUserInteractionEnabled(false);
    m_selectionBar->layer().setCornerRadius((kSegmentHeight - 6) / 2);
    m_selectionBar->setBackgroundColor(ColorConstants::background());
    addSubview(m_selectionBar);
}

ModernSegmentControl::~ModernSegmentControl() = default;

void ModernSegmentControl::setItems(std::vector<std::string> items) {
    for (auto& segment : m_segments) segment->removeFromSuperview();
    m_segments.clear();
    m_items = std::move(items);
    auto self = std::static_pointer_cast<ModernSegmentControl>(sharedView());
    for (const auto& item : m_items) {
        auto label = UIKit::UIView::make<UIKit::UILabel>();
        label->setText(item);
        label->setTextAlignment(UIKit::NSTextAlignment::center);
        label->setFont(FontManager::shared().customFont(14, UIKit::UIFontWeight::medium));
        label->setUserInteractionEnabled(true);
        auto tap = std::make_shared<UIKit::UITapGestureRecognizer>();
        tap->addTarget(self, &ModernSegmentControl::segmentTapped);
        label->addGestureRecognizer(tap);
        addSubview(label);
        m_segments.push_back(label);
    }
    m_selectedIndex = 0;
    invalidateIntrinsicContentSize();
    restyle();
    setNeedsLayout();
}

void ModernSegmentControl::segmentTapped(UIKit::UIGestureRecognizer& recognizer) {
    for (size_t i = 0; i < m_segments.size(); ++i)
        if (m_segments[i].get() == recognizer.view()) {
            if (long(i) == m_selectedIndex) return;
            select(long(i), true);
            return;
        }
}

void ModernSegmentControl::select(long index, bool fire) {
    if (index < 0 || size_t(index) >= m_segments.size()) return;
    m_selectedIndex = index;
    restyle();
    std::weak_ptr<UIKit::UIView> weak = sharedView();
    UIKit::UIView::animate(0.2, [weak] {
        if (auto self = weak.lock()) {
            self->setNeedsLayout();
            self->layoutIfNeeded();
        }
    });
    if (fire) sendActions(UIKit::UIControlEvents::valueChanged);
}

void ModernSegmentControl::restyle() {
    for (size_t i = 0; i < m_segments.size(); ++i) {
        auto* label = static_cast<UIKit::UILabel*>(m_segments[i].get());
        const bool selected = long(i) == m_selectedIndex;
        label->setTextColor(selected ? ColorConstants::label().value_or(UIKit::UIColor::black())
                                     : ColorConstants::secondaryLabel().value_or(UIKit::UIColor::darkGray()));
    }
}

UIKit::CGSize ModernSegmentControl::intrinsicContentSize() const {
    UIKit::CGFloat widest = 0;
    for (const auto& segment : m_segments) widest = std::max(widest, segment->sizeThatFits({1e6, 1e6}).width);
    return {(widest + kSegmentPadding * 2) * UIKit::CGFloat(m_segments.size()), kSegmentHeight};
}

void ModernSegmentControl::layoutSubviews() {
    UIKit::UIControl::layoutSubviews();
    const auto size = bounds().size;
    m_background->setFrame({0, 0, size.width, size.height});
    if (m_segments.empty()) return;
    const UIKit::CGFloat width = size.width / UIKit::CGFloat(m_segments.size());
    for (size_t i = 0; i < m_segments.size(); ++i)
        m_segments[i]->setFrame({width * UIKit::CGFloat(i), 0, width, size.height});
    m_selectionBar->setFrame({width * UIKit::CGFloat(m_selectedIndex) + 3, 3, width - 6, size.height - 6});
}

}  // namespace plexora
