#pragma once
// The static choice picker's screen: a table of the rows its presenter hands
// it (a tick on each selected one), a search bar over long lists, and the
// count and select-all buttons of a multiple selection. It decides nothing.
// ChoiceSelectionNavigationController frames it with the bar and buttons.

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionTableAdapter.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/ChoiceSelectionPresenter.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/PickerScreenParts.h"

#include "UIKit/UISearchBar.h"
#include "UIKit/UITextView.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace plexora {

class ChoiceSelectionDelegate;

class OtherChoiceSelectionCell;

class ChoiceSelectionViewController final : public ChoiceSelectionTableAdapter,
                                            public UIKit::UITableViewDataSource,
                                            public UIKit::UISearchBarDelegate,
                                            public UIKit::UITextViewDelegate,
                                            public ChoiceSelectionViewProtocol {
public:
    ChoiceSelectionViewController();
    ~ChoiceSelectionViewController() override;

    const std::shared_ptr<ChoiceSelectionPresenter>& presenter() const { return m_presenter; }
    void setPresenter(std::shared_ptr<ChoiceSelectionPresenter> presenter) {
        m_presenter = std::move(presenter);
    }
    const std::shared_ptr<UIKit::UISearchBar>& searchBar() { return m_searchBar.bar(*this); }
    const std::optional<std::string>& contentMessage() const { return m_message.text(); }
    // Right for a drop-down field, left otherwise; fixed on first use.
    const std::string& reuseIdentifier();
    const std::string& otherChoiceReuseIdentifier();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    std::string className() const override { return "ChoiceSelectionViewController"; }

    // --- Table ----------------------------------------------------------------------
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const UIKit::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const UIKit::IndexPath& indexPath) override;
    void searchBarTextDidChange(UIKit::UISearchBar& searchBar, const std::string& searchText) override;
    void searchBarSearchButtonClicked(UIKit::UISearchBar& searchBar) override;

    // --- The other choice's text ----------------------------------------------------------
    // Return ends the editing (and closes the sheet) instead of breaking the line.
    void textViewDidBeginEditing(UIKit::UITextView& textView) override;
    bool textViewShouldChangeTextIn(UIKit::UITextView& textView, UIKit::NSRange range,
                                    const std::string& replacementText) override;
    void textViewDidChange(UIKit::UITextView& textView) override;
    void textViewDidEndEditing(UIKit::UITextView& textView) override;
    OtherChoiceSelectionCell& otherChoiceSelectionCell();

    // --- What the presenter asks ----------------------------------------------------------
    void reloadData() override;
    void installSearchBar() override;
    void unInstallSearchBar() override;
    void showContentMessage(const std::string& message) override;
    void hideContentMessage() override;
    void makeOtherTextFieldFirstResponder() override;
    void showPop(const std::string& text, double duration) override;
    void hidePop() override;
    void dismiss(std::function<void()> completion) override;
    using UIKit::UIViewController::dismiss;
    void setFloatingButton(bool shows, const std::string& text) override;
    void setFloatingButtonSelected(bool selected) override { setIsFloatingButtonSelected(selected); }
    void setSelectAllButton(bool shows, const std::string& text) override;

private:
    void floatingButtonTapped();
    void selectAllButtonTapped();
    // A tap on the frame's bar shows the tool tip, or hides it when shown;
    // the recogniser is added once, whatever the number of appearances.
    void configureToolTipTap();
    void navigationBarTapped();
    PickerToolTip m_toolTip;
    bool m_isDoneKeyPressed = false;
    std::shared_ptr<ChoiceSelectionPresenter> m_presenter;
    PickerSearchBar m_searchBar;
    PickerMessage m_message;
    std::optional<std::string> m_reuseIdentifier;
    std::optional<std::string> m_otherChoiceReuseIdentifier;
    std::shared_ptr<OtherChoiceSelectionCell> m_otherChoiceSelectionCell;
};

// Builds the picker of a choice field that is not a lookup: the screen and
// its presenter, which the opener keeps weakly as the field's call-back.
struct ChoiceSelectionRouter {
    static std::pair<std::shared_ptr<ChoiceSelectionViewController>,
                     std::shared_ptr<ChoiceSelectionCallBackDelegate>>
    createModule(const FieldViewModel& choiceViewModel, std::weak_ptr<ChoiceSelectionDelegate> delegate);
};

}  // namespace plexora
