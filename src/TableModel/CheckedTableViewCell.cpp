/*
 * Fills a subtitle cell with a check mark from a model, and draws card backgrounds for grouped
 * rows. configure() hands a copy of the model to keep(), which stores it and calls apply(); a tint
 * change runs apply() again on the stored copy. The card function is independent of this class and
 * works on any table cell.
 */
#include "TableModel/CheckedTableViewCell.h"

#include "Constants/ColorConstants.h"
#include "Constants/SharedAssets.h"
#include "Extensions/UIColor+Utilities.h"
#include "TableModel/PlainCellModel.h"

#include "UIKit/CAShapeLayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITableView.h"

#include <cmath>

namespace plexora {

using namespace UIKit;

// The requested style is ignored. The mark's image is set once and stays; checking a row only
// changes its tint, so the image keeps its space while clear.
CheckedTableViewCell::CheckedTableViewCell(UITableViewCellStyle, std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::subtitle, std::move(reuseIdentifier)) {
    if (auto* image = imageView()) {
        // A template image is drawn in the tint colour, which is what makes the clear tint hide
        // it.
        image->setImage(templateImage(SharedAssets::icCheckmark));
        image->setContentMode(UIViewContentMode::scaleAspectFit);
        image->setTintColor(UIColor::clear());
    }
    auto separator = UIView::make<UIView>();
    separator->setBackgroundColor(namedColor("clr_cell_seperator", fixedHexColor("#C8C7CC")));
    separator->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto& content = contentView();
    content.addSubview(separator);
    auto* title = textLabel();
    // Runs after the separator joined the content view, as constraints need a common ancestor.
    // Without a title label the line starts at the content's edge.
    NSLayoutConstraint::activate({
        separator->heightAnchor().constraintEqualToConstant(0.5),
        title ? separator->leadingAnchor().constraintEqualTo(title->leadingAnchor())
              : separator->leadingAnchor().constraintEqualTo(content.leadingAnchor()),
        separator->bottomAnchor().constraintEqualTo(content.bottomAnchor()),
        separator->trailingAnchor().constraintEqualTo(content.trailingAnchor()),
    });
}

CheckedTableViewCell::~CheckedTableViewCell() = default;

// The pointer is dereferenced at once and must not be null; configure() always passes a fresh
// object.
void CheckedTableViewCell::keep(std::shared_ptr<const CheckedCellModel> model) {
    m_model = std::move(model);
    apply(*m_model);
}

void CheckedTableViewCell::apply(const CheckedCellModel& model) {
    if (auto* title = textLabel()) title->setText(model.title());
    if (auto* detail = detailTextLabel()) {
        const auto grey = hexString("#676767", 1).value_or(detail->textColor());
        if (auto styled = model.subTitleUsing(tintColor(), detail->font(), grey)) {
            detail->setNumberOfLines(0);
            detail->setAttributedText(std::move(styled));
        } else {
            // Undoes the unlimited lines a styled subtitle may have left on a reused cell.
            detail->setNumberOfLines(1);
            detail->setText(model.subTitle());
        }
    }
    m_checked = model.isChecked();
    if (auto* image = imageView()) image->setTintColor(m_checked ? tintColor() : UIColor::clear());
}

void CheckedTableViewCell::tintColorDidChange() {
    UITableViewCell::tintColorDidChange();
    // Clears the mark first, so a cell without a model shows none; apply() then restores it in the
    // new tint if the row is checked.
    if (auto* image = imageView()) image->setTintColor(UIColor::clear());
    if (m_model) apply(*m_model);
}

// The card is measured from the cell's present bounds, so call this again after a size change. In
// a cell 320 wide it spans 10 to 310. Of three rows, row 0 gets round top corners, row 1 none and
// row 2 round bottom corners; a lone row gets all four and no separator.
void addLayerForIpad(UITableViewCell& cell, UITableView& tableView, const Foundation::IndexPath& indexPath) {
    cell.setBackgroundColor(UIColor::clear());
    const CGRect bounds = cell.bounds();
    const CGRect card{{10, 0}, {bounds.width() - 20, bounds.height()}};
    const long rows = tableView.numberOfRows(indexPath.section);
    const bool first = indexPath.row == 0;
    const bool last = indexPath.row == rows - 1;
    const double radius = 5;
    UIBezierPath path;
    bool separator = true;
    const double left = card.minX(), right = card.maxX(), top = card.minY(), bottom = card.maxY();
    if (first && last) {
        path = UIBezierPath::roundedRect(card, radius);
        separator = false;
    } else if (first) {
        path.move({left, bottom});
        path.addArc({left + radius, top + radius}, radius, M_PI, 1.5 * M_PI, true);
        path.addArc({right - radius, top + radius}, radius, 1.5 * M_PI, 0, true);
        path.addLine({right, bottom});
    } else if (last) {
        path.move({left, top});
        path.addArc({left + radius, bottom - radius}, radius, M_PI, 0.5 * M_PI, false);
        path.addArc({right - radius, bottom - radius}, radius, 0.5 * M_PI, 0, false);
        path.addLine({right, top});
        separator = false;
    } else {
        path = UIBezierPath::rect(card);
    }
    auto shape = std::make_shared<CAShapeLayer>();
    shape->setPath(path);
    shape->setFillColor(UIColor::white());
    // The frame starts at 0 because the path already carries the inset of 10; starting at 10 would
    // shift the card twice.
    shape->setFrame(CGRect{{0, 0}, card.size});
    if (separator) {
        // One physical pixel: at a screen scale of 2 this is 0.5 points.
        const double hairline = 1.0 / UIScreen::main().scale();
        auto line = std::make_shared<CALayer>();
        line->setFrame(CGRect{{10, card.height() - hairline}, {card.width(), hairline}});
        if (auto color = tableView.separatorColor()) line->setBackgroundColor(*color);
        shape->addSublayer(line);
    }
    auto background = UIView::make<UIView>(bounds);
    background->layer().insertSublayer(shape, 0);
    background->setBackgroundColor(UIColor::clear());
    cell.setBackgroundView(background);
}

}  // namespace plexora
