// An AR model end to end: the downloaded archive unpacked as the viewers' delegates unpack it,
// its model file kept in the core's AR cache, and the viewer's scene parser loading it.
#include "support/FuzzFiles.h"
#include "support/FuzzTarget.h"

#include "Form/AugmentedReality/ARView/ARSceneParser.h"
#include "Utilities/ZipArchiveExtractor.h"

#include "RIRavaRodidirov/ARCacher.h"
#include "RIRavaRodidirov/Form/FieldValues.h"

#include "Foundation/Data.h"
#include "SceneKit/SCNNode.h"

PLX_FUZZ_TARGET(ar_archive) {
    const auto root = plxfuzz::freshFolder("ar");
    const auto archive = root / "model.zip";
    const auto folder = root / "model";
    plxfuzz::writeFile(archive, input);
    const plexora::ZipExtractionLimits limits{.maximumEntries = 200, .maximumTotalBytes = 8u << 20};
    if (!plexora::ZipArchiveExtractor::unzip(archive.string(), folder.string(), true, std::nullopt, limits)) return;
    std::error_code ec;
    int models = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator() && models < 4; it.increment(ec)) {
        const auto extension = it->path().extension();
        if (!it->is_regular_file(ec) || (extension != ".gltf" && extension != ".glb")) continue;
        ++models;
        RIRavaRodidirov::ARModel model;
        model.id = "m1";
        model.fileURL = "models/m1/" + it->path().filename().string();
        RIRavaRodidirov::ARCacher::shared().store(model.modelPath(), it->path().string());
        (void)plexora::ARSceneParser().parse(Foundation::Data(), model);
    }
    RIRavaRodidirov::ARCacher::shared().removeAll();
}
