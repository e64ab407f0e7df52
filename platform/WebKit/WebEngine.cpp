/*
 * Gives the hooks of a page and its client their default behaviour and holds the engine that web
 * views share. The defaults suit an engine that draws nothing: they do nothing, or answer that
 * there is no picture or text. The shared engine lives in a static slot, which shared() and
 * setShared() reach under one mutex.
 */
#include "WebKit/WebEngine.h"

#include "WebKit/FakeWebEngine.h"

#include "Dispatch/DispatchQueue.h"

#include <mutex>

namespace WebKit {

WebPageClient::~WebPageClient() = default;
void WebPageClient::pageRunJavaScriptAlert(const std::string&, const WKFrameInfo&,
                                           AlertCompletion completion) {
    completion();
}
void WebPageClient::pageEditingDidChange(bool, bool) {}

WebPage::~WebPage() = default;
void WebPage::insertText(const std::string&) {}
void WebPage::blurEditing() {}
void WebPage::setAppearance(const Appearance&) {}
void WebPage::setViewportTop(std::optional<double>) {}
void WebPage::setDocumentScroll(double, double) {}
bool WebPage::isOpen() const {
    return true;
}
bool WebPage::drawsPictures() const {
    return false;
}
void WebPage::capturePicture(double, PictureCompletion completion) {
    // Posted to the main queue, so a caller on the main thread gets its answer after this call has
    // returned.
    Dispatch::DispatchQueue::main().async([completion = std::move(completion)]() mutable {
        completion(Base::makeUnexpected(Base::makeError<WebEngineError>("the engine draws no pictures")));
    });
}
std::optional<std::string> WebPage::drawnHTML() const {
    return std::nullopt;
}
WebEngine::~WebEngine() = default;

namespace {
std::mutex& sharedEngineMutex() {
    static std::mutex mutex;
    return mutex;
}
std::shared_ptr<WebEngine>& sharedEngineSlot() {
    static std::shared_ptr<WebEngine> engine;
    return engine;
}
}  // namespace

std::shared_ptr<WebEngine> WebEngine::shared() {
    std::lock_guard lock(sharedEngineMutex());
    auto& slot = sharedEngineSlot();
    // A null given to setShared empties the slot, and the next call here then makes a new fake.
    if (!slot) slot = std::make_shared<FakeWebEngine>();
    return slot;
}

void WebEngine::setShared(std::shared_ptr<WebEngine> engine) {
    // Declared before the locked block so that it outlives the lock: an engine whose destructor
    // called shared() under it would deadlock on the mutex.
    std::shared_ptr<WebEngine> previous;
    {
        std::lock_guard lock(sharedEngineMutex());
        previous = std::exchange(sharedEngineSlot(), std::move(engine));
    }
    // The old engine shuts down here, outside the lock.
}

}  // namespace WebKit
