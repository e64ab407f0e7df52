/*
 * Builds the download card and keeps its bar and text in step with the counts it is given. The bar
 * is made with the controller, while the card, labels and button are made by their accessors at
 * first use. viewDidLoad then puts them into one tree and ties them together with constraints.
 * Progress can therefore be reported before the view has loaded, as it only writes to the bar and
 * the text label. A tap on the close button goes through cancelButtonTapped to the weakly held
 * delegate.
 */
#include "PluginController/Views/IPadDownloadProgressViewController.h"

#include "Constants/ColorConstants.h"
#include "Constants/SharedAssets.h"
#include "Constants/Strings.h"
#include "Extensions/UIView+Layout.h"
#include "PluginController/Views/ProgressView.h"
#include "Utilities/PlexoraIcon.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"

namespace plexora {

using UIKit::UIView;

namespace {

UIKit::UIColor labelColour() { return ColorConstants::label().value_or(UIKit::UIColor::black()); }

}  // namespace

IPadDownloadProgressViewControllerDelegate::~IPadDownloadProgressViewControllerDelegate() = default;

IPadDownloadProgressViewController::IPadDownloadProgressViewController()
    : m_progressView(UIView::make<ProgressView>()) {}

IPadDownloadProgressViewController::~IPadDownloadProgressViewController() = default;

std::string IPadDownloadProgressViewController::className() const { return "IPadDownloadProgressViewController"; }

// Like the other accessors, it creates its view once and hands back the same one afterwards.
// Autoresizing is turned off because its implied constraints would clash with those of
// viewDidLoad.
UIView& IPadDownloadProgressViewController::contentView() {
    if (!m_contentView) {
        m_contentView = UIView::make();
        m_contentView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return *m_contentView;
}

UIKit::UILabel& IPadDownloadProgressViewController::textLabel() {
    if (!m_textLabel) {
        m_textLabel = UIView::make<UIKit::UILabel>();
        m_textLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_textLabel->setFont(UIKit::UIFont::systemFont(13));
        m_textLabel->setTextColor(labelColour().withAlphaComponent(0.5));
        m_textLabel->setNumberOfLines(0);
    }
    return *m_textLabel;
}

UIKit::UILabel& IPadDownloadProgressViewController::titleLabel() {
    if (!m_titleLabel) {
        m_titleLabel = UIView::make<UIKit::UILabel>();
        m_titleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_titleLabel->setFont(UIKit::UIFont::systemFont(16));
        m_titleLabel->setTextColor(labelColour());
        // Zero means no line limit: a long title wraps and pushes the bar and text down.
        m_titleLabel->setNumberOfLines(0);
        m_titleLabel->setText("Downloading records");
    }
    return *m_titleLabel;
}

UIKit::UIButton& IPadDownloadProgressViewController::closeButton() {
    if (!m_closeButton) {
        m_closeButton = UIView::make<UIKit::UIButton>(UIKit::UIButtonType::system);
        m_closeButton->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_closeButton->setImage(templateImage(SharedAssets::icClose), UIKit::UIControlState::normal);
        m_closeButton->setContentHorizontalAlignment(UIKit::UIControlContentHorizontalAlignment::center);
        m_closeButton->setContentVerticalAlignment(UIKit::UIControlContentVerticalAlignment::center);
        // The controller owns the button and the button owns this handler, so a strong reference
        // here would keep both alive for ever.
        std::weak_ptr<UIKit::UIViewController> weak = weakController();
        m_closeButton->addHandler(
            [weak](UIKit::UIControl&) {
                auto self = std::static_pointer_cast<IPadDownloadProgressViewController>(weak.lock());
                if (self) self->cancelButtonTapped();
            },
            UIKit::UIControlEvents::touchUpInside);
    }
    return *m_closeButton;
}

void IPadDownloadProgressViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    auto& card = contentView();
    card.setBackgroundColor(ColorConstants::secondaryBackground());
    card.layer().setCornerRadius(10);
    view()->addSubview(card.sharedView());
    auto& bar = *m_progressView;
    bar.setTranslatesAutoresizingMaskIntoConstraints(false);
    bar.setBackgroundColor(UIKit::UIColor::clear());
    bar.layer().setCornerRadius(3);
    bar.setClipsToBounds(true);
    card.addSubview(m_progressView);
    card.addSubview(textLabel().sharedView());
    card.addSubview(closeButton().sharedView());
    card.addSubview(titleLabel().sharedView());
    auto& title = titleLabel();
    auto& text = textLabel();
    auto& close = closeButton();
    // Constraints need a common ancestor, so this comes after every addSubview. The unbroken chain
    // from title to bar to text gives the card its height. Across a card 320 wide the bar gets 320
    // - 15 - 10 - 27 - 15 = 253. Below the title the bar spans 10 to 15 and the button 0 to 27,
    // which puts their centres at 12.5 and 13.5, nearly level.
    activateConstraints({
        horizontalEdgesEqual(card, *view()),
        {card.topAnchor().constraintEqualTo(view()->topAnchor()),
         card.bottomAnchor().constraintLessThanOrEqualTo(view()->bottomAnchor()),
         title.leadingAnchor().constraintEqualTo(card.leadingAnchor(), 15),
         title.topAnchor().constraintEqualTo(card.topAnchor(), 20),
         title.widthAnchor().constraintGreaterThanOrEqualToConstant(153),
         bar.topAnchor().constraintEqualTo(title.bottomAnchor(), 10),
         bar.heightAnchor().constraintEqualToConstant(5),
         bar.leadingAnchor().constraintEqualTo(card.leadingAnchor(), 15),
         bar.bottomAnchor().constraintEqualTo(text.topAnchor(), -7),
         bar.trailingAnchor().constraintEqualTo(close.leadingAnchor(), -10),
         close.trailingAnchor().constraintEqualTo(card.trailingAnchor(), -15),
         close.topAnchor().constraintEqualTo(title.bottomAnchor())},
        sizeEqualToConstant(close, {27, 27}),
        {text.leadingAnchor().constraintEqualTo(card.leadingAnchor(), 15),
         text.widthAnchor().constraintGreaterThanOrEqualToConstant(71),
         text.bottomAnchor().constraintEqualTo(card.bottomAnchor(), -15)},
    });
}

// Only reports the wish to cancel: the card neither stops the download nor dismisses itself. With
// the delegate gone the tap does nothing.
void IPadDownloadProgressViewController::cancelButtonTapped() {
    if (auto listener = delegate()) listener->downloadProgressCancelled();
}

void IPadDownloadProgressViewController::updateProgressView(long downloadedRecords, long recordsTotalcount) {
    float fraction = 0;
    // Dividing as double keeps the part below one, which integer division would drop. The test
    // also keeps a zero total from being a divisor.
    if (recordsTotalcount > 0) fraction = float(double(downloadedRecords) / double(recordsTotalcount));
    // The bar is given the change, not the new value: at 50 of 200 with the bar at 0.1, it gets
    // 0.25 - 0.1 = 0.15. A lower count gives a negative change.
    m_progressView->rectProgress(fraction - m_progressView->progress());
    textLabel().setText(Strings::recordsummaryLabelOf(downloadedRecords, recordsTotalcount));
}

}  // namespace plexora
