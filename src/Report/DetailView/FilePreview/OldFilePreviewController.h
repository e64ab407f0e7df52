#pragma once
// The older viewer for files the user may not download: each time it
// appears it takes away the viewer's right-hand bar button and lays plain
// white views over the viewer's toolbar and the right end of its bar, where
// the viewer's own actions sit. It covers only what it finds there.

#include "Report/DetailView/FilePreview/PreviewItem.h"

#include "QuickLook/QLPreviewController.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class OldFilePreviewController final : public QuickLook::QLPreviewController,
                                       public QuickLook::QLPreviewControllerDataSource {
public:
    OldFilePreviewController(std::vector<std::shared_ptr<PreviewItem>> previewObjects,
                             std::weak_ptr<PreviewDelegate> previewDelegate,
                             std::optional<Foundation::URL> currentItem, bool disableDarkMode);
    ~OldFilePreviewController() override;

    const std::vector<std::shared_ptr<PreviewItem>>& previewItems() const { return m_previewItems; }
    std::shared_ptr<PreviewDelegate> previewDelegate() const { return m_previewDelegate.lock(); }
    bool disableDarkMode() const { return m_disableDarkMode; }
    std::vector<std::shared_ptr<UIKit::UIAction>> previewActionItems() const;

    long numberOfPreviewItems(QuickLook::QLPreviewController& controller) override;
    std::shared_ptr<QuickLook::QLPreviewItem> previewItem(QuickLook::QLPreviewController& controller,
                                                          long index) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::string className() const override;

protected:
    void didMake() override;

private:
    std::shared_ptr<UIKit::UIView> addCoveringView();

    std::vector<std::shared_ptr<PreviewItem>> m_previewItems;
    std::weak_ptr<PreviewDelegate> m_previewDelegate;
    bool m_disableDarkMode;
};

}  // namespace plexora
