#pragma once
// An audio field's stored recording. The classic cell (compact mode) shows
// a box with the audio glyph, a "Duration:" caption and the length in
// words, and a tap asks for the field's choices. The modern cell (regular
// mode) shows a 310-point card with the play glyph, the file name and the
// length; a tap asks to play the recording and its remove button to remove
// it. Both run the upload progress along the box's bottom.

#include "Form/Cells/MediaCells/MediaFieldCell.h"
#include "UIKit/Forward.h"

#include <optional>
#include <string>

namespace plexora {

class AudioViewModel;
struct RecordLimit;

// The length shown for a recording: none without one; the long words when
// one of its parts is 0 ("45 seconds", "2 minutes"), else the short words
// of both ("2 mins 5 secs").
std::optional<std::string> recordedLengthText(const std::optional<RecordLimit>& length);

class AudioCell : public MediaFieldCell {
public:
    AudioCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~AudioCell() override;

    const AudioViewModel* audioViewModel() const;
    const std::shared_ptr<UIKit::UIView>& audioBackGroundView() const { return m_audioBackGroundView; }
    const std::shared_ptr<UIKit::UIImageView>& audioImageView() const { return m_audioImageView; }
    const std::shared_ptr<UIKit::UILabel>& durationLabel() const { return m_durationLabel; }
    const std::shared_ptr<UIKit::UILabel>& durationInfoLabel() const { return m_durationInfoLabel; }

    void reload() override;
    using DefaultProtocol::reload;
    void enable() override;
    void disable() override;
    void updateSemanticContent() override;
    void tintColorDidChange() override;
    std::vector<std::string> debugAttributes() const override;
    std::string className() const override { return "AudioCell"; }

protected:
    UIKit::UIView* dimmedView() const override { return nullptr; }

private:
    void configureAudioContentView();
    // The caption and the icon follow the cell's tint; the length does too
    // unless the field is greyed out (it keeps its disabled colour).
    void reloadColors();

    std::shared_ptr<UIKit::UIView> m_audioBackGroundView;
    std::shared_ptr<UIKit::UIView> m_audioImageContentView;
    std::shared_ptr<UIKit::UIImageView> m_audioImageView;
    std::shared_ptr<UIKit::UIView> m_verticalSeparator;
    std::shared_ptr<UIKit::UILabel> m_durationLabel;
    std::shared_ptr<UIKit::UILabel> m_durationInfoLabel;
};

class AudioModernCell : public MediaFieldCell {
public:
    AudioModernCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~AudioModernCell() override;

    const AudioViewModel* audioViewModel() const;
    const std::shared_ptr<UIKit::UIView>& audioBackGroundView() const { return m_audioBackGroundView; }
    const std::shared_ptr<UIKit::UILabel>& fileNameLabel() const { return m_fileNameLabel; }
    const std::shared_ptr<UIKit::UILabel>& durationLabel() const { return m_durationLabel; }
    const std::shared_ptr<UIKit::UIButton>& removeButton() const { return m_removeButton; }

    void reload() override;
    using DefaultProtocol::reload;
    void updateSemanticContent() override;
    std::vector<std::string> debugAttributes() const override;
    std::string className() const override { return "AudioModernCell"; }

protected:
    UIKit::UIView* dimmedView() const override;
    UIKit::UIButton* removeButtonView() const override { return m_removeButton.get(); }
    UIKit::UILabel* dimmedLabel() const override { return m_fileNameLabel.get(); }
    // Clears the error and asks to play the recording.
    void focusEnabled() override;

private:
    void configureAudioContentView();

    std::shared_ptr<UIKit::UIView> m_audioBackGroundView;
    std::shared_ptr<UIKit::UIImageView> m_audioImageView;
    std::shared_ptr<UIKit::UIView> m_textContentView;
    std::shared_ptr<UIKit::UILabel> m_fileNameLabel;
    std::shared_ptr<UIKit::UILabel> m_durationLabel;
    std::shared_ptr<UIKit::UIButton> m_removeButton;
};

}  // namespace plexora
