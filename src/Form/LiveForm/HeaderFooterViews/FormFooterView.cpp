/*
 * Draws the form's footer buttons and computes the footer's height ahead of layout.
 * `FormFooterView` turns its view model into `FormFooterButton`s, matched by link name, and places
 * them in one column or, under the modern identifier, in rows of half-width buttons. `reload` sets
 * the insets for the current mode and brings the buttons in line with the new model; unless rows
 * must be rebuilt, it ends by refreshing each button's state and colours. A tap climbs from the
 * button to the footer around it, which tells its delegate. The paddings and gaps in the height
 * computation mirror the layout constants, so the two must change together.
 */
#include "Form/LiveForm/HeaderFooterViews/FormFooterView.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIColor+Utilities.h"
#include "Extensions/UIView+Layout.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/LiveForm/FormViewProtocol.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIStackView.h"

#include <algorithm>
#include <cmath>

namespace plexora {

using UIKit::NSLayoutConstraint;
using UIKit::UIColor;

FormFooterViewDelegate::~FormFooterViewDelegate() = default;

namespace {

// Compared with the reuse identifier when a footer is built; a match selects the layout in rows,
// and any other identifier, or none, the single column.
constexpr const char* kModernFooter = "Footermodern";

// The save-as-draft kind and every later kind are drawn light.
bool isLightType(RIRavaRodidirov::ButtonType type) {
    // Relies on the order of the enum: a kind inserted before number 5 would shift which buttons
    // are drawn light.
    return static_cast<int>(type) >= 5;
}

// Gives callers a real colour to derive from when the constant has none.
UIColor orClear(const std::optional<UIColor>& colour) {
    return colour.value_or(UIColor());
}

// Fixes the thickness alone; the caller has to pin the line's sides and its top or bottom.
std::shared_ptr<UIKit::UIView> separatorView(double thickness) {
    auto line = UIKit::UIView::make(UIKit::CGRect{});
    line->setTranslatesAutoresizingMaskIntoConstraints(false);
    line->setBackgroundColor(FormFooterColorConstants::separatorColor());
    line->heightAnchor().constraintEqualToConstant(thickness)->setActive(true);
    return line;
}

// The 30 is the 15 points the button's constraints keep above and below its label. A title
// measured at 33.4 points gives 34 + 30 = 64, and a button without a title gets the bare 30.
// `width` is the room for the text, with the side margins already taken off.
double buttonHeight(const FormFooterButtonViewModel& button, double width, const UIKit::UIFont& font) {
    if (!button.title) return 30;
    // The height limit of 1e9 is in effect no limit, so a long title wraps to as many lines as it
    // needs.
    const auto rect = UIKit::TextMeasurer::current().boundingRect(*button.title, {width, 1e9}, font);
    return std::ceil(rect.height()) + 30;
}

}  // namespace

// --- Helpers ------------------------------------------------------------------------

UIKit::UIFont FormFooterButtonHelper::titleFont(FormViewMode mode) {
    // The base size is 14 points plus the user's text size preference. Both the height computation
    // and the buttons take their font from here; with different fonts the reserved height would
    // not fit the titles.
    return FontManager::shared().customFont(preferredTextSize() + 14, mode == FormViewMode::compact
                                                                          ? UIKit::UIFontWeight::regular
                                                                          : UIKit::UIFontWeight::medium);
}

// Adds up the button or row heights, the padding at top and bottom, and the gaps. In compact mode
// with the normal form mode, two visible buttons with titles 17 points high take 47 each: 94 + 2 ×
// 25 + 10 = 154.
double FormFooterViewHelper::height(UIKit::CGSize size, const FormFooterViewModel& viewModel,
                                    FormViewMode viewMode, FormFooterViewType formFooterViewType) {
    const double width = size.width;
    const auto& buttons = viewModel.buttons();
    const auto& rows = viewModel.stackButtons();
    double content = 0;
    double padding = 50;
    double gap = 10;
    // The count becomes a double before 1 is taken off, since an unsigned zero would wrap to a
    // huge number. The lower bound then turns the -1 of an empty list into 0.
    double gaps = std::max<double>(0, double(rows.size()) - 1);
    if (viewMode == FormViewMode::compact) {
        const auto font = FormFooterButtonHelper::titleFont(FormViewMode::compact);
        for (const auto& button : buttons)
            if (!button.isHidden) content += buttonHeight(button, width - 20, font);
        // The normal form mode has 25 points of padding and gaps of 10; otherwise the buttons fill
        // the footer edge to edge with gaps of 1. `configureView` and `reload` apply the same
        // figures.
        const bool normal = viewModel.mode == FormUIMode::normal;
        padding = normal ? 25 : 0;
        gap = normal ? 10 : 1;
        gaps = std::max<double>(0, double(buttons.size()) - 1);
    } else {
        const auto font = FormFooterButtonHelper::titleFont(FormViewMode::regular);
        if (formFooterViewType == FormFooterViewType::vertical) {
            for (const auto& button : buttons)
                if (!button.isHidden) content += buttonHeight(button, width - 20, font);
            if (!buttons.empty()) content += 20 * (double(buttons.size()) - 1);
        } else if (buttons.size() == 1) {
            content = buttonHeight(buttons.front(), width - 20, font);
        } else {
            // A row is as high as its tallest button. At a width of 425 each button gets (425 -
            // 25) × 0.5 = 200 points and its text 180, which agrees with the width constraint set
            // in `configureButtons`.
            for (const auto& row : rows) {
                double tallest = 0;
                for (const auto& button : row)
                    tallest = std::max(tallest, buttonHeight(button, (width - 25) * 0.5 - 20, font));
                content += tallest;
            }
        }
    }
    return content + 2 * padding + gap * gaps;
}

// --- Buttons --------------------------------------------------------------------------

FormFooterButton::FormFooterButton(FormFooterButtonViewModel viewModel, FormViewMode viewMode)
    : UIKit::UIButton(UIKit::CGRect{}), m_viewModel(std::move(viewModel)), m_viewMode(viewMode) {
    const auto& label = textLabel();
    // These colours are a first guess: `applyColours` replaces them once the button has a
    // superview, because the final ones depend on the mode, the theme and the ground behind.
    if (isLight()) {
        setBackgroundColor(orClear(FormFooterColorConstants::backgroundColor()).withAlphaComponent(0.15));
        setTextColour(UIColor::systemBlue());
    } else {
        setBackgroundColor(FormFooterColorConstants::backgroundColor());
        setTextColour(tintColor());
    }
    label->setText(m_viewModel.title.value_or(""));
    addSubview(label);
    // The two separators are created together or not at all, which is why other methods test just
    // the top one before using both.
    if (m_viewModel.shouldShowSeparator) {
        const auto& top = topSeparator();
        const auto& bottom = bottomSeparator();
        addSubview(top);
        addSubview(bottom);
        activateConstraints({horizontalEdgesEqual(*top, *this),
                             {top->topAnchor().constraintEqualTo(topAnchor())},
                             horizontalEdgesEqual(*bottom, *this),
                             {bottom->bottomAnchor().constraintEqualTo(bottomAnchor())}});
    }
    auto safe = safeAreaLayoutGuide();
    // The label is centred and its vertical margins are minimums, so the button can grow taller
    // than its own text, as it must beside a taller neighbour in a row.
    activateConstraints({horizontalEdgesEqual(*label, *safe, 10),
                         {
                             label->centerYAnchor().constraintEqualTo(centerYAnchor()),
                             label->topAnchor().constraintGreaterThanOrEqualTo(topAnchor(), 15),
                             label->bottomAnchor().constraintLessThanOrEqualTo(bottomAnchor(), -15),
                         }});
    setAccessibilityIdentifier(m_viewModel.title.value_or(""));
}

FormFooterButton::~FormFooterButton() = default;

// Replaces the model and the text, not the colours or separators. In `reload` the refresh at the
// end takes care of the colours.
void FormFooterButton::setViewModel(FormFooterButtonViewModel viewModel) {
    m_viewModel = std::move(viewModel);
    textLabel()->setText(m_viewModel.title.value_or(""));
}

void FormFooterButton::setTextColour(const std::optional<UIColor>& colour) {
    textLabel()->setTextColor(colour);
}

bool FormFooterButton::isLight() const {
    return isLightType(m_viewModel.type);
}

// Built on first use, which already happens in the constructor.
const std::shared_ptr<UIKit::UILabel>& FormFooterButton::textLabel() {
    if (!m_textLabel) {
        m_textLabel = UIKit::UIView::make<UIKit::UILabel>();
        m_textLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_textLabel->setTextAlignment(UIKit::NSTextAlignment::center);
        // Zero means no limit on lines; the height computations count on long titles wrapping.
        m_textLabel->setNumberOfLines(0);
        // The label takes no touches, so a tap on the text lands on the button.
        m_textLabel->setUserInteractionEnabled(false);
        m_textLabel->setTextColor(tintColor());
    }
    return m_textLabel;
}

// Calling this creates the line, so code that just needs to know whether there is one looks at
// `m_topSeparator` instead. The thickness is read at that first call.
const std::shared_ptr<UIKit::UIView>& FormFooterButton::topSeparator() {
    if (!m_topSeparator) m_topSeparator = separatorView(m_viewModel.separatorThickNess);
    return m_topSeparator;
}

const std::shared_ptr<UIKit::UIView>& FormFooterButton::bottomSeparator() {
    if (!m_bottomSeparator) m_bottomSeparator = separatorView(m_viewModel.separatorThickNess);
    return m_bottomSeparator;
}

// The mode is stored first because `applyColours` reads it.
void FormFooterButton::reloadViewMode(FormViewMode mode) {
    m_viewMode = mode;
    textLabel()->setFont(FormFooterButtonHelper::titleFont(mode));
    layer().setCornerRadius(mode == FormViewMode::compact ? 0 : 10);
    applyColours();
}

// The background and (for an enabled button) the text colour of the mode.
void FormFooterButton::applyColours() {
    // In compact mode light and solid buttons look alike: the same background, tint-coloured text,
    // square corners and, where asked for, separators.
    if (m_viewMode == FormViewMode::compact) {
        if (m_viewModel.shouldShowSeparator && m_topSeparator) {
            m_topSeparator->setHidden(false);
            m_bottomSeparator->setHidden(false);
        }
        setBackgroundColor(FormFooterColorConstants::backgroundColor());
        // A disabled button keeps the text colour it got from `setEnabled` or
        // `tintColorDidChange`.
        if (isEnabled()) setTextColour(tintColor());
        return;
    }
    if (m_topSeparator) {
        m_topSeparator->setHidden(true);
        m_bottomSeparator->setHidden(true);
    }
    // The theme comes through a weak delegate. With no owner, no theme or no colour from the
    // theme, the fill falls back to the tint colour.
    auto owner = m_delegate.lock();
    const auto theme = owner ? owner->theme() : std::nullopt;
    const std::optional<UIColor> themeColour = theme ? getThemeColour(*theme, false) : std::nullopt;
    const UIColor fill = themeColour.value_or(tintColor());
    // Light buttons are handled apart, since their text has to be readable on a mostly transparent
    // fill.
    if (isLight()) {
        applyLightColours(fill);
        return;
    }
    setBackgroundColor(fill);
    if (isEnabled())
        setTextColour(theme ? std::optional<UIColor>(getSolidThemeTintColor(*theme))
                            : FormFooterColorConstants::regularTextColor());
}

// Picks the text colour from what is really seen: the fill at 15% laid over the nearest opaque
// ground. With a fill channel of 0.2 over white that is 0.15 × 0.2 + 0.85 × 1 = 0.88, and the ink
// is checked against this result, not against the fill itself.
void FormFooterButton::applyLightColours(const UIColor& fill) {
    setBackgroundColor(fill.withAlphaComponent(0.15));
    if (!isEnabled()) return;
    const UIKit::UITraitCollection traits = traitCollection();
    // Used when no view above the button has an opaque background.
    UIColor under = UIColor::systemBackground();
    // Starts at the superview because the button's own background has just been made translucent.
    for (const UIKit::UIView* v = superview(); v; v = v->superview()) {
        const auto& ground = v->backgroundColor();
        // Translucent grounds are passed over, and the 0.99 leaves room for rounding in the alpha.
        // The colour is resolved first, as its alpha can differ between light and dark appearance.
        if (ground && ground->resolvedColor(traits).alphaComponent() > 0.99) {
            under = *ground;
            break;
        }
    }
    // Both colours are resolved for the current traits before they are mixed, since a dynamic
    // colour has no fixed components.
    const UIColor ink = fill.resolvedColor(traits);
    const UIColor seen = composited(ink.withAlphaComponent(0.15), under.resolvedColor(traits));
    setTextColour(readableInk(ink, seen));
}

// The text colour of a light button was worked out for one appearance, so a switch between light
// and dark has to work it out again.
void FormFooterButton::traitCollectionDidChange(const UIKit::UITraitCollection* previous) {
    UIKit::UIButton::traitCollectionDidChange(previous);
    applyColours();
}

void FormFooterButton::didMoveToSuperview() {
    UIKit::UIButton::didMoveToSuperview();
    // UIKit makes this call on removal too, when there is no superview and no ground to measure
    // against.
    if (superview()) applyColours();
}

void FormFooterButton::tintColorDidChange() {
    UIKit::UIButton::tintColorDidChange();
    // `applyColours` leaves a disabled button's text alone, so its colour is renewed here.
    if (!isEnabled()) setTextColour(FormFooterColorConstants::disabledTextColor());
    applyColours();
}

// The tint colour given on enabling does not take mode or theme into account, so `applyColours`
// has to run afterwards. `updateButtons` keeps that order.
void FormFooterButton::setEnabled(bool enabled) {
    UIKit::UIButton::setEnabled(enabled);
    setTextColour(enabled ? std::optional<UIColor>(tintColor())
                          : FormFooterColorConstants::disabledTextColor());
}

// Wraps the title at the current width less the 10-point margin on each side. At 300 points wide
// the label gets 280; if it then needs 40.2 points, the result is 41 + 30 = 71. Before the first
// layout the width is 0, and the lower bound stops it from becoming -20.
UIKit::CGSize FormFooterButton::intrinsicContentSize() const {
    if (!m_textLabel) return {UIKit::UIViewNoIntrinsicMetric, 30};
    const UIKit::CGFloat width = std::max<UIKit::CGFloat>(bounds().width() - 20, 0);
    const UIKit::CGSize label = m_textLabel->sizeThatFits({width, UIKit::greatestFiniteMagnitude});
    return {UIKit::UIViewNoIntrinsicMetric, std::ceil(label.height) + 30};
}

std::string FormFooterButton::className() const {
    return "FormFooterButton";
}

// --- The footer ------------------------------------------------------------------------

FormFooterView::FormFooterView(std::optional<std::string> reuseIdentifier, FormFooterViewModel viewModel,
                               bool shouldInset, std::weak_ptr<FormFooterViewDelegate> delegate,
                               std::weak_ptr<FormViewProtocol> viewDelegate,
                               FormFooterViewHelper::FormFooterViewType formFooterViewType)
    : UIKit::UITableViewHeaderFooterView(reuseIdentifier.value_or("")),
      m_viewModel(std::move(viewModel)),
      m_delegate(std::move(delegate)),
      m_viewDelegate(std::move(viewDelegate)),
      m_stacked(reuseIdentifier == std::optional<std::string>(kModernFooter)),
      m_shouldInset(shouldInset),
      m_formFooterViewType(formFooterViewType) {
    // Comes after the members are set, since it reads the view model, the view delegate, the
    // footer type and the stacked flag.
    configureView();
}

FormFooterView::~FormFooterView() = default;

// Without a view delegate, or once that has gone, the footer behaves as in compact mode.
FormViewMode FormFooterView::currentViewMode() const {
    auto owner = m_viewDelegate.lock();
    return owner ? owner->viewMode() : FormViewMode::compact;
}

const std::shared_ptr<UIKit::UIStackView>& FormFooterView::stackView() {
    if (!m_stackView) {
        m_stackView = UIKit::UIView::make<UIKit::UIStackView>();
        m_stackView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_stackView->setAxis(UIKit::NSLayoutConstraintAxis::vertical);
    }
    return m_stackView;
}

// Builds the stack once. Its edges start flush with the footer, and the real insets come with the
// first `reload`.
void FormFooterView::configureView() {
    const auto& stack = stackView();
    addSubview(stack);
    double spacing = 10;
    // A vertical footer has gaps of 20 in every mode. Otherwise the gap is 10, except for 1 when
    // both the screen and the form mode are compact.
    if (m_formFooterViewType == FormFooterViewHelper::FormFooterViewType::vertical)
        spacing = 20;
    else if (currentViewMode() != FormViewMode::regular)
        spacing = m_viewModel.mode == FormUIMode::compact ? 1 : 10;
    stack->setSpacing(spacing);
    // The four constraints are kept so that `reload` can change their constants without building
    // new ones.
    m_stackViewTopConstraint = stack->topAnchor().constraintEqualTo(topAnchor(), 0);
    m_stackViewBottomConstraint = stack->bottomAnchor().constraintEqualTo(bottomAnchor(), 0);
    m_stackViewLeadingConstraint = stack->leadingAnchor().constraintEqualTo(leadingAnchor(), 0);
    m_stackViewTrailingConstraint = stack->trailingAnchor().constraintEqualTo(trailingAnchor(), 0);
    NSLayoutConstraint::activate({m_stackViewTopConstraint, m_stackViewBottomConstraint,
                                  m_stackViewLeadingConstraint, m_stackViewTrailingConstraint});
    configureButtons();
}

// Finds or makes the button of a link name, so there is at most one per name and it survives a
// rebuild of the rows. An existing button is returned as it is, without the passed model being
// applied to it.
std::shared_ptr<FormFooterButton> FormFooterView::button(const FormFooterButtonViewModel& model) {
    auto found = std::find_if(m_buttons.begin(), m_buttons.end(), [&](const auto& existing) {
        return existing->viewModel().linkName == model.linkName;
    });
    if (found != m_buttons.end()) return *found;
    auto made = UIKit::UIView::make<FormFooterButton>(model, currentViewMode());
    made->setHidden(model.isHidden);
    made->setDelegate(m_viewDelegate);
    made->setEnabled(!model.isDisabled);
    made->textLabel()->setFont(FormFooterButtonHelper::titleFont(currentViewMode()));
    // The footer that holds the button at the time of the tap: buttons are
    // made while the footer is still being built, before it can be referred to.
    made->addHandler(
        [](UIKit::UIControl& sender) {
            // Climbs from the sender, so the handler captures nothing and keeps no footer alive. A
            // button that is in no footer at the time ignores the tap.
            for (auto* view = sender.superview(); view; view = view->superview()) {
                if (auto* footer = dynamic_cast<FormFooterView*>(view)) {
                    // The cast holds because the handler is added to `FormFooterButton`s alone.
                    footer->buttonPressed(static_cast<FormFooterButton&>(sender));
                    return;
                }
            }
        },
        UIKit::UIControlEvents::touchUpInside);
    m_buttons.push_back(made);
    return made;
}

// Without rows this runs once, from `configureView`; with rows it runs again whenever `reload`
// finds that their shape has changed.
void FormFooterView::configureButtons() {
    const auto& stack = stackView();
    if (!m_stacked) {
        for (const auto& model : m_viewModel.buttons()) stack->addArrangedSubview(button(model));
        return;
    }
    // Walks a copy, because removing a view changes the stack's own list.
    for (const auto& arranged : std::vector<std::shared_ptr<UIKit::UIView>>(stack->arrangedSubviews())) {
        stack->removeArrangedSubview(arranged.get());
        // Leaving the arrangement does not take a view out of the stack's subviews, so without
        // this the old rows would stay on screen.
        arranged->removeFromSuperview();
    }
    for (const auto& row : m_viewModel.stackButtons()) {
        auto container = UIKit::UIView::make(UIKit::CGRect{});
        container->setTranslatesAutoresizingMaskIntoConstraints(false);
        auto rowStack = UIKit::UIView::make<UIKit::UIStackView>();
        rowStack->setTranslatesAutoresizingMaskIntoConstraints(false);
        rowStack->setAxis(UIKit::NSLayoutConstraintAxis::horizontal);
        rowStack->setSpacing(25);
        rowStack->setAlignment(UIKit::UIStackViewAlignment::firstBaseline);
        container->addSubview(rowStack);
        // The row spans the footer and each button takes half of it less
        // half the gap, a lone last button too: tied to the row's own width,
        // which its stack places by, not to a view outside the stack.
        activateConstraints(
            {horizontalEdgesEqual(*rowStack, *container), verticalEdgesEqual(*rowStack, *container)});
        for (const auto& model : row) {
            auto made = button(model);
            rowStack->addArrangedSubview(made);
            // In a row 400 points wide each button gets 0.5 × 400 - 12.5 = 187.5, and two of them
            // with the gap of 25 fill it exactly. Changing the gap means changing the 12.5 as
            // well.
            NSLayoutConstraint::activate({
                made->widthAnchor().constraintEqualTo(rowStack->widthAnchor(), 0.5, -12.5),
                made->heightAnchor().constraintEqualTo(rowStack->heightAnchor()),
            });
        }
        stack->addArrangedSubview(container);
    }
}

// Sets the insets, then updates the buttons: rows are refreshed or rebuilt whole, while a single
// column is compared with the old model so that buttons still in use stay in place.
void FormFooterView::reload(const FormFooterViewModel& model) {
    if (currentViewMode() == FormViewMode::regular) {
        m_stackViewTopConstraint->setConstant(50);
        // Negative because the stack's edge is tied to the footer's edge plus the constant; the
        // trailing edge works the same way.
        m_stackViewBottomConstraint->setConstant(-50);
        m_stackViewLeadingConstraint->setConstant(m_shouldInset ? 50 : 0);
        m_stackViewTrailingConstraint->setConstant(m_shouldInset ? -50 : 0);
    } else {
        // The same 25 or 0 that the height computation counts as compact padding.
        const double top = model.mode == FormUIMode::normal ? 25 : 0;
        m_stackViewTopConstraint->setConstant(top);
        m_stackViewBottomConstraint->setConstant(-top);
        m_stackViewLeadingConstraint->setConstant(0);
        m_stackViewTrailingConstraint->setConstant(0);
    }
    if (m_stacked) {
        // Compared before `m_viewModel` is overwritten, as the old rows are needed for it.
        const bool sameShape = isEqualTo(model.stackButtons(), m_viewModel.stackButtons());
        m_viewModel = model;
        if (sameShape)
            updateButtons();
        else
            configureButtons();
        return;
    }
    const auto& stack = stackView();
    // Drop the buttons the new model no longer has.
    std::vector<FormFooterButtonViewModel> current = m_viewModel.buttons();
    auto hasLinkName = [](const std::vector<FormFooterButtonViewModel>& list, const std::string& linkName) {
        return std::any_of(list.begin(), list.end(), [&](const auto& b) { return b.linkName == linkName; });
    };
    // Walks a copy, since `current` loses entries inside the loop.
    for (const auto& old : std::vector<FormFooterButtonViewModel>(current)) {
        if (hasLinkName(model.buttons(), old.linkName)) continue;
        for (const auto& shown : m_buttons) {
            if (shown->viewModel().linkName != old.linkName) continue;
            stack->removeArrangedSubview(shown.get());
            // The button leaves the screen but stays in `m_buttons`, where `button` finds it if
            // its link name returns.
            shown->removeFromSuperview();
        }
        current.erase(std::remove_if(current.begin(), current.end(),
                                     [&](const auto& b) { return b.linkName == old.linkName; }),
                      current.end());
    }
    // Add the buttons it brings, in place; a changed title goes to every
    // button of that link name.
    const auto& incoming = model.buttons();
    // `current` mirrors the stack's order as it changes. Going from A, C to A, B, C, index 0
    // matches, index 1 finds C instead of B and inserts B in both places, and index 2 then matches
    // C.
    for (std::size_t i = 0; i < incoming.size(); ++i) {
        // The bounds test comes first, so `current[i]` is not read past the end when the new model
        // is longer.
        if (i >= current.size() || current[i].linkName != incoming[i].linkName) {
            current.insert(current.begin() + static_cast<std::ptrdiff_t>(i), incoming[i]);
            stack->insertArrangedSubview(button(incoming[i]), i);
        } else if (current[i].title != incoming[i].title) {
            for (const auto& shown : m_buttons)
                if (shown->viewModel().linkName == incoming[i].linkName) shown->setViewModel(incoming[i]);
        }
    }
    // Replaced after the comparison, which needed the old buttons, and before `updateButtons`,
    // which reads the new ones.
    m_viewModel = model;
    updateButtons();
}

// Applies the stored model's state to each existing button. The text comes from the button's own
// view model, so a changed title must reach it through `setViewModel` first.
void FormFooterView::updateButtons() {
    const FormViewMode mode = currentViewMode();
    for (const auto& model : m_viewModel.buttons()) {
        for (const auto& shown : m_buttons) {
            if (shown->viewModel().linkName != model.linkName) continue;
            shown->setEnabled(!model.isDisabled);
            shown->setHidden(model.isHidden);
            shown->textLabel()->setText(shown->viewModel().title.value_or(""));
            // Has to follow `setEnabled`, whose plain tint colour it replaces with the colour of
            // the mode and theme.
            shown->reloadViewMode(mode);
            // One match is enough, as `button` makes no second one for the same link name.
            break;
        }
    }
}

void FormFooterView::buttonPressed(FormFooterButton& sender) {
    // The delegate gets the button's own view model. If the delegate is gone, the tap has no
    // effect.
    if (auto owner = m_delegate.lock()) owner->footerView(*this, sender.viewModel());
}

std::string FormFooterView::className() const {
    return "FormFooterView";
}

}  // namespace plexora
