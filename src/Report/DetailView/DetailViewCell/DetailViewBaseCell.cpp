/*
 * Lays out a two-column row, title beside value, and restyles it for tablet or phone each time it
 * is configured. A subclass constructor calls installValueView(), which asks the subclass for its
 * value view and creates the constraints; configure() later adjusts those same constraints, so it
 * must not run first. Each configure() sets fonts and insets, stores the model, fills the title,
 * applies the look and finally lets the subclass fill its value.
 */
#include "Report/DetailView/DetailViewCell/DetailViewBaseCell.h"

#include "Constants/ColorConstants.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "Report/ReportUI.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UITextView.h"

#include <limits>

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;

// A base of 7 gives the preferred size plus 12, a base of 8 plus 13. The size is read at the call,
// so text already on screen keeps its font until it is set again.
UIFont detailFont(CGFloat base, UIFontWeight weight) {
    return FontManager::shared().customFont(preferredTextSize() + base + 5, weight);
}

std::shared_ptr<UITextView> DetailViewBaseCell::ViewFactory::titleView() {
    auto view = UIView::make<UITextView>();
    view->setUserInteractionEnabled(true);
    // With scrolling off, a text view reports the height of its whole text to Auto Layout, which
    // lets a long title make the row taller.
    view->setScrollEnabled(false);
    view->setBackgroundColor(UIColor::clear());
    view->setDataDetectorTypes(UIDataDetectorTypes::none);
    // Read-only, yet with interaction left on, so the title's text can still be selected.
    view->setEditable(false);
    return view;
}

std::shared_ptr<UIView> DetailViewBaseCell::ViewFactory::seperatorView() {
    auto view = UIView::make<UIView>();
    view->setBackgroundColor(ReportColor::DetailView::iPadValueBorder());
    return view;
}

// Only creates the parts. The value view and its four constraints stay null until
// installValueView(), because a virtual call made here would reach this class's viewForValueView()
// and not the subclass's.
DetailViewBaseCell::DetailViewBaseCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)),
      m_titleView(ViewFactory::titleView()),
      m_seperatorView(ViewFactory::seperatorView()),
      m_valueHolderView(UIView::make<UIView>()),
      m_titleHolderView(UIView::make<UIView>()),
      m_verticalSeperatorView(ViewFactory::seperatorView()) {}

DetailViewBaseCell::~DetailViewBaseCell() = default;

std::shared_ptr<UIView> DetailViewBaseCell::viewForValueView() {
    return UIView::make<UIView>();
}

std::shared_ptr<UIView> DetailViewBaseCell::topPinnedHolder(const std::shared_ptr<UIView>& view) {
    auto holder = UIView::make<UIView>();
    holder->addSubview(view);
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The bottom is an upper limit, not an equality, so a short view keeps its own height at the
    // top when the holder is taller.
    activateConstraints({horizontalEdgesEqual(*view, *holder),
                         {view->topAnchor().constraintEqualTo(holder->topAnchor()),
                          view->bottomAnchor().constraintLessThanOrEqualTo(holder->bottomAnchor())}});
    return holder;
}

// This hook and the font hook below do nothing by default, so a subclass overrides just those it
// needs.
void DetailViewBaseCell::configureValueView(const DetailViewCellModel&) {}

void DetailViewBaseCell::refreshValueViewFontForiPadUI(bool) {}

void DetailViewBaseCell::installValueView() {
    // Called from the subclass constructor's body, this reaches the subclass's override, and the
    // members that override uses have already been initialised.
    m_valueView = viewForValueView();
    m_titleHolderView->addSubview(m_titleView);
    m_valueHolderView->addSubview(m_valueView);
    contentView().addSubview(m_titleHolderView);
    contentView().addSubview(m_valueHolderView);
    // The two lines go on the cell itself, not on its content view, so they span the full row.
    addSubview(m_seperatorView);
    addSubview(m_verticalSeperatorView);
    // The table's own line is pushed out of sight; the row draws its own.
    setSeparatorInset({0, std::numeric_limits<CGFloat>::max(), 0, 0});
    // All six views are placed by constraints alone; constraints generated from an autoresizing
    // mask would conflict with them.
    for (auto* view : {m_valueView.get(), static_cast<UIView*>(m_titleView.get()), m_titleHolderView.get(),
                       m_valueHolderView.get(), m_seperatorView.get(), m_verticalSeperatorView.get()})
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto safe = contentView().safeAreaLayoutGuide();
    auto& value = *m_valueView;
    auto& holder = *m_valueHolderView;
    // Kept as members because configure() changes their constants. Bottom and trailing constants
    // are negative, since moving inwards from those edges means a smaller coordinate.
    m_valueViewTopConstraint = value.topAnchor().constraintEqualTo(holder.topAnchor(), 10);
    m_valueViewLeadingConstraint = value.leadingAnchor().constraintEqualTo(holder.leadingAnchor(), 5);
    m_valueViewBottomConstraint = value.bottomAnchor().constraintEqualTo(holder.bottomAnchor(), -10);
    m_valueViewTrailingConstraint = value.trailingAnchor().constraintEqualTo(holder.trailingAnchor(), -15);
    // The title column takes 0.4 of the safe width: 120 of 300 points, leaving 180 for the value.
    // The title and the value holder may each end above the row's bottom, so the taller one can
    // set the height, while the title holder spans the full height and its background fills the
    // column.
    activateConstraints(
        {verticalEdgesEqual(*m_titleHolderView, *safe),
         horizontalEdgesEqual(*m_seperatorView, *this),
         verticalEdgesEqual(*m_verticalSeperatorView, *this),
         {m_valueViewTopConstraint, m_valueViewLeadingConstraint, m_valueViewBottomConstraint,
          m_valueViewTrailingConstraint, m_titleView->topAnchor().constraintEqualTo(safe->topAnchor()),
          m_titleView->leadingAnchor().constraintEqualTo(safe->leadingAnchor()),
          m_titleView->trailingAnchor().constraintEqualTo(m_titleHolderView->trailingAnchor()),
          m_titleView->bottomAnchor().constraintLessThanOrEqualTo(safe->bottomAnchor()),
          m_titleHolderView->leadingAnchor().constraintEqualTo(safe->leadingAnchor()),
          m_titleHolderView->widthAnchor().constraintEqualTo(safe->widthAnchor(), 0.4, 0),
          holder.topAnchor().constraintEqualTo(safe->topAnchor()),
          holder.leadingAnchor().constraintEqualTo(m_titleView->trailingAnchor()),
          holder.bottomAnchor().constraintLessThanOrEqualTo(safe->bottomAnchor()),
          holder.trailingAnchor().constraintEqualTo(safe->trailingAnchor()),
          m_seperatorView->bottomAnchor().constraintEqualTo(bottomAnchor()),
          m_seperatorView->heightAnchor().constraintEqualToConstant(1),
          m_verticalSeperatorView->trailingAnchor().constraintEqualTo(m_titleHolderView->trailingAnchor()),
          m_verticalSeperatorView->widthAnchor().constraintEqualToConstant(1)}});
    setSelectionStyle(UITableViewCellSelectionStyle::none);
}

void DetailViewBaseCell::configure(const DetailViewCellModel& model, bool foriPadUI) {
    m_titleView->setFont(detailFont(foriPadUI ? 8 : 7, UIFontWeight::regular));
    refreshValueViewFontForiPadUI(foriPadUI);
    // The phone values equal the constants set in installValueView(). Top and bottom match the
    // title insets in applyLook() (15 on a tablet, 10 on a phone), so change both together to keep
    // title and value level.
    const UIEdgeInsets insets = foriPadUI ? UIEdgeInsets{15, 15, 15, 15} : UIEdgeInsets{10, 5, 10, 15};
    m_valueViewTopConstraint->setConstant(insets.top);
    m_valueViewLeadingConstraint->setConstant(insets.left);
    m_valueViewBottomConstraint->setConstant(-insets.bottom);
    m_valueViewTrailingConstraint->setConstant(-insets.right);
    // Stored before applyLook(), which reads showSeperator from it, and before
    // configureValueView(), so a subclass can also rely on model() there.
    m_model = model;
    if (const auto* value = model.state.get<DetailViewCellState::RecordValue>()) {
        const auto& title = value->value.column->displayName;
        m_titleView->setText(title);
        m_titleView->setAccessibilityIdentifier(title);
        m_valueView->setAccessibilityIdentifier("Value: " + title);
    } else if (const auto* action = model.state.get<DetailViewCellState::RecordAction>()) {
        m_titleView->setText(action->name);
    } else {
        // A state that is neither a value nor an action stops here: the fonts, insets and model
        // are already updated, but the title, look and value are not.
        return;
    }
    applyLook(foriPadUI);
    configureValueView(model);
}

void DetailViewBaseCell::applyLook(bool foriPadUI) {
    const bool rightToLeft = appLayoutIsRightToLeft();
    // A tablet row always draws its bottom line; a phone row does so only if its model asks for
    // it.
    const bool showBottom = foriPadUI || (m_model && m_model->showSeperator);
    // Both branches set the same five properties, so a reused cell can change look without
    // leftovers. Set any new property in both.
    if (foriPadUI) {
        setBackgroundColor(ReportColor::DetailView::iPadValueBg());
        m_titleHolderView->setBackgroundColor(ReportColor::DetailView::iPadTitleBg());
        m_titleView->setTextColor(ReportColor::DetailView::iPadTitle());
        m_titleView->setTextAlignment(rightToLeft ? NSTextAlignment::right : NSTextAlignment::left);
        m_titleView->setTextContainerInset({15, 15, 15, 15});
    } else {
        setBackgroundColor(ColorConstants::secondaryGroupedBackground());
        m_titleHolderView->setBackgroundColor(UIColor::clear());
        m_titleView->setTextColor(ReportColor::DetailView::title());
        // On a phone the title is aligned towards the value column, on a tablet away from it; both
        // swap sides in a right-to-left layout.
        m_titleView->setTextAlignment(rightToLeft ? NSTextAlignment::left : NSTextAlignment::right);
        m_titleView->setTextContainerInset({10, 15, 10, 5});
    }
    m_seperatorView->setHidden(!showBottom);
    m_verticalSeperatorView->setHidden(!foriPadUI);
}

}  // namespace plexora
