/*
 * Edits a working copy of one tag in two text fields and hands it to the delegate on save. Each
 * edit goes through textFieldShouldChangeCharactersIn, which may refuse it, and then textChanged,
 * which copies the field into m_tag and switches the save button. m_originalTag stays as it came,
 * so save can tell whether anything changed. However the editor ends, closeDown tells the delegate
 * that the height is 0 and takes the placeholder out, once.
 */
#include "Form/AugmentedReality/ARView/ARAddAnnotationController.h"

#include "Form/AugmentedReality/ARView/Views/ARTagNode.h"
#include "Utilities/Translator.h"

#include "Foundation/StringUtils.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

namespace {
// Strips blanks at both ends and keeps those inside: for " 7 " first and last are both 1, so
// substr(1, 1) gives "7". Text of blanks alone gives an empty string.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}
}  // namespace

ARAddAnnotationControllerDelegate::~ARAddAnnotationControllerDelegate() = default;

ARAddAnnotationController::ARAddAnnotationController(
    RIRavaRodidirov::ARTag tag, bool isNew, std::weak_ptr<ARAddAnnotationControllerDelegate> delegate)
    : m_tag(tag), m_originalTag(std::move(tag)), m_isNew(isNew), m_delegate(std::move(delegate)) {}

// Covers an editor that is destroyed without viewDidDisappear having closed it; after an earlier
// close this does nothing.
ARAddAnnotationController::~ARAddAnnotationController() {
    closeDown();
}

void ARAddAnnotationController::closeDown() {
    if (m_closed) return;
    // Set before the calls below, so that a delegate that causes another close in turn finds it
    // already done.
    m_closed = true;
    if (auto delegate = m_delegate.lock()) delegate->didChangeHeight(m_tag, 0, *this);
    if (auto node = m_placeholderNode.lock()) node->removeFromParentNode();
}

void ARAddAnnotationController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    setTitle(KQLocalizedString("ar.annotation.notes"));
    auto self = std::static_pointer_cast<ARAddAnnotationController>(sharedController());
    // Only a weak reference is kept: the scene owns the badge, and it may be gone before the
    // editor is.
    if (m_isNew)
        if (auto delegate = m_delegate.lock()) m_placeholderNode = delegate->addPlaceholder(m_tag, *this);
    m_saveItem = UIKit::UIBarButtonItem::withTitle(KQLocalizedString("ar.annotation.save"),
                                                   UIKit::UIBarButtonItemStyle::done);
    m_saveItem->setTarget(self, &ARAddAnnotationController::save);
    // Set by hand here because textChanged runs only on the user's edits. A tag that arrives with
    // a title can be saved straight away.
    m_saveItem->setEnabled(!trimmed(m_tag.title).empty());
    navigationItem().setRightBarButtonItem(m_saveItem);

    auto& root = *view();
    root.setBackgroundColor(UIKit::UIColor::systemBackground());
    m_titleField = UIKit::UIView::make<UIKit::UITextField>();
    m_titleField->setText(m_tag.title);
    m_titleField->setAccessibilityIdentifier("ar.annotation.title");
    m_titleField->setDelegate(self);
    m_titleField->setReturnKeyType(UIKit::UIReturnKeyType::next);
    m_titleField->addTarget(self, &ARAddAnnotationController::textChanged,
                            UIKit::UIControlEvents::editingChanged);
    m_textField = UIKit::UIView::make<UIKit::UITextField>();
    m_textField->setText(m_tag.text);
    m_textField->setPlaceholder(KQLocalizedString("ar.annotation.description.placeholder"));
    m_textField->setAccessibilityIdentifier("ar.annotation.description");
    m_textField->setDelegate(self);
    m_textField->addTarget(self, &ARAddAnnotationController::textChanged,
                           UIKit::UIControlEvents::editingChanged);
    const auto guide = root.safeAreaLayoutGuide();
    // Each field hangs 12 points below the one before; the first, with nothing above it, hangs
    // from the safe area.
    UIKit::UIView* above = nullptr;
    for (auto* field : {m_titleField.get(), m_textField.get()}) {
        field->setTranslatesAutoresizingMaskIntoConstraints(false);
        root.addSubview(field->sharedView());
        UIKit::NSLayoutConstraint::activate({
            field->leadingAnchor().constraintEqualTo(guide->leadingAnchor(), 16),
            field->trailingAnchor().constraintEqualTo(guide->trailingAnchor(), -16),
            above ? field->topAnchor().constraintEqualTo(above->bottomAnchor(), 12)
                  : field->topAnchor().constraintEqualTo(guide->topAnchor(), 12),
            field->heightAnchor().constraintGreaterThanOrEqualToConstant(24),
        });
        above = field;
    }
}

void ARAddAnnotationController::viewDidAppear(bool animated) {
    ParentViewController::viewDidAppear(animated);
    m_textField->becomeFirstResponder();
}

void ARAddAnnotationController::viewDidDisappear(bool animated) {
    // The view also disappears when another screen covers it. The editor then still has a
    // presenter or parent, and has to keep its placeholder.
    ParentViewController::viewDidDisappear(animated);
    // Gone from the screen: the placeholder badge goes with it.
    if (!presentingViewController() && !parent()) closeDown();
}

bool ARAddAnnotationController::textFieldShouldChangeCharactersIn(UIKit::UITextField& field,
                                                                  Foundation::NSRange range,
                                                                  const std::string& replacement) {
    if (&field != m_titleField.get()) return true;
    // The return key arrives as a newline. It moves on to the note and is refused as text, so the
    // title stays on one line.
    if (replacement == "\n") {
        textFieldShouldReturn(field);
        return false;
    }
    const auto current = field.text();
    const auto next = Foundation::Strings::replacingCharacters(current, range, replacement);
    // No result means the range does not fit the current text; the edit is then left to the field.
    if (!next) return true;
    const auto length = Foundation::Strings::characterCount(*next);
    // Edits that do not lengthen the title pass even above the limit, so a longer title that came
    // with the tag can still be cut down: "1234" to "123" passes as 3 is at most 4, while "12" to
    // "123" fails both tests.
    return length <= Foundation::Strings::characterCount(current) || length <= restrictedTitleCharacters;
}

bool ARAddAnnotationController::textFieldShouldReturn(UIKit::UITextField& field) {
    if (&field == m_titleField.get()) m_textField->becomeFirstResponder();
    return false;
}

void ARAddAnnotationController::textChanged(UIKit::UIControl& sender) {
    if (&sender == m_textField.get()) m_tag.text = m_textField->text();
    // The tag gets the trimmed title while the field keeps what was typed, so a title of spaces
    // counts as empty. The note is stored as typed.
    if (&sender == m_titleField.get()) m_tag.title = trimmed(m_titleField->text());
    m_saveItem->setEnabled(!m_tag.title.empty());
}

void ARAddAnnotationController::save() {
    // save is public and can be called without the button, so the empty title is checked here too.
    if (m_tag.title.empty()) return;
    // A new tag is sent even if untouched, since its suggested title may be all the user wants. An
    // existing one is sent only if it differs from the original; otherwise the editor just closes.
    if (auto delegate = m_delegate.lock(); delegate && (m_isNew || !(m_tag == m_originalTag)))
        delegate->update(m_tag, *this);
    dismiss(true);
}

void ARAddAnnotationController::dragDidChange(UIKit::CGFloat height) {
    if (auto delegate = m_delegate.lock()) delegate->didChangeHeight(m_tag, height, *this);
}

}  // namespace plexora
