/*
 * Answers the app's data requests from JSON and HTML documents in a sample folder and from an
 * SQLite file in a data folder, or from memory when there is no data folder. A report request
 * typically waits its turn for the store, reads and decodes the report's document, makes sure the
 * sample records are seeded, then queries the record store and calls the completion handler. Three
 * shared states carry this: the stores opened once, the seeds under way with their waiting
 * answers, and a small cache of decoded definitions. Closures hold these weakly or by shared
 * pointer, and the destructor marks the seeding state closed and waits for running roads before it
 * lets the stores go.
 */
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/LocalBackendFiles.h"

#include "RIRavaRodidirov/AddressMapInfo.h"
#include "RIRavaRodidirov/CallGuard.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Form/Services/SampleWorkflows.h"
#include "RIRavaRodidirov/JSONReading.h"
#include "RIRavaRodidirov/KQNotification.h"
#include "RIRavaRodidirov/OfflineEntries.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Report/Cacher.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/Report/KanbanReport.h"
#include "RIRavaRodidirov/Report/MapReport.h"
#include "RIRavaRodidirov/Report/PivotPageServer.h"
#include "RIRavaRodidirov/Report/RecordComments.h"
#include "RIRavaRodidirov/Report/ReportDefinition.h"
#include "RIRavaRodidirov/Report/ReportRecordStore.h"
#include "RIRavaRodidirov/SQLiteStatement.h"
#include "RIRavaRodidirov/SectionList.h"
#include "RIRavaRodidirov/SectionListCoding.h"
#include "RIRavaRodidirov/WriteKey.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/Thread.h"
#include "Promise/Promise.h"

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <tuple>

namespace RIRavaRodidirov {

namespace localbackend {

// The one error with which the network fetches answer while isNetworkAvailable is false. They test
// that before reading a document, so being offline is never mistaken for a missing page, report or
// application.
Base::Error offlineError() {
    using PlexoraError::CommonError;
    return Base::makeError<CommonError>(CommonError::Case::connection, CommonError::notConnectedDetail,
                                        std::string("The Internet connection appears to be offline."));
}

// Decides whether a name from a request may become one component of a path. With no slash among
// the accepted characters and "." and ".." refused, a joined path cannot climb out of its folder;
// "a..b" passes, being an ordinary file name. The ranges are compared directly, so the answer does
// not depend on the locale, and an accented letter is refused.
bool isPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// Reads a whole text as a number above zero. "12" gives 12; "12a", " 12", "+12", "0", "-3" and the
// empty text give none, and so does a number too large for long long, which from_chars reports as
// an error instead of wrapping.
std::optional<long long> positiveNumber(const std::string& text) {
    long long value = 0;
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The stop test is what refuses trailing text: for "12a" from_chars succeeds with 12 but stops
    // at the "a".
    if (error != std::errc() || stop != end || value <= 0) return std::nullopt;
    return value;
}

// Keeps three outcomes apart: an empty optional when nothing is at the path, an error when
// something is there but cannot be read, and the bytes otherwise. Callers rely on the difference,
// since a missing document often just means "none" while an unreadable one must be reported.
Base::Expected<std::optional<std::string>, Base::Error> readExistingFile(const std::filesystem::path& path,
                                                                         std::uintmax_t maxBytes) {
    const auto name = path.filename().string();
    // Messages carry the file's name only, not the folder it lies in.
    auto refused = [&](const std::string& why) {
        return Base::makeUnexpected(
            Base::makeError<Base::GenericError>(name + " cannot be read: " + why + "."));
    };
    // With an error code passed in, status reports a failure through it and does not throw.
    std::error_code code;
    const auto status = std::filesystem::status(path, code);
    // A missing file may show up in the error code or in the status type, so both are tested. A
    // path that runs through an ordinary file (not_a_directory) counts as missing too.
    if (code == std::errc::no_such_file_or_directory || code == std::errc::not_a_directory ||
        (!code && status.type() == std::filesystem::file_type::not_found))
        return std::optional<std::string>();
    if (code) return refused(code.message());
    // Tested before opening, because on Linux a folder can be opened as a stream and fails only
    // once it is read; the message would then not say what is wrong.
    if (std::filesystem::is_directory(status)) return refused("it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) return refused(std::error_code(errno, std::generic_category()).message());
    // Sized from the open file, so that a file grown since it was looked at
    // is still held to the limit.
    in.seekg(0, std::ios::end);
    const auto end = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg gives -1 when the position cannot be told, so the sign is tested before the cast
    // below, which would turn -1 into an enormous size.
    if (end < 0 || !in) return refused("the read failed");
    const auto size = static_cast<std::uintmax_t>(end);
    // A file of exactly maxBytes is still read. The test comes before the buffer is made, so an
    // oversized file costs no memory.
    if (size > maxBytes)
        return refused("it holds " + std::to_string(size) + " bytes, more than the " +
                       std::to_string(maxBytes) + " a document of its kind may hold");
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // A file that shrank after it was measured gives fewer bytes than asked for; it is refused,
    // because the rest of the buffer would still hold zero bytes.
    if (in.gcount() != static_cast<std::streamsize>(size)) return refused("the read failed");
    return std::optional<std::string>(std::move(bytes));
}

// For callers that go on without the file: a failure is logged and becomes none, so they cannot
// tell an unreadable file from a missing one. Use readExistingFile where the user should learn the
// reason.
std::optional<std::string> readFile(const std::filesystem::path& path) {
    auto read = readExistingFile(path);
    if (!read) {
        printOnDebug("LocalBackend: " + read.error()->localizedDescription());
        return std::nullopt;
    }
    return std::move(*read);
}

// Like readFile, but held to the size limit of the document's kind. A document over its limit
// therefore looks missing to the caller, and only the log says why.
std::optional<std::string> readDocument(SampleDocument document, const std::filesystem::path& path) {
    auto read = readExistingDocument(document, path);
    if (!read) {
        printOnDebug("LocalBackend: " + read.error()->localizedDescription());
        return std::nullopt;
    }
    return std::move(*read);
}

Base::Expected<std::optional<std::string>, Base::Error> readExistingDocument(
    SampleDocument document, const std::filesystem::path& path) {
    return readExistingFile(path, sampleDocumentKind(document).maxBytes);
}

// Adds parsing to the read and insists on an object at the top, so that callers may look up
// members straight away. A missing file is a success holding an empty optional; a document such as
// [] or 5 is an error naming the file.
Base::Expected<std::optional<nlohmann::json>, Base::Error> readSampleDocument(
    SampleDocument kind, const std::filesystem::path& path) {
    auto read = readExistingDocument(kind, path);
    if (!read) return Base::makeUnexpected(read.error());
    const auto& text = *read;
    if (!text) return std::optional<nlohmann::json>();
    const auto name = path.filename().string();
    auto document = jsonreading::parse(*text, name);
    if (!document) return Base::makeUnexpected(document.error());
    if (!document->is_object())
        return Base::makeUnexpected(Base::makeError<Base::GenericError>(name + " is not a JSON object."));
    return std::optional<nlohmann::json>(std::move(*document));
}

// Positions inside a document, such as "sections[2]", do not say which document is meant, so the
// file's name goes in front of the fault's text.
std::string documentFault(const std::filesystem::path& path, const std::exception& fault) {
    return path.filename().string() + ": " + fault.what();
}

// The lenient form of readSampleDocument: a document that is missing, unreadable, malformed or no
// object gives none, and all of these but the missing one are logged.
std::optional<nlohmann::json> readSampleObject(SampleDocument kind, const std::filesystem::path& path) {
    auto document = readSampleDocument(kind, path);
    if (!document) {
        printOnDebug("LocalBackend: " + document.error()->localizedDescription());
        return std::nullopt;
    }
    return std::move(*document);
}

}  // namespace localbackend

namespace {

using localbackend::isPlainName;
using localbackend::offlineError;
using localbackend::readFile;

namespace fs = std::filesystem;
using nlohmann::json;
using PlexoraError::CommonError;

// A missing environment is stored as an empty text, since the cache's column is NOT NULL and is
// compared with "=". Reading and writing the cache both use this function, which is what makes
// their keys agree.
std::string environmentKey(const OptionalEnvironmentInfo& info) {
    return info ? std::string(rawValue(info->environment)) : std::string();
}

// GCC 12 wrongly reports the unused vector of a failed result as uninitialised
// when it inlines the move; keep that move here, out of line, and quiet.
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// Turns an error into a failed result and hands it to the handler. The handler is taken by
// reference and has been answered once this returns, so the caller must leave without calling it
// again.
template <class T>
[[gnu::noinline]] void answerFailure(CompletionHandler<T>& handler, Base::Error error) {
    handler(Result<T>(Base::makeUnexpected(std::move(error))));
}
#pragma GCC diagnostic pop

// A decimal text of the map request as a number, or none.
std::optional<double> requestNumber(const std::string& text) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be a number: "40.7" is taken, "40.7N" and " 40.7" are not. from_chars
    // also accepts "inf" and "nan", which isfinite refuses; a NaN would otherwise slip through the
    // range tests in requestedArea, as every comparison with it is false.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// The area a map request asks for: none when it names no centre; a failure
// when its texts are no centre, distance and unit.
Result<std::optional<Reports::ReportRecordStore::MapArea>> requestedArea(
    const Reports::MapReportAPIConfiguration& configuration) {
    using Area = std::optional<Reports::ReportRecordStore::MapArea>;
    // Only when both texts are empty does the request count as naming no centre, whatever its
    // distance and unit say. With just one of them empty it goes on and fails below, because an
    // empty text is no number.
    if (configuration.latitude.empty() && configuration.longitude.empty()) return Area();
    const auto latitude = requestNumber(configuration.latitude);
    const auto longitude = requestNumber(configuration.longitude);
    const auto distance = requestNumber(configuration.distance);
    const bool units = configuration.units == "1" || configuration.units == "2";
    // The limits themselves are valid: latitudes from -90 to 90, longitudes from -180 to 180, and
    // a distance of 0.
    if (!latitude || !longitude || !distance || !units || std::abs(*latitude) > 90 ||
        std::abs(*longitude) > 180 || *distance < 0) {
        return Base::makeUnexpected(
            Base::makeError<Base::GenericError>(std::string("The map request names no valid area.")));
    }
    constexpr double kilometresPerMile = 1.609344;
    // The record store's area is given in kilometres, and unit "1" is miles: a distance of "10"
    // becomes 16.09344 with unit "1" and stays 10 with unit "2".
    const double kilometres = configuration.units == "1" ? *distance * kilometresPerMile : *distance;
    return Area(Reports::ReportRecordStore::MapArea{{*latitude, *longitude}, kilometres});
}

// As with the environment, no user becomes an empty text, so a list fetched without a user has a
// cache row of its own beside those of named users.
std::string userKey(const OptionalEnvironmentInfo& info) {
    return info && info->userID ? *info->userID : std::string();
}

}  // namespace

// The backend's section lists (the cached and the offline ones); every
// statement binds its values. Opened for reading only where the file cannot
// be written: the lists it holds still open, each write is refused with the
// reason; a file that cannot be opened at all fails every statement.
class LocalBackend::Store : public SQLiteStore {
public:
    // The primary keys decide what INSERT OR REPLACE overwrites. The cache keeps one list for each
    // combination of owner, application, environment and user; the offline table keeps one for
    // each owner and application, so saving the list for another environment replaces the earlier
    // one.
    explicit Store(const fs::path& folder)
        : SQLiteStore(
              "The local store", folder / databaseFileName,
              {"CREATE TABLE IF NOT EXISTS section_list_cache (owner TEXT NOT NULL, app TEXT NOT NULL, "
               "environment TEXT NOT NULL, user_id TEXT NOT NULL, body TEXT NOT NULL, "
               "PRIMARY KEY (owner, app, environment, user_id))",
               "CREATE TABLE IF NOT EXISTS offline_section_list (owner TEXT NOT NULL, app TEXT NOT NULL, "
               "body TEXT NOT NULL, PRIMARY KEY (owner, app))"}) {}

    // For statements that return nothing of interest: only success or the error comes back, and
    // any rows are dropped.
    Result<Base::Unit> put(const char* sql, const std::vector<std::string>& values) {
        auto ran = run(sql, values);
        if (!ran) return Base::makeUnexpected(ran.error());
        return Base::Unit{};
    }

    // The first column of the first row; none when there is no row.
    Result<std::optional<std::string>> get(const char* sql, const std::vector<std::string>& values) {
        auto ran = run(sql, values);
        if (!ran) return Base::makeUnexpected(ran.error());
        // Both tests are needed before front() is used, which is undefined on an empty vector.
        if (ran->rows.empty() || ran->rows.front().empty()) return std::optional<std::string>();
        return std::optional<std::string>(std::move(ran->rows.front().front()));
    }

private:
    // Both put and get pass through here. The mutex is held for the whole statement, so threads
    // sharing this store run their statements one after another; the values are bound as
    // parameters in the order of the question marks.
    Result<SQLiteOutcome> run(const char* sql, const std::vector<std::string>& values) {
        std::lock_guard lock(mutex());
        auto ran = runStatement(sql, std::vector<SQLiteValue>(values.begin(), values.end()));
        if (!ran) return Base::makeUnexpected(failure(ran.error()));
        return std::move(*ran);
    }
};

// The report seeds under way and the answers waiting for them.
struct LocalBackend::Seeding {
    // Guards closed, roadsUnderWay and waiting. It is not recursive and must be released before an
    // answer or a road is called, because those may come back and lock it again.
    std::mutex mutex;
    // Set once, by the destructor. Code that is about to use the backend through a plain pointer
    // tests it under the mutex and gives up when it is set.
    bool closed = false;
    // Roads of the backend running on the store roads' queue.
    int roadsUnderWay = 0;
    // Signalled each time roadsUnderWay goes down; the destructor waits on it for zero.
    std::condition_variable changed;
    // The answers waiting for each report's seed, by owner, application and report.
    std::map<std::tuple<std::string, std::string, std::string>,
             std::vector<Base::UniqueFunction<void(Result<Base::Unit>)>>>
        waiting;
    // Large seeds take turns on a queue of their own; smaller ones, seeded
    // on another, never wait behind them.
    std::shared_ptr<Dispatch::DispatchQueue> largeSeeds =
        Dispatch::DispatchQueue::create("plexora.localbackend.seed", Dispatch::DispatchQoS::utility);
    std::shared_ptr<Dispatch::DispatchQueue> smallSeeds = Dispatch::DispatchQueue::create(
        "plexora.localbackend.seed.small", Dispatch::DispatchQoS::userInitiated);
};

// Opened once, by the store roads' queue or by whoever needs the stores
// first (one waits for the other).
struct LocalBackend::Opened {
    // Must be set before the first call of waited, which reads it only once. An empty folder means
    // records in memory and no section lists.
    std::filesystem::path folder;
    std::once_flag once;
    // Stays null when there is no data folder, so whoever asks for it has to test it.
    std::unique_ptr<Store> store;
    std::shared_ptr<Reports::ReportRecordStore> records;

    // Opens the stores on the first call and makes callers arriving meanwhile wait until that is
    // done; later calls return at once. It can therefore block for as long as the opening takes,
    // which matters on the main thread.
    Opened& waited() {
        std::call_once(once, [this] {
            if (folder.empty()) {
                records = std::make_shared<Reports::ReportRecordStore>(fs::path());
                return;
            }
            // Both stores are given the same database file, so another program's lock on it
            // concerns the section lists and the records alike.
            store = std::make_unique<Store>(folder);
            records = std::make_shared<Reports::ReportRecordStore>(folder / databaseFileName);
            // A restart orders its changes after every one the store holds.
            writeattempts::heardTurn(records->latestTurn());
        });
        return *this;
    }
};

// Each path's text with what it decoded to. A definition is kept only up to a size, and only so
// many, so the cache stays small beside the documents.
struct LocalBackend::DecodedReports {
    // 1 << 20 is 1,048,576 bytes. A text of exactly that size is still kept; a longer one is
    // decoded again on every call.
    static constexpr std::size_t kMaxKeptText = 1 << 20;
    // When this many are held, the next one stored empties the map first. That needs no record of
    // which entry was used last, at the price of decoding the dropped ones again.
    static constexpr std::size_t kMaxKept = 128;
    std::mutex mutex;
    std::map<std::string, std::pair<std::string, Reports::ReportDefinition>> byPath;
};

// Sets up the shared states before any work is queued. With a data folder the stores open on the
// store roads' queue, so building the backend does not wait for the database; without one they
// open here.
LocalBackend::LocalBackend(fs::path sampleAppFolder, fs::path dataFolder)
    : m_sampleAppFolder(std::move(sampleAppFolder)),
      m_dataFolder(std::move(dataFolder)),
      m_opened(std::make_shared<Opened>()) {
    m_seeding = std::make_shared<Seeding>();
    m_decodedReports = std::make_shared<DecodedReports>();
    // Has to come before either way of opening below, as the folder is looked at only during the
    // opening.
    m_opened->folder = m_dataFolder;
    // Without a data folder the records live in memory, which no other program holds.
    if (m_dataFolder.empty()) {
        m_opened->waited();
        return;
    }
    std::error_code ec;
    // The error code keeps a failure from throwing. It is not reported here; a folder that could
    // not be made shows when the stores are opened in it.
    fs::create_directories(m_dataFolder, ec);
    // Captures the shared Opened and not the backend, so the queued opening stays valid even if
    // the backend is destroyed before its turn comes.
    onStoreRoads([alive = m_opened] { alive->waited(); });
}

// Waits for the stores to be open. The result is null without a data folder, and the pointer is
// good only as long as the backend lives.
LocalBackend::Store* LocalBackend::store() {
    return m_opened->waited().store.get();
}

// Gives a reference to the backend's own pointer. Closures that may run later take a copy of it,
// which keeps the record store alive until they are done.
const std::shared_ptr<Reports::ReportRecordStore>& LocalBackend::recordStore() {
    return m_opened->waited().records;
}

// Answers still waiting for a seed are dropped with the backend. Its roads
// under way on the store roads' queue end first (those asked later find it
// closed), and its files stand opened (made) once it is gone.
LocalBackend::~LocalBackend() {
    // The flag is set under the same mutex with which a road tests it and counts itself in, so
    // after this point no new road can begin and the count can only fall. The backend must not be
    // destroyed from inside a counted road: the wait would be for the very road that is waiting.
    std::unique_lock lock(m_seeding->mutex);
    m_seeding->closed = true;
    // The wait gives up the mutex while it sleeps, which lets the running roads lock it to count
    // themselves out.
    m_seeding->changed.wait(lock, [&] { return m_seeding->roadsUnderWay == 0; });
    lock.unlock();
    // The open queued at the start keeps what it opened alive until its turn ends: the files are
    // closed here, so they stand closed once the backend is gone, whoever removes them next.
    auto& opened = m_opened->waited();
    // waited has just returned, so an opening still queued finds its work done and cannot open the
    // files again after these resets.
    opened.store.reset();
    opened.records.reset();
}

// Font files are web URLs, or files in the sample folder or the system's
// fonts folder; a path that leads anywhere else is not handed out.
std::optional<std::string> LocalBackend::fontFileURL(const std::string& value) const {
    if (value.find("://") != std::string::npos) {
        if (value.starts_with("https://") || value.starts_with("http://")) return value;
        return std::nullopt;
    }
    // Compared with every link resolved: a link inside a folder may lead anywhere.
    std::error_code ec;
    // A relative name is taken from the sample folder, an absolute path as it stands.
    // weakly_canonical also resolves paths whose last parts do not exist, so a URL handed out here
    // does not prove that the file is there.
    const fs::path path = fs::weakly_canonical(
        value.starts_with("/") ? fs::path(value) : fs::absolute(m_sampleAppFolder) / value, ec);
    if (ec) return std::nullopt;
    for (const fs::path& folder : {fs::absolute(m_sampleAppFolder), fs::path(systemFontsFolder)}) {
        const auto root = fs::weakly_canonical(folder, ec);
        // A folder that cannot be resolved is passed over, so the other one can still match.
        if (ec) continue;
        // Compares whole path components, where a plain text prefix would take /a/sample2 for a
        // part of /a/sample. With the root /a/sample, the path /a/sample/fonts/x.ttf gives
        // fonts/x.ttf and is accepted, /a/other/x.ttf gives ../other/x.ttf and is not, and the
        // root itself gives "." and is not a file to hand out.
        const auto inside = path.lexically_relative(root);
        if (!inside.empty() && *inside.begin() != ".." && *inside.begin() != ".")
            return "file://" + path.string();
    }
    return std::nullopt;
}

// Gives an empty path when there is no sample folder or either name is not plain, and callers must
// test for that: joining a file name to an empty path would lead to the working directory. Whether
// the folder exists is not checked.
fs::path LocalBackend::applicationFolder(const std::string& owner, const std::string& appLinkName) const {
    if (m_sampleAppFolder.empty() || !isPlainName(owner) || !isPlainName(appLinkName)) return {};
    return m_sampleAppFolder / "apps" / owner / appLinkName;
}

// Builds the list from application.json afresh on each call, adjusted to the environment asked
// for. Three things can refuse it after a clean parse: an environment that is not published, a
// document that does not decode, and a document naming another application than its folder does.
Result<SectionList> LocalBackend::loadSectionList(const std::string& appOwnerName,
                                                  const std::string& appLinkName,
                                                  const OptionalEnvironmentInfo& environmentInfo) const {
    const auto folder = applicationFolder(appOwnerName, appLinkName);
    std::optional<std::string> document;
    if (!folder.empty()) {
        auto read = localbackend::readExistingDocument(localbackend::SampleDocument::application,
                                                       folder / "application.json");
        // An unreadable document is reported with its reason, apart from the "not found" below, so
        // that a damaged file does not look like an application that does not exist.
        if (!read)
            return Base::makeUnexpected(Base::makeError<PlexoraError::ResponseError>(
                PlexoraError::ResponseError::Case::decodingFailed, read.error()->localizedDescription()));
        document = std::move(*read);
    }
    // Reached both for a missing file and for names that applicationFolder refused.
    if (!document) {
        return Base::makeUnexpected(Base::makeError<SectionListError>(
            SectionListError::Case::applicationNotFound,
            "The application \"" + appLinkName + "\" of \"" + appOwnerName + "\" was not found."));
    }
    auto parsed = parseDocument(*document);
    if (!parsed) return Base::makeUnexpected(parsed.error());
    json& doc = *parsed;
    if (!doc.is_object()) return decodeSectionListDocument(doc);  // says what it holds instead
    // The file's bytes are not needed once parsed.
    document.reset();
    const auto* environments = jsonreading::find(doc, "environments");
    // The check applies only when an environment is asked for and the document has an
    // "environments" list. Without a list every environment is accepted; with an empty one none
    // is.
    if (environmentInfo && environments && environments->is_array()) {
        bool published = false;
        for (const auto& e : *environments)
            published = published || e == std::string(rawValue(environmentInfo->environment));
        if (!published) {
            return Base::makeUnexpected(Base::makeError<PlexoraError::EnvironmentError>(
                PlexoraError::EnvironmentError::Case::notPublished));
        }
    }
    // Ends the life of what the environments pointer refers to, so it must not be used after this
    // line.
    doc.erase("environments");
    // The environment in the result must be the one asked for. Whatever the file holds under
    // "environmentInfo" is overwritten, or removed when the request names no environment.
    if (environmentInfo) {
        json info = {{"environment", std::string(rawValue(environmentInfo->environment))}};
        if (environmentInfo->userID) info["userID"] = *environmentInfo->userID;
        doc["environmentInfo"] = info;
    } else {
        doc.erase("environmentInfo");
    }
    auto result = decodeSectionListDocument(std::move(doc));
    // The folder is found by the requested names, but the list's content comes from the document.
    // A folder copied under a new name would otherwise answer with the list of the application it
    // was copied from.
    if (result && (result->application().appOwnerName != appOwnerName ||
                   result->application().appLinkName != appLinkName)) {
        return Base::makeUnexpected(Base::makeError<PlexoraError::ResponseError>(
            PlexoraError::ResponseError::Case::invalidResponse,
            std::string("The application document names another application.")));
    }
    return result;
}

// Answers on the calling thread with what loadSectionList gives, failure included. Caching is a
// side effect that the answer neither waits for nor depends on.
void LocalBackend::fetchSectionList(const Application& application,
                                    const OptionalEnvironmentInfo& environmentInfo,
                                    CompletionHandler<SectionList> completionHandler,
                                    bool shouldCacheResponse) {
    if (!isNetworkAvailable()) {
        answerFailure(completionHandler, offlineError());
        return;
    }
    auto result = loadSectionList(application.appOwnerName, application.appLinkName, environmentInfo);
    // Only a list that loaded is cached, so a failure never replaces a good copy. The list is
    // encoded while the closure is being built, which has to happen before the result is moved
    // into the handler at the end.
    if (result && shouldCacheResponse && !m_dataFolder.empty()) {
        // Written on the store roads' queue: the list answers at once, and a
        // store another program holds costs only the next offline start.
        onStoreRoads([opened = std::weak_ptr(m_opened), file = m_dataFolder / databaseFileName,
                      values = std::vector<std::string>{
                          application.appOwnerName, application.appLinkName, environmentKey(environmentInfo),
                          userKey(environmentInfo), encodeSectionList(*result)}] {
            // The weak pointer lets a write whose turn comes after the backend is gone end
            // quietly.
            const auto alive = opened.lock();
            auto* cache = alive ? alive->waited().store.get() : nullptr;
            if (!cache) return;
            AskedOfHeldStore held(heldByAnotherProgram(file));
            // The four key values match the table's primary key, so a newer list takes the place
            // of the older row instead of adding a second one.
            auto cached = cache->put(
                "INSERT OR REPLACE INTO section_list_cache (owner, app, environment, user_id, body) "
                "VALUES (?, ?, ?, ?, ?)",
                values);
            if (!cached)
                printOnDebug("LocalBackend: the section list was not cached: " +
                             cached.error()->localizedDescription());
        });
    }
    completionHandler(std::move(result));
}

// Gives the components in the order of the names asked for and leaves out names the application
// does not have. The answer can thus be shorter than the request, and callers must match by link
// name, not by position.
void LocalBackend::fetchComponents(const Application& application,
                                   const std::vector<std::string>& componentLinkNames,
                                   const OptionalEnvironmentInfo& environmentInfo,
                                   CompletionHandler<std::vector<Component>> completionHandler) {
    if (!isNetworkAvailable()) {
        answerFailure(completionHandler, offlineError());
        return;
    }
    auto list = loadSectionList(application.appOwnerName, application.appLinkName, environmentInfo);
    if (!list) {
        answerFailure(completionHandler, list.error());
        return;
    }
    Result<std::vector<Component>> components{std::vector<Component>{}};
    for (const auto& linkName : componentLinkNames) {
        if (auto component = list->component(linkName)) components->push_back(std::move(*component));
    }
    completionHandler(std::move(components));
}

// A missing owner or application becomes an empty name, which applicationFolder refuses, so it
// ends in the same "not found" answer as a missing page. An unreadable page file gives that answer
// as well, with the reason in the debug log.
void LocalBackend::fetchHTML(const Reports::PageInfo& page,
                             CompletionHandler<std::string> completionHandler) {
    if (!isNetworkAvailable()) {
        answerFailure(completionHandler, offlineError());
        return;
    }
    const auto folder = applicationFolder(page.appOwner.value_or(""), page.appLinkName.value_or(""));
    std::optional<std::string> html;
    // The page's name becomes a file name of its own and so needs its own check; applicationFolder
    // has looked only at the owner and the application.
    if (!folder.empty() && isPlainName(page.linkName))
        html = readFile(folder / "pages" / (page.linkName + ".html"));
    if (!html) {
        answerFailure(completionHandler, Base::makeError<Base::GenericError>("The page \"" + page.linkName +
                                                                             "\" was not found."));
        return;
    }
    completionHandler(std::move(*html));
}

// Separates "no such font" from "cannot tell": a missing folder, file or font is a success holding
// none, while a fonts.json that cannot be read or has the wrong shape is a failure.
void LocalBackend::fetchFontDetails(const std::string& fontName,
                                    CompletionHandler<std::optional<FontURLDictionary>> completionHandler) {
    if (!isNetworkAvailable()) {
        answerFailure(completionHandler, offlineError());
        return;
    }
    const auto path = m_sampleAppFolder / "fonts.json";
    // The folder is tested first because an empty one would make the path a plain "fonts.json" in
    // the working directory.
    auto doc = m_sampleAppFolder.empty()
                   ? Base::Expected<std::optional<json>, Base::Error>(std::nullopt)
                   : localbackend::readSampleDocument(localbackend::SampleDocument::fonts, path);
    if (!doc) {
        answerFailure(completionHandler,
                      Base::makeError<Base::GenericError>("The font details cannot be read: " +
                                                          doc.error()->localizedDescription()));
        return;
    }
    const auto* weights = *doc ? jsonreading::find(**doc, fontName) : nullptr;
    if (!weights) {
        completionHandler(std::optional<FontURLDictionary>());
        return;
    }
    FontURLDictionary urls;
    try {
        // The returned object is not used; the call stands here for its check, whose fault ends in
        // the catch below.
        jsonreading::object(*weights, fontName);
        for (const auto& [weight, value] : weights->items()) {
            // A value of the wrong type fails the whole answer, whereas a file outside the
            // permitted folders only drops that weight. A font whose weights were all dropped
            // still gives a dictionary, an empty one, and not none.
            const auto file = jsonreading::textValue(value, fontName + "." + weight);
            if (auto url = fontFileURL(file)) {
                urls.emplace(weight, std::move(*url));
            } else {
                printOnDebug("LocalBackend: fonts.json names a file outside its folders: " + file);
            }
        }
    } catch (const jsonreading::Fault& fault) {
        answerFailure(completionHandler,
                      Base::makeError<Base::GenericError>("The font details cannot be read: " +
                                                          localbackend::documentFault(path, fault)));
        return;
    }
    completionHandler(std::optional<FontURLDictionary>(std::move(urls)));
}

// Reads one stored list by one of two ways: on the store roads' queue, behind the writes already
// waiting there, or on a short-lived connection when that queue cannot get on. No row, no table
// and no file all give none; a busy store and other SQLite failures are errors.
Result<std::optional<std::string>> LocalBackend::storedSectionList(const char* sql,
                                                                   const std::vector<std::string>& values) {
    using Body = Result<std::optional<std::string>>;
    if (m_dataFolder.empty()) return Body(std::nullopt);
    const auto file = m_dataFolder / databaseFileName;
    const auto inUse = [] {
        return Base::makeUnexpected(storeInUse(
            Base::makeError<Base::GenericError>(std::string("The local store: ") + sqliteBusyMessage)));
    };
    // The main thread does not wait for a file another program holds (nor
    // for the open, which waits for it as well): the list is not there yet.
    if (Foundation::isMainThread() && heldByAnotherProgram(file)) return inUse();
    // Read after the writes queued before it, unless one of them waits for
    // another program's write lock: the main thread then reads on a
    // connection of its own, which the log's mode lets read beside any
    // writer (a file or table not made yet holds no list).
    auto body = std::make_shared<Body>(std::nullopt);
    // The result sits behind a shared pointer, not on this call's stack, so the queued closure has
    // valid memory to write to whenever it runs. A store already gone leaves it at none.
    if (onStoreRoadsAndWaitUnlessHeld(
            [body, opened = std::weak_ptr(m_opened), sql = std::string(sql), values] {
                if (const auto alive = opened.lock())
                    if (auto* lists = alive->waited().store.get()) *body = lists->get(sql.c_str(), values);
            }))
        return *body;
    sqlite3* db = nullptr;
    // SQLITE_OPEN_CREATE is left out on purpose of the read: a missing file must come back as "no
    // list" and not be created empty. NOMUTEX is enough because no other thread sees this
    // connection.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        // SQLite can hand back a connection even when opening fails, and it has to be closed as
        // well.
        sqlite3_close(db);
        return Body(std::nullopt);
    }
    waitForWriteLockInTurn(db);
    auto read = runSQLiteStatement(db, sql, std::vector<SQLiteValue>(values.begin(), values.end()));
    // The outcome holds its rows itself, so the connection can be closed before they are looked
    // at, on every path below.
    sqlite3_close(db);
    if (!read && read.error() == sqliteBusyMessage) return inUse();
    // Matches the start of SQLite's own message, as in "no such table: section_list_cache". A
    // table not yet made means that nothing was stored; any other message is passed on as an
    // error.
    if (!read && read.error().rfind("no such table", 0) != 0)
        return Base::makeUnexpected(Base::makeError<Base::GenericError>("The local store: " + read.error()));
    if (!read || read->rows.empty() || read->rows.front().empty()) return Body(std::nullopt);
    return Body(std::move(read->rows.front().front()));
}

// A cache miss and a cache failure look the same to the caller, none, because the list can be
// fetched again. The environment and user must be the ones the list was stored under; a list
// cached for another user is not found.
std::optional<SectionList> LocalBackend::fetchSectionListFromCache(
    const ApplicationProtocol& application, const OptionalEnvironmentInfo& environmentInfo) {
    auto body = storedSectionList(
        "SELECT body FROM section_list_cache WHERE owner = ? AND app = ? AND environment = ? AND user_id = ?",
        {application.applicationOwnerName(), application.applicationLinkName(),
         environmentKey(environmentInfo), userKey(environmentInfo)});
    if (!body) {
        printOnDebug("LocalBackend: the section-list cache cannot be read: " +
                     body.error()->localizedDescription());
        return std::nullopt;
    }
    if (!body.value()) return std::nullopt;
    // A body that no longer decodes is treated as absent. The row stays in the table until a later
    // cached fetch with the same key replaces it.
    auto list = decodeSectionList(*body.value());
    if (!list) {
        printOnDebug("LocalBackend: dropping an unreadable cached section list: " +
                     list.error()->localizedDescription());
        return std::nullopt;
    }
    return std::move(list).value();
}

// Stricter than the cache read: a store failure or an undecodable body rejects the promise, and
// none means that no offline list was stored for the application. The work is done before the
// promise is made, so it is already settled when returned.
Promises::Promise<std::optional<SectionList>> LocalBackend::sectionListAvailableInOffline(
    const Application& application) {
    using P = Promises::Promise<std::optional<SectionList>>;
    auto body = storedSectionList("SELECT body FROM offline_section_list WHERE owner = ? AND app = ?",
                                  {application.appOwnerName, application.appLinkName});
    if (!body) return P::error(body.error());
    if (!body.value()) return P::value(std::nullopt);
    auto list = decodeSectionList(*body.value());
    if (!list) return P::error(list.error());
    return P::value(std::optional<SectionList>(std::move(list).value()));
}

// Reads the flag from the application's document on each call. Every failure on the way, from a
// name that is not plain to a document that cannot be decoded, counts as not enabled.
bool LocalBackend::isOfflineEnabled(const ComponentProtocol& component) {
    const auto folder = applicationFolder(component.workSpaceName(), component.appLinkName());
    if (folder.empty()) return false;
    auto document =
        localbackend::readDocument(localbackend::SampleDocument::application, folder / "application.json");
    if (!document) return false;
    // Two tests in one: that the flag was obtained at all, and that its value is true.
    auto enabled = decodeOfflineFlag(*document, component.linkName());
    return enabled && *enabled;
}

// Stores the current list for use without a network, on the calling thread, so success means that
// it has been written. The environment shapes the stored list but is not part of its key.
Result<Base::Unit> LocalBackend::makeAvailableOffline(const Application& application,
                                                      const OptionalEnvironmentInfo& environmentInfo) {
    auto list = loadSectionList(application.appOwnerName, application.appLinkName, environmentInfo);
    if (!list) return Base::makeUnexpected(list.error());
    // Null when the backend runs without a data folder; the offline list has nowhere to go then,
    // and that is an error and not a silent success.
    auto* offline = store();
    if (!offline)
        return Base::makeUnexpected(
            Base::makeError<Base::GenericError>("The offline store cannot be written."));
    return offline->put("INSERT OR REPLACE INTO offline_section_list (owner, app, body) VALUES (?, ?, ?)",
                        {application.appOwnerName, application.appLinkName, encodeSectionList(*list)});
}

// Hands out the document's text undecoded. None covers a missing form, a name that is not plain
// and an unreadable file, the last of which is logged.
std::optional<std::string> LocalBackend::formDefinition(const ComponentProtocol& form) const {
    const auto folder = applicationFolder(form.workSpaceName(), form.appLinkName());
    if (folder.empty() || !isPlainName(form.linkName())) return std::nullopt;
    return localbackend::readDocument(localbackend::SampleDocument::form,
                                      folder / "forms" / (form.linkName() + ".json"));
}

// A form without a workflows file simply has none and gets an empty set. A file that exists but
// cannot be read or decoded is an error, so a damaged document does not silently switch the form's
// workflows off.
Result<SampleWorkflows> LocalBackend::formWorkflows(const std::string& owner, const std::string& appLinkName,
                                                    const std::string& formLinkName) const {
    const auto folder = applicationFolder(owner, appLinkName);
    if (folder.empty() || !isPlainName(formLinkName)) return SampleWorkflows();
    const auto file = folder / "workflows" / (formLinkName + ".json");
    auto document = localbackend::readSampleDocument(localbackend::SampleDocument::formWorkflows, file);
    if (!document) return Base::makeUnexpected(document.error());
    if (!*document) return SampleWorkflows();
    return SampleWorkflows::decode(**document, file.filename().string());
}

namespace {

// Brings texts to a common form for comparing: spaces and tabs are cut from both ends and letters
// lowered, so "  New York\t" becomes "new york". A text of blanks alone becomes empty, which
// callers take as "nothing asked for".
std::string folded(std::string text) {
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    // The length is last - first + 1: for "  ab " the first kept character is at 2 and the last at
    // 3, which gives two characters.
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    // The parameter is unsigned because tolower is undefined for negative values, which bytes
    // above 127 can be when char is signed. Letters are lowered byte by byte, so multi-byte
    // characters are not folded as letters.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

}  // namespace

namespace {

// A latitude or longitude, which a place cannot leave out.
double coordinate(const json& object, const char* key, const std::string& where) {
    // Presence is tested first so that the 0 passed to number cannot stand in for a missing value;
    // 0 is a real latitude and longitude.
    if (!jsonreading::find(object, key)) jsonreading::wrongMember(where, key, "a number");
    return jsonreading::number(object, key, where, 0);
}

// The part names of an address as addresses.json writes them.
constexpr std::pair<const char*, std::string AddressElements::*> addressParts[] = {
    {"addressLine1", &AddressElements::addressLine1},
    {"addressLine2", &AddressElements::addressLine2},
    {"city", &AddressElements::city},
    {"state", &AddressElements::state},
    {"postalCode", &AddressElements::postalCode},
    {"country", &AddressElements::country},
};

}  // namespace

// Reads addresses.json anew on each call and keeps the file's order, on which the searches below
// depend. One faulty entry costs only itself: it is logged with its index and the rest are still
// returned.
Result<std::vector<AddressMapInfo>> LocalBackend::sampleAddresses() const {
    std::vector<AddressMapInfo> found;
    if (m_sampleAppFolder.empty()) return found;
    const auto path = m_sampleAppFolder / "addresses.json";
    // No file is no addresses; a file that cannot be read or is no list is an error.
    auto read = localbackend::readExistingDocument(localbackend::SampleDocument::addresses, path);
    if (!read) return Base::makeUnexpected(read.error());
    if (!*read) return found;
    auto addresses = jsonreading::parse(**read, "addresses.json");
    if (!addresses) return Base::makeUnexpected(addresses.error());
    if (!addresses->is_array())
        return Base::makeUnexpected(Base::makeError<Base::GenericError>("addresses.json is not a list."));
    for (std::size_t i = 0; i < addresses->size(); ++i) {
        const auto where = "[" + std::to_string(i) + "]";
        try {
            const auto& address = jsonreading::object((*addresses)[i], where);
            // Filled completely before it is added, so a fault halfway through leaves no partial
            // address in the list.
            AddressMapInfo info;
            info.displayName = jsonreading::text(address, "displayName", where);
            info.latitude = coordinate(address, "latitude", where);
            info.longitude = coordinate(address, "longitude", where);
            // The table pairs each JSON name with a member of the address. sampleAddress walks the
            // same table, so a part added there is both read from the file and compared.
            for (const auto& [name, member] : addressParts)
                info.addressElements.*member = jsonreading::text(address, name, where);
            found.push_back(std::move(info));
        } catch (const jsonreading::Fault& fault) {
            printOnDebug("LocalBackend: an address is left out: " + localbackend::documentFault(path, fault));
        }
    }
    return found;
}

// Gives the first address, in file order, that agrees on every part asked for. Parts left empty
// are not compared, so asking for a city alone finds the first address in that city.
Result<std::optional<AddressMapInfo>> LocalBackend::sampleAddress(const AddressElements& elements) const {
    // With nothing to compare, every address would match and the first one would be returned; so
    // an empty request finds none.
    if (elements == AddressElements{}) return std::optional<AddressMapInfo>();
    auto addresses = sampleAddresses();
    if (!addresses) return Base::makeUnexpected(addresses.error());
    for (auto& address : *addresses) {
        const bool matches =
            std::all_of(std::begin(addressParts), std::end(addressParts), [&](const auto& part) {
                const std::string wanted = folded(elements.*part.second);
                // Both sides are folded, so "paris " matches "Paris". The whole part must be
                // equal; "Par" does not match.
                return wanted.empty() || folded(address.addressElements.*part.second) == wanted;
            });
        if (matches) return std::optional<AddressMapInfo>(std::move(address));
    }
    return std::optional<AddressMapInfo>();
}

// Looks for the nearest address within sampleAddressReach. The distance is a plain one in degrees,
// not in metres: from (48.0, 2.0) to (48.3, 2.4) it is the hypotenuse of 0.3 and 0.4, which is
// 0.5.
Result<std::optional<AddressMapInfo>> LocalBackend::sampleAddress(double latitude, double longitude) const {
    std::optional<AddressMapInfo> nearest;
    double nearestDistance = sampleAddressReach;
    auto addresses = sampleAddresses();
    if (!addresses) return Base::makeUnexpected(addresses.error());
    for (auto& address : *addresses) {
        const double distance = std::hypot(address.latitude - latitude, address.longitude - longitude);
        // The bound starts at the reach and shrinks with each hit, so one comparison serves for
        // both "near enough" and "nearer than before". An address exactly at the bound is taken,
        // so of two equally near ones the later in the file wins.
        if (distance > nearestDistance) continue;
        nearestDistance = distance;
        nearest = std::move(address);
    }
    return nearest;
}

// Finds addresses whose display name contains the text anywhere, in file order and without regard
// to ASCII case. The list stops at the limit, and a limit of 0 gives an empty list.
Result<std::vector<AddressMapInfo>> LocalBackend::sampleAddresses(const std::string& searchText,
                                                                  std::size_t limit) const {
    std::vector<AddressMapInfo> found;
    const std::string wanted = folded(searchText);
    // Needed because an empty text is contained in every name and would match the whole file.
    if (wanted.empty()) return found;
    auto addresses = sampleAddresses();
    if (!addresses) return Base::makeUnexpected(addresses.error());
    for (auto& address : *addresses) {
        if (found.size() >= limit) break;
        if (folded(address.displayName).find(wanted) != std::string::npos)
            found.push_back(std::move(address));
    }
    return found;
}

// Searches places.json as sampleAddresses searches its file, but behind the network check and with
// errors given to the handler. Nothing to search for, or no sample folder, is an empty success and
// not an error.
void LocalBackend::fetchLocations(const std::string& searchText, int limit,
                                  CompletionHandler<std::vector<Reports::LocationInfo>> completion) {
    if (!isNetworkAvailable()) {
        answerFailure(completion, offlineError());
        return;
    }
    std::vector<Reports::LocationInfo> found;
    const auto path = m_sampleAppFolder / "places.json";
    const std::string wanted = folded(searchText);
    if (m_sampleAppFolder.empty() || wanted.empty()) return completion(std::move(found));
    // No file is no places; a file that cannot be opened is an error naming it.
    auto read = localbackend::readExistingDocument(localbackend::SampleDocument::places, path);
    if (!read) {
        answerFailure(completion, Base::makeError<Base::GenericError>("The places cannot be read: " +
                                                                      read.error()->localizedDescription()));
        return;
    }
    if (!*read) return completion(std::move(found));
    auto places = jsonreading::parse(**read, "places.json");
    // Two failures share one answer: when parsing failed its own error is used, otherwise the
    // document parsed but is no list.
    if (!places || !places->is_array()) {
        answerFailure(completion,
                      Base::makeError<Base::GenericError>("The places cannot be read: " +
                                                          (places ? std::string("places.json is not a list.")
                                                                  : places.error()->localizedDescription())));
        return;
    }
    // A limit of 0 or less gives no places. Reading stops once the limit is reached, so faulty
    // entries after that point are not logged.
    for (std::size_t i = 0; i < places->size() && int(found.size()) < limit; ++i) {
        const auto where = "[" + std::to_string(i) + "]";
        try {
            const auto& place = jsonreading::object((*places)[i], where);
            auto name = jsonreading::text(place, "displayName", where);
            // Unlike an address, a place without a name is refused: it is logged and left out.
            if (name.empty()) jsonreading::wrongMember(where, "displayName", "a text that is not empty");
            const double latitude = coordinate(place, "latitude", where);
            const double longitude = coordinate(place, "longitude", where);
            // Comes after the coordinates are read, so a faulty place is logged even when its name
            // would not have matched.
            if (folded(name).find(wanted) == std::string::npos) continue;
            found.push_back({std::move(name), latitude, longitude});
        } catch (const jsonreading::Fault& fault) {
            printOnDebug("LocalBackend: a place is left out: " + localbackend::documentFault(path, fault));
        }
    }
    completion(std::move(found));
}

// --- List reports -------------------------------------------------------------

namespace {

Base::Error reportNotFound(const std::string& report, const std::string& app) {
    return Base::makeError<Base::GenericError>("The report \"" + report + "\" of \"" + app +
                                               "\" was not found.");
}

// A missing owner or application becomes an empty text. applicationFolder refuses such names, so
// the request ends as a report that was not found.
Reports::ReportRecordStore::Scope scopeOf(const Reports::ReportInfo& info) {
    return {info.appOwner.value_or(""), info.appLinkName.value_or("")};
}

// The answers of a seeded report (below its calls).
void answerMap(Reports::ReportRecordStore& records, const Reports::ReportRecordStore::Scope& scope,
               const Result<Reports::ReportDefinition>& definition,
               const Reports::MapReportAPIConfiguration& configuration,
               CompletionHandler<Reports::ChildReport>& completion);
void answerFilterOptions(Reports::ReportRecordStore& records, const Reports::ReportRecordStore::Scope& scope,
                         const Result<Reports::ReportDefinition>& definition,
                         const std::optional<std::string>& fieldLinkName, std::optional<int> from,
                         bool isForAllOption, CompletionHandler<std::vector<Reports::Filter>>& completion);

// The display name the application gives a component; the link name when it
// names none, or when the document cannot be read (logged: the report still
// opens under the link name).
std::string componentDisplayName(const fs::path& applicationFolder, const std::string& linkName) {
    const auto path = applicationFolder / "application.json";
    const auto doc = localbackend::readSampleObject(localbackend::SampleDocument::application, path);
    if (!doc) return linkName;
    // A section or component that cannot be read is passed over, logged.
    const auto passOver = [&](const jsonreading::Fault& fault) {
        printOnDebug("LocalBackend: " + localbackend::documentFault(path, fault));
    };
    // Three nested levels of catching limit what a fault costs: a bad component loses only itself,
    // a bad section loses its remaining components, and only a bad "sections" member ends the
    // search. A good entry after a bad one is therefore still found.
    try {
        const auto& sections = jsonreading::array(*doc, "sections", "");
        for (std::size_t i = 0; i < sections.size(); ++i) {
            const auto where = "sections[" + std::to_string(i) + "]";
            try {
                const auto& components =
                    jsonreading::array(jsonreading::object(sections[i], where), "components", where);
                for (std::size_t k = 0; k < components.size(); ++k) {
                    const auto at = where + ".components[" + std::to_string(k) + "]";
                    try {
                        const auto& component = jsonreading::object(components[k], at);
                        // The first component with the link name decides, and the link name itself
                        // is the fallback for one that has no display name.
                        if (jsonreading::text(component, "linkName", at) == linkName)
                            return jsonreading::text(component, "displayName", at, linkName);
                    } catch (const jsonreading::Fault& fault) {
                        passOver(fault);
                    }
                }
            } catch (const jsonreading::Fault& fault) {
                passOver(fault);
            }
        }
    } catch (const jsonreading::Fault& fault) {
        passOver(fault);
    }
    return linkName;
}

// The pattern a form writes its dates in ("dateFormat" of its document);
// the forms' own default when it names none or cannot be read.
std::string formDateFormat(const fs::path& applicationFolder, const std::string& formLinkName) {
    std::string pattern = "dd-MMM-yyyy";
    if (!isPlainName(formLinkName)) return pattern;
    const auto path = applicationFolder / "forms" / (formLinkName + ".json");
    // Every page asks: a form's document is read again only once changed.
    std::error_code error;
    // Taken before the document is read. If the file changes during the read, the older time is
    // stored with what was read, the next call sees a different time, and the form is read again.
    const auto changed = fs::last_write_time(path, error);
    // A form without a file ends here with the default and is not remembered, so it is picked up
    // as soon as its file appears.
    if (error) return pattern;
    struct Read {
        std::mutex mutex;
        std::map<std::string, std::pair<fs::file_time_type, std::string>> patterns;
    };
    // Shared by every backend in the process and never freed, so it stays usable for threads still
    // running while static objects are destroyed at exit.
    static auto& read = *new Read();
    {
        // Held for the lookup only, not while the file is read. Two threads may then read the same
        // form at once, which costs a second read but stores a valid entry either way.
        std::lock_guard lock(read.mutex);
        if (auto found = read.patterns.find(path.string());
            found != read.patterns.end() && found->second.first == changed)
            return found->second.second;
    }
    // An unreadable or faulty document leaves the default pattern in place. That default is stored
    // below with the file's time, so the document is not tried again until it changes.
    auto doc = localbackend::readSampleDocument(localbackend::SampleDocument::form, path);
    if (doc && *doc && (*doc)->is_object()) {
        try {
            if (auto named = jsonreading::optionalText(**doc, "dateFormat", "form"); named && !named->empty())
                pattern = *named;
        } catch (const jsonreading::Fault& fault) {
            printOnDebug("LocalBackend: " + localbackend::documentFault(path, fault));
        }
    }
    std::lock_guard lock(read.mutex);
    // Tested before the insertion, so the map can reach 257 entries; the next form stored then
    // empties it and starts over.
    if (read.patterns.size() > 256) read.patterns.clear();
    read.patterns[path.string()] = {changed, pattern};
    return pattern;
}

}  // namespace

// The kept text is the test of validity: a changed file has a different text under the same path
// and is decoded again, with no file times involved. The result is a copy, so callers may fill in
// further members without altering the kept definition.
Result<Reports::ReportDefinition> LocalBackend::decodedReport(const fs::path& path,
                                                              const std::string& text) const {
    auto& decoded = *m_decodedReports;
    {
        std::lock_guard lock(decoded.mutex);
        if (const auto found = decoded.byPath.find(path.string());
            found != decoded.byPath.end() && found->second.first == text)
            return found->second.second;
    }
    // Decoded with the mutex released, so a large report does not hold up the others. A failed
    // decoding is not kept and is tried again at the next call.
    auto definition = Reports::ReportDefinition::decode(text);
    if (definition && text.size() <= DecodedReports::kMaxKeptText) {
        std::lock_guard lock(decoded.mutex);
        if (decoded.byPath.size() >= DecodedReports::kMaxKept) decoded.byPath.clear();
        decoded.byPath.insert_or_assign(path.string(), std::make_pair(text, *definition));
    }
    return definition;
}

// Reads the definition without touching the record store. The report's own document is decoded
// first, then completed with display names from application.json and the date pattern from the
// form's document.
Result<Reports::ReportDefinition> LocalBackend::unseededReportDefinition(const std::string& owner,
                                                                         const std::string& appLinkName,
                                                                         const std::string& reportLinkName) {
    const auto folder = applicationFolder(owner, appLinkName);
    if (folder.empty() || !isPlainName(reportLinkName)) {
        return Base::makeUnexpected(reportNotFound(reportLinkName, appLinkName));
    }
    const auto path = folder / "reports" / (reportLinkName + ".json");
    auto read = localbackend::readExistingDocument(localbackend::SampleDocument::report, path);
    if (!read) return Base::makeUnexpected(read.error());
    if (!*read) return Base::makeUnexpected(reportNotFound(reportLinkName, appLinkName));
    auto definition = decodedReport(path, **read);
    if (!definition) return definition;
    // Filled in after decodedReport and not kept with its cache, because these values come from
    // other documents, which can change while the report's text stays the same.
    definition->formDisplayName = componentDisplayName(folder, definition->formLinkName);
    definition->formDateFormat = formDateFormat(folder, definition->formLinkName);
    definition->dataBlock.appLinkName = appLinkName;
    if (const auto& blockForm = definition->dataBlock.formLinkName)
        definition->dataBlock.formDisplayName = componentDisplayName(folder, *blockForm);
    // Each summary block may name a form of its own; a block without one gets only the
    // application's name.
    for (auto& block : definition->summaryBlocks) {
        block.appLinkName = appLinkName;
        if (block.formLinkName) block.formDisplayName = componentDisplayName(folder, *block.formLinkName);
    }
    return definition;
}

// The blocking way to a ready report: seeding runs on the calling thread and is finished when this
// returns. withSeededReport is the way that does not hold the caller for a seed in a store on
// disk.
Result<Reports::ReportDefinition> LocalBackend::reportDefinition(const std::string& owner,
                                                                 const std::string& appLinkName,
                                                                 const std::string& reportLinkName) {
    auto definition = unseededReportDefinition(owner, appLinkName, reportLinkName);
    if (!definition) return definition;
    if (auto seeded = recordStore()->seedIfNeeded({owner, appLinkName}, *definition); !seeded) {
        return Base::makeUnexpected(seeded.error());
    }
    return definition;
}

// Calls back once the records that the report reads are in place. For a report that shows
// another's records, two seeds are run through in turn, its own and then the source's, but the
// definition handed on is that of the report asked for. A failure of either ends the chain with
// its error.
void LocalBackend::withSeededReport(const std::string& owner, const std::string& appLinkName,
                                    const std::string& reportLinkName,
                                    Base::UniqueFunction<void(Result<Reports::ReportDefinition>)> then) {
    withOwnSeed(owner, appLinkName, reportLinkName,
                [this, owner, appLinkName,
                 then = std::move(then)](Result<Reports::ReportDefinition> definition) mutable {
                    // A board's (or sheet's) records are those the report it
                    // shows seeds: its count or filters read before them
                    // would find none.
                    if (!definition || !definition->recordsOf) return then(std::move(definition));
                    // Copied out before the definition is moved into the closure below, which
                    // would take the name with it.
                    const std::string source = *definition->recordsOf;
                    withOwnSeed(owner, appLinkName, source,
                                [board = std::move(*definition),
                                 then = std::move(then)](Result<Reports::ReportDefinition> shown) mutable {
                                    if (!shown) return then(Base::makeUnexpected(shown.error()));
                                    then(std::move(board));
                                });
                });
}

// Seeds one report if needed, then calls back. In memory, or when the records are there already,
// the callback runs before this returns; otherwise it runs later, on the main queue or on the
// store roads' queue, depending on where the call came from. Callers must be ready for both.
void LocalBackend::withOwnSeed(const std::string& owner, const std::string& appLinkName,
                               const std::string& reportLinkName,
                               Base::UniqueFunction<void(Result<Reports::ReportDefinition>)> then) {
    auto definition = unseededReportDefinition(owner, appLinkName, reportLinkName);
    if (!definition) return then(std::move(definition));
    const Reports::ReportRecordStore::Scope scope{owner, appLinkName};
    // The size of the seed in values, with a report without columns counted as having one. It is
    // worked out in long long so that the product does not overflow an int: 200,000 records of 20
    // columns are 4,000,000 values.
    const long long values = static_cast<long long>(definition->seedCount) *
                             static_cast<long long>(std::max<std::size_t>(definition->columns.size(), 1));
    // A store in memory has one connection: its seed would hold every call.
    if (m_dataFolder.empty()) {
        if (auto seeded = recordStore()->seedIfNeeded(scope, *definition); !seeded)
            return then(Base::makeUnexpected(seeded.error()));
        return then(std::move(definition));
    }
    // Saves a report already seeded the trip through a queue; it also means that an error reading
    // the store is answered at once.
    auto held = recordStore()->isSeeded(scope, *definition);
    if (!held) return then(Base::makeUnexpected(held.error()));
    if (*held) return then(std::move(definition));
    // A road asking on the store roads reads after the seed on them too,
    // never on the main queue the seed answers on.
    if (isOnStoreRoads())
        then = [alive = std::weak_ptr(m_seeding),
                then = std::move(then)](Result<Reports::ReportDefinition> answer) mutable {
            onStoreRoads([alive, then = std::move(then), answer = std::move(answer)]() mutable {
                const auto seeding = alive.lock();
                if (!seeding) return;
                {
                    std::lock_guard closing(seeding->mutex);
                    if (seeding->closed) return;
                    // Counted as a running road from here, so the destructor waits for it and the
                    // backend stays valid while then runs.
                    ++seeding->roadsUnderWay;
                }
                // Called with the mutex free, since the road may ask for another seed, which locks
                // it.
                then(std::move(answer));
                std::lock_guard ended(seeding->mutex);
                --seeding->roadsUnderWay;
                seeding->changed.notify_all();
            });
        };

    const auto key = std::make_tuple(owner, appLinkName, reportLinkName);
    // The waiting answer takes the definition away with it, so the seeding closure needs a copy of
    // its own.
    Reports::ReportDefinition seeded = *definition;
    {
        std::lock_guard lock(m_seeding->mutex);
        auto& waiting = m_seeding->waiting[key];
        // On the main queue: a backend gone since has nothing to answer with.
        // The call asking waits for the seed, not for its time-out, until answered.
        waiting.push_back(Base::weakCallback(std::weak_ptr(m_seeding),
                                             [definition = std::move(*definition), then = std::move(then),
                                              work = callguard::LocalWork::forCallBeingAsked()](
                                                 Seeding& alive, Result<Base::Unit> done) mutable {
                                                 {
                                                     // Locked for the test alone and released before the
                                                     // answer runs, because the answer may start another
                                                     // seed that needs the same mutex.
                                                     std::lock_guard closing(alive.mutex);
                                                     if (alive.closed) return;
                                                 }
                                                 work.answer([&] {
                                                     if (!done)
                                                         return then(Base::makeUnexpected(done.error()));
                                                     then(std::move(definition));
                                                 });
                                             }));
        // Asked again while it seeds: the answer waits for the same seed.
        if (waiting.size() > 1) return;
    }
    // A seed of exactly backgroundSeedValues values still goes to the quicker queue; only larger
    // ones go to the other.
    auto& queue = values > backgroundSeedValues ? m_seeding->largeSeeds : m_seeding->smallSeeds;
    // Holds the seeding state and the record store by shared pointer and not the backend, so a
    // seed that has begun can finish even if the backend goes away meanwhile.
    queue->async([seeding = m_seeding, records = recordStore(), scope, key, report = std::move(seeded)]() {
        auto answer = [&](const Result<Base::Unit>& done) {
            std::vector<Base::UniqueFunction<void(Result<Base::Unit>)>> waiting;
            {
                std::lock_guard lock(seeding->mutex);
                // The list is moved out and its key erased in one locked step. A later request
                // then starts with an empty list, so a failed seed can be tried again.
                waiting = std::move(seeding->waiting[key]);
                seeding->waiting.erase(key);
            }
            Dispatch::DispatchQueue::main().async([waiting = std::move(waiting), done]() mutable {
                // Each waiter gets the same outcome, in the order in which they asked.
                for (auto& waiter : waiting) waiter(done);
            });
        };
        // The pages wait for the records, not for their keys made after.
        bool answered = false;
        // The callback lets the waiters go as soon as the records can be read, while the rest of
        // the work goes on in this call.
        auto done = records->seedIfNeeded(scope, report, [&] {
            answered = true;
            answer(Base::Unit{});
        });
        // Covers the runs in which the callback was not reached, such as a failure before the
        // records were in; without it the waiters would never be answered. An answer already given
        // is not repeated.
        if (!answered) answer(done);
    });
}

// Runs a road, which is a piece of work on this backend ending in an answer, when the database
// file is not held up by another program. The road is called and not used up, so it can be asked
// more than once; its closure must keep what it captured instead of moving it away.
template <class T>
void LocalBackend::whenStoreFree(Base::UniqueFunction<void(LocalBackend&, CompletionHandler<T>)> road,
                                 CompletionHandler<T> completion) {
    // An empty path stands for the store in memory, which has no file another program could hold.
    const auto file = m_dataFolder.empty() ? std::filesystem::path() : m_dataFolder / databaseFileName;
    // Asked again only while this backend lives.
    auto asked = std::make_shared<Base::UniqueFunction<void(StoreAnswer<T>)>>(
        [this, alive = std::weak_ptr(m_seeding), road = std::move(road)](StoreAnswer<T> answered) mutable {
            const auto seeding = alive.lock();
            if (!seeding) return;
            {
                std::lock_guard closing(seeding->mutex);
                // Once the backend is closed the road is not run and its answer is dropped.
                // Passing this test and being counted under the same lock is what keeps "this"
                // valid during the road.
                if (seeding->closed) return;
                ++seeding->roadsUnderWay;
            }
            // What the road read is older than any change made after it is
            // shown, whoever wrote it and whatever its clock said.
            road(*this,
                 [opened = std::weak_ptr(m_opened), answered = std::move(answered)](Result<T> read) mutable {
                     // Asks the record store for its latest turn only on the store roads' queue,
                     // since that may mean waiting for the opening and reading the database. An
                     // answer that arrives on another queue is passed on without it.
                     if (const auto open = opened.lock(); open && isOnStoreRoads())
                         if (const auto& records = open->waited().records)
                             writeattempts::heardTurn(records->latestTurn());
                     answered(std::move(read));
                 });
            // The count covers the road's own run, not an answer it leaves for later. Closures
            // that outlive the road need their own hold on what they use, or must go through
            // withOwnSeed, which tests for a closed backend again.
            std::lock_guard ended(seeding->mutex);
            --seeding->roadsUnderWay;
            seeding->changed.notify_all();
        });
    askedWhenStoreFree<T>(file, std::move(asked), std::move(completion));
}

// The board's fetch (LocalBackend+Kanban.cpp), the approvals lists
// (LocalBackend+Approvals.cpp), the pivots (LocalBackend+Pivots.cpp) and the
// lookups' pages (LocalBackend+Lookups.cpp) wait the same way.
template void LocalBackend::whenStoreFree<Reports::KanbanReport>(
    Base::UniqueFunction<void(LocalBackend&, CompletionHandler<Reports::KanbanReport>)>,
    CompletionHandler<Reports::KanbanReport>);
// The template's body stands only in this source file, so each type that other source files use
// must be named here; a new one without its line fails at link time.
template void LocalBackend::whenStoreFree<Approval>(
    Base::UniqueFunction<void(LocalBackend&, CompletionHandler<Approval>)>, CompletionHandler<Approval>);
template void LocalBackend::whenStoreFree<ApprovalSummary>(
    Base::UniqueFunction<void(LocalBackend&, CompletionHandler<ApprovalSummary>)>,
    CompletionHandler<ApprovalSummary>);
template void LocalBackend::whenStoreFree<ApprovalAction>(
    Base::UniqueFunction<void(LocalBackend&, CompletionHandler<ApprovalAction>)>,
    CompletionHandler<ApprovalAction>);
template void LocalBackend::whenStoreFree<std::string>(
    Base::UniqueFunction<void(LocalBackend&, CompletionHandler<std::string>)>,
    CompletionHandler<std::string>);
template void LocalBackend::whenStoreFree<std::vector<Choice>>(
    Base::UniqueFunction<void(LocalBackend&, CompletionHandler<std::vector<Choice>>)>,
    CompletionHandler<std::vector<Choice>>);
// A card's move (LocalBackend+Kanban.cpp).
template void LocalBackend::whenStoreFree<bool>(
    Base::UniqueFunction<void(LocalBackend&, CompletionHandler<bool>)>, CompletionHandler<bool>);
// The notification roads (LocalBackend+Notifications.cpp).
template void LocalBackend::whenStoreFree<KQNotificationList>(
    Base::UniqueFunction<void(LocalBackend&, CompletionHandler<KQNotificationList>)>,
    CompletionHandler<KQNotificationList>);
template void LocalBackend::whenStoreFree<std::vector<KQNotificationApp>>(
    Base::UniqueFunction<void(LocalBackend&, CompletionHandler<std::vector<KQNotificationApp>>)>,
    CompletionHandler<std::vector<KQNotificationApp>>);
template void LocalBackend::whenStoreFree<KQNotificationRedirection>(
    Base::UniqueFunction<void(LocalBackend&, CompletionHandler<KQNotificationRedirection>)>,
    CompletionHandler<KQNotificationRedirection>);

// Joins three steps: wait for the store, run the given seed, then read. The read is copied and not
// moved out, because whenStoreFree may ask the road again.
template <class T>
void LocalBackend::readWhenSeeded(SeedRoad seed, std::function<Result<T>(LocalBackend&)> read,
                                  CompletionHandler<T> completion) {
    whenStoreFree<T>(
        [seed = std::move(seed), read = std::move(read)](LocalBackend& self, CompletionHandler<T> answered) {
            seed(self, [&self, read, answered = std::move(answered)](Result<Base::Unit> seeded) mutable {
                // A failed seed answers with its error and the read is not attempted.
                if (!seeded) return answered(Base::makeUnexpected(seeded.error()));
                // When the records were there already, the callback is still on the store roads
                // and reads right away; this avoids a second wait for a turn.
                if (isOnStoreRoads()) return answered(read(self));
                // Seeded meanwhile on a seeding queue, answered on the main
                // one: the read still goes on the roads.
                self.whenStoreFree<T>(
                    [read](LocalBackend& again, CompletionHandler<T> done) { done(read(again)); },
                    std::move(answered));
            });
        },
        std::move(completion));
}

// A lookup's page (LocalBackend+Lookups.cpp) and a record's form for its
// edit (Form/Services/FormServices.cpp).
template void LocalBackend::readWhenSeeded<std::vector<Choice>>(
    SeedRoad, std::function<Result<std::vector<Choice>>(LocalBackend&)>,
    CompletionHandler<std::vector<Choice>>);
// Needed for the same reason as the lines for whenStoreFree: the form services are compiled
// separately from the template's body.
template void LocalBackend::readWhenSeeded<Form>(SeedRoad, std::function<Result<Form>(LocalBackend&)>,
                                                 CompletionHandler<Form>);

// Bridges a road that returns a promise to the handler style of whenStoreFree and back. The
// promise returned here is pending at first and settles with the road's outcome, a failure
// included.
template <class T>
Promises::Promise<T> LocalBackend::promisedWhenStoreFree(Base::UniqueFunction<Promises::Promise<T>()> road) {
    auto settled = Promises::Promise<T>::pending();
    whenStoreFree<T>(
        [road = std::move(road)](LocalBackend&, CompletionHandler<T> answered) mutable {
            auto promise = road();
            // A promise that has settled already is answered on the spot, which keeps the answer
            // on the queue the road ran on. Only one still pending needs the callback below.
            if (auto result = promise.result()) return answered(std::move(*result));
            // Shared so that the closure holding it can be copied; the handler is still called
            // only once.
            auto waiting = std::make_shared<CompletionHandler<T>>(std::move(answered));
            // The closure keeps a copy of the promise so that it can read the result, which is
            // there by the time the callback runs.
            promise.ensure([promise, waiting] { (*waiting)(*promise.result()); });
        },
        [resolver = settled.resolver](Result<T> result) { resolver.resolve(std::move(result)); });
    return std::move(settled.promise);
}

// The offline store's roads (LocalBackend+Offline.cpp, LocalBackend+Forms.cpp).
template Promises::Promise<std::optional<AppList>> LocalBackend::promisedWhenStoreFree<
    std::optional<AppList>>(Base::UniqueFunction<Promises::Promise<std::optional<AppList>>()>);
template Promises::Promise<int> LocalBackend::promisedWhenStoreFree<int>(
    Base::UniqueFunction<Promises::Promise<int>()>);
template Promises::Promise<std::vector<std::pair<FormInfo, int>>>
    LocalBackend::promisedWhenStoreFree<std::vector<std::pair<FormInfo, int>>>(
        Base::UniqueFunction<Promises::Promise<std::vector<std::pair<FormInfo, int>>>()>);
template Promises::Promise<OfflineReport> LocalBackend::promisedWhenStoreFree<OfflineReport>(
    Base::UniqueFunction<Promises::Promise<OfflineReport>()>);
template Promises::Promise<bool> LocalBackend::promisedWhenStoreFree<bool>(
    Base::UniqueFunction<Promises::Promise<bool>()>);
// A record's comments (LocalBackend+Comments.cpp).
template Promises::Promise<CommentsList> LocalBackend::promisedWhenStoreFree<CommentsList>(
    Base::UniqueFunction<Promises::Promise<CommentsList>()>);
template Promises::Promise<CommentSuccessResponse> LocalBackend::promisedWhenStoreFree<
    CommentSuccessResponse>(Base::UniqueFunction<Promises::Promise<CommentSuccessResponse>()>);
template Promises::Promise<Form> LocalBackend::promisedWhenStoreFree<Form>(
    Base::UniqueFunction<Promises::Promise<Form>()>);
template Promises::Promise<SubmitResponse> LocalBackend::promisedWhenStoreFree<SubmitResponse>(
    Base::UniqueFunction<Promises::Promise<SubmitResponse>()>);

// Shows the pattern of the report fetches: refuse when offline, wait for the store, wait for the
// seed, then query. The report and configuration are captured by value, because the road may run,
// or be asked again, after this method has returned. The last parameter is unnamed and has no
// effect.
void LocalBackend::fetchListReport(const Reports::ReportInfo& report,
                                   const ListReportAPIConfiguration& configuration,
                                   CompletionHandler<ListReport> completion, bool) {
    if (!isNetworkAvailable()) {
        answerFailure(completion, offlineError());
        return;
    }
    whenStoreFree<ListReport>(
        [report, configuration](LocalBackend& self, CompletionHandler<ListReport> answered) {
            const auto scope = scopeOf(report);
            self.withSeededReport(scope.owner, scope.app, report.linkName,
                                  [&self, records = self.recordStore(), scope, configuration,
                                   completion = std::move(answered)](auto definition) mutable {
                                      if (!definition) return answerFailure(completion, definition.error());
                                      // The final argument is false here and true in
                                      // fetchListReportFromOffline, which otherwise makes the same
                                      // call.
                                      auto page = records->fetch(scope, *definition, configuration.moreInfo,
                                                                 configuration.fetchMode.startIndex,
                                                                 configuration.fetchMode.limit, false);
                                      // Comment counts are added to a page that was read; a failed
                                      // page goes on to the handler with its error.
                                      if (page)
                                          self.countComments(scope.owner, scope.app, *definition, *page);
                                      completion(std::move(page));
                                  });
        },
        std::move(completion));
}

// Passes the definition on with its possible error, which answerMap turns into the answer; so
// there is no test of it here.
void LocalBackend::fetchMapReport(const Reports::ReportInfo& report,
                                  const Reports::MapReportAPIConfiguration& configuration,
                                  CompletionHandler<Reports::ChildReport> completion) {
    if (!isNetworkAvailable()) {
        answerFailure(completion, offlineError());
        return;
    }
    whenStoreFree<Reports::ChildReport>(
        [report, configuration](LocalBackend& self, CompletionHandler<Reports::ChildReport> answered) {
            const auto scope = scopeOf(report);
            self.withSeededReport(scope.owner, scope.app, report.linkName,
                                  [records = self.recordStore(), scope, configuration,
                                   completion = std::move(answered)](auto definition) mutable {
                                      answerMap(*records, scope, definition, configuration, completion);
                                  });
        },
        std::move(completion));
}

namespace {

// Settles which area the map covers, then fetches its records. The request's centre comes first
// and the map's fixed centre second. A definition without map details and a request without a
// centre leave the area empty, and the fetch gets no area at all.
void answerMap(Reports::ReportRecordStore& records, const Reports::ReportRecordStore::Scope& scope,
               const Result<Reports::ReportDefinition>& definition,
               const Reports::MapReportAPIConfiguration& configuration,
               CompletionHandler<Reports::ChildReport>& completion) {
    if (!definition) {
        answerFailure(completion, definition.error());
        return;
    }
    auto area = requestedArea(configuration);
    if (!area) {
        answerFailure(completion, area.error());
        return;
    }
    auto asked = *area;
    if (!asked && definition->map) {
        // Without a centre the map's own fixed centre serves; a map without
        // one must be asked around a centre.
        const auto& info = definition->map->info;
        // A fixed centre counts only when it is declared and both its coordinates are there. The
        // error carries the map's details along, so the receiver can see what the map expects.
        if (!info.hasFixedCentre || !info.latitude || !info.longitude) {
            answerFailure(completion, Base::makeError<Reports::MapReportError>(info));
            return;
        }
        // Converted as for a request's distance, because MapArea is in kilometres: 5 miles become
        // 8.04672, and a distance in kilometres passes unchanged.
        const double kilometres =
            info.unit == MapComponentInfo::DistanceUnit::miles ? info.distance * 1.609344 : info.distance;
        asked = Reports::ReportRecordStore::MapArea{{*info.latitude, *info.longitude}, kilometres};
    }
    completion(records.fetchMap(scope, *definition, configuration.moreInfo.value_or(ReportAPIConfiguration{}),
                                asked));
}

}  // namespace

// Takes months counted from 0, as the callers' configuration does, and asks the store with months
// counted from 1.
void LocalBackend::fetchCalendarReport(const Reports::ReportInfo& report,
                                       const Reports::CalendarReportAPIConfiguration& configuration,
                                       CompletionHandler<Reports::ChildReport> completion) {
    if (!isNetworkAvailable()) {
        answerFailure(completion, offlineError());
        return;
    }
    // Refused before any waiting or seeding, since the request itself is at fault: 12 and -1 are
    // no months, 0 and 11 are the first and the last.
    if (configuration.month < 0 || configuration.month > 11) {
        answerFailure(completion, Base::makeError<Base::GenericError>(
                                      "The month " + std::to_string(configuration.month) + " is no month."));
        return;
    }
    whenStoreFree<Reports::ChildReport>(
        [report, configuration](LocalBackend& self, CompletionHandler<Reports::ChildReport> answered) {
            const auto scope = scopeOf(report);
            self.withSeededReport(
                scope.owner, scope.app, report.linkName,
                [records = self.recordStore(), scope, configuration,
                 completion = std::move(answered)](auto definition) mutable {
                    if (!definition) return answerFailure(completion, definition.error());
                    // The shift happens only here: month 0 becomes 1 and month 11 becomes 12,
                    // while the year is passed as it is.
                    completion(records->fetchCalendar(scope, *definition, configuration.moreInfo,
                                                      configuration.month + 1, configuration.year));
                });
        },
        std::move(completion));
}

// Counts in the store, without reading a page. The seed still has to be waited for, as a count
// taken before the records are in would come out too low.
void LocalBackend::fetchTotalRecordsCount(const Reports::ReportInfo& report,
                                          const ReportAPIConfiguration& configuration,
                                          CompletionHandler<int> completion) {
    if (!isNetworkAvailable()) {
        answerFailure(completion, offlineError());
        return;
    }
    whenStoreFree<int>(
        [report, configuration](LocalBackend& self, CompletionHandler<int> answered) {
            const auto scope = scopeOf(report);
            self.withSeededReport(scope.owner, scope.app, report.linkName,
                                  [records = self.recordStore(), scope, configuration,
                                   completion = std::move(answered)](auto definition) mutable {
                                      if (!definition) return answerFailure(completion, definition.error());
                                      completion(records->count(scope, *definition, configuration));
                                  });
        },
        std::move(completion));
}

// Gives the values a filter offers, either the first page for every filter or one page for a
// single filter. The unnamed fourth parameter plays no part in the answer.
void LocalBackend::fetchFilterOptions(const Reports::ReportInfo& report,
                                      const std::optional<std::string>& fieldLinkName,
                                      std::optional<int> from, const std::optional<std::string>&,
                                      bool isForAllOption,
                                      CompletionHandler<std::vector<Reports::Filter>> completion) {
    if (!isNetworkAvailable()) {
        answerFailure(completion, offlineError());
        return;
    }
    whenStoreFree<std::vector<Reports::Filter>>(
        [report, fieldLinkName, from, isForAllOption](
            LocalBackend& self, CompletionHandler<std::vector<Reports::Filter>> answered) {
            const auto scope = scopeOf(report);
            self.withSeededReport(scope.owner, scope.app, report.linkName,
                                  [records = self.recordStore(), scope, fieldLinkName, from, isForAllOption,
                                   completion = std::move(answered)](auto definition) mutable {
                                      answerFilterOptions(*records, scope, definition, fieldLinkName, from,
                                                          isForAllOption, completion);
                                  });
        },
        std::move(completion));
}

namespace {

// Builds the answer with one helper that fetches a page of values for one filter. The definition
// may arrive as a failure, which is answered first, before anything reads from it.
void answerFilterOptions(Reports::ReportRecordStore& records, const Reports::ReportRecordStore::Scope& scope,
                         const Result<Reports::ReportDefinition>& definition,
                         const std::optional<std::string>& fieldLinkName, std::optional<int> from,
                         bool isForAllOption, CompletionHandler<std::vector<Reports::Filter>>& completion) {
    if (!definition) {
        answerFailure(completion, definition.error());
        return;
    }
    constexpr int pageSize = 50;
    // Positions count from 1. Each value fills both members of its pair, because the store gives
    // only one text for it.
    auto page = [&](const Reports::Filter& option, int start) -> Result<Reports::Filter> {
        auto values = records.filterValues(scope, *definition, option.linkName, start, pageSize);
        if (!values) return Base::makeUnexpected(values.error());
        Reports::Filter answer{option.linkName, option.displayName, {}};
        for (auto& value : values->values) answer.values.push_back({value, value});
        answer.isSaturated = values->saturated;
        answer.isLookup = false;
        // The digest is the position after the last value given, where a next page would begin: 50
        // values from position 1 give "51", and 20 more from there give "71".
        answer.optionDigest = std::to_string(start + int(answer.values.size()));
        return answer;
    };
    std::vector<Reports::Filter> answer;
    // For all filters the field's name and the starting position are ignored and each filter
    // begins at 1. One filter that cannot be read fails the whole answer, so no partial list is
    // shown.
    if (isForAllOption) {
        for (const auto& option : definition->filters) {
            auto first = page(option, 1);
            if (!first) return answerFailure(completion, first.error());
            answer.push_back(std::move(*first));
        }
    } else {
        const auto* option = definition->filter(fieldLinkName.value_or(""));
        if (!option) {
            return answerFailure(completion, Base::makeError<Base::GenericError>(
                                                 "The report \"" + definition->displayName +
                                                 "\" has no filter \"" + fieldLinkName.value_or("") + "\"."));
        }
        // Without a starting position the first page is given.
        auto next = page(*option, from.value_or(1));
        if (!next) return answerFailure(completion, next.error());
        answer.push_back(std::move(*next));
    }
    completion(std::move(answer));
}

}  // namespace

// Calls withSeededReport directly and does not go through whenStoreFree. When the report is seeded
// already, the aggregates are therefore computed on the calling thread and the handler runs before
// this returns.
void LocalBackend::fetchAggregateSummaryInfo(
    const ComponentProtocol& component, const ReportAPIConfiguration& configuration,
    CompletionHandler<std::vector<Reports::AggregateSummaryInfo>> completion) {
    if (!isNetworkAvailable()) {
        answerFailure(completion, offlineError());
        return;
    }
    const Reports::ReportRecordStore::Scope scope{component.workSpaceName(), component.appLinkName()};
    withSeededReport(scope.owner, scope.app, component.linkName(),
                     [records = recordStore(), scope, configuration,
                      completion = std::move(completion)](auto definition) mutable {
                         if (!definition) return answerFailure(completion, definition.error());
                         completion(records->aggregates(scope, *definition, configuration));
                     });
}

// Serves a page from the report's offline copy and so asks for no network. A report not marked as
// saved offline is rejected at once, before any document is read.
Promises::Promise<ListReport> LocalBackend::fetchListReportFromOffline(
    const ComponentProtocol& component, const std::optional<OfflineReportQueryItem>& queryItems) {
    using P = Promises::Promise<ListReport>;
    const Reports::ReportRecordStore::Scope scope{component.workSpaceName(), component.appLinkName()};
    if (!recordStore()->isSavedOffline(scope, component.linkName())) {
        return P::error(Base::makeError<Base::GenericError>("The report \"" + component.displayName() +
                                                            "\" has no offline copy."));
    }
    ReportAPIConfiguration configuration;
    // The page given when no query is passed: records counted from 1, at most 50 of them.
    int from = 1;
    int limit = 50;
    if (queryItems) {
        configuration.queryItems = queryItems->queryItems;
        from = queryItems->fromIndex;
        limit = queryItems->limit;
    }
    // A seed is waited for on its queue; the page answers on the main queue then.
    return P([&](Promises::Resolver<ListReport> resolver) {
        // The inner closure takes its own copies of everything it needs, as a seed may make it run
        // after this method has returned.
        withSeededReport(
            scope.owner, scope.app, component.linkName(),
            [records = recordStore(), scope, configuration, from, limit,
             resolver](Result<Reports::ReportDefinition> definition) mutable {
                if (!definition) return resolver.reject(definition.error());
                resolver.resolve(records->fetch(scope, *definition, configuration, from, limit, true));
            });
    });
}

// Writes a new record on the calling thread and returns the store's own answer, so the outcome is
// known when the call returns.
Result<std::string> LocalBackend::insertRecord(
    const ComponentProtocol& form, const std::vector<std::pair<std::string, std::string>>& values) {
    // The rule that the documents' file names follow is applied to the form before anything is
    // stored under its name.
    if (!isPlainName(form.linkName())) {
        return Base::makeUnexpected(
            Base::makeError<Base::GenericError>(std::string("The form has no plain link name.")));
    }
    keepReportKeys(form.workSpaceName(), form.appLinkName(), form.linkName());
    return recordStore()->insert({form.workSpaceName(), form.appLinkName()}, form.linkName(), values);
}

// Marks a report as saved offline, or takes the mark away, without blocking the caller. The store
// is written first, on the road; the handler is called only after both the store and the process's
// flag agree.
void LocalBackend::keepReportOffline(const ComponentProtocol& report, bool saved,
                                     CompletionHandler<Base::Unit> completion) {
    const Reports::ReportRecordStore::Scope scope{report.workSpaceName(), report.appLinkName()};
    whenStoreFree<Base::Unit>(
        [scope, link = report.linkName(), saved](LocalBackend& self, CompletionHandler<Base::Unit> answered) {
            answered(self.recordStore()->setSavedOffline(scope, link, saved));
        },
        // The process's flag is read on the main thread.
        [app = report.appLinkName(), link = report.linkName(), saved,
         completion = std::move(completion)](Result<Base::Unit> kept) mutable {
            // The flag changes only when the store accepted the change. Set regardless, it would
            // tell the running app of an offline copy that fetchListReportFromOffline then
            // refuses.
            if (kept) OfflineReports::setSaved(app, link, saved);
            completion(std::move(kept));
        });
}

// The blocking counterpart of keepReportOffline, with the same order of store first and flag
// second. Here the flag is set on the calling thread, so the call belongs on the main thread,
// where the flag is read.
Result<Base::Unit> LocalBackend::saveReportOffline(const ComponentProtocol& report, bool saved) {
    auto result = recordStore()->setSavedOffline({report.workSpaceName(), report.appLinkName()},
                                                 report.linkName(), saved);
    if (result) OfflineReports::setSaved(report.appLinkName(), report.linkName(), saved);
    return result;
}

}  // namespace RIRavaRodidirov
