/*
 * Shows a custom action as an outlined button and, on a tap, hands the delegate the action and
 * record last given to associateAction. Whether the record permits the action and whether the grid
 * is editing are held separately and combined whenever either changes. configureTintForState reads
 * the result back from the button, so the enabled state has to be set before it runs.
 */
#include "Report/ViewElements/Grid/GridActionButtonView.h"

#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"

#include "RIRavaRodidirov/Report/ChildReport.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;

GridActionButtonDelegate::~GridActionButtonDelegate() = default;

std::shared_ptr<UIButton> GridActionButtonView::ViewFactory::button() {
    auto button = UIView::make<UIButton>(UIButtonType::system);
    button->layer().setCornerRadius(5);
    button->layer().setBorderWidth(1);
    if (auto* label = button->titleLabel()) {
        label->setLineBreakMode(NSLineBreakMode::byTruncatingTail);
        label->setNumberOfLines(4);
        label->setFont(FontManager::shared().customFont(14, UIFontWeight::regular));
    }
    return button;
}

GridActionButtonView::GridActionButtonView(CGRect frame) : UIView(frame), m_button(ViewFactory::button()) {
    // The button lives and dies with this view, so it may call it back directly.
    m_button->addHandler([this](UIControl&) { didTapActionButton(); }, UIControlEvents::touchUpInside);
    // Comes before setupConstraints, because constraints between the button and this view need
    // both in one hierarchy.
    addSubview(m_button);
    configureTintForState();
    setupConstraints();
}

GridActionButtonView::~GridActionButtonView() = default;

std::string GridActionButtonView::className() const {
    return "GridActionButtonView";
}

void GridActionButtonView::setupConstraints() {
    m_button->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto* label = m_button->titleLabel();
    if (!label) return;
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The button hugs its title with 10 points on each side, so an 80-point title makes a
    // 100-point button. The trailing limit stops it at the cell's edge, where a long title wraps
    // to at most four lines and then truncates.
    activateConstraints({verticalEdgesEqual(*m_button, *this),
                         edgesEqual(*label, *m_button, {10, 10, 10, 10}),
                         {m_button->leadingAnchor().constraintEqualTo(leadingAnchor()),
                          m_button->trailingAnchor().constraintLessThanOrEqualTo(trailingAnchor())}});
}

void GridActionButtonView::configureTintForState() {
    if (m_button->isEnabled()) {
        m_button->setTitleColor(tintColor(), UIControlState::normal);
        m_button->layer().setBorderColor(tintColor());
    } else {
        const UIColor grey(220.0 / 255, 220.0 / 255, 220.0 / 255, 1);
        m_button->setTitleColor(grey, UIControlState::disabled);
        m_button->layer().setBorderColor(grey);
    }
}

void GridActionButtonView::associateAction(const RIRavaRodidirov::Reports::CustomAction& action,
                                           const RIRavaRodidirov::Reports::Record& record) {
    m_record = record;
    m_customAction = action;
    m_button->setTitle(action.displayName, UIControlState::normal);
    // Kept apart from the button's own state so that setEditing(false) can restore it: a refused
    // record stays disabled when selecting ends.
    m_isEnabled = RIRavaRodidirov::Reports::canPerform(record, action);
    m_button->setEnabled(!m_isEditing && m_isEnabled);
    configureTintForState();
}

void GridActionButtonView::setEditing(bool editing) {
    m_isEditing = editing;
    m_button->setEnabled(!editing && m_isEnabled);
    configureTintForState();
}

void GridActionButtonView::tintColorDidChange() {
    UIView::tintColorDidChange();
    // The title and border colours are set explicitly, so they do not follow a new tint by
    // themselves.
    configureTintForState();
}

void GridActionButtonView::didTapActionButton() {
    auto owner = delegate();
    // A tap before associateAction, or after the delegate is gone, does nothing.
    if (!owner || !m_customAction || !m_record) return;
    owner->performAction(*m_customAction, *m_record);
}

}  // namespace plexora
