#include "Report/DetailView/FilePreview/OldFilePreviewController.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIColor.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIToolbar.h"

namespace plexora {

using namespace UIKit;

OldFilePreviewController::OldFilePreviewController(std::vector<std::shared_ptr<PreviewItem>> previewObjects,
                                                   std::weak_ptr<PreviewDelegate> previewDelegate,
                                                   std::optional<Foundation::URL> currentItem,
                                                   bool disableDarkMode)
    : m_previewItems(std::move(previewObjects)),
      m_previewDelegate(std::move(previewDelegate)),
      m_disableDarkMode(disableDarkMode) {
    // Opens at the item asked for, as the newer viewer does.
    if (auto index = indexOfPreviewItem(m_previewItems, currentItem)) setCurrentPreviewItemIndex(*index);
}

OldFilePreviewController::~OldFilePreviewController() = default;

void OldFilePreviewController::didMake() {
    QLPreviewController::didMake();
    auto self = std::static_pointer_cast<OldFilePreviewController>(weakController().lock());
    setDataSource(std::static_pointer_cast<QuickLook::QLPreviewControllerDataSource>(self));
}

std::string OldFilePreviewController::className() const {
    return "OldFilePreviewController";
}

std::vector<std::shared_ptr<UIAction>> OldFilePreviewController::previewActionItems() const {
    return plexora::previewActionItems(m_previewDelegate);
}

long OldFilePreviewController::numberOfPreviewItems(QuickLook::QLPreviewController&) {
    return long(m_previewItems.size());
}

std::shared_ptr<QuickLook::QLPreviewItem> OldFilePreviewController::previewItem(
    QuickLook::QLPreviewController&, long index) {
    if (index < 0 || std::size_t(index) >= m_previewItems.size()) return nullptr;
    return m_previewItems[std::size_t(index)];
}

void OldFilePreviewController::viewDidLoad() {
    QLPreviewController::viewDidLoad();
    if (m_disableDarkMode) view()->setOverrideUserInterfaceStyle(UIUserInterfaceStyle::light);
}

std::shared_ptr<UIView> OldFilePreviewController::addCoveringView() {
    // White whatever the appearance: it stands for an empty bar.
    auto cover = UIView::make();
    cover->setBackgroundColor(UIColor::white());
    cover->setTranslatesAutoresizingMaskIntoConstraints(false);
    view()->addSubview(cover);
    return cover;
}

void OldFilePreviewController::viewWillAppear(bool animated) {
    QLPreviewController::viewWillAppear(animated);
    if (children().empty()) return;
    auto navigation = std::dynamic_pointer_cast<UINavigationController>(children().front());
    if (!navigation) return;
    auto& bar = navigation->navigationBar();
    bar.setTranslucent(false);
    if (!bar.items().empty()) bar.items().front()->setRightBarButtonItem(nullptr);
    if (!navigation->isToolbarHidden()) {
        auto& toolbar = navigation->toolbar();
        auto cover = addCoveringView();
        NSLayoutConstraint::activate({cover->bottomAnchor().constraintEqualTo(toolbar.bottomAnchor()),
                                      cover->leadingAnchor().constraintEqualTo(toolbar.leadingAnchor()),
                                      cover->topAnchor().constraintEqualTo(toolbar.topAnchor()),
                                      cover->trailingAnchor().constraintEqualTo(toolbar.trailingAnchor())});
    }
    auto cover = addCoveringView();
    NSLayoutConstraint::activate({cover->bottomAnchor().constraintEqualTo(bar.bottomAnchor()),
                                  cover->widthAnchor().constraintEqualToConstant(80),
                                  cover->topAnchor().constraintEqualTo(bar.topAnchor()),
                                  cover->trailingAnchor().constraintEqualTo(bar.trailingAnchor())});
}

}  // namespace plexora
