#pragma once
// Shows the image of a record's image value: from the core cache at once,
// else downloaded through the report service with a spinner; the broken
// image when the download fails or the bytes are no picture. A tap on a
// loaded image asks the owner to preview it.

#include "Report/ValueViews/ValueDownload.h"

#include "RIRavaRodidirov/Report/ReportRecord.h"

#include "Base/Error.h"
#include "Foundation/Forward.h"
#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class AsyncImageView;
class GridPath;

class AsyncImageViewDelegate {
public:
    virtual ~AsyncImageViewDelegate();
    virtual void asyncImageViewDidStartLoad(AsyncImageView& view) = 0;
    virtual void asyncImageViewDidFinishLoad(AsyncImageView& view) = 0;
    virtual void asyncImageViewDidFailLoad(AsyncImageView& view, const Base::Error& error) = 0;
    virtual void asyncImageViewShowPreview(AsyncImageView& view, const Foundation::Data& data) = 0;
};

class AsyncImageView : public UIKit::UIView {
public:
    explicit AsyncImageView(UIKit::CGRect frame = {});
    ~AsyncImageView() override;

    const std::shared_ptr<UIKit::UIImage>& image() const { return m_image; }
    const std::optional<RIRavaRodidirov::Reports::RecordValue>& recordValue() const { return m_recordValue; }
    const std::optional<RIRavaRodidirov::Reports::FileValue>& fileValue() const { return m_fileValue; }
    const std::optional<std::string>& recordId() const { return m_recordId; }
    bool downloading() const { return m_download.running(); }
    std::shared_ptr<AsyncImageViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<AsyncImageViewDelegate> delegate) { m_delegate = std::move(delegate); }
    bool downloadOnConfirmation() const { return m_downloadOnConfirmation; }
    void setDownloadOnConfirmation(bool on) { m_downloadOnConfirmation = on; }
    const std::shared_ptr<GridPath>& gridPath() const { return m_gridPath; }
    void setGridPath(std::shared_ptr<GridPath> path) { m_gridPath = std::move(path); }

    // Binds an image value; shows the cached image or starts the download
    // (only the cache with downloadOnConfirmation). A download still running
    // for an earlier value is dropped.
    void setFileValue(const RIRavaRodidirov::Reports::FileValue& fileValue, const std::optional<std::string>& recordId,
                      const std::optional<RIRavaRodidirov::Reports::RecordValue>& recordValue);
    void prepareForDownloading();
    // Editing (selection) turns both taps off.
    void setEditing(bool editing);
    bool brokenImage() const;

    UIKit::UIActivityIndicatorView& activityIndicatorView() const { return *m_activityIndicatorView; }
    UIKit::UITapGestureRecognizer& downloadTapGestureRecognizer() const { return m_taps->download(); }
    UIKit::UITapGestureRecognizer& previewTapGestureRecognizer() const { return m_taps->preview(); }

    void downloadGestureRecognized(UIKit::UIGestureRecognizer& recognizer);
    void previewGestureRecognized(UIKit::UIGestureRecognizer& recognizer);

private:
    enum class State { imageLoaded, downloadMode, downloadFailed };

    void updateForState(State state, std::shared_ptr<UIKit::UIImage> loaded = nullptr);
    bool loadFromCache();
    void downloadAndSetImage();

    std::shared_ptr<UIKit::UIActivityIndicatorView> m_activityIndicatorView;
    ValueDownload m_download{m_activityIndicatorView};
    std::shared_ptr<UIKit::UILabel> m_stateDescriptionLabel;
    std::shared_ptr<UIKit::UIImageView> m_imageView;
    State m_state = State::downloadMode;
    std::shared_ptr<UIKit::UIImage> m_loadedImage;
    std::shared_ptr<UIKit::UIImage> m_image;
    std::optional<RIRavaRodidirov::Reports::RecordValue> m_recordValue;
    std::optional<RIRavaRodidirov::Reports::FileValue> m_fileValue;
    std::optional<std::string> m_recordId;
    std::weak_ptr<AsyncImageViewDelegate> m_delegate;
    bool m_downloadOnConfirmation = false;
    std::shared_ptr<GridPath> m_gridPath;
    std::optional<ValueTaps> m_taps;
};

}  // namespace plexora
