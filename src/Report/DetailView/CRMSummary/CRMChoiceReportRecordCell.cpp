/*
 * Builds a two-column row once, in the constructor, and refills it on each reload.
 * CRMRecordRowViews makes the label, its background and the text view; the cell keeps shared
 * pointers to them and adds a separator of its own. A reload hands the same three views back to
 * that helper, so the cell stores no copy of the choice.
 */
#include "Report/DetailView/CRMSummary/CRMChoiceReportRecordCell.h"

#include "Extensions/UIColor+Utilities.h"
#include "TableModel/CRMRecordRowViews.h"

#include "RIRavaRodidirov/Form/ChoiceList.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIColor.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITextView.h"

namespace plexora {

using UIKit::UIColor;

CRMChoiceReportRecordCell::CRMChoiceReportRecordCell(UIKit::UITableViewCellStyle style,
                                                     const std::string& reuseIdentifier)
    : UIKit::UITableViewCell(style, reuseIdentifier) {
    setSelectionStyle(UIKit::UITableViewCellSelectionStyle::none);
    auto& content = contentView();
    // Dividing by 255.0 keeps the fractions: 97 / 255.0 is about 0.38, where integer division
    // would give 0.
    auto row = CRMRecordRowViews::make(content, UIColor(97 / 255.0, 107 / 255.0, 117 / 255.0),
                                       UIColor(251 / 255.0, 251 / 255.0, 251 / 255.0));
    m_leftLabel = row.leftLabel;
    m_leftBackground = row.leftBackground;
    m_rightTextView = row.rightTextView;
    m_rightTextView->setBackgroundColor(UIColor::white());
    // A hairline under the row, from just inside the name's band to the far side.
    m_separator = UIKit::UIView::make(UIKit::CGRect{});
    m_separator->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_separator->setBackgroundColor(hexString("#C8C7CC", 1.0).value_or(UIColor::lightGray()));
    content.addSubview(m_separator);
    // Comes after addSubview, since UIKit rejects constraints between views that share no
    // ancestor.
    UIKit::NSLayoutConstraint::activate({
        m_separator->heightAnchor().constraintEqualToConstant(0.5),
        m_separator->leadingAnchor().constraintEqualTo(m_leftBackground->leadingAnchor(), 15),
        m_separator->bottomAnchor().constraintEqualTo(content.bottomAnchor()),
        m_separator->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -10),
    });
}

CRMChoiceReportRecordCell::~CRMChoiceReportRecordCell() = default;

std::string CRMChoiceReportRecordCell::className() const {
    return "CRMChoiceReportRecordCell";
}

void CRMChoiceReportRecordCell::reload(const RIRavaRodidirov::Choice& keyValuePair) {
    // The braces fill the helper by position, so the order has to match its members.
    CRMRecordRowViews{m_leftLabel, m_leftBackground, m_rightTextView}.reload(keyValuePair);
}

}  // namespace plexora
