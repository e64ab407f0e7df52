#pragma once
// Shows an AR model value as its thumbnail with the model's name on a bar
// along the bottom and an icon when the model carries annotations; a tap
// asks the owner to open the model.

#include "Report/ValueViews/ValueDownload.h"

#include "RIRavaRodidirov/Report/ReportRecord.h"

#include "Base/Error.h"
#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class AsyncARView;
class GridPath;

class AsyncARViewDelegate {
public:
    virtual ~AsyncARViewDelegate();
    virtual void asyncARViewDidStartLoad(AsyncARView& view) = 0;
    virtual void asyncARViewDidFinishLoad(AsyncARView& view) = 0;
    virtual void asyncARViewDidFailLoad(AsyncARView& view, const Base::Error& error) = 0;
    // The user asks to open the model.
    virtual void asyncARView(AsyncARView& view) = 0;
};

class AsyncARView : public UIKit::UIView {
public:
    explicit AsyncARView(UIKit::CGRect frame = {});
    ~AsyncARView() override;

    const std::shared_ptr<UIKit::UIImage>& image() const { return m_image; }
    const std::optional<RIRavaRodidirov::Reports::RecordValue>& recordValue() const { return m_recordValue; }
    const std::optional<RIRavaRodidirov::Reports::ARData>& arValue() const { return m_arValue; }
    const std::optional<std::string>& recordId() const { return m_recordId; }
    bool downloading() const { return m_download.running(); }
    std::shared_ptr<AsyncARViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<AsyncARViewDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<GridPath>& gridPath() const { return m_gridPath; }
    void setGridPath(std::shared_ptr<GridPath> path) { m_gridPath = std::move(path); }

    // Binds a value and loads its thumbnail (cache first); a download still
    // running for an earlier value is dropped.
    void setARValue(const RIRavaRodidirov::Reports::ARData& arValue, const std::optional<std::string>& recordId,
                    const std::optional<RIRavaRodidirov::Reports::RecordValue>& recordValue);

    UIKit::UIActivityIndicatorView& activityIndicatorView() const { return *m_activityIndicatorView; }
    UIKit::UIView& nameBackgroundView() const { return *m_nameBackgroundView; }
    UIKit::UIImageView& annotationIcon() const { return *m_annotationIcon; }
    void previewGestureRecognized(UIKit::UIGestureRecognizer& recognizer);

private:
    enum class State { imageLoaded, downloadMode, downloadFailed };
    void updateForState(State state, std::shared_ptr<UIKit::UIImage> loaded = nullptr);
    void download();

    std::shared_ptr<UIKit::UIActivityIndicatorView> m_activityIndicatorView;
    ValueDownload m_download{m_activityIndicatorView};
    std::shared_ptr<UIKit::UILabel> m_nameLabel;
    std::shared_ptr<UIKit::UIView> m_nameBackgroundView;
    std::shared_ptr<UIKit::UIImageView> m_imageView;
    std::shared_ptr<UIKit::UIImageView> m_annotationIcon;
    State m_state = State::downloadMode;
    std::shared_ptr<UIKit::UIImage> m_image;
    std::optional<RIRavaRodidirov::Reports::RecordValue> m_recordValue;
    std::optional<RIRavaRodidirov::Reports::ARData> m_arValue;
    std::optional<std::string> m_recordId;
    std::weak_ptr<AsyncARViewDelegate> m_delegate;
    std::shared_ptr<GridPath> m_gridPath;
    std::shared_ptr<UIKit::UITapGestureRecognizer> m_previewTap;
};

}  // namespace plexora
