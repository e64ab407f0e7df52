/*
 * Chooses a viewer in a fixed order: the download permission first, then whether there is exactly
 * one item with both URL and name, then that item's extension. The constructors turn URLs and
 * names into preview items, and getPreviewController builds a controller from them on demand. Both
 * kind tests go through fileExtension and compare in lower case.
 */
#include "Report/DetailView/FilePreview/PreviewRouter.h"

#include "Parent/ParentNavigationController.h"
#include "Report/DetailView/FilePreview/FilePreviewController.h"
#include "Report/DetailView/FilePreview/QLFilePreviewController.h"

#include "Foundation/URLComponents.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace plexora {

using namespace UIKit;

namespace {

// Changes only the ASCII letters A to Z, whatever the locale: "MP4" becomes "mp4" and other bytes
// stay as they are.
std::string lowercased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}

// Compares the whole extension with each entry, so entries must be written in lower case and
// without a dot.
template <std::size_t N>
bool extensionIn(const Foundation::URL& url, const std::array<std::string_view, N>& extensions) {
    const auto found = lowercased(PreviewRouter::fileExtension(url));
    return std::find(extensions.begin(), extensions.end(), found) != extensions.end();
}

}  // namespace

// Leaves the current item unset, as a single file needs no starting point.
PreviewRouter::PreviewRouter(const Foundation::URL& fileUrl, const std::string& fileName,
                             bool downloadPermission, std::weak_ptr<PreviewDelegate> previewDelegate,
                             bool disableDarkMode)
    : m_previewItems{std::make_shared<PreviewItem>(fileName, fileUrl)},
      m_downloadPermission(downloadPermission),
      m_disableDarkMode(disableDarkMode),
      m_previewDelegate(std::move(previewDelegate)) {}

PreviewRouter::PreviewRouter(const std::vector<Foundation::URL>& fileUrls,
                             const std::vector<std::string>& fileNames, bool downloadPermission,
                             std::weak_ptr<PreviewDelegate> previewDelegate,
                             std::optional<Foundation::URL> currentItem, bool disableDarkMode)
    : m_downloadPermission(downloadPermission),
      m_currentItem(std::move(currentItem)),
      m_disableDarkMode(disableDarkMode),
      m_previewDelegate(std::move(previewDelegate)) {
    // Three URLs with two names give two items; the third URL is dropped.
    const std::size_t count = std::min(fileUrls.size(), fileNames.size());
    for (std::size_t i = 0; i < count; ++i)
        m_previewItems.push_back(std::make_shared<PreviewItem>(fileNames[i], fileUrls[i]));
}

std::string PreviewRouter::fileExtension(const Foundation::URL& url) {
    auto components = Foundation::URLComponents::make(url.absoluteString());
    if (!components) return url.pathExtension();
    const auto items = components->queryItems();
    if (!items) return url.pathExtension();
    for (const auto& item : *items) {
        // The name need only contain "filepath", and an item without a value is passed over. For a
        // URL whose path ends in "view.php" and whose query has filepath=/a/clip.MP4, the result
        // is "MP4", still in its original case.
        if (item.name.find("filepath") == std::string::npos || !item.value) continue;
        // The first value that parses as a URL decides, even if its path has no extension; one
        // that does not parse lets the search go on.
        if (auto path = Foundation::URL::make(*item.value)) return path->pathExtension();
    }
    return url.pathExtension();
}

bool PreviewRouter::urlContainsAVFile(const Foundation::URL& url) {
    // The array size must match the number of entries. A spare slot would be an empty string and
    // would match a URL that has no extension.
    static constexpr std::array<std::string_view, 10> kAV{"mov", "mp4", "m4v", "3gp", "avi",
                                                          "mp3", "wmv", "m4r", "m4a", "ogg"};
    return extensionIn(url, kAV);
}

bool PreviewRouter::urlContainsImageFile(const Foundation::URL& url) {
    static constexpr std::array<std::string_view, 5> kImages{"jpg", "png", "gif", "jpeg", "tiff"};
    return extensionIn(url, kImages);
}

std::shared_ptr<UIViewController> PreviewRouter::getPreviewController() const {
    // With permission, neither the item count nor the file kind matters: the same viewer gets the
    // whole list and the current item.
    if (m_downloadPermission) {
        return UIViewController::make<QLFilePreviewController>(m_previewItems, m_previewDelegate,
                                                               m_currentItem, m_disableDarkMode);
    }
    // Files that may not be downloaded never reach the viewer with the share
    // action, whatever they lack; several of them page in the container.
    const auto* first = m_previewItems.empty() ? nullptr : m_previewItems.front().get();
    // Covers an empty list, a null first entry and a missing URL or name. The code below
    // dereferences both optionals and relies on this check.
    const bool namedFile = first && first->previewItemURL() && first->imageTitle();
    if (!namedFile || m_previewItems.size() > 1) {
        auto container = UIViewController::make<FilePreviewController>(m_previewItems, m_previewDelegate,
                                                                       m_currentItem, m_disableDarkMode);
        return UIViewController::make<ParentNavigationController>(container);
    }
    // Kept as a value because previewItemURL returns a temporary optional.
    const auto url = *first->previewItemURL();
    if (urlContainsAVFile(url)) {
        return UIViewController::make<AVPreviewController>(url, *first->imageTitle(), m_previewDelegate);
    }
    // Exactly one item is left at this point, so no current item is passed. Images and other files
    // get the same container and differ only in the navigation controller around it.
    auto container = UIViewController::make<FilePreviewController>(
        std::vector<std::shared_ptr<PreviewItem>>{m_previewItems.front()}, m_previewDelegate, std::nullopt,
        m_disableDarkMode);
    if (urlContainsImageFile(url)) return UIViewController::make<FilePreviewNavigationController>(container);
    return UIViewController::make<ParentNavigationController>(container);
}

}  // namespace plexora
