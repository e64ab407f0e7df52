#pragma once
// The one door to full-screen file previews: hands back the viewer that
// fits the download permission and the first file's kind. The caller
// presents it; the router keeps nothing.

#include "Report/DetailView/FilePreview/PreviewItem.h"

#include "Foundation/URL.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class PreviewRouter {
public:
    // One file.
    PreviewRouter(const Foundation::URL& fileUrl, const std::string& fileName, bool downloadPermission,
                  std::weak_ptr<PreviewDelegate> previewDelegate, bool disableDarkMode);
    // Several files, paired with their names up to the shorter list.
    PreviewRouter(const std::vector<Foundation::URL>& fileUrls, const std::vector<std::string>& fileNames,
                  bool downloadPermission, std::weak_ptr<PreviewDelegate> previewDelegate,
                  std::optional<Foundation::URL> currentItem, bool disableDarkMode);

    const std::vector<std::shared_ptr<PreviewItem>>& previewItems() const { return m_previewItems; }
    bool downloadPermission() const { return m_downloadPermission; }

    // A new viewer on every call, never none.
    std::shared_ptr<UIKit::UIViewController> getPreviewController() const;

    // The extension that decides the viewer: a "filepath" query item's
    // path when there is one, else the URL's own.
    static std::string fileExtension(const Foundation::URL& url);
    static bool urlContainsAVFile(const Foundation::URL& url);
    static bool urlContainsImageFile(const Foundation::URL& url);

private:
    std::vector<std::shared_ptr<PreviewItem>> m_previewItems;
    bool m_downloadPermission;
    std::optional<Foundation::URL> m_currentItem;
    bool m_disableDarkMode;
    std::weak_ptr<PreviewDelegate> m_previewDelegate;
};

}  // namespace plexora
