#include "Shell/SectionLauncher/CompanyLogoCacher.h"

#include "Foundation/FileManager.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"

namespace plexora {

namespace {

constexpr const char* logoFolderName = "kq-company-logo";

// The names come from the server: one path component each, never a way
// out of the logo folder.
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

CompanyLogoCacher::CompanyLogoCacher(std::string workSpaceName, std::string fileName, Foundation::Data data)
    : m_workSpaceName(std::move(workSpaceName)), m_fileName(std::move(fileName)), m_data(std::move(data)) {}

std::optional<std::string> CompanyLogoCacher::getWorkSpaceFolderPath(const std::string& workSpaceName) {
    if (!isPlainFileName(workSpaceName)) return std::nullopt;
    const auto caches =
        Foundation::FileManager::defaultManager().urls(Foundation::SearchPathDirectory::cachesDirectory);
    if (caches.empty() || caches.front().empty()) return std::nullopt;
    return caches.front() + "/" + logoFolderName + "/" + workSpaceName;
}

std::shared_ptr<UIKit::UIImage> CompanyLogoCacher::read(const std::string& workSpaceName) {
    const auto folder = getWorkSpaceFolderPath(workSpaceName);
    if (!folder) return nullptr;
    const auto& files = Foundation::FileManager::defaultManager();
    auto entries = files.contentsOfDirectory(*folder);
    if (!entries || entries->empty()) return nullptr;
    auto bytes = files.contents(*folder + "/" + entries->front());
    if (!bytes) return nullptr;
    return UIKit::imageWithData(*bytes);
}

bool CompanyLogoCacher::isCacheAvailable() const {
    const auto folder = getWorkSpaceFolderPath(m_workSpaceName);
    if (!folder || !isPlainFileName(m_fileName)) return false;
    bool isDirectory = false;
    return Foundation::FileManager::defaultManager().fileExists(*folder + "/" + m_fileName, &isDirectory) &&
           !isDirectory;
}

bool CompanyLogoCacher::save() const {
    const auto folder = getWorkSpaceFolderPath(m_workSpaceName);
    if (!folder || !isPlainFileName(m_fileName)) return false;
    const auto& files = Foundation::FileManager::defaultManager();
    // The reader takes the folder's first entry: an older logo must not stay beside the new one.
    if (auto entries = files.contentsOfDirectory(*folder)) {
        for (const auto& entry : *entries) {
            if (entry != m_fileName && !files.removeItem(*folder + "/" + entry)) return false;
        }
    }
    return static_cast<bool>(files.writeAtomically(*folder + "/" + m_fileName, m_data, false));
}

}  // namespace plexora
