/*
 * Runs a screen that inserts a link to a web address or an e-mail address into the rich text
 * editor. On loading it asks the editor for the selected text and any existing link, and fills its
 * fields as the answers arrive. The mode kept in m_type decides which fields show and which insert
 * call Done makes; switchMode() changes it together with the buttons, constraints and fades.
 * configureView() must run before the first switch, because it creates the constraints that are
 * swapped. The editor is held weakly, so each use locks it first.
 */
#include "Form/RichTextEditor/RichTextURLViewController.h"

#include "Constants/ColorConstants.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIBarButtonItem+Items.h"
#include "Extensions/UIView+Layout.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionBarButtonItem.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationController.h"
#include "Form/RichTextEditor/FormRichTextEditorColorConstants.h"
#include "Form/RichTextEditor/RichTextEditorView.h"
#include "Form/RichTextEditor/RichTextFieldView.h"
#include "Form/RichTextEditor/RichTextInputViewParts.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITextField.h"

namespace plexora {

namespace {
// In seconds, for the fade between the two modes.
constexpr double kSwitchDuration = 0.3;
}  // namespace

RichTextURLViewController::RichTextURLViewController()
    : m_urlScrollView(std::make_shared<UIKit::UIScrollView>()),
      m_contentView(std::make_shared<UIKit::UIView>()),
      m_selectedTextFieldView(RichTextFieldView::make()),
      m_urlFieldView(RichTextFieldView::make()),
      m_emailFieldView(RichTextFieldView::make()),
      m_subjectFieldView(RichTextFieldView::make()),
      m_urlButton(makeRichTextPageButton("rte.url")),
      m_emailButton(makeRichTextPageButton("rte.url.email")),
      m_emailButtonHolder(std::make_shared<UIKit::UIView>()),
      m_buttonStackView(std::make_shared<UIKit::UIStackView>()) {
    m_urlScrollView->setShowsVerticalScrollIndicator(false);
    m_selectedTextFieldView->label()->setText(KQLocalizedString("rte.url.text"));
    m_urlFieldView->label()->setText(KQLocalizedString("rte.url"));
    m_emailFieldView->label()->setText(KQLocalizedString("rte.url.email"));
    m_subjectFieldView->label()->setText(KQLocalizedString("rte.url.subject"));
    // The starting look is set by hand to the web address mode and has to agree with the initial
    // m_type: switchMode() returns early when the type is unchanged and would not correct a
    // mismatch.
    m_emailFieldView->setHidden(true);
    m_subjectFieldView->setHidden(true);
    m_urlFieldView->textField()->setKeyboardType(UIKit::UIKeyboardType::URL);
    // Addresses should stay as typed, without a capital put at the start.
    m_urlFieldView->textField()->setAutocapitalizationType(UIKit::UITextAutocapitalizationType::none);
    m_emailFieldView->textField()->setKeyboardType(UIKit::UIKeyboardType::emailAddress);
    m_emailFieldView->textField()->setAutocapitalizationType(UIKit::UITextAutocapitalizationType::none);
    m_urlButton->setSelected(true);
    m_emailButton->setBackgroundColor(ColorConstants::background());
    m_emailButton->layer().setCornerRadius(8);
    // Clipping trims the background to the rounded corners, but it would also cut off a shadow on
    // the same layer. That is why the shadow sits on the surrounding holder, which does not clip.
    m_emailButton->setClipsToBounds(true);
    // 1000 is the required priority, so the button is not squeezed below the width of its title.
    m_emailButton->setContentCompressionResistancePriority(1000, UIKit::NSLayoutConstraintAxis::horizontal);
    m_emailButton->setContentEdgeInsets({0, 10, 0, 10});
    m_emailButtonHolder->layer().setShadowColor(FormRichTextEditorColorConstants::colorPalleteShadow());
    m_emailButtonHolder->layer().setShadowOpacity(1);
    m_emailButtonHolder->layer().setShadowRadius(1);
    // Moves the shadow one point to the left, towards the web address button.
    m_emailButtonHolder->layer().setShadowOffset({-1, 0});
    m_buttonStackView->setAxis(UIKit::NSLayoutConstraintAxis::horizontal);
    m_buttonStackView->setSpacing(10);
}

RichTextURLViewController::~RichTextURLViewController() = default;

void RichTextURLViewController::viewDidLoad() {
    ChoiceSelectionAdapter::viewDidLoad();
    // Delegates and callbacks need a pointer that shares ownership with the screen. None exists
    // yet while the constructor runs, so this wiring waits until the view loads.
    auto self = std::static_pointer_cast<RichTextURLViewController>(sharedController());
    for (const auto& field : {m_selectedTextFieldView, m_urlFieldView, m_emailFieldView, m_subjectFieldView})
        field->textField()->setDelegate(std::weak_ptr<UIKit::UITextFieldDelegate>(self));
    std::weak_ptr<RichTextURLViewController> weakSelf = self;
    // If the editor is already gone the fields just stay blank, and the screen is still built.
    if (auto editor_ = editor.lock()) {
        // Independent of the subject request: the two answers fill different fields, so either may
        // come first.
        editor_->getSelectedText(Base::weakCallback(
            weakSelf, [](RichTextURLViewController& screen, std::optional<std::string> text,
                         const std::optional<Base::Error>&) {
                screen.m_selectedTextFieldView->textField()->setText(text);
            }));
        // The address is requested only once the subject is known, because the subject decides
        // which field the address belongs in.
        editor_->getSelectedSubject(Base::weakCallback(
            weakSelf, [weakSelf](RichTextURLViewController& screen, std::optional<std::string> subject,
                                 const std::optional<Base::Error>&) {
                screen.m_subjectFieldView->textField()->setText(subject);
                // Locked afresh, since the editor may have gone away while the answer was pending.
                auto editorNow = screen.editor.lock();
                if (!editorNow) return;
                editorNow->getSelectedHref(Base::weakCallback(
                    weakSelf, [subject](RichTextURLViewController& shown, std::optional<std::string> href,
                                        const std::optional<Base::Error>&) {
                        // A non-empty subject marks the link as an e-mail one, so the mode is
                        // switched and the address goes into the e-mail field. A missing or empty
                        // subject leaves the mode alone and fills the web address field.
                        if (subject && !subject->empty()) {
                            shown.emailPressed();
                            shown.m_emailFieldView->textField()->setText(href);
                        } else {
                            shown.m_urlFieldView->textField()->setText(href);
                        }
                    }));
            }));
    }
    // Has to have run before an answer with a subject arrives, since that answer calls
    // emailPressed() and so touches the constraints made here.
    configureView();
}

void RichTextURLViewController::configureView() {
    setTitle(KQLocalizedString("rte.insertlink"));
    const auto& root = view();
    root->setBackgroundColor(UIKit::UIColor::clear());
    // Without this, constraints generated from the views' frames would clash with the ones
    // activated below. m_urlButton is not listed because a stack view turns the setting off for
    // its arranged subviews.
    for (const auto& v : std::vector<std::shared_ptr<UIKit::UIView>>{
             m_urlScrollView, m_contentView, m_selectedTextFieldView, m_urlFieldView, m_emailFieldView,
             m_subjectFieldView, m_buttonStackView, m_emailButton, m_emailButtonHolder})
        v->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The hierarchy is built before any constraint is activated: UIKit raises an exception for a
    // constraint between views with no common ancestor.
    root->addSubview(m_urlScrollView);
    m_urlScrollView->addSubview(m_contentView);
    m_emailButtonHolder->addSubview(m_emailButton);
    m_buttonStackView->addArrangedSubview(m_urlButton);
    m_buttonStackView->addArrangedSubview(m_emailButtonHolder);
    // The web address field is added after the e-mail field it shares its place with, so it lies
    // on top and has to be hidden for the other to receive touches.
    for (const auto& v :
         std::vector<std::shared_ptr<UIKit::UIView>>{m_selectedTextFieldView, m_emailFieldView,
                                                     m_subjectFieldView, m_urlFieldView, m_buttonStackView})
        m_contentView->addSubview(v);
    setScrollView(m_urlScrollView);

    const auto safe = m_contentView->safeAreaLayoutGuide();
    // Two alternatives for the bottom of the e-mail field: the end of the content, or the top of
    // the subject field. The subject field's own bottom is always tied to the end of the content,
    // so with both active it would be squeezed to zero height.
    m_subjectFieldViewHideConstarint =
        m_emailFieldView->bottomAnchor().constraintEqualTo(safe->bottomAnchor());
    m_subjectFieldViewShowConstarint =
        m_emailFieldView->bottomAnchor().constraintEqualTo(m_subjectFieldView->topAnchor());
    // The content view is pinned to the scroll view's edges, which sets the scrollable size, and
    // the equal width then limits scrolling to the vertical. The web address field copies all
    // edges of the e-mail field, so its bottom moves with whichever alternative is active.
    activateConstraints(
        {edgesEqual(*m_urlScrollView, *root),
         edgesEqual(*m_contentView, *m_urlScrollView),
         {m_contentView->widthAnchor().constraintEqualTo(m_urlScrollView->widthAnchor())},
         edgesEqual(*m_emailButton, *m_emailButtonHolder),
         {m_buttonStackView->centerXAnchor().constraintEqualTo(m_contentView->centerXAnchor()),
          m_buttonStackView->topAnchor().constraintEqualTo(safe->topAnchor(), 20),
          m_buttonStackView->leadingAnchor().constraintGreaterThanOrEqualTo(safe->leadingAnchor()),
          m_buttonStackView->trailingAnchor().constraintLessThanOrEqualTo(safe->trailingAnchor()),
          m_selectedTextFieldView->topAnchor().constraintEqualTo(m_buttonStackView->bottomAnchor())},
         horizontalEdgesEqual(*m_selectedTextFieldView, *safe, 20),
         {m_emailFieldView->topAnchor().constraintEqualTo(m_selectedTextFieldView->bottomAnchor())},
         horizontalEdgesEqual(*m_emailFieldView, *m_selectedTextFieldView),
         {m_subjectFieldViewHideConstarint},
         horizontalEdgesEqual(*m_subjectFieldView, *m_emailFieldView),
         {m_subjectFieldView->bottomAnchor().constraintEqualTo(safe->bottomAnchor())},
         edgesEqual(*m_urlFieldView, *m_emailFieldView)});

    auto self = std::static_pointer_cast<RichTextURLViewController>(sharedController());
    std::weak_ptr<RichTextURLViewController> weakSelf = self;
    // Inside a choice selection frame, Done also goes into that frame's own bar. The navigation
    // item is filled in either case, and both buttons lead to donePressed().
    if (auto frame = choiceSelectionNavigationController()) {
        frame->setRightBarButtonItem(ChoiceSelectionBarButtonItem::make(
            KQLocalizedString("ui.label.done"), ChoiceSelectionBarButtonItem::Style::done,
            Base::weakCallback(weakSelf, [](RichTextURLViewController& screen, UIKit::UIControl&) {
                screen.donePressed();
            })));
    }
    auto done = doneItem();
    done->setTarget(self, &RichTextURLViewController::donePressed);
    auto cancel = cancelItem(self, &RichTextURLViewController::cancelPressed);
    navigationItem().setRightBarButtonItem(done);
    navigationItem().setLeftBarButtonItem(cancel);
    m_urlButton->addTarget(self, &RichTextURLViewController::urlPressed,
                           UIKit::UIControlEvents::touchUpInside);
    m_emailButton->addTarget(self, &RichTextURLViewController::emailPressed,
                             UIKit::UIControlEvents::touchUpInside);
}

void RichTextURLViewController::viewDidAppear(bool animated) {
    ChoiceSelectionAdapter::viewDidAppear(animated);
    // Done here rather than on loading, because a field can take the keyboard only once it is in a
    // window.
    m_selectedTextFieldView->textField()->becomeFirstResponder();
}

void RichTextURLViewController::emailPressed() {
    switchMode(Type::email);
}

void RichTextURLViewController::urlPressed() {
    switchMode(Type::url);
}

// The two address fields share one place; the subject comes in below the
// e-mail address.
void RichTextURLViewController::switchMode(Type type) {
    // A tap on the mode already shown must not replay the fade or take the keyboard away.
    if (m_type == type) return;
    const bool email = type == Type::email;
    // Only the fields about to vanish give up the keyboard, so typing cannot continue into a
    // hidden field. The link text field stays in both modes and keeps its focus.
    if (email) {
        m_urlFieldView->textField()->resignFirstResponder();
    } else {
        m_emailFieldView->textField()->resignFirstResponder();
        m_subjectFieldView->textField()->resignFirstResponder();
    }
    // Set before the animation starts, so a tap on Done during the fade already uses the new mode.
    m_type = type;
    m_emailButton->setSelected(email);
    m_urlButton->setSelected(!email);
    // Exactly one of the pair is active afterwards.
    m_subjectFieldViewHideConstarint->setActive(!email);
    m_subjectFieldViewShowConstarint->setActive(email);
    // Starting values for the fade: the outgoing fields are opaque and the incoming ones
    // transparent. Switching to e-mail begins with e-mail and subject at 0 and the web address at
    // 1, and ends the other way round.
    m_emailFieldView->setAlpha(email ? 0 : 1);
    m_subjectFieldView->setAlpha(email ? 0 : 1);
    m_urlFieldView->setAlpha(email ? 1 : 0);
    // A hidden view does not draw at any alpha, so all three must be unhidden for the fade to be
    // seen.
    for (const auto& field : {m_emailFieldView, m_subjectFieldView, m_urlFieldView}) field->setHidden(false);
    std::weak_ptr<RichTextURLViewController> weakSelf =
        std::static_pointer_cast<RichTextURLViewController>(sharedController());
    UIKit::UIView::animate(kSwitchDuration,
                           Base::weakCallback(weakSelf,
                                              [email](RichTextURLViewController& screen) {
                                                  // Applies the swapped constraints inside the
                                                  // animation block, so the fields glide to their new
                                                  // places instead of jumping.
                                                  screen.view()->layoutIfNeeded();
                                                  screen.m_emailFieldView->setAlpha(email ? 1 : 0);
                                                  screen.m_subjectFieldView->setAlpha(email ? 1 : 0);
                                                  screen.m_urlFieldView->setAlpha(email ? 0 : 1);
                                              }),
                           Base::weakCallback(weakSelf, [email](RichTextURLViewController& screen, bool) {
                               // The outgoing fields have reached alpha 0 by now; hiding them
                               // settles which fields belong to the mode. The captured flag is
                               // used, as the block runs after switchMode() has returned.
                               screen.m_emailFieldView->setHidden(!email);
                               screen.m_subjectFieldView->setHidden(!email);
                               screen.m_urlFieldView->setHidden(email);
                           }));
}

void RichTextURLViewController::donePressed() {
    // Ending the edit first lets the active field settle its text, such as a pending
    // autocorrection, before it is read.
    view()->endEditing(true);
    const std::string linkText = m_selectedTextFieldView->textField()->text();
    auto editor_ = editor.lock();
    if (m_type == Type::url) {
        const std::string address = m_urlFieldView->textField()->text();
        // With no address or no editor nothing is inserted, yet the screen still closes. If the
        // link text is blank, the address doubles as the visible text.
        if (!address.empty() && editor_)
            editor_->insertLink(address, "", linkText.empty() ? address : linkText);
    } else {
        // Follows the same rules as the web address; an empty subject is passed on as it is.
        const std::string address = m_emailFieldView->textField()->text();
        const std::string subject = m_subjectFieldView->textField()->text();
        if (!address.empty() && editor_)
            editor_->insertEmail(address, subject, linkText.empty() ? address : linkText);
    }
    dismiss(true);
}

void RichTextURLViewController::cancelPressed() {
    // Nothing typed here reaches the editor.
    view()->endEditing(true);
    dismiss(true);
}

// Return only puts the keyboard away; it neither inserts the link nor moves to the next field.
// This serves all four text fields.
bool RichTextURLViewController::textFieldShouldReturn(UIKit::UITextField& textField) {
    textField.resignFirstResponder();
    return true;
}

void RichTextURLViewController::adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect keyboardFrame,
                                                            double duration, const Foundation::UserInfo*) {
    // Starts from the current insets so that the other three sides keep their values. A keyboard
    // 300 points high gives a bottom inset of 300, and hiding it gives 0.
    auto insets = m_urlScrollView->contentInset();
    insets.bottom = isShowing ? keyboardFrame.height() : 0;
    std::weak_ptr<UIKit::UIScrollView> scroll = m_urlScrollView;
    // Uses the duration passed in with the keyboard change, so the content moves in step with it.
    // The scroll view is held weakly and is not kept alive by the animation.
    UIKit::UIView::animate(duration, Base::weakCallback(scroll, [insets](UIKit::UIScrollView& s) {
                               s.setContentInset(insets);
                           }));
}

}  // namespace plexora
