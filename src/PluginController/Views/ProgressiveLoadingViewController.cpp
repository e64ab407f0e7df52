/*
 * Builds the progress card's views, lays them out when the view loads and picks the mark inside
 * the ring by state. The getters make each view on first use, so a message or state can be set
 * before loading, and setupView then applies the stored state. A tap on the stop button sets the
 * paused state and tells the delegate. Completion comes in through the ring's delegate call and
 * sets both the state and the text.
 */
#include "PluginController/Views/ProgressiveLoadingViewController.h"

#include "Constants/ColorConstants.h"
#include "Constants/SharedAssets.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"

namespace plexora {

using UIKit::UIView;

namespace {

// Starts hidden, so neither the paused mark nor the tick is seen until showArrangement reveals it.
std::shared_ptr<UIKit::UIImageView> markView(SharedAssets name) {
    auto view = UIView::make<UIKit::UIImageView>(templateImage(name));
    view->setContentMode(UIKit::UIViewContentMode::center);
    view->setHidden(true);
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    return view;
}

}  // namespace

ProgressiveLoadingViewControllerDelegate::~ProgressiveLoadingViewControllerDelegate() = default;

// The ring is made here rather than on first use, so updateProgress has a ring to draw in even
// before the view loads.
ProgressiveLoadingViewController::ProgressiveLoadingViewController()
    : m_circularProgressView(UIView::make<CircularProgressView>()) {}

ProgressiveLoadingViewController::~ProgressiveLoadingViewController() = default;

std::string ProgressiveLoadingViewController::className() const { return "ProgressiveLoadingViewController"; }

void ProgressiveLoadingViewController::setMessage(std::optional<std::string> message) {
    m_message = std::move(message);
    // With nullopt the label gets a fallback text, while message() still returns nullopt.
    textLabel().setText(m_message.value_or(""));
}

// Made on the first call and kept, so the reference stays valid as long as the controller does.
// The getters below work the same way.
UIView& ProgressiveLoadingViewController::contentView() {
    if (!m_contentView) {
        m_contentView = UIView::make();
        m_contentView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_contentView->setBackgroundColor(ColorConstants::secondaryBackground());
        m_contentView->layer().setCornerRadius(10);
    }
    return *m_contentView;
}

UIKit::UILabel& ProgressiveLoadingViewController::textLabel() {
    if (!m_textLabel) {
        m_textLabel = UIView::make<UIKit::UILabel>();
        m_textLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_textLabel->setTextColor(ColorConstants::label());
        m_textLabel->setFont(UIKit::UIFont::systemFont(14));
        m_textLabel->setTextAlignment(UIKit::NSTextAlignment::center);
        // Zero lifts the line limit, but the fixed 35-point height in setupConstraints leaves room
        // for about two lines of this font.
        m_textLabel->setNumberOfLines(0);
    }
    return *m_textLabel;
}

UIKit::UIButton& ProgressiveLoadingViewController::pauseButton() {
    if (!m_pauseButton) {
        m_pauseButton = UIView::make<UIKit::UIButton>(UIKit::UIButtonType::system);
        m_pauseButton->setImage(templateImage(SharedAssets::icClose), UIKit::UIControlState::normal);
        m_pauseButton->setContentMode(UIKit::UIViewContentMode::center);
        m_pauseButton->setTranslatesAutoresizingMaskIntoConstraints(false);
        // The controller owns the button and the button keeps the handler, so a strong reference
        // here would form a cycle and neither would be freed.
        std::weak_ptr<UIKit::UIViewController> weak = weakController();
        m_pauseButton->addHandler(
            [weak](UIKit::UIControl& sender) {
                auto self = std::static_pointer_cast<ProgressiveLoadingViewController>(weak.lock());
                if (self) self->pauseButtonTapped(static_cast<UIKit::UIButton&>(sender));
            },
            UIKit::UIControlEvents::touchUpInside);
    }
    return *m_pauseButton;
}

UIKit::UIImageView& ProgressiveLoadingViewController::playButtonImageView() {
    if (!m_playButtonImageView) m_playButtonImageView = markView(SharedAssets::icClose);
    return *m_playButtonImageView;
}

UIKit::UIImageView& ProgressiveLoadingViewController::successImageView() {
    if (!m_successImageView) m_successImageView = markView(SharedAssets::icTick);
    return *m_successImageView;
}

void ProgressiveLoadingViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    setupView();
}

void ProgressiveLoadingViewController::setupView() {
    // Done here and not in the constructor, where no shared pointer to this object exists yet.
    m_circularProgressView->setDelegate(sharedAs<ProgressiveLoadingViewController>());
    view()->setBackgroundColor(UIKit::UIColor::black().withAlphaComponent(0.3));
    // The views enter the hierarchy before setupConstraints runs, because a constraint between two
    // views can be activated only when they have a common ancestor.
    view()->addSubview(contentView().sharedView());
    contentView().addSubview(m_circularProgressView);
    contentView().addSubview(textLabel().sharedView());
    contentView().addSubview(pauseButton().sharedView());
    contentView().addSubview(playButtonImageView().sharedView());
    contentView().addSubview(successImageView().sharedView());
    setupConstraints();
    // Brings the marks in line with a state set before loading. In the default loading state just
    // the stop button shows.
    showArrangement(state);
}

// The card has no height constraint of its own; the vertical chain gives it 40 + 80 + 20 + 35 + 40
// = 215 points. Its width runs from 250 up to 370 points, the label's limit of 330 plus 20 at each
// side, and the safe area narrows that further: 320 points across leave at most 280.
void ProgressiveLoadingViewController::setupConstraints() {
    // The ring is the one view not given this setting when it was made. Left on, the constraints
    // derived from its frame would clash with those below.
    m_circularProgressView->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto& card = contentView();
    auto& ring = *m_circularProgressView;
    auto safeArea = view()->safeAreaLayoutGuide();
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> constraints{
        card.centerXAnchor().constraintEqualTo(safeArea->centerXAnchor()),
        card.centerYAnchor().constraintEqualTo(safeArea->centerYAnchor()),
        card.widthAnchor().constraintGreaterThanOrEqualToConstant(250),
        // Keeps the card inside the screen however long the message.
        card.leadingAnchor().constraintGreaterThanOrEqualTo(safeArea->leadingAnchor(), 20),
        card.trailingAnchor().constraintLessThanOrEqualTo(safeArea->trailingAnchor(), -20),
        ring.centerXAnchor().constraintEqualTo(card.centerXAnchor()),
        ring.topAnchor().constraintEqualTo(card.topAnchor(), 40),
        ring.widthAnchor().constraintEqualToConstant(80),
        ring.heightAnchor().constraintEqualToConstant(80),
    };
    // The three marks share one place, 60-point squares centred in the 80-point ring with 10
    // points around them. That works because showArrangement gives each state a single mark.
    for (UIView* mark : {static_cast<UIView*>(&pauseButton()), static_cast<UIView*>(&playButtonImageView()),
                         static_cast<UIView*>(&successImageView())}) {
        constraints.push_back(mark->centerXAnchor().constraintEqualTo(ring.centerXAnchor()));
        constraints.push_back(mark->centerYAnchor().constraintEqualTo(ring.centerYAnchor()));
        constraints.push_back(mark->widthAnchor().constraintEqualToConstant(60));
        constraints.push_back(mark->heightAnchor().constraintEqualTo(mark->widthAnchor()));
    }
    auto& label = textLabel();
    constraints.push_back(label.centerXAnchor().constraintEqualTo(card.centerXAnchor()));
    constraints.push_back(label.topAnchor().constraintEqualTo(ring.bottomAnchor(), 20));
    constraints.push_back(label.heightAnchor().constraintEqualToConstant(35));
    constraints.push_back(label.leadingAnchor().constraintEqualTo(card.leadingAnchor(), 20));
    constraints.push_back(label.trailingAnchor().constraintEqualTo(card.trailingAnchor(), -20));
    constraints.push_back(label.bottomAnchor().constraintEqualTo(card.bottomAnchor(), -40));
    // A wide screen still gets a card of reading width.
    constraints.push_back(label.widthAnchor().constraintLessThanOrEqualToConstant(330));
    UIKit::NSLayoutConstraint::activate(constraints);
}

// Each state reveals one mark and hides the other two. The getters make any mark that doesn't
// exist yet, so this also works before the view loads.
void ProgressiveLoadingViewController::showArrangement(State shown) {
    pauseButton().setHidden(shown != State::loading);
    playButtonImageView().setHidden(shown != State::paused);
    auto& tick = successImageView();
    if (shown != State::complete) {
        tick.setHidden(true);
        return;
    }
    // The tick is first shrunk without animation, from 60 to 48 points on a side, so that the
    // animated return to identity makes it grow into place.
    tick.setTransform(tick.transform().scaledBy(0.8, 0.8));
    // The animation block holds the tick weakly and so doesn't prolong its life.
    std::weak_ptr<UIView> weak = tick.sharedView();
    UIView::animate(0.3, Base::weakCallback(weak, [](UIView& view) {
                        view.setHidden(false);
                        view.setTransform(UIKit::CGAffineTransform::identity());
                    }));
}

// Use this rather than assigning the field, which leaves the marks as they were until something
// calls showArrangement.
void ProgressiveLoadingViewController::setState(State newState) {
    state = newState;
    showArrangement(newState);
}

void ProgressiveLoadingViewController::updateProgress(float progress) {
    m_circularProgressView->setProgress(progress, true);
}

// The ring reaches this through the delegate set in setupView. The completed text replaces
// whatever message was shown.
void ProgressiveLoadingViewController::progressLoadingCompleted() {
    setState(State::complete);
    setMessage(KQLocalizedString("report.download.report.downloadcompleted"));
}

void ProgressiveLoadingViewController::pauseButtonTapped(UIKit::UIButton& sender) {
    // The card takes its paused look before the delegate hears of the tap, so a listener that sets
    // another state or hides the card has the last word. Pausing also hides the button, so no
    // second tap can come until a caller sets loading again.
    setState(State::paused);
    // The delegate is held weakly; when it is gone or was never set, the tap still changes the
    // state.
    if (auto listener = delegate()) listener->didTapPause(sender);
}

}  // namespace plexora
