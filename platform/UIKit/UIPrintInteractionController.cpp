#include "UIKit/UIPrintInteractionController.h"

namespace UIKit {

UIPrintInteractionController& UIPrintInteractionController::shared() {
    static UIPrintInteractionController controller;
    return controller;
}

bool UIPrintInteractionController::present(bool, CompletionHandler completion) {
    if (!m_printingItem && !m_printFormatter) return false;
    m_presented = true;
    m_completion = std::move(completion);
    return true;
}

void UIPrintInteractionController::dismiss(bool completed) {
    if (!m_presented) return;
    m_presented = false;
    m_printingItem.reset();
    m_printFormatter.reset();
    m_showsPageRange = false;
    if (auto completion = std::move(m_completion)) completion(*this, completed);
}

}  // namespace UIKit
