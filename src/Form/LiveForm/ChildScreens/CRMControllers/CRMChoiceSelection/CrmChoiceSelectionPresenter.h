#pragma once
// The CRM record picker's presenter: the field's records as loaded so far,
// the results of a server search, the rows a local filter keeps, and the
// choice of a record ("Users": picked at once; other modules: opened in the
// record pager, where the choice is made). It loads nothing itself: pages
// and searches go to the owner, whose answers come back here.

#include "Form/LiveForm/Router/FormChildScreenModules.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

// What the presenter asks of the picker screen.
class CRMChoiceSelectionViewProtocol {
public:
    virtual ~CRMChoiceSelectionViewProtocol();
    virtual void showRecordsLoader() = 0;
    virtual void hideRecordsLoader() = 0;
    virtual void showRecordsMessage(const std::string& message) = 0;
    virtual void hideRecordsMessage() = 0;
    virtual void installSearchBar() = 0;
    virtual bool isSearchActive() const = 0;
    virtual void activateSearch() = 0;
    virtual void deactivateSearch() = 0;
    virtual void reload() = 0;
    virtual void setTitle(const std::string& title, const std::optional<std::string>& subTitle) = 0;
    virtual void showToolTipPop(const std::string& text, double duration) = 0;
    virtual void hideToolTipPop() = 0;
    virtual void configureToolTipTap() = 0;
    // Closes the picker, at once or when the active search has ended.
    virtual void dismissAfterChoice() = 0;
};

class CRMChoiceSelectionRouterProtocol {
public:
    virtual ~CRMChoiceSelectionRouterProtocol();
    virtual std::shared_ptr<CRMChoiceRecordPageDelegate> recordPageDelegate() const = 0;
    virtual void puchRecordSummary(std::size_t index, const CRMViewModel& crmViewModel) = 0;
    // The pager it pushed gets one record's details or their failure.
    virtual void recordArrived(const CRMRecordViewModel&, const std::string& /*id*/,
                               const std::string& /*linkName*/) {}
    virtual void recordFailed(const std::string& /*id*/, const Base::Error&) {}
};

class CrmChoiceSelectionPresenter final : public CRMChoiceRecordPageCallBackDelegate {
public:
    static constexpr const char* usersModule = "Users";

    CrmChoiceSelectionPresenter(std::weak_ptr<CRMChoiceSelectionViewProtocol> view,
                                std::shared_ptr<CRMChoiceSelectionRouterProtocol> router,
                                const CRMViewModel& viewModel);
    ~CrmChoiceSelectionPresenter() override;

    void viewDidLoad();
    void viewDidAppear();
    void showToolTip();
    void viewWillDisappear();
    bool isSearchingWeb() const;
    std::size_t numberOfRows() const;
    // The record of the row; none for the loading row.
    std::optional<CRMRecordViewModel> viewModelForRow(std::size_t row) const;
    bool shouldShowSelection(const CRMRecordViewModel& record) const;
    void didSelectRecord(std::size_t row);
    void selected(std::size_t index, const CRMViewModel& model);
    void setSelectedRecord(const std::optional<CRMRecordViewModel>& record);
    void reloadTitle();
    std::optional<std::size_t> actualIndex(std::size_t filteredRow) const;
    bool hasAllRecordsLoaded() const { return m_crmViewModel.loadMore == LoadMore::loaded; }
    void updateSearchResults(const std::optional<std::string>& text);
    void search(const std::optional<std::string>& text);
    // The search ended (cancelled or dismissed): every record shows again.
    void searchEnded();
    void loadMore();
    // The loading row went out of view: after a failure, its return may ask again.
    void loadingRowLeftView();

    const CRMViewModel& crmViewModel() const { return m_crmViewModel; }
    const CRMViewModel& searchedCrmViewModel() const { return m_searchedCrmViewModel; }
    const std::optional<std::string>& searchString() const { return m_searchString; }

    // --- Answers ------------------------------------------------------------------------
    void fetchedChoices(const CRMViewModel& model) override;
    void fetchedSearchChoices(const CRMViewModel& model, const std::string& searchString) override;
    void failedToFetchChoices(const CRMViewModel& model) override;
    void failedToFetchSearchChoices(const CRMViewModel& model, const std::string& searchString) override;
    void fetchedCRMChoice(const CRMRecordViewModel& record, const std::string& id,
                          const std::string& linkName) override;
    void failedToFetchCRMChoice(const std::string& id, const Base::Error& error) override;

private:
    bool isUsers() const;
    bool isCurrentSearch(const std::string& text) const;
    void showMessageUnless(bool hasRows);
    void listEveryRecordFrom(std::size_t first);

    std::weak_ptr<CRMChoiceSelectionViewProtocol> m_view;
    std::shared_ptr<CRMChoiceSelectionRouterProtocol> m_router;
    CRMViewModel m_crmViewModel;
    CRMViewModel m_searchedCrmViewModel;
    // The rows a local filter keeps: places in m_crmViewModel's records.
    std::vector<std::size_t> m_filteredRows;
    std::optional<std::string> m_searchString;
    // After a failed page the loading row stays; it asks again only once it
    // has left the view and come back, not at once, over and over.
    bool m_retryWaitsForRowToReturn = false;
};

}  // namespace plexora
