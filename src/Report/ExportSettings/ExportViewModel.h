#pragma once
// The export settings a user confirmed, and the core configuration they
// make: file name and type, the columns (none chosen: all of the report's)
// and an optional password.

#include "RIRavaRodidirov/Report/ExportConfiguration.h"

#include <optional>
#include <string>
#include <vector>

namespace plexora {

enum class ExportViewType { listView, detailView };

struct ColumnSelectionValue {
    // Column link names in the order chosen.
    std::vector<std::string> columns;
};

struct Passwords {
    std::optional<std::string> password;
};

struct ExportViewModel {
    std::string fileName;
    RIRavaRodidirov::Reports::ExportFileType fileType = RIRavaRodidirov::Reports::ExportFileType::pdf;
    ExportViewType viewType = ExportViewType::listView;
    std::optional<ColumnSelectionValue> selecteColumns;
    Passwords passwordSetting;

    // An empty password is none.
    RIRavaRodidirov::Reports::ExportConfiguration exportConfig() const;
};

}  // namespace plexora
