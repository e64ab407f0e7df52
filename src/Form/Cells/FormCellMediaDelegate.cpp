/*
 * Gives the media and drop events empty defaults; the thumbnail request is the one call here that
 * has to return something.
 */
#include "Form/Cells/FormCellMediaDelegate.h"

namespace plexora {

FormCellMediaDelegate::~FormCellMediaDelegate() = default;

void FormCellMediaDelegate::mediaInputTapped(FieldRef, MediaInputType, const View&) {}
void FormCellMediaDelegate::mediaOutputTapped(FieldRef, MediaOutputType, const View&) {}
void FormCellMediaDelegate::arOutputTapped(FieldRef, AROutputType, const View&) {}
// An absent value means no thumbnail was provided, which is distinct from empty data, so the
// caller must test the optional before reading it.
std::optional<Foundation::Data> FormCellMediaDelegate::downloadARThumbnail(const ARViewModel&) {
    return std::nullopt;
}
void FormCellMediaDelegate::modifyLocationTapped(const CompositeFieldViewProtocol*, const View&) {}
void FormCellMediaDelegate::didLoad(FieldRef, UIKit::CGFloat) {}
void FormCellMediaDelegate::execute(const RIRavaRodidirov::OpenUrlTask&, FieldRef) {}
// The duration limit and the annotation info may each be absent, independently of the other, so an
// override has to check both.
void FormCellMediaDelegate::dropMedia(const MediaMetaData&, const std::optional<RecordLimit>&,
                                      const std::optional<std::unordered_map<std::string, std::any>>&,
                                      const MediaFieldViewModelProtocol&) {}
void FormCellMediaDelegate::dropAddress(const RIRavaRodidirov::AddressElements&, const AddressViewModel&) {}
void FormCellMediaDelegate::dropName(const NameElements&, const NameViewModel&) {}
// The number can arrive without a calling code, which is then an empty optional and not a default
// choice.
void FormCellMediaDelegate::dropPhoneNumber(const std::string&, const std::optional<RIRavaRodidirov::Choice>&,
                                            const PhoneNumberViewModel&) {}
void FormCellMediaDelegate::dropEmail(const std::string&, const SingleLineViewModel&) {}

}  // namespace plexora
