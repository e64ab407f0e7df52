/*
 * Builds the strips that ToastAlert slides over the bottom of the screen. Each constructor makes
 * its label and then sets text, colours and constraints in the same call, so a toast is complete
 * before it is handed over. One layout helper serves the toasts that hold nothing but a centred
 * label, while the one with a spinner lays out its own row. Heights come from constraints, not
 * from the frame passed in.
 */
#include "Toast/Toast.h"

#include "Extensions/UIView+Layout.h"
#include "Utilities/Translator.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"

namespace plexora {

using UIKit::UIView;

namespace {

const UIKit::UIColor toastBackground{77.0 / 255, 77.0 / 255, 77.0 / 255, 1};

// Autoresizing is turned off because the callers place the label with constraints, and constraints
// made from its empty frame would conflict with them.
std::shared_ptr<UIKit::UILabel> makeToastLabel() {
    auto label = UIView::make<UIKit::UILabel>();
    label->setTextColor(UIKit::UIColor::white());
    label->setFont(UIKit::UIFont::systemFont(13, UIKit::UIFontWeight::medium));
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    return label;
}

// A centred label filling the toast under its top edge, 25 points high.
void setupCentredLabel(UIView& toast, UIKit::UILabel& label, const std::string& text) {
    toast.setBackgroundColor(toastBackground);
    label.setText(text);
    label.setTextAlignment(UIKit::NSTextAlignment::center);
    // The label has to be inside the toast before the constraints are activated, as a constraint
    // between two views needs a common ancestor.
    toast.addSubview(label.sharedView());
    // The toast's height follows from these: 25 points of label plus the bottom safe-area inset.
    // With an inset of 34 it is 59 high, with none 25, and the background fills the inset below
    // the text.
    auto safe = toast.safeAreaLayoutGuide();
    activateConstraints({
        {label.topAnchor().constraintEqualTo(toast.topAnchor())},
        horizontalEdgesEqual(label, *safe),
        {label.bottomAnchor().constraintEqualTo(safe->bottomAnchor()),
         label.heightAnchor().constraintEqualToConstant(25)},
    });
}

}  // namespace

Toast::~Toast() = default;

NoNetworkToast::NoNetworkToast() : NoNetworkToast(UIKit::CGRect{}) {}

NoNetworkToast::NoNetworkToast(UIKit::CGRect frame) : Toast(frame), m_noNetworkLabel(makeToastLabel()) {
    // Virtual calls made in a constructor stay in this class, and the qualified name says so: a
    // subclass's override does not run here.
    NoNetworkToast::setupViews();
}

NoNetworkToast::~NoNetworkToast() = default;

void NoNetworkToast::setupViews() { NoNetworkToast::setupConstraints(); }

void NoNetworkToast::setupConstraints() {
    setupCentredLabel(*this, *m_noNetworkLabel, KQLocalizedString("offline.label.youAreOffline"));
}

SubmittingOfflineToast::SubmittingOfflineToast(UIKit::CGRect frame)
    : Toast(frame),
      m_noNetworkLabel(makeToastLabel()),
      m_activityIndicator(UIView::make<UIKit::UIActivityIndicatorView>()) {
    SubmittingOfflineToast::setupViews();
}

SubmittingOfflineToast::~SubmittingOfflineToast() = default;

void SubmittingOfflineToast::setupViews() {
    setBackgroundColor(toastBackground);
    m_noNetworkLabel->setText(KQLocalizedString("offline.entries.submitting"));
    // Text starts at the leading edge, since the spinner takes the trailing end of the row.
    m_noNetworkLabel->setTextAlignment(UIKit::NSTextAlignment::natural);
    // The transform shrinks only what is drawn; the constraints go on working with the unscaled
    // size.
    m_activityIndicator->setTransform(UIKit::CGAffineTransform::makeScale(0.7, 0.7));
    m_activityIndicator->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_activityIndicator->startAnimating();
    addSubview(m_noNetworkLabel);
    addSubview(m_activityIndicator);
    SubmittingOfflineToast::setupConstraints();
}

// The spinner is 25 - 5 - 5 = 15 points high and, by the last constraint, as wide. The label takes
// the rest of the row: in a 320-point toast without side insets, 320 - 10 - 5 - 15 - 10 = 280.
void SubmittingOfflineToast::setupConstraints() {
    auto safe = safeAreaLayoutGuide();
    auto& label = *m_noNetworkLabel;
    auto& spinner = *m_activityIndicator;
    UIKit::NSLayoutConstraint::activate({
        label.topAnchor().constraintEqualTo(topAnchor()),
        label.leadingAnchor().constraintEqualTo(safe->leadingAnchor(), 10),
        label.bottomAnchor().constraintEqualTo(safe->bottomAnchor()),
        label.heightAnchor().constraintEqualToConstant(25),
        spinner.topAnchor().constraintEqualTo(topAnchor(), 5),
        spinner.leadingAnchor().constraintEqualTo(label.trailingAnchor(), 5),
        spinner.bottomAnchor().constraintEqualTo(safe->bottomAnchor(), -5),
        spinner.trailingAnchor().constraintEqualTo(safe->trailingAnchor(), -10),
        spinner.widthAnchor().constraintEqualTo(spinner.heightAnchor()),
    });
}

LabelToast::LabelToast(const std::string& message) : m_label(makeToastLabel()) { LabelToast::setupViews(message); }

LabelToast::~LabelToast() = default;

void LabelToast::setupViews(const std::string& message) {
    m_label->setNumberOfLines(0);
    setupCentredLabel(*this, *m_label, message);
}

// Empty because setupCentredLabel, called from setupViews, has already activated the constraints.
void LabelToast::setupConstraints() {}

DraftSubmissionToast::DraftSubmissionToast(UIKit::CGRect frame, bool updation)
    : Toast(frame), isUpdation(updation), m_draftSavedLabel(makeToastLabel()) {
    DraftSubmissionToast::setupViews();
}

DraftSubmissionToast::~DraftSubmissionToast() = default;

void DraftSubmissionToast::setupViews() { DraftSubmissionToast::setupConstraints(); }

// The text is picked here, during construction. Changing isUpdation afterwards does not alter the
// label by itself.
void DraftSubmissionToast::setupConstraints() {
    setupCentredLabel(*this, *m_draftSavedLabel,
                      KQLocalizedString(isUpdation ? "draft.label.updatedSuccessfully" : "draft.label.savedSuccessfully"));
}

}  // namespace plexora
