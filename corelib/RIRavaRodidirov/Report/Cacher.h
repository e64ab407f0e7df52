#pragma once
// The core's file cache: downloaded files by their source URL (with the
// local copy's path) and stored files by name. Thread-safe.

#include "Base/Error.h"
#include "Base/Expected.h"
#include "Foundation/Data.h"
#include "Foundation/URL.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace RIRavaRodidirov {

class ComponentProtocol;

class Cacher {
public:
    static Cacher& shared();

    std::optional<Foundation::Data> readData(const std::string& sourceUrl) const;
    std::optional<Foundation::Data> readDataWithFileName(const std::string& fileName) const;
    // The local copy of a downloaded file, or none.
    std::optional<std::string> fileUrl(const std::string& sourceUrl) const;

    void store(const std::string& sourceUrl, Foundation::Data data, std::optional<std::string> localUrl = {});
    void storeWithFileName(const std::string& fileName, Foundation::Data data);
    // Writes the bytes as a file of the caches folder's "Exports" folder and
    // answers its URL; a second file of the same name replaces the first.
    // The name is made a plain file name first (safeFileName).
    Base::Expected<Foundation::URL, Base::Error> save(const Foundation::Data& data,
                                                      const std::string& fileName);
    // A character a file name never shows: a control (C0, DEL, C1) or a
    // format character (Unicode's Cf: bidi marks, embeddings, overrides and
    // isolates, joiners, soft hyphen…), which would make a name read as
    // another ("Invoice\u202Egnp.exe" shows as "Invoiceexe.png").
    static bool isHiddenInFileName(std::int32_t codePoint);
    // A name from a user, a link, a server or a record as one file name, the
    // one cleaning every file the library names from a value goes through:
    // bytes that are not UTF-8 become U+FFFD, path separators, "..", control
    // and format characters go; a name left empty or starting with a dot is
    // prefixed with emptyName; and it is shortened to what a file system
    // takes (shortenedFileName).
    static std::string safeFileName(std::string_view name, std::string_view emptyName = "export");
    // The longest file name a file system takes, in bytes.
    static constexpr std::size_t maximumFileNameBytes = 255;
    // A UTF-8 name of more bytes than that cut at the end of a character
    // (a whole grapheme: no flag, accent or joined emoji is split), keeping
    // its extension (a last ".xyz" of up to 16 bytes).
    static std::string shortenedFileName(std::string_view name);
    // Keeps a downloaded file for its source URL as a file of the caches
    // folder's "Downloads" folder, named after the URL's last path part
    // (made plain, with the extension added when given), one folder per
    // source; fileUrl(sourceUrl) then answers its path.
    Base::Expected<Foundation::URL, Base::Error> saveForSourceUrl(
        const Foundation::Data& data, const std::string& sourceUrl,
        const std::optional<std::string>& optionalExtension);
    void clear();

private:
    struct Entry {
        Foundation::Data data;
        std::optional<std::string> localUrl;
    };
    mutable std::mutex m_mutex;
    std::map<std::string, Entry> m_bySource;
    std::map<std::string, Foundation::Data> m_byName;
};

// Which reports have an offline copy; the offline store installs the answer.
class OfflineReports {
public:
    static bool isReportSavedInOffline(const ComponentProtocol& component);
    // Marks a report as saved (or not) for the default lookup.
    static void setSaved(const std::string& appLinkName, const std::string& reportLinkName, bool saved);
    static void reset();
};

}  // namespace RIRavaRodidirov
