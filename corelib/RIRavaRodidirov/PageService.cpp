/*
 * Supplies the page service's fallback answers and holds the process-wide choice of service. The
 * markup-page and AR operations here answer their handler with a failure before they return, on
 * the calling thread, so a service overrides just those it supports; fetching HTML has no such
 * fallback. One mutex-guarded slot holds the installed service: setShared() fills it, and
 * installed() reads it, turning to the default backend while it is empty.
 */
#include "RIRavaRodidirov/PageService.h"
#include "RIRavaRodidirov/CallGuard.h"

#include "RIRavaRodidirov/LocalBackend.h"

#include "Foundation/Data.h"
#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include <mutex>

namespace RIRavaRodidirov {

KQPageAPIService::~KQPageAPIService() = default;

namespace {

Base::Error noMarkupPages() {
    return Base::makeError<Base::GenericError>(std::string("This page service serves no markup pages."));
}

// The failure travels inside the Result, so the caller gets an ordinary error answer, not an
// exception. T is deduced from the handler, which lets one helper serve markup, maps and image
// bytes alike.
template <class T>
void answerNoMarkupPages(CompletionHandler<T>& handler) {
    handler(Result<T>(Base::makeUnexpected(noMarkupPages())));
}

}  // namespace

void KQPageAPIService::fetchPage(const Reports::PageInfo&, bool,
                                 CompletionHandler<PageMarkup> completionHandler) {
    answerNoMarkupPages(completionHandler);
}

void KQPageAPIService::fetchPageFromCache(const Reports::PageInfo&,
                                          CompletionHandler<PageMarkup> completionHandler) {
    answerNoMarkupPages(completionHandler);
}

void KQPageAPIService::fetchExternalData(
    const std::vector<std::string>&, const Reports::PageInfo&,
    CompletionHandler<std::map<std::string, std::string>> completionHandler) {
    answerNoMarkupPages(completionHandler);
}

void KQPageAPIService::fetchUpdatedOML(
    const std::vector<std::string>&, const Reports::PageInfo&,
    CompletionHandler<std::map<std::string, std::string>> completionHandler) {
    answerNoMarkupPages(completionHandler);
}

void KQPageAPIService::executeFunction(const std::string&, const Reports::PageInfo&,
                                       CompletionHandler<ExecuteFuctionResult> completionHandler) {
    answerNoMarkupPages(completionHandler);
}

void KQPageAPIService::downloadPageImage(const std::string&, const Reports::PageInfo&,
                                         CompletionHandler<std::vector<std::uint8_t>> completionHandler) {
    answerNoMarkupPages(completionHandler);
}

namespace {

template <class T>
void answerNoARService(CompletionHandler<T>& handler) {
    handler(Result<T>(Base::makeUnexpected(
        Base::makeError<Base::GenericError>(std::string("This page service serves no AR models.")))));
}

}  // namespace

void KQPageAPIService::fetchARSetDetails(const std::string&, const Reports::PageInfo&,
                                         CompletionHandler<std::vector<ARSet>> completionHandler) {
    answerNoARService(completionHandler);
}

void KQPageAPIService::downloadARMarkerDetails(
    const std::string&, const std::vector<ARSet>&, const Reports::PageInfo&,
    std::shared_ptr<ARCacherDelegate>,
    CompletionHandler<std::map<std::string, Foundation::Data>> completionHandler) {
    answerNoARService(completionHandler);
}

void KQPageAPIService::downloadARModelAssets(const std::string&, const std::string&, const Reports::PageInfo&,
                                             std::shared_ptr<ARCacherDelegate>,
                                             CompletionHandler<Foundation::Data> completionHandler) {
    answerNoARService(completionHandler);
}

namespace {

struct PageServiceSlot {
    std::mutex mutex;
    std::shared_ptr<KQPageAPIService> service;
};

// Created on first use, which the language makes thread-safe, and never deleted, so code that runs
// during static destruction at exit can still lock the mutex.
PageServiceSlot& pageServiceSlot() {
    static auto* made = new PageServiceSlot();
    return *made;
}

}  // namespace

std::shared_ptr<KQPageAPIService> KQPageAPIService::shared() {
    return callguard::boundary<KQPageAPIService>();
}

std::shared_ptr<KQPageAPIService> KQPageAPIService::installed() {
    auto& s = pageServiceSlot();
    {
        // The lock ends with this inner block, so the default backend is fetched without holding
        // the slot's mutex. The returned shared_ptr keeps the service alive for the caller even if
        // setShared() replaces it meanwhile.
        std::lock_guard lock(s.mutex);
        if (s.service) return s.service;
    }
    return ServiceLocator::defaultBackend();
}

// Null empties the slot, after which installed() answers with the default backend again. Holders
// of the earlier service keep it until they ask anew.
void KQPageAPIService::setShared(std::shared_ptr<KQPageAPIService> service) {
    auto& s = pageServiceSlot();
    std::lock_guard lock(s.mutex);
    s.service = std::move(service);
}

}  // namespace RIRavaRodidirov
