#pragma once
// The asset catalogue of a bundle folder: "Assets/colors.json" and
// "Assets/images.json", each read once per folder and kept.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace UIKit::detail {

// The named entry of the catalogue ("colors" or "images") under the root,
// or null when the file or the name is missing or the file is malformed.
const nlohmann::json* assetCatalogueEntry(const std::string& bundleRoot, const std::string& catalogue,
                                          const std::string& name);
// Drops every cached catalogue (tests that rewrite asset files).
void clearAssetCatalogueCache();
// Counts the drops: what is read from the catalogues is stale once it moves.
std::uint64_t assetCatalogueGeneration();

}  // namespace UIKit::detail

namespace UIKit {

// Reads the bundle folder's colour and image catalogues now, so that the
// first screen asking for a colour or a picture finds them read: a warm-up
// for a start-up queue, safe from any thread. A catalogue past its size
// limit (16 MiB) is refused unread and gives no entries; the answer says
// why for each one refused, for the caller to log.
std::vector<std::string> preloadAssetCatalogues(const std::string& bundleRoot);

}  // namespace UIKit
