#pragma once
// The ids of the texts of a page that show external data, in tree order,
// duplicates kept: the page fetches each and announces it with
// "external_data_" + id.

#include <optional>
#include <string>
#include <vector>

namespace OMLKit {
struct Page;
struct PageRow;
struct PageColumn;
struct PagePanel;
struct PanelRow;
struct PanelColumn;
struct PanelColumnViewProperties;
}  // namespace OMLKit

namespace plexora {

std::vector<std::string> externalDataFetchIds(const OMLKit::Page& page);
std::vector<std::string> externalDataFetchIds(const OMLKit::PageRow& row);
std::vector<std::string> externalDataFetchIds(const OMLKit::PageColumn& column);
std::vector<std::string> externalDataFetchIds(const OMLKit::PagePanel& panel);
std::vector<std::string> externalDataFetchIds(const OMLKit::PanelRow& row);
std::vector<std::string> externalDataFetchIds(const OMLKit::PanelColumn& column);
std::optional<std::string> externalDataFetchId(const OMLKit::PanelColumnViewProperties& element);

}  // namespace plexora
