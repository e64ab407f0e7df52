#include "Form/LiveForm/ChildScreens/LookUpChoiceSelection/LookUpChoiceSelectionPresenter.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Form/LiveForm/ChildScreens/LookUpChoiceSelection/LookUpChoiceSelectionRouter.h"
#include "Form/LiveForm/ViewModel/ChoiceDisplayColumns.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Form/FieldType.h"

#include "Base/WeakCallback.h"
#include "Foundation/StringUtils.h"
#include "Foundation/Timer.h"

#include <algorithm>
#include <utility>

namespace plexora {

namespace {

// From 11 choices on (empty-valued ones count) the list can be searched.
constexpr std::size_t kLookupSearchableChoices = 11;
// Shorter texts list every choice; longer ones filter and search the server.
constexpr long kLookupSearchMinimumCharacters = 2;

bool lookupHoldsMatch(const ChoiceModels& models, const ChoiceModel& model) {
    return std::find(models.begin(), models.end(), model) != models.end();
}

ChoiceModels lookupMatches(const ChoiceModels& models, const std::string& text) {
    ChoiceModels found;
    for (const auto& model : models)
        if (Foundation::Strings::localizedStandardContains(model.value, text)) found.push_back(model);
    return found;
}

// Appends the choices from `from` on that a text lists (every choice with a
// value without one), marked by the selection.
void appendListed(ChoiceModels& listed, const ChoiceModelList& choices, std::size_t from,
                  const std::optional<std::string>& text, const ChoiceModelSet& selection) {
    for (std::size_t i = from; i < choices.size(); ++i) {
        const auto& value = choices.choices()[i].value;
        if (text ? !Foundation::Strings::localizedStandardContains(value, *text) : value.empty()) continue;
        ChoiceModel model = choices[i];
        model.selected = selection.contains(model);
        listed.push_back(std::move(model));
    }
}

bool holdsValuedChoice(const ChoiceModelList& choices) {
    const auto& all = choices.choices();
    return std::any_of(all.begin(), all.end(),
                       [](const RIRavaRodidirov::Choice& c) { return !c.value.empty(); });
}

bool lookupSearchable(const std::optional<std::string>& text) {
    return text && Foundation::Strings::characterCount(*text) >= kLookupSearchMinimumCharacters;
}

}  // namespace

LookUpChoiceSelectionViewProtocol::~LookUpChoiceSelectionViewProtocol() = default;

LookUpChoiceSelectionPresenter::LookUpChoiceSelectionPresenter(
    std::weak_ptr<LookUpChoiceSelectionViewProtocol> view,
    std::shared_ptr<LookUpChoiceSelectionRouterProtocol> router, const FieldViewModel& viewModel)
    : m_view(std::move(view)),
      m_router(std::move(router)),
      m_choiceViewModel(viewModel),
      m_searchedChoiceViewModel(viewModel) {
    m_filtered = choiceViewModel().nonEmptyChoiceModels();
    m_filterBasis = FilterBasis{choiceViewModel().choiceModels().size(), std::nullopt};
    m_selected = choiceViewModel().selectedChoiceModels();
    m_selectedKeys = ChoiceModelSet(m_selected);
    m_style = RIRavaRodidirov::isSingleSelectField(choiceViewModel().fieldType())
                  ? SelectionStyle::singleSelection(true)
                  : SelectionStyle::multiSelection();
}

LookUpChoiceSelectionPresenter::~LookUpChoiceSelectionPresenter() {
    if (m_searchAPITimer) m_searchAPITimer->invalidate();
}

const ChoiceViewModelProtocol& LookUpChoiceSelectionPresenter::choiceViewModel() const {
    return *m_choiceViewModel.as<ChoiceViewModelProtocol>();
}

const ChoiceViewModelProtocol& LookUpChoiceSelectionPresenter::searchedChoiceViewModel() const {
    return *m_searchedChoiceViewModel.as<ChoiceViewModelProtocol>();
}

ChoiceViewModelProtocol& LookUpChoiceSelectionPresenter::plain() {
    return *m_choiceViewModel.mutateAs<ChoiceViewModelProtocol>();
}

ChoiceViewModelProtocol& LookUpChoiceSelectionPresenter::searched() {
    return *m_searchedChoiceViewModel.mutateAs<ChoiceViewModelProtocol>();
}

bool LookUpChoiceSelectionPresenter::hasAllChoicesLoaded() const {
    return choiceViewModel().loadMore == LoadMore::loaded;
}

bool LookUpChoiceSelectionPresenter::criteriaPresent() const {
    return m_searchModel && !m_searchModel->searchCriteria().empty();
}

bool LookUpChoiceSelectionPresenter::shouldLocallySearch() const {
    auto delegate = m_delegate.lock();
    return delegate && delegate->shouldLocallySearch(
                           RIRavaRodidirov::FieldAccessPath::field(choiceViewModel().linkName()));
}

bool LookUpChoiceSelectionPresenter::matchesStandingCriteria(const Criteria& searchCriteria) const {
    return m_searchModel && m_searchModel->searchCriteria() == searchCriteria;
}

LookUpChoiceSelectionPresenter::SearchType LookUpChoiceSelectionPresenter::searchType() const {
    const auto& field = choiceViewModel();
    if (!field.enableAdvancedLookupSearch) return SearchType::NormalOnly;
    return field.disableCombinedLookupSearch ? SearchType::AdvancedOnly : SearchType::Combined;
}

std::size_t LookUpChoiceSelectionPresenter::searchBadgeValue() const {
    return m_searchModel ? m_searchModel->searchCriteria().size() : 0;
}

// Texts search the server only while pages remain; criteria search it when
// the lookup has several display fields, or advanced ones the owner cannot
// search on its own copy.
bool LookUpChoiceSelectionPresenter::isSearchingWeb(const std::optional<std::string>& text) const {
    const auto fields = choiceViewModel().displayFields.size();
    const bool advanced = !choiceViewModel().advancedLookupDisplayFields.empty();
    if (!hasAllChoicesLoaded()) {
        if (lookupSearchable(text)) return true;
        return criteriaPresent() && (fields >= 2 || advanced);
    }
    if (!criteriaPresent()) return false;
    if (advanced && !shouldLocallySearch()) return true;
    return fields >= 2;
}

bool LookUpChoiceSelectionPresenter::isSearchingWeb() const {
    return isSearchingWeb(m_searchString);
}

bool LookUpChoiceSelectionPresenter::showsSearchResults() const {
    return !m_selectionResultsMode && isSearchingWeb();
}

const ChoiceModels& LookUpChoiceSelectionPresenter::localRows() const {
    return m_selectionResultsMode ? choiceViewModel().selectedChoiceModels() : m_filtered;
}

bool LookUpChoiceSelectionPresenter::hasLoadingRow() const {
    if (m_selectionResultsMode) return false;
    if (isSearchingWeb()) return searchedChoiceViewModel().loadMore != LoadMore::loaded;
    return !m_filtered.empty() && !hasAllChoicesLoaded();
}

long LookUpChoiceSelectionPresenter::numberOfRows() const {
    const std::size_t count =
        showsSearchResults() ? searchedChoiceViewModel().choiceModels().size() : localRows().size();
    return static_cast<long>(count) + (hasLoadingRow() ? 1 : 0);
}

std::optional<ChoiceModel> LookUpChoiceSelectionPresenter::viewModelForRow(long row) const {
    if (row < 0) return std::nullopt;
    const auto index = static_cast<std::size_t>(row);
    if (showsSearchResults()) {
        const auto& found = searchedChoiceViewModel().choiceModels();
        if (index >= found.size()) return std::nullopt;
        return found[index];
    }
    const auto& list = localRows();
    if (index >= list.size()) return std::nullopt;
    return list[index];
}

bool LookUpChoiceSelectionPresenter::isSameField(const FieldViewModel& viewModel,
                                                 const FieldViewModel& held) const {
    return viewModel && held && viewModel->linkName() == held->linkName();
}

// --- Start ---------------------------------------------------------------------------------

void LookUpChoiceSelectionPresenter::viewDidLoad() {
    initialSetUp();
}

void LookUpChoiceSelectionPresenter::viewDidAppear() {
    showToolTip();
}

void LookUpChoiceSelectionPresenter::viewWillDisappear() {
    if (!choiceViewModel().toolTip()) return;
    if (auto view = screen()) view->hidePop();
}

void LookUpChoiceSelectionPresenter::showToolTip() {
    const auto tip = choiceViewModel().toolTip();
    auto delegate = m_delegate.lock();
    if (!tip || !delegate || delegate->viewMode() != FormViewMode::compact) return;
    if (auto view = screen()) view->showPop(*tip, 3.0);
}

void LookUpChoiceSelectionPresenter::initialSetUp() {
    reloadSelectionButton();
    if (choiceViewModel().choiceModels().empty() && !hasAllChoicesLoaded()) {
        if (auto view = screen()) view->showContentLoader();
        plain().loadMore = LoadMore::loading;
        if (auto delegate = m_delegate.lock()) delegate->fetchChoices(0, m_choiceViewModel);
        return;
    }
    configureSearch();
    emptyListRule(choiceViewModel().choiceModels());
}

void LookUpChoiceSelectionPresenter::configureSearch() {
    auto view = screen();
    if (!m_selectionResultsMode) {
        m_floatingSelected = false;
        if (view) view->setFloatingButtonSelected(false);
        if (choiceViewModel().choiceModels().size() >= kLookupSearchableChoices) {
            m_searchBarInstalled = true;
            if (view) view->installSearchBar();
            return;
        }
    }
    m_searchBarInstalled = false;
    if (view) view->unInstallSearchBar();
}

void LookUpChoiceSelectionPresenter::emptyListRule(const ChoiceModels& list) {
    auto view = screen();
    if (!view) return;
    if (list.empty())
        view->showContentMessage(KQLocalizedString("recordlisting.nodataavailable"));
    else
        view->hideContentMessage();
}

// --- Selection --------------------------------------------------------------------------------

void LookUpChoiceSelectionPresenter::didSelectChoice(long row) {
    const auto tapped = viewModelForRow(row);
    // The loading row is not a choice: a tap on it changes nothing.
    if (!tapped) return;
    bool dismissing = false;
    if (m_selectionResultsMode) {
        if (m_style.kind == SelectionStyle::Kind::singleSelection) {
            m_selected.clear();
            dismissing = true;
        } else {
            const auto found = std::find(m_selected.begin(), m_selected.end(), *tapped);
            if (found != m_selected.end()) m_selected.erase(found);
        }
    } else if (m_style.kind == SelectionStyle::Kind::singleSelection) {
        if (lookupHoldsMatch(m_selected, *tapped)) {
            m_selected.clear();
        } else {
            ChoiceModel picked = *tapped;
            picked.selected = true;
            m_selected = {picked};
        }
        dismissing = true;
    } else {
        const auto found = std::find(m_selected.begin(), m_selected.end(), *tapped);
        if (found != m_selected.end()) {
            m_selected.erase(found);
        } else {
            ChoiceModel picked = *tapped;
            picked.selected = true;
            m_selected.push_back(picked);
        }
    }
    searched().setSelectedChoiceModels(m_selected);
    plain().setSelectedChoiceModels(m_selected);
    resetFilterChoiceModels();
    if (m_selectionResultsMode && m_selected.empty()) {
        m_selectionResultsMode = false;
        configureSearch();
    }
    auto view = screen();
    if (view) view->reloadData();
    if (dismissing && view) {
        std::weak_ptr<LookUpChoiceSelectionPresenter> weak = weak_from_this();
        view->dismiss(Base::weakCallback(
            weak, [](LookUpChoiceSelectionPresenter& self) { self.reloadSelectionButton(); }));
    } else {
        reloadSelectionButton();
    }
    callBackDelegates();
}

void LookUpChoiceSelectionPresenter::resetFilterChoiceModels() {
    m_selectedKeys = ChoiceModelSet(m_selected);
    for (auto& model : m_filtered) model.selected = m_selectedKeys.contains(model);
}

void LookUpChoiceSelectionPresenter::callBackDelegates() {
    auto delegate = m_delegate.lock();
    if (!delegate) return;
    if (m_style.kind == SelectionStyle::Kind::multiSelection) {
        delegate->didSelectChoices(m_selected, m_choiceViewModel);
    } else {
        delegate->didSelectChoice(m_selected.empty() ? std::nullopt : std::optional(m_selected.front()),
                                  m_choiceViewModel);
    }
}

void LookUpChoiceSelectionPresenter::reloadSelectionButton() {
    const auto count = choiceViewModel().selectedChoiceModels().size();
    auto view = screen();
    if (!view) return;
    if (m_style.kind == SelectionStyle::Kind::multiSelection && count > 0)
        view->setFloatingButton(true, std::to_string(count) + " " + KQLocalizedString("form.label.selected"));
    else
        view->setFloatingButton(false, "");
}

void LookUpChoiceSelectionPresenter::floatingButtonSelected() {
    m_floatingSelected = !m_floatingSelected;
    m_selectionResultsMode = m_floatingSelected;
    configureSearch();
    if (auto view = screen()) view->setFloatingButtonSelected(m_floatingSelected);
    if (auto view = screen()) view->reloadData();
}

// --- Search ----------------------------------------------------------------------------------------

void LookUpChoiceSelectionPresenter::updateSearchResults(const std::optional<std::string>& text) {
    m_searchString = text;
    m_failedSearch = FailedSearch::none;
    if (m_searchAPITimer) m_searchAPITimer->invalidate();
    m_searchAPITimer.reset();
    auto view = screen();
    if (isSearchingWeb()) {
        if (view) view->hideContentMessage();
        searched().loadMore = LoadMore::canLoad;
        // Until the server answers, the matches among the loaded choices.
        searched().setChoiceModels(lookupMatches(choiceViewModel().choiceModels(), *text));
        m_canLoadMore = false;
        if (view) view->reloadData();
        std::weak_ptr<LookUpChoiceSelectionPresenter> weak = weak_from_this();
        m_searchAPITimer = Foundation::Timer::scheduledTimer(
            searchDelay, false,
            Base::weakCallback(
                weak, [](LookUpChoiceSelectionPresenter& self, Foundation::Timer&) { self.search(); }));
        return;
    }
    m_canLoadMore = true;
    refilter();
    emptyListRule(m_filtered);
    if (view) view->reloadData();
}

// The plain list under the standing text: matches of two or more
// characters, otherwise every choice with a value.
void LookUpChoiceSelectionPresenter::refilter() {
    m_filtered.clear();
    resetFilterChoiceModels();
    m_filterBasis = FilterBasis{0, filterText()};
    listFrom(0);
}

std::optional<std::string> LookUpChoiceSelectionPresenter::filterText() const {
    return lookupSearchable(m_searchString) ? m_searchString : std::nullopt;
}

void LookUpChoiceSelectionPresenter::listFrom(std::size_t from) {
    const auto& choices = choiceViewModel().choiceModels();
    appendListed(m_filtered, choices, from, m_filterBasis->text, m_selectedKeys);
    m_filterBasis->through = choices.size();
}

// A page asked for after the held choices arrived with them in front (the
// owner places pages at their start index; the ends are checked): only the
// page needs listing.
bool LookUpChoiceSelectionPresenter::extendsHeldChoices(const ChoiceViewModelProtocol& answer) const {
    const auto& held = choiceViewModel().choiceModels();
    const auto& given = answer.choiceModels();
    if (choiceViewModel().loadMore != LoadMore::loading || given.size() < held.size()) return false;
    if (!m_filterBasis || m_filterBasis->through != held.size() || m_filterBasis->text != filterText())
        return false;
    if (held.empty()) return true;
    const auto last = held.size() - 1;
    return given.choices()[0] == held.choices()[0] && given.choices()[last] == held.choices()[last];
}

void LookUpChoiceSelectionPresenter::search() {
    if (m_searchAPITimer) m_searchAPITimer->invalidate();
    m_searchAPITimer.reset();
    if (!m_searchString) return;
    if (auto delegate = m_delegate.lock())
        delegate->fetchSearchChoices(0, m_choiceViewModel, *m_searchString);
}

// --- Paging ------------------------------------------------------------------------------------------

void LookUpChoiceSelectionPresenter::loadMore() {
    if (!m_canLoadMore || m_retryWaitsForRowToReturn) return;
    auto delegate = m_delegate.lock();
    if (isSearchingWeb()) {
        if (m_searchString && !m_searchString->empty()) {
            if (searched().loadMore != LoadMore::canLoad) return;
            searched().loadMore = LoadMore::loading;
            if (delegate)
                delegate->fetchSearchChoices(
                    static_cast<int>(searchedChoiceViewModel().choiceModels().size()),
                    m_searchedChoiceViewModel, *m_searchString);
            return;
        }
        if (!m_searchModel) return;
        if (choiceViewModel().displayFields.size() >= 2 ||
            (!choiceViewModel().advancedLookupDisplayFields.empty() && !shouldLocallySearch()))
            fetchSearchedChoices(*m_searchModel);
        return;
    }
    if (plain().loadMore != LoadMore::canLoad) return;
    if (auto view = screen()) view->deactivateSearch();
    plain().loadMore = LoadMore::loading;
    if (delegate)
        delegate->fetchChoices(static_cast<int>(choiceViewModel().choiceModels().size()), m_choiceViewModel);
}

void LookUpChoiceSelectionPresenter::fetchSearchedChoices(const SearchModel& searchModel) {
    if (searched().loadMore != LoadMore::canLoad) return;
    searched().loadMore = LoadMore::loading;
    if (auto delegate = m_delegate.lock())
        delegate->fetchSearchChoices(static_cast<int>(searchedChoiceViewModel().choiceModels().size()),
                                     m_searchedChoiceViewModel, searchModel.searchCriteria());
}

void LookUpChoiceSelectionPresenter::loadingRowLeftView() {
    m_retryWaitsForRowToReturn = false;
}

void LookUpChoiceSelectionPresenter::retryFailedLoad() {
    const auto failed = std::exchange(m_failedSearch, FailedSearch::none);
    if (failed == FailedSearch::criteria && m_searchModel) return didApply(*m_searchModel);
    if (failed == FailedSearch::text && m_searchString) {
        searched().loadMore = LoadMore::canLoad;
        if (auto view = screen()) view->showContentLoader();
        return search();
    }
    if (plain().loadMore != LoadMore::canLoad) return;
    m_retryWaitsForRowToReturn = false;
    plain().loadMore = LoadMore::loading;
    if (auto view = screen()) {
        view->deactivateSearch();
        view->showContentLoader();
    }
    if (auto delegate = m_delegate.lock())
        delegate->fetchChoices(static_cast<int>(choiceViewModel().choiceModels().size()), m_choiceViewModel);
}

// --- Answers -----------------------------------------------------------------------------------------------

void LookUpChoiceSelectionPresenter::fetchedChoices(const FieldViewModel& viewModel) {
    if (!isSameField(viewModel, m_choiceViewModel)) return;
    auto view = screen();
    if (view) view->hideContentLoader();
    const auto* answer = viewModel.as<ChoiceViewModelProtocol>();
    if (!answer) return;
    const auto held = choiceViewModel().choiceModels().size();
    const bool page = extendsHeldChoices(*answer);
    m_choiceViewModel = viewModel;
    // The owner's copy normally holds the selection already; writing it
    // again would copy and re-mark every held choice.
    if (answer->selectedChoiceModels() != m_selected) plain().setSelectedChoiceModels(m_selected);
    if (page)
        listFrom(held);
    else
        refilter();
    // A page of empty values lists nothing: the next one is asked at once.
    if (!holdsValuedChoice(choiceViewModel().choiceModels()) && !hasAllChoicesLoaded()) {
        if (view) view->showContentLoader();
        loadMore();
        return;
    }
    if (view) {
        view->reloadData();
        view->activateSearch();
    }
    configureSearch();
    emptyListRule(m_filtered);
}

void LookUpChoiceSelectionPresenter::fetchedSearchChoices(const FieldViewModel& viewModel,
                                                          const std::string& searchString) {
    if (!isSameField(viewModel, m_searchedChoiceViewModel) || m_searchString != searchString) return;
    if (auto view = screen()) {
        view->hideContentLoader();
        view->activateSearch();
        view->hideContentMessage();
    }
    takeSearchPage(viewModel);
}

// A next page (one was asked) follows the results held; a first page replaces them.
void LookUpChoiceSelectionPresenter::takeSearchPage(const FieldViewModel& viewModel) {
    m_canLoadMore = true;
    const auto* answer = viewModel.as<ChoiceViewModelProtocol>();
    if (searchedChoiceViewModel().loadMore == LoadMore::loading) {
        ChoiceModels models = searchedChoiceViewModel().choiceModels();
        models.insert(models.end(), answer->choiceModels().begin(), answer->choiceModels().end());
        searched().setChoiceModels(std::move(models));
    } else {
        m_searchedChoiceViewModel = viewModel;
    }
    searched().loadMore = answer->loadMore;
    searched().setSelectedChoiceModels(m_selected);
    emptyListRule(searchedChoiceViewModel().choiceModels());
    if (auto view = screen()) view->reloadData();
}

void LookUpChoiceSelectionPresenter::failedToFetchChoices(const FieldViewModel& viewModel,
                                                          const std::string& reason) {
    if (!isSameField(viewModel, m_choiceViewModel)) return;
    auto view = screen();
    if (view) {
        view->hideContentLoader();
        view->activateSearch();
    }
    const auto held = choiceViewModel().choiceModels().size();
    const auto page = static_cast<std::size_t>(RIRavaRodidirov::CoreConstants::choiceFetchLimit);
    plain().loadMore = held % page == 0 ? LoadMore::canLoad : LoadMore::loaded;
    m_retryWaitsForRowToReturn = plain().loadMore == LoadMore::canLoad;
    // Nothing loaded because the load failed: never told as nothing to pick,
    // but as what happened, with a way to ask again.
    if (m_filtered.empty())
        showFailure(reason);
    else
        emptyListRule(m_filtered);
    if (view) view->reloadData();
}

void LookUpChoiceSelectionPresenter::showFailure(const std::string& reason) {
    if (auto view = screen())
        view->showContentFailure(reason.empty() ? KQLocalizedString("commonerror.erroroccured") : reason);
}

void LookUpChoiceSelectionPresenter::failedToFetchSearchChoices(const FieldViewModel& viewModel,
                                                                const std::string& searchString,
                                                                const std::string& reason) {
    if (!isSameField(viewModel, m_searchedChoiceViewModel) || m_searchString != searchString) return;
    if (auto view = screen()) {
        view->hideContentLoader();
        view->activateSearch();
    }
    if (searchedChoiceViewModel().loadMore != LoadMore::loading) m_failedSearch = FailedSearch::text;
    searchPageFailed(reason);
}

// A failed next page may be asked again while the results held fill whole
// pages, as a failed next page of the list. A failed first page says what
// happened, as a failed first page of the list, with the retry: the
// matches listed while it was asked are no answer to the search.
void LookUpChoiceSelectionPresenter::searchPageFailed(const std::string& reason) {
    m_canLoadMore = true;
    if (searchedChoiceViewModel().loadMore == LoadMore::loading) {
        const auto held = searchedChoiceViewModel().choiceModels().size();
        const auto page = static_cast<std::size_t>(RIRavaRodidirov::CoreConstants::choiceFetchLimit);
        searched().loadMore = held % page == 0 ? LoadMore::canLoad : LoadMore::loaded;
        m_retryWaitsForRowToReturn = searched().loadMore == LoadMore::canLoad;
        emptyListRule(searchedChoiceViewModel().choiceModels());
    } else {
        searched().loadMore = LoadMore::loaded;
        searched().setChoiceModels({});
        showFailure(reason);
    }
    if (auto view = screen()) view->reloadData();
}

// A workflow changed the field: choices and selection are replaced, a text
// standing in the bar keeps filtering.
void LookUpChoiceSelectionPresenter::reload(const FieldViewModel& viewModel) {
    if (!isSameField(viewModel, m_choiceViewModel) || !viewModel.as<ChoiceViewModelProtocol>()) return;
    m_choiceViewModel = viewModel;
    m_searchedChoiceViewModel = viewModel;
    m_selected = choiceViewModel().selectedChoiceModels();
    m_style = RIRavaRodidirov::isSingleSelectField(choiceViewModel().fieldType())
                  ? SelectionStyle::singleSelection(true)
                  : SelectionStyle::multiSelection();
    refilter();
    initialSetUp();
    if (choiceViewModel().selectedChoiceModels().empty()) {
        m_selectionResultsMode = false;
        configureSearch();
    }
    reloadSelectionButton();
    if (auto view = screen()) view->reloadData();
}

// --- Criteria search --------------------------------------------------------------------------------

SearchModel LookUpChoiceSelectionPresenter::advancedLookupSearchModelInfo() const {
    return SearchModel(std::nullopt, advancedDisplayFieldsColoumns(choiceViewModel()), std::nullopt, nullptr,
                       advancedDisplayFieldsOperatorInfo(choiceViewModel()));
}

void LookUpChoiceSelectionPresenter::presentAdvanceLookupSearch(bool inIntermediateViewController) {
    std::weak_ptr<SearchModuleDelegate> self = weak_from_this();
    if (criteriaPresent()) {
        if (m_router)
            m_router->showClearOrModifyCriteriaAlertController(*m_searchModel, m_choiceViewModel, self);
        return;
    }
    if (!choiceViewModel().advancedLookupDisplayFields.empty()) {
        if (!m_searchModel) m_searchModel = advancedLookupSearchModelInfo();
        if (m_router)
            m_router->presentSearch(*m_searchModel, m_choiceViewModel, self, inIntermediateViewController);
        return;
    }
    // The advanced display fields are asked for first.
    if (isPadIdiom()) {
        if (m_router) m_router->presentIntermediateDisplayFieldsViewController();
    } else if (auto view = screen()) {
        view->showActionLoader(std::nullopt);
    }
    if (auto delegate = m_delegate.lock())
        delegate->fetchAdvancedLookupDisplayFields(
            RIRavaRodidirov::FieldAccessPath::field(choiceViewModel().linkName()));
}

void LookUpChoiceSelectionPresenter::fetchedAdvancedLookupDisplayFields(const FieldViewModel& viewModel) {
    if (auto view = screen()) view->hideActionLoader(true);
    const auto* answer = viewModel.as<ChoiceViewModelProtocol>();
    if (!answer) return;
    plain().advancedLookupDisplayFields = answer->advancedLookupDisplayFields;
    // Without fields a new search would only ask again.
    if (answer->advancedLookupDisplayFields.empty()) return;
    presentAdvanceLookupSearch(isPadIdiom());
}

void LookUpChoiceSelectionPresenter::hideActionLoader(bool animated) {
    if (auto view = screen()) view->hideActionLoader(animated);
}

void LookUpChoiceSelectionPresenter::openSearch() {
    if (!m_searchModel)
        m_searchModel.emplace(std::nullopt, columns(choiceViewModel()), std::nullopt, nullptr,
                              operatorInfo(choiceViewModel()));
    if (m_router) m_router->presentSearch(*m_searchModel, m_choiceViewModel, weak_from_this(), false);
}

void LookUpChoiceSelectionPresenter::didApply(const SearchModel& searchModel) {
    m_searchModel = searchModel;
    m_failedSearch = FailedSearch::none;
    const auto criteria = searchModel.searchCriteria();
    auto view = screen();
    if (view) view->criteriaApplied(criteria);
    if (!criteria.empty()) {
        if (view) view->showActionLoader(KQLocalizedString("report.label.searching"));
        if (auto delegate = m_delegate.lock()) delegate->fetchSearchChoices(0, m_choiceViewModel, criteria);
        return;
    }
    m_canLoadMore = true;
    m_filtered = choiceViewModel().nonEmptyChoiceModels();
    m_filterBasis = FilterBasis{choiceViewModel().choiceModels().size(), std::nullopt};
    if (view) view->clearCriteriaInSearchBar();
    emptyListRule(m_filtered);
    if (view) view->reloadData();
}

void LookUpChoiceSelectionPresenter::clearSearchCriteria() {
    if (!criteriaPresent()) return;
    m_failedSearch = FailedSearch::none;
    m_searchModel = advancedLookupSearchModelInfo();
    m_canLoadMore = true;
    m_filtered = choiceViewModel().nonEmptyChoiceModels();
    m_filterBasis = FilterBasis{choiceViewModel().choiceModels().size(), std::nullopt};
    emptyListRule(m_filtered);
    if (auto view = screen()) view->reloadData();
}

void LookUpChoiceSelectionPresenter::fetchedSearchChoices(const FieldViewModel& viewModel,
                                                          const Criteria& searchCriteria) {
    if (!isSameField(viewModel, m_searchedChoiceViewModel)) return;
    if (!isSearchingWeb()) {
        updateLocallySearchedAdvancedLookup(viewModel, searchCriteria);
        return;
    }
    if (!matchesStandingCriteria(searchCriteria)) return;
    if (auto view = screen()) {
        view->activateSearch();
        view->hideActionLoader(true);
        view->hideContentMessage();
    }
    takeSearchPage(viewModel);
}

void LookUpChoiceSelectionPresenter::updateLocallySearchedAdvancedLookup(
    const FieldViewModel& resultViewModel, const Criteria& searchCriteria) {
    if (!shouldLocallySearch() || !matchesStandingCriteria(searchCriteria)) return;
    const auto* result = resultViewModel.as<ChoiceViewModelProtocol>();
    if (!result) return;
    auto view = screen();
    if (view) {
        view->activateSearch();
        view->hideActionLoader(true);
        view->hideContentMessage();
    }
    m_canLoadMore = true;
    m_filtered = ChoiceModels(result->choiceModels().begin(), result->choiceModels().end());
    m_filterBasis.reset();
    emptyListRule(m_filtered);
    if (view) view->reloadData();
}

void LookUpChoiceSelectionPresenter::failedToFetchSearchChoices(const FieldViewModel& viewModel,
                                                                const Criteria& searchCriteria,
                                                                const std::string& reason) {
    if (!isSameField(viewModel, m_searchedChoiceViewModel) || !matchesStandingCriteria(searchCriteria))
        return;
    auto view = screen();
    if (view) {
        view->activateSearch();
        view->hideActionLoader(true);
    }
    if (searchedChoiceViewModel().loadMore != LoadMore::loading) m_failedSearch = FailedSearch::criteria;
    if (isSearchingWeb()) return searchPageFailed(reason);
    // Searched on the owner's copy: the list shown is not the criteria's.
    m_canLoadMore = true;
    m_filtered.clear();
    m_filterBasis.reset();
    showFailure(reason);
    if (view) view->reloadData();
}

// --- Add entry ------------------------------------------------------------------------------------------

void LookUpChoiceSelectionPresenter::addNewEntry() {
    auto delegate = m_delegate.lock();
    if (!delegate) return;
    const auto configuration = delegate->lookupAssistant(m_choiceViewModel);
    if (configuration && m_router)
        m_router->presentAddForm(m_choiceViewModel, *configuration, weak_from_this());
}

void LookUpChoiceSelectionPresenter::submitted(const RIRavaRodidirov::Choice& choice,
                                               const RIRavaRodidirov::LookUpAPIConfiguration& configuration) {
    const ChoiceModel made = *ChoiceModel::make(choice, {.allowsDeselection = true, .selected = true});
    ChoiceModels all(choiceViewModel().choiceModels().begin(), choiceViewModel().choiceModels().end());
    all.push_back(made);
    plain().setChoiceModels(std::move(all));
    const bool listed = lookupSearchable(m_searchString)
                            ? Foundation::Strings::localizedStandardContains(made.value, *m_searchString)
                            : !made.value.empty();
    if (listed) m_filtered.push_back(made);
    if (m_filterBasis && m_filterBasis->through + 1 == choiceViewModel().choiceModels().size() &&
        m_filterBasis->text == filterText())
        ++m_filterBasis->through;
    else
        m_filterBasis.reset();
    if (m_style.kind == SelectionStyle::Kind::singleSelection)
        m_selected = {made};
    else
        m_selected.push_back(made);
    searched().setSelectedChoiceModels(m_selected);
    plain().setSelectedChoiceModels(m_selected);
    resetFilterChoiceModels();
    if (m_selected.empty()) {
        m_selectionResultsMode = false;
        configureSearch();
    }
    if (auto view = screen()) view->reloadData();
    reloadSelectionButton();
    emptyListRule(choiceViewModel().choiceModels());
    if (auto delegate = m_delegate.lock())
        delegate->submittedLookupChoice(choice, configuration.fieldAccessPath);
}

void LookUpChoiceSelectionPresenter::dismissedLookup(
    const RIRavaRodidirov::Choice& choice, const RIRavaRodidirov::LookUpAPIConfiguration& configuration) {
    if (m_style.kind == SelectionStyle::Kind::multiSelection) {
        if (auto delegate = m_delegate.lock())
            delegate->dismissedLookupChoice(choice, configuration.fieldAccessPath);
        return;
    }
    auto view = screen();
    if (!view) return;
    std::weak_ptr<ChoiceSelectionDelegate> owner = m_delegate;
    const auto path = configuration.fieldAccessPath;
    view->dismiss(Base::weakCallback(owner, [choice, path](ChoiceSelectionDelegate& delegate) {
        delegate.dismissedLookupChoice(choice, path);
    }));
}

}  // namespace plexora
