#include "Report/ReportFooter/QueryHeader/QueryHeaderGroupCollapsed.h"

#include "Extensions/UIView+Layout.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "Report/ReportUI.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

#include <string>

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

QueryHeaderGroupCollapsed::QueryHeaderGroupCollapsed() : UIButton(UIButtonType::custom) {
    setAccessibilityIdentifier("query_group_folded");
    layer().setCornerRadius(10);
    setTranslatesAutoresizingMaskIntoConstraints(false);
    heightAnchor().constraintEqualToConstant(40)->setActive(true);
    const bool rtl = appLayoutIsRightToLeft();
    setImageEdgeInsets(rtl ? UIEdgeInsets{8, 11, 8, 0} : UIEdgeInsets{8, 0, 8, 11});
    setTitleEdgeInsets(UIEdgeInsets{11, 11, 11, 11});
    setContentMode(rtl ? UIViewContentMode::right : UIViewContentMode::left);
    if (auto* image = imageView()) image->setContentMode(UIViewContentMode::scaleAspectFit);
    if (auto* title = titleLabel())
        title->setFont(FontManager::shared().customFont(15, UIFontWeight::regular));
}

QueryHeaderGroupCollapsed::~QueryHeaderGroupCollapsed() = default;

void QueryHeaderGroupCollapsed::configure(const std::shared_ptr<QueryHeaderGroup::Model>& model) {
    if (!m_wired) {
        addTarget(std::static_pointer_cast<QueryHeaderGroupCollapsed>(sharedView()),
                  &QueryHeaderGroupCollapsed::didTap, UIControlEvents::touchUpInside);
        m_wired = true;
    }
    m_value = model;
    if (!model) return;
    setImage(QueryHeaderGroup::icon(model->type));
    setTitle(std::to_string(model->elements.size()));
    invalidateIntrinsicContentSize();
}

void QueryHeaderGroupCollapsed::didTap(UIControl&) {
    if (!m_value) return;
    m_value->isCollapsed = false;
    if (auto owner = delegate.lock()) owner->groupDidExpand(*this);
}

void QueryHeaderGroupCollapsed::tintColorDidChange() {
    UIButton::tintColorDidChange();
    std::optional<RR::ThemeInfo> theme;
    if (auto owner = delegate.lock()) theme = owner->theme();
    const auto shown = theme.value_or(RR::ThemeInfo::default_());
    UIColor tint = tintColor();
    if (shown.isSolidTheme()) {
        tint = getSolidThemeTintColor(shown);
        layer().setBorderColor(UIColor::clear());
        layer().setBorderWidth(0);
        setBackgroundColor(tint.withAlphaComponent(0.12));
    } else {
        namespace Q = ReportColor::QuickView::QueryHeader;
        layer().setBorderWidth(1);
        layer().setBorderColor(Q::elementBorder());
        setBackgroundColor(Q::elementBg());
    }
    // Not the button's own tint: setting it would call this again.
    if (auto* image = imageView()) image->setTintColor(tint);
    setTitleColor(tint);
}

CGSize QueryHeaderGroupCollapsed::intrinsicContentSize() const {
    auto* image = imageView();
    auto* title = titleLabel();
    if (!image || !title || !image->image()) return {0, 0};
    return {image->intrinsicContentSize().width + 8 + 11 + title->intrinsicContentSize().width + 11, 40};
}

void QueryHeaderGroupCollapsed::didMoveToWindow() {
    UIButton::didMoveToWindow();
    if (window()) tintColorDidChange();
}

}  // namespace plexora
