#pragma once
// The core library's page service: the HTML of an HTML page component, and
// the markup of a markup page component with what its elements ask for
// (external data, fresh markup of single elements, page functions, images).
// The default backend serves the sample application's pages; a host or a
// test may install another.
//
// Markup travels as text: the page screen parses it with the markup kit.
// Every handler is called once.

#include "Foundation/Forward.h"
#include "RIRavaRodidirov/Forward.h"
#include "RIRavaRodidirov/Services.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace RIRavaRodidirov {

// A markup page as the server sends it: its markup and the checksum that
// tells two copies apart (absent when the server gave none).
struct PageMarkup {
    std::string markup;
    std::optional<std::string> checkSum;
    bool operator==(const PageMarkup&) const = default;
};

// What a page function answers, in four kinds.
struct ExecuteFuctionResult {
    enum class Kind : std::uint8_t {
        // An alert with the message.
        message = 0,
        // An alert with the message; the task (if any) opens once it is dismissed.
        messageThenOpenUrl = 1,
        // An alert with the title and the message.
        titledMessage = 2,
        // The task (if any) opens at once.
        openUrl = 3,
    };
    // A task to open, as the page's tasks name them.
    struct Task {
        std::string url;
        // A window text ("new window", "same window", "iframe", ...).
        std::string window;
        // The iframe's name for an "iframe" window.
        std::string iframeName;
        bool operator==(const Task&) const = default;
    };
    Kind kind = Kind::message;
    std::optional<std::string> title;
    std::optional<std::string> message;
    std::optional<Task> task;
    bool operator==(const ExecuteFuctionResult&) const = default;
};

class KQPageAPIService {
public:
    virtual ~KQPageAPIService();
    // Calls the handler once, with the page's HTML or an error.
    virtual void fetchHTML(const Reports::PageInfo& page,
                           CompletionHandler<std::string> completionHandler) = 0;

    // --- Markup pages. A service without them answers every call with a failure.
    // The page from the server; with shouldCacheResponse the copy is kept for
    // fetchPageFromCache.
    virtual void fetchPage(const Reports::PageInfo& page, bool shouldCacheResponse,
                           CompletionHandler<PageMarkup> completionHandler);
    // The copy kept by an earlier caching fetch; a failure when there is none.
    virtual void fetchPageFromCache(const Reports::PageInfo& page,
                                    CompletionHandler<PageMarkup> completionHandler);
    // External data texts by element id (ids the server knows nothing of are left out).
    virtual void fetchExternalData(const std::vector<std::string>& ids, const Reports::PageInfo& page,
                                   CompletionHandler<std::map<std::string, std::string>> completionHandler);
    // The current markup of the page's elements by id (unknown ids are left out).
    virtual void fetchUpdatedOML(const std::vector<std::string>& ids, const Reports::PageInfo& page,
                                 CompletionHandler<std::map<std::string, std::string>> completionHandler);
    // Runs the page function of that name.
    virtual void executeFunction(const std::string& functionName, const Reports::PageInfo& page,
                                 CompletionHandler<ExecuteFuctionResult> completionHandler);
    // An image the application holds, by file name.
    virtual void downloadPageImage(const std::string& fileName, const Reports::PageInfo& page,
                                   CompletionHandler<std::vector<std::uint8_t>> completionHandler);

    // --- AR viewers of markup pages. A service without them answers every call with a failure.
    // The AR sets of comma-separated identifiers, in the order asked.
    virtual void fetchARSetDetails(const std::string& setIds, const Reports::PageInfo& page,
                                   CompletionHandler<std::vector<ARSet>> completionHandler);
    // The marker images of the sets' models, by marker path.
    virtual void downloadARMarkerDetails(
        const std::string& setIds, const std::vector<ARSet>& sets, const Reports::PageInfo& page,
        std::shared_ptr<ARCacherDelegate> cacherDelegate,
        CompletionHandler<std::map<std::string, Foundation::Data>> completionHandler);
    // A model's archive (by its path, or its asset address when it has
    // one), unpacked through the cacher delegate; the model file is then in
    // the AR cache (ARCacher) under the path.
    virtual void downloadARModelAssets(const std::string& filePath, const std::string& modelAssetUrl,
                                       const Reports::PageInfo& page,
                                       std::shared_ptr<ARCacherDelegate> cacherDelegate,
                                       CompletionHandler<Foundation::Data> completionHandler);

    // The installed service guarded (CallGuard.h: once, main thread, time-out).
    static std::shared_ptr<KQPageAPIService> shared();
    // The installed service itself, or the default backend.
    static std::shared_ptr<KQPageAPIService> installed();
    static void setShared(std::shared_ptr<KQPageAPIService> service);
};

}  // namespace RIRavaRodidirov
