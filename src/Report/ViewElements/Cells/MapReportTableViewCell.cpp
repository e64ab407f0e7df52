/*
 * Adds a tappable strip below the record layout of a list row. The base set-up calls
 * configureContentView whenever it makes a new layout, and the strip is made anew with it; when
 * the panel is unchanged the base keeps the row's content, strip and recogniser included. A tap
 * goes from the recogniser to getDirectionButtonTapped and on to the delegate, which is held
 * weakly. The strip itself creates its parts on first use and recolours them when the tint
 * changes.
 */
#include "Report/ViewElements/Cells/MapReportTableViewCell.h"

#include "Constants/MapsColorConstants.h"
#include "Constants/SharedAssets.h"
#include "Extensions/UIView+Layout.h"
#include "Report/Layout/ReportLayoutView.h"
#include "Utilities/Translator.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"

namespace plexora {

using namespace UIKit;

MapReportTableViewCellDelegate::~MapReportTableViewCellDelegate() = default;

// --- The strip ----------------------------------------------------------------------------------

GetDirectionView::GetDirectionView() : UIView(CGRect{}) {
    setTranslatesAutoresizingMaskIntoConstraints(false);
    // Named by what it opens even where a scrolled list shows only its top.
    setAccessibilityLabel(KQLocalizedString("maps.label.getdirection"));
    // The icon has to go in before the label, whose leading edge is tied to the icon: a constraint
    // needs both views under a common ancestor when it is activated. These methods are virtual,
    // but a call from the constructor runs this class's versions, so a subclass's overrides are
    // not reached here.
    addSeparator();
    addIconView();
    addLabel();
}

GetDirectionView::~GetDirectionView() = default;

std::string GetDirectionView::className() const {
    return "GetDirectionView";
}

// Creates the line on the first call and returns the same one afterwards. It does not put the line
// into the strip; addSeparator does.
UIView& GetDirectionView::separator() {
    if (!m_separator) {
        m_separator = UIView::make();
        m_separator->setBackgroundColor(MapsColorConstants::horizontalSeparatorViewBGColor());
        m_separator->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return *m_separator;
}

UIImageView& GetDirectionView::iconView() {
    if (!m_iconView) {
        // A template image is drawn in the view's tint colour, so the icon follows the strip's
        // tint without a second asset.
        m_iconView = UIView::make<UIImageView>(templateImage(SharedAssets::icMapGetDirection));
        m_iconView->setContentMode(UIViewContentMode::center);
        m_iconView->setTintColor(tintColor());
        m_iconView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return *m_iconView;
}

UILabel& GetDirectionView::getDirectionLabel() {
    if (!m_getDirectionLabel) {
        m_getDirectionLabel = UIView::make<UILabel>();
        m_getDirectionLabel->setTextColor(tintColor());
        m_getDirectionLabel->setText(KQLocalizedString("maps.label.getdirection"));
        m_getDirectionLabel->setFont(UIFont::systemFont(UIFont::systemFontSize()));
        m_getDirectionLabel->setNumberOfLines(1);
        m_getDirectionLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return *m_getDirectionLabel;
}

void GetDirectionView::addSeparator() {
    // The accessor must run before addSubview, because it is what fills m_separator; the icon and
    // label methods below follow the same order.
    auto& line = separator();
    addSubview(m_separator);
    activateConstraints({horizontalEdgesEqual(line, *this, 15, 0),
                         {line.topAnchor().constraintEqualTo(topAnchor()),
                          line.heightAnchor().constraintEqualToConstant(0.5)}});
}

void GetDirectionView::addIconView() {
    auto& icon = iconView();
    addSubview(m_iconView);
    // The icon spans 15 to 28 points from the leading edge, and the label starts 7 points later,
    // at 35. No height is set, so it comes from the image.
    NSLayoutConstraint::activate({icon.centerYAnchor().constraintEqualTo(centerYAnchor()),
                                  icon.leadingAnchor().constraintEqualTo(leadingAnchor(), 15),
                                  icon.widthAnchor().constraintEqualToConstant(13)});
}

void GetDirectionView::addLabel() {
    auto& label = getDirectionLabel();
    addSubview(m_getDirectionLabel);
    NSLayoutConstraint::activate({label.centerYAnchor().constraintEqualTo(centerYAnchor()),
                                  label.leadingAnchor().constraintEqualTo(iconView().trailingAnchor(), 7),
                                  label.trailingAnchor().constraintEqualTo(trailingAnchor())});
}

// The icon's tint and the label's text colour were set explicitly, so neither follows a change of
// the strip's tint unless it is copied over again here.
void GetDirectionView::tintColorDidChange() {
    UIView::tintColorDidChange();
    iconView().setTintColor(tintColor());
    getDirectionLabel().setTextColor(tintColor());
}

// --- The row ------------------------------------------------------------------------------------

MapReportTableViewCell::MapReportTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : ListReportTableViewCell(style, std::move(reuseIdentifier)) {}

MapReportTableViewCell::~MapReportTableViewCell() = default;

std::string MapReportTableViewCell::className() const {
    return "MapReportTableViewCell";
}

void MapReportTableViewCell::configureContentView(const std::shared_ptr<ReportLayoutView>& layoutView) {
    m_getDirectionView = UIView::make<GetDirectionView>();
    // The strip lives with this row, so its recogniser may call the row directly.
    auto tap = std::make_shared<UITapGestureRecognizer>(
        [this](UIGestureRecognizer&) { getDirectionButtonTapped(); });
    // Holds touches back from the strip's view until the recogniser has failed, so a successful
    // tap is not also handled there as a plain touch.
    tap->setDelaysTouchesBegan(true);
    m_getDirectionView->addGestureRecognizer(tap);
    auto stack =
        UIView::make<UIStackView>(std::vector<std::shared_ptr<UIView>>{layoutView, m_getDirectionView});
    stack->setAxis(NSLayoutConstraintAxis::vertical);
    setSwipeContentView(stack);
    // The stack already holds both views, which these constraints between them require. The strip
    // starts where the layout ends and adds a fixed 46 points, so a layout 80 points high makes
    // content 126 points high.
    activateConstraints({horizontalEdgesEqual(*m_getDirectionView, *layoutView),
                         {m_getDirectionView->topAnchor().constraintEqualTo(layoutView->bottomAnchor()),
                          m_getDirectionView->heightAnchor().constraintEqualToConstant(46)}});
}

void MapReportTableViewCell::getDirectionButtonTapped() {
    // Locking the weak pointer keeps the delegate alive during the call; if it is gone, the tap
    // does nothing. Only the row is passed, so the delegate has to find the record from it.
    if (auto delegate = mapCellDelegate()) delegate->getDirectionInitiated(*this);
}

}  // namespace plexora
