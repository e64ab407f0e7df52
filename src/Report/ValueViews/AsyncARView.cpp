/*
 * Loads and shows the thumbnail of an AR value. setARValue() drops the earlier download, resets
 * the view and calls download(), which tries the cache and then the network. Either way the result
 * passes through updateForState(), the one place that changes the picture, the name and the
 * annotation icon, and then the owner is told. Callbacks hold the view strongly until the download
 * settles, whereas the owner is held weakly and looked up each time.
 */
#include "Report/ValueViews/AsyncARView.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIView+Layout.h"
#include "Report/ReportLoading/ReportServicePromises.h"
#include "Report/ReportUI.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlexoraIcon.h"

#include "RIRavaRodidirov/Report/Cacher.h"

#include "Foundation/Data.h"
#include "Promise/Promise.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutAnchor.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

AsyncARViewDelegate::~AsyncARViewDelegate() = default;

// Members are built in the order of their declaration, not of this list. The spinner is declared
// ahead of m_download, which is constructed from it; swapping the two would hand over an
// unconstructed pointer.
AsyncARView::AsyncARView(UIKit::CGRect frame)
    : UIView(frame),
      m_activityIndicatorView(UIView::make<UIKit::UIActivityIndicatorView>(UIKit::UIActivityIndicatorViewStyle::gray)),
      m_nameLabel(UIView::make<UIKit::UILabel>()),
      m_nameBackgroundView(UIView::make<UIKit::UIView>()),
      m_imageView(UIView::make<UIKit::UIImageView>()),
      m_annotationIcon(UIView::make<UIKit::UIImageView>()) {
    m_activityIndicatorView->setHidesWhenStopped(true);
    m_activityIndicatorView->setUserInteractionEnabled(false);
    m_imageView->layer().setCornerRadius(5);
    m_imageView->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
    m_annotationIcon->setImage(UIKit::UIImage::named("ic_has_annotation", frameworkBundle()));
    m_annotationIcon->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
    m_nameLabel->setTextColor(ColorConstants::label());
    m_nameLabel->setUserInteractionEnabled(false);
    m_nameLabel->setFont(FontManager::shared().customFont(17, UIKit::UIFontWeight::regular));
    m_nameLabel->setTextAlignment(UIKit::NSTextAlignment::left);
    m_nameBackgroundView->setBackgroundColor(ReportColor::ARView::nameBg());

    // The corner radius alone does not cut off subviews; without clipping, the square corners of
    // the name bar would stick out.
    setClipsToBounds(true);
    layer().setCornerRadius(5);
    setBackgroundColor(ReportColor::ARView::bg());
    // The order of adding is the stacking order: the picture lies lowest, the spinner above it and
    // the name bar on top.
    addSubview(m_imageView);
    addSubview(m_activityIndicatorView);
    addSubview(m_nameBackgroundView);
    m_nameBackgroundView->addSubview(m_nameLabel);
    m_nameBackgroundView->addSubview(m_annotationIcon);
    // Captures a plain this because the view owns the recogniser; a strong pointer here would form
    // a cycle and the view would never be freed. A shared pointer to the view is not available
    // inside its constructor anyway.
    m_previewTap = std::make_shared<UIKit::UITapGestureRecognizer>(
        [this](UIKit::UIGestureRecognizer& r) { previewGestureRecognized(r); });
    addGestureRecognizer(m_previewTap);

    centerToSuperView(*m_activityIndicatorView);
    fillSuperView(*m_imageView);
    for (UIKit::UIView* v : std::initializer_list<UIKit::UIView*>{m_nameBackgroundView.get(), m_nameLabel.get(), m_annotationIcon.get()})
        v->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto& bar = *m_nameBackgroundView;
    auto& name = *m_nameLabel;
    auto& icon = *m_annotationIcon;
    // In a view 200 wide the icon spans 174 to 192 and the name 14 to 166, so the name gets 152. A
    // hidden icon still takes part in Auto Layout, so the name does not widen when there is no
    // annotation.
    activateConstraints({horizontalEdgesEqual(bar, *this),
                         verticalEdgesEqual(name, bar, 9, 8),
                         sizeEqualToConstant(icon, {18, 18}),
                         {bar.bottomAnchor().constraintEqualTo(bottomAnchor()),
                          bar.heightAnchor().constraintEqualToConstant(34),
                          name.leadingAnchor().constraintEqualTo(bar.leadingAnchor(), 14),
                          icon.centerYAnchor().constraintEqualTo(name.centerYAnchor()),
                          icon.trailingAnchor().constraintEqualTo(bar.trailingAnchor(), -8),
                          icon.leadingAnchor().constraintEqualTo(name.trailingAnchor(), 8)}});
    updateForState(State::downloadMode);
}

AsyncARView::~AsyncARView() = default;

// The loaded picture is used for imageLoaded only. After a failure m_image holds the broken-image
// placeholder, so image() being non-null does not prove that a thumbnail arrived.
void AsyncARView::updateForState(State state, std::shared_ptr<UIKit::UIImage> loaded) {
    m_state = state;
    m_nameLabel->setText(m_arValue ? m_arValue->name : std::string());
    m_annotationIcon->setHidden(!(m_arValue && m_arValue->hasAnnotation));
    switch (state) {
        case State::downloadMode:
            m_image = nullptr;
            break;
        case State::downloadFailed:
            m_image = UIKit::UIImage::named("img_broken", frameworkBundle());
            break;
        case State::imageLoaded:
            m_image = std::move(loaded);
            break;
    }
    m_imageView->setImage(m_image);
    m_nameBackgroundView->setHidden(state == State::downloadMode);
}

void AsyncARView::setARValue(const RR::Reports::ARData& arValue, const std::optional<std::string>& recordId,
                             const std::optional<RR::Reports::RecordValue>& recordValue) {
    m_arValue = arValue;
    m_recordId = recordId;
    m_recordValue = recordValue;
    // Has to come before download(), which returns at once while a download is running and would
    // leave the new value without a picture.
    m_download.rebind();
    updateForState(State::downloadMode);
    download();
}

void AsyncARView::download() {
    if (!m_arValue || m_download.running()) return;
    // A cached file that does not decode is not treated as an error: control falls through to the
    // network. On a cache hit the owner gets a finish call with no start call before it.
    if (auto cached = RR::Cacher::shared().readDataWithFileName(m_arValue->thumbnailFileName)) {
        if (auto picture = UIKit::imageWithData(*cached)) {
            updateForState(State::imageLoaded, picture);
            if (auto owner = delegate()) owner->asyncARViewDidFinishLoad(*this);
            return;
        }
    }
    m_download.begin();
    if (auto owner = delegate()) owner->asyncARViewDidStartLoad(*this);
    // Keeps the view alive until one of the callbacks has run, even if it has left the screen. The
    // view must already be owned by a shared pointer at this point.
    auto self = std::static_pointer_cast<AsyncARView>(sharedView());
    m_download.track(
        ReportServicePromises::downloadARThumbnail(*m_arValue),
        [self](const Foundation::Data& data) {
            auto picture = UIKit::imageWithData(data);
            // The picture may be null here; the ternary then selects the failed state, which
            // ignores the second argument.
            self->updateForState(picture ? State::imageLoaded : State::downloadFailed, picture);
            if (auto owner = self->delegate()) owner->asyncARViewDidFinishLoad(*self);
        },
        [self](const Base::Error& error) {
            self->updateForState(State::downloadFailed);
            if (auto owner = self->delegate()) owner->asyncARViewDidFailLoad(*self, error);
        });
}

void AsyncARView::previewGestureRecognized(UIKit::UIGestureRecognizer&) {
    // Not tied to the state: a tap is also passed on during a download or after a failed one, so
    // the owner has to be ready for a view without a thumbnail.
    if (auto owner = delegate()) owner->asyncARView(*this);
}

}  // namespace plexora
