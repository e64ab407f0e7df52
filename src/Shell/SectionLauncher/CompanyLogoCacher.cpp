#include "Shell/SectionLauncher/CompanyLogoCacher.h"

#include "RIRavaRodidirov/Report/Cacher.h"

#include "Foundation/FileManager.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"

namespace plexora {

namespace {

constexpr const char* logoFolderName = "kq-company-logo";

// The names come from the server: one path component each, never a way
// out of the logo folder (what no name shows, a NUL among it, the cleaning
// drops).
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// The name the logo is kept under: the server's, cleaned as every file name
// from a value is (no control or format character) and cut to fit the file
// system.
std::optional<std::string> storedFileName(const std::string& name) {
    if (!isPlainFileName(name)) return std::nullopt;
    return RIRavaRodidirov::Cacher::safeFileName(name, "logo");
}

}  // namespace

CompanyLogoCacher::CompanyLogoCacher(std::string workSpaceName, std::string fileName, Foundation::Data data)
    : m_workSpaceName(std::move(workSpaceName)), m_fileName(std::move(fileName)), m_data(std::move(data)) {}

std::optional<std::string> CompanyLogoCacher::getWorkSpaceFolderPath(const std::string& workSpaceName) {
    if (!isPlainFileName(workSpaceName)) return std::nullopt;
    const auto caches =
        Foundation::FileManager::defaultManager().urls(Foundation::SearchPathDirectory::cachesDirectory);
    if (caches.empty() || caches.front().empty()) return std::nullopt;
    return caches.front() + "/" + logoFolderName + "/" +
           RIRavaRodidirov::Cacher::safeFileName(workSpaceName, "workspace");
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
    const auto name = storedFileName(m_fileName);
    if (!folder || !name) return false;
    bool isDirectory = false;
    return Foundation::FileManager::defaultManager().fileExists(*folder + "/" + *name, &isDirectory) &&
           !isDirectory;
}

Base::Expected<Base::Unit, Base::Error> CompanyLogoCacher::save() const {
    const auto folder = getWorkSpaceFolderPath(m_workSpaceName);
    const auto name = storedFileName(m_fileName);
    if (!folder || !name) {
        return Base::makeUnexpected(Base::makeError<Base::GenericError>(
            "The company logo \"" + m_fileName + "\" of the workspace \"" + m_workSpaceName +
            "\" could not be saved."));
    }
    const auto& files = Foundation::FileManager::defaultManager();
    // The reader takes the folder's first entry: an older logo must not stay beside the new one.
    if (auto entries = files.contentsOfDirectory(*folder)) {
        for (const auto& entry : *entries) {
            if (entry == *name) continue;
            if (auto removed = files.removeItem(*folder + "/" + entry); !removed) return removed;
        }
    }
    return files.writeAtomically(*folder + "/" + *name, m_data, false);
}

}  // namespace plexora
