/*
 * Builds and fills the rows for images, other files and AR values, and answers their taps and
 * drags. A row creates its value view once; configureValueView then runs for the models it is
 * given and sets a value only when it differs from the one on show, so reuse does not restart a
 * load. Taps and drags read the row's stored model again and, for files, go through the shared
 * Cacher, so without a cached copy there is nothing to preview or drag. The helpers at the top
 * hold the logic the image and file rows share.
 */
#include "Report/DetailView/DetailViewCell/DetailViewFileCells.h"

#include "Extensions/UIView+Layout.h"
#include "Report/DetailView/DetailViewCell/DetailViewCellDelegate.h"
#include "Utilities/PlexoraIcon.h"

#include "RIRavaRodidirov/Report/Cacher.h"

#include "Foundation/StringUtils.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIImage.h"
#include "UIKit/UTType.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;
using RR::Reports::FileValue;

namespace {

// Raw column types that the file row's drag code tests beside the library's fileColumnType and
// imageColumnType to choose the type of the dragged item.
constexpr int audioColumnType = 12;
constexpr int videoColumnType = 25;
constexpr int signatureColumnType = 26;

// The file the model shows; the pointers point into the model.
const FileValue* fileOf(const DetailViewCellModel* model, const RR::Reports::RecordValue** value) {
    if (!model) return nullptr;
    const auto* shown = model->state.get<DetailViewCellState::RecordValue>();
    if (!shown) return nullptr;
    // Set before the file test, so value can be filled while the result is null; on the earlier
    // returns it is left untouched. Callers therefore start it at nullptr and use it only after
    // checking the returned file. Both pointers are valid only as long as the model is.
    if (value) *value = &shown->value;
    return shown->value.value.get<FileValue>();
}

// The preview always opens the cached copy; the view's bytes are not used.
void previewCachedFile(const std::optional<DetailViewCellModel>& model,
                       const std::shared_ptr<DetailViewCellDelegate>& delegate) {
    const RR::Reports::RecordValue* value = nullptr;
    const auto* file = fileOf(model ? &*model : nullptr, &value);
    if (!file) return;
    auto local = RR::Cacher::shared().fileUrl(file->url);
    // No cached copy, for instance before the first download ends, or no screen to present on: the
    // tap has no effect.
    if (!local || !delegate) return;
    delegate->previewFileInFilePath(*local, value->column, model->record);
}

// A column that keeps its files from being downloaded keeps them from
// being dragged out too; no answer allows it.
void allowDrag(UIDragInteraction& interaction, UIView& view, const RR::Column& column,
               const std::shared_ptr<UIDragInteraction>& shared) {
    // A reused row can move from a column that allows downloads to one that does not, so the
    // refusal also takes the interaction off the view instead of merely not adding it.
    const bool allowed = column.allowDownload.value_or(true);
    interaction.setEnabled(allowed);
    if (allowed)
        UIDragInteraction::add(view, shared);
    else
        UIDragInteraction::remove(view, shared);
}

std::shared_ptr<UIDragInteraction> dragInteraction(std::shared_ptr<UIDragInteraction>& held,
                                                   std::weak_ptr<UIDragInteractionDelegate> delegate) {
    // Created on first use and kept by the row, so that later calls add or remove the same object
    // instead of piling up a new interaction on the view with every configure.
    if (!held) held = std::make_shared<UIDragInteraction>(std::move(delegate));
    return held;
}

// The cached copy of the shown file, offered as a file of the type.
std::vector<UIDragItem> cachedFileItems(const std::optional<DetailViewCellModel>& model, bool failed,
                                        const std::optional<std::string>& type) {
    const auto* file = fileOf(model ? &*model : nullptr, nullptr);
    // An empty list tells UIKit that no drag begins. That is the answer for a model without a
    // file, a failed load, a column without a drag type or, below, a file that is not in the
    // cache.
    if (!file || failed || !type) return {};
    auto local = RR::Cacher::shared().fileUrl(file->url);
    if (!local) return {};
    auto provider = std::make_shared<NSItemProvider>();
    provider->registerFile(*type, *local);
    return {UIDragItem{provider}};
}

UITargetedDragPreview valueViewPreview(const std::shared_ptr<UIView>& valueView) {
    UITargetedDragPreview preview;
    preview.view = valueView;
    // The centre is expressed in the superview's coordinates, so the superview has to be the
    // container for the preview to lift from the place where the value is shown.
    if (auto* holder = valueView->superview()) preview.container = holder->sharedView();
    preview.center = valueView->center();
    return preview;
}

// Takes what follows the last dot, in lower case: "Plan.v2.PDF" gives "pdf", while "README" and
// "notes." give an empty string.
std::string extensionOf(const std::string& name) {
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    std::string extension = name.substr(dot + 1);
    // The cast to unsigned char is required: tolower is undefined for negative values, which bytes
    // of non-ASCII names can have where char is signed.
    for (auto& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

}  // namespace

std::shared_ptr<UIImage> fileTypeIcon(FileValue::FileType type, const std::string& fileName) {
    std::string asset = "ic_filetype_unknown";
    switch (type) {
        case FileValue::FileType::image:
            // Returns before the asset lookup: an image's tile gets a blank picture of zero size
            // rather than a type icon.
            return std::make_shared<UIImage>(CGSize{0, 0}, 1.0);
        case FileValue::FileType::audio:
            asset = "ic_filetype_audio_new";
            break;
        case FileValue::FileType::video:
            asset = "ic_filetype_video";
            break;
        case FileValue::FileType::document:
        // Both kinds are told apart by extension alone, so "other" with the name "a.zip" gets the
        // zip icon; an extension not listed keeps the unknown icon set at the top.
        case FileValue::FileType::other: {
            // The core keeps documents as one kind; the name tells which.
            const auto extension = extensionOf(fileName);
            if (extension == "pdf")
                asset = "ic_filetype_pdf";
            else if (extension == "doc" || extension == "docx")
                asset = "ic_filetype_doc";
            else if (extension == "xls" || extension == "xlsx")
                asset = "ic_filetype_xls";
            else if (extension == "ppt" || extension == "pptx")
                asset = "ic_filetype_ppt";
            else if (extension == "zip")
                asset = "ic_filetype_zip";
            break;
        }
    }
    return UIImage::named(asset, frameworkBundle());
}

// --- Image -------------------------------------------------------------------------------

DetailViewImageCell::DetailViewImageCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : DetailViewBaseCell(style, std::move(reuseIdentifier)) {
    // Called from this constructor's body, where virtual calls already reach this class's
    // viewForValueView; from the base constructor they would not.
    installValueView();
}

DetailViewImageCell::~DetailViewImageCell() = default;

std::string DetailViewImageCell::className() const {
    return "DetailViewImageCell";
}

std::shared_ptr<UIView> DetailViewImageCell::viewForValueView() {
    auto view = UIView::make<AsyncImageView>(CGRect{});
    view->setContentMode(UIViewContentMode::scaleAspectFill);
    view->setClipsToBounds(true);
    m_heightConstraint = view->heightAnchor().constraintEqualToConstant(80);
    // Just below required: the row keeps the height it was laid out at until
    // the table measures it again, and the image gives way meanwhile.
    m_heightConstraint->setPriority(LayoutPriority::required - 1);
    m_heightConstraint->setActive(true);
    return view;
}

void DetailViewImageCell::configureValueView(const DetailViewCellModel& model) {
    auto& image = imageView();
    // Set here and not in the constructor because shared_from_this needs an owning shared_ptr,
    // which does not exist until construction has finished.
    image.setDelegate(std::static_pointer_cast<DetailViewImageCell>(shared_from_this()));
    // A row that comes back on screen during a download gets its spinner going again, even if the
    // value check below then returns early.
    if (image.downloading()) image.activityIndicatorView().startAnimating();
    const RR::Reports::RecordValue* value = nullptr;
    const auto* file = fileOf(&model, &value);
    if (!file) return;
    // The same value again changes nothing: no second download.
    if (image.fileValue() && *image.fileValue() == *file) return;
    // The image view is given the record's ID along with the file, so a row without a record
    // cannot load one.
    if (!model.record) return;
    image.setFileValue(*file, model.record->recordID, *value);
    auto drag =
        dragInteraction(m_dragInteraction, std::static_pointer_cast<DetailViewImageCell>(shared_from_this()));
    allowDrag(*drag, image, value->column, drag);
}

std::vector<UIDragItem> DetailViewImageCell::dragInteractionItemsForBeginning(UIDragInteraction&) {
    // An image whose load ended in the broken-image picture offers no drag.
    return cachedFileItems(model(), imageView().brokenImage(), std::string(kUTTypeImage));
}

std::optional<UITargetedDragPreview> DetailViewImageCell::dragInteractionPreviewForLifting(
    UIDragInteraction&, const UIDragItem&) {
    return valueViewPreview(valueViewPointer());
}

// Replaces the height constraint with one tied to the width. An image of 400 by 300 gives a
// multiplier of 300 / 400 = 0.75, so a view 320 wide becomes 240 high. Without an image, or with
// one of zero width, which would divide by zero, the multiplier is 0.2 and the same view is 64
// high.
void DetailViewImageCell::updateHeightContraint(const std::shared_ptr<UIImage>& image) {
    auto& view = imageView();
    // The old constraint is switched off before the new one is switched on, so two heights of
    // equal priority never compete. It is replaced, not edited, because a constraint's multiplier
    // is fixed once it is made.
    m_heightConstraint->setActive(false);
    const CGFloat multiplier =
        image && image->size().width > 0 ? image->size().height / image->size().width : CGFloat(0.2);
    m_heightConstraint = view.heightAnchor().constraintEqualTo(view.widthAnchor(), multiplier, 0);
    m_heightConstraint->setPriority(LayoutPriority::required - 1);
    m_heightConstraint->setActive(true);
    // The new height shows only after the table measures its rows again, which the row has to ask
    // the screen for.
    if (auto screen = delegate()) screen->refreshTable();
}

void DetailViewImageCell::asyncImageViewShowPreview(AsyncImageView&, const Foundation::Data&) {
    previewCachedFile(model(), delegate());
}

// --- File --------------------------------------------------------------------------------

DetailViewFileCell::DetailViewFileCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : DetailViewBaseCell(style, std::move(reuseIdentifier)),
      m_asyncFileView(UIView::make<AsyncFileView>(CGRect{})) {
    // viewForValueView uses m_asyncFileView, which the initialiser list has filled by the time
    // this body runs.
    installValueView();
}

DetailViewFileCell::~DetailViewFileCell() = default;

std::string DetailViewFileCell::className() const {
    return "DetailViewFileCell";
}

std::shared_ptr<UIView> DetailViewFileCell::viewForValueView() {
    m_asyncFileView->setDownloadOnConfirmation(true);
    // The value view is the holder around the tile, so valueView() and m_asyncFileView are
    // different views in this row, unlike in the image row.
    return topPinnedHolder(m_asyncFileView);
}

void DetailViewFileCell::configureValueView(const DetailViewCellModel& model) {
    m_asyncFileView->setDelegate(std::static_pointer_cast<DetailViewFileCell>(shared_from_this()));
    // Brings a reused row's tile back to its downloading look while the transfer is still running.
    if (m_asyncFileView->downloading()) m_asyncFileView->prepareForDownloading();
    const RR::Reports::RecordValue* value = nullptr;
    const auto* file = fileOf(&model, &value);
    if (!file) return;
    if (m_asyncFileView->fileValue() && *m_asyncFileView->fileValue() == *file) return;
    // The icon depends only on the file's kind and name, so it can be shown before anything has
    // been downloaded.
    m_asyncFileView->setIcon(fileTypeIcon(file->fileType, file->fileName));
    m_asyncFileView->setFileValue(*file);
    auto drag =
        dragInteraction(m_dragInteraction, std::static_pointer_cast<DetailViewFileCell>(shared_from_this()));
    // Attached to the holder, the same view that valueViewPreview later uses for the drag's
    // preview.
    allowDrag(*drag, valueView(), value->column, drag);
}

std::vector<UIDragItem> DetailViewFileCell::dragInteractionItemsForBeginning(UIDragInteraction&) {
    const RR::Reports::RecordValue* value = nullptr;
    // Bound to a name because the pointers from fileOf lead into this model and are used down to
    // the end of the method.
    const auto& shown = model();
    const auto* file = fileOf(shown ? &*shown : nullptr, &value);
    if (!file) return {};
    // File columns drag by the file's kind, media columns by their own.
    std::optional<std::string> type;
    // A file column holding a video drags as kUTTypeVideo and one holding a document as
    // kUTTypeFileURL, whereas a signature column gives kUTTypeImage whatever the file's kind. A
    // column type not listed leaves type empty, and cachedFileItems then returns no items.
    switch (RR::rawValue(value->column->type)) {
        case RR::fileColumnType:
            switch (file->fileType) {
                case FileValue::FileType::image:
                    type = kUTTypeImage;
                    break;
                case FileValue::FileType::audio:
                    type = kUTTypeAudio;
                    break;
                case FileValue::FileType::video:
                    type = kUTTypeVideo;
                    break;
                default:
                    type = kUTTypeFileURL;
                    break;
            }
            break;
        case RR::imageColumnType:
        case signatureColumnType:
            type = kUTTypeImage;
            break;
        case audioColumnType:
            type = kUTTypeAudio;
            break;
        case videoColumnType:
            type = kUTTypeVideo;
            break;
        default:
            break;
    }
    return cachedFileItems(shown, m_asyncFileView->downloadFailed(), type);
}

std::optional<UITargetedDragPreview> DetailViewFileCell::dragInteractionPreviewForCancelling(
    UIDragInteraction&, const UIDragItem&) {
    return valueViewPreview(valueViewPointer());
}

void DetailViewFileCell::asyncFileViewShowPreview(AsyncFileView&, const Foundation::Data&) {
    previewCachedFile(model(), delegate());
}

// --- AR ----------------------------------------------------------------------------------

DetailViewARCell::DetailViewARCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : DetailViewBaseCell(style, std::move(reuseIdentifier)),
      m_asyncARView(UIView::make<AsyncARView>(CGRect{})) {
    installValueView();
}

DetailViewARCell::~DetailViewARCell() = default;

std::string DetailViewARCell::className() const {
    return "DetailViewARCell";
}

std::shared_ptr<UIView> DetailViewARCell::viewForValueView() {
    auto holder = topPinnedHolder(m_asyncARView);
    // A fixed height, so unlike the image row this one never has to ask the table to measure it
    // again after a load.
    m_asyncARView->heightAnchor().constraintEqualToConstant(110)->setActive(true);
    return holder;
}

void DetailViewARCell::configureValueView(const DetailViewCellModel& model) {
    m_asyncARView->setDelegate(std::static_pointer_cast<DetailViewARCell>(shared_from_this()));
    if (m_asyncARView->downloading()) {
        m_asyncARView->activityIndicatorView().startAnimating();
        return;
    }
    const auto* shown = model.state.get<DetailViewCellState::RecordValue>();
    const auto* ar = shown ? shown->value.value.get<RR::Reports::ARData>() : nullptr;
    // An AR value is loaded under its record's ID, so a row without a record leaves the view as it
    // is.
    if (!ar || !model.record) return;
    // An equal value is not set again, which keeps the thumbnail already on show when the row is
    // configured twice with the same model.
    if (m_asyncARView->arValue() && *m_asyncARView->arValue() == *ar) return;
    m_asyncARView->setARValue(*ar, model.record->recordID, shown->value);
}

// Reads the AR data from the row's current model at the time of the tap, not from the view. If the
// row shows something else by then, or the screen is gone, nothing opens.
void DetailViewARCell::asyncARView(AsyncARView&) {
    const auto& shown = model();
    const auto* value = shown ? shown->state.get<DetailViewCellState::RecordValue>() : nullptr;
    const auto* ar = value ? value->value.value.get<RR::Reports::ARData>() : nullptr;
    if (!ar) return;
    if (auto screen = delegate()) screen->previewARData(*ar);
}

}  // namespace plexora
