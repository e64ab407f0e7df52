#pragma once
// Embed parameters of a component shown inside a page or opened by the host:
// named texts, with the form's success URL and the report's switches read
// from them. The least of the markup kit's type that this library uses.

#include <map>
#include <optional>
#include <string>

namespace OMLKit {

class EmbedProperties {
public:
    using Attributes = std::map<std::string, std::string>;

    // The form's settings: where to go after a submission, and in which window.
    struct FormEmbedProperties {
        std::optional<std::string> successURL;
        std::optional<std::string> successURLWindow;
        std::optional<std::string> successMessage;
        std::optional<std::string> submitCaption;
        std::optional<std::string> resetCaption;
        // Whether the page that embeds the form shows the form's title.
        bool showsTitle = true;
    };
    // The report's settings: which parts show, and whether answers are cached.
    struct ReportEmbedProperties {
        Attributes switches;
        bool shouldCacheResponse = false;

        // A part listed as "false" is off; an unlisted one is on.
        bool isShown(const std::string& parameter) const;
    };

    static constexpr const char* successURLParameter = "kq_SuccessURL";
    static constexpr const char* successURLWindowParameter = "kq_SuccessURLWindow";
    static constexpr const char* successMessageParameter = "kq_SuccessMessage";
    static constexpr const char* submitCaptionParameter = "kq_SubmitCaption";
    static constexpr const char* resetCaptionParameter = "kq_ResetCaption";
    static constexpr const char* formTitleParameter = "kq_FormTitle";

    // From a query text "a=b&c=d": the decoded text gives the attributes,
    // both texts are kept as given.
    EmbedProperties(std::string paramString, std::string nonDecodedParamString);
    explicit EmbedProperties(Attributes attributes);

    const Attributes& attributes() const { return m_attributes; }
    const std::optional<std::string>& paramString() const { return m_paramString; }
    const std::optional<std::string>& nonDecodedParamString() const { return m_nonDecodedParamString; }
    const FormEmbedProperties& formEmbedProperties() const { return m_form; }
    const ReportEmbedProperties& reportEmbedProperties() const { return m_report; }
    ReportEmbedProperties& reportEmbedProperties() { return m_report; }

private:
    void readSettings();

    Attributes m_attributes;
    std::optional<std::string> m_paramString;
    std::optional<std::string> m_nonDecodedParamString;
    FormEmbedProperties m_form;
    ReportEmbedProperties m_report;
};

}  // namespace OMLKit
