#include "Report/ViewElements/Grid/UIGridViewCell.h"

#include "Extensions/UIColor+Utilities.h"
#include "Report/ValueViews/AsyncFileView.h"
#include "Report/ValueViews/AsyncImageView.h"
#include "Report/ViewElements/Grid/GridActionButtonView.h"
#include "Report/ViewElements/Grid/GridFieldLabel.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITableView.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace plexora {

using namespace UIKit;

GridCellDelegate::~GridCellDelegate() = default;

// Keeps enabled buttons of the row (action buttons) out of the long press.
class UIGridViewCell::LongPressGate final : public UIGestureRecognizerDelegate {
public:
    explicit LongPressGate(const UIGridViewCell* owner) : m_owner(owner) {}
    bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override {
        return m_owner->shouldBeginLongPress(recognizer);
    }

private:
    const UIGridViewCell* m_owner;
};

namespace {

constexpr CGFloat rowAccessoryWidth = 57;

}  // namespace

UIGridViewCell::UIGridViewCell(UITableViewCellStyle, std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::default_, std::move(reuseIdentifier)),
      m_leftAccessoryView(UIView::make<UIGridAccessoryView>()),
      m_seperatorView(UIView::make()),
      m_gate(std::make_shared<LongPressGate>(this)),
      m_longPress(std::make_shared<UILongPressGestureRecognizer>()) {
    m_seperatorView->setBackgroundColor(tableSeparatorColor());
    m_seperatorView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_longPress->setDelegate(m_gate);
    // The recogniser lives on this row, so it may call it back directly. Only
    // the start of a press acts: one chooser per press, not one per state.
    m_longPress->addAction([this](UIGestureRecognizer& recognizer) {
        if (recognizer.state() != UIGestureRecognizerState::began) return;
        if (auto owner = delegate()) owner->didLongPressCell(*this);
    });
    setupViews();
}

UIGridViewCell::~UIGridViewCell() {
    RIRavaRodidirov::printOnDebug("---\nUIGridViewCell Deinit\n---");
}

std::string UIGridViewCell::className() const {
    return "UIGridViewCell";
}

void UIGridViewCell::setupViews() {
    installSelectedBackground();
    if (auto self = std::dynamic_pointer_cast<UIGridAccessoryViewDelegate>(
            std::static_pointer_cast<UIView>(weak_from_this().lock()))) {
        m_leftAccessoryView->setDelegate(self);
    }
    contentView().addGestureRecognizer(m_longPress);
    contentView().addSubview(m_leftAccessoryView);
    contentView().addSubview(m_seperatorView);
    pinAccessoryAndSeperator();
}

void UIGridViewCell::installSelectedBackground() {
    // A new tint: the old background leaves the row it may be showing in.
    if (const auto& old = selectedBackgroundView(); old && old->superview() == this)
        old->removeFromSuperview();
    auto background = UIView::make();
    background->setBackgroundColor(tintColor().withAlphaComponent(0.3));
    setSelectedBackgroundView(std::move(background));
    if (isSelected() || isHighlighted()) UITableViewCell::setSelected(isSelected(), false);
    pinSelectedBackground();
}

std::optional<UIGridViewCell::GridEdges> UIGridViewCell::gridEdges() const {
    auto scroller = tableScrollView();
    if (!superview() || !scroller || !scroller->superview()) return std::nullopt;
    const UIView* grid = scroller->superview();
    // The row's leading edge in the grid, through the scrollers' offsets.
    CGFloat x = 0;
    const UIView* view = this;
    for (; view && view != grid; view = view->superview())
        x += view->frame().origin.x - view->bounds().origin.x;
    if (!view) return std::nullopt;
    return GridEdges{-x, grid->bounds().size.width,
                     m_leftAccessoryView->effectiveUserInterfaceLayoutDirection() ==
                         UIUserInterfaceLayoutDirection::rightToLeft};
}

void UIGridViewCell::setPinConstants(const GridEdges& edges) {
    if (m_gridPins.size() == 8) {
        m_gridPins[0]->setConstant(edges.left);
        m_gridPins[2]->setConstant(edges.width);
        m_gridPins[5]->setConstant(edges.rightToLeft ? edges.left + edges.width : edges.left);
    }
    if (m_backgroundPins.size() == 4) {
        m_backgroundPins[0]->setConstant(edges.left);
        m_backgroundPins[2]->setConstant(edges.width);
    }
}

// Accessory and separator keep to the grid's edges while the columns scroll
// under them. They are tied to the row itself, at offsets that follow the
// grid (followGrid), so the row keeps its constraints to itself and lays
// out on its own.
void UIGridViewCell::pinAccessoryAndSeperator() {
    const auto edges = gridEdges();
    if (!edges) return;
    if (!m_gridPins.empty() && m_gridPins.front()->isActive() && m_pinnedRightToLeft == edges->rightToLeft) {
        setPinConstants(*edges);
        return;
    }
    NSLayoutConstraint::deactivate(m_gridPins);
    m_pinnedRightToLeft = edges->rightToLeft;
    m_leftAccessoryView->setTranslatesAutoresizingMaskIntoConstraints(false);
    const CGFloat accessoryEdge = edges->rightToLeft ? edges->left + edges->width : edges->left;
    m_gridPins = {m_seperatorView->leftAnchor().constraintEqualTo(leftAnchor(), edges->left),
                  m_seperatorView->bottomAnchor().constraintEqualTo(bottomAnchor()),
                  m_seperatorView->widthAnchor().constraintEqualToConstant(edges->width),
                  m_seperatorView->heightAnchor().constraintEqualToConstant(0.3),
                  m_leftAccessoryView->topAnchor().constraintEqualTo(topAnchor()),
                  edges->rightToLeft
                      ? m_leftAccessoryView->rightAnchor().constraintEqualTo(leftAnchor(), accessoryEdge)
                      : m_leftAccessoryView->leftAnchor().constraintEqualTo(leftAnchor(), accessoryEdge),
                  m_leftAccessoryView->bottomAnchor().constraintEqualTo(bottomAnchor()),
                  m_leftAccessoryView->widthAnchor().constraintEqualToConstant(rowAccessoryWidth)};
    NSLayoutConstraint::activate(m_gridPins);
}

void UIGridViewCell::pinSelectedBackground() {
    const auto& background = selectedBackgroundView();
    if (!background || !background->superview()) return;
    const auto edges = gridEdges();
    if (!edges) return;
    if (m_pinnedBackground.lock() == background && !m_backgroundPins.empty() &&
        m_backgroundPins.front()->isActive()) {
        setPinConstants(*edges);
        return;
    }
    NSLayoutConstraint::deactivate(m_backgroundPins);
    m_pinnedBackground = background;
    background->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_backgroundPins = {background->leftAnchor().constraintEqualTo(leftAnchor(), edges->left),
                        background->topAnchor().constraintEqualTo(topAnchor()),
                        background->widthAnchor().constraintEqualToConstant(edges->width),
                        background->bottomAnchor().constraintEqualTo(bottomAnchor())};
    NSLayoutConstraint::activate(m_backgroundPins);
}

void UIGridViewCell::followGrid() {
    if (const auto edges = gridEdges()) setPinConstants(*edges);
}

void UIGridViewCell::didMoveToSuperview() {
    UITableViewCell::didMoveToSuperview();
    if (auto self = sharedAs<UIGridViewCell>()) {
        m_leftAccessoryView->setDelegate(self);
    }
    pinAccessoryAndSeperator();
}

void UIGridViewCell::configure(std::vector<std::shared_ptr<UIView>> views) {
    m_fieldViews = std::move(views);
    for (const auto& subview : std::vector<std::shared_ptr<UIView>>(contentView().subviews())) {
        subview->removeFromSuperview();
    }
    for (const auto& view : m_fieldViews) contentView().addSubview(view);
    setupViews();
    layoutFieldViews();
}

namespace {

void collectTexts(const UIView& view, std::string& spoken) {
    if (view.isHidden()) return;
    std::string own;
    if (const auto* label = dynamic_cast<const UIKit::UILabel*>(&view)) own = label->text();
    if (own.empty()) own = view.accessibilityLabel();
    if (!own.empty()) {
        spoken += (spoken.empty() ? "" : ", ") + own;
        return;
    }
    for (const auto& sub : view.subviews()) collectTexts(*sub, spoken);
}

}  // namespace

void UIGridViewCell::nameFromFields() {
    std::string spoken;
    for (const auto& view : m_fieldViews)
        if (view) collectTexts(*view, spoken);
    setAccessibilityLabel(spoken);
}

bool UIGridViewCell::hasFieldViews(std::size_t columns, const std::vector<CGFloat>& widths) const {
    return m_fieldViews.size() == columns && m_widthArray == widths &&
           m_laidOutWidths.size() == std::min(widths.size(), columns);
}

void UIGridViewCell::layoutFieldViews() {
    // A reload that drops to zero columns keeps the header's old widths while
    // the row gets no views: lay out only the columns both know.
    const std::size_t count = std::min(m_widthArray.size(), m_fieldViews.size());
    m_laidOutWidths.assign(m_widthArray.begin(), m_widthArray.begin() + std::ptrdiff_t(count));
    UIView& content = contentView();
    std::vector<std::shared_ptr<NSLayoutConstraint>> constraints;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& field = m_fieldViews[i];
        field->setTranslatesAutoresizingMaskIntoConstraints(false);
        constraints.push_back(field->topAnchor().constraintEqualTo(content.topAnchor(), fieldMargin));
        constraints.push_back(
            field->heightAnchor().constraintGreaterThanOrEqualToConstant(minimumFieldHeight));
        constraints.push_back(
            field->bottomAnchor().constraintLessThanOrEqualTo(content.bottomAnchor(), -fieldMargin));
        constraints.push_back(field->widthAnchor().constraintEqualToConstant(m_widthArray[i]));
        if (i == 0) {
            constraints.push_back(
                field->leadingAnchor().constraintEqualTo(content.leadingAnchor(), fieldLeading));
        } else {
            constraints.push_back(
                field->leadingAnchor().constraintEqualTo(m_fieldViews[i - 1]->trailingAnchor(), fieldGap));
            if (i + 1 == m_fieldViews.size()) {
                // A column hidden or shown resizes the row before its fields
                // come again: the fields' widths hold meanwhile, not this end.
                auto end = field->trailingAnchor().constraintLessThanOrEqualTo(content.trailingAnchor(), -20);
                end->setPriority(LayoutPriority::required - 1);
                constraints.push_back(std::move(end));
            }
        }
    }
    NSLayoutConstraint::activate(constraints);
}

std::optional<CGFloat> UIGridViewCell::labelRowHeight(UILayoutPriority vertical) const {
    if (m_laidOutWidths.empty() || vertical >= LayoutPriority::required) return std::nullopt;
    CGFloat tallest = 0;
    for (std::size_t i = 0; i < m_laidOutWidths.size(); ++i) {
        const UIView& field = *m_fieldViews[i];
        // Anything but a label with only the row's own width and height
        // constraints is left to the solver.
        const bool isLabel = typeid(field) == typeid(UILabel) || typeid(field) == typeid(GridFieldLabel);
        if (!isLabel || field.constraints().size() != 2 ||
            field.contentCompressionResistancePriority(NSLayoutConstraintAxis::vertical) <= vertical) {
            return std::nullopt;
        }
        const auto& label = static_cast<const UILabel&>(field);
        CGFloat content = 0;
        if (label.numberOfLines() != 1) {
            content = label.sizeThatFits({m_laidOutWidths[i], 1e6}).height;
        } else if (const CGFloat intrinsic = label.intrinsicContentSize().height; intrinsic > 0) {
            content = intrinsic;
        }
        tallest = std::max({tallest, minimumFieldHeight, content});
    }
    // Six decimals, as the solver's frames.
    return std::round((2 * fieldMargin + tallest) * 1e6) / 1e6;
}

CGSize UIGridViewCell::systemLayoutSizeFitting(CGSize targetSize, UILayoutPriority horizontal,
                                               UILayoutPriority vertical) {
    if (const auto height = labelRowHeight(vertical)) return {targetSize.width, *height};
    return UITableViewCell::systemLayoutSizeFitting(targetSize, horizontal, vertical);
}

void UIGridViewCell::setHasOverflowActions(bool on) {
    m_hasOverflowActions = on;
    m_leftAccessoryView->setState(!isEditing() && on ? UIGridAccessoryView::State::overflow
                                                     : UIGridAccessoryView::State::empty);
}

void UIGridViewCell::setShowSeperator(bool on) {
    m_showSeperator = on;
    // A reused row mostly keeps its separator: nothing to queue then, and one
    // queued update serves every change until it runs.
    if (m_seperatorUpdateQueued || m_seperatorView->isHidden() == !on) return;
    std::weak_ptr<UIView> weak = weak_from_this().expired() ? std::weak_ptr<UIView>() : sharedView();
    m_seperatorUpdateQueued = !weak.expired();
    Dispatch::DispatchQueue::main().async(Base::weakCallback<UIGridViewCell>(weak, [](UIGridViewCell& self) {
        self.m_seperatorUpdateQueued = false;
        self.m_seperatorView->setHidden(!self.m_showSeperator);
    }));
}

void UIGridViewCell::applySelectionLook(bool value, bool animated, bool highlight) {
    if (isEditing() || m_hasTapAction) {
        if (highlight) {
            UITableViewCell::setHighlighted(value, animated);
        } else {
            UITableViewCell::setSelected(value, animated);
        }
        pinSelectedBackground();
        m_leftAccessoryView->setSelected(isSelected() || isHighlighted(), selectedBackgroundView().get());
    } else if (highlight) {
        UITableViewCell::setHighlighted(false, animated);
    } else {
        UITableViewCell::setSelected(false, animated);
    }
}

void UIGridViewCell::setSelected(bool selected, bool animated) {
    applySelectionLook(selected, animated, false);
}

void UIGridViewCell::setHighlighted(bool highlighted, bool animated) {
    applySelectionLook(highlighted, animated, true);
}

void UIGridViewCell::setEditing(bool editing, bool) {
    const bool on = m_allowEditing && editing;
    for (const auto& field : m_fieldViews) {
        if (auto* button = dynamic_cast<GridActionButtonView*>(field.get())) {
            button->setEditing(on);
        } else if (auto* image = dynamic_cast<AsyncImageView*>(field.get())) {
            image->setEditing(on);
        } else if (auto* file = dynamic_cast<AsyncFileView*>(field.get())) {
            file->setEditing(on);
        }
    }
    // The platform cell keeps its editing flag; its own editing look is not used.
    UITableViewCell::setEditing(on, false);
    std::weak_ptr<UIView> weak = sharedView();
    UIView::animate(0.3, 0, UIViewAnimationOptions::curveLinear,
                    Base::weakCallback<UIGridViewCell>(weak, [on](UIGridViewCell& self) {
                        if (on) {
                            self.m_leftAccessoryView->setState(UIGridAccessoryView::State::selection);
                            self.m_longPress->setEnabled(false);
                        } else {
                            self.m_leftAccessoryView->setState(self.m_hasOverflowActions
                                                                   ? UIGridAccessoryView::State::overflow
                                                                   : UIGridAccessoryView::State::empty);
                            self.m_longPress->setEnabled(self.m_hasLongPressActions);
                        }
                        // A row the table is still setting up is laid out once it joins the
                        // table; laid out alone it would solve its constraints for nothing.
                        if (self.superview()) self.layoutIfNeeded();
                    }));
}

bool UIGridViewCell::shouldBeginLongPress(UIGestureRecognizer& recognizer) const {
    if (&recognizer != m_longPress.get()) return true;
    UIView* root = recognizer.view();
    if (!root) return true;
    UIView* hit = root->hitTest(recognizer.location(root), nullptr);
    for (UIView* view = hit; view && view != root; view = view->superview()) {
        if (auto* button = dynamic_cast<UIButton*>(view)) return !button->isEnabled();
    }
    return true;
}

void UIGridViewCell::tintColorDidChange() {
    UITableViewCell::tintColorDidChange();
    m_leftAccessoryView->setTintColor(tintColor());
    installSelectedBackground();
    std::weak_ptr<UIView> weak = sharedView();
    Dispatch::DispatchQueue::main().async(Base::weakCallback<UIGridViewCell>(weak, [](UIGridViewCell& self) {
        if (auto owner = self.delegate()) owner->reconfigureFieldViews(self);
    }));
}

void UIGridViewCell::didTapOverflow(UIView& view) {
    if (auto owner = delegate()) owner->overFlowMenuTappedOnCell(*this, view);
}

std::optional<RIRavaRodidirov::ThemeInfo> UIGridViewCell::theme() {
    auto owner = delegate();
    return owner ? owner->theme() : std::nullopt;
}

}  // namespace plexora
