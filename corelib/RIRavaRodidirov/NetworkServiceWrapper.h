#pragma once
// Requests to a service of the platform by its path: the library adds the
// server's address and the user's credentials. Each request's promise is
// fulfilled for every completed HTTP exchange, whatever its status, and
// rejected only when no exchange completed. The exchanges go through the
// installed NetworkClient; without one every request is rejected with a
// clear error (the stand-in has no network of its own).

#include "Base/Error.h"
#include "Base/Expected.h"
#include "Base/UniqueFunction.h"
#include "Foundation/Data.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Promises {
template <class T>
class Promise;
}

namespace RIRavaRodidirov {

struct HTTPURLResponse {
    int statusCode = 0;
    std::map<std::string, std::string> allHeaderFields;
};

// The body (none when the exchange carried none) and the response.
using NetworkResponse = std::pair<std::optional<Foundation::Data>, HTTPURLResponse>;

// One exchange as the client sends it. An upload carries the file as its
// body and its name in fileName.
struct NetworkRequest {
    std::string path;
    std::string httpMethod;
    std::map<std::string, std::string> headers;
    Foundation::Data body;
    std::optional<std::string> fileName;
};

class NetworkClient {
public:
    using Completion = Base::UniqueFunction<void(Base::Expected<NetworkResponse, Base::Error>)>;
    virtual ~NetworkClient();
    // Answers once, on any queue.
    virtual void send(const NetworkRequest& request, Completion completion) = 0;

    static void setShared(std::shared_ptr<NetworkClient> client);
    // The installed client guarded (CallGuard.h: once, main thread, time-out);
    // none when none is installed.
    static std::shared_ptr<NetworkClient> shared();
    // The installed client itself, or none.
    static std::shared_ptr<NetworkClient> installed();
};

class NetworkServiceWrapper {
public:
    NetworkServiceWrapper(std::string pathString, std::string body,
                          std::map<std::string, std::string> headers, std::string httpMethod,
                          bool allowKqLocale, bool allowDeviceLanguage);
    // Settles on the main queue.
    Promises::Promise<NetworkResponse> request() const;

private:
    NetworkRequest m_request;
};

class MediaUploadAPIServiceWrapper {
public:
    MediaUploadAPIServiceWrapper(std::string pathString, Foundation::Data fileData, std::string fileName,
                                 bool allowDeviceLocale, bool allowKqLanguage);
    // Settles on the main queue.
    Promises::Promise<NetworkResponse> request() const;

private:
    NetworkRequest m_request;
};

}  // namespace RIRavaRodidirov
