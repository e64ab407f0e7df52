/*
 * Builds the two-column row and fills it. make() creates and constrains the views without text or
 * font, so a row shows its field only after reload(), which can then be called again for each new
 * field.
 */
#include "TableModel/CRMRecordRowViews.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"

#include "RIRavaRodidirov/Form/ChoiceList.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIColor.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITextView.h"

namespace plexora {

// For a content view 400 wide, the band runs from 10 to 170 (0.4 × 400 = 160), the label from 20
// to 160 and the value from 180 to 380.
CRMRecordRowViews CRMRecordRowViews::make(UIKit::UIView& content,
                                          const std::optional<UIKit::UIColor>& labelColor,
                                          const std::optional<UIKit::UIColor>& bandColor) {
    CRMRecordRowViews row;
    row.leftLabel = UIKit::UIView::make<UIKit::UILabel>(UIKit::CGRect{});
    row.leftLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    row.leftLabel->setNumberOfLines(0);
    row.leftLabel->setTextColor(labelColor);
    row.leftBackground = UIKit::UIView::make(UIKit::CGRect{});
    row.leftBackground->setTranslatesAutoresizingMaskIntoConstraints(false);
    row.leftBackground->setBackgroundColor(bandColor);
    row.rightTextView = UIKit::UIView::make<UIKit::UITextView>(UIKit::CGRect{});
    auto& value = *row.rightTextView;
    value.setTranslatesAutoresizingMaskIntoConstraints(false);
    // With scrolling off, the text view reports the height of its whole text, which lets the value
    // push the row taller.
    value.setScrollEnabled(false);
    // Removes the text view's built-in padding, so that the constraints alone set the distances
    // and the value's first line starts level with the label's.
    value.setTextContainerInset({});
    value.textContainer().lineFragmentPadding = 0;
    // Data detectors turn text into tappable links only while the view is not editable.
    value.setEditable(false);
    value.setDataDetectorTypes(UIKit::UIDataDetectorTypes::phoneNumber | UIKit::UIDataDetectorTypes::link);

    content.addSubview(row.leftBackground);
    row.leftBackground->addSubview(row.leftLabel);
    content.addSubview(row.rightTextView);
    const auto& band = *row.leftBackground;
    const auto& label = *row.leftLabel;
    // The views must already share an ancestor, hence the addSubview calls first. The bottom edges
    // are inequalities: the taller column sets the least height, and the shorter one keeps its own
    // height at the top.
    activateConstraints({
        {band.leadingAnchor().constraintEqualTo(content.leadingAnchor(), 10)},
        verticalEdgesEqual(band, content),
        {band.widthAnchor().constraintEqualTo(content.widthAnchor(), 0.4, 0)},
        horizontalEdgesEqual(label, band, 10),
        {label.topAnchor().constraintEqualTo(band.topAnchor(), 10),
         label.bottomAnchor().constraintLessThanOrEqualTo(band.bottomAnchor(), -10),
         value.leadingAnchor().constraintEqualTo(band.trailingAnchor(), 10),
         value.topAnchor().constraintEqualTo(content.topAnchor(), 10),
         value.bottomAnchor().constraintLessThanOrEqualTo(content.bottomAnchor(), -10),
         value.trailingAnchor().constraintEqualTo(content.trailingAnchor(), -20)},
    });
    return row;
}

UIKit::UIFont CRMRecordRowViews::font() {
    return FontManager::shared().customFont(preferredTextSize() + 13, UIKit::UIFontWeight::regular,
                                            std::nullopt);
}

void CRMRecordRowViews::reload(const RIRavaRodidirov::Choice& field) const {
    leftLabel->setText(field.key);
    rightTextView->setText(field.value);
    // Set on each reload, since the preferred text size may have changed since the last one.
    leftLabel->setFont(font());
    rightTextView->setFont(font());
}

}  // namespace plexora
