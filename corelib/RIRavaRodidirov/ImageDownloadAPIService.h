#pragma once
// The image download service that web pages' private image URLs use: the
// bytes of one https image, from the cache or from the server, with the tag
// the service was made with. The local backend's images come from two sources
// a host or a test sets.

#include "RIRavaRodidirov/Environment.h"

#include "Foundation/Data.h"
#include "Promise/Promise.h"

#include <functional>
#include <optional>
#include <string>

namespace RIRavaRodidirov {

struct TaggedImageData {
    Foundation::Data data;
    int tag = 0;
};

class ImageDownloadAPIService {
public:
    using Source = std::function<std::optional<Foundation::Data>(const std::string& url)>;

    // None for a path that is not an https URL.
    static std::optional<ImageDownloadAPIService> make(std::string filePath, int tag,
                                                       OptionalEnvironmentInfo environmentInfo);

    Promises::Promise<TaggedImageData> readFromCacheWithTag() const;
    Promises::Promise<TaggedImageData> executeWithTag() const;

    static void setCacheSource(Source source);
    static void setNetworkSource(Source source);

private:
    ImageDownloadAPIService(std::string filePath, int tag) : m_filePath(std::move(filePath)), m_tag(tag) {}
    Promises::Promise<TaggedImageData> answer(const Source& source, const char* what) const;

    std::string m_filePath;
    int m_tag;
};

}  // namespace RIRavaRodidirov
