#pragma once
// An error with the platform's domain and code, as URL loading reports it:
// callers that switch on a code (no connection: NSURLErrorNotConnectedToInternet)
// read it through Base::errorAs<Foundation::NSError>.

#include "Base/Error.h"

#include <string>

namespace Foundation {

inline constexpr const char* NSURLErrorDomain = "NSURLErrorDomain";
inline constexpr long NSURLErrorNotConnectedToInternet = -1009;

class NSError final : public Base::ErrorBase {
public:
    NSError(std::string domain, long code, std::string description)
        : m_domain(std::move(domain)), m_code(code), m_description(std::move(description)) {}
    std::string localizedDescription() const override { return m_description; }
    const std::string& domain() const { return m_domain; }
    long code() const { return m_code; }

    // The code any error has when taken as a platform error: its own for an
    // NSError, 0 for an error that carries none.
    static long codeOf(const Base::Error& error);

private:
    std::string m_domain;
    long m_code;
    std::string m_description;
};

}  // namespace Foundation
