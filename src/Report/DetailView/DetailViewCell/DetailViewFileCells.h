#pragma once
// The rows of a record's file values: an image inline at the value's width
// and the image's own aspect ratio (80 points until the first load ends, a
// fifth of the width without an image), and any other file as a tile with
// its type's icon that downloads on a tap. A tap on a loaded value opens
// the preview of its cached copy. Where the column lets its files be
// downloaded, a cached value drags out as its file.

#include "Report/DetailView/DetailViewCell/DetailViewBaseCell.h"
#include "Report/ValueViews/AsyncARView.h"
#include "Report/ValueViews/AsyncFileView.h"
#include "Report/ValueViews/AsyncImageView.h"

#include "UIKit/UIDragInteraction.h"

namespace plexora {

class DetailViewImageCell final : public DetailViewBaseCell,
                                  public AsyncImageViewDelegate,
                                  public UIKit::UIDragInteractionDelegate {
public:
    DetailViewImageCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~DetailViewImageCell() override;
    std::string className() const override;

    AsyncImageView& imageView() const { return static_cast<AsyncImageView&>(valueView()); }
    const std::shared_ptr<UIKit::NSLayoutConstraint>& heightConstraint() const { return m_heightConstraint; }

    void asyncImageViewDidStartLoad(AsyncImageView&) override {}
    // The broken-image picture of a failed load is no image of the value:
    // the row stays a strip rather than the picture's square.
    void asyncImageViewDidFinishLoad(AsyncImageView& view) override {
        updateHeightContraint(view.brokenImage() ? nullptr : view.image());
    }
    void asyncImageViewDidFailLoad(AsyncImageView& view, const Base::Error&) override {
        updateHeightContraint(view.brokenImage() ? nullptr : view.image());
    }
    void asyncImageViewShowPreview(AsyncImageView& view, const Foundation::Data& data) override;

    std::vector<UIKit::UIDragItem> dragInteractionItemsForBeginning(UIKit::UIDragInteraction&) override;
    std::optional<UIKit::UITargetedDragPreview> dragInteractionPreviewForLifting(
        UIKit::UIDragInteraction&, const UIKit::UIDragItem&) override;

protected:
    std::shared_ptr<UIKit::UIView> viewForValueView() override;
    void configureValueView(const DetailViewCellModel& model) override;

private:
    void updateHeightContraint(const std::shared_ptr<UIKit::UIImage>& image);

    std::shared_ptr<UIKit::NSLayoutConstraint> m_heightConstraint;
    std::shared_ptr<UIKit::UIDragInteraction> m_dragInteraction;
};

class DetailViewFileCell final : public DetailViewBaseCell,
                                 public AsyncFileViewDelegate,
                                 public UIKit::UIDragInteractionDelegate {
public:
    DetailViewFileCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~DetailViewFileCell() override;
    std::string className() const override;

    AsyncFileView& asyncFileView() const { return *m_asyncFileView; }

    void asyncFileViewDidStartLoad(AsyncFileView&) override {}
    void asyncFileViewDidFinishLoad(AsyncFileView&) override {}
    void asyncFileViewDidFailLoad(AsyncFileView&, const Base::Error&) override {}
    void asyncFileViewShowPreview(AsyncFileView& view, const Foundation::Data& data) override;

    std::vector<UIKit::UIDragItem> dragInteractionItemsForBeginning(UIKit::UIDragInteraction&) override;
    std::optional<UIKit::UITargetedDragPreview> dragInteractionPreviewForCancelling(
        UIKit::UIDragInteraction&, const UIKit::UIDragItem&) override;

protected:
    std::shared_ptr<UIKit::UIView> viewForValueView() override;
    void configureValueView(const DetailViewCellModel& model) override;

private:
    std::shared_ptr<UIKit::UIDragInteraction> m_dragInteraction;
    std::shared_ptr<AsyncFileView> m_asyncFileView;
};

// An AR value: its thumbnail, name and annotation badge, 110 points high; a
// tap on the preview opens the AR viewer.
class DetailViewARCell final : public DetailViewBaseCell, public AsyncARViewDelegate {
public:
    DetailViewARCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~DetailViewARCell() override;
    std::string className() const override;

    AsyncARView& asyncARView() const { return *m_asyncARView; }

    void asyncARViewDidStartLoad(AsyncARView&) override {}
    void asyncARViewDidFinishLoad(AsyncARView&) override {}
    void asyncARViewDidFailLoad(AsyncARView&, const Base::Error&) override {}
    void asyncARView(AsyncARView& view) override;

protected:
    std::shared_ptr<UIKit::UIView> viewForValueView() override;
    void configureValueView(const DetailViewCellModel& model) override;

private:
    std::shared_ptr<AsyncARView> m_asyncARView;
};

// The icon of a file type; an empty image for images, none when the asset is missing.
std::shared_ptr<UIKit::UIImage> fileTypeIcon(RIRavaRodidirov::Reports::FileValue::FileType type,
                                             const std::string& fileName);

}  // namespace plexora
