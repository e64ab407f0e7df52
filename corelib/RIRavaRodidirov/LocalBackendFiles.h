#pragma once
// What every part of the local backend shares: the error of a call made
// offline, the sample files it reads by names from outside, and the numbers
// its stores key records by.

#include "RIRavaRodidirov/LocalBackend.h"

#include "Base/Error.h"
#include "Base/Expected.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace RIRavaRodidirov::localbackend {

// Every document the local backend decodes from the sample folder (and the
// page cache it writes beside it), read only through readDocument below.
// Each names the fuzz harness (fuzz/NAME.cpp, seeds in fuzz/corpus/NAME) that
// feeds it through the calls the screens make; a test fails when a row has
// none. Files passed on undecoded (images, AR archives, HTML) are not here.
enum class SampleDocument {
    application,
    form,
    report,
    launcher,
    comments,
    approvals,
    notifications,
    crm,
    places,
    addresses,
    fonts,
    pageMarkup,
    pageCache,
    pageData,
    arSets,
    formWorkflows,
    pivot,
};

struct SampleDocumentKind {
    SampleDocument document;
    const char* file;     // where it lies, for messages and the harness's notes
    const char* harness;  // fuzz/<harness>.cpp
    // The most bytes a document of the kind may hold: far past any the
    // system writes (forms and reports carry their seed records, markup is
    // held to its element count), so a file grown past it is damaged and
    // refused before it is read.
    std::uintmax_t maxBytes;
};

inline constexpr std::uintmax_t MiB = 1024 * 1024;

inline constexpr SampleDocumentKind sampleDocuments[] = {
    {SampleDocument::application, "apps/<owner>/<app>/application.json", "application", 16 * MiB},
    {SampleDocument::form, "apps/<owner>/<app>/forms/<form>.json", "form_definition", 256 * MiB},
    {SampleDocument::report, "apps/<owner>/<app>/reports/<report>.json", "report_definition", 256 * MiB},
    {SampleDocument::launcher, "apps/<owner>/<app>/launchers/<report>.json", "launcher", 16 * MiB},
    {SampleDocument::comments, "apps/<owner>/<app>/comments.json", "comments", 64 * MiB},
    {SampleDocument::approvals, "apps/<owner>/<app>/approvals.json", "approvals", 64 * MiB},
    {SampleDocument::notifications, "notifications.json", "notifications", 64 * MiB},
    {SampleDocument::crm, "crm.json", "crm", 64 * MiB},
    {SampleDocument::places, "places.json", "places", 64 * MiB},
    {SampleDocument::addresses, "addresses.json", "addresses", 64 * MiB},
    {SampleDocument::fonts, "fonts.json", "fonts", 16 * MiB},
    {SampleDocument::pageMarkup, "apps/<owner>/<app>/pages/<page>.xml", "page_markup", 16 * MiB},
    // Kept markup with its escapes.
    {SampleDocument::pageCache, "<data>/page_cache/<owner>/<app>/<page>.json", "page_markup", 128 * MiB},
    {SampleDocument::pageData, "apps/<owner>/<app>/pages/<page>.json", "page_data", 64 * MiB},
    {SampleDocument::arSets, "apps/<owner>/<app>/ar/sets.json", "ar_sets", 16 * MiB},
    {SampleDocument::formWorkflows, "apps/<owner>/<app>/workflows/<form>.json", "form_workflows", 64 * MiB},
    {SampleDocument::pivot, "apps/<owner>/<app>/pivots/<pivot>.json", "pivot", 16 * MiB},
};

// The row of a kind.
constexpr const SampleDocumentKind& sampleDocumentKind(SampleDocument document) {
    for (const auto& kind : sampleDocuments)
        if (kind.document == document) return kind;
    return sampleDocuments[0];
}

// A file's bytes: none only when it is missing; any other failure to open
// or read it (no permission, a link loop, a folder, more than `maxBytes`)
// is an error naming it. The file is read once, into a text of its size.
Base::Expected<std::optional<std::string>, Base::Error> readExistingFile(
    const std::filesystem::path& path, std::uintmax_t maxBytes = UINTMAX_MAX);

// The document's bytes; none when the file is missing or cannot be read
// (the reason logged).
std::optional<std::string> readDocument(SampleDocument document, const std::filesystem::path& path);
// The same, with a file that exists but cannot be read as an error.
Base::Expected<std::optional<std::string>, Base::Error> readExistingDocument(
    SampleDocument document, const std::filesystem::path& path);

// The JSON object a document holds, depth-guarded: none when the file is
// missing, an error naming the document when it cannot be read or holds
// anything else.
Base::Expected<std::optional<nlohmann::json>, Base::Error> readSampleDocument(
    SampleDocument document, const std::filesystem::path& path);

// A member of a document that cannot be read, as a message naming both:
// "crm.json: Contacts[2].displayText: a text is expected".
std::string documentFault(const std::filesystem::path& path, const std::exception& fault);

Base::Error offlineError();

// Names from outside become path components: only plain names pass, so a
// link name can never climb out of the sample folder.
bool isPlainName(const std::string& name);

// A stored record or entry number: all digits, above zero.
std::optional<long long> positiveNumber(const std::string& text);

// A file passed on undecoded (an image, an archive, a page's HTML).
std::optional<std::string> readFile(const std::filesystem::path& path);

// readSampleDocument where a document that cannot be read counts as missing,
// logged.
std::optional<nlohmann::json> readSampleObject(SampleDocument document, const std::filesystem::path& path);

}  // namespace RIRavaRodidirov::localbackend
