#pragma once
// The one interface through which a field cell talks to the screen logic
// that owns it: the form presenter, or the sub-form row editor. Cells hold
// it weakly. The queries of the cell base are required; the events have
// empty default bodies so an adopter answers only those it handles.

#include "Form/LiveForm/ViewModel/FormUIMode.h"
#include "Form/Cells/MaskType.h"
#include "Form/LiveForm/ViewModel/FormViewMode.h"
#include "Form/LiveForm/ViewModel/KeyboardAccessoryContent.h"

#include "Foundation/Data.h"
#include "UIKit/Geometry.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace RIRavaRodidirov {
class Application;
class ThemeInfo;
struct AddressElements;
struct Choice;
struct OpenUrlTask;
}  // namespace RIRavaRodidirov

namespace UIKit {
class UIContextMenuConfiguration;
class UIContextMenuInteraction;
class UIContextMenuInteractionCommitAnimating;
class UIView;
class UIViewController;
class UIViewControllerPreviewing;
class UIViewControllerPreviewingDelegate;
}  // namespace UIKit

namespace plexora {

class ARViewModel;
class AddressViewModel;
class CompositeFieldViewProtocol;
class FieldViewModel;
class MediaFieldViewModelProtocol;
class NameViewModel;
class PhoneNumberViewModel;
class SingleLineViewModel;
struct ChoiceModel;
struct MediaMetaData;
struct NameElements;
struct RecordLimit;
struct SubFieldViewModelProtocol;
enum class MediaInputType : unsigned char;
// Declared by the media and AR cells; only passed through here.
enum class MediaOutputType : unsigned char;
enum class AROutputType : unsigned char;

class FormViewDelegate {
public:
    virtual ~FormViewDelegate();
    virtual FormViewMode viewMode() const = 0;
};

class FormCellDelegate : public FormViewDelegate {
public:
    using FieldRef = const FieldViewModel&;
    using SubFieldRef = const SubFieldViewModelProtocol*;
    using View = std::shared_ptr<UIKit::UIView>;
    ~FormCellDelegate() override;

    // --- Queries of the cell base ------------------------------------------
    virtual std::optional<RIRavaRodidirov::ThemeInfo> theme() const = 0;
    virtual View sourceView() const = 0;
    virtual MaskType maskType(FieldRef viewModel) const = 0;
    virtual std::shared_ptr<const RIRavaRodidirov::Application> formApplication() const = 0;
    virtual DisableMode disableMode() const = 0;
    virtual bool shouldShowAccessoryView(FieldRef viewModel) const = 0;
    virtual std::vector<KeyboardAccessoryContent> accessoryContents(FieldRef viewModel) const = 0;

    // --- Editing of whole fields and of sub-fields --------------------------
    virtual void willBeginEditing(FieldRef viewModel);
    virtual void didBeginEditing(FieldRef viewModel, const View& firstResponder);
    virtual void didChange(const std::optional<std::string>& text, FieldRef viewModel,
                           bool shouldUpdateLayout, const View& firstResponder);
    virtual void didEndEditing(const std::optional<std::string>& text, FieldRef viewModel);
    virtual void willBeginEditing(SubFieldRef subField, FieldRef viewModel);
    virtual void didBeginEditing(SubFieldRef subField, FieldRef viewModel, const View& firstResponder);
    virtual void didChange(const std::optional<std::string>& text, SubFieldRef subField, FieldRef viewModel,
                           bool shouldUpdateLayout, const View& firstResponder);
    virtual void didEndEditing(const std::optional<std::string>& text, SubFieldRef subField,
                               FieldRef viewModel);
    virtual void didPress(SubFieldRef subField, FieldRef viewModel, const View& view);
    virtual void didBeginEditingOtherChoice(FieldRef viewModel, const View& firstResponder);
    virtual void didChangeOtherChoice(const std::optional<std::string>& text, FieldRef viewModel,
                                      const View& firstResponder);
    virtual void didEndEditingOtherChoice(const std::optional<std::string>& text, FieldRef viewModel);
    virtual void accessoryInputView(const KeyboardAccessoryContent& content, FieldRef viewModel,
                                    const View& view);

    // --- Disabled fields -----------------------------------------------------
    virtual void showDisabledFieldAlert(FieldRef viewModel);
    virtual void showDisabledFieldAlert(FieldRef viewModel, const SubFieldViewModelProtocol& subField);
    virtual void hideDisabledBanner(FieldRef except);

    // --- Taps and drops --------------------------------------------------------
    virtual void switchValueChanged(bool value, FieldRef viewModel);
    virtual void selected(const ChoiceModel& choice, FieldRef viewModel);
    virtual void deSelected(const ChoiceModel& choice, FieldRef viewModel);
    virtual void tapped(FieldRef viewModel, const View& view);
    virtual void mediaInputTapped(FieldRef viewModel, MediaInputType type, const View& view);
    virtual void mediaOutputTapped(FieldRef viewModel, MediaOutputType type, const View& view);
    virtual void arOutputTapped(FieldRef viewModel, AROutputType type, const View& view);
    virtual std::optional<Foundation::Data> downloadARThumbnail(const ARViewModel& viewModel);
    virtual void modifyLocationTapped(const CompositeFieldViewProtocol* viewModel, const View& view);
    virtual void didLoad(FieldRef viewModel, UIKit::CGFloat height);
    virtual void execute(const RIRavaRodidirov::OpenUrlTask& task, FieldRef viewModel);
    virtual void dropMedia(const MediaMetaData& media, const std::optional<RecordLimit>& duration,
                           const std::optional<std::unordered_map<std::string, std::any>>& annotationInfo,
                           const MediaFieldViewModelProtocol& viewModel);
    virtual void dropAddress(const RIRavaRodidirov::AddressElements& address,
                             const AddressViewModel& viewModel);
    virtual void dropName(const NameElements& name, const NameViewModel& viewModel);
    virtual void dropPhoneNumber(const std::string& number,
                                 const std::optional<RIRavaRodidirov::Choice>& callingCode,
                                 const PhoneNumberViewModel& viewModel);
    virtual void dropEmail(const std::string& email, const SingleLineViewModel& viewModel);

    // --- Previews, context menus and table batches --------------------------
    virtual std::shared_ptr<UIKit::UIViewControllerPreviewing> registerForPreviewing(
        const std::shared_ptr<UIKit::UIViewControllerPreviewingDelegate>& delegate, const View& sourceView);
    virtual void unregisterForPreviewing(const std::shared_ptr<UIKit::UIViewControllerPreviewing>& context);
    virtual std::shared_ptr<UIKit::UIViewController> previewviewingController(FieldRef viewModel);
    virtual void commitPreviewviewingController(const std::shared_ptr<UIKit::UIViewController>& controller,
                                                FieldRef viewModel);
    virtual void commitContextConfiguration(
        const std::shared_ptr<UIKit::UIContextMenuConfiguration>& configuration,
        const std::shared_ptr<UIKit::UIContextMenuInteractionCommitAnimating>& animator, FieldRef viewModel);
    virtual std::shared_ptr<UIKit::UIContextMenuConfiguration> contextMenuInteraction(
        const std::shared_ptr<UIKit::UIContextMenuInteraction>& interaction, UIKit::CGPoint location,
        FieldRef viewModel, const View& referenceView);
    virtual void beginUpdates();
    virtual void endUpdates();
};

}  // namespace plexora
