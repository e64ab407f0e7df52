/*
 * Builds a horizontal strip of text buttons inside a bar and turns each press into a delegate
 * call. A new state sets the height and corner radius, fills the stack view and then schedules a
 * width update. Each button carries its position as a tag, and the press handlers use that tag to
 * look the filter or action up in the stored state, so row and state must change together. Colours
 * come from the delegate's theme, read when a state is applied and again when the tint changes.
 */
#include "Report/ViewElements/ReportHeaderView.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIStackView+Arranged.h"
#include "Extensions/UIView+Layout.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "Report/ReportUI.h"
#include "SectionList/Utils/FontManager.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UIToolbar.h"

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;
namespace Colors = ReportColor::QuickView::ReportHeader;

ReportHeaderViewDelegate::~ReportHeaderViewDelegate() = default;

// --- Pieces -------------------------------------------------------------------------------

std::shared_ptr<UIButton> ReportHeaderView::ViewFactory::customFilterButton() {
    // The insets are 5 points above and below and 25 at the sides. They count towards the chip's
    // intrinsic width, and so towards the strip width computed later.
    auto button = UIButton::button(UIButtonType::system);
    button->titleLabel()->setFont(FontManager::shared().customFont(14, UIFontWeight::medium, std::nullopt));
    button->setContentEdgeInsets(UIEdgeInsets{5, 25, 5, 25});
    return button;
}

std::shared_ptr<UIButton> ReportHeaderView::ViewFactory::actionButton() {
    auto button = UIButton::button(UIButtonType::system);
    button->titleLabel()->setFont(FontManager::shared().customFont(14, UIFontWeight::regular, std::nullopt));
    button->setContentEdgeInsets(UIEdgeInsets{5, 20, 5, 20});
    return button;
}

std::shared_ptr<UIView> ReportHeaderView::ViewFactory::seperator() {
    auto line = UIView::make();
    line->setTag(seperatorTag);
    line->setTranslatesAutoresizingMaskIntoConstraints(false);
    // This colour is only a starting value: the code that fills the row replaces it with the
    // theme's. With no label colour the line gets no background.
    line->setBackgroundColor(ColorConstants::label()
                                 ? std::optional<UIColor>(ColorConstants::label()->withAlphaComponent(0.1))
                                 : std::nullopt);
    line->widthAnchor().constraintEqualToConstant(1)->setActive(true);
    return line;
}

// --- Construction -------------------------------------------------------------------------

ReportHeaderView::ReportHeaderView(CGRect frame)
    : UIView(frame),
      m_toolBar(UIView::make<UIToolbar>()),
      m_contentView(UIView::make()),
      m_scrollView(UIView::make<UIScrollView>()),
      m_stackView(UIView::make<UIStackView>()) {
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_stackView->setAxis(NSLayoutConstraintAxis::horizontal);
    m_stackView->setDistribution(UIStackViewDistribution::fill);
    // Separators fix only their width, so fill alignment is what stretches them to the height of
    // the row.
    m_stackView->setAlignment(UIStackViewAlignment::fill);
    // The views must be in one hierarchy before constraints between them are activated, so this
    // order matters.
    setupViews();
    setupConstraints();
}

ReportHeaderView::~ReportHeaderView() = default;

std::string ReportHeaderView::className() const {
    return "ReportHeaderView";
}

void ReportHeaderView::setupViews() {
    // The bar draws no background or hairline of its own.
    auto empty = std::make_shared<UIImage>(CGSize(0, 0), 1);
    m_toolBar->setShadowImage(empty, UIBarPosition::any);
    m_toolBar->setBackgroundImage(empty, UIBarPosition::any, UIBarMetrics::default_);
    // Without clipping, the corner radius would not cut off buttons that scroll past the rounded
    // ends.
    m_scrollView->layer().setMasksToBounds(true);
    m_contentView->layer().setMasksToBounds(true);
    // Later subviews draw on top: the toolbar is the backdrop, the content view paints the rounded
    // background, and the scroll view carries the buttons over it.
    addSubview(m_toolBar);
    addSubview(m_contentView);
    addSubview(m_scrollView);
    m_scrollView->addSubview(m_stackView);
}

void ReportHeaderView::setupConstraints() {
    // The bar itself is in this list, so whoever places it must position it with constraints and
    // not by frame.
    for (UIView* view :
         {static_cast<UIView*>(this), m_contentView.get(), static_cast<UIView*>(m_scrollView.get()),
          static_cast<UIView*>(m_stackView.get()), static_cast<UIView*>(m_toolBar.get())}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    // Height and width start at 0 and are kept as members because later code changes only their
    // constants.
    m_heightConstraint = heightAnchor().constraintEqualToConstant(0);
    m_widthConstraint = m_scrollView->widthAnchor().constraintEqualToConstant(0);
    // The vertical insets of 5 and 15 leave 65 - 5 - 15 = 45 points for the strip when the bar is
    // filled. Tying the stack's sides to the scroll view defines the width of the scrollable
    // content, while the strip itself is centred in the bar.
    activateConstraints({edgesEqual(*m_toolBar, *this),
                         edgesEqual(*m_contentView, *m_scrollView),
                         verticalEdgesEqual(*m_scrollView, *this, 5, 15),
                         horizontalEdgesEqual(*m_stackView, *m_scrollView),
                         {m_heightConstraint, m_widthConstraint,
                          m_scrollView->leadingAnchor().constraintGreaterThanOrEqualTo(leadingAnchor(), 15),
                          m_scrollView->trailingAnchor().constraintLessThanOrEqualTo(trailingAnchor(), -15),
                          m_scrollView->centerXAnchor().constraintEqualTo(centerXAnchor()),
                          m_stackView->centerYAnchor().constraintEqualTo(m_scrollView->centerYAnchor())}});
}

// --- Colours ------------------------------------------------------------------------------

RR::ThemeInfo ReportHeaderView::theme() const {
    // A missing delegate and a delegate without a theme both end in the default theme, so callers
    // need no null case.
    auto owner = delegate();
    auto theme = owner ? owner->getTheme() : std::nullopt;
    return theme ? *theme : RR::ThemeInfo::default_();
}

UIColor ReportHeaderView::buttonTintColor(const RR::ThemeInfo& theme) const {
    return theme.isSolidTheme() ? getSolidThemeTintColor(theme) : tintColor();
}

UIColor ReportHeaderView::alphaTintColor(const RR::ThemeInfo& theme) const {
    // The faded variant keeps 0.6 of the colour on a solid theme and 0.4 otherwise.
    return buttonTintColor(theme).withAlphaComponent(theme.isSolidTheme() ? 0.6 : 0.4);
}

std::optional<UIColor> ReportHeaderView::seperatorColor(const RR::ThemeInfo& theme) const {
    if (theme.isSolidTheme()) return getSolidThemeTintColor(theme).withAlphaComponent(0.1);
    const auto& label = ColorConstants::label();
    return label ? std::optional<UIColor>(label->withAlphaComponent(0.1)) : std::nullopt;
}

// --- The row ------------------------------------------------------------------------------

std::vector<std::shared_ptr<UIButton>> ReportHeaderView::buttons() const {
    std::vector<std::shared_ptr<UIButton>> found;
    for (const auto& view : m_stackView->arrangedSubviews()) {
        // The cast is what leaves separators out, since they are plain views.
        if (auto button = std::dynamic_pointer_cast<UIButton>(view)) found.push_back(std::move(button));
    }
    return found;
}

void ReportHeaderView::clearRow() {
    removeAllArrangedSubviews(*m_stackView);
}

void ReportHeaderView::addToRow(const std::shared_ptr<UIView>& view) {
    m_stackView->addArrangedSubview(view);
}

void ReportHeaderView::wire(UIButton& button, void (ReportHeaderView::*action)(UIControl&)) {
    button.addTarget(std::static_pointer_cast<ReportHeaderView>(sharedView()), action,
                     UIControlEvents::touchUpInside);
}

void ReportHeaderView::setAllButtonsInStackViewEnabled(bool enabled) {
    for (const auto& button : buttons()) {
        if (button->isEnabled() != enabled) button->setEnabled(enabled);
    }
}

void ReportHeaderView::updateWidthConstraint() {
    std::weak_ptr<UIView> weak = sharedView();
    // The width is read when the block runs, not when it is queued, so after several quick state
    // changes each pending block measures the row as it then stands. The weak pointer lets the
    // view go away during the 0.1 second wait.
    Dispatch::DispatchQueue::main().asyncAfter(
        0.1, Base::weakCallback<ReportHeaderView>(weak, [](ReportHeaderView& self) {
            // The row's own width: a scroll view's content is not squeezed by the strip.
            self.m_widthConstraint->setConstant(self.m_stackView->intrinsicContentSize().width);
        }));
}

// --- States -------------------------------------------------------------------------------

void ReportHeaderView::setState(State state) {
    // The theme is resolved once, so one pass over the row uses one set of colours.
    const auto resolved = theme();
    if (const auto* filters = std::get_if<CustomFilters>(&state)) {
        applyCustomFilters(*filters, resolved);
    } else if (const auto* actions = std::get_if<ReportActions>(&state)) {
        applyReportActions(*actions, resolved);
    } else {
        // Hiding only collapses the height and leaves the old buttons in the stack. They are
        // cleared when the next visible state is applied.
        m_heightConstraint->setConstant(0);
    }
    // Stored last on purpose: applyCustomFilters compares the new filters with the old m_state,
    // and both apply methods hold references into the state that is moved here.
    m_state = std::move(state);
}

void ReportHeaderView::applyCustomFilters(const CustomFilters& state, const RR::ThemeInfo& theme) {
    m_heightConstraint->setConstant(filledHeight);
    m_contentView->layer().setCornerRadius(10);
    m_scrollView->layer().setCornerRadius(10);
    const auto* current = std::get_if<CustomFilters>(&m_state);
    // Chips are reused only when the previous state also showed filters and the count is equal.
    // Going from three filters to three others changes titles, tags and enabled flags; going from
    // three to two rebuilds the row as three chips and two separators.
    if (!current || current->filters.size() != state.filters.size()) {
        clearRow();
        const bool solid = theme.isSolidTheme();
        auto makeChip = [&](void (ReportHeaderView::*action)(UIControl&)) {
            auto chip = ViewFactory::customFilterButton();
            chip->setTitleColor(
                solid ? std::optional<UIColor>(alphaTintColor(theme)) : Colors::buttonLabelNormal(),
                UIControlState::normal);
            chip->setTitleColor(alphaTintColor(theme), UIControlState::highlighted);
            chip->setTitleColor(buttonTintColor(theme), UIControlState::disabled);
            wire(*chip, action);
            addToRow(chip);
        };
        makeChip(&ReportHeaderView::didRemoveCustomFilter);
        for (std::size_t i = 0; i < state.filters.size(); ++i) {
            auto line = ViewFactory::seperator();
            line->setBackgroundColor(seperatorColor(theme));
            addToRow(line);
            makeChip(&ReportHeaderView::didSelectCustomFilter);
        }
    }
    // -1 stands for the report's own chip, and it stays selected when no filter is chosen or the
    // chosen one is not in the list.
    long selected = -1;
    if (state.selectedFilter) {
        for (std::size_t i = 0; i < state.filters.size(); ++i) {
            if (state.filters[i] == *state.selectedFilter) {
                selected = long(i);
                break;
            }
        }
    }
    // Reused chips may still hold the previous selection, so all are enabled before one is
    // disabled.
    setAllButtonsInStackViewEnabled(true);
    // Counting from -1 lines the chips up with the filters. With filters A, B, C and B selected,
    // the tags run -1, 0, 1, 2 and the third chip, tag 1, is disabled.
    long index = -1;
    for (const auto& chip : buttons()) {
        if (index < 0) {
            chip->setTitle(state.reportName, UIControlState::normal);
        } else if (std::size_t(index) < state.filters.size()) {
            chip->setTitle(state.filters[std::size_t(index)].name, UIControlState::normal);
        }
        chip->setTag(index);
        if (index == selected) chip->setEnabled(false);
        ++index;
    }
    updateWidthConstraint();
}

void ReportHeaderView::applyReportActions(const ReportActions& state, const RR::ThemeInfo& theme) {
    m_heightConstraint->setConstant(filledHeight);
    // A capsule of the 45-point strip.
    m_contentView->layer().setCornerRadius(22.5);
    m_scrollView->layer().setCornerRadius(22.5);
    // Unlike the filter chips, action buttons are rebuilt on every call, even for an equal list.
    clearRow();
    for (std::size_t i = 0; i < state.actions.size(); ++i) {
        // Lines go only between buttons: three actions give two separators, and an empty list
        // gives an empty row.
        if (i > 0) {
            auto line = ViewFactory::seperator();
            line->setBackgroundColor(seperatorColor(theme));
            addToRow(line);
        }
        auto button = ViewFactory::actionButton();
        button->setTitleColor(buttonTintColor(theme), UIControlState::normal);
        button->setTitleColor(alphaTintColor(theme), UIControlState::highlighted);
        button->setTitleColor(alphaTintColor(theme), UIControlState::disabled);
        button->setTitle(state.actions[i].buttonTitle(), UIControlState::normal);
        // didPressAction uses this tag as the index into the stored actions.
        button->setTag(long(i));
        wire(*button, &ReportHeaderView::didPressAction);
        addToRow(button);
    }
    updateWidthConstraint();
}

void ReportHeaderView::tintColorDidChange() {
    UIView::tintColorDidChange();
    const auto resolved = theme();
    const bool solid = resolved.isSolidTheme();
    auto bar = navigationBar();
    // The toolbar is translucent only when the theme is not solid and a navigation bar is set that
    // is itself translucent; with no navigation bar it is opaque.
    m_toolBar->setTranslucent(!solid && bar && bar->isTranslucent());
    m_toolBar->setBarTintColor(solid ? getThemeColour(resolved, false) : ColorConstants::background());
    m_contentView->setBackgroundColor(
        solid ? std::optional<UIColor>(getSolidThemeTintColor(resolved).withAlphaComponent(0.12))
              : Colors::contentBg());
    for (const auto& view : m_stackView->arrangedSubviews()) {
        if (view->tag() == seperatorTag) {
            view->setBackgroundColor(seperatorColor(resolved));
            continue;
        }
        auto button = std::dynamic_pointer_cast<UIButton>(view);
        if (!button) continue;
        // The stored state decides which colours apply. While hidden, leftover buttons keep their
        // old colours, which does no harm because the next visible state replaces them.
        if (std::holds_alternative<ReportActions>(m_state)) {
            button->setTitleColor(buttonTintColor(resolved), UIControlState::normal);
            button->setTitleColor(alphaTintColor(resolved), UIControlState::highlighted);
            button->setTitleColor(alphaTintColor(resolved), UIControlState::disabled);
        } else if (std::holds_alternative<CustomFilters>(m_state)) {
            button->setTitleColor(
                solid ? std::optional<UIColor>(getSolidThemeTintColor(resolved).withAlphaComponent(0.6))
                      : Colors::buttonLabelNormal(),
                UIControlState::normal);
            button->setTitleColor(buttonTintColor(resolved), UIControlState::highlighted);
            button->setTitleColor(buttonTintColor(resolved), UIControlState::disabled);
        }
    }
}

// --- Presses ------------------------------------------------------------------------------

void ReportHeaderView::didRemoveCustomFilter(UIControl& sender) {
    // The selected look moves at once, before the delegate answers. m_state still holds the
    // earlier selection until a new state is set.
    setAllButtonsInStackViewEnabled(true);
    sender.setEnabled(false);
    if (auto owner = delegate()) owner->didRemoveCustomFilter();
}

void ReportHeaderView::didSelectCustomFilter(UIControl& sender) {
    // The tag means a filter position only while filters are the stored state, so a press arriving
    // in another state is dropped.
    const auto* state = std::get_if<CustomFilters>(&m_state);
    if (!state) return;
    setAllButtonsInStackViewEnabled(true);
    sender.setEnabled(false);
    const long index = sender.tag();
    if (index < 0 || std::size_t(index) >= state->filters.size()) return;
    // The state may change under the delegate: hand it a copy.
    const auto filter = state->filters[std::size_t(index)];
    if (auto owner = delegate()) owner->didApply(filter);
}

void ReportHeaderView::didPressAction(UIControl& sender) {
    const auto* state = std::get_if<ReportActions>(&m_state);
    if (!state) return;
    const long index = sender.tag();
    if (index < 0 || std::size_t(index) >= state->actions.size()) return;
    // The delegate takes a button, while the target callback supplies only a control.
    auto* button = dynamic_cast<UIButton*>(&sender);
    if (!button) return;
    // Copied because the delegate may set a new state during the call, which would destroy the
    // stored list. The button is not disabled here, so the same action can be pressed again.
    const auto action = state->actions[std::size_t(index)];
    if (auto owner = delegate()) owner->didPerform(action, *button);
}

}  // namespace plexora
