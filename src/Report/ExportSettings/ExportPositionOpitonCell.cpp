/*
 * Builds a table row with a tickable title and three position rows whose visibility follows the
 * tick. configue copies a model into the cell and ends in setupCellView, which builds the layout
 * on its first run and refreshes the tick image, tint and hidden state on later runs too. Taps
 * leave through two callbacks: choosedOption gets the new tick state, toPushSelectVC the tapped
 * position. Neither tap handler redraws the row, so the display catches up when configue runs
 * again.
 */
#include "Report/ExportSettings/ExportPositionOpitonCell.h"

#include "Constants/SharedAssets.h"
#include "Extensions/UIView+Layout.h"
#include "Report/ExportSettings/ExportColorConstants.h"
#include "Report/ExportSettings/PickerOptionView.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITextField.h"

namespace plexora {

using namespace UIKit;
using Spot = PDFConfiguration::Position;

namespace {

// The text field just displays the value: disabled, it cannot start editing, and the tap
// recognizer that setupCellView puts on the row handles the touch instead.
std::shared_ptr<PickerOptionView> positionRow(const char* titleKey) {
    auto row = UIView::make<PickerOptionView>();
    row->valueTextField->setEnabled(false);
    row->title->setText(KQLocalizedString(titleKey));
    row->title->setFont(FontManager::shared().customFont(17, UIFontWeight::bold));
    addBorder(*row, UIRectEdge::bottom, ExportColorConstants::separatorClor(), 0.5);
    return row;
}

}  // namespace

ExportPositionOpitonCell::ExportPositionOpitonCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : ExportBaseCell(style, std::move(reuseIdentifier)),
      titleLabel(exportLabel(17, UIFontWeight::semibold)),
      leftOptionView(positionRow("export.left")),
      centerOptionView(positionRow("export.center")),
      rightOptionView(positionRow("export.right")),
      verticalStackView(UIView::make<UIStackView>()),
      secondaryVerticalStackView(UIView::make<UIStackView>()),
      selectButton(UIView::make<UIImageView>(templateImage(SharedAssets::icInlineChoiceCircle))),
      separatorLine(exportSeparatorLine()) {
    // Half of the 24-point side fixed in setupCellView, so the layer is a circle. Change the two
    // together.
    selectButton->layer().setCornerRadius(12);
    selectButton->setTintColor(exportFadedBlack(0.5));
}

ExportPositionOpitonCell::~ExportPositionOpitonCell() = default;

// The tick state must be stored before setupCellView runs, because that call reads it to pick the
// image and to hide or show the option rows.
void ExportPositionOpitonCell::configue(const ExportPositionOpitonCellModel& model) {
    position = model.position;
    titleLabel->setText(model.title);
    leftOptionView->valueTextField->setAttributedText(model.leftValue);
    centerOptionView->valueTextField->setAttributedText(model.centerValue);
    rightOptionView->valueTextField->setAttributedText(model.rightValue);
    isSelectedToShowValues = model.isSelected;
    setupCellView();
}

// Table cells are reused and configured many times, so m_laidOut keeps the subviews, constraints
// and gesture recognizers from being added again. The lines after the block run on each call.
void ExportPositionOpitonCell::setupCellView() {
    if (!m_laidOut) {
        m_laidOut = true;
        auto& content = contentView();
        auto& column = *verticalStackView;
        column.setAxis(NSLayoutConstraintAxis::vertical);
        column.setSpacing(20);
        // A stack view ignores layoutMargins when placing its arranged views unless this is on.
        column.setLayoutMarginsRelativeArrangement(true);
        column.setLayoutMargins({20, 19, 0, 20});
        column.setTranslatesAutoresizingMaskIntoConstraints(false);
        auto& options = *secondaryVerticalStackView;
        options.setAxis(NSLayoutConstraintAxis::vertical);
        options.setSpacing(20);
        options.addArrangedSubview(leftOptionView);
        options.addArrangedSubview(centerOptionView);
        options.addArrangedSubview(rightOptionView);
        column.addArrangedSubview(titleLabel);
        column.addArrangedSubview(separatorLine);
        column.addArrangedSubview(secondaryVerticalStackView);
        content.addSubview(verticalStackView);
        selectButton->setTranslatesAutoresizingMaskIntoConstraints(false);
        // Added after the column so that it lies above it and receives the touches in the top
        // trailing corner.
        content.addSubview(selectButton);
        activateConstraints(
            {edgesEqual(column, content, {0, 0, 19, 0}),
             sizeEqualToConstant(*selectButton, {24, 24}),
             {selectButton->topAnchor().constraintEqualTo(content.topAnchor(), 20),
              selectButton->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -19)}});
        // Taps on the column outside the option rows toggle the tick.
        column.addGestureRecognizer(
            std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer&) { doWhenTappedTitle(); }));
        // Image views ignore touches by default, so without this the recognizer added next would
        // not fire. It needs its own recognizer because it is a sibling of the column, not a
        // subview of it.
        selectButton->setUserInteractionEnabled(true);
        selectButton->addGestureRecognizer(
            std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer&) { doWhenTappedTitle(); }));
        const std::pair<PickerOptionView*, Spot> rows[] = {{leftOptionView.get(), Spot::left},
                                                           {centerOptionView.get(), Spot::center},
                                                           {rightOptionView.get(), Spot::right}};
        for (const auto& [row, spot] : rows) {
            // The callbacks keep plain pointers to the cell and the row, so both must outlive
            // them; the row is held by a const member of the cell.
            row->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(
                [this, view = row, where = spot](UIGestureRecognizer&) { positionTapped(*view, where); }));
        }
    }
    selectButton->setImage(templateImage(isSelectedToShowValues ? SharedAssets::icInlineChoiceTick
                                                                : SharedAssets::icInlineChoiceCircle));
    selectButton->setTintColor(isSelectedToShowValues ? std::optional(tintColor()) : exportFadedBlack(0.3));
    // A stack view leaves hidden arranged views out of its layout, so an unticked row shrinks to
    // its title.
    separatorLine->setHidden(!isSelectedToShowValues);
    secondaryVerticalStackView->setHidden(!isSelectedToShowValues);
}

// Flips the flag before reporting it: from false, the flag becomes true and choosedOption receives
// true. The icon and the option rows keep their old look until the next configue.
void ExportPositionOpitonCell::doWhenTappedTitle() {
    isSelectedToShowValues = !isSelectedToShowValues;
    choosedOption(isSelectedToShowValues);
}

// The spot says left, centre or right; whether that is in the header or the footer is in the
// cell's own position field, which is why the cell is passed along.
void ExportPositionOpitonCell::positionTapped(PickerOptionView& row, Spot spot) {
    endViewEditing();
    toPushSelectVC(this, spot, *row.iconView1);
}

// The icon's tint was set explicitly and would not follow the cell's by itself. Keep this
// expression the same as the one in setupCellView.
void ExportPositionOpitonCell::tintColorDidChange() {
    ExportBaseCell::tintColorDidChange();
    selectButton->setTintColor(isSelectedToShowValues ? std::optional(tintColor()) : exportFadedBlack(0.3));
}

}  // namespace plexora
