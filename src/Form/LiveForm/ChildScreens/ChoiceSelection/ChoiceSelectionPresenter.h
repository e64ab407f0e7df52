#pragma once
// The static choice picker's presenter: a working copy of the field's choice
// view model (the other choice appended when the field offers one), the
// rows listed under a search, and every selection decision. Each change of
// the selection is reported to the owner at once; the form learns nothing
// else. Workflow changes of the same field replace the working copy.

#include "Form/LiveForm/ChildScreens/ChoiceSelection/ChoiceSelectionDelegate.h"
#include "Form/LiveForm/Router/FormChildScreens.h"
#include "Form/LiveForm/ViewModel/ChoiceModel.h"
#include "Form/LiveForm/ViewModel/SelectionStyle.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace plexora {

class ChoiceViewModelProtocol;

// What the presenter asks of its screen.
class ChoiceSelectionViewProtocol {
public:
    virtual ~ChoiceSelectionViewProtocol();
    virtual void reloadData() = 0;
    virtual void installSearchBar() = 0;
    virtual void unInstallSearchBar() = 0;
    virtual void showContentMessage(const std::string& message) = 0;
    virtual void hideContentMessage() = 0;
    virtual void makeOtherTextFieldFirstResponder() = 0;
    virtual void showPop(const std::string& text, double duration) = 0;
    virtual void hidePop() = 0;
    virtual void dismiss(std::function<void()> completion) = 0;
    // The container's buttons.
    virtual void setFloatingButton(bool shows, const std::string& text) = 0;
    virtual void setSelectAllButton(bool shows, const std::string& text) = 0;
    virtual void setFloatingButtonSelected(bool selected) = 0;
};

class ChoiceSelectionPresenter final : public ChoiceSelectionCallBackDelegate,
                                       public std::enable_shared_from_this<ChoiceSelectionPresenter> {
public:
    ChoiceSelectionPresenter(std::weak_ptr<ChoiceSelectionViewProtocol> view,
                             const FieldViewModel& viewModel);
    ~ChoiceSelectionPresenter() override;

    void setDelegate(std::weak_ptr<ChoiceSelectionDelegate> delegate) { m_delegate = std::move(delegate); }

    const ChoiceViewModelProtocol& choiceViewModel() const;
    const ChoiceModels& filteredChoiceModels() const { return m_filtered; }
    const std::optional<std::string>& searchString() const { return m_searchString; }
    bool isSelectionResultsMode() const { return m_selectionResultsMode; }
    SelectionStyle selectionStyle() const { return m_style; }
    bool searchBarInstalled() const { return m_searchBarInstalled; }
    const std::string& floatingButtonText() const { return m_floatingText; }
    const std::string& selectAllButtonText() const { return m_selectAllText; }
    bool showsSelectAllButton() const { return m_showsSelectAll; }

    // --- The screen's calls ------------------------------------------------------
    void viewDidLoad();
    void viewDidAppear();
    // The tool tip leaves with the picker.
    void viewWillDisappear();
    long numberOfRows() const;
    std::optional<ChoiceModel> cellForRow(long row) const;
    double heightForFooter() const;
    void didSelectRow(long row);
    void updateSearchResults(const std::optional<std::string>& text);
    void textDidChange(const std::string& text);
    void refurbishSelectedChoices();
    void floatingButtonSelected();
    void selectAllChoicesButtonTapped();
    void reloadSelectionButton();
    void showToolTip();

    // --- Workflow changes ------------------------------------------------------------
    void reload(const FieldViewModel& choiceViewModel) override;

private:
    ChoiceViewModelProtocol& working();
    void adopt(const FieldViewModel& viewModel);
    void initialSetUp();
    void configureSearch();
    void setSelectionResultsMode(bool on);
    void writeSelection(ChoiceModels selection);
    // The listed rows: the choices at these indices of the working copy.
    void list(const std::vector<std::size_t>& indices);
    void selectAllChoiceModels();
    void deSelectAllChoiceModels();
    std::string selectAllButtonTextForSelectedChoices() const;
    void callBackDelegates();
    const ChoiceModels& rows() const;

    std::weak_ptr<ChoiceSelectionViewProtocol> m_view;
    std::weak_ptr<ChoiceSelectionDelegate> m_delegate;
    FieldViewModel m_initial;
    FieldViewModel m_working;
    SelectionStyle m_style = SelectionStyle::singleSelection(true);
    ChoiceModels m_filtered;
    // Per choice of the working copy: its row in m_filtered, -1 when not listed.
    std::vector<long> m_listedRow;
    // Choice indices by key, made on the first change of the selection.
    std::unordered_multimap<std::string, std::size_t> m_keyIndex;
    std::optional<std::string> m_searchString;
    bool m_selectionResultsMode = false;
    bool m_searchBarInstalled = false;
    bool m_showsSelectAll = false;
    bool m_floatingSelected = false;
    std::string m_floatingText;
    std::string m_selectAllText;
};

}  // namespace plexora
