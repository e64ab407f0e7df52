/*
 * Builds the table model for one record's summary page. The constructor turns the record and its
 * report into sections once: each data block becomes a section, its layout entries become rows,
 * and each value's type decides the row class. Related blocks and the blueprint start with a
 * single loading row, which the update operations replace later. Those operations and the table
 * share the same section list, so index paths and references into it hold only until the next
 * update. The file also words the page caption and makes the random identifiers that keep some
 * rows' cells apart.
 */
#include "Report/DetailView/SummaryLayouts/DatablockSummaryDataSource.h"

#include "Constants/Strings.h"
#include "Report/DetailView/SummaryLayouts/DatablockSummaryStore.h"

#include "RIRavaRodidirov/Report/Column.h"

#include "Base/Fatal.h"

#include <cstdio>
#include <random>

namespace plexora {

namespace RR = RIRavaRodidirov;
using CellClass = DatablockSummaryDataSource::CellClass;
using CellModel = DatablockSummaryDataSource::CellModel;
using SectionModel = DatablockSummaryDataSource::SectionModel;

std::string newUUIDString() {
    // One generator per thread, seeded on first use, so calls need no lock and do not reseed each
    // time.
    thread_local std::mt19937_64 random{std::random_device{}()};
    // The standard does not allow a character type for this distribution, so it draws unsigned
    // values from 0 to 255 that are narrowed afterwards.
    std::uniform_int_distribution<unsigned> byte(0, 255);
    unsigned char bytes[16];
    for (auto& b : bytes) b = static_cast<unsigned char>(byte(random));
    // Marks the UUID as version 4, the random kind, by fixing the upper half of byte 6: 0xAB
    // becomes 0x0B and then 0x4B.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    // Sets the top two bits of byte 8 to binary 10, the standard variant: 0xFF becomes 0x3F and
    // then 0xBF. The fourth group therefore starts with 8, 9, A or B.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    // 32 hex digits, four hyphens and the terminating null.
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

// The names do not simply follow the enumerators; panel, for one, gives DetailViewOMLCell. The
// switch has no default, so compilers can warn when a new enumerator lacks a name.
std::string DatablockSummaryDataSource::className(CellClass cellClass) {
    switch (cellClass) {
        case CellClass::text:
            return "DetailViewTextCell";
        case CellClass::image:
            return "DetailViewImageCell";
        case CellClass::file:
            return "DetailViewFileCell";
        case CellClass::ar:
            return "DetailViewARCell";
        case CellClass::button:
            return "DetailViewButtonCell";
        case CellClass::panel:
            return "DetailViewOMLCell";
        case CellClass::loading:
            return "DetailViewLoadingCell";
        case CellClass::contentLabel:
            return "ContentLabelCell";
        case CellClass::blueprintStrip:
            return "BlueprintStripCell";
        case CellClass::transition:
            return "TransitionCell";
    }
    return {};
}

namespace {

// A row of the given class: identifier the class name, with the suffix
// when one is given.
CellModel makeCellModel(CellClass cellClass, DetailViewCellState state,
                        std::optional<RR::Reports::Record> record, std::optional<std::string> suffix = {}) {
    CellModel model;
    model.cellClass = cellClass;
    // The presence of a suffix counts, not its content: an empty one would still mark the row as
    // unique.
    model.uniqueIdentifier = suffix.has_value();
    model.identifier = DatablockSummaryDataSource::className(cellClass) + suffix.value_or("");
    model.state = std::move(state);
    model.record = std::move(record);
    return model;
}

}  // namespace

DatablockSummaryDataSource::DatablockSummaryDataSource(std::optional<RR::Reports::Record> record,
                                                       RR::ListReport report, RR::Reports::RecordList records,
                                                       std::optional<int> totalRecordsCount,
                                                       std::shared_ptr<DatablockSummaryStore> dataStore,
                                                       std::optional<std::size_t> dataBlockIndex,
                                                       bool isiPadUI)
    : m_record(std::move(record)),
      m_report(std::move(report)),
      m_records(std::move(records)),
      m_totalRecordsCount(totalRecordsCount),
      m_dataStore(std::move(dataStore)),
      m_dataBlockIndex(dataBlockIndex),
      m_isiPadUI(isiPadUI) {
    if (!m_dataStore) m_dataStore = std::make_shared<DatablockSummaryStore>();
    // Must come after the record, report and block index are set, as it reads them. No request
    // starts here; loading rows stay until one of the retrieve operations is called.
    m_sectionModels = generateSectionModels();
}

DatablockSummaryDataSource::~DatablockSummaryDataSource() = default;

// A bad index path ends the program, since there is no row to return a reference to.
// changeStateOfCellModel, by contrast, ignores one.
const CellModel& DatablockSummaryDataSource::cellModel(const Foundation::IndexPath& indexPath) const {
    const auto section = std::size_t(indexPath.section);
    const auto row = std::size_t(indexPath.row);
    if (section >= m_sectionModels.size() || row >= m_sectionModels[section].cellModels.size())
        Base::fatal("DatablockSummaryDataSource: no cell model at the index path");
    return m_sectionModels[section].cellModels[row];
}

// Hands out copies of the blocks, where datablock() returns a pointer into the report.
std::vector<RR::Reports::DataBlock> DatablockSummaryDataSource::datablocks() const {
    if (!m_report.baseReport) return {};
    const auto& blocks = m_report.baseReport->dataBlocks;
    if (!m_dataBlockIndex) return blocks;
    // An index past the blocks covers none.
    if (*m_dataBlockIndex >= blocks.size()) return {};
    return {blocks[*m_dataBlockIndex]};
}

std::string DatablockSummaryDataSource::pageString() const {
    if (!m_record) return "**";
    long position = 0;
    long index = 0;
    // The known position is a shortcut that is verified before use: position 3 is trusted only if
    // m_records[2] equals the record. A stale or out-of-range position falls through to the search
    // below.
    if (m_recordPosition && *m_recordPosition >= 1 && std::size_t(*m_recordPosition) <= m_records.size() &&
        m_records[std::size_t(*m_recordPosition - 1)] == *m_record) {
        return Strings::recordsummaryLabelOf(
            *m_recordPosition, m_totalRecordsCount ? std::optional<long>(*m_totalRecordsCount) : std::nullopt,
            m_totalCountFailed);
    }
    // A linear search counting from 1; position stays 0 if the record is not in the list.
    for (const auto& record : m_records) {
        ++index;
        if (record == *m_record) {
            position = index;
            break;
        }
    }
    return Strings::recordsummaryLabelOf(
        position, m_totalRecordsCount ? std::optional<long>(*m_totalRecordsCount) : std::nullopt,
        m_totalCountFailed);
}

CellModel DatablockSummaryDataSource::cellModel(const RR::Reports::RecordValue& value,
                                                const RR::Reports::Record& record) const {
    const bool isP4 = m_report.baseReport && m_report.baseReport->isP4Report;
    DetailViewCellState state{DetailViewCellState::RecordValue{value, isP4}};
    // This pointer leads into the value passed in, not into state, so it stays valid when state is
    // moved from below.
    if (const auto* file = value.value.get<RR::Reports::FileValue>()) {
        // Either sign is enough: the file's own type, or an image column whose file type says
        // something else.
        const bool image = file->fileType == RR::Reports::FileValue::FileType::image ||
                           RR::rawValue(value.column->type) == RR::imageColumnType;
        if (image) return makeCellModel(CellClass::image, std::move(state), record, newUUIDString());
        return makeCellModel(CellClass::file, std::move(state), record);
    }
    // Like images, these rows get a fresh suffix. Text and file rows use the plain class name and
    // share an identifier within their class.
    if (value.value.get<RR::Reports::ARData>())
        return makeCellModel(CellClass::ar, std::move(state), record, newUUIDString());
    return makeCellModel(CellClass::text, std::move(state), record);
}

// Rows follow the order of the layout entries. The result can be empty: update() then skips the
// record, while generateSectionModels() keeps the section without rows.
std::vector<CellModel> DatablockSummaryDataSource::entryCellModels(const RR::Reports::DataBlock& block,
                                                                   const RR::Reports::Record& record) const {
    std::vector<CellModel> rows;
    if (!block.layoutFields) return rows;
    for (const auto& entry : *block.layoutFields) {
        if (const auto* field = entry.asColumn()) {
            // A field the record lacks is left out.
            if (const auto* value = record.recordValue(field->linkName))
                rows.push_back(cellModel(*value, record));
        } else if (const auto* action = entry.asCustomAction()) {
            // The layout entry supplies only the title and link name; the action itself comes from
            // the report's meta data, and a button without one is left out.
            const auto* found = m_report.meta.customAction(action->linkName);
            if (!found) continue;
            rows.push_back(makeCellModel(
                CellClass::button,
                DetailViewCellState{DetailViewCellState::RecordAction{action->title, *found}}, record));
        }
    }
    return rows;
}

std::vector<SectionModel> DatablockSummaryDataSource::generateSectionModels() const {
    std::vector<SectionModel> sections;
    if (!m_record) return sections;
    // The blueprint section must come first, because its update and removal look only at the front
    // section. A page limited to one block does not get it.
    if (m_record->isBlueprint && !m_dataBlockIndex) {
        SectionModel blueprint;
        blueprint.viewID = blueprintViewID;
        blueprint.reportComponent = m_report.component;
        blueprint.cellModels.push_back(makeCellModel(CellClass::loading,
                                                     DetailViewCellState{DetailViewCellState::Loading{false}},
                                                     m_record, blueprintViewID));
        sections.push_back(std::move(blueprint));
    }
    for (const auto& block : datablocks()) {
        SectionModel section;
        section.viewID = block.viewID;
        section.reportComponent = m_report.component;
        section.showAdd = block.showAddAction();
        // A page for a single block keeps the defaults: no header and no title.
        if (!m_dataBlockIndex) {
            // The setting is text, and only the exact lowercase word turns the header on.
            section.showHeader = block.showHeader == "true";
            section.title = block.title;
        }
        // Tested before the panel case: a related block that is also a panel needs its records
        // first, and update() then makes one panel row for each.
        if (block.isRelatedBlock) {
            section.cellModels.push_back(
                makeCellModel(CellClass::loading, DetailViewCellState{DetailViewCellState::Loading{true}},
                              m_record, block.viewID));
        } else if (block.isPanelBlock && block.panel) {
            section.cellModels.push_back(
                makeCellModel(CellClass::panel, DetailViewCellState{DetailViewCellState::Panel{*block.panel}},
                              m_record, newUUIDString()));
        } else {
            section.cellModels = entryCellModels(block, *m_record);
        }
        sections.push_back(std::move(section));
    }
    return sections;
}

}  // namespace plexora
