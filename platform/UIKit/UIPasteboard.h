#pragma once
// The system clipboard. Every write bumps changeCount.

#include "Foundation/URL.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UIKit {

class UIImage;

class UIPasteboard {
public:
    static UIPasteboard& general();

    // The first string item, if any.
    std::optional<std::string> string() const;
    void setString(const std::string& text);
    const std::vector<std::string>& strings() const { return m_strings; }
    void setStrings(std::vector<std::string> strings);
    std::optional<Foundation::URL> url() const;
    void setURL(const Foundation::URL& url);
    const std::vector<Foundation::URL>& urls() const { return m_urls; }
    void setURLs(std::vector<Foundation::URL> urls);
    std::shared_ptr<UIImage> image() const { return m_image; }
    void setImage(std::shared_ptr<UIImage> image);

    bool hasStrings() const { return !m_strings.empty(); }
    bool hasURLs() const { return !m_urls.empty(); }
    bool hasImages() const { return m_image != nullptr; }
    long changeCount() const { return m_changeCount; }
    // Empties the pasteboard (counts as a change).
    void clear();

private:
    UIPasteboard() = default;
    void replace();
    std::vector<std::string> m_strings;
    std::vector<Foundation::URL> m_urls;
    std::shared_ptr<UIImage> m_image;
    long m_changeCount = 0;
};

}  // namespace UIKit
