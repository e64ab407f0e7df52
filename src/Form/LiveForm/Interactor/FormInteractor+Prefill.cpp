// Adjusting a loaded form before it is stored: field values from a query,
// and the embed properties; and the task to open after a submit.
#include "Form/LiveForm/Interactor/FormInteractor.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Plexora.h"

#include <string_view>

namespace plexora {

using RIRavaRodidirov::OpenUrlParser;
using RIRavaRodidirov::OpenUrlTask;
using RIRavaRodidirov::WindowType;

namespace {

// Gives the first of the configured server details, or an empty string when there are none, so the
// parsers below always get a string.
std::string serviceBaseURL() {
    const auto details = RIRavaRodidirov::SDKManager::shared().serverURLDetails();
    return details.empty() ? std::string() : details.front();
}

}  // namespace

// Works on a copy and leaves the given form alone. Nothing is returned if the form or the values
// are missing, which tells the caller to keep its own form; an empty but present map still returns
// a copy.
std::optional<RIRavaRodidirov::Form> FormInteractor::populateFormFromFieldValueDict(
    const std::optional<Form>& form,
    const std::optional<std::map<std::string, std::string>>& fieldValueDict) {
    if (!fieldValueDict || !form) return std::nullopt;
    Form working = *form;
    working.fillFromLink(*fieldValueDict);
    return working;
}

// Returns the form unchanged when it is not embedded.
RIRavaRodidirov::Form FormInteractor::addEmbedProperties(const Form& form_) const {
    if (!embedProperties) return form_;
    Form result = form_;
    const auto& settings = embedProperties->formEmbedProperties();
    // A success message replaces the form's own even when it is empty, while an empty caption
    // below counts as not given and leaves the button's name alone.
    if (settings.successMessage) result.successMessage = *settings.successMessage;
    const std::string submitCaption = settings.submitCaption.value_or("");
    const std::string resetCaption = settings.resetCaption.value_or("");
    if (!submitCaption.empty() || !resetCaption.empty()) {
        for (auto& button : result.buttons) {
            if (button.type == RIRavaRodidirov::ButtonType::submit && !submitCaption.empty()) {
                button.displayName = submitCaption;
            } else if (button.type == RIRavaRodidirov::ButtonType::reset && !resetCaption.empty()) {
                button.displayName = resetCaption;
            }
        }
    }
    // Both the address and its window are needed here. An address without a window is handled in
    // nextUrlTask, which opens it in a new window.
    if (settings.successURL && settings.successURLWindow) {
        const auto app =
            RIRavaRodidirov::Application::minimal(component->workSpaceName(), component->appLinkName());
        result.nextUrlTask =
            OpenUrlParser(*settings.successURL, std::string_view(*settings.successURLWindow), app,
                          serviceBaseURL(), std::nullopt, WindowType::newWindow(), false, std::nullopt)
                .parse();
    }
    return result;
}

// The first source that has a task wins: the embed settings, then the component's own task, then
// the held form's, which is asked only when there is no network.
std::optional<NextUrlTask> FormInteractor::nextUrlTask() const {
    // The window is generic because callers pass either its name as text or a ready WindowType.
    const auto parse = [this](const std::string& url, auto window) {
        return OpenUrlParser(url, window, application, serviceBaseURL(), std::nullopt,
                             WindowType::newWindow(), false, std::nullopt)
            .parse();
    };
    std::optional<OpenUrlTask> candidate;
    const auto* settings = embedProperties ? &embedProperties->formEmbedProperties() : nullptr;
    if (settings && settings->successURL) {
        candidate = settings->successURLWindow
                        ? parse(*settings->successURL, std::string_view(*settings->successURLWindow))
                        : parse(*settings->successURL, WindowType::newWindow());
    } else if (auto info = component ? component->openUrlInfo() : std::nullopt; info && info->nextUrltask) {
        candidate = info->nextUrltask;
    } else if (!RIRavaRodidirov::isNetworkAvailable()) {
        if (const auto current = readForm(); current && current->nextUrlTask)
            candidate = current->nextUrlTask;
    }
    if (!candidate) return std::nullopt;
    // A task for the parent window runs on the screen that opened the form.
    if (candidate->windowType.kind() == WindowType::Kind::parentWindow) {
        // The address is parsed again for the same window, and the flag true marks the task as one
        // for the opening screen. A parent window task for address X thus becomes a same window
        // task for X with true; other tasks pass through with false.
        return NextUrlTask{parse(candidate->urlString, WindowType::sameWindow()), true};
    }
    return NextUrlTask{std::move(*candidate), false};
}

}  // namespace plexora
