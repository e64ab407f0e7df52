#pragma once
// Reads a report's saved searches from the local store and hands them to
// the search presenter grouped by day, newest first. A failed read hands
// nothing.

#include "Report/Search/HistoryController/HistoryProtocols.h"

#include "RIRavaRodidirov/Forward.h"

#include <memory>

namespace plexora {

class HistoryInteractor final : public HistoryInteractorInputProtocol,
                                public std::enable_shared_from_this<HistoryInteractor> {
public:
    explicit HistoryInteractor(std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> report);
    ~HistoryInteractor() override;

    void setPresenter(std::weak_ptr<HistoryInteractorOutputProtocol> presenter) override {
        m_presenter = std::move(presenter);
    }
    void loadHistoryData() override;

    // Whole days from the date to now as the current calendar counts them.
    static int daysAgo(Foundation::Date date);
    // Sorted newest first and grouped by daysAgo.
    static std::vector<HistorySection> sections(std::vector<SearchHistory> histories);

private:
    std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> m_report;
    std::weak_ptr<HistoryInteractorOutputProtocol> m_presenter;
};

}  // namespace plexora
