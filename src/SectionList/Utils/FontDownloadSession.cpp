#include "SectionList/Utils/FontDownloadSession.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/FileManager.h"

#include <mutex>

namespace plexora {

namespace {

// Serves files of "file://" URLs: 200 with the bytes, 404 when unreadable.
class FileSession final : public FontDownloadSession {
public:
    FileSession() : m_queue(Dispatch::DispatchQueue::create("plexora.font-download")) {}

    void get(const Foundation::URL& url, Completion completion) override {
        m_queue->async([url, completion = std::move(completion)]() mutable {
            FontDownloadResponse response;
            if (url.isFileURL()) {
                response.isHTTP = true;
                response.data = Foundation::FileManager::defaultManager().contents(url.path());
                response.statusCode = response.data ? 200 : 404;
            }
            completion(std::move(response));
        });
    }

    Dispatch::DispatchQueue& queue() override { return *m_queue; }

private:
    std::shared_ptr<Dispatch::DispatchQueue> m_queue;
};

std::mutex g_mutex;
std::shared_ptr<FontDownloadSession>& installed() {
    static auto* session = new std::shared_ptr<FontDownloadSession>();
    return *session;
}

}  // namespace

FontDownloadSession::~FontDownloadSession() = default;

std::shared_ptr<FontDownloadSession> FontDownloadSession::shared() {
    std::lock_guard lock(g_mutex);
    if (!installed()) installed() = std::make_shared<FileSession>();
    return installed();
}

void FontDownloadSession::setShared(std::shared_ptr<FontDownloadSession> session) {
    std::lock_guard lock(g_mutex);
    installed() = std::move(session);
}

}  // namespace plexora
