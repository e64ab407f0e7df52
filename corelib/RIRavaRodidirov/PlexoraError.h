#pragma once
// The core library's errors. Callers tell them apart by type (Base::errorAs),
// by the position of the case (caseIndex) and by the text a case carries.

#include "RIRavaRodidirov/LumoUsageLimitModel.h"

#include "Base/Error.h"

#include <cstdint>
#include <optional>
#include <string>

namespace RIRavaRodidirov {

// Shared by every kind below: the case's position and its message, if any.
class CoreError : public Base::ErrorBase {
public:
    ~CoreError() override;
    int caseIndex() const { return m_caseIndex; }
    const std::optional<std::string>& message() const { return m_message; }
    // The carried message, else a fixed text naming the kind and case.
    std::string localizedDescription() const override;

protected:
    CoreError(const char* kindName, int caseIndex, std::optional<std::string> message);

private:
    const char* m_kindName;
    int m_caseIndex;
    std::optional<std::string> m_message;
};

namespace PlexoraError {

// Four cases, each carrying a detail number 0 to 63. Stored as one number,
// case × 64 + detail (65 is case 1 detail 1).
class CommonError final : public CoreError {
public:
    enum class Case : std::uint8_t { request = 0, client = 1, connection = 2, data = 3 };
    // Details that callers test for.
    static constexpr int cancelledDetail = 1;       // request: cancelled by the caller
    static constexpr int abandonedDetail = 2;       // request: ended without an answer
    static constexpr int notConnectedDetail = 0;    // connection: no network
    static constexpr int serverUnreachableDetail = 1;
    static constexpr int timedOutDetail = 3;        // connection: no answer in time
    static constexpr int unavailableDetail = 1;     // client: the screen or resource is gone
    static constexpr int preparingDetail = 2;       // client: another program is still preparing it
    static constexpr int invalidInputDetail = 1;    // data: the input cannot be used

    CommonError(Case errorCase, int detail, std::optional<std::string> message = std::nullopt);
    static CommonError fromStoredValue(int stored);

    Case errorCase() const { return static_cast<Case>(caseIndex()); }
    int detail() const { return m_detail; }
    int storedValue() const { return caseIndex() * 64 + m_detail; }

private:
    int m_detail;
};

// Cases 0 to 7 carry a message; case 8 carries the assistant's usage limit;
// later cases carry nothing.
class FormError final : public CoreError {
public:
    enum class Case : std::uint8_t {
        submitFailed = 0,
        validationFailed = 1,
        recordNotFound = 2,
        accessDenied = 3,
        draftFailed = 4,
        draftNotSupported = 5,
        ruleFailed = 6,
        workflowFailed = 7,
        lumoUsageLimitExceeded = 8,
        invalidForm = 9,
        uploadFailed = 10,
    };
    FormError(Case errorCase, std::string message);
    explicit FormError(LumoUsageLimitModel model);
    explicit FormError(Case errorCase);  // a case without payload (9 on)

    Case errorCase() const { return static_cast<Case>(caseIndex()); }
    const std::optional<LumoUsageLimitModel>& lumoUsageLimit() const { return m_lumo; }

private:
    std::optional<LumoUsageLimitModel> m_lumo;
};

// Case 1 carries a code and then a message; the others a report link name or nothing.
class ReportError final : public CoreError {
public:
    enum class Case : std::uint8_t { reportNotFound = 0, serverMessage = 1, invalidResponse = 2, permissionDenied = 3 };
    ReportError(Case errorCase, std::optional<std::string> reportLinkName = std::nullopt);
    ReportError(int code, std::string message);  // case 1

    Case errorCase() const { return static_cast<Case>(caseIndex()); }
    const std::optional<std::string>& reportLinkName() const { return m_reportLinkName; }
    std::optional<int> code() const { return m_code; }

private:
    std::optional<std::string> m_reportLinkName;
    std::optional<int> m_code;
};

class EnvironmentError final : public CoreError {
public:
    enum class Case : std::uint8_t { notPublished = 0, accessDenied = 1 };
    explicit EnvironmentError(Case errorCase);
    Case errorCase() const { return static_cast<Case>(caseIndex()); }
};

// Carries the text shown to the user.
class NotificationError final : public CoreError {
public:
    enum class Case : std::uint8_t { failed = 0, notFound = 1 };
    explicit NotificationError(std::string message, Case errorCase = Case::failed);
    Case errorCase() const { return static_cast<Case>(caseIndex()); }
};

// Plain cases with raw values; 3 is a font (or other) file that failed to arrive.
class ResponseError final : public CoreError {
public:
    enum class Case : std::uint8_t {
        invalidResponse = 0,
        serverError = 1,
        decodingFailed = 2,
        fileDownloadFailed = 3,
        unauthorized = 4,
    };
    explicit ResponseError(Case errorCase, std::optional<std::string> message = std::nullopt);
    Case errorCase() const { return static_cast<Case>(caseIndex()); }
};

// Built when the device is offline.
class NetworkError final : public CoreError {
public:
    enum class Case : std::uint8_t { notConnected = 0, timedOut = 1 };
    explicit NetworkError(Case errorCase = Case::notConnected);
    Case errorCase() const { return static_cast<Case>(caseIndex()); }
};

}  // namespace PlexoraError

// Failures of loading an application's section list; carries its message.
class SectionListError final : public CoreError {
public:
    enum class Case : std::uint8_t { fetchFailed = 0, applicationNotFound = 1, noAccess = 2 };
    SectionListError(Case errorCase, std::string message);
    Case errorCase() const { return static_cast<Case>(caseIndex()); }
};

// Failures of a connection-referenced application's authorisation; carries its message.
class AuthorizeConnectionError final : public CoreError {
public:
    enum class Case : std::uint8_t { notAuthorized = 0, connectionFailed = 1 };
    AuthorizeConnectionError(Case errorCase, std::string message);
    Case errorCase() const { return static_cast<Case>(caseIndex()); }
};

}  // namespace RIRavaRodidirov
