#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/FormLoaderCell.h"

#include "Extensions/UIView+Layout.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"

namespace plexora {

FormLoaderCell::FormLoaderCell(UIKit::UITableViewCellStyle style, const std::string& identifier)
    : UIKit::UITableViewCell(style, identifier) {
    setSelectionStyle(UIKit::UITableViewCellSelectionStyle::none);
    m_indicator =
        UIKit::UIView::make<UIKit::UIActivityIndicatorView>(UIKit::UIActivityIndicatorViewStyle::medium);
    m_indicator->setTranslatesAutoresizingMaskIntoConstraints(false);
    contentView().addSubview(m_indicator);
    activateConstraints({centersEqual(*m_indicator, contentView()),
                         {contentView().heightAnchor().constraintGreaterThanOrEqualToConstant(44)}});
}

FormLoaderCell::~FormLoaderCell() = default;

std::string FormLoaderCell::className() const {
    return "FormLoaderCell";
}

}  // namespace plexora
