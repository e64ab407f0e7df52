/*
 * Lets a table row slide sideways under a pan to uncover strips of action buttons, and runs a
 * side's first action when the row is dragged far enough. A pan goes from swipeCellTriggered
 * through swipeChanged to swipeEnded, which move the content by changing the constants of its two
 * side constraints and switch the holders of a side between three constraint sets. State changes
 * are told to the delegate, whose default handling keeps a single row open. The strips are tied to
 * the content view, so content must be in place when actions are set up.
 */
#include "Report/SwipeCell/SwipeCell.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIColor+Utilities.h"
#include "Extensions/UIView+Layout.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/CALayer.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIFeedbackGenerator.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"

#include <algorithm>
#include <cmath>

namespace plexora {

using namespace UIKit;

SwipeCellDelegate::~SwipeCellDelegate() = default;
SwipeCellInteractionDelegate::~SwipeCellInteractionDelegate() = default;

// Sending the row home already reports homePosition through the cell's own delegate, which clears
// the current cell when that delegate is this object. The explicit clear afterwards covers a cell
// whose delegate is gone or is another object.
void SwipeCellDelegate::dismissCurrentSwipedCell() {
    if (auto current = currentSwipedCell()) {
        current->setToHomePosition(true);
        setCurrentSwipedCell(nullptr);
    }
}

// Opening row B while row A is open sends A home first. That re-enters this method with
// homePosition for A and clears the current cell, after which B is stored. A row that reports
// homePosition without being the current one changes nothing, so it can't wipe out another row's
// entry.
void SwipeCellDelegate::swipeCellDidChangeState(SwipeCell& cell, SwipeState state) {
    auto current = currentSwipedCell();
    if (state != SwipeState::homePosition) {
        if (current && current.get() != &cell) current->setToHomePosition(true);
        setCurrentSwipedCell(std::static_pointer_cast<SwipeCell>(cell.sharedView()));
    } else if (current.get() == &cell) {
        setCurrentSwipedCell(nullptr);
    }
}

namespace {

UIColor labelAlpha(double alpha) {
    return ColorConstants::label().value_or(UIColor(0, 0, 0)).withAlphaComponent(alpha);
}

void activate(const SwipeCell::Constraints& set) {
    NSLayoutConstraint::activate(set);
}

// The platform's selected background joins the row only while it shows.
void activateSelection(UITableViewCell& cell, const SwipeCell::Constraints& set) {
    // A constraint needs both views under a common ancestor. The background is outside the view
    // tree while the row is neither selected nor highlighted, and activating its constraints then
    // would fail.
    const auto& background = cell.selectedBackgroundView();
    if (background && background->superview()) NSLayoutConstraint::activate(set);
}
void deactivate(const SwipeCell::Constraints& set) {
    NSLayoutConstraint::deactivate(set);
}

}  // namespace

SwipeCell::SwipeCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    // A clear view takes the place of the platform's grey selection. The visible highlight comes
    // from swipeSelectionView, whose alpha setSelected and setHighlighted control.
    auto selected = UIView::make();
    selected->setBackgroundColor(UIColor::clear());
    setSelectedBackgroundView(std::move(selected));
}

SwipeCell::~SwipeCell() = default;

std::string SwipeCell::className() const {
    return "SwipeCell";
}

// --- Lazy parts -----------------------------------------------------------------------

const std::shared_ptr<UIView>& SwipeCell::swipeSelectionView() {
    // Created on first use and fully transparent. It is added to the cell itself, above the
    // content view, so it must not take touches or the row's buttons would stop reacting.
    if (!m_swipeSelectionView) {
        m_swipeSelectionView = UIView::make();
        m_swipeSelectionView->setBackgroundColor(labelAlpha(0.1));
        m_swipeSelectionView->setAlpha(0);
        m_swipeSelectionView->setUserInteractionEnabled(false);
    }
    return m_swipeSelectionView;
}

const std::shared_ptr<UIView>& SwipeCell::swipeBackgoundView() {
    if (!m_swipeBackgoundView) {
        m_swipeBackgoundView = UIView::make();
        m_swipeBackgoundView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_swipeBackgoundView->layer().setBorderColor(tableSeparatorColor());
        m_swipeBackgoundView->layer().setBorderWidth(0.3);
    }
    return m_swipeBackgoundView;
}

const std::shared_ptr<UIView>& SwipeCell::holderStrip(Side& side) {
    if (!side.strip) {
        side.strip = UIView::make();
        side.strip->setTranslatesAutoresizingMaskIntoConstraints(false);
        // Clipping hides the parts of holders that reach past the strip. In the default set the
        // holders keep their full width even while the strip is narrower than all of them
        // together.
        side.strip->setClipsToBounds(true);
        if (!side.isLeft) {
            side.strip->layer().setCornerRadius(
                m_cellStyle == CellDisplayStyle::card ? m_configuration.cardCornerRadius : 0);
        }
    }
    return side.strip;
}

void SwipeCell::wireRecognizer(UIGestureRecognizer& recognizer,
                               void (SwipeCell::*handle)(UIGestureRecognizer&)) {
    // The cell owns the recognizer, so the callback holds the cell weakly; a strong pointer would
    // form a cycle and keep both alive.
    std::weak_ptr<UIView> weak = sharedView();
    recognizer.addAction(Base::weakCallback<SwipeCell>(
        weak, [handle](SwipeCell& self, UIGestureRecognizer& fired) { (self.*handle)(fired); }));
    recognizer.setDelegate(std::static_pointer_cast<SwipeCell>(sharedView()));
    // Recognizers start disabled. enablePanForActions turns on the pan once a side has actions,
    // and setHasLongPressActions turns on the long press.
    recognizer.setEnabled(false);
}

const std::shared_ptr<UIPanGestureRecognizer>& SwipeCell::panGestureRecognizer() {
    if (!m_panGestureRecognizer) {
        m_panGestureRecognizer = std::make_shared<UIPanGestureRecognizer>();
        wireRecognizer(*m_panGestureRecognizer, &SwipeCell::swipeCellTriggered);
    }
    return m_panGestureRecognizer;
}

const std::shared_ptr<UILongPressGestureRecognizer>& SwipeCell::longPressGestureRecognizer() {
    if (!m_longPressGestureRecognizer) {
        m_longPressGestureRecognizer = std::make_shared<UILongPressGestureRecognizer>();
        wireRecognizer(*m_longPressGestureRecognizer, &SwipeCell::longPressTriggered);
    }
    return m_longPressGestureRecognizer;
}

// --- Settings ----------------------------------------------------------------------------

double SwipeCell::padding() const {
    return m_cellStyle == CellDisplayStyle::card ? m_configuration.cardLeftRightPadding : 0;
}

SwipeCellAnimationStyle SwipeCell::transitionStyle() const {
    return m_cellStyle == CellDisplayStyle::card ? m_configuration.cardActionTransitionStyle
                                                 : m_configuration.plainActionTransitionStyle;
}

double SwipeCell::separatorWidth() const {
    // Gaps between buttons exist only in the static transition; in the other styles the holders
    // touch or overlap.
    return transitionStyle() == SwipeCellAnimationStyle::staticTransition
               ? m_configuration.buttonSeperatorWidth
               : 0;
}

const std::optional<std::vector<std::shared_ptr<SwipeActionModel>>>& SwipeCell::actionsOf(
    const Side& side) const {
    // Sides are physical, left and right on the screen. The conversion to the logical side happens
    // in buttonTapped, just before the delegate is called.
    return side.isLeft ? m_leftActions : m_rightActions;
}

std::size_t SwipeCell::actionCount(const Side& side) const {
    const auto& actions = actionsOf(side);
    return actions ? actions->size() : 0;
}

// Width of all buttons of a side plus the gaps between them: three buttons of 80 with gaps of 1
// give 3 * 80 + 2 * 1 = 242. The early return for zero actions is needed because n - 1 is unsigned
// and would wrap to a huge number.
double SwipeCell::actionsWidth(const Side& side) const {
    const std::size_t n = actionCount(side);
    if (n == 0) return 0;
    return double(n) * m_configuration.buttonWidth + double(n - 1) * separatorWidth();
}

bool SwipeCell::isRightToLeft() const {
    return appLayoutIsRightToLeft();
}

void SwipeCell::setCellConfiguration(SwipeCellConfiguration configuration) {
    m_configuration = configuration;
    // Padding, insets and button widths are baked into constraint constants, so a new
    // configuration means building the content first and then both sides, whose strips refer to
    // the content view.
    setupSwipeContentView();
    setupActions(m_left);
    setupActions(m_right);
}

void SwipeCell::setCellStyle(CellDisplayStyle style) {
    m_cellStyle = style;
    // A card row shows the grouped page colour around a separate background view, while a plain
    // row gives that view the colour of the cell. The rebuild below follows because padding and
    // corner radius depend on the style.
    if (style == CellDisplayStyle::card) {
        setBackgroundColor(UIColor::systemGroupedBackground());
        swipeBackgoundView()->setBackgroundColor(
            ColorConstants::secondaryGroupedBackground().value_or(UIColor::white()));
    } else {
        swipeBackgoundView()->setBackgroundColor(backgroundColor());
    }
    setupSwipeContentView();
    setupActions(m_left);
    setupActions(m_right);
}

void SwipeCell::setSwipeContentView(std::shared_ptr<UIView> view) {
    // The old view is moved out first, so that resetSwipeContentView can detach it while the
    // member already names its successor. The old view also loses all its subviews, so a caller
    // who wants to use it again has to fill it again.
    auto old = std::move(m_swipeContentView);
    m_swipeContentView = std::move(view);
    resetSwipeContentView(old);
    setupSwipeContentView();
}

void SwipeCell::setLeftActions(std::optional<std::vector<std::shared_ptr<SwipeActionModel>>> actions) {
    m_leftActions = std::move(actions);
    // The old holders are taken out of the strip before the rebuild, because setupActions starts
    // by emptying the lists through which they are found.
    resetActions(m_left);
    setupActions(m_left);
}

void SwipeCell::setRightActions(std::optional<std::vector<std::shared_ptr<SwipeActionModel>>> actions) {
    m_rightActions = std::move(actions);
    resetActions(m_right);
    setupActions(m_right);
}

void SwipeCell::setHasLongPressActions(bool on) {
    m_hasLongPressActions = on;
    // The recognizer sits on the content view, so content has to be set before this call.
    // Replacing the content detaches the recognizer from the old view, and this setter must then
    // be called again.
    if (m_swipeContentView) m_swipeContentView->addGestureRecognizer(longPressGestureRecognizer());
    longPressGestureRecognizer()->setEnabled(on);
}

void SwipeCell::setHasOverFlowActions(bool on) {
    m_hasOverFlowActions = on;
    updateOverFlowVisibility();
}

void SwipeCell::updateOverFlowVisibility() {
    if (!m_overFlowButton) return;
    // The button shows when three things hold together: the row is not being edited, it is at
    // rest, and overflow actions exist.
    m_overFlowButton->setHidden(
        !(!isEditing() && m_swipeState == SwipeState::homePosition && m_hasOverFlowActions));
}

void SwipeCell::setSwipeState(SwipeState state) {
    // The state is stored and the button updated before the delegate hears of it, because the
    // delegate may call back into this or another cell and must find the new state. The delegate
    // is told even when the state is the same as before.
    m_swipeState = state;
    if (state != SwipeState::homePosition) {
        if (m_overFlowButton) m_overFlowButton->setHidden(true);
    } else if (!isEditing() && m_overFlowButton) {
        m_overFlowButton->setHidden(!m_hasOverFlowActions);
    }
    if (auto owner = delegate()) owner->swipeCellDidChangeState(*this, state);
}

double SwipeCell::contentOffset() const {
    // This is the constraint's constant, so during an animation it already gives the target and
    // not the place seen on screen. At rest it equals padding(), and it is 0 without content.
    return m_leftAnchorConstraint ? m_leftAnchorConstraint->constant() : 0;
}

// --- The content ------------------------------------------------------------------------

void SwipeCell::setupSwipeContentView() {
    // Builds the content's constraints, the selection constraints and the overflow button from the
    // current style, then puts the views into the tree and activates what is needed at once. The
    // selection constraints are only stored here; setSelected and setHighlighted activate them.
    const double p = padding();
    const bool card = m_cellStyle == CellDisplayStyle::card;
    m_leftAnchorConstraint = nullptr;
    m_rightAnchorConstraint = nullptr;
    m_contentConstraints.clear();
    m_contentSelectionConstraints.clear();
    UIView& content = contentView();
    if (m_swipeContentView) {
        m_leftAnchorConstraint = m_swipeContentView->leftAnchor().constraintEqualTo(content.leftAnchor(), p);
        m_rightAnchorConstraint =
            m_swipeContentView->rightAnchor().constraintEqualTo(content.rightAnchor(), -p);
        // The vertical insets apply to cards alone; a plain row fills the content view from top to
        // bottom. The two side constraints join this list but are also kept by name, since
        // setAnchors changes their constants on each move.
        m_contentConstraints = {m_swipeContentView->topAnchor().constraintEqualTo(
                                    content.topAnchor(), card ? m_configuration.topInset : 0),
                                m_swipeContentView->bottomAnchor().constraintEqualTo(
                                    content.bottomAnchor(), card ? -m_configuration.bottomInset : 0),
                                m_leftAnchorConstraint, m_rightAnchorConstraint};
    }
    const auto& selected = selectedBackgroundView();
    // In a card the highlight covers the card background, and in a plain row the whole cell.
    const UIView& selectionTarget = card ? static_cast<const UIView&>(*swipeBackgoundView()) : *this;
    if (selected) {
        m_contentSelectionConstraints = {
            selected->topAnchor().constraintEqualTo(selectionTarget.topAnchor()),
            selected->bottomAnchor().constraintEqualTo(selectionTarget.bottomAnchor()),
            selected->leftAnchor().constraintEqualTo(selectionTarget.leftAnchor()),
            selected->rightAnchor().constraintEqualTo(selectionTarget.rightAnchor())};
    }
    m_overFlowButton = getOverFlowButton();
    // The overlay outlives a rebuild, so its old constraints are switched off before the list is
    // replaced. Otherwise a change of style would leave it tied to both the cell and the card
    // background.
    deactivate(m_selectionViewConstraints);
    const auto& overlay = swipeSelectionView();
    m_selectionViewConstraints = {overlay->topAnchor().constraintEqualTo(selectionTarget.topAnchor()),
                                  overlay->bottomAnchor().constraintEqualTo(selectionTarget.bottomAnchor()),
                                  overlay->leftAnchor().constraintEqualTo(selectionTarget.leftAnchor()),
                                  overlay->rightAnchor().constraintEqualTo(selectionTarget.rightAnchor())};
    // Without content or a selected background nothing can be laid out. The reset drops the
    // constraints and button made above, so a null side constraint tells other methods that there
    // is no content to move.
    if (!m_swipeContentView || m_contentConstraints.empty() || !selected) {
        resetSwipeContentView(nullptr);
        return;
    }
    // The background goes in before the content so that it lies behind it.
    if (card) content.addSubview(swipeBackgoundView());
    content.addSubview(m_swipeContentView);
    if (m_overFlowButton) content.bringSubviewToFront(m_overFlowButton.get());
    // Added to the cell and not to contentView, so the highlight also covers the content view and
    // what is in it.
    addSubview(overlay);
    // With the autoresizing mask still translated, the platform would add constraints of its own
    // that clash with the ones activated below.
    m_swipeContentView->setTranslatesAutoresizingMaskIntoConstraints(false);
    selected->setTranslatesAutoresizingMaskIntoConstraints(false);
    overlay->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Activation has to follow the addSubview calls, because both views of a constraint must share
    // an ancestor by then.
    activate(m_contentConstraints);
    activate(m_selectionViewConstraints);
    if (card) {
        const auto& background = swipeBackgoundView();
        // The background spans the full width of the cell but follows the content's height. It
        // starts 0.3 above the content, which is the border's width, so the top line lies just
        // outside the content instead of under it; the bottom reaches 0.6 below.
        activate({background->topAnchor().constraintEqualTo(m_swipeContentView->topAnchor(), -0.3),
                  background->leftAnchor().constraintEqualTo(leftAnchor()),
                  background->bottomAnchor().constraintEqualTo(m_swipeContentView->bottomAnchor(), 0.6),
                  background->rightAnchor().constraintEqualTo(rightAnchor())});
    }
    m_swipeContentView->layer().setMasksToBounds(false);
    selected->layer().setMasksToBounds(true);
    const double radius = card ? m_configuration.cardCornerRadius : 0;
    m_swipeContentView->layer().setCornerRadius(radius);
    selected->layer().setCornerRadius(radius);
}

void SwipeCell::resetSwipeContentView(const std::shared_ptr<UIView>& oldValue) {
    // With an old view, that view is detached together with its subviews and long press. With
    // null, which setupSwipeContentView passes when it gives up, just the card background goes.
    // The button and constraints are dropped either way.
    if (oldValue) {
        oldValue->removeFromSuperview();
        if (m_swipeBackgoundView) m_swipeBackgoundView->removeFromSuperview();
        // Loops over a copy, because removing a subview changes the list being walked.
        for (const auto& sub : std::vector<std::shared_ptr<UIView>>(oldValue->subviews()))
            sub->removeFromSuperview();
        if (m_longPressGestureRecognizer)
            oldValue->removeGestureRecognizer(m_longPressGestureRecognizer.get());
    } else if (m_swipeBackgoundView) {
        m_swipeBackgoundView->removeFromSuperview();
    }
    if (m_overFlowButton) m_overFlowButton->removeFromSuperview();
    m_overFlowButton = nullptr;
    m_contentConstraints.clear();
    m_contentSelectionConstraints.clear();
    m_leftAnchorConstraint = nullptr;
    m_rightAnchorConstraint = nullptr;
}

std::shared_ptr<UIButton> SwipeCell::getOverFlowButton() {
    // Makes a new button on each call and takes the previous one out of its parent, so colours and
    // handler match the current style and content. Without content there is nothing to place it
    // on, and the result is null.
    if (!m_swipeContentView) return nullptr;
    if (m_overFlowButton) m_overFlowButton->removeFromSuperview();
    auto button = UIView::make<UIButton>();
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    std::weak_ptr<UIView> weak = sharedView();
    button->addHandler(
        Base::weakCallback<SwipeCell>(weak, [](SwipeCell& self, UIControl&) { self.overFlowButtonTapped(); }),
        UIControlEvents::touchUpInside);
    button->setTintColor(tintColor());
    // Template rendering draws the icon in the button's tint, which tintColorDidChange keeps up to
    // date. If the image can't be found the button stays, just without an icon.
    if (auto image = UIImage::named("ic_more_horizontal", frameworkBundle())) {
        button->setImage(image->withRenderingMode(UIImageRenderingMode::alwaysTemplate));
    }
    button->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::center);
    button->setTitleEdgeInsets({5, 2.5, 5, 2.5});
    button->layer().setCornerRadius(15);
    button->setBackgroundColor(m_cellStyle == CellDisplayStyle::card
                                   ? ColorConstants::secondaryGroupedBackground().value_or(UIColor::white())
                                   : backgroundColor().value_or(UIColor::clear()));
    m_swipeContentView->addSubview(button);
    // The trailing edge moves to the left in right-to-left layouts, unlike the strips, which use
    // fixed left and right edges. A 30 by 30 size with a corner radius of 15 makes a circle.
    activateConstraints(
        {{button->topAnchor().constraintEqualTo(m_swipeContentView->topAnchor(), 5),
          button->trailingAnchor().constraintEqualTo(m_swipeContentView->trailingAnchor(), -5)},
         sizeEqualToConstant(*button, {30, 30})});
    button->setAccessibilityIdentifier("QuickView Listing Overflow Button");
    button->setAccessibilityLabel(KQLocalizedString("ui.label.more"));
    return button;
}

// --- Action buttons ----------------------------------------------------------------------

SwipeCell::Constraints SwipeCell::stripConstraintsFor(Side& side) {
    // An empty result means there is no content to attach to, and setupActions takes it as the
    // signal to stop.
    if (!m_swipeContentView) return {};
    const double p = padding();
    const auto& strip = holderStrip(side);
    UIView& content = contentView();
    if (side.isLeft) {
        // The strip's outer edge stays put at the padding while its inner edge follows the
        // content, so the strip grows as the content moves away. The two inequalities let the
        // inner edge lie up to one padding short of the content. In a plain row the padding is 0,
        // so they meet: content moved by 100 gives a strip 100 wide.
        return joinedConstraints(
            {verticalEdgesEqual(*strip, *m_swipeContentView),
             {strip->leftAnchor().constraintEqualTo(content.leftAnchor(), p),
              strip->rightAnchor().constraintLessThanOrEqualTo(m_swipeContentView->leftAnchor()),
              strip->rightAnchor().constraintGreaterThanOrEqualTo(m_swipeContentView->leftAnchor(), -p)}});
    }
    return joinedConstraints(
        {verticalEdgesEqual(*strip, *m_swipeContentView),
         {strip->rightAnchor().constraintEqualTo(content.rightAnchor(), -p),
          strip->leftAnchor().constraintGreaterThanOrEqualTo(m_swipeContentView->rightAnchor()),
          strip->leftAnchor().constraintLessThanOrEqualTo(m_swipeContentView->rightAnchor(), p)}});
}

UIColor SwipeCell::holderColor(std::size_t index, const SwipeActionModel& model) const {
    // An ad-hoc action keeps its own colour. A report action takes the cell's tint mixed with
    // white, 10 percent for the first button and 10 more for each next one, so neighbours can be
    // told apart. For index 1 a component of 0.2 becomes 0.8 * 0.2 + 0.2 = 0.36. From the tenth
    // button on the result is white.
    if (!model.tintBased()) return model.actionColor;
    const UIColor tint = tintColor();
    const double f = 0.1 * double(index + 1);
    auto blend = [f](double component) { return (1 - f) * component + f; };
    return UIColor(blend(tint.redComponent()), blend(tint.greenComponent()), blend(tint.blueComponent()), 1);
}

void SwipeCell::setupActions(Side& side) {
    // Rebuilds one side: strip, holders, buttons and the three constraint sets. The same index k
    // means the same action in the model list, holders and buttons, which buttonTapped and
    // handleTintForSwipeCells rely on.
    side.holders.clear();
    side.buttons.clear();
    side.defaultSet.clear();
    side.stretchingSet.clear();
    side.extendedSet.clear();
    side.stripConstraints = stripConstraintsFor(side);
    const auto& actions = actionsOf(side);
    // With no actions or no content the strip is emptied and taken out, so the side uncovers
    // nothing.
    if (!actions || actions->empty() || side.stripConstraints.empty()) {
        resetActions(side);
        return;
    }
    const bool card = m_cellStyle == CellDisplayStyle::card;
    const auto& strip = holderStrip(side);
    strip->layer().setCornerRadius(card ? m_configuration.cardCornerRadius : 0);
    contentView().addSubview(strip);
    // The content has to lie above the strip, which becomes visible as the content slides away.
    contentView().bringSubviewToFront(m_swipeContentView.get());
    activate(side.stripConstraints);

    const double bw = m_configuration.buttonWidth;
    const double g = separatorWidth();
    const bool border = transitionStyle() == SwipeCellAnimationStyle::borderTransition;
    // A 0-point font would ask for endless lines; a row lower than the
    // insets gets one line.
    const double rowHeight =
        m_swipeContentView ? m_swipeContentView->bounds().height() : contentView().bounds().height();
    std::weak_ptr<UIView> weak = sharedView();
    for (std::size_t k = 0; k < actions->size(); ++k) {
        const auto& model = *(*actions)[k];
        auto holder = UIView::make();
        holder->setTranslatesAutoresizingMaskIntoConstraints(false);
        holder->setBackgroundColor(holderColor(k, model));
        auto button = UIView::make<UIButton>();
        button->setTranslatesAutoresizingMaskIntoConstraints(false);
        const bool left = side.isLeft;
        // The handler captures just a flag for the side and picks the Side from the cell it is
        // given. A captured reference into the cell could outlive the cell, since the button may
        // be held elsewhere.
        button->addHandler(Base::weakCallback<SwipeCell>(weak,
                                                         [left](SwipeCell& self, UIControl& control) {
                                                             self.buttonTapped(
                                                                 left ? self.m_left : self.m_right,
                                                                 static_cast<UIButton&>(control));
                                                         }),
                           UIControlEvents::touchUpInside);
        button->setTintColor(model.tintColor);
        if (model.image)
            button->setImage(model.image->withRenderingMode(UIImageRenderingMode::alwaysTemplate));
        button->setTitle(model.title);
        const UIFont font = model.titleFont.value_or(UIFont::systemFont(16));
        if (auto* label = button->titleLabel()) {
            label->setFont(font);
            label->setTextAlignment(NSTextAlignment::center);
            const double size = font.pointSize();
            // A row 60 high with a 16-point font gives floor(50 / 16) = 3 lines. A row not yet
            // laid out measures 0, which gives a negative count and so falls back to one line. The
            // cap of 20 also keeps the conversion to int in range.
            double lines = size > 0 ? std::floor((rowHeight - 10) / size) : 1;
            if (!std::isfinite(lines) || lines < 1) lines = 1;
            label->setNumberOfLines(int(std::min(lines, 20.0)));
        }
        button->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::center);
        button->setTitleEdgeInsets({5, 2.5, 5, 2.5});
        if (model.image) {
            // The title under the image, 6 apart.
            const CGSize imageSize = model.image->size();
            // A button normally puts its image to the left of its title, and the negative insets
            // cancel that shift. With a 24 by 24 image and a title measuring 40 by 20, the title
            // gets {6, -24, -24, 0} and the image {-26, 0, 0, -40}, which centres both on one
            // axis. These insets replace the ones set above for a bare title.
            button->setTitleEdgeInsets({6, -imageSize.width, -imageSize.height, 0});
            // The box is far larger than a button title needs, so the title is measured without
            // wrapping.
            const CGRect text = TextMeasurer::current().boundingRect(model.title, {1e6, 1e6}, font);
            button->setImageEdgeInsets({-(text.height() + 6), 0, 0, -text.width()});
        }
        holder->addSubview(button);
        // The button keeps its configured width whatever happens to its holder. A holder can thus
        // stretch or shrink as coloured background without squeezing the title.
        Constraints place =
            joinedConstraints({verticalEdgesEqual(*button, *holder),
                               {button->centerYAnchor().constraintEqualTo(holder->centerYAnchor()),
                                button->widthAnchor().constraintEqualToConstant(bw)}});
        // In the border transition the button sticks to the holder's edge nearest the content,
        // because the holder also extends beyond the strip's outer edge and its centre would be
        // off to that side.
        if (!border) {
            place.push_back(button->centerXAnchor().constraintEqualTo(holder->centerXAnchor()));
        } else if (side.isLeft) {
            place.push_back(button->rightAnchor().constraintEqualTo(holder->rightAnchor()));
        } else {
            place.push_back(button->leftAnchor().constraintEqualTo(holder->leftAnchor()));
        }
        activate(place);
        side.buttons.push_back(std::move(button));
        side.holders.push_back(std::move(holder));
    }
    // Added last to first, so the first holder ends up on top. The border transition needs this:
    // its holders all start at the same outer edge, and a later, wider one would cover the first.
    for (auto it = side.holders.rbegin(); it != side.holders.rend(); ++it) strip->addSubview(*it);

    const std::size_t n = side.holders.size();
    for (std::size_t k = 0; k < n; ++k) {
        const auto& holder = side.holders[k];
        // The share of the strip at which holder k ends in the border transition: 1/3, 2/3 and 1
        // for three holders.
        const double m = double(k + 1) / double(n);
        auto common = [&] { return verticalEdgesEqual(*holder, *strip); };
        // Each set gets constraint objects of its own, even where they say the same thing.
        // isSetActive judges a set by its first constraint, so a shared object would make all
        // three sets look active together.
        Constraints def = common(), stretch = common(), extended = common();
        // Mirror images: the left side measures from the strip's left edge,
        // the right side from its right edge.
        auto outer = [&](const std::shared_ptr<UIView>& view, double constant) {
            return side.isLeft ? view->leftAnchor().constraintEqualTo(strip->leftAnchor(), constant)
                               : view->rightAnchor().constraintEqualTo(strip->rightAnchor(), -constant);
        };
        auto inner = [&](const std::shared_ptr<UIView>& view) {
            return side.isLeft ? view->rightAnchor().constraintEqualTo(strip->rightAnchor())
                               : view->leftAnchor().constraintEqualTo(strip->leftAnchor());
        };
        auto afterPrevious = [&](double gap) {
            const auto& previous = side.holders[k - 1];
            return side.isLeft ? holder->leftAnchor().constraintEqualTo(previous->rightAnchor(), gap)
                               : holder->rightAnchor().constraintEqualTo(previous->leftAnchor(), -gap);
        };
        auto shareWidth = [&] {
            return holder->widthAnchor().constraintEqualTo(strip->widthAnchor(), m, bw);
        };
        if (border) {
            // Each holder starts one button width outside the strip and is as wide as its share
            // plus that width. With two buttons of 80 and a strip of 100, the holders end at 50
            // and 100, so their buttons are partly covered; at 160 they end at 80 and 160 and both
            // buttons show in full.
            def.push_back(shareWidth());
            def.push_back(outer(holder, -bw));
            stretch.push_back(shareWidth());
            stretch.push_back(outer(holder, -bw));
            if (k == 0) {
                // The first holder spreads to the content's edge and, being on top, hides the
                // others.
                extended.push_back(outer(holder, -bw));
                extended.push_back(inner(holder));
            } else {
                extended.push_back(shareWidth());
                extended.push_back(outer(holder, -bw));
            }
        } else {
            // In the default set the holders keep the button width and line up from the outer
            // edge; what doesn't fit the strip is clipped.
            def.push_back(holder->widthAnchor().constraintEqualToConstant(bw));
            if (k == 0) {
                def.push_back(outer(holder, 0));
                stretch.push_back(outer(holder, 0));
                extended.push_back(outer(holder, 0));
                extended.push_back(inner(holder));
            } else {
                def.push_back(afterPrevious(g));
                stretch.push_back(afterPrevious(g));
                // Equal widths together with a pinned first and last holder divide the strip
                // evenly. A strip of 302 with three holders and gaps of 1 gives 100 to each.
                stretch.push_back(
                    holder->widthAnchor().constraintEqualTo(side.holders[k - 1]->widthAnchor()));
                // Shrunk to nothing at the content's edge.
                extended.push_back(side.isLeft
                                       ? holder->leftAnchor().constraintEqualTo(strip->rightAnchor())
                                       : holder->rightAnchor().constraintEqualTo(strip->leftAnchor()));
                extended.push_back(inner(holder));
            }
            // The last holder closes the chain at the content's edge. With a single holder k is 0
            // and also last, so it is pinned on both edges and fills the strip.
            if (k + 1 == n) stretch.push_back(inner(holder));
        }
        // The sets are only collected here. The first one becomes active when
        // applyHomePositionConstraints runs, for example at the start of a pan from rest.
        side.defaultSet.insert(side.defaultSet.end(), def.begin(), def.end());
        side.stretchingSet.insert(side.stretchingSet.end(), stretch.begin(), stretch.end());
        side.extendedSet.insert(side.extendedSet.end(), extended.begin(), extended.end());
    }
    setupPanGestureRecognizer();
}

void SwipeCell::resetActions(Side& side) {
    // Takes out the holders and their buttons, then whatever is left in the strip, and detaches
    // the strip. The strip object is kept, so setupActions can add the same one again.
    for (const auto& holder : side.holders) {
        holder->removeFromSuperview();
        for (const auto& sub : std::vector<std::shared_ptr<UIView>>(holder->subviews()))
            sub->removeFromSuperview();
    }
    if (side.strip) {
        for (const auto& sub : std::vector<std::shared_ptr<UIView>>(side.strip->subviews()))
            sub->removeFromSuperview();
        side.strip->removeFromSuperview();
    }
    side.holders.clear();
    side.buttons.clear();
    side.defaultSet.clear();
    side.stretchingSet.clear();
    side.extendedSet.clear();
}

void SwipeCell::setupPanGestureRecognizer() {
    // The pan sits on contentView and not on the swipe content, so it also works on the uncovered
    // strips and survives a change of content.
    contentView().addGestureRecognizer(panGestureRecognizer());
    enablePanForActions();
}

void SwipeCell::enablePanForActions() {
    // Looks at both sides, since one recognizer serves them and one side with actions is enough.
    panGestureRecognizer()->setEnabled(actionCount(m_left) > 0 || actionCount(m_right) > 0);
}

void SwipeCell::handleTintForSwipeCells() {
    for (Side* side : {&m_right, &m_left}) {
        const auto& actions = actionsOf(*side);
        if (!actions || side->holders.empty()) continue;
        // Stops at the shorter of the two lists, so neither index can run past its end. The index
        // goes into holderColor again, which keeps the shade belonging to each position.
        for (std::size_t k = 0; k < actions->size() && k < side->holders.size(); ++k) {
            if ((*actions)[k]->tintBased())
                side->holders[k]->setBackgroundColor(holderColor(k, *(*actions)[k]));
        }
    }
}

// --- Selection, highlight, editing ---------------------------------------------------------

void SwipeCell::setSelected(bool selected, bool animated) {
    auto& overlay = swipeSelectionView();
    // A row without a selection style shows no highlight, whatever the caller asked for.
    if (selectionStyle() == UITableViewCellSelectionStyle::none) {
        overlay->setAlpha(0);
        UITableViewCell::setHighlighted(false, animated);
        return;
    }
    // Outside editing, a row without a tap action can't stay selected, so the request is turned
    // into a deselection.
    if (!isEditing() && !m_hasTapAction) {
        overlay->setAlpha(0);
        UITableViewCell::setSelected(false, animated);
        return;
    }
    // The base class goes first, because the flags read next and the platform's selected
    // background depend on its result.
    UITableViewCell::setSelected(selected, animated);
    const bool shown = isSelected() || isHighlighted();
    overlay->setAlpha(shown ? 1 : 0);
    if (auto owner = delegate()) owner->dismissCurrentSwipedCell();
    if (shown) {
        activateSelection(*this, m_contentSelectionConstraints);
        // A selected or highlighted row can't be swiped; the pan comes back when both flags are
        // off.
        panGestureRecognizer()->setEnabled(false);
    } else {
        deactivate(m_contentSelectionConstraints);
        enablePanForActions();
    }
}

void SwipeCell::setHighlighted(bool highlighted, bool animated) {
    auto& overlay = swipeSelectionView();
    // The listener is told before any check, so it also hears touches on rows that refuse the
    // highlight.
    if (highlighted) touchesBegan();
    // Four cases refuse the highlight: no selection style, no tap action outside editing, a row
    // that is swiped open, and a row already selected. The selected row keeps its overlay, so that
    // a touch doesn't make its selection vanish.
    if (selectionStyle() == UITableViewCellSelectionStyle::none || (!isEditing() && !m_hasTapAction) ||
        m_swipeState != SwipeState::homePosition || isSelected()) {
        overlay->setAlpha(isSelected() && selectionStyle() != UITableViewCellSelectionStyle::none ? 1 : 0);
        UITableViewCell::setHighlighted(false, animated);
        return;
    }
    UITableViewCell::setHighlighted(highlighted, animated);
    if (highlighted) {
        activateSelection(*this, m_contentSelectionConstraints);
        panGestureRecognizer()->setEnabled(false);
        // The state is homePosition at this point. Content at rest has a ratio of 0, which no
        // threshold of zero or more lets through, so this call ends in setToHomePosition and
        // settles the row.
        swipeEnded();
    } else {
        deactivate(m_contentSelectionConstraints);
        enablePanForActions();
    }
    overlay->setAlpha(isSelected() || isHighlighted() ? 1 : 0);
}

void SwipeCell::setEditing(bool editing, bool animated) {
    // The base class goes first so that isEditing() gives the new value while the open row closes,
    // since setSwipeState asks for it when deciding about the overflow button.
    UITableViewCell::setEditing(editing, animated);
    if (auto owner = delegate()) owner->dismissCurrentSwipedCell();
    if (m_overFlowButton) m_overFlowButton->setHidden(editing || !m_hasOverFlowActions);
}

void SwipeCell::tintColorDidChange() {
    UITableViewCell::tintColorDidChange();
    if (m_overFlowButton) m_overFlowButton->setTintColor(tintColor());
    handleTintForSwipeCells();
}

void SwipeCell::traitCollectionDidChange(const UITraitCollection* previous) {
    UITableViewCell::traitCollectionDidChange(previous);
    // A layer keeps the fixed colour it was given and doesn't follow a switch between light and
    // dark, so the border colour is set again when the style changes.
    if (previous && previous->userInterfaceStyle != traitCollection().userInterfaceStyle &&
        m_swipeBackgoundView) {
        m_swipeBackgoundView->layer().setBorderColor(tableSeparatorColor());
    }
}

void SwipeCell::touchesBegan() {
    if (auto listener = interactionDelegate()) listener->didInteract(*this);
}

// --- The gesture ----------------------------------------------------------------------------

bool SwipeCell::gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) {
    if (&recognizer == m_panGestureRecognizer.get()) {
        // The pan starts when the movement is at least as wide as it is tall; otherwise it is left
        // to the table to scroll. A translation of (5, -3) begins a swipe and (2, 6) does not.
        // Equal amounts count as a swipe.
        if (isEditing() || !m_swipeContentView) return false;
        const CGPoint t = m_panGestureRecognizer->translation(m_swipeContentView.get());
        return std::abs(t.x) >= std::abs(t.y);
    }
    if (&recognizer == m_longPressGestureRecognizer.get()) return !isEditing();
    return UIGestureRecognizerDelegate::gestureRecognizerShouldBegin(recognizer);
}

void SwipeCell::swipeCellTriggered(UIGestureRecognizer& recognizer) {
    // The cast holds because this handler is wired to the pan recognizer alone.
    auto& pan = static_cast<UIPanGestureRecognizer&>(recognizer);
    switch (recognizer.state()) {
        case UIGestureRecognizerState::began:
            m_swipeStartPoint = pan.translation(&contentView());
            // From rest, the default constraint set is activated and laid out without animation
            // before the first move. Since swipeChanged switches sets by asking which one is
            // active, it needs this starting point. An open row keeps the set it has.
            if (m_swipeState == SwipeState::homePosition) setToHomePosition(false);
            break;
        case UIGestureRecognizerState::changed:
            swipeChanged(pan);
            break;
        case UIGestureRecognizerState::ended:
            swipeEnded();
            break;
        case UIGestureRecognizerState::cancelled:
            // A cancelled pan closes the row and runs no action, however far it was dragged.
            setToHomePosition(true);
            break;
        default:
            break;
    }
}

double SwipeCell::getTotalTranslation(double delta) const {
    // Turns the finger's movement into the left constraint's constant. The states left and right
    // name the direction of the drag, so left uncovers the right-hand buttons.
    const double p = padding();
    const double L = actionsWidth(m_left) + (m_cellStyle == CellDisplayStyle::card ? 2 * p : 0);
    const double R = actionsWidth(m_right) + (m_cellStyle == CellDisplayStyle::card ? 2 * p : 0);
    switch (m_swipeState) {
        case SwipeState::homePosition:
            return 0;
        case SwipeState::left:
            // The clamp at the padding keeps a drag from crossing its rest position and uncovering
            // the other side within the same pan.
            return actionCount(m_right) > 0 ? std::min(delta, p) : p;
        case SwipeState::right:
            return actionCount(m_left) > 0 ? std::max(delta, p) : p;
        case SwipeState::leftButtonShown:
            // An open row starts from its open offset. In a plain row with two buttons of 80, L is
            // 160: dragging back by 60 gives 100, and dragging back by 200 stops at 0. The right
            // side mirrors this with negative offsets.
            return std::max(L + delta, p);
        case SwipeState::rightButtonShown:
            return std::min(delta - R, p);
    }
    return 0;
}

bool SwipeCell::isSetActive(const Constraints& set) {
    // The first constraint stands for the whole set, as sets are switched as a whole. An empty set
    // counts as inactive, so a side without actions passes through the checks in swipeChanged
    // untouched.
    return !set.empty() && set.front()->isActive();
}

void SwipeCell::swipeChanged(UIPanGestureRecognizer& pan) {
    if (!m_swipeStartPoint) return;
    const CGPoint now = pan.translation(&contentView());
    const double delta = now.x - m_swipeStartPoint->x;
    if (m_swipeState == SwipeState::homePosition) {
        // From rest, the first movement towards a side that has actions fixes the direction for
        // this pan.
        if (delta > 0 && actionCount(m_left) > 0) {
            setSwipeState(SwipeState::right);
        } else if (delta < 0 && actionCount(m_right) > 0) {
            setSwipeState(SwipeState::left);
        }
    }
    if (m_swipeState == SwipeState::homePosition) {
        // Without actions in that direction the row stays put and the start point follows the
        // finger. When the finger turns round, the distance is counted from the turning point and
        // the content doesn't jump.
        m_swipeStartPoint = now;
        return;
    }
    const double t = getTotalTranslation(delta);
    setAnchors(t);
    const double p = padding();
    const double W = m_swipeContentView ? m_swipeContentView->bounds().width() : 0;
    const double L = actionsWidth(m_left) + (m_cellStyle == CellDisplayStyle::card ? 2 * p : 0);
    const double WR = actionsWidth(m_right);
    const bool towardLeft = m_swipeState == SwipeState::right || m_swipeState == SwipeState::leftButtonShown;
    const bool towardRight = m_swipeState == SwipeState::left || m_swipeState == SwipeState::rightButtonShown;
    // Past this share of the content width the first button takes over the strip. With a width of
    // 320 and a threshold of 0.6, for example, that happens at 192.
    if (W > 0 && std::abs(t) >= W * m_configuration.showExtendedThreshold) {
        if (isSetActive(m_left.stretchingSet) && towardLeft) {
            // The feedback comes once per crossing: after applyExtended the stretching set is
            // inactive, so further moves beyond the threshold don't enter this branch.
            generateHapticFeedback();
            applyExtended(m_left);
        } else if (isSetActive(m_right.stretchingSet) && towardRight) {
            generateHapticFeedback();
            applyExtended(m_right);
        }
    } else if (t >= L - 2 * p) {
        // In a card L holds two extra paddings, so L - 2 * p is the plain width of the buttons in
        // both styles. From there on they share the additional room. Coming back from the extended
        // set gives feedback, whereas arriving from the default set does not.
        if (isSetActive(m_left.extendedSet) && towardLeft) {
            generateHapticFeedback();
            applyStretching(m_left);
        } else if (isSetActive(m_left.defaultSet) && towardLeft) {
            applyStretching(m_left);
        }
    } else if (t >= p) {
        // The buttons no longer fit side by side, so they return to their fixed widths and are
        // clipped instead of squeezed.
        if (isSetActive(m_left.stretchingSet) && towardLeft) applyHomePositionConstraints();
    } else if (m_cellStyle == CellDisplayStyle::card && t > -p && t > -WR) {
        // Within one padding of zero a card is near its rest position and counts for neither side,
        // so both go back to the default set.
        applyHomePositionConstraints();
    } else if (t > -WR) {
        if (isSetActive(m_right.stretchingSet) && towardRight) applyHomePositionConstraints();
    } else {
        // Offsets to the left are negative, so at or below -WR the right-hand buttons are fully
        // uncovered. This mirrors the left side above.
        if (isSetActive(m_right.extendedSet) && towardRight) {
            generateHapticFeedback();
            applyStretching(m_right);
        } else if (isSetActive(m_right.defaultSet) && towardRight) {
            applyStretching(m_right);
        }
    }
    // Animating each move smooths the change between constraint sets; the offset itself was
    // already set above.
    performLayoutChanges(true, nullptr);
}

double SwipeCell::getAbsoluteTranslationRatio() const {
    if (!m_leftAnchorConstraint || !m_swipeContentView) return 0;
    // How far the content stands from rest, as a share of its width: a plain row 320 wide at
    // offset -80 gives 0.25. The sign is dropped, and swipeEnded learns the side from the state.
    // Before layout the width is 0 and the ratio is 0 as well.
    const double W = m_swipeContentView->bounds().width();
    if (W <= 0) return 0;
    return std::abs(m_leftAnchorConstraint->constant() - padding()) / W;
}

double SwipeCell::getActionTranslationRatio() const {
    if (!m_leftAnchorConstraint) return 0;
    const double p = padding();
    const double c = m_leftAnchorConstraint->constant();
    const bool card = m_cellStyle == CellDisplayStyle::card;
    // How far an open row has been pushed back towards rest, relative to the strip's present
    // width. In a plain row with L = 160 moved back to offset 100, the strip is 100 wide and the
    // ratio is 60 / 100 = 0.6. Pulling it further open gives a negative value.
    if (m_swipeState == SwipeState::leftButtonShown) {
        const double L = actionsWidth(m_left) + (card ? 2 * p : 0);
        const double width = m_left.strip ? m_left.strip->bounds().width() : 0;
        return width > 0 ? (L - c) / width : 0;
    }
    const double R = actionsWidth(m_right) + (card ? 2 * p : 0);
    const double width = m_right.strip ? m_right.strip->bounds().width() : 0;
    return width > 0 ? (c + R) / width : 0;
}

void SwipeCell::swipeEnded() {
    // Decides where the row comes to rest once the finger lifts. The order matters: a long drag
    // runs the first action, a short one closes the row, and for what lies between the state
    // decides.
    const double a = getAbsoluteTranslationRatio();
    const double r = getActionTranslationRatio();
    const bool towardLeft = m_swipeState == SwipeState::right || m_swipeState == SwipeState::leftButtonShown;
    if (a > m_configuration.showExtendedThreshold) {
        if (towardLeft) {
            setToLeftButtonExtendedPosition(true);
        } else {
            setToRightButtonExtendedPosition(true);
        }
        return;
    }
    if (a <= m_configuration.showActionsThreshold) {
        setToHomePosition(true);
        return;
    }
    // Only the two open states below use this value. For a row that was closed when the pan began,
    // the distance alone decides.
    const bool pushedBack = r > m_configuration.dismissActionsThreshold;
    switch (m_swipeState) {
        case SwipeState::homePosition:
            setToHomePosition(true);
            break;
        case SwipeState::left:
            // The drag went left, so the right-hand buttons stay open.
            setToRightButtonShownPosition(true);
            break;
        case SwipeState::right:
            setToLeftButtonShownPosition(true);
            break;
        case SwipeState::leftButtonShown:
            // An open row closes once it has been pushed back far enough; otherwise it springs
            // open again to its full button width.
            if (pushedBack) {
                setToHomePosition(true);
            } else {
                setToLeftButtonShownPosition(true);
            }
            break;
        case SwipeState::rightButtonShown:
            if (pushedBack) {
                setToHomePosition(true);
            } else {
                setToRightButtonShownPosition(true);
            }
            break;
    }
}

void SwipeCell::setAnchors(double offset) {
    // Both edges move by the same amount, so the content slides without changing its width. With a
    // padding of 16, rest is 16 on the left and 16 - 32 = -16 on the right; offset 96 gives 96 and
    // 64.
    if (m_leftAnchorConstraint) m_leftAnchorConstraint->setConstant(offset);
    if (m_rightAnchorConstraint) m_rightAnchorConstraint->setConstant(offset - 2 * padding());
}

void SwipeCell::applyHomePositionConstraints() {
    // Also used in the middle of a drag, when the buttons are only partly uncovered. A side
    // without holders is skipped.
    for (Side* side : {&m_left, &m_right}) {
        if (side->holders.empty()) continue;
        // The old sets go off before the new one comes on, because they place the same holders
        // differently and would conflict if active together.
        deactivate(side->stretchingSet);
        deactivate(side->extendedSet);
        activate(side->defaultSet);
    }
}

void SwipeCell::applyStretching(Side& side) {
    deactivate(side.defaultSet);
    deactivate(side.extendedSet);
    activate(side.stretchingSet);
}

void SwipeCell::applyExtended(Side& side) {
    deactivate(side.defaultSet);
    deactivate(side.stretchingSet);
    activate(side.extendedSet);
}

void SwipeCell::setToHomePosition(bool animated) {
    // Pending layout is finished first, so the animation below starts from where the row really is
    // and doesn't animate older changes along with it.
    layoutIfNeeded();
    applyHomePositionConstraints();
    setAnchors(padding());
    setSwipeState(SwipeState::homePosition);
    performLayoutChanges(animated, nullptr);
}

void SwipeCell::setToLeftButtonShownPosition(bool animated) {
    layoutIfNeeded();
    // At the open offset a plain strip is exactly as wide as its buttons, so stretching gives each
    // one its normal width and is already active if the user pulls further.
    applyStretching(m_left);
    setAnchors(padding() + actionsWidth(m_left));
    setSwipeState(SwipeState::leftButtonShown);
    performLayoutChanges(animated, nullptr);
}

void SwipeCell::setToRightButtonShownPosition(bool animated) {
    layoutIfNeeded();
    applyStretching(m_right);
    setAnchors(padding() - actionsWidth(m_right));
    setSwipeState(SwipeState::rightButtonShown);
    performLayoutChanges(animated, nullptr);
}

void SwipeCell::setToLeftButtonExtendedPosition(bool animated) {
    // The content's width is needed as the distance to travel, so without content nothing happens.
    if (!m_swipeContentView) return;
    layoutIfNeeded();
    applyExtended(m_left);
    // Pushes the content out by its full width, so the first button fills the row before its
    // action runs.
    setAnchors(padding() + m_swipeContentView->bounds().width());
    setSwipeState(SwipeState::leftButtonShown);
    std::weak_ptr<UIView> weak = sharedView();
    // The action waits for the animation to end. The callback holds the cell weakly, so a cell
    // released in the meantime runs no action.
    performLayoutChanges(animated, Base::weakCallback<SwipeCell>(weak, [](SwipeCell& self, bool) {
                             self.fireFirstAction(self.m_left);
                         }));
}

void SwipeCell::setToRightButtonExtendedPosition(bool animated) {
    if (!m_swipeContentView) return;
    layoutIfNeeded();
    applyExtended(m_right);
    setAnchors(padding() - m_swipeContentView->bounds().width());
    setSwipeState(SwipeState::rightButtonShown);
    std::weak_ptr<UIView> weak = sharedView();
    performLayoutChanges(animated, Base::weakCallback<SwipeCell>(weak, [](SwipeCell& self, bool) {
                             self.fireFirstAction(self.m_right);
                         }));
}

void SwipeCell::fireFirstAction(Side& side) {
    if (side.buttons.empty()) return;
    // Goes through the button's own tap event, so a full swipe takes the same path as a tap:
    // buttonTapped closes the row and tells the delegate.
    side.buttons.front()->sendActions(UIControlEvents::touchUpInside);
}

void SwipeCell::performLayoutChanges(bool animated, std::function<void(bool)> completion) {
    // Without animation the completion is not called, so a caller who depends on it has to pass
    // true.
    if (!animated) {
        layoutIfNeeded();
        setAlphaForActionHolderViews();
        return;
    }
    std::weak_ptr<UIView> weak = sharedView();
    // Two animations run side by side: a spring moves the content, and a plain one fades the
    // strips so that their alpha doesn't bounce. The new constants are already set, so laying out
    // inside the block is what animates them.
    UIView::animate(
        m_configuration.animationTime, 0, m_configuration.springDamping, 30, UIViewAnimationOptions::none,
        Base::weakCallback(weak, [](UIView& self) { self.layoutIfNeeded(); }), std::move(completion));
    UIView::animate(m_configuration.animationTime, Base::weakCallback<SwipeCell>(weak, [](SwipeCell& self) {
                        self.setAlphaForActionHolderViews();
                    }));
}

void SwipeCell::setAlphaForActionHolderViews() {
    if (!m_leftAnchorConstraint) return;
    // In the border transition the strips stay opaque, as the buttons there slide out from behind
    // one another instead of fading in.
    if (transitionStyle() == SwipeCellAnimationStyle::borderTransition) {
        if (m_left.strip) m_left.strip->setAlpha(1);
        if (m_right.strip) m_right.strip->setAlpha(1);
        return;
    }
    const double p = padding();
    const bool card = m_cellStyle == CellDisplayStyle::card;
    // The alpha follows the offset the row is heading for. In a plain row with 160 of left
    // buttons, offset 80 gives 80 / 160 = 0.5 and the fully open row gives 1. The right side does
    // the same with negative offsets.
    const double c = m_leftAnchorConstraint->constant();
    const double L = actionsWidth(m_left) + (card ? 2 * p : 0);
    const double R = actionsWidth(m_right) + (card ? 2 * p : 0);
    const double q = card ? p : 0;
    // Zero-width strips (no actions on a side) stay clear instead of NaN.
    if (m_left.strip) m_left.strip->setAlpha(L - p != 0 ? (c - p) / (L - p) : 0);
    if (m_right.strip) m_right.strip->setAlpha(q + R != 0 ? (q - c) / (q + R) : 0);
}

void SwipeCell::generateHapticFeedback() {
    if (!m_feedbackGenerator) m_feedbackGenerator = std::make_shared<UINotificationFeedbackGenerator>();
    m_feedbackGenerator->notificationOccurred(UINotificationFeedbackType::success);
}

void SwipeCell::buttonTapped(Side& side, UIButton& button) {
    // The open row is closed before the action is delivered, so the delegate's handler finds no
    // row open.
    if (auto owner = delegate()) owner->dismissCurrentSwipedCell();
    // The button's place in the list gives the index of its action. A button that is no longer
    // listed, or an index past the end of the actions, is ignored.
    auto found = std::find_if(side.buttons.begin(), side.buttons.end(),
                              [&](const std::shared_ptr<UIButton>& b) { return b.get() == &button; });
    const auto& actions = actionsOf(side);
    if (found == side.buttons.end() || !actions) return;
    const auto index = std::size_t(found - side.buttons.begin());
    if (index >= actions->size()) return;
    // Copying the shared pointer keeps the model alive while the delegate runs, even if the
    // handler replaces this cell's actions.
    auto model = (*actions)[index];
    auto owner = delegate();
    if (!owner) return;
    // The delegate hears the logical side, whichever way the layout runs.
    const bool reportLeft = side.isLeft != isRightToLeft();
    if (reportLeft) {
        owner->swipeCellDidSelectLeftAction(*this, *model);
    } else {
        owner->swipeCellDidSelectRightAction(*this, *model);
    }
}

void SwipeCell::longPressTriggered(UIGestureRecognizer& recognizer) {
    // The recognizer fires again when the finger moves and lifts; reacting to began alone gives
    // one report per press.
    if (recognizer.state() != UIGestureRecognizerState::began) return;
    auto owner = delegate();
    if (!owner) return;
    owner->dismissCurrentSwipedCell();
    owner->didLongPressCell(*this);
}

void SwipeCell::overFlowButtonTapped() {
    auto owner = delegate();
    if (!owner || !m_overFlowButton) return;
    // A local pointer keeps the button alive for the call below, since the delegate's work may
    // rebuild the content and clear the member.
    auto button = m_overFlowButton;
    owner->dismissCurrentSwipedCell();
    owner->overFlowMenuTappedOnCell(*this, *button);
}

}  // namespace plexora
