/*
 * Builds and styles the small views used by the search cells, so that fonts, colours and sizes are
 * set in one place. The functions keep no state: most hand a new view to the caller, while the
 * others change the view or cell passed in. Those that take a cell also add constraints or
 * subviews to it, so they belong in its one-time setup and not in code that runs for each row.
 */
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchViewFactory.h"

#include "Constants/ColorConstants.h"
#include "Constants/SharedAssets.h"
#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlexoraIcon.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"

namespace plexora {

using namespace UIKit;

UIFont IPadSearchViewFactory::font(double size, bool medium) {
    return FontManager::shared().customFont(size, medium ? UIFontWeight::medium : UIFontWeight::regular);
}

namespace {

// The common base of both title labels; it leaves the text colour to the caller.
std::shared_ptr<UILabel> searchFactoryLabel(double size) {
    auto label = UIView::make<UILabel>();
    label->setFont(IPadSearchViewFactory::font(size));
    label->setNumberOfLines(1);
    label->setTextAlignment(appLayoutIsRightToLeft() ? NSTextAlignment::right : NSTextAlignment::left);
    return label;
}

}  // namespace

std::shared_ptr<UILabel> IPadSearchViewFactory::columnTitleLabel() {
    auto label = searchFactoryLabel(14);
    label->setTextColor(ColorConstants::secondaryLabel());
    return label;
}

// Has no colour of its own; IPadSearchOperatorCell gives it the tint colour.
std::shared_ptr<UILabel> IPadSearchViewFactory::operatorLabel() {
    return searchFactoryLabel(16);
}

std::shared_ptr<UIView> IPadSearchViewFactory::dotView() {
    auto dot = UIView::make<UIView>();
    dot->setTranslatesAutoresizingMaskIntoConstraints(false);
    dot->setBackgroundColor(ColorConstants::secondaryLabel());
    // Half of the height of 6, which makes the square a circle. The width follows the height, so a
    // new size needs a change to the height and this radius.
    dot->layer().setCornerRadius(3);
    NSLayoutConstraint::activate({dot->heightAnchor().constraintEqualToConstant(6),
                                  dot->widthAnchor().constraintEqualTo(dot->heightAnchor())});
    return dot;
}

// The returned pointer lets the caller hide the line later, as IPadSearchTextViewCell does for
// rows without a separator.
std::shared_ptr<UIView> IPadSearchViewFactory::topSeparator(UITableViewCell& cell) {
    auto line = UIView::make<UIView>();
    line->setTranslatesAutoresizingMaskIntoConstraints(false);
    // A throwaway table, made just to read the default separator colour; the system colour stands
    // in when it reports none.
    UITableView table;
    line->setBackgroundColor(table.separatorColor().value_or(UIColor::separator()));
    // Added to the cell and not to its content view, so the line is not bound by the content
    // view's edges.
    cell.addSubview(line);
    activateConstraints({horizontalEdgesEqual(*line, cell, 15, 0),
                         {line->topAnchor().constraintEqualTo(cell.topAnchor()),
                          line->heightAnchor().constraintEqualToConstant(0.5)}});
    return line;
}

std::shared_ptr<UIImageView> IPadSearchViewFactory::selectionMark() {
    auto mark = UIView::make<UIImageView>();
    // Sized by its frame of 22 by 22, without constraints.
    mark->setFrame(CGRect{0, 0, 22, 22});
    return mark;
}

// Sets an image in both cases, so a mark on a reused cell does not keep its former state.
void IPadSearchViewFactory::showSelection(UIImageView& mark, bool selected) {
    if (selected) {
        mark.setImage(templateImage(SharedAssets::icInlineChoiceTick));
    } else {
        mark.setImage(UIImage::named(rawValue(SharedAssets::icInlineChoiceCircle), frameworkBundle()));
    }
}

// Call it once per cell, since each call activates another set of constraints. The cell must be of
// a kind that has a text label.
UILabel& IPadSearchViewFactory::pinnedTextLabel(UITableViewCell& cell, const UIEdgeInsets& insets) {
    cell.setSelectedBackgroundView(UIView::make<UIView>());
    auto& label = *cell.textLabel();
    label.setFont(font(16));
    label.setTranslatesAutoresizingMaskIntoConstraints(false);
    activateConstraints({edgesEqual(label, cell.contentView(), insets)});
    return label;
}

}  // namespace plexora
