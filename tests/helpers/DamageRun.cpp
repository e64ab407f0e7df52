// The damaged-file run: every kind of document the library reads from disk,
// each under a set of damages, read by the library's own road in a process
// of its own, and judged from outside that process.
//
//   plx_damage_run RESOURCES                 the whole run; exit 1 on a fault
//   plx_damage_run --one KIND FILE SAMPLE    one read (the child)
//
// A child exits 10 when the reader took the file and 11 when it refused it
// (its message on standard output); anything else (a signal, an abort, another
// code) is a crash. A damaged file the reader took is a wrong silence, unless
// the damage leaves a document of the kind (named below, with the reason).
// After each read the file must still hold the damaged bytes, or a copy kept
// aside must: otherwise what it held is lost. Each child's peak resident
// memory is measured by the kernel; a damaged file may cost no more than 64
// MiB past the same kind's undamaged read. Huge files are sparse (a hole to
// 1 GiB), so the disk is not filled. The figures are printed at the end;
// nothing is timed against a limit.

#include "OfflineMigration/KQFileHandler.h"
#include "OfflineMigration/LegacyKeyedArchive.h"

#include "RIRavaRodidirov/AddressMapInfo.h"
#include "RIRavaRodidirov/Form/FormDocument.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/LocalBackendFiles.h"
#include "RIRavaRodidirov/PageService.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/Report/ReportDefinition.h"
#include "RIRavaRodidirov/SectionList.h"

#include "Foundation/PropertyListSerialization.h"
#include "Foundation/StringsFile.h"
#include "OMLKit/NSXMLParser.h"
#include "UIKit/FontRegistry.h"

#include <nlohmann/json.hpp>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace RR = RIRavaRodidirov;

namespace {

constexpr int kTook = 10;
constexpr int kRefused = 11;
constexpr std::uintmax_t kHuge = std::uintmax_t{1} << 30;
constexpr long kMemoryAllowanceKiB = 64 * 1024;
constexpr int kDeep = 10000;

const char* const kOwner = "plexora_demo";
const char* const kApp = "field_service";

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first `size` bytes: a huge file is judged by its head, never read whole.
std::string readHead(const fs::path& path, std::size_t size) {
    std::ifstream in(path, std::ios::binary);
    std::string head(size, '\0');
    in.read(head.data(), std::streamsize(size));
    head.resize(std::size_t(in.gcount()));
    return head;
}

void writeAll(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// What a read said: taken, or refused with a message.
struct Outcome {
    bool took = false;
    std::string message;
};

Outcome took() {
    return {true, {}};
}
Outcome refused(const std::string& message) {
    return {false, message};
}
template <class T>
Outcome of(const Base::Expected<T, Base::Error>& result) {
    return result ? took() : refused(result.error()->localizedDescription());
}

// The library's road for a file of each kind, given the file and the copy of
// the sample application the file lies in (where its road looks for it).
Outcome readApplication(const fs::path&, const fs::path& sample) {
    RR::LocalBackend backend(sample, sample.parent_path() / "data");
    return of(backend.loadSectionList(kOwner, kApp, std::nullopt));
}

Outcome readForm(const fs::path& file, const fs::path&) {
    auto bytes = RR::localbackend::readExistingDocument(RR::localbackend::SampleDocument::form, file);
    if (!bytes) return refused(bytes.error()->localizedDescription());
    if (!*bytes) return refused("missing");
    return of(RR::FormDocument::parse(**bytes));
}

Outcome readReport(const fs::path&, const fs::path& sample) {
    RR::LocalBackend backend(sample, sample.parent_path() / "data");
    return of(backend.reportDefinition(kOwner, kApp, "All_Work_Orders"));
}

Outcome readPage(const fs::path&, const fs::path& sample) {
    RR::LocalBackend backend(sample, sample.parent_path() / "data");
    const RR::Reports::PageInfo page{kOwner, kApp, "Dashboard", std::nullopt, std::nullopt};
    std::optional<RR::Result<RR::PageMarkup>> answer;
    backend.fetchPage(page, true, [&](RR::Result<RR::PageMarkup> markup) { answer = std::move(markup); });
    if (!answer) return refused("no answer");
    if (!*answer) return of(*answer);
    // The page screen reads the markup it is given.
    return of(OMLKit::NSXMLParser::parsePage((*answer)->markup));
}

Outcome readAddresses(const fs::path&, const fs::path& sample) {
    RR::LocalBackend backend(sample, sample.parent_path() / "data");
    return of(backend.sampleAddresses("a", 10));
}

Outcome readPlaces(const fs::path&, const fs::path& sample) {
    RR::LocalBackend backend(sample, sample.parent_path() / "data");
    std::optional<Outcome> outcome;
    backend.fetchLocations(
        "a", 10, [&](RR::Result<std::vector<RR::Reports::LocationInfo>> found) { outcome = of(found); });
    return outcome ? *outcome : refused("no answer");
}

Outcome readSampleJSON(RR::localbackend::SampleDocument kind, const fs::path& file) {
    auto document = RR::localbackend::readSampleDocument(kind, file);
    if (!document) return refused(document.error()->localizedDescription());
    return *document ? took() : refused("missing");
}

Outcome readStrings(const fs::path& file, const fs::path&) {
    return of(Foundation::StringsFile::load(file.string()));
}

Outcome readPropertyList(const fs::path& file, const fs::path&) {
    return of(Foundation::PropertyListSerialization::read(file.string()));
}

Outcome readLegacyArchive(const fs::path& file, const fs::path&) {
    return of(plexora::KQFileHandler::readArchive(file.string(), "root"));
}

Outcome readFont(const fs::path& file, const fs::path&) {
    const auto registered = UIKit::FontRegistry::registerFont(file.string());
    return registered ? took() : refused(registered.error().message);
}

// How a kind's text nests, for the damages that need its syntax.
enum class Syntax { json, xml, xmlPropertyList, strings, binary };

struct Kind {
    const char* name;
    // Where its file lies inside the sample copy, or (for files that do not
    // belong to the sample) a name of its own there.
    const char* inside;
    Syntax syntax;
    std::function<Outcome(const fs::path&, const fs::path&)> read;
};

std::vector<Kind> kinds() {
    using SD = RR::localbackend::SampleDocument;
    auto sampleJSON = [](SD kind) {
        return [kind](const fs::path& file, const fs::path&) { return readSampleJSON(kind, file); };
    };
    return {
        {"application", "apps/plexora_demo/field_service/application.json", Syntax::json, readApplication},
        {"form", "apps/plexora_demo/field_service/forms/Add_Work_Order.json", Syntax::json, readForm},
        {"report", "apps/plexora_demo/field_service/reports/All_Work_Orders.json", Syntax::json, readReport},
        {"page markup", "apps/plexora_demo/field_service/pages/Dashboard.xml", Syntax::xml, readPage},
        {"approvals", "apps/plexora_demo/field_service/approvals.json", Syntax::json,
         sampleJSON(SD::approvals)},
        {"comments", "apps/plexora_demo/field_service/comments.json", Syntax::json, sampleJSON(SD::comments)},
        {"notifications", "notifications.json", Syntax::json, sampleJSON(SD::notifications)},
        {"crm", "crm.json", Syntax::json, sampleJSON(SD::crm)},
        {"places", "places.json", Syntax::json, readPlaces},
        {"addresses", "addresses.json", Syntax::json, readAddresses},
        {"fonts list", "fonts.json", Syntax::json, sampleJSON(SD::fonts)},
        {"strings table", "bundle/Localizable.strings", Syntax::strings, readStrings},
        {"property list", "bundle/Info.plist", Syntax::xmlPropertyList, readPropertyList},
        {"legacy archive", "legacy/records.archive", Syntax::xmlPropertyList, readLegacyArchive},
        {"font", "bundle/kqlive-solid.ttf", Syntax::binary, readFont},
    };
}

// Where the files that are not the sample's come from.
void seedExtras(const fs::path& resources, const fs::path& sample) {
    fs::create_directories(sample / "bundle");
    fs::copy_file(resources / "bundle" / "en.lproj" / "Localizable.strings",
                  sample / "bundle" / "Localizable.strings");
    fs::copy_file(resources / "bundle" / "kqlive-solid.ttf", sample / "bundle" / "kqlive-solid.ttf");
    Foundation::PropertyListValue::Dictionary info;
    info.set("CFBundleIdentifier", Foundation::PropertyListValue("com.plexora.damage"));
    info.set("CFBundleDevelopmentRegion", Foundation::PropertyListValue("en"));
    (void)Foundation::PropertyListSerialization::write(Foundation::PropertyListValue(std::move(info)),
                                                       (sample / "bundle" / "Info.plist").string());
    plexora::LegacyDictionary record{{"_recordId", plexora::LegacyValue(std::string("3190000000001"))},
                                     {"_values", plexora::LegacyValue(plexora::LegacyArray{
                                                     plexora::LegacyValue(std::string("Amira Haddad")),
                                                     plexora::LegacyValue(std::int64_t{42})})}};
    auto archive = plexora::LegacyKeyedArchive::encode(plexora::LegacyValue(std::move(record)), "root");
    if (archive) writeAll(sample / "legacy" / "records.archive", archive->toString());
}

// --- Damages ----------------------------------------------------------------------------------

struct Damage {
    const char* name;
    // The damaged bytes, or none where the damage means nothing for the syntax.
    std::function<std::optional<std::string>(const std::string&, Syntax)> apply;
    bool huge = false;
};

// The place just inside the first text of the document, where a byte of
// another encoding lands inside a value.
std::optional<std::size_t> insideFirstText(const std::string& bytes, Syntax syntax) {
    if (syntax == Syntax::json || syntax == Syntax::strings) {
        const auto quote = bytes.find('"');
        if (quote == std::string::npos) return std::nullopt;
        return quote + 1;
    }
    if (syntax == Syntax::xml || syntax == Syntax::xmlPropertyList) {
        const auto text = bytes.find("<string>");
        if (text != std::string::npos) return text + 8;
        const auto root =
            bytes.find('>', bytes.find("<", bytes.find("?>") == std::string::npos ? 0 : bytes.find("?>")));
        if (root == std::string::npos) return std::nullopt;
        return root + 1;
    }
    return std::nullopt;
}

std::vector<Damage> damages() {
    return {
        {"truncated",
         [](const std::string& bytes, Syntax) -> std::optional<std::string> {
             return bytes.substr(0, bytes.size() * 3 / 5);
         }},
        {"appended garbage",
         [](const std::string& bytes, Syntax) -> std::optional<std::string> {
             return bytes + std::string("\0garbage{", 9);
         }},
        {"NULs",
         [](const std::string& bytes, Syntax) -> std::optional<std::string> {
             std::string damaged = bytes;
             const std::size_t at = damaged.size() / 2;
             for (std::size_t i = at; i < std::min(damaged.size(), at + 16); ++i) damaged[i] = '\0';
             return damaged;
         }},
        {"huge", [](const std::string& bytes, Syntax) -> std::optional<std::string> { return bytes; }, true},
        {"deep",
         [](const std::string& bytes, Syntax syntax) -> std::optional<std::string> {
             if (syntax == Syntax::json) {
                 const auto open = bytes.find('{');
                 if (open == std::string::npos) return std::nullopt;
                 return bytes.substr(0, open + 1) + "\"deep\": " + std::string(kDeep, '[') +
                        std::string(kDeep, ']') + "," + bytes.substr(open + 1);
             }
             if (syntax == Syntax::xml) {
                 const auto close = bytes.rfind("</");
                 if (close == std::string::npos) return std::nullopt;
                 std::string nested;
                 for (int i = 0; i < kDeep; ++i) nested += "<g>";
                 for (int i = 0; i < kDeep; ++i) nested += "</g>";
                 return bytes.substr(0, close) + nested + bytes.substr(close);
             }
             if (syntax == Syntax::xmlPropertyList) {
                 const auto dict = bytes.find("<dict>");
                 if (dict == std::string::npos) return std::nullopt;
                 std::string nested = "<key>deep</key>";
                 for (int i = 0; i < kDeep; ++i) nested += "<array>";
                 for (int i = 0; i < kDeep; ++i) nested += "</array>";
                 return bytes.substr(0, dict + 6) + nested + bytes.substr(dict + 6);
             }
             return std::nullopt;
         }},
        {"wrong types",
         [](const std::string& bytes, Syntax syntax) -> std::optional<std::string> {
             // The document's object where a list stands, and the other way round.
             if (syntax == Syntax::json) return "[" + bytes + "]";
             if (syntax == Syntax::xmlPropertyList) {
                 const auto open = bytes.find("<dict>");
                 const auto close = bytes.rfind("</dict>");
                 if (open == std::string::npos || close == std::string::npos) return std::nullopt;
                 return bytes.substr(0, open) + "<array><string>a list</string></array>" +
                        bytes.substr(close + 7);
             }
             if (syntax == Syntax::strings) return std::string("\"key\" = 5 6;\n") + bytes;
             return std::nullopt;
         }},
        {"invalid UTF-8",
         [](const std::string& bytes, Syntax syntax) -> std::optional<std::string> {
             const auto at = insideFirstText(bytes, syntax);
             if (!at) return std::nullopt;
             return bytes.substr(0, *at) + "\xC3\x28\xFF" + bytes.substr(*at);
         }},
    };
}

// Damages after which the file is still a document of its kind, each with
// the reason: the reader is right to take it.
const std::map<std::pair<std::string, std::string>, const char*>& stillWhole() {
    static const std::map<std::pair<std::string, std::string>, const char*> entries = {
        // The font engine reads the tables the directory names; bytes past
        // the last of them, and a cut that spares the tables the names and
        // metrics need, leave a font it can register.
        {{"font", "appended garbage"}, "bytes past a font's last table are never read"},
        {{"font", "truncated"}, "a font cut past the tables it registers by still registers"},
        {{"font", "NULs"}, "NULs inside glyph outlines leave the names and metrics whole"},
        // A property list may hold any value at its root; the bundle takes
        // an Info.plist that is no dictionary as an empty one.
        {{"property list", "wrong types"}, "any value may stand at a property list's root"},
        // A list's entry of the wrong kind is left out and logged, the others
        // kept; wrapped in a list, the whole list is one such entry.
        {{"places", "wrong types"}, "an entry of the wrong kind is left out of the places, logged"},
        {{"addresses", "wrong types"}, "an entry of the wrong kind is left out of the addresses, logged"},
        // A stray byte in a page shows as U+FFFD; the page around it still opens.
        {{"page markup", "invalid UTF-8"},
         "a byte that is not UTF-8 shows as U+FFFD and the page still opens"},
    };
    return entries;
}

// --- Runs -------------------------------------------------------------------------------------

struct Run {
    std::string kind;
    std::string damage;
    bool crashed = false;
    bool took = false;
    std::string message;
    long maxKiB = 0;
    double seconds = 0;
    bool lost = false;
};

Run runOne(const std::string& self, const Kind& kind, const std::string& damage, const fs::path& file,
           const fs::path& sample) {
    Run run{kind.name, damage};
    int pipes[2];
    if (::pipe(pipes) != 0) std::abort();
    const auto began = std::chrono::steady_clock::now();
    // Spawned, never forked: this program's own threads may hold a lock a fork would inherit taken.
    std::string program = self;
    std::vector<char*> argv{program.data(),
                            const_cast<char*>("--one"),
                            const_cast<char*>(kind.name),
                            const_cast<char*>(file.c_str()),
                            const_cast<char*>(sample.c_str()),
                            nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipes[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipes[0]);
    posix_spawn_file_actions_addclose(&actions, pipes[1]);
    pid_t child = -1;
    const int failed = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) std::abort();
    ::close(pipes[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipes[0], buffer, sizeof buffer)) > 0;) said.append(buffer, std::size_t(n));
    ::close(pipes[0]);
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    run.maxKiB = usage.ru_maxrss;
    run.message = said;
    if (WIFEXITED(status) && (WEXITSTATUS(status) == kTook || WEXITSTATUS(status) == kRefused)) {
        run.took = WEXITSTATUS(status) == kTook;
    } else {
        run.crashed = true;
        run.message += WIFSIGNALED(status) ? " (signal " + std::to_string(WTERMSIG(status)) + ")"
                                           : " (exit " + std::to_string(WEXITSTATUS(status)) + ")";
    }
    return run;
}

// The file still holds `bytes`, or a copy kept aside beside it does.
bool kept(const fs::path& file, const std::string& bytes, bool huge) {
    auto holds = [&](const fs::path& path) {
        std::error_code error;
        if (!fs::is_regular_file(path, error)) return false;
        if (huge) return fs::file_size(path, error) == kHuge && readHead(path, bytes.size()) == bytes;
        return readAll(path) == bytes;
    };
    if (holds(file)) return true;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().rfind(file.filename().string() + ".unreadable", 0) == 0 &&
            holds(entry.path()))
            return true;
    return false;
}

int child(const std::string& kindName, const fs::path& file, const fs::path& sample) {
    RR::setDebugSink([](std::string_view) {});
    RR::setNetworkAvailable(true);
    for (const auto& kind : kinds()) {
        if (kindName != kind.name) continue;
        const auto outcome = kind.read(file, sample);
        std::fputs(outcome.message.c_str(), stdout);
        std::fflush(stdout);
        return outcome.took ? kTook : kRefused;
    }
    return 2;
}

int wholeRun(const std::string& self, const fs::path& resources) {
    char scratchName[] = "plx-damage-XXXXXX";
    const auto scratchTemplate = (fs::temp_directory_path() / scratchName).string();
    std::vector<char> name(scratchTemplate.begin(), scratchTemplate.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) return 2;
    const fs::path scratch(name.data());
    const fs::path pristine = scratch / "pristine";
    fs::copy(resources / "sample-app", pristine, fs::copy_options::recursive);
    seedExtras(resources, pristine);

    std::vector<Run> runs;
    std::set<std::string> files;
    int faults = 0;
    for (const auto& kind : kinds()) {
        const std::string original = readAll(pristine / kind.inside);
        if (original.empty()) {
            std::printf("FAULT %s: no undamaged file at %s\n", kind.name, kind.inside);
            ++faults;
            continue;
        }
        files.insert(kind.inside);
        auto fresh = [&] {
            const fs::path sample = scratch / "run" / "sample";
            fs::remove_all(scratch / "run");
            fs::create_directories(sample.parent_path() / "data");
            fs::copy(pristine, sample, fs::copy_options::recursive);
            return sample;
        };
        // The undamaged file first: it must be taken, and its memory is the base.
        auto sample = fresh();
        const Run base = runOne(self, kind, "none", sample / kind.inside, sample);
        runs.push_back(base);
        if (base.crashed || !base.took) {
            std::printf("FAULT %s: the undamaged file is not taken: %s\n", kind.name, base.message.c_str());
            ++faults;
        }
        for (const auto& damage : damages()) {
            const auto damaged = damage.apply(original, kind.syntax);
            if (!damaged) continue;
            sample = fresh();
            const fs::path file = sample / kind.inside;
            writeAll(file, *damaged);
            if (damage.huge) fs::resize_file(file, kHuge);
            Run run = runOne(self, kind, damage.name, file, sample);
            run.lost = !kept(file, *damaged, damage.huge);
            const auto letPass = stillWhole().find({kind.name, damage.name});
            std::string verdict;
            if (run.crashed)
                verdict = "CRASH";
            else if (run.lost)
                verdict = "LOSS";
            else if (run.took && letPass == stillWhole().end())
                verdict = "WRONG SILENCE";
            else if (run.maxKiB > base.maxKiB + kMemoryAllowanceKiB)
                verdict = "MEMORY";
            std::printf("%-14s %-17s %-8s %7.3f s %8ld KiB  %s%s\n", kind.name, damage.name,
                        run.took ? "taken" : "refused", run.seconds, run.maxKiB,
                        verdict.empty() ? "" : (verdict + ": ").c_str(), run.message.substr(0, 110).c_str());
            if (!verdict.empty()) ++faults;
            runs.push_back(run);
        }
    }
    fs::remove_all(scratch);

    std::size_t damagedRuns = 0, crashes = 0, silences = 0, losses = 0;
    const Run* longest = nullptr;
    const Run* largest = nullptr;
    for (const auto& run : runs) {
        if (run.damage != "none") ++damagedRuns;
        crashes += run.crashed;
        losses += run.lost;
        silences += run.damage != "none" && run.took && !stillWhole().count({run.kind, run.damage});
        if (!longest || run.seconds > longest->seconds) longest = &run;
        if (!largest || run.maxKiB > largest->maxKiB) largest = &run;
    }
    std::printf(
        "damaged files: %zu files, %zu damages, %zu runs (%zu damaged), %zu crashes, %zu wrong silences, "
        "%zu losses, longest run %.3f s (%s, %s), largest memory %.1f MiB (%s, %s)\n",
        files.size(), damages().size(), runs.size(), damagedRuns, crashes, silences, losses,
        longest ? longest->seconds : 0.0, longest ? longest->kind.c_str() : "",
        longest ? longest->damage.c_str() : "", largest ? double(largest->maxKiB) / 1024.0 : 0.0,
        largest ? largest->kind.c_str() : "", largest ? largest->damage.c_str() : "");
    return faults == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--one") return child(argv[2], argv[3], argv[4]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RESOURCES\n", argv[0]);
        return 2;
    }
    return wholeRun(fs::canonical("/proc/self/exe").string(), argv[1]);
}
