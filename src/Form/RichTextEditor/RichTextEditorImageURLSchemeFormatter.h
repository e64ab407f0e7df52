#pragma once
// Rewrites the server's image addresses in the editor's HTML to the private
// "plexora-image" scheme, which only the editor's web view serves (through
// the core library's image download, for the signed-in user), and keeps each
// rewrite so the HTML read back from the page carries the server addresses
// again.

#include "RIRavaRodidirov/Forward.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

class RichTextEditorImageURLSchemeFormatter;

class RichTextEditorImageURLSchemeFormatterDelegate {
public:
    virtual ~RichTextEditorImageURLSchemeFormatterDelegate();
    virtual void imageFormatterDidRewrite(RichTextEditorImageURLSchemeFormatter& /*formatter*/) {}
};

class RichTextEditorImageURLSchemeFormatter {
public:
    explicit RichTextEditorImageURLSchemeFormatter(
        std::weak_ptr<RichTextEditorImageURLSchemeFormatterDelegate> delegate);
    ~RichTextEditorImageURLSchemeFormatter();
    RichTextEditorImageURLSchemeFormatter(const RichTextEditorImageURLSchemeFormatter&) = delete;
    RichTextEditorImageURLSchemeFormatter& operator=(const RichTextEditorImageURLSchemeFormatter&) = delete;

    // The HTML with every served image address rewritten; each rewrite is kept.
    std::string parse(const std::string& htmlString, const RIRavaRodidirov::Application& application);
    // A script object literal from private address to the address found, or
    // none when nothing was rewritten.
    std::optional<std::string> jsUrlsString() const;
    // Removes the cache folder.
    void flush();

    // Private address to the address as found in the HTML.
    const std::map<std::string, std::string>& urls() const { return m_urls; }
    std::weak_ptr<RichTextEditorImageURLSchemeFormatterDelegate> delegate;
    const std::optional<std::string>& filePath() const { return m_filePath; }

private:
    std::optional<std::string> privateAddress(const std::string& address,
                                              const RIRavaRodidirov::Application& application) const;

    std::map<std::string, std::string> m_urls;
    std::optional<std::string> m_filePath;
};

}  // namespace plexora
