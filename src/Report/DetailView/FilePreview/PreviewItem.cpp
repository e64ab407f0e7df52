#include "Report/DetailView/FilePreview/PreviewItem.h"

namespace plexora {

PreviewDelegate::~PreviewDelegate() = default;
PreviewItem::~PreviewItem() = default;

std::vector<std::shared_ptr<UIKit::UIAction>> previewActionItems(
    const std::weak_ptr<PreviewDelegate>& delegate) {
    if (auto alive = delegate.lock()) return alive->previewActionItems();
    return {};
}

std::optional<long> indexOfPreviewItem(const std::vector<std::shared_ptr<PreviewItem>>& items,
                                       const std::optional<Foundation::URL>& url) {
    if (!url) return std::nullopt;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] && items[i]->previewItemURL() == url) return long(i);
    }
    return std::nullopt;
}

}  // namespace plexora
