// The local backend's markup pages. A page component's markup is
// pages/<linkName>.xml beside the forms; pages/<linkName>.json beside it
// holds what the page's elements ask the server for:
//   {"externalData": {"<id>": "<text>"},
//    "functions": {"<name>": {"kind": 0-3, "title", "message",
//                             "url", "window", "iframeName"}}}
// Images are files/<fileName> of the application. A copy fetched with caching
// is kept in the data folder (page_cache/<owner>/<app>/<linkName>.json) with its
// checksum, the SHA-256 of its markup.

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/LocalBackendFiles.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Report/ChildReport.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <openssl/evp.h>
#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

namespace RIRavaRodidirov {

namespace {

namespace fs = std::filesystem;

template <class T>
void failPageCall(CompletionHandler<T>& handler, std::string message) {
    handler(Result<T>(Base::makeUnexpected(Base::makeError<Base::GenericError>(std::move(message)))));
}

std::string markupCheckSum(const std::string& markup) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(markup.data(), markup.size(), digest.data(), &length, EVP_sha256(), nullptr);
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text.push_back(hex[digest[i] >> 4]);
        text.push_back(hex[digest[i] & 0xF]);
    }
    return text;
}

struct PageXmlDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using PageXmlDoc = std::unique_ptr<xmlDoc, PageXmlDocFree>;

PageXmlDoc parsePageXml(const std::string& markup) {
    return PageXmlDoc(xmlReadMemory(markup.data(), static_cast<int>(markup.size()), "page.xml", nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

std::string nodeMarkup(xmlDoc* doc, xmlNode* node) {
    xmlBuffer* buffer = xmlBufferCreate();
    xmlNodeDump(buffer, doc, node, 0, 0);
    std::string text(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                     static_cast<std::size_t>(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    return text;
}

// The first element (document order) of each asked id.
void collectElementMarkup(xmlDoc* doc, xmlNode* node, const std::set<std::string>& ids,
                          std::map<std::string, std::string>& found) {
    for (xmlNode* child = node; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE) continue;
        if (xmlChar* id = xmlGetProp(child, reinterpret_cast<const xmlChar*>("id"))) {
            const std::string text(reinterpret_cast<const char*>(id));
            xmlFree(id);
            if (ids.count(text) && !found.count(text)) found.emplace(text, nodeMarkup(doc, child));
        }
        collectElementMarkup(doc, child->children, ids, found);
    }
}

}  // namespace

std::filesystem::path LocalBackend::pageFolder(const Reports::PageInfo& page) const {
    const auto folder = applicationFolder(page.appOwner.value_or(""), page.appLinkName.value_or(""));
    if (folder.empty() || !localbackend::isPlainName(page.linkName)) return {};
    return folder / "pages";
}

std::filesystem::path LocalBackend::pageCacheFile(const Reports::PageInfo& page) const {
    const auto owner = page.appOwner.value_or("");
    const auto app = page.appLinkName.value_or("");
    if (m_dataFolder.empty() || !localbackend::isPlainName(owner) || !localbackend::isPlainName(app) ||
        !localbackend::isPlainName(page.linkName))
        return {};
    return m_dataFolder / "page_cache" / owner / app / (page.linkName + ".json");
}

Result<nlohmann::json> LocalBackend::pageServerDocument(const Reports::PageInfo& page) const {
    const auto folder = pageFolder(page);
    if (folder.empty()) {
        return Base::makeUnexpected(
            Base::makeError<Base::GenericError>("The page \"" + page.linkName + "\" was not found."));
    }
    const auto text = localbackend::readFile(folder / (page.linkName + ".json"));
    if (!text) return nlohmann::json::object();
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        return Base::makeUnexpected(Base::makeError<Base::GenericError>(
            "The data of the page \"" + page.linkName + "\" is not a JSON object."));
    }
    return doc;
}

void LocalBackend::fetchPage(const Reports::PageInfo& page, bool shouldCacheResponse,
                             CompletionHandler<PageMarkup> completionHandler) {
    if (!isNetworkAvailable()) {
        completionHandler(Result<PageMarkup>(Base::makeUnexpected(localbackend::offlineError())));
        return;
    }
    const auto folder = pageFolder(page);
    std::optional<std::string> markup;
    if (!folder.empty()) markup = localbackend::readFile(folder / (page.linkName + ".xml"));
    if (!markup) {
        failPageCall(completionHandler, "The page \"" + page.linkName + "\" was not found.");
        return;
    }
    PageMarkup answer{*markup, markupCheckSum(*markup)};
    if (shouldCacheResponse) {
        const auto file = pageCacheFile(page);
        std::error_code error;
        if (!file.empty() && (fs::create_directories(file.parent_path(), error), !error)) {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << nlohmann::json{{"markup", answer.markup}, {"checkSum", *answer.checkSum}}.dump();
            if (!out) printOnDebug("LocalBackend: the page cache could not be written: " + file.string());
        }
    }
    completionHandler(std::move(answer));
}

void LocalBackend::fetchPageFromCache(const Reports::PageInfo& page,
                                      CompletionHandler<PageMarkup> completionHandler) {
    const auto file = pageCacheFile(page);
    const auto text = file.empty() ? std::nullopt : localbackend::readFile(file);
    const auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object() || !doc.contains("markup") || !doc.at("markup").is_string()) {
        failPageCall(completionHandler, "The page \"" + page.linkName + "\" has no cached copy.");
        return;
    }
    PageMarkup answer{doc.at("markup").get<std::string>(), std::nullopt};
    if (doc.contains("checkSum") && doc.at("checkSum").is_string())
        answer.checkSum = doc.at("checkSum").get<std::string>();
    completionHandler(std::move(answer));
}

void LocalBackend::fetchExternalData(
    const std::vector<std::string>& ids, const Reports::PageInfo& page,
    CompletionHandler<std::map<std::string, std::string>> completionHandler) {
    if (!isNetworkAvailable()) {
        completionHandler(
            Result<std::map<std::string, std::string>>(Base::makeUnexpected(localbackend::offlineError())));
        return;
    }
    auto doc = pageServerDocument(page);
    if (!doc) {
        completionHandler(Result<std::map<std::string, std::string>>(Base::makeUnexpected(doc.error())));
        return;
    }
    std::map<std::string, std::string> data;
    const auto external = doc->value("externalData", nlohmann::json::object());
    for (const auto& id : ids) {
        if (external.is_object() && external.contains(id) && external.at(id).is_string())
            data.emplace(id, external.at(id).get<std::string>());
    }
    completionHandler(std::move(data));
}

void LocalBackend::fetchUpdatedOML(const std::vector<std::string>& ids, const Reports::PageInfo& page,
                                   CompletionHandler<std::map<std::string, std::string>> completionHandler) {
    if (!isNetworkAvailable()) {
        completionHandler(
            Result<std::map<std::string, std::string>>(Base::makeUnexpected(localbackend::offlineError())));
        return;
    }
    const auto folder = pageFolder(page);
    const auto markup =
        folder.empty() ? std::nullopt : localbackend::readFile(folder / (page.linkName + ".xml"));
    const auto doc = markup ? parsePageXml(*markup) : PageXmlDoc();
    if (!doc) {
        failPageCall(completionHandler, "The page \"" + page.linkName + "\" was not found.");
        return;
    }
    std::map<std::string, std::string> found;
    collectElementMarkup(doc.get(), xmlDocGetRootElement(doc.get()), {ids.begin(), ids.end()}, found);
    completionHandler(std::move(found));
}

void LocalBackend::executeFunction(const std::string& functionName, const Reports::PageInfo& page,
                                   CompletionHandler<ExecuteFuctionResult> completionHandler) {
    if (!isNetworkAvailable()) {
        completionHandler(Result<ExecuteFuctionResult>(Base::makeUnexpected(localbackend::offlineError())));
        return;
    }
    auto doc = pageServerDocument(page);
    if (!doc) {
        completionHandler(Result<ExecuteFuctionResult>(Base::makeUnexpected(doc.error())));
        return;
    }
    const auto functions = doc->value("functions", nlohmann::json::object());
    if (!functions.is_object() || !functions.contains(functionName) ||
        !functions.at(functionName).is_object()) {
        failPageCall(completionHandler, "The page function \"" + functionName + "\" was not found.");
        return;
    }
    const auto& entry = functions.at(functionName);
    const auto kind = entry.value("kind", 0);
    if (kind < 0 || kind > 3) {
        failPageCall(completionHandler,
                     "The page function \"" + functionName + "\" answers no known outcome.");
        return;
    }
    const auto text = [&](const char* key) -> std::optional<std::string> {
        if (entry.contains(key) && entry.at(key).is_string()) return entry.at(key).get<std::string>();
        return std::nullopt;
    };
    ExecuteFuctionResult result;
    result.kind = static_cast<ExecuteFuctionResult::Kind>(kind);
    result.title = text("title");
    result.message = text("message");
    if (auto url = text("url")) {
        result.task = ExecuteFuctionResult::Task{*url, text("window").value_or("new window"),
                                                 text("iframeName").value_or("")};
    }
    completionHandler(std::move(result));
}

void LocalBackend::downloadPageImage(const std::string& fileName, const Reports::PageInfo& page,
                                     CompletionHandler<std::vector<std::uint8_t>> completionHandler) {
    if (!isNetworkAvailable()) {
        completionHandler(
            Result<std::vector<std::uint8_t>>(Base::makeUnexpected(localbackend::offlineError())));
        return;
    }
    const auto folder = applicationFolder(page.appOwner.value_or(""), page.appLinkName.value_or(""));
    const auto bytes = folder.empty() || !localbackend::isPlainName(fileName)
                           ? std::nullopt
                           : localbackend::readFile(folder / "files" / fileName);
    if (!bytes) {
        failPageCall(completionHandler, "The file \"" + fileName + "\" was not found.");
        return;
    }
    completionHandler(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
}

}  // namespace RIRavaRodidirov
