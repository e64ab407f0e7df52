#pragma once
// The file viewer: pages through the items its data source gives and shows
// the current one's name. Presented on its own it has a Done button on top
// and the share action at the bottom; embedded in another screen it shows
// only the file, and the embedding screen decides what else there is.
// A PDF shows its first page above its name; any other file only its name.

#include "Foundation/URL.h"
#include "UIKit/Forward.h"
#include "UIKit/UIViewController.h"

#include <memory>
#include <optional>
#include <string>

namespace QuickLook {

class QLPreviewController;

class QLPreviewItem {
public:
    virtual ~QLPreviewItem();
    virtual std::optional<Foundation::URL> previewItemURL() const = 0;
    virtual std::optional<std::string> previewItemTitle() const;
};

class QLPreviewControllerDataSource {
public:
    virtual ~QLPreviewControllerDataSource();
    virtual long numberOfPreviewItems(QLPreviewController& controller) = 0;
    virtual std::shared_ptr<QLPreviewItem> previewItem(QLPreviewController& controller, long index) = 0;
};

class QLPreviewControllerDelegate {
public:
    virtual ~QLPreviewControllerDelegate();
    // The person closed the preview.
    virtual void previewControllerDidDismiss(QLPreviewController&) {}
};

class QLPreviewController : public UIKit::UIViewController {
public:
    QLPreviewController();
    ~QLPreviewController() override;

    void setDataSource(std::weak_ptr<QLPreviewControllerDataSource> dataSource) {
        m_dataSource = std::move(dataSource);
    }
    void setDelegate(std::weak_ptr<QLPreviewControllerDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    std::shared_ptr<QLPreviewControllerDelegate> delegate() const { return m_delegate.lock(); }

    long currentPreviewItemIndex() const { return m_currentIndex; }
    // Out-of-range indices are kept and clamped when the items are read.
    void setCurrentPreviewItemIndex(long index);
    std::shared_ptr<QLPreviewItem> currentPreviewItem();
    long numberOfItems();
    void reloadData();
    // Whether the share action is offered: only when the viewer stands on
    // its own (presented, or pushed onto a navigation stack).
    bool offersShareAction() const;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    std::string className() const override;

private:
    void showCurrentItem();
    void share();

    std::weak_ptr<QLPreviewControllerDataSource> m_dataSource;
    std::weak_ptr<QLPreviewControllerDelegate> m_delegate;
    long m_currentIndex = 0;
    std::shared_ptr<UIKit::UILabel> m_titleLabel;
    std::shared_ptr<UIKit::UILabel> m_fileLabel;
    std::shared_ptr<UIKit::UIImageView> m_pageView;
    std::shared_ptr<UIKit::UILabel> m_positionLabel;
    std::shared_ptr<UIKit::UIButton> m_doneButton;
    std::shared_ptr<UIKit::UIButton> m_shareButton;
};

}  // namespace QuickLook
