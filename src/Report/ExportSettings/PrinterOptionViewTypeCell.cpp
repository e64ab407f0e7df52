#include "Report/ExportSettings/PrinterOptionViewTypeCell.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIView+Layout.h"
#include "Report/ExportSettings/ExportColorConstants.h"
#include "Utilities/Translator.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"
#include "UIKit/UISegmentedControl.h"
#include "UIKit/UIStackView.h"

namespace plexora {

using namespace UIKit;

PrinterOptionViewTypeCell::PrinterOptionViewTypeCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : ExportBaseCell(style, std::move(reuseIdentifier)),
      segmentView(UIView::make<UISegmentedControl>(std::vector<std::string>{
          KQLocalizedString("export.viewtypelistView"), KQLocalizedString("export.viewtypedetailview")})),
      titleLabel(exportLabel(17, UIFontWeight::semibold, KQLocalizedString("export.viewtype"))),
      verticalStackView(UIView::make<UIStackView>()),
      separator(UIView::make<UIView>()) {
    segmentView->setSelectedSegmentIndex(0);
    segmentView->setTintColor(ColorConstants::black());
    segmentView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Never squeezed, but free to stand taller than it draws on its own:
    // hugging it at required would pin it to its own 32 pt against its
    // 36 pt height and measure the row short.
    segmentView->setContentCompressionResistancePriority(LayoutPriority::required,
                                                         NSLayoutConstraintAxis::vertical);
    segmentView->addHandler([this](UIControl&) { segmentedControlValueChanged(*segmentView); },
                            UIControlEvents::valueChanged);
    auto& stack = *verticalStackView;
    arrangeExportColumn(stack, 17);
    stack.addArrangedSubview(titleLabel);
    stack.addArrangedSubview(segmentView);
    contentView().addSubview(verticalStackView);
    fillSuperView(stack, {19, 19, 19, 19});
    // Just below required: the stack places its rows itself while the cell
    // has not yet been given its own height, and that must not break it.
    auto height = segmentView->heightAnchor().constraintEqualToConstant(36);
    height->setPriority(LayoutPriority::required - 1);
    height->setActive(true);
    separator->setBackgroundColor(UIColor::separator());
    separator->setTranslatesAutoresizingMaskIntoConstraints(false);
    onUpdateValue(ExportViewType::listView);
    addSeparator();
}

PrinterOptionViewTypeCell::~PrinterOptionViewTypeCell() = default;

void PrinterOptionViewTypeCell::addSeparator() {
    if (separator->superview()) return;
    auto& content = contentView();
    content.addSubview(separator);
    activateConstraints({horizontalEdgesEqual(*separator, content),
                         {separator->heightAnchor().constraintEqualToConstant(0.5),
                          separator->topAnchor().constraintEqualTo(content.bottomAnchor(), 1)}});
}

void PrinterOptionViewTypeCell::segmentedControlValueChanged(UISegmentedControl& control) {
    if (control.selectedSegmentIndex() == 0) {
        onUpdateValue(ExportViewType::listView);
        addSeparator();
    } else {
        onUpdateValue(ExportViewType::summaryView);
        separator->removeFromSuperview();
    }
}

}  // namespace plexora
