#include "Report/ExportSettings/ExportViewModel.h"

namespace plexora {

RIRavaRodidirov::Reports::ExportConfiguration ExportViewModel::exportConfig() const {
    auto configuration = RIRavaRodidirov::Reports::ExportConfiguration::config(fileType, fileName);
    if (selecteColumns) configuration.columns = selecteColumns->columns;
    if (passwordSetting.password && !passwordSetting.password->empty())
        configuration.password = passwordSetting.password;
    return configuration;
}

}  // namespace plexora
