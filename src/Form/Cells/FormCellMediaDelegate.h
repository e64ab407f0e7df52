#pragma once
// Media and drops of a cell: capture, pick and output taps of media and AR
// fields, the location control of an address, a web cell's height and
// open-URL tasks, and values dropped on a field. Every event does nothing,
// and the thumbnail is absent, unless overridden.

#include "Form/Cells/FormCellRole.h"

#include "Foundation/Data.h"
#include "RIRavaRodidirov/Forward.h"
#include "UIKit/Geometry.h"

#include <any>
#include <optional>
#include <string>
#include <unordered_map>

namespace plexora {

class ARViewModel;
class AddressViewModel;
class CompositeFieldViewProtocol;
class MediaFieldViewModelProtocol;
class NameViewModel;
class PhoneNumberViewModel;
class SingleLineViewModel;
struct MediaMetaData;
struct NameElements;
struct RecordLimit;
enum class MediaInputType : unsigned char;
// Declared by the media and AR cells; only passed through here.
enum class MediaOutputType : unsigned char;
enum class AROutputType : unsigned char;

class FormCellMediaDelegate : public FormCellRole {
public:
    virtual ~FormCellMediaDelegate();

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
};

}  // namespace plexora
