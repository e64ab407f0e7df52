#include "CellProbe.h"

#include "UIKit/NSLayoutConstraint.h"

namespace formuitest {

ProbeCell::ProbeCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier,
                     TitleLayout titleLayout, InputAlignment alignment)
    : FieldCell(style, reuseIdentifier) {
    m_content = UIKit::UIView::make(UIKit::CGRect{});
    m_content->setTranslatesAutoresizingMaskIntoConstraints(false);
    value = UIKit::UIView::make(UIKit::CGRect{});
    value->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_content->addSubview(value);
    UIKit::NSLayoutConstraint::activate({
        value->topAnchor().constraintEqualTo(m_content->topAnchor()),
        value->bottomAnchor().constraintEqualTo(m_content->bottomAnchor()),
        value->leadingAnchor().constraintEqualTo(m_content->leadingAnchor()),
        value->trailingAnchor().constraintEqualTo(m_content->trailingAnchor()),
        value->heightAnchor().constraintEqualToConstant(44),
    });
    buildDefaultLayout(titleLayout, alignment);
}

ProbeCell::~ProbeCell() = default;

CentredProbeCell::CentredProbeCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : ProbeCell(style, reuseIdentifier, TitleLayout::centred, InputAlignment::centred) {}

plexora::FieldBaseViewModel field(std::string linkName, std::string displayName) {
    plexora::FieldBaseViewModel base;
    base.linkName = std::move(linkName);
    base.displayName = std::move(displayName);
    return base;
}

}  // namespace formuitest
