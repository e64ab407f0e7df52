#include "UIKit/UIPrintInteractionController.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace UIKit {

bool UIPrintInteractionController::canPrint(const Foundation::URL& url) {
    if (!url.isFileURL()) return false;
    const std::filesystem::path path = url.path();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    auto extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension == ".pdf" || extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

UIPrintInteractionController& UIPrintInteractionController::shared() {
    static UIPrintInteractionController controller;
    return controller;
}

bool UIPrintInteractionController::present(bool, CompletionHandler completion) {
    if (!m_printingItem && !m_printFormatter && m_printingItems.empty()) return false;
    m_presented = true;
    m_completion = std::move(completion);
    return true;
}

void UIPrintInteractionController::dismiss(bool completed) {
    if (!m_presented) return;
    m_presented = false;
    m_printingItem.reset();
    m_printFormatter.reset();
    m_printingItems.clear();
    m_showsPageRange = false;
    if (auto completion = std::move(m_completion)) completion(*this, completed);
}

}  // namespace UIKit
