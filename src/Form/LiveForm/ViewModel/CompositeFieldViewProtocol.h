#pragma once
// Name and address fields: sub-fields in the core field's order, the shown
// ones grouped into the rows the cell lays out, a primary sub-field, the
// keyboard accessory contents and, for an address, a location indicator.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Form/LiveForm/ViewModel/AccessoryContentProtocol.h"
#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/NameElements.h"
#include "Form/LiveForm/ViewModel/SubFieldViewModel.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

// The line under an address: the coordinates, or a prompt to enter them.
struct LocationIndicatorInfo {
    enum class ContentType : unsigned char { found, empty, notFound };
    ContentType type = ContentType::empty;
    std::string location;  // the coordinates text when found
    bool isModifyable = false;
    bool loading = false;
    bool operator==(const LocationIndicatorInfo&) const = default;
};

struct LocationIndicatorHelper {
    // What an address's height estimate keeps for the location indicator.
    static double estimatedHeight(const LocationIndicatorInfo& info, FormViewMode viewMode);
};

class CompositeFieldViewProtocol : public FieldViewModelProtocol, public StoredAccessoryContents {
public:
    // The leading shown sub-field, or none.
    std::optional<SubFieldViewModel> primaryViewModel() const;
    // Shared by copies of the view model until one of them changes a sub-field.
    const SubFieldViewModels& subFieldViewModels() const;
    // Every write regroups the rows, picks the primary sub-field again and
    // recomputes the highlight.
    void setSubFieldViewModels(SubFieldViewModels subFields);
    bool setSubFieldViewModel(std::size_t index, SubFieldViewModel subField);
    // The shown sub-fields in the rows the cell lays out, made when asked:
    // only the sub-field list is stored.
    SubFieldViewModelRows subFieldViewModelsStack() const;
    const std::optional<LocationIndicatorInfo>& locationIndicatorInfo() const { return m_locationIndicatorInfo; }

    // The sub-field with the link name and its index (hidden ones included).
    std::optional<std::size_t> getSubView(std::string_view linkName) const;

    static SubFieldViewModels getSubFieldViews(const std::vector<RIRavaRodidirov::SubField>& subFields,
                                               RIRavaRodidirov::DescriptionType descriptionType,
                                               const std::string& descriptionValue);

    // The row's sub-field values joined with a blank.
    std::optional<std::string> displayText(const RIRavaRodidirov::FieldValueDictionary& values,
                                           const std::string& entryId,
                                           const std::string& subFormLinkName) const override;
    double estimatedHeight(FormViewMode mode) const override;

protected:
    CompositeFieldViewProtocol(const RIRavaRodidirov::FieldProtocol& field,
                               const std::vector<RIRavaRodidirov::SubField>& subFields);
    // The kinds of each row of the layout.
    virtual const std::vector<std::vector<SubFieldViewType>>& rowKinds() const = 0;
    // The one-line text of the elements entered, when there are elements.
    virtual std::optional<std::string> currentElementsText() const = 0;
    // The one-line text of the elements a scanned content carries, if any of the right kind.
    virtual std::optional<std::string> scannedElementsText(const KeyboardAccessoryContent& content) const = 0;
    bool keepsCardScannerContent(const KeyboardAccessoryContent& content) const override;
    // Regroups the rows; the primary sub-field becomes the last of the first row.
    void restack();
    // The first shown sub-field becomes the primary one.
    void makeFirstShownPrimary();

    std::optional<LocationIndicatorInfo> m_locationIndicatorInfo;

private:
    static constexpr std::uint16_t kRowEnd = 0xFFFF;

    std::shared_ptr<const SubFieldViewModels> m_subFieldViewModels;
    // Indices into the sub-fields, each row closed by kRowEnd.
    std::vector<std::uint16_t> m_stack;
    std::optional<std::uint16_t> m_primaryIndex;
};

// Whether a kind's view model is a CompositeFieldViewProtocol (name and
// address): what it shows of its sub-fields depends on their hidden states.
inline bool hasCompositeViewModel(RIRavaRodidirov::FieldType type) {
    return type == RIRavaRodidirov::FieldType::name || type == RIRavaRodidirov::FieldType::address;
}
// Whether the view model is a composite with a hidden sub-field; one not
// made yet answers from its core field's sub-fields, making nothing.
bool hidesSubFields(const FieldViewModel& viewModel);

// The name or address parts the sub-fields hold; none when all are empty.
std::optional<NameElements> nameElements(const SubFieldViewModels& subFields);
std::optional<RIRavaRodidirov::AddressElements> addressElements(const SubFieldViewModels& subFields);
std::optional<RIRavaRodidirov::AddressElements> addressElements(const std::vector<RIRavaRodidirov::SubField>& subFields);

}  // namespace plexora
