/*
 * Feeds a Quick Look controller from a list of items that it owns, and asks a weakly held delegate
 * for the actions of a peek. The constructor chooses the starting item by URL, didMake makes the
 * controller its own data source, and Quick Look then asks it for the count and for items by
 * index.
 */
#include "Report/DetailView/FilePreview/PreviewItem.h"

namespace plexora {

PreviewDelegate::~PreviewDelegate() = default;
PreviewItem::~PreviewItem() = default;

std::vector<std::shared_ptr<UIKit::UIAction>> previewActionItems(
    const std::weak_ptr<PreviewDelegate>& delegate) {
    // The lock keeps the delegate alive until its answer is back.
    if (auto alive = delegate.lock()) return alive->previewActionItems();
    return {};
}

std::optional<long> indexOfPreviewItem(const std::vector<std::shared_ptr<PreviewItem>>& items,
                                       const std::optional<Foundation::URL>& url) {
    if (!url) return std::nullopt;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Null entries are skipped but still counted: in {null, a, b} the URL of b gives 2, an
        // index that fits the same list.
        if (items[i] && items[i]->previewItemURL() == url) return long(i);
    }
    return std::nullopt;
}

PreviewItemsController::PreviewItemsController(std::vector<std::shared_ptr<PreviewItem>> previewObjects,
                                               std::weak_ptr<PreviewDelegate> previewDelegate,
                                               const std::optional<Foundation::URL>& currentItem,
                                               bool disableDarkMode)
    : m_previewItems(std::move(previewObjects)),
      m_previewDelegate(std::move(previewDelegate)),
      m_disableDarkMode(disableDarkMode) {
    // Reads the member because the parameter has already been moved from. Without a match the
    // index is left as it was.
    if (auto index = indexOfPreviewItem(m_previewItems, currentItem)) setCurrentPreviewItemIndex(*index);
}

PreviewItemsController::~PreviewItemsController() = default;

void PreviewItemsController::didMake() {
    QLPreviewController::didMake();
    // Not done in the constructor, because a weak reference can be locked only once a shared
    // pointer owns the object.
    auto self = std::static_pointer_cast<PreviewItemsController>(weakController().lock());
    setDataSource(std::static_pointer_cast<QuickLook::QLPreviewControllerDataSource>(self));
}

std::vector<std::shared_ptr<UIKit::UIAction>> PreviewItemsController::previewActionItems() const {
    return plexora::previewActionItems(m_previewDelegate);
}

long PreviewItemsController::numberOfPreviewItems(QuickLook::QLPreviewController&) {
    return long(m_previewItems.size());
}

std::shared_ptr<QuickLook::QLPreviewItem> PreviewItemsController::previewItem(QuickLook::QLPreviewController&,
                                                                              long index) {
    // With three items, 0 to 2 are valid; -1 and 3 give null.
    if (index < 0 || std::size_t(index) >= m_previewItems.size()) return nullptr;
    return m_previewItems[std::size_t(index)];
}

}  // namespace plexora
