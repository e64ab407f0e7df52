#pragma once
// The sheet that shows what a QR or bar code scan read for a text field:
// the value under its title, Scan again on the left and Set now on the
// right of the bar. With the field's timed preview a banner counts the
// seconds down and the value is set by itself when they run out. Each of
// the three ends reports once, through its completion.

#include "Parent/ParentViewController.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"

#include "Foundation/Forward.h"
#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <string>

namespace plexora {

class CodeScannerResultsController final : public ParentViewController {
public:
    CodeScannerResultsController(std::string scannedResult,
                                 RIRavaRodidirov::UserInputProperties userInputProperties);
    ~CodeScannerResultsController() override;

    const RIRavaRodidirov::UserInputProperties userInputProperties;
    const std::string scannedResult;
    std::function<void()> setNowCompletion;
    std::function<void()> scanAgainCompletion;

    const std::shared_ptr<UIKit::UILabel>& previewDismissalLabel();
    const std::shared_ptr<UIKit::UILabel>& titleLabel();
    const std::shared_ptr<UIKit::UITextView>& resultsTextView();
    const std::shared_ptr<UIKit::UIStackView>& resultsStackView();
    // Seconds left of the timed preview.
    int seconds() const { return m_seconds; }

    void viewDidLoad() override;
    std::string className() const override { return "CodeScannerResultsController"; }

    void leftBarButtonAction();
    void rightBarButtonAction();
    void updatePreviewDismissal(Foundation::Timer& timer);

private:
    void configureBarbuttons();
    void configureViews();
    void stopPreview();
    void setNow();

    int m_seconds;
    std::shared_ptr<Foundation::Timer> m_timer;
    std::shared_ptr<UIKit::UILabel> m_previewDismissalLabel;
    std::shared_ptr<UIKit::UILabel> m_titleLabel;
    std::shared_ptr<UIKit::UITextView> m_resultsTextView;
    std::shared_ptr<UIKit::UIStackView> m_resultsStackView;
};

}  // namespace plexora
