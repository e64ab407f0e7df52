#pragma once
// What every media field cell shares: the error label and the inline loader
// switched by show and hide constraints, the upload progress bar, the
// media view's opacity when disabled, and a tap that clears the error and
// asks the form to open the field's input. Each cell class adds its media
// view and its layout; media fields are never highlighted.

#include "Form/Cells/FieldCell.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class MediaFieldViewModelProtocol;
enum class MediaOutputType : unsigned char;

class MediaFieldCell : public FieldCell {
public:
    ~MediaFieldCell() override;

    // The field's media view model; null for any other view model.
    const MediaFieldViewModelProtocol* mediaViewModel() const;
    const std::shared_ptr<UIKit::UIView>& mediaContentView() const { return m_mediaContentView; }
    std::shared_ptr<UIKit::UIView> inputContentView() override { return m_mediaContentView; }

    // -1 hides the bar and empties it; any other value shows it.
    void setProgress(float progress);
    // Null for cells without a progress bar.
    const std::shared_ptr<UIKit::UIProgressView>& progressView() const { return m_progressView; }

    void showLoader() override;
    void hideLoader() override;
    void enable() override;
    void disable() override;
    void updateSemanticContent() override;
    // The card's border takes its colour again.
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;

    // The modern cells' remove button action: on the cell that holds the
    // button, the disabled reaction, or the delete reported anchored on the
    // button's glyph.
    static void removeButtonTapped(UIKit::UIButton& sender);

    std::vector<std::string> debugAttributes() const override;

protected:
    using ConstraintPtr = std::shared_ptr<UIKit::NSLayoutConstraint>;
    MediaFieldCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier, bool hasProgress);

    // The view whose opacity shows the disabled state.
    virtual UIKit::UIView* dimmedView() const = 0;
    // A modern cell's remove button, which gives way to the inline loader
    // while it shows; none by default.
    virtual UIKit::UIButton* removeButtonView() const { return nullptr; }
    // A label greyed with the media view when disabled (a file's name);
    // none by default.
    virtual UIKit::UILabel* dimmedLabel() const { return nullptr; }
    // Clears the error, then reports the tap with the media content view.
    void focusEnabled() override;
    // The error label's show and hide constraints (10 points above the
    // content's bottom, or just below it) and the loader's (17 points wide,
    // or none), both hidden; the error label and the loader must be placed.
    void makeAccessoryConstraints();
    // The card in the content view with the error label and the loader
    // above it, in that order, and their constraints as above.
    void placeCard(const std::shared_ptr<UIKit::UIView>& card);
    // A modern cell's value actions: the error cleared, then the action
    // reported with its anchor.
    void reportOutput(MediaOutputType type, const std::shared_ptr<UIKit::UIView>& anchor);
    // A modern cell's card, 310 points wide: 15 in from the content's top and
    // leading edges, `toolTipGap` clear of the tooltip, 15 over the error
    // label; the remove button in its top trailing corner with the loader on
    // it, the tooltip at the content's trailing edge and the progress bar on
    // its bottom border. The error label spans `shown` but 5 points at each
    // side and the tooltip's top is at its top (`shown` is the card, or the
    // picture in it). The cell places what the card holds.
    // The progress bar along the bottom of `card`, inside its border.
    std::vector<ConstraintPtr> progressBarConstraints(UIKit::UIView& card);
    std::vector<ConstraintPtr> modernCardConstraints(UIKit::UIView& card, UIKit::UIView& remove,
                                                     double toolTipGap, UIKit::UIView& shown);
    // A modern file's row in its card: the icon square, 20 points in from the
    // card's leading edge, centred and at least 20 from its top and bottom;
    // the text 20 after the icon and 20 before the card's end, centred and as
    // clear of the top and bottom.
    static std::vector<ConstraintPtr> modernFileRowConstraints(UIKit::UIView& card, UIKit::UIView& icon,
                                                               UIKit::UIView& text);
    // A file's name over a second line (its size, its length), 5 points
    // apart, filling the text block.
    static std::vector<ConstraintPtr> nameOverLineConstraints(UIKit::UIView& text, UIKit::UIView& name,
                                                              UIKit::UIView& line);
    // The preview's picture. Without a preview the last one stays; a preview
    // that is no picture clears it, so a reused cell never shows another
    // field's photo.
    static void showPreview(const MediaFieldViewModelProtocol* media, UIKit::UIImageView& picture);
    // The end of a reload: `named` carries the field's accessibility
    // identifier, the progress bar the upload's progress (none without a
    // media view model), and the texts follow the layout direction.
    void finishReload(const MediaFieldViewModelProtocol* media, UIKit::UIView& named);
    // A picture cell's whole reload: the preview, then the above on the picture.
    void reloadPicture(const MediaFieldViewModelProtocol* media, UIKit::UIImageView& picture);
    // The cell's card, placed by constraints: a 1-point border in `border`,
    // rounded and clipped. Its border follows the traits; a cell has one card.
    std::shared_ptr<UIKit::UIView> cardView(const std::optional<UIKit::UIColor>& border, double cornerRadius);
    // The card as a thumbnail frame, taking taps.
    std::shared_ptr<UIKit::UIImageView> pictureView(const std::optional<UIKit::UIColor>& border,
                                                    double cornerRadius, UIKit::UIViewContentMode mode);
    // The picture's size, for the cells that show one.
    static void addPictureAttribute(std::vector<std::string>& attributes, const UIKit::UIImageView& picture);
    // The file's name with its extension: the data's, or else the source
    // path's; none without a media view model.
    static std::optional<std::string> fileName(const MediaFieldViewModelProtocol* media);

    std::shared_ptr<UIKit::UIView> m_mediaContentView;
    std::shared_ptr<UIKit::UIProgressView> m_progressView;

private:
    void frameCard(const std::shared_ptr<UIKit::UIView>& card, const std::optional<UIKit::UIColor>& border,
                   double cornerRadius);

    std::weak_ptr<UIKit::UIView> m_card;
    std::optional<UIKit::UIColor> m_cardBorder;
};

void installMediaCells();

}  // namespace plexora
