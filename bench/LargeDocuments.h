#pragma once
// Documents of the sample folder grown to their size limits, made the same
// way by every program that reads them.

#include "BuildPaths.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"

#include "Foundation/Thread.h"

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace plx::bench {

// Each entry as long as the limit's example's (~230 bytes).
inline std::string notificationsDocument(int entries) {
    std::string out = R"({"apps": [], "notifications": [)";
    for (int i = 0; i < entries; ++i) {
        if (i) out += ",\n";
        out += R"({"category": 2, "app": "plexora_demo/field_service", "title": "Work order assigned", )"
               R"("message": "*Asha Rao* assigned you work order )" +
               std::to_string(i) + R"( at *Riverside Clinic*, please have a look", "minutesAgo": )" +
               std::to_string(i % 100000) + R"(, "userID": "ouid-asha")";
        if (i % 2 == 0) out += R"(, "report": "All_Work_Orders", "record": )" + std::to_string(i % 7);
        out += "}";
    }
    return out + "]}";
}

// Sections of 100 components each, every component as long as the sample's
// first (~250 bytes), each named apart; terse, with shorter names and
// without the record titles (~135 bytes), so more of them fit under the limit.
inline std::string applicationDocument(int components, bool terse = false) {
    std::string out =
        R"({"appOwnerName": "plexora_demo", "appLinkName": "field_service", "appName": "Field Service", )"
        R"("layout": 2, "appType": 0, "environments": ["production", "development"], "sections": [)";
    for (int i = 0; i < components; ++i) {
        const std::string n = std::to_string(i);
        if (i % 100 == 0) {
            if (i) out += "]},\n";
            out += R"({"displayName": "Section )" + n + R"(", "linkName": "Section_)" + n +
                   R"(", "icon": {"name": "ui-1-database"}, "components": [)";
        } else {
            out += ",";
        }
        if (terse) {
            out +=
                R"({"linkName": "Order_)" + n + R"(", "displayName": "Order )" + n +
                R"(", "type": 0, "view": {"text": "Add", "hidden": false, "icon": {"name": "ui-1-edit"}}})";
            continue;
        }
        out += R"({"linkName": "Add_Work_Order_)" + n + R"(", "displayName": "Add Work Order )" + n +
               R"(", "type": 0, "view": {"text": "Add Order", "hidden": false, "icon": )"
               R"({"name": "ui-1-edit"}}, "offline": true, "addRecordTitle": "New Work Order", )"
               R"("editRecordTitle": "Edit Order"})";
    }
    return out + (components ? "]}" : "") + "]}";
}

inline long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

inline long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// The sample copied to a folder of the process's own, with one document replaced.
struct SampleCopy {
    SampleCopy(const std::filesystem::path& inside, const std::string& bytes)
        : root(std::filesystem::temp_directory_path() /
               ("plx-document-bench-" + std::to_string(::getpid()))) {
        Foundation::setMainThread();
        RIRavaRodidirov::setNetworkAvailable(true);
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        std::filesystem::copy(std::filesystem::path(plx::build::resourcesDir()) / "sample-app",
                              root / "sample", std::filesystem::copy_options::recursive);
        std::ofstream(root / "sample" / inside, std::ios::binary | std::ios::trunc) << bytes;
    }
    ~SampleCopy() { std::filesystem::remove_all(root); }
    SampleCopy(const SampleCopy&) = delete;
    SampleCopy& operator=(const SampleCopy&) = delete;
    // A fresh data folder: nothing kept from a run before.
    std::shared_ptr<RIRavaRodidirov::LocalBackend> freshBackend() const {
        std::filesystem::remove_all(root / "data");
        std::filesystem::create_directories(root / "data");
        return std::make_shared<RIRavaRodidirov::LocalBackend>(root / "sample", root / "data");
    }
    std::filesystem::path root;
};

}  // namespace plx::bench
