#pragma once
// The field-editing road the form and the sub-form row editor share: taps
// on media and AR fields, the files, links and models their managers hand
// back, drops, previews and context menus, the keyboard bar's queries, text
// edits and inline choices.
// Each step and its order live here once; what differs between the form and
// one row (where values are read and written, how an upload goes out) is the
// host's. Each presenter owns one editor over its own host.

#include "Form/Cells/FormCellRole.h"
#include "Form/LiveForm/ViewModel/ChoiceModel.h"

#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/Form/JSONValue.h"

#include "Foundation/Data.h"
#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

#include <any>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace plexora {

class ARViewModel;
class CRMViewModel;
class ChoiceViewModelProtocol;
class FieldEditorHost;
class FieldViewModelProtocol;
class ImageViewModel;
class MediaFieldViewModelProtocol;
struct KeyboardAccessoryContent;
struct MediaMetaData;
struct RecordLimit;
enum class MediaInputType : unsigned char;
enum class MediaOutputType : unsigned char;
enum class AROutputType : unsigned char;

// The field a picker or editor answers for: the first value of its user info.
FieldViewModel answeredField(const std::optional<std::unordered_map<std::string, std::any>>& userInfo);

class FieldEditor : public FormCellRole {
public:
    explicit FieldEditor(FieldEditorHost& host);
    FieldEditor(const FieldEditor&) = delete;
    FieldEditor& operator=(const FieldEditor&) = delete;

    // --- Queries, answered from the screen's own copy of the field ----------------
    bool shouldShowAccessoryView(FieldRef viewModel) const;
    std::vector<KeyboardAccessoryContent> accessoryContents(FieldRef viewModel) const;

    // --- A locked field or box touched: typing ends and the banner says so for
    // two seconds; a cell that shows its own banner keeps it, the others hide theirs ---
    void showDisabledFieldAlert(FieldRef viewModel);
    void hideDisabledBanner(FieldRef except);

    // --- A tap on a field: its error goes, then its picker, editor, sheet or
    // rows listing opens with the screen's own copy of it ---------------------------
    void tapped(FieldRef viewModel, const View& view);

    // --- Taps: the field's error goes, then its manager opens ---------------------
    void mediaInputTapped(FieldRef viewModel, MediaInputType type, const View& view);
    void mediaOutputTapped(FieldRef viewModel, MediaOutputType type, const View& view);
    void arOutputTapped(FieldRef viewModel, AROutputType type, const View& view);
    // A dropped file takes the road of a picked one; its marks are not kept.
    void dropMedia(const MediaMetaData& media, const std::optional<RecordLimit>& duration,
                   const MediaFieldViewModelProtocol& viewModel);

    // --- What the managers hand back ------------------------------------------------
    // A new file: shown at once, then written and uploaded under its name.
    // One without bytes, or whose name leaves its folder, is refused.
    void storeFile(const FieldViewModelProtocol& field, const MediaMetaData& file,
                   const std::optional<RecordLimit>& duration,
                   const std::optional<RIRavaRodidirov::Bytes>& scribbledData);
    // The field emptied; an image also empties what text recognition filled from it.
    void removeFile(const FieldViewModelProtocol& field);
    // The picture with its marks (or without them again): a new file under
    // its own name, while the field keeps the path it had until the upload ends.
    void resetImage(const MediaMetaData& image,
                    const std::optional<RIRavaRodidirov::JSONDictionary>& annotation,
                    const ImageViewModel& field);
    // A typed link: shown as fetching, written, then fetched. An empty one names no picture.
    void linkImage(const std::string& urlString, const ImageViewModel& field);
    // A picked model (none: removed), written with the field's saturation.
    void storeARModel(const ARViewModel& field, const std::optional<RIRavaRodidirov::ARModel>& model,
                      const std::vector<RIRavaRodidirov::ARTag>& annotation);

    // --- Text cells ------------------------------------------------------------------------
    void willBeginEditing(FieldRef viewModel);
    void didBeginEditing(FieldRef viewModel, const View& firstResponder);
    void didChange(const std::optional<std::string>& text, FieldRef viewModel, bool shouldUpdateLayout,
                   const View& firstResponder);
    void didEndEditing(const std::optional<std::string>& text, FieldRef viewModel);

    // --- Boxes of names, addresses and links -------------------------------------
    void willBeginEditing(SubFieldRef subField, FieldRef viewModel);
    void didBeginEditing(SubFieldRef subField, FieldRef viewModel, const View& firstResponder);
    void didChange(const std::optional<std::string>& text, SubFieldRef subField, FieldRef viewModel,
                   bool shouldUpdateLayout, const View& firstResponder);
    void didEndEditing(const std::optional<std::string>& text, SubFieldRef subField, FieldRef viewModel);

    // --- Inline choices ------------------------------------------------------------------
    void selected(const ChoiceModel& choice, FieldRef viewModel);
    void deSelected(const ChoiceModel& choice, FieldRef viewModel);
    void didChangeOtherChoice(const std::optional<std::string>& text, FieldRef viewModel,
                              const View& textField);
    void didEndEditingOtherChoice(const std::optional<std::string>& text, FieldRef viewModel);
    // A decision box's switch: its error goes, then the value is written as a choice's.
    void switchValueChanged(bool value, FieldRef viewModel);

    // --- What the screens a tapped field opens hand back --------------------------
    void pickerDonePressed(const std::string& value,
                           const std::optional<std::unordered_map<std::string, std::any>>& userInfo);
    void pickerClearPressed(const std::optional<std::unordered_map<std::string, std::any>>& userInfo);
    void didSelectChoice(const std::optional<ChoiceModel>& choice, FieldRef viewModel);
    void didSelectChoices(const ChoiceModels& choices, FieldRef viewModel);
    void selectedCRMChoice(std::size_t index, const CRMViewModel& viewModel);
    void deSelectedCRMChoice(const CRMViewModel& viewModel);

    // --- Previews and context menus of media fields --------------------------------
    std::shared_ptr<UIKit::UIViewController> previewviewingController(FieldRef viewModel);
    void commitPreviewviewingController(const std::shared_ptr<UIKit::UIViewController>& controller,
                                        FieldRef viewModel);
    void commitContextConfiguration(
        const std::shared_ptr<UIKit::UIContextMenuConfiguration>& configuration,
        const std::shared_ptr<UIKit::UIContextMenuInteractionCommitAnimating>& animator, FieldRef viewModel);
    std::shared_ptr<UIKit::UIContextMenuConfiguration> contextMenuInteraction(
        const std::shared_ptr<UIKit::UIContextMenuInteraction>& interaction, UIKit::CGPoint location,
        FieldRef viewModel, const View& referenceView);

private:
    // The path of a field the screen holds; none for any other.
    std::optional<RIRavaRodidirov::FieldAccessPath> heldPath(const FieldViewModelProtocol& field) const;
    // The path of a box of a field the screen shows; none for any other.
    std::optional<RIRavaRodidirov::FieldAccessPath> boxPath(SubFieldRef subField, FieldRef viewModel) const;
    template <typename Action>
    void openManager(FieldRef viewModel, Action action, const View& view);
    RIRavaRodidirov::InputValues choiceValue(const ChoiceViewModelProtocol& field,
                                             const std::optional<ChoiceModel>& selected) const;
    RIRavaRodidirov::InputValues choiceValue(const ChoiceViewModelProtocol& field,
                                             const ChoiceModels& selected) const;
    void emptyRecognisedTexts(const ImageViewModel& image, const RIRavaRodidirov::FieldAccessPath& imagePath);

    FieldEditorHost& m_host;
};

}  // namespace plexora
