/*
 * Shows a date wheel that slides up from the bottom edge over a dimmed background, and reports the
 * chosen date to a weakly held delegate. The view starts collapsed at height zero; showDatePicker
 * and hideDatePickerWithAnimation move it by changing one height constraint. On phones the view
 * carries its own done button. On tablets a controller hosts the view and puts done and cancel in
 * the navigation bar, closing itself instead of sliding the wheel away. Either way the delegate
 * hears of the date only once the closing has finished.
 */
#include "Calendar/CalendarDatePicker.h"

#include "Calendar/CalendarProtocols.h"
#include "Constants/ColorConstants.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIDatePicker.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

using namespace UIKit;

CalendarDatePicker::CalendarDatePicker(Foundation::Date date)
    : UIView(CGRect{}),
      m_pickerDate(date),
      m_datePicker(UIView::make<UIDatePicker>()),
      m_pickerHolder(UIView::make()),
      m_shadowView(UIView::make<UIButton>()) {
    m_datePicker->setDatePickerMode(UIDatePickerMode::date);
    m_datePicker->setPreferredDatePickerStyle(UIDatePickerStyle::wheels);
    m_datePicker->setBackgroundColor(ColorConstants::background());
    m_datePicker->setDate(date);
    m_datePicker->setTranslatesAutoresizingMaskIntoConstraints(false);

    // Fully transparent at first; UIKit sends no touches to such a view, so it can only dismiss
    // the picker once showDatePicker has dimmed it.
    m_shadowView->setAlpha(0);
    m_shadowView->setBackgroundColor(UIColor::black());
    m_shadowView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_shadowView->addHandler([this](UIControl&) { dismissPicker(); }, UIControlEvents::touchUpInside);
    addSubview(m_shadowView);
    fillSuperView(*m_shadowView);

    m_pickerHolder->setBackgroundColor(ColorConstants::white());
    m_pickerHolder->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Added after the shadow view so that it lies above it; taps on the holder then do not reach
    // the dimmed area and dismiss the picker.
    addSubview(m_pickerHolder);
    // Kept as a member because showing and hiding animate this constant, from 0 to
    // datePickerHeight and back.
    m_pickerHeightConstraint = m_pickerHolder->heightAnchor().constraintEqualToConstant(0);
    activateConstraints({
        horizontalEdgesEqual(*m_pickerHolder, *this),
        {m_pickerHolder->bottomAnchor().constraintEqualTo(bottomAnchor()), m_pickerHeightConstraint},
    });
    m_pickerHolder->addSubview(m_datePicker);
    auto constraints = joinedConstraints({
        horizontalEdgesEqual(*m_datePicker, *m_pickerHolder),
        {m_datePicker->bottomAnchor().constraintLessThanOrEqualTo(m_pickerHolder->bottomAnchor())},
    });
    // The tablet's done button sits in the navigation bar, so the wheel starts 5 points below the
    // holder's top. On a phone the button comes first: 5 above it, at most 30 for its height and 5
    // below put the wheel at most 40 points down.
    if (isPadIdiom()) {
        constraints.push_back(m_datePicker->topAnchor().constraintEqualTo(m_pickerHolder->topAnchor(), 5));
    } else {
        m_doneButton = UIView::make<UIButton>();
        auto& done = *m_doneButton;
        done.setTitle(KQLocalizedString("ui.label.done"));
        done.setBackgroundColor(ColorConstants::white());
        done.setTitleColor(ColorConstants::label());
        if (auto* label = done.titleLabel())
            label->setFont(FontManager::shared().customFont(12, UIFontWeight::regular));
        done.layer().setBorderWidth(1);
        done.layer().setBorderColor(ColorConstants::label().value_or(UIColor::black()));
        done.layer().setCornerRadius(5);
        done.setTranslatesAutoresizingMaskIntoConstraints(false);
        done.addHandler([this](UIControl&) { doneTapped(); }, UIControlEvents::touchUpInside);
        m_pickerHolder->addSubview(m_doneButton);
        // Measured from the safe area rather than the holder's edge, so that a notch or rounded
        // corner in landscape does not cover the button.
        constraints.push_back(done.trailingAnchor().constraintEqualTo(
            m_pickerHolder->safeAreaLayoutGuide()->trailingAnchor(), -5));
        constraints.push_back(done.topAnchor().constraintEqualTo(m_pickerHolder->topAnchor(), 5));
        constraints.push_back(done.widthAnchor().constraintEqualToConstant(60));
        constraints.push_back(done.heightAnchor().constraintLessThanOrEqualToConstant(30));
        constraints.push_back(m_datePicker->topAnchor().constraintEqualTo(done.bottomAnchor(), 5));
    }
    NSLayoutConstraint::activate(constraints);
}

CalendarDatePicker::~CalendarDatePicker() = default;

void CalendarDatePicker::showDatePicker() {
    // Settles the collapsed layout before the animation starts; otherwise the first placement of
    // the subviews would be animated along with the height.
    layoutIfNeeded();
    auto keep = std::static_pointer_cast<CalendarDatePicker>(sharedView());
    UIView::animate(animationDuration, [keep] {
        keep->m_shadowView->setAlpha(0.3);
        keep->m_pickerHeightConstraint->setConstant(CalendarConstants::datePickerHeight);
        // Changing the constant only marks the layout as outdated. Laying out inside the block is
        // what makes the new height animate.
        keep->layoutIfNeeded();
    });
}

// The callback may be empty. The captured shared pointer keeps the view alive until the completion
// has run, even if its owner lets go of it meanwhile.
void CalendarDatePicker::hideDatePickerWithAnimation(std::function<void()> finished) {
    auto keep = std::static_pointer_cast<CalendarDatePicker>(sharedView());
    UIView::animate(
        animationDuration,
        [keep] {
            keep->m_shadowView->setAlpha(0);
            keep->m_pickerHeightConstraint->setConstant(0);
            keep->layoutIfNeeded();
        },
        [keep, finished = std::move(finished)](bool) {
            // Runs while the view is still in its superview; the removal follows, so the callback
            // can still find the picker in the hierarchy.
            if (finished) finished();
            keep->m_shadowView->removeFromSuperview();
            keep->m_pickerHolder->removeFromSuperview();
            keep->removeFromSuperview();
        });
}

void CalendarDatePicker::doneTapped() {
    std::weak_ptr<CalendarDatePickerDelegate> delegate = m_delegate;
    // Read before the animation starts, so a wheel that is still turning cannot change the date
    // that gets reported.
    const auto picked = m_datePicker->date();
    hideDatePickerWithAnimation(Base::weakCallback(
        delegate, [picked](CalendarDatePickerDelegate& target) { target.didSelectDate(picked); }));
}

void CalendarDatePicker::dismissPicker() {
    // Closes without a callback, so the delegate is not told and the calendar keeps its date.
    hideDatePickerWithAnimation(nullptr);
}

// --- The tablet's controller ---------------------------------------------------------------------

CalendarDatePickerController::CalendarDatePickerController(Foundation::Date date) : m_pickerDate(date) {}

CalendarDatePickerController::~CalendarDatePickerController() = default;

// The first call builds the picker from the controller's date and later calls return the same one,
// so the wheel keeps its position.
CalendarDatePicker& CalendarDatePickerController::picker() {
    if (!m_picker) {
        m_picker = UIView::make<CalendarDatePicker>(m_pickerDate);
        m_picker->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return *m_picker;
}

void CalendarDatePickerController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    configureNavBar();
    // This call must come before m_picker is used below, because it is what creates the view.
    auto& sheet = picker();
    view()->addSubview(m_picker);
    fillSuperView(sheet);
    sheet.layoutIfNeeded();
    sheet.showDatePicker();
}

void CalendarDatePickerController::configureNavBar() {
    auto self = std::static_pointer_cast<CalendarDatePickerController>(sharedController());
    auto done = UIBarButtonItem::withSystemItem(UIBarButtonSystemItem::done);
    done->setTarget(self, &CalendarDatePickerController::doneTapped);
    auto cancel = UIBarButtonItem::withSystemItem(UIBarButtonSystemItem::cancel);
    cancel->setTarget(self, &CalendarDatePickerController::cancelTapped);
    navigationItem().setRightBarButtonItem(done);
    navigationItem().setLeftBarButtonItem(cancel);
}

void CalendarDatePickerController::doneTapped() {
    std::weak_ptr<CalendarDatePickerDelegate> delegate = m_delegate;
    // The date is taken now, and the delegate gets it when the dismissal completes, so it can
    // present another screen without clashing with this one closing.
    const auto picked = picker().datePicker().date();
    dismiss(true, Base::weakCallback(delegate, [picked](CalendarDatePickerDelegate& target) {
                target.didSelectDate(picked);
            }));
}

void CalendarDatePickerController::cancelTapped() {
    // No completion is passed, so the delegate hears nothing of a cancelled choice.
    dismiss(true);
}

}  // namespace plexora
