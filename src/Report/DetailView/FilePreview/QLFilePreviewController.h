#pragma once
// The viewer for files the user may download: pages through every item and
// offers the share action, styled like the system's own screens.

#include "Report/DetailView/FilePreview/PreviewItem.h"

#include "QuickLook/QLPreviewController.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class QLFilePreviewController final : public QuickLook::QLPreviewController,
                                      public QuickLook::QLPreviewControllerDataSource,
                                      public QuickLook::QLPreviewControllerDelegate {
public:
    QLFilePreviewController(std::vector<std::shared_ptr<PreviewItem>> previewObjects,
                            std::weak_ptr<PreviewDelegate> previewDelegate,
                            std::optional<Foundation::URL> currentItem, bool disableDarkMode);
    ~QLFilePreviewController() override;

    const std::vector<std::shared_ptr<PreviewItem>>& previewItems() const { return m_previewItems; }
    std::shared_ptr<PreviewDelegate> previewDelegate() const { return m_previewDelegate.lock(); }
    bool disableDarkMode() const { return m_disableDarkMode; }
    std::vector<std::shared_ptr<UIKit::UIAction>> previewActionItems() const;

    long numberOfPreviewItems(QuickLook::QLPreviewController& controller) override;
    std::shared_ptr<QuickLook::QLPreviewItem> previewItem(QuickLook::QLPreviewController& controller,
                                                          long index) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void addChild(std::shared_ptr<UIKit::UIViewController> child) override;
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;
    std::string className() const override;

protected:
    void didMake() override;

private:
    std::vector<std::shared_ptr<PreviewItem>> m_previewItems;
    std::weak_ptr<PreviewDelegate> m_previewDelegate;
    bool m_disableDarkMode;
};

// Language direction of a screen by its own setting (left to right when unset).
void applyActualLanguageLayout(UIKit::UIViewController& controller);

}  // namespace plexora
