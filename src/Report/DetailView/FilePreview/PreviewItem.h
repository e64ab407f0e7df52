#pragma once
// One local file to preview with the name it is shown under, and the
// delegate that supplies the actions under a peeked preview.

#include "Foundation/URL.h"
#include "QuickLook/QLPreviewController.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class PreviewDelegate {
public:
    virtual ~PreviewDelegate();
    virtual std::vector<std::shared_ptr<UIKit::UIAction>> previewActionItems() const = 0;
};

class PreviewItem final : public QuickLook::QLPreviewItem {
public:
    PreviewItem(std::optional<std::string> title, std::optional<Foundation::URL> url)
        : m_imageTitle(std::move(title)), m_url(std::move(url)) {}
    ~PreviewItem() override;

    const std::optional<std::string>& imageTitle() const { return m_imageTitle; }
    void setImageTitle(std::optional<std::string> title) { m_imageTitle = std::move(title); }
    std::optional<Foundation::URL> previewItemURL() const override { return m_url; }
    void setPreviewItemURL(std::optional<Foundation::URL> url) { m_url = std::move(url); }
    std::optional<std::string> previewItemTitle() const override { return m_imageTitle; }

private:
    std::optional<std::string> m_imageTitle;
    std::optional<Foundation::URL> m_url;
};

// The delegate's actions while it lives, else none of our own.
std::vector<std::shared_ptr<UIKit::UIAction>> previewActionItems(
    const std::weak_ptr<PreviewDelegate>& delegate);

// The index of the first item with this URL.
std::optional<long> indexOfPreviewItem(const std::vector<std::shared_ptr<PreviewItem>>& items,
                                       const std::optional<Foundation::URL>& url);

// What both file viewers share: their items, opened at the one asked for, served as their own
// data source, and the actions under a peeked preview.
class PreviewItemsController : public QuickLook::QLPreviewController,
                               public QuickLook::QLPreviewControllerDataSource {
public:
    PreviewItemsController(std::vector<std::shared_ptr<PreviewItem>> previewObjects,
                           std::weak_ptr<PreviewDelegate> previewDelegate,
                           const std::optional<Foundation::URL>& currentItem, bool disableDarkMode);
    ~PreviewItemsController() override;

    const std::vector<std::shared_ptr<PreviewItem>>& previewItems() const { return m_previewItems; }
    std::shared_ptr<PreviewDelegate> previewDelegate() const { return m_previewDelegate.lock(); }
    bool disableDarkMode() const { return m_disableDarkMode; }
    std::vector<std::shared_ptr<UIKit::UIAction>> previewActionItems() const;

    long numberOfPreviewItems(QuickLook::QLPreviewController& controller) override;
    std::shared_ptr<QuickLook::QLPreviewItem> previewItem(QuickLook::QLPreviewController& controller,
                                                          long index) override;

protected:
    void didMake() override;

private:
    std::vector<std::shared_ptr<PreviewItem>> m_previewItems;
    std::weak_ptr<PreviewDelegate> m_previewDelegate;
    bool m_disableDarkMode;
};

}  // namespace plexora
