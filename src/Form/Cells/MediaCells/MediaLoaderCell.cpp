/*
 * Shows a spinner centred in a content view of its own, running from construction and started
 * again on each reload. It builds on FieldCell directly, so it has no card, progress bar or remove
 * button to manage.
 */
#include "Form/Cells/MediaCells/MediaLoaderCell.h"

#include "Extensions/UIView+Layout.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"

namespace plexora {

MediaLoaderCell::MediaLoaderCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : FieldCell(style, reuseIdentifier) {
    m_mediaLoaderContentView = UIKit::UIView::make(UIKit::CGRect{});
    m_mediaLoaderContentView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_activityIndicator =
        UIKit::UIView::make<UIKit::UIActivityIndicatorView>(UIKit::UIActivityIndicatorViewStyle::medium);
    m_activityIndicator->setTranslatesAutoresizingMaskIntoConstraints(false);
    // By default a stopped indicator hides itself; this keeps it visible even if its animation
    // ends.
    m_activityIndicator->setHidesWhenStopped(false);
    const auto& content = m_mediaLoaderContentView;
    const auto& spinner = m_activityIndicator;
    content->addSubview(spinner);
    spinner->startAnimating();
    // Centring alone would give the content no size. The four inequalities keep it at least as
    // large as the spinner.
    activateConstraints({
        {spinner->leadingAnchor().constraintGreaterThanOrEqualTo(content->leadingAnchor()),
         spinner->topAnchor().constraintGreaterThanOrEqualTo(content->topAnchor()),
         spinner->bottomAnchor().constraintLessThanOrEqualTo(content->bottomAnchor()),
         spinner->trailingAnchor().constraintLessThanOrEqualTo(content->trailingAnchor())},
        centersEqual(*spinner, *content),
    });
    buildDefaultLayout(TitleLayout::centred, InputAlignment::centred);
}

MediaLoaderCell::~MediaLoaderCell() = default;

// Reads nothing from the view model, so it works the same for any field.
void MediaLoaderCell::reload() {
    m_activityIndicator->startAnimating();
}

}  // namespace plexora
