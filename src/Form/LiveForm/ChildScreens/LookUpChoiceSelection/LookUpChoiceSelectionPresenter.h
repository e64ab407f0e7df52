#pragma once
// The lookup picker's presenter. A lookup's choices are records of another
// form, so they arrive page by page from the owner: the list ends in a
// loading row while more pages exist, short texts filter the loaded choices
// on the device, and a text of two or more characters also searches the
// server once it has stood for half a second. Answers for another field, or
// for a text no longer in the bar, are dropped. Criteria built on the search
// screen search the server or the owner's local copy; a record made through
// the add-entry form joins the choices selected. Every change of the
// selection is reported to the owner at once.

#include "Form/LiveForm/ChildScreens/ChoiceSelection/ChoiceSelectionDelegate.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/ChoiceSelectionPresenter.h"
#include "Form/LiveForm/FormProtocols.h"
#include "Form/LiveForm/Router/FormChildScreens.h"
#include "Form/LiveForm/ViewModel/ChoiceModel.h"
#include "Foundation/Forward.h"
#include "Report/Search/SearchModel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ChoiceViewModelProtocol;
class LookUpChoiceSelectionRouterProtocol;

// What the presenter asks of its screen.
class LookUpChoiceSelectionViewProtocol {
public:
    virtual ~LookUpChoiceSelectionViewProtocol();
    virtual void reloadData() = 0;
    virtual void installSearchBar() = 0;
    virtual void unInstallSearchBar() = 0;
    virtual void showContentMessage(const std::string& message) = 0;
    // A failed load's message, with a retry that calls retryFailedLoad.
    virtual void showContentFailure(const std::string& message) = 0;
    virtual void hideContentMessage() = 0;
    virtual void showContentLoader() = 0;
    virtual void hideContentLoader() = 0;
    // The search bar stops taking touches while a plain page loads.
    virtual void activateSearch() = 0;
    virtual void deactivateSearch() = 0;
    virtual void dismiss(std::function<void()> completion) = 0;
    // The field's tool tip under the bar.
    virtual void showPop(const std::string& text, double duration) = 0;
    virtual void hidePop() = 0;
    virtual void setFloatingButton(bool shows, const std::string& text) = 0;
    // The floating button's look: selected while the list shows only the selected choices.
    virtual void setFloatingButtonSelected(bool selected) = 0;
    // Over the whole picker while a criteria search or the display fields load.
    virtual void showActionLoader(const std::optional<std::string>& message) = 0;
    virtual void hideActionLoader(bool animated) = 0;
    // The search button's badge and the criteria look of the search bar.
    virtual void criteriaApplied(const RIRavaRodidirov::IntegrationSearchCriteriaList& searchCriterias) = 0;
    virtual void clearCriteriaInSearchBar() = 0;
};

class LookUpChoiceSelectionPresenter final
    : public LookUpChoiceSelectionCallBackDelegate,
      public SearchModuleDelegate,
      public LookUpFormModuleDelegate,
      public std::enable_shared_from_this<LookUpChoiceSelectionPresenter> {
public:
    // How long a server search waits after the last change of the text.
    static constexpr double searchDelay = 0.5;

    // How the lookup is searched: by criteria, by text, or both.
    enum class SearchType : unsigned char { AdvancedOnly = 0, NormalOnly = 1, Combined = 2 };

    LookUpChoiceSelectionPresenter(std::weak_ptr<LookUpChoiceSelectionViewProtocol> view,
                                   std::shared_ptr<LookUpChoiceSelectionRouterProtocol> router,
                                   const FieldViewModel& viewModel);
    ~LookUpChoiceSelectionPresenter() override;

    void setDelegate(std::weak_ptr<ChoiceSelectionDelegate> delegate) { m_delegate = std::move(delegate); }

    const ChoiceViewModelProtocol& choiceViewModel() const;
    const ChoiceViewModelProtocol& searchedChoiceViewModel() const;
    const ChoiceModels& filteredChoiceModels() const { return m_filtered; }
    const ChoiceModels& selectedChoiceModels() const { return m_selected; }
    const std::optional<std::string>& searchString() const { return m_searchString; }
    SelectionStyle selectionStyle() const { return m_style; }
    bool isSelectionResultsMode() const { return m_selectionResultsMode; }
    bool canLoadMore() const { return m_canLoadMore; }
    bool searchBarInstalled() const { return m_searchBarInstalled; }
    const std::optional<SearchModel>& searchModel() const { return m_searchModel; }
    SearchType searchType() const;
    // The number of criteria standing; the search button's badge.
    std::size_t searchBadgeValue() const;
    // The rows come from the server's search results.
    bool isSearchingWeb() const;

    // --- The screen's calls ------------------------------------------------------
    void viewDidLoad();
    // The tool tip shows as the picker appears, in a compact form only, and
    // leaves with it.
    void viewDidAppear();
    void viewWillDisappear();
    void showToolTip();
    long numberOfRows() const;
    // The model of a row; none for the loading row.
    std::optional<ChoiceModel> viewModelForRow(long row) const;
    void didSelectChoice(long row);
    // The loading row came into view.
    void loadMore();
    // The loading row left the view: a page that failed may be asked again.
    void loadingRowLeftView();
    // The retry under a failed first page or search: it is asked again.
    void retryFailedLoad();
    void updateSearchResults(const std::optional<std::string>& text);
    void floatingButtonSelected();
    // Criteria search: from the search bar's icon, from the search button
    // (two or more display fields), and the criteria text cleared.
    void presentAdvanceLookupSearch(bool inIntermediateViewController);
    void openSearch();
    void clearSearchCriteria();
    void addNewEntry();

    // --- The search screen and the add-entry form ----------------------------------
    void didApply(const SearchModel& searchModel) override;
    void submitted(const RIRavaRodidirov::Choice& choice,
                   const RIRavaRodidirov::LookUpAPIConfiguration& configuration) override;
    void dismissedLookup(const RIRavaRodidirov::Choice& choice,
                         const RIRavaRodidirov::LookUpAPIConfiguration& configuration) override;

    // --- The owner's answers ------------------------------------------------------
    void reload(const FieldViewModel& choiceViewModel) override;
    void fetchedChoices(const FieldViewModel& viewModel) override;
    void fetchedSearchChoices(const FieldViewModel& viewModel, const std::string& searchString) override;
    void failedToFetchChoices(const FieldViewModel& viewModel, const std::string& reason) override;
    void failedToFetchSearchChoices(const FieldViewModel& viewModel, const std::string& searchString,
                                    const std::string& reason) override;
    void fetchedSearchChoices(const FieldViewModel& viewModel, const Criteria& searchCriteria) override;
    void failedToFetchSearchChoices(const FieldViewModel& viewModel, const Criteria& searchCriteria,
                                    const std::string& reason) override;
    // The owner answered a criteria search from its local copy.
    void updateLocallySearchedAdvancedLookup(const FieldViewModel& resultViewModel,
                                             const Criteria& searchCriteria);
    void fetchedAdvancedLookupDisplayFields(const FieldViewModel& viewModel) override;
    void hideActionLoader(bool animated) override;

private:
    ChoiceViewModelProtocol& plain();
    ChoiceViewModelProtocol& searched();
    bool hasAllChoicesLoaded() const;
    bool criteriaPresent() const;
    bool shouldLocallySearch() const;
    bool matchesStandingCriteria(const Criteria& searchCriteria) const;
    SearchModel advancedLookupSearchModelInfo() const;
    void fetchSearchedChoices(const SearchModel& searchModel);
    void takeSearchPage(const FieldViewModel& viewModel);
    void searchPageFailed(const std::string& reason);
    void showFailure(const std::string& reason);
    bool isSearchingWeb(const std::optional<std::string>& text) const;
    // The rows are the web search's results, or else a list of the presenter's.
    bool showsSearchResults() const;
    const ChoiceModels& localRows() const;
    bool hasLoadingRow() const;
    void initialSetUp();
    void configureSearch();
    void emptyListRule(const ChoiceModels& list);
    void refilter();
    // The text the plain list is filtered by: none below two characters.
    std::optional<std::string> filterText() const;
    // Lists the held choices from `from` on after those listed.
    void listFrom(std::size_t from);
    bool extendsHeldChoices(const ChoiceViewModelProtocol& answer) const;
    void resetFilterChoiceModels();
    void reloadSelectionButton();
    void callBackDelegates();
    void search();
    bool isSameField(const FieldViewModel& viewModel, const FieldViewModel& held) const;
    std::shared_ptr<LookUpChoiceSelectionViewProtocol> screen() const { return m_view.lock(); }

    std::weak_ptr<LookUpChoiceSelectionViewProtocol> m_view;
    std::shared_ptr<LookUpChoiceSelectionRouterProtocol> m_router;
    std::weak_ptr<ChoiceSelectionDelegate> m_delegate;
    std::optional<SearchModel> m_searchModel;
    SelectionStyle m_style = SelectionStyle::singleSelection(true);
    FieldViewModel m_choiceViewModel;
    FieldViewModel m_searchedChoiceViewModel;
    ChoiceModels m_filtered;
    ChoiceModels m_selected;
    ChoiceModelSet m_selectedKeys{ChoiceModels{}};
    // What the plain list was worked out from: the first `through` held
    // choices under `text`; none while it shows criteria results.
    struct FilterBasis {
        std::size_t through = 0;
        std::optional<std::string> text;
    };
    std::optional<FilterBasis> m_filterBasis;
    std::optional<std::string> m_searchString;
    std::shared_ptr<Foundation::Timer> m_searchAPITimer;
    bool m_selectionResultsMode = false;
    bool m_floatingSelected = false;
    bool m_canLoadMore = true;
    bool m_searchBarInstalled = false;
    // A page failed while its loading row was in view: ask again only once
    // the row has left the view and comes back.
    bool m_retryWaitsForRowToReturn = false;
    // The search whose first page failed, which the retry asks again.
    enum class FailedSearch { none, text, criteria };
    FailedSearch m_failedSearch = FailedSearch::none;
};

}  // namespace plexora
