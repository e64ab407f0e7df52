/*
 * Builds a row of one tinted label with a separator, then keeps the label in step with the cell's
 * highlight and tint.
 */
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchAddValueCell.h"

#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchViewFactory.h"
#include "Utilities/Translator.h"

#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;

IPadSearchAddValueCell::IPadSearchAddValueCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    auto& label = IPadSearchViewFactory::pinnedTextLabel(*this, {20, 15, 20, 15});
    label.setText(KQLocalizedString("recordlisting.customsearch.condition.addanothervalue.label"));
    label.setTextColor(tintColor());
    m_separator = IPadSearchViewFactory::topSeparator(*this);
}

IPadSearchAddValueCell::~IPadSearchAddValueCell() = default;

void IPadSearchAddValueCell::setHighlighted(bool highlighted, bool animated) {
    UITableViewCell::setHighlighted(highlighted, animated);
    // The fade to 0.6 is set directly, so it takes effect at once even when animated is true.
    textLabel()->setAlpha(highlighted ? 0.6 : 1);
}

void IPadSearchAddValueCell::tintColorDidChange() {
    UITableViewCell::tintColorDidChange();
    // The constructor coloured the label with the tint of that moment, so a later tint has to be
    // applied again.
    textLabel()->setTextColor(tintColor());
}

}  // namespace plexora
