/*
 * Shows a picked value as a button above an inline picker and keeps the two in step. configure
 * sets heights, colours and the range label from the model, then calls setPicker, which puts the
 * picker for the model's mode into the holder and runs the same handler as a wheel movement. The
 * handlers format the date and pass the text to show, which updates the button and reports to the
 * delegate. A tap on the button flips showPicker in the model and configures again, so the
 * delegate hears the value first and the tap second.
 */
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchDatePickerTableCell.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIView+Layout.h"
#include "Form/Pickers/TimePicker.h"
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchViewFactory.h"
#include "Utilities/Translator.h"

#include "Foundation/DateFormatter.h"
#include "Foundation/Locale.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIDatePicker.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"

namespace plexora {

using namespace UIKit;

namespace {

// Picked values are written in English, whatever the device's language.
std::string searchPickedText(Foundation::Date date, const std::string& pattern) {
    Foundation::DateFormatter formatter;
    // With a pattern such as "MMM", March gives "Mar" on a French device too.
    formatter.setLocale(Foundation::Locale("en"));
    formatter.setDateFormat(pattern);
    return formatter.string(date);
}

}  // namespace

IPadSearchDatePickerTableCell::IPadSearchDatePickerTableCell(UITableViewCellStyle style,
                                                             std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)), m_stackView(UIView::make<UIStackView>(CGRect{})) {
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    m_stackView->setAxis(NSLayoutConstraintAxis::vertical);
    m_stackView->setAlignment(UIStackViewAlignment::fill);
    m_stackView->setDistribution(UIStackViewDistribution::fill);
    m_stackView->setSpacing(0);
    // The stack starts with the value button and the picker holder; the range label joins at the
    // top in configure, when the value is one end of a range.
    m_stackView->addArrangedSubview(timeLabel());
    m_stackView->addArrangedSubview(pickerHolder());
    m_stackView->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto& content = contentView();
    content.addSubview(m_stackView);
    // Kept as a member because configure opens and closes the picker by switching this constant
    // between 168 and 0.
    m_pickerHeightConstraint = pickerHolder()->heightAnchor().constraintEqualToConstant(168);
    activateConstraints({edgesEqual(*m_stackView, content, {10, 15, 0, 15}), {m_pickerHeightConstraint}});
    m_separator = IPadSearchViewFactory::topSeparator(*this);
}

IPadSearchDatePickerTableCell::~IPadSearchDatePickerTableCell() = default;

std::shared_ptr<IPadSearchDatePickerTableCell> IPadSearchDatePickerTableCell::self() {
    // Needs the cell to be owned by a shared pointer, so the constructor must not reach it. The
    // two accessors used there, timeLabel and pickerHolder, do not call it; the tap target waits
    // for configure and the date wheels for their first use.
    return std::static_pointer_cast<IPadSearchDatePickerTableCell>(sharedView());
}

const std::shared_ptr<UIButton>& IPadSearchDatePickerTableCell::identifierLabel() {
    if (!m_identifierLabel) {
        m_identifierLabel = UIButton::button(UIButtonType::custom);
        auto* title = m_identifierLabel->titleLabel();
        title->setFont(IPadSearchViewFactory::font(14));
        m_identifierLabel->setTitleColor(ColorConstants::secondaryLabel());
        m_identifierLabel->setTitleEdgeInsets(UIEdgeInsets{5, 0, 0, 0});
        // The layout direction is read once, when the button is created; a later change of
        // direction does not realign it.
        m_identifierLabel->setContentHorizontalAlignment(appLayoutIsRightToLeft()
                                                             ? UIControlContentHorizontalAlignment::right
                                                             : UIControlContentHorizontalAlignment::left);
    }
    return m_identifierLabel;
}

const std::shared_ptr<UIButton>& IPadSearchDatePickerTableCell::timeLabel() {
    if (!m_timeLabel) {
        m_timeLabel = UIButton::button(UIButtonType::custom);
        m_timeLabel->setAccessibilityIdentifier("search_date_value");
        auto* title = m_timeLabel->titleLabel();
        title->setFont(IPadSearchViewFactory::font(16));
        title->setTextAlignment(appLayoutIsRightToLeft() ? NSTextAlignment::right : NSTextAlignment::left);
        m_timeLabel->setContentHorizontalAlignment(appLayoutIsRightToLeft()
                                                       ? UIControlContentHorizontalAlignment::right
                                                       : UIControlContentHorizontalAlignment::left);
        m_timeLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
        // The space above and below the value text; the space below follows
        // whether the picker is open.
        auto height = m_timeLabel->heightAnchor().constraintEqualToConstant(60);
        // Despite its name this is the button's height, from which the space below the text is
        // worked out. The 60 is a starting value that the first configure with a model replaces.
        m_timeLabelBottomConstraint = height;
        height->setActive(true);
    }
    return m_timeLabel;
}

const std::shared_ptr<UIView>& IPadSearchDatePickerTableCell::pickerHolder() {
    if (!m_pickerHolder) {
        m_pickerHolder = UIView::make<UIView>();
        // The picker stays in the holder while closed, so without clipping its wheels would spill
        // out of a holder of height 0.
        m_pickerHolder->setClipsToBounds(true);
    }
    return m_pickerHolder;
}

const std::shared_ptr<UIDatePicker>& IPadSearchDatePickerTableCell::datePickerView() {
    if (!m_datePickerView) {
        m_datePickerView = UIView::make<UIDatePicker>();
        m_datePickerView->setPreferredDatePickerStyle(UIDatePickerStyle::wheels);
        m_datePickerView->setLocale(Foundation::Locale("en"));
        m_datePickerView->setDatePickerMode(UIDatePickerMode::date);
        // Creating the picker registers this cell as its target, so the accessor must first be
        // called once the cell is owned.
        m_datePickerView->addTarget(self(), &IPadSearchDatePickerTableCell::dateDidChange,
                                    UIControlEvents::valueChanged);
    }
    return m_datePickerView;
}

const std::shared_ptr<UIDatePicker>& IPadSearchDatePickerTableCell::dateTimePickerView() {
    if (!m_dateTimePickerView) {
        m_dateTimePickerView = UIView::make<UIDatePicker>();
        m_dateTimePickerView->setPreferredDatePickerStyle(UIDatePickerStyle::wheels);
        m_dateTimePickerView->setLocale(Foundation::Locale("en"));
        m_dateTimePickerView->setDatePickerMode(UIDatePickerMode::dateAndTime);
        m_dateTimePickerView->addTarget(self(), &IPadSearchDatePickerTableCell::dateTimeDidChange,
                                        UIControlEvents::valueChanged);
    }
    return m_dateTimePickerView;
}

const std::shared_ptr<TimePicker>& IPadSearchDatePickerTableCell::timePickerView() {
    if (!m_timePickerView) {
        // Gets no target here: it reports through PickerDelegate, which setPicker hands over with
        // each reload.
        m_timePickerView = TimePicker::make(CGRect{}, false);
        m_timePickerView->setBackgroundColor(UIColor::clear());
    }
    return m_timePickerView;
}

CGFloat IPadSearchDatePickerTableCell::pickerHeight() const {
    return m_pickerHeightConstraint->constant();
}

// Reverses the sum made in configure: a height of 50 gives 20 below the text, and a height of 40
// gives 10.
CGFloat IPadSearchDatePickerTableCell::spaceBelowValue() const {
    // The value text is 20 high with 10 above it.
    return m_timeLabelBottomConstraint->constant() - 30;
}

void IPadSearchDatePickerTableCell::configure(const std::shared_ptr<ViewModel>& model) {
    // The tap target needs a shared owner, which the constructor does not have yet; the flag keeps
    // reuse from adding it again.
    if (!m_wired) {
        timeLabel()->addTarget(self(), &IPadSearchDatePickerTableCell::timeLabelTapped,
                               UIControlEvents::touchUpInside);
        m_wired = true;
    }
    m_model = model;
    // A null model leaves the old text and picker on screen, but the tap and value handlers do
    // nothing until a model is set.
    if (!model) return;
    timeLabel()->setTitleColor(ColorConstants::label());
    m_pickerHeightConstraint->setConstant(model->showPicker ? 168 : 0);
    auto& label = identifierLabel();
    // Taking a view out of the arranged list leaves it in the view hierarchy, so it is removed
    // from its superview as well. Starting from a stack without the label lets a reused cell
    // change freely between a plain value and a range end.
    m_stackView->removeArrangedSubview(label.get());
    label->removeFromSuperview();
    const auto kind = model->value().kind;
    if (kind == IPadSearchValue::Kind::plain) {
        label->setHidden(true);
    } else {
        label->setHidden(false);
        // A kind other than plain and from gets the "to" text.
        label->setTitle(KQLocalizedString(kind == IPadSearchValue::Kind::from ? "form.rule.label.from"
                                                                              : "form.rule.label.to"));
        m_stackView->insertArrangedSubview(label, 0);
    }
    // An open picker sits 10 below the text; closed, a plain value has 20 and a range end 15. With
    // the 30 for the text and the space above it, the button is 40, 50 or 45 high.
    const CGFloat below = model->showPicker ? 10 : (kind == IPadSearchValue::Kind::plain ? 20 : 15);
    m_timeLabelBottomConstraint->setConstant(30 + below);
    // The tint marks the value whose picker is open. ColorConstants::label() may hold no colour,
    // in which case black is used.
    timeLabel()->setTitleColor(model->showPicker ? tintColor()
                                                 : ColorConstants::label().value_or(UIColor::black()));
    m_separator->setHidden(!model->isSeparatorShown);
    // Comes last because it reports the value to the delegate, which then finds the cell's other
    // parts already up to date.
    setPicker(model->pickerMode, model->selectedDate);
}

// Replaces the holder's content with the picker for the given mode. The pickers are also held as
// members, so one taken out here survives and is used again when its mode returns. The handlers
// compare against the stored model's mode: called with another mode, this shows the picker but
// writes and reports no text.
void IPadSearchDatePickerTableCell::setPicker(const IPadSearchDatePickerType& mode, Foundation::Date date) {
    auto& holder = *pickerHolder();
    // Loops over a copy, since removing a child changes the holder's own list of subviews.
    for (const auto& child : std::vector<std::shared_ptr<UIView>>(holder.subviews()))
        child->removeFromSuperview();
    using Kind = IPadSearchDatePickerType::Kind;
    switch (mode.kind) {
        case Kind::time: {
            auto picker = timePickerView();
            holder.addSubview(picker);
            fillSuperView(*picker);
            // The cell passes itself as PickerDelegate, so later movements arrive in
            // pickerValueChanged.
            picker->reload(date, mode.format, std::static_pointer_cast<PickerDelegate>(self()));
            // Writes and reports the starting value; the handler ignores the empty text and user
            // info.
            pickerValueChanged(date, "", {});
            return;
        }
        case Kind::date: {
            auto picker = datePickerView();
            holder.addSubview(picker);
            fillSuperView(*picker);
            picker->setDate(date, false);
            // UIDatePicker sends no valueChanged for a date set from code, so the handler is
            // called by hand to fill the button and report the value.
            dateDidChange(*picker);
            return;
        }
        case Kind::dateTime: {
            auto picker = dateTimePickerView();
            holder.addSubview(picker);
            fillSuperView(*picker);
            picker->setDate(date, false);
            dateTimeDidChange(*picker);
            return;
        }
    }
}

// Updates the button before telling the delegate, so a receiver that looks at the cell sees the
// text it is being given.
void IPadSearchDatePickerTableCell::show(const std::string& text) {
    timeLabel()->setTitle(text);
    if (auto target = delegate.lock()) target->searchDatePickerTableCell(*this, text);
}

void IPadSearchDatePickerTableCell::dateDidChange(UIControl&) {
    // Ignores a wheel that does not belong to the model's current mode, which could otherwise
    // overwrite the value with text in the wrong format.
    if (!m_model || m_model->pickerMode.kind != IPadSearchDatePickerType::Kind::date) return;
    show(searchPickedText(datePickerView()->date(), m_model->pickerMode.formatString()));
}

void IPadSearchDatePickerTableCell::dateTimeDidChange(UIControl&) {
    if (!m_model || m_model->pickerMode.kind != IPadSearchDatePickerType::Kind::dateTime) return;
    show(searchPickedText(dateTimePickerView()->date(), m_model->pickerMode.formatString()));
}

// Takes the date from the argument rather than from the picker. The picker's own text is ignored,
// so a time goes through the same English formatting as the other modes.
void IPadSearchDatePickerTableCell::pickerValueChanged(Foundation::Date date, const std::string&,
                                                       const PickerUserInfo&) {
    if (!m_model || m_model->pickerMode.kind != IPadSearchDatePickerType::Kind::time) return;
    show(searchPickedText(date, m_model->pickerMode.formatString()));
}

void IPadSearchDatePickerTableCell::timeLabelTapped(UIControl&) {
    if (!m_model) return;
    // The open state lives in the model, not in the cell, so it is still there when the row is
    // shown by another cell.
    m_model->showPicker = !m_model->showPicker;
    // This also sets the wheel back to the model's selectedDate, which the cell itself does not
    // write; a moved wheel keeps its place only if the receiver of the reported value has updated
    // that date.
    configure(m_model);
    if (auto target = delegate.lock()) target->valueTappedOnSearchDatePickerTableCell(*this);
}

void IPadSearchDatePickerTableCell::tintColorDidChange() {
    UITableViewCell::tintColorDidChange();
    // Checks the member, since the accessor would create the button just to colour it.
    if (!m_timeLabel) return;
    const bool open = m_model && m_model->showPicker;
    m_timeLabel->setTitleColor(open ? tintColor() : ColorConstants::label().value_or(UIColor::black()));
}

}  // namespace plexora
