/*
 * Shows one operator title and adapts the space around it to the neighbouring rows. The
 * constructor builds the label and keeps the top and bottom constraints, so that configure can
 * change their constants instead of building new ones. The inset getters read those same constants
 * back.
 */
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchOperatorCell.h"

#include "Extensions/UIView+Layout.h"
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchViewFactory.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;

IPadSearchOperatorCell::IPadSearchOperatorCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)),
      m_titleLabel(IPadSearchViewFactory::operatorLabel()) {
    // An empty view takes the place of the standard highlight, so a touched row does not turn
    // grey.
    setSelectedBackgroundView(UIView::make<UIView>());
    m_titleLabel->setTextColor(tintColor());
    m_titleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto& content = contentView();
    content.addSubview(m_titleLabel);
    m_topConstraint = m_titleLabel->topAnchor().constraintEqualTo(content.topAnchor(), 0);
    // Bottom of the label 15 above the content's bottom.
    m_bottomConstraint = content.bottomAnchor().constraintEqualTo(m_titleLabel->bottomAnchor(), 15);
    activateConstraints(
        {horizontalEdgesEqual(*m_titleLabel, content, 15),
         {m_topConstraint, m_bottomConstraint, m_titleLabel->heightAnchor().constraintEqualToConstant(19)}});
}

IPadSearchOperatorCell::~IPadSearchOperatorCell() = default;

void IPadSearchOperatorCell::configure(const ViewModel& model) {
    m_titleLabel->setText(model.title);
    // The label is 19 high, so a composite field with the wheel closed gives 15 + 19 + 15 = 49,
    // and a plain field with the wheel open gives just 19.
    m_topConstraint->setConstant(model.isCompositeField ? 15 : 0);
    m_bottomConstraint->setConstant(model.showOperatorPicker ? 0 : 15);
}

void IPadSearchOperatorCell::tintColorDidChange() {
    UITableViewCell::tintColorDidChange();
    // The text colour is a copy of the tint taken at construction, so it has to be set again on
    // each change.
    m_titleLabel->setTextColor(tintColor());
}

CGFloat IPadSearchOperatorCell::topInset() const {
    return m_topConstraint->constant();
}

CGFloat IPadSearchOperatorCell::bottomInset() const {
    return m_bottomConstraint->constant();
}

}  // namespace plexora
