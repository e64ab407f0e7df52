// File tasks, shown in the file preview, and iframe tasks, loaded into the
// markup page around the batch's screen.

#include "OpenUrl/TaskScreens/OpenURLTaskScreens.h"

#include "OpenUrl/OpenURLUtil.h"
#include "OpenUrl/OpenUrlError.h"
#include "OpenUrl/OpenUrlManager.h"

#include "Dispatcher/SectionListUtil.h"
#include "Html/HtmlPageViewController.h"
#include "OML/OMLPagePresenter.h"
#include "OML/OMLPageViewController.h"
#include "Parent/ComponentController.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/Views/ActionLoadingProtocol.h"

#include "Base/Error.h"
#include "QuickLook/QLPreviewController.h"
#include "RIRavaRodidirov/ImageDownloadAPIService.h"
#include "RIRavaRodidirov/Report/Cacher.h"
#include "UIKit/UINavigationController.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using ErrorKind = OpenUrlError::Kind;
using Tasks = std::vector<RR::OpenUrlTask>;

namespace {

// Used when the address does not parse, when no download service can be made for it, and when the
// cache has no file after the download. fileDownload replaces it with unableToOpen.
Base::Error fileTaskAddressError() {
    return Base::makeError<Base::GenericError>("URL");
}

class OpenUrlFilePreviewItem final : public QuickLook::QLPreviewItem {
public:
    explicit OpenUrlFilePreviewItem(Foundation::URL url) : m_url(std::move(url)) {}
    std::optional<Foundation::URL> previewItemURL() const override { return m_url; }

private:
    Foundation::URL m_url;
};

// The one downloaded file; the preview keeps it for as long as it shows.
class OpenUrlFilePreviewSource final : public QuickLook::QLPreviewControllerDataSource {
public:
    explicit OpenUrlFilePreviewSource(Foundation::URL url)
        : m_item(std::make_shared<OpenUrlFilePreviewItem>(std::move(url))) {}
    long numberOfPreviewItems(QuickLook::QLPreviewController&) override { return 1; }
    std::shared_ptr<QuickLook::QLPreviewItem> previewItem(QuickLook::QLPreviewController&, long) override {
        return m_item;
    }

private:
    std::shared_ptr<OpenUrlFilePreviewItem> m_item;
};

class OpenUrlFilePreviewController final : public QuickLook::QLPreviewController {
public:
    explicit OpenUrlFilePreviewController(Foundation::URL url)
        : m_source(std::make_shared<OpenUrlFilePreviewSource>(std::move(url))) {
        setDataSource(m_source);
    }

private:
    // QuickLook refers to its data source weakly, so the controller has to own it; otherwise the
    // source would be gone as soon as the constructor returned.
    std::shared_ptr<OpenUrlFilePreviewSource> m_source;
};

// Does nothing when the screen has gone or has no action loader: the cast of a null pointer gives
// null, as does the cast of a screen of another type.
void hideFileTaskLoader(const std::weak_ptr<UIKit::UIViewController>& screen) {
    auto held = screen.lock();
    if (auto* loading = dynamic_cast<ActionLoadingProtocol*>(held.get())) loading->hideActionLoader(true);
}

bool isPopupStack(const std::shared_ptr<UIKit::UIViewController>& controller) {
    return controller && holder(*controller).windowType() == InstanceCarrier::WindowType::popupWindow;
}

}  // namespace

// Resolves to a file URL in the local cache. A file already cached under this address is returned
// at once, without a loader; otherwise it is downloaded, saved under the address and looked up
// again, so the caller gets a path on the device and not the remote address.
Promises::Promise<Foundation::URL> OpenURLTaskScreens::fetchFile(
    const std::string& text, OpenUrlManager& manager, const RR::OptionalEnvironmentInfo& environmentInfo) {
    if (!Foundation::URL::make(text))
        return Promises::Promise<Foundation::URL>::error(fileTaskAddressError());
    if (const auto local = RR::Cacher::shared().fileUrl(text))
        return Promises::Promise<Foundation::URL>::value(Foundation::URL::fileURLWithPath(*local));
    const auto service = RR::ImageDownloadAPIService::make(text, 0, environmentInfo);
    if (!service) return Promises::Promise<Foundation::URL>::error(fileTaskAddressError());
    // Weak, so that a download under way does not keep a closed screen alive.
    std::weak_ptr<UIKit::UIViewController> screen = manager.viewController();
    // Shown only once the service exists: the error return above has no step that would hide the
    // loader again.
    if (auto* loading = dynamic_cast<ActionLoadingProtocol*>(manager.viewController().get()))
        loading->showActionLoader();
    // The tap receives the result whether the download succeeded or failed, so the loader is
    // hidden in both cases, and before the file is saved.
    return service->executeWithTag()
        .tap([screen](const Promises::Promise<RR::TaggedImageData>::Result&) { hideFileTaskLoader(screen); })
        .then([text](const RR::TaggedImageData& downloaded) -> Promises::Promise<Foundation::URL> {
            // A file that cannot be kept fails only when the cache has none.
            (void)RR::Cacher::shared().saveForSourceUrl(downloaded.data, text, std::nullopt);
            if (const auto local = RR::Cacher::shared().fileUrl(text))
                return Promises::Promise<Foundation::URL>::value(Foundation::URL::fileURLWithPath(*local));
            return Promises::Promise<Foundation::URL>::error(fileTaskAddressError());
        });
}

// Does not resolve to a screen. It presents the preview itself and then rejects with processed,
// while a failed fetch rejects with unableToOpen, so a caller has to tell the two kinds apart.
OpenUrlScreenPromise OpenURLTaskScreens::fileDownload(const RR::FileUrlInfo& info,
                                                      const RR::OpenUrlTask& openurlTask,
                                                      OpenUrlManager& manager) {
    const auto environmentInfo = manager.environmentInformation(openurlTask);
    std::weak_ptr<UIKit::UIViewController> from = manager.viewController();
    // The recover step comes before the presentation on purpose: it sees only errors of the fetch.
    // Placed after it, it would turn the processed rejection into unableToOpen as well.
    return fetchFile(info.fileUrlString, manager, environmentInfo)
        .recover([](const Base::Error&) -> Promises::Promise<Foundation::URL> {
            return Promises::Promise<Foundation::URL>::error(OpenUrlError::make(ErrorKind::unableToOpen));
        })
        .then([from](const Foundation::URL& local) {
            // The outcome is known only when the presentation has finished, so the promise is
            // settled from the completion callback.
            return OpenUrlScreenPromise([from, local](Promises::Resolver<OpenUrlScreen> resolver) {
                auto preview = UIKit::UIViewController::make<OpenUrlFilePreviewController>(local);
                preview->setModalPresentationStyle(UIKit::UIModalPresentationStyle::fullScreen);
                // The screen that started the task may have closed during the download; the
                // preview then opens from the top-most navigation controller.
                auto presenter = from.lock();
                if (!presenter) presenter = SectionListUtil::topMostNavigationController();
                presenter->present(preview, true,
                                   [resolver] { resolver.reject(OpenUrlError::make(ErrorKind::processed)); });
            });
        });
}

// Returns the tasks that are still to be run by the caller. Without a parent router, or without a
// markup page around it, that is the whole list, unchanged.
Promises::Promise<Tasks> OpenURLTaskScreens::executeIframeWindowTask(OpenUrlManager& manager,
                                                                     const Tasks& tasks) {
    const auto parentRouter = manager.parentRouterProtocol();
    if (!parentRouter) return Promises::Promise<Tasks>::value(tasks);
    auto* pageView = HtmlPageViewController::getOmlParentViewProtocol(parentRouter.get());
    auto* page = dynamic_cast<OMLPageViewController*>(pageView);
    if (!page) return Promises::Promise<Tasks>::value(tasks);
    // Climbs from the batch's screen through its parents. It counts as inside when it is the page
    // itself or nested at any depth: for a screen whose parent's parent is the page, the third
    // step finds it.
    bool isInsidePage = false;
    for (auto current = manager.viewController(); current; current = current->parent()) {
        if (current.get() == page) {
            isInsidePage = true;
            break;
        }
    }
    Tasks remaining = tasks;
    // The inner call runs first, and only what it leaves is offered to the component step. With
    // three tasks, one taken by each step, one remains. A page without a presenter leaves them
    // all.
    if (const auto& presenter = page->presenter()) {
        remaining = presenter->executeComponentOpenUrlTaskAndGetNonExecutableTasks(
            presenter->executeIframeOpenUrlTaskAndGetNonExecutableTasks(tasks, isInsidePage));
    }
    const auto top = SectionListUtil::topMostNavigationController();
    // All three have to hold: the root is a component screen, the top is a navigation controller,
    // and its window type is popupWindow.
    const bool inPopup =
        std::dynamic_pointer_cast<ComponentController>(OpenURLUtil::topMostRootViewController()) &&
        std::dynamic_pointer_cast<UIKit::UINavigationController>(top) && isPopupStack(top);
    // Outside a submission, or with no pop-up on top, the remaining tasks are returned at once and
    // nothing is closed. Otherwise they wait for the closing, and an error there is turned into a
    // status so that they are still returned.
    if (!inPopup || manager.openUrlState() != OpenUrlState::submit)
        return Promises::Promise<Tasks>::value(remaining);
    // A submission in a pop-up: the pop-ups close before the rest runs.
    return closeAllDialog(top)
        .recover([](const Base::Error&) { return OpenUrlManagerStatus::failed; })
        .then([remaining](OpenUrlManagerStatus) { return remaining; });
}

}  // namespace plexora
