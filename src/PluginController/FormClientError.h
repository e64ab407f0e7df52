#pragma once
// The system's own client-side form errors (not the core library's).

#include "Base/Error.h"

#include <cstdint>
#include <string>

namespace plexora {

class FormClientError final : public Base::ErrorBase {
public:
    // LocationUnavailable: a located form found no device location in time.
    enum class Case : std::uint8_t {
        OutOfGeoFence = 0,
        ClosedForm = 1,
        CaptchaForm = 2,
        LocationAccessDenied = 3,
        LocationUnavailable = 4,
    };

    explicit FormClientError(Case errorCase) : m_case(errorCase) {}
    static FormClientError outOfGeoFence(std::string message);
    ~FormClientError() override;

    Case errorCase() const { return m_case; }
    // OutOfGeoFence's message; empty for the other cases.
    const std::string& message() const { return m_message; }
    std::string localizedDescription() const override;

private:
    Case m_case;
    std::string m_message;
};

}  // namespace plexora
