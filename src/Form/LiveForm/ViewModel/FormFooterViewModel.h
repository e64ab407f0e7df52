#pragma once
// The footer of a form: its buttons in form order and the rows of two the
// footer view lays them out in.

#include <optional>
#include <string>
#include <vector>

#include "Form/LiveForm/ViewModel/FormUIMode.h"
#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

struct FormFooterButtonViewModel {
    std::optional<std::string> title;
    std::string linkName;  // empty for a button the library adds itself
    RIRavaRodidirov::ButtonType type = RIRavaRodidirov::ButtonType::submit;
    double separatorThickNess = 0.5;
    bool shouldShowSeparator = true;
    bool isDisabled = false;
    bool isHidden = false;
    bool onClickExists = false;

    FormFooterButtonViewModel() = default;
    FormFooterButtonViewModel(const RIRavaRodidirov::Button& button, FormUIMode mode);
    // The separator of a footer made in the mode.
    void applySeparator(FormUIMode mode);
    bool operator==(const FormFooterButtonViewModel&) const = default;
};

using FooterButtonRows = std::vector<std::vector<FormFooterButtonViewModel>>;

// Same number of rows and, row by row, the same number of buttons.
bool isEqualTo(const FooterButtonRows& rows, const FooterButtonRows& other);

class FormFooterViewModel {
public:
    FormUIMode mode = FormUIMode::normal;

    explicit FormFooterViewModel(FormUIMode mode = FormUIMode::normal) : mode(mode) {}
    FormFooterViewModel(FormUIMode mode, const std::vector<RIRavaRodidirov::Button>& footerButtons);

    const std::vector<FormFooterButtonViewModel>& buttons() const { return m_buttons; }
    // Every write restacks the rows; hidden buttons keep their places.
    void setButtons(std::vector<FormFooterButtonViewModel> buttons);
    // False (nothing changes) for an index out of range.
    bool setButton(std::size_t index, FormFooterButtonViewModel button);
    const FooterButtonRows& stackButtons() const { return m_stackButtons; }

    bool operator==(const FormFooterViewModel&) const = default;

private:
    void restack();

    std::vector<FormFooterButtonViewModel> m_buttons;
    FooterButtonRows m_stackButtons;
};

}  // namespace plexora
