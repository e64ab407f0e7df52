#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceRecord/CRMChoiceRecordHeaderView.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "Form/Cells/FormColorConstants.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"

namespace plexora {

using UIKit::NSLayoutConstraint;

CRMChoiceRecordHeaderView::CRMChoiceRecordHeaderView(UIKit::CGRect frame) : UIKit::UIView(frame) {
    m_label = UIKit::UIView::make<UIKit::UILabel>(UIKit::CGRect{});
    m_label->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_label->setNumberOfLines(0);
    m_label->setTextAlignment(UIKit::NSTextAlignment::center);
    m_label->setTextColor(FormCRMColorConstants::summaryHeaderTextColor());
    addSubview(m_label);
    activateConstraints({horizontalEdgesEqual(*m_label, *this),
                         {m_label->topAnchor().constraintGreaterThanOrEqualTo(topAnchor()),
                          m_label->centerYAnchor().constraintEqualTo(centerYAnchor()),
                          m_label->bottomAnchor().constraintLessThanOrEqualTo(bottomAnchor())}});
}

CRMChoiceRecordHeaderView::~CRMChoiceRecordHeaderView() = default;

void CRMChoiceRecordHeaderView::set(const std::string& text) {
    m_label->setText(text);
    reloadFont();
}

void CRMChoiceRecordHeaderView::reloadFont() {
    m_label->setFont(FontManager::shared().customFont(preferredTextSize() + 14, UIKit::UIFontWeight::regular,
                                                      std::nullopt));
}

}  // namespace plexora
