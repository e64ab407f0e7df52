#pragma once
// The viewer for files the user may download: pages through every item and
// offers the share action, styled like the system's own screens.

#include "Report/DetailView/FilePreview/PreviewItem.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class QLFilePreviewController final : public PreviewItemsController,
                                      public QuickLook::QLPreviewControllerDelegate {
public:
    QLFilePreviewController(std::vector<std::shared_ptr<PreviewItem>> previewObjects,
                            std::weak_ptr<PreviewDelegate> previewDelegate,
                            const std::optional<Foundation::URL>& currentItem, bool disableDarkMode);
    ~QLFilePreviewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void addChild(std::shared_ptr<UIKit::UIViewController> child) override;
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;
    std::string className() const override;

protected:
    void didMake() override;
};

// Language direction of a screen by its own setting (left to right when unset).
void applyActualLanguageLayout(UIKit::UIViewController& controller);

}  // namespace plexora
