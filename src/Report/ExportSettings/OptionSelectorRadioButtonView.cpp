#include "Report/ExportSettings/OptionSelectorRadioButtonView.h"

#include "Constants/SharedAssets.h"
#include "Extensions/UIView+Layout.h"
#include "Report/ExportSettings/ExportColorConstants.h"
#include "Report/ExportSettings/OptionView.h"

#include "UIKit/UIFont.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"

namespace plexora {

using namespace UIKit;

OptionSelectorRadioButtonView::OptionSelectorRadioButtonView()
    : verticalStackView(make<UIStackView>()),
      title(exportLabel(17, UIFontWeight::semibold)),
      choiceOneView(make<OptionView>()),
      choiceTwoView(make<OptionView>()),
      radio(templateImage(SharedAssets::icInlineChoiceRadio)),
      intialimg(templateImage(SharedAssets::icInlineChoiceCircle)) {
    setTranslatesAutoresizingMaskIntoConstraints(false);
    auto& stack = *verticalStackView;
    arrangeExportColumn(stack, 10);
    addSubview(verticalStackView);
    fillSuperView(stack);
    stack.addArrangedSubview(title);
    stack.addArrangedSubview(choiceOneView);
    stack.addArrangedSubview(choiceTwoView);
    const auto tap = [this](UIGestureRecognizer& sender) { buttonTapped(sender); };
    m_oneTap = std::make_shared<UITapGestureRecognizer>(tap);
    choiceOneView->addGestureRecognizer(m_oneTap);
    choiceTwoView->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(tap));
}

OptionSelectorRadioButtonView::~OptionSelectorRadioButtonView() = default;

void OptionSelectorRadioButtonView::buttonTapped(const UIGestureRecognizer& sender) {
    if (&sender == m_oneTap.get()) {
        choiceOneSelected();
        selectedChoice = ChoiceSelected::choiceOne;
    } else {
        choiceTwoSelected();
        selectedChoice = ChoiceSelected::choiceTwo;
    }
    baseCellDelegate();
}

void OptionSelectorRadioButtonView::mark(OptionView& chosen, OptionView& other, ChoiceSelected choice) {
    chosen.selectButton->setImage(radio);
    other.selectButton->setImage(intialimg);
    other.selectButton->setTintColor(exportFadedBlack(0.4));
    chosen.selectButton->setTintColor(tintColor());
    onUpdateValue(chosen.title->text(), choice);
}

void OptionSelectorRadioButtonView::choiceOneSelected() {
    mark(*choiceOneView, *choiceTwoView, ChoiceSelected::choiceOne);
}

void OptionSelectorRadioButtonView::choiceTwoSelected() {
    mark(*choiceTwoView, *choiceOneView, ChoiceSelected::choiceTwo);
}

void OptionSelectorRadioButtonView::tintColorDidChange() {
    UIView::tintColorDidChange();
    auto& chosen = selectedChoice == ChoiceSelected::choiceOne ? *choiceOneView : *choiceTwoView;
    chosen.selectButton->setTintColor(tintColor());
}

}  // namespace plexora
