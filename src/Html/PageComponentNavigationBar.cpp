/*
 * Joins a title view, a button row and a separator into one bar that collapses when it has no
 * content. The two button lists and the title item are the state: each update method stores its
 * part, passes it to the subview concerned and ends in update(), which decides between shown and
 * collapsed. Left and right buttons share the one row, so a change to either list rebuilds all of
 * it. The subviews and the two switched constraints are created on first use.
 */
#include "Html/PageComponentNavigationBar.h"

#include "Extensions/UIColor+Utilities.h"
#include "Extensions/UIView+Layout.h"
#include "Html/PageComponentBarButton.h"
#include "Html/PageComponentBarButtonView.h"
#include "Html/PageComponentTitleView.h"

#include "UIKit/NSLayoutConstraint.h"

namespace plexora {

PageComponentNavigationBar::PageComponentNavigationBar() {
    setTranslatesAutoresizingMaskIntoConstraints(false);
    // The view tree has to stand before update() activates constraints on it. With no items yet,
    // the bar starts collapsed.
    configure();
    update();
}

PageComponentNavigationBar::~PageComponentNavigationBar() = default;

const std::shared_ptr<PageComponentTitleView>& PageComponentNavigationBar::titleView() {
    if (!m_titleView) m_titleView = UIKit::UIView::make<PageComponentTitleView>(m_titleItem);
    return m_titleView;
}

const std::shared_ptr<PageComponentBarButtonView>& PageComponentNavigationBar::barButtonView() {
    if (!m_barButtonView) m_barButtonView = UIKit::UIView::make<PageComponentBarButtonView>(rowItems());
    return m_barButtonView;
}

const std::shared_ptr<UIKit::UIView>& PageComponentNavigationBar::separator() {
    if (!m_separator) {
        m_separator = UIKit::UIView::make();
        m_separator->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_separator->setBackgroundColor(hexString("#c8c7cc", 1));
        m_separator->heightAnchor().constraintEqualToConstant(0.5)->setActive(true);
    }
    return m_separator;
}

// This view carries the content, so that the bar itself can shrink to no height without squeezing
// the title and buttons.
const std::shared_ptr<UIKit::UIView>& PageComponentNavigationBar::backgroundView() {
    if (!m_backgroundView) {
        m_backgroundView = UIKit::UIView::make();
        m_backgroundView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_backgroundView;
}

// Ties the bar's height to its content. It is kept in a field because update() has to switch off
// the same object it switched on.
const std::shared_ptr<UIKit::NSLayoutConstraint>&
PageComponentNavigationBar::backgroundViewBottomConstraint() {
    if (!m_backgroundViewBottomConstraint)
        m_backgroundViewBottomConstraint = backgroundView()->bottomAnchor().constraintEqualTo(bottomAnchor());
    return m_backgroundViewBottomConstraint;
}

// The counterpart of the bottom constraint: a fixed height of 0 for the collapsed bar.
const std::shared_ptr<UIKit::NSLayoutConstraint>& PageComponentNavigationBar::hideConstraint() {
    if (!m_hideConstraint) m_hideConstraint = heightAnchor().constraintEqualToConstant(0);
    return m_hideConstraint;
}

void PageComponentNavigationBar::configure() {
    // Without clipping, the content would still be drawn below a bar of height 0, as it keeps its
    // own size.
    setClipsToBounds(true);
    setBackgroundColor(hexString("#FCFCFC", 1));
    const auto& b = backgroundView();
    addSubview(b);
    const auto& title = titleView();
    const auto& buttons = barButtonView();
    const auto& line = separator();
    b->addSubview(title);
    b->addSubview(buttons);
    b->addSubview(line);
    // The title's top inset of 12 and its centring together give 12 below it as well, so a title
    // 20 high makes the content 44 high. The buttons only need at least 6 above and below. The
    // content's bottom is not tied to the bar here, since update() does that.
    activateConstraints({
        {title->topAnchor().constraintEqualTo(b->topAnchor(), 12),
         title->leadingAnchor().constraintEqualTo(b->leadingAnchor(), 15),
         title->centerYAnchor().constraintEqualTo(b->centerYAnchor()),
         buttons->leadingAnchor().constraintEqualTo(title->trailingAnchor()),
         buttons->topAnchor().constraintGreaterThanOrEqualTo(b->topAnchor(), 6),
         buttons->trailingAnchor().constraintEqualTo(b->trailingAnchor(), -5),
         buttons->centerYAnchor().constraintEqualTo(b->centerYAnchor()),
         buttons->bottomAnchor().constraintLessThanOrEqualTo(b->bottomAnchor(), -6),
         line->bottomAnchor().constraintEqualTo(b->bottomAnchor())},
        horizontalEdgesEqual(*line, *b),
        horizontalEdgesEqual(*b, *this),
        {b->topAnchor().constraintEqualTo(topAnchor())},
    });
}

// Left items come first: left A with right B and C gives A, B, C, and the row puts A at the
// trailing edge. Two empty lists give no list at all.
std::optional<std::vector<PageComponentBarButtonItem>> PageComponentNavigationBar::rowItems() const {
    if (m_leftBarButtons.empty() && m_rightBarButtons.empty()) return std::nullopt;
    auto items = m_leftBarButtons;
    items.insert(items.end(), m_rightBarButtons.begin(), m_rightBarButtons.end());
    return items;
}

void PageComponentNavigationBar::updateLeftBarButtons(std::vector<PageComponentBarButtonItem> items) {
    m_leftBarButtons = std::move(items);
    barButtonView()->update(rowItems());
    update();
}

void PageComponentNavigationBar::updateRightBarButtons(std::vector<PageComponentBarButtonItem> items) {
    m_rightBarButtons = std::move(items);
    barButtonView()->update(rowItems());
    update();
}

void PageComponentNavigationBar::updateBarButtons(std::vector<PageComponentBarButtonItem> left,
                                                  std::vector<PageComponentBarButtonItem> right) {
    m_leftBarButtons = std::move(left);
    m_rightBarButtons = std::move(right);
    barButtonView()->update(rowItems());
    update();
}

void PageComponentNavigationBar::updateTitleItem(std::optional<PageComponentTitleItem> item) {
    // Copied, not moved, because the title view takes the item on the next line.
    m_titleItem = item;
    titleView()->update(std::move(item));
    update();
}

std::shared_ptr<PageComponentBarButton> PageComponentNavigationBar::getButton(
    const PageComponentBarButtonItem& item) {
    return barButtonView()->getButton(item);
}

bool PageComponentNavigationBar::shouldShowSeperator() const {
    // Reads the field instead of calling separator(), which would create the view and is not
    // const; a separator not made yet counts as shown.
    return !m_separator || !m_separator->isHidden();
}

void PageComponentNavigationBar::setSeperatorHidden(bool hidden) {
    separator()->setHidden(hidden);
}

void PageComponentNavigationBar::update() {
    // The title item's presence counts, not its text, so an item with an empty title still keeps
    // the bar open.
    const bool shown = !m_rightBarButtons.empty() || !m_leftBarButtons.empty() || m_titleItem.has_value();
    if (shown) {
        setHidden(false);
        // In both branches one constraint is switched off before the other goes on. Active
        // together, a height of 0 and a bottom tied to taller content would conflict.
        hideConstraint()->setActive(false);
        backgroundViewBottomConstraint()->setActive(true);
    } else {
        setHidden(true);
        backgroundViewBottomConstraint()->setActive(false);
        hideConstraint()->setActive(true);
    }
}

void PageComponentNavigationBar::refresh() {
    // Only the buttons are read again; a new title goes through updateTitleItem().
    barButtonView()->refresh();
}

}  // namespace plexora
