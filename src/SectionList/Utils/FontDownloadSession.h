#pragma once
// The session that fetches font files by plain GET. The platform's URL
// session has no stand-in yet; the default session serves "file://" URLs
// from disk (what the local backend hands out), and tests install their own.
// Answers arrive on the session's queue.

#include "Base/UniqueFunction.h"
#include "Foundation/Data.h"
#include "Foundation/URL.h"

#include <memory>
#include <optional>

namespace Dispatch {
class DispatchQueue;
}

namespace plexora {

struct FontDownloadResponse {
    // False for an answer that is not an HTTP response (no status).
    bool isHTTP = false;
    int statusCode = 0;
    std::optional<Foundation::Data> data;
};

class FontDownloadSession {
public:
    using Completion = Base::UniqueFunction<void(FontDownloadResponse)>;

    virtual ~FontDownloadSession();
    // Runs completion on queue() with the answer.
    virtual void get(const Foundation::URL& url, Completion completion) = 0;
    virtual Dispatch::DispatchQueue& queue() = 0;

    static std::shared_ptr<FontDownloadSession> shared();
    // Null restores the default session.
    static void setShared(std::shared_ptr<FontDownloadSession> session);
};

}  // namespace plexora
