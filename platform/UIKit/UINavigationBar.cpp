#include "UIKit/UINavigationBar.h"

#include "UIKit/NSAttributedString.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UINavigationItem.h"

#include <algorithm>
#include <cmath>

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
    layoutItemViews();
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

namespace {

constexpr CGFloat kBarItemSpacing = 12;
constexpr CGFloat kBarTitleGap = 8;

// A custom view's size in the bar: its fitting size, else its frame's.
CGSize barCustomViewSize(UIView& view) {
    CGSize size = view.systemLayoutSizeFitting(UILayoutFittingCompressedSize);
    if (size.width <= 0) size.width = view.frame().width();
    if (size.height <= 0) size.height = view.frame().height();
    return size;
}

// The width an item without a custom view takes, as the bar draws it.
CGFloat barItemWidth(const UIBarButtonItem& item, const UIFont& font) {
    if (item.image()) return item.image()->size().width;
    if (!item.title().empty()) {
        TextLayoutOptions oneLine;
        oneLine.numberOfLines = 1;
        return std::ceil(TextMeasurer::current().layout(item.title(), font, oneLine).size.width);
    }
    if (item.systemItem()) return 24;
    return 0;
}

// How wide a side's items draw: pictures at their size, titles as measured,
// spaces as set, custom views as laid out.
CGFloat barItemsWidth(const std::vector<std::shared_ptr<UIBarButtonItem>>& items) {
    const UIFont font = UIFont::systemFont(17);
    CGFloat used = 0;
    int shown = 0;
    for (const auto& item : items) {
        if (!item || item->isHidden()) continue;
        CGFloat width = 0;
        if (item->isSpace()) {
            used += item->width();
            continue;
        }
        if (const auto& custom = item->customView()) {
            width = barCustomViewSize(*custom).width;
        } else {
            width = barItemWidth(*item, font);
        }
        if (width <= 0) continue;
        used += width + (shown++ ? kBarItemSpacing : 0);
    }
    return used;
}

}  // namespace

UINavigationBar::BarLayout UINavigationBar::barLayout() const {
    const CGRect b = bounds();
    BarLayout layout;
    // The bar's own content sits in its bottom 44 points.
    layout.row = CGRect(b.minX() + 8, b.maxY() - defaultHeight, b.width() - 16, defaultHeight);
    const CGRect& row = layout.row;
    const auto top = topItem();
    static const std::vector<std::shared_ptr<UIBarButtonItem>> none;
    const auto& left = top ? top->leftBarButtonItems() : none;
    const auto& right = top ? top->rightBarButtonItems() : none;
    // Each side takes what its items draw; a back button gives up its title
    // to the bar's title down to its chevron. The title is centred on the bar,
    // moved aside only as far as the items need, and cut to the room between
    // them at most.
    CGFloat leading = !left.empty() ? barItemsWidth(left) : 0;
    if (left.empty() && showsBackButton()) {
        TextLayoutOptions oneLine;
        oneLine.numberOfLines = 1;
        leading =
            std::ceil(TextMeasurer::current().layout("\u2039", UIFont::systemFont(17), oneLine).size.width);
    }
    CGFloat trailing = barItemsWidth(right);
    leading = std::min(leading > 0 ? leading + kBarTitleGap : 0, row.width());
    trailing = std::min(trailing > 0 ? trailing + kBarTitleGap : 0, row.width() - leading);
    const bool rtl = effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
    layout.leading = CGRect(rtl ? row.maxX() - leading : row.minX(), row.minY(), leading, row.height());
    layout.trailing = CGRect(rtl ? row.minX() : row.maxX() - trailing, row.minY(), trailing, row.height());
    const CGFloat roomLeft = rtl ? layout.trailing.maxX() : layout.leading.maxX();
    const CGFloat roomRight = rtl ? layout.leading.minX() : layout.trailing.minX();
    const CGFloat room = std::max<CGFloat>(0, roomRight - roomLeft);
    CGFloat width = 0;
    if (const auto& titleView = top ? top->titleView() : nullptr) {
        CGSize size = titleView->systemLayoutSizeFitting(UILayoutFittingCompressedSize);
        if (size.width <= 0) size.width = titleView->frame().width();
        width = std::min(room, size.width);
    } else if (const std::string title = displayedTitle(); !title.empty()) {
        const UIFont titleFont = fontAttribute(titleTextAttributes())
                                     .value_or(fontAttribute(effectiveAppearance().titleTextAttributes)
                                                   .value_or(UIFont::systemFont(17, UIFontWeight::semibold)));
        TextLayoutOptions oneLine;
        oneLine.numberOfLines = 1;
        const CGFloat measured =
            std::ceil(TextMeasurer::current().layout(title, titleFont, oneLine).size.width);
        layout.titleCut = measured > room;
        width = std::min(room, measured);
    }
    const CGFloat centred = row.midX() - width / 2;
    CGFloat x = std::clamp(centred, roomLeft, std::max(roomLeft, roomRight - width));
    // A title the items keep off the bar's centre stands in the middle of the
    // room they leave, not pressed against them.
    if (x != centred) x = roomLeft + std::max<CGFloat>(0, room - width) / 2;
    layout.title = CGRect(x, row.minY(), width, row.height());
    return layout;
}

CGRect UINavigationBar::titleRect() const {
    return barLayout().title;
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

// The top item's custom views sit in the bar like its other items, from the
// outer edge of their side inwards, centred on the row.
void UINavigationBar::layoutItemViews() {
    const auto top = topItem();
    std::vector<std::shared_ptr<UIView>> wanted;
    const auto collect = [&](const std::vector<std::shared_ptr<UIBarButtonItem>>& items) {
        for (const auto& item : items)
            if (item && !item->isHidden() && item->customView()) wanted.push_back(item->customView());
    };
    if (top) {
        collect(top->leftBarButtonItems());
        collect(top->rightBarButtonItems());
    }
    for (const auto& hosted : m_hostedItemViews) {
        if (std::find(wanted.begin(), wanted.end(), hosted) == wanted.end() && hosted->superview() == this)
            hosted->removeFromSuperview();
    }
    m_hostedItemViews = wanted;
    if (!top) return;
    const BarLayout layout = barLayout();
    const bool rtl = effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
    const UIFont font = UIFont::systemFont(17);
    const auto place = [&](const std::vector<std::shared_ptr<UIBarButtonItem>>& items, const CGRect& side,
                           bool fromLeft) {
        CGFloat used = 0;
        for (const auto& item : items) {
            if (!item || item->isHidden()) continue;
            if (item->isSpace()) {
                used += item->width();
                continue;
            }
            CGFloat width = 0;
            if (const auto& custom = item->customView()) {
                const CGSize size = barCustomViewSize(*custom);
                width = std::min(size.width, std::max<CGFloat>(0, side.width() - used));
                const CGFloat height = std::min(size.height, side.height());
                const CGFloat x = fromLeft ? side.minX() + used : side.maxX() - used - width;
                if (custom->superview() != this) addSubview(custom);
                custom->setFrame(CGRect(x, side.midY() - height / 2, width, height));
            } else {
                width = barItemWidth(*item, font);
                // A drawn item: a popover from it points at where it is drawn.
                const CGFloat x = fromLeft ? side.minX() + used : side.maxX() - used - width;
                item->setPlacedView(sharedView(), CGRect(x, side.minY(), width, side.height()));
            }
            if (width > 0) used += width + kBarItemSpacing;
        }
    };
    if (!top->leftBarButtonItems().empty()) place(top->leftBarButtonItems(), layout.leading, !rtl);
    place(top->rightBarButtonItems(), layout.trailing, rtl);
}

}  // namespace UIKit
