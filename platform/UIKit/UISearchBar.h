/*
 * Declares the search bar, the controller that drives one, and the interfaces through which both
 * report. The bar keeps its text in the field and stores the other settings itself, while the
 * controller adds an active state on top. Delegates and the updater are held weakly, so their
 * owners must keep them alive. The methods that act for a person go through the same checks and
 * notices as real input, whereas the plain setters serve code.
 */
#pragma once
// A search field with optional cancel and scope buttons. Its text field is
// reachable as searchTextField; what a person types there reaches the search
// bar's delegate as textDidChange, the return key as searchButtonClicked.
// UISearchController wraps a search bar for navigation items and tells its
// results updater about every change.

#include "UIKit/UITextField.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UIKit {

class UIButton;
class UISearchBar;
class UISearchController;

enum class UISearchBarStyle { default_ = 0, prominent = 1, minimal = 2 };
// The values double as indexes into the bar's m_icons array, so they must stay contiguous from
// zero.
enum class UISearchBarIcon { search = 0, clear = 1, bookmark = 2, resultsList = 3 };

class UIImage;

// Every hook has a default body: the questions answer true and the notices do nothing, so a
// subclass overrides just what it needs.
class UISearchBarDelegate {
public:
    virtual ~UISearchBarDelegate();
    virtual bool searchBarShouldBeginEditing(UISearchBar& searchBar);
    virtual void searchBarTextDidBeginEditing(UISearchBar& searchBar);
    virtual bool searchBarShouldEndEditing(UISearchBar& searchBar);
    virtual void searchBarTextDidEndEditing(UISearchBar& searchBar);
    // searchText refers to a temporary string made for this call; copy it to keep it longer.
    virtual void searchBarTextDidChange(UISearchBar& searchBar, const std::string& searchText);
    // Asked before an edit is applied; returning false refuses the change.
    virtual bool searchBarShouldChangeTextIn(UISearchBar& searchBar, NSRange range, const std::string& text);
    virtual void searchBarSearchButtonClicked(UISearchBar& searchBar);
    virtual void searchBarCancelButtonClicked(UISearchBar& searchBar);
    virtual void searchBarSelectedScopeButtonIndexDidChange(UISearchBar& searchBar, int selectedScope);
};

// A view around one text field that exists for the bar's whole life. Cancel becomes a subview on
// first use, while scopes are kept as titles plus an index.
class UISearchBar : public UIView {
public:
    UISearchBar();
    explicit UISearchBar(CGRect frame);
    ~UISearchBar() override;

    std::weak_ptr<UISearchBarDelegate> delegate() const { return m_delegate; }
    // Held weakly: once the last outside owner lets go, the bar behaves as if no delegate had been
    // set.
    void setDelegate(std::weak_ptr<UISearchBarDelegate> delegate) { m_delegate = std::move(delegate); }

    // In code: the delegate hears nothing.
    std::string text() const;
    void setText(std::optional<std::string> text);
    std::optional<std::string> placeholder() const;
    void setPlaceholder(std::optional<std::string> placeholder);
    const std::optional<std::string>& prompt() const { return m_prompt; }
    void setPrompt(std::optional<std::string> prompt) { m_prompt = std::move(prompt); }
    // The reference is good only while the bar or another owner keeps the field alive;
    // searchTextFieldPtr gives shared ownership.
    UITextField& searchTextField() const { return *m_field; }
    const std::shared_ptr<UITextField>& searchTextFieldPtr() const { return m_field; }

    bool showsCancelButton() const { return m_showsCancel; }
    // The animated argument is accepted but has no effect on the result.
    void setShowsCancelButton(bool on, bool animated = false);
    UISearchBarStyle searchBarStyle() const { return m_style; }
    void setSearchBarStyle(UISearchBarStyle style) { m_style = style; }
    // The button at the field's trailing end; it shows the results-list icon.
    bool showsSearchResultsButton() const { return m_showsResultsButton; }
    void setShowsSearchResultsButton(bool on) { m_showsResultsButton = on; }
    // An icon set in place of the standard one; none when not set.
    std::shared_ptr<UIImage> image(UISearchBarIcon icon) const;
    void setImage(std::shared_ptr<UIImage> image, UISearchBarIcon icon);
    const std::optional<UIColor>& barTintColor() const { return m_barTint; }
    void setBarTintColor(std::optional<UIColor> color) { m_barTint = std::move(color); }

    const std::vector<std::string>& scopeButtonTitles() const { return m_scopes; }
    void setScopeButtonTitles(std::vector<std::string> titles);
    int selectedScopeButtonIndex() const { return m_selectedScope; }
    // Ignores an index outside the current titles, so set the titles first and the selection
    // second.
    void setSelectedScopeButtonIndex(int index);
    bool showsScopeBar() const { return m_showsScopeBar; }
    void setShowsScopeBar(bool on) { m_showsScopeBar = on; }

    // --- A person's actions ------------------------------------------------
    bool type(std::string_view text) { return m_field->type(text); }
    bool deleteBackward() { return m_field->deleteBackward(); }
    // Takes the path of the return key, so the click notice arrives through the field's delegate
    // and not from here.
    bool tapSearchButton() { return m_field->pressReturn(); }
    // False when Cancel is not showing or the bar cannot be reached by touch; true otherwise, even
    // if nobody is listening.
    bool tapCancelButton();
    // Needs a visible scope bar and a valid index. True also covers a tap on the scope already
    // selected.
    bool tapScopeButton(int index);

    // What a search controller listens to.
    void setTextChangeObserver(std::function<void()> observer) { m_textObserver = std::move(observer); }
    // There is one slot per observer: a second call replaces the first, and nullptr removes it.
    // Whoever sets one that captures a raw pointer must clear it before that object dies.
    void setCancelObserver(std::function<void()> observer) { m_cancelObserver = std::move(observer); }

    // Focus belongs to the inner field, so both responder calls are handed on and the bar does not
    // take focus itself.
    bool becomeFirstResponder() override { return m_field->becomeFirstResponder(); }
    bool resignFirstResponder() override { return m_field->resignFirstResponder(); }
    CGSize intrinsicContentSize() const override;
    void layoutSubviews() override;
    std::vector<std::string> debugAttributes() const override;

private:
    class FieldDelegate;
    friend class FieldDelegate;
    void textDidChange();

    std::weak_ptr<UISearchBarDelegate> m_delegate;
    std::shared_ptr<UITextField> m_field;
    // Refers back to the bar by plain reference, so it must not be used once the bar is gone.
    std::shared_ptr<FieldDelegate> m_fieldDelegate;
    // Made the first time it is shown; hidden, not removed, while it is not.
    std::shared_ptr<UIButton> m_cancelButton;
    std::optional<std::string> m_prompt;
    std::vector<std::string> m_scopes;
    std::optional<UIColor> m_barTint;
    // One slot per UISearchBarIcon value; a null slot means no custom icon was set.
    std::shared_ptr<UIImage> m_icons[4];
    // Called for typed changes and for a tap on a different scope, after the delegate in both
    // cases.
    std::function<void()> m_textObserver;
    std::function<void()> m_cancelObserver;
    UISearchBarStyle m_style = UISearchBarStyle::default_;
    // Stays 0 when there are no scopes, so check that the titles are not empty before using it as
    // an index.
    int m_selectedScope = 0;
    // Decides whether Cancel counts as shown; m_cancelButton being non-null does not, since a
    // hidden button is kept.
    bool m_showsCancel = false;
    bool m_showsScopeBar = false;
    bool m_showsResultsButton = false;
};

class UISearchResultsUpdating {
public:
    virtual ~UISearchResultsUpdating();
    // Called after text edits, scope changes and each switch of the active state. Read the query
    // from the controller's search bar; it may be empty.
    virtual void updateSearchResults(UISearchController& searchController) = 0;
};

// Each pair brackets one change of the active state, and the results updater is called after the
// did notice.
class UISearchControllerDelegate {
public:
    virtual ~UISearchControllerDelegate();
    virtual void willPresentSearchController(UISearchController& searchController);
    virtual void didPresentSearchController(UISearchController& searchController);
    virtual void willDismissSearchController(UISearchController& searchController);
    virtual void didDismissSearchController(UISearchController& searchController);
};

// Turns active when editing begins in its bar or when code asks, and inactive when Cancel is
// tapped or code asks.
class UISearchController : public UIViewController {
public:
    // The results controller may be null; it is stored and handed back by its getter.
    explicit UISearchController(std::shared_ptr<UIViewController> searchResultsController = nullptr);
    ~UISearchController() override;

    const std::shared_ptr<UISearchBar>& searchBar() const { return m_searchBar; }
    const std::shared_ptr<UIViewController>& searchResultsController() const { return m_results; }
    std::weak_ptr<UISearchResultsUpdating> searchResultsUpdater() const { return m_updater; }
    // Setting an updater does not call it; it first hears at the next change.
    void setSearchResultsUpdater(std::weak_ptr<UISearchResultsUpdating> updater) {
        m_updater = std::move(updater);
    }
    std::weak_ptr<UISearchControllerDelegate> delegate() const { return m_delegate; }
    void setDelegate(std::weak_ptr<UISearchControllerDelegate> delegate) { m_delegate = std::move(delegate); }

    // Becoming active shows the cancel button and tells the delegate.
    bool isActive() const { return m_active; }
    void setActive(bool active);
    bool obscuresBackgroundDuringPresentation() const { return m_obscures; }
    void setObscuresBackgroundDuringPresentation(bool on) { m_obscures = on; }
    bool hidesNavigationBarDuringPresentation() const { return m_hidesNavigationBar; }
    void setHidesNavigationBarDuringPresentation(bool on) { m_hidesNavigationBar = on; }
    bool automaticallyShowsCancelButton() const { return m_autoCancel; }
    // Consulted while the active state switches, so changing it in between does not show or hide
    // the button at once.
    void setAutomaticallyShowsCancelButton(bool on) { m_autoCancel = on; }

private:
    void update();
    std::shared_ptr<UIViewController> m_results;
    std::shared_ptr<UISearchBar> m_searchBar;
    std::weak_ptr<UISearchResultsUpdating> m_updater;
    std::weak_ptr<UISearchControllerDelegate> m_delegate;
    // Identifies the editingDidBegin handler on the field so that the destructor can remove just
    // that one.
    int m_beginToken = 0;
    bool m_active = false;
    bool m_obscures = true;
    bool m_hidesNavigationBar = true;
    bool m_autoCancel = true;
};

}  // namespace UIKit
