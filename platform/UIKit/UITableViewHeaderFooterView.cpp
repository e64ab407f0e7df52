#include "UIKit/UITableViewHeaderFooterView.h"

#include "UIKit/LayoutEngine.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILabel.h"

#include <algorithm>

namespace UIKit {

namespace {
constexpr CGFloat headerSideMargin = 16;
constexpr CGFloat headerVerticalPadding = 6;
}  // namespace

UITableViewHeaderFooterView::UITableViewHeaderFooterView(std::string reuseIdentifier)
    : UIView(CGRect(0, 0, 320, 28)), m_reuseIdentifier(std::move(reuseIdentifier)) {
    installConstraintLayoutEngine();
    // Measured and laid out in a solver of its own, as rows are, so an
    // update can tell whether its content changed since it was measured.
    layout::setIsland(*this);
    m_contentView = UIView::make(bounds());
    m_contentView->setAutoresizingMask(UIViewAutoresizing::flexibleWidth |
                                       UIViewAutoresizing::flexibleHeight);
    addSubview(m_contentView);
}

UITableViewHeaderFooterView::~UITableViewHeaderFooterView() = default;

UILabel* UITableViewHeaderFooterView::textLabel() {
    if (!m_textLabel) {
        m_textLabel = std::make_shared<UILabel>();
        m_textLabel->setFont(UIFont::systemFont(13));
        m_contentView->addSubview(m_textLabel);
        setNeedsLayout();
    }
    return m_textLabel.get();
}

UILabel* UITableViewHeaderFooterView::detailTextLabel() {
    if (!m_detailTextLabel) {
        m_detailTextLabel = std::make_shared<UILabel>();
        m_contentView->addSubview(m_detailTextLabel);
        setNeedsLayout();
    }
    return m_detailTextLabel.get();
}

void UITableViewHeaderFooterView::setBackgroundView(std::shared_ptr<UIView> view) {
    if (m_backgroundView) m_backgroundView->removeFromSuperview();
    m_backgroundView = std::move(view);
    if (m_backgroundView) insertSubview(m_backgroundView, 0);
}

void UITableViewHeaderFooterView::prepareForReuse() {}

void UITableViewHeaderFooterView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGRect b({0, 0}, bounds().size);
    m_contentView->setFrame(b);
    if (m_backgroundView) m_backgroundView->setFrame(b);
    if (m_textLabel) {
        const CGFloat w = std::max<CGFloat>(0, b.width() - 2 * headerSideMargin);
        const CGFloat h = m_textLabel->sizeThatFits({w, 1e6}).height;
        m_textLabel->setFrame(CGRect(headerSideMargin, b.height() - h - headerVerticalPadding, w, h));
    }
}

CGSize UITableViewHeaderFooterView::systemLayoutSizeFitting(CGSize targetSize, UILayoutPriority,
                                                             UILayoutPriority vertical) {
    const bool constrained = std::any_of(m_contentView->subviews().begin(), m_contentView->subviews().end(),
                                         [](const auto& s) { return !s->translatesAutoresizingMaskIntoConstraints(); });
    if (constrained) {
        const CGSize target{targetSize.width, targetSize.height};
        auto size =
            layout::measureInIsland(*this, *m_contentView, target, LayoutPriority::required, vertical);
        if (!size) size = m_contentView->systemLayoutSizeFitting(target, LayoutPriority::required, vertical);
        return {targetSize.width, size->height};
    }
    if (m_textLabel && m_textLabel->hasText()) {
        const CGFloat w = std::max<CGFloat>(0, targetSize.width - 2 * headerSideMargin);
        return {targetSize.width, std::max<CGFloat>(28, m_textLabel->sizeThatFits({w, 1e6}).height +
                                                            2 * headerVerticalPadding)};
    }
    return {targetSize.width, 28};
}

std::string UITableViewHeaderFooterView::className() const { return "UITableViewHeaderFooterView"; }

}  // namespace UIKit
