#include "UIKit/UINavigationBar.h"

#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"

#include <algorithm>

namespace UIKit {

UINavigationBar::UINavigationBar() : UIView(CGRect{0, 0, 0, defaultHeight}) {}
UINavigationBar::~UINavigationBar() = default;

void UINavigationBar::setItems(std::vector<std::shared_ptr<UINavigationItem>> items, bool) {
    m_items = std::move(items);
    setNeedsLayout();
}

std::shared_ptr<UINavigationItem> UINavigationBar::topItem() const { return m_items.empty() ? nullptr : m_items.back(); }

std::shared_ptr<UINavigationItem> UINavigationBar::backItem() const {
    return m_items.size() < 2 ? nullptr : m_items[m_items.size() - 2];
}

void UINavigationBar::setPrefersLargeTitles(bool on) {
    m_prefersLargeTitles = on;
    if (superview()) superview()->setNeedsLayout();
}

UINavigationBarAppearance UINavigationBar::effectiveAppearance(bool atScrollEdge) const {
    auto top = topItem();
    if (atScrollEdge) {
        if (top && top->scrollEdgeAppearance()) return *top->scrollEdgeAppearance();
        if (m_scrollEdgeAppearance) return *m_scrollEdgeAppearance;
    }
    if (top && top->standardAppearance()) return *top->standardAppearance();
    return m_standardAppearance;
}

std::shared_ptr<UIImage> UINavigationBar::backgroundImage(UIBarPosition position, UIBarMetrics metrics) const {
    for (const auto& [key, image] : m_backgroundImages) {
        if (key.first == position && key.second == metrics) return image;
    }
    return nullptr;
}

void UINavigationBar::setBackgroundImage(std::shared_ptr<UIImage> image, UIBarPosition position, UIBarMetrics metrics) {
    for (auto& [key, stored] : m_backgroundImages) {
        if (key.first == position && key.second == metrics) {
            stored = std::move(image);
            return;
        }
    }
    m_backgroundImages.push_back({{position, metrics}, std::move(image)});
}

std::string UINavigationBar::displayedTitle() const {
    auto top = topItem();
    if (!top || top->titleView()) return {};
    return top->title().value_or("");
}

bool UINavigationBar::showsBackButton() const {
    auto top = topItem();
    if (!top || !backItem() || top->hidesBackButton()) return false;
    return top->leftBarButtonItems().empty() || top->leftItemsSupplementBackButton();
}

std::string UINavigationBar::backButtonTitle() const {
    auto back = backItem();
    if (!back || !showsBackButton()) return {};
    if (back->backButtonDisplayMode() == UINavigationItemBackButtonDisplayMode::minimal) return {};
    if (auto item = back->backBarButtonItem()) return item->title();
    if (back->backButtonTitle()) return *back->backButtonTitle();
    if (back->backButtonDisplayMode() == UINavigationItemBackButtonDisplayMode::generic) return "Back";
    return back->title().value_or("Back");
}

bool UINavigationBar::tapBackButton() {
    if (!showsBackButton() || isHidden()) return false;
    if (m_backAction) {
        auto action = m_backAction;
        action();
    }
    return true;
}

void UINavigationBar::layoutSubviews() {
    UIView::layoutSubviews();
    auto top = topItem();
    auto wanted = top ? top->titleView() : nullptr;
    if (wanted != m_hostedTitleView) {
        if (m_hostedTitleView && m_hostedTitleView->superview() == this)
            m_hostedTitleView->removeFromSuperview();
        m_hostedTitleView = wanted;
        if (wanted) addSubview(wanted);
    }
    if (!wanted) return;
    const CGRect middle = titleRect();
    CGSize size = wanted->systemLayoutSizeFitting(UILayoutFittingCompressedSize);
    if (size.width <= 0) size.width = wanted->frame().width();
    if (size.height <= 0) size.height = wanted->frame().height();
    size.width = std::min(size.width, middle.width());
    size.height = std::min(size.height, middle.height());
    wanted->setFrame(
        CGRect(middle.midX() - size.width / 2, middle.midY() - size.height / 2, size.width, size.height));
}

CGRect UINavigationBar::titleRect() const {
    const CGRect b = bounds();
    // The bar's own content sits in its bottom 44 points.
    const CGRect row(b.minX() + 8, b.maxY() - defaultHeight, b.width() - 16, defaultHeight);
    const auto top = topItem();
    const bool sides = showsBackButton() ||
                       (top && (!top->leftBarButtonItems().empty() || !top->rightBarButtonItems().empty()));
    // Bar items keep the outer quarters; without them the title has the row.
    const CGFloat side = sides ? row.width() / 4 : 0;
    return CGRect(row.minX() + side, row.minY(), row.width() - 2 * side, row.height());
}

CGSize UINavigationBar::sizeThatFits(CGSize size) const {
    auto top = topItem();
    const bool large = m_prefersLargeTitles && top &&
                       top->largeTitleDisplayMode() != UINavigationItemLargeTitleDisplayMode::never;
    return {size.width, large ? largeTitleHeight : defaultHeight};
}

std::vector<std::string> UINavigationBar::debugAttributes() const {
    auto attributes = UIView::debugAttributes();
    attributes.push_back("title=" + displayedTitle());
    if (showsBackButton()) attributes.push_back("back=" + backButtonTitle());
    return attributes;
}

}  // namespace UIKit
