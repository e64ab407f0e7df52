#include "Form/RichTextEditor/RichTextFontSizeViewController.h"

#include "Constants/ColorConstants.h"
#include "Constants/SharedAssets.h"
#include "Form/RichTextEditor/FormRichTextEditorColorConstants.h"
#include "Form/RichTextEditor/RichTextEditorView.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UISlider.h"

#include <cmath>
#include <cstdlib>

namespace plexora {

RichTextFontSizeViewController::RichTextFontSizeViewController() = default;
RichTextFontSizeViewController::~RichTextFontSizeViewController() = default;

void RichTextFontSizeViewController::setEditor(const std::shared_ptr<RichTextEditorView>& editor) {
    m_editor = editor;
    if (!editor) return;
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    editor->getStyleValue(RIRavaRodidirov::RichTextTool::fontsize, [weak](const WebKit::JSValue& value,
                                                                          const std::optional<Base::Error>&) {
        auto self = std::static_pointer_cast<RichTextFontSizeViewController>(weak.lock());
        const auto text = value.stringValue();
        if (!self || !text) return;
        char* end = nullptr;
        const double size = std::strtod(text->c_str(), &end);
        if (end == text->c_str()) return;
        // The page answers the size's number, the one a step sends; the
        // slider stands at the step of that size (none: it stays).
        const auto& sizes = self->fontSizes;
        for (std::size_t step = 0; step < sizes.size(); ++step)
            if (static_cast<double>(sizes[step]) + 1 == size)
                return self->fontSizeView()->setValue(static_cast<float>(step));
    });
}

const std::shared_ptr<UIKit::UISlider>& RichTextFontSizeViewController::fontSizeView() {
    if (!m_fontSizeView) {
        m_fontSizeView = std::make_shared<UIKit::UISlider>();
        m_fontSizeView->setMinimumValue(0);
        m_fontSizeView->setMaximumValue(static_cast<float>(fontSizes.size()) - 1);
        m_fontSizeView->addTarget(
            std::static_pointer_cast<RichTextFontSizeViewController>(sharedController()),
            &RichTextFontSizeViewController::valueChanged, UIKit::UIControlEvents::valueChanged);
        m_fontSizeView->setThumbTintColor(ColorConstants::black());
        m_fontSizeView->setTintColor(ColorConstants::black());
        m_fontSizeView->setMinimumTrackTintColor(FormRichTextEditorColorConstants::fontSizeTrack());
        m_fontSizeView->setMaximumTrackTintColor(FormRichTextEditorColorConstants::fontSizeTrack());
        const auto thumb = templateImage(SharedAssets::icRteSliderThumb);
        m_fontSizeView->setThumbImage(thumb, UIKit::UIControlState::normal);
        m_fontSizeView->setThumbImage(thumb, UIKit::UIControlState::highlighted);
        m_fontSizeView->setMinimumValueImage(templateImage(SharedAssets::icRteFontMin));
        m_fontSizeView->setMaximumValueImage(templateImage(SharedAssets::icRteFontMax));
        m_fontSizeView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_fontSizeView;
}

void RichTextFontSizeViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    configureView();
}

void RichTextFontSizeViewController::configureView() {
    view()->setBackgroundColor(UIKit::UIColor::clear());
    placePanel(1);
    const auto& panel = backgroundView();
    panel->addSubview(fontSizeView());
    panel->addSubview(toggleButton());
    const auto safe = panel->safeAreaLayoutGuide();
    UIKit::NSLayoutConstraint::activate({
        fontSizeView()->centerYAnchor().constraintEqualTo(safe->centerYAnchor()),
        fontSizeView()->trailingAnchor().constraintEqualTo(toggleButton()->trailingAnchor()),
    });
    m_compactConstraints = constraintsWith(compactBorderPadding);
    m_regularConstraints = constraintsWith(regularBorderPadding);
    configureViewMode();
}

std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> RichTextFontSizeViewController::constraintsWith(
    UIKit::CGFloat padding) {
    const auto safe = backgroundView()->safeAreaLayoutGuide();
    return {toggleButton()->trailingAnchor().constraintEqualTo(safe->trailingAnchor(), -padding),
            toggleButton()->topAnchor().constraintEqualTo(safe->topAnchor(), padding),
            fontSizeView()->leadingAnchor().constraintEqualTo(safe->leadingAnchor(), padding)};
}

void RichTextFontSizeViewController::valueChanged() {
    const float step = std::trunc(fontSizeView()->value());
    fontSizeView()->setValue(step, false);
    const auto index = static_cast<long>(step);
    auto editor = m_editor.lock();
    if (!editor || index < 0 || index >= static_cast<long>(fontSizes.size())) return;
    editor->setTextFontSize(static_cast<std::int64_t>(fontSizes[static_cast<std::size_t>(index)]) + 1);
}

}  // namespace plexora
