/*
 * Turns a form's footer buttons into view models and keeps them twice: as a flat list and as rows
 * of two. The rows hold copies, so each write to the flat list has to end in a restack, or the
 * rows would go on showing the old buttons.
 */
#include "Form/LiveForm/ViewModel/FormFooterViewModel.h"

#include <algorithm>

#include "RIRavaRodidirov/Form/Form.h"

namespace plexora {

FormFooterButtonViewModel::FormFooterButtonViewModel(const RIRavaRodidirov::Button& button, FormUIMode mode)
    : title(button.displayName),
      linkName(button.linkName),
      type(button.type),
      isDisabled(button.isDisabled),
      isHidden(button.isHidden),
      onClickExists(button.hasAction) {
    applySeparator(mode);
}

void FormFooterButtonViewModel::applySeparator(FormUIMode mode) {
    bool normal = mode == FormUIMode::normal;
    // Thickness and visibility change together: 0.5 and shown in normal mode, 0 and not shown
    // otherwise.
    separatorThickNess = normal ? 0.5 : 0;
    shouldShowSeparator = normal;
}

// Compares the layout only, so rows whose buttons differ in title or state still count as equal.
bool isEqualTo(const FooterButtonRows& rows, const FooterButtonRows& other) {
    if (rows.size() != other.size()) return false;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].size() != other[i].size()) return false;
    return true;
}

FormFooterViewModel::FormFooterViewModel(FormUIMode uiMode, const std::vector<RIRavaRodidirov::Button>& footerButtons)
    : mode(uiMode) {
    m_buttons.reserve(footerButtons.size());
    for (const auto& button : footerButtons) m_buttons.emplace_back(button, uiMode);
    restack();
}

void FormFooterViewModel::setButtons(std::vector<FormFooterButtonViewModel> buttons) {
    m_buttons = std::move(buttons);
    restack();
}

bool FormFooterViewModel::setButton(std::size_t index, FormFooterButtonViewModel button) {
    if (index >= m_buttons.size()) return false;
    m_buttons[index] = std::move(button);
    restack();
    return true;
}

void FormFooterViewModel::restack() {
    m_stackButtons.clear();
    // Five buttons give the rows 0-1, 2-3 and 4: the min stops the last row at the end of the
    // list.
    for (std::size_t i = 0; i < m_buttons.size(); i += 2) {
        auto end = m_buttons.begin() + static_cast<std::ptrdiff_t>(std::min(i + 2, m_buttons.size()));
        m_stackButtons.emplace_back(m_buttons.begin() + static_cast<std::ptrdiff_t>(i), end);
    }
}

}  // namespace plexora
