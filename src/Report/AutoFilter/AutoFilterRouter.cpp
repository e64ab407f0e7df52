/*
 * Builds the filter screen and runs it: requests for option values go out through the interactor,
 * and the answers are folded into one data source that the view draws from. On load the applied
 * values are merged into the options; later calls open or close a section and append further pages
 * to it. Successful answers return on the main queue and change the data source before the view is
 * told to reload. A section index has to name the same option in the report's filters, the model's
 * groups and the display records.
 */
#include "Report/AutoFilter/AutoFilterRouter.h"

#include "Form/SelectionList/SelectionModel.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"

#include "RIRavaRodidirov/Report/AutofilterAPIService.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Promise/Promise.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"

#include <algorithm>

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;
using Filters = AutoFilterDataSource::Filters;

// --- Module ----------------------------------------------------------------------------------

std::shared_ptr<AutoFilterViewController> AutoFilterRouter::createModule(
    std::optional<std::string> title, const FilterSelectionModel& model,
    std::weak_ptr<SelectionModuleDelegate> delegate) {
    auto screen = UIViewController::make<AutoFilterViewController>();
    auto interactor = std::make_shared<AutoFilterIntractor>(model);
    auto dataSource = std::make_shared<AutoFilterDataSource>(std::move(title), model);
    // The presenter stores the screen as a weak pointer while the screen is handed the presenter
    // itself; owning pointers both ways would keep the pair alive for good.
    screen->setPresenter(
        std::make_shared<AutoFilterPresenter>(screen, interactor, dataSource, std::move(delegate)));
    return screen;
}

// --- Interactor --------------------------------------------------------------------------------

std::optional<Promises::Promise<Filters>> AutoFilterIntractor::getFilterValues(
    std::size_t section, int from, const std::optional<std::string>& optionDigest) const {
    // A section at or past the end of the report's filters gives no promise: with three filters
    // the last valid index is 2. Callers have to test the optional before chaining on it.
    if (!m_report || !m_report->baseReport || section >= m_report->baseReport->filters.size())
        return std::nullopt;
    RR::AutofilterAPIService service(m_report->component);
    return service.getSpecificFieldFilters(m_report->baseReport->filters[section].linkName, from,
                                           optionDigest, false);
}

// Asks for the whole option list in one request, so unlike getFilterValues it takes no section or
// start and does not look at baseReport.
std::optional<Promises::Promise<Filters>> AutoFilterIntractor::getAllOptions() const {
    if (!m_report) return std::nullopt;
    RR::AutofilterAPIService service(m_report->component);
    return service.getSpecificFieldFilters(std::string(), std::nullopt, std::nullopt, true);
}

// --- Presenter ----------------------------------------------------------------------------------

AutoFilterPresenter::AutoFilterPresenter(std::weak_ptr<AutoFilterViewController> view,
                                         std::shared_ptr<AutoFilterIntractor> interactor,
                                         std::shared_ptr<AutoFilterDataSource> dataSource,
                                         std::weak_ptr<SelectionModuleDelegate> delegate)
    : m_view(std::move(view)),
      m_interactor(std::move(interactor)),
      m_dataSource(std::move(dataSource)),
      m_delegate(std::move(delegate)),
      m_isAutoFilterSeparationSupported(RR::ReportVersionManager::supportAutoFilterSeperation()) {}

void AutoFilterPresenter::showData() {
    auto view = m_view.lock();
    if (!view) return;
    view->showDataSource(m_dataSource);
    enableApplyButtonOrNot();
}

void AutoFilterPresenter::viewDidLoad() {
    auto view = m_view.lock();
    if (!m_isAutoFilterSeparationSupported) {
        setupInitialOption();
        // Needed although setupInitialOption also ends in showData: that method returns early when
        // there are no applied filters or options.
        showData();
        if (view) view->navigationItem().setTitle(m_dataSource->title());
        return;
    }
    if (view) view->showContentLoader();
    auto options = m_interactor->getAllOptions();
    // Without a report the loader stays (Cancel leaves).
    if (!options) return;
    std::weak_ptr<AutoFilterPresenter> weak = weak_from_this();
    options
        ->done(Dispatch::DispatchQueue::main(),
               Base::weakCallback(weak,
                                  [](AutoFilterPresenter& self, const Filters& filters) {
                                      // The order matters: setupInitialOption walks the list that
                                      // options() returns, so the server's list has to be in place
                                      // before the merge starts.
                                      self.m_dataSource->replaceOptions(filters);
                                      self.m_dataSource->updateWithAllOptions(filters);
                                      self.setupInitialOption();
                                      if (self.m_dataSource->dataSourceModel.size() == 1)
                                          self.m_dataSource->dataSourceModel[0].isInCollapsedState = false;
                                      auto screen = self.m_view.lock();
                                      if (screen) screen->hideContentLoader();
                                      self.showData();
                                      if (screen)
                                          screen->navigationItem().setTitle(self.m_dataSource->title());
                                  }))
        // A failed or timed-out request says so over the sheet; Cancel leaves.
        .catch_(Dispatch::DispatchQueue::main(),
                Base::weakCallback(weak, [](AutoFilterPresenter& self, const Base::Error& error) {
                    auto screen = self.m_view.lock();
                    if (!screen) return;
                    screen->hideContentLoader();
                    screen->showContentMessage(failureText(error));
                }));
}

// Rebuilds each option so that its applied values lead the list, matching applied filters to
// options by linkName. With own values A, B, C and C applied, the merged order is C, A, B. An
// option without an applied filter is rebuilt from its own values.
void AutoFilterPresenter::setupInitialOption() {
    const auto applied = m_dataSource->appliedFilters();
    const auto* options = m_dataSource->options();
    if (!applied || !options) return;
    for (std::size_t i = 0; i < options->size(); ++i) {
        const auto& option = (*options)[i];
        auto at = std::find_if(applied->begin(), applied->end(),
                               [&](const RR::Reports::Filter& f) { return f.linkName == option.linkName; });
        if (at == applied->end()) {
            updateModel(i, {option});
            continue;
        }
        auto merged = *at;
        merged.values = appliedFirst(at->values, option.values);
        auto& chosen = m_dataSource->model().selectedIndexPaths();
        for (std::size_t j = 0; j < option.values.size(); ++j) {
            const bool isApplied =
                std::any_of(at->values.begin(), at->values.end(),
                            [&](const RR::Reports::FilterValue& v) { return v.key == option.values[j].key; });
            if (!isApplied) continue;
            // Rows here are positions in the old order, which the merge changes. In the example C
            // sat at row 2, so path (2, i) is removed; left in, it would point at B after the
            // reorder.
            auto path = std::find(chosen.begin(), chosen.end(), Foundation::IndexPath(long(j), long(i)));
            if (path != chosen.end()) chosen.erase(path);
        }
        updateModel(i, {merged});
    }
    showData();
}

// Passes the filters through returnModifiedFilterSelectionModel first, so the stored values are
// already ordered and marked as chosen. An empty list is ignored, which also makes filters[0]
// below valid.
void AutoFilterPresenter::updateModel(std::size_t section, const Filters& filters) {
    if (filters.empty()) return;
    m_dataSource->updateFilterModelinSection(section,
                                             m_dataSource->returnModifiedFilterSelectionModel(filters));
    // A missing isSaturated counts as true, so further pages are asked for just when the filter
    // says false.
    if (section < m_dataSource->dataSourceModel.size())
        m_dataSource->dataSourceModel[section].issaturated = filters[0].isSaturated.value_or(true);
}

// Marks the section as disabled and flips its open state again, undoing the flip made when it was
// opened. The state changes even if the view is gone; wholeSection selects which reload the view
// performs.
void AutoFilterPresenter::failedFetch(std::size_t section, bool wholeSection) {
    auto view = m_view.lock();
    if (view) view->indexOfdisabledSections().push_back(section);
    m_dataSource->changeCollapsedState(section);
    if (!view) return;
    if (wholeSection) {
        view->reloadUiForSection(section, m_dataSource);
    } else {
        view->reloadTableInSection(section, m_dataSource);
    }
}

// Opens or closes a section, preparing its values the first time. The state flips at once, even
// while a lookup request is pending, and the answer reloads the section again when it arrives.
void AutoFilterPresenter::fetchFilterValuesForOption(std::size_t section) {
    if (section >= m_dataSource->dataSourceModel.size()) return;
    const auto record = m_dataSource->dataSourceModel[section];
    if (record.shouldBeginInitalFetch) {
        if (record.isLookUpField && !m_isAutoFilterSeparationSupported) {
            if (auto promise = m_interactor->getFilterValues(section, 1, std::nullopt)) {
                std::weak_ptr<AutoFilterPresenter> weak = weak_from_this();
                promise->tap(
                    Dispatch::DispatchQueue::main(),
                    Base::weakCallback(weak, [section](AutoFilterPresenter& self,
                                                       const Promises::Promise<Filters>::Result& result) {
                        if (!result || result->empty()) return self.failedFetch(section, true);
                        self.updateModel(section, *result);
                        auto& done = self.m_dataSource->dataSourceModel[section];
                        done.shouldBeginInitalFetch = false;
                        done.issaturated = result->front().isSaturated.value_or(true);
                        if (auto view = self.m_view.lock())
                            view->reloadUiForSection(section, self.m_dataSource);
                    }));
            }
        } else {
            // The values are already at hand here, so they are just reordered, and the flag is
            // cleared to keep a later opening from doing it again.
            auto own = m_dataSource->returnModifiedFilterforNormalfields(
                section, {m_dataSource->model().filters[section]});
            FilterSelectionModel wrapper(std::move(own), m_dataSource->appliedFilters(),
                                         m_dataSource->report());
            m_dataSource->dataSourceModel[section].shouldBeginInitalFetch = false;
            m_dataSource->updateFilterModelinSection(section, wrapper);
        }
    }
    m_dataSource->changeCollapsedState(section);
    if (auto view = m_view.lock()) view->reloadUiForSection(section, m_dataSource);
}

// Fetches the page after the values already held and appends it. A second call for the same
// section returns at once while the first is under way, so one page is not requested twice.
void AutoFilterPresenter::fetchAndUpdateFliterValues(std::size_t section) {
    if (section >= m_dataSource->dataSourceModel.size()) return;
    if (std::find(m_pagesInFlight.begin(), m_pagesInFlight.end(), section) != m_pagesInFlight.end()) return;
    // Positions count from 1: with 20 values held the next page starts at 21, just as a lookup
    // option's first page starts at 1.
    const int held = int(m_dataSource->model().groups[section].elements.size());
    auto promise =
        m_interactor->getFilterValues(section, held + 1, m_dataSource->dataSourceModel[section].optionDigest);
    if (!promise) return;
    // Recorded after the promise is known to exist; done earlier, a section without a promise
    // would stay marked and be turned away on later calls.
    m_pagesInFlight.push_back(section);
    std::weak_ptr<AutoFilterPresenter> weak = weak_from_this();
    promise->tap(Dispatch::DispatchQueue::main(),
                 Base::weakCallback(weak, [weak, section](AutoFilterPresenter& self,
                                                          const Promises::Promise<Filters>::Result& result) {
                     if (!result || result->empty()) {
                         self.pageArrived(section);
                         return self.failedFetch(section, false);
                     }
                     // Read now and captured by value, because the result is a reference and the
                     // inner callback runs later, after the page has been through another queue.
                     const auto saturated = result->front().isSaturated.value_or(true);
                     const auto digest = result->front().optionDigest;
                     self.m_dataSource->returnModifiedFilterinLoadMoreCase(
                         *result, Base::weakCallback(weak, [section, saturated, digest](
                                                               AutoFilterPresenter& owner, Filters cleaned) {
                             FilterSelectionModel wrapper(std::move(cleaned),
                                                          owner.m_dataSource->appliedFilters(),
                                                          owner.m_dataSource->report());
                             owner.m_dataSource->updateloadMoreFilterModelinSection(section, wrapper);
                             // Released after the page is appended, so that the next request
                             // counts the new values when it works out its start.
                             owner.pageArrived(section);
                             auto& record = owner.m_dataSource->dataSourceModel[section];
                             record.issaturated = saturated;
                             record.optionDigest = digest;
                             if (auto view = owner.m_view.lock())
                                 view->reloadTableInSection(section, owner.m_dataSource);
                         }));
                 }));
}

// Lets the section fetch again. It is called on failure as well, and removing a section that is
// not listed changes nothing.
void AutoFilterPresenter::pageArrived(std::size_t section) {
    m_pagesInFlight.erase(std::remove(m_pagesInFlight.begin(), m_pagesInFlight.end(), section),
                          m_pagesInFlight.end());
}

// One chosen value in any option is enough to enable Apply; with no groups, or with everything
// deselected, it is off.
void AutoFilterPresenter::enableApplyButtonOrNot() {
    auto view = m_view.lock();
    if (!view) return;
    const auto& groups = m_dataSource->model().groups;
    const bool any = std::any_of(groups.begin(), groups.end(), [](const auto& group) {
        return std::any_of(group.elements.begin(), group.elements.end(),
                           [](const auto& e) { return e.selected(); });
    });
    view->applyButton()->setEnabled(any);
}

void AutoFilterPresenter::applyButtonPressed() {
    auto view = m_view.lock();
    if (!view) return;
    // The screen lets go of its presenter as it goes; the pending answer keeps it until it has run.
    view->dismiss(true, [self = shared_from_this()] {
        // The delegate is held weakly: if it has gone by the time the screen is dismissed, the
        // selection is handed to nobody.
        if (auto delegate = self->m_delegate.lock())
            delegate->didApply(self->m_dataSource->model(), std::any{});
    });
}

}  // namespace plexora
