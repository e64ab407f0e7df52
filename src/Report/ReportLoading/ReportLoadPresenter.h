#pragma once
// Refresh and load-more of report screens, one load-more request at a time,
// and the common reading of a report data source's loaded records.

#include "Report/ReportLoading/ReportPresenterProtocol.h"

#include "Foundation/IndexPath.h"

namespace plexora {

class ReportLoadPresenterProtocol {
public:
    virtual ~ReportLoadPresenterProtocol();
    virtual void refreshData() = 0;
    virtual void loadMoreData() = 0;
};

// A virtual base: a presenter's own protocol that asks for loads takes
// these answers without forwarding them.
class ReportLoadPresenter : public virtual ReportPresenterProperties,
                            public virtual ReportLoadPresenterProtocol {
public:
    // Before the first report: a first online fetch; else an offline or
    // online refresh (a kanban column asks for its base report too).
    void refreshData() override;
    // Nothing while a load-more request is in flight.
    void loadMoreData() override;
};

class ReportDataSource {
public:
    virtual ~ReportDataSource();
    virtual const std::optional<RIRavaRodidirov::Reports::ChildReport>& report() const = 0;
    virtual const std::vector<RIRavaRodidirov::Reports::Group>& groups() const = 0;
    virtual const RIRavaRodidirov::Reports::RecordList& records() const = 0;
    virtual std::optional<int> totalRecordsCount() const = 0;
    const RIRavaRodidirov::Reports::BaseReport* baseReport() const;

    bool isGrouped() const;
    // One section a group when grouped, else the one of every record.
    long numberOfSections() const;
    long numberOfRows(long section) const;
    std::optional<RIRavaRodidirov::Reports::Record> record(const Foundation::IndexPath& indexPath) const;
    // The same record without a copy; null where record() answers none.
    const RIRavaRodidirov::Reports::Record* recordAt(const Foundation::IndexPath& indexPath) const;
    bool shouldLoadMore() const;
};

}  // namespace plexora
