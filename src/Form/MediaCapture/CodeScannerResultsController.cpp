#include "Form/MediaCapture/CodeScannerResultsController.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIView+Layout.h"
#include "Form/Cells/FormColorConstants.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Foundation/Timer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITextView.h"

namespace plexora {

namespace {

// The banner's text with the seconds left in place of its one number.
std::string scannedValueWillBeSet(int seconds) {
    std::string text = KQLocalizedString("form.qrandbarcodescanner.label.scannedvaluewillbeset");
    if (auto at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(seconds));
    return text;
}

}  // namespace

CodeScannerResultsController::CodeScannerResultsController(std::string result,
                                                           RIRavaRodidirov::UserInputProperties properties)
    : userInputProperties(properties), scannedResult(std::move(result)), m_seconds(properties.previewTime) {}

CodeScannerResultsController::~CodeScannerResultsController() {
    if (m_timer) m_timer->invalidate();
}

const std::shared_ptr<UIKit::UILabel>& CodeScannerResultsController::previewDismissalLabel() {
    if (!m_previewDismissalLabel) {
        m_previewDismissalLabel = UIKit::UIView::make<UIKit::UILabel>();
        m_previewDismissalLabel->setFont(UIKit::UIFont::systemFont(16, UIKit::UIFontWeight::regular));
        m_previewDismissalLabel->setTextAlignment(UIKit::NSTextAlignment::center);
        m_previewDismissalLabel->setNumberOfLines(0);
        m_previewDismissalLabel->setBackgroundColor(
            FormCodeScannerColorConstants::previewLabelBackgroundColor());
        m_previewDismissalLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_previewDismissalLabel;
}

const std::shared_ptr<UIKit::UILabel>& CodeScannerResultsController::titleLabel() {
    if (!m_titleLabel) {
        m_titleLabel = UIKit::UIView::make<UIKit::UILabel>();
        m_titleLabel->setText(KQLocalizedString("form.qrandbarcodescanner.label.scannedresult"));
        m_titleLabel->setFont(UIKit::UIFont::systemFont(20, UIKit::UIFontWeight::regular));
        m_titleLabel->setTextAlignment(UIKit::NSTextAlignment::center);
        m_titleLabel->setNumberOfLines(0);
    }
    return m_titleLabel;
}

const std::shared_ptr<UIKit::UITextView>& CodeScannerResultsController::resultsTextView() {
    if (!m_resultsTextView) {
        m_resultsTextView = UIKit::UIView::make<UIKit::UITextView>();
        m_resultsTextView->setText(scannedResult);
        m_resultsTextView->setFont(UIKit::UIFont::systemFont(22, UIKit::UIFontWeight::regular));
        m_resultsTextView->setTextAlignment(UIKit::NSTextAlignment::center);
        m_resultsTextView->setTextColor(FormCodeScannerColorConstants::resultTextColor());
        m_resultsTextView->setEditable(false);
        m_resultsTextView->setScrollEnabled(false);
    }
    return m_resultsTextView;
}

const std::shared_ptr<UIKit::UIStackView>& CodeScannerResultsController::resultsStackView() {
    if (!m_resultsStackView) {
        m_resultsStackView = UIKit::UIView::make<UIKit::UIStackView>();
        m_resultsStackView->setAxis(UIKit::NSLayoutConstraintAxis::vertical);
        m_resultsStackView->setSpacing(20);
        m_resultsStackView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_resultsStackView->addArrangedSubview(titleLabel());
        m_resultsStackView->addArrangedSubview(resultsTextView());
    }
    return m_resultsStackView;
}

void CodeScannerResultsController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    configureBarbuttons();
    configureViews();
}

void CodeScannerResultsController::configureBarbuttons() {
    auto self = std::static_pointer_cast<CodeScannerResultsController>(sharedController());
    auto scanAgain = UIKit::UIBarButtonItem::withTitle(
        KQLocalizedString("form.qrandbarcodescanner.label.scanagain"), UIKit::UIBarButtonItemStyle::plain);
    scanAgain->setTarget(self, &CodeScannerResultsController::leftBarButtonAction);
    auto setNow = UIKit::UIBarButtonItem::withTitle(
        KQLocalizedString("form.qrandbarcodescanner.label.setnow"), UIKit::UIBarButtonItemStyle::done);
    setNow->setTarget(self, &CodeScannerResultsController::rightBarButtonAction);
    navigationItem().setLeftBarButtonItem(scanAgain);
    navigationItem().setRightBarButtonItem(setNow);
}

void CodeScannerResultsController::configureViews() {
    const auto& root = view();
    root->setBackgroundColor(ColorConstants::background());
    const auto guide = root->safeAreaLayoutGuide();
    const auto& stack = resultsStackView();
    root->addSubview(stack);
    activateConstraints({{stack->centerYAnchor().constraintEqualTo(guide->centerYAnchor())},
                         horizontalEdgesEqual(*stack, *guide, 20),
                         {stack->topAnchor().constraintGreaterThanOrEqualTo(guide->topAnchor(), 20),
                          stack->bottomAnchor().constraintLessThanOrEqualTo(guide->bottomAnchor(), -20)}});
    if (!userInputProperties.isPreviewEnabled) return;
    const auto& banner = previewDismissalLabel();
    banner->setText(scannedValueWillBeSet(userInputProperties.previewTime));
    root->addSubview(banner);
    activateConstraints({horizontalEdgesEqual(*banner, *root),
                         {banner->topAnchor().constraintEqualTo(guide->topAnchor()),
                          banner->heightAnchor().constraintGreaterThanOrEqualToConstant(44)}});
    std::weak_ptr<CodeScannerResultsController> weak =
        std::static_pointer_cast<CodeScannerResultsController>(sharedController());
    m_timer = Foundation::Timer::scheduledTimer(
        1, true, Base::weakCallback(weak, [](CodeScannerResultsController& self, Foundation::Timer& timer) {
            self.updatePreviewDismissal(timer);
        }));
}

void CodeScannerResultsController::stopPreview() {
    if (m_timer) m_timer->invalidate();
    m_timer.reset();
}

void CodeScannerResultsController::setNow() {
    auto completion = setNowCompletion;
    dismiss(true, [completion] {
        if (completion) completion();
    });
}

void CodeScannerResultsController::updatePreviewDismissal(Foundation::Timer&) {
    --m_seconds;
    previewDismissalLabel()->setText(scannedValueWillBeSet(m_seconds));
    if (m_seconds > 0) return;
    stopPreview();
    setNow();
}

void CodeScannerResultsController::rightBarButtonAction() {
    stopPreview();
    setNow();
}

void CodeScannerResultsController::leftBarButtonAction() {
    stopPreview();
    dismiss(true);
    if (scanAgainCompletion) scanAgainCompletion();
}

}  // namespace plexora
