/*
 * Turns embed parameters, given as query text or as a ready map, into named attributes and then
 * into typed form and report settings. Both constructors fill the attributes first and then run
 * readSettings, which copies out of them, so a setting that is not listed keeps its default.
 * isShown later answers from the switches gathered there.
 */
#include "OMLKit/EmbedProperties.h"

#include <string_view>

namespace OMLKit {

namespace {

// "a=b&c" gives a → b and c → "" ; the first of a repeated name wins.
EmbedProperties::Attributes parseParameters(std::string_view text) {
    EmbedProperties::Attributes result;
    while (!text.empty()) {
        const auto amp = text.find('&');
        std::string_view pair = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        if (pair.empty()) continue;
        // The first '=' alone splits the pair: "a=b=c" gives a → b=c.
        const auto eq = pair.find('=');
        std::string name(pair.substr(0, eq));
        std::string value(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
        result.emplace(std::move(name), std::move(value));
    }
    return result;
}

constexpr std::string_view reportSwitchPrefix = "kq_MobileView";

}  // namespace

bool EmbedProperties::ReportEmbedProperties::isShown(const std::string& parameter) const {
    auto found = switches.find(parameter);
    return found == switches.end() || found->second != "false";
}

// The attributes are declared ahead of the two texts, so they are parsed before paramString is
// moved away. Declaring them later would parse a moved-from string.
EmbedProperties::EmbedProperties(std::string paramString, std::string nonDecodedParamString)
    : m_attributes(parseParameters(paramString)),
      m_paramString(std::move(paramString)),
      m_nonDecodedParamString(std::move(nonDecodedParamString)) {
    readSettings();
}

EmbedProperties::EmbedProperties(Attributes attributes) : m_attributes(std::move(attributes)) {
    readSettings();
}

void EmbedProperties::readSettings() {
    if (auto url = m_attributes.find(successURLParameter); url != m_attributes.end())
        m_form.successURL = url->second;
    if (auto window = m_attributes.find(successURLWindowParameter); window != m_attributes.end()) {
        m_form.successURLWindow = window->second;
    }
    if (auto found = m_attributes.find(successMessageParameter); found != m_attributes.end()) {
        m_form.successMessage = found->second;
    }
    if (auto found = m_attributes.find(submitCaptionParameter); found != m_attributes.end()) {
        m_form.submitCaption = found->second;
    }
    if (auto found = m_attributes.find(resetCaptionParameter); found != m_attributes.end()) {
        m_form.resetCaption = found->second;
    }
    if (auto found = m_attributes.find(formTitleParameter); found != m_attributes.end()) {
        m_form.showsTitle = found->second != "false";
    }
    // Switches keep their full parameter name, prefix included, so isShown has to be asked with
    // that same full name.
    for (const auto& [name, value] : m_attributes) {
        if (std::string_view(name).starts_with(reportSwitchPrefix)) m_report.switches.emplace(name, value);
    }
}

}  // namespace OMLKit
