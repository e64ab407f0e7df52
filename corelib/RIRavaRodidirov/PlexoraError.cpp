/*
 * Builds the core library's error values: each constructor hands a kind name, the case's number
 * and an optional message to CoreError, which turns them into text. Anything more a kind carries,
 * such as a detail or a report code, stays in its own field.
 */
#include "RIRavaRodidirov/PlexoraError.h"

namespace RIRavaRodidirov {

// Keeps just the pointer to the kind name, so the text must outlive the error, as the string
// literals passed below do.
CoreError::CoreError(const char* kindName, int caseIndex, std::optional<std::string> message)
    : m_kindName(kindName), m_caseIndex(caseIndex), m_message(std::move(message)) {}

CoreError::~CoreError() = default;

std::string CoreError::localizedDescription() const {
    // An empty message still counts as present and is returned as is. Without one, case 3 of
    // ReportError reads "ReportError error 3".
    if (m_message) return *m_message;
    return std::string(m_kindName) + " error " + std::to_string(m_caseIndex);
}

namespace PlexoraError {

// The mask keeps the detail in six bits so that it cannot spill into the case in storedValue(): 67
// becomes 3.
CommonError::CommonError(Case errorCase, int detail, std::optional<std::string> message)
    : CoreError("CommonError", static_cast<int>(errorCase), std::move(message)), m_detail(detail & 63) {}

// Undoes storedValue(): 200 gives case 3 (200 >> 6) and detail 8 (200 & 63).
CommonError CommonError::fromStoredValue(int stored) {
    return CommonError(static_cast<Case>((stored >> 6) & 3), stored & 63);
}

FormError::FormError(Case errorCase, std::string message)
    : CoreError("FormError", static_cast<int>(errorCase), std::move(message)) {}

// The base is initialised before m_lumo, so the message is copied out before the model is moved.
FormError::FormError(LumoUsageLimitModel model)
    : CoreError("FormError", static_cast<int>(Case::lumoUsageLimitExceeded), model.message), m_lumo(std::move(model)) {}

FormError::FormError(Case errorCase) : CoreError("FormError", static_cast<int>(errorCase), std::nullopt) {}

ReportError::ReportError(Case errorCase, std::optional<std::string> reportLinkName)
    : CoreError("ReportError", static_cast<int>(errorCase), std::nullopt), m_reportLinkName(std::move(reportLinkName)) {}

ReportError::ReportError(int code, std::string message)
    : CoreError("ReportError", static_cast<int>(Case::serverMessage), std::move(message)), m_code(code) {}

EnvironmentError::EnvironmentError(Case errorCase)
    : CoreError("EnvironmentError", static_cast<int>(errorCase), std::nullopt) {}

NotificationError::NotificationError(std::string message, Case errorCase)
    : CoreError("NotificationError", static_cast<int>(errorCase), std::move(message)) {}

ResponseError::ResponseError(Case errorCase, std::optional<std::string> message)
    : CoreError("ResponseError", static_cast<int>(errorCase), std::move(message)) {}

NetworkError::NetworkError(Case errorCase) : CoreError("NetworkError", static_cast<int>(errorCase), std::nullopt) {}

}  // namespace PlexoraError

SectionListError::SectionListError(Case errorCase, std::string message)
    : CoreError("SectionListError", static_cast<int>(errorCase), std::move(message)) {}

AuthorizeConnectionError::AuthorizeConnectionError(Case errorCase, std::string message)
    : CoreError("AuthorizeConnectionError", static_cast<int>(errorCase), std::move(message)) {}

}  // namespace RIRavaRodidirov
