#include "Form/LiveForm/ChildScreens/Drafts/DraftPreviewCell.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIView+Layout.h"
#include "Form/LiveForm/ChildScreens/Drafts/DraftsProtocols.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/DateFormatter.h"
#include "Foundation/Locale.h"
#include "Foundation/TimeZone.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIStackView.h"

#include <algorithm>

namespace plexora {

namespace {

using UIKit::UIColor;

// A line: the name takes this share of the card, then the value after a gap,
// inside the card's side margins.
constexpr UIKit::CGFloat kNameShare = 0.28;
constexpr UIKit::CGFloat kSideMargin = 15;
constexpr UIKit::CGFloat kNameToValue = 30;
constexpr UIKit::CGFloat kSeparatorHeight = 0.6;

UIColor pageColour() {
    return namedColor("preview_view_bg", UIColor::white().withAlphaComponent(0.8));
}
UIColor cardColour() {
    return namedColor("container_bg", UIColor::white().withAlphaComponent(0.8));
}

const Foundation::DateFormatter& draftDateFormatter() {
    static const Foundation::DateFormatter formatter = [] {
        Foundation::DateFormatter made;
        made.setDateFormat("d-MMM-yyyy HH:mm:ss");
        made.setLocale(Foundation::Locale("en_US_POSIX"));
        return made;
    }();
    return formatter;
}

std::shared_ptr<UIKit::UILabel> fieldLabel(const std::string& text, const char* colour, UIKit::CGFloat size,
                                           UIKit::NSTextAlignment alignment) {
    auto label = UIKit::UIView::make<UIKit::UILabel>();
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setText(text);
    label->setTextColor(namedColor(colour, UIColor::black().withAlphaComponent(0.8)));
    label->setFont(FontManager::shared().customFont(size, UIKit::UIFontWeight::regular));
    label->setNumberOfLines(2);
    label->setTextAlignment(alignment);
    return label;
}

}  // namespace

DraftPreviewCell::DraftPreviewCell(UIKit::UITableViewCellStyle style, const std::string& identifier)
    : UIKit::UITableViewCell(style, identifier) {
    addViewsAndConfigure();
}

DraftPreviewCell::~DraftPreviewCell() = default;

std::string DraftPreviewCell::className() const {
    return "DraftPreviewCell";
}

// A save time with its zone's offset is an instant, shown on the device's
// clock; one without (drafts saved before) reads as it always did.
std::string DraftPreviewCell::displayedDate(const std::string& modifiedDate) {
    Foundation::DateFormatter withOffset;
    withOffset.setDateFormat("d-MMM-yyyy HH:mm:ss xxx");
    withOffset.setLocale(Foundation::Locale("en_US_POSIX"));
    const auto& formatter = draftDateFormatter();
    if (auto instant = withOffset.date(modifiedDate)) {
        auto shown = formatter;
        shown.setTimeZone(Foundation::TimeZone::current());
        return shown.string(*instant);
    }
    if (auto date = formatter.date(modifiedDate)) return formatter.string(*date);
    return modifiedDate;
}

void DraftPreviewCell::addViewsAndConfigure() {
    using UIKit::NSLayoutConstraint;
    contentView().setBackgroundColor(pageColour());
    m_cellSelectionView = UIKit::UIView::make();
    m_cellSelectionView->setBackgroundColor(pageColour());
    m_cellSelectionView->setAlpha(0);

    m_containerView = UIKit::UIView::make();
    m_containerView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_containerView->setBackgroundColor(cardColour());
    contentView().addSubview(m_containerView);

    m_lastSavedTimeLabel = UIKit::UIView::make<UIKit::UILabel>();
    m_lastSavedTimeLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_lastSavedTimeLabel->setTextColor(UIColor::systemGray());
    m_lastSavedTimeLabel->setFont(FontManager::shared().customFont(13, UIKit::UIFontWeight::regular));

    m_verticalStack = UIKit::UIView::make<UIKit::UIStackView>();
    m_verticalStack->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_verticalStack->setAxis(UIKit::NSLayoutConstraintAxis::vertical);
    m_verticalStack->setSpacing(0);
    m_verticalStack->setDistribution(UIKit::UIStackViewDistribution::fill);

    m_deleteButton = UIKit::UIButton::button(UIKit::UIButtonType::custom);
    m_deleteButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto image = UIKit::UIImage::named("draft_deletion", frameworkBundle());
    if (image)
        m_deleteButton->setImage(image->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate));
    m_deleteButton->setTintColor(UIColor::systemGray2());
    m_deleteButton->setAccessibilityIdentifier("draft_deletion");
    m_deleteButton->setAccessibilityLabel(KQLocalizedString("ui.label.delete"));
    // The card that holds the button when it is tapped (the cell cannot be
    // referred to while it is still being made).
    m_deleteButton->addHandler(
        [](UIKit::UIControl& sender) {
            for (auto* view = sender.superview(); view; view = view->superview()) {
                if (auto* card = dynamic_cast<DraftPreviewCell*>(view))
                    return card->deleteDraftButtonAction();
            }
        },
        UIKit::UIControlEvents::touchUpInside);

    const auto separator = [] {
        auto line = UIKit::UIView::make();
        line->setTranslatesAutoresizingMaskIntoConstraints(false);
        line->setBackgroundColor(namedColor("container_separator_bg", UIColor::white()));
        return line;
    };
    m_topSeparatorView = separator();
    m_bottomSeparatorView = separator();

    m_containerView->addSubview(m_lastSavedTimeLabel);
    m_containerView->addSubview(m_verticalStack);
    m_containerView->addSubview(m_deleteButton);
    m_containerView->addSubview(m_topSeparatorView);
    m_containerView->addSubview(m_bottomSeparatorView);

    const auto& safe = contentView().safeAreaLayoutGuide();
    activateConstraints({
        edgesEqual(*m_containerView, *safe, {20, 0, 0, 0}),
        horizontalEdgesEqual(*m_topSeparatorView, *m_containerView),
        horizontalEdgesEqual(*m_bottomSeparatorView, *m_containerView),
        {m_topSeparatorView->topAnchor().constraintEqualTo(m_containerView->topAnchor(), 0),
         m_topSeparatorView->heightAnchor().constraintEqualToConstant(kSeparatorHeight),
         m_bottomSeparatorView->bottomAnchor().constraintEqualTo(m_containerView->bottomAnchor(), 0),
         m_bottomSeparatorView->heightAnchor().constraintEqualToConstant(kSeparatorHeight)},
        horizontalEdgesEqual(*m_lastSavedTimeLabel, *m_containerView, 15),
        {m_lastSavedTimeLabel->topAnchor().constraintEqualTo(m_containerView->topAnchor(), 12),
         m_deleteButton->trailingAnchor().constraintEqualTo(m_containerView->trailingAnchor(), -10),
         m_deleteButton->centerYAnchor().constraintEqualTo(m_lastSavedTimeLabel->centerYAnchor(), 0)},
        sizeEqualToConstant(*m_deleteButton, {35, 25}),
        horizontalEdgesEqual(*m_verticalStack, *m_containerView),
        {m_verticalStack->topAnchor().constraintEqualTo(m_lastSavedTimeLabel->bottomAnchor(), 0),
         m_verticalStack->bottomAnchor().constraintEqualTo(m_containerView->bottomAnchor(), 0)},
    });
}

void DraftPreviewCell::configure(const std::optional<RIRavaRodidirov::SingleDraftInPreview>& draft) {
    if (!draft) return;
    m_draftId = draft->draftId;
    m_lastSavedTimeLabel->setText(KQLocalizedString("draft.label.lastSavedAt") + " " +
                                  displayedDate(draft->modifiedDate));
    for (const auto& entry : draft->content) {
        for (const auto& [name, value] : entry) {
            auto row = UIKit::UIView::make();
            auto nameLabel = fieldLabel(name, "field_name_display_text", 14, UIKit::NSTextAlignment::right);
            auto valueLabel = fieldLabel(value, "field_value_display_text", 16, UIKit::NSTextAlignment::left);
            row->addSubview(nameLabel);
            row->addSubview(valueLabel);
            m_lines.emplace_back(nameLabel, valueLabel);
            // In the card first: the name's width follows the card's.
            m_verticalStack->addArrangedSubview(row);
            // The margins are only bounds: the row hugs its taller label, so
            // no row is left to whatever height the stack hands it and the
            // lines never stand on one another.
            auto rowHug = row->heightAnchor().constraintEqualToConstant(0);
            rowHug->setPriority(UIKit::LayoutPriority::defaultLow);
            UIKit::NSLayoutConstraint::activate({
                nameLabel->leadingAnchor().constraintEqualTo(row->leadingAnchor(), kSideMargin),
                nameLabel->widthAnchor().constraintEqualTo(m_containerView->widthAnchor(), kNameShare, 0),
                nameLabel->topAnchor().constraintGreaterThanOrEqualTo(row->topAnchor(), 12),
                nameLabel->bottomAnchor().constraintLessThanOrEqualTo(row->bottomAnchor(), -12),
                valueLabel->leadingAnchor().constraintEqualTo(nameLabel->trailingAnchor(), kNameToValue),
                valueLabel->trailingAnchor().constraintEqualTo(m_containerView->trailingAnchor(),
                                                               -kSideMargin),
                valueLabel->centerYAnchor().constraintEqualTo(nameLabel->centerYAnchor(), 0),
                valueLabel->topAnchor().constraintGreaterThanOrEqualTo(row->topAnchor(), 12),
                valueLabel->bottomAnchor().constraintLessThanOrEqualTo(row->bottomAnchor(), -12),
                rowHug,
            });
        }
    }
}

void DraftPreviewCell::prepareForReuse() {
    UIKit::UITableViewCell::prepareForReuse();
    m_lastSavedTimeLabel->setText(std::nullopt);
    m_lines.clear();
    const auto rows = m_verticalStack->arrangedSubviews();
    for (const auto& row : rows) {
        m_verticalStack->removeArrangedSubview(row.get());
        row->removeFromSuperview();
    }
}

// A line that wraps is as tall as its two lines only once its labels know
// where they wrap: the card is measured before it is laid out, so each label
// is told its width in the card of the width asked.
UIKit::CGSize DraftPreviewCell::systemLayoutSizeFitting(UIKit::CGSize targetSize,
                                                        UIKit::UILayoutPriority horizontal,
                                                        UIKit::UILayoutPriority vertical) {
    const auto insets = contentView().safeAreaInsets();
    const UIKit::CGFloat card = std::max<UIKit::CGFloat>(0, targetSize.width - insets.left - insets.right);
    const UIKit::CGFloat name = card * kNameShare;
    const UIKit::CGFloat value = std::max<UIKit::CGFloat>(0, card - name - kSideMargin * 2 - kNameToValue);
    for (const auto& [nameLabel, valueLabel] : m_lines) {
        nameLabel->setPreferredMaxLayoutWidth(name);
        valueLabel->setPreferredMaxLayoutWidth(value);
    }
    return UIKit::UITableViewCell::systemLayoutSizeFitting(targetSize, horizontal, vertical);
}

void DraftPreviewCell::setSelected(bool selected, bool animated) {
    UIKit::UITableViewCell::setSelected(selected, animated);
    if (!selected) {
        m_containerView->setBackgroundColor(cardColour());
        contentView().setBackgroundColor(pageColour());
        m_cellSelectionView->setAlpha(0);
        return;
    }
    m_cellSelectionView->setAlpha(1);
    m_containerView->setBackgroundColor(UIColor::clear());
    contentView().setBackgroundColor(UIColor::clear());
    std::weak_ptr<UIKit::UIView> flash = m_cellSelectionView;
    Dispatch::DispatchQueue::main().asyncAfter(
        0.1, Base::weakCallback(flash, [](UIKit::UIView& view) { view.setAlpha(0); }));
}

void DraftPreviewCell::deleteDraftButtonAction() {
    auto owner = delegate.lock();
    if (m_draftId && owner) owner->deleteDraft(*m_draftId);
}

}  // namespace plexora
