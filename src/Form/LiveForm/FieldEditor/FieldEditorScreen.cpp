/*
 * Gives the optional requests of a screen their fallback bodies, so a screen overrides just the
 * ones it supports. No body reads its arguments, keeps state or calls another method, so the order
 * of calls does not matter here. The six drawing queries, from the view mode to the disable mode,
 * are pure virtual in the header and get no fallback: a concrete screen has to answer them.
 */
#include "Form/LiveForm/FieldEditor/FieldEditorScreen.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

// Being the first virtual function defined outside the class, it also decides where compilers
// following the Itanium C++ ABI emit the vtable: with this file.
FieldEditorScreen::~FieldEditorScreen() = default;

// Override this together with endUpdates: overriding one alone leaves the other half of the batch
// empty.
void FieldEditorScreen::beginUpdates() {}
void FieldEditorScreen::endUpdates() {}
// The null result means no preview was registered, so a caller has to test it before use; the
// matching unregister ignores whatever it is given.
std::shared_ptr<UIKit::UIViewControllerPreviewing> FieldEditorScreen::registerForPreviewing(
    const std::shared_ptr<UIKit::UIViewControllerPreviewingDelegate>&, const View&) {
    return nullptr;
}
void FieldEditorScreen::unregisterForPreviewing(const std::shared_ptr<UIKit::UIViewControllerPreviewing>&) {}
void FieldEditorScreen::didPress(SubFieldRef, FieldRef, const View&) {}
void FieldEditorScreen::didBeginEditingOtherChoice(FieldRef, const View&) {}
void FieldEditorScreen::accessoryInputView(const KeyboardAccessoryContent&, FieldRef, const View&) {}
void FieldEditorScreen::modifyLocationTapped(const CompositeFieldViewProtocol*, const View&) {}
void FieldEditorScreen::dropAddress(const rr::AddressElements&, const AddressViewModel&) {}
void FieldEditorScreen::dropName(const NameElements&, const NameViewModel&) {}
void FieldEditorScreen::dropPhoneNumber(const std::string&, const std::optional<rr::Choice>&,
                                        const PhoneNumberViewModel&) {}
void FieldEditorScreen::dropEmail(const std::string&, const SingleLineViewModel&) {}
void FieldEditorScreen::didLoad(FieldRef, UIKit::CGFloat) {}
void FieldEditorScreen::execute(const rr::OpenUrlTask&, FieldRef) {}
void FieldEditorScreen::cancelledCapturing(const ImageViewModel&) {}
void FieldEditorScreen::completedCapturing(const ImageViewModel&) {}
void FieldEditorScreen::downloadAnnotationInfo(const ImageViewModel&) {}
void FieldEditorScreen::scanned(const std::string&, const FieldViewModel&) {}
void FieldEditorScreen::scanned(const rr::Bytes&, const FieldViewModel&) {}
// Answers at once through its return value, unlike the AR requests below, which take a completion.
std::optional<Foundation::Data> FieldEditorScreen::downloadARThumbnail(const ARViewModel&) {
    return std::nullopt;
}
// The completion is destroyed without being called, here and in the four AR requests that follow,
// so a caller that waits for it gets neither a result nor an error.
void FieldEditorScreen::fetchARSets(const ARViewModel&, Interactor::ARSetsCompletion) {}
void FieldEditorScreen::downloadARMarkers(const ARViewModel&, Interactor::ARMarkersCompletion) {}
void FieldEditorScreen::downloadARAsset(const rr::ARModel&, const ARViewModel&,
                                        Interactor::ARDataCompletion) {}
void FieldEditorScreen::downloadAnnotation(const rr::ARModel&, const ARViewModel&, TagsCompletion) {}
void FieldEditorScreen::downloadThumbnail(const rr::ARModel&, const ARViewModel&,
                                          Interactor::ARDataCompletion) {}
void FieldEditorScreen::showARLimitationBanner() {}
void FieldEditorScreen::fetchChoices(int, const FieldViewModel&) {}
void FieldEditorScreen::fetchSearchChoices(int, const FieldViewModel&, const std::string&) {}
void FieldEditorScreen::fetchSearchChoices(int, const FieldViewModel&,
                                           const rr::IntegrationSearchCriteriaList&) {}
std::optional<rr::LookUpAPIConfiguration> FieldEditorScreen::lookupAssistant(const FieldViewModel&) const {
    return std::nullopt;
}
void FieldEditorScreen::fetchAdvancedLookupDisplayFields(const rr::FieldAccessPath&) {}
// With fetchSearchChoices empty as well, these defaults offer neither a local search nor a fetched
// one.
bool FieldEditorScreen::shouldLocallySearch(const rr::FieldAccessPath&) const {
    return false;
}
void FieldEditorScreen::submittedLookupChoice(const rr::Choice&, const rr::FieldAccessPath&) {}
void FieldEditorScreen::dismissedLookupChoice(const rr::Choice&, const rr::FieldAccessPath&) {}
void FieldEditorScreen::fetchCRMChoices(int, const CRMViewModel&) {}
void FieldEditorScreen::fetchCRMSearchChoices(int, const CRMViewModel&, const std::string&) {}
void FieldEditorScreen::fetchCRMChoice(const std::string&, const CRMViewModel&) {}
// From here down a handed-back value is dropped and neither copy changes, so a screen that opens
// one of these editors has to override its method.
void FieldEditorScreen::storeReturnedText(const FieldViewModel&, const std::string&) {}
void FieldEditorScreen::storeLocation(const AddressViewModel&, double, double) {}
void FieldEditorScreen::storePlace(const AddressViewModel&, const rr::AddressMapInfo&) {}
void FieldEditorScreen::storePhoneCode(const PhoneNumberViewModel&, const rr::PhoneCode&) {}
void FieldEditorScreen::storeBoxChoice(const std::optional<rr::Choice>&, const ChoiceSubFieldViewModel&,
                                       const FieldViewModel&, PickedBox) {}

}  // namespace plexora
