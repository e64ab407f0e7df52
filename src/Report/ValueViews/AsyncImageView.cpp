/*
 * Drives one image view through three states: waiting for a download, loaded and failed. Binding a
 * value resets it, then tries the cache and, unless confirmation is asked for, goes on to the
 * report service; a tap while waiting takes the same download path. Each outcome passes through
 * updateForState, which keeps the state, the shown picture and the prompt in step, and the
 * delegate is told after that. Results for an earlier value are dropped by ValueDownload.
 */
#include "Report/ValueViews/AsyncImageView.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "Report/ReportLoading/ReportServicePromises.h"
#include "Report/ReportUI.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Report/Cacher.h"

#include "Foundation/Data.h"
#include "Promise/Promise.h"
#include "UIKit/CALayer.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

AsyncImageViewDelegate::~AsyncImageViewDelegate() = default;

namespace {

std::shared_ptr<UIKit::UILabel> makeStateLabel() {
    auto label = UIKit::UIView::make<UIKit::UILabel>();
    label->setTextColor(label->tintColor());
    label->setUserInteractionEnabled(false);
    label->setTextAlignment(UIKit::NSTextAlignment::center);
    // The size is read once, when the label is made: a preferred size of 17 gives 29.
    label->setFont(FontManager::shared().customFont(SystemPreferedTextSize::current().value() + 12,
                                                    UIKit::UIFontWeight::medium));
    return label;
}

}  // namespace

// The spinner is created in the initializer list because m_download, declared right after it,
// takes that pointer when it is constructed.
AsyncImageView::AsyncImageView(UIKit::CGRect frame)
    : UIView(frame),
      m_activityIndicatorView(
          UIView::make<UIKit::UIActivityIndicatorView>(UIKit::UIActivityIndicatorViewStyle::gray)),
      m_stateDescriptionLabel(makeStateLabel()),
      m_imageView(UIView::make<UIKit::UIImageView>()) {
    m_activityIndicatorView->setHidesWhenStopped(true);
    m_activityIndicatorView->setUserInteractionEnabled(false);
    m_imageView->layer().setCornerRadius(5);
    m_imageView->setContentMode(UIKit::UIViewContentMode::scaleAspectFill);

    setClipsToBounds(true);
    layer().setCornerRadius(5);
    addSubview(m_imageView);
    addSubview(m_activityIndicatorView);
    addSubview(m_stateDescriptionLabel);

    // The two conditions decide which tap may begin. A download needs downloadMode with nothing
    // running, so tapping a failed image does not retry it; setFileValue has to reset the state
    // first.
    m_taps.emplace(*this,
                   ValueTaps::Tap{[this] { downloadGestureRecognized(m_taps->download()); },
                                  [this] { return m_state == State::downloadMode && !m_download.running(); }},
                   ValueTaps::Tap{[this] { previewGestureRecognized(m_taps->preview()); },
                                  [this] { return m_image != nullptr; }});

    centerToSuperView(*m_activityIndicatorView);
    fillSuperView(*m_imageView);
    fillSuperView(*m_stateDescriptionLabel);
    updateForState(State::downloadMode);
}

AsyncImageView::~AsyncImageView() = default;

// m_image is what is on screen and may be the broken picture, while m_loadedImage is set only for
// imageLoaded, which is how the preview tells them apart.
void AsyncImageView::updateForState(State state, std::shared_ptr<UIKit::UIImage> loaded) {
    m_state = state;
    m_loadedImage = state == State::imageLoaded ? loaded : nullptr;
    switch (state) {
        case State::downloadMode:
            m_image = nullptr;
            m_stateDescriptionLabel->setText(KQLocalizedString("ui.label.download"));
            break;
        case State::downloadFailed:
            m_image = UIKit::UIImage::named("img_broken", frameworkBundle());
            m_stateDescriptionLabel->setText(std::string());
            break;
        case State::imageLoaded:
            m_image = std::move(loaded);
            m_stateDescriptionLabel->setText(std::string());
            break;
    }
    m_imageView->setImage(m_image);
    setBackgroundColor(ReportColor::FileView::imageBg());
}

// rebind must run before the download is started: downloadAndSetImage returns at once while one is
// running, so the new value would otherwise not be fetched.
void AsyncImageView::setFileValue(const RR::Reports::FileValue& fileValue, const std::optional<std::string>& recordId,
                                  const std::optional<RR::Reports::RecordValue>& recordValue) {
    m_fileValue = fileValue;
    m_recordValue = recordValue;
    m_recordId = recordId;
    // A running download belonged to the previous value: its result is dropped.
    m_download.rebind();
    updateForState(State::downloadMode);
    if (m_downloadOnConfirmation) {
        loadFromCache();
    } else {
        downloadAndSetImage();
    }
}

bool AsyncImageView::loadFromCache() {
    if (!m_fileValue) return false;
    auto data = RR::Cacher::shared().readData(m_fileValue->url);
    if (!data) return false;
    // Cached bytes that do not decode count as a miss, so downloadAndSetImage goes on to the
    // service.
    auto picture = UIKit::imageWithData(*data);
    if (!picture) return false;
    updateForState(State::imageLoaded, picture);
    if (auto owner = delegate()) owner->asyncImageViewDidFinishLoad(*this);
    return true;
}

void AsyncImageView::prepareForDownloading() {
    m_stateDescriptionLabel->setText(std::string());
    m_download.begin();
}

void AsyncImageView::downloadAndSetImage() {
    if (!m_fileValue || m_download.running()) return;
    if (loadFromCache()) return;
    prepareForDownloading();
    if (auto owner = delegate()) owner->asyncImageViewDidStartLoad(*this);
    auto self = std::static_pointer_cast<AsyncImageView>(sharedView());
    // value_or builds its argument even when a record value is present, so the check of
    // m_fileValue above is needed in both cases.
    const auto value = m_recordValue.value_or(RR::Reports::RecordValue{
        RR::Column("", "", RR::ColumnType{}, {}, std::nullopt, std::nullopt, RR::ColumnAccessType::standard),
        RR::Reports::Value{*m_fileValue}});
    m_download.track(
        ReportServicePromises::downloadImage(value, m_recordId.value_or("")),
        [self](const Foundation::Data& data) {
            // Undecodable bytes end in downloadFailed yet still report a finished load;
            // brokenImage tells the owner which it was. The captured self keeps the view alive for
            // as long as the callbacks are held.
            auto picture = UIKit::imageWithData(data);
            self->updateForState(picture ? State::imageLoaded : State::downloadFailed, picture);
            if (auto owner = self->delegate()) owner->asyncImageViewDidFinishLoad(*self);
        },
        [self](const Base::Error& error) {
            self->updateForState(State::downloadFailed);
            if (auto owner = self->delegate()) owner->asyncImageViewDidFailLoad(*self, error);
        });
}

void AsyncImageView::setEditing(bool editing) {
    m_taps->setEditing(editing);
}

bool AsyncImageView::brokenImage() const {
    return m_state == State::downloadFailed;
}

void AsyncImageView::downloadGestureRecognized(UIKit::UIGestureRecognizer&) {
    downloadAndSetImage();
}

void AsyncImageView::previewGestureRecognized(UIKit::UIGestureRecognizer&) {
    // The tap can begin on the broken picture too, since its condition only asks for m_image; it
    // is turned away here.
    if (m_state != State::imageLoaded || !m_loadedImage || m_loadedImage != m_image) return;
    // The picture is encoded again, so the owner gets JPEG bytes whatever format was downloaded.
    auto data = UIKit::jpegData(*m_loadedImage, 1.0);
    if (!data) return;
    if (auto owner = delegate()) owner->asyncImageViewShowPreview(*this, *data);
}

}  // namespace plexora
