#include "UIKit/UIPasteboard.h"

#include "UIKit/UIImage.h"

namespace UIKit {

UIPasteboard& UIPasteboard::general() {
    static UIPasteboard board;
    return board;
}

// Setting any kind replaces the whole contents, as on the device.
void UIPasteboard::replace() {
    m_strings.clear();
    m_urls.clear();
    m_image.reset();
    ++m_changeCount;
}

std::optional<std::string> UIPasteboard::string() const {
    if (!m_strings.empty()) return m_strings.front();
    if (!m_urls.empty()) return m_urls.front().absoluteString();
    return std::nullopt;
}

void UIPasteboard::setString(const std::string& text) {
    replace();
    m_strings = {text};
}

void UIPasteboard::setStrings(std::vector<std::string> strings) {
    replace();
    m_strings = std::move(strings);
}

std::optional<Foundation::URL> UIPasteboard::url() const {
    if (m_urls.empty()) return std::nullopt;
    return m_urls.front();
}

void UIPasteboard::setURL(const Foundation::URL& url) {
    replace();
    m_urls = {url};
}

void UIPasteboard::setURLs(std::vector<Foundation::URL> urls) {
    replace();
    m_urls = std::move(urls);
}

void UIPasteboard::setImage(std::shared_ptr<UIImage> image) {
    replace();
    m_image = std::move(image);
}

void UIPasteboard::clear() { replace(); }

}  // namespace UIKit
