#pragma once
// The company logos kept in the caches folder, one image file per
// workspace under "kq-company-logo/<workspace>/".

#include "Base/Error.h"
#include "Base/Expected.h"
#include "Foundation/Data.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class CompanyLogoCacher {
public:
    CompanyLogoCacher(std::string workSpaceName, std::string fileName, Foundation::Data data);

    // The workspace's folder; none when the system gives no caches folder.
    static std::optional<std::string> getWorkSpaceFolderPath(const std::string& workSpaceName);
    // The first entry of the workspace's folder as an image; none when the
    // folder is missing, empty or unreadable, or the bytes are no image.
    static std::shared_ptr<UIKit::UIImage> read(const std::string& workSpaceName);

    // Whether this logo's file is in the cache.
    bool isCacheAvailable() const;
    // Writes this logo as the workspace's only file, its name cut to what the
    // file system takes; the error names the file it could not write.
    Base::Expected<Base::Unit, Base::Error> save() const;

    const std::string& workSpaceName() const { return m_workSpaceName; }
    const std::string& fileName() const { return m_fileName; }
    const Foundation::Data& data() const { return m_data; }

private:
    std::string m_workSpaceName;
    std::string m_fileName;
    Foundation::Data m_data;
};

}  // namespace plexora
