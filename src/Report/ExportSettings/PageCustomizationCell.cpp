#include "Report/ExportSettings/PageCustomizationCell.h"

#include "Extensions/UIView+Layout.h"
#include "Report/ExportSettings/ExportColorConstants.h"
#include "Report/ExportSettings/PickerOptionView.h"

#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITextField.h"
#include "UIKit/UIToolbar.h"

namespace plexora {

using namespace UIKit;

std::string rawValue(Size size) {
    switch (size) {
        case Size::A4:
            return "A4";
        case Size::A9:
            return "A9";
        case Size::A3:
            return "A3";
    }
    return "A4";
}

std::string rawValue(OrientationItems orientation) {
    return orientation == OrientationItems::portait ? "Portait" : "Landscape";
}

std::optional<Size> sizeFromRawValue(const std::string& text) {
    for (const auto size : {Size::A4, Size::A9, Size::A3})
        if (rawValue(size) == text) return size;
    return std::nullopt;
}

std::optional<OrientationItems> orientationItemsFromRawValue(const std::string& text) {
    for (const auto orientation : {OrientationItems::portait, OrientationItems::landscape})
        if (rawValue(orientation) == text) return orientation;
    return std::nullopt;
}

PageCustomizationCell::PageCustomizationCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)),
      titleLabel(exportLabel(18, UIFontWeight::bold, "Page")),
      subValuePickerOneView(UIView::make<PickerOptionView>()),
      subValuePickerTwoView(UIView::make<PickerOptionView>()),
      subValueOnePicker(UIView::make<UIPickerView>()),
      subValueTwoPicker(UIView::make<UIPickerView>()) {
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    setBackgroundColor(UIColor::clear());
    auto row = UIView::make<UIStackView>();
    row->setAxis(NSLayoutConstraintAxis::horizontal);
    row->setDistribution(UIStackViewDistribution::fillEqually);
    row->setSpacing(16);
    row->setLayoutMarginsRelativeArrangement(true);
    row->setLayoutMargins({0, 19, 0, 20});
    for (const auto& [view, picker] : {std::pair{subValuePickerOneView, subValueOnePicker},
                                       std::pair{subValuePickerTwoView, subValueTwoPicker}}) {
        view->title->setFont(exportLabel(17, UIFontWeight::bold)->font());
        addBorder(*view, UIRectEdge::bottom, ExportColorConstants::separatorClor(), 0.5);
        auto toolbar = UIView::make<UIToolbar>();
        toolbar->setItems({UIBarButtonItem::withTitle(
            "Done", UIBarButtonItemStyle::plain, [this](UIBarButtonItem&) { dismissPickerViewaction(); })});
        view->valueTextField->setInputView(picker);
        view->valueTextField->setInputAccessoryView(toolbar);
        row->addArrangedSubview(view);
    }
    auto column = UIView::make<UIStackView>();
    column->setAxis(NSLayoutConstraintAxis::vertical);
    column->setSpacing(20);
    column->setLayoutMarginsRelativeArrangement(true);
    column->setLayoutMargins({20, 0, 0, 0});
    auto titles = UIView::make<UIStackView>();
    titles->setLayoutMarginsRelativeArrangement(true);
    titles->setLayoutMargins({0, 19, 0, 0});
    titles->addArrangedSubview(titleLabel);
    column->addArrangedSubview(titles);
    column->addArrangedSubview(exportSeparatorLine());
    column->addArrangedSubview(row);
    contentView().addSubview(column);
    fillSuperView(*column, {0, 0, 19, 0});
}

PageCustomizationCell::~PageCustomizationCell() = default;

void PageCustomizationCell::configure(const PageCustomizationCellModel& model) {
    if (!m_wired) {
        m_wired = true;
        const auto me = sharedAs<PageCustomizationCell>();
        for (const auto& picker : {subValueOnePicker, subValueTwoPicker}) {
            picker->setDataSource(std::static_pointer_cast<UIPickerViewDataSource>(me));
            picker->setDelegate(std::static_pointer_cast<UIPickerViewDelegate>(me));
        }
    }
    subValuePickerOneView->valueTextField->setText(model.size);
    subValuePickerTwoView->valueTextField->setText(model.orientation);
}

int PageCustomizationCell::numberOfComponents(UIPickerView&) {
    return 1;
}

int PageCustomizationCell::numberOfRowsInComponent(UIPickerView& picker, int) {
    return int(&picker == subValueOnePicker.get() ? items.size() : orientationItems.size());
}

std::optional<std::string> PageCustomizationCell::titleForRow(UIPickerView& picker, int row, int) {
    if (&picker == subValueOnePicker.get()) return rawValue(items.at(std::size_t(row)));
    return rawValue(orientationItems.at(std::size_t(row)));
}

void PageCustomizationCell::didSelectRow(UIPickerView& picker, int row, int component) {
    auto& field = &picker == subValueOnePicker.get() ? *subValuePickerOneView->valueTextField
                                                     : *subValuePickerTwoView->valueTextField;
    field.setText(titleForRow(picker, row, component));
}

void PageCustomizationCell::dismissPickerViewaction() {
    onUpdateValue(subValuePickerOneView->valueTextField->text(),
                  subValuePickerTwoView->valueTextField->text());
    contentView().endEditing(true);
}

}  // namespace plexora
