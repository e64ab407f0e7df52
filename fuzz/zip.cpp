// A downloaded zip archive (AR models and markers) unpacked into a folder. Checked: a refused
// archive leaves the folder as it was, and nothing is ever written beside the folder.
// The input: byte 0 the options (bit 0 overwrite, bit 1 a password), then the archive.
#include "support/FuzzFiles.h"
#include "support/FuzzInput.h"
#include "support/FuzzTarget.h"

#include "Utilities/ZipArchiveExtractor.h"

PLX_FUZZ_TARGET(zip) {
    plxfuzz::FuzzInput in(input);
    const auto options = in.byte();
    const auto root = plxfuzz::freshFolder("zip");
    const auto archive = root / "archive.zip";
    const auto destination = root / "model";
    std::filesystem::create_directories(destination / "a");
    plxfuzz::writeFile(destination / "kept.txt", "kept");
    plxfuzz::writeFile(archive, in.rest());
    const auto before = plxfuzz::contents(root);
    // Smaller than the system's bounds, so that a run stays fast; the checks are the same.
    const plexora::ZipExtractionLimits limits{.maximumEntries = 500, .maximumTotalBytes = 8u << 20};
    const auto result = plexora::ZipArchiveExtractor::unzip(
        archive.string(), destination.string(), options & 1,
        options & 2 ? std::optional<std::string>("secret") : std::nullopt, limits);
    const auto after = plxfuzz::contents(root);
    if (!result) plxfuzz::check(after == before, "a refused archive left files behind");
    for (const auto& [path, bytes] : after)
        plxfuzz::check(path == "archive.zip" || path.rfind("model", 0) == 0, "an archive wrote outside its folder");
    if (!(options & 1) && result) plxfuzz::check(after.at("model/kept.txt") == "kept", "an existing file was overwritten");
}
