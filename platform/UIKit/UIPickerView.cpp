#include "UIKit/UIPickerView.h"

#include "UIKit/UISwitch.h"

#include <algorithm>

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

}  // namespace UIKit
