#include "Form/LiveForm/Managers/FormQuickLookManager.h"

#include "Form/LiveForm/Managers/FormMediaFunctions.h"
#include "Form/LiveForm/ViewModel/MediaMetaData.h"
#include "Report/DetailView/FilePreview/PreviewRouter.h"

#include "RIRavaRodidirov/Report/Cacher.h"

#include "Foundation/Data.h"
#include "Foundation/FileManager.h"
#include "Foundation/URL.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

#include <filesystem>

#include <stdlib.h>

namespace plexora {

namespace {

// Removes the preview's folder when the screen that shows it is freed.
struct QuickLookFolder {
    explicit QuickLookFolder(std::string path) : path(std::move(path)) {}
    ~QuickLookFolder() { deleteData(path); }
    QuickLookFolder(const QuickLookFolder&) = delete;
    QuickLookFolder& operator=(const QuickLookFolder&) = delete;
    std::string path;
};

const char quickLookFolderKey = 0;

// A folder of its own for each preview, named by the system so that another
// process sharing the caches folder can never pick the same one and delete
// it while it is shown.
std::string newQuickLookFolder() {
    auto& files = Foundation::FileManager::defaultManager();
    const auto parent = std::filesystem::path(files.cachesDirectory()) / "QuickLook";
    if (!files.createDirectory(parent.string(), true)) return {};
    std::string pattern = (parent / "preview-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace

std::optional<FormQuickLookManager> FormQuickLookManager::make(
    const MediaMetaData& media, std::weak_ptr<PreviewDelegate> previewDelegate) {
    const auto& bytes = media.data ? media.data : media.previewData;
    if (!bytes) return std::nullopt;
    FormQuickLookManager manager;
    manager.data = *bytes;
    manager.fileName = media.fileNameWithExtension;
    manager.previewDelegate = std::move(previewDelegate);
    return manager;
}

std::string FormQuickLookManager::cacheFileName(const std::string& name) {
    std::string last = name;
    if (const auto slash = last.find_last_of("/\\"); slash != std::string::npos)
        last = last.substr(slash + 1);
    const auto start = last.find_first_not_of('.');
    last = start == std::string::npos ? std::string() : last.substr(start);
    // The one cleaning of a file name from a value: no control or format character
    // (a bidi override would make "Invoice\u202Egnp.exe" show as "…exe.png"), and a
    // long name cut to what the file system takes, its extension kept.
    return RIRavaRodidirov::Cacher::safeFileName(last, "file");
}

std::shared_ptr<UIKit::UIViewController> FormQuickLookManager::quickLookController() const {
    const auto folder = newQuickLookFolder();
    if (folder.empty()) return nullptr;
    auto guard = std::make_shared<QuickLookFolder>(folder);
    const auto path = (std::filesystem::path(folder) / cacheFileName(fileName)).string();
    if (!Foundation::FileManager::defaultManager().createFile(path, Foundation::Data(data))) return nullptr;
    PreviewRouter router(Foundation::URL::fileURLWithPath(path), title.value_or(""), downloadPermission,
                         previewDelegate, disableDarkMode);
    auto screen = router.getPreviewController();
    if (!screen) return nullptr;
    screen->setAssociatedObject(&quickLookFolderKey, std::move(guard));
    return screen;
}

void FormQuickLookManager::quickLook() const {
    auto presenter = viewController.lock();
    if (!presenter) return;
    auto screen = quickLookController();
    if (!screen) return;
    using Style = UIKit::UIModalPresentationStyle;
    if (screen->modalPresentationStyle() == Style::automatic ||
        screen->modalPresentationStyle() == Style::pageSheet)
        screen->setModalPresentationStyle(Style::fullScreen);
    presenter->view()->endEditing(true);
    presenter->present(screen, true);
}

}  // namespace plexora
