#pragma once
// The auto filter: one section per filter option of the report, closed at
// first; opening one lists its values (a lookup column's first page is
// fetched then, unless the server sent every option with its first values
// when the screen opened), the end of a list fetches the next page, and
// Apply hands the edited filter selection to the delegate once the screen
// has gone. Cancel drops every change.

#include "Form/SelectionList/SelectionProtocols.h"
#include "Report/AutoFilter/AutoFilterDataSource.h"
#include "Report/AutoFilter/AutoFilterViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Promises {
template <class T>
class Promise;
}

namespace plexora {

class AutoFilterIntractor {
public:
    explicit AutoFilterIntractor(const FilterSelectionModel& model) : m_report(model.report) {}
    // None without a report.
    std::optional<Promises::Promise<AutoFilterDataSource::Filters>> getFilterValues(
        std::size_t section, int from, const std::optional<std::string>& optionDigest) const;
    std::optional<Promises::Promise<AutoFilterDataSource::Filters>> getAllOptions() const;

private:
    std::shared_ptr<const RIRavaRodidirov::ListReport> m_report;
};

class AutoFilterPresenter final : public std::enable_shared_from_this<AutoFilterPresenter> {
public:
    AutoFilterPresenter(std::weak_ptr<AutoFilterViewController> view,
                        std::shared_ptr<AutoFilterIntractor> interactor,
                        std::shared_ptr<AutoFilterDataSource> dataSource,
                        std::weak_ptr<SelectionModuleDelegate> delegate);

    const std::shared_ptr<AutoFilterDataSource>& dataSource() const { return m_dataSource; }
    bool isAutoFilterSeparationSupported() const { return m_isAutoFilterSeparationSupported; }

    void viewDidLoad();
    void enableApplyButtonOrNot();
    void fetchFilterValuesForOption(std::size_t section);
    void fetchAndUpdateFliterValues(std::size_t section);
    void applyButtonPressed();

private:
    void showData();
    void setupInitialOption();
    void updateModel(std::size_t section, const AutoFilterDataSource::Filters& filters);
    void failedFetch(std::size_t section, bool wholeSection);
    void pageArrived(std::size_t section);

    std::weak_ptr<AutoFilterViewController> m_view;
    std::shared_ptr<AutoFilterIntractor> m_interactor;
    std::shared_ptr<AutoFilterDataSource> m_dataSource;
    std::weak_ptr<SelectionModuleDelegate> m_delegate;
    bool m_isAutoFilterSeparationSupported = false;
    // Options whose next page is on its way: asked once.
    std::vector<std::size_t> m_pagesInFlight;
};

struct AutoFilterRouter {
    static std::shared_ptr<AutoFilterViewController> createModule(
        std::optional<std::string> title, const FilterSelectionModel& model,
        std::weak_ptr<SelectionModuleDelegate> delegate);
};

}  // namespace plexora
