#include "Form/Cells/FormCellDelegate.h"

namespace plexora {

FormViewDelegate::~FormViewDelegate() = default;
FormCellDelegate::~FormCellDelegate() = default;

void FormCellDelegate::willBeginEditing(FieldRef) {}
void FormCellDelegate::didBeginEditing(FieldRef, const View&) {}
void FormCellDelegate::didChange(const std::optional<std::string>&, FieldRef, bool, const View&) {}
void FormCellDelegate::didEndEditing(const std::optional<std::string>&, FieldRef) {}
void FormCellDelegate::willBeginEditing(SubFieldRef, FieldRef) {}
void FormCellDelegate::didBeginEditing(SubFieldRef, FieldRef, const View&) {}
void FormCellDelegate::didChange(const std::optional<std::string>&, SubFieldRef, FieldRef, bool,
                                 const View&) {}
void FormCellDelegate::didEndEditing(const std::optional<std::string>&, SubFieldRef, FieldRef) {}
void FormCellDelegate::didPress(SubFieldRef, FieldRef, const View&) {}
void FormCellDelegate::didBeginEditingOtherChoice(FieldRef, const View&) {}
void FormCellDelegate::didChangeOtherChoice(const std::optional<std::string>&, FieldRef, const View&) {}
void FormCellDelegate::didEndEditingOtherChoice(const std::optional<std::string>&, FieldRef) {}
void FormCellDelegate::accessoryInputView(const KeyboardAccessoryContent&, FieldRef, const View&) {}
void FormCellDelegate::showDisabledFieldAlert(FieldRef) {}
void FormCellDelegate::showDisabledFieldAlert(FieldRef, const SubFieldViewModelProtocol&) {}
void FormCellDelegate::hideDisabledBanner(FieldRef) {}
void FormCellDelegate::switchValueChanged(bool, FieldRef) {}
void FormCellDelegate::selected(const ChoiceModel&, FieldRef) {}
void FormCellDelegate::deSelected(const ChoiceModel&, FieldRef) {}
void FormCellDelegate::tapped(FieldRef, const View&) {}
void FormCellDelegate::mediaInputTapped(FieldRef, MediaInputType, const View&) {}
void FormCellDelegate::mediaOutputTapped(FieldRef, MediaOutputType, const View&) {}
void FormCellDelegate::arOutputTapped(FieldRef, AROutputType, const View&) {}
std::optional<Foundation::Data> FormCellDelegate::downloadARThumbnail(const ARViewModel&) {
    return std::nullopt;
}
void FormCellDelegate::modifyLocationTapped(const CompositeFieldViewProtocol*, const View&) {}
void FormCellDelegate::didLoad(FieldRef, UIKit::CGFloat) {}
void FormCellDelegate::execute(const RIRavaRodidirov::OpenUrlTask&, FieldRef) {}
void FormCellDelegate::dropMedia(const MediaMetaData&, const std::optional<RecordLimit>&,
                                 const std::optional<std::unordered_map<std::string, std::any>>&,
                                 const MediaFieldViewModelProtocol&) {}
void FormCellDelegate::dropAddress(const RIRavaRodidirov::AddressElements&, const AddressViewModel&) {}
void FormCellDelegate::dropName(const NameElements&, const NameViewModel&) {}
void FormCellDelegate::dropPhoneNumber(const std::string&, const std::optional<RIRavaRodidirov::Choice>&,
                                       const PhoneNumberViewModel&) {}
void FormCellDelegate::dropEmail(const std::string&, const SingleLineViewModel&) {}
std::shared_ptr<UIKit::UIViewControllerPreviewing> FormCellDelegate::registerForPreviewing(
    const std::shared_ptr<UIKit::UIViewControllerPreviewingDelegate>&, const View&) {
    return nullptr;
}
void FormCellDelegate::unregisterForPreviewing(const std::shared_ptr<UIKit::UIViewControllerPreviewing>&) {}
std::shared_ptr<UIKit::UIViewController> FormCellDelegate::previewviewingController(FieldRef) {
    return nullptr;
}
void FormCellDelegate::commitPreviewviewingController(const std::shared_ptr<UIKit::UIViewController>&,
                                                      FieldRef) {}
void FormCellDelegate::commitContextConfiguration(
    const std::shared_ptr<UIKit::UIContextMenuConfiguration>&,
    const std::shared_ptr<UIKit::UIContextMenuInteractionCommitAnimating>&, FieldRef) {}
std::shared_ptr<UIKit::UIContextMenuConfiguration> FormCellDelegate::contextMenuInteraction(
    const std::shared_ptr<UIKit::UIContextMenuInteraction>&, UIKit::CGPoint, FieldRef, const View&) {
    return nullptr;
}
void FormCellDelegate::beginUpdates() {}
void FormCellDelegate::endUpdates() {}

}  // namespace plexora
