/*
 * Draws the loading card: a mask over the host, and centred on it a box with a spinner, a message
 * and a Dismiss button that starts out hidden. make() builds the view and then wires the spinner
 * and button, which need a shared pointer to it. A success or icon ending passes its completion to
 * the spinner; an error ending keeps it in the card until Dismiss is tapped. Each ending raises a
 * count by which the caller recognises overtaken endings.
 */
#include "PluginController/Views/ActionLoadingView.h"

#include "Base/WeakCallback.h"
#include "Constants/HelperColorConstants.h"
#include "Extensions/TintButton.h"
#include "Extensions/UIView+Layout.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIFeedbackGenerator.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIViewController.h"

namespace plexora {

using UIKit::CGFloat;
using UIKit::UIColor;
using UIKit::UIView;

namespace {

// The card's action button: clear, filled while a finger is on it.
class DismissButton : public TintButton {
public:
    ~DismissButton() override = default;
    void setHighlighted(bool highlighted) override {
        TintButton::setHighlighted(highlighted);
        setBackgroundColor(highlighted ? HelperColorConstants::alertButtonHighlightColor() : UIColor::clear());
    }
};

// Empty when the handler is gone or has no theme.
std::optional<UIColor> themeTint(const std::weak_ptr<UIKit::UIViewController>& handler) {
    auto controller = handler.lock();
    if (!controller) return std::nullopt;
    auto current = handlerTheme(*controller);
    if (!current) return std::nullopt;
    return getThemeColour(*current, false);
}

void playHaptic(UIKit::UINotificationFeedbackType type) {
    UIKit::UINotificationFeedbackGenerator generator;
    generator.notificationOccurred(type);
}

// The spacing applies above the spinner and below the text. Without the button they take 40 + 40 =
// 80 points, with it 18 + 18 + 44 = 80, so the box keeps its height when Dismiss appears. Changing
// one of the three numbers alone makes the box jump.
constexpr CGFloat hiddenSpacing = 40;
constexpr CGFloat shownSpacing = 18;
constexpr CGFloat buttonHeight = 44;
// Twelve lines of the card's 16-point text fit over the smallest phone with
// the spinner and Dismiss.
constexpr int maximumMessageLines = 12;
// Counts bytes of UTF-8, not characters, so text outside ASCII is cut after fewer characters.
constexpr std::size_t maximumMessageBytes = 1000;

}  // namespace

// Create cards through here: inside the constructor no shared pointer to the view exists yet, so
// the delegate and the button handler cannot be set there.
std::shared_ptr<ActionLoadingView> ActionLoadingView::make(std::weak_ptr<UIKit::UIViewController> themeHandler) {
    auto view = std::make_shared<ActionLoadingView>(std::move(themeHandler));
    view->m_activityIndicator->setDelegate(std::static_pointer_cast<IndefiniteLoadingViewDelegate>(view));
    // The spinner's colours now come from the handler's theme.
    view->m_activityIndicator->tintColorDidChange();
    // The view owns the button and the button owns its handler, so a strong pointer in the handler
    // would keep the card alive for good.
    std::weak_ptr<ActionLoadingView> weak = view;
    view->m_alertButton->addHandler(
        Base::weakCallback(weak,
                           [](ActionLoadingView& self, UIKit::UIControl&) { self.alertButtonAction(); }),
        UIKit::UIControlEvents::touchUpInside);
    return view;
}

ActionLoadingView::ActionLoadingView(std::weak_ptr<UIKit::UIViewController> themeHandler)
    : UIView(UIKit::CGRect{}), m_themeHandler(std::move(themeHandler)) {
    setupView();
}

ActionLoadingView::~ActionLoadingView() { RIRavaRodidirov::printOnDebug("Deinit occured for ActionLoadingView"); }

std::string ActionLoadingView::className() const { return "ActionLoadingView"; }

void ActionLoadingView::setMessage(std::optional<std::string> message) {
    // Keeps the full text; only the label gets the shortened one.
    m_message = std::move(message);
    // A message of any length leaves the card on the screen with its
    // Dismiss in reach: the card shows its start, ending in an ellipsis.
    std::string shown = m_message.value_or("");
    if (shown.size() > maximumMessageBytes) {
        // Steps back over UTF-8 continuation bytes so that no character is split. If a three-byte
        // character fills bytes 999 to 1001, the cut moves from 1000 to 999 and the whole
        // character is dropped before the ellipsis is added.
        std::size_t cut = maximumMessageBytes;
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;
        shown = shown.substr(0, cut) + "\u2026";
    }
    m_textLabel->setText(shown);
}

void ActionLoadingView::setupView() {
    // Comes first because the button title and the spinner read the tint further down.
    setTintColor(themeTint(m_themeHandler));
    setBackgroundColor(HelperColorConstants::actionLoadingMaskColor());

    m_activityIndicator = UIView::make<IndefiniteLoadingView>(UIKit::CGRect{});
    m_activityIndicator->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_activityIndicator->setHidesWhenStopped(true);

    m_backgroundView = UIView::make(UIKit::CGRect{});
    m_backgroundView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_backgroundView->setBackgroundColor(HelperColorConstants::actionLoadingBackgroundColor());
    m_backgroundView->layer().setCornerRadius(10);
    m_backgroundView->setClipsToBounds(true);

    m_contentView = UIView::make(UIKit::CGRect{});
    m_contentView->setTranslatesAutoresizingMaskIntoConstraints(false);

    m_textLabel = UIView::make<UIKit::UILabel>();
    m_textLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_textLabel->setFont(FontManager::shared().customFont(16, UIKit::UIFontWeight::regular));
    m_textLabel->setTextAlignment(UIKit::NSTextAlignment::center);
    m_textLabel->setNumberOfLines(maximumMessageLines);
    m_textLabel->setLineBreakMode(UIKit::NSLineBreakMode::byTruncatingTail);

    m_alertButton = UIView::make<DismissButton>();
    m_alertButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_alertButton->setTitle(KQLocalizedString("ui.label.dismiss"), UIKit::UIControlState::normal);
    m_alertButton->titleLabel()->setFont(FontManager::shared().customFont(16, UIKit::UIFontWeight::semibold));
    m_alertButton->setTitleColor(tintColor(), UIKit::UIControlState::normal);
    m_alertButton->setClipsToBounds(true);

    m_separator = UIView::make(UIKit::CGRect{});
    m_separator->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_separator->setBackgroundColor(HelperColorConstants::actionLoadingSeparatorColor());

    addSubview(m_backgroundView);
    m_backgroundView->addSubview(m_contentView);
    m_contentView->addSubview(m_activityIndicator);
    m_contentView->addSubview(m_textLabel);
    m_backgroundView->addSubview(m_alertButton);
    // The separator lies inside the button, so it is hidden and shown together with it.
    m_alertButton->addSubview(m_separator);
    m_separator->heightAnchor().constraintEqualToConstant(0.5)->setActive(true);

    m_activityIndicator->startAnimating();
    // Comes after all subviews are in place, because the constraints tie them to one another.
    setupConstraints();
}

// Creates the three adjustable constraints before calling setButtonState(), which uses the top and
// bottom ones without a null test.
void ActionLoadingView::setupConstraints() {
    m_alertButtonHeightConstraint = m_alertButton->heightAnchor().constraintEqualToConstant(0);
    m_alertButtonHeightConstraint->setActive(true);
    m_topAnchorConstraint = m_activityIndicator->topAnchor().constraintEqualTo(m_contentView->topAnchor(), hiddenSpacing);
    m_bottomAnchorConstraint = m_textLabel->bottomAnchor().constraintEqualTo(m_contentView->bottomAnchor(), -hiddenSpacing);
    setButtonState(true, 0, hiddenSpacing);
    // Without a tint of its own, the card passes none on, so the spinner is not pinned to an
    // inherited colour.
    m_activityIndicator->setTintColor(hasOwnTintColor() ? std::optional<UIColor>(tintColor()) : std::nullopt);

    auto safeArea = safeAreaLayoutGuide();
    // The text is at most 210 points wide with 20 on each side, which makes 250, and the box is at
    // least 250; together these fix its width at 250. The button hangs between the content and the
    // bottom of the box, so at height 0 the box ends where the content does.
    activateConstraints({
        {m_backgroundView->centerXAnchor().constraintEqualTo(safeArea->centerXAnchor()),
         m_backgroundView->centerYAnchor().constraintEqualTo(safeArea->centerYAnchor()),
         m_backgroundView->widthAnchor().constraintGreaterThanOrEqualToConstant(250)},
        horizontalEdgesEqual(*m_contentView, *m_backgroundView),
        {m_contentView->topAnchor().constraintEqualTo(m_backgroundView->topAnchor()),
         m_activityIndicator->centerXAnchor().constraintEqualTo(m_contentView->centerXAnchor()),
         m_topAnchorConstraint},
        sizeEqualToConstant(*m_activityIndicator, {44, 44}),
        {m_textLabel->centerXAnchor().constraintEqualTo(m_contentView->centerXAnchor()),
         m_textLabel->topAnchor().constraintEqualTo(m_activityIndicator->bottomAnchor(), 20),
         m_textLabel->widthAnchor().constraintLessThanOrEqualToConstant(210)},
        horizontalEdgesEqual(*m_textLabel, *m_contentView, 20),
        {m_bottomAnchorConstraint,
         m_alertButton->bottomAnchor().constraintEqualTo(m_backgroundView->bottomAnchor())},
        horizontalEdgesEqual(*m_alertButton, *m_backgroundView),
        {m_alertButton->topAnchor().constraintEqualTo(m_contentView->bottomAnchor()),
         m_separator->topAnchor().constraintEqualTo(m_alertButton->topAnchor())},
        horizontalEdgesEqual(*m_separator, *m_alertButton),
    });
}

// Changes only the constants; the views move at the next layout pass, or within the animation of
// the error ending.
void ActionLoadingView::setButtonState(bool hidden, CGFloat height, CGFloat spacing) {
    if (m_alertButtonHeightConstraint) m_alertButtonHeightConstraint->setConstant(height);
    m_alertButton->setHidden(hidden);
    m_topAnchorConstraint->setConstant(spacing);
    // Negative because the text ends above the bottom of the content.
    m_bottomAnchorConstraint->setConstant(-spacing);
}

void ActionLoadingView::showAlertButton() { setButtonState(false, buttonHeight, shownSpacing); }

ActionLoadingView::Completion ActionLoadingView::takeKeptCompletion() {
    Completion kept = std::move(m_completion);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly. A kept
    // completion can thus be taken only once.
    m_completion = nullptr;
    return kept;
}

void ActionLoadingView::completeAnimating(Completion completion) {
    // Raised before the spinner starts, so callbacks of earlier endings already see that they are
    // overtaken.
    ++m_endingCount;
    // After an error the button is still up; it goes away and the spacing returns to 40.
    if (!m_alertButton->isHidden()) setButtonState(true, 0, hiddenSpacing);
    playHaptic(UIKit::UINotificationFeedbackType::success);
    m_activityIndicator->completeAnimating(std::move(completion));
}

void ActionLoadingView::completeAnimating(std::shared_ptr<UIKit::UIImage> image, ImageAnimationType animationType,
                                          LoaderCompletionType type, Completion completion) {
    ++m_endingCount;
    if (type != LoaderCompletionType::error) {
        // A card that showed an error before ends as this outcome says.
        if (!m_alertButton->isHidden()) setButtonState(true, 0, hiddenSpacing);
        playHaptic(UIKit::UINotificationFeedbackType::success);
        m_activityIndicator->completeAnimating(std::move(image), animationType, std::move(completion));
        return;
    }
    playHaptic(UIKit::UINotificationFeedbackType::error);
    // Leaves the error icon visible after the spinner has stopped, while the card waits for
    // Dismiss.
    m_activityIndicator->setHidesWhenStopped(false);
    // The spinner gets no completion here, because the end of its animation must not close the
    // card; the completion is kept for the button instead.
    m_activityIndicator->completeAnimating(std::move(image), animationType, nullptr);
    m_completion = std::move(completion);
    showAlertButton();
    std::weak_ptr<UIView> card = m_backgroundView;
    // Laying out inside the animation block makes the new constants take effect as a 0.2 s
    // movement. The weak pointer lets the card go away in the meantime.
    UIView::animate(0.2, Base::weakCallback(card, [](UIView& view) { view.layoutIfNeeded(); }));
}

void ActionLoadingView::alertButtonAction() {
    // Taken out before it runs, so a second tap finds nothing, and the completion may remove the
    // card without destroying the function being executed.
    Completion completion = takeKeptCompletion();
    if (completion) completion();
}

}  // namespace plexora
