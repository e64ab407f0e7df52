/*
 * Lays out a composite field as one horizontal stack per row of view models, added to the cell's
 * composite stack. The boxes are not listed in a member: they are read back from the arranged
 * subviews whenever they are needed. refreshSubFieldViews reloads them in place when the shown
 * models match the wanted ones and otherwise reports false, which leaves the building of rows to
 * configureCompositeStackView. Both paths finish a row with configureModernRowWidth, which gives
 * at most one box its own share of the width.
 */
#include "Form/Cells/CompositeCells/CompositeModernCell.h"

#include "Form/Cells/CompositeCells/SubFieldView.h"
#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIStackView.h"

namespace plexora {

namespace {

SubFieldViewModelRows modernRowsOf(const CompositeFieldViewProtocol* composite) {
    return composite ? composite->subFieldViewModelsStack() : SubFieldViewModelRows{};
}

std::shared_ptr<UIKit::UIStackView> makeModernRow() {
    auto row = UIKit::UIView::make<UIKit::UIStackView>();
    row->setTranslatesAutoresizingMaskIntoConstraints(false);
    row->setAxis(UIKit::NSLayoutConstraintAxis::horizontal);
    row->setAlignment(UIKit::UIStackViewAlignment::fill);
    row->setDistribution(UIKit::UIStackViewDistribution::fillEqually);
    return row;
}

// The first sub-field with a width share takes that share of the row; the
// others split the rest. A row of one, or with no share, splits equally.
void configureModernRowWidth(UIKit::UIStackView& row, const SubFieldViewModels& subFields,
                             const std::vector<std::shared_ptr<SubFieldView>>& views) {
    // A refreshed row may still be set to fill from an earlier share, so it starts from the equal
    // split again.
    row.setDistribution(UIKit::UIStackViewDistribution::fillEqually);
    if (subFields.size() < 2) return;
    for (std::size_t i = 0; i < subFields.size(); ++i) {
        const auto share = common(subFields[i]).percentWidth();
        if (!share) continue;
        if (i >= views.size() || !views[i]) return;
        row.setDistribution(UIKit::UIStackViewDistribution::fill);
        // The share is a multiplier of the row's width: 0.35 in a row 400 wide makes the box 140
        // and leaves 260. The constraint is stored on the box so that a refresh can find it and
        // switch it off.
        auto width = views[i]->widthAnchor().constraintEqualTo(row.widthAnchor(), *share, 0);
        width->setActive(true);
        views[i]->setWidthConstraint(std::move(width));
        return;
    }
}

std::vector<std::shared_ptr<SubFieldView>> modernRowBoxes(const UIKit::UIStackView& row) {
    std::vector<std::shared_ptr<SubFieldView>> boxes;
    for (const auto& view : row.arrangedSubviews())
        boxes.push_back(std::dynamic_pointer_cast<SubFieldView>(view));
    return boxes;
}

}  // namespace

CompositeModernCell::CompositeModernCell(UIKit::UITableViewCellStyle style,
                                         const std::string& reuseIdentifier)
    : CompositeCell(style, reuseIdentifier, FormViewMode::regular) {}

CompositeModernCell::~CompositeModernCell() = default;

std::vector<std::vector<std::shared_ptr<SubFieldView>>> CompositeModernCell::subFieldViewRows() const {
    std::vector<std::vector<std::shared_ptr<SubFieldView>>> rows;
    for (const auto& view : compositeStackView()->arrangedSubviews())
        if (const auto* row = dynamic_cast<const UIKit::UIStackView*>(view.get()))
            rows.push_back(modernRowBoxes(*row));
    return rows;
}

// Rows are appended and none removed, so the stack must be empty beforehand, or old rows would
// stay above the new ones.
void CompositeModernCell::configureCompositeStackView() {
    for (const auto& subFields : modernRowsOf(compositeViewModel())) {
        auto row = makeModernRow();
        std::vector<std::shared_ptr<SubFieldView>> views;
        for (const auto& subField : subFields) {
            auto view = makeReportingSubFieldView(subField);
            // A missing view is kept as a null entry, so that views and subFields still pair up by
            // index.
            views.push_back(view);
            if (!view) continue;
            // Only a box with a right-hand neighbour draws the line between them.
            view->showVerticalSeparator(&subField != &subFields.back());
            row->addArrangedSubview(view);
        }
        // Comes after the boxes have joined the row: UIKit refuses to activate a constraint
        // between views without a common ancestor.
        configureModernRowWidth(*row, subFields, views);
        compositeStackView()->addArrangedSubview(row);
    }
}

bool CompositeModernCell::refreshSubFieldViews() {
    const auto& rows = modernRowsOf(compositeViewModel());
    SubFieldViewModelRows shown;
    for (const auto& boxes : subFieldViewRows()) {
        SubFieldViewModels row;
        for (const auto& box : boxes)
            if (box) row.push_back(box->subFieldViewModel());
        shown.push_back(std::move(row));
    }
    // No box has been changed up to here, so the caller can still rebuild the rows from scratch.
    if (!isEqualTo(shown, rows)) return false;
    const auto rowViews = compositeStackView()->arrangedSubviews();
    for (std::size_t r = 0; r < rows.size() && r < rowViews.size(); ++r) {
        auto* row = dynamic_cast<UIKit::UIStackView*>(rowViews[r].get());
        if (!row) continue;
        const auto boxes = modernRowBoxes(*row);
        for (std::size_t j = 0; j < boxes.size() && j < rows[r].size(); ++j) {
            if (!boxes[j]) continue;
            boxes[j]->reload(rows[r][j], viewModel());
            // The old share must go before a new one is set; two active shares, say 0.35 and 0.5,
            // would contradict each other.
            if (const auto& width = boxes[j]->widthConstraint()) width->setActive(false);
            boxes[j]->setWidthConstraint(nullptr);
        }
        configureModernRowWidth(*row, rows[r], boxes);
    }
    return true;
}

// Of three rows without an underline, r + 1 is 1, 2 and 3, so the first two draw their line and
// the third does not.
void CompositeModernCell::reloadLastSeparator() {
    // With an error or a location line under them every row draws its
    // bottom line; otherwise the last row leaves it to the cell's frame.
    const auto rows = subFieldViewRows();
    const bool underlined = underlinesLastSubField();
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (const auto& box : rows[r])
            if (box) box->showHorizontalSeparator(underlined || r + 1 != rows.size());
}

}  // namespace plexora
