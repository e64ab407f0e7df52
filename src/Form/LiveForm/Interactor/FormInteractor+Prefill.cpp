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

std::string serviceBaseURL() {
    const auto details = RIRavaRodidirov::SDKManager::shared().serverURLDetails();
    return details.empty() ? std::string() : details.front();
}

// Writes one text into a field (or one of its sub-fields); false when the
// text or the field does not take it.
bool writeText(RIRavaRodidirov::Form& form, const RIRavaRodidirov::FieldPtr& field, const std::string& text,
               const std::optional<std::string>& subFieldLinkName) {
    if (const auto refusal =
            subFieldLinkName ? std::nullopt : RIRavaRodidirov::Form::linkValueRefusal(text, *field)) {
        RIRavaRodidirov::printOnDebug("Prefill: the link's value for \"" + field->linkName() +
                                      "\" is left out: " + *refusal + ".");
        return false;
    }
    const auto value = RIRavaRodidirov::Form::createInputValue(text, *field, subFieldLinkName);
    if (value.isNone()) return false;
    RIRavaRodidirov::FieldPtr changed;
    if (subFieldLinkName) {
        const auto* composite = dynamic_cast<const RIRavaRodidirov::CompositeFieldProtocol*>(field.get());
        if (!composite) return false;
        changed = composite->setValue(*subFieldLinkName, value);
    } else {
        changed = field->setValueFor(value);
    }
    return changed && form.setField(changed);
}

}  // namespace

std::optional<RIRavaRodidirov::Form> FormInteractor::populateFormFromFieldValueDict(
    const std::optional<Form>& form,
    const std::optional<std::map<std::string, std::string>>& fieldValueDict) {
    if (!fieldValueDict || !form) return std::nullopt;
    Form working = *form;
    for (const auto& [key, text] : *fieldValueDict) {
        const auto dot = key.find('.');
        if (dot == std::string::npos) {
            if (auto field = working.getField(key)) writeText(working, field, text, std::nullopt);
            continue;
        }
        const auto field = working.getField(std::string_view(key).substr(0, dot));
        if (!field || !dynamic_cast<const RIRavaRodidirov::CompositeFieldProtocol*>(field.get())) continue;
        const std::string rest = key.substr(dot + 1);
        writeText(working, field, text, rest.substr(0, rest.find('.')));
    }
    return working;
}

RIRavaRodidirov::Form FormInteractor::addEmbedProperties(const Form& form_) const {
    if (!embedProperties) return form_;
    Form result = form_;
    const auto& settings = embedProperties->formEmbedProperties();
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

std::optional<NextUrlTask> FormInteractor::nextUrlTask() const {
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
        return NextUrlTask{parse(candidate->urlString, WindowType::sameWindow()), true};
    }
    return NextUrlTask{std::move(*candidate), false};
}

}  // namespace plexora
