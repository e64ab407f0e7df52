#include "RIRavaRodidirov/Report/Cacher.h"

#include "RIRavaRodidirov/Component.h"

#include "Foundation/FileManager.h"
#include "Foundation/ValidUtf8.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <utility>

namespace RIRavaRodidirov {

Cacher& Cacher::shared() {
    static auto* cacher = new Cacher();
    return *cacher;
}

std::optional<Foundation::Data> Cacher::readData(const std::string& sourceUrl) const {
    std::lock_guard lock(m_mutex);
    auto it = m_bySource.find(sourceUrl);
    if (it == m_bySource.end()) return std::nullopt;
    return it->second.data;
}

std::optional<Foundation::Data> Cacher::readDataWithFileName(const std::string& fileName) const {
    std::lock_guard lock(m_mutex);
    auto it = m_byName.find(fileName);
    if (it == m_byName.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> Cacher::fileUrl(const std::string& sourceUrl) const {
    std::lock_guard lock(m_mutex);
    auto it = m_bySource.find(sourceUrl);
    if (it == m_bySource.end()) return std::nullopt;
    return it->second.localUrl;
}

void Cacher::store(const std::string& sourceUrl, Foundation::Data data, std::optional<std::string> localUrl) {
    std::lock_guard lock(m_mutex);
    m_bySource[sourceUrl] = Entry{std::move(data), std::move(localUrl)};
}

void Cacher::storeWithFileName(const std::string& fileName, Foundation::Data data) {
    std::lock_guard lock(m_mutex);
    m_byName[fileName] = std::move(data);
}

std::string Cacher::shortenedFileName(std::string_view name) {
    if (name.size() <= maximumFileNameBytes) return std::string(name);
    std::string_view extension;
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos && dot > 0 && name.size() - dot <= 16)
        extension = name.substr(dot);
    const auto room = maximumFileNameBytes - extension.size();
    const auto stem = name.substr(0, name.size() - extension.size());
    // The last grapheme boundary that fits.
    std::size_t cut = 0;
    UErrorCode status = U_ZERO_ERROR;
    UText* text = utext_openUTF8(nullptr, stem.data(), std::int64_t(stem.size()), &status);
    std::unique_ptr<icu::BreakIterator> graphemes(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_SUCCESS(status)) {
        graphemes->setText(text, status);
        const auto before = graphemes->preceding(std::int32_t(room + 1));
        if (U_SUCCESS(status) && before != icu::BreakIterator::DONE) cut = std::size_t(before);
    }
    utext_close(text);
    if (cut == 0) {
        // No boundary known: the last whole code point.
        cut = room;
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
    }
    return std::string(stem.substr(0, cut)) + std::string(extension);
}

bool Cacher::isHiddenInFileName(std::int32_t c) {
    const auto type = u_charType(c);
    return type == U_CONTROL_CHAR || type == U_FORMAT_CHAR;
}

std::string Cacher::safeFileName(std::string_view outside, std::string_view emptyName) {
    const std::string name = Foundation::Strings::validUtf8(outside);
    std::string out;
    out.reserve(name.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(name.data());
    const auto length = std::int32_t(std::min<std::size_t>(name.size(), INT32_MAX));
    for (std::int32_t i = 0; i < length;) {
        const std::int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c == '/' || c == '\\' || c < 0 || isHiddenInFileName(c)) continue;
        out.append(name, std::size_t(start), std::size_t(i - start));
    }
    for (auto at = out.find(".."); at != std::string::npos; at = out.find("..")) out.erase(at, 1);
    if (out.empty() || out.front() == '.') out.insert(0, emptyName);
    return shortenedFileName(out);
}

Base::Expected<Foundation::URL, Base::Error> Cacher::save(const Foundation::Data& data,
                                                          const std::string& fileName) {
    auto& files = Foundation::FileManager::defaultManager();
    const auto folder = files.cachesDirectory() + "/Exports";
    const auto path = folder + "/" + safeFileName(fileName);
    if (!files.createFile(path, data)) {
        return Base::makeUnexpected(Base::makeError<Base::GenericError>(
            "The file \"" + safeFileName(fileName) + "\" could not be saved."));
    }
    return Foundation::URL::fileURLWithPath(path);
}

Base::Expected<Foundation::URL, Base::Error> Cacher::saveForSourceUrl(
    const Foundation::Data& data, const std::string& sourceUrl,
    const std::optional<std::string>& optionalExtension) {
    std::string name;
    if (const auto url = Foundation::URL::make(sourceUrl)) name = url->lastPathComponent();
    if (name.empty()) name = "download";
    if (optionalExtension && !optionalExtension->empty()) name += "." + *optionalExtension;
    name = safeFileName(name);
    // One folder per source, so two sources with one file name both stay.
    std::ostringstream folderName;
    folderName << std::hex << std::hash<std::string>{}(sourceUrl);
    auto& files = Foundation::FileManager::defaultManager();
    const auto folder = files.cachesDirectory() + "/Downloads/" + folderName.str();
    const auto path = folder + "/" + name;
    if (!files.createDirectory(folder) || !files.createFile(path, data)) {
        return Base::makeUnexpected(
            Base::makeError<Base::GenericError>("The file \"" + name + "\" could not be saved."));
    }
    store(sourceUrl, data, path);
    return Foundation::URL::fileURLWithPath(path);
}

void Cacher::clear() {
    std::lock_guard lock(m_mutex);
    m_bySource.clear();
    m_byName.clear();
}

namespace {

struct SavedReports {
    std::mutex mutex;
    std::set<std::pair<std::string, std::string>> saved;
};

SavedReports& savedReports() {
    static auto* made = new SavedReports();
    return *made;
}

}  // namespace

bool OfflineReports::isReportSavedInOffline(const ComponentProtocol& component) {
    auto& s = savedReports();
    std::lock_guard lock(s.mutex);
    return s.saved.count({component.appLinkName(), component.linkName()}) > 0;
}

void OfflineReports::setSaved(const std::string& appLinkName, const std::string& reportLinkName, bool saved) {
    auto& s = savedReports();
    std::lock_guard lock(s.mutex);
    if (saved) {
        s.saved.insert({appLinkName, reportLinkName});
    } else {
        s.saved.erase({appLinkName, reportLinkName});
    }
}

void OfflineReports::reset() {
    auto& s = savedReports();
    std::lock_guard lock(s.mutex);
    s.saved.clear();
}

}  // namespace RIRavaRodidirov
