#pragma once
// Shows one record's file value (document, audio or video): the download
// prompt, progress, an error, or an open or play prompt with the file name
// or the duration, and on tablets a frame of a video with its duration. The
// owner previews the bytes it is handed on a tap.

#include "Report/ValueViews/ValueDownload.h"

#include "RIRavaRodidirov/Report/ReportRecord.h"

#include "Base/Error.h"
#include "Foundation/Data.h"
#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

class AsyncFileView;
class GridPath;

class AsyncFileViewDelegate {
public:
    virtual ~AsyncFileViewDelegate();
    virtual void asyncFileViewDidStartLoad(AsyncFileView& view) = 0;
    virtual void asyncFileViewDidFinishLoad(AsyncFileView& view) = 0;
    virtual void asyncFileViewDidFailLoad(AsyncFileView& view, const Base::Error& error) = 0;
    virtual void asyncFileViewShowPreview(AsyncFileView& view, const Foundation::Data& data) = 0;
};

class AsyncFileView : public UIKit::UIView {
public:
    explicit AsyncFileView(UIKit::CGRect frame = {});
    ~AsyncFileView() override;

    void setFileValue(const RIRavaRodidirov::Reports::FileValue& fileValue);
    // Bytes the owner already has, for a file at a device URL.
    void setData(const Foundation::Data& data, const std::string& url);
    void prepareForDownloading();
    void setEditing(bool editing);
    bool brokenFile() const;

    const std::shared_ptr<UIKit::UIImage>& icon() const { return m_icon; }
    void setIcon(std::shared_ptr<UIKit::UIImage> icon);
    std::shared_ptr<AsyncFileViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<AsyncFileViewDelegate> delegate) { m_delegate = std::move(delegate); }
    bool downloadOnConfirmation() const { return m_downloadOnConfirmation; }
    void setDownloadOnConfirmation(bool on) { m_downloadOnConfirmation = on; }
    const std::shared_ptr<GridPath>& gridPath() const { return m_gridPath; }
    void setGridPath(std::shared_ptr<GridPath> path) { m_gridPath = std::move(path); }
    const std::optional<Foundation::Data>& data() const { return m_data; }
    const std::optional<RIRavaRodidirov::Reports::FileValue>& fileValue() const { return m_fileValue; }
    bool downloading() const { return m_download.running(); }
    bool downloadFailed() const { return m_state == Kind::downloadFailed; }

    UIKit::UIActivityIndicatorView& activityIndicatorView() const { return *m_activityIndicatorView; }
    UIKit::UILabel& stateDescriptionLabel() const { return *m_stateDescriptionLabel; }
    UIKit::UIImageView& videoThumbnailView() const { return *m_videoThumbnailView; }
    UIKit::UILabel& videoTimeStamp() const { return *m_videoTimeStamp; }

    void tintColorDidChange() override;

    // The display name: the part before the first "_" is dropped when there
    // is one.
    static std::string displayFileName(const std::string& fileName);
    // "mm:ss" under an hour, "h:mm:ss" from an hour; seconds rounded up.
    static std::optional<std::string> durationText(double seconds);
    // Media inspection the platform's players do, of the file at a local
    // URL: its length and a frame of its video. Tests may stand in for them.
    static std::function<std::optional<double>(const std::string& url)> mediaDuration;
    static std::function<std::shared_ptr<UIKit::UIImage>(const std::string& url)> videoFrame;

private:
    struct Loaded {
        Foundation::Data data;
        std::string url;
    };
    enum class Kind { dataLoaded, downloadMode, downloadFailed };

    void updateForState();
    void loadFromCacheAndSetData();
    void downloadAndSetData();
    void setupConstraints();

    std::shared_ptr<UIKit::UIActivityIndicatorView> m_activityIndicatorView;
    ValueDownload m_download{m_activityIndicatorView};
    std::shared_ptr<UIKit::UIView> m_iconBgView;
    std::shared_ptr<UIKit::UIImageView> m_iconView;
    std::shared_ptr<UIKit::UIView> m_descriptionView;
    std::shared_ptr<UIKit::UILabel> m_stateDescriptionLabel;
    std::shared_ptr<UIKit::UIImageView> m_videoThumbnailView;
    std::shared_ptr<UIKit::UIImageView> m_videoPlayIcon;
    std::shared_ptr<UIKit::UILabel> m_videoTimeStamp;
    std::shared_ptr<UIKit::CAGradientLayer> m_gradientLayer;
    std::shared_ptr<UIKit::UIImage> m_icon;
    Kind m_state = Kind::downloadMode;
    std::optional<Loaded> m_loaded;
    std::optional<Foundation::Data> m_data;
    std::optional<RIRavaRodidirov::Reports::FileValue> m_fileValue;
    std::weak_ptr<AsyncFileViewDelegate> m_delegate;
    bool m_downloadOnConfirmation = true;
    std::shared_ptr<GridPath> m_gridPath;
    std::optional<ValueTaps> m_taps;
};

}  // namespace plexora
