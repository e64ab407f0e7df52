/*
 * Shows a field's choices directly in the cell as a grid of row views, with a text field beneath
 * for an answer outside the list. reload() takes the rows from the view model, then either
 * refreshes the existing row views or rebuilds them when the grid's shape has changed. Taps and
 * typing come back through the Relay: the cell informs its delegate and writes the pick into its
 * own copy of the view model. That copy also caches the rows by column count, so any edit of the
 * selection has to bring the cache along. Opening or closing the text field swaps two constraints
 * that must not be active together.
 */
#include "Form/Cells/ChoiceCells/InlineChoices/InlineChoiceCell.h"

#include "Constants/Strings.h"
#include "Extensions/UIView+Layout.h"
#include "Form/Cells/CellSupportExtensions.h"
#include "Form/Cells/DefaultLayoutHelper.h"
#include "Form/Cells/FieldCellClass.h"
#include "Form/Cells/FormCellDelegate.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/LiveForm/ViewModel/CheckMultiSelectViewModel.h"
#include "Form/LiveForm/ViewModel/RadioDropDownViewModel.h"

#include "Base/WeakCallback.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITextField.h"

#include <algorithm>

namespace plexora {

// The flag separates single from multiple choice: it selects the view model type, whether a pick
// replaces or adds to the selection, and whether the text field can be typed in.
const InlineChoiceKind InlineChoiceKind::radio{"InlineRadioCell", false};
const InlineChoiceKind InlineChoiceKind::checkBox{"InlineCheckBoxCell", true};

namespace {

// Both the same shape: as many rows, each as long.
bool sameShape(const ChoiceModelRows& a, const ChoiceModelRows& b) {
    // Compares lengths only, not contents. Two rows of two match another two rows of two even if
    // every choice differs, and then the views can be kept and refilled; a third row forces a
    // rebuild. The size test comes first because std::equal reads b as far as a reaches.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](const auto& x, const auto& y) { return x.size() == y.size(); });
}

// After a direct write of the selection.
void refine(ChoiceModelManager& manager) {
    // rowsOf() and choiceModelsStack() prefer cached rows, so a selection written straight into
    // selectedModels must be carried over to the choices and the cache, or a later refresh would
    // draw the old ticks.
    manager.refineOtherChoice();
    manager.refineChoices();
    manager.refineCache();
}

}  // namespace

std::shared_ptr<UIKit::UILabel> InlineChoiceHelper::noChoiceLabel() {
    auto label = DefaultLayoutHelper::wrappingLabel(InlineChoiceView::bodyFont());
    label->setText(Strings::formLabelNochoicefound());
    return label;
}

// Row views and the "other" text field reach the cell through this object,
// which the cell owns: the cell is built before it is shared.
class InlineChoiceCell::Relay final : public InlineChoiceViewDelegate, public UIKit::UITextFieldDelegate {
public:
    // Holds a plain reference, so the relay must not be used once the cell is gone. Views and
    // actions therefore get only weak pointers to it, and the cell keeps the owning one.
    explicit Relay(InlineChoiceCell& cell) : m_cell(cell) {}

    UIKit::NSTextAlignment leftAlignment() const override { return m_cell.leftAlignment(); }
    void selected(const ChoiceModel& choiceModel, InlineChoiceView&) override {
        m_cell.selected(choiceModel);
    }
    void deSelected(const ChoiceModel& choiceModel, InlineChoiceView&) override {
        m_cell.deSelected(choiceModel);
    }

    void textFieldDidBeginEditing(UIKit::UITextField& field) override {
        // The delegate is looked up at each event instead of being stored, so a cell without one
        // simply ignores the typing.
        if (auto owner = m_cell.delegate())
            owner->didBeginEditingOtherChoice(m_cell.viewModel(), field.sharedView());
    }
    void textFieldDidEndEditing(UIKit::UITextField& field, UIKit::UITextFieldDidEndEditingReason) override {
        if (auto owner = m_cell.delegate()) owner->didEndEditingOtherChoice(text(field), m_cell.viewModel());
    }
    bool textFieldShouldReturn(UIKit::UITextField&) override {
        // Ending the editing here makes the return key close the keyboard, and
        // textFieldDidEndEditing() then reports the final text.
        m_cell.endEditing(true);
        return true;
    }
    void changed(UIKit::UITextField& field) {
        if (auto owner = m_cell.delegate())
            owner->didChangeOtherChoice(text(field), m_cell.viewModel(), field.sharedView());
    }

private:
    static std::optional<std::string> text(const UIKit::UITextField& field) {
        // An emptied field is reported as no answer, not as an empty string.
        if (field.text().empty()) return std::nullopt;
        return field.text();
    }
    InlineChoiceCell& m_cell;
};

// --- Construction -------------------------------------------------------------------------------

InlineChoiceCell::InlineChoiceCell(const InlineChoiceKind& kind, UIKit::UITableViewCellStyle style,
                                   const std::string& reuseIdentifier)
    : FieldCell(style, reuseIdentifier), m_kind(kind), m_relay(std::make_shared<Relay>(*this)) {
    // The relay already exists at this point, since it is made in the initialiser list; the text
    // field takes it as its delegate in this call. The content view must in turn exist before
    // buildDefaultLayout(), because inputContentView() hands it out.
    configureChoiceContentView();
    setSelectionStyle(UIKit::UITableViewCellSelectionStyle::none);
    buildDefaultLayout(TitleLayout::direct, InputAlignment::top);
    // Only the single-choice cell listens for typing, as the check-box cell's field merely
    // displays text.
    if (!m_kind.multiple) {
        const auto& field = m_otherChoiceView->textField();
        // The field owns the action, so the action captures the field as a raw pointer; a shared
        // one would keep the field alive in a cycle. The relay is held weakly for the same reason,
        // and the callback does nothing once it is gone.
        field->addAction(
            UIKit::UIAction::make(
                "", nullptr, {}, UIKit::UIMenuElementAttributes::none, UIKit::UIMenuElementState::off,
                Base::weakCallback(
                    std::weak_ptr<Relay>(m_relay),
                    [field = field.get()](Relay& live, UIKit::UIAction&) { live.changed(*field); })),
            UIKit::UIControlEvents::editingChanged);
    }
}

InlineChoiceCell::~InlineChoiceCell() = default;

void InlineChoiceCell::configureChoiceContentView() {
    m_choiceContentView = UIKit::UIView::make(UIKit::CGRect{});
    m_choiceContentView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_choiceStackView =
        UIKit::UIView::make<UIKit::UIStackView>(std::vector<std::shared_ptr<UIKit::UIView>>{});
    m_choiceStackView->setAxis(UIKit::NSLayoutConstraintAxis::vertical);
    m_choiceStackView->setAlignment(UIKit::UIStackViewAlignment::fill);
    m_choiceStackView->setDistribution(UIKit::UIStackViewDistribution::fill);
    m_choiceStackView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Typing in the check-box cell's field would reach no one: it has no delegate.
    m_otherChoiceView = UIKit::UIView::make<OtherChoiceView>(
        m_kind.multiple ? std::weak_ptr<UIKit::UITextFieldDelegate>()
                        : std::weak_ptr<UIKit::UITextFieldDelegate>(m_relay));
    m_otherChoiceView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_otherChoiceView->setHidden(true);
    m_noChoiceLabel = InlineChoiceHelper::noChoiceLabel();
    const auto& error = errorLabel();
    const auto& toolTip = toolTipButton();
    const auto& content = m_choiceContentView;
    for (const auto& view : std::initializer_list<std::shared_ptr<UIKit::UIView>>{
             m_noChoiceLabel, m_choiceStackView, m_otherChoiceView, error, toolTip})
        content->addSubview(view);

    makeMessageLineConstraints(*error, *content);
    // Three constraints stack the parts. Closed, the choices end at the error line and the hidden
    // text field, whose bottom is pinned there too, overlaps them without adding height. Open, the
    // choices end at the field's top and the field at the error line. With both the show and the
    // hide constraint active, the field would be squeezed to zero height.
    m_otherChoiceShowConstraint =
        m_choiceStackView->bottomAnchor().constraintEqualTo(m_otherChoiceView->topAnchor());
    m_otherChoiceHideConstraint = m_choiceStackView->bottomAnchor().constraintEqualTo(error->topAnchor());
    m_otherChoiceBottomConstraint = m_otherChoiceView->bottomAnchor().constraintEqualTo(error->topAnchor());
    m_otherChoiceHideConstraint->setActive(true);
    m_otherChoiceBottomConstraint->setActive(true);

    // The empty-list label is centred and kept at least 15 points from the top, so the content is
    // at least 30 points taller than the label: a 20-point line needs 50. Hiding the label doesn't
    // lift this, since hidden views still take part in Auto Layout.
    activateConstraints({
        {m_noChoiceLabel->topAnchor().constraintGreaterThanOrEqualTo(content->topAnchor(), 15)},
        horizontalEdgesEqual(*m_noChoiceLabel, *content, 10, 5),
        {m_noChoiceLabel->centerYAnchor().constraintEqualTo(content->centerYAnchor()),
         m_choiceStackView->topAnchor().constraintEqualTo(content->topAnchor()),
         m_choiceStackView->leadingAnchor().constraintEqualTo(content->leadingAnchor()),
         m_choiceStackView->trailingAnchor().constraintEqualTo(toolTip->leadingAnchor())},
        horizontalEdgesEqual(*m_otherChoiceView, *content),
        horizontalEdgesEqual(*error, *content, 15),
        {toolTip->topAnchor().constraintEqualTo(m_choiceStackView->topAnchor()),
         toolTip->trailingAnchor().constraintEqualTo(content->trailingAnchor())},
    });
}

// --- Rows ----------------------------------------------------------------------------------------

const ChoiceViewModelProtocol* InlineChoiceCell::choiceViewModel() const {
    // The pointer belongs to the model held at this moment. Fetch it again after
    // editChoiceViewModel(), which puts another model in its place.
    const auto& model = viewModel();
    if (m_kind.multiple) return model.as<CheckMultiSelectViewModel>();
    return model.as<RadioDropDownViewModel>();
}

bool InlineChoiceCell::editChoiceViewModel(const std::function<void(ChoiceViewModelProtocol&)>& edit) {
    // Changes stay in the cell's own copy until the next configure pass.
    FieldViewModel copy = viewModel();
    ChoiceViewModelProtocol* choice = nullptr;
    if (m_kind.multiple)
        choice = copy.mutateAs<CheckMultiSelectViewModel>();
    else
        choice = copy.mutateAs<RadioDropDownViewModel>();
    // A model of the wrong type, or none, leaves the cell untouched and returns false, which
    // callers use to skip the refresh.
    if (!choice) return false;
    edit(*choice);
    setViewModel(std::move(copy));
    return true;
}

ChoiceModelRows InlineChoiceCell::rowsOf(const ChoiceViewModelProtocol& choice) const {
    // The column count depends on the view mode, so each count has its own cached grid. This
    // lookup is const and works out missing rows without storing them; choiceModelsStack() is the
    // one that fills the cache.
    const int perRow = choice.allowedNumberOfColumns(viewMode());
    const auto cached = choice.manager.cachedStacks.find(perRow);
    return cached != choice.manager.cachedStacks.end() ? cached->second.rows() : choice.manager.stack(perRow);
}

InlineChoiceView::AccessoryIconType InlineChoiceCell::iconType() const {
    // The icon follows the field's type, not the cell's kind. A field without a model gets the
    // checkmark.
    const auto& model = viewModel();
    return model && model->fieldBase.fieldType == RIRavaRodidirov::FieldType::radio
               ? InlineChoiceView::AccessoryIconType::radio
               : InlineChoiceView::AccessoryIconType::checkmark;
}

ChoiceModelRows InlineChoiceCell::choiceModelsStack() {
    const auto* choice = choiceViewModel();
    if (!choice) return {};
    const int perRow = choice->allowedNumberOfColumns(viewMode());
    if (choice->manager.cachedStacks.count(perRow)) return choice->manager.cachedStacks.at(perRow);
    auto rows = choice->manager.stack(perRow);
    // Storing the rows replaces the held view model, so `choice` must not be used after this call.
    // The rows are a local copy and stay valid.
    editChoiceViewModel([&](ChoiceViewModelProtocol& held) { held.manager.cachedStacks[perRow] = rows; });
    return rows;
}

std::vector<std::vector<InlineChoiceView*>> InlineChoiceCell::choiceViews() const {
    std::vector<std::vector<InlineChoiceView*>> rows;
    // Reads the grid back from the view tree, which is the only record of the row views. The
    // pointers are not owning and hold only until removeStacks() runs.
    for (const auto& arranged : m_choiceStackView->arrangedSubviews()) {
        const auto* row = dynamic_cast<const UIKit::UIStackView*>(arranged.get());
        if (!row) continue;
        std::vector<InlineChoiceView*> views;
        for (const auto& view : row->arrangedSubviews())
            if (auto* choice = dynamic_cast<InlineChoiceView*>(view.get())) views.push_back(choice);
        rows.push_back(std::move(views));
    }
    return rows;
}

ChoiceModelRows InlineChoiceCell::existingChoiceModelsStack() const {
    ChoiceModelRows rows;
    for (const auto& views : choiceViews()) {
        ChoiceModels row;
        // The models come from the views, so this tells what is on screen, which may differ from
        // the view model until the next refresh.
        for (const auto* view : views) row.push_back(view->choiceModel());
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<std::string> InlineChoiceCell::shownOtherAnswer(const ChoiceViewModelProtocol& choice) const {
    if (!m_kind.multiple) {
        // Both conditions have to hold: the field allows an "other" answer and the present
        // selection calls for showing it.
        if (choice.manager.otherChoiceInfo.allow && choice.canAllowOtherChoice())
            return choice.otherChoiceFieldValue();
        return std::nullopt;
    }
    // A check box offers no "other" entry, yet a record may hold ticked
    // answers that are none of its choices: they show, read only, under the
    // choices instead of vanishing from sight while still being sent.
    const auto& offered = choice.manager.models;
    std::string answers;
    for (const auto& picked : choice.manager.selectedModels) {
        bool listed = false;
        // Matched by key, so an offered choice whose wording has changed still counts as listed.
        // With a and b offered, and a, x "Tea" and y "Milk" picked, the result is "Tea, Milk".
        // Picks with an empty value are left out.
        for (std::size_t i = 0; i < offered.size() && !listed; ++i) listed = offered.key(i) == picked.key;
        if (listed || picked.value.empty()) continue;
        answers += (answers.empty() ? "" : ", ") + picked.value;
    }
    if (answers.empty()) return std::nullopt;
    return answers;
}

bool InlineChoiceCell::showsSeparator(std::size_t row, std::size_t rows) const {
    // Separators go between rows, so the last one gets none: of three rows, 0 and 1 have one.
    // Writing row + 1 instead of rows - 1 avoids wrapping round when there are no rows.
    return viewMode() == FormViewMode::compact && row + 1 < rows;
}

void InlineChoiceCell::reload() {
    const auto* choice = choiceViewModel();
    // A model of the wrong type leaves the cell as it was, including rows from an earlier field.
    if (!choice) return;
    const auto rows = choiceModelsStack();
    if (rows.empty()) m_noChoiceLabel->setFont(InlineChoiceView::bodyFont());
    m_noChoiceLabel->setHidden(!rows.empty());
    m_choiceStackView->setHidden(rows.empty());
    // choiceModelsStack() may just have stored its rows and thereby replaced the view model, so
    // the earlier pointer can no longer be relied on.
    choice = choiceViewModel();
    if (const auto other = shownOtherAnswer(*choice)) {
        showOtherChoice();
        m_otherChoiceView->textField()->setText(*other);
    } else {
        hideOtherChoice();
    }
    // Keeping the views when the shape fits saves rebuilding the grid on every refresh. An empty
    // list on an empty grid also matches, and reloadValues() then has nothing to do.
    if (sameShape(existingChoiceModelsStack(), rows)) {
        reloadValues();
    } else {
        removeStacks();
        configureChoiceStackView(rows);
    }
    const auto& model = viewModel();
    // Set on every pass, with false when there is no model, so a reused cell doesn't keep the
    // traits of a personal field.
    setSecured(*m_otherChoiceView->textField(), model && model->fieldBase.isPii);
    updateSemanticContent();
}

void InlineChoiceCell::removeStacks() {
    // Works on a copy of the list, because the loop changes the stack's own one. Taking a view out
    // of the arranged list does not take it off screen, hence the second call for each view.
    const auto arranged = m_choiceStackView->arrangedSubviews();
    for (const auto& view : arranged) {
        if (auto* row = dynamic_cast<UIKit::UIStackView*>(view.get())) {
            const auto inner = row->arrangedSubviews();
            for (const auto& choice : inner) {
                row->removeArrangedSubview(choice.get());
                choice->removeFromSuperview();
            }
        }
        m_choiceStackView->removeArrangedSubview(view.get());
        view->removeFromSuperview();
    }
}

void InlineChoiceCell::configureChoiceStackView(const ChoiceModelRows& rows) {
    const auto mode = viewMode();
    const auto icon = iconType();
    const auto& model = viewModel();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        auto row = UIKit::UIView::make<UIKit::UIStackView>(std::vector<std::shared_ptr<UIKit::UIView>>{});
        row->setAxis(UIKit::NSLayoutConstraintAxis::horizontal);
        row->setAlignment(UIKit::UIStackViewAlignment::fill);
        // Equal widths line the columns up across rows. The empty entries are there for that: in a
        // row of one choice and two empty entries, the choice keeps a third of the width instead
        // of stretching.
        row->setDistribution(UIKit::UIStackViewDistribution::fillEqually);
        const bool separator = showsSeparator(r, rows.size());
        for (const ChoiceModel& entry : rows[r]) {
            // An empty entry gets a view with no delegate, so touching it reaches no one, and it
            // is then filled with the placeholder model. Real entries report to the relay.
            auto view =
                entry.empty
                    ? UIKit::UIView::make<InlineChoiceView>(
                          ChoiceModel{}, InlineChoiceView::AccessoryIconType::checkmark, false,
                          std::weak_ptr<InlineChoiceViewDelegate>(), FormViewMode::compact)
                    : UIKit::UIView::make<InlineChoiceView>(
                          entry, icon, separator, std::weak_ptr<InlineChoiceViewDelegate>(m_relay), mode);
            if (entry.empty)
                view->reload(ChoiceModel::placeholder(), InlineChoiceView::AccessoryIconType::checkmark,
                             false, DisableMode::default_, FormViewMode::compact);
            if (model) view->setEnabled(!model->shouldDisableDisplay());
            row->addArrangedSubview(view);
        }
        m_choiceStackView->addArrangedSubview(row);
    }
}

void InlineChoiceCell::reloadValues() {
    const auto* choice = choiceViewModel();
    if (!choice) return;
    const auto rows = rowsOf(*choice);
    const auto views = choiceViews();
    // Bounded by both the views and the rows, so a grid that no longer fits the model is refreshed
    // only where the two overlap. Changing the shape is left to reload().
    for (std::size_t r = 0; r < views.size() && r < rows.size(); ++r) {
        const bool separator = showsSeparator(r, views.size());
        for (std::size_t c = 0; c < views[r].size() && c < rows[r].size(); ++c)
            views[r][c]->reload(rows[r][c], iconType(), separator, disableMode(), viewMode());
    }
}

// --- Other choice ------------------------------------------------------------------------------------

void InlineChoiceCell::showOtherChoice() {
    m_otherChoiceView->setHidden(false);
    // The old constraint is switched off before the new one goes on, so the two never conflict,
    // not even briefly. hideOtherChoice() does the same in reverse.
    m_otherChoiceHideConstraint->setActive(false);
    m_otherChoiceShowConstraint->setActive(true);
    m_otherChoiceView->reload(viewMode());
}

void InlineChoiceCell::hideOtherChoice() {
    m_otherChoiceView->setHidden(true);
    m_otherChoiceShowConstraint->setActive(false);
    m_otherChoiceHideConstraint->setActive(true);
}

void InlineChoiceCell::resizeAround(const std::function<void()>& change) {
    // The earlier setting is remembered and put back, so a caller that had already turned
    // animations off keeps them off.
    const bool animating = UIKit::UIView::areAnimationsEnabled();
    UIKit::UIView::setAnimationsEnabled(false);
    // Taken once, so that endUpdates() goes to the same object that received beginUpdates().
    // Without a delegate the change is still made, only without the update calls.
    auto owner = delegate();
    if (owner) owner->beginUpdates();
    change();
    if (owner) owner->endUpdates();
    UIKit::UIView::setAnimationsEnabled(animating);
}

// --- Taps on the row views ---------------------------------------------------------------------------

void InlineChoiceCell::selected(const ChoiceModel& choiceModel) {
    setError(std::nullopt);
    if (m_kind.multiple) {
        // The delegate is told first and so receives the view model as it was before this pick.
        if (auto owner = delegate()) owner->selected(choiceModel, viewModel());
        editChoiceViewModel([&](ChoiceViewModelProtocol& choice) {
            ChoiceModel picked = choiceModel;
            picked.selected = true;
            choice.manager.selectedModels.push_back(picked);
            refine(choice.manager);
        });
        // The tapped view already shows the new state.
        return;
    }
    // Stores a single pick through setSelectedModel() and redraws every row, since the choice that
    // was ticked before has to lose its mark.
    auto keepPick = [&] {
        if (editChoiceViewModel(
                [&](ChoiceViewModelProtocol& choice) { choice.manager.setSelectedModel(choiceModel); }))
            reloadValues();
    };
    // The text field is opened before it is given focus, and only then does the delegate hear of
    // the pick. Editing stays open here, unlike for an ordinary choice.
    if (choiceModel.isOtherChoice) {
        resizeAround([&] { showOtherChoice(); });
        m_otherChoiceView->textField()->becomeFirstResponder();
        if (auto owner = delegate()) owner->selected(choiceModel, viewModel());
        keepPick();
        return;
    }
    if (auto owner = delegate()) owner->selected(choiceModel, viewModel());
    // The pick is stored before editing ends. If the text field was being edited,
    // textFieldDidEndEditing() runs inside endEditing() and passes on the current view model,
    // which by then holds the new choice.
    keepPick();
    endEditing(true);
    resizeAround([&] { hideOtherChoice(); });
}

void InlineChoiceCell::deSelected(const ChoiceModel& choiceModel) {
    if (m_kind.multiple) {
        setError(std::nullopt);
        if (auto owner = delegate()) owner->deSelected(choiceModel, viewModel());
        editChoiceViewModel([&](ChoiceViewModelProtocol& choice) {
            auto& selection = choice.manager.selectedModels;
            // Found by key, because the tapped view's model may differ from the stored one in
            // other members, such as its selected flag. An absent key removes nothing.
            auto first = std::find_if(selection.begin(), selection.end(),
                                      [&](const ChoiceModel& held) { return held.key == choiceModel.key; });
            if (first != selection.end()) selection.erase(first);
            refine(choice.manager);
        });
        return;
    }
    // Editing ends before the selection is cleared, so a final text report still carries the old
    // pick and reaches the delegate ahead of the deselection.
    endEditing(true);
    setError(std::nullopt);
    // Only the "other" entry closes the field inside an update pass, as its removal changes the
    // cell's height.
    if (choiceModel.isOtherChoice)
        resizeAround([&] { hideOtherChoice(); });
    else
        hideOtherChoice();
    if (auto owner = delegate()) owner->deSelected(choiceModel, viewModel());
    if (editChoiceViewModel([&](ChoiceViewModelProtocol& choice) {
            // A single choice has at most one pick to lose, so the whole selection is cleared
            // instead of searched by key.
            choice.manager.selectedModels.clear();
            refine(choice.manager);
        }))
        reloadValues();
}

// --- Error line and look ---------------------------------------------------------------------------------

void InlineChoiceCell::updateAccessory() {
    if (!errorShowConstraint()) return;  // still being built
    reloadMessageLine(*errorLabel());
    // With no gap here, the text field's bottom edge sits exactly on the top of the error line.
    m_otherChoiceBottomConstraint->setConstant(0);
}

void InlineChoiceCell::updateSemanticContent() {
    const auto alignment = leftAlignment();
    m_noChoiceLabel->setTextAlignment(alignment);
    errorLabel()->setTextAlignment(alignment);
    m_otherChoiceView->textField()->setTextAlignment(alignment);
}

void InlineChoiceCell::enable() {
    const auto& field = m_otherChoiceView->textField();
    // A check box's answers outside its choices are shown, not typed.
    field->setEnabled(!m_kind.multiple);
    field->setUserInteractionEnabled(!m_kind.multiple);
    field->setTextColor(FormColorConstants::textColor());
    // Reaches the row views that exist now. Views built later take their state from the model in
    // configureChoiceStackView().
    for (const auto& row : choiceViews())
        for (auto* view : row) view->setEnabled(true);
    updateAccessoryColor();
}

void InlineChoiceCell::disable() {
    const auto& field = m_otherChoiceView->textField();
    field->setEnabled(false);
    field->setUserInteractionEnabled(false);
    // The text colour depends on the disable mode, so it is looked up on each call.
    field->setTextColor(FormColorConstants::disabledTextColor(disableMode()));
    for (const auto& row : choiceViews())
        for (auto* view : row) view->setEnabled(false);
    updateAccessoryColor();
}

std::vector<std::string> InlineChoiceCell::debugAttributes() const {
    auto attributes = FieldCell::debugAttributes();
    std::string rows;
    // Rows are joined by " / " and entries by "|", with "*" after a selected one and "_" for an
    // empty one. A ticked Red beside Blue, then the "other" entry beside an empty one, reads
    // "rows=Red*|Blue / other|_".
    for (const auto& row : existingChoiceModelsStack()) {
        std::string line;
        for (const auto& entry : row)
            line += (line.empty() ? "" : "|") + (entry.empty ? std::string("_")
                                                             : (entry.isOtherChoice ? "other" : entry.value) +
                                                                   (entry.selected ? "*" : ""));
        rows += (rows.empty() ? "" : " / ") + line;
    }
    attributes.push_back("rows=" + rows);
    if (!m_otherChoiceView->isHidden())
        attributes.push_back("other=" + m_otherChoiceView->textField()->text());
    if (error()) attributes.push_back("error=" + *error());
    return attributes;
}

std::string InlineChoiceCell::className() const {
    // The same string the factory is installed under, so the reported name and the registered one
    // agree.
    return m_kind.className;
}

void installInlineChoiceCells() {
    for (const InlineChoiceKind* kind : {&InlineChoiceKind::radio, &InlineChoiceKind::checkBox}) {
        // The factory keeps a pointer to a static kind, so it remains usable after the loop has
        // ended, and the cell it makes can hold a reference to that kind.
        FieldCellClasses::install(
            {kind->className, [kind](UIKit::UITableViewCellStyle style, const std::string& id) {
                 return std::static_pointer_cast<UIKit::UITableViewCell>(
                     std::make_shared<InlineChoiceCell>(*kind, style, id));
             }});
    }
}

}  // namespace plexora
