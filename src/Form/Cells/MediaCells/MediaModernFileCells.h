#pragma once
// A media value shown as a file in the regular view mode, on a bordered
// 310-point box with the remove button in its top trailing corner: a
// value that does not fit its field (the unknown-file icon and its name),
// and a file field's stored document (its type's icon, its name and its
// size). A tap asks to show the value, the remove button asks to delete it.

#include "Form/Cells/MediaCells/MediaFieldCell.h"
#include "UIKit/Forward.h"

namespace plexora {

class MediaModernFileCell : public MediaFieldCell {
public:
    ~MediaModernFileCell() override;

    const std::shared_ptr<UIKit::UIView>& mediaBackGroundView() const { return m_mediaBackGroundView; }
    const std::shared_ptr<UIKit::UIImageView>& mediaImageView() const { return m_mediaImageView; }
    const std::shared_ptr<UIKit::UILabel>& fileNameLabel() const { return m_fileNameLabel; }
    // Null in the unknown-value cell.
    const std::shared_ptr<UIKit::UILabel>& mediaSizeLabel() const { return m_mediaSizeLabel; }
    const std::shared_ptr<UIKit::UIButton>& removeButton() const { return m_removeButton; }

    void updateSemanticContent() override;

protected:
    MediaModernFileCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier, bool withSize);
    UIKit::UIView* dimmedView() const override;
    UIKit::UIButton* removeButtonView() const override { return m_removeButton.get(); }
    UIKit::UILabel* dimmedLabel() const override { return m_fileNameLabel.get(); }
    void focusEnabled() override;
    // The shared end of a reload: the fonts, then the media cell's end on
    // the box.
    void finishFileReload(const MediaFieldViewModelProtocol* media);

    std::shared_ptr<UIKit::UIView> m_mediaBackGroundView;
    std::shared_ptr<UIKit::UIImageView> m_mediaImageView;
    std::shared_ptr<UIKit::UIView> m_textContentView;
    std::shared_ptr<UIKit::UILabel> m_fileNameLabel;
    std::shared_ptr<UIKit::UILabel> m_mediaSizeLabel;
    std::shared_ptr<UIKit::UIButton> m_removeButton;

private:
    void configureMediaContentView();
};

class MediaModernUnknownCell final : public MediaModernFileCell {
public:
    MediaModernUnknownCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~MediaModernUnknownCell() override;
    void reload() override;
    using DefaultProtocol::reload;
    std::string className() const override { return "MediaModernUnknownCell"; }
};

class MediaModernFileUploadCell final : public MediaModernFileCell {
public:
    MediaModernFileUploadCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~MediaModernFileUploadCell() override;
    void reload() override;
    using DefaultProtocol::reload;
    std::string className() const override { return "MediaModernFileUploadCell"; }
};

}  // namespace plexora
