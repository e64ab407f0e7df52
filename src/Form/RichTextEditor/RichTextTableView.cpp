/*
 * Draws the preview as a collection view with one section per grid row, and turns swipes into
 * changes of the row and column counts. panned picks the change, grow or shrink applies it to
 * tableInfo, and resized reloads the cells, sizes the grid and has it centred again; then the next
 * hint goes to the bubble. The collection view's callbacks compute their answers from
 * tableInfo.modes() on each call, so tableInfo must be changed before a reload, and the cell
 * sizes, insets and getSize have to agree.
 */
#include "Form/RichTextEditor/RichTextTableView.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIView+Layout.h"
#include "Form/RichTextEditor/FormRichTextEditorColorConstants.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UICollectionViewFlowLayout.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILabel.h"

#include <cmath>

namespace plexora {

using Mode = RichTextTableInfo::ViewMode;
using HintType = RichTextTableTooltipInfo::Type;

// A numbered cell gets an identifier of its own, such as "expanded_3", so it is reused just for
// the same number. reloadData and cellForItem both go through here, which keeps registration and
// dequeuing in step.
std::string reuseIdentifier(const Mode& mode) {
    switch (mode.kind) {
        case Mode::Kind::empty:
            return "empty";
        case Mode::Kind::collapsed:
            return "collapsed";
        case Mode::Kind::collapsedEmpty:
            return "collapsedEmpty";
        case Mode::Kind::expanded:
            return "expanded_" + mode.title;
    }
    // Reached only when kind holds a value outside the enumerators.
    return "empty";
}

// --- The cell -----------------------------------------------------------------------------------

RichTextTableCollectionViewCell::RichTextTableCollectionViewCell(std::string reuseIdentifier)
    : UIKit::UICollectionViewCell(std::move(reuseIdentifier)) {
    setBackgroundColor(ColorConstants::background());
    m_label = std::make_shared<UIKit::UILabel>();
    m_label->setFont(FontManager::shared().customFont(14, UIKit::UIFontWeight::semibold));
    m_label->setTextColor(FormRichTextEditorColorConstants::colorPalleteDisabled());
    m_label->setAdjustsFontSizeToFitWidth(true);
    m_label->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto& content = contentView();
    content.addSubview(m_label);
    // Both sets of constraints are built once and left inactive; reconfigure switches between them
    // as the cell is reused.
    m_collapsedConstraints =
        joinedConstraints({horizontalEdgesEqual(*m_label, content, collapsedPadding),
                           {m_label->centerYAnchor().constraintEqualTo(content.centerYAnchor())}});
    // The bottom is an inequality, so a short label stays at the top of the cell instead of being
    // stretched down to the padding.
    m_expandedConstraints = joinedConstraints(
        {horizontalEdgesEqual(*m_label, content, expandedPadding),
         {m_label->topAnchor().constraintEqualTo(content.topAnchor(), expandedPadding),
          m_label->bottomAnchor().constraintLessThanOrEqualTo(content.bottomAnchor(), -expandedPadding)}});
}

RichTextTableCollectionViewCell::~RichTextTableCollectionViewCell() = default;

// Expects mode to be set beforehand. A reused cell still carries the constraints of its last mode,
// so the other set is deactivated before one is activated; with both active the label would be
// held to side margins of 4 and 10 points at once.
void RichTextTableCollectionViewCell::reconfigure() {
    switch (mode.kind) {
        case Mode::Kind::empty:
        case Mode::Kind::collapsedEmpty:
            m_label->setHidden(true);
            UIKit::NSLayoutConstraint::deactivate(m_collapsedConstraints);
            UIKit::NSLayoutConstraint::deactivate(m_expandedConstraints);
            break;
        case Mode::Kind::collapsed:
            m_label->setHidden(false);
            m_label->setText(std::string("..."));
            m_label->setTextAlignment(UIKit::NSTextAlignment::center);
            UIKit::NSLayoutConstraint::deactivate(m_expandedConstraints);
            UIKit::NSLayoutConstraint::activate(m_collapsedConstraints);
            break;
        case Mode::Kind::expanded:
            m_label->setHidden(false);
            m_label->setText(mode.title);
            m_label->setTextAlignment(UIKit::NSTextAlignment::left);
            UIKit::NSLayoutConstraint::deactivate(m_collapsedConstraints);
            UIKit::NSLayoutConstraint::activate(m_expandedConstraints);
            break;
    }
}

// --- The grid -----------------------------------------------------------------------------------

std::shared_ptr<RichTextTableView> RichTextTableView::make(UIKit::CGRect frame) {
    // setup asks for the shared pointer to this view, which does not exist while the constructor
    // runs, hence the two steps. A view built directly through the constructor has no subviews or
    // constraints.
    auto view = std::make_shared<RichTextTableView>(frame);
    view->setup();
    return view;
}

RichTextTableView::RichTextTableView(UIKit::CGRect frame) : UIKit::UIView(frame) {}

RichTextTableView::~RichTextTableView() = default;

void RichTextTableView::setup() {
    auto self = std::static_pointer_cast<RichTextTableView>(sharedView());
    m_bgView = std::make_shared<UIKit::UIView>();
    m_bgView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_bgView->setClipsToBounds(true);
    // A point between a row's cells; the rows are parted by their sections' insets.
    auto layout = std::make_shared<UIKit::UICollectionViewFlowLayout>();
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(1);
    m_collectionView = std::make_shared<UIKit::UICollectionView>(UIKit::CGRect{}, layout);
    m_collectionView->setDataSource(std::static_pointer_cast<UIKit::UICollectionViewDataSource>(self));
    m_collectionView->setDelegate(std::static_pointer_cast<UIKit::UICollectionViewDelegate>(self));
    // Touches pass the grid by and reach the pan recogniser on this view; the grid itself cannot
    // be scrolled or selected.
    m_collectionView->setUserInteractionEnabled(false);
    m_collectionView->setClipsToBounds(true);
    // This colour shows through the one-point gaps around the cells and so draws the grid lines.
    m_collectionView->setBackgroundColor(FormRichTextEditorColorConstants::keyboardSeparator());
    m_collectionView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The first hint, adding a column, goes straight into the bubble, so the queue below starts
    // with the other three.
    m_animatingView = std::make_shared<RichTextTableTooltip>(
        RichTextTableTooltipInfo{HintType::right, true, KQLocalizedString("rte.table.tooltip.addcolumn")});
    m_animationInfos = {
        {HintType::bottom, true, KQLocalizedString("rte.table.tooltip.addrow")},
        {HintType::right, false, KQLocalizedString("rte.table.tooltip.deletecolumn")},
        {HintType::bottom, false, KQLocalizedString("rte.table.tooltip.deleterow")},
    };

    addSubview(m_bgView);
    m_bgView->addSubview(m_collectionView);
    auto pan = std::make_shared<UIKit::UIPanGestureRecognizer>();
    pan->addTarget(self, &RichTextTableView::panned);
    addGestureRecognizer(pan);

    const auto size = getSize();
    m_collectionViewWidthConstraint = m_bgView->widthAnchor().constraintEqualToConstant(size.width);
    m_collectionViewHeightConstraint = m_bgView->heightAnchor().constraintEqualToConstant(size.height);
    // Half of the spare room puts the grid in the middle. With the default empty frame the offset
    // is negative, for example -107 for a grid 214 wide, until layoutSubviews has it computed from
    // the real frame.
    m_collectionViewLeadingConstraint =
        m_bgView->leadingAnchor().constraintEqualTo(leadingAnchor(), (frame().width() - size.width) * 0.5);
    m_collectionViewTrailingConstraint =
        m_bgView->topAnchor().constraintEqualTo(topAnchor(), (frame().height() - size.height) * 0.5);
    activateConstraints({{m_collectionViewWidthConstraint, m_collectionViewHeightConstraint,
                          m_collectionViewLeadingConstraint, m_collectionViewTrailingConstraint},
                         edgesEqual(*m_collectionView, *m_bgView)});
    reloadData();
    // This comes after m_bgView has been added, because the bubble is placed in its superview. It
    // thus becomes a sibling of m_bgView and is not cut off by that view's clipping.
    m_animatingView->setReferenceView(m_bgView);
}

void RichTextTableView::reloadData() {
    // Registration has to come before the reload: cellForItem dequeues by these identifiers, and a
    // new number brings a new one. Registering an identifier again does no more than replace its
    // entry.
    for (const auto& row : tableInfo.modes())
        for (const auto& mode : row)
            m_collectionView->registerCell<RichTextTableCollectionViewCell>(reuseIdentifier(mode));
    m_collectionView->reloadData();
}

// Widths are summed along the first row and heights down the first column, folded ones counting
// half, plus one line more than there are cells. Five columns with one folded give 4 * 70 + 35 + 6
// = 321 points; three full rows give 3 * 30 + 4 = 94.
UIKit::CGSize RichTextTableView::getSize() const {
    const auto modes = tableInfo.modes();
    const UIKit::CGFloat w = allowedSize.width, h = allowedSize.height;
    UIKit::CGFloat width = 0, height = 0;
    if (!modes.empty()) {
        for (const auto& mode : modes.front()) width += mode.isCollapsed() ? w / 2 : w;
        width += static_cast<UIKit::CGFloat>(modes.front().size()) + 1;
    }
    for (const auto& row : modes) height += !row.empty() && row.front().isCollapsed() ? h / 2 : h;
    height += static_cast<UIKit::CGFloat>(modes.size()) + 1;
    return {width, height};
}

void RichTextTableView::reloadAxis(double delay, bool animated) {
    // The sizes are read when the block runs, not when it is queued, so late blocks still use the
    // current frame and counts. The weak reference lets the view go away in the meantime.
    Dispatch::DispatchQueue::main().asyncAfter(
        delay, Base::weakCallback(weakAs<RichTextTableView>(), [animated](RichTextTableView& self) {
            const auto size = self.getSize();
            const UIKit::CGFloat horizontal = (self.frame().width() - size.width) * 0.5;
            const UIKit::CGFloat vertical = (self.frame().height() - size.height) * 0.5;
            // Setting a constant leads to another layout pass, and layoutSubviews calls back into
            // this method. Stopping when nothing has changed ends that circle; exact comparison
            // works because the same inputs give the same numbers.
            if (self.m_collectionViewLeadingConstraint->constant() == horizontal &&
                self.m_collectionViewTrailingConstraint->constant() == vertical)
                return;
            self.m_collectionViewLeadingConstraint->setConstant(horizontal);
            self.m_collectionViewTrailingConstraint->setConstant(vertical);
            if (animated) UIKit::UIView::animate(0.3, [view = self.sharedView()] { view->layoutIfNeeded(); });
        }));
}

void RichTextTableView::layoutSubviews() {
    UIKit::UIView::layoutSubviews();
    // Even with a delay of 0 the block runs after the current pass, so constraints are not changed
    // in the middle of layout.
    reloadAxis(0, false);
}

void RichTextTableView::animate() {
    // The flag is not cleared again, so a screen that appears a second time does not restart the
    // hints.
    if (m_animationStarted) return;
    m_animationStarted = true;
    m_animatingView->startAnimating();
}

// Hints that add (reversed set) go before hints that delete; within a kind the queue order holds.
// From the initial queue that gives add row, delete column, delete row, less those already removed
// by swipes.
void RichTextTableView::proceedFurtherAnimation() {
    if (m_animationInfos.empty()) {
        m_animatingView->stopAnimating([] {});
        return;
    }
    auto next = m_animationInfos.begin();
    for (auto it = m_animationInfos.begin(); it != m_animationInfos.end(); ++it) {
        if (it->reversed) {
            next = it;
            break;
        }
    }
    // Copied before the erase, which invalidates the iterator.
    auto info = *next;
    m_animationInfos.erase(next);
    m_animatingView->setInfo(std::move(info));
}

void RichTextTableView::panned(UIKit::UIGestureRecognizer& recognizer) {
    if (recognizer.state() != UIKit::UIGestureRecognizerState::ended) return;
    auto* pan = dynamic_cast<UIKit::UIPanGestureRecognizer*>(&recognizer);
    if (!pan) return;
    const auto velocity = pan->velocity(m_bgView.get());
    // The stronger axis of the final velocity decides, and a tie counts as vertical. A velocity of
    // (-300, 120) deletes a column, (50, 200) adds a row.
    if (std::abs(velocity.y) < std::abs(velocity.x)) {
        if (velocity.x < 0) {
            deleteColumn1();
        } else {
            addColumn1();
        }
    } else if (velocity.y < 0) {
        deleteRow();
    } else {
        addRow();
    }
    // Runs after the change, so grow or shrink has already dropped the hint for this swipe from
    // the queue. The hint moves on even when a deletion was refused at a count of one.
    proceedFurtherAnimation();
}

void RichTextTableView::removeHint(HintType type, bool reversed) {
    for (auto it = m_animationInfos.begin(); it != m_animationInfos.end(); ++it) {
        if (it->type == type && it->reversed == reversed) {
            m_animationInfos.erase(it);
            // Leaving at once matters, since the erase has invalidated the loop's iterator.
            return;
        }
    }
}

// tableInfo must already hold the new count. The cells are reloaded before the constraints change,
// so the layout forced below works with the new rows and columns; centring follows 0.3 seconds
// later as an animation.
void RichTextTableView::resized() {
    reloadData();
    const auto size = getSize();
    m_collectionViewWidthConstraint->setConstant(size.width);
    m_collectionViewHeightConstraint->setConstant(size.height);
    m_collectionView->layoutIfNeeded();
    reloadAxis(0.3, true);
}

void RichTextTableView::addRow() {
    grow(HintType::bottom, tableInfo.value.numberOfRows);
}

void RichTextTableView::deleteRow() {
    shrink(HintType::bottom, tableInfo.value.numberOfRows);
}

void RichTextTableView::addColumn1() {
    grow(HintType::right, tableInfo.value.numberOfColumns);
}

void RichTextTableView::deleteColumn1() {
    shrink(HintType::right, tableInfo.value.numberOfColumns);
}

// count refers to a field inside tableInfo.value, so raising it is what the reload in resized
// picks up. No upper limit is applied here.
void RichTextTableView::grow(HintType hint, std::int64_t& count) {
    removeHint(hint, true);
    count += 1;
    resized();
}

void RichTextTableView::shrink(HintType hint, std::int64_t& count) {
    removeHint(hint, false);
    // A table keeps at least one row and one column: 2 goes to 1, while 1 stays and nothing is
    // reloaded. The hint is dropped in both cases.
    if (count < 2) return;
    count -= 1;
    resized();
}

long RichTextTableView::numberOfSections(UIKit::UICollectionView&) {
    return static_cast<long>(tableInfo.modes().size());
}

long RichTextTableView::numberOfItems(UIKit::UICollectionView&, long section) {
    const auto modes = tableInfo.modes();
    return section < static_cast<long>(modes.size()) ? static_cast<long>(modes[section].size()) : 0;
}

std::shared_ptr<UIKit::UICollectionViewCell> RichTextTableView::cellForItem(
    UIKit::UICollectionView& collectionView, const UIKit::IndexPath& indexPath) {
    // Taken by value because modes() returns a temporary. at() throws if the index path no longer
    // fits the current modes.
    const auto mode = tableInfo.modes().at(indexPath.section).at(indexPath.item());
    // The cast relies on reloadData, which registers this cell type for the identifiers in use.
    auto cell = std::static_pointer_cast<RichTextTableCollectionViewCell>(
        collectionView.dequeueReusableCell(reuseIdentifier(mode), indexPath));
    cell->mode = mode;
    cell->reconfigure();
    return cell;
}

UIKit::CGSize RichTextTableView::sizeForItem(UIKit::UICollectionView&, UIKit::UICollectionViewFlowLayout&,
                                             const UIKit::IndexPath& indexPath) {
    // The sizes must add up to getSize: a row wider than the grid would make the flow layout wrap
    // its last cell onto another line.
    const auto modes = tableInfo.modes();
    const auto& mode = modes.at(indexPath.section).at(indexPath.item());
    const UIKit::CGFloat w = allowedSize.width, h = allowedSize.height;
    switch (mode.kind) {
        case Mode::Kind::collapsedEmpty:
            // A blank folded cell takes its width from the top cell of its column and its height
            // from the first cell of its row. With 70 by 30 cells, a folded row under a full
            // column gives 70 by 15, and where two folds cross it is 35 by 15.
            return {modes.front().at(indexPath.item()).isCollapsed() ? w / 2 : w,
                    modes.at(indexPath.section).front().isCollapsed() ? h / 2 : h};
        case Mode::Kind::collapsed:
            // An ellipsis in the top row stands for hidden columns and is narrow, 35 by 30; one in
            // the first column stands for hidden rows and is low, 70 by 15.
            if (indexPath.section == 0) return {w / 2, h};
            if (indexPath.item() == 0) return {w, h / 2};
            return {w, h};
        case Mode::Kind::empty:
        case Mode::Kind::expanded:
            return {w, h};
    }
    return {w, h};
}

UIKit::UIEdgeInsets RichTextTableView::insetForSection(UIKit::UICollectionView& collectionView,
                                                       UIKit::UICollectionViewFlowLayout&, long section) {
    const long last = numberOfSections(collectionView) - 1;
    // Neighbouring rows contribute half a point each to the line between them, while the outer
    // edges have a full point. Three rows give 1 + 1 + 1 + 1 = 4 points, the number getSize adds
    // to their heights.
    return {section == 0 ? 1.0 : 0.5, 1, section == last && section != 0 ? 1.0 : 0.5, 1};
}

}  // namespace plexora
