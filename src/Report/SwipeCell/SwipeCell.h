/*
 * Declares a swipeable table row, its settings and the two interfaces it reports through. A
 * subclass feeds the row through its setters; the row keeps one Side record for the left and one
 * for the right, and private routines that take a Side& serve both. A pan comes in through
 * swipeCellTriggered(), slides the content by its anchor constraints and ends in a SwipeState that
 * the delegate hears of. The delegate remembers which row is open, so the rows of a list
 * coordinate through it and not with each other. Both delegates are held weakly and have to be
 * locked at each use.
 */
#pragma once
// A table row that can be swiped to reveal action buttons: the subclass's
// content slides over a strip of buttons on each side; a pan opens, stretches
// or extends a side and settles the row in one of five positions (the
// extended one fires the side's first action); an overflow button, a
// selection overlay and, in card style, an inset card. Taps, long presses and
// action choices go to a weak delegate; at most one row of a list is open.

#include "Report/SwipeCell/SwipeActionModel.h"

#include "UIKit/Forward.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UITableViewCell.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

enum class SwipeCellAnimationStyle : std::uint8_t { staticTransition = 0, borderTransition = 1 };
// A fresh row starts at homePosition. Each side has two values, left and leftButtonShown or right
// and rightButtonShown, so code that asks which side a row is on has to test both of them.
enum class SwipeState : std::uint8_t { homePosition = 0, left, right, leftButtonShown, rightButtonShown };

// A plain value with usable defaults. cellConfiguration() hands it out as const, so to change one
// field copy it, edit the copy and pass that to setCellConfiguration(); editing the copy alone
// does nothing to the row.
struct SwipeCellConfiguration {
    double topInset = 5;
    double bottomInset = 5;
    double cardLeftRightPadding = 5;
    double cardCornerRadius = 5;
    double buttonWidth = 90;
    // The transition is chosen apart for cards and plain rows, and the defaults differ:
    // staticTransition for a card, borderTransition for a plain row.
    SwipeCellAnimationStyle cardActionTransitionStyle = SwipeCellAnimationStyle::staticTransition;
    SwipeCellAnimationStyle plainActionTransitionStyle = SwipeCellAnimationStyle::borderTransition;
    double showActionsThreshold = 0.1;
    double dismissActionsThreshold = 0.2;
    double showExtendedThreshold = 0.85;
    double buttonSeperatorWidth = 1.0;
    double animationTime = 0.3;
    double springDamping = 0.7;

    // A row as wide as its list: no card padding or corners, a card's
    // actions revealed behind a border as a plain row's are.
    static SwipeCellConfiguration edgeToEdge() {
        // Starts from the defaults and overrides three fields, so the result still has insets of 5
        // above and below, a button width of 90 and the same thresholds. A default changed above
        // changes this configuration too.
        SwipeCellConfiguration configuration;
        configuration.cardLeftRightPadding = 0;
        configuration.cardCornerRadius = 0;
        configuration.cardActionTransitionStyle = SwipeCellAnimationStyle::borderTransition;
        return configuration;
    }
};

// Needed ahead of the interfaces: they name SwipeCell in their signatures, while SwipeCell itself
// holds pointers to them.
class SwipeCell;

// The interface has no field for the open row: the implementer stores it behind
// currentSwipedCell() and setCurrentSwipedCell(). dismissCurrentSwipedCell() and
// swipeCellDidChangeState() are not pure and come with a default; an override of the latter that
// does not call the base version loses the rule of one open row.
class SwipeCellDelegate {
public:
    virtual ~SwipeCellDelegate();
    virtual std::shared_ptr<SwipeCell> currentSwipedCell() const = 0;
    virtual void setCurrentSwipedCell(std::shared_ptr<SwipeCell> cell) = 0;
    // Moves the open row home and forgets it.
    virtual void dismissCurrentSwipedCell();
    virtual void didLongPressCell(SwipeCell& cell) = 0;
    virtual void overFlowMenuTappedOnCell(SwipeCell& cell, UIKit::UIButton& overFlowButton) = 0;
    // Keeps one row of the list open at a time.
    virtual void swipeCellDidChangeState(SwipeCell& cell, SwipeState state);
    virtual void swipeCellDidSelectLeftAction(SwipeCell& cell, const SwipeActionModel& action) = 0;
    virtual void swipeCellDidSelectRightAction(SwipeCell& cell, const SwipeActionModel& action) = 0;
};

// Separate from SwipeCellDelegate and set on its own, so an object can follow interaction with a
// row without taking on the bookkeeping of open rows and actions.
class SwipeCellInteractionDelegate {
public:
    virtual ~SwipeCellInteractionDelegate();
    virtual void didInteract(SwipeCell& cell) = 0;
};

// The cell is also the delegate of its own recognisers, hence the second base class.
class SwipeCell : public UIKit::UITableViewCell, public UIKit::UIGestureRecognizerDelegate {
public:
    using Constraints = std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>>;

    SwipeCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~SwipeCell() override;

    // --- What a subclass sets; each change runs its steps at once ---------------
    const SwipeCellConfiguration& cellConfiguration() const { return m_configuration; }
    void setCellConfiguration(SwipeCellConfiguration configuration);
    CellDisplayStyle cellStyle() const { return m_cellStyle; }
    void setCellStyle(CellDisplayStyle style);
    const std::shared_ptr<UIKit::UIView>& swipeContentView() const { return m_swipeContentView; }
    void setSwipeContentView(std::shared_ptr<UIKit::UIView> view);
    // The optional tells "no actions were given" (nullopt, the initial value) from "an empty list
    // was given". Test it before reading the vector. The reference points into the cell, so copy
    // the list if it must outlive the next setLeftActions().
    const std::optional<std::vector<std::shared_ptr<SwipeActionModel>>>& leftActions() const {
        return m_leftActions;
    }
    void setLeftActions(std::optional<std::vector<std::shared_ptr<SwipeActionModel>>> actions);
    const std::optional<std::vector<std::shared_ptr<SwipeActionModel>>>& rightActions() const {
        return m_rightActions;
    }
    void setRightActions(std::optional<std::vector<std::shared_ptr<SwipeActionModel>>> actions);
    bool hasLongPressActions() const { return m_hasLongPressActions; }
    void setHasLongPressActions(bool on);
    bool hasOverFlowActions() const { return m_hasOverFlowActions; }
    void setHasOverFlowActions(bool on);
    bool hasTapAction() const { return m_hasTapAction; }
    // Unlike its neighbours this setter just stores the flag; no view, button or recogniser is
    // touched.
    void setHasTapAction(bool on) { m_hasTapAction = on; }

    // Returns an empty pointer once the delegate is gone or if none was set. Keep the returned
    // pointer for the length of a call, since it is what holds the delegate alive meanwhile.
    std::shared_ptr<SwipeCellDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<SwipeCellDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<SwipeCellInteractionDelegate> interactionDelegate() const {
        return m_interactionDelegate.lock();
    }
    void setInteractionDelegate(std::weak_ptr<SwipeCellInteractionDelegate> delegate) {
        m_interactionDelegate = std::move(delegate);
    }

    SwipeState swipeState() const { return m_swipeState; }
    // These four getters are not const, so they cannot be called on a const SwipeCell;
    // overFlowButton() and the button and holder lists below can.
    const std::shared_ptr<UIKit::UIView>& swipeSelectionView();
    const std::shared_ptr<UIKit::UIView>& swipeBackgoundView();
    const std::shared_ptr<UIKit::UIPanGestureRecognizer>& panGestureRecognizer();
    const std::shared_ptr<UIKit::UILongPressGestureRecognizer>& longPressGestureRecognizer();
    const std::shared_ptr<UIKit::UIButton>& overFlowButton() const { return m_overFlowButton; }
    // The lists are returned by reference to the vectors inside the Side records. Do not hold an
    // iterator into them across a change of the actions.
    const std::vector<std::shared_ptr<UIKit::UIButton>>& leftButtons() const { return m_left.buttons; }
    const std::vector<std::shared_ptr<UIKit::UIButton>>& rightButtons() const { return m_right.buttons; }
    const std::vector<std::shared_ptr<UIKit::UIView>>& leftButtonHolders() const { return m_left.holders; }
    const std::vector<std::shared_ptr<UIKit::UIView>>& rightButtonHolders() const { return m_right.holders; }
    const std::shared_ptr<UIKit::UIView>& leftActionsHolderView() { return holderStrip(m_left); }
    const std::shared_ptr<UIKit::UIView>& rightActionsHolderView() { return holderStrip(m_right); }
    // The content's horizontal offset (the left anchor's constant).
    double contentOffset() const;

    // Recolours tint-based holders from the current tint.
    virtual void handleTintForSwipeCells();

    // --- Positions ------------------------------------------------------------------
    void setToHomePosition(bool animated);
    void setToLeftButtonShownPosition(bool animated);
    void setToRightButtonShownPosition(bool animated);
    void setToLeftButtonExtendedPosition(bool animated);
    void setToRightButtonExtendedPosition(bool animated);
    double getAbsoluteTranslationRatio() const;
    double getActionTranslationRatio() const;

    // A finger came down on the row.
    virtual void touchesBegan();

    void setSelected(bool selected, bool animated) override;
    void setHighlighted(bool highlighted, bool animated) override;
    void setEditing(bool editing, bool animated) override;
    void tintColorDidChange() override;
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;
    // Asked for the pan as well as for the long press, because the cell is the delegate of both;
    // an implementation has to tell them apart by the recogniser passed in.
    bool gestureRecognizerShouldBegin(UIKit::UIGestureRecognizer& recognizer) override;
    std::string className() const override;

private:
    // Everything that exists once per side, so that the strip, the holders, the buttons and their
    // constraints can be handled by one routine for left and right. Where the sides differ, code
    // branches on isLeft.
    struct Side {
        bool isLeft = true;
        std::shared_ptr<UIKit::UIView> strip;
        Constraints stripConstraints;
        std::vector<std::shared_ptr<UIKit::UIView>> holders;
        std::vector<std::shared_ptr<UIKit::UIButton>> buttons;
        // Alternative layouts for the same holders. Switch one set off before another goes on, or
        // Auto Layout gets conflicting constraints; isSetActive() tells whether a given set is in
        // force.
        Constraints defaultSet, stretchingSet, extendedSet;
    };

    double padding() const;
    SwipeCellAnimationStyle transitionStyle() const;
    double separatorWidth() const;
    double actionsWidth(const Side& side) const;
    std::size_t actionCount(const Side& side) const;
    const std::optional<std::vector<std::shared_ptr<SwipeActionModel>>>& actionsOf(const Side& side) const;
    const std::shared_ptr<UIKit::UIView>& holderStrip(Side& side);
    // The cell's own recogniser: it calls `handle`, asks the cell as its
    // delegate and stays off until the cell's configuration turns it on.
    void wireRecognizer(UIKit::UIGestureRecognizer& recognizer,
                        void (SwipeCell::*handle)(UIKit::UIGestureRecognizer&));

    void setupSwipeContentView();
    void resetSwipeContentView(const std::shared_ptr<UIKit::UIView>& oldValue);
    std::shared_ptr<UIKit::UIButton> getOverFlowButton();
    void updateOverFlowVisibility();
    void setSwipeState(SwipeState state);

    void setupActions(Side& side);
    void resetActions(Side& side);
    Constraints stripConstraintsFor(Side& side);
    void setupPanGestureRecognizer();
    void enablePanForActions();
    UIKit::UIColor holderColor(std::size_t index, const SwipeActionModel& model) const;

    // Takes the general recogniser type, as does longPressTriggered(), because wireRecognizer()
    // accepts only handlers of that signature. swipeChanged() takes the pan type and so cannot be
    // wired directly.
    void swipeCellTriggered(UIKit::UIGestureRecognizer& recognizer);
    void swipeChanged(UIKit::UIPanGestureRecognizer& recognizer);
    void swipeEnded();
    double getTotalTranslation(double deltaX) const;
    void applyHomePositionConstraints();
    void applyStretching(Side& side);
    void applyExtended(Side& side);
    void setAnchors(double offset);
    void performLayoutChanges(bool animated, std::function<void(bool)> completion);
    void setAlphaForActionHolderViews();
    void generateHapticFeedback();
    void fireFirstAction(Side& side);
    void buttonTapped(Side& side, UIKit::UIButton& button);
    void longPressTriggered(UIKit::UIGestureRecognizer& recognizer);
    void overFlowButtonTapped();
    bool isRightToLeft() const;
    static bool isSetActive(const Constraints& set);

    SwipeCellConfiguration m_configuration;
    CellDisplayStyle m_cellStyle = CellDisplayStyle::plain;
    // Weak, so a row does not keep the owner of its list alive, and the two do not hold each other
    // in a cycle when that owner holds rows.
    std::weak_ptr<SwipeCellDelegate> m_delegate;
    std::weak_ptr<SwipeCellInteractionDelegate> m_interactionDelegate;
    std::shared_ptr<UIKit::UIView> m_swipeContentView;
    std::shared_ptr<UIKit::UIView> m_swipeSelectionView;
    std::shared_ptr<UIKit::UIView> m_swipeBackgoundView;
    std::optional<std::vector<std::shared_ptr<SwipeActionModel>>> m_leftActions;
    std::optional<std::vector<std::shared_ptr<SwipeActionModel>>> m_rightActions;
    bool m_hasLongPressActions = false;
    bool m_hasOverFlowActions = false;
    // On from the start, while the long press and overflow switches start off: a subclass without
    // a tap action has to turn it off.
    bool m_hasTapAction = true;
    std::shared_ptr<UIKit::UIPanGestureRecognizer> m_panGestureRecognizer;
    std::shared_ptr<UIKit::UILongPressGestureRecognizer> m_longPressGestureRecognizer;
    std::shared_ptr<UIKit::UINotificationFeedbackGenerator> m_feedbackGenerator;
    // The initialiser sets isLeft, the first field of Side; the remaining fields start empty.
    // Moving another field ahead of isLeft would break both lines.
    Side m_left{true};
    Side m_right{false};
    std::shared_ptr<UIKit::UIButton> m_overFlowButton;
    Constraints m_contentConstraints;
    Constraints m_contentSelectionConstraints;
    // contentOffset() reads the constant of the left one. A slide has to shift both constants
    // together, otherwise the content changes its width instead of moving.
    std::shared_ptr<UIKit::NSLayoutConstraint> m_leftAnchorConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_rightAnchorConstraint;
    Constraints m_selectionViewConstraints;
    // Empty when no start point is recorded, which a plain CGPoint could not express, as zero is a
    // valid point.
    std::optional<UIKit::CGPoint> m_swipeStartPoint;
    SwipeState m_swipeState = SwipeState::homePosition;
};

}  // namespace plexora
