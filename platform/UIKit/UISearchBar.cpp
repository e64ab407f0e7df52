/*
 * Edits made in the wrapped text field leave this code by two routes: an adapter object passes on
 * the field's delegate questions and notices, and an editingChanged handler reports new text. The
 * bar tells its own delegate first and then a single observer slot. The search controller fills
 * the text and cancel observer slots of the bar it creates, so typing, a scope tap or Cancel ends
 * in a call to its results updater. The handlers capture raw pointers, so the controller's
 * destructor has to unhook them from a bar that others may still hold.
 */
#include "UIKit/UISearchBar.h"

#include "UIKit/TextMeasurement.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UISwitch.h"

#include <algorithm>
#include <cmath>

namespace UIKit {

UISearchBarDelegate::~UISearchBarDelegate() = default;
bool UISearchBarDelegate::searchBarShouldBeginEditing(UISearchBar&) {
    return true;
}
void UISearchBarDelegate::searchBarTextDidBeginEditing(UISearchBar&) {}
bool UISearchBarDelegate::searchBarShouldEndEditing(UISearchBar&) {
    return true;
}
void UISearchBarDelegate::searchBarTextDidEndEditing(UISearchBar&) {}
void UISearchBarDelegate::searchBarTextDidChange(UISearchBar&, const std::string&) {}
bool UISearchBarDelegate::searchBarShouldChangeTextIn(UISearchBar&, NSRange, const std::string&) {
    return true;
}
void UISearchBarDelegate::searchBarSearchButtonClicked(UISearchBar&) {}
void UISearchBarDelegate::searchBarCancelButtonClicked(UISearchBar&) {}
void UISearchBarDelegate::searchBarSelectedScopeButtonIndexDidChange(UISearchBar&, int) {}

// Turns the field's delegate calls into the search bar's.
class UISearchBar::FieldDelegate final : public UITextFieldDelegate {
public:
    // The bar's delegate is locked anew on every call, so a delegate replaced or destroyed between
    // events is noticed without any re-registration.
    explicit FieldDelegate(UISearchBar& bar) : m_bar(bar) {}
    bool textFieldShouldBeginEditing(UITextField&) override {
        auto d = m_bar.m_delegate.lock();
        // With no live delegate the question is answered yes, the same answer the delegate's
        // default body gives.
        return !d || d->searchBarShouldBeginEditing(m_bar);
    }
    void textFieldDidBeginEditing(UITextField&) override {
        if (auto d = m_bar.m_delegate.lock()) d->searchBarTextDidBeginEditing(m_bar);
    }
    bool textFieldShouldEndEditing(UITextField&) override {
        auto d = m_bar.m_delegate.lock();
        return !d || d->searchBarShouldEndEditing(m_bar);
    }
    void textFieldDidEndEditing(UITextField&, UITextFieldDidEndEditingReason) override {
        if (auto d = m_bar.m_delegate.lock()) d->searchBarTextDidEndEditing(m_bar);
    }
    bool textFieldShouldChangeCharactersIn(UITextField&, NSRange range, const std::string& text) override {
        auto d = m_bar.m_delegate.lock();
        return !d || d->searchBarShouldChangeTextIn(m_bar, range, text);
    }
    bool textFieldShouldReturn(UITextField&) override {
        // The return key counts as the search button. The result is true whether or not a delegate
        // was there to hear it.
        if (auto d = m_bar.m_delegate.lock()) d->searchBarSearchButtonClicked(m_bar);
        return true;
    }

private:
    UISearchBar& m_bar;  // the bar owns this object
};

UISearchBar::UISearchBar() : UISearchBar(CGRect{}) {}

// Builds the field and wires it before adding it as a subview. The field exists from here on,
// which is why the other methods use m_field without a null test.
UISearchBar::UISearchBar(CGRect frame) : UIView(frame), m_field(make<UITextField>()) {
    m_fieldDelegate = std::make_shared<FieldDelegate>(*this);
    m_field->setDelegate(m_fieldDelegate);
    m_field->setReturnKeyType(UIReturnKeyType::search);
    m_field->setKeyboardType(UIKeyboardType::default_);
    // The search field offers its clear button whenever it holds text.
    m_field->setClearButtonMode(UITextFieldViewMode::always);
    m_field->setBorderStyle(UITextBorderStyle::roundedRect);
    // Capturing this adds no ownership; a shared pointer to the bar stored here would form a
    // cycle, since the bar owns the field that holds the handler.
    m_field->addHandler([this](UIControl&) { textDidChange(); }, UIControlEvents::editingChanged);
    addSubview(m_field);
}

UISearchBar::~UISearchBar() = default;

std::string UISearchBar::text() const {
    return m_field->text();
}
void UISearchBar::setText(std::optional<std::string> text) {
    m_field->setText(std::move(text));
}
std::optional<std::string> UISearchBar::placeholder() const {
    return m_field->placeholder();
}
void UISearchBar::setPlaceholder(std::optional<std::string> placeholder) {
    m_field->setPlaceholder(std::move(placeholder));
}

// Holds a strong reference to the bar for the whole call, because a callback may drop the last
// outside one. The delegate runs before the observer, so if it rewrites the text, the results
// updater reads the rewritten version.
void UISearchBar::textDidChange() {
    auto self = sharedView();
    if (auto d = m_delegate.lock()) d->searchBarTextDidChange(*this, text());
    if (m_textObserver) m_textObserver();
}

// The Cancel a person sees and taps beside the field, on its trailing side.
void UISearchBar::setShowsCancelButton(bool on, bool) {
    m_showsCancel = on;
    if (on && !m_cancelButton) {
        m_cancelButton = UIButton::button(UIButtonType::system);
        m_cancelButton->setTitle("Cancel");
        m_cancelButton->addHandler([this](UIControl&) { tapCancelButton(); }, UIControlEvents::touchUpInside);
        addSubview(m_cancelButton);
    }
    if (m_cancelButton) m_cancelButton->setHidden(!on);
    setNeedsLayout();
}

void UISearchBar::setScopeButtonTitles(std::vector<std::string> titles) {
    m_scopes = std::move(titles);
    // Keeps the selection inside the new list: with index 3 selected and two new titles it becomes
    // 1. The inner max stops the upper bound from falling to -1 for an empty list, where
    // std::clamp would have its bounds reversed; the index is then 0.
    m_selectedScope = std::clamp(m_selectedScope, 0, std::max(0, int(m_scopes.size()) - 1));
    invalidateIntrinsicContentSize();
}

void UISearchBar::setSelectedScopeButtonIndex(int index) {
    // An index outside the titles leaves the current selection as it was. Neither the delegate nor
    // the observer is called.
    if (index >= 0 && index < int(m_scopes.size())) m_selectedScope = index;
}

// Serves both the real button's touch handler and direct calls. The delegate is told before the
// observer runs, so it can still read the text that a search controller's observer then clears.
bool UISearchBar::tapCancelButton() {
    if (!m_showsCancel || !isReachableByTouch(*this)) return false;
    auto self = sharedView();
    if (auto d = m_delegate.lock()) d->searchBarCancelButtonClicked(*this);
    if (m_cancelObserver) m_cancelObserver();
    return true;
}

bool UISearchBar::tapScopeButton(int index) {
    if (!m_showsScopeBar || index < 0 || index >= int(m_scopes.size()) || !isReachableByTouch(*this))
        return false;
    // Tapping the selected scope counts as a successful tap but sends no notice.
    if (index == m_selectedScope) return true;
    auto self = sharedView();
    m_selectedScope = index;
    if (auto d = m_delegate.lock()) d->searchBarSelectedScopeButtonIndexDidChange(*this, index);
    // A new scope changes the results even though the text is the same, so the text observer is
    // reused to refresh them.
    if (m_textObserver) m_textObserver();
    return true;
}

// Only the height is fixed: 56, or 100 when the scope bar is on and has titles.
CGSize UISearchBar::intrinsicContentSize() const {
    const CGFloat scope = (m_showsScopeBar && !m_scopes.empty()) ? 44 : 0;
    return {UIViewNoIntrinsicMetric, 56 + scope};
}

// Places the field and Cancel with 8 points at each edge and 8 between them. For a 320-point bar
// and a 50-point title, cancel is 58 and the field is 246 wide, from 8 to 254, with the button
// from 262 to 312. Right to left, the button spans 8 to 58 and the field starts at 66.
void UISearchBar::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat title =
        m_showsCancel ? std::ceil(TextMeasurer::current().width("Cancel", UIFont::systemFont(17))) : 0;
    const CGFloat cancel = m_showsCancel ? 8 + title : 0;
    const CGRect b = bounds();
    const bool rtl = effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
    // A bar narrower than its margins and button gets a field of zero width, not a negative one.
    const CGFloat width = std::max<CGFloat>(0, b.size.width - 16 - cancel);
    m_field->setFrame(CGRect(rtl ? 8 + cancel : 8, 10, width, 36));
    if (m_showsCancel && m_cancelButton)
        m_cancelButton->setFrame(CGRect(rtl ? 8 : b.size.width - 8 - title, 10, title, 36));
}

std::shared_ptr<UIImage> UISearchBar::image(UISearchBarIcon icon) const {
    // The enumerator's value is the array index, so another icon kind needs a larger m_icons as
    // well.
    return m_icons[static_cast<int>(icon)];
}

void UISearchBar::setImage(std::shared_ptr<UIImage> image, UISearchBarIcon icon) {
    m_icons[static_cast<int>(icon)] = std::move(image);
}

std::vector<std::string> UISearchBar::debugAttributes() const {
    std::vector<std::string> attrs = UIView::debugAttributes();
    attrs.insert(attrs.begin(), "text=\"" + text() + "\"");
    if (m_showsCancel) attrs.push_back("cancel");
    if (m_showsResultsButton) attrs.push_back("results-button");
    return attrs;
}

// --- UISearchController ----------------------------------------------------------

UISearchResultsUpdating::~UISearchResultsUpdating() = default;
UISearchControllerDelegate::~UISearchControllerDelegate() = default;
void UISearchControllerDelegate::willPresentSearchController(UISearchController&) {}
void UISearchControllerDelegate::didPresentSearchController(UISearchController&) {}
void UISearchControllerDelegate::willDismissSearchController(UISearchController&) {}
void UISearchControllerDelegate::didDismissSearchController(UISearchController&) {}

UISearchController::UISearchController(std::shared_ptr<UIViewController> searchResultsController)
    : m_results(std::move(searchResultsController)), m_searchBar(UIView::make<UISearchBar>()) {
    // Text changes reach the updater whether or not the controller is active.
    m_searchBar->setTextChangeObserver([this] { update(); });
    m_searchBar->setCancelObserver([this] {
        // The text is cleared first, so the update that setActive sends at the end already sees an
        // empty search.
        m_searchBar->setText("");
        setActive(false);
    });
    m_beginToken = m_searchBar->searchTextField().addHandler(
        [this](UIControl&) {
            if (!m_active) setActive(true);
        },
        UIControlEvents::editingDidBegin);
}

// The bar is shared and can outlive the controller. Each of these three callbacks captures this
// and would otherwise run on a destroyed object.
UISearchController::~UISearchController() {
    m_searchBar->setTextChangeObserver(nullptr);
    m_searchBar->setCancelObserver(nullptr);
    m_searchBar->searchTextField().removeHandler(m_beginToken);
}

void UISearchController::update() {
    if (auto updater = m_updater.lock()) updater->updateSearchResults(*this);
}

// Does nothing if the state is unchanged. During the will call isActive() still gives the old
// value, and during the did call the new one. The delegate is locked once, so the same object gets
// both calls and stays alive between them.
void UISearchController::setActive(bool active) {
    if (m_active == active) return;
    auto d = m_delegate.lock();
    if (active) {
        if (d) d->willPresentSearchController(*this);
        m_active = true;
        if (m_autoCancel) m_searchBar->setShowsCancelButton(true);
        if (d) d->didPresentSearchController(*this);
    } else {
        if (d) d->willDismissSearchController(*this);
        m_active = false;
        if (m_autoCancel) m_searchBar->setShowsCancelButton(false);
        m_searchBar->resignFirstResponder();
        if (d) d->didDismissSearchController(*this);
    }
    // Runs after either switch, so the updater can react to the search opening or closing without
    // a text change.
    update();
}

}  // namespace UIKit
