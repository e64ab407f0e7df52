#pragma once
// What a field's cells, media managers and pickers ask of the screen as a
// whole rather than of one field's edit: how it draws (view mode, theme,
// root view, corners, application, disable mode), its table's batches and
// previews, the pickers of composite boxes, the keyboard bar's screens,
// contact values dropped on a field, web cells and open-URL tasks, the
// first capture as a screen opens, the AR library's files, the pages and
// records a lookup or record chooser loads, the values the screens that edit
// one field whole hand back, and the names analytics events carry. The field
// editor is their delegate and passes these on to the
// screen it edits for: the form, or one sub-form row. The events do nothing,
// and the answers are absent, unless overridden.

#include "Form/Cells/FormCellRole.h"
#include "Form/Cells/MaskType.h"
#include "Form/LiveForm/Managers/FormManagerDelegates.h"
#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/FormUIMode.h"
#include "Form/LiveForm/ViewModel/FormViewMode.h"

#include "Foundation/Data.h"
#include "RIRavaRodidirov/Forward.h"
#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

#include <optional>
#include <string>

namespace plexora {

class AddressViewModel;
class CRMViewModel;
class CompositeFieldViewProtocol;
class NameViewModel;
class PhoneNumberViewModel;
class SingleLineViewModel;
struct ChoiceSubFieldViewModel;
struct KeyboardAccessoryContent;
struct NameElements;

class FieldEditorScreen : public FormCellRole, public FormAnalyticsInfoProtocol {
public:
    using Interactor = FormInteractorInputProtocol;
    using TagsCompletion = FormARPickerManagerDelegate::TagsCompletion;
    ~FieldEditorScreen() override;

    // --- How the screen draws its cells ----------------------------------------------
    virtual FormViewMode viewMode() const = 0;
    virtual std::optional<RIRavaRodidirov::ThemeInfo> theme() const = 0;
    virtual View sourceView() const = 0;
    virtual MaskType maskType(FieldRef viewModel) const = 0;
    virtual std::shared_ptr<const RIRavaRodidirov::Application> formApplication() const = 0;
    virtual DisableMode disableMode() const = 0;
    virtual void beginUpdates();
    virtual void endUpdates();
    virtual std::shared_ptr<UIKit::UIViewControllerPreviewing> registerForPreviewing(
        const std::shared_ptr<UIKit::UIViewControllerPreviewingDelegate>& delegate, const View& sourceView);
    virtual void unregisterForPreviewing(const std::shared_ptr<UIKit::UIViewControllerPreviewing>& context);

    // --- Boxes' pickers, the keyboard bar's screens, the location control ------------
    virtual void didPress(SubFieldRef subField, FieldRef viewModel, const View& view);
    virtual void didBeginEditingOtherChoice(FieldRef viewModel, const View& firstResponder);
    virtual void accessoryInputView(const KeyboardAccessoryContent& content, FieldRef viewModel,
                                    const View& view);
    virtual void modifyLocationTapped(const CompositeFieldViewProtocol* viewModel, const View& view);

    // --- Contact values dropped on a field ---------------------------------------------
    virtual void dropAddress(const RIRavaRodidirov::AddressElements& address,
                             const AddressViewModel& viewModel);
    virtual void dropName(const NameElements& name, const NameViewModel& viewModel);
    virtual void dropPhoneNumber(const std::string& number,
                                 const std::optional<RIRavaRodidirov::Choice>& callingCode,
                                 const PhoneNumberViewModel& viewModel);
    virtual void dropEmail(const std::string& email, const SingleLineViewModel& viewModel);

    // --- Web cells and their tasks ----------------------------------------------------------
    virtual void didLoad(FieldRef viewModel, UIKit::CGFloat height);
    virtual void execute(const RIRavaRodidirov::OpenUrlTask& task, FieldRef viewModel);

    // --- The first capture as the screen opens, image marks, scanned text --------------
    virtual void cancelledCapturing(const ImageViewModel& viewModel);
    virtual void completedCapturing(const ImageViewModel& viewModel);
    virtual void downloadAnnotationInfo(const ImageViewModel& viewModel);
    virtual void scanned(const std::string& text, const FieldViewModel& viewModel);
    virtual void scanned(const RIRavaRodidirov::Bytes& pdf, const FieldViewModel& viewModel);

    // --- The AR library's sets and files, and its limits ------------------------------------
    virtual std::optional<Foundation::Data> downloadARThumbnail(const ARViewModel& viewModel);
    virtual void fetchARSets(const ARViewModel& viewModel, Interactor::ARSetsCompletion completion);
    virtual void downloadARMarkers(const ARViewModel& viewModel, Interactor::ARMarkersCompletion completion);
    virtual void downloadARAsset(const RIRavaRodidirov::ARModel& model, const ARViewModel& viewModel,
                                 Interactor::ARDataCompletion completion);
    virtual void downloadAnnotation(const RIRavaRodidirov::ARModel& model, const ARViewModel& viewModel,
                                    TagsCompletion completion);
    virtual void downloadThumbnail(const RIRavaRodidirov::ARModel& model, const ARViewModel& viewModel,
                                   Interactor::ARDataCompletion completion);
    virtual void showARLimitationBanner();

    // --- Pages and records the pickers and record choosers load ---------------------------
    virtual void fetchChoices(int startIndex, const FieldViewModel& viewModel);
    virtual void fetchSearchChoices(int startIndex, const FieldViewModel& viewModel,
                                    const std::string& searchString);
    virtual void fetchSearchChoices(int startIndex, const FieldViewModel& viewModel,
                                    const RIRavaRodidirov::IntegrationSearchCriteriaList& searchCriteria);
    virtual std::optional<RIRavaRodidirov::LookUpAPIConfiguration> lookupAssistant(
        const FieldViewModel& viewModel) const;
    virtual void fetchAdvancedLookupDisplayFields(const RIRavaRodidirov::FieldAccessPath& fieldAccessPath);
    virtual bool shouldLocallySearch(const RIRavaRodidirov::FieldAccessPath& advancedLookupSearch) const;
    virtual void submittedLookupChoice(const RIRavaRodidirov::Choice& choice,
                                       const RIRavaRodidirov::FieldAccessPath& fieldAccessPath);
    virtual void dismissedLookupChoice(const RIRavaRodidirov::Choice& choice,
                                       const RIRavaRodidirov::FieldAccessPath& fieldAccessPath);
    virtual void fetchCRMChoices(int startIndex, const CRMViewModel& viewModel);
    virtual void fetchCRMSearchChoices(int startIndex, const CRMViewModel& viewModel,
                                       const std::string& searchString);
    virtual void fetchCRMChoice(const std::string& id, const CRMViewModel& viewModel);

    // --- What the screens that edit one field whole hand back -------------------------------
    // Each is stored in the screen's copy and written to the record's with
    // what follows it there: the rich text editor's HTML, the location
    // adjuster's coordinates, the address map's place (the field as it was
    // opened), a calling code, and a prefix or country picked for a box.
    virtual void storeReturnedText(const FieldViewModel& field, const std::string& text);
    virtual void storeLocation(const AddressViewModel& address, double latitude, double longitude);
    virtual void storePlace(const AddressViewModel& opened, const RIRavaRodidirov::AddressMapInfo& place);
    virtual void storePhoneCode(const PhoneNumberViewModel& field, const RIRavaRodidirov::PhoneCode& code);
    enum class PickedBox : unsigned char { prefix, country };
    virtual void storeBoxChoice(const std::optional<RIRavaRodidirov::Choice>& picked,
                                const ChoiceSubFieldViewModel& box, const FieldViewModel& field,
                                PickedBox kind);
};

}  // namespace plexora
