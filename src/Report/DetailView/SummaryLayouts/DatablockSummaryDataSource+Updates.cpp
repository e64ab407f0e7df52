// The operations that change a summary's sections after they were built:
// related-record blocks (a preview of three records, then every loaded one,
// then further pages), the blueprint strip and its transitions, and the
// reveal of an encrypted value. Continuations run on the main queue, where
// the table reads the sections.

#include "Report/DetailView/SummaryLayouts/DatablockSummaryDataSource.h"

#include "Report/DetailView/SummaryLayouts/DatablockSummaryStore.h"
#include "Report/ReportEnums.h"
#include "Report/ReportLoading/ReportServicePromises.h"

#include <utility>

namespace plexora {

namespace RR = RIRavaRodidirov;
using CellClass = DatablockSummaryDataSource::CellClass;
using CellModel = DatablockSummaryDataSource::CellModel;
using SectionState = DatablockSummaryDataSource::SectionModel::State;

namespace {

// Builds a row that belongs to no record. The identifier is the bare class name and
// uniqueIdentifier stays false, and since no record is set, decryptValue turns such a row away
// with invalidState.
CellModel plainRow(CellClass cellClass, DetailViewCellState state) {
    CellModel model;
    model.cellClass = cellClass;
    model.identifier = DatablockSummaryDataSource::className(cellClass);
    model.state = std::move(state);
    return model;
}

}  // namespace

// Finds the block behind a section by view ID, not by position, because a blueprint section in
// front shifts the numbers: with one present, section 1 shows block 0. The pointer leads into
// m_report, so it outlives changes to m_sectionModels but not the data source. Null means the
// section is out of range or no block carries its view ID.
const RR::Reports::DataBlock* DatablockSummaryDataSource::datablock(long section) const {
    if (section < 0 || std::size_t(section) >= m_sectionModels.size() || !m_report.baseReport) return nullptr;
    const auto& viewID = m_sectionModels[std::size_t(section)].viewID;
    const auto& blocks = m_report.baseReport->dataBlocks;
    if (m_dataBlockIndex) {
        if (*m_dataBlockIndex < blocks.size() && blocks[*m_dataBlockIndex].viewID == viewID)
            return &blocks[*m_dataBlockIndex];
        return nullptr;
    }
    for (const auto& block : blocks)
        if (block.viewID == viewID) return &block;
    return nullptr;
}

// Passing false for useLoadMore keeps the preview from ever ending in the loadMore state. Its
// section becomes collapsed when a fourth record exists, and default_ otherwise.
Promises::Promise<bool> DatablockSummaryDataSource::retrieveInitialDatablock(long section) {
    return retrieveDatablock(section, RelatedFetch::cached, 3, false);
}

// Without a record limit nothing is cut off, so the section ends as loadMore when the store
// reports further pages and as default_ when it does not.
Promises::Promise<bool> DatablockSummaryDataSource::retrieveLoadedDatablock(long section) {
    return retrieveDatablock(section, RelatedFetch::cached, std::nullopt, true);
}

// Differs from retrieveLoadedDatablock only in the store call. The answer replaces the section's
// rows instead of being appended, so the rows shown afterwards are those of the report the store
// hands back.
Promises::Promise<bool> DatablockSummaryDataSource::retrieveMoreRecordsForDatablock(long section) {
    return retrieveDatablock(section, RelatedFetch::more, std::nullopt, true);
}

Promises::Promise<bool> DatablockSummaryDataSource::retrieveDatablock(long section, RelatedFetch fetch,
                                                                      std::optional<std::size_t> maxRecords,
                                                                      bool useLoadMore) {
    // Without a record or a matching block the store is not asked, and the promise answers false
    // at once.
    const auto* block = m_record ? datablock(section) : nullptr;
    if (!block) return Promises::Promise<bool>::value(false);
    auto asked = fetch == RelatedFetch::cached
                     ? m_dataStore->retrieveRelatedBlockReport(*block, *m_record, m_report)
                     : m_dataStore->loadMoreRecordsInRelatedBlockReport(*block, *m_record, m_report);
    // A pending request must not keep a closed page's model alive, so the continuation holds it
    // weakly. This relies on the object being owned by a shared_ptr; otherwise the weak pointer is
    // empty and the answer is dropped with false.
    std::weak_ptr<DatablockSummaryDataSource> weak = weak_from_this();
    // The section is found again by its block when the answer comes: the
    // blueprint section before it may have gone meanwhile.
    auto viewID = block->viewID;
    // The view ID is captured as a copy because the block pointer leads into this object's report,
    // which may be destroyed before the answer arrives.
    return asked.then([weak, viewID, maxRecords,
                       useLoadMore](const DatablockSummaryStore::RelatedBlock& pair) {
        auto self = weak.lock();
        if (!self) return false;
        const auto& sections = self->m_sectionModels;
        for (std::size_t i = 0; i < sections.size(); ++i) {
            if (sections[i].viewID != viewID) continue;
            self->update(long(i), pair.report, pair.canLoadMore, maxRecords, useLoadMore && pair.canLoadMore);
            return true;
        }
        return false;
    });
}

// Rebuilds a related block's section from scratch: rows, footer state and component are all
// replaced, so the loading row or an earlier preview disappears. Calling it again with the same
// report gives the same records without duplicates.
void DatablockSummaryDataSource::update(long section, const RR::ListReport& related, bool,
                                        std::optional<std::size_t> maxRecords, bool showLoadMore) {
    const auto* block = datablock(section);
    if (!block) return;
    const auto panelID = newUUIDString();
    std::vector<CellModel> rows;
    bool truncated = false;
    std::size_t count = 0;
    for (const auto& record : related.records) {
        // The counter moves only when there is a limit. With a limit of 3, records pass at counts
        // 0, 1 and 2, and the fourth, at count 3, marks the block as truncated; exactly three
        // records do not. A record that later yields no rows still uses up one of the places.
        if (maxRecords && count++ >= *maxRecords) {
            truncated = true;
            continue;
        }
        if (block->isPanelBlock && block->panel) {
            CellModel panel;
            panel.cellClass = CellClass::panel;
            panel.uniqueIdentifier = true;
            panel.identifier = className(CellClass::panel) + panelID;
            panel.state = DetailViewCellState{DetailViewCellState::Panel{*block->panel}};
            panel.record = record;
            panel.showSeperator = true;
            rows.push_back(std::move(panel));
            continue;
        }
        auto group = entryCellModels(*block, record);
        // A record without any of the layout's fields or actions adds nothing. Skipping it here
        // also keeps back() from being called on an empty vector; the separator goes under the
        // record's last row only.
        if (group.empty()) continue;
        group.back().showSeperator = true;
        for (auto& row : group) rows.push_back(std::move(row));
    }
    // Reached when there are no related records or none of them gave a row. The placeholder keeps
    // the section from ending up empty.
    if (rows.empty())
        rows.push_back(
            plainRow(CellClass::contentLabel, DetailViewCellState{DetailViewCellState::NoContent{}}));
    // The index needs no second check: datablock() returned a block, which it does only for a
    // section within range.
    auto& target = m_sectionModels[std::size_t(section)];
    // Truncation wins over paging. Five records under a limit of 3 give collapsed; the same five
    // without a limit give loadMore if another page exists, and default_ if not.
    target.state = truncated      ? SectionState::collapsed
                   : showLoadMore ? SectionState::loadMore
                                  : SectionState::default_;
    target.cellModels = std::move(rows);
    const auto& component = m_report.component;
    // The section was built with the outer report's component. From here on its rows belong to the
    // related view, so the component is derived from the block, and decryptValue then works
    // against that view.
    target.reportComponent = std::make_shared<const RR::Component>(
        block->viewComponent(component ? component->workSpaceName() : std::string(),
                             component ? component->environmentInfo() : RR::OptionalEnvironmentInfo{}));
}

// Only the state changes; class, identifier and record stay. An index path that no longer fits is
// ignored, and a negative index becomes a huge unsigned number and fails the same check.
void DatablockSummaryDataSource::changeStateOfCellModel(const Foundation::IndexPath& indexPath,
                                                        DetailViewCellState state) {
    const auto section = std::size_t(indexPath.section);
    const auto row = std::size_t(indexPath.row);
    if (section >= m_sectionModels.size() || row >= m_sectionModels[section].cellModels.size()) return;
    m_sectionModels[section].cellModels[row].state = std::move(state);
}

Promises::Promise<bool> DatablockSummaryDataSource::retrieveBluePrint() {
    if (!m_record) return Promises::Promise<bool>::value(false);
    std::weak_ptr<DatablockSummaryDataSource> weak = weak_from_this();
    return m_dataStore->retrieveBlueprint(*m_record, m_report)
        .then([weak](const RR::Reports::BlueprintInfo& info) {
            if (auto self = weak.lock()) self->updateBluePrintSection(info, false);
            return true;
        })
        .recover([weak](const Base::Error& error) -> Promises::Promise<bool> {
            auto self = weak.lock();
            // The view ID is checked because a page for a single block has no blueprint section,
            // and erasing blindly would remove a data block. The removal moves later sections up
            // by one, so an index kept from before is off by one.
            if (self && !self->m_sectionModels.empty() &&
                self->m_sectionModels.front().viewID == blueprintViewID)
                self->m_sectionModels.erase(self->m_sectionModels.begin());
            // The error is passed on after the section is removed, so the caller still learns of
            // the failure.
            return Promises::Promise<bool>::error(error);
        });
}

// Replaces the loading row or the earlier strip. With four transitions, showTransitions true gives
// five rows, the strip and one for each transition; false gives the strip alone. Nothing happens
// when the first section is not the blueprint's.
void DatablockSummaryDataSource::updateBluePrintSection(const RR::Reports::BlueprintInfo& info,
                                                        bool showTransitions) {
    if (m_sectionModels.empty() || m_sectionModels.front().viewID != blueprintViewID) return;
    std::vector<CellModel> rows;
    rows.push_back(
        plainRow(CellClass::blueprintStrip,
                 DetailViewCellState{DetailViewCellState::BlueprintStrip{info, !showTransitions}}));
    if (showTransitions) {
        for (const auto& transition : info.transitions)
            rows.push_back(plainRow(CellClass::transition,
                                    DetailViewCellState{DetailViewCellState::Transition{transition, info}}));
    }
    auto& section = m_sectionModels.front();
    section.state = SectionState::default_;
    section.cellModels = std::move(rows);
}

Promises::Promise<CellModel> DatablockSummaryDataSource::decryptValue(const Foundation::IndexPath& indexPath,
                                                                      const RR::Column& column) {
    using P = Promises::Promise<CellModel>;
    const auto section = std::size_t(indexPath.section);
    const auto row = std::size_t(indexPath.row);
    if (section >= m_sectionModels.size() || row >= m_sectionModels[section].cellModels.size())
        return P::error(ReportUIError::make(ReportUIError::Code::invalidState));
    // This is a copy on purpose: the section may be rebuilt while the request runs, and the caller
    // is promised the row as it was.
    const auto before = m_sectionModels[section].cellModels[row];
    std::optional<RR::Reports::RecordValue> value;
    // The value comes from the row itself if it shows one, otherwise from the row's record by the
    // column's link name. In the second case the row's state is left alone later and only the
    // promise is answered.
    if (const auto* shown = before.state.get<DetailViewCellState::RecordValue>()) {
        value = shown->value;
    } else if (before.record) {
        if (const auto* found = before.record->recordValue(column.linkName)) value = *found;
    }
    const auto& component = m_sectionModels[section].reportComponent;
    if (!before.record || !value || !component)
        return P::error(ReportUIError::make(ReportUIError::Code::invalidState));
    std::weak_ptr<DatablockSummaryDataSource> weak = weak_from_this();
    // An index path would go stale during the request, so the row is remembered by view ID, record
    // ID and column, which survive paging and removed sections.
    const ValuePlace place{m_sectionModels[section].viewID, before.record->recordID, column.linkName};
    return ReportServicePromises::decryptValue(*value, *before.record, *component)
        .then([weak, place, before](const RR::Reports::RecordValue& clear) -> P {
            // Another column's value is not this value's: nothing else takes its row.
            if (clear.column->linkName != place.columnLinkName) {
                return P::error(Base::makeError<Base::GenericError>(
                    std::string("The server's answer could not be read.")));
            }
            auto self = weak.lock();
            const auto* shown = before.state.get<DetailViewCellState::RecordValue>();
            // The row is found again: the block may have paged or collapsed meanwhile.
            const auto now = self ? self->indexPathOfValue(place) : std::nullopt;
            // Only the row's state receives the clear value; its record is untouched, so rows
            // built again from that record show the value the record holds.
            if (now && shown)
                self->changeStateOfCellModel(
                    *now, DetailViewCellState{DetailViewCellState::RecordValue{clear, shown->isP4Report}});
            return P::value(before);
        });
}

// All three keys are needed, since a related block repeats the same column for each of its
// records. The first match wins, and rows that show something other than a record value are passed
// over.
std::optional<Foundation::IndexPath> DatablockSummaryDataSource::indexPathOfValue(
    const ValuePlace& place) const {
    for (std::size_t section = 0; section < m_sectionModels.size(); ++section) {
        if (m_sectionModels[section].viewID != place.viewID) continue;
        const auto& cells = m_sectionModels[section].cellModels;
        for (std::size_t row = 0; row < cells.size(); ++row) {
            const auto* shown = cells[row].state.get<DetailViewCellState::RecordValue>();
            if (shown && shown->value.column->linkName == place.columnLinkName && cells[row].record &&
                cells[row].record->recordID == place.recordID)
                return Foundation::IndexPath(long(row), long(section));
        }
    }
    return std::nullopt;
}

}  // namespace plexora
