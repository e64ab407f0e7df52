#include "OML/Widget/WebView/WidgetNetworkHandler.h"

#include "Html/View/HtmlSanitizer.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/Data.h"
#include "Foundation/NSError.h"
#include "Foundation/PercentEncoding.h"
#include "Foundation/StringUtils.h"
#include "Foundation/URL.h"
#include "Promise/Promise.h"
#include "RIRavaRodidirov/NetworkServiceWrapper.h"
#include "RIRavaRodidirov/Plexora.h"
#include "WebKit/WKWebView.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plexora {

namespace RR = RIRavaRodidirov;

NetworkHandlerProtocol::~NetworkHandlerProtocol() = default;

namespace {

std::vector<std::string> widgetRequestParts(const std::string& text) {
    std::vector<std::string> parts;
    const std::string separator = WidgetNetworkHandler::separator;
    std::size_t start = 0;
    for (;;) {
        const auto found = text.find(separator, start);
        if (found == std::string::npos) break;
        parts.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

bool isUTF8(const std::string& text) {
    return Foundation::Strings::isValidUtf8(text);
}

// Decoded Base64 read as UTF-8; none when either step fails.
std::optional<std::string> widgetBase64Text(const std::string& base64) {
    auto data = Foundation::Data::fromBase64(base64);
    if (!data) return std::nullopt;
    auto text = data->toString();
    if (!isUTF8(text)) return std::nullopt;
    return text;
}

std::string widgetBodyText(const std::optional<Foundation::Data>& data) {
    if (!data) return "";
    auto text = data->toString();
    return isUTF8(text) ? text : "";
}

// A call of one of the page's global functions with string arguments; none
// when an argument cannot be written as a script string.
std::optional<std::string> widgetScriptCall(const std::string& function,
                                            const std::vector<std::string>& arguments) {
    std::string call = function + "(";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        auto literal = HtmlSanitizer::javaScriptEscapedString(arguments[i]);
        if (!literal) return std::nullopt;
        call += (i ? "," : "") + *literal;
    }
    return call + ")";
}

// The bytes of the URL the page answered for an upload. Only data URLs are
// read: the page hands over a file it holds, never a path of the device.
std::optional<Foundation::Data> widgetUploadBytes(const std::string& fileString) {
    auto url = Foundation::URL::make(fileString);
    if (!url || url->scheme() != "data") return std::nullopt;
    const auto comma = fileString.find(',');
    if (comma == std::string::npos) return std::nullopt;
    const std::string header = fileString.substr(5, comma - 5);
    const std::string payload = fileString.substr(comma + 1);
    const bool base64 = header.size() >= 7 && header.compare(header.size() - 7, 7, ";base64") == 0;
    if (base64) {
        auto decodedPayload = Foundation::Strings::removingPercentEncoding(payload);
        return decodedPayload ? Foundation::Data::fromBase64(*decodedPayload) : std::nullopt;
    }
    auto text = Foundation::Strings::removingPercentEncoding(payload);
    if (!text) return std::nullopt;
    return Foundation::Data::fromString(*text);
}

// A path on the platform service, as the core library joins it to the
// server's address: never an address of its own ("https://…", "//host"), a
// way out of the service ("..") or a text the joining could misread.
bool isPlatformServicePath(const std::string& path) {
    if (path.empty() || path.front() != '/' || path.compare(0, 2, "//") == 0) return false;
    const auto decoded = Foundation::Strings::removingPercentEncoding(path);
    if (!decoded) return false;
    for (const std::string* text : {&path, &*decoded}) {
        for (unsigned char c : *text) {
            if (c < 0x20 || c == 0x7F || c == '\\') return false;
        }
        if (text->find("://") != std::string::npos || text->compare(0, 2, "//") == 0) return false;
        std::size_t start = 0;
        while (start <= text->size()) {
            auto end = text->find_first_of("/?#", start);
            if (end == std::string::npos) end = text->size();
            if (text->compare(start, end - start, "..") == 0 || text->compare(start, end - start, ".") == 0)
                return false;
            if (end < text->size() && (*text)[end] != '/') break;
            start = end + 1;
        }
    }
    return true;
}

bool isBareScriptToken(const std::string& text) {
    if (text.empty()) return false;
    for (unsigned char c : text) {
        if (!std::isalnum(c) && c != '_') return false;
    }
    return true;
}

// The page's answer to a data or upload request the server answered: the
// bytes on a 200, else the status with the body's text.
void sendWidgetAnswer(WidgetNetworkHandler& handler, const RR::NetworkResponse& answer,
                      const std::string& idx) {
    const auto& [data, response] = answer;
    if (!data) return handler.sendErrorResponse(response.statusCode, "", idx);
    if (response.statusCode == 200) return handler.sendDataResponse(*data, idx);
    handler.sendErrorResponse(response.statusCode, widgetBodyText(data), idx);
}

// The page's answer to a download the server answered: the image with its
// content type on a 200, else the status with the body's text; nothing
// without a content type.
void sendDownloadAnswer(WidgetNetworkHandler& handler, const RR::NetworkResponse& answer,
                        const std::string& idx) {
    const auto& [data, response] = answer;
    const auto contentType = response.allHeaderFields.find("Content-Type");
    if (contentType == response.allHeaderFields.end()) return;
    if (!data) return handler.sendErrorResponse(response.statusCode, "", idx);
    if (response.statusCode == 200) return handler.sendImageResponse(*data, contentType->second, idx);
    handler.sendErrorResponse(response.statusCode, widgetBodyText(data), idx);
}

using PageAnswer = void (*)(WidgetNetworkHandler&, const RR::NetworkResponse&, const std::string& idx);

// What a download or upload does with the server's reply while the handler
// lives: a failure answers the page with its code alone, a response goes to
// `answer`.
auto answeringPage(std::weak_ptr<WidgetNetworkHandler> handler, std::string idx, PageAnswer answer) {
    return Base::weakCallback<WidgetNetworkHandler>(
        std::move(handler),
        [idx = std::move(idx), answer](WidgetNetworkHandler& self,
                                       const Base::Expected<RR::NetworkResponse, Base::Error>& result) {
            if (!result) return self.sendErrorResponse(Foundation::NSError::codeOf(result.error()), "", idx);
            answer(self, result.value(), idx);
        });
}

}  // namespace

WidgetNetworkHandler::WidgetNetworkHandler() = default;
WidgetNetworkHandler::~WidgetNetworkHandler() = default;

void WidgetNetworkHandler::makeHttpRequest(const std::string& urlString) {
    const auto parts = widgetRequestParts(urlString);
    if (parts.size() < 6) return;
    const std::string& idx = parts[1];
    const std::string& kind = parts[2];
    if (!isPlatformServicePath(parts[3]))
        return sendErrorResponse(400, "the path is not the platform's", idx);
    if (kind == "upload") {
        auto name = Foundation::Data::fromBase64(parts[5]);
        if (!name) return;
        std::string fileName = name->toString();
        if (!isUTF8(fileName)) fileName.clear();
        auto delegate = m_delegate.lock();
        auto webView = delegate ? delegate->networkHandlerWebView() : nullptr;
        if (!webView) return;
        // The identifier goes bare, as the page expects; one that is not a
        // plain name or number goes as a script string, so that a request
        // cannot smuggle script into the call.
        const auto argument = isBareScriptToken(idx) ? std::optional<std::string>(idx)
                                                     : HtmlSanitizer::javaScriptEscapedString(idx);
        if (!argument) return;
        webView->evaluateJavaScript(
            "getFileFromRequest(" + *argument + ")",
            Base::weakCallback<WidgetNetworkHandler>(
                weak_from_this(),
                [path = parts[3], fileName, idx](WidgetNetworkHandler& self,
                                                 Base::Expected<WebKit::JSValue, Base::Error> answer) {
                    if (!answer || !answer.value().isString()) return;
                    self.uploadFile(path, *answer.value().stringValue(), fileName, idx);
                }));
        return;
    }
    const std::string body = widgetBase64Text(parts[5]).value_or("");
    if (kind == "data") {
        fetchData(parts[3], body, parts[4], idx);
    } else if (kind == "download") {
        downloadFileData(parts[3], body, parts[4], idx);
    }
}

void WidgetNetworkHandler::fetchData(const std::string& path, const std::string& body,
                                     const std::string& httpMethod, const std::string& idx) {
    std::map<std::string, std::string> headers;
    if (httpMethod != "GET") headers["Content-Type"] = "application/json";
    RR::NetworkServiceWrapper(path, body, std::move(headers), httpMethod, false, false)
        .request()
        .tap(Base::weakCallback<WidgetNetworkHandler>(
            weak_from_this(), [idx](WidgetNetworkHandler& self,
                                    const Base::Expected<RR::NetworkResponse, Base::Error>& result) {
                if (!result) {
                    return self.sendErrorResponse(Foundation::NSError::codeOf(result.error()),
                                                  result.error()->localizedDescription(), idx);
                }
                sendWidgetAnswer(self, result.value(), idx);
            }));
}

void WidgetNetworkHandler::downloadFileData(const std::string& path, const std::string& body,
                                            const std::string& httpMethod, const std::string& idx) {
    RR::NetworkServiceWrapper(path, body, {}, httpMethod, false, false)
        .request()
        .tap(answeringPage(weak_from_this(), idx, &sendDownloadAnswer));
}

void WidgetNetworkHandler::uploadFile(const std::string& path, const std::string& fileString,
                                      const std::string& fileName, const std::string& idx) {
    auto bytes = widgetUploadBytes(fileString);
    if (!bytes) return;
    RR::MediaUploadAPIServiceWrapper(path, std::move(*bytes), fileName, false, false)
        .request()
        .tap(answeringPage(weak_from_this(), idx, &sendWidgetAnswer));
}

void WidgetNetworkHandler::sendImageResponse(const Foundation::Data& responseData,
                                             const std::string& contentType, const std::string& idx) {
    auto delegate = m_delegate.lock();
    auto webView = delegate ? delegate->networkHandlerWebView() : nullptr;
    if (!webView) return;
    const std::string type =
        Foundation::Strings::replacingOccurrences(contentType, "charset=UTF-8", "base64");
    auto call = widgetScriptCall("responseForDownloadRequest",
                                 {idx, "data:" + type + "," + responseData.base64EncodedString()});
    if (call) webView->evaluateJavaScript(*call, [](auto) {});
}

void WidgetNetworkHandler::sendDataResponse(const Foundation::Data& responseData, const std::string& idx) {
    auto delegate = m_delegate.lock();
    auto webView = delegate ? delegate->networkHandlerWebView() : nullptr;
    if (!webView) return;
    auto call = widgetScriptCall("responseForRequest", {idx, responseData.base64EncodedString()});
    if (!call) return;
    webView->evaluateJavaScript(*call, [](Base::Expected<WebKit::JSValue, Base::Error> result) {
        RR::printOnDebug(result ? "Response sent to Webview" : result.error()->localizedDescription());
    });
}

void WidgetNetworkHandler::sendErrorResponse(long errorCode, const std::string& desc,
                                             const std::string& idx) {
    auto delegate = m_delegate.lock();
    auto webView = delegate ? delegate->networkHandlerWebView() : nullptr;
    if (!webView) return;
    if (errorCode == Foundation::NSURLErrorNotConnectedToInternet) errorCode = -1;
    std::string serialised;
    try {
        serialised =
            nlohmann::json{{"status", std::to_string(errorCode)}, {"statusText", "`" + desc + "`"}}.dump(
                -1, ' ', false, nlohmann::json::error_handler_t::strict);
    } catch (const nlohmann::json::exception&) {
        return;
    }
    auto call = widgetScriptCall("responseForRequest",
                                 {idx, Foundation::Data::fromString("{}").base64EncodedString(),
                                  Foundation::Data::fromString(serialised).base64EncodedString()});
    if (!call) return;
    webView->evaluateJavaScript(*call, [](Base::Expected<WebKit::JSValue, Base::Error> result) {
        RR::printOnDebug(result ? "Custom Error Response sent to Webview"
                                : result.error()->localizedDescription());
    });
}

}  // namespace plexora
