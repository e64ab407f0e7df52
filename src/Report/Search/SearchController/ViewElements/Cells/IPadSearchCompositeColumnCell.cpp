/*
 * Lays out a part's title, a dot and an operator button in one horizontal stack, with a selection
 * mark as the accessory view. configureModel fills these from the model and shows the dot and
 * button for a selected part. A touch on the button goes to the delegate, and the cell itself
 * changes nothing in the model.
 */
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchCompositeColumnCell.h"

#include "Extensions/TintButton.h"
#include "Extensions/UIView+Layout.h"
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchViewFactory.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"

namespace plexora {

using namespace UIKit;

IPadSearchCompositeColumnCell::IPadSearchCompositeColumnCell(UITableViewCellStyle style,
                                                             std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)),
      m_selectionView(IPadSearchViewFactory::selectionMark()),
      m_titleLabel(IPadSearchViewFactory::columnTitleLabel()),
      m_dotView(IPadSearchViewFactory::dotView()),
      m_operatorButton(UIView::make<TintButton>()) {
    // An empty view as the selected background takes the place of the standard selection
    // highlight.
    setSelectedBackgroundView(UIView::make<UIView>());
    m_operatorButton->setAccessibilityIdentifier("sub_column_operator");
    if (auto* title = m_operatorButton->titleLabel()) title->setFont(IPadSearchViewFactory::font(14));
    // The empty last view takes up the spare width, so title, dot and button stay together instead
    // of being stretched across the row.
    auto stack = UIView::make<UIStackView>(std::vector<std::shared_ptr<UIView>>{
        m_titleLabel, m_dotView, m_operatorButton, UIView::make<UIView>()});
    stack->setAxis(NSLayoutConstraintAxis::horizontal);
    stack->setSpacing(10);
    stack->setAlignment(UIStackViewAlignment::center);
    stack->setDistribution(UIStackViewDistribution::fill);
    stack->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto& content = contentView();
    content.addSubview(stack);
    // With 15 above and below, the stack's fixed height of 17 gives a content height of 47.
    activateConstraints({edgesEqual(*stack, content, {15, 15, 15, 15}),
                         {stack->heightAnchor().constraintEqualToConstant(17)}});
    m_separator = IPadSearchViewFactory::topSeparator(*this);
    setAccessoryView(m_selectionView);
}

IPadSearchCompositeColumnCell::~IPadSearchCompositeColumnCell() = default;

void IPadSearchCompositeColumnCell::configureModel(const std::shared_ptr<ViewModel>& model,
                                                   const Foundation::IndexPath& indexPath) {
    // Configuring happens again whenever the cell is reused; the flag keeps the target from being
    // registered a second time.
    if (!m_wired) {
        // Its own target: weak, so wired once the cell is owned.
        m_operatorButton->addTarget(std::static_pointer_cast<IPadSearchCompositeColumnCell>(sharedView()),
                                    &IPadSearchCompositeColumnCell::didTapOperator,
                                    UIControlEvents::touchDown);
        m_wired = true;
    }
    m_model = model;
    m_indexPath = indexPath;
    if (!model) return;
    m_titleLabel->setText(model->title);
    // Named whole even where the list shows only a sliver of the row.
    setAccessibilityLabel(model->title);
    m_operatorButton->setTitle(model->operatorName);
    // A stack view gives hidden arranged views no room, so an unselected part shows its title
    // alone.
    m_operatorButton->setHidden(!model->isSelected);
    m_dotView->setHidden(!model->isSelected);
    m_separator->setHidden(!model->showSeparator);
    IPadSearchViewFactory::showSelection(*m_selectionView, model->isSelected);
}

void IPadSearchCompositeColumnCell::didTapOperator(UIControl&) {
    // The touch is dropped if the delegate is unset or already destroyed.
    if (auto target = delegate.lock()) target->searchCompositeColumnCell(*this, *m_operatorButton);
}

}  // namespace plexora
