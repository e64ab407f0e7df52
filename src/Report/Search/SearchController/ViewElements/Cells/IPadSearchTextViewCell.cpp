/*
 * Edits one text value of a condition and passes what happens in the field to a weakly held
 * delegate. The constructor builds a vertical stack with the field in it, and a separator at the
 * cell's top. For every row shown, configureModel sets the text, keyboard, return key, range label
 * and top spacing again, since a reused cell still carries those of its previous row. The cell
 * does not keep the row model, so an edit reaches it through the delegate.
 */
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchTextViewCell.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIView+Layout.h"
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchViewFactory.h"
#include "Utilities/Translator.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"

namespace plexora {

using namespace UIKit;

IPadSearchTextViewCell::IPadSearchTextViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)), m_stackView(UIView::make<UIStackView>(CGRect{})) {
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    m_stackView->setAxis(NSLayoutConstraintAxis::vertical);
    m_stackView->setAlignment(UIStackViewAlignment::fill);
    m_stackView->setDistribution(UIStackViewDistribution::fill);
    m_stackView->setSpacing(10);
    // The call creates the field, so it is in the stack from the start; the range label joins
    // later, when a row needs it.
    m_stackView->addArrangedSubview(textField());
    m_stackView->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto& content = contentView();
    content.addSubview(m_stackView);
    // Kept as a member because configureModel changes its constant to make room for the separator.
    m_topConstraint = m_stackView->topAnchor().constraintEqualTo(content.topAnchor(), 0);
    activateConstraints(
        {horizontalEdgesEqual(*m_stackView, content, 15),
         {m_topConstraint, m_stackView->bottomAnchor().constraintEqualTo(content.bottomAnchor(), -15)}});
    m_separator = IPadSearchViewFactory::topSeparator(*this);
}

IPadSearchTextViewCell::~IPadSearchTextViewCell() = default;

// Creates the field on first use with the settings that are the same for every row; those that
// depend on the row are set in configureModel.
const std::shared_ptr<UITextField>& IPadSearchTextViewCell::textField() {
    if (!m_textField) {
        m_textField = UIView::make<UITextField>();
        m_textField->setAccessibilityIdentifier("search_value");
        m_textField->setFont(IPadSearchViewFactory::font(16));
        m_textField->setPlaceholder("Enter value");
        // Correction and capitals are off so that a search value stays as it was typed.
        m_textField->setAutocorrectionType(UITextAutocorrectionType::no);
        m_textField->setAutocapitalizationType(UITextAutocapitalizationType::none);
        m_textField->setClearButtonMode(UITextFieldViewMode::whileEditing);
        m_textField->setTextAlignment(appLayoutIsRightToLeft() ? NSTextAlignment::right
                                                               : NSTextAlignment::left);
    }
    return m_textField;
}

// Creates the label on first use but places it nowhere; configureModel decides whether it goes
// into the stack.
const std::shared_ptr<UILabel>& IPadSearchTextViewCell::identifierLabel() {
    if (!m_identifierLabel) {
        m_identifierLabel = UIView::make<UILabel>();
        m_identifierLabel->setFont(IPadSearchViewFactory::font(14));
        m_identifierLabel->setTextColor(ColorConstants::secondaryLabel());
    }
    return m_identifierLabel;
}

void IPadSearchTextViewCell::configureModel(const ViewModel& model, const Foundation::IndexPath&) {
    // Needs a shared pointer to the cell, which cannot be had in the constructor. It runs once per
    // cell, however many rows the cell goes on to show.
    if (!m_wired) {
        auto me = std::static_pointer_cast<IPadSearchTextViewCell>(sharedView());
        textField()->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(me));
        textField()->addTarget(me, &IPadSearchTextViewCell::editingChanged, UIControlEvents::editingChanged);
        m_wired = true;
    }
    auto& field = *textField();
    // Setting the text from code does not send editingChanged, so filling the cell is not reported
    // as an edit.
    field.setText(model.text);
    using Kind = SearchKeyboardType::Kind;
    switch (model.keyboardType.kind) {
        case Kind::number:
            field.setKeyboardType(UIKeyboardType::numbersAndPunctuation);
            break;
        case Kind::email:
            field.setKeyboardType(UIKeyboardType::emailAddress);
            break;
        case Kind::url:
            field.setKeyboardType(UIKeyboardType::URL);
            break;
        // Every other kind gets the default keyboard, which also clears a special one left by the
        // previous row.
        default:
            field.setKeyboardType(UIKeyboardType::default_);
    }
    auto& label = identifierLabel();
    // Taking the label out of the arranged views leaves it a subview of the stack, so it must be
    // removed from its superview as well. Starting without it lets the code below treat new and
    // reused cells alike.
    m_stackView->removeArrangedSubview(label.get());
    label->removeFromSuperview();
    // A plain value keeps the label out of the stack, so neither its height nor the spacing of 10
    // takes up room.
    if (model.value().kind == IPadSearchValue::Kind::plain) {
        label->setHidden(true);
    } else {
        label->setHidden(false);
        label->setText(KQLocalizedString(model.value().kind == IPadSearchValue::Kind::from
                                             ? "form.rule.label.from"
                                             : "form.rule.label.to"));
        // Position 0 puts the label above the field.
        m_stackView->insertArrangedSubview(label, 0);
    }
    // When the condition takes several values, the return key reads as a step to the next one.
    field.setReturnKeyType(model.supportsMultipleValue ? UIReturnKeyType::next : UIReturnKeyType::default_);
    m_separator->setHidden(!model.isSeparatorShown);
    // The separator lies on the cell's top edge, so a row that shows it moves its content down by
    // 15.
    m_topConstraint->setConstant(model.isSeparatorShown ? 15 : 0);
}

CGFloat IPadSearchTextViewCell::topInset() const {
    return m_topConstraint->constant();
}

void IPadSearchTextViewCell::editingChanged(UIControl&) {
    const auto text = textField()->text();
    // The text is passed along with the cell; without a living delegate the edit goes unreported.
    if (auto target = delegate.lock()) target->searchTextViewCell(*this, text);
}

void IPadSearchTextViewCell::textFieldDidBeginEditing(UITextField&) {
    if (auto target = delegate.lock()) target->searchTextViewCellTextFieldDidBeginEditing(*this);
}

void IPadSearchTextViewCell::textFieldDidEndEditing(UITextField&, UITextFieldDidEndEditingReason) {
    if (auto target = delegate.lock()) target->searchTextViewCellTextFieldDidEndEditing(*this);
}

bool IPadSearchTextViewCell::textFieldShouldReturn(UITextField&) {
    if (auto target = delegate.lock()) target->returnKeyTappedOnSearchTextViewCell(*this);
    // Returning false skips the field's own handling of the key, which leaves the delegate to
    // decide what happens next.
    return false;
}

}  // namespace plexora
