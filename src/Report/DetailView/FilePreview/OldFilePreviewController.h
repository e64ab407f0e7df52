#pragma once
// The older viewer for files the user may not download: each time it
// appears it takes away the viewer's right-hand bar button and lays plain
// white views over the viewer's toolbar and the right end of its bar, where
// the viewer's own actions sit. It covers only what it finds there.

#include "Report/DetailView/FilePreview/PreviewItem.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class OldFilePreviewController final : public PreviewItemsController {
public:
    OldFilePreviewController(std::vector<std::shared_ptr<PreviewItem>> previewObjects,
                             std::weak_ptr<PreviewDelegate> previewDelegate,
                             const std::optional<Foundation::URL>& currentItem, bool disableDarkMode);
    ~OldFilePreviewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::string className() const override;

private:
    std::shared_ptr<UIKit::UIView> addCoveringView();
};

}  // namespace plexora
