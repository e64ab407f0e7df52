/*
 * Builds the head's views once, in the constructor, and afterwards only rewrites their texts and
 * the badge's alpha. Two local helpers make the empty badge and its label, setupViews nests the
 * label in the badge and pins title and badge side by side, and refreshView then writes a model
 * into them. refreshView touches no constraints, so a new model changes sizes only through the
 * texts.
 */
#include "Kanban/ViewHelpers/KanbanChoiceHeaderView.h"

#include "Constants/Strings.h"
#include "Extensions/UIView+Layout.h"
#include "Kanban/ViewHelpers/KanbanColorConstants.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;

namespace {

// No frame is set: the badge gets its size from the insets setupViews puts around the label.
std::shared_ptr<UIView> kanbanCountView() {
    auto view = std::make_shared<UIView>();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    view->layer().setBorderWidth(1.0);
    view->layer().setCornerRadius(2.0);
    view->layer().setBorderColor(KanbanColorConstants::countLabelColor());
    return view;
}

std::shared_ptr<UILabel> kanbanCountLabel() {
    auto label = std::make_shared<UILabel>();
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setNumberOfLines(1);
    label->setFont(FontManager::shared().customFont(12, UIFontWeight::regular));
    label->setTextColor(KanbanColorConstants::countLabelColor());
    label->setTextAlignment(NSTextAlignment::center);
    return label;
}

}  // namespace

KanbanChoiceHeaderView::KanbanChoiceHeaderView(CGRect frame) : UIView(frame) {
    m_choiceTitleLabel = std::make_shared<UILabel>();
    m_choiceTitleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_choiceTitleLabel->setNumberOfLines(1);
    m_choiceTitleLabel->setFont(FontManager::shared().customFont(16, UIFontWeight::bold));
    m_choiceTitleLabel->setTextColor(KanbanColorConstants::choiceHeaderViewtitle());
    m_countView = kanbanCountView();
    m_countLabel = kanbanCountLabel();
    setupViews();
}

KanbanChoiceHeaderView::~KanbanChoiceHeaderView() = default;

void KanbanChoiceHeaderView::setupViews() {
    setBackgroundColor(KanbanColorConstants::choiceHeaderViewBg());
    // Views need a common ancestor before a constraint between them can be activated, so the
    // nesting comes first.
    m_countView->addSubview(m_countLabel);
    addSubview(m_choiceTitleLabel);
    addSubview(m_countView);
    // 1000 is the required priority: the label stays as wide as its text and the title takes the
    // spare width. In a head 300 wide, a count text 20 wide makes a badge of 34, which leaves the
    // title 300 - 3 * 15 - 34 = 221.
    m_countLabel->setContentHuggingPriority(1000, NSLayoutConstraintAxis::horizontal);
    activateConstraints({
        edgesEqual(*m_countLabel, *m_countView, {5, 7, 5, 7}),
        {m_choiceTitleLabel->leadingAnchor().constraintEqualTo(leadingAnchor(), 15)},
        verticalEdgesEqual(*m_choiceTitleLabel, *this, 15),
        {m_countView->leadingAnchor().constraintEqualTo(m_choiceTitleLabel->trailingAnchor(), 15),
         m_countView->trailingAnchor().constraintEqualTo(trailingAnchor(), -15)},
        verticalEdgesEqual(*m_countView, *this, 15),
    });
}

void KanbanChoiceHeaderView::refreshView(const KanbanChoiceViewModel& model) {
    m_choiceTitleLabel->setText(model.title);
    // Tests whether a count is there, not its value, so a count of 0 still shows the badge.
    if (model.count) {
        m_countView->setAlpha(1);
        // In the digits the board's other texts are written in, as its footer's total.
        m_countLabel->setText(Strings::count(*model.count));
    } else {
        // Alpha leaves the badge in the layout, so the title keeps ending before it even while it
        // can't be seen.
        m_countView->setAlpha(0);
    }
}

}  // namespace plexora
