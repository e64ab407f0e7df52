#pragma once
// The field-editing road the form and the sub-form row editor share, and the
// one delegate of their cells and media managers: taps on media and AR
// fields, the files, links and models their managers hand back, drops,
// previews and context menus, the keyboard bar's queries, text edits and
// inline choices, and what a tapped field's pickers hand back.
// Each step and its order live here once; what differs between the form and
// one row (where values are read and written, how an upload goes out) is the
// host's, and what the cells and managers ask of the screen as a whole goes
// to the host's screen unchanged. Each presenter owns one editor over its own
// host and hands it out sharing its own lifetime.

#include "Form/Cells/FormCellDelegate.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/ChoiceSelectionDelegate.h"
#include "Form/LiveForm/Managers/FormManagerDelegates.h"
#include "Form/LiveForm/Router/FormChildScreenModules.h"
#include "Form/LiveForm/ViewModel/ChoiceModel.h"
#include "Form/Pickers/PickerDelegate.h"
#include "Form/Pickers/SubFieldPickerDelegates.h"

#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/Form/JSONValue.h"

#include "Foundation/Data.h"
#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace plexora {

class ARViewModel;
class CRMViewModel;
class ChoiceViewModelProtocol;
class FieldEditorHost;
class FieldEditorScreen;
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

class FieldEditor final : public FormCellDelegate,
                          public FormMediaManagerDelegate,
                          public PickerDelegate,
                          public ChoiceSelectionDelegate,
                          public CRMChoiceRecordPageDelegate,
                          public RichTextEditorViewControllerDelegate,
                          public AddressLocationModifierDelegate,
                          public AddressSelectionMapViewControllerDelegate,
                          public PhoneCodeSelectionDelegate,
                          public PrefixSelectionDelegate,
                          public CountrySelectionDelegate {
public:
    // The editor owns its host; both live as long as the screen they edit for.
    explicit FieldEditor(std::unique_ptr<FieldEditorHost> host);
    ~FieldEditor() override;
    FieldEditor(const FieldEditor&) = delete;
    FieldEditor& operator=(const FieldEditor&) = delete;

    // --- Queries: the keyboard bar's answered from the screen's own copy of the
    // field, the others by the screen ----------------------------------------------
    FormViewMode viewMode() const override;
    std::optional<RIRavaRodidirov::ThemeInfo> theme() const override;
    View sourceView() const override;
    MaskType maskType(FieldRef viewModel) const override;
    std::shared_ptr<const RIRavaRodidirov::Application> formApplication() const override;
    DisableMode disableMode() const override;
    std::optional<FormAnalyticsInfo> formAnalyticsInfo() const override;
    bool shouldShowAccessoryView(FieldRef viewModel) const override;
    std::vector<KeyboardAccessoryContent> accessoryContents(FieldRef viewModel) const override;

    // --- A locked field or box touched: typing ends and the banner says so for
    // two seconds; a cell that shows its own banner keeps it, the others hide theirs ---
    void showDisabledFieldAlert(FieldRef viewModel) override;
    void showDisabledFieldAlert(FieldRef viewModel, const SubFieldViewModelProtocol& subField) override;
    void hideDisabledBanner(FieldRef except) override;

    // --- A tap on a field: its error goes, then its picker, editor, sheet or
    // rows listing opens with the screen's own copy of it ---------------------------
    void tapped(FieldRef viewModel, const View& view) override;

    // --- Taps: the field's error goes, then its manager opens ---------------------
    void mediaInputTapped(FieldRef viewModel, MediaInputType type, const View& view) override;
    void mediaOutputTapped(FieldRef viewModel, MediaOutputType type, const View& view) override;
    void arOutputTapped(FieldRef viewModel, AROutputType type, const View& view) override;
    // A dropped file takes the road of a picked one; its marks are not kept.
    void dropMedia(const MediaMetaData& media, const std::optional<RecordLimit>& duration,
                   const std::optional<std::unordered_map<std::string, std::any>>& annotationInfo,
                   const MediaFieldViewModelProtocol& viewModel) override;

    // --- What the managers hand back ------------------------------------------------
    // A new file: shown at once, then written and uploaded under its name.
    // One without bytes, or whose name leaves its folder, is refused. A
    // length that is no number of seconds is stored as unknown.
    using FormMediaManagerDelegate::upload;
    void upload(const MediaMetaData& image, const std::optional<RIRavaRodidirov::Bytes>& scribbledData,
                const ImageViewModel& viewModel) override;
    void upload(const MediaMetaData& file, const FileUploadViewModel& viewModel) override;
    void upload(const MediaMetaData& signature, const SignatureViewModel& viewModel) override;
    void upload(const MediaMetaData& audio, double duration, const AudioViewModel& viewModel) override;
    void upload(const MediaMetaData& video, double duration, const VideoViewModel& viewModel) override;
    // The field emptied; an image also empties what text recognition filled from it.
    void deleteImage(const ImageViewModel& viewModel) override;
    void deleteFile(const FileUploadViewModel& viewModel) override;
    void deleteSignature(const SignatureViewModel& viewModel) override;
    void deleteAudio(const AudioViewModel& viewModel) override;
    void deleteVideo(const VideoViewModel& viewModel) override;
    // The picture with its marks (or without them again): a new file under
    // its own name, while the field keeps the path it had until the upload ends.
    void reset(const MediaMetaData& image, const std::optional<RIRavaRodidirov::JSONDictionary>& annotation,
               const ImageViewModel& viewModel) override;
    // A typed link: shown as fetching, written, then fetched. An empty one names no picture.
    void upload(const std::string& urlString, const ImageViewModel& viewModel) override;
    // A picked model (or none, removed), written with the field's saturation.
    void didSelect(const RIRavaRodidirov::ARModel& model,
                   const std::vector<RIRavaRodidirov::ARTag>& annotation,
                   const ARViewModel& viewModel) override;
    void deleteARModel(const ARViewModel& viewModel) override;

    // --- Text cells ------------------------------------------------------------------------
    void willBeginEditing(FieldRef viewModel) override;
    void didBeginEditing(FieldRef viewModel, const View& firstResponder) override;
    void didChange(std::optional<std::string_view> text, FieldRef viewModel, bool shouldUpdateLayout,
                   const View& firstResponder) override;
    void didEndEditing(const std::optional<std::string>& text, FieldRef viewModel) override;
    void didRefuseText(const std::string& message, FieldRef viewModel,
                       const std::optional<std::string>& refused) override;

    // --- Boxes of names, addresses and links -------------------------------------
    void willBeginEditing(SubFieldRef subField, FieldRef viewModel) override;
    void didBeginEditing(SubFieldRef subField, FieldRef viewModel, const View& firstResponder) override;
    void didChange(const std::optional<std::string>& text, SubFieldRef subField, FieldRef viewModel,
                   bool shouldUpdateLayout, const View& firstResponder) override;
    void didEndEditing(const std::optional<std::string>& text, SubFieldRef subField,
                       FieldRef viewModel) override;

    // --- Inline choices ------------------------------------------------------------------
    void selected(const ChoiceModel& choice, FieldRef viewModel) override;
    void deSelected(const ChoiceModel& choice, FieldRef viewModel) override;
    void didChangeOtherChoice(const std::optional<std::string>& text, FieldRef viewModel,
                              const View& textField) override;
    void didEndEditingOtherChoice(const std::optional<std::string>& text, FieldRef viewModel) override;
    // A decision box's switch: its error goes, then the value is written as a choice's.
    void switchValueChanged(bool value, FieldRef viewModel) override;

    // --- What the screens a tapped field opens hand back --------------------------
    // A pop-over's answers name their field in the user info.
    void pickerDonePressed(const std::string& value, const PickerUserInfo& userInfo) override;
    void pickerClearPressed(const PickerUserInfo& userInfo) override;
    void didSelectChoice(const std::optional<ChoiceModel>& choice, FieldRef viewModel) override;
    void didSelectChoices(const ChoiceModels& choices, FieldRef viewModel) override;
    void selectedCRMChoice(std::size_t index, const CRMViewModel& viewModel) override;
    void deSelectedCRMChoice(const CRMRecordViewModel& record, const CRMViewModel& viewModel) override;
    // The screens that edit one field hand back whole: the rich text editor's
    // HTML, the location adjuster's coordinates, the address map's place, a
    // calling code, a name's prefix and an address's country. Those that name
    // their field in the user info hand back nothing for anything else.
    void updateHtmlString(const std::string& html,
                          const std::optional<ChildScreenUserInfo>& userInfo) override;
    void updateLocation(double latitude, double longitude,
                        const std::optional<std::unordered_map<std::string, std::any>>& userInfo) override;
    void addressSelectionController(UIKit::UIViewController* controller,
                                    const RIRavaRodidirov::AddressMapInfo& place,
                                    const std::optional<ChildScreenUserInfo>& userInfo) override;
    void selectedPhoneCode(const RIRavaRodidirov::PhoneCode& phoneCode,
                           const PhoneNumberViewModel& viewModel) override;
    void selectedPrefix(const std::optional<RIRavaRodidirov::Choice>& prefix,
                        const ChoiceSubFieldViewModel& subField, const FieldViewModel& viewModel) override;
    void selectedCountry(const std::optional<RIRavaRodidirov::Choice>& country,
                         const ChoiceSubFieldViewModel& subField, const FieldViewModel& viewModel) override;

    // --- Previews and context menus of media fields --------------------------------
    std::shared_ptr<UIKit::UIViewController> previewviewingController(FieldRef viewModel) override;
    void commitPreviewviewingController(const std::shared_ptr<UIKit::UIViewController>& controller,
                                        FieldRef viewModel) override;
    void commitContextConfiguration(
        const std::shared_ptr<UIKit::UIContextMenuConfiguration>& configuration,
        const std::shared_ptr<UIKit::UIContextMenuInteractionCommitAnimating>& animator,
        FieldRef viewModel) override;
    std::shared_ptr<UIKit::UIContextMenuConfiguration> contextMenuInteraction(
        const std::shared_ptr<UIKit::UIContextMenuInteraction>& interaction, UIKit::CGPoint location,
        FieldRef viewModel, const View& referenceView) override;

    // --- The screen's own: passed on to the host's screen unchanged ------------------
    void beginUpdates() override;
    void endUpdates() override;
    std::shared_ptr<UIKit::UIViewControllerPreviewing> registerForPreviewing(
        const std::shared_ptr<UIKit::UIViewControllerPreviewingDelegate>& delegate,
        const View& sourceView) override;
    void unregisterForPreviewing(const std::shared_ptr<UIKit::UIViewControllerPreviewing>& context) override;
    void didPress(SubFieldRef subField, FieldRef viewModel, const View& view) override;
    void didBeginEditingOtherChoice(FieldRef viewModel, const View& firstResponder) override;
    void accessoryInputView(const KeyboardAccessoryContent& content, FieldRef viewModel,
                            const View& view) override;
    void modifyLocationTapped(const CompositeFieldViewProtocol* viewModel, const View& view) override;
    void dropAddress(const RIRavaRodidirov::AddressElements& address,
                     const AddressViewModel& viewModel) override;
    void dropName(const NameElements& name, const NameViewModel& viewModel) override;
    void dropPhoneNumber(const std::string& number, const std::optional<RIRavaRodidirov::Choice>& callingCode,
                         const PhoneNumberViewModel& viewModel) override;
    void dropEmail(const std::string& email, const SingleLineViewModel& viewModel) override;
    void didLoad(FieldRef viewModel, UIKit::CGFloat height) override;
    void execute(const RIRavaRodidirov::OpenUrlTask& task, FieldRef viewModel) override;
    void cancelledCapturing(const ImageViewModel& viewModel) override;
    void completedCapturing(const ImageViewModel& viewModel) override;
    void downloadAnnotationInfo(const ImageViewModel& viewModel) override;
    void scanned(const std::string& text, const FieldViewModel& viewModel) override;
    void scanned(const RIRavaRodidirov::Bytes& pdf, const FieldViewModel& viewModel) override;
    std::optional<Foundation::Data> downloadARThumbnail(const ARViewModel& viewModel) override;
    void fetchARSets(const ARViewModel& viewModel, Interactor::ARSetsCompletion completion) override;
    void downloadARMarkers(const ARViewModel& viewModel, Interactor::ARMarkersCompletion completion) override;
    void downloadARAsset(const RIRavaRodidirov::ARModel& model, const ARViewModel& viewModel,
                         Interactor::ARDataCompletion completion) override;
    void downloadAnnotation(const RIRavaRodidirov::ARModel& model, const ARViewModel& viewModel,
                            TagsCompletion completion) override;
    void downloadThumbnail(const RIRavaRodidirov::ARModel& model, const ARViewModel& viewModel,
                           Interactor::ARDataCompletion completion) override;
    void showARLimitationBanner() override;
    void fetchChoices(int startIndex, const FieldViewModel& viewModel) override;
    void fetchSearchChoices(int startIndex, const FieldViewModel& viewModel,
                            const std::string& searchString) override;
    void fetchSearchChoices(int startIndex, const FieldViewModel& viewModel,
                            const RIRavaRodidirov::IntegrationSearchCriteriaList& searchCriteria) override;
    std::optional<RIRavaRodidirov::LookUpAPIConfiguration> lookupAssistant(
        const FieldViewModel& viewModel) const override;
    void fetchAdvancedLookupDisplayFields(const RIRavaRodidirov::FieldAccessPath& fieldAccessPath) override;
    bool shouldLocallySearch(const RIRavaRodidirov::FieldAccessPath& advancedLookupSearch) const override;
    void submittedLookupChoice(const RIRavaRodidirov::Choice& choice,
                               const RIRavaRodidirov::FieldAccessPath& fieldAccessPath) override;
    void dismissedLookupChoice(const RIRavaRodidirov::Choice& choice,
                               const RIRavaRodidirov::FieldAccessPath& fieldAccessPath) override;
    void fetchCRMChoices(int startIndex, const CRMViewModel& viewModel) override;
    void fetchCRMSearchChoices(int startIndex, const CRMViewModel& viewModel,
                               const std::string& searchString) override;
    void fetchCRMChoice(const std::string& id, const CRMViewModel& viewModel) override;

private:
    FieldEditorScreen& screen() const;
    void storeFile(const FieldViewModelProtocol& field, const MediaMetaData& file,
                   const std::optional<RecordLimit>& duration,
                   const std::optional<RIRavaRodidirov::Bytes>& scribbledData);
    void removeFile(const FieldViewModelProtocol& field);
    void storeARModel(const ARViewModel& field, const std::optional<RIRavaRodidirov::ARModel>& model,
                      const std::vector<RIRavaRodidirov::ARTag>& annotation);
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
    // A phone's text read with its own calling code ("+14155550123") when
    // that is another than the picked one: the code stored as its picker
    // stores one, `text` left its number. False for any other text.
    bool takeWrittenCallingCode(FieldRef viewModel, std::string& text);
    // A date-time changed to a wall clock the device's zone skips, moved on to
    // what the clock reads then (its old text first, then the new); none for
    // any other text, and for the text the field held.
    static std::optional<std::pair<std::string, std::string>> movedOffSkippedHour(const FieldViewModel& field,
                                                                                  const std::string& text,
                                                                                  const std::string& held);
    // What the field says under itself once a skipped hour was moved on.
    void sayMoved(const RIRavaRodidirov::FieldAccessPath& path,
                  const std::pair<std::string, std::string>& moved);

    const std::unique_ptr<FieldEditorHost> m_host;
    // The text the field being typed into held when its edit began.
    std::optional<std::pair<RIRavaRodidirov::FieldAccessPath, std::string>> m_editedFrom;
};

}  // namespace plexora
