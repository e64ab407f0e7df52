/*
 * Edits the watch's report list as a whole: reads the property list, changes copies of its nested
 * arrays, writes everything back and only then messages the watch. Adding and removing share one
 * process-wide lock, because several manager objects may work on the same file. An application is
 * found by owner and link name, and a report within it by link name alone. The file path is worked
 * out once per manager and then reused.
 */
#include "WatchApp/ReportWatchManager.h"

#include "WatchApp/WatchCommunicationUtil.h"

#include "RIRavaRodidirov/Component.h"

#include "Foundation/FileManager.h"
#include "Foundation/PropertyListSerialization.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

namespace plexora {

using Foundation::PropertyListValue;

namespace {

// Gives null when the value is no dictionary, the key is absent or its value is no text, so
// callers can probe entries of any shape read from the file. The pointer looks into the given
// value and lasts no longer than it.
const std::string* text(const PropertyListValue& value, const char* key) {
    const auto* dictionary = value.asDictionary();
    const auto* entry = dictionary ? dictionary->find(key) : nullptr;
    return entry ? entry->asString() : nullptr;
}

// A missing text never matches, not even an empty expected one.
bool matches(const PropertyListValue& value, const char* key, const std::string& expected) {
    const auto* found = text(value, key);
    return found && *found == expected;
}

// The main queue and the watch session's queue both change the list; each
// change is a whole read, change and write, so they take turns.
std::mutex& watchListTurn() {
    static std::mutex turn;
    return turn;
}

}  // namespace

ReportWatchManager::ReportWatchManager(std::string reportPlistFileName)
    : m_reportPlistFileName(std::move(reportPlistFileName)) {}

// The outer optional says whether the lookup was done, the inner one whether a Documents folder
// was found; a failed lookup is therefore remembered too and not repeated by this manager.
const std::optional<std::string>& ReportWatchManager::reportPlistPath() {
    if (!m_reportPlistPath) {
        const auto documents = Foundation::FileManager::defaultManager().urls(
            Foundation::SearchPathDirectory::documentDirectory);
        m_reportPlistPath = documents.empty()
                                ? std::optional<std::string>()
                                : (std::filesystem::path(documents.front()) / m_reportPlistFileName).string();
    }
    return *m_reportPlistPath;
}

bool ReportWatchManager::saveToWatch(const RIRavaRodidirov::ComponentProtocol& component) {
    const auto& path = reportPlistPath();
    if (!path) return false;
    std::lock_guard turn(watchListTurn());
    PropertyListValue::Dictionary root;
    // A file that does not exist takes neither branch and leaves root empty, which is how the
    // first report starts a list.
    if (auto read = Foundation::PropertyListSerialization::read(*path); read && read.value().isDictionary()) {
        root = *read.value().asDictionary();
    } else if (auto& files = Foundation::FileManager::defaultManager(); files.fileExists(*path)) {
        // A list that cannot be read is moved aside, not overwritten; the
        // write below starts a fresh one.
        const std::string aside = *path + ".corrupt";
        (void)files.removeItem(aside);
        // Giving up here keeps the unreadable list, which the write below would otherwise replace.
        if (!files.moveItem(*path, aside)) return false;
    }
    PropertyListValue::Array applications;
    if (const auto* stored = root.find("applications"); stored && stored->asArray())
        applications = *stored->asArray();

    auto app = std::find_if(applications.begin(), applications.end(), [&](const PropertyListValue& entry) {
        return matches(entry, "appOwner", component.workSpaceName()) &&
               matches(entry, "linkName", component.appLinkName());
    });
    if (app == applications.end() || !app->asDictionary()) {
        PropertyListValue::Dictionary made;
        made.set("appOwner", PropertyListValue(component.workSpaceName()));
        made.set("linkName", PropertyListValue(component.appLinkName()));
        made.set("displayName",
                 PropertyListValue(component.appDisplayname().value_or(component.appLinkName())));
        made.set("components", PropertyListValue(PropertyListValue::Array{}));
        applications.emplace_back(std::move(made));
        // emplace_back may move the array's storage and leave app invalid, so it is taken afresh
        // from the end.
        app = applications.end() - 1;
    }
    auto& entry = *app->asDictionary();
    const auto* list = entry.find("components");
    // An application entry whose reports cannot be read is left as it is.
    if (!list || !list->asArray()) return false;
    PropertyListValue::Array components = *list->asArray();
    const auto report = WatchCommunicationUtil::dictionary(component);
    auto same = std::find_if(components.begin(), components.end(), [&](const PropertyListValue& c) {
        return matches(c, "linkName", component.linkName());
    });
    // Already listed: the file and the watch know it.
    if (same != components.end()) return true;
    components.push_back(PropertyListValue(report));
    // entry refers to an element of applications, so it must be filled in before applications is
    // moved into root.
    entry.set("components", PropertyListValue(std::move(components)));
    root.set("applications", PropertyListValue(std::move(applications)));
    if (!Foundation::PropertyListSerialization::write(PropertyListValue(std::move(root)), *path).hasValue())
        return false;
    // The watch hears of the report only once the list holds it.
    WatchConnectivity::WCSession::default_().sendMessage(ApplicationMessage::addedReport(report).message(),
                                                         nullptr, nullptr);
    return true;
}

bool ReportWatchManager::removeFromWatch(const RIRavaRodidirov::ComponentProtocol& component) {
    const auto& path = reportPlistPath();
    if (!path) return true;
    std::lock_guard turn(watchListTurn());
    auto read = Foundation::PropertyListSerialization::read(*path);
    if (!read || !read.value().isDictionary()) return true;
    auto root = *read.value().asDictionary();
    const auto* stored = root.find("applications");
    if (!stored || !stored->asArray()) return true;
    auto applications = *stored->asArray();

    auto app = std::find_if(applications.begin(), applications.end(), [&](const PropertyListValue& entry) {
        return matches(entry, "appOwner", component.workSpaceName()) &&
               matches(entry, "linkName", component.appLinkName());
    });
    if (app == applications.end()) return true;
    // matches succeeds only on a dictionary, so this pointer cannot be null.
    auto& entry = *app->asDictionary();
    const auto* list = entry.find("components");
    if (!list || !list->asArray()) return true;
    auto components = *list->asArray();
    auto report = std::find_if(components.begin(), components.end(), [&](const PropertyListValue& c) {
        return matches(c, "linkName", component.linkName());
    });
    if (report == components.end()) return true;

    // Copied before the erase, which destroys the entry; the watch is thus told the names as they
    // were stored, not as the component has them now.
    const auto removed = report->asDictionary() ? *report->asDictionary() : WatchDictionary{};
    components.erase(report);
    if (components.empty()) {
        // Erasing the application destroys what entry refers to, so entry is used only in the
        // other branch. With one application holding one report, both arrays end up empty and the
        // file itself is deleted.
        applications.erase(app);
    } else {
        entry.set("components", PropertyListValue(std::move(components)));
    }
    bool written = false;
    if (applications.empty()) {
        written = flushPlist();
    } else {
        root.set("applications", PropertyListValue(std::move(applications)));
        written = Foundation::PropertyListSerialization::write(PropertyListValue(std::move(root)), *path)
                      .hasValue();
    }
    // The watch hears of the removal only once the list no longer holds it.
    if (!written) return false;
    WatchConnectivity::WCSession::default_().sendMessage(ApplicationMessage::removedReport(removed).message(),
                                                         nullptr, nullptr);
    return true;
}

// Takes no lock itself: removeFromWatch calls it while holding the list's mutex, and a std::mutex
// must not be locked twice by one thread.
bool ReportWatchManager::flushPlist() {
    const auto& path = reportPlistPath();
    if (!path) return true;
    std::error_code ec;
    std::filesystem::remove(*path, ec);
    // remove leaves ec clear for a file that was not there, so a missing list counts as deleted.
    return !ec;
}

}  // namespace plexora
