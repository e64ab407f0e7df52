/*
 * Wraps a two-choice radio view in a cell and passes the model's texts, kind and selection on to
 * it. When the radio view calls back, the cell forwards this to its own endViewEditing().
 */
#include "Report/ExportSettings/PrintOptionSelectorViewCell.h"

#include "Extensions/UIView+Layout.h"
#include "Report/ExportSettings/OptionView.h"

#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;

PrintOptionSelectorViewCell::PrintOptionSelectorViewCell(UITableViewCellStyle style,
                                                         std::string reuseIdentifier)
    : ExportBaseCell(style, std::move(reuseIdentifier)),
      optionView(UIView::make<OptionSelectorRadioButtonView>()) {
    contentView().addSubview(optionView);
    fillSuperView(*optionView, {19, 19, 19, 10});
}

PrintOptionSelectorViewCell::~PrintOptionSelectorViewCell() = default;

void PrintOptionSelectorViewCell::configure(const PrintOptionSelectorViewCellModel& model) {
    auto& options = *optionView;
    options.title->setText(model.title);
    options.configure = model.kind;
    options.selectedChoice = model.selected;
    options.choiceOneView->title->setText(model.choiceOneTitle);
    options.choiceTwoView->title->setText(model.choiceTwoTitle);
    // The closure is kept by a view the cell itself owns, so it captures a plain this; a shared
    // pointer to the cell would form a cycle.
    options.baseCellDelegate = [this] { endViewEditing(); };
}

}  // namespace plexora
