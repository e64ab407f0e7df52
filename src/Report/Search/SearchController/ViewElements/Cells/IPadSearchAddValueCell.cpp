#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchAddValueCell.h"

#include "Extensions/UIView+Layout.h"
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchViewFactory.h"
#include "Utilities/Translator.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;

IPadSearchAddValueCell::IPadSearchAddValueCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    setSelectedBackgroundView(UIView::make<UIView>());
    auto* label = textLabel();
    label->setText(KQLocalizedString("recordlisting.customsearch.condition.addanothervalue.label"));
    label->setFont(IPadSearchViewFactory::font(16));
    label->setTextColor(tintColor());
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto& content = contentView();
    activateConstraints({edgesEqual(*label, content, {20, 15, 20, 15})});
    m_separator = IPadSearchViewFactory::topSeparator(*this);
}

IPadSearchAddValueCell::~IPadSearchAddValueCell() = default;

void IPadSearchAddValueCell::setHighlighted(bool highlighted, bool animated) {
    UITableViewCell::setHighlighted(highlighted, animated);
    textLabel()->setAlpha(highlighted ? 0.6 : 1);
}

void IPadSearchAddValueCell::tintColorDidChange() {
    UITableViewCell::tintColorDidChange();
    textLabel()->setTextColor(tintColor());
}

}  // namespace plexora
