/*
 * Builds a request in each wrapper's constructor and hands it, when request() is called, to the
 * one client installed for the process. Both wrappers meet in sendThroughClient(), which turns the
 * client's callback into a promise. The client sits in a mutex-guarded slot that setShared() fills
 * and installed() reads, so it has to be installed before the first request. The wrappers keep
 * their request unchanged, so calling request() again sends it again.
 */
#include "RIRavaRodidirov/NetworkServiceWrapper.h"
#include "RIRavaRodidirov/CallGuard.h"

#include "Dispatch/DispatchQueue.h"
#include "Promise/Promise.h"

#include <mutex>

namespace RIRavaRodidirov {

namespace {

struct NetworkClientSlot {
    std::mutex mutex;
    std::shared_ptr<NetworkClient> client;
};

NetworkClientSlot& networkClientSlot() {
    static NetworkClientSlot slot;
    return slot;
}

Promises::Promise<NetworkResponse> sendThroughClient(const NetworkRequest& request) {
    // Looked up for each request, so a client installed later serves the next call; the local
    // pointer holds it through send().
    auto client = NetworkClient::shared();
    if (!client) {
        return Promises::Promise<NetworkResponse>::error(Base::makeError<Base::GenericError>(
            "no network client is installed for the request to " + request.path));
    }
    auto pending = Promises::Promise<NetworkResponse>::pending();
    auto resolver = pending.resolver;
    // The client may answer on any thread; the promise settles on the main queue.
    client->send(request, [resolver](Base::Expected<NetworkResponse, Base::Error> result) mutable {
        // The result is moved into the queued block because the callback's own parameter is gone
        // once the callback returns.
        Dispatch::DispatchQueue::main().async(
            [resolver, result = std::move(result)]() mutable { resolver.resolve(std::move(result)); });
    });
    return pending.promise;
}

}  // namespace

NetworkClient::~NetworkClient() = default;

void NetworkClient::setShared(std::shared_ptr<NetworkClient> client) {
    std::lock_guard lock(networkClientSlot().mutex);
    networkClientSlot().client = std::move(client);
}

std::shared_ptr<NetworkClient> NetworkClient::shared() {
    // Callers can test for null, because the guard is built only when a client is installed.
    return installed() ? callguard::boundary<NetworkClient>() : nullptr;
}

std::shared_ptr<NetworkClient> NetworkClient::installed() {
    // The pointer is copied under the lock, which is released on return, so no request runs while
    // holding it.
    std::lock_guard lock(networkClientSlot().mutex);
    return networkClientSlot().client;
}

NetworkServiceWrapper::NetworkServiceWrapper(std::string pathString, std::string body,
                                             std::map<std::string, std::string> headers,
                                             std::string httpMethod, bool, bool)
    : m_request{std::move(pathString), std::move(httpMethod), std::move(headers),
                Foundation::Data::fromString(body), std::nullopt} {}

Promises::Promise<NetworkResponse> NetworkServiceWrapper::request() const {
    return sendThroughClient(m_request);
}

MediaUploadAPIServiceWrapper::MediaUploadAPIServiceWrapper(std::string pathString, Foundation::Data fileData,
                                                           std::string fileName, bool, bool)
    : m_request{std::move(pathString), "POST", {}, std::move(fileData), std::move(fileName)} {}

Promises::Promise<NetworkResponse> MediaUploadAPIServiceWrapper::request() const {
    return sendThroughClient(m_request);
}

}  // namespace RIRavaRodidirov
