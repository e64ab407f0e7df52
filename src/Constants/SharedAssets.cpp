/*
 * Translates between the SharedAssets enumerators and their asset names, and loads the images
 * behind them. The PLX_SHARED_ASSETS list is expanded once into names and once into enumerators,
 * in the same order, and the reverse lookup is built from those two. rawValue() indexes the names
 * by enumerator value, so list order and enumerator values must agree.
 */
#include "Constants/SharedAssets.h"

#include "Utilities/PlexoraIcon.h"

#include "UIKit/UIImage.h"

#include <unordered_map>

namespace plexora {

namespace {

// Holds the strings that rawValue() refers to and that the reverse index views. The list is
// constant after its first use, so those references and views stay valid.
const std::vector<std::string>& names() {
#define PLX_SHARED_ASSETS_NAME(member, name) name,
    // Kept: the start's thread may read a name while the exit runs.
    static const auto& list = *new std::vector<std::string>{PLX_SHARED_ASSETS(PLX_SHARED_ASSETS_NAME)};
#undef PLX_SHARED_ASSETS_NAME
    return list;
}

}  // namespace

// The enumerator's number is the position in names(): the first list entry must have value 0 and
// the rest follow without gaps. The access is not range checked, so asset must be a real
// enumerator, not an arbitrary number cast to the type.
const std::string& rawValue(SharedAssets asset) { return names()[static_cast<std::size_t>(asset)]; }

const std::vector<SharedAssets>& allSharedAssets() {
// Each entry expands with a trailing comma, which a braced initialiser accepts after its last
// element.
#define PLX_SHARED_ASSETS_ALL(member, name) SharedAssets::member,
    static const std::vector<SharedAssets> all{PLX_SHARED_ASSETS(PLX_SHARED_ASSETS_ALL)};
#undef PLX_SHARED_ASSETS_ALL
    return all;
}

// Matches the whole name exactly, with case. An unknown name, which includes an empty one unless
// the list has it, gives an empty optional.
std::optional<SharedAssets> sharedAssetsFromRawValue(std::string_view name) {
    // The lambda runs once, on the first lookup; later calls only search the finished map.
    static const auto index = [] {
        // The keys are views, not copies, so a lookup needs no temporary string. This relies on
        // rawValue() returning a reference into the kept list; if it returned a string by value,
        // the keys would dangle.
        std::unordered_map<std::string_view, SharedAssets> map;
        // emplace leaves an existing key alone, so if two entries had the same name, the earlier
        // one in the list would be found.
        for (SharedAssets asset : allSharedAssets()) map.emplace(rawValue(asset), asset);
        return map;
    }();
    auto it = index.find(name);
    if (it == index.end()) return std::nullopt;
    return it->second;
}

// Gives the image as a template, which UIKit paints in the view's tint colour using only the
// image's opacity.
std::shared_ptr<UIKit::UIImage> templateImage(SharedAssets asset) {
    // The lookup names the framework's bundle explicitly, as the assets belong to it and not to
    // the host application's main bundle.
    auto image = UIKit::UIImage::named(rawValue(asset), frameworkBundle());
    // A missing image is passed on as null, so callers have to check before use.
    if (!image) return nullptr;
    return image->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate);
}

}  // namespace plexora
