/*
 * Serves image requests that a page makes under the private scheme. A request is checked against
 * the platform's hosts, stored under a fresh number and fetched in the background, from the cache
 * first and then from the server. The answer finds its request again by that number, and a number
 * no longer in the map means the request was stopped or already answered. Bytes go back to the
 * page once their signature names a known image type.
 */
#include "Html/View/PlexoraImageWebViewSchemeHandler.h"

#include "RIRavaRodidirov/ImageDownloadAPIService.h"
#include "RIRavaRodidirov/Plexora.h"

#include "WebKit/WKWebView.h"

#include "Base/Error.h"
#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/URL.h"

#include <algorithm>
#include <cstring>

namespace plexora {

namespace {

bool startsWith(const Foundation::Data& data, const char* signature, std::size_t length, std::size_t at = 0) {
    // The size is checked first, so short data is never read past its end. The length is passed in
    // because a signature may hold zero bytes, where strlen would stop.
    return data.count() >= at + length && std::memcmp(data.bytes() + at, signature, length) == 0;
}

std::string lowerCased(std::string text) {
    // The unsigned char matters: tolower is undefined for the negative values that bytes above 127
    // can have as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

PlexoraImageWebViewSchemeHandler::~PlexoraImageWebViewSchemeHandler() = default;

std::optional<std::string> PlexoraImageWebViewSchemeHandler::imageMIMEType(const Foundation::Data& data) {
    if (startsWith(data, "\x89PNG\r\n\x1a\n", 8)) return "image/png";
    if (startsWith(data, "\xff\xd8\xff", 3)) return "image/jpeg";
    if (startsWith(data, "GIF87a", 6) || startsWith(data, "GIF89a", 6)) return "image/gif";
    // RIFF also wraps sound and video, so the name at offset 8 decides; at least 12 bytes are
    // needed.
    if (startsWith(data, "RIFF", 4) && startsWith(data, "WEBP", 4, 8)) return "image/webp";
    if (startsWith(data, "BM", 2)) return "image/bmp";
    if (startsWith(data, "\x00\x00\x01\x00", 4)) return "image/x-icon";
    // No SVG: it is a document that may carry script.
    return std::nullopt;
}

std::optional<std::string> PlexoraImageWebViewSchemeHandler::platformImageURL(const std::string& url) {
    const std::string prefix = plexoraImageURLScheme;
    if (lowerCased(url.substr(0, prefix.size())) != prefix) return std::nullopt;
    const std::string https = "https://" + url.substr(prefix.size());
    const auto parsed = Foundation::URL::make(https);
    if (!parsed || !parsed->host()) return std::nullopt;
    const std::string host = lowerCased(*parsed->host());
    for (const auto& server : RIRavaRodidirov::SDKManager::shared().serverURLDetails()) {
        // Whole host names are compared, so a subdomain of a platform host does not match unless
        // it is listed itself.
        const auto platform = Foundation::URL::make(server);
        if (platform && platform->host() && lowerCased(*platform->host()) == host) return https;
    }
    return std::nullopt;
}

void PlexoraImageWebViewSchemeHandler::startURLSchemeTask(WebKit::WKWebView& webView,
                                                          std::shared_ptr<WebKit::WKURLSchemeTask> task) {
    const auto https = platformImageURL(task->requestURL());
    if (!https) {
        task->didFailWithError(Base::makeError<Base::GenericError>("not an image of the platform"));
        return;
    }
    const int tag = m_tag++;
    // Stored before the background work starts, so that an answer or a stop finds the entry.
    m_pending[tag] = task;
    std::weak_ptr<PlexoraImageWebViewSchemeHandler> weakSelf = weak_from_this();
    std::weak_ptr<WebKit::WKWebView> weakView =
        std::static_pointer_cast<WebKit::WKWebView>(webView.sharedView());
    Dispatch::DispatchQueue::global(Dispatch::DispatchQoS::background)
        .async([weakSelf, weakView, tag, url = *https] {
            auto service = RIRavaRodidirov::ImageDownloadAPIService::make(url, tag, std::nullopt);
            if (!service) {
                // fail() works on m_pending and on the task, so this goes back to the main queue
                // first.
                Dispatch::DispatchQueue::main().async(Base::weakCallback(
                    weakSelf,
                    [tag](PlexoraImageWebViewSchemeHandler& self) { self.fail(tag, "no image service"); }));
                return;
            }
            const auto delivered =
                Base::weakCallback(weakSelf, [weakView](PlexoraImageWebViewSchemeHandler& self,
                                                        const RIRavaRodidirov::TaggedImageData& image) {
                    self.deliver(image.tag, image.data, weakView);
                });
            // An error from the cache, a plain miss included, leads to the server; an error there
            // fails the request. The closure holds its own copy of the service, since the outer
            // one ends with this block.
            service->readFromCacheWithTag().done(delivered).catch_(
                [weakSelf, weakView, service = *service, tag, delivered](const Base::Error&) {
                    service.executeWithTag().done(delivered).catch_(Base::weakCallback(
                        weakSelf, [tag](PlexoraImageWebViewSchemeHandler& self, const Base::Error& error) {
                            self.fail(tag, error->localizedDescription());
                        }));
                });
        });
}

void PlexoraImageWebViewSchemeHandler::stopURLSchemeTask(
    WebKit::WKWebView&, const std::shared_ptr<WebKit::WKURLSchemeTask>& task) {
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        // Compared by pointer: two requests for the same address are different tasks, and stopping
        // one leaves the other waiting.
        if (it->second == task) {
            m_pending.erase(it);
            return;
        }
    }
}

void PlexoraImageWebViewSchemeHandler::deliver(int tag, const Foundation::Data& data,
                                               const std::weak_ptr<WebKit::WKWebView>& webView) {
    const auto it = m_pending.find(tag);
    if (it == m_pending.end()) return;
    // A view taken out of its container wants no more images.
    auto view = webView.lock();
    // The first superview is the view that embeds the web view, the second the container that view
    // sits in.
    if (!view || !view->superview() || !view->superview()->superview()) return;
    auto task = it->second;
    // Removed before the task is called, so the request is answered at most once. The local
    // pointer keeps the task alive after the erase.
    m_pending.erase(it);
    const auto mimeType = imageMIMEType(data);
    if (!mimeType) {
        task->didFailWithError(Base::makeError<Base::GenericError>("the answer is not an image"));
        return;
    }
    // WebKit expects this order: the response, then the data, then the end.
    task->didReceiveResponse(*mimeType, data.count());
    task->didReceiveData(data);
    task->didFinish();
}

void PlexoraImageWebViewSchemeHandler::fail(int tag, const std::string& reason) {
    const auto it = m_pending.find(tag);
    if (it == m_pending.end()) return;
    auto task = it->second;
    m_pending.erase(it);
    task->didFailWithError(Base::makeError<Base::GenericError>(reason));
}

}  // namespace plexora
