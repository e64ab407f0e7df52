/*
 * Fetches an image's bytes from a cache source or a network source and returns them with the
 * request's tag. Both sources are process-wide, shared by all requests and guarded by one mutex. A
 * read copies its source under the lock and calls the copy after releasing it, so a slow source
 * holds up no other request and may itself replace a source without deadlock.
 */
#include "RIRavaRodidirov/ImageDownloadAPIService.h"

#include <mutex>

namespace RIRavaRodidirov {

namespace {

struct ImageSources {
    std::mutex mutex;
    ImageDownloadAPIService::Source cache;
    ImageDownloadAPIService::Source network;
};

ImageSources& imageSources() {
    static ImageSources sources;
    return sources;
}

}  // namespace

std::optional<ImageDownloadAPIService> ImageDownloadAPIService::make(std::string filePath, int tag,
                                                                     OptionalEnvironmentInfo) {
    // The prefix is 8 characters long, so a path of size 8 has nothing after it. The comparison is
    // case-sensitive.
    if (filePath.rfind("https://", 0) != 0 || filePath.size() == 8) return std::nullopt;
    return ImageDownloadAPIService(std::move(filePath), tag);
}

Promises::Promise<TaggedImageData> ImageDownloadAPIService::answer(const Source& source,
                                                                   const char* what) const {
    std::optional<Foundation::Data> bytes;
    // An unset source and one that finds nothing end in the same error. The source runs on the
    // calling thread, before the promise is returned.
    if (source) bytes = source(m_filePath);
    if (!bytes) {
        return Promises::Promise<TaggedImageData>::error(Base::makeError<Base::GenericError>(
            std::string("no image in the ") + what + " for " + m_filePath));
    }
    return Promises::Promise<TaggedImageData>::value(TaggedImageData{std::move(*bytes), m_tag});
}

Promises::Promise<TaggedImageData> ImageDownloadAPIService::readFromCacheWithTag() const {
    Source source;
    {
        std::lock_guard lock(imageSources().mutex);
        source = imageSources().cache;
    }
    return answer(source, "cache");
}

Promises::Promise<TaggedImageData> ImageDownloadAPIService::executeWithTag() const {
    Source source;
    {
        std::lock_guard lock(imageSources().mutex);
        source = imageSources().network;
    }
    return answer(source, "network");
}

void ImageDownloadAPIService::setCacheSource(Source source) {
    std::lock_guard lock(imageSources().mutex);
    imageSources().cache = std::move(source);
}

void ImageDownloadAPIService::setNetworkSource(Source source) {
    std::lock_guard lock(imageSources().mutex);
    imageSources().network = std::move(source);
}

}  // namespace RIRavaRodidirov
