#pragma once
// A titled choice between two options (the page orientation). It draws no
// mark itself: the screen replays the chosen option on its radio view.

#include "Report/ExportSettings/ExportBaseCell.h"
#include "Report/ExportSettings/OptionSelectorRadioButtonView.h"

#include <memory>
#include <string>

namespace plexora {

struct PrintOptionSelectorViewCellModel {
    std::string title;
    Configure kind = Configure::orientation;
    ChoiceSelected selected = ChoiceSelected::choiceOne;
    std::string choiceOneTitle;
    std::string choiceTwoTitle;
};

class PrintOptionSelectorViewCell final : public ExportBaseCell {
public:
    PrintOptionSelectorViewCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~PrintOptionSelectorViewCell() override;
    std::string className() const override { return "PrintOptionSelectorViewCell"; }

    const std::shared_ptr<OptionSelectorRadioButtonView> optionView;
    void configure(const PrintOptionSelectorViewCellModel& model);
};

}  // namespace plexora
