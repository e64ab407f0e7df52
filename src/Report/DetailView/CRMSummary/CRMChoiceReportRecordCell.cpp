#include "Report/DetailView/CRMSummary/CRMChoiceReportRecordCell.h"

#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITextView.h"

#include <algorithm>

namespace plexora {

using namespace UIKit;

namespace {
constexpr CGFloat kMargin = 15;
}

CRMChoiceReportRecordCell::CRMChoiceReportRecordCell(UITableViewCellStyle style,
                                                     const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier),
      m_keyLabel(std::make_shared<UILabel>()),
      m_valueView(std::make_shared<UITextView>()) {
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    m_keyLabel->setFont(UIFont::systemFont(14));
    m_keyLabel->setTextColor(UIColor::secondaryLabel());
    m_keyLabel->setNumberOfLines(0);
    m_valueView->setEditable(false);
    m_valueView->setScrollEnabled(false);
    m_valueView->setFont(UIFont::systemFont(15));
    contentView().addSubview(m_keyLabel);
    contentView().addSubview(m_valueView);
}

CRMChoiceReportRecordCell::~CRMChoiceReportRecordCell() = default;

std::string CRMChoiceReportRecordCell::className() const {
    return "CRMChoiceReportRecordCell";
}

void CRMChoiceReportRecordCell::reload(const RIRavaRodidirov::Choice& keyValuePair) {
    m_keyLabel->setText(keyValuePair.key);
    m_valueView->setText(keyValuePair.value);
    setNeedsLayout();
}

void CRMChoiceReportRecordCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const auto bounds = contentView().bounds();
    const CGFloat keyWidth = std::max<CGFloat>(0, bounds.size.width * 0.4 - kMargin);
    const CGFloat valueX = kMargin + keyWidth + 8;
    m_keyLabel->setFrame({kMargin, 0, keyWidth, bounds.size.height});
    const CGFloat valueWidth = std::max<CGFloat>(0, bounds.size.width - valueX - kMargin);
    const CGFloat valueHeight =
        std::min(bounds.size.height, m_valueView->sizeThatFits({valueWidth, bounds.size.height}).height);
    m_valueView->setFrame({valueX, (bounds.size.height - valueHeight) / 2, valueWidth, valueHeight});
}

}  // namespace plexora
