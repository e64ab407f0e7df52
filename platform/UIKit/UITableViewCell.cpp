#include "UIKit/UITableViewCell.h"

#include "UIKit/CGContext.h"
#include "UIKit/LayoutEngine.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"

#include <algorithm>

namespace UIKit {

namespace {
constexpr CGFloat sideMargin = 16;
constexpr CGFloat verticalPadding = 11;

// The editing control of a row its table would delete: a red disc with a
// white bar at the leading edge, the content moved past it.
constexpr CGFloat deleteControlWidth = 38;
constexpr CGFloat deleteControlDiameter = 22;

bool showsDeleteControl(const UITableViewCell& cell) {
    if (!cell.isEditing()) return false;
    auto* table = dynamic_cast<UITableView*>(cell.superview());
    // Rows picked during editing show the selection circles instead.
    if (!table || !table->isEditing() || table->allowsMultipleSelectionDuringEditing()) return false;
    const auto path = table->indexPathForCell(cell);
    auto dataSource = table->dataSource();
    if (!path || !dataSource || !dataSource->canEditRow(*table, *path)) return false;
    auto delegate = table->delegate();
    if (!delegate) return true;
    return delegate->editingStyleForRow(*table, *path) == UITableViewCellEditingStyle::delete_ &&
           delegate->shouldIndentWhileEditingRow(*table, *path);
}

// The editing control of a row picked while its table edits (several may
// be): a circle at the leading edge, filled with a tick once the row is
// selected, the content moved past it as past the delete control.
bool showsSelectionControl(const UITableViewCell& cell) {
    if (!cell.isEditing()) return false;
    auto* table = dynamic_cast<UITableView*>(cell.superview());
    if (!table || !table->isEditing() || !table->allowsMultipleSelectionDuringEditing()) return false;
    const auto path = table->indexPathForCell(cell);
    auto dataSource = table->dataSource();
    return path && dataSource && dataSource->canEditRow(*table, *path);
}

CGFloat editingControlWidth(const UITableViewCell& cell) {
    return showsDeleteControl(cell) || showsSelectionControl(cell) ? deleteControlWidth : 0;
}

bool hasConstrainedContent(const UIView& view) {
    return std::any_of(view.subviews().begin(), view.subviews().end(),
                       [](const auto& s) { return !s->translatesAutoresizingMaskIntoConstraints(); });
}
}  // namespace

UITableViewCell::UITableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UIView(CGRect(0, 0, 320, defaultHeight)), m_style(style), m_reuseIdentifier(std::move(reuseIdentifier)) {
    installConstraintLayoutEngine();
    // The table places its rows: a row measures and lays out in a solver of
    // its own, so the layout it measured is the one it shows.
    layout::setIsland(*this);
    m_contentView = UIView::make(bounds());
    m_contentView->setAutoresizingMask(UIViewAutoresizing::flexibleWidth |
                                       UIViewAutoresizing::flexibleHeight);
    addSubview(m_contentView);
}

UITableViewCell::~UITableViewCell() = default;

UILabel* UITableViewCell::textLabel() {
    if (!m_textLabel) {
        m_textLabel = std::make_shared<UILabel>();
        m_contentView->addSubview(m_textLabel);
        setNeedsLayout();
    }
    return m_textLabel.get();
}

UILabel* UITableViewCell::detailTextLabel() {
    if (m_style == UITableViewCellStyle::default_) return nullptr;
    if (!m_detailTextLabel) {
        m_detailTextLabel = std::make_shared<UILabel>();
        m_detailTextLabel->setFont(UIFont::systemFont(m_style == UITableViewCellStyle::subtitle ? 12 : 17));
        m_contentView->addSubview(m_detailTextLabel);
        setNeedsLayout();
    }
    return m_detailTextLabel.get();
}

UIImageView* UITableViewCell::imageView() {
    if (m_style == UITableViewCellStyle::value2) return nullptr;
    if (!m_imageView) {
        m_imageView = std::make_shared<UIImageView>();
        m_contentView->addSubview(m_imageView);
        setNeedsLayout();
    }
    return m_imageView.get();
}

void UITableViewCell::setAccessoryType(UITableViewCellAccessoryType type) {
    m_accessoryType = type;
    setNeedsLayout();
}

void UITableViewCell::setAccessoryView(std::shared_ptr<UIView> view) {
    if (m_accessoryView) m_accessoryView->removeFromSuperview();
    m_accessoryView = std::move(view);
    if (m_accessoryView) addSubview(m_accessoryView);
    setNeedsLayout();
}

void UITableViewCell::setBackgroundView(std::shared_ptr<UIView> view) {
    if (m_backgroundView) m_backgroundView->removeFromSuperview();
    m_backgroundView = std::move(view);
    if (m_backgroundView) insertSubview(m_backgroundView, 0);
    setNeedsLayout();
}

namespace {
// A selected or highlighted row shows its selected background over the
// plain one and under the content; otherwise it is out of the row.
void showSelectedBackground(UITableViewCell& cell, const std::shared_ptr<UIView>& background) {
    if (!background) return;
    const bool shown = (cell.isSelected() || cell.isHighlighted()) &&
                       cell.selectionStyle() != UITableViewCellSelectionStyle::none;
    if (!shown) {
        if (background->superview() == &cell) background->removeFromSuperview();
        return;
    }
    if (background->superview() == &cell) return;
    cell.insertSubviewBelow(background, &cell.contentView());
    if (background->translatesAutoresizingMaskIntoConstraints())
        background->setFrame({{0, 0}, cell.bounds().size});
}
}  // namespace

void UITableViewCell::setSelected(bool selected, bool) {
    m_selected = selected;
    const bool shows = selected && m_selectionStyle != UITableViewCellSelectionStyle::none;
    if (m_textLabel) m_textLabel->setHighlighted(shows || m_highlighted);
    if (m_detailTextLabel) m_detailTextLabel->setHighlighted(shows || m_highlighted);
    showSelectedBackground(*this, m_selectedBackgroundView);
}

void UITableViewCell::setHighlighted(bool highlighted, bool) {
    m_highlighted = highlighted;
    if (m_textLabel) m_textLabel->setHighlighted(highlighted || m_selected);
    if (m_detailTextLabel) m_detailTextLabel->setHighlighted(highlighted || m_selected);
    showSelectedBackground(*this, m_selectedBackgroundView);
}

void UITableViewCell::setEditing(bool editing, bool) {
    m_editing = editing;
    setNeedsLayout();
}

void UITableViewCell::prepareForReuse() {}

CGFloat UITableViewCell::accessoryWidth() const {
    if (m_accessoryView) return m_accessoryView->frame().width() + sideMargin;
    switch (m_accessoryType) {
        case UITableViewCellAccessoryType::none: return 0;
        case UITableViewCellAccessoryType::detailDisclosureButton: return 68;
        default: return 40;
    }
}

void UITableViewCell::renderContent(CGContext& context) const {
    const CGRect b = bounds();
    const bool rtl = effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
    if (showsDeleteControl(*this)) {
        const CGFloat centreX = sideMargin + deleteControlDiameter / 2;
        const CGPoint centre{rtl ? b.width() - centreX : centreX, b.height() / 2};
        context.setFillColor(UIColor::systemRed());
        context.fillEllipse(CGRect(centre.x - deleteControlDiameter / 2, centre.y - deleteControlDiameter / 2,
                                   deleteControlDiameter, deleteControlDiameter));
        context.setFillColor(UIColor::white());
        context.fill(CGRect(centre.x - 5.5, centre.y - 1, 11, 2));
    } else if (showsSelectionControl(*this)) {
        const CGFloat centreX = sideMargin + deleteControlDiameter / 2;
        const CGPoint centre{rtl ? b.width() - centreX : centreX, b.height() / 2};
        const CGRect circle(centre.x - deleteControlDiameter / 2, centre.y - deleteControlDiameter / 2,
                            deleteControlDiameter, deleteControlDiameter);
        if (m_selected) {
            context.setFillColor(tintColor());
            context.fillEllipse(circle);
            context.setStrokeColor(UIColor::white());
            context.setLineWidth(2);
            context.setLineCap(CGLineCap::round);
            context.setLineJoin(CGLineJoin::round);
            UIBezierPath tick;
            tick.move({centre.x - 5, centre.y});
            tick.addLine({centre.x - 1.5, centre.y + 3.5});
            tick.addLine({centre.x + 5, centre.y - 3.5});
            context.strokePath(tick);
        } else {
            context.setStrokeColor(UIColor::systemGray3());
            context.setLineWidth(1.5);
            context.strokeEllipse(circle.insetBy(0.75, 0.75));
        }
    }
    if (m_accessoryView || m_accessoryType == UITableViewCellAccessoryType::none) return;
    // Shapes are placed from the trailing edge inwards; `at` mirrors them in right-to-left rows.
    auto at = [&](CGFloat fromTrailing, CGFloat y) {
        return CGPoint{rtl ? fromTrailing : b.width() - fromTrailing, b.height() / 2 + y};
    };
    context.setLineCap(CGLineCap::round);
    context.setLineJoin(CGLineJoin::round);
    auto chevron = [&] {
        context.setStrokeColor(UIColor::systemGray3());
        context.setLineWidth(2);
        UIBezierPath path;
        path.move(at(sideMargin + 7, -6.5));
        path.addLine(at(sideMargin, 0));
        path.addLine(at(sideMargin + 7, 6.5));
        context.strokePath(path);
    };
    auto infoButton = [&](CGFloat trailing) {
        context.setStrokeColor(tintColor());
        context.setFillColor(tintColor());
        context.setLineWidth(1.5);
        const CGPoint centre = at(trailing + 11, 0);
        context.strokeEllipse(CGRect(centre.x - 10, centre.y - 10, 20, 20));
        context.fillEllipse(CGRect(centre.x - 1.25, centre.y - 6.5, 2.5, 2.5));
        UIBezierPath stem;
        stem.move({centre.x, centre.y - 1.5});
        stem.addLine({centre.x, centre.y + 5.5});
        context.strokePath(stem);
    };
    switch (m_accessoryType) {
        case UITableViewCellAccessoryType::none:
            break;
        case UITableViewCellAccessoryType::disclosureIndicator:
            chevron();
            break;
        case UITableViewCellAccessoryType::detailDisclosureButton:
            chevron();
            infoButton(sideMargin + 7 + 12);
            break;
        case UITableViewCellAccessoryType::detailButton:
            infoButton(sideMargin);
            break;
        case UITableViewCellAccessoryType::checkmark: {
            context.setStrokeColor(tintColor());
            context.setLineWidth(2);
            UIBezierPath path;
            path.move(at(sideMargin + 14, 0));
            path.addLine(at(sideMargin + 9, 5));
            path.addLine(at(sideMargin, -6));
            context.strokePath(path);
            break;
        }
    }
}

void UITableViewCell::layoutSubviews() {
    UIView::layoutSubviews();
    const CGRect b({0, 0}, bounds().size);
    const CGFloat control = editingControlWidth(*this);
    const CGFloat contentWidth = std::max<CGFloat>(0, b.width() - accessoryWidth() - control);
    const bool rtl = effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
    CGRect content(rtl ? b.width() - control - contentWidth : control, 0, contentWidth, b.height());
    m_contentView->setFrame(content);
    if (m_backgroundView) m_backgroundView->setFrame(b);
    if (m_selectedBackgroundView && m_selectedBackgroundView->superview() == this &&
        m_selectedBackgroundView->translatesAutoresizingMaskIntoConstraints())
        m_selectedBackgroundView->setFrame(b);
    if (m_accessoryView) {
        const CGSize size = m_accessoryView->frame().size;
        const CGFloat x = rtl ? sideMargin : b.width() - sideMargin - size.width;
        m_accessoryView->setFrame(CGRect(x, (b.height() - size.height) / 2, size.width, size.height));
    }

    // Built-in labels, laid out from the leading edge of the content view.
    CGFloat x = sideMargin + CGFloat(m_indentationLevel) * 10;
    const CGFloat w = content.width();
    const CGFloat h = content.height();
    auto place = [&](UIView& view, CGRect frame) {
        if (rtl) frame.origin.x = w - frame.maxX();
        view.setFrame(frame);
    };
    if (m_imageView && m_imageView->image()) {
        const CGSize size = m_imageView->intrinsicContentSize();
        place(*m_imageView, CGRect(x, (h - size.height) / 2, size.width, size.height));
        x += size.width + sideMargin;
    }
    const CGFloat textWidth = std::max<CGFloat>(0, w - x - sideMargin);
    const CGFloat th = m_textLabel ? m_textLabel->sizeThatFits({textWidth, 1e6}).height : 0;
    switch (m_style) {
        case UITableViewCellStyle::subtitle: {
            const CGFloat dh = m_detailTextLabel ? m_detailTextLabel->sizeThatFits({textWidth, 1e6}).height : 0;
            const CGFloat top = (h - th - dh) / 2;
            if (m_textLabel) place(*m_textLabel, CGRect(x, top, textWidth, th));
            if (m_detailTextLabel) place(*m_detailTextLabel, CGRect(x, top + th, textWidth, dh));
            break;
        }
        case UITableViewCellStyle::value1:
        case UITableViewCellStyle::value2: {
            const CGSize detail = m_detailTextLabel ? m_detailTextLabel->intrinsicContentSize() : CGSize{};
            const CGFloat dw = std::min(detail.width, textWidth);
            if (m_detailTextLabel) place(*m_detailTextLabel, CGRect(w - sideMargin - dw, (h - detail.height) / 2, dw, detail.height));
            if (m_textLabel) place(*m_textLabel, CGRect(x, (h - th) / 2, std::max<CGFloat>(0, textWidth - dw - 8), th));
            break;
        }
        case UITableViewCellStyle::default_:
            if (m_textLabel) place(*m_textLabel, CGRect(x, 0, textWidth, h));
            break;
    }
}

CGSize UITableViewCell::systemLayoutSizeFitting(CGSize targetSize, UILayoutPriority, UILayoutPriority vertical) {
    const CGFloat width = targetSize.width;
    const CGFloat contentWidth = std::max<CGFloat>(0, width - accessoryWidth());
    if (hasConstrainedContent(*m_contentView)) {
        const CGSize target{contentWidth, targetSize.height};
        auto size =
            layout::measureInIsland(*this, *m_contentView, target, LayoutPriority::required, vertical);
        if (!size) size = m_contentView->systemLayoutSizeFitting(target, LayoutPriority::required, vertical);
        return {width, size->height};
    }
    CGFloat textHeight = 0;
    const CGFloat textWidth = std::max<CGFloat>(0, contentWidth - 2 * sideMargin);
    if (m_textLabel) textHeight += m_textLabel->sizeThatFits({textWidth, 1e6}).height;
    if (m_detailTextLabel && m_style == UITableViewCellStyle::subtitle) {
        textHeight += m_detailTextLabel->sizeThatFits({textWidth, 1e6}).height;
    }
    return {width, std::max(defaultHeight, textHeight + 2 * verticalPadding)};
}

std::vector<std::string> UITableViewCell::debugAttributes() const {
    std::vector<std::string> out;
    if (!m_reuseIdentifier.empty()) out.push_back("reuseIdentifier=" + m_reuseIdentifier);
    if (m_selected) out.emplace_back("selected");
    return out;
}

std::string UITableViewCell::className() const { return "UITableViewCell"; }

}  // namespace UIKit
