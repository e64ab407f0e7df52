#pragma once
// A field that links the entry to one record of a CRM module.

#include <optional>
#include <vector>

#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/LoadMore.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

struct CRMRecordViewModel {
    std::string displayText;
    std::string id;
    std::vector<RIRavaRodidirov::Choice> fieldValuePairs;
    RIRavaRodidirov::ModuleType type = RIRavaRodidirov::ModuleType::leads;

    // The record of a value, in the given module (not the one the value names).
    CRMRecordViewModel(const RIRavaRodidirov::CRMFieldValue& value, RIRavaRodidirov::ModuleType moduleType);
    bool operator==(const CRMRecordViewModel&) const = default;
};

std::vector<CRMRecordViewModel> crmRecordViewModels(const std::vector<RIRavaRodidirov::CRMFieldValue>& values,
                                                    RIRavaRodidirov::ModuleType moduleType);
// The value a chosen record gives its field; none clears it.
std::optional<RIRavaRodidirov::CRMFieldValue> crmFieldValue(const std::optional<CRMRecordViewModel>& record);

class CRMViewModel final : public ClonableViewModel<CRMViewModel> {
public:
    // The page size decides whether the records fetched so far may have more behind them.
    explicit CRMViewModel(const RIRavaRodidirov::CRMField& field,
                          int pageSize = RIRavaRodidirov::CoreConstants::crmChoiceFetchLimit);

    std::vector<CRMRecordViewModel> records;
    std::optional<CRMRecordViewModel> selectedRecord;
    LoadMore loadMore = LoadMore::canLoad;
    RIRavaRodidirov::ModuleType moduleType = RIRavaRodidirov::ModuleType::leads;

    double estimatedHeight(FormViewMode) const override { return 44; }
    // The row's CRM display text, an empty one included.
    std::optional<std::string> displayText(const RIRavaRodidirov::FieldValueDictionary& values,
                                           const std::string& entryId,
                                           const std::string& subFormLinkName) const override;
};

}  // namespace plexora
