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

#include "RIRavaRodidirov/JSONReading.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/WriteIdentity.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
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

// A page file there but refused (past its size, damaged) is the input's
// fault, told as such so the screen says why rather than asking to retry.
template <class T>
void refusePageCall(CompletionHandler<T>& handler, std::string message) {
    handler(Result<T>(Base::makeUnexpected(Base::makeError<PlexoraError::CommonError>(
        PlexoraError::CommonError::Case::data, PlexoraError::CommonError::invalidInputDetail,
        std::move(message)))));
}

// Taken over the markup bytes as read from the file, before any parsing, so a change in white
// space alone gives another checksum.
std::string markupCheckSum(const std::string& markup) {
    return writeDigest(markup);
}

// Lets unique_ptr release the libxml2 tree with xmlFreeDoc. Nodes belong to their document, so no
// node pointer may be used after the owner is gone.
struct PageXmlDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using PageXmlDoc = std::unique_ptr<xmlDoc, PageXmlDocFree>;

// Gives a null pointer when the markup is not well formed, as no recovery option is set. The
// options keep libxml2 from fetching anything over the network and from printing its errors and
// warnings, so callers must test the result.
PageXmlDoc parsePageXml(const std::string& markup) {
    return PageXmlDoc(xmlReadMemory(markup.data(), static_cast<int>(markup.size()), "page.xml", nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

std::string nodeMarkup(xmlDoc* doc, xmlNode* node) {
    xmlBuffer* buffer = xmlBufferCreate();
    // Level 0 and format 0 write the element without added indentation, so the text stays close to
    // the page's own markup.
    xmlNodeDump(buffer, doc, node, 0, 0);
    // The text is copied out by length before the buffer is freed; the content pointer is not
    // valid afterwards.
    std::string text(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                     static_cast<std::size_t>(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    return text;
}

// The first element (document order) of each asked id.
void collectElementMarkup(xmlDoc* doc, xmlNode* node, const std::set<std::string>& ids,
                          std::map<std::string, std::string>& found) {
    // Walks the siblings in a loop and goes into children by recursion. An element is tested
    // before its children, so when a parent and its child share an id, the parent is the one kept.
    for (xmlNode* child = node; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE) continue;
        if (xmlChar* id = xmlGetProp(child, reinterpret_cast<const xmlChar*>("id"))) {
            const std::string text(reinterpret_cast<const char*>(id));
            // xmlGetProp returns a copy that the caller owns, so it is freed here, after its text
            // has been taken over.
            xmlFree(id);
            // The search goes on inside a found element. If both an outer and an inner id are
            // asked for, the inner markup appears in both answers.
            if (ids.count(text) && !found.count(text)) found.emplace(text, nodeMarkup(doc, child));
        }
        collectElementMarkup(doc, child->children, ids, found);
    }
}

}  // namespace

// An empty path means the page cannot be located, and each caller tests for it. An absent owner or
// application is passed on as an empty name.
std::filesystem::path LocalBackend::pageFolder(const Reports::PageInfo& page) const {
    const auto folder = applicationFolder(page.appOwner.value_or(""), page.appLinkName.value_or(""));
    // The link name is checked here although it is not part of the returned folder, because
    // callers append it to build the .xml and .json names.
    if (folder.empty() || !localbackend::isPlainName(page.linkName)) return {};
    return folder / "pages";
}

// Empty when there is no data folder or when one of the three names is not plain; then the page is
// neither kept nor found in the cache. Each name becomes a step of the path, so each is checked.
std::filesystem::path LocalBackend::pageCacheFile(const Reports::PageInfo& page) const {
    const auto owner = page.appOwner.value_or("");
    const auto app = page.appLinkName.value_or("");
    if (m_dataFolder.empty() || !localbackend::isPlainName(owner) || !localbackend::isPlainName(app) ||
        !localbackend::isPlainName(page.linkName))
        return {};
    // Owner "o1", application "shop" and page "Home" give page_cache/o1/shop/Home.json, so pages
    // of the same name in different applications do not overwrite each other.
    return m_dataFolder / "page_cache" / owner / app / (page.linkName + ".json");
}

// Has three outcomes: an error when the page cannot be located or its data cannot be read, an
// empty object when there is no data file, and otherwise the document.
Result<nlohmann::json> LocalBackend::pageServerDocument(const Reports::PageInfo& page) const {
    const auto folder = pageFolder(page);
    if (folder.empty()) {
        return Base::makeUnexpected(
            Base::makeError<Base::GenericError>("The page \"" + page.linkName + "\" was not found."));
    }
    auto doc = localbackend::readSampleDocument(localbackend::SampleDocument::pageData,
                                                folder / (page.linkName + ".json"));
    if (!doc) {
        return Base::makeUnexpected(
            Base::makeError<Base::GenericError>("The data of the page \"" + page.linkName +
                                                "\" cannot be read: " + doc.error()->localizedDescription()));
    }
    // A page without a data file is normal. With an empty object the callers simply find no
    // external data and no functions.
    if (!*doc) return nlohmann::json::object();
    return std::move(**doc);
}

// Answers through the handler exactly once on each path. Reading the page decides the answer;
// keeping a copy afterwards can only add a debug message.
void LocalBackend::fetchPage(const Reports::PageInfo& page, bool shouldCacheResponse,
                             CompletionHandler<PageMarkup> completionHandler) {
    if (!isNetworkAvailable()) {
        completionHandler(Result<PageMarkup>(Base::makeUnexpected(localbackend::offlineError())));
        return;
    }
    const auto folder = pageFolder(page);
    // Stays empty both for a page that cannot be located and for a file that is not there, so the
    // two share one "not found" answer. An empty file is still a page.
    std::optional<std::string> markup;
    if (!folder.empty()) {
        auto read = localbackend::readExistingDocument(localbackend::SampleDocument::pageMarkup,
                                                       folder / (page.linkName + ".xml"));
        // A read error is told apart from an absent file: the first is refused as bad input, the
        // second falls through to "not found" below.
        if (!read) {
            refusePageCall(completionHandler, "The page \"" + page.linkName + "\" cannot be read: " +
                                                  read.error()->localizedDescription());
            return;
        }
        markup = std::move(*read);
    }
    if (!markup) {
        failPageCall(completionHandler, "The page \"" + page.linkName + "\" was not found.");
        return;
    }
    // No markup holds a NUL; a file padded with them is damaged, and each
    // would be escaped six bytes wide into the answer and its kept copy.
    if (markup->find('\0') != std::string::npos) {
        refusePageCall(completionHandler,
                       "The page \"" + page.linkName + "\" cannot be read: its markup holds a NUL byte.");
        return;
    }
    PageMarkup answer{*markup, markupCheckSum(*markup)};
    if (shouldCacheResponse) {
        // May be empty, and then no copy is written and nothing is logged; the caller gets the
        // page either way.
        const auto file = pageCacheFile(page);
        std::error_code error;
        // The page still answers when its copy cannot be kept (markup that is
        // not UTF-8 has no JSON form); only the offline copy is missing.
        const auto copy =
            jsonreading::write(nlohmann::json{{"markup", answer.markup}, {"checkSum", *answer.checkSum}},
                               "The cached copy of the page \"" + page.linkName + "\"");
        if (!copy) {
            printOnDebug("LocalBackend: " + copy.error()->localizedDescription());
        } else if (!file.empty() && (fs::create_directories(file.parent_path(), error), !error)) {
            // Truncating replaces the earlier copy of the page as a whole, so markup and checksum
            // in the file come from the same fetch.
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << *copy;
            if (!out) printOnDebug("LocalBackend: the page cache could not be written: " + file.string());
        }
    }
    // Moved only now because the copy above still reads the answer's markup and checksum.
    completionHandler(std::move(answer));
}

// Does not ask whether the network is available, since this is the path for showing a page without
// it. Any damage to the copy is logged and then told to the caller as having no copy.
void LocalBackend::fetchPageFromCache(const Reports::PageInfo& page,
                                      CompletionHandler<PageMarkup> completionHandler) {
    namespace jr = jsonreading;
    const auto file = pageCacheFile(page);
    // A page with no cache path is treated like one whose file does not exist: no document, but no
    // error to log either.
    auto doc = file.empty() ? Base::Expected<std::optional<nlohmann::json>, Base::Error>(std::nullopt)
                            : localbackend::readSampleDocument(localbackend::SampleDocument::pageCache, file);
    if (!doc)
        printOnDebug("LocalBackend: a damaged page copy is ignored: " + doc.error()->localizedDescription());
    std::optional<PageMarkup> answer;
    // Both levels matter: the read must have succeeded and must have found a document.
    if (doc && *doc) {
        try {
            // Without markup there is no answer, but a copy without a checksum is still used, with
            // the checksum left as it was read.
            if (auto markup = jr::optionalText(**doc, "markup", ""))
                answer = PageMarkup{std::move(*markup), jr::optionalText(**doc, "checkSum", "")};
        } catch (const jr::Fault& fault) {
            printOnDebug("LocalBackend: a damaged page copy is ignored: " +
                         localbackend::documentFault(file, fault));
        }
    }
    if (!answer) {
        failPageCall(completionHandler, "The page \"" + page.linkName + "\" has no cached copy.");
        return;
    }
    completionHandler(std::move(*answer));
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
    namespace jr = jsonreading;
    // Holds only the ids that have a value; an unknown id is left out without an error, so callers
    // must look up and not assume. An id asked twice is stored once.
    std::map<std::string, std::string> data;
    try {
        const auto* external = jr::optionalObject(*doc, "externalData", "");
        for (const auto& id : ids) {
            const auto* value = external ? jr::find(*external, id) : nullptr;
            // The second argument is the place named if the value is faulty, such as
            // "externalData.total". One faulty value among those asked for fails the whole call,
            // and the values gathered so far are dropped.
            if (value) data.emplace(id, jr::textValue(*value, "externalData." + id));
        }
    } catch (const jr::Fault& fault) {
        failPageCall(completionHandler, "The data of the page \"" + page.linkName +
                                            "\" cannot be read: " + page.linkName + ".json: " + fault.what());
        return;
    }
    // Called after the try block, so a Fault thrown by the handler itself would not be taken for a
    // damaged page file.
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
    // The markup is read from disk again on each call and not taken from the cached copy, so edits
    // to the page file show up here.
    const auto markup = folder.empty() ? std::nullopt
                                       : localbackend::readDocument(localbackend::SampleDocument::pageMarkup,
                                                                    folder / (page.linkName + ".xml"));
    const auto doc = markup ? parsePageXml(*markup) : PageXmlDoc();
    // An unlocated page, an unread file and markup that does not parse all end in a null document,
    // and all are answered as not found.
    if (!doc) {
        failPageCall(completionHandler, "The page \"" + page.linkName + "\" was not found.");
        return;
    }
    std::map<std::string, std::string> found;
    // Putting the ids in a set removes duplicates. The result holds text copies, so it does not
    // depend on the parsed document, and ids without an element are absent from it.
    collectElementMarkup(doc.get(), xmlDocGetRootElement(doc.get()), {ids.begin(), ids.end()}, found);
    completionHandler(std::move(found));
}

// Looks up what the page's data file says the function answers and turns it into a result; no
// function code runs here.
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
    namespace jr = jsonreading;
    ExecuteFuctionResult result;
    try {
        const auto* functions = jr::optionalObject(*doc, "functions", "");
        const auto* found = functions ? jr::find(*functions, functionName) : nullptr;
        // A page without a "functions" object and one without this name get the same answer.
        if (!found) {
            failPageCall(completionHandler, "The page function \"" + functionName + "\" was not found.");
            return;
        }
        const auto where = "functions." + functionName;
        const auto& entry = jr::object(*found, where);
        const auto kind = jr::integer(entry, "kind", where, 0);
        // The range must be checked before the cast below, which would accept any number: 3
        // passes, while 4 or -1 is answered as an error instead of becoming an unnamed Kind.
        if (kind < 0 || kind > 3) {
            failPageCall(completionHandler,
                         "The page function \"" + functionName + "\" answers no known outcome.");
            return;
        }
        result.kind = static_cast<ExecuteFuctionResult::Kind>(kind);
        result.title = jr::optionalText(entry, "title", where);
        result.message = jr::optionalText(entry, "message", where);
        // The url decides whether there is a task at all. Without one, "window" and "iframeName"
        // are not even read, and the result carries only its kind, title and message.
        if (auto url = jr::optionalText(entry, "url", where)) {
            result.task = ExecuteFuctionResult::Task{*url, jr::text(entry, "window", where, "new window"),
                                                     jr::text(entry, "iframeName", where)};
        }
    } catch (const jr::Fault& fault) {
        failPageCall(completionHandler, "The page function \"" + functionName +
                                            "\" cannot be read: " + page.linkName + ".json: " + fault.what());
        return;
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
    // Only the page's owner and application matter here, since images belong to the application;
    // the page's link name plays no part.
    const auto folder = applicationFolder(page.appOwner.value_or(""), page.appLinkName.value_or(""));
    // The file name must be plain because it is appended to the folder; a refused name is answered
    // just like a file that is not there.
    const auto bytes = folder.empty() || !localbackend::isPlainName(fileName)
                           ? std::nullopt
                           : localbackend::readFile(folder / "files" / fileName);
    if (!bytes) {
        failPageCall(completionHandler, "The file \"" + fileName + "\" was not found.");
        return;
    }
    // Copies the characters read into unsigned bytes, the form the handler expects; an empty file
    // gives an empty vector and counts as success.
    completionHandler(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
}

}  // namespace RIRavaRodidirov
