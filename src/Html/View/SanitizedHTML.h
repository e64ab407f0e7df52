#pragma once
// HTML that went through the page sanitiser. Only HtmlSanitizer makes one, so
// a web view that takes this type never shows author or record HTML raw.

#include <string>

namespace plexora {

class SanitizedHTML {
public:
    // No HTML at all: what a view shows before its first page.
    static SanitizedHTML empty() { return SanitizedHTML(std::string()); }
    const std::string& html() const { return m_html; }

private:
    friend class HtmlSanitizer;
    explicit SanitizedHTML(std::string html) : m_html(std::move(html)) {}
    std::string m_html;
};

}  // namespace plexora
