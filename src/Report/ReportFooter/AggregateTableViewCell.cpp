/*
 * Builds a table row from two read-only text views, laid out once in the constructor and filled
 * through configure. The layout direction is read at construction but the fonts at each configure,
 * so a new text size shows the next time the row is configured, while a new direction needs a new
 * cell. Both views are pinned to the top and bottom of the safe area, which lets the longer text
 * set the row's height.
 */
#include "Report/ReportFooter/AggregateTableViewCell.h"

#include "Constants/ColorConstants.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "Report/ReportUI.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/NSLayoutAnchor.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UITextView.h"

namespace plexora {

using namespace UIKit;

namespace {

// Scrolling is off because only then does a text view report the height of its whole text to Auto
// Layout; with it on, a wrapped figure would not stretch the row.
std::shared_ptr<UITextView> aggregateTextView(UIEdgeInsets insets, UIColor colour) {
    auto view = UIView::make<UITextView>();
    view->setScrollEnabled(false);
    view->setBackgroundColor(UIColor::clear());
    view->setContentMode(UIViewContentMode::top);
    view->setDataDetectorTypes(UIDataDetectorTypes::none);
    view->setEditable(false);
    view->setTextContainerInset(insets);
    view->setTextColor(colour);
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    return view;
}

bool aggregateLayoutIsRightToLeft() {
    return UIView::userInterfaceLayoutDirection(UIView::appearance().semanticContentAttribute()) ==
           UIUserInterfaceLayoutDirection::rightToLeft;
}

}  // namespace

AggregateTableViewCell::AggregateTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)),
      m_titleView(
          aggregateTextView({11, 15, 10, 5}, ReportColor::DetailView::title().value_or(UIColor::black()))),
      m_valueView(aggregateTextView({10, 5, 10, 15}, ColorConstants::label().value_or(UIColor::black()))) {
    const bool rtl = aggregateLayoutIsRightToLeft();
    m_titleView->setTextAlignment(rtl ? NSTextAlignment::left : NSTextAlignment::right);
    m_valueView->setTextAlignment(rtl ? NSTextAlignment::right : NSTextAlignment::left);
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    // A left inset of 4000 points pushes the separator line out of view on a row narrower than
    // that.
    setSeparatorInset({0, 4000, 0, 0});
    auto& content = contentView();
    content.addSubview(m_titleView);
    content.addSubview(m_valueView);
    const auto safe = content.safeAreaLayoutGuide();
    // The title takes 0.4 of the safe width and the value what is left: 128 and 192 points of 320.
    activateConstraints({verticalEdgesEqual(*m_titleView, *safe),
                         verticalEdgesEqual(*m_valueView, *safe),
                         {m_titleView->leadingAnchor().constraintEqualTo(safe->leadingAnchor()),
                          m_titleView->widthAnchor().constraintEqualTo(safe->widthAnchor(), 0.4, 0),
                          m_valueView->leadingAnchor().constraintEqualTo(m_titleView->trailingAnchor()),
                          m_valueView->trailingAnchor().constraintEqualTo(safe->trailingAnchor())}});
}

AggregateTableViewCell::~AggregateTableViewCell() = default;

void AggregateTableViewCell::configure(const AggregateTableViewCellModel& model) {
    // The step is added to both base sizes, so the value stays two points larger: a step of 2
    // gives 14 and 16.
    const CGFloat step = preferredTextSize();
    m_titleView->setFont(FontManager::shared().customFont(12 + step, UIFontWeight::regular));
    m_valueView->setFont(FontManager::shared().customFont(14 + step, UIFontWeight::regular));
    m_model = model;
    m_titleView->setText(model.title);
    m_valueView->setText(model.value);
}

}  // namespace plexora
