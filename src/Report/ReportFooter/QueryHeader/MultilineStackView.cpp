/*
 * The flat list m_items is the lasting state; the rows are built from it and thrown away again.
 * Setting, inserting and removing all edit the list first and then call resetStack, which takes
 * the old rows apart, places each item anew through addToStack and finally rounds the corners. The
 * corners come last because they depend on which row each item ended up in and on how wide the
 * rows are.
 */
#include "Report/ReportFooter/QueryHeader/MultilineStackView.h"

#include "Extensions/UIView+Layout.h"
#include "Report/ReportFooter/QueryHeader/RowStackView.h"

#include "UIKit/CALayer.h"
#include "UIKit/UIScreen.h"

#include <algorithm>

namespace plexora {

using namespace UIKit;

MultilineStackView::MultilineStackView(CGRect frame) : UIStackView(frame) {
    setAxis(NSLayoutConstraintAxis::vertical);
    setDistribution(UIStackViewDistribution::fill);
    // Leading alignment leaves rows at their own widths instead of stretching them, which gives
    // the stepped trailing edge that resetCorners rounds.
    setAlignment(UIStackViewAlignment::leading);
}

MultilineStackView::~MultilineStackView() = default;

void MultilineStackView::setItems(std::vector<std::shared_ptr<UIView>> items) {
    m_items = std::move(items);
    resetStack();
}

void MultilineStackView::insert(std::shared_ptr<UIView> item) {
    m_items.push_back(std::move(item));
    resetStack();
}

void MultilineStackView::insert(std::shared_ptr<UIView> item, std::size_t index) {
    // An index past the end is clamped and so appends: with 3 items, index 7 becomes 3.
    m_items.insert(m_items.begin() + long(std::min(index, m_items.size())), std::move(item));
    resetStack();
}

void MultilineStackView::insert(const std::vector<std::shared_ptr<UIView>>& items) {
    m_items.insert(m_items.end(), items.begin(), items.end());
    resetStack();
}

void MultilineStackView::remove(const UIView& item) {
    // Matched by address, not by content. If the view is not held, nothing is erased and the rows
    // are simply rebuilt.
    std::erase_if(m_items, [&](const std::shared_ptr<UIView>& held) { return held.get() == &item; });
    resetStack();
}

void MultilineStackView::removeAllItems() {
    // Loops over a copy, since removing a row changes the list that arrangedSubviews returns.
    for (const auto& row : std::vector<std::shared_ptr<UIView>>(arrangedSubviews())) {
        removeArrangedSubview(row.get());
        row->removeFromSuperview();
    }
    m_items.clear();
}

void MultilineStackView::resetStack() {
    for (const auto& row : std::vector<std::shared_ptr<UIView>>(arrangedSubviews())) {
        if (auto* stack = dynamic_cast<UIStackView*>(row.get())) {
            // The items are taken out of their old row first, so that they are free to join a new
            // one. Removing an arranged subview alone would leave it in the view hierarchy, hence
            // the second call.
            for (const auto& item : std::vector<std::shared_ptr<UIView>>(stack->arrangedSubviews())) {
                stack->removeArrangedSubview(item.get());
                item->removeFromSuperview();
            }
        }
        removeArrangedSubview(row.get());
        row->removeFromSuperview();
    }
    for (const auto& item : m_items) addToStack(item);
    resetCorners();
    invalidateIntrinsicContentSize();
}

void MultilineStackView::addToStack(const std::shared_ptr<UIView>& item) {
    auto newRow = [&] {
        auto row = UIView::make<RowStackView>();
        row->setSpacing(spacing());
        row->addArrangedSubview(item);
        addArrangedSubview(row);
    };
    const auto& rows = arrangedSubviews();
    auto* last = rows.empty() ? nullptr : dynamic_cast<RowStackView*>(rows.back().get());
    if (!last) {
        newRow();
        return;
    }
    const auto row = last->intrinsicContentSize();
    const auto own = item->intrinsicContentSize();
    // On a screen 400 wide the limit is 300: a row of 180 takes a view of 110 (290) but not one of
    // 120 (300), as the comparison is strict. A view wider than the limit still gets a row,
    // because newRow does not test the width.
    const bool fits = row.width + own.width < 0.75 * UIScreen::main().bounds().size.width;
    if (fits && row.height == own.height) {
        last->addArrangedSubview(item);
        last->invalidateIntrinsicContentSize();
        return;
    }
    newRow();
}

void MultilineStackView::resetCorners() {
    std::vector<UIStackView*> rows;
    for (const auto& row : arrangedSubviews()) {
        if (auto* stack = dynamic_cast<UIStackView*>(row.get())) rows.push_back(stack);
    }
    const bool rtl = appLayoutIsRightToLeft();
    // Layer corners are named by the physical axes and do not flip with the writing direction, so
    // leading and trailing are mapped by hand.
    const auto topLeading = rtl ? CACornerMask::layerMaxXMinYCorner : CACornerMask::layerMinXMinYCorner;
    const auto topTrailing = rtl ? CACornerMask::layerMinXMinYCorner : CACornerMask::layerMaxXMinYCorner;
    const auto bottomLeading = rtl ? CACornerMask::layerMaxXMaxYCorner : CACornerMask::layerMinXMaxYCorner;
    const auto bottomTrailing = rtl ? CACornerMask::layerMinXMaxYCorner : CACornerMask::layerMaxXMaxYCorner;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& items = rows[r]->arrangedSubviews();
        for (std::size_t i = 0; i < items.size(); ++i) {
            auto corners = CACornerMask::none;
            const bool first = i == 0;
            const bool lastItem = i + 1 == items.size();
            if (r == 0 && first) corners = corners | topLeading;
            if (r == 0 && lastItem) corners = corners | topTrailing;
            if (r + 1 == rows.size() && first) corners = corners | bottomLeading;
            if (r + 1 == rows.size() && lastItem) corners = corners | bottomTrailing;
            const auto width = rows[r]->intrinsicContentSize().width;
            // Where a neighbouring row is shorter, the end of this row sticks out and its free
            // corner is rounded. With widths 300, 200 and 260, the last view of the first row gets
            // its bottom trailing corner, that of the third its top trailing one, and the middle
            // row none.
            if (lastItem && r + 1 < rows.size() && rows[r + 1]->intrinsicContentSize().width < width)
                corners = corners | bottomTrailing;
            if (lastItem && r > 0 && rows[r - 1]->intrinsicContentSize().width < width)
                corners = corners | topTrailing;
            auto& layer = items[i]->layer();
            // The radius is set on each view, but the mask decides: with no corners in it the view
            // stays square.
            layer.setCornerRadius(10);
            layer.setMaskedCorners(corners);
        }
    }
}

CGSize MultilineStackView::intrinsicContentSize() const {
    CGSize size{0, 0};
    const auto& rows = arrangedSubviews();
    for (const auto& row : rows) {
        const auto own = row->intrinsicContentSize();
        size.height += own.height;
        size.width = std::max(size.width, own.width);
    }
    // The test for more than one row also keeps the unsigned subtraction from wrapping when there
    // are none. Three rows of 40 with a spacing of 2 give 124.
    if (spacing() > 0 && rows.size() > 1) size.height += spacing() * CGFloat(rows.size() - 1);
    return size;
}

}  // namespace plexora
