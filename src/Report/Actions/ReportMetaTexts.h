#pragma once
// The report's own texts for its confirmations and messages: the text the
// report carries under a kind's key, else the localised default; "{0}" is
// the record count where the kind carries one and goes away where it does
// not. Also the question a menu item asks before it runs, and the placeholders
// of custom-action confirmations.

#include "RIRavaRodidirov/Forward.h"

#include <optional>
#include <string>
#include <vector>

namespace plexora {

enum class ReportMessage : unsigned char {
    deleteOneConfirmation,
    deleteManyConfirmation,
    duplicateOneConfirmation,
    duplicateManyConfirmation,
    recordDeleted,
    recordsDeleted,
    recordDuplicated,
    recordsDuplicated,
    offlineDownload,
    offlineDownloadSingular,
    offlinePreparing,
    offlinePreparingPlural,
    exportAllRecords,
    exportSelectedRecords,
};

std::string displayString(const RIRavaRodidirov::Reports::ReportMeta& meta, ReportMessage message,
                          std::size_t count = 1);

// The progress of an offline download: records saved of all.
std::string offlineDownloadingText(const RIRavaRodidirov::Reports::ReportMeta& meta, int downloaded,
                                   int total);

// The question before a menu item runs on the records; none for kinds that
// ask nothing.
std::optional<std::string> confirmationMessage(const RIRavaRodidirov::Reports::MenuItem& item,
                                               std::size_t recordCount,
                                               const RIRavaRodidirov::Reports::ChildReport& report);

// A custom action's confirmation for one record: every "${Column}" whose
// column the record holds becomes its value; other placeholders stay.
std::string fillRecordPlaceholders(const std::string& text, const RIRavaRodidirov::Reports::Record& record);
// What names a record to the person: its first value with text, as the
// listing writes it; empty when it shows none.
std::string recordName(const RIRavaRodidirov::Reports::Record& record);
// For several records: each "${kq-recordcount}" becomes their number.
std::string fillRecordCount(const std::string& text, std::size_t count);

}  // namespace plexora
