#pragma once
// The core library's page service: the HTML of an HTML page component. The
// default backend serves the sample application's pages; a host or a test
// may install another.

#include "RIRavaRodidirov/Services.h"

#include <memory>
#include <string>

namespace RIRavaRodidirov::Reports {
struct PageInfo;
}

namespace RIRavaRodidirov {

class KQPageAPIService {
public:
    virtual ~KQPageAPIService();
    // Calls the handler once, with the page's HTML or an error.
    virtual void fetchHTML(const Reports::PageInfo& page,
                           CompletionHandler<std::string> completionHandler) = 0;

    // The installed service, or the default backend.
    static std::shared_ptr<KQPageAPIService> shared();
    static void setShared(std::shared_ptr<KQPageAPIService> service);
};

}  // namespace RIRavaRodidirov
