#pragma once
// The auto filter screen's state: the filter selection being edited and one
// display record per filter option (its values, open or closed, last page
// loaded, lookup column, values still to prepare, next page's digest). It
// merges values coming from the report or the server into the selection:
// applied values first, further pages appended without repeating what is
// already chosen, chosen index paths kept in step.

#include "Report/ReportFooter/FilterSelectionModel.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class AutoFilterDataSource {
public:
    struct CellModel {
        std::string identifier = "SelectionCell";
        std::string title;
        std::optional<std::string> subTitle;
        bool selected = false;
    };
    struct SectionModel {
        std::optional<std::string> title;
        std::vector<CellModel> cellModels;
    };
    struct AutoFilterModel {
        SectionModel sectionModel;
        bool isInCollapsedState = true;
        bool issaturated = true;
        bool isLookUpField = false;
        bool shouldBeginInitalFetch = false;
        std::optional<std::string> optionDigest;
    };
    using Filters = std::vector<RIRavaRodidirov::Reports::Filter>;

    AutoFilterDataSource(std::optional<std::string> title, FilterSelectionModel model);

    const std::optional<std::string>& title() const { return m_title; }
    std::vector<AutoFilterModel> dataSourceModel;
    FilterSelectionModel& model() { return m_model; }
    const FilterSelectionModel& model() const { return m_model; }
    const std::shared_ptr<const RIRavaRodidirov::ListReport>& report() const { return m_report; }
    // The report's applied filters; none without a report or query.
    std::optional<Filters> appliedFilters() const;
    // The report's filter options (its metadata's filters).
    const Filters* options() const;

    void changeCollapsedState(std::size_t section);
    static std::vector<SectionModel> sectionModel(const FilterSelectionModel& from);
    // Replaces one option's values (and filter) by those of a one-option model.
    void updateFilterModelinSection(std::size_t section, const FilterSelectionModel& newModel);
    // A one-option list as a model, its applied values first and chosen.
    FilterSelectionModel returnModifiedFilterSelectionModel(Filters filters) const;
    // Drops the values already chosen from a fetched page, off the main
    // queue; the cleaned list comes back on the main queue.
    void returnModifiedFilterinLoadMoreCase(Filters filters, std::function<void(Filters)> completion) const;
    // An option's own values with its applied values first; the chosen
    // index paths of the old order go.
    Filters returnModifiedFilterforNormalfields(std::size_t section, Filters filters);
    // Appends a page of values to one option.
    void updateloadMoreFilterModelinSection(std::size_t section, const FilterSelectionModel& newModel);
    // A fresh option list from the server.
    void updateWithAllOptions(const Filters& filters);
    // The report's option list replaced (the server's all-options answer).
    void replaceOptions(const Filters& filters);

private:
    void constructAndUpdateDatasource();

    std::optional<std::string> m_title;
    FilterSelectionModel m_model;
    std::shared_ptr<const RIRavaRodidirov::ListReport> m_report;
};

// The applied values A followed by the own values whose keys are not in A.
std::vector<RIRavaRodidirov::Reports::FilterValue> appliedFirst(
    const std::vector<RIRavaRodidirov::Reports::FilterValue>& applied,
    const std::vector<RIRavaRodidirov::Reports::FilterValue>& own);

}  // namespace plexora
