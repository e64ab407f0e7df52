#include "UIKit/UIPickerView.h"

#include "UIKit/CGContext.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UISwitch.h"
#include "UIKit/WheelDrawing.h"

#include <algorithm>
#include <cmath>

namespace UIKit {

UIPickerViewDataSource::~UIPickerViewDataSource() = default;
UIPickerViewDelegate::~UIPickerViewDelegate() = default;
std::optional<std::string> UIPickerViewDelegate::titleForRow(UIPickerView&, int, int) {
    return std::nullopt;
}
std::optional<NSAttributedString> UIPickerViewDelegate::attributedTitleForRow(UIPickerView&, int, int) {
    return std::nullopt;
}
CGFloat UIPickerViewDelegate::widthForComponent(UIPickerView&, int) {
    return 0;
}
CGFloat UIPickerViewDelegate::rowHeightForComponent(UIPickerView&, int) {
    return 32;
}
void UIPickerViewDelegate::didSelectRow(UIPickerView&, int, int) {}

UIPickerView::UIPickerView() : UIPickerView(CGRect{}) {}
UIPickerView::UIPickerView(CGRect frame) : UIView(frame) {}
UIPickerView::~UIPickerView() = default;

void UIPickerView::setDataSource(std::weak_ptr<UIPickerViewDataSource> dataSource) {
    m_dataSource = std::move(dataSource);
    load();
}

void UIPickerView::setDelegate(std::weak_ptr<UIPickerViewDelegate> delegate) {
    m_delegate = std::move(delegate);
}

void UIPickerView::load() {
    auto source = m_dataSource.lock();
    const int components = source ? std::max(0, source->numberOfComponents(*this)) : 0;
    m_rows.assign(std::size_t(components), 0);
    m_selected.resize(std::size_t(components), 0);
    for (int c = 0; c < components; ++c) reloadComponent(c);
}

int UIPickerView::numberOfRows(int component) const {
    return component >= 0 && component < numberOfComponents() ? m_rows[std::size_t(component)] : 0;
}

int UIPickerView::selectedRow(int component) const {
    if (numberOfRows(component) == 0) return -1;
    return m_selected[std::size_t(component)];
}

void UIPickerView::selectRow(int row, int component, bool) {
    const int rows = numberOfRows(component);
    if (rows == 0) return;
    m_selected[std::size_t(component)] = std::clamp(row, 0, rows - 1);
}

void UIPickerView::reloadAllComponents() {
    load();
}

void UIPickerView::reloadComponent(int component) {
    if (component < 0 || component >= numberOfComponents()) return;
    auto source = m_dataSource.lock();
    const int rows = source ? std::max(0, source->numberOfRowsInComponent(*this, component)) : 0;
    m_rows[std::size_t(component)] = rows;
    // The selection stays where it was, within the new rows.
    int& selected = m_selected[std::size_t(component)];
    selected = rows == 0 ? 0 : std::clamp(selected, 0, rows - 1);
}

std::optional<NSAttributedString> UIPickerView::attributedTitleForRow(int row, int component) const {
    auto d = m_delegate.lock();
    if (!d || row < 0 || row >= numberOfRows(component)) return std::nullopt;
    auto& self = const_cast<UIPickerView&>(*this);
    if (auto attributed = d->attributedTitleForRow(self, row, component)) return attributed;
    if (auto title = d->titleForRow(self, row, component)) return NSAttributedString(*title);
    return std::nullopt;
}

std::optional<std::string> UIPickerView::titleForRow(int row, int component) const {
    if (auto attributed = attributedTitleForRow(row, component)) return attributed->string();
    return std::nullopt;
}

CGSize UIPickerView::rowSize(int component) const {
    auto d = m_delegate.lock();
    auto& self = const_cast<UIPickerView&>(*this);
    CGFloat width = d ? d->widthForComponent(self, component) : 0;
    if (width <= 0 && numberOfComponents() > 0) width = bounds().size.width / numberOfComponents();
    return {width, d ? d->rowHeightForComponent(self, component) : 32};
}

bool UIPickerView::spin(int row, int component) {
    if (!isReachableByTouch(*this) || row < 0 || row >= numberOfRows(component)) return false;
    auto self = sharedView();
    m_selected[std::size_t(component)] = row;
    if (auto d = m_delegate.lock()) d->didSelectRow(*this, row, component);
    return true;
}

bool UIPickerView::spinToTitle(const std::string& title, int component) {
    for (int row = 0; row < numberOfRows(component); ++row) {
        if (titleForRow(row, component) == title) return spin(row, component);
    }
    return false;
}

std::vector<std::string> UIPickerView::debugAttributes() const {
    std::vector<std::string> attrs = UIView::debugAttributes();
    std::string selection;
    for (int c = 0; c < numberOfComponents(); ++c) {
        if (c) selection += ",";
        selection += titleForRow(selectedRow(c), c).value_or(std::to_string(selectedRow(c)));
    }
    attrs.push_back("selected=\"" + selection + "\"");
    return attrs;
}

void UIPickerView::renderContent(CGContext& context) const {
    const CGRect b = bounds();
    const int components = numberOfComponents();
    if (b.width() <= 0 || b.height() <= 0 || components == 0) return;
    constexpr CGFloat kColumnGap = 5;
    std::vector<CGSize> sizes;
    CGFloat total = kColumnGap * CGFloat(components - 1), bandHeight = 0;
    for (int c = 0; c < components; ++c) {
        sizes.push_back(rowSize(c));
        total += sizes.back().width;
        bandHeight = std::max(bandHeight, sizes.back().height);
    }
    if (bandHeight <= 0) return;
    detail::drawWheelBand(context, b, bandHeight);

    // Wider than the picker: the columns share what there is.
    const CGFloat squeeze = total > b.width() ? b.width() / total : 1;
    CGFloat x = b.midX() - total * squeeze / 2;
    const UIFont font = UIFont::systemFont(21);
    CGTextOptions options;
    options.alignment = NSTextAlignment::center;
    options.lineBreakMode = NSLineBreakMode::byTruncatingTail;
    options.numberOfLines = 1;
    options.centreVertically = true;
    for (int c = 0; c < components; ++c) {
        const CGFloat width = sizes[std::size_t(c)].width * squeeze;
        const CGFloat height = sizes[std::size_t(c)].height;
        const int selected = selectedRow(c);
        const int reach = height > 0 ? int(std::ceil((b.height() / height - 1) / 2)) : 0;
        for (int offset = -reach; offset <= reach && height > 0; ++offset) {
            const int row = selected + offset;
            if (row < 0 || row >= numberOfRows(c)) continue;
            auto title = attributedTitleForRow(row, c);
            if (!title || title->string().empty()) continue;
            // A title without a font or colour of its own reads in the wheel's.
            if (!title->hasAttribute(NSAttributedStringKey::font) ||
                !title->hasAttribute(NSAttributedStringKey::foregroundColor)) {
                NSMutableAttributedString styled(*title);
                if (!title->hasAttribute(NSAttributedStringKey::font))
                    styled.addAttribute(NSAttributedStringKey::font, font, styled.fullRange());
                if (!title->hasAttribute(NSAttributedStringKey::foregroundColor))
                    styled.addAttribute(NSAttributedStringKey::foregroundColor, UIColor::label(),
                                        styled.fullRange());
                title = styled;
            }
            const CGRect rect(x, b.midY() - height / 2 + offset * height, width, height);
            if (rect.maxY() <= b.minY() || rect.minY() >= b.maxY()) continue;
            const double alpha = detail::wheelRowAlpha(offset);
            context.saveGState();
            context.setAlpha(alpha);
            context.drawText(*title, rect, options);
            context.restoreGState();
        }
        x += width + kColumnGap * squeeze;
    }
}

}  // namespace UIKit
