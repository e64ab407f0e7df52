/*
 * Serves image loads of one custom URL scheme from the cache or with a placeholder, completing the
 * task before any download begins. The download therefore works with the URL alone and reports
 * through a notification, not through the finished task.
 */
#include "Report/DetailView/DetailViewCell/DetailViewUIWebURLProtocol.h"

#include "Report/DetailView/SummaryLayouts/DatablockSummaryViewController.h"
#include "Report/ReportLoading/ReportServicePromises.h"
#include "Utilities/PlexoraIcon.h"

#include "RIRavaRodidirov/Report/Cacher.h"

#include "Foundation/Data.h"
#include "Foundation/NotificationCenter.h"
#include "Promise/Promise.h"
#include "UIKit/UIImage.h"

namespace plexora {

DetailViewUIWebURLProtocol::~DetailViewUIWebURLProtocol() = default;

const std::shared_ptr<DetailViewUIWebURLProtocol>& DetailViewUIWebURLProtocol::shared() {
    static const auto handler = std::make_shared<DetailViewUIWebURLProtocol>();
    return handler;
}

bool DetailViewUIWebURLProtocol::canInit(const std::string& url) {
    const std::string prefix = std::string(scheme) + ":";
    // The colon belongs to the prefix, so a longer scheme such as "plexora-linked-records:" does
    // not match, nor does a URL shorter than the prefix.
    return url.compare(0, prefix.size(), prefix) == 0;
}

void DetailViewUIWebURLProtocol::startURLSchemeTask(WebKit::WKWebView&, std::shared_ptr<WebKit::WKURLSchemeTask> task) {
    if (task && canInit(task->requestURL())) startLoading(*task);
}

void DetailViewUIWebURLProtocol::startLoading(WebKit::WKURLSchemeTask& task) {
    const auto url = task.requestURL();
    // Capturing the task by reference works because the lambda runs before startLoading returns.
    // WebKit requires this order: response, data, finish.
    auto answer = [&task](const Foundation::Data& data) {
        task.didReceiveResponse(std::string(), data.count());
        task.didReceiveData(data);
        task.didFinish();
    };
    if (auto cached = RIRavaRodidirov::Cacher::shared().readData(url)) {
        answer(*cached);
        return;
    }
    // Stays empty if the image is missing or cannot be encoded; the task is still finished.
    Foundation::Data placeholder;
    if (auto image = UIKit::UIImage::named("img_loading", frameworkBundle())) {
        if (auto png = image->pngData()) placeholder = std::move(*png);
    }
    answer(placeholder);
    // The load above is final; the screens reload once the image is cached.
    ReportServicePromises::downloadSubFormImage(url)
        .then([](const Foundation::Data&) {
            Foundation::NotificationCenter::defaultCenter().post(plexoraImageLoaded(), nullptr);
        })
        .catch_([](const Base::Error&) {});
}

// Call this before creating a web view, which copies its configuration.
void registerLinkedRecordImages(WebKit::WKWebViewConfiguration& configuration) {
    configuration.setURLSchemeHandler(DetailViewUIWebURLProtocol::shared(), DetailViewUIWebURLProtocol::scheme);
}

}  // namespace plexora
