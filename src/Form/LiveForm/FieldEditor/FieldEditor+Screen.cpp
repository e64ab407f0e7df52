// What the cells and managers ask of the screen as a whole, not of a
// field's edit: passed on to the host's screen as it comes.
#include "Form/LiveForm/FieldEditor/FieldEditor.h"

#include "Form/LiveForm/FieldEditor/FieldEditorHost.h"
#include "Form/LiveForm/FieldEditor/FieldEditorScreen.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

// Reaches the host's screen for the calls below, which add no step of their own: no path lookup,
// no error cleared, no check of the field. Arguments go to the screen and its answers come back as
// they are, so a rule for one of these calls belongs in the screen. The reference is fetched from
// the host on every call and never stored. The method is const yet returns a mutable screen, which
// lets const queries and changing calls share this one way in.
FieldEditorScreen& FieldEditor::screen() const {
    return m_host->screen();
}

// --- How the screen draws its cells ----------------------------------------------------------

FormViewMode FieldEditor::viewMode() const {
    return screen().viewMode();
}

std::optional<rr::ThemeInfo> FieldEditor::theme() const {
    return screen().theme();
}

FormCellRole::View FieldEditor::sourceView() const {
    return screen().sourceView();
}

// Hands over the cell's own field reference. The accessory queries differ: they first swap it for
// the copy the host stores, so here any choice between the two is left to the screen.
MaskType FieldEditor::maskType(FieldRef viewModel) const {
    return screen().maskType(viewModel);
}

std::shared_ptr<const rr::Application> FieldEditor::formApplication() const {
    return screen().formApplication();
}

DisableMode FieldEditor::disableMode() const {
    return screen().disableMode();
}

std::optional<FormAnalyticsInfo> FieldEditor::formAnalyticsInfo() const {
    return screen().formAnalyticsInfo();
}

// No depth is counted here. Two begins followed by one end reach the screen as exactly that, so
// callers must pair each call with endUpdates themselves.
void FieldEditor::beginUpdates() {
    screen().beginUpdates();
}

void FieldEditor::endUpdates() {
    screen().endUpdates();
}

// The returned context is not kept by the editor. The caller has to hold on to it, since
// unregisterForPreviewing needs it handed back.
std::shared_ptr<UIKit::UIViewControllerPreviewing> FieldEditor::registerForPreviewing(
    const std::shared_ptr<UIKit::UIViewControllerPreviewingDelegate>& delegate, const View& sourceView) {
    return screen().registerForPreviewing(delegate, sourceView);
}

void FieldEditor::unregisterForPreviewing(const std::shared_ptr<UIKit::UIViewControllerPreviewing>& context) {
    screen().unregisterForPreviewing(context);
}

// --- Boxes' pickers, the keyboard bar's screens, the location control --------------------------

void FieldEditor::didPress(SubFieldRef subField, FieldRef viewModel, const View& view) {
    // Unlike tapped, this clears no error and opens nothing through the host's field screens; both
    // are up to the screen.
    screen().didPress(subField, viewModel, view);
}

// Leaves m_editedFrom alone, whereas didBeginEditing for a text cell resets it. An entry left from
// an earlier text field does no harm, because its readers compare its path with their own before
// using its text.
void FieldEditor::didBeginEditingOtherChoice(FieldRef viewModel, const View& firstResponder) {
    screen().didBeginEditingOtherChoice(viewModel, firstResponder);
}

void FieldEditor::accessoryInputView(const KeyboardAccessoryContent& content, FieldRef viewModel,
                                     const View& view) {
    screen().accessoryInputView(content, viewModel, view);
}

// Takes a plain pointer, and a null one is passed on too.
void FieldEditor::modifyLocationTapped(const CompositeFieldViewProtocol* viewModel, const View& view) {
    screen().modifyLocationTapped(viewModel, view);
}

// --- Contact values dropped on a field ---------------------------------------------------------

void FieldEditor::dropAddress(const rr::AddressElements& address, const AddressViewModel& viewModel) {
    // The contact drops skip the steps dropMedia takes here in the editor: finding the held field,
    // turning away a locked or hidden one and clearing its error.
    screen().dropAddress(address, viewModel);
}

void FieldEditor::dropName(const NameElements& name, const NameViewModel& viewModel) {
    screen().dropName(name, viewModel);
}

// The calling code travels apart from the number and may be absent. The number is not parsed for a
// written code, as didEndEditing does with typed text.
void FieldEditor::dropPhoneNumber(const std::string& number, const std::optional<rr::Choice>& callingCode,
                                  const PhoneNumberViewModel& viewModel) {
    screen().dropPhoneNumber(number, callingCode, viewModel);
}

void FieldEditor::dropEmail(const std::string& email, const SingleLineViewModel& viewModel) {
    screen().dropEmail(email, viewModel);
}

// --- Web cells, the first capture, image marks, scanned text ------------------------------------

void FieldEditor::didLoad(FieldRef viewModel, UIKit::CGFloat height) {
    screen().didLoad(viewModel, height);
}

void FieldEditor::execute(const rr::OpenUrlTask& task, FieldRef viewModel) {
    screen().execute(task, viewModel);
}

void FieldEditor::cancelledCapturing(const ImageViewModel& viewModel) {
    screen().cancelledCapturing(viewModel);
}

void FieldEditor::completedCapturing(const ImageViewModel& viewModel) {
    screen().completedCapturing(viewModel);
}

void FieldEditor::downloadAnnotationInfo(const ImageViewModel& viewModel) {
    screen().downloadAnnotationInfo(viewModel);
}

// The argument's type picks the overload: recognised text comes here, the bytes of a scanned
// document go to the one below.
void FieldEditor::scanned(const std::string& text, const FieldViewModel& viewModel) {
    screen().scanned(text, viewModel);
}

void FieldEditor::scanned(const rr::Bytes& pdf, const FieldViewModel& viewModel) {
    screen().scanned(pdf, viewModel);
}

// --- The AR library ------------------------------------------------------------------------------

std::optional<Foundation::Data> FieldEditor::downloadARThumbnail(const ARViewModel& viewModel) {
    // The one AR download that answers through its return value; the others report through a
    // completion.
    return screen().downloadARThumbnail(viewModel);
}

void FieldEditor::fetchARSets(const ARViewModel& viewModel, Interactor::ARSetsCompletion completion) {
    // The completion arrives by value and is moved on, so the editor holds no usable copy
    // afterwards and cannot call it itself. The other AR requests do the same.
    screen().fetchARSets(viewModel, std::move(completion));
}

void FieldEditor::downloadARMarkers(const ARViewModel& viewModel,
                                    Interactor::ARMarkersCompletion completion) {
    screen().downloadARMarkers(viewModel, std::move(completion));
}

void FieldEditor::downloadARAsset(const rr::ARModel& model, const ARViewModel& viewModel,
                                  Interactor::ARDataCompletion completion) {
    screen().downloadARAsset(model, viewModel, std::move(completion));
}

void FieldEditor::downloadAnnotation(const rr::ARModel& model, const ARViewModel& viewModel,
                                     TagsCompletion completion) {
    screen().downloadAnnotation(model, viewModel, std::move(completion));
}

void FieldEditor::downloadThumbnail(const rr::ARModel& model, const ARViewModel& viewModel,
                                    Interactor::ARDataCompletion completion) {
    screen().downloadThumbnail(model, viewModel, std::move(completion));
}

void FieldEditor::showARLimitationBanner() {
    screen().showARLimitationBanner();
}

// --- Pages and records the pickers and record choosers load ------------------------------------

void FieldEditor::fetchChoices(int startIndex, const FieldViewModel& viewModel) {
    // Nothing comes back from this call, and the start index is passed without a range check.
    screen().fetchChoices(startIndex, viewModel);
}

void FieldEditor::fetchSearchChoices(int startIndex, const FieldViewModel& viewModel,
                                     const std::string& searchString) {
    screen().fetchSearchChoices(startIndex, viewModel, searchString);
}

// Same paging as the text search above, but narrowed by a list of criteria instead of one string.
void FieldEditor::fetchSearchChoices(int startIndex, const FieldViewModel& viewModel,
                                     const rr::IntegrationSearchCriteriaList& searchCriteria) {
    screen().fetchSearchChoices(startIndex, viewModel, searchCriteria);
}

std::optional<rr::LookUpAPIConfiguration> FieldEditor::lookupAssistant(
    const FieldViewModel& viewModel) const {
    return screen().lookupAssistant(viewModel);
}

void FieldEditor::fetchAdvancedLookupDisplayFields(const rr::FieldAccessPath& fieldAccessPath) {
    // Works from a field path the caller already has, so neither pathOf nor heldPath is consulted.
    screen().fetchAdvancedLookupDisplayFields(fieldAccessPath);
}

bool FieldEditor::shouldLocallySearch(const rr::FieldAccessPath& advancedLookupSearch) const {
    return screen().shouldLocallySearch(advancedLookupSearch);
}

void FieldEditor::submittedLookupChoice(const rr::Choice& choice,
                                        const rr::FieldAccessPath& fieldAccessPath) {
    screen().submittedLookupChoice(choice, fieldAccessPath);
}

void FieldEditor::dismissedLookupChoice(const rr::Choice& choice,
                                        const rr::FieldAccessPath& fieldAccessPath) {
    screen().dismissedLookupChoice(choice, fieldAccessPath);
}

void FieldEditor::fetchCRMChoices(int startIndex, const CRMViewModel& viewModel) {
    screen().fetchCRMChoices(startIndex, viewModel);
}

void FieldEditor::fetchCRMSearchChoices(int startIndex, const CRMViewModel& viewModel,
                                        const std::string& searchString) {
    screen().fetchCRMSearchChoices(startIndex, viewModel, searchString);
}

void FieldEditor::fetchCRMChoice(const std::string& id, const CRMViewModel& viewModel) {
    // Asks for one record by its id, where the two calls above ask by start index.
    screen().fetchCRMChoice(id, viewModel);
}

}  // namespace plexora
