/*
 * Runs the screen on which a table is set up before it is inserted: the swipeable grid on top, and
 * below it rows for border thickness, width with its unit, and word wrap. configureView fills the
 * controls from the grid's tableInfo once; from then on the controls hold their own values and the
 * grid holds the row and column counts. tableInfo() joins the two again, and done passes the
 * result to the editor. The stepper at the start is a control of its own that keeps its value in a
 * constraint and reports user steps to a weak delegate.
 */
#include "Form/RichTextEditor/RichTextTableViewController.h"

#include "Constants/ColorConstants.h"
#include "Constants/SharedAssets.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "Form/RichTextEditor/FormRichTextEditorColorConstants.h"
#include "Form/RichTextEditor/RichTextEditorView.h"
#include "Form/RichTextEditor/RichTextInputViewParts.h"
#include "Form/RichTextEditor/RichTextTableView.h"
#include "Form/RichTextEditor/String+Escaped.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UISwitch.h"

#include <cstdlib>

namespace plexora {

using WidthType = RichTextTableInfo::Value::WidthType;

namespace {

// The ends of the stepper's range, in whole points. setLineHeight compares against them to switch
// the buttons off.
constexpr float kThinnestBorder = 1;
constexpr float kThickestBorder = 10;

// The preferred text size is read on each call, so a font fetched after the user changes that
// setting has the new size. The 14 is the size used when preferredTextSize() returns 0.
UIKit::UIFont tableScreenFont() {
    return FontManager::shared().customFont(preferredTextSize() + 14, UIKit::UIFontWeight::regular);
}

}  // namespace

RichTextBorderStepperViewDelegate::~RichTextBorderStepperViewDelegate() = default;

// --- The stepper ----------------------------------------------------------------------------------

std::shared_ptr<RichTextBorderStepperView> RichTextBorderStepperView::make() {
    // The buttons need a shared pointer to the stepper as their target, so setup runs once the
    // object is owned, not in the constructor.
    auto stepper = std::make_shared<RichTextBorderStepperView>();
    stepper->setup();
    return stepper;
}

RichTextBorderStepperView::RichTextBorderStepperView() = default;
RichTextBorderStepperView::~RichTextBorderStepperView() = default;

void RichTextBorderStepperView::setup() {
    auto self = std::static_pointer_cast<RichTextBorderStepperView>(sharedView());
    // Half of the fixed height of 42, which makes both ends round.
    layer().setCornerRadius(21);
    // Creates one end button and adds it as a subview at once, since the constraints further down
    // need it in the hierarchy.
    const auto makeButton = [&](SharedAssets image, void (RichTextBorderStepperView::*action)()) {
        auto button = std::make_shared<UIKit::UIButton>(UIKit::UIButtonType::custom);
        button->setTintColor(ColorConstants::black());
        button->setImage(templateImage(image));
        button->addTarget(self, action, UIKit::UIControlEvents::touchUpInside);
        button->setTranslatesAutoresizingMaskIntoConstraints(false);
        addSubview(button);
        return button;
    };
    m_decrementButton =
        makeButton(SharedAssets::icRteStepperDecrement, &RichTextBorderStepperView::decrement);
    m_incrementButton =
        makeButton(SharedAssets::icRteStepperIncrement, &RichTextBorderStepperView::increment);
    m_line = std::make_shared<UIKit::UIView>();
    m_line->setBackgroundColor(ColorConstants::black());
    m_line->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(m_line);
    // Besides drawing the sample line, this constraint is where the stepper's value lives;
    // lineHeight and setLineHeight work on its constant and there is no second copy.
    m_lineHeightConstraint = m_line->heightAnchor().constraintEqualToConstant(1);
    const auto safe = safeAreaLayoutGuide();
    // These pins also fix the stepper's width, so its users need to set just its position. The
    // buttons are as wide as they are high, which without safe area insets makes 42 + 10 + 40 + 10
    // + 42 = 144 points.
    activateConstraints(
        {{heightAnchor().constraintEqualToConstant(42),
          m_decrementButton->leadingAnchor().constraintEqualTo(leadingAnchor())},
         verticalEdgesEqual(*m_decrementButton, *safe),
         {m_decrementButton->widthAnchor().constraintEqualTo(m_decrementButton->heightAnchor()),
          m_incrementButton->trailingAnchor().constraintEqualTo(trailingAnchor())},
         verticalEdgesEqual(*m_incrementButton, *safe),
         {m_incrementButton->widthAnchor().constraintEqualTo(m_incrementButton->heightAnchor()),
          m_line->leadingAnchor().constraintEqualTo(m_decrementButton->trailingAnchor(), 10),
          m_line->trailingAnchor().constraintEqualTo(m_incrementButton->leadingAnchor(), -10),
          m_line->centerYAnchor().constraintEqualTo(centerYAnchor()),
          m_line->widthAnchor().constraintEqualToConstant(40), m_lineHeightConstraint}});
    configureBackground();
}

float RichTextBorderStepperView::lineHeight() const {
    return static_cast<float>(m_lineHeightConstraint->constant());
}

// Expects a whole number from 1 to 10, as the value is not clamped and the ends are found by exact
// comparison. At 10 the plus button is off, at 1 the minus button, in between both work. The
// delegate is not told, so setting the initial value causes no callback.
void RichTextBorderStepperView::setLineHeight(float value) {
    m_lineHeightConstraint->setConstant(value);
    m_incrementButton->setEnabled(value != kThickestBorder);
    m_decrementButton->setEnabled(value != kThinnestBorder);
}

void RichTextBorderStepperView::setPlain(bool plain) {
    m_plain = plain;
    configureBackground();
}

void RichTextBorderStepperView::configureBackground() {
    // The background is computed from the tint, so it has to be set again when the tint changes;
    // tintColorDidChange does that.
    setBackgroundColor(m_plain ? UIKit::UIColor::clear() : tintColor().withAlphaComponent(0.05));
}

void RichTextBorderStepperView::tintColorDidChange() {
    UIKit::UIView::tintColorDidChange();
    configureBackground();
}

void RichTextBorderStepperView::increment() {
    // The range is kept by the disabled buttons, not by a test here: the step from 9 to 10 turns
    // this button off, so a further tap does not arrive.
    setLineHeight(lineHeight() + 1);
    stepped();
}

void RichTextBorderStepperView::decrement() {
    setLineHeight(lineHeight() - 1);
    stepped();
}

void RichTextBorderStepperView::stepped() {
    // Called after the new height is stored, because that is the value passed on. Without a living
    // delegate the step still changes the line.
    if (auto listener = delegate.lock()) listener->borderStepperDidChange(lineHeight());
}

// --- The screen -----------------------------------------------------------------------------------

RichTextTableViewController::RichTextTableViewController() = default;
RichTextTableViewController::~RichTextTableViewController() = default;

// Created on first use, so the grid can be reached and given its tableInfo before the screen's
// view is loaded. Values set that way are the ones configureView copies into the controls.
const std::shared_ptr<RichTextTableView>& RichTextTableViewController::tableView() {
    if (!m_tableView) {
        m_tableView = RichTextTableView::make();
        m_tableView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_tableView;
}

void RichTextTableViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    configureView();
}

void RichTextTableViewController::viewDidAppear(bool animated) {
    ParentViewController::viewDidAppear(animated);
    // Waits until the screen is visible, so the first hint is not played out before the user can
    // see it.
    tableView()->animate();
}

void RichTextTableViewController::traitCollectionDidChange(const UIKit::UITraitCollection* previous) {
    ParentViewController::traitCollectionDidChange(previous);
    // The attributed text carries its own font, so a changed text size shows up only when the
    // string is built again.
    configureWidthButtonText();
}

std::shared_ptr<UIKit::UILabel> RichTextTableViewController::makeLabel(const char* key) {
    auto label = std::make_shared<UIKit::UILabel>();
    // Zero means no limit on lines: long translations or large text wrap, and the row grows with
    // the label.
    label->setNumberOfLines(0);
    label->setFont(tableScreenFont());
    label->setText(KQLocalizedString(key));
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    return label;
}

// The row's own autoresizing flag is left alone because the stack view turns it off for the views
// it arranges. The line along the bottom edge separates the row from the next.
std::shared_ptr<UIKit::UIView> RichTextTableViewController::makeRow() {
    auto row = std::make_shared<UIKit::UIView>();
    auto separator = std::make_shared<UIKit::UIView>();
    separator->setBackgroundColor(FormRichTextEditorColorConstants::keyboardSeparator());
    separator->setTranslatesAutoresizingMaskIntoConstraints(false);
    row->addSubview(separator);
    activateConstraints({horizontalEdgesEqual(*separator, *row),
                         {separator->bottomAnchor().constraintEqualTo(row->bottomAnchor()),
                          separator->heightAnchor().constraintEqualToConstant(1)}});
    return row;
}

void RichTextTableViewController::configureView() {
    const auto& root = view();
    auto self = std::static_pointer_cast<RichTextTableViewController>(sharedController());
    // The view owns the recogniser and the controller owns the view, so a strong reference in the
    // action would keep the three alive in a circle.
    std::weak_ptr<UIKit::UIViewController> weak = self;
    // A number pad has no return key; a tap elsewhere on the screen is the way to put it away.
    auto tap = std::make_shared<UIKit::UITapGestureRecognizer>();
    tap->addAction(Base::weakCallback(weak, [](UIKit::UIViewController& screen, UIKit::UIGestureRecognizer&) {
        screen.view()->endEditing(true);
    }));
    root->addGestureRecognizer(tap);
    root->setBackgroundColor(ColorConstants::background());

    // A reference into the grid's settings, used here just to read starting values. Later changes
    // to the controls are not written back to the grid.
    const auto& info = tableView()->tableInfo.value;
    m_borderWidthView = makeRow();
    m_borderWidthLabel = makeLabel("rte.table.borderthickness");
    m_stepperView = RichTextBorderStepperView::make();
    m_stepperView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_stepperView->setLineHeight(info.borderWidth);
    m_borderWidthView->addSubview(m_borderWidthLabel);
    m_borderWidthView->addSubview(m_stepperView);

    m_widthView = makeRow();
    m_widthLabel = makeLabel("rte.table.widthin");
    // The label draws the text and the unit, while the button, which gets no title, covers it and
    // takes the taps. The button has to be added after the label to lie on top of it.
    m_widthLabel->setUserInteractionEnabled(true);
    m_widthLabel->setContentHuggingPriority(1000, UIKit::NSLayoutConstraintAxis::horizontal);
    m_widthLabel->setContentHuggingPriority(1000, UIKit::NSLayoutConstraintAxis::vertical);
    m_widthButton = std::make_shared<UIKit::UIButton>(UIKit::UIButtonType::custom);
    // The selected state is the only record of the unit on this screen: selected means pixels,
    // otherwise percent.
    m_widthButton->setSelected(info.widthType == WidthType::pixel);
    m_widthButton->addTarget(self, &RichTextTableViewController::widthButtonTapped,
                             UIKit::UIControlEvents::touchUpInside);
    m_widthButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_textField = std::make_shared<UIKit::UITextField>();
    m_textField->setFont(tableScreenFont());
    m_textField->setTintColor(ColorConstants::black());
    // Numbers line up with the trailing edge, which is the right side in left-to-right layouts and
    // the left side in right-to-left ones.
    m_textField->setTextAlignment(UIKit::UIApplication::shared().userInterfaceLayoutDirection() ==
                                          UIKit::UIUserInterfaceLayoutDirection::leftToRight
                                      ? UIKit::NSTextAlignment::right
                                      : UIKit::NSTextAlignment::left);
    m_textField->setKeyboardType(UIKit::UIKeyboardType::numberPad);
    // The delegate's digit filter applies to what the user types or pastes; text set from code, as
    // in the next step, does not pass through it.
    m_textField->setDelegate(std::static_pointer_cast<UIKit::UITextFieldDelegate>(self));
    m_textField->setText(scriptNumber(info.width));
    m_textField->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_widthView->addSubview(m_widthLabel);
    m_widthView->addSubview(m_widthButton);
    m_widthView->addSubview(m_textField);

    m_wrapView = makeRow();
    m_wrapLabel = makeLabel("rte.table.wordwrap");
    m_switchView = std::make_shared<UIKit::UISwitch>();
    m_switchView->setOnTintColor(root->tintColor());
    m_switchView->setOn(info.wordWrap);
    m_switchView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_wrapView->addSubview(m_wrapLabel);
    m_wrapView->addSubview(m_switchView);

    m_toggleButton = makeKeyboardToggleButton();
    m_toggleButton->addTarget(self, &RichTextTableViewController::toggle,
                              UIKit::UIControlEvents::touchUpInside);
    m_doneButton = std::make_shared<UIKit::UIButton>(UIKit::UIButtonType::custom);
    m_doneButton->setTitle(KQLocalizedString("ui.label.done"));
    m_doneButton->setTitleColor(root->tintColor());
    // The font is set only if the button supplies a title label.
    if (auto* label = m_doneButton->titleLabel()) label->setFont(UIKit::UIFont::systemFont(16));
    m_doneButton->addTarget(self, &RichTextTableViewController::done, UIKit::UIControlEvents::touchUpInside);
    m_doneButton->setTranslatesAutoresizingMaskIntoConstraints(false);

    m_scrollView = std::make_shared<UIKit::UIScrollView>();
    m_scrollView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Stacks the setting rows from top to bottom; their order in this list is the order on screen.
    auto stack = std::make_shared<UIKit::UIStackView>(
        std::vector<std::shared_ptr<UIKit::UIView>>{m_borderWidthView, m_widthView, m_wrapView});
    stack->setAxis(UIKit::NSLayoutConstraintAxis::vertical);
    stack->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_scrollView->addSubview(stack);

    const auto& grid = tableView();
    root->addSubview(grid);
    root->addSubview(m_toggleButton);
    root->addSubview(m_doneButton);
    root->addSubview(m_scrollView);

    const auto safe = root->safeAreaLayoutGuide();
    // All the views are in the hierarchy by now, which activation requires. The grid has a fixed
    // height of 150 points and centres its cells within it, so the rows below do not move as the
    // table grows. The stack is tied to the scroll view's width, which rules out sideways
    // scrolling.
    activateConstraints(
        {{m_toggleButton->leadingAnchor().constraintEqualTo(safe->leadingAnchor(), 20),
          m_toggleButton->topAnchor().constraintEqualTo(safe->topAnchor(), 20),
          m_toggleButton->widthAnchor().constraintEqualToConstant(24),
          m_toggleButton->heightAnchor().constraintEqualTo(m_toggleButton->widthAnchor()),
          m_doneButton->trailingAnchor().constraintEqualTo(safe->trailingAnchor(), -20),
          m_doneButton->centerYAnchor().constraintEqualTo(m_toggleButton->centerYAnchor())},
         horizontalEdgesEqual(*grid, *safe),
         {grid->topAnchor().constraintEqualTo(m_toggleButton->bottomAnchor()),
          grid->heightAnchor().constraintEqualToConstant(150)},
         horizontalEdgesEqual(*m_scrollView, *safe, 20),
         {m_scrollView->topAnchor().constraintEqualTo(grid->bottomAnchor()),
          m_scrollView->bottomAnchor().constraintEqualTo(safe->bottomAnchor(), -20)},
         horizontalEdgesEqual(*stack, *m_scrollView),
         {stack->topAnchor().constraintEqualTo(m_scrollView->topAnchor()),
          // The rows keep their own heights at the top; they never stretch to the scroll area.
          stack->bottomAnchor().constraintLessThanOrEqualTo(m_scrollView->bottomAnchor()),
          stack->widthAnchor().constraintEqualTo(m_scrollView->widthAnchor())}});
    // The three rows share the same rules for their labels: at the leading edge, centred
    // vertically, with at least 15 points above and below.
    for (const auto& [row, label] :
         {std::pair{m_borderWidthView, m_borderWidthLabel}, std::pair{m_widthView, m_widthLabel},
          std::pair{m_wrapView, m_wrapLabel}}) {
        UIKit::NSLayoutConstraint::activate({
            label->leadingAnchor().constraintEqualTo(row->leadingAnchor()),
            label->centerYAnchor().constraintEqualTo(row->centerYAnchor()),
            label->topAnchor().constraintGreaterThanOrEqualTo(row->topAnchor(), 15),
            label->bottomAnchor().constraintLessThanOrEqualTo(row->bottomAnchor(), -15),
        });
        // Nothing else sets a row's height: it hugs its label unless the control needs more.
        auto hug = row->heightAnchor().constraintEqualTo(label->heightAnchor(), 30);
        // The extra 30 is the two margins of 15, so a label 20 points high gives a row of 50. The
        // low priority lets this wish give way to required constraints instead of conflicting with
        // them.
        hug->setPriority(UIKit::LayoutPriority::defaultLow);
        hug->setActive(true);
    }
    // The gaps before the stepper and the switch are minimums, so these controls stay at the
    // trailing edge while a long label can grow up to 10 points from them. The width button is
    // pinned to the label's edges, which makes the whole label the tap area.
    activateConstraints(
        {{m_stepperView->leadingAnchor().constraintGreaterThanOrEqualTo(m_borderWidthLabel->trailingAnchor(),
                                                                        10),
          m_stepperView->centerYAnchor().constraintEqualTo(m_borderWidthView->centerYAnchor()),
          m_stepperView->trailingAnchor().constraintEqualTo(m_borderWidthView->trailingAnchor())},
         edgesEqual(*m_widthButton, *m_widthLabel),
         {m_textField->leadingAnchor().constraintEqualTo(m_widthLabel->trailingAnchor(), 10),
          m_textField->centerYAnchor().constraintEqualTo(m_widthView->centerYAnchor()),
          m_textField->trailingAnchor().constraintEqualTo(m_widthView->trailingAnchor()),
          m_switchView->leadingAnchor().constraintGreaterThanOrEqualTo(m_wrapLabel->trailingAnchor(), 10),
          m_switchView->centerYAnchor().constraintEqualTo(m_wrapView->centerYAnchor()),
          m_switchView->trailingAnchor().constraintEqualTo(m_wrapView->trailingAnchor(), -5)}});
    // The label hugs its text with a required priority, so the field can be
    // as wide as the label only where the row leaves room: it yields.
    auto sameWidth = m_textField->widthAnchor().constraintEqualTo(m_widthLabel->widthAnchor());
    sameWidth->setPriority(UIKit::LayoutPriority::defaultHigh);
    sameWidth->setActive(true);
    // Comes last because it needs both the label and the button, and replaces the plain text that
    // makeLabel put in.
    configureWidthButtonText();
}

void RichTextTableViewController::configureWidthButtonText() {
    // A trait change can arrive before configureView has created the label; there is nothing to
    // update then.
    if (!m_widthLabel) return;
    const auto tint = view()->tintColor();
    // Starts with the translated words in the label's default colour; the unit is appended in the
    // tint colour, which marks it as the part a tap changes.
    UIKit::NSMutableAttributedString text(
        KQLocalizedString("rte.table.widthin"),
        {{std::string(UIKit::NSAttributedStringKey::font), tableScreenFont()}});
    text.append(
        UIKit::NSAttributedString(m_widthButton->isSelected() ? "px" : "%",
                                  {{std::string(UIKit::NSAttributedStringKey::font), tableScreenFont()},
                                   {std::string(UIKit::NSAttributedStringKey::foregroundColor), tint}}));
    m_widthLabel->setAttributedText(UIKit::NSAttributedString(text));
}

void RichTextTableViewController::widthButtonTapped() {
    // Only the unit flips, the number in the field stays as it is: 100% becomes 100px.
    m_widthButton->setSelected(!m_widthButton->isSelected());
    configureWidthButtonText();
}

bool RichTextTableViewController::textFieldShouldChangeCharactersIn(UIKit::UITextField&, UIKit::NSRange,
                                                                    const std::string& replacementString) {
    // The replacement is taken or refused as a whole: "12" passes, "1.5" and "12a" do not. An
    // empty string passes too, which is what lets the user delete.
    return replacementString.find_first_not_of("0123456789") == std::string::npos;
}

RichTextTableInfo RichTextTableViewController::tableInfo() {
    // Works on a copy, so the grid's own settings stay untouched while the row and column counts
    // set by swipes are carried over. Controls that do not exist yet are skipped, which makes the
    // call possible before the view is loaded.
    RichTextTableInfo info = tableView()->tableInfo;
    if (m_switchView) info.value.wordWrap = m_switchView->isOn();
    if (m_stepperView) info.value.borderWidth = m_stepperView->lineHeight();
    const std::string text = m_textField ? m_textField->text() : std::string();
    char* end = nullptr;
    const double width = std::strtod(text.c_str(), &end);
    // The number counts only if strtod read the text to its end and the result is above zero.
    // "250" with the pixel unit gives 250 pixels.
    if (!text.empty() && end && *end == '\0' && width > 0) {
        info.value.width = static_cast<float>(width);
        info.value.widthType =
            m_widthButton && m_widthButton->isSelected() ? WidthType::pixel : WidthType::percentage;
    } else {
        // An empty field, a zero or no field at all gives the full width. The unit is reset along
        // with the number; otherwise an empty field with pixels chosen would mean a table 100
        // pixels wide.
        info.value.width = 100;
        info.value.widthType = WidthType::percentage;
    }
    return info;
}

void RichTextTableViewController::toggle() {
    dismiss(true);
}

void RichTextTableViewController::done() {
    // The settings are read before the screen is dismissed. The editor is held weakly: if it no
    // longer exists, nothing is inserted and the screen still closes.
    if (auto target = editor.lock()) target->insertTable(tableInfo());
    dismiss(true);
}

}  // namespace plexora
