// Where the mention user list stands: pinned above the composer, or framed
// above a cell's reply box; sized to its rows and taken away when nobody
// matches, when the query empties or when a user is picked.

#include "Comments/CommentViewController.h"

#include "Comments/CommentColorConstans.h"
#include "Comments/CommentConstraint.h"
#include "Comments/CommentViewCell.h"
#include "Comments/UserListViewController.h"
#include "Constants/ColorConstants.h"
#include "Extensions/UIView+Layout.h"

#include "UIKit/CALayer.h"
#include "UIKit/UIDevice.h"
#include "UIKit/UIScrollView.h"

namespace plexora {

using namespace UIKit;

// Places the list above the composer, once its rows have arrived. The first call builds the
// wrapper's constraints and grows it from nothing; later calls, as the rows change, find the
// wrapper already in the tree and only alter its height constant.
void CommentViewController::setChildVC() {
    if (!m_childVC) return;
    const CGFloat content = m_childVC->tableView()->contentSize().height;
    // Short lists get 9 points beyond their content, long ones stay at 169: content of 120 gives
    // 129, content of 400 gives 169.
    const CGFloat height = content <= 170 ? content + 9 : 169;
    // removeChildVc resets m_childVC, so nothing below may run after it.
    if (!m_childVC->userList() || m_childVC->userList()->empty()) {
        removeChildVc();
        return;
    }
    auto self = sharedScreen();
    // Both delegates are this screen here; fetchUserListFromCell hands the second one to the cell
    // instead.
    m_childVC->setDelegate(std::static_pointer_cast<UserListViewControllerDelegate>(self));
    m_childVC->setUserlistDelegate(std::static_pointer_cast<UserListViewControllerToCellDelegate>(self));
    // Read before the flag is set below, so that only the first appearance animates and later
    // height changes do not.
    const bool wasShown = m_isUserListVcPresent;
    if (!m_childVC->parent()) addChild(m_childVC);
    auto& root = *view();
    if (!m_childVcWrapper->superview()) {
        // The wrapper is shared with setChildVcToCell, which turns this on to place it by frame;
        // the constraints below need it off.
        m_childVcWrapper->setTranslatesAutoresizingMaskIntoConstraints(false);
        root.insertSubviewBelow(m_childVcWrapper, m_bottomView.get());
        m_childVcWrapper->addSubview(m_childVC->view());
        m_childVC->view()->setTranslatesAutoresizingMaskIntoConstraints(false);
        fillSuperView(*m_childVC->view());
        for (const auto& constraint : m_wrapperConstraints) constraint->setActive(false);
        m_wrapperConstraints = {
            m_childVcWrapper->bottomAnchor().constraintEqualTo(m_bottomView->topAnchor())};
        if (UIDevice::current().userInterfaceIdiom() != UIUserInterfaceIdiom::pad) {
            const auto sides = horizontalEdgesEqual(*m_childVcWrapper, root);
            m_wrapperConstraints.insert(m_wrapperConstraints.end(), sides.begin(), sides.end());
            addBorder(*m_childVcWrapper, UIRectEdge::top,
                      ColorConstants::black().value_or(UIColor::black()).withAlphaComponent(0.4), 1);
        } else {
            const bool compact = traitCollection().horizontalSizeClass == UIUserInterfaceSizeClass::compact;
            m_wrapperConstraints.push_back(
                m_childVcWrapper->leadingAnchor().constraintEqualTo(m_bottomView->leadingAnchor()));
            // The compact width is a constant read from the composer's bounds at this moment, so
            // the composer must have been laid out by now.
            m_wrapperConstraints.push_back(m_childVcWrapper->widthAnchor().constraintEqualToConstant(
                compact ? m_bottomView->bounds().size.width : 398));
            m_childVcWrapper->layer().setCornerRadius(10);
            m_childVC->view()->layer().setCornerRadius(10);
            m_childVcWrapper->layer().setShadowOffset({0, -2});
            m_childVcWrapper->layer().setShadowRadius(2);
            m_childVcWrapper->layer().setShadowOpacity(0.1);
            m_childVcWrapper->layer().setShadowColor(
                ColorConstants::black().value_or(UIColor::black()).withAlphaComponent(0.4));
            // The wrapper must not clip or its shadow would vanish; the list inside clips instead,
            // so that its rows follow the rounded corners.
            m_childVcWrapper->setClipsToBounds(false);
            m_childVC->view()->setClipsToBounds(true);
        }
        NSLayoutConstraint::activate(m_wrapperConstraints);
        // Height 0 is laid out first to give the animation its starting point; the real height is
        // set just after.
        replaceCommentConstraint(m_wrapperHeightAnchor,
                                 m_childVcWrapper->heightAnchor().constraintEqualToConstant(0));
        m_childVcWrapper->layoutIfNeeded();
    }
    m_wrapperHeightAnchor->setConstant(height);
    if (!wasShown) UIView::animate(0.3, [&root] { root.layoutIfNeeded(); });
    m_isUserListVcPresent = true;
    m_childVC->didMove(this);
}

// Starts a lookup for a reply box inside a cell. removeChildVc drops the controller, so the first
// query after a removal asks the presenter for one again and wires it to the asking cell.
void CommentViewController::fetchUserListFromCell(const std::optional<std::string>& query, CGRect rect,
                                                  UIView& parentView,
                                                  const std::shared_ptr<CommentViewCell>& cell) {
    if (!m_childVC && m_presenter) {
        m_childVC = m_presenter->getUserViewController();
        if (m_childVC) {
            m_childVC->setDelegate(std::static_pointer_cast<UserListViewControllerDelegate>(sharedScreen()));
            m_childVC->setUserlistDelegate(
                std::static_pointer_cast<UserListViewControllerToCellDelegate>(cell));
        }
    }
    if (!m_childVC) return;
    m_childVC->setSenderType(UserListViewController::type::cell);
    // Only an absent query takes the list away here; an empty string still goes on to
    // fetchUserList.
    if (!query) {
        removeChildVc();
        return;
    }
    // The rect stays in the parent view's coordinates until setUserListFromCell converts it. The
    // parent is held weakly, so a cell's view that goes away in the meantime is noticed there.
    m_textFieldRectFromCell = rect;
    m_textFieldParentViewFromCell = std::static_pointer_cast<UIView>(parentView.shared_from_this());
    m_childVC->loadViewIfNeeded();
    m_childVC->fetchUserList(*query);
}

void CommentViewController::userListFailed(const Base::Error& error) {
    showCommentFailure(error);
}

// Frames the list so that its bottom edge meets the top of the reply box. A box at (40, 600) with
// content of 80 gives (68, 520, 398, 80); content of 300 is held to 100 and starts at y 500.
void CommentViewController::setUserListFromCell() {
    if (!m_childVC) return;
    const CGFloat height = std::min<CGFloat>(m_childVC->tableView()->contentSize().height, 100);
    auto from = m_textFieldParentViewFromCell.lock();
    if (!m_textFieldRectFromCell || !from) return;
    const auto r = from->convert(*m_textFieldRectFromCell, view().get());
    setChildVcToCell({r.origin.x + 28, r.origin.y - height, 398, height});
}

void CommentViewController::setChildVcToCell(CGRect frame) {
    if (!m_childVC || !m_childVC->userList() || m_childVC->userList()->empty()) {
        removeChildVc();
        return;
    }
    if (!m_childVC->parent()) addChild(m_childVC);
    // The composer placement may have left constraints active, and they would compete with the
    // frames set below.
    for (const auto& constraint : m_wrapperConstraints) constraint->setActive(false);
    m_wrapperConstraints.clear();
    deactivateCommentConstraint(m_wrapperHeightAnchor);
    m_childVcWrapper->setTranslatesAutoresizingMaskIntoConstraints(true);
    if (m_childVC->view()->superview() != m_childVcWrapper.get())
        m_childVcWrapper->addSubview(m_childVC->view());
    if (!m_childVcWrapper->superview()) view()->addSubview(m_childVcWrapper);
    m_childVcWrapper->layer().setShadowOffset({0, -4});
    m_childVcWrapper->layer().setShadowRadius(5);
    m_childVcWrapper->layer().setShadowOpacity(0.9);
    m_childVcWrapper->layer().setShadowColor(CommentColorConstans::childVcBorderColorColor());
    m_childVcWrapper->setClipsToBounds(false);
    m_childVcWrapper->layer().setCornerRadius(10);
    m_childVcWrapper->setFrame({frame.origin.x, frame.origin.y, frame.size.width, 0});
    m_childVC->view()->setTranslatesAutoresizingMaskIntoConstraints(true);
    m_childVC->view()->layer().setCornerRadius(10);
    // This frame is in the wrapper's coordinates, hence the zero origin.
    m_childVC->view()->setFrame({0, 0, frame.size.width, frame.size.height});
    m_childVcWrapper->layoutIfNeeded();
    m_childVcWrapper->setFrame(frame);
    UIView::animate(0.3, [wrapper = m_childVcWrapper, frame] { wrapper->setFrame(frame); });
    m_childVC->didMove(this);
}

// Undoes either placement. The wrapper itself is kept for the next list, but the controller is
// released, so callers must not use m_childVC afterwards without checking it.
void CommentViewController::removeChildVc() {
    if (!m_childVC) return;
    m_childVC->view()->removeFromSuperview();
    m_childVC->removeFromParent();
    m_childVC.reset();
    m_isUserListVcPresent = false;
    for (const auto& constraint : m_wrapperConstraints) constraint->setActive(false);
    m_wrapperConstraints.clear();
    deactivateCommentConstraint(m_wrapperHeightAnchor);
    m_childVcWrapper->removeFromSuperview();
    // Iterates over a copy, because each removal changes the wrapper's own list of subviews.
    for (const auto& subview : std::vector<std::shared_ptr<UIView>>(m_childVcWrapper->subviews()))
        subview->removeFromSuperview();
}

// Embedded, the detail screen's scroll view brings the box into sight.
void CommentViewController::focusOnTextview(CGRect rect, UIView& parentView) {
    if (!m_delegate.lock()) return;
    // The search starts above this screen's view, so its own table is never chosen; the nearest
    // enclosing scroll view wins.
    for (auto* ancestor = view()->superview(); ancestor; ancestor = ancestor->superview()) {
        if (auto* scroll = dynamic_cast<UIScrollView*>(ancestor)) {
            scroll->scrollRectToVisible(parentView.convert(rect, scroll), true);
            return;
        }
    }
}

}  // namespace plexora
