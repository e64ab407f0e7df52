/*
 * Builds the form errors and picks the text for each case.
 */
#include "PluginController/FormClientError.h"

#include "Utilities/Translator.h"

namespace plexora {

FormClientError::~FormClientError() = default;

// The message is filled in after construction, so an OutOfGeoFence error made with the public
// constructor has an empty description.
FormClientError FormClientError::outOfGeoFence(std::string message) {
    FormClientError error(Case::OutOfGeoFence);
    error.m_message = std::move(message);
    return error;
}

std::string FormClientError::localizedDescription() const {
    switch (m_case) {
    case Case::OutOfGeoFence: return m_message;
    case Case::ClosedForm: return "FormClientError.ClosedForm";
    case Case::CaptchaForm: return "FormClientError.CaptchaForm";
    case Case::LocationAccessDenied: return "FormClientError.LocationAccessDenied";
    case Case::LocationUnavailable:
        return KQLocalizedString("form.location.unavailable");
    }
    // Reached only by a value outside the enum, since each case above returns.
    return "FormClientError";
}

}  // namespace plexora
