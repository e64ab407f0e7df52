/*
 * Shows a title with an optional subtitle and makes it tappable when the item asks for it.
 * configure() builds the views and constraints once; update() then fills in the texts and switches
 * the gap, the arrow and the tap together. The gesture recognizer lives as long as the view, and
 * only the action attached to it changes with the item.
 */
#include "Html/PageComponentTitleView.h"

#include "Constants/SharedAssets.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlexoraIcon.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

namespace {

std::shared_ptr<UIKit::UILabel> pageComponentTitleLabel(UIKit::CGFloat size) {
    auto label = UIKit::UIView::make<UIKit::UILabel>();
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setFont(FontManager::shared().customFont(size, UIKit::UIFontWeight::regular));
    // Zero lines means no limit, so a long title wraps and makes the bar taller instead of being
    // cut.
    label->setNumberOfLines(0);
    return label;
}

}  // namespace

PageComponentTitleView::PageComponentTitleView(std::optional<PageComponentTitleItem> titleItem)
    : m_titleItem(std::move(titleItem)) {
    setTranslatesAutoresizingMaskIntoConstraints(false);
    configure();
}

PageComponentTitleView::~PageComponentTitleView() = default;

const std::shared_ptr<UIKit::UILabel>& PageComponentTitleView::textLabel() {
    if (!m_textLabel) m_textLabel = pageComponentTitleLabel(14);
    return m_textLabel;
}

const std::shared_ptr<UIKit::UILabel>& PageComponentTitleView::subTextLabel() {
    if (!m_subTextLabel) m_subTextLabel = pageComponentTitleLabel(12);
    return m_subTextLabel;
}

const std::shared_ptr<UIKit::UIImageView>& PageComponentTitleView::arrowImageView() {
    if (!m_arrowImageView) {
        m_arrowImageView = UIKit::UIView::make<UIKit::UIImageView>(templateImage(SharedAssets::icTitleArrow));
        m_arrowImageView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_arrowImageView->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
        m_arrowImageView->setTintColor(UIKit::UIColor::black());
        m_arrowImageView->setUserInteractionEnabled(false);
    }
    return m_arrowImageView;
}

const std::shared_ptr<UIKit::UITapGestureRecognizer>& PageComponentTitleView::tapGesture() {
    if (!m_tapGesture) {
        m_tapGesture = std::make_shared<UIKit::UITapGestureRecognizer>();
        // Off until update() finds an item that can be tapped.
        m_tapGesture->setEnabled(false);
    }
    return m_tapGesture;
}

void PageComponentTitleView::configure() {
    addGestureRecognizer(tapGesture());
    const auto& text = textLabel();
    const auto& arrow = arrowImageView();
    const auto& subText = subTextLabel();
    addSubview(text);
    addSubview(arrow);
    addSubview(subText);
    // These two constraints must exist before update() runs below, because it dereferences both.
    m_interimPaddingConstraint = subText->topAnchor().constraintEqualTo(text->bottomAnchor(), 10);
    m_arrowImageViewWidthConstraint = arrow->widthAnchor().constraintEqualToConstant(0);
    // The parameter is taken by value, so the stored item is copied before update() moves the copy
    // back into the same field.
    update(m_titleItem);
    // The title has no trailing constraint of its own: the arrow follows it at a distance of 5 and
    // must stay inside the view, which limits the title's width. The subtitle spans the full width
    // and closes the layout at the bottom.
    UIKit::NSLayoutConstraint::activate({
        arrow->trailingAnchor().constraintLessThanOrEqualTo(trailingAnchor()),
        arrow->leadingAnchor().constraintEqualTo(text->trailingAnchor(), 5),
        arrow->centerYAnchor().constraintEqualTo(text->centerYAnchor()),
        text->topAnchor().constraintEqualTo(topAnchor()),
        text->leadingAnchor().constraintEqualTo(leadingAnchor()),
        m_interimPaddingConstraint,
        subText->leadingAnchor().constraintEqualTo(text->leadingAnchor()),
        subText->bottomAnchor().constraintEqualTo(bottomAnchor()),
        subText->trailingAnchor().constraintEqualTo(trailingAnchor()),
    });
}

void PageComponentTitleView::update(std::optional<PageComponentTitleItem> titleItem) {
    const auto& gesture = tapGesture();
    // The recognizer would otherwise keep the old action, and one tap would run both the old and
    // the new one. The token is cleared too, so it is not removed twice.
    if (m_tapAction) {
        gesture->removeAction(*m_tapAction);
        m_tapAction.reset();
    }
    m_titleItem = std::move(titleItem);
    textLabel()->setText(m_titleItem ? std::optional<std::string>(m_titleItem->title) : std::nullopt);
    subTextLabel()->setText(m_titleItem ? m_titleItem->subTitle : std::nullopt);
    // The gap of 10 only separates two texts: a title with a subtitle gets 10, a title alone or a
    // subtitle under an empty title gets 0.
    const bool both = m_titleItem && !m_titleItem->title.empty() && m_titleItem->subTitle;
    m_interimPaddingConstraint->setConstant(both ? 10 : 0);
    // The title reacts to taps only with both the interaction flag and an action; either one alone
    // leaves it plain.
    if (m_titleItem && m_titleItem->interaction && m_titleItem->action) {
        // The closure holds its own copy of the action, so it does not depend on the stored item
        // staying in place.
        m_tapAction =
            gesture->addAction([action = m_titleItem->action](UIKit::UIGestureRecognizer&) { action(); });
        // Without the zero width the arrow takes its size from the image.
        m_arrowImageViewWidthConstraint->setActive(false);
        arrowImageView()->setHidden(false);
        gesture->setEnabled(true);
    } else {
        // A hidden view still takes part in constraint layout, so the width has to go to 0 as well
        // for the title to gain the room.
        m_arrowImageViewWidthConstraint->setActive(true);
        arrowImageView()->setHidden(true);
        gesture->setEnabled(false);
    }
}

}  // namespace plexora
