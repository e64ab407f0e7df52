#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceSelection/CrmChoiceSelectionPresenter.h"

#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"

#include "Foundation/StringUtils.h"

#include <numeric>

namespace plexora {

namespace {

constexpr std::size_t kSearchBarFrom = 11;
constexpr const char* kNoData = "recordlisting.nodataavailable";

// A whole number of pages may have more behind it; a part page is the last.
LoadMore stateAfterFailure(std::size_t held) {
    const auto page = static_cast<std::size_t>(RIRavaRodidirov::CoreConstants::crmChoiceFetchLimit);
    return held % page == 0 ? LoadMore::canLoad : LoadMore::loaded;
}

// The answer to a page asked for after the held records, with them in
// front (the owner places pages at their start index; the ends are checked).
bool extendsHeldRecords(const CRMViewModel& held, const CRMViewModel& answer) {
    const auto& records = held.records;
    if (held.loadMore != LoadMore::loading || answer.records.size() < records.size()) return false;
    return records.empty() || (answer.records.front() == records.front() &&
                               answer.records[records.size() - 1] == records.back());
}

// Takes the answer as it stands while copying only the records past the
// held ones: each page of a long paging costs the page alone.
void takePage(CRMViewModel& held, const CRMViewModel& answer) {
    const auto from = static_cast<std::ptrdiff_t>(held.records.size());
    held.fieldBase = answer.fieldBase;
    held.selectedRecord = answer.selectedRecord;
    held.loadMore = answer.loadMore;
    held.moduleType = answer.moduleType;
    held.records.insert(held.records.end(), answer.records.begin() + from, answer.records.end());
}

}  // namespace

CRMChoiceSelectionViewProtocol::~CRMChoiceSelectionViewProtocol() = default;
CRMChoiceSelectionRouterProtocol::~CRMChoiceSelectionRouterProtocol() = default;

CrmChoiceSelectionPresenter::CrmChoiceSelectionPresenter(
    std::weak_ptr<CRMChoiceSelectionViewProtocol> view,
    std::shared_ptr<CRMChoiceSelectionRouterProtocol> router, const CRMViewModel& viewModel)
    : m_view(std::move(view)),
      m_router(std::move(router)),
      m_crmViewModel(viewModel),
      m_searchedCrmViewModel(viewModel),
      m_filteredRows(viewModel.records.size()) {
    std::iota(m_filteredRows.begin(), m_filteredRows.end(), std::size_t{0});
}

CrmChoiceSelectionPresenter::~CrmChoiceSelectionPresenter() = default;

bool CrmChoiceSelectionPresenter::isUsers() const {
    return RIRavaRodidirov::rawValue(m_crmViewModel.moduleType) == usersModule;
}

void CrmChoiceSelectionPresenter::viewDidLoad() {
    auto view = m_view.lock();
    if (!m_crmViewModel.records.empty()) {
        reloadTitle();
        if (view && m_crmViewModel.records.size() >= kSearchBarFrom) {
            view->installSearchBar();
            view->activateSearch();
        }
        return;
    }
    if (view) view->showRecordsLoader();
    m_crmViewModel.loadMore = LoadMore::loading;
    if (auto owner = m_router->recordPageDelegate()) owner->fetchCRMChoices(0, m_crmViewModel);
}

void CrmChoiceSelectionPresenter::viewDidAppear() {
    showToolTip();
    if (auto view = m_view.lock()) view->configureToolTipTap();
}

void CrmChoiceSelectionPresenter::showToolTip() {
    auto view = m_view.lock();
    auto owner = m_router->recordPageDelegate();
    const auto text = m_crmViewModel.toolTip();
    if (view && text && owner && owner->viewMode() != FormViewMode::regular) view->showToolTipPop(*text, 3.0);
}

void CrmChoiceSelectionPresenter::viewWillDisappear() {
    if (auto view = m_view.lock(); view && m_crmViewModel.toolTip()) view->hideToolTipPop();
}

bool CrmChoiceSelectionPresenter::isSearchingWeb() const {
    return m_crmViewModel.loadMore != LoadMore::loaded && m_searchString && !m_searchString->empty();
}

std::size_t CrmChoiceSelectionPresenter::numberOfRows() const {
    const bool web = isSearchingWeb();
    const std::size_t n = web ? m_searchedCrmViewModel.records.size() : m_filteredRows.size();
    if (n == 0) return 0;
    const auto state = web ? m_searchedCrmViewModel.loadMore : m_crmViewModel.loadMore;
    return state == LoadMore::loaded ? n : n + 1;
}

std::optional<CRMRecordViewModel> CrmChoiceSelectionPresenter::viewModelForRow(std::size_t row) const {
    if (isSearchingWeb()) {
        const auto& found = m_searchedCrmViewModel.records;
        if (row >= found.size()) return std::nullopt;
        return found[row];
    }
    if (const auto index = actualIndex(row)) return m_crmViewModel.records[*index];
    return std::nullopt;
}

bool CrmChoiceSelectionPresenter::shouldShowSelection(const CRMRecordViewModel& record) const {
    return isUsers() && m_crmViewModel.selectedRecord && m_crmViewModel.selectedRecord->id == record.id;
}

std::optional<std::size_t> CrmChoiceSelectionPresenter::actualIndex(std::size_t filteredRow) const {
    if (filteredRow >= m_filteredRows.size()) return std::nullopt;
    return m_filteredRows[filteredRow];
}

void CrmChoiceSelectionPresenter::didSelectRecord(std::size_t row) {
    if (isSearchingWeb()) {
        // A copy: the choice may replace the search results.
        const CRMViewModel searched = m_searchedCrmViewModel;
        selected(row, searched);
        return;
    }
    if (const auto index = actualIndex(row)) {
        const CRMViewModel all = m_crmViewModel;
        selected(*index, all);
    }
}

void CrmChoiceSelectionPresenter::selected(std::size_t index, const CRMViewModel& model) {
    if (index >= model.records.size()) return;
    if (!isUsers()) {
        m_router->puchRecordSummary(index, model);
        return;
    }
    const auto record = model.records[index];
    auto owner = m_router->recordPageDelegate();
    if (model.selectedRecord && model.selectedRecord->id == record.id) {
        const auto old = *model.selectedRecord;
        setSelectedRecord(std::nullopt);
        if (owner) owner->deSelectedCRMChoice(old, model);
    } else {
        setSelectedRecord(record);
        if (owner) owner->selectedCRMChoice(index, model);
    }
    auto view = m_view.lock();
    if (view) view->reload();
    reloadTitle();
    if (view) view->dismissAfterChoice();
}

void CrmChoiceSelectionPresenter::setSelectedRecord(const std::optional<CRMRecordViewModel>& record) {
    m_crmViewModel.selectedRecord = record;
    m_searchedCrmViewModel.selectedRecord = record;
}

void CrmChoiceSelectionPresenter::reloadTitle() {
    auto view = m_view.lock();
    if (!view) return;
    if (m_crmViewModel.selectedRecord)
        view->setTitle(m_crmViewModel.displayName(), m_crmViewModel.selectedRecord->displayText);
    else
        view->setTitle(m_crmViewModel.displayName(), std::nullopt);
}

void CrmChoiceSelectionPresenter::showMessageUnless(bool hasRows) {
    auto view = m_view.lock();
    if (!view) return;
    if (hasRows)
        view->hideRecordsMessage();
    else
        view->showRecordsMessage(KQLocalizedString(kNoData));
}

// --- Search ------------------------------------------------------------------------------------

void CrmChoiceSelectionPresenter::updateSearchResults(const std::optional<std::string>& text) {
    m_searchString = text;
    auto view = m_view.lock();
    if (view) view->hideRecordsLoader();
    if (hasAllRecordsLoaded() || !text || text->empty()) {
        // With every record here, or no text any more, the filter is local.
        m_filteredRows.clear();
        const auto& records = m_crmViewModel.records;
        for (std::size_t i = 0; i < records.size(); ++i)
            if (!text || text->empty() ||
                Foundation::Strings::localizedStandardContains(records[i].displayText, *text))
                m_filteredRows.push_back(i);
        showMessageUnless(!m_filteredRows.empty());
    } else {
        if (view) view->showRecordsMessage("Tap search to search");
        m_filteredRows.clear();
        m_searchedCrmViewModel.records.clear();
    }
    if (view) view->reload();
}

void CrmChoiceSelectionPresenter::search(const std::optional<std::string>& text) {
    m_searchString = text;
    if (hasAllRecordsLoaded() || !text || text->empty()) return;
    if (auto view = m_view.lock()) {
        view->hideRecordsMessage();
        view->showRecordsLoader();
    }
    // A new search starts from its first page, whatever the last one left.
    m_searchedCrmViewModel.loadMore = LoadMore::canLoad;
    if (auto owner = m_router->recordPageDelegate()) owner->fetchCRMSearchChoices(0, m_crmViewModel, *text);
}

// Lists every held record from the given one on, after the rows listed
// before it.
void CrmChoiceSelectionPresenter::listEveryRecordFrom(std::size_t first) {
    m_filteredRows.resize(first);
    for (std::size_t i = first; i < m_crmViewModel.records.size(); ++i) m_filteredRows.push_back(i);
}

void CrmChoiceSelectionPresenter::searchEnded() {
    m_searchString.reset();
    listEveryRecordFrom(0);
    m_searchedCrmViewModel.records.clear();
    auto view = m_view.lock();
    if (!view) return;
    view->hideRecordsLoader();
    showMessageUnless(!m_filteredRows.empty() || m_crmViewModel.loadMore == LoadMore::loading);
    view->reload();
}

// --- Paging ------------------------------------------------------------------------------------

void CrmChoiceSelectionPresenter::loadMore() {
    if (auto view = m_view.lock()) view->deactivateSearch();
    if (hasAllRecordsLoaded() || m_retryWaitsForRowToReturn) return;
    auto owner = m_router->recordPageDelegate();
    if (isSearchingWeb()) {
        if (m_searchedCrmViewModel.loadMore != LoadMore::canLoad) return;
        m_searchedCrmViewModel.loadMore = LoadMore::loading;
        if (owner)
            owner->fetchCRMSearchChoices(static_cast<int>(m_searchedCrmViewModel.records.size()),
                                         m_searchedCrmViewModel, *m_searchString);
        return;
    }
    if (m_crmViewModel.loadMore != LoadMore::canLoad) return;
    m_crmViewModel.loadMore = LoadMore::loading;
    if (owner) owner->fetchCRMChoices(static_cast<int>(m_crmViewModel.records.size()), m_crmViewModel);
}

void CrmChoiceSelectionPresenter::loadingRowLeftView() {
    m_retryWaitsForRowToReturn = false;
}

// --- Answers -----------------------------------------------------------------------------------

void CrmChoiceSelectionPresenter::fetchedChoices(const CRMViewModel& model) {
    if (model.linkName() != m_crmViewModel.linkName()) return;
    auto view = m_view.lock();
    if (view) view->hideRecordsLoader();
    const std::size_t held = m_crmViewModel.records.size();
    // Unfiltered, the listed rows are the held records themselves.
    const bool listsAll = m_filteredRows.size() == held;
    const bool page = extendsHeldRecords(m_crmViewModel, model);
    if (page)
        takePage(m_crmViewModel, model);
    else
        m_crmViewModel = model;
    // A server search under way keeps its text: the records behind it stay
    // hidden, and the rows listed before name records no longer held.
    if (isSearchingWeb())
        m_filteredRows.clear();
    else
        listEveryRecordFrom(page && listsAll ? held : 0);
    if (view) {
        if (m_crmViewModel.records.size() >= kSearchBarFrom) view->installSearchBar();
        view->activateSearch();
    }
    if (!isSearchingWeb()) showMessageUnless(!m_filteredRows.empty());
    reloadTitle();
    if (view) view->reload();
}

bool CrmChoiceSelectionPresenter::isCurrentSearch(const std::string& text) const {
    return m_searchString && *m_searchString == text;
}

void CrmChoiceSelectionPresenter::fetchedSearchChoices(const CRMViewModel& model, const std::string& text) {
    if (model.linkName() != m_searchedCrmViewModel.linkName() || !isCurrentSearch(text)) return;
    auto view = m_view.lock();
    if (view) {
        view->activateSearch();
        view->hideRecordsLoader();
        view->hideRecordsMessage();
    }
    if (m_searchedCrmViewModel.loadMore != LoadMore::loading) {
        m_searchedCrmViewModel = model;
    } else {
        auto& records = m_searchedCrmViewModel.records;
        records.insert(records.end(), model.records.begin(), model.records.end());
    }
    m_searchedCrmViewModel.loadMore = model.loadMore;
    if (view && m_searchedCrmViewModel.records.empty()) view->showRecordsMessage(KQLocalizedString(kNoData));
    if (view) view->reload();
}

void CrmChoiceSelectionPresenter::failedToFetchChoices(const CRMViewModel& model) {
    if (model.linkName() != m_crmViewModel.linkName()) return;
    auto view = m_view.lock();
    if (view) {
        view->hideRecordsLoader();
        view->activateSearch();
    }
    m_crmViewModel.loadMore = stateAfterFailure(m_crmViewModel.records.size());
    m_retryWaitsForRowToReturn = m_crmViewModel.loadMore == LoadMore::canLoad;
    // Nothing loaded because the load failed: never told as nothing to pick.
    if (view && m_filteredRows.empty())
        view->showRecordsMessage(KQLocalizedString("commonerror.erroroccured"));
    else
        showMessageUnless(!m_filteredRows.empty());
    if (view) view->reload();
}

void CrmChoiceSelectionPresenter::failedToFetchSearchChoices(const CRMViewModel& model,
                                                             const std::string& text) {
    if (model.linkName() != m_searchedCrmViewModel.linkName() || !isCurrentSearch(text)) return;
    auto view = m_view.lock();
    if (view) {
        view->activateSearch();
        view->hideRecordsLoader();
    }
    m_searchedCrmViewModel.loadMore = stateAfterFailure(m_searchedCrmViewModel.records.size());
    m_retryWaitsForRowToReturn = m_searchedCrmViewModel.loadMore == LoadMore::canLoad;
    showMessageUnless(!m_searchedCrmViewModel.records.empty());
    if (view) view->reload();
}

void CrmChoiceSelectionPresenter::fetchedCRMChoice(const CRMRecordViewModel& record, const std::string& id,
                                                   const std::string& linkName) {
    if (linkName == m_crmViewModel.linkName()) m_router->recordArrived(record, id, linkName);
}

void CrmChoiceSelectionPresenter::failedToFetchCRMChoice(const std::string& id, const Base::Error& error) {
    m_router->recordFailed(id, error);
}

}  // namespace plexora
