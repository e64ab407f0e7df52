#pragma once
// The model behind one record's summary page in the data-block layout: one
// table section per data block of the report's record layout (or only the
// block at `dataBlockIndex` on a tablet), each holding the cell models that
// say which detail row shows what, and a blueprint section first for a
// record under a blueprint. The sections are built once; the update
// operations fill related-record blocks and the blueprint, and reveal an
// encrypted value, in place. Main thread only.

#include "Report/DetailView/DetailViewCell/DetailViewCellState.h"

#include "RIRavaRodidirov/ListReport.h"
#include "RIRavaRodidirov/Report/ChildReport.h"

#include "Foundation/IndexPath.h"
#include "Promise/Promise.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class DatablockSummaryStore;

class DatablockSummaryDataSource : public std::enable_shared_from_this<DatablockSummaryDataSource> {
public:
    // The detail rows a cell model can name.
    enum class CellClass : std::uint8_t {
        text,
        image,
        file,
        ar,
        button,
        panel,
        loading,
        contentLabel,
        blueprintStrip,
        transition,
    };
    // The class's name, as reuse identifiers start.
    static std::string className(CellClass cellClass);
    static constexpr const char* blueprintViewID = "~blueprint~";

    struct CellModel : DetailViewCellModel {
        CellClass cellClass = CellClass::text;
        // The identifier carries a suffix: the row keeps a cell of its own.
        bool uniqueIdentifier = false;
        std::string identifier;
    };

    struct SectionModel {
        // What the section's footer offers: nothing, all loaded records,
        // the next page, or a spinner.
        enum class State : std::uint8_t { default_ = 0, collapsed, loadMore, loading };
        std::string viewID;
        State state = State::default_;
        bool showHeader = false;
        bool showAdd = false;
        std::optional<std::string> title;
        std::vector<CellModel> cellModels;
        std::shared_ptr<const RIRavaRodidirov::Component> reportComponent;
    };

    DatablockSummaryDataSource(std::optional<RIRavaRodidirov::Reports::Record> record,
                               RIRavaRodidirov::ListReport report,
                               RIRavaRodidirov::Reports::RecordList records,
                               std::optional<int> totalRecordsCount,
                               std::shared_ptr<DatablockSummaryStore> dataStore,
                               std::optional<std::size_t> dataBlockIndex, bool isiPadUI);
    ~DatablockSummaryDataSource();

    const std::optional<RIRavaRodidirov::Reports::Record>& record() const { return m_record; }
    const RIRavaRodidirov::ListReport& report() const { return m_report; }
    const RIRavaRodidirov::Reports::RecordList& records() const { return m_records; }
    std::optional<int> totalRecordsCount() const { return m_totalRecordsCount; }
    void setTotalRecordsCount(std::optional<int> count) { m_totalRecordsCount = count; }
    // No total because its count failed: the caption says so instead of "####".
    bool totalCountFailed() const { return m_totalCountFailed && !m_totalRecordsCount; }
    void setTotalCountFailed(bool failed) { m_totalCountFailed = failed; }
    const std::shared_ptr<DatablockSummaryStore>& dataStore() const { return m_dataStore; }
    std::optional<std::size_t> dataBlockIndex() const { return m_dataBlockIndex; }
    bool isiPadUI() const { return m_isiPadUI; }
    const std::vector<SectionModel>& sectionModels() const { return m_sectionModels; }
    const CellModel& cellModel(const Foundation::IndexPath& indexPath) const;

    // All of the report's data blocks, or only the one at the index.
    std::vector<RIRavaRodidirov::Reports::DataBlock> datablocks() const;
    // "3 of 40": the record's place among the records ("####" while the total
    // is unknown, 0 when it is not among them); "**" without a record.
    std::string pageString() const;
    // The record's place (1-based) when the caller already knows it, so a
    // page of ten thousand records need not search them.
    void setRecordPosition(long position) { m_recordPosition = position; }

    // --- Updates (DatablockSummaryDataSource+Updates.cpp) ---------------------------------
    // A related block's first three records, then all loaded ones, then the
    // next page; each answers whether the section changed.
    Promises::Promise<bool> retrieveInitialDatablock(long section);
    Promises::Promise<bool> retrieveLoadedDatablock(long section);
    Promises::Promise<bool> retrieveMoreRecordsForDatablock(long section);
    void changeStateOfCellModel(const Foundation::IndexPath& indexPath, DetailViewCellState state);
    // Where a record's value of a column shows now in the section of that
    // view ID (rows move when a block pages or collapses); none once gone.
    struct ValuePlace {
        std::string viewID;
        std::string recordID;
        std::string columnLinkName;
    };
    std::optional<Foundation::IndexPath> indexPathOfValue(const ValuePlace& place) const;
    // Fills the blueprint section, collapsed; a failure removes the section.
    Promises::Promise<bool> retrieveBluePrint();
    void updateBluePrintSection(const RIRavaRodidirov::Reports::BlueprintInfo& info, bool showTransitions);
    // Shows the row's value in clear; answers the row as it was before.
    Promises::Promise<CellModel> decryptValue(const Foundation::IndexPath& indexPath,
                                              const RIRavaRodidirov::Column& column);

private:
    std::vector<SectionModel> generateSectionModels() const;
    CellModel cellModel(const RIRavaRodidirov::Reports::RecordValue& value,
                        const RIRavaRodidirov::Reports::Record& record) const;
    // The rows of a block's layout entries for one record.
    std::vector<CellModel> entryCellModels(const RIRavaRodidirov::Reports::DataBlock& block,
                                           const RIRavaRodidirov::Reports::Record& record) const;
    const RIRavaRodidirov::Reports::DataBlock* datablock(long section) const;
    enum class RelatedFetch : std::uint8_t { cached, more };
    Promises::Promise<bool> retrieveDatablock(long section, RelatedFetch fetch,
                                              std::optional<std::size_t> maxRecords, bool useLoadMore);
    void update(long section, const RIRavaRodidirov::ListReport& related, bool canLoadMore,
                std::optional<std::size_t> maxRecords, bool showLoadMore);

    std::optional<RIRavaRodidirov::Reports::Record> m_record;
    RIRavaRodidirov::ListReport m_report;
    RIRavaRodidirov::Reports::RecordList m_records;
    std::optional<int> m_totalRecordsCount;
    bool m_totalCountFailed = false;
    std::shared_ptr<DatablockSummaryStore> m_dataStore;
    std::optional<std::size_t> m_dataBlockIndex;
    bool m_isiPadUI;
    std::vector<SectionModel> m_sectionModels;
    std::optional<long> m_recordPosition;
};

// A new UUID in its standard text form.
std::string newUUIDString();

}  // namespace plexora
